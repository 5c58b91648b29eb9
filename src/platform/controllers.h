// The attached game controllers. Each keeps its place in the list when another is unplugged, and one that is plugged in
// takes the first free place.
#pragma once

#include "platform/sdl_subsystem.h"

#include <SDL_joystick.h>
#include <array>
#include <bitset>
#include <memory>
#include <optional>

// Everything is a switch here: an axis is pushed one way or the other once it is past half its travel.
struct ControllerState {
    static constexpr int kAxes = 8;
    static constexpr int kHats = 4;
    static constexpr int kButtons = 32;

    enum AxisSide { Low, High, SidesPerAxis };
    enum HatDirection { Up, Down, Right, Left, DirectionsPerHat };

    std::array<std::bitset<SidesPerAxis>, kAxes> axes;
    std::array<std::bitset<DirectionsPerHat>, kHats> hats;
    std::bitset<kButtons> buttons;
};

class Controllers {
public:
    // Takes in what the controllers have sent, and notices those that came or went.
    void update();

    size_t count() const { return places_.size(); }

    // As of the last update. In a free place nothing is pressed.
    ControllerState state(size_t place) const;

private:
    struct Closer {
        void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
    };
    struct Controller {
        std::unique_ptr<SDL_Joystick, Closer> joystick;  // null in a free place
        std::array<s16, ControllerState::kAxes> rest{};
    };

    void open(int index);

    std::optional<SdlSubsystem> sdl_;  // started on first need: the search for devices can take half a second
    std::vector<Controller> places_;
};
