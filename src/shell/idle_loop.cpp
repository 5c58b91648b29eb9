#include "shell/idle_loop.h"

#include "common/run_settings.h"
#include "shell/main_wnd.h"
#include "shell/tmb.h"
#include "sound/sound_output.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScopedValueRollback>

namespace {

// A little under two frames of either machine, which is how long a key or a click may have to wait.
constexpr int kRunCallsPerPass = 2;

}  // namespace

IdleLoop::IdleLoop() {
    QObject::connect(&passes_, &QTimer::timeout, [] { tmb->OnIdle(); });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &passes_,
                     [this] { followState(); });
}

void IdleLoop::followState() {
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

bool TMB::wantsToRun() const {
    const bool userIsBusy = QApplication::activeModalWidget() || QApplication::activePopupWidget();
    return emulationActive && windowActive && !emulationPaused && !machineRunning && !userIsBusy;
}

bool TMB::OnIdle() {
    if (!wantsToRun())
        return false;

    for (int call = 0; call < kRunCallsPerPass && wantsToRun(); ++call) {
        const QScopedValueRollback running(machineRunning, true);
        coreDriver.run(coreDriver.cyclesPerRun);
        rewindRing.takeDueState(coreDriver);
    }

    if (cursorHideCountdown > 0 && --cursorHideCountdown == 0)
        mainWindow->pictureArea().setCursor(Qt::BlankCursor);
    return true;
}
