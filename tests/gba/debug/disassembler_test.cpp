// The ARM and THUMB disassemblers: whole lines as the viewer shows them, and agreement with the binary tools on every
// THUMB opcode and on a sample of ARM ones.

#include "common/little_endian.h"
#include "gba/debug/disassembler.h"
#include "gba/machine.h"
#include "support/disassembly_judge.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace {

class Disassembler : public AdvanceTest {
protected:
    // Lays the opcodes out from the start of the cartridge and has the binary tools disassemble the same bytes.
    std::map<unsigned, std::string> judge(const Bytes& image, const std::string& options) {
        startImage(image);
        const Path file = folder.write("image.bin", image);
        const CommandResult result = runCommand("arm-none-eabi-objdump -b binary -D --adjust-vma=0x08000000 " +
                                                options + ' ' + shellQuoted(file));
        EXPECT_EQ(result.status, 0);
        return toolDisassembly(result.output);
    }

    ScratchFolder folder;
};

const DisassemblyRules kRules{
    .mnemonics =
        {
            {"movs", "mov"}, {"lsls", "lsl"},   {"lsrs", "lsr"},   {"asrs", "asr"}, {"adds", "add"},
            {"subs", "sub"}, {"ands", "and"},   {"eors", "eor"},   {"adcs", "adc"}, {"sbcs", "sbc"},
            {"rors", "ror"}, {"negs", "neg"},   {"orrs", "orr"},   {"muls", "mul"}, {"bics", "bic"},
            {"mvns", "mvn"}, {"ldrsb", "ldsb"}, {"ldrsh", "ldsh"}, {"svc", "swi"},
        },
    .registers =
        {{"sb", "r9"}, {"sl", "r10"}, {"fp", "r11"}, {"ip", "r12"}, {"sp", "r13"}, {"lr", "r14"}, {"pc", "r15"}},
    .rewrites = {{"nop", "mov r8, r8"}, {"sub sp, #", "add sp, #-"}},
};

// ARM spells its signed loads in full, as the tools do.
const DisassemblyRules kArmRules = [] {
    DisassemblyRules rules = kRules;
    rules.mnemonics.erase("ldrsb");
    rules.mnemonics.erase("ldrsh");
    rules.rewrites.push_back({", #-0]", "]"});  // an offset of 0, subtracted
    return rules;
}();

// Instructions that came with later processors: the Advance's has none of them.
bool isLaterInstruction(const std::string& tool) {
    static const std::set<std::string, std::less<>> later{
        "cbz",   "cbnz", "sxth", "sxtb", "uxth",  "uxtb", "setpan", "setend", "cpsie", "cpsid", "rev", "rev16",
        "revsh", "hlt",  "blx",  "bxns", "blxns", "udf",  "bkpt",   "yield",  "wfe",   "wfi",   "sev", "sevl",
    };
    std::string text = tool;
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string mnemonic = text.substr(0, text.find(' '));
    const auto startsWithOneOf = [&](std::initializer_list<const char*> prefixes) {
        return std::ranges::any_of(prefixes, [&](const char* prefix) { return mnemonic.starts_with(prefix); });
    };
    return later.contains(mnemonic) || startsWithOneOf({"it", "udf", "yield", "wfe", "wfi", "sev"}) ||
           text.find("unpredictable") != std::string::npos || text.find("undefined") != std::string::npos;
}

// The same instruction, spelt differently: an unshifted move, and a shift by 32 written as its encoding, 0.
bool sameThumb(u32 opcode, const std::string& mine, const std::string& tool, const std::string& toolText) {
    if (mine == tool)
        return true;
    if (mine.starts_with("[ ???"))
        return isLaterInstruction(toolText) || (opcode & 0xFF00) == 0xBF00 || (opcode & 0xFFC0) == 0x4400 ||
               (opcode & 0xFFC0) == 0x4500 || (opcode & 0xFFC0) == 0x4600;
    if (opcode < 0x800 && (opcode & 0x7C0) == 0)
        return tool == "mov" + mine.substr(3, mine.size() - 5);
    if (opcode < 0x1800 && (opcode & 0x7C0) == 0)
        return tool == mine.substr(0, mine.size() - 1) + "32";
    if ((opcode & 0xFF80) == 0x4700 && toolText.starts_with("bxns"))  // the low bits are left over on the Advance
        return mine == "bx" + tool.substr(4);
    if ((opcode & 0xFF00) == 0xDE00)  // a branch on the condition "always", which the processor leaves undefined
        return mine.starts_with("b ") && isLaterInstruction(toolText);
    return false;
}

