// The memory viewer's model: what it shows, where its caret goes, and what typing writes.

#include "common/run_settings.h"
#include "dialogs/debug/hex_editor.h"

#include <array>
#include <gmock/gmock.h>

namespace {

// A whole address space of 64 KB, or the first 64 KB of a 4 GB one, with the rest reading as zero.
class FakeMemory final : public MemoryAccess {
public:
    // The flag changes only what sixteenBitAddresses() reports; the storage is 64 KB either way.
    explicit FakeMemory(bool sixteenBits) : sixteenBits_(sixteenBits) {}

    bool loaded() const override { return present; }
    bool sixteenBitAddresses() const override { return sixteenBits_; }
    // Only the low 16 bits choose the byte, which keeps every address inside the array: 0xFFFFFF60
    // reads bytes[0xFF60].
    u8 peek(u32 address) const override { return bytes[address & 0xFFFF]; }
    void poke(u32 address, u8 value) override { bytes[address & 0xFFFF] = value; }

    std::array<u8, 0x10000> bytes{};
    bool present = true;

private:
    bool sixteenBits_;
};

class HexEditorTest : public testing::Test {
protected:
    // emulationActive is shared by the whole program. Setting it here and clearing it in the
    // destructor lets a test switch it off without affecting the next one.
    HexEditorTest() { emulationActive = true; }
    ~HexEditorTest() override { emulationActive = false; }

