// Where the program's own files are, and how names written on other systems are found on this one.
#pragma once

#include "common/path.h"

#include <string_view>

// Where the desktop keeps the user's settings, and the user's own programs and file types.
Path userConfigFolder();
Path userDataFolder();

// The folder the running program lies in.
Path executableFolder();

// What comes with the program lies beside it as it is built. Once installed, the program is in bin, and its files lie
// in share/tamberlin and lib/tamberlin/plugins of the same prefix.
bool isInstalledIn(const Path& executableFolder);
// Holds the manual and the languages.
Path programFilesFolder(const Path& executableFolder);
// Holds the render plug-ins.
Path pluginsFolder(const Path& executableFolder);

// Holds the settings: the executable's folder when it is writable and not installed, else one in the user's
// configuration folder, which is created.
Path settingsFolderFor(const Path& executableFolder);

// A path from a settings file or a skin, where backslashes may separate the folders.
Path pathFromSetting(std::string_view text);

// The file of that name or, when there is none, one beside it whose name differs only in case; else the name as given.
Path findIgnoringCase(const Path& path);

// The same file named without "." steps or doubled separators. ".." stays: behind a link it leads elsewhere.
Path withoutDotSteps(const Path& path);

// A name that cannot lead out of the folder it is looked up in.
bool isBareFileName(std::string_view name);
