// The short message that the displays draw over the picture.
#pragma once

#include "common/messages.h"
#include "common/types.h"

#include <string>
#include <string_view>

constexpr u32 kScreenMessageMs = 3000;

struct ScreenMessage {
    bool screenMessageOn = false;  // the display ends it
    std::string screenMessageText;
    u32 screenMessageTick = 0;  // by `hostTickMs`
};

// Shows the first forty characters.
void hostOnScreenMessage(std::string_view text);

template <class... Args> void hostOnScreenMessage(Message message, const Args&... args) {
    hostOnScreenMessage(formatMessage(message, args...));
}
