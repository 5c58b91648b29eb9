// The two texts that the displays write over the picture.
#pragma once

#include <string>

// Each is empty when there is nothing to show.
struct Captions {
    std::string speed;
    std::string message;
};

// For a frame that is being presented. Ends the on-screen message once its time is up.
Captions takeCaptions();
