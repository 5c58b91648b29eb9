/*
 * Polls joysticks through SDL and reduces their axes, hats and buttons to switches. update() has
 * to run first: it starts SDL, empties the places of devices that are gone, and opens new ones,
 * whose resting positions open() records. state() then reads the values SDL holds, and masks each
 * axis with its rest.
 */
#include "platform/controllers.h"

#include <SDL.h>
#include <algorithm>

namespace {

constexpr int kAxisThreshold = SDL_JOYSTICK_AXIS_MAX / 2;
constexpr int kStickAxes = 2;

// In the order of ControllerState::HatDirection, which indexes it. SDL reports a diagonal as two
// bits together, so up and right are then both set.
constexpr u8 kHatBits[] = {SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_RIGHT, SDL_HAT_LEFT};

int axisCount(SDL_Joystick* joystick) {
    return std::min(SDL_JoystickNumAxes(joystick), ControllerState::kAxes);
}

auto sideOf(int position) {
    std::bitset<ControllerState::SidesPerAxis> side;
    side[ControllerState::Low] = position < -kAxisThreshold;
    side[ControllerState::High] = position > kAxisThreshold;
    return side;
}

auto readHat(SDL_Joystick* joystick, int hat) {
    std::bitset<ControllerState::DirectionsPerHat> directions;
    for (size_t direction = 0; direction < directions.size(); ++direction)
        directions[direction] = SDL_JoystickGetHat(joystick, hat) & kHatBits[direction];
    return directions;
}

}  // namespace

void Controllers::update() {
    if (!sdl_) {
        sdl_.emplace(SDL_INIT_JOYSTICK);
        SDL_JoystickEventState(SDL_IGNORE);  // nobody would empty SDL's event queue
    }
    if (!sdl_->started())
        return;

    SDL_JoystickUpdate();
    // Comes before the search for new devices, so that one of them can take a place freed in this
    // same call. Assigning an empty Controller closes the joystick but leaves the place in the
    // list.
    for (Controller& controller : places_)
        if (controller.joystick && !SDL_JoystickGetAttached(controller.joystick.get()))
            controller = {};

    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        // Device indexes shift as others come and go; the instance ID stays with one connection.
        const auto isThisOne = [id = SDL_JoystickGetDeviceInstanceID(index)](const Controller& controller) {
            return controller.joystick && SDL_JoystickInstanceID(controller.joystick.get()) == id;
        };
        if (std::ranges::none_of(places_, isThisOne))
            open(index);
    }
}

// A trigger rests at one end of its axis, and that end is not a push. The first two axes are a stick, which rests in
// the middle wherever it is being held just now.
void Controllers::open(int index) {
    Controller controller;
    controller.joystick.reset(SDL_JoystickOpen(index));
    if (!controller.joystick)
        return;
    SDL_JoystickUpdate();
    for (int axis = kStickAxes; axis < axisCount(controller.joystick.get()); ++axis)
        controller.rest[axis] = SDL_JoystickGetAxis(controller.joystick.get(), axis);

    const auto free = std::ranges::find_if(places_, [](const Controller& place) { return !place.joystick; });
    (free != places_.end() ? *free : places_.emplace_back()) = std::move(controller);
}

ControllerState Controllers::state(size_t place) const {
    ControllerState state;
    const auto& [device, rest] = places_[place];
    SDL_Joystick* const joystick = device.get();
    if (!joystick)
        return state;
    // A trigger that rests at -32,768 has Low in its rest, so Low is masked out and only a pull
    // beyond 16,383 shows, as High.
    for (int axis = 0; axis < axisCount(joystick); ++axis)
        state.axes[axis] = sideOf(SDL_JoystickGetAxis(joystick, axis)) & ~sideOf(rest[axis]);
    for (int hat = 0; hat < std::min(SDL_JoystickNumHats(joystick), ControllerState::kHats); ++hat)
        state.hats[hat] = readHat(joystick, hat);
    for (int button = 0; button < std::min(SDL_JoystickNumButtons(joystick), ControllerState::kButtons); ++button)
        state.buttons[button] = SDL_JoystickGetButton(joystick, button);
    return state;
}
