/*
 * Feeds key events, a virtual SDL controller and stored settings to the input back end and checks
 * the buttons, tilt, codes and names that come out. The settings given to start assign lists of
 * input codes to the buttons. Key events then go to the main window, and poll reads the devices
 * and returns the buttons of one pad. A KeyField stands in for a dialog's field, which gets new
 * presses as events while it has the focus.
 */
#include "common/frame_buffer.h"
#include "platform/sdl_subsystem.h"
#include "shell/input/input.h"
#include "support/shell_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <SDL.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A gamepad that exists only inside SDL. Its third axis is a trigger.
class VirtualController {
public:
    static constexpr int kTrigger = 2;

    VirtualController() {
        // Three axes, four buttons and a hat. Attaching returns a device index, which can shift
        // later, so the opened handle is what is kept.
        joystick_ = SDL_JoystickOpen(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 4, 1));
        // A trigger at rest stands at its minimum and not in the middle, so it is put there to
        // begin let go.
        setAxis(kTrigger, SDL_JOYSTICK_AXIS_MIN);
    }
    ~VirtualController() {
        // Finding the index needs the open handle, so detaching comes before closing.
        SDL_JoystickDetachVirtual(index());
        SDL_JoystickClose(joystick_);
    }

    // The machine's real controllers come first.
    InputCode code(u32 input) const { return makeInputCode(1 + index(), input); }
    std::string setting(u32 input) const { return std::to_string(code(input)); }

    void setAxis(int axis, s16 position) { SDL_JoystickSetVirtualAxis(joystick_, axis, position); }
    void setHat(u8 directions) { SDL_JoystickSetVirtualHat(joystick_, 0, directions); }
    void setButton(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down); }

private:
    // Looks the index up by instance id at each call, because indexes move when devices come and
    // go. The loop has no other end, so the controller must still be attached.
    int index() const {
        int index = 0;
        while (SDL_JoystickGetDeviceInstanceID(index) != SDL_JoystickInstanceID(joystick_))
            ++index;
        return index;
    }

    // Initialised before the constructor's body and destroyed after the destructor's, so SDL is
    // running for both.
    SdlSubsystem sdl_{SDL_INIT_JOYSTICK};
    SDL_Joystick* joystick_;
};

// What a field of the key dialogs is to the back end.
class KeyField : public QWidget {
public:
    KeyField() {
        show();
        activateWindow();
        setFocus();
        // The focus arrives through the event loop, and a report made before then would miss this
        // field.
        EXPECT_TRUE(QTest::qWaitFor([this] { return hasFocus(); }));
    }

    // Empties the list as it returns it, so a call gives just the presses since the last one. No
    // event loop runs in between, so the events have to be delivered within reportDeviceEvents.
    InputCodeList reported() {
        tmb->activeInput->reportDeviceEvents();
        return std::exchange(codes_, {});
    }

private:
    // The cast relies on InputPressedEvent being the only custom event sent to this widget.
    void customEvent(QEvent* event) override { codes_.push_back(static_cast<InputPressedEvent*>(event)->code); }

    InputCodeList codes_;
};

class InputBackEnd : public ShellFixture {
protected:
    static Input& input() { return *tmb->activeInput; }

    // sendEvent delivers before it returns, so the next poll already knows of the key.
    static void send(QEvent&& event) { QApplication::sendEvent(tmb->mainWindow->windowHandle(), &event); }
    static void press(Qt::Key key, Qt::KeyboardModifiers where = {}) { send(QKeyEvent(QEvent::KeyPress, key, where)); }
    static void release(Qt::Key key, Qt::KeyboardModifiers where = {}) {
        send(QKeyEvent(QEvent::KeyRelease, key, where));
    }

    // A call counts as one frame, which matters wherever a tap or autofire is tested.
    static JoypadBits poll(int pad = kDefaultPad) {
        EXPECT_TRUE(input().pollDevices());
        return input().currentButtons(pad);
    }
};

TEST_F(InputBackEnd, TheDefaultKeysPressTheFirstPadOnly) {
    // An empty entry leaves the button its default key: Z still presses A below.
    start("Joy0_A=");
    const std::pair<Qt::Key, JoypadBits> keys[] = {
        {Qt::Key_Z, 0x1},      {Qt::Key_X, 0x2},     {Qt::Key_Backspace, 0x4}, {Qt::Key_Return, 0x8},
        {Qt::Key_Right, 0x10}, {Qt::Key_Left, 0x20}, {Qt::Key_Up, 0x40},       {Qt::Key_Down, 0x80},
        {Qt::Key_S, 0x100},    {Qt::Key_A, 0x200},   {Qt::Key_Space, 0x400},   {Qt::Key_F12, 0x800},
        {Qt::Key_C, 0x1000}};
    for (const auto& [key, bit] : keys) {
        press(key);
        EXPECT_EQ(poll(0), bit);
        EXPECT_EQ(poll(1), 0u);
        release(key);
    }
}

TEST_F(InputBackEnd, LeftAndUpWinOverTheirOpposites) {
    start();
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        press(key);
    // Right and Down were pressed after their opposites and still lose.
    EXPECT_EQ(poll(), joypad::Left | joypad::Up);
}

