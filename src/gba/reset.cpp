// The Advance at power-on or, where no BIOS gets to run, as the BIOS would hand it to the cartridge.

#include "common/frame_buffer.h"
#include "common/host.h"
#include "common/image_file.h"
#include "common/run_settings.h"
#include "gba/bios/reset_calls.h"
#include "gba/core.h"
#include "gba/dma.h"
#include "gba/interrupts.h"
#include "gba/lcd.h"
#include "gba/ports/clock.h"
#include "gba/save/save_chips.h"
#include "gba/sound/sound.h"
#include "gba/timers.h"
#include "gba/video/video.h"
#include "processor/bus.h"
#include "processor/registers.h"
#include "processor/status.h"
#include "processor/wait_states.h"

namespace {

bool showsBiosIntro() {
    return biosFileInUse && !biosIntroSkipped;
}

void resetRegisters() {
    constexpr u16 kForcedBlank = 0x80;
    constexpr u16 kUnitScale = 0x100;
    constexpr u16 kMiddleBias = 0x200;

    // Clearing has to come first, as the stores below set the registers that do not start at zero.
    // The scales are 1.0 with eight fraction bits. In P1 a set bit is a released button, so zero
    // would read as buttons held down.
    gbaIoRegion.clear();
    gbaIoShadows.fill(0);
    gbaStoreIo(io::DISPCNT, kForcedBlank);
    for (const u32 scale : {io::BG2PA, io::BG2PD, io::BG3PA, io::BG3PD})
        gbaStoreIo(scale, kUnitScale);
    gbaStoreIo(io::P1, joypad::ConsoleButtons);
    gbaStoreIo(io::SGBIAS, kMiddleBias);
}

void resetDisplay() {
    gbaOamRegion.clear();
    gbaPramRegion.clear();
    gbaVramRegion.clear();
    clearFrameBuffer();
    // `resetRegisters` clears the register memory, so it must run before this store or the line
    // would be lost.
    gbaStoreIo(io::VCOUNT, showsBiosIntro() ? 0 : kLineAfterBoot);
    gbaLcdCountdown = showsBiosIntro() ? kLineDrawCycles : kLcdCountdownAfterBoot;
    gbaFrameSkipCount = 0;
    gbaResetVideo();
}

void startProcessor() {
    armResetProcessor();
    // Only the intro starts in supervisor mode with interrupts off. A multiboot image bypasses it
    // even with a BIOS file and starts at 0x02000000, in work RAM; a cartridge starts at
    // 0x08000000. Both need the stack pointers that the BIOS would have set.
    if (showsBiosIntro() && !gbaMultiboot) {
        armCurrentMode = arm::SupervisorMode;
        armIrqAllowed = false;
    } else {
        armRegisterFile[arm::SP] = kUserStackTop;
        armRegisterFile[arm::IrqBank] = kIrqStackTop;
        armRegisterFile[arm::SupervisorBank] = kSupervisorStackTop;
        armRegisterFile[arm::PC] = region::start(gbaMultiboot ? region::Wram : region::Rom);
    }
    armRegisterFile[arm::CPSR] = arm::FiqDisabledBit;
    gbaPackCpsr();
    // Has to follow the choice of PC, from which the pipeline is filled.
    armRefillPipeline();
}

}  // namespace

// Clears what can be under way between two instructions, such as pending DMA cycles or a delayed
// timer write, which would otherwise carry over into whatever runs next.
void gbaClearTransientState() {
    gbaCyclesDone = 0;
    gbaBiosCallCycles = 0;
    gbaBiosLatchWord = kBiosLatchAfterBoot;
    gbaDmaPendingCycles = 0;
    gbaDmaBusActive = false;
    gbaDmaBusValue = 0;
    gbaTimerWritePending = 0;
    gbaLayerEnableDelay = 0;
    gbaResetWaitStates();
}

void gbaResetCore() {
    gbaMapMemory();
    gbaClearTransientState();
    resetRegisters();
    resetDisplay();
    gbaResetInterrupts();
    gbaResetTimers();
    gbaResetDma();
    gbaResetClock();
    gbaResetSaveChips();
    gbaSoundRestart();
    startProcessor();

    // A multiboot image is in work RAM already, and the BIOS's own start-up would wipe it.
    if (gbaMultiboot)
        gbaBiosRegisterRamReset(kResetEverything & ~kResetWram);
    else if (!biosFileInUse)
        gbaBiosRegisterRamReset(kResetEverything);

    // Taken last, so the time spent on the reset lies before this tick.
    gbaFrameCounter.speedTickMs = hostTickMs();
}
