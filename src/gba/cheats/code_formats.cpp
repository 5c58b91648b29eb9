/*
 * Turns lines of cheat text into entries of the cheat list. A line is matched against a shape,
 * read as hexadecimal, deciphered where its device enciphers, decoded into a type, address, raw
 * word and value, and appended through gbaCheatAdd. The list carries much of the state: earlier
 * entries supply the seed, while gbaCheatPendingLines and the last entry tell whether a line is
 * data. Lines must therefore arrive in their original order. Master codes also set
 * gbaCheatHookAddress, from which the interpreter arms its hook.
 */
#include "gba/cheats/code_formats.h"

#include "common/byte_reader.h"
#include "common/files.h"
#include "common/host.h"
#include "gba/cartridge_header.h"
#include "gba/memory.h"

#include <algorithm>
#include <utility>

namespace {

using namespace cheat_type;

constexpr u32 kSeedAddress = 0xDEADFACE;
constexpr u32 kGameCheckValue = 0x001DC0DE;
constexpr u32 kGameCodeOffset = 0xAC;
constexpr u32 kRomCheckBytes = 0x10000;

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// In a shape, 'X' stands for any digit. Devices print their codes in capitals, and only those are taken.
bool hasShape(std::string_view text, std::string_view shape) {
    // The comparison also fails when the lengths differ, so callers may cut fixed substrings out
    // of a text that passed.
    return std::ranges::equal(text, shape, [](char character, char wanted) {
        return wanted == 'X' ? kHexDigits.find(character) != std::string_view::npos : character == wanted;
    });
}

// The digits must have passed hasShape, because a character that is not found would set all the
// bits. "1A" gives 1, then 1 << 4 | 10 = 26.
u32 hexNumber(std::string_view digits) {
    u32 number = 0;
    for (const char digit : digits)
        number = number << 4 | u32(kHexDigits.find(digit));
    return number;
}

// A line with no meaning of its own: a seed, a game check, or the data of the line before.
void addInert(std::string_view code, std::string_view description, u32 address, u32 raw, u32 value, s32 format) {
    gbaCheatAdd(code, description, address, raw, value, format, Nothing);
}

const CheatEntry* lastEntry() {
    return gbaCheatCount > 0 ? &gbaCheatList[gbaCheatCount - 1] : nullptr;
}

// A line that the code before it takes as its data is kept as it came, so that it never runs as a code of its own.
bool isDataLine() {
    // Asking uses up one pending line, so a parser may ask just once for a line.
    const CheatEntry* last = lastEntry();
    if (gbaCheatPendingLines > 0) {
        --gbaCheatPendingLines;
        return true;
    }
    // A HalfwordSlide sets no pending count, so this test is what catches its one data line. That
    // line is stored as Nothing, which makes the line after it a code again.
    return last && (last->type == HalfwordSlide || last->type == ByteString);
}

// How many lines of data follow a line of these types.
u32 dataLinesOf(s32 type, u32 address) {
    // These counts must match what the interpreter consumes for the same types, or data would run
    // as codes and codes would vanish as data.
    switch (type) {
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 100:
    case 101:
    case 102:
    case 104:
    case 105: return 1;
    // The interpreter makes (address & 0xFFFE) + 1 writes; the first needs no data and each data
    // line serves two more. A low half of 5 gives 4 + 1 = 5 writes, hence 5 / 2 = 2 lines.
    case 103: return ((address & 0xFFFE) + 1) / 2;
    default: return 0;
    }
}

// The lowest byte is the first character: 0x44434241 reads "ABCD".
std::string gameCodeText(u32 bytes) {
    std::string code(4, ' ');
    for (int byte = 0; byte < 4; ++byte)
        code[byte] = char(bytes >> 8 * byte);
    return code;
}

std::string romGameCode() {
    if (!gbaRomRegion)
        return {};
    return {reinterpret_cast<const char*>(gbaRomRegion + kGameCodeOffset), 4};
}

// The seed that the newest seed line of the family left, or 0.
u16 currentSeed(s32 format) {
    // Walking backwards lets the latest seed win, and the format test keeps GameShark and Action
    // Replay seeds apart.
    for (int index = gbaCheatCount - 1; index >= 0; --index) {
        const CheatEntry& entry = gbaCheatList[index];
        if (entry.address == kSeedAddress && entry.format == format)
            return entry.value & 0xFFFF;
    }
    return 0;
}

// The decoders fill this by position, so the order of the fields matters. The raw word stays
// beside the address because the interpreter still takes operands from it, such as the line count
// of types 108 to 111.
struct Decoded {
    s32 type = Nothing;
    u32 address = 0;
    u32 raw = 0;
    u32 value = 0;
};

// Versions 1 and 2: the top digit of the address word says what the line does.
Decoded decodeVersion2(u32 a, u32 v) {
    const u32 low = a & 0x0FFFFFFF;
    switch (a >> 28) {
    case 0:
    case 1:
    case 2: return {s32(a >> 28), low, a, v};
    case 3:
        switch (a >> 16 & 0xFF) {
        case 0x00: return {103, low, a, v};
        // Type 42 adds the value to a word in memory, so here the value word is the address and
        // the amount comes from the address word. Subtraction adds the negated amount: 0x30200005
        // stores 0 - 5 = 0xFFFFFFFB, which wraps to minus 5.
        case 0x10: return {42, v & 0x0FFFFFFF, a, a & 0xFF};
        case 0x20: return {42, v & 0x0FFFFFFF, a, 0 - (a & 0xFF)};
        case 0x30: return {42, v & 0x0FFFFFFF, a, a & 0xFFFF};
        case 0x40: return {42, v & 0x0FFFFFFF, a, 0 - (a & 0xFFFF)};
        case 0x50: return {104, low, a, v};
        case 0x60: return {105, low, a, v};
        default: return {Nothing, a, a, v};
        }
    case 6:
        if ((v & 0xFF000000) == 0)
            return {RomPatch, (a * 2) & 0x0FFFFFFF, a * 2, v & 0xFFFF};
        return {Nothing, a * 2, a * 2, v};
    case 8:
        // Bits 20 to 23 choose the kind of line and are then cleared from the address: 0x83102000
        // is kind 1, a byte written to 0x03002000 while the button is down.
        switch (a >> 20 & 0xF) {
        case 1: return {4, a & 0x0F0FFFFF, a, v};
        case 2: return {5, a & 0x0F0FFFFF, a, v};
        case 4: return {6, a & 0x0F0FFFFF, a, 0};
        case 0xF: return {31, 0, a, v & 0xFFFF};
        default: return {Nothing, a, a, v};
        }
    case 0xD:
        // The seed line keeps its top digit, unlike the conditions below, because currentSeed
        // looks for the whole word in the entry's address.
        if (a == kSeedAddress)
            return {Nothing, a, a, v};
        // The comparison sits in bits 20 to 23 of the value. 0x00201234 is kind 2, type 106, which
        // skips the next line when the half-word exceeds 0x1234.
        if (const u32 kind = v >> 20 & 0xF; kind <= 3)
            return {std::array{8, 10, 106, 107}[kind], low, a, v & 0xFFFF};
        return {Nothing, a, a, v};
    case 0xE:
        // The two words trade roles here. 0xE0051234 with 0x13001000 is type 109: if the half-word
        // at 0x03001000 equals 0x1234, five lines are skipped, a count read from the raw word.
        if (const u32 kind = v >> 28; kind <= 3)
            return {108 + s32(kind), v & 0x0FFFFFFF, a, a & 0xFFFF};
        return {Nothing, a, a, v};
    case 0xF: return {MasterCode, low, a, v};
    default: return {Nothing, a, a, v};
    }
}

// Version 3 keeps the region of an address in bits 20 to 23.
constexpr u32 convertedAddress(u32 a) {
    // For example, 0x00201234 becomes 0x02001234. Bits 18 and 19 and the top byte are dropped.
    return (a & 0x00F00000) << 4 | (a & 0x0003FFFF);
}

// Version 3 by the top byte of the address word: rows of four columns, +0, +2, +4 and +6.
constexpr s32 kVersion3Types[][4] = {
    {23, 24, 2, -1},  {19, 8, 20, 61},  {21, 10, 22, -1}, {63, 64, 65, -1}, {66, 67, 68, -1},
    {43, 44, 45, -1}, {46, 47, 48, -1}, {49, 50, 51, -1}, {37, 38, 39, -1}, {25, 26, 27, 62},
    {28, 29, 30, -1}, {69, 70, 71, -1}, {72, 73, 74, -1}, {52, 53, 54, -1}, {55, 56, 57, -1},
    {58, 59, 60, -1}, {40, 41, 42, -1}, {78, 79, 80, 99}, {81, 82, 83, -1}, {84, 85, 86, -1},
    {87, 88, 89, -1}, {90, 91, 92, -1}, {93, 94, 95, -1}, {96, 97, 98, -1}, {-1, -1, MasterCode, 75},
};

// A line whose address word is 0 says in its value word what it does.
Decoded decodeSpecialLine(u32 v) {
    const u32 top = v >> 24;
    if (top == 0x08 || top == 0x09)
        return {31, 0, 0, v & 0xFFFFFF};
    // Dividing by 2 folds each pair of top bytes into one type: 0x12 and 0x13 both give 13, a
    // half-word write while the button is down.
    if (top >= 0x10 && top <= 0x15)
        return {12 + s32(top - 0x10) / 2, 0, 0, convertedAddress(v)};
    // This address stays unconverted, because the interpreter doubles it and adds the cartridge
    // base itself.
    if (top >= 0x18 && top <= 0x1F)
        return {std::array{15, 100, 101, 102}[(top - 0x18) / 2], 0, 0, v & 0xFFFFFF};
    if (top == 0x40 || top == 0x41)
        return {77, 0, 0, convertedAddress(v)};
    if (top >= 0x80 && top <= 0x85)
        return {16 + s32(top - 0x80) / 2, 0, 0, convertedAddress(v)};
    return {Nothing, 0, 0, v};
}

Decoded decodeVersion3(u32 a, u32 v) {
    const u32 top = a >> 24;
    // This comes before the table, whose path would push the address through convertedAddress and
    // lose its upper bits. Bit 24 survives here, so 0xC5 reaches 0x09000000 and up.
    if ((top & 0xFE) == 0xC4)
        return {MasterCode, (a & 0x1FFFFFF) | 0x08000000, a, v};
    if (a == 0)
        return decodeSpecialLine(v);
    s32 type = Nothing;
    // 0xC7 is the one odd top byte with a type here, so it cannot come from the table. For the
    // others, 0x0A is row 1, column 1, type 8; the bound 0xC8 is 25 rows of 8.
    if (top == 0xC7)
        type = 76;
    else if (top < 0xC8 && top % 2 == 0)
        type = kVersion3Types[top / 8][top % 8 / 2];
    if (type == Nothing)
        return {Nothing, a, a, v};
    return {type, convertedAddress(a), a, v};
}

void addDecoded(std::string_view code, std::string_view description, const Decoded& line, s32 format) {
    // The pending count is replaced outright, which loses nothing: isDataLine has already taken
    // the line if the count was above 0.
    gbaCheatAdd(code, description, line.address, line.raw, line.value, format, line.type);
    if (line.type == MasterCode)
        gbaCheatHookAddress = line.address;
    gbaCheatPendingLines = dataLinesOf(line.type, line.address);
}

bool hasCbaSeedLine() {
    // The typed text is examined, not the decoded entry, and just the first CodeBreaker entry
    // counts. A later line that starts with 9 is no seed.
    const auto entries = std::span(gbaCheatList).first(gbaCheatCount);
    const auto first = std::ranges::find(entries, cheat_format::CodeBreaker, &CheatEntry::format);
    return first != entries.end() && first->codeText[0] == '9';
}

bool hasCbaEntry() {
    return std::ranges::any_of(std::span(gbaCheatList).first(gbaCheatCount),
                               [](const CheatEntry& entry) { return entry.format == cheat_format::CodeBreaker; });
}

Decoded decodeCba(u32 a, u32 v) {
    // Half-word operations use the even address; byte writes and type 32 keep the lowest bit.
    const u32 even = a & 0x0FFFFFFE;
    switch (a >> 28) {
    case 0: return {Nothing, a & 0x0FFFFFFF, a, v};
    case 1: return {MasterCode, (a & 0x1FFFFFF) | 0x08000000, a, v};
    case 2: return {33, even, a, v};
    case 3: return {Write8, a & 0x0FFFFFFF, a, v};
    case 4: return {HalfwordSlide, even, a, v};
    case 5: return {ByteString, even, a, v};
    case 6: return {11, even, a, v};
    case 7: return {8, even, a, v};
    case 8: return {Write16, even, a, v};
    case 9: return {Nothing, a, a, v};
    case 0xA: return {10, even, a, v};
    case 0xB: return {35, even, a, v};
    case 0xC: return {34, even, a, v};
    case 0xD: return {7, a & 0xF0, a, v};
    // Sign extension lets the sum go down: 0xFFFE becomes minus 2. The lowest address bit is kept
    // because an odd address tells the interpreter to add to a word.
    case 0xE: return {32, a & 0x0FFFFFFF, a, u32(s32(s16(v)))};
    default: return {50, even, a, v};
    }
}

void checkCbaGame(u32 a) {
    if (!gbaRomRegion)
        return;
    // A mismatch only warns; the caller still adds the line.
    if (cbaRomCheck({gbaRomRegion, kRomCheckBytes}) != a)
        hostErrorBox(Message::CbaCodesOfOtherGame);
}

}  // namespace

