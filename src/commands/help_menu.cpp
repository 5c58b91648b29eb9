// Help: the manual that comes with the program, and two pages on the web.
#include "commands/menus.h"
#include "platform/paths.h"
#include "platform/qt_text.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

using enum Command;

constexpr const char* kForumAddress = TMB_FORUM_URL;
constexpr const char* kLicenseAddress = "https://www.gnu.org/licenses/old-licenses/gpl-2.0.html";

// Only the program's own files: a manual in whatever folder is current could be anybody's.
void openManual() {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(pathToQString(programFilesFolder(executableFolder()) / "tmb-x_help.html")));
}

}  // namespace

CommandRows helpMenuRows() {
    return {
        {HelpFAQ, openManual},
        {HelpBugReport, [] { QDesktopServices::openUrl(QUrl(kForumAddress)); }, [] { return *kForumAddress != 0; }},
        {HelpLicense, [] { QDesktopServices::openUrl(QUrl(kLicenseAddress)); }},
    };
}
