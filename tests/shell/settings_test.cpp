/*
 * Tests how settings survive a round through the ini file: start reads the stored text and
 * corrects it, stop writes the result, and storedSetting reads it back from the file. Values
 * outside the application object, such as the palettes and the verbose mask, are program-wide, so
 * tests that change them put them back on leaving. The last tests cover binary blocks, which are
 * stored as hexadecimal text beside their length, and a language that cannot be loaded.
 */
#include "common/run_settings.h"
#include "gb/video/palette.h"
#include "shell/config_store.h"
#include "shell/link/instance_files.h"
#include "support/shell_fixture.h"

#include <QScopedValueRollback>

namespace {

using Settings = ShellFixture;

TEST_F(Settings, WhatIsNotAllowedIsReplacedAndWhatIsAllowedIsKept) {
    // Replacement differs by key. A palette option is clamped, 7 to 2 and -3 to 0, while a rewind
    // timer of 601 falls back to 0. Sound channels are masked: 0xFFFF keeps 0x30F, which is 783. A
    // stretch of 256 counts as on, although its low byte is 0. The recent list ends at its first
    // gap, so recent3 is dropped, and keys the program does not know are kept.
    const struct {
        const char* stored;
        const char* key;
        const char* afterwards;
    } cases[] = {
        {"", "video", "2"},
        {"", "emulatorType", "1"},
        {"", "oalDevice", "Generic Software"},
        {"", "LAN", "(missing)"},
        {"video=12", "video", "2"},
        {"video=9\nfsWidth=1000\nfsHeight=700\nfsColorDepth=32", "video", "9"},
        {"video=9\nfsWidth=1000\nfsHeight=700\nfsColorDepth=15", "video", "0"},
        {"video=9\nfsWidth=0\nfsHeight=700\nfsColorDepth=32", "video", "0"},
        {"video=6\nfsWidth=1", "fsWidth", "800"},
        {"lastFullscreen=2", "lastFullscreen", "7"},
        {"lastFullscreen=9", "lastFullscreen", "7"},
        {"fsMaxScale=-2", "fsMaxScale", "0"},
        {"throttle=3", "throttle", "0"},
        {"throttle=1000", "throttle", "1000"},
        {"throttle=50\nautoFrameSkip=1", "throttle", "0"},
        {"flashSize=100000", "flashSize", "65536"},
        {"gbPaletteOption=7", "gbPaletteOption", "2"},
        {"gbPaletteOption=-3", "gbPaletteOption", "0"},
        {"rewindTimer=30", "rewindTimer", "30"},
        {"rewindTimer=601", "rewindTimer", "0"},
        {"soundEnable=0xFFFF", "soundEnable", "783"},
        {"soundQuality=0", "soundQuality", "1"},
        {"soundQuality=4", "soundQuality", "4"},
        {"oalBufferCount=100000", "oalBufferCount", "5"},
        {"captureFormat=2", "captureFormat", "0"},
        {"stretch=256", "stretch", "1"},
        {"pluginName=../evil.rpi", "pluginName", "Scale2x.rpi"},
        {"languageName=English", "languageName", "Eng"},
        {"language=2", "language", "2"},
        {"recent0=a\nrecent1=b\nrecent3=d", "recent1", "b"},
        {"recent0=a\nrecent1=b\nrecent3=d", "recent3", ""},
        {"defaultVideoDriver=0", "defaultVideoDriver", "1"},
        {"somebodyElses=x", "somebodyElses", "x"},
    };
    for (const auto& [stored, key, afterwards] : cases) {
        // A key left by the case before would otherwise hide what this one does with a missing
        // value.
        std::filesystem::remove(folder / "tmb.ini");
        start(stored);
        stop();
        EXPECT_EQ(storedSetting(key), afterwards) << stored;
    }
}

TEST_F(Settings, BlocksAndTheStartUpOptionsComeBack) {
    const QScopedValueRollback palettes(dmgMonoPalettes);
    const QScopedValueRollback verbose(hostVerboseMask);
    folder.write("tmb.ini", "[config]\nverbose=512\n");
    start();
    EXPECT_EQ(hostVerboseMask, 512u);
    dmgMonoPalettes.back() = 0x1234;
    tmb->videoDriverGuid = DriverGuid{1, 2, 3};
    stop();

    // Cleared in memory, so that the value below can only have come from the file.
    dmgMonoPalettes.back() = 0;
    start();
    EXPECT_EQ(dmgMonoPalettes.back(), 0x1234);
    EXPECT_EQ(tmb->videoDriverGuid, (DriverGuid{1, 2, 3}));
}

TEST_F(Settings, AnApplicationThatNeverStartedWritesNothing) {
    start("video=1");
    stop();
    // This object is made and destroyed without a start, and its defaults must not be written over
    // the stored 1.
    TMB{folder.path()};
    EXPECT_EQ(storedSetting("video"), "1");
}

TEST_F(Settings, ABlockIsReadOnlyAtItsStoredLength) {
    // The file's number is one more than the index, so 2 gives tmb-3.ini.
    const QScopedValueRollback third(linkInstanceIndex, 2);
    configOpen(folder.path());
    configWriteBinary(Bytes{1, 2}, "block");
    EXPECT_EQ(asText(folder.read("tmb-3.ini")), "[preferences]\nblockCount=2\nblock=010203\n");

    // The buffer is longer than the block: two bytes are read and the 9 stays. A buffer of one
    // byte is too short, and a negative count is refused as well.
    Bytes buffer(3, 9);
    EXPECT_TRUE(configReadBinary("block", buffer));
    EXPECT_EQ(buffer, (Bytes{1, 2, 9}));
    EXPECT_FALSE(configReadBinary("block", std::span(buffer).first(1)));
    configWriteInt(-1, "blockCount");
    EXPECT_FALSE(configReadBinary("block", buffer));
}

TEST_F(Settings, AMissingLanguageIsReportedAndChangesNothing) {
    start();
    EXPECT_FALSE(tmb->selectLanguage(LanguageOption::Named, "xyz"));
    // Exactly one message is expected, and the language in use must stay as it was.
    EXPECT_THAT(takeBoxes(), testing::ElementsAre("Failed to load library xyz"));
    EXPECT_EQ(tmb->languageOption, LanguageOption::English);
    EXPECT_EQ(tmb->languageCode, "");
}

}  // namespace
