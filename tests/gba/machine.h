// A whole Advance on the headless host, for the tests that need one.
#pragma once

#include "common/run_settings.h"
#include "gba/core.h"
#include "gba/io_registers.h"
#include "gba/lcd.h"
#include "gba/ports/clock.h"
#include "gba/save/save_chips.h"
#include "headless/headless_host.h"
#include "processor/bus.h"
#include "processor/registers.h"
#include "support/tools.h"

#include <gtest/gtest.h>

constexpr u32 kWram = region::start(region::Wram);
constexpr u32 kIram = region::start(region::Iram);
constexpr u32 kIo = region::start(region::Io);
constexpr u32 kRom = region::start(region::Rom);

// The offset field holds -2 words, counted from the pipeline's address 8 bytes ahead, so the
// branch lands on itself.
constexpr u32 kArmLoop = 0xEAFFFFFE;  // b .

// Starts with a cartridge that only loops, and with every setting at its default.
class AdvanceTest : public testing::Test {
protected:
    // Settings and host come before the program, so that loading and reset already see the
    // defaults. A derived fixture has to call this before its own preparation.
    void SetUp() override {
        restoreSettings();
        resetHeadlessHost();
        gbaFrameCounter = {};
        startProgram({kArmLoop});
    }

    void TearDown() override {
        gbaFreeMemory();
        restoreSettings();
    }

    // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
    // without a powered machine.
    static void startImage(ByteView image, std::string_view name = "test.gba") {
        ASSERT_NE(gbaLoadImage(name, image), 0u);
        powerOn();
    }

    static void startProgram(const std::vector<u32>& opcodes) {
        startImage({reinterpret_cast<const u8*>(opcodes.data()), opcodes.size() * sizeof(u32)});
    }

    static void startCartridge(const Path& name) {
        ASSERT_NE(gbaLoadRom(cartridgePath(name)), 0u);
        powerOn();
    }

    static void runFrames(int count) {
        for (int frame = 0; frame < count; ++frame)
            gbaRunCycles(kGbaFrameCycles);
    }

    // Goes over the bus as a program's access would, side effects included; gbaIoRegion gives the
    // stored value instead.
    static u16 readIo(u32 offset) { return gbaReadHalf(kIo + offset); }
    static void writeIo(u32 offset, u16 value) { gbaWriteHalf(kIo + offset, value); }

private:
    // Needs an image already loaded. The empty path and false mean that no BIOS file is used.
    static void powerOn() {
        gbaInitCore({}, false);
        gbaResetCore();
    }

    static void restoreSettings() {
        hostFrameSkip = 0;
        speedButtonHeld = biosIntroSkipped = gbaClockEnabled = false;
        gbaSaveTypeOption = kSaveAutomatic;
        gbaFlashSelectSize(kSmallFlashBytes);
    }
};