bool gbaCheatAddRawCode(std::string_view code, std::string_view description) {
    constexpr std::string_view kShapes[] = {"XXXXXXXX:XX", "XXXXXXXX:XXXX", "XXXXXXXX:XXXXXXXX"};
    const auto shape = std::ranges::find_if(kShapes, [&](std::string_view shape) { return hasShape(code, shape); });
    if (shape == std::end(kShapes))
        return refuse(Message::InvalidCheatCode, std::string(code));
    const u32 address = hexNumber(code.substr(0, 8));
    if (address >> 24 < 0x02 || address >> 24 > 0x0D)
        return refuse(Message::InvalidCheatAddress, address);

    // The types stand in the order of kShapes, so the index of the matching shape picks the width:
    // "02000000:1234" is a RawWrite16.
    constexpr s32 kTypes[] = {Write8, RawWrite16, RawWrite32};
    const s32 type = kTypes[shape - std::begin(kShapes)];
    gbaCheatAdd(code, description, address, address, hexNumber(code.substr(9)), type, type);
    return true;
}

void gbaCheatAddGsaCode(std::string_view code, std::string_view description, bool version3) {
    if (!hasShape(code, "XXXXXXXXXXXXXXXX"))
        return hostErrorBox(Message::InvalidGsaCode);
    const s32 format = version3 ? cheat_format::ActionReplay : cheat_format::GameShark;
    // The seed is looked up before this line is added, so a seed line is itself deciphered under
    // the older key. After a seed that has no key, further codes of that format are refused.
    const auto key = gsaKeyForSeed(currentSeed(format), version3);
    if (!key)
        return hostErrorBox(Message::ReseededGsaCode, std::string(code));

    u32 a = hexNumber(code.substr(0, 8));
    u32 v = hexNumber(code.substr(8));
    gsaDecipher(*key, a, v);

    // This is tested before isDataLine, so a game check leaves the pending count untouched.
    if (v == kGameCheckValue) {
        if (gbaRomRegion && gameCodeText(a) != romGameCode())
            hostErrorBox(Message::GsaCodesOfOtherGame, gameCodeText(a), romGameCode());
        return addInert(code, description, a & 0x0FFFFFFF, a, v, format);
    }
    if (isDataLine())
        return addInert(code, description, a, a, v, format);
    addDecoded(code, description, version3 ? decodeVersion3(a, v) : decodeVersion2(a, v), format);
}

