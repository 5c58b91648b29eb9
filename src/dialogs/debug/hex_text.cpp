/*
 * Reads a hexadecimal number from the front of a text and ignores what follows it.
 */
#include "dialogs/debug/hex_text.h"

#include <cctype>

std::optional<u32> parseHexNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    // The prefix goes only if a digit follows, so "0xg" reads as 0.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(text[2])))
        text.remove_prefix(2);
    std::optional<u32> value;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            break;
        const u32 digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
        // Longer numbers keep their last eight digits: "123456789" gives 0x23456789.
        value = value.value_or(0) << 4 | digit;
    }
    return value;
}
