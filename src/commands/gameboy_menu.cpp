// The Gameboy menu: the 8-bit machine's model, border, printer and colours.
#include "commands/menus.h"
#include "common/output_format.h"
#include "dialogs/options/gb_color_dlg.h"
#include "gb/model.h"
#include "gb/printer.h"
#include "gb/serial.h"
#include "gb/sgb/border.h"
#include "gb/video/picture.h"
#include "shell/main_wnd.h"

namespace {

using enum Command;

// A running game has its picture laid out already, so it is reframed; without one only the flag is
// set. The video mode is applied last in both cases, after the border state has changed.
void applyBorderOption() {
    if (gbGameRunning())
        dmgReframePicture(tmb->borderOn);
    else
        dmgBorderShown = tmb->borderOn;
    tmb->applyVideoMode(tmb->videoMode);
}

// With no game, or no border on show, there is nothing to redraw and the video mode is left alone.
void redrawShownBorder() {
    if (!gbGameRunning() || !dmgBorderShown)
        return;
    dmgSgbDrawBorder();
    tmb->applyVideoMode(tmb->videoMode);
}

// The serial handler follows the setting: the printer's function when on, null when off. The
// menu's check mark reads the handler, not gbPrinterOn, so the two must change together.
void switchPrinter() {
    tmb->gbPrinterOn = !tmb->gbPrinterOn;
    dmgSerialHandler = tmb->gbPrinterOn ? dmgPrinterSerialByte : nullptr;
}

// Cancel leaves palettes and slot as they were. Without a game the new ones are only stored.
void editMonoColors() {
    GBColorDlg dialog(tmb->mainWindow.get());
    if (!dialog.exec())
        return;
    dmgMonoPalettes = dialog.sets();
    dmgMonoPaletteSlot = dialog.selectedSet();
    if (gbGameRunning())
        dmgApplyMonoPalette();
}

}  // namespace

CommandRows gameboyMenuRows() {
    CommandRows rows{
        toggleRow(OptionsGameboyBorder, tmb->borderOn).then(applyBorderOption),
        toggleRow(OptionsGameboyBorderAutomatic, dmgBorderAutomatic).then(redrawShownBorder),
        {OptionsGameboyPrinter, switchPrinter, {}, [] { return dmgSerialHandler == dmgPrinterSerialByte; }},
        toggleRow(OptionsGameboyLCDColors, tmb->lcdFilter).then(buildOutputColorTables),
        {OptionsGameboyColors, editMonoColors},
    };
    // This is not the order on screen: the menu tree shows GBA second, here it is fifth.
    addChoiceRows(rows,
                  {OptionsGameboyAutomatic, OptionsGameboyCGB, OptionsGameboySGB, OptionsGameboyGB, OptionsGameboyGBA,
                   OptionsGameboySGB2},
                  dmgEmulatorType);
    addChoiceRows(rows, {OptionsGameboyRealColors, OptionsGameboyGameboyColors}, dmgColourOption);
    return rows;
}
