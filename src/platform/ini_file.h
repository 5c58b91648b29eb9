// An INI file in memory. Names ignore case, and every line that is not touched stays as the user wrote it.
#pragma once

#include "common/path.h"
#include "common/types.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    IniFile() = default;
    static IniFile parse(std::string_view contents);
    static IniFile load(const Path& path);  // empty when the file cannot be read

    std::string contents() const;
    [[nodiscard]] bool save(const Path& path) const;

    // Without the blanks, and then without one pair of quotes, around it.
    std::optional<std::string> text(std::string_view section, std::string_view key) const;

    // The number that the text starts with, decimal or after "0x", in 32 bits; zero when it starts with none.
    int integer(std::string_view section, std::string_view key, int fallback) const;

    // Hexadecimal digits, of which the last two are the sum of the bytes. Nothing when the sum is wrong.
    std::optional<Bytes> binary(std::string_view section, std::string_view key) const;

    // A line break in the value becomes a blank.
    void setText(std::string_view section, std::string_view key, std::string_view value);
    void setInteger(std::string_view section, std::string_view key, int value);  // as an unsigned number
    void setBinary(std::string_view section, std::string_view key, ByteView value);

    void removeKey(std::string_view section, std::string_view key);
    void removeSection(std::string_view section);

    bool operator==(const IniFile&) const = default;

private:
    struct LineRange {
        size_t heading;
        size_t end;
    };

    std::optional<LineRange> findSection(std::string_view section) const;
    std::optional<size_t> findKey(std::string_view section, std::string_view key) const;
    size_t placeForNewKey(std::string_view section);

    std::vector<std::string> lines_;
    std::string lineEnd_ = "\n";
};

// Changes a file, which need not exist yet. One that cannot be read is left alone. A failure shows "Error creating
// file".
bool editIniFileOrReport(const Path& path, const std::function<void(IniFile&)>& edit);
