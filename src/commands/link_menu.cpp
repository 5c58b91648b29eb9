// Options, Link.
#include "commands/menus.h"
#include "dialogs/link/link_options.h"
#include "shell/link/link_play.h"
#include "shell/main_wnd.h"
#include "shell/message_box.h"

namespace {

using enum Command;

// Runs on every switch of the adapter, but the flag is tested first, so switching it off shows
// nothing.
void warnOfWirelessAdapter() {
    if (tmb->linkWirelessAdapter)
        showMessageBox(QMessageBox::Warning, LinkTexts::tr("Warning"),
                       LinkTexts::tr("Please note this is the first version\nof RFU emulation code and it's not 100% "
                                     "bug free.\nAlso only 2 players single computer are supported at this time."));
}

// The flag is set during both calls: it is cleared only after the log is closed, and raised before
// the log is opened. Keep this order if either function comes to depend on it.
void switchLog() {
    if (tmb->linkLogEnabled) {
        linkCloseLog();
        tmb->linkLogEnabled = false;
    } else {
        tmb->linkLogEnabled = true;
        linkOpenLog();
    }
}

}  // namespace

// The log has its own action instead of a plain toggle, because switching it also opens or closes
// the log.
CommandRows linkMenuRows() {
    return {
        toggleRow(OptionsLinkEnable, tmb->linkEnabled),
        toggleRow(OptionsLinkWirelessAdapter, tmb->linkWirelessAdapter).then(warnOfWirelessAdapter),
        {OptionsLinkLog, switchLog, {}, [] { return tmb->linkLogEnabled; }},
        {OptionsLinkOptions, [] { LinkOptions(tmb->mainWindow.get()).exec(); }},
    };
}