void gbaCheatCbaKeySetup(u32 address, u16 value) {
    gbaCheatCbaKey = cbaMakeKey(address, value);
}

std::optional<CbaKey> gbaCheatCbaKeyOfList(std::span<const CheatEntry> entries) {
    const auto first = std::ranges::find(entries, cheat_format::CodeBreaker, &CheatEntry::format);
    if (first == entries.end())
        return std::nullopt;
    const std::string_view text(first->codeText.data());
    if (!hasShape(text.substr(0, 8), "XXXXXXXX") || text[0] != '9')
        return std::nullopt;
    // The value starts after eight digits and a separator, so it needs 13 characters; a missing or
    // malformed one counts as 0.
    const std::string_view value = text.size() >= 13 ? text.substr(9, 4) : std::string_view{};
    return cbaMakeKey(hexNumber(text.substr(0, 8)), hasShape(value, "XXXX") ? hexNumber(value) : 0);
}

void gbaCheatAddCbaCode(std::string_view code, std::string_view description) {
    if (!hasShape(code, "XXXXXXXX XXXX"))
        return hostErrorBox(Message::InvalidCbaCode);
    u32 a = hexNumber(code.substr(0, 8));
    u16 v = hexNumber(code.substr(9));
    constexpr s32 kFormat = cheat_format::CodeBreaker;

    // The seed line is recognised before deciphering, since it is itself plain text and supplies
    // the key for the lines after it.
    if (!hasCbaEntry() && a >> 28 == 9) {
        gbaCheatCbaKeySetup(a, v);
        return addInert(code, description, a & 0x0FFFFFFF, a, v, kFormat);
    }
    // Without a seed line at the head of the CodeBreaker entries, codes are taken as already
    // plain.
    if (hasCbaSeedLine() && gbaCheatCbaKey)
        cbaDecipher(*gbaCheatCbaKey, a, v);
    if (isDataLine())
        return addInert(code, description, a, a, v, kFormat);

    const Decoded line = decodeCba(a, v);
    if (line.type == 7 && (a & 0xF0) >= 0x30)
        return;  // a key condition that the device does not know
    if (a >> 28 == 0)
        checkCbaGame(a);
    gbaCheatAdd(code, description, line.address, line.raw, line.value, kFormat, line.type);
    if (line.type == MasterCode)
        gbaCheatHookAddress = line.address;
    // The value counts half-words, three to a line: 4 needs 3 / 3 + 1 = 2 lines, and 0 wraps to
    // 65536 half-words. The interpreter's passedOver uses the same formula, and the two must
    // agree.
    if (line.type == ByteString)
        gbaCheatPendingLines = ((v - 1) & 0xFFFF) / 3 + 1;
}

