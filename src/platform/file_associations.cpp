#include "platform/file_associations.h"

#include "common/files.h"
#include "common/host.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/qt_text.h"

#include <QProcess>

namespace {

constexpr auto kMimeType = "application/x-tamberlin-binary";
constexpr auto kDesktopEntryName = "tamberlin.desktop";

constexpr auto kDesktopEntry = R"([Desktop Entry]
Type=Application
Name=Tamberlin
Comment=Plays Game Boy and Game Boy Advance cartridges
Exec=%s %%f
Icon=%s
Categories=Game;Emulator;
MimeType=%s;
)";

// The weight is above that of the system's own patterns.
constexpr auto kMimePackage = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="%s">
    <comment>Binary</comment>
    <glob pattern="*%s" weight="80"/>
  </mime-type>
</mime-info>
)";

// A desktop entry's command is unescaped twice: as any of its values is, and then as a quoted argument.
std::string quotedForExec(const Path& program) {
    std::string quoted;
    for (const char c : program.native())
        switch (c) {
        case '\\': quoted += R"(\\\\)"; break;
        case '"':
        case '`':
        case '$': quoted += std::string(R"(\\)") + c; break;
        case '%': quoted += "%%"; break;
        case '\n': quoted += R"(\n)"; break;
        case '\r': quoted += R"(\r)"; break;
        case '\t': quoted += R"(\t)"; break;
        default: quoted += c;
        }
    return '"' + quoted + '"';
}

// A folder that cannot be created shows when the file is written.
Path fileIn(const Path& folder, const std::string& name) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder / name;
}

// The desktop never reads the packages, only the index that this tool makes of them.
bool rebuildMimeIndex(const Path& mimeFolder) {
    QProcess tool;
    tool.start("update-mime-database", {pathToQString(mimeFolder)});
    const bool rebuilt = tool.waitForFinished() && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return rebuilt || refuse(Message::ErrorCreatingFile, mimeFolder / "mime.cache");
}

}  // namespace

bool registerFileType(const Path& program) {
    // The icon of an installed program is in the desktop's theme.
    const char* const icon = isInstalledIn(program.parent_path()) ? "tamberlin" : "applications-games";
    const std::string entry = formatText(kDesktopEntry, quotedForExec(program), icon, kMimeType);
    return writeFileOrReport(fileIn(userDataFolder() / "applications", kDesktopEntryName), asBytes(entry)) &&
           editIniFileOrReport(fileIn(userConfigFolder(), "mimeapps.list"), [](IniFile& list) {
               list.setText("Default Applications", kMimeType, kDesktopEntryName);
           });
}

// Each extension has a package of its own, so those that were associated earlier stay.
bool associateExtension(const std::string& extension) {
    const Path mimeFolder = userDataFolder() / "mime";
    const Path package = fileIn(mimeFolder / "packages", "tamberlin" + extension + ".xml");
    return writeFileOrReport(package, asBytes(formatText(kMimePackage, kMimeType, extension))) &&
           rebuildMimeIndex(mimeFolder);
}
