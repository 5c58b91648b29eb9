// Help: the manual beside the program, and two pages on the web.
#include "commands/menus.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {

using enum Command;

constexpr const char* kForumAddress = TMB_FORUM_URL;
constexpr const char* kLicenseAddress = "https://www.gnu.org/licenses/old-licenses/gpl-2.0.html";

// Only the program's own folder: a manual in whatever folder is current could be anybody's.
void openManual() {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath()).filePath("tmb-x_help.html")));
}

}  // namespace

CommandRows helpMenuRows() {
    return {
        {HelpFAQ, openManual},
        {HelpBugReport, [] { QDesktopServices::openUrl(QUrl(kForumAddress)); }, [] { return *kForumAddress != 0; }},
        {HelpLicense, [] { QDesktopServices::openUrl(QUrl(kLicenseAddress)); }},
    };
}
