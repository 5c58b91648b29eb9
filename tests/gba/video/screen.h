// The picture unit on its own: a test sets registers and memories, draws lines and reads them from the frame buffer.
#pragma once

#include "common/frame_buffer.h"
#include "common/run_settings.h"
#include "gba/io_registers.h"
#include "gba/video/video.h"
#include "pixel_model.h"

#include <gmock/gmock.h>

class Screen : public testing::Test {
protected:
    // The bits of DISPCNT.
    static constexpr u16 kSecondFrame = 0x10, kFreeHBlank = 0x20, kLinear = 0x40, kForcedBlank = 0x80;
    static constexpr u16 kBg0 = 0x100, kBg1 = 0x200, kBg2 = 0x400, kBg3 = 0x800, kSprites = 0x1000;
    static constexpr u16 kWin0 = 0x2000, kWin1 = 0x4000, kSpriteWindow = 0x8000;

    Screen() { powerOn(); }
    ~Screen() override { restoreUserSwitches(); }

    void powerOn() {
        setOutputFormat({16, 0, 5, 10});  // the frame buffer then holds the console's own colours
        restoreUserSwitches();
        gbaIoShadows = {};
        gbaVramRegion.clear();
        gbaPramRegion.clear();
        for (int entry = 0; entry < 128; ++entry)
            setSprite(entry, 0x200, 0, 0);
        gbaResetVideo();
        model = {};
    }

    void write(u32 offset, u16 value) {
        gbaWriteIoRegister(offset, value);
        gbaApplyLayerSwitches();  // spares the three lines that a new background waits
        model.noteWrite(offset);
    }

    void write(std::initializer_list<std::pair<u32, u16>> registers) {
        for (const auto& [offset, value] : registers)
            write(offset, value);
    }

    static void setSprite(int entry, u16 attribute0, u16 attribute1, u16 attribute2, u16 spare = 0) {
        gbaOamRegion.write<std::array<u16, 4>>(8 * entry, {attribute0, attribute1, attribute2, spare});
    }

    static void setColor(int entry, u16 color) { gbaPramRegion.write<u16>(2 * entry, color); }

    static PixelModel::Colors draw(int line) {
        gbaShadow(io::VCOUNT) = line;
        gbaDrawLine();
        return loadLe<PixelModel::Colors>(frameLine(240, line));
    }

    PixelModel model;

private:
    static void restoreUserSwitches() {
        layerToggleMask = 0xFF00;
        gbaEffectsDisabled = false;
    }
};
