#include "dialogs/options/directories.h"

#include "common/host.h"
#include "dialogs/controls.h"
#include "platform/qt_text.h"
#include "shell/config_store.h"
#include "shell/game_files.h"
#include "shell/language.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

struct Directories::Folder {
    QString group;
    const char* key;
    Message browseTitle;
    int editNumber;
    int browseNumber;
    int resetNumber;
};

namespace {

QString withoutTrailingSeparator(QString folder) {
    if (folder.size() > 1 && (folder.endsWith('/') || folder.endsWith('\\')))
        folder.chop(1);
    return folder;
}

void createOrReport(const Path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        hostErrorBox(Message::ErrorCreatingFile, folder);
}

}  // namespace

Directories::Directories(QWidget* parent) : QDialog(parent) {
    using enum Message;
    const Folder folders[] = {
        {tr("Gameboy &Advance ROM Images"), "romdir", SelectRomFolder, 1022, 1018, 1028},
        {tr("&Gameboy / Gameboy Color ROM Images"), "gbromdir", SelectRomFolder, 1027, 1026, 1029},
        {tr("Gameboy Internal &Battery Saves"), "batteryDir", SelectBatteryFolder, 1023, 1019, 1030},
        {tr("&Tamberlin Save Games"), "saveDir", SelectSaveFolder, 1024, 1020, 1031},
        {tr("&Screenshots"), "captureDir", SelectCaptureFolder, 1025, 1021, 1032},
    };

    setWindowTitle(tr("Directories"));
    QVBoxLayout* const rows = column({});
    for (const Folder& folder : folders)
        rows->addWidget(folderRow(folder));
    QLabel* const help = plainLabel(tr("A folder that begins with a dot, such as ./saves, is relative to the folder of "
                                       "tmb.ini.\nWithout a folder, saves and screenshots go beside the game."));
    setFixedLayout(this, {rows, help, okAndCancel(this)});
}

QWidget* Directories::folderRow(const Folder& folder) {
    const QString stored = pathToQString(configReadString(folder.key));
    const bool holdsImages = folder.browseTitle == Message::SelectRomFolder;
    auto* const edit = control<QLineEdit>(folder.editNumber, holdsImages ? withoutTrailingSeparator(stored) : stored);
    edit->setMinimumWidth(textWidth(*this, 50));
    edits_.emplace_back(folder.key, edit);

    auto* const browseButton = control<QPushButton>(folder.browseNumber, tr("Browse..."));
    connect(browseButton, &QPushButton::clicked, this,
            [this, edit, title = folder.browseTitle] { browse(*edit, title); });

    auto* const resetButton = control<QPushButton>(folder.resetNumber, tr("Reset"));
    connect(resetButton, &QPushButton::clicked, this, [edit, key = folder.key] {
        configDeleteKey(key);
        edit->clear();
    });
    return groupBox(folder.group, row({{edit, 1}, browseButton, resetButton}));
}

void Directories::browse(QLineEdit& edit, Message title) {
    const QString start = edit.text().isEmpty() ? "" : pathToQString(folderNamed(toPath(edit.text()).native()));
    if (const QString chosen = QFileDialog::getExistingDirectory(this, loadResString(title), start); !chosen.isEmpty())
        edit.setText(chosen);
}

// A folder that cannot be created is stored all the same: it may be on a drive that is not mounted just now.
void Directories::accept() {
    for (const auto& [key, edit] : edits_)
        if (const std::string text = toPath(edit->text()); !text.empty()) {
            configWriteString(text, key);
            createOrReport(folderNamed(text));
        }
    QDialog::accept();
}
