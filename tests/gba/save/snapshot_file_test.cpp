/*
 * Checks snapshot files by building the expected bytes by hand and comparing or importing them.
 * The export test fills both flash banks, compares the whole file with its checksum, then imports
 * it into a freshly started cartridge. The import test offers damaged or foreign files first and
 * requires untouched save memory before it lets a good one in.
 */
#include "gba/save/snapshot_file.h"

#include "gba/machine.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>

using namespace std::string_literals;

namespace {

class Snapshot : public AdvanceTest {
protected:
    static std::string word(u32 value) { return {reinterpret_cast<const char*>(&value), 4}; }

    // After the name: two reserved header bytes, the header complement of our cartridges and the maker's first letter.
    static std::string upToSave(u32 payloadBytes, const std::string& name = "TAMBERLIN\0\0\0TMBE"s) {
        // Each text follows its length as a 32-bit word; octal 15 is 13, the length of the
        // signature. The payload's size counts 28 bytes before the save, 16 of name and 12 after
        // it, so a 64 KB save gives 65564.
        return "\15\0\0\0SharkPortSave"s + word(0xF0000) + word(1) + "T" + word(2) + "De" + word(0) +
               word(payloadBytes) + name + word(0x2B << 16 | '0' << 24) + word(1) + word(0);
    }

    const ScratchFolder folder;
    const Path file = folder / "game.sps";
};

TEST_F(Snapshot, ExportHoldsBothBanksOfAFlashThatWasJustDetected) {
    startCartridge("save_chips.gba");
    gbaFlashSelectSize(0x20000);
    gbaWriteByte(0x0E005555, 0xAA);
    const Bytes save = randomBytes(0x20000, 3);
    std::ranges::copy(save, gbaFlashMemory.begin());
    ASSERT_TRUE(gbaExportSharkPortSave(file, "T", "De", ""));

    const std::string contents = upToSave(0x20000 + 28) + std::string(asText(save));
    u32 checksum = 0;
    // The sum covers the payload, with bytes taken as signed and each shifted by the sum so far
    // modulo 24. The first byte, T, gives 84; the next, A, is shifted by 84 % 24 = 12 and adds 65
    // * 4096.
    for (const signed char byte : contents.substr(contents.size() - 0x20000 - 28))
        checksum += byte * (1u << checksum % 24);
    EXPECT_TRUE(asText(folder.read(file)) == contents + word(checksum));

    startCartridge("save_chips.gba");
    gbaWriteWord(kWram, 1);
    ASSERT_TRUE(gbaImportSharkPortSave(file));
    EXPECT_EQ(gbaReadWord(kWram), 0u) << "the machine is reset";
    EXPECT_TRUE(std::ranges::equal(gbaBatteryContents(), save));
}

TEST_F(Snapshot, ImportTakesAllOrNothing) {
    startCartridge("save_chips.gba");
    const std::string save(0x10000, 'x');
    const std::string unsupported = "Unsupported snapshot file " + file.string();
    // The sizes fall one short of a 64 KB save, promise one byte more than follows, exceed the
    // large flash by one, and fail to cover the 28 bytes. The foreign name has two unprintable
    // bytes, which the message shows as spaces.
    const std::pair<std::string, std::string> refused[] = {
        {upToSave(65563) + save, unsupported},
        {upToSave(65564) + save.substr(1), unsupported},
        {upToSave(0x20001 + 28) + save + save + save, unsupported},
        {upToSave(3) + save, unsupported},
        {word(0xFFFFFFF0) + save, unsupported},
        {"", unsupported},
        {upToSave(65564, "OTHER\1\377GAME ABCD") + save,
         "Cannot import snapshot for OTHER  GAME ABCD. Current game is TAMBERLIN   TMBE"},
    };
    for (const auto& [contents, message] : refused) {
        EXPECT_FALSE(gbaImportSharkPortSave(folder.write(file, contents)));
        EXPECT_THAT(std::exchange(headlessHost.errors, {}), testing::ElementsAre(message));
    }
    EXPECT_THAT(gbaFlashMemory, testing::Each(0xFF));

    // Spaces match the zero bytes that pad the cartridge's own name, and the import succeeds
    // though no checksum follows the save.
    EXPECT_TRUE(gbaImportSharkPortSave(folder.write(file, upToSave(65564, "TAMBERLIN   TMBE") + save)));
    EXPECT_EQ(gbaReadByte(0x0E00FFFF), 'x');
}

}  // namespace
