/*
 * Reads, changes and writes INI text as a list of lines rather than a table of keys. Lookups scan
 * lines_ anew: findSection finds the range of a section, findKey a line in it, and the getters
 * take the value out of that line. setInteger and setBinary go through setText, which replaces the
 * line or inserts one where placeForNewKey says. editIniFileOrReport wraps an edit in reading the
 * file and writing it back if it changed.
 */
#include "platform/ini_file.h"

#include "common/files.h"
#include "common/host.h"
#include "common/text.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace {

constexpr size_t kLargestIniFile = 16 << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const size_t first = text.find_first_not_of(kBlanks);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

std::string_view unquoted(std::string_view text) {
    // One quote alone is no pair, hence the minimum of two characters.
    const bool quoted = text.size() >= 2 && text.front() == text.back() && (text[0] == '"' || text[0] == '\'');
    return quoted ? text.substr(1, text.size() - 2) : text;
}

std::optional<std::string_view> headingOf(std::string_view line) {
    line = trimmed(line);
    if (!line.starts_with('['))
        return std::nullopt;
    // For "[Video]" the closing bracket is at 6, so 5 characters are taken from 1 on. Without that
    // bracket the count is huge, and substr stops at the end of the line.
    return trimmed(line.substr(1, line.find(']') - 1));
}

bool definesKey(std::string_view line, std::string_view key) {
    const size_t equals = line.find('=');
    return equals != line.npos && equalsIgnoringCase(trimmed(line.substr(0, equals)), key);
}

// Negating the unsigned number wraps, and the cast keeps the low 32 bits: "-0x10" gives -16 and
// "4294967295" gives -1. from_chars leaves the zero when there are no digits or when they exceed
// 64 bits.
int leadingNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    const bool hexadecimal = equalsIgnoringCase(text.substr(0, 2), "0x");
    if (hexadecimal)
        text.remove_prefix(2);
    u64 number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number, hexadecimal ? 16 : 10);
    return static_cast<int>(negative ? -number : number);
}

u8 byteSum(ByteView bytes) {
    // Modulo 256: FF and 02 add up to 01.
    return static_cast<u8>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

}  // namespace

IniFile IniFile::parse(std::string_view contents) {
    IniFile file;
    // An editor that adds its mark to a file that has one already leaves two; the written file has none.
    while (contents.starts_with(kByteOrderMark))
        contents.remove_prefix(kByteOrderMark.size());
    while (!contents.empty()) {
        std::string_view line = contents.substr(0, contents.find('\n'));
        // The last line may lack its line break; min keeps the step within the text.
        contents.remove_prefix(std::min(line.size() + 1, contents.size()));
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
            // One such line is enough for contents() to end every line that way.
            file.lineEnd_ = "\r\n";
        }
        file.lines_.emplace_back(line);
    }
    return file;
}

IniFile IniFile::load(const Path& path) {
    return parse(asText(readFile(path, kLargestIniFile).value_or(Bytes{})));
}

std::string IniFile::contents() const {
    std::string contents;
    for (const std::string& line : lines_)
        contents += line + lineEnd_;
    return contents;
}

bool IniFile::save(const Path& path) const {
    return writeFileSafely(path, asBytes(contents()));
}

std::optional<IniFile::LineRange> IniFile::findSection(std::string_view section) const {
    const auto heading = std::ranges::find_if(lines_, [&](std::string_view line) {
        const auto name = headingOf(line);
        return name && equalsIgnoringCase(*name, trimmed(section));
    });
    if (heading == lines_.end())
        return std::nullopt;
    const auto end = std::find_if(heading + 1, lines_.end(), [](std::string_view line) { return headingOf(line); });
    return LineRange{static_cast<size_t>(heading - lines_.begin()), static_cast<size_t>(end - lines_.begin())};
}

std::optional<size_t> IniFile::findKey(std::string_view section, std::string_view key) const {
    if (const auto range = findSection(section))
        for (size_t line = range->heading + 1; line < range->end; ++line)
            if (definesKey(lines_[line], key))
                return line;
    return std::nullopt;
}

