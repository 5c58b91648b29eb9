/*
 * Works out folders from the environment, from the running executable's place and from what is on
 * disk, and tidies or looks up paths given as text. Whether the program counts as installed is
 * asked of the disk at each call, and that answer steers the program files, the plug-ins and the
 * settings alike.
 */
#include "platform/paths.h"

#include "common/text.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

Path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

Path userFolder(const char* variable, const char* usualPlace) {
    const Path chosen = environmentPath(variable);
    // An unset, empty or relative variable is passed over in favour of the usual place under HOME.
    return chosen.is_absolute() ? chosen : environmentPath("HOME") / usualPlace;
}

}  // namespace

Path userConfigFolder() {
    return userFolder("XDG_CONFIG_HOME", ".config");
}

Path userDataFolder() {
    return userFolder("XDG_DATA_HOME", ".local/share");
}

Path executableFolder() {
    std::error_code error;
    // If the link cannot be read the result is empty. It then counts as not installed and not
    // writable, so settingsFolderFor turns to the user's folder.
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

bool isInstalledIn(const Path& executableFolder) {
    std::error_code error;
    // The name alone is not enough, as a build may also end up in a folder called bin. An error
    // while looking counts as no.
    return executableFolder.filename() == "bin" &&
           fs::is_directory(executableFolder.parent_path() / TMB_INSTALLED_FILES, error);
}

Path programFilesFolder(const Path& executableFolder) {
    return isInstalledIn(executableFolder) ? executableFolder.parent_path() / TMB_INSTALLED_FILES : executableFolder;
}

Path pluginsFolder(const Path& executableFolder) {
    return isInstalledIn(executableFolder) ? executableFolder.parent_path() / TMB_INSTALLED_PLUGINS
                                           : executableFolder / "plugins";
}

// An installed program's folder may be writable, to root or in a staging folder, but it is shared all the same.
Path settingsFolderFor(const Path& executableFolder) {
    if (!isInstalledIn(executableFolder) && ::access(executableFolder.c_str(), W_OK) == 0)
        return executableFolder;
    Path folder = userConfigFolder() / "tamberlin";
    std::error_code error;
    fs::create_directories(folder, error);
    return folder;
}

Path pathFromSetting(std::string_view text) {
    std::string path(text);
    std::ranges::replace(path, '\\', '/');
    return path;
}

Path withoutDotSteps(const Path& path) {
    Path result;
    // "./a//b/." becomes "a/b". A path of nothing but dots, such as ".", would end up empty and is
    // returned as it came.
    for (const Path& step : path)
        if (!step.empty() && step != ".")
            result /= step;
    return result.empty() ? path : result;
}

Path findIgnoringCase(const Path& path) {
    std::error_code error;
    if (fs::exists(path, error))
        return path;

    // Of several, always the same one, in whatever order the folder lists them.
    Path found;
    // A bare name has no parent, and an empty path cannot be listed. The result is still built on
    // the empty parent, so no "./" is put before it.
    const Path folder = path.has_parent_path() ? path.parent_path() : ".";
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        const Path name = entry->path().filename();
        // For "readme", with both "Readme" and "README" there, "README" wins because capitals sort
        // first. Only the last name is matched this way; the folders must be spelt exactly.
        if (equalsIgnoringCase(name.native(), path.filename().native()) && (found.empty() || name < found))
            found = name;
    }
    return found.empty() ? path : path.parent_path() / found;
}

bool isBareFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == name.npos;
}
