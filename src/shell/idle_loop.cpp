#include "shell/idle_loop.h"

#include "common/run_settings.h"
#include "gba/debug/sockets.h"
#include "gba/debug/stub.h"
#include "shell/link/link_play.h"
#include "shell/main_wnd.h"
#include "shell/tmb.h"
#include "sound/sound_output.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScopedValueRollback>

namespace {

// A little under two frames of either machine, which is how long a key or a click may have to wait.
constexpr int kRunCallsPerPass = 2;

bool machineIsFree() {
    const bool userIsBusy = QApplication::activeModalWidget() || QApplication::activePopupWidget();
    return emulationActive && !tmb->machineRunning && !userIsBusy;
}

}  // namespace

IdleLoop::IdleLoop() {
    QObject::connect(&passes_, &QTimer::timeout, [] { tmb->OnIdle(); });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &passes_,
                     [this] { followState(); });
}

void IdleLoop::followState() {
    debuggerWatch.setEnabled(tmb->wantsToServeDebugger());
    debuggerWatch.lookForLeaving(gbaDebugStubSocket && !gbaDebuggerStopped);
    if (tmb->wantsToRun()) {
        if (!passes_.isActive())
            passes_.start(0);
    } else if (passes_.isActive()) {
        passes_.stop();
        soundOutputPause();  // the first block of the next pass resumes it
        tmb->skipNextThrottleWait = true;
    }

    if (!emulationActive || tmb->emulationPaused)
        screenSaverBlock_.reset();
    else if (!screenSaverBlock_)
        screenSaverBlock_.emplace();
}

// Whoever tells a debugger to continue types in another window, so that must not count as leaving the game.
bool TMB::wantsToRun() const {
    return machineIsFree() && !gbaDebuggerStopped && !emulationPaused && (windowActive || gbaDebugStubReplyPending);
}

bool TMB::wantsToServeDebugger() const {
    return machineIsFree() && gbaDebuggerStopped;
}

void TMB::disconnectDebugger() {
    if (gbaDebugStubCloseHook)
        gbaDebugStubCloseHook();
}

// The close hook, which the stub also calls when its debugger has gone, from inside a serving pass. Closing the sockets
// there is safe: the stub touches them no more in that pass, and nothing here closes or resets the machine.
void TMB::closeDebuggerSockets() {
    if (idleLoop_)
        idleLoop_->debuggerWatch.setEnabled(false);
    gbaDebugStubCloseSockets();
}

// Never while a run call is on the stack, under an error box that it opened: the next look finds the debugger still
// gone.
void TMB::watchDebuggerConnection() {
    if (!machineRunning)
        gbaDebugStubWatchConnection();
}

bool TMB::OnIdle() {
    watchDebuggerConnection();
    if (wantsToServeDebugger()) {
        const QScopedValueRollback running(machineRunning, true);  // a step is a run call
        gbaDebugStubServe();
        return false;
    }
    if (!wantsToRun())
        return false;

    for (int call = 0; call < kRunCallsPerPass && wantsToRun(); ++call) {
        const QScopedValueRollback running(machineRunning, true);
        coreDriver.run(coreDriver.cyclesPerRun);
        if (linkConnected && linkPlayerNumber != 0 && !linkReceiveBuffer.dataPending)
            linkClientReceive(linkReceiveBuffer);
        rewindRing.takeDueState(coreDriver);
    }

    if (cursorHideCountdown > 0 && --cursorHideCountdown == 0)
        mainWindow->pictureArea().setCursor(Qt::BlankCursor);
    return true;
}