    // The editor works on the caller's memory, where the tests look for what was typed, so the
    // memory must outlive it. Ten lines of 16 bytes make a view of 0xA0 bytes.
    static HexEditor editorOf(FakeMemory& memory, int lines = 10) {
        HexEditor editor(memory);
        editor.setLineCount(lines);
        return editor;
    }
};

TEST_F(HexEditorTest, KeepsAWholeViewBelowTheTopOfTheAddressSpace) {
    FakeMemory small(true), large(false);
    HexEditor sixteen = editorOf(small), thirtyTwo = editorOf(large);
    sixteen.setAddress(0xFFF0);
    // The last full view starts at 0x10000 - 0xA0 = 0xFF60, so its tenth line, index 9, is the
    // 0xFFF0 that was asked for.
    EXPECT_EQ(sixteen.address(), 0xFF60u);
    EXPECT_EQ(sixteen.addressText(9), "FFF0");
    thirtyTwo.setAddress(0xFFFFFFF0);
    EXPECT_EQ(thirtyTwo.address(), 0xFFFFFF60u);
    EXPECT_EQ(thirtyTwo.addressText(0), "FFFFFF60");
    sixteen.scroll(HexEditor::Scroll::LineUp);
    EXPECT_EQ(sixteen.address(), 0xFF50u);
}

TEST_F(HexEditorTest, ShowsUnitsLittleEndianAndPrintableCharacters) {
    FakeMemory memory(true);
    memory.bytes[0] = 0x34;
    memory.bytes[1] = 0x12;
    memory.bytes[2] = 0x1F;
    memory.bytes[3] = 0x20;
    memory.bytes[4] = 0x7F;
    memory.bytes[5] = 0x80;
    HexEditor editor = editorOf(memory);
    EXPECT_EQ(editor.unitsText(0).substr(0, 12), "34 12 1F 20 ");
    // The data size is a power of two: 0, 1 and 2 stand for units of one, two and four bytes. The
    // bytes 34 12 thus read 1234 at size 1.
    editor.setDataSize(1);
    EXPECT_EQ(editor.unitsText(0).substr(0, 10), "1234 201F ");
    editor.setDataSize(2);
    EXPECT_EQ(editor.unitsText(0).substr(0, 9), "201F1234 ");
    // Characters from 0x20 to 0x7F show as themselves; 0x12, 0x1F and 0x80, outside that range,
    // become dots.
    EXPECT_EQ(editor.charactersText(0).substr(0, 6), "4.. \x7F.");

    emulationActive = false;  // with no game running, there is nothing to see
    EXPECT_EQ(editor.unitsText(0).substr(0, 9), "00000000 ");
}

TEST_F(HexEditorTest, TypingADigitChangesItAndMovesOn) {
    FakeMemory memory(true);
    memory.bytes[0x10] = 0x34;
    memory.bytes[0x11] = 0x12;
    HexEditor editor = editorOf(memory);
    editor.setDataSize(1);
    ASSERT_TRUE(editor.click(HexEditor::kHexColumn, 1));
    EXPECT_TRUE(editor.type('A'));
    EXPECT_EQ(memory.bytes[0x10], 0x34);
    EXPECT_EQ(memory.bytes[0x11], 0xA2);
    EXPECT_EQ(editor.digitIndex(), 1);
    // A character that is no hex digit still counts as handled, but neither writes nor moves the
    // caret.
    EXPECT_TRUE(editor.type('g'));  // ignored
    EXPECT_EQ(editor.digitIndex(), 1);
    EXPECT_FALSE(editor.type(U'\u20AC'));  // no byte

    // A character column write, then no game: refused.
    ASSERT_TRUE(editor.click(editor.textColumn() + 15, 0));
    EXPECT_EQ(editor.editAddress(), 0x0Fu);
    EXPECT_TRUE(editor.type('Z'));
    EXPECT_EQ(memory.bytes[0x0F], 'Z');
    emulationActive = false;
    EXPECT_FALSE(editor.type('Y'));
    // The Z moved the caret on to 0x10, so this is the byte that a Y let through would have
    // changed.
    EXPECT_EQ(memory.bytes[0x10], 0x34);
}

TEST_F(HexEditorTest, AUnitAtTheTopOfASmallSpaceGoesOnAtTheBottom) {
    FakeMemory memory(true);
    HexEditor editor = editorOf(memory);
    editor.setDataSize(2);
    editor.setAddress(0xFFF0);
    // A unit of four bytes takes nine columns, eight digits and a space, so the fourth one starts
    // at 3 * 9.
    ASSERT_TRUE(editor.click(HexEditor::kHexColumn + 3 * 9, 9));  // the last unit, at 0xFFFC
    for (const char digit : std::string_view("11223344"))
        editor.type(digit);
    // The digits go in from the highest down: the first pair, 11, lands in the last byte at 0xFFFF
    // and the final 44 in the first at 0xFFFC.
    EXPECT_EQ(memory.bytes[0xFFFC], 0x44);
    EXPECT_EQ(memory.bytes[0xFFFF], 0x11);
    editor.setAddress(0xFFFE);
    EXPECT_EQ(editor.address(), 0xFF60u);
}

TEST_F(HexEditorTest, ClicksBesideTheColumnsOnlyTakeTheLine) {
    FakeMemory memory(true);
    HexEditor editor = editorOf(memory);
    EXPECT_FALSE(editor.click(2, 3));
    EXPECT_EQ(editor.editAddress(), 0x30u);
    EXPECT_FALSE(editor.click(editor.textColumn() - 1, 4));
    EXPECT_EQ(editor.editAddress(), 0x40u);
    EXPECT_TRUE(editor.click(HexEditor::kHexColumn + 4, 0));  // between the digits of the second byte
    EXPECT_EQ(editor.editAddress(), 1u);
    EXPECT_EQ(editor.digitIndex(), 1);
}

TEST_F(HexEditorTest, TheCaretMovesTheViewAtItsEdgesAndStopsAtTheEndsOfMemory) {
    FakeMemory memory(true);
    HexEditor editor = editorOf(memory);
    editor.setAddress(0x100);
    ASSERT_TRUE(editor.click(HexEditor::kHexColumn, 9));
    EXPECT_TRUE(editor.move(HexEditor::Move::Down));
    // The caret was on the last line, 0x190, so the view follows by one line to keep 0x1A0 in
    // sight.
    EXPECT_EQ(editor.address(), 0x110u);
    EXPECT_EQ(editor.editAddress(), 0x1A0u);

    ASSERT_TRUE(editor.click(editor.textColumn(), 0));
    EXPECT_TRUE(editor.move(HexEditor::Move::Left));  // two lines up, as it has always done
    // Going back from 0x110 to 0x10F needs only one line, but the view moves from 0x110 to 0xF0.
    EXPECT_EQ(editor.address(), 0xF0u);
    EXPECT_EQ(editor.editAddress(), 0x10Fu);

    editor.setAddress(0);
    ASSERT_TRUE(editor.click(HexEditor::kHexColumn, 0));
    EXPECT_FALSE(editor.move(HexEditor::Move::Up));
    EXPECT_EQ(editor.editAddress(), 0u);
    EXPECT_FALSE(editor.move(HexEditor::Move::Left));
    EXPECT_EQ(editor.editAddress(), 0u);
    EXPECT_EQ(editor.digitIndex(), 0);

    editor.setAddress(0xFFFF);
    ASSERT_TRUE(editor.click(HexEditor::kHexColumn + 15 * 3 + 1, 9));  // the last digit of 0xFFFF
    // At either end of memory a move returns false and leaves both address and digit as they were.
    EXPECT_FALSE(editor.move(HexEditor::Move::Right));
    EXPECT_EQ(editor.editAddress(), 0xFFFFu);
    EXPECT_EQ(editor.digitIndex(), 1);
}

TEST_F(HexEditorTest, NarrowerUnitsAndTinyWindowsStayInRange) {
    FakeMemory memory(false);
    HexEditor editor = editorOf(memory, 0);
    editor.setDataSize(2);
    ASSERT_TRUE(editor.click(HexEditor::kHexColumn + 7, 0));
    EXPECT_EQ(editor.digitIndex(), 7);
    editor.setDataSize(0);
    // Digit 7 was the last of a four-byte unit; a single byte has only digits 0 and 1, so the
    // index is cut to 1.
    EXPECT_EQ(editor.digitIndex(), 1);
    EXPECT_GT(editor.scrollRange(), 0);
    EXPECT_EQ(editor.scrollPosition(), 0);
    editor.scroll(HexEditor::Scroll::PageDown);
    // Paging moves the view but not the caret, and caret() is empty once its line is out of sight.
    EXPECT_FALSE(editor.caret());
}

}  // namespace
