// The files that belong to the loaded game: where each lies, and the battery file and screenshots themselves.
#pragma once

#include "common/path.h"
#include "shell/preferences.h"

#include <string_view>

// The image's absolute path without its extension, and without that of a gzip file around it.
Path baseNameOf(const Path& image);

// The folder that a setting such as "saveDir" names. One that begins with a dot starts from the settings folder, and
// an empty one is the game's own.
Path folderSetting(std::string_view key, std::string_view fallback = {});
Path folderNamed(std::string_view text);  // the same for a setting's text

// The game's name and `ending` in that folder; a file that differs from this only in case counts as the same.
Path gameFile(std::string_view folderKey, std::string_view ending);

Path batteryFilePath();
void loadBatteryFromFile();
void saveBatteryToFile();
void autoSaveBattery();  // a failure is shown once, not every few seconds

// Takes the first free number from `number` on.
void writeNumberedScreenshot(int number);
void writeScreenshot(const Path& path, ScreenshotFormat format);
const char* extensionOf(ScreenshotFormat format);
