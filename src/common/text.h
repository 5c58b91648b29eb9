// Small helpers for texts that come from files and go into messages.
#pragma once

#include "common/types.h"

#include <string>
#include <string_view>

inline ByteView asBytes(std::string_view text) {
    return {reinterpret_cast<const u8*>(text.data()), text.size()};
}

inline std::string_view asText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The text of a fixed-size field: up to its first zero, or all of it.
std::string boundedText(ByteView field);

// Case is ignored for ASCII letters only, whatever the locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool endsWithIgnoringCase(std::string_view text, std::string_view ending);

std::string printfText(const char* format, ...);

template <class T> auto printfArgument(const T& value) {
    if constexpr (requires { value.c_str(); })
        return value.c_str();
    else
        return value;
}

// printf into a string; "%s" also takes strings and paths.
template <class... Args> std::string formatText(const char* format, const Args&... args) {
    return printfText(format, printfArgument(args)...);
}
