// Everything a machine wants from its surroundings. The shell defines these functions and the test driver defines its
// own, so no machine knows a window, a sound device or the wall clock. All are called on the thread that runs the
// machine, most of them from inside its run call.
#pragma once

#include "common/joypad.h"
#include "common/messages.h"
#include "common/types.h"

#include <ctime>
#include <string>
#include <string_view>

// Frames.
void hostDrawFrame();           // `framePix` holds a finished picture
void hostFrameEnded();          // every emulated frame, drawn or not, before the pads are read: movies count these
void hostEveryTenFrames();      // throttle, rewind timing and the battery countdown
void hostSpeedMeasured();       // every sixty frames, once `hostSpeedPercent` is fresh
bool hostPauseAfterFrame();     // true when the user asked for one frame only: the run call then returns
void hostPictureSizeChanged();  // a Super Game Boy border came or went
void hostWriteNumberedScreenshot(int number);

// Pads and the motion sensor.
struct Tilt {
    int x = 2047;
    int y = 2047;
};
bool hostPollInput();             // false when there is no valid input this frame
JoypadBits hostReadPad(int pad);  // 0 to 3, or `kDefaultPad`
void hostUpdateTilt();
Tilt hostTilt();

// Sound. The last three do nothing while no output is open.
bool hostOpenSoundOutput();  // closes any open output first, and sets `soundOutputBytes`
void hostCloseSoundOutput();
void hostWriteSoundFrame();     // `soundSamples` holds a block
void hostPlaySoundOutput();     // starts or continues
void hostSuspendSoundOutput();  // stops and keeps what is queued
void hostStopSoundOutput();     // stops and drops what is queued

// Time.
u32 hostTickMs();         // steady milliseconds, for measuring speed
s64 hostUnixTime();       // seconds, for the cartridge clocks that count on while the game is off
std::tm hostLocalTime();  // the same moment by the user's calendar

// Words and pictures for the user.
void hostDebugOutput(std::string_view text);  // a game's debug print
void hostShowPrinterOutput();                 // the pocket printer has printed
void hostShowError(const std::string& text);  // returns when the user has seen it

template <class... Args> void hostErrorBox(Message message, const Args&... args) {
    hostShowError(formatMessage(message, args...));
}

// For the few errors that have no number in the string table.
template <class... Args> void hostErrorBox(const char* format, const Args&... args) {
    hostShowError(formatText(format, args...));
}

// Says why something cannot be done: return refuse(Message::CannotOpenFile, path).
template <class... Args> bool refuse(Message message, const Args&... args) {
    hostErrorBox(message, args...);
    return false;
}
