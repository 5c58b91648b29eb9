// Whether a text that a tool printed is a number, and nothing else.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

inline bool isHex(std::string_view text) {
    return !text.empty() &&
           std::ranges::all_of(text, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

inline bool isDecimal(std::string_view text) {
    return !text.empty() &&
           std::ranges::all_of(text, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}
