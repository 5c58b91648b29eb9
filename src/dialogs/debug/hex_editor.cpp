/*
 * Keeps a view address and a caret address and turns clicks, keys and scroll requests into changes
 * to them, while the text of a line is read from memory on each call. Caret addresses are computed
 * in 64 bits and cut to the machine's width by wrap(), so a result on the wrong side of the old
 * address reveals a wrap. The caret may lie outside the view, and then caret() gives nothing.
 * Typing writes to memory first and then advances the caret as a key would.
 */
#include "dialogs/debug/hex_editor.h"

#include "common/text.h"

#include <algorithm>
#include <array>

namespace {

constexpr u64 kFullSpace = u64{1} << 32;
constexpr u64 kSmallSpace = 0x10000;

// The scroll bar covers the memories up to the end of the cartridge, or the whole of a small address space.
constexpr u32 kScrolledSpace = 0xA000000;
constexpr u32 kBottom = 0xFFFFFF00;

// Gives -1 for anything but a hexadecimal digit, which type() uses to ignore the key.
int hexValue(char32_t character) {
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    return -1;
}

}  // namespace

void HexEditor::setDataSize(int size) {
    dataSize_ = std::clamp(size, 0, 2);
    // Smaller units have fewer digits: a caret on digit 7 of a 32-bit unit falls back to digit 1
    // of an 8-bit one.
    digitIndex_ = std::min(digitIndex_, lastDigitIndex());
}

void HexEditor::setAddress(u32 address) {
    const u64 top = sixteenBitAddresses_ ? kSmallSpace : kFullSpace;
    address_ = address;
    // The sum needs 64 bits, or a view near 0xFFFFFFFF would wrap and pass the test. With 16
    // lines, 0xFFF8 in the small space is pulled back to 0xFF00. A view larger than the space
    // starts at 0, and with no lines the address is only wrapped.
    if (lineCount_ != 0 && address_ + u64{viewBytes()} > top)
        address_ = top - std::min<u64>(viewBytes(), top);
    address_ = wrap(address_);
}

void HexEditor::scroll(Scroll how, int trackPosition) {
    const u32 view = viewBytes();
    switch (how) {
    // At address 0 the subtraction wraps to 0xFFFFFFF0, which setAddress() pulls back, so
    // scrolling up from the start lands on the last view.
    case Scroll::LineUp: setAddress(address_ - kBytesPerLine); break;
    case Scroll::LineDown: setAddress(address_ + kBytesPerLine); break;
    case Scroll::PageUp: setAddress(address_ - view); break;
    case Scroll::PageDown: setAddress(address_ + view); break;
    case Scroll::Track: setAddress(static_cast<u32>(trackPosition) * view); break;
    case Scroll::Top: setAddress(0); break;
    case Scroll::Bottom: setAddress(kBottom); break;
    }
}

// A window too low for a line still scrolls, a line at a time.
int HexEditor::scrollRange() const {
    const u32 space = sixteenBitAddresses_ ? kSmallSpace : kScrolledSpace;
    // With 16 lines a view is 0x100 bytes, so the small space has 0x100 positions. The lower bound
    // also prevents a division by zero when there are no lines.
    return space / std::max(viewBytes(), u32{kBytesPerLine});
}

int HexEditor::scrollPage() const {
    return sixteenBitAddresses_ ? 1 : std::max(viewBytes(), u32{kBytesPerLine});
}

int HexEditor::scrollPosition() const {
    return address_ / std::max(viewBytes(), u32{kBytesPerLine});
}

std::string HexEditor::addressText(int line) const {
    return formatText(sixteenBitAddresses_ ? "%04X" : "%08X", lineAddress(line));
}

std::string HexEditor::unitsText(int line) const {
    std::array<u8, kBytesPerLine> bytes;
    memory_.read(lineAddress(line), bytes);
    std::string text;
    for (int unit = 0; unit < kBytesPerLine; unit += unitBytes()) {
        u32 value = 0;
        // The lowest address holds the lowest byte, so the bytes are taken from the last down: 78
        // 56 34 12 reads as 12345678 in a four-byte unit.
        for (int i = unitBytes() - 1; i >= 0; --i)
            value = value << 8 | bytes[unit + i];
        text += formatText("%0*X ", 2 * unitBytes(), value);
    }
    return text;
}

std::string HexEditor::charactersText(int line) const {
    std::array<u8, kBytesPerLine> bytes;
    memory_.read(lineAddress(line), bytes);
    std::string text;
    for (const u8 byte : bytes)
        text += byte >= 0x20 && byte <= 0x7F ? static_cast<char>(byte) : '.';
    return text;
}

