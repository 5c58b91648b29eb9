// A display shows the machine's frames. It decides the pixel format that the machines draw in, runs the chosen filter,
// scales the result into a child widget of the main window and writes the speed and the on-screen message over it.
#pragma once

#include "shell/preferences.h"

#include <memory>

class QScreen;
class QWidget;

enum class DisplayOption { Vsync, TripleBuffering, D3dFilter, GlFilter, MaxScale, FullScreenStretch };

// A full-screen mode, and the one number that it travels as.
struct DisplayMode {
    static constexpr int kLargestSide = 0xFFF;

    int width;
    int height;
    int depth;

    constexpr int code() const { return depth << 24 | width << 12 | height; }
    static constexpr DisplayMode fromCode(int code) {
        return {code >> 12 & kLargestSide, code & kLargestSide, code >> 24 & 0xFF};
    }
};
constexpr int kNoDisplayMode = -1;

// The driver and mode dialogs, which main.cpp installs. Gives a mode code and the driver, or `kNoDisplayMode`.
inline int (*selectDisplayModeHook)(QWidget* parent, QScreen*& driver) = nullptr;

class IDisplay {
public:
    virtual ~IDisplay() = default;

    // Makes `widget()` as a child of `parent`, sets the output format and chooses filter and blender. The display must
    // already be `TMB::activeDisplay`, with the emulated size set.
    virtual bool openDisplay(QWidget* parent) = 0;
    virtual void closeDisplay() = 0;  // deletes the widget

    // The main window gives it the whole picture area, in full screen too. It takes neither focus nor mouse events, and
    // redraws the last picture by itself when it is uncovered or resized.
    virtual QWidget* widget() const = 0;

    virtual void presentFrame() = 0;  // filters `framePix` and shows it at once; never call it from a paint event
    virtual void eraseScreen() = 0;   // black until the next frame

    virtual bool setSourceSize(int width, int height) = 0;  // of the filtered picture; a failure changes nothing
    virtual void onWindowResized(int width, int height) = 0;
    virtual void applyOption(DisplayOption option) = 0;  // after its setting has changed

    virtual RenderMethod backEndKind() const = 0;
    virtual bool supportsSkins() const { return false; }

    // A mode code or `kNoDisplayMode`. The driver becomes the chosen screen, or null for the primary one.
    virtual int chooseFullScreenMode(QScreen*& driver) = 0;
};

std::unique_ptr<IDisplay> createDisplay(RenderMethod method);
