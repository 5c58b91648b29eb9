// The Input menu, and the Tools menu's shortcut editor.
#include "commands/menus.h"
#include "dialogs/options/accel_editor.h"
#include "dialogs/options/joypad_config.h"
#include "dialogs/options/number_dialogs.h"
#include "shell/config_store.h"
#include "shell/main_wnd.h"

namespace {

using enum Command;

// The dialog returns either the seconds or kCancelled, so the result must be compared before it is
// used. An accepted value goes to the running ring and to the configuration, which keeps it for
// later.
void askForRewindInterval() {
    const int seconds = RewindInterval(tmb->mainWindow.get(), tmb->rewindRing.intervalSeconds()).exec();
    if (seconds == RewindInterval::kCancelled)
        return;
    tmb->rewindRing.setIntervalSeconds(seconds);
    configWriteInt(seconds, "rewindTimer");
}

// The editor's manager replaces the program's only when accepted, so Cancel drops the edits. The
// new one must be in place before its table is installed and its keys are saved.
void customizeShortcuts() {
    AccelEditor editor(tmb->mainWindow.get(), tmb->shortcutManager);
    if (!editor.exec())
        return;
    tmb->shortcutManager = editor.manager();
    tmb->shortcutManager.InstallAcceleratorTable();
    tmb->shortcutManager.SaveKeyboardSetting();
}

// One autofire button: its menu command, its bit in autofireMask, and the messages for the bit
// being set and cleared.
struct Autofire {
    Command command;
    JoypadBits bit;
    Message on;
    Message off;
};

constexpr Autofire kAutofire[] = {
    {OptionsJoypadAutofireA, joypad::A, Message::AutofireA, Message::AutofireADisabled},
    {OptionsJoypadAutofireB, joypad::B, Message::AutofireB, Message::AutofireBDisabled},
    {OptionsJoypadAutofireL, joypad::L, Message::AutofireL, Message::AutofireLDisabled},
    {OptionsJoypadAutofireR, joypad::R, Message::AutofireR, Message::AutofireRDisabled},
};

}  // namespace

CommandRows inputMenuRows() {
    CommandRows rows{
        {OptionsJoypadMotionConfigure, [] { MotionConfig(tmb->mainWindow.get()).exec(); }, roomForLargeDialogs},
        {OptionsEmulatorRewindInterval, askForRewindInterval},
        {ToolsCustomize, customizeShortcuts, roomForLargeDialogs},
    };
    // The sum relies on the configure commands being numbered in a row: pad 2 gives
    // OptionsJoypadConfigure3. The pad is captured by value, as the loop variable is gone when the
    // item is used.
    for (int pad = 0; pad < kPadCount; ++pad)
        rows.push_back({OptionsJoypadConfigure1 + pad, [pad] { JoypadConfig(tmb->mainWindow.get(), pad).exec(); },
                        roomForLargeDialogs});
    addChoiceRows(rows, {OptionsJoypadDefault1, OptionsJoypadDefault2, OptionsJoypadDefault3, OptionsJoypadDefault4},
                  tmb->defaultJoypad);
    for (const Autofire& autofire : kAutofire)
        rows.push_back(bitRow(autofire.command, tmb->autofireMask, autofire.bit).then([autofire] {
            // The mask is read when the command runs, not when the row is built, so the message
            // tells the button's present state.
            hostOnScreenMessage(tmb->autofireMask & autofire.bit ? autofire.on : autofire.off);
        }));
    return rows;
}
