#include "gba/video/windows.h"

#include "gba/video/registers.h"

namespace gba_video {
namespace {

// Not 0 in the columns of the window.
Line<u8> gbaWin0Mask;
Line<u8> gbaWin1Mask;

// A window's columns or lines. One that ends before it starts goes round the edge of the screen.
struct Extent {
    explicit Extent(u32 registerOffset)
        : start(field(gbaShadow(registerOffset), 8, 8)), end(field(gbaShadow(registerOffset), 0, 8)) {}

    bool contains(u8 position) const { return static_cast<u8>(position - start) < static_cast<u8>(end - start); }

    u8 start;
    u8 end;
};

void updateMask(Line<u8>& mask, Extent columns) {
    for (int x = 0; x < kLineWidth; ++x)
        mask[x] = columns.contains(x);
}

bool isOnThisLine(Plane window, Extent lines) {
    // Edges this far below the last line are never reached, so a window that has both there never closes.
    constexpr int kNeverReached = 232;
    const bool staysOpen = lines.start == lines.end && lines.start >= kNeverReached;
    return isActive(window) && (staysOpen || lines.contains(currentLine()));
}

void overlay(WindowControls& controls, const Line<u8>& mask, u8 control) {
    for (int x = 0; x < kLineWidth; ++x)
        controls[x] = mask[x] ? control : controls[x];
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

}  // namespace gba_video

void gbaUpdateWin0Mask() {
    gba_video::updateMask(gba_video::gbaWin0Mask, gba_video::Extent(io::WIN0H));
}

void gbaUpdateWin1Mask() {
    gba_video::updateMask(gba_video::gbaWin1Mask, gba_video::Extent(io::WIN1H));
}
