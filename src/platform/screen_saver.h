// Keeps the screen saver away for as long as it lives, on a desktop that offers that.
#pragma once

class ScreenSaverBlock {
public:
    ScreenSaverBlock();
    ~ScreenSaverBlock();
    ScreenSaverBlock(const ScreenSaverBlock&) = delete;
    ScreenSaverBlock& operator=(const ScreenSaverBlock&) = delete;
};