// After the section's last line that is not empty. A missing section is added at the end.
size_t IniFile::placeForNewKey(std::string_view section) {
    const auto range = findSection(section);
    if (!range) {
        lines_.push_back('[' + std::string(section) + ']');
        return lines_.size();
    }
    size_t place = range->end;
    // Stops at the heading at the latest, since that is never blank.
    while (trimmed(lines_[place - 1]).empty())
        --place;
    return place;
}

std::optional<std::string> IniFile::text(std::string_view section, std::string_view key) const {
    const auto found = findKey(section, key);
    if (!found)
        return std::nullopt;
    const std::string_view line = lines_[*found];
    // Blanks go before the quotes do, so those inside the quotes are kept. findKey has made sure
    // that there is an equals sign.
    return std::string(unquoted(trimmed(line.substr(line.find('=') + 1))));
}

int IniFile::integer(std::string_view section, std::string_view key, int fallback) const {
    // A key with an empty value gives the fallback too.
    const std::string digits = text(section, key).value_or("");
    return digits.empty() ? fallback : leadingNumber(digits);
}

std::optional<Bytes> IniFile::binary(std::string_view section, std::string_view key) const {
    const std::string digits = text(section, key).value_or("");
    if (digits.empty() || digits.size() % 2 != 0)
        return std::nullopt;

    Bytes bytes(digits.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char* pair = &digits[2 * i];
        // Both characters must be digits: "1G" would stop after the first.
        if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2)
            return std::nullopt;
    }
    // "12FF11" holds the bytes 12 and FF: their sum is 0x111, of which 11 is kept.
    const u8 sum = bytes.back();
    bytes.pop_back();
    return sum == byteSum(bytes) ? std::optional(bytes) : std::nullopt;
}

void IniFile::setText(std::string_view section, std::string_view key, std::string_view value) {
    std::string written(value);
    std::ranges::replace_if(
        written, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    // Whatever reading would strip gets a pair of quotes to lose instead: a value that is itself
    // in quotes is written with two pairs, and text() takes off one.
    if (unquoted(trimmed(written)) != written)
        written = '"' + written + '"';
    written = std::string(key) + '=' + written;

    if (const auto line = findKey(section, key)) {
        lines_[*line] = written;
    } else {
        const size_t place = placeForNewKey(section);
        lines_.insert(lines_.begin() + place, written);
    }
}

void IniFile::setInteger(std::string_view section, std::string_view key, int value) {
    // -1 is written as 4294967295, which integer() narrows to -1 again.
    setText(section, key, std::to_string(static_cast<u32>(value)));
}

void IniFile::setBinary(std::string_view section, std::string_view key, ByteView value) {
    std::string digits;
    for (const u8 byte : value)
        digits += formatText("%02X", byte);
    setText(section, key, digits + formatText("%02X", byteSum(value)));
}

void IniFile::removeKey(std::string_view section, std::string_view key) {
    // Repeated keys go too; each pass searches anew because erasing shifts the lines.
    while (const auto line = findKey(section, key))
        lines_.erase(lines_.begin() + *line);
}

void IniFile::removeSection(std::string_view section) {
    while (const auto range = findSection(section))
        lines_.erase(lines_.begin() + range->heading, lines_.begin() + range->end);
}

bool editIniFileOrReport(const Path& path, const std::function<void(IniFile&)>& edit) {
    const std::optional<Bytes> stored = readFile(path);
    // A file that exists but gave no contents must not be taken for an empty one, or the write
    // below would replace it with the edit alone.
    if (std::error_code error; !stored && std::filesystem::exists(path, error))
        return refuse(Message::ErrorCreatingFile, path);
    const IniFile before = stored ? IniFile::parse(asText(*stored)) : IniFile{};
    IniFile file = before;
    edit(file);
    return file == before || writeFileOrReport(path, asBytes(file.contents()));
}
