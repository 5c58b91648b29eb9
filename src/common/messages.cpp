/*
 * Looks up a message's built-in text and lets the installed translator replace it, provided the
 * translation's printf conversions match.
 */
#include "common/messages.h"

#include <algorithm>
#include <vector>

namespace {

// Each conversion of a format as it is written, from its '%' to its letter.
std::vector<std::string_view> conversionsOf(std::string_view format) {
    std::vector<std::string_view> conversions;
    for (size_t start = format.find('%'); start != format.npos; start = format.find('%')) {
        // Flags, width, precision and length are skipped, so "%-5ld" ends at 'd'. A conversion cut
        // off by the end of the text is taken as it stands.
        const size_t letter = std::min(format.find_first_not_of("0123456789-+ #.*$'hlLqjzt", start + 1), format.size());
        const std::string_view conversion = format.substr(start, letter + 1 - start);
        // "%%" takes no argument, so a translation may add or drop it.
        if (conversion != "%%")
            conversions.push_back(conversion);
        format.remove_prefix(start + conversion.size());
    }
    return conversions;
}

}  // namespace

bool sameConversions(std::string_view format, std::string_view otherFormat) {
    return conversionsOf(format) == conversionsOf(otherFormat);
}

std::string messageText(Message message) {
    const auto messages = builtInMessages();
    const auto builtIn = std::ranges::find(messages, message, &MessageText::message);
    if (builtIn == messages.end())
        return {};
    if (messageTranslator) {
        std::string translated = messageTranslator(*builtIn);
        // A mismatch falls back to the built-in text, because printf would read the wrong
        // arguments.
        if (!translated.empty() && sameConversions(translated, builtIn->text))
            return translated;
    }
    return builtIn->text;
}
