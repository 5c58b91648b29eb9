/*
 * Runs the application within the test and plays its user. start writes the settings and then
 * creates the application, runFrames drives its idle loop by hand, and stop destroys it. An event
 * filter notices each modal dialog as it is shown and has answer close it: message boxes are
 * recorded and clicked, other dialogs take the next queued act. Acts must therefore be queued
 * before the call that opens the dialog.
 */
#include "support/shell_fixture.h"

#include "platform/qt_text.h"
#include "shell/cartridge.h"
#include "shell/log.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTestPreferences = "synchronize=0\npauseWhenInactive=0\n";

struct FrameCount final : IUpdateListener {
    void Refresh() override { ++frames; }

    int frames = 0;
};

}  // namespace

void startOffscreenQt() {
    if (qApp)
        return;
    // Static, so that the folder outlives the tests, as the QApplication does. The variables must
    // be set before that object is made.
    static const ScratchFolder home;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, home.path().c_str());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false");  // the platform lists all that it cannot do
    qputenv("SDL_AUDIODRIVER", "dummy");
    qputenv("ALSOFT_DRIVERS", "null");

    // QApplication keeps references to the count and the arguments, so they must live as long as
    // it does.
    static char name[] = "tests";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    new QApplication(count, arguments);  // `qApp`, for the rest of the process
    QApplication::setQuitOnLastWindowClosed(false);
}

class ShellFixture::DialogWatch : public QObject {
public:
    explicit DialogWatch(ShellFixture& fixture) : fixture_(fixture) { qApp->installEventFilter(this); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = event->type() == QEvent::Show ? qobject_cast<QDialog*>(watched) : nullptr;
        // Answered from the event loop, once the dialog is done showing. With the dialog as
        // context, the call is dropped if it is destroyed first.
        if (dialog && dialog->isModal())
            QTimer::singleShot(0, dialog, [this, dialog] { fixture_.answer(*dialog); });
        return false;
    }

    ShellFixture& fixture_;
};

ShellFixture::ShellFixture() : previousFolder_(fs::current_path()) {
    startOffscreenQt();
    fs::current_path(folder.path());
    // Only now, since the filter is installed on `qApp`.
    watch_ = std::make_unique<DialogWatch>(*this);
    logText.clear();
}

ShellFixture::~ShellFixture() {
    // Stopped first, so that a box raised while the application closes is still counted below. The
    // current folder is restored before the scratch folder is removed.
    stop();
    fs::current_path(previousFolder_);
    EXPECT_THAT(boxes_, testing::IsEmpty()) << "message boxes that the test did not expect";
    EXPECT_EQ(dialogActs_.size(), 0u) << "dialogs that did not appear";
}

void ShellFixture::start(std::string_view preferences) {
    stop();
    IniFile settings = IniFile::load(folder / "tmb.ini");
    // Split at the first "=" only, so "a=b=c" sets "a" to "b=c".
    for (const QString& line : (toQString(kTestPreferences) + toQString(preferences)).split('\n', Qt::SkipEmptyParts))
        settings.setText("preferences", line.section('=', 0, 0).toStdString(), line.section('=', 1).toStdString());
    ASSERT_TRUE(settings.save(folder / "tmb.ini"));

    // `connect` runs between construction and InitInstance, so a test can attach itself before the
    // application starts up.
    connect(application_.emplace(folder.path()));
    ASSERT_TRUE(tmb->InitInstance());
}

void ShellFixture::stop() {
    application_.reset();
}

Path ShellFixture::openGame(const Path& cartridge) {
    const Path copy = folder / cartridge.filename();
    fs::copy_file(cartridgePath(cartridge), copy, fs::copy_options::skip_existing);
    EXPECT_TRUE(loadAndStartRom(copy));
    return copy;
}

void ShellFixture::runFrames(int count) {
    FrameCount drawn;
    tmb->addFrameListener(&drawn);
    // Passes are limited as well as frames, so a game that draws nothing cannot hold the test. The
    // listener lives on the stack and must be removed before the return.
    for (int pass = 0; pass < count && drawn.frames < count && tmb->OnIdle();)
        ++pass;
    tmb->removeFrameListener(&drawn);
}

// Reads the file and not the running application, so a change shows only once it is saved.
std::string ShellFixture::storedSetting(std::string_view key) const {
    return IniFile::load(folder / "tmb.ini").text("preferences", key).value_or("(missing)");
}

void ShellFixture::onFileDialog(const Path& path, int filterIndex) {
    onDialog<QFileDialog>([=](QFileDialog& dialog) {
        if (filterIndex > 0) {
            auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
            // The list counts from 0. Setting the index does not emit the signals of a user's
            // choice, so they follow by hand.
            types->setCurrentIndex(filterIndex - 1);
            emit types->activated(filterIndex - 1);
            emit types->textActivated(types->currentText());
        }
        // Chosen, and not only typed: a file that the dialog proposes and finds there stays selected otherwise, and
        // the selection wins over the typed name.
        dialog.selectFile(pathToQString(path));
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(pathToQString(path));
        // QFileDialog makes accept protected; through the base class the call is allowed and still
        // reaches the override.
        static_cast<QDialog&>(dialog).accept();
        // The dialog stays open when it does not take the name. It is then rejected, or its event
        // loop would not end.
        if (dialog.isVisible())
            dialog.reject();
    });
}

void ShellFixture::refuse(QDialog& dialog) {
    ADD_FAILURE() << "an unexpected dialog: " << dialog.windowTitle().toStdString();
    dialog.reject();
}

void ShellFixture::answer(QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        boxes_.push_back(box->text().toStdString());
        const auto wanted = confirmBoxes ? QMessageBox::Ok | QMessageBox::Yes : QMessageBox::Cancel | QMessageBox::No;
        const QList<QAbstractButton*> buttons = box->buttons();
        // A box with none of the wanted buttons gets its first one clicked, so that it closes in
        // any case.
        const auto button = std::ranges::find_if(buttons, [&](auto* b) { return wanted & box->standardButton(b); });
        (button == buttons.end() ? buttons.front() : *button)->click();
    } else if (dialogActs_.empty()) {
        refuse(dialog);
    } else {
        // Taken off the queue before it runs, because the act may bring up another dialog that
        // needs the next one.
        const auto act = std::move(dialogActs_.front());
        dialogActs_.pop_front();
        act(dialog);
    }
}