TEST_F(InputBackEnd, ATapBetweenTwoFramesLastsOneAndAutoRepeatIsNoRelease) {
    start();
    press(Qt::Key_Z);
    release(Qt::Key_Z);
    // The key is up again by the time of the poll, so the press has to be remembered until one
    // poll has seen it.
    EXPECT_EQ(poll(), joypad::A);
    EXPECT_EQ(poll(), 0u);

    press(Qt::Key_Z);
    poll();
    // The last argument marks the release as auto-repeat, which Qt sends for a key that is still
    // held down.
    send(QKeyEvent(QEvent::KeyRelease, Qt::Key_Z, {}, {}, true));
    EXPECT_EQ(poll(), joypad::A);
}

TEST_F(InputBackEnd, LosingTheFocusReleasesAllAndAMenuKeepsItsKeys) {
    start();
    press(Qt::Key_Z);
    send(QFocusEvent(QEvent::FocusOut));
    // Once the focus is gone no release may ever arrive, and the key would stay stuck.
    EXPECT_EQ(poll(), 0u);

    QMenu menu;
    menu.addAction("Item");
    menu.popup({});
    press(Qt::Key_Down);
    EXPECT_EQ(poll(), 0u);
}

// The key dialogs learn of the keys typed into them, and the game goes on without them.
TEST_F(InputBackEnd, OnlyKeysTypedInTheMainWindowPressThePads) {
    start();
    KeyField field;
    field.windowHandle()->setTransientParent(tmb->mainWindow->windowHandle());  // as a dialog's is
    const auto sendToField = [&field](QEvent::Type type, Qt::Key key) {
        QKeyEvent event(type, key, {});
        QApplication::sendEvent(field.windowHandle(), &event);
    };
    EXPECT_THAT(field.reported(), IsEmpty());
    sendToField(QEvent::KeyPress, Qt::Key_Z);
    // 44 is the code of Z, the same number that a list in the settings holds for it.
    EXPECT_THAT(field.reported(), ElementsAre(44));
    EXPECT_EQ(poll(), 0u);

    press(Qt::Key_X);
    EXPECT_EQ(poll(), joypad::B);
    sendToField(QEvent::KeyRelease, Qt::Key_X);
    EXPECT_EQ(poll(), 0u) << "a key let go of in another window is up";
}

TEST_F(InputBackEnd, AutofireAndTurboNeedNoKey) {
    // poll asks for the default pad, which is pad 2 here, with X (45) on B.
    start("joypadDefault=2\nJoy2_B=45");
    tmb->autofireMask = joypad::A;
    tmb->turboModeOn = true;
    press(Qt::Key_X);
    const JoypadBits steady = joypad::B | joypad::Speed;
    // The braces evaluate the four polls from left to right, so autofire is seen going off, on,
    // off, on.
    EXPECT_THAT((std::array{poll(), poll(), poll(), poll()}),
                ElementsAre(steady, steady | joypad::A, steady, steady | joypad::A));
}

TEST_F(InputBackEnd, TheTiltRisesByThreeSinksByTwoAndIsThrownPastLevel) {
    start();
    const auto after = [](int steps) {
        poll();
        while (steps--)
            input().updateTilt();
        return std::pair(tmb->tiltX, tmb->tiltY);
    };
    press(Qt::Key_4, Qt::KeypadModifier);
    press(Qt::Key_2, Qt::KeypadModifier);
    // Level is 2047, and 49 steps of 3 move each axis by 147: up to 2194 and down to 1900.
    EXPECT_EQ(after(49), std::pair(2194, 1900));
    // One more step reaches the limit, 150 from level, and the other four change nothing.
    EXPECT_EQ(after(5), std::pair(2197, 1897));
    release(Qt::Key_4, Qt::KeypadModifier);
    press(Qt::Key_8, Qt::KeypadModifier);
    // With 4 let go the first axis sinks by 2. The second jumps from 1897 across level to 2057 in
    // one step, though 2 is still held.
    EXPECT_EQ(after(1), std::pair(2195, 2057));
    // 73 steps of 2 take 2195 to 2049; the next reaches 2047, where the axis stays.
    EXPECT_EQ(after(73).first, 2049);
    EXPECT_EQ(after(5).first, 2047);
}

TEST_F(InputBackEnd, StoredListsComeBackWithCodesThatNameNothing) {
    start("Joy0_A=44,,45\nJoy3_GS=-1,junk,9999x,2352");
    press(Qt::Key_X);
    // X is 45, now listed for A, and remains the default key of B, so it presses both.
    EXPECT_EQ(poll(0), joypad::A | joypad::B);
    EXPECT_EQ(poll(3), 0u);
    // 2352 is 9 * 256 + 48, which is input 48 of device 9.
    EXPECT_EQ(input().codeName(2352), "Joy 9 (48)");
    stop();
    // The gap in the list is dropped. Text is kept as far as its digits reach, so junk becomes 0
    // and 9999x becomes 9999.
    EXPECT_EQ(storedSetting("Joy0_A"), "44,45");
    EXPECT_EQ(storedSetting("Joy3_GS"), "-1,0,9999,2352");
    EXPECT_EQ(storedSetting("Joy1_Left"), "");
    EXPECT_EQ(storedSetting("Motion_Down"), "80");
    EXPECT_EQ(storedSetting("joyVersion"), "1");
}

