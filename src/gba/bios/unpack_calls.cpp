#include "gba/bios/unpack_calls.h"

#include "gba/bios/call_registers.h"
#include "processor/bus.h"

#include <algorithm>
#include <optional>

using namespace bios;

namespace {

// The packed data at R0.
class Source {
public:
    explicit Source(u32 headerAddress = r0) : header(gbaReadWord(headerAddress)) {}

    u32 unpackedSize() const { return header >> 8; }
    bool readable() const { return mayRead(r0 + 4, unpackedSize() & kTestedSizeMask); }

    template <class T = u8> T next() {
        address += sizeof(T);
        return gbaRead<T>(address - sizeof(T));
    }

    const u32 header;
    u32 address = r0 + 4;
};

// Gathers `size` bytes into units and writes each at R1 when it is full, so a last one that is not is never written.
template <class Unit> class Sink {
public:
    explicit Sink(u32 size) : size_(size) {}

    bool full() const { return count_ >= size_; }

    void put(u8 byte) {
        unit_ = unit_ >> 8 | byte << 8 * (sizeof(Unit) - 1);
        if (++count_ % sizeof(Unit) == 0)
            gbaWrite<Unit>(start_ + count_ - sizeof(Unit), unit_);
    }

    // The size may run out in the middle of a block.
    void putEach(u32 count, auto nextByte) {
        for (; count > 0 && !full(); --count)
            put(nextByte());
    }

    // Read from memory, as the firmware does, which misses a byte that is still waiting for its unit.
    u8 earlier(u32 distance) const { return gbaReadByte(start_ + count_ - distance); }

private:
    const u32 start_ = r1;
    const u32 size_;
    u32 count_ = 0;
    Unit unit_ = 0;
};

// A flag byte tells, from its top bit down, which of the next eight blocks are references and which single bytes.
template <class Unit> void unpackLz77() {
    constexpr u32 kShortestMatch = 3;
    Source source;
    if (!source.readable())
        return;

    for (Sink<Unit> sink(source.unpackedSize()); !sink.full();) {
        const u8 flags = source.next();
        for (u8 flag = 0x80; flag && !sink.full(); flag >>= 1) {
            if (flags & flag) {
                const u8 high = source.next();
                const u32 distance = ((high & 0xF) << 8 | source.next()) + 1;
                sink.putEach((high >> 4) + kShortestMatch, [&] { return sink.earlier(distance); });
            } else {
                sink.put(source.next());
            }
        }
    }
}

template <class Unit> void unpackRuns() {
    constexpr u8 kIsRun = 0x80;
    constexpr u32 kShortestRun = 3;
    Source source(alignedFor<u32>(r0));
    if (!source.readable())
        return;

    for (Sink<Unit> sink(source.unpackedSize()); !sink.full();) {
        const u8 flag = source.next();
        if (flag & kIsRun)
            sink.putEach(flag - kIsRun + kShortestRun, [byte = source.next()] { return byte; });
        else
            sink.putEach(flag + 1, [&] { return source.next(); });
    }
}

template <class Unit> void sumByteDifferences() {
    Source source;
    if (!source.readable())
        return;

    u8 sum = 0;
    Sink<Unit>(source.unpackedSize()).putEach(source.unpackedSize(), [&] { return sum += source.next(); });
}

// The tree comes first, behind a byte that gives its length; then the codes, in words, from the top bit down.
class HuffmanDecoder {
public:
    explicit HuffmanDecoder(Source& source) : source_(source), tree_(source.address + 1) {
        const u32 treeBytes = 2 * source.next() + 1;
        source.address += treeBytes;
        root_ = gbaReadByte(tree_);
    }

