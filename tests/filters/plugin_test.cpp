/*
 * Tests the listing, loading and running of render plugins against files built for the purpose.
 * The fixture copies them into a scratch folder and adds a text file posing as a plugin. The
 * drawing tests load a plugin, check its scale, run a picture through `filterPlugin` and examine
 * the pixels.
 */
#include "filters/pixel_format.h"
#include "filters/plugin.h"
#include "filters/plugin_interface.h"
#include "picture.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <cstring>

namespace {

class Plugins : public testing::Test {
protected:
    Plugins() {
        std::filesystem::copy(builtFile("test-plugins"), folder);
        scratch.write("plugins/junk.rpi", "This is no library.");
    }
    // Runs before the members are destroyed, so the plugin is released while its file still
    // exists.
    ~Plugins() override { filterReleasePlugin(); }

    ScratchFolder scratch;
    Path folder = scratch / "plugins";
};

TEST_F(Plugins, OnlyWorkingOnesAreListedAndTheirNamesEnd) {
    std::filesystem::copy(folder / "probe.rpi", folder / "probe.so");
    EXPECT_THAT(enumerateRenderPlugins(folder),
                testing::ElementsAre(RenderPluginEntry{"lcd_grid.rpi", "LCD Grid 3x"},
                                     RenderPluginEntry{"probe.rpi", std::string(59, 'P')}));
    EXPECT_THAT(enumerateRenderPlugins(scratch / "missing"), testing::IsEmpty());
}

TEST_F(Plugins, OnlyAWorkingFileOfTheFolderItselfLoads) {
    const Path outside = scratch / "outside.rpi";
    // A working copy, so the names leading here must fail for where they point, not for what they
    // hold.
    std::filesystem::copy(folder / "probe.rpi", outside);
    for (const char* name : {"no_output.rpi", "junk.rpi", "missing.rpi", "", "../outside.rpi", outside.c_str()})
        EXPECT_FALSE(filterLoadPlugin(folder, name)) << name;
    EXPECT_TRUE(filterLoadPlugin(folder, "LCD_Grid.RPI"));
}

TEST_F(Plugins, TheExampleDrawsInTheFormatOfTheDisplay) {
    // The gap is the cell less a quarter per channel: 0xFFE4 is 31, 63, 4 and 0xC603 is 24, 48, 3.
    // In 32 bits red 24 becomes 24 << 3 = 0xC0.
    const struct {
        OutputFormat display;
        u32 cell, gap;
    } cases[] = {
        {kFormat565, 0xFFE4, 0xC603}, {kFormat32, 0xF8FC20, 0xC0C018}, {kFormat32RedLowest, 0x20FCF8, 0x18C0C0}};
    ASSERT_TRUE(filterLoadPlugin(folder, "lcd_grid.rpi"));
    ASSERT_EQ(filterPluginScale, 3);
    for (const auto& each : cases) {
        useFormat(each.display);
        filterBeginForce565();
        const Picture source = Picture::of(kBorderedPicture, [](int, int) { return 0xFFE4; });
        const Picture expected =
            Picture::of({768, 672}, [&](int x, int y) { return x % 3 == 2 || y % 3 == 2 ? each.gap : each.cell; });
        EXPECT_TRUE(samePictures(filtered(filterPlugin, 3, source), expected));
    }
}

TEST_F(Plugins, TheExtraLinesOfTheRecordNeverReachTheSurface) {
    useFormat(kFormat565);
    ASSERT_TRUE(filterLoadPlugin(folder, "probe.rpi"));
    ASSERT_EQ(filterPluginScale, 2);
    const Picture output = filtered(filterPlugin, 2, {240, 160});

    // The probe draws the record it was given as 16-bit pixels, so narrowing the output restores
    // its bytes. It was told of 161 and 322 lines, while the picture has 160 and 320.
    const std::vector<u16> halfWords(output.pixels.begin(), output.pixels.end());
    PluginOutputRecord record;
    std::memcpy(&record, halfWords.data(), sizeof record);
    EXPECT_THAT(record, testing::FieldsAre(64, 0x41474141, frameLine(240, 0), 484, 240, 161, testing::NotNull(),
                                           testing::Ge(960u), 480, 322, 480, 322));
    EXPECT_EQ(output.pixels.back(), 0xFFFF);
}

}  // namespace
