#include "gba/video/windows.h"

#include "gba/video/registers.h"

namespace gba_video {
namespace {

// Not 0 in the columns of the window.
Line<s16> gbaWin0Mask;
Line<s16> gbaWin1Mask;

// A window's columns or lines. One that ends before it starts goes round the edge of the screen.
struct Extent {
    explicit Extent(u32 registerOffset)
        : start(field(gbaShadow(registerOffset), 8, 8)), length(field(gbaShadow(registerOffset) - start, 0, 8)) {}

    template <class T> auto contains(T position) const { return ((position - start) & 0xFF) < length; }

    s16 start;
    s16 length;
};

void updateMask(Line<s16>& mask, Extent columns) {
    for (int x = 0; x < kLineWidth; x += kLanes)
        mask.setLanes(x, columns.contains(kLaneNumbers + static_cast<s16>(x)));
}

bool isOnThisLine(Plane window, Extent lines) {
    // Edges this far below the last line are never reached, so a window that has both there never closes.
    constexpr int kNeverReached = 232;
    const bool staysOpen = lines.length == 0 && lines.start >= kNeverReached;
    return isActive(window) && (staysOpen || lines.contains(currentLine()));
}

void overlay(WindowControls& controls, const Line<s16>& mask, u8 control) {
    for (int x = 0; x < kLineWidth; x += kLanes)
        controls.setLanes(x, choose(mask.lanes(x) == 0, controls.lanes(x), inEveryLane(control)));
}

}  // namespace

WindowControls windowControls() {
    const u16 inside = gbaShadow(io::WININ);
    const u16 outside = gbaShadow(io::WINOUT);

    WindowControls controls;
    controls.fill(field(outside, 0, 8));
    overlay(controls, gbaLineObjWindow, field(outside, 8, 8));
    if (isOnThisLine(Plane::Win1, Extent(io::WIN1V)))
        overlay(controls, gbaWin1Mask, field(inside, 8, 8));
    if (isOnThisLine(Plane::Win0, Extent(io::WIN0V)))
        overlay(controls, gbaWin0Mask, field(inside, 0, 8));
    return controls;
}

void clipToWindows(Line<PixelWord>& layer, u8 layerBit, const WindowControls& controls) {
    for (int x = 0; x < kLineWidth; x += kLanes)
        layer.setLanes(x, layer.lanes(x) | (((controls.lanes(x) & inEveryLane(layerBit)) == 0) & kTransparent));
}

}  // namespace gba_video

void gbaUpdateWin0Mask() {
    gba_video::updateMask(gba_video::gbaWin0Mask, gba_video::Extent(io::WIN0H));
}

void gbaUpdateWin1Mask() {
    gba_video::updateMask(gba_video::gbaWin1Mask, gba_video::Extent(io::WIN1H));
}