TEST_F(InputBackEnd, ListsThatWereNeverReadAreNotWritten) {
    start("Joy0_A=30");
    // This second back end is destroyed at the end of the statement without having read the lists,
    // and writing its own would lose the 30.
    createInput()->openInput();
    EXPECT_EQ(storedSetting("Joy0_A"), "30");
}

TEST_F(InputBackEnd, AControllerReachesTheCartridgeAndUnpluggingItLetsGo) {
    std::optional<VirtualController> pad(std::in_place);
    // Axes have two inputs each, so 0 is axis 0 to the negative side and 4 and 5 are the two sides
    // of axis 2. Here 32 and 34 are up and right on the hat, and buttons begin at 128. Button 20
    // and input 14 do not exist on this controller and must simply stay up.
    start("Joy0_B=" + pad->setting(128 + 3) + "\nJoy0_Left=" + pad->setting(0) + "\nJoy0_Up=" + pad->setting(32) +
          "\nJoy0_Start=" + pad->setting(34) + "\nJoy0_L=" + pad->setting(4) + "\nJoy0_R=" + pad->setting(5) +
          "\nJoy0_Select=" + pad->setting(128 + 20) + "," + pad->setting(14));
    openGame("test_card.gba");
    // The test card shows the buttons it reads as the colour of its first pixel, so this checks
    // the whole way through the emulated machine.
    const auto seenByTheGame = [this] {
        runFrames(30);
        u16 firstPixel = 0;
        loadFramePixels(frameLine(kGbaPicture.width, 0), {&firstPixel, 1});
        return firstPixel;
    };

    pad->setAxis(0, -16383);
    EXPECT_EQ(seenByTheGame(), 0) << "neither half a push nor a trigger at rest counts";

    // Half of the full 32768 is the first position that counts.
    pad->setAxis(0, -16384);
    pad->setAxis(VirtualController::kTrigger, SDL_JOYSTICK_AXIS_MAX);
    pad->setHat(SDL_HAT_RIGHTUP);
    pad->setButton(3, true);
    press(Qt::Key_Z);
    EXPECT_EQ(seenByTheGame(), joypad::A | joypad::B | joypad::Left | joypad::Up | joypad::Start | joypad::R);

    pad.reset();
    // Z is still held on the keyboard, so A stays when all that came from the controller goes.
    EXPECT_EQ(seenByTheGame(), joypad::A);

    // The new controller takes the old one's place in the numbering, so the codes in the settings
    // fit it again.
    pad.emplace().setButton(3, true);
    EXPECT_EQ(seenByTheGame(), joypad::A | joypad::B);
}

TEST_F(InputBackEnd, TheFocusedFieldLearnsOfEachNewPressOnce) {
    VirtualController pad;
    start();
    KeyField field;
    press(Qt::Key_Return);
    // The first look only takes note of what is down, so Return, pressed before it, is not
    // reported.
    EXPECT_THAT(field.reported(), IsEmpty());

    pad.setHat(SDL_HAT_RIGHTUP);
    pad.setAxis(1, 30000);
    pad.setAxis(VirtualController::kTrigger, SDL_JOYSTICK_AXIS_MAX);
    pad.setButton(2, true);
    press(Qt::Key_X);
    press(Qt::Key_Z);
    QStringList names;
    for (const InputCode code : field.reported())
        names << input().codeName(code);
    // One look reports a single direction of the hat, up without right, and a single key, Z
    // without X.
    EXPECT_EQ(names.join(", ").toStdString(),
              QString("Joy %1 Button 2, Joy %1 Down, Joy %1 Axis 2 +, Joy %1 Hat 0 up, Z")
                  .arg(deviceOf(pad.code(0)))
                  .toStdString());

    pad.setAxis(VirtualController::kTrigger, SDL_JOYSTICK_AXIS_MIN);
    // At rest the trigger is at the negative end of its axis, which must not be reported as a
    // press to that side.
    EXPECT_THAT(field.reported(), IsEmpty());
}

// A dialog looks at the keys from time to time, and a key that was down at one look, let go and pressed again
// before the next is a second press all the same.
TEST_F(InputBackEnd, AKeyPressedAgainBetweenTwoLooksIsANewPress) {
    start();
    KeyField field;
    EXPECT_THAT(field.reported(), IsEmpty());

    press(Qt::Key_Return);
    const InputCodeList first = field.reported();
    ASSERT_EQ(first.size(), 1u);
    release(Qt::Key_Return);
    press(Qt::Key_Return);
    // No look fell between the release and the second press, so comparing the key's state at two
    // looks would not be enough.
    EXPECT_EQ(field.reported(), first);
    EXPECT_THAT(field.reported(), IsEmpty()) << "a key held between looks";
}

}  // namespace
