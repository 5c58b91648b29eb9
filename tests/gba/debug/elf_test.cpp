// Programs straight from the linker: the bytes that land in memory, the names given to addresses, and files that lie.

#include "common/files.h"
#include "common/little_endian.h"
#include "common/text.h"
#include "gba/debug/disassembler.h"
#include "gba/debug/elf.h"
#include "gba/machine.h"
#include "gba/memory.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

class ElfProgram : public AdvanceTest {
protected:
    // What the binary tools make of the same file.
    static Bytes objcopied(const Path& elf, ScratchFolder& folder) {
        const Path binary = folder.path() / "image.bin";
        EXPECT_EQ(runCommand("arm-none-eabi-objcopy -O binary " + shellQuoted(elf) + ' ' + shellQuoted(binary)).status,
                  0);
        return readFile(binary).value_or(Bytes{});
    }

    static u32 symbolAddress(const Path& elf, const std::string& name) {
        const CommandResult nm = runCommand("arm-none-eabi-nm " + shellQuoted(elf) + " | grep ' " + name + "$'");
        return std::stoul(nm.output, nullptr, 16);
    }

    ScratchFolder folder;
};

TEST_F(ElfProgram, LoadsTheBytesThatTheBinaryToolsExtract) {
    for (const char* name : {"debuggee.elf", "debuggee_dwarf2.elf", "key_trail.elf", "demo.elf"}) {
        SCOPED_TRACE(name);
        const Bytes expected = objcopied(cartridgePath(name), folder);
        ASSERT_FALSE(expected.empty());
        startCartridge(name);
        ASSERT_GE(gbaRomSize, expected.size());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), gbaRomRegion));
        gbaFreeMemory();
    }
}

// Newer compilers write DWARF 5, whose units are passed over: the symbol table still names the code.
TEST_F(ElfProgram, NamesAddressesFromDebuggingInformationOrSymbols) {
    for (const char* name : {"debuggee.elf", "debuggee_dwarf2.elf"}) {
        SCOPED_TRACE(name);
        startCartridge(name);
        const u32 main = symbolAddress(cartridgePath(name), "main");
        const u32 mixArm = symbolAddress(cartridgePath(name), "mixArm");
        const u32 mixThumb = symbolAddress(cartridgePath(name), "mixThumb") & ~1u;
        EXPECT_EQ(gbaElfDescribeAddress(main), "main");
        EXPECT_EQ(gbaElfDescribeAddress(main + 4), "main+4");
        EXPECT_EQ(gbaElfDescribeAddress(mixArm + 8), "mixArm+8");
        EXPECT_EQ(gbaElfDescribeAddress(mixThumb), "mixThumb");
        EXPECT_EQ(gbaElfDescribeAddress(0x0E000000), "");
        gbaFreeMemory();
    }
}

TEST_F(ElfProgram, ShowsTheDisassemblerTheNamesOfCallTargets) {
    startCartridge("debuggee_dwarf2.elf");
    const u32 main = symbolAddress(cartridgePath("debuggee_dwarf2.elf"), "main") & ~1u;
    bool namedCall = false;
    for (u32 address = main; address < main + 64; address += 2)
        namedCall |= gbaDisassembleThumb(address).text.find("(mixThumb)") != std::string::npos;
    EXPECT_TRUE(namedCall);
}

// The offset of a section's contents, found by its name.
size_t sectionOffset(const Bytes& file, std::string_view name) {
    const u32 table = loadLe<u32>(&file[0x20]);
    const u16 entrySize = loadLe<u16>(&file[0x2E]), count = loadLe<u16>(&file[0x30]);
    const u32 names = loadLe<u32>(&file[table + entrySize * loadLe<u16>(&file[0x32]) + 0x10]);
    for (u32 i = 0; i < count; ++i) {
        const u8* const header = &file[table + entrySize * i];
        if (asText(ByteView(file).subspan(names + loadLe<u32>(header))).starts_with(std::string(name) + '\0'))
            return loadLe<u32>(header + 0x10);
    }
    return 0;
}

// A form that the reader does not know costs the unit that uses it; the symbols still name the code.
TEST_F(ElfProgram, AnUnknownFormCostsItsUnitAlone) {
    Bytes file = readFile(cartridgePath("debuggee_dwarf2.elf")).value();
    const size_t abbreviations = sectionOffset(file, ".debug_abbrev");
    ASSERT_NE(abbreviations, 0u);
    ASSERT_EQ(file[abbreviations + 1], 0x11);  // the compile unit's own entry, whose first attribute ...
    file[abbreviations + 4] = 0x07;            // ... is now an eight-byte datum
    testing::internal::CaptureStderr();
    ASSERT_TRUE(gbaElfCheck(file, "debuggee.elf"));
    ASSERT_TRUE(gbaElfLoad(file, "debuggee.elf"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("Unsupported FORM 07"));
    const u32 main = symbolAddress(cartridgePath("debuggee_dwarf2.elf"), "main");
    EXPECT_EQ(gbaElfDescribeAddress(main + 2), "main+2");
    gbaElfRelease();
}

TEST_F(ElfProgram, RefusesWhatIsNoArmProgram) {
    Bytes file = readFile(cartridgePath("debuggee.elf")).value();
    file[0x12] = 3;  // another machine
    EXPECT_FALSE(gbaElfCheck(file, "other.elf"));
    EXPECT_THAT(headlessHost.errors, testing::ElementsAre(HasSubstr("Not a valid ELF file other.elf")));
}

// Every offset, size, count and reference comes from the file: damaged ones may cost names, never the program. The
// damage goes anywhere, and often into the headers, where the offsets and counts are.
TEST_F(ElfProgram, SurvivesDamagedFiles) {
    for (const char* name : {"debuggee.elf", "debuggee_dwarf2.elf"}) {
        const Bytes original = readFile(cartridgePath(name)).value();
        const u32 sectionTable = loadLe<u32>(&original[0x20]);
        for (u32 seed = 1; seed <= 1000; ++seed) {
            Bytes file = original;
            const Bytes noise = randomBytes(24, seed);
            for (size_t i = 0; i + 3 < noise.size(); i += 4) {
                const u32 pick = noise[i] | noise[i + 1] << 8 | noise[i + 2] << 16;
                const size_t at = seed % 3 == 0   ? pick % 0x34
                                  : seed % 3 == 1 ? (sectionTable + pick % (file.size() - sectionTable))
                                                  : pick % file.size();
                file[at] = seed % 4 == 0 ? 0xFF : noise[i + 3];
            }
            if (gbaElfCheck(file, name) && gbaElfLoad(file, name))
                gbaElfDescribeAddress(0x08000100);
            gbaElfRelease();
            headlessHost.errors.clear();
        }
    }
}

}  // namespace
