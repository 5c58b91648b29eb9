// tamberlin [cartridge image]
#include "commands/connect.h"
#include "platform/paths.h"
#include "platform/quit_signals.h"
#include "shell/tmb.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName("Tamberlin");
    QApplication::setDesktopFileName("tamberlin");
    QApplication::setQuitOnLastWindowClosed(false);  // the main window decides
    quitOnTerminationSignals();

    // Declared after qt, so it is destroyed before it.
    TMB application(settingsFolderFor(executableFolder()));
    connectCommands(application);
    // The first argument, or an empty text without one, is handed over; if this fails, the event
    // loop never starts.
    if (!application.InitInstance(argc > 1 ? argv[1] : ""))
        return EXIT_FAILURE;
    return QApplication::exec();
}
