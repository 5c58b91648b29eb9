// Splits typed text into the words between its delimiters, which may stand in runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class StringTokenizer {
public:
    StringTokenizer(std::string_view text, std::string_view delimiters) : rest_(text), delimiters_(delimiters) {}

    std::optional<std::string> next() {
        const size_t start = rest_.find_first_not_of(delimiters_);
        if (start == std::string::npos) {
            rest_.clear();
            return std::nullopt;
        }
        const size_t end = rest_.find_first_of(delimiters_, start);
        std::string token = rest_.substr(start, end - start);
        rest_ = end == std::string::npos ? std::string() : rest_.substr(end + 1);
        return token;
    }

private:
    std::string rest_;
    std::string delimiters_;
};

// What every code dialog splits on.
constexpr std::string_view kCodeDelimiters = " \t\n\r";
