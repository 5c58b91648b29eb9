/*
 * Reduces a disassembled line to its mnemonic, registers and decimal numbers, so that two
 * spellings of an instruction can be compared as strings. toolDisassembly picks the lines out of
 * the tool's output, and canonicalDisassembly takes a line from either side. It works by rewriting
 * the text in a fixed order: lower case, the caller's rewrites, the comment, the mnemonic, then
 * the operands, which are split at blanks only after punctuation has been turned into blanks.
 */
#include "support/disassembly_judge.h"

#include "support/digits.h"

#include <cctype>
#include <sstream>

namespace {

// "0x1f", "$1f", "1fh" and "31" are numbers; a bare word is a register or a condition.
bool number(std::string token, long long& value) {
    // The sign comes off before the base is looked for, so "-0x10" gives -16. `value` is left
    // untouched when the answer is false.
    bool negative = false;
    if (token.starts_with('-')) {
        negative = true;
        token.erase(0, 1);
    }
    int base = 10;
    if (token.starts_with("0x")) {
        token.erase(0, 2);
        base = 16;
    } else if (token.starts_with('$')) {
        token.erase(0, 1);
        // At least three characters, so that a short word such as "ah" stays a word, while "1fh"
        // gives 31.
        base = 16;
    } else if (token.size() >= 3 && token.ends_with('h') && isHex(token.substr(0, token.size() - 1))) {
        token.pop_back();
        base = 16;
    }
    if (!(base == 16 ? isHex(token) : isDecimal(token)))
        return false;
    value = std::stoll(token, nullptr, base);
    if (negative)
        value = -value;
    return true;
}

// The search goes on behind each match in the old text, so what was put in is not searched again
// and "-" can become " -". `from` must not be empty, or the search would stay at one place
// forever.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string result;
    size_t done = 0;
    for (size_t at; (at = text.find(from, done)) != std::string::npos; done = at + from.size())
        result.append(text, done, at - done).append(to);
    text = result.append(text, done);
}

std::string registerName(const std::string& token, const DisassemblyRules& rules) {
    const auto alias = rules.registers.find(token);
    return alias == rules.registers.end() ? token : alias->second;
}

// "{r0-r3,lr}" lists each register.
std::string expandRanges(std::string text, const DisassemblyRules& rules) {
    std::string result;
    bool inList = false;
    std::string word;
    const auto flush = [&](char next) {
        // Only a dash inside braces and behind a first character is a range; in "sp-16" or "-4" it
        // is a minus. Aliases are resolved first, so that a range may end in a name that stands
        // for a numbered register.
        const size_t dash = word.find('-');
        if (inList && dash != std::string::npos && dash > 0) {
            const std::string first = registerName(word.substr(0, dash), rules);
            const std::string last = registerName(word.substr(dash + 1), rules);
            if (first.starts_with('r') && last.starts_with('r') && isDecimal(first.substr(1)) &&
                isDecimal(last.substr(1))) {
                for (int r = std::stoi(first.substr(1)); r <= std::stoi(last.substr(1)); ++r)
                    result += " r" + std::to_string(r);
                word.clear();
                result += next;
                return;
            }
        }
        result += word;
        result += next;
        word.clear();
    };
    for (const char c : text) {
        // The word is flushed before `inList` changes, so the last range before "}" still counts
        // as part of the list. "{r0-r2,lr}" becomes "{ r0 r1 r2,lr}".
        if (c == ',' || c == ' ' || c == '}' || c == '{')
            flush(c);
        else
            word += c;
        if (c == '{')
            inList = true;
        if (c == '}')
            inList = false;
    }
    flush(' ');
    return result;
}

}  // namespace

std::string canonicalDisassembly(std::string line, const DisassemblyRules& rules) {
    for (char& c : line)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The line is in lower case by now, so a rewrite with a capital in its first half would not
    // match.
    for (const auto& [from, to] : rules.rewrites)
        replaceAll(line, from, to);
    if (const size_t comment = line.find_first_of("@;<"); comment != std::string::npos)
        line.erase(comment);

    std::istringstream words(line);
    std::string mnemonic;
    words >> mnemonic;
    // The width suffix goes before the alias is looked up, so the rules need only the bare names.
    if (mnemonic.ends_with(".n") || mnemonic.ends_with(".w"))
        mnemonic.resize(mnemonic.size() - 2);
    if (const auto alias = rules.mnemonics.find(mnemonic); alias != rules.mnemonics.end())
        mnemonic = alias->second;

    std::string operands((std::istreambuf_iterator<char>(words)), {});
    operands = expandRanges(operands, rules);
    // "-#4" and "#-4" must both end as "-4". Without the swap, "#" would become a blank between
    // the sign and its number, and the sign would be lost as a lone "-" below.
    replaceAll(operands, "-#", "#-");
    for (const char separator : std::string_view("[](){},!#=+^"))
        replaceAll(operands, std::string(1, separator), " ");
    replaceAll(operands, "-", " -");  // "sp-16", "r0, -r1"

    std::string canonical = mnemonic;
    std::istringstream tokens(operands);
    for (std::string token; tokens >> token;) {
        if (token == "-")
            continue;
        long long value;
        canonical += ' ';
        if (number(token, value))
            canonical += std::to_string(value);
        else
            canonical += registerName(token.starts_with('-') ? token.substr(1) : token, rules);
    }
    return canonical;
}

std::map<unsigned, std::string> toolDisassembly(const std::string& objdumpOutput) {
    std::map<unsigned, std::string> lines;
    std::istringstream input(objdumpOutput);
    for (std::string line; std::getline(input, line);) {
        // A line of code looks like "   0:\t2001\tmovs\tr0, #1": address, raw bytes, text. This
        // one gives "movs r0, #1" at 0. Headings and lines with bytes alone lack one of the tabs
        // and are passed over.
        const size_t colon = line.find(":\t");
        if (colon == std::string::npos)
            continue;
        const std::string address = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
        if (!isHex(address))
            continue;
        const size_t mnemonic = line.find('\t', colon + 2);
        if (mnemonic == std::string::npos)
            continue;
        std::string text = line.substr(mnemonic + 1);
        replaceAll(text, "\t", " ");
        lines[std::stoul(address, nullptr, 16)] = text;
    }
    return lines;
}
