/*
 * Bounded copying, ASCII comparison and printf formatting.
 */
#include "common/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

std::string boundedText(ByteView field) {
    return {field.begin(), std::ranges::find(field, 0)};
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    constexpr auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
    // The size check comes first, because the unsigned subtraction would wrap for a shorter text.
    return text.size() >= ending.size() && equalsIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

std::string printfText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // The first pass only measures; an error gives a negative length, which becomes an empty text.
    std::string text(std::max(std::vsnprintf(nullptr, 0, format, arguments), 0), '\0');
    va_end(arguments);

    // The first pass used up the argument list, so it is started again.
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}
