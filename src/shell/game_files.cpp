/*
 * Finds the loaded game's files and passes the battery file and screenshots to the machine's own
 * read and write functions. A path is put together from a folder setting, the game's base name and
 * an ending, so `tmb->romBaseName` has to be set first. Battery and other game files are then
 * matched to what is on disk without regard to case. saveBatteryToFile() records whether it
 * failed, and autoSaveBattery() goes by that record.
 */
#include "shell/game_files.h"

#include "gb/save/battery.h"
#include "gba/save/battery_file.h"
#include "platform/paths.h"
#include "shell/config_store.h"
#include "shell/link/instance_files.h"
#include "shell/message_box.h"
#include "shell/tmb.h"

namespace fs = std::filesystem;

namespace {

Path inGameFolder(std::string_view folderKey, std::string_view ending) {
    // The ending is appended as text, because replacing an extension would cut a name with a dot
    // in it: "Game 1.2" gives "Game 1.2.sav".
    return folderSetting(folderKey) / (tmb->romBaseName.filename().string() += ending);
}

// The player has been told, when the file was read.
bool batteryWriteDisabled() {
    switch (tmb->loadedSystem) {
    case ImageType::Gba: return gbaBatteryWriteDisabled;
    case ImageType::Gb: return dmgBatteryWriteDisabled;
    default: return false;
    }
}

// True also when there was nothing to write or writing is disabled, so that neither counts as a
// failure.
bool writeBattery() {
    // A battery file that could not be taken whole is left alone.
    if (!tmb->coreDriver.writeBattery || batteryWriteDisabled())
        return true;
    return reportingFailure(tmb->coreDriver.writeBattery, batteryFilePath(), Message::ErrorCreatingFile);
}

}  // namespace

Path baseNameOf(const Path& image) {
    std::error_code error;
    Path base = fs::absolute(image, error);
    // The gzip extension goes first and the image's own after it: "game.gba.gz" ends as "game".
    if (hasGzipExtension(base.native()))
        base.replace_extension();
    return base.replace_extension();
}

Path folderSetting(std::string_view key, std::string_view fallback) {
    return folderNamed(configReadString(key, fallback));
}

Path folderNamed(std::string_view text) {
    if (text.empty())
        return tmb->romBaseName.parent_path();
    const Path& start = text.starts_with('.') ? tmb->settingsFolder : tmb->folderAtOpen;
    // An absolute path on the right of the slash replaces `start`, so the choice above matters for
    // relative settings only.
    return (start / pathFromSetting(text)).lexically_normal();
}

Path gameFile(std::string_view folderKey, std::string_view ending) {
    return findIgnoringCase(inGameFolder(folderKey, ending));
}

Path batteryFilePath() {
    return findIgnoringCase(linkInstanceFileName(inGameFolder("batteryDir", ".sav")));
}

void loadBatteryFromFile() {
    if (tmb->coreDriver.readBattery && tmb->coreDriver.readBattery(batteryFilePath()))
        hostOnScreenMessage(Message::LoadedBattery);
}

void saveBatteryToFile() {
    // A write that succeeds clears the mark, so a later failure is shown again.
    tmb->batteryFailureShown = !writeBattery();
}

void autoSaveBattery() {
    if (tmb->batteryFailureShown)
        collectErrors(saveBatteryToFile);
    else
        saveBatteryToFile();
}

const char* extensionOf(ScreenshotFormat format) {
    return format == ScreenshotFormat::Bmp ? ".bmp" : ".png";
}

void writeScreenshot(const Path& path, ScreenshotFormat format) {
    // The function comes from the loaded machine, as each draws its picture from its own state.
    const auto write = format == ScreenshotFormat::Bmp ? tmb->coreDriver.writeBmp : tmb->coreDriver.writePng;
    if (reportingFailure(write, path, Message::ErrorCreatingFile))
        hostOnScreenMessage(Message::ScreenCapture);
}

void writeNumberedScreenshot(int number) {
    const auto numbered = [&] {
        return inGameFolder("captureDir", formatText("_%02d%s", number, extensionOf(tmb->screenshotFormat)));
    };
    const ConfigBatch oneRead;
    // `number` is captured by reference, so each round tests the next name: "_07", "_08", and
    // after "_99" comes "_100". If the test itself fails, the name counts as free and the search
    // ends.
    for (std::error_code error; fs::exists(numbered(), error);)
        ++number;
    writeScreenshot(numbered(), tmb->screenshotFormat);
}
