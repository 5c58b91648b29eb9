// What the shell remembers from one event to the next, beside the user's options.
#pragma once

#include "common/core_driver.h"
#include "common/host.h"
#include "common/image_file.h"
#include "common/joypad.h"
#include "filters/blenders.h"
#include "filters/filters.h"

#include <QRect>
#include <array>
#include <memory>

class AVIWrite;
class MoviePlayer;
class MovieRecorder;
class WaveRecorder;

// The way of a frame to the screen: blended in place, magnified, then scaled to its destination.
struct PictureState {
    int emulatedWidth = 0;
    int emulatedHeight = 0;

    FrameBlendFn frameBlendFn = nullptr;
    int blendWidth = 0;
    int blendHeight = 0;

    FrameFilterFn pixelFilterFn = nullptr;
    int pixelFilterScale = 0;
    int filteredWidth = 0;
    int filteredHeight = 0;

    // The area that the display draws into, and the picture's place. In a window these are in the coordinates of the
    // display's widget; in full screen in those of a canvas of the mode's size.
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    QRect destinationRect;

    std::array<bool, 5> fullScreenModeAvailable{};  // 320 x 240 to 1280 x 1024
    bool customModeChanged = false;                 // applying the custom mode again has to start the display again
    bool displayChanging = false;                   // the window's moves and sizes are not the user's
    bool menuShown = true;

    bool repaintInProgress = false;  // the frame being drawn is the last one once more
    int drawnFrameCount = 0;         // since the speed was last measured
    int drawnFrameRate = 0;          // of the sixty frames before that
};

// The cartridge that is loaded, or was last.
struct GameState {
    ImageType loadedSystem = ImageType::Gba;
    CoreDriver coreDriver{};
    Path romPath;       // absolute
    Path romBaseName;   // the same without its extensions
    Path folderAtOpen;  // the current folder then, which relative folder settings go on counting from
    size_t romSize = 0;
    bool soundInitialized = false;
    bool batteryFailureShown = false;
};

// Whether and how fast the game runs.
struct RunState {
    bool windowActive = true;
    bool emulationPaused = false;
    bool pausedByMinimise = false;
    bool stepOneFrame = false;    // the next frame's end pauses
    bool machineRunning = false;  // a run call is on the stack, perhaps under an error box

    u32 throttleReferenceTick = 0;
    u32 lastTenFramesTick = 0;
    bool skipNextThrottleWait = false;
    int cursorHideCountdown = 0;  // in passes of the idle loop
};

// What the game is given beside the keys and controllers.
struct PadState {
    int tiltX = Tilt{}.x;
    int tiltY = Tilt{}.y;
    JoypadBits skinButtonBits = 0;  // of the skin's button that is held down
    JoypadBits skinButtonTap = 0;   // the same until a frame has seen it, however short the click
};

// The recordings and the movie under way, which record/ looks after.
struct RecordingState {
    bool wavRecordingOn = false;
    Path soundRecordFileName;
    std::unique_ptr<WaveRecorder> waveRecorder;  // from the first block of sound on

    bool aviRecordingOn = false;
    std::unique_ptr<AVIWrite> aviWriter;

    bool movieRecordingOn = false;
    bool moviePlaybackOn = false;
    bool moviePlayWarningShown = false;
    u32 movieFrameCount = 0;
    std::unique_ptr<MovieRecorder> movieRecorder;
    std::unique_ptr<MoviePlayer> moviePlayer;
};
