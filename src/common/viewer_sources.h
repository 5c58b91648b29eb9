// What the graphics viewers ask of a machine. Each viewer is one dialog over a source of either handheld; a source
// draws from the machine's memories only while its own kind of cartridge is loaded, and otherwise keeps what it drew.
#pragma once

#include "common/viewer_picture.h"

#include <array>
#include <memory>

// A viewer's two groups of choices hold the index of their checked button.
using ViewerChoices = std::array<int, 2>;

class MapSource {
public:
    virtual ~MapSource() = default;

    virtual bool present() const = 0;
    // Draws the layer that the choices name. It may change a choice to one that the machine's mode allows, and says
    // which buttons may be used: bit i is button i, counting through the first group and on into the second.
    virtual void draw() = 0;
    virtual ViewerTexts entryAt(int x, int y) const = 0;  // about the map entry or pixel drawn there

    ViewerChoices choices{};
    u32 enabledButtons = ~0u;
    RgbPicture picture;
    ViewerTexts texts;
};

class SpriteSource {
public:
    virtual ~SpriteSource() = default;

    virtual int count() const = 0;
    virtual bool present() const = 0;
    virtual bool draw(int object) = 0;  // false when the object has no picture; picture and texts stay

    RgbPicture picture;
    ViewerTexts texts;
};

class TileSource {
public:
    virtual ~TileSource() = default;

    virtual int paletteCount() const = 0;
    virtual bool present() const = 0;
    virtual void draw() = 0;
    virtual ViewerTexts tileAt(int x, int y) const = 0;

    ViewerChoices choices{};
    int palette = 0;
    RgbPicture picture;
};

class PaletteSource {
public:
    virtual ~PaletteSource() = default;

    virtual int count() const = 0;  // colours in each of the two palettes
    virtual bool present() const = 0;
    // Copies in the colours of the backgrounds or the sprites while the machine is there.
    virtual void reload(bool sprites) = 0;
    // Where a colour lies, counted through the backgrounds' and then the sprites' colours.
    virtual ViewerText placeOf(int index) const = 0;

    std::array<std::vector<u16>, 2> colors;
};
