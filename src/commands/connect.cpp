/*
 * Builds one command table that the menu and run hooks share and keep alive. Its rows hold
 * references into tmb, so tmb must be set before this is called.
 */
#include "commands/connect.h"

#include "commands/command_table.h"
#include "commands/menu_bar.h"
#include "dialogs/gb_printer_dlg.h"
#include "dialogs/options/display_mode_dialogs.h"

void connectCommands(TMB& application) {
    const auto commands = std::make_shared<const CommandTable>();
    application.hooks.fillMainMenu = [commands](QMenuBar& bar) { fillMainMenu(bar, *commands); };
    application.hooks.runCommand = [commands](Command command) { commands->run(command); };
    application.hooks.showPrinterOutput = showPrinterDialog;
    selectDisplayModeHook = selectDisplayMode;
}
