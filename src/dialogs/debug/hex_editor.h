// What the memory viewer shows and where its caret is, without a window: sixteen bytes a line, in units of one, two or
// four bytes, beside the same bytes as characters. Positions are counted in character cells from the line's start.
#pragma once

#include "common/types.h"
#include "dialogs/debug/memory_access.h"

#include <optional>
#include <string>

class HexEditor {
public:
    static constexpr int kBytesPerLine = 16;
    static constexpr int kHexColumn = 10;  // the first unit, also behind four-digit addresses

    enum class Move { Left, Right, Up, Down, UnitLeft, UnitRight };
    enum class Scroll { LineUp, LineDown, PageUp, PageDown, Track, Top, Bottom };

    explicit HexEditor(MemoryAccess& memory) : memory_(memory), sixteenBitAddresses_(memory.sixteenBitAddresses()) {}

    MemoryAccess& memory() const { return memory_; }
    u32 address() const { return address_; }
    u32 editAddress() const { return editAddress_; }
    int digitIndex() const { return digitIndex_; }
    bool editingText() const { return editingText_; }
    int lineCount() const { return lineCount_; }
    int dataSize() const { return dataSize_; }  // 0, 1 or 2 for units of 8, 16 or 32 bits

    int unitBytes() const { return 1 << dataSize_; }
    int unitPitch() const { return 2 * unitBytes() + 1; }  // its digits and a blank
    int lastDigitIndex() const { return 2 * unitBytes() - 1; }
    int textColumn() const { return kHexColumn + kBytesPerLine / unitBytes() * unitPitch() + 1; }

    void setDataSize(int size);
    void setLineCount(int lines) { lineCount_ = std::max(lines, 0); }

    // Keeps a whole view below the top of the address space.
    void setAddress(u32 address);
    void scroll(Scroll how, int trackPosition = 0);

    // The scroll bar counts in views.
    int scrollRange() const;
    int scrollPage() const;
    int scrollPosition() const;

    // A line's texts: the address, the units, and the characters.
    std::string addressText(int line) const;
    std::string unitsText(int line) const;
    std::string charactersText(int line) const;

    // A click on a cell of a shown line. False when it fell beside both columns: then only the line was taken.
    bool click(int cell, int line);

    struct Caret {
        int cell;
        int line;
    };
    std::optional<Caret> caret() const;

    // False when the move was refused, which deserves a beep.
    bool move(Move how);
    bool type(char32_t character);

private:
    u32 wrap(u64 address) const { return sixteenBitAddresses_ ? address & 0xFFFF : static_cast<u32>(address); }
    u32 lineAddress(int line) const { return wrap(u64{address_} + kBytesPerLine * line); }
    u32 viewBytes() const { return kBytesPerLine * lineCount_; }
    bool shown(u32 address) const { return wrap(u64{address} - address_) < viewBytes(); }

    // Moves the caret by a signed step; a move that wraps round the address space is refused. When the caret leaves
    // the view, the view goes to `viewIfOut`.
    bool step(s64 delta, u32 viewIfOut);
    bool digitLeft();
    bool digitRight();

    MemoryAccess& memory_;
    const bool sixteenBitAddresses_;
    u32 address_ = 0;
    int dataSize_ = 0;
    u32 editAddress_ = 0;
    int digitIndex_ = 0;
    bool editingText_ = false;
    int lineCount_ = 0;
};
