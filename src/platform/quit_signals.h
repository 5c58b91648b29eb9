// Ctrl+C in the terminal, or the end of the session, must not cost the player a save.
#pragma once

// From now on the first such signal leaves the event loop, and so leads to an orderly shutdown. A second one kills.
void quitOnTerminationSignals();
