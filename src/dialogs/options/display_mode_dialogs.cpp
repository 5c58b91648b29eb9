#include "dialogs/options/display_mode_dialogs.h"

#include "dialogs/controls.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kMostDrivers = 32;
constexpr int kModeDepth = 32;

// The monitor's own mode is never switched: a mode is a canvas that is scaled to it, so any smaller size will do.
constexpr QSize kUsualSizes[] = {
    {320, 240},   {400, 300},   {512, 384},   {640, 400},   {640, 480},   {720, 480},   {800, 600},   {1024, 768},
    {1152, 864},  {1280, 720},  {1280, 800},  {1280, 960},  {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 900},
    {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1440}, {2560, 1600}, {3440, 1440}, {3840, 2160},
};

QSize pixelsOf(const QScreen& screen) {
    return screen.size() * screen.devicePixelRatio();
}

QString describe(const QScreen& screen) {
    const QSize size = pixelsOf(screen);
    return QString("%1 %2 (%3x%4)")
        .arg(screen.name(), screen.model())
        .arg(size.width())
        .arg(size.height())
        .simplified();
}

}  // namespace

int selectDisplayMode(QWidget* parent, QScreen*& driver) {
    const QList<QScreen*> listed = QGuiApplication::screens().mid(0, kMostDrivers);
    const int index = listed.size() > 1 ? VideoDriverSelect(parent, listed).exec() : 0;

    // A monitor can be unplugged while either dialog is open.
    QScreen* const screen = listed.value(index);
    const auto isThere = [screen] { return QGuiApplication::screens().contains(screen); };
    if (!isThere())
        return kNoDisplayMode;
    const int code = VideoModeSelect(parent, displayModesFor(pixelsOf(*screen))).exec();
    if (code == ListChoiceDlg::kCancelled || !isThere())
        return kNoDisplayMode;

    driver = screen == QGuiApplication::primaryScreen() ? nullptr : screen;
    return code;
}

std::vector<DisplayMode> displayModesFor(QSize monitor) {
    const QSize largest = monitor.boundedTo({DisplayMode::kLargestSide, DisplayMode::kLargestSide});
    std::vector<DisplayMode> modes;
    const auto offer = [&](QSize size) {
        if (size.boundedTo(largest) == size)
            modes.push_back({size.width(), size.height(), kModeDepth});
    };
    for (const QSize size : kUsualSizes)
        if (size != monitor)
            offer(size);
    offer(monitor);
    return modes;
}

ListChoiceDlg::ListChoiceDlg(QWidget* parent, const QString& title, const QString& prompt, int listNumber)
    : QDialog(parent), list_(control<QListWidget>(listNumber)) {
    setWindowTitle(title);
    QDialogButtonBox* const buttons = okAndCancel(this);
    setLayout(column({plainLabel(prompt, list_), list_, buttons}));

    QPushButton* const ok = okButtonOf(buttons);
    ok->setEnabled(false);
    connect(list_, &QListWidget::itemSelectionChanged, ok,
            [this, ok] { ok->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void ListChoiceDlg::addLine(const QString& text, int number) {
    (new QListWidgetItem(text, list_))->setData(Qt::UserRole, number);
}

void ListChoiceDlg::accept() {
    const QListWidgetItem* const line = list_->selectedItems().value(0);
    done(line ? line->data(Qt::UserRole).toInt() : kCancelled);
}

VideoDriverSelect::VideoDriverSelect(QWidget* parent, const QList<QScreen*>& drivers)
    : ListChoiceDlg(parent, tr("Select video driver"), tr("Available &drivers:"), 1241) {
    for (const QScreen* driver : drivers)
        addLine(describe(*driver), list_->count());
}

VideoModeSelect::VideoModeSelect(QWidget* parent, const std::vector<DisplayMode>& modes)
    : ListChoiceDlg(parent, tr("Select video mode"), tr("Available video &modes:"), 1240) {
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const DisplayMode& mode : modes)
        addLine(QString::asprintf("%4dx%4dx%2d", mode.width, mode.height, mode.depth), mode.code());
}

ModeConfirm::ModeConfirm(QWidget* parent) : QDialog(parent), count_(control<QLabel>(1247)) {
    setWindowTitle(tr("Confirm mode"));
    count_->setAlignment(Qt::AlignCenter);
    count_->setNum(secondsLeft_);
    setFixedLayout(this, {plainLabel(tr("Do you want to keep the current mode?")), count_, okAndCancel(this)});

    connect(&seconds_, &QTimer::timeout, this, &ModeConfirm::countDown);
    seconds_.start(std::chrono::seconds(1));
    if (parent)
        parent->installEventFilter(this);
}

bool ModeConfirm::eventFilter(QObject* watched, QEvent* event) {
    if (isVisible() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        centreOverParent();
    return QDialog::eventFilter(watched, event);
}

void ModeConfirm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOverParent();
}

void ModeConfirm::centreOverParent() {
    if (const QWidget* const window = parentWidget() ? parentWidget()->window() : nullptr) {
        QRect place = frameGeometry();
        place.moveCenter(window->frameGeometry().center());
        move(place.topLeft());
    }
}

void ModeConfirm::countDown() {
    count_->setNum(--secondsLeft_);
    if (secondsLeft_ == 0)
        reject();
}