std::optional<std::vector<CodeFileGame>> gbaCheatReadCodeFile(const Path& path) {
    constexpr std::string_view kMagic = "SharkPortCODES";
    constexpr size_t kGameCountOffset = 30;
    constexpr size_t kHalfLineBytes = 12;
    const auto bytes = readFile(path);
    if (!bytes)
        return refuse(Message::CannotOpenFile, path), std::nullopt;
    ByteReader file(*bytes);
    const bool tagged = file.read<s32>() == s32(kMagic.size()) && asText(file.bytes(kMagic.size())) == kMagic;
    file.seek(kGameCountOffset);

    // Every length is checked against what is left, so that a wild one cannot take the reader anywhere.
    const auto text = [&] {
        const s32 length = file.read<s32>();
        if (length < 0 || size_t(length) > file.remaining())
            file.fail();
        return std::string(asText(file.bytes(std::max(length, 0))));
    };
    // The argument is the least number of bytes an item can take, which bounds the count before
    // memory is set aside for it. Dividing what remains avoids an overflowing product.
    const auto count = [&](size_t each) {
        const s32 number = file.read<s32>();
        if (number < 0 || size_t(number) > file.remaining() / each)
            file.fail();
        return file.ok() ? number : 0;
    };

    std::vector<CodeFileGame> games(tagged ? count(8) : 0);
    for (CodeFileGame& game : games) {
        game.name = text();
        // A cheat takes at least 16 bytes: two text lengths, four skipped bytes and the count of
        // its halves.
        game.cheats.resize(count(16));
        for (CodeFileCheat& cheat : game.cheats) {
            cheat.name = text();
            text();  // the note
            file.skip(4);
            const s32 halves = count(kHalfLineBytes);
            std::string pending;
            for (s32 half = 0; half < halves; ++half) {
                file.skip(4);
                pending += asText(file.bytes(8));
                // Two halves of eight digits make one line; an odd half at the end is dropped.
                if (half % 2 == 1)
                    cheat.lines.push_back(std::exchange(pending, {}));
            }
        }
    }
    // Read failures are judged once here, so a partly read list is discarded instead of returned.
    if (!tagged || !file.ok())
        return refuse(Message::UnsupportedCodeFile, path), std::nullopt;
    return games;
}

void gbaCheatImportCodeFile(const Path& path, int game, bool version3) {
    const auto games = gbaCheatReadCodeFile(path);
    if (!games || game < 0 || size_t(game) >= games->size())
        return;
    for (const CodeFileCheat& cheat : (*games)[game].cheats) {
        const std::string description = cheat.name.substr(0, 31);
        // File order is kept because seeds and data lines act on what follows or precedes them. A
        // line that is refused does not stop the rest.
        for (const std::string& line : cheat.lines)
            gbaCheatAddGsaCode(line, description, version3);
    }
}