// Our line without its address and opcode, and without the value that we show beside a literal's address.
std::string ours(const std::string& line) {
    std::string text = line.substr(line.find(' ', 9) + 1);
    return text.substr(0, text.find(" (="));
}

// The tools show a literal's offset from the program counter, and its address in a comment.
std::string theirs(std::string text) {
    const size_t literal = text.find("[pc, #");
    const size_t comment = text.find("@ ");
    const size_t close = text.find(']', literal);
    if (literal == std::string::npos || comment == std::string::npos || text[close + 1] == '!')
        return text;
    std::string address = text.substr(comment + 2);
    address = address.substr(address.starts_with('(') ? 1 : 0);
    address = address.substr(0, address.find_first_of(") "));
    return text.substr(0, literal) + address;
}

TEST_F(Disassembler, PrintsWholeLines) {
    const struct {
        u32 opcode;
        const char* line;
    } arm[] = {
        {0xE3A00001, "08000000 e3a00001 mov r0, #0x1"},
        {0xE1A00000, "08000000 e1a00000 mov r0, r0"},
        {0xE92D4010, "08000000 e92d4010 stmfd sp!, {r4,lr}"},
        {0xE8BD00FF, "08000000 e8bd00ff ldmfd sp!, {r0-r7}"},
        {0xE8900003, "08000000 e8900003 ldmia r0, {r0,r1}"},
        {0xE3500001, "08000000 e3500001 cmps r0, #0x1"},
        {0xE1A00062, "08000000 e1a00062 mov r0, r2, rrx"},
        {0xE1A00020, "08000000 e1a00020 mov r0, r0, lsr #0x20"},
        {0xE1A00211, "08000000 e1a00211 mov r0, r1, lsl r2"},
        {0xE1A00071, "08000000 e1a00071 mov r0, r1, ror r0"},
        {0xE7910102, "08000000 e7910102 ldr r0, [r1, r2, lsl #0x02]"},
        {0xE4910004, "08000000 e4910004 ldr r0, [r1], #0x4"},
        {0xE4B10004, "08000000 e4b10004 ldrt r0, [r1], #0x4"},
        {0xE5B10004, "08000000 e5b10004 ldr r0, [r1, #0x4]!"},
        {0xE5110004, "08000000 e5110004 ldr r0, [r1, -#0x4]"},
        {0xE1D000B2, "08000000 e1d000b2 ldrh r0, [r0, #0x2]"},
        {0xE10F0000, "08000000 e10f0000 mrs r0, cpsr"},
        {0xE14F0000, "08000000 e14f0000 mrs r0, spsr_fsxc"},
        {0xE129F000, "08000000 e129f000 msr cpsr_fc, r0"},
        {0xEF000000, "08000000 ef000000 swi $000000"},
        {0xEA000000, "08000000 ea000000 b $08000008"},
        {0xE6000010, "08000000 e6000010 [ undefined ]"},
        {0xEC100000, "08000000 ec100000 [ ??? ]"},
        // Coprocessor forms and immediate status writes, which the tools read as later processors' instructions.
        {0xEE123465, "08000000 ee123465 cdp p4, 1, r3, c2, c5, 3"},
        {0xEE423F11, "08000000 ee423f11 mcr p15, 2, r3, c2, c1"},
        {0xEE5230B1, "08000000 ee5230b1 mrc p0, 2, r3, c2, c1, 5"},
        {0xED821504, "08000000 ed821504 stc p5, r1, [r2, #0x10]"},
        {0xEC221504, "08000000 ec221504 stc p5, r1, [r2], -#0x10"},
        {0xED4F1502, "08000000 ed4f1502 stcl p5, r1, $08000000"},
        {0xE328F0FF, "08000000 e328f0ff msr cpsr_f, #0xff"},
        {0xE361F01F, "08000000 e361f01f msr spsr_c, #0x1f"},
    };
    for (const auto& [opcode, line] : arm) {
        startProgram({opcode});
        const DisassembledLine text = gbaDisassembleArm(kRom);
        EXPECT_EQ(text.text, line);
        EXPECT_EQ(text.length, 4u);
    }

    const struct {
        u16 opcode;
        const char* line;
    } thumb[] = {
        {0x0000, "08000000 0000 lsl r0, r0, #0x00"}, {0xB5F0, "08000000 b5f0 push {r4-r7,lr}"},
        {0xB500, "08000000 b500 push {lr}"},         {0xBC30, "08000000 bc30 pop {r4,r5}"},
        {0x44F0, "08000000 44f0 add r8, lr"},        {0x4400, "08000000 4400 [ ??? ]"},
        {0xE7FE, "08000000 e7fe b $08000000"},       {0xD0FE, "08000000 d0fe beq $08000000"},
        {0xF802, "08000000 f802 blh $0004"},
    };
    for (const auto& [opcode, line] : thumb) {
        startProgram({opcode});
        const DisassembledLine text = gbaDisassembleThumb(kRom);
        EXPECT_EQ(text.text, line);
        EXPECT_EQ(text.length, 2u);
    }

    // Literals: the address that the program counter points to, and the word found there.
    startProgram({0, 0, 0xE59F1004, 0, 0, 0x03001234});
    EXPECT_EQ(gbaDisassembleArm(kRom + 8).text, "08000008 e59f1004 ldr r1, [$08000014] (=$03001234)");
    startProgram({0xE1DF00B4, 0, 0, 0xBEEF});
    EXPECT_EQ(gbaDisassembleArm(kRom).text, "08000000 e1df00b4 ldrh r0, [$0800000c] (=$0000beef)");

    startProgram({0x4801F000 | 0xF800'0000, 0x12345678, 0xB500BD10});  // bl; literal; pop {r4,pc}; push {lr}
    storeLe<u32>(gbaRomRegion, 0xF800F000);
    EXPECT_EQ(gbaDisassembleThumb(kRom).text, "08000000 f000 bl $08000004");
    EXPECT_EQ(gbaDisassembleThumb(kRom).length, 4u);
    storeLe<u16>(gbaRomRegion, 0x4800);
    EXPECT_EQ(gbaDisassembleThumb(kRom).text, "08000000 4800 ldr r0, [$08000004] (=$12345678)");
    EXPECT_EQ(gbaDisassembleThumb(kRom + 8).text, "08000008 bd10 pop {r4,pc}");
    EXPECT_EQ(gbaDisassembleThumb(kRom + 10).text, "0800000a b500 push {lr}");
}

// E800 to FFFF start 32-bit instructions of later processors in the tools' eyes; a call is the one pair that the
// Advance knows there.
TEST_F(Disassembler, AgreesWithTheToolsOnEveryThumbOpcode) {
    // The tools let an IT instruction change the next four: those come last.
    const auto slot = [](u32 opcode) { return 4 * ((opcode + 0x4000) & 0xFFFF); };
    Bytes image(4 * 0x10000);
    for (u32 opcode = 0; opcode < 0x10000; ++opcode) {
        storeLe<u16>(&image[slot(opcode)], opcode);
        storeLe<u16>(&image[slot(opcode) + 2], opcode >= 0xF000 && opcode < 0xF800 ? 0xF800 : 0x46C0);
    }
    const auto tools = judge(image, "-m arm -M force-thumb");
    int compared = 0;
    std::vector<std::string> differences;
    std::set<std::string> kinds;
    for (u32 opcode = 0; opcode < 0xF800; ++opcode) {
        if (opcode >= 0xE800 && opcode < 0xF000)
            continue;
        const u32 address = kRom + slot(opcode);
        const std::string mine = canonicalDisassembly(ours(gbaDisassembleThumb(address).text), kRules);
        const std::string tool = canonicalDisassembly(theirs(tools.at(address)), kRules);
        ++compared;
        if (!sameThumb(opcode, mine, tool, tools.at(address)) &&
            kinds.insert(mine.substr(0, mine.find(' ')) + tool.substr(0, tool.find(' '))).second)
            differences.push_back(formatText("%04x: ours '%s', tools '%s'", opcode, mine, tool));
    }
    EXPECT_THAT(differences, testing::IsEmpty());
    EXPECT_EQ(compared, 0xE800 + 0x800);
}

// An ARM mnemonic is a root, a condition and suffixes, which the two sides write in different orders.
struct ArmInstruction {
    std::string root, condition, suffix;
    std::vector<std::string> operands;

    bool operator==(const ArmInstruction&) const = default;
};

std::optional<ArmInstruction> parseArm(const std::string& canonical) {
    static const std::vector<std::pair<std::string, std::set<std::string>>> roots{
        {"umull", {"", "s"}},
        {"umlal", {"", "s"}},
        {"smull", {"", "s"}},
        {"smlal", {"", "s"}},
        {"push", {""}},
        {"pop", {""}},
        {"mul", {"", "s"}},
        {"mla", {"", "s"}},
        {"swp", {"", "b"}},
        {"mrs", {""}},
        {"msr", {""}},
        {"swi", {""}},
        {"ldm", {"", "ia", "ib", "da", "db", "fd", "fa", "ed", "ea"}},
        {"stm", {"", "ia", "ib", "da", "db", "fd", "fa", "ed", "ea"}},
        {"ldr", {"", "b", "t", "bt", "h", "sb", "sh"}},
        {"str", {"", "b", "t", "bt", "h"}},
        {"and", {"", "s"}},
        {"eor", {"", "s"}},
        {"sub", {"", "s"}},
        {"rsb", {"", "s"}},
        {"add", {"", "s"}},
        {"adc", {"", "s"}},
        {"sbc", {"", "s"}},
        {"rsc", {"", "s"}},
        {"tst", {"", "s"}},
        {"teq", {"", "s"}},
        {"cmp", {"", "s"}},
        {"cmn", {"", "s"}},
        {"orr", {"", "s"}},
        {"mov", {"", "s"}},
        {"bic", {"", "s"}},
        {"mvn", {"", "s"}},
        {"lsl", {"", "s"}},
        {"lsr", {"", "s"}},
        {"asr", {"", "s"}},
        {"ror", {"", "s"}},
        {"rrx", {"", "s"}},
        {"bx", {""}},
        {"bl", {""}},
        {"b", {""}},
    };
    static const std::set<std::string> conditions{"eq", "ne", "cs", "cc", "mi", "pl", "vs", "vc",
                                                  "hi", "ls", "ge", "lt", "gt", "le", "al"};
    std::istringstream words(canonical);
    std::string mnemonic;
    words >> mnemonic;
    std::vector<std::string> operands;
    for (std::string word; words >> word;)
        operands.push_back(word);
    for (const auto& [root, suffixes] : roots) {
        if (!mnemonic.starts_with(root))
            continue;
        const std::string rest = mnemonic.substr(root.size());
        for (const auto& [condition, suffix] :
             {std::pair{std::string(), rest},
              {rest.substr(0, std::min<size_t>(2, rest.size())), rest.size() >= 2 ? rest.substr(2) : ""},
              {rest.size() >= 2 ? rest.substr(rest.size() - 2) : "",
               rest.substr(0, rest.size() - std::min<size_t>(2, rest.size()))}}) {
            if ((condition.empty() || conditions.contains(condition)) && suffixes.contains(suffix))
                return ArmInstruction{root, condition == "al" ? "" : condition, suffix, operands};
        }
    }
    return std::nullopt;
}

// Brings both sides to one spelling: block transfers by their addressing mode, shifts as moves, comparisons without
// the flag that they always set.
ArmInstruction unified(ArmInstruction in) {
    static const std::map<std::string, std::string> storeModes{{"ed", "da"}, {"ea", "ia"}, {"fd", "db"}, {"fa", "ib"}};
    static const std::map<std::string, std::string> loadModes{{"fa", "da"}, {"fd", "ia"}, {"ea", "db"}, {"ed", "ib"}};
    if (in.root == "push" || in.root == "pop") {
        in.suffix = in.root == "push" ? "db" : "ia";
        in.root = in.root == "push" ? "stm" : "ldm";
        in.operands.insert(in.operands.begin(), "r13");
    }
    if (in.root == "ldm" || in.root == "stm") {
        const auto& modes = in.root == "ldm" ? loadModes : storeModes;
        if (const auto mode = modes.find(in.suffix); mode != modes.end())
            in.suffix = mode->second;
        if (in.suffix.empty())
            in.suffix = "ia";
    }
    if (in.root == "tst" || in.root == "teq" || in.root == "cmp" || in.root == "cmn")
        in.suffix.clear();
    if ((in.root == "lsl" || in.root == "lsr" || in.root == "asr" || in.root == "ror") && in.operands.size() == 3) {
        in.operands.insert(in.operands.begin() + 2, in.root);
        in.root = "mov";
    }
    if (in.root == "rrx" && in.operands.size() == 2) {
        in.operands.push_back("rrx");
        in.root = "mov";
    }
    for (std::string& operand : in.operands)  // an immediate may be shown as a negative number
        if (!operand.empty() && (std::isdigit(static_cast<unsigned char>(operand[0])) || operand[0] == '-'))
            operand = std::to_string(static_cast<s32>(static_cast<u32>(std::stoll(operand))));
    if (in.root == "swi")  // a 24-bit comment, however it is written
        in.operands = {std::to_string(std::stoll(in.operands.at(0)) & 0xFFFFFF)};
    return in;
}

// Later processors gave the Advance's undefined and coprocessor encodings meanings of their own.
bool arguable(u32 opcode, const std::string& mine, const std::string& tool) {
    static const std::set<std::string> later{
        "blx",   "clz",  "bkpt", "ldrd",  "strd",  "pld",   "smc",  "hvc",  "eret", "udf", "qadd", "qsub",  "qdadd",
        "qdsub", "smla", "smul", "smlal", "ldrex", "strex", "movw", "movt", "sxt",  "uxt", "mls",  "umaal", "hlt"};
    const bool laterTool = std::ranges::any_of(later, [&](const std::string& name) { return tool.starts_with(name); });
    const bool pcWrittenBack = mine.find("[pc") != std::string::npos && mine.find("]!") != std::string::npos;
    return (opcode >> 28) == 0xF || pcWrittenBack || (opcode & 0x0C000000) == 0x0C000000 || mine.starts_with('[') ||
           laterTool || tool.find("unpredictable") != std::string::npos ||
           tool.find("undefined") != std::string::npos || tool.find("<und>") != std::string::npos ||
           tool.find("nop") != std::string::npos || tool.find("illegal") != std::string::npos ||
           tool.starts_with("ldrht") || tool.starts_with("ldrsbt") || tool.starts_with("ldrsht") ||
           tool.starts_with("strht");
}

TEST_F(Disassembler, AgreesWithTheToolsOnASampleOfArmOpcodes) {
    constexpr u32 kSample = 6000;
    const Bytes noise = randomBytes(4 * kSample, 2026);
    Bytes image = noise;
    for (u32 i = 0; i < kSample; ++i)  // mostly "always", as real code is
        if (i % 4 != 0)
            image[4 * i + 3] = (image[4 * i + 3] & 0x0F) | 0xE0;
    const auto tools = judge(image, "-m arm");
    int compared = 0;
    std::vector<std::string> differences;
    for (u32 i = 0; i < kSample; ++i) {
        const u32 address = kRom + 4 * i;
        const u32 opcode = loadLe<u32>(&image[4 * i]);
        const std::string mineText = ours(gbaDisassembleArm(address).text);
        std::string toolText = theirs(tools.at(address));
        std::ranges::transform(toolText, toolText.begin(), [](unsigned char c) { return std::tolower(c); });
        // The tools write an immediate with an unusual rotation as "#4, 2".
        const size_t immediate = toolText.rfind('#');
        const bool rotationShown =
            immediate != std::string::npos && toolText.find(", ", immediate) != std::string::npos;
        if (arguable(opcode, mineText, toolText) || rotationShown)
            continue;
        const auto mine = parseArm(canonicalDisassembly(mineText, kArmRules));
        const auto tool = parseArm(canonicalDisassembly(toolText, kArmRules));
        ++compared;
        if ((!mine || !tool || unified(*mine) != unified(*tool)) && differences.size() < 30)
            differences.push_back(formatText("%08x: ours '%s', tools '%s' (%s | %s)", opcode, mineText, toolText,
                                             canonicalDisassembly(mineText, kArmRules),
                                             canonicalDisassembly(toolText, kArmRules)));
    }
    EXPECT_THAT(differences, testing::IsEmpty());
    EXPECT_GT(compared, 3000);
}

// Post-indexing writes the base back whatever W says. For this processor the tools show a halfword transfer with W set
// as the plain post-indexed form, with a remark that the architecture leaves the bit's meaning open, and so do we.
TEST_F(Disassembler, ShowsPostIndexedHalfwordsWithWAsThePlainForms) {
    constexpr u32 kW = 1 << 21;
    const u32 withW[] = {0xE02100B2, 0xE06101B2, 0xE0A110B2, 0xE0E100B2,
                         0xE03100B2, 0xE0710FBF, 0xE0B110B2, 0xE0F100B4};
    Bytes image;
    for (const u32 opcode : withW)
        for (const u32 form : {opcode, opcode & ~kW})
            for (int shift = 0; shift < 32; shift += 8)
                image.push_back(static_cast<u8>(form >> shift));
    const auto tools = judge(image, "-m armv4t");

    // Our immediates in hexadecimal, theirs in decimal with the sign inside.
    const auto decimal = [](std::string text) {
        const std::regex immediate("(-?)#0x([0-9a-f]+)");
        std::smatch found;
        while (std::regex_search(text, found, immediate))
            text = found.prefix().str() + '#' + found[1].str() + std::to_string(std::stoul(found[2], nullptr, 16)) +
                   found.suffix().str();
        return text;
    };
    for (u32 i = 0; i < std::size(withW); ++i) {
        const u32 address = kRom + 8 * i;
        const std::string mine = ours(gbaDisassembleArm(address).text);
        std::string tool = tools.at(address);
        tool = tool.substr(0, tool.find(" @"));
        EXPECT_EQ(decimal(mine), tool) << std::hex << withW[i];
        EXPECT_EQ(mine, ours(gbaDisassembleArm(address + 4).text)) << std::hex << withW[i];
    }
}

}  // namespace