bool HexEditor::click(int cell, int line) {
    // The line is taken before the cell is examined. A click beside both columns therefore moves
    // the caret to the line's first byte but keeps its column and digit.
    editAddress_ = lineAddress(line);
    const int unitsEnd = kHexColumn + kBytesPerLine / unitBytes() * unitPitch() - 1;
    if (cell >= kHexColumn && cell < unitsEnd) {
        const int into = cell - kHexColumn;
        editingText_ = false;
        // With two-byte units the pitch is 5, so cell 17 is 7 cells in: unit 1, two bytes on,
        // digit 2. A click on the blank behind a unit takes its last digit.
        editAddress_ = wrap(u64{editAddress_} + into / unitPitch() * unitBytes());
        digitIndex_ = std::min(into % unitPitch(), lastDigitIndex());
        return true;
    }
    if (cell < textColumn())
        return false;
    editingText_ = true;
    digitIndex_ = 0;
    // A click to the right of the characters takes the line's last byte.
    editAddress_ = wrap(u64{editAddress_} + std::min(cell - textColumn(), kBytesPerLine - 1));
    return true;
}

std::optional<HexEditor::Caret> HexEditor::caret() const {
    if (!shown(editAddress_))
        return std::nullopt;
    const u32 offset = wrap(u64{editAddress_} - address_);
    const int column = offset % kBytesPerLine;
    const int line = offset / kBytesPerLine;
    if (editingText_)
        return Caret{textColumn() + column, line};
    return Caret{kHexColumn + digitIndex_ + column / unitBytes() * unitPitch(), line};
}

bool HexEditor::step(s64 delta, u32 viewIfOut) {
    const u32 moved = wrap(u64{editAddress_} + delta);
    // A step down must not end higher, nor a step up lower. In the small space 0x0005 less 16
    // gives 0xFFF5, so the step is refused and the caret stays.
    if (delta < 0 ? moved > editAddress_ : moved < editAddress_)
        return false;
    editAddress_ = moved;
    if (!shown(editAddress_))
        setAddress(wrap(viewIfOut));
    return true;
}

bool HexEditor::digitLeft() {
    if (digitIndex_ > 0) {
        --digitIndex_;
        return true;
    }
    const u32 moved = wrap(u64{editAddress_} - unitBytes());
    if (moved > editAddress_) {  // nothing lies below address 0
        // A unit may start off its boundary: from 0x0001 in four-byte units the caret still goes
        // to 0, though the move counts as refused.
        editAddress_ = 0;
        return false;
    }
    editAddress_ = moved;
    digitIndex_ = lastDigitIndex();
    if (!shown(editAddress_))
        setAddress(address_ - kBytesPerLine);
    return true;
}

bool HexEditor::digitRight() {
    if (digitIndex_ < lastDigitIndex()) {
        ++digitIndex_;
        return true;
    }
    const u32 moved = wrap(u64{editAddress_} + unitBytes());
    if (moved < editAddress_)
        return false;
    editAddress_ = moved;
    digitIndex_ = 0;
    if (!shown(editAddress_))
        setAddress(address_ + kBytesPerLine);
    return true;
}

bool HexEditor::move(Move how) {
    // The view's address before the move, from which the new view is worked out if the caret
    // leaves it.
    const u32 at = address_;
    const int unit = unitBytes();
    const auto lineOf = [](u32 address) { return address & ~u32{kBytesPerLine - 1}; };
    switch (how) {
    case Move::Up: return step(-kBytesPerLine, at - kBytesPerLine);
    case Move::Down: return step(kBytesPerLine, at + kBytesPerLine);
    case Move::Left:
    case Move::UnitLeft:
        if (editingText_)
            return step(-1, lineOf(at - kBytesPerLine - 1));
        return how == Move::Left ? digitLeft() : step(-unit, lineOf(at - kBytesPerLine - unit));
    case Move::Right:
    case Move::UnitRight:
        if (editingText_)
            return step(1, lineOf(at + kBytesPerLine + 1));
        return how == Move::Right ? digitRight() : step(unit, lineOf(at + kBytesPerLine + unit));
    }
    return false;
}

bool HexEditor::type(char32_t character) {
    if (character > 0xFF || !memory_.running())
        return false;
    if (editingText_) {
        // A keep mask of 0 replaces the whole byte. The write stands even if the caret cannot move
        // on from the last address.
        memory_.writeMasked(editAddress_, 8, 0, character);
        return move(Move::Right);
    }
    const int digit = hexValue(character);
    // Other characters count as handled, so they change nothing and are not reported as refused.
    if (digit < 0)
        return true;
    // The first digit is the highest. Typing A on digit 1 of the two-byte unit 1234 shifts by 8,
    // clears only that digit and leaves 1A34.
    const int shift = 4 * (lastDigitIndex() - digitIndex_);
    memory_.writeMasked(editAddress_, 8 * unitBytes(), ~(u32{0xF} << shift), u32(digit) << shift);
    return digitRight();
}