    // A node says how many pairs further on its two children lie, and which of them are leaves. Nothing when the walk
    // has left the largest tree that there can be.
    std::optional<u8> nextSymbol() {
        constexpr u32 kLargestTree = 512;
        constexpr u8 kPairsToSkip = 0x3F;
        constexpr u8 kFirstIsLeaf = 0x80;

        u8 node = root_;
        for (u32 children = 1; children < kLargestTree; children += 2 * (node & kPairsToSkip) + 2) {
            const u32 bit = nextBit();
            const bool isLeaf = node & kFirstIsLeaf >> bit;
            node = gbaReadByte(tree_ + children + bit);
            if (isLeaf)
                return node;
        }
        return std::nullopt;
    }

    // The low nibble comes first.
    std::optional<u8> nextPair() {
        const auto low = nextSymbol();
        const auto high = low ? nextSymbol() : std::nullopt;
        return high ? std::optional<u8>(*low | *high << 4) : std::nullopt;
    }

private:
    u32 nextBit() {
        if (bitsLeft_ == 0) {
            bits_ = source_.next<u32>();
            bitsLeft_ = 32;
        }
        return bits_ >> --bitsLeft_ & 1;
    }

    Source& source_;
    const u32 tree_;
    u8 root_ = 0;
    u32 bits_ = 0;
    int bitsLeft_ = 0;
};

struct BitLayout {
    u16 sourceBytes = gbaReadHalf(r2);
    u8 sourceWidth = gbaReadByte(r2 + 2);
    u8 destinationWidth = gbaReadByte(r2 + 3);
    u32 offsetWord = gbaReadWord(r2 + 4);

    bool possible() const {
        return sourceWidth >= 1 && sourceWidth <= 8 && destinationWidth >= 1 && destinationWidth <= 32;
    }

    // Zero usually stays zero, being the transparent colour.
    u32 widened(u32 field) const {
        constexpr u32 kOffsetZeroToo = 1u << 31;
        return field || (offsetWord & kOffsetZeroToo) ? field + (offsetWord & ~kOffsetZeroToo) : 0;
    }
};

}  // namespace

void gbaBiosBitUnPack() {
    const BitLayout layout;
    if (!mayRead(r0, layout.sourceBytes) || !layout.possible())
        return;

    const u32 fieldMask = (1 << layout.sourceWidth) - 1;
    u32 destination = r1;
    u32 word = 0;
    int filled = 0;
    for (u32 index = 0; index < layout.sourceBytes; ++index) {
        const u8 byte = gbaReadByte(r0 + index);
        for (int bit = 0; bit < 8; bit += layout.sourceWidth) {
            word |= layout.widened(byte >> bit & fieldMask) << filled;
            filled += layout.destinationWidth;
            if (filled >= 32) {
                gbaWriteWord(destination, word);
                destination += 4;
                word = filled = 0;
            }
        }
    }
}

void gbaBiosLZ77UnCompWram() {
    unpackLz77<u8>();
}

void gbaBiosLZ77UnCompVram() {
    unpackLz77<u16>();
}

// The output goes on to the end of the word in which the size runs out.
void gbaBiosHuffUnComp() {
    Source source;
    if (!source.readable())
        return;

    const bool byteSymbols = (source.header & 0xF) == 8;
    HuffmanDecoder decoder(source);
    for (Sink<u32> sink(alignedFor<u32>(source.unpackedSize() + 3)); !sink.full();) {
        const auto byte = byteSymbols ? decoder.nextSymbol() : decoder.nextPair();
        if (!byte)
            return;
        sink.put(*byte);
    }
}

void gbaBiosRLUnCompWram() {
    unpackRuns<u8>();
}

void gbaBiosRLUnCompVram() {
    unpackRuns<u16>();
}

void gbaBiosDiff8bitUnFilterWram() {
    sumByteDifferences<u8>();
}

void gbaBiosDiff8bitUnFilterVram() {
    sumByteDifferences<u16>();
}

// The first halfword is written whatever the size.
void gbaBiosDiff16bitUnFilter() {
    Source source;
    if (!source.readable())
        return;

    const u32 count = std::max(source.unpackedSize() / 2, 1u);
    u16 sum = 0;
    for (u32 index = 0; index < count; ++index)
        gbaWriteHalf(r1 + 2 * index, sum += source.next<u16>());
}
