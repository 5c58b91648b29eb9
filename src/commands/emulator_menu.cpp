// The Emulator menu: how a cartridge is started and saved, which mostly counts from the next one that is opened, and
// how the program behaves on the desktop.
#include "commands/menus.h"
#include "dialogs/options/associate.h"
#include "dialogs/options/directories.h"
#include "dialogs/options/game_overrides_dlg.h"
#include "gba/ports/debug_print.h"
#include "gba/save/flash.h"
#include "shell/file_dlg.h"
#include "shell/language.h"
#include "shell/main_wnd.h"

namespace {

using enum Command;

// The result of the dialog is not looked at, so accepting and cancelling are the same to this
// code.
template <class Dialog> void runDialog() {
    Dialog(tmb->mainWindow.get()).exec();
}

// This one changes the chip under the running game, and shows that chip's size, which the game's overrides may have
// set.
CommandRow flashSizeRow(Command command, int size) {
    // The option is stored and the chip is changed in the same step, without waiting for the next
    // cartridge.
    const auto select = [size] {
        tmb->flashSizeOption = size;
        gbaFlashSelectSize(size);
    };
    // The tick compares the chip's present size and not flashSizeOption, so the two can differ. If
    // the chip has neither size, neither item is ticked.
    return {command, select, {}, [size] { return gbaFlashSize == size; }};
}

void selectBiosFile() {
    // The dialog is given the present file name to start from. Cancelling keeps that name;
    // choosing a file makes the Use BIOS item available, since its condition tests for a name that
    // is not empty.
    const auto path = chooseFile(tmb->mainWindow.get(), {.title = loadResString(Message::SelectBiosFile),
                                                         .filter = loadResFilter(Message::BiosFilter),
                                                         .name = tmb->biosFileName});
    if (path)
        tmb->biosFileName = *path;
}

// The usual toggle would show its tick whenever the option is set. This row replaces that test, so
// with an Advance game or no game running the item is disabled and unticked, while the stored
// option keeps its value.
CommandRow genericFlashCardRow() {
    CommandRow row = toggleRow(OptionsEmulatorGenericflashcard, tmb->genericFlashCardOption).when(gbGameRunning);
    row.checked = [] { return gbGameRunning() && tmb->genericFlashCardOption; };
    return row;
}

}  // namespace

CommandRows emulatorMenuRows() {
    // Many rows keep references to fields of tmb and read them each time the menu asks, so those
    // fields must outlive the rows.
    CommandRows rows{
        {OptionsEmulatorAssociate, runDialog<Associate>},
        {OptionsEmulatorDirectories, runDialog<Directories>},
        {OptionsEmulatorGameOverrides, runDialog<GameOverrides>, gbaGameRunning},
        toggleRow(OptionsEmulatorAutoIPSPatch, tmb->autoIpsOn),
        toggleRow(OptionsEmulatorPauseWhenInactive, tmb->pauseWhenInactive),
        toggleRow(OptionsEmulatorAGBPrint, gbaAgbPrintOn),
        toggleRow(OptionsEmulatorRTC, tmb->rtcOption),
        toggleRow(OptionsEmulatorAutoHideMenu, tmb->autoHideMenu),
        choiceRow(OptionsEmulatorShowSpeedNone, tmb->showSpeedMode, ShowSpeed::None).then([] {
            // The mode is already None when this step runs. The other two modes only store their
            // value.
            tmb->mainWindow->resetTitle();
        }),
        choiceRow(OptionsEmulatorShowSpeedPercentage, tmb->showSpeedMode, ShowSpeed::Percentage),
        choiceRow(OptionsEmulatorShowSpeedDetailed, tmb->showSpeedMode, ShowSpeed::Detailed),
        toggleRow(OptionsEmulatorShowSpeedTransparent, tmb->showSpeedTransparent),
        flashSizeRow(OptionsEmulatorSaveFlash64K, kSmallFlashBytes),
        flashSizeRow(OptionsEmulatorSaveFlash128K, kLargeFlashBytes),
        toggleRow(OptionsEmulatorUseBIOS, tmb->useBiosFile).when([] { return !tmb->biosFileName.empty(); }),
        toggleRow(OptionsEmulatorSkipBIOS, tmb->skipBiosIntro),
        {OptionsEmulatorSelectBIOS, selectBiosFile},
        genericFlashCardRow(),
    };
    // The values count from Highest as 0 to BelowNormal as 3, so Normal is 2. The new priority is
    // applied as soon as it is stored.
    addChoiceRows(rows,
                  {OptionsEmulatorPriorityHighest, OptionsEmulatorPriorityAboveNormal, OptionsEmulatorPriorityNormal,
                   OptionsEmulatorPriorityBelowNormal},
                  tmb->threadPriority, [] { tmb->applyThreadPriority(); });
    // Auto is 0, EEPROM 1, SRAM 2, FLASH 3, EEPROM with sensor 4 and None 5. No step follows, so a
    // choice here is only stored.
    addChoiceRows(rows,
                  {OptionsEmulatorSaveAuto, OptionsEmulatorSaveEEPROM, OptionsEmulatorSaveSRAM,
                   OptionsEmulatorSaveFLASH, OptionsEmulatorSaveEEPROMSensor, OptionsEmulatorSaveNone},
                  tmb->saveTypeOption);
    // PNG must be 0 and BMP 1 in the option's type, because the position is cast straight to it.
    addChoiceRows(rows, {OptionsEmulatorScreenshotPNG, OptionsEmulatorScreenshotBMP}, tmb->screenshotFormat);
    return rows;
}
