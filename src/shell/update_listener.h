// A viewer that follows the running game.
#pragma once

class IUpdateListener {
public:
    // Called for every frame that the machine draws, and for every repaint.
    virtual void Refresh() = 0;

protected:
    ~IUpdateListener() = default;
};
