#include "platform/sdl_subsystem.h"

#include <SDL.h>

SdlSubsystem::SdlSubsystem(u32 flag) : flag_(flag) {
    // The windows and the event loop are Qt's: SDL must neither take the signals nor wait for a focus of its own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Tamberlin");
    started_ = SDL_InitSubSystem(flag) == 0;
}

SdlSubsystem::~SdlSubsystem() {
    if (started_)
        SDL_QuitSubSystem(flag_);
}
