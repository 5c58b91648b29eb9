// Where the program's own files are, and how names written on other systems are found on this one.
#pragma once

#include "common/path.h"

#include <string_view>

// Where the desktop keeps the user's settings, and the user's own programs and file types.
Path userConfigFolder();
Path userDataFolder();

// Holds what comes with the program: the manual, languages and plug-ins.
Path executableFolder();

// Holds the settings: the executable's folder when it is writable, else one in the user's configuration folder, which
// is created.
Path settingsFolderFor(const Path& executableFolder);

// A path from a settings file or a skin, where backslashes may separate the folders.
Path pathFromSetting(std::string_view text);

// The file of that name or, when there is none, one beside it whose name differs only in case; else the name as given.
Path findIgnoringCase(const Path& path);

// A name that cannot lead out of the folder it is looked up in.
bool isBareFileName(std::string_view name);
