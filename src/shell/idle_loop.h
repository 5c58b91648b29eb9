// The emulator has no thread of its own: the machine runs whenever the event loop has nothing else to do.
#pragma once

#include "platform/screen_saver.h"
#include "shell/debugger_watch.h"

#include <QTimer>
#include <optional>

// Looks at the state each time the program is about to sleep, so whoever pauses or resumes the game only sets a flag,
// and a paused game costs nothing.
class IdleLoop {
public:
    IdleLoop();

    DebuggerWatch debuggerWatch;

private:
    void followState();

    QTimer passes_;
    std::optional<ScreenSaverBlock> screenSaverBlock_;
};
