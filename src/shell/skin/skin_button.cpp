#include "shell/skin/skin_button.h"

#include "platform/qt_text.h"
#include "shell/main_wnd.h"
#include "shell/tmb.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>

namespace {

struct PadName {
    std::string_view id;
    JoypadBits buttons;
};

constexpr PadName kPadNames[] = {
    {"A", joypad::A},
    {"B", joypad::B},
    {"SEL", joypad::Select},
    {"START", joypad::Start},
    {"R", joypad::Right},
    {"L", joypad::Left},
    {"U", joypad::Up},
    {"D", joypad::Down},
    {"BR", joypad::R},
    {"BL", joypad::L},
    {"SPEED", joypad::Speed},
    {"CAPTURE", joypad::Capture},
    {"GS", joypad::GameShark},
    {"UR", joypad::Up | joypad::Right},
    {"UL", joypad::Up | joypad::Left},
    {"DR", joypad::Down | joypad::Right},
    {"DL", joypad::Down | joypad::Left},
};

// In the order of the menu bar.
constexpr std::string_view kMenuNames[] = {"MENUFILE", "MENUOPTIONS", "MENUCHEATS", "MENUTOOLS", "MENUHELP"};

}  // namespace

SkinButton::SkinButton(ButtonDesign design, MainWnd& window)
    : QAbstractButton(&window), design_(std::move(design)), window_(window) {
    setObjectName(toQString(design_.id));
    setGeometry(design_.rect);
    setMask(design_.region);      // a click beside the outline goes to the window, and drags it
    setFocusPolicy(Qt::NoFocus);  // the keyboard stays with the game
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAttribute(Qt::WA_Hover);
    setId(design_.id);
    show();  // the window may be on the screen already
}

void SkinButton::setId(std::string_view id) {
    if (const auto command = lookupCommandIdByName(id)) {
        // Queued: the command may do away with the skin, and this button with it.
        connect(
            this, &SkinButton::clicked, &window_, [window = &window_, command] { window->sendCommand(*command); },
            Qt::QueuedConnection);
    } else if (const auto* pad = std::ranges::find(kPadNames, id, &PadName::id); pad != std::end(kPadNames)) {
        holdWhilePressed(pad->buttons);
    } else if (const auto* menu = std::ranges::find(kMenuNames, id); menu != std::end(kMenuNames)) {
        connect(this, &SkinButton::clicked, [this, menu] { openMenu(static_cast<int>(menu - kMenuNames)); });
    }
}

// Sliding off a button releases it too.
void SkinButton::holdWhilePressed(JoypadBits buttons) {
    connect(this, &SkinButton::pressed, [buttons] { tmb->skinButtonBits = tmb->skinButtonTap = buttons; });
    connect(this, &SkinButton::released, [] { tmb->skinButtonBits = 0; });
}

void SkinButton::openMenu(int index) {
    if (const QAction* item = window_.mainMenu().actions().value(index))
        item->menu()->popup(mapToGlobal(QPoint(0, height())));
}

// Any release lets go of the pad. So does another window coming up, since the release will then go there.
bool SkinButton::event(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::WindowDeactivate)
        tmb->skinButtonBits = 0;
    if (event->type() == QEvent::WindowDeactivate)
        setDown(false);
    return QAbstractButton::event(event);
}

bool SkinButton::hitButton(const QPoint& point) const {
    return rect().contains(point) && (design_.region.isEmpty() || design_.region.contains(point));
}

void SkinButton::paintEvent(QPaintEvent*) {
    const bool lit = underMouse() && !design_.over.isNull();
    QPainter(this).drawImage(0, 0, isDown() ? design_.down : lit ? design_.over : design_.normal);
}
