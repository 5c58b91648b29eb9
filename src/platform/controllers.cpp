#include "platform/controllers.h"

#include <SDL.h>
#include <algorithm>

namespace {

constexpr int kAxisThreshold = SDL_JOYSTICK_AXIS_MAX / 2;
constexpr int kStickAxes = 2;

constexpr u8 kHatBits[] = {SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_RIGHT, SDL_HAT_LEFT};

auto sideOf(int position) {
    std::bitset<ControllerState::SidesPerAxis> side;
    side[ControllerState::Low] = position < -kAxisThreshold;
    side[ControllerState::High] = position > kAxisThreshold;
    return side;
}

// A trigger rests at one end of its axis, and that end is not a push. The first two axes are a stick, wherever it was
// being held when we first looked.
auto readAxis(SDL_Joystick* joystick, int axis) {
    Sint16 rest = 0;
    if (axis >= kStickAxes)
        SDL_JoystickGetAxisInitialState(joystick, axis, &rest);
    return sideOf(SDL_JoystickGetAxis(joystick, axis)) & ~sideOf(rest);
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
    for (Joystick& joystick : places_)
        if (joystick && !SDL_JoystickGetAttached(joystick.get()))
            joystick.reset();
    if (openNewcomers())
        SDL_JoystickUpdate();
}

bool Controllers::openNewcomers() {
    bool opened = false;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        const auto isOpen = [id](const Joystick& open) { return open && SDL_JoystickInstanceID(open.get()) == id; };
        if (std::ranges::any_of(places_, isOpen))
            continue;
        Joystick joystick(SDL_JoystickOpen(index));
        if (!joystick)
            continue;
        const auto free = std::ranges::find(places_, Joystick());
        (free != places_.end() ? *free : places_.emplace_back()) = std::move(joystick);
        opened = true;
    }
    return opened;
}

std::optional<ControllerState> Controllers::state(size_t place) const {
    if (place >= places_.size() || !places_[place])
        return std::nullopt;
    SDL_Joystick* const joystick = places_[place].get();
    ControllerState state;
    for (int axis = 0; axis < std::min(SDL_JoystickNumAxes(joystick), ControllerState::kAxes); ++axis)
        state.axes[axis] = readAxis(joystick, axis);
    for (int hat = 0; hat < std::min(SDL_JoystickNumHats(joystick), ControllerState::kHats); ++hat)
        state.hats[hat] = readHat(joystick, hat);
    for (int button = 0; button < std::min(SDL_JoystickNumButtons(joystick), ControllerState::kButtons); ++button)
        state.buttons[button] = SDL_JoystickGetButton(joystick, button);
    return state;
}
