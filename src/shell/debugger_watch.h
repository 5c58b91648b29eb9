// Wakes the program when the remote debugger has sent something, so that a game which the debugger holds costs nothing
// and its window stays alive.
#pragma once

#include <QSocketNotifier>
#include <QTimer>

class DebuggerWatch {
public:
    DebuggerWatch();

    // While it is on, each arrival runs a pass of the idle loop; so does a stop that the debugger has yet to hear of.
    // It must be off when the socket is closed.
    void setEnabled(bool enabled);

    // While the debugger is connected but not served, nobody reads the socket, and the game may not even run: this
    // looks now and then whether the debugger has gone, so that the menu soon offers a new connection.
    void lookForLeaving(bool look);

private:
    QSocketNotifier arrivals_{QSocketNotifier::Read};
    QTimer owedReply_;
    QTimer leaving_;
};
