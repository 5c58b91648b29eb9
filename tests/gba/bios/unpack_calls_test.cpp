// Data goes through packers written from the formats, and has to come back exactly through the SWI instructions.
#include "common/byte_writer.h"
#include "gba/bios/bios_fixture.h"
#include "support/tools.h"

#include <numeric>

using testing::Each;

namespace {

constexpr u32 kVram = 0x06000000;

// Noise, runs and far repeats, of sixteen different bytes.
Bytes sampleData() {
    Bytes data;
    for (const u8 step : randomBytes(700, 5)) {
        // Runs are 0 to 252 bytes long, which goes beyond the longest single run or reference of
        // the formats.
        if (step % 4 == 0)
            data.insert(data.end(), step, step >> 4);
        else if (step % 4 == 1 && data.size() > 4000)
            for (int count = 0; count < 25; ++count)
                data.push_back(u8{data[data.size() - 4000]});
        else
            data.push_back(step >> 4);
    }
    // Whole words, so that the calls that write halfwords or words come out even.
    data.resize(data.size() & ~3);
    for (u8& byte : data)
        byte *= 17;
    return data;
}

Bytes header(size_t size, u8 kind) {
    ByteWriter word;
    // The kind is the lowest byte and the size fills the 24 bits above it: 100 bytes of kind 0x10
    // give 0x6410.
    word.write<u32>(size << 8 | kind);
    return word.take();
}

// A distance of 1 is left out, as it has to be for video RAM.
Bytes packLz77(const Bytes& data) {
    Bytes packed = header(data.size(), 0x10);
    size_t flags = 0;
    for (size_t at = 0, block = 0; at < data.size(); ++block) {
        if (block % 8 == 0) {
            // Kept as an index, because a pointer would dangle when the vector grows.
            flags = packed.size();
            packed.push_back(0);
        }
        size_t length = 0, distance = 0;
        for (size_t back = 2; back <= std::min<size_t>(at, 4096) && length < 18; ++back) {
            size_t same = 0;
            // The match may run on into the bytes it is producing, so a distance of 2 can still
            // give a length of 18.
            while (same < 18 && at + same < data.size() && data[at + same] == data[at + same - back])
                ++same;
            if (same > length)
                length = same, distance = back;
        }
        // A reference takes two bytes and its length field starts at 3, so shorter matches go out
        // as single bytes.
        if (length < 3) {
            packed.push_back(data[at++]);
            continue;
        }
        // The first of eight blocks has the highest bit. A length of 18 at a distance of 4096 is
        // then stored as 0xFF 0xFF, the largest that fits.
        packed[flags] |= 0x80 >> block % 8;
        packed.push_back((length - 3) << 4 | (distance - 1) >> 8);
        packed.push_back(distance - 1);
        at += length;
    }
    return packed;
}

Bytes packRuns(const Bytes& data) {
    Bytes packed = header(data.size(), 0x30);
    for (size_t at = 0, length; at < data.size(); at += length) {
        // 130 is the longest run, as 0x80 + 130 - 3 = 0xFF fills the byte.
        for (length = 1; length < 130 && at + length < data.size() && data[at + length] == data[at];)
            ++length;
        const bool isRun = length >= 3;
        if (!isRun)
            length = std::min<size_t>(1 + at % 128, data.size() - at);
        packed.push_back(isRun ? 0x80 + length - 3 : length - 1);
        packed.insert(packed.end(), &data[at], &data[at] + (isRun ? 1 : length));
    }
    return packed;
}

template <class T> Bytes packDifferences(const Bytes& data) {
    ByteWriter packed;
    packed.bytes(header(data.size(), 0x80 + sizeof(T)));
    for (size_t at = 0; at < data.size(); at += sizeof(T))
        packed.write<T>(loadLe<T>(&data[at]) - (at ? loadLe<T>(&data[at - sizeof(T)]) : 0));
    return packed.take();
}

// A full tree of sixteen leaves, laid out level by level, so that a symbol's code is its number.
template <int SymbolBits> Bytes packHuffman(const Bytes& data) {
    ByteWriter packed;
    packed.bytes(header(data.size(), 0x20 + SymbolBits));
    // The tree takes (15 + 1) * 2 = 32 bytes: this one, 15 nodes and 16 leaves.
    packed.write<u8>(15);
    // Node n has its children at bytes 2n and 2n + 1. The reader finds them at (n & ~1) + 2 *
    // offset + 2, so node 5 needs offset 2: 4 + 4 + 2 = 10. Both children of nodes 8 to 15 are
    // leaves, which the top two bits say.
    for (int node = 1; node < 16; ++node)
        packed.write<u8>((node - node / 2 - 1) | (node >= 8 ? 0xC0 : 0));
    for (int leaf = 0; leaf < 16; ++leaf)
        packed.write<u8>(SymbolBits == 8 ? leaf * 17 : leaf);

    Bytes codes;
    for (const u8 byte : data)
        codes.insert(codes.end(), 8 / SymbolBits, byte / 17);
    // Eight codes of 4 bits fill a word. Each word is read from its top bit down, so the first
    // code goes in highest.
    codes.resize((codes.size() + 7) & ~7);
    for (size_t at = 0; at < codes.size(); at += 8)
        packed.write<u32>(
            std::accumulate(&codes[at], &codes[at] + 8, 0u, [](u32 word, u8 code) { return word << 4 | code; }));
    return packed.take();
}

class Unpacking : public BiosFixture {
protected:
    static Bytes unpack(u8 call, const Bytes& packed, size_t count, u32 target = kTarget) {
        put(kSource, packed);
        // Filled with a value that the tests can tell from output, so bytes that the call leaves
        // alone show up.
        put(target, Bytes(count, 0xEE));
        swi(call, {kSource, target});
        return get(target, count);
    }
};

TEST_F(Unpacking, PackedDataComesBackExactly) {
    const struct {
        u8 call;
        Bytes (*pack)(const Bytes&);
        u32 target;
    } cases[] = {
        {0x11, packLz77, kTarget},
        {0x12, packLz77, kVram},
        {0x13, packHuffman<8>, kVram},
        {0x13, packHuffman<4>, kVram},
        {0x14, packRuns, kTarget},
        {0x15, packRuns, kVram},
        {0x16, packDifferences<u8>, kTarget},
        {0x17, packDifferences<u8>, kVram},
        {0x18, packDifferences<u16>, kVram},
    };
    const Bytes data = sampleData();
    Bytes expected = data;
    // One byte more than the data must stay as it was, which catches a write past the end.
    expected.push_back(0xEE);
    for (const auto& [call, pack, target] : cases)
        EXPECT_TRUE(unpack(call, pack(data), expected.size(), target) == expected) << std::hex << int{call};
}

TEST_F(Unpacking, EdgesOfTheFormats) {
    // The Huffman row has codes 0, 10 and 11 for 1, 2 and 3. Its last byte is the top of the word
    // and reads as 1, 2, 3, 1, 1, 1, and the zeros after it give more 1s. The first symbol goes in
    // the low nibble, hence 0x21, 0x13, and a whole word is written although the size is 2.
    const struct {
        const char* what;
        u8 call;
        Bytes packed, unpacked;
    } cases[] = {
        {"a reference overlaps itself and is cut", 0x11, {0, 4, 0, 0, 0x40, 7, 0xF0, 0}, {7, 7, 7, 7, 0xEE}},
        {"a held byte is not in memory yet", 0x12, {0, 4, 0, 0, 0x40, 7, 0xF0, 0}, {7, 0xEE, 0xEE, 0xEE}},
        {"an odd last byte is dropped", 0x15, {0, 3, 0, 0, 0x85, 9}, {9, 9, 0xEE, 0xEE}},
        {"the first halfword is always written", 0x18, {0, 0, 0, 0, 1, 2, 3, 4}, {1, 2, 0xEE}},
        {"codes of unequal length, low nibble first",
         0x13,
         {0x24, 2, 0, 0, 3, 0x80, 1, 0xC0, 2, 3, 0, 0, 0, 0, 0, 0b0'10'11'0'0'0},
         {0x21, 0x13, 0x11, 0x11, 0xEE}},
        {"a tree without leaves", 0x13, {0x28, 0xFF, 0xFF, 0x1F}, {0xEE}},
    };
    for (const auto& [what, call, packed, unpacked] : cases) {
        // Source and target share this memory, so the rest of an earlier, longer input must not be
        // taken for data.
        gbaWramRegion.clear();
        EXPECT_EQ(unpack(call, packed, unpacked.size()), unpacked) << what;
    }
}

TEST_F(Unpacking, TheBiosCannotBeReadOut) {
    // Call 0x10 takes this as its layout: 16 bytes, from 8 bits to 8. The source, 0x20, lies in
    // the BIOS.
    put<u32>(kSource, {0x08080010, 0});
    for (u8 call = 0x10; call <= 0x18; ++call)
        swi(call, {0x20, kTarget, kSource});
    EXPECT_THAT(get(kTarget, 64), Each(0));
}

TEST_F(Unpacking, BitFieldsAreWidened) {
    constexpr u32 kLayout = 0x03000400;
    // The offset is added to fields that are not zero, and to zeros too if its top bit is set:
    // fields 0, 1, 2, 3 with 0x10 give 0x13121100 or 0x13121110. Output goes out in whole words
    // only, and widths of 0 or 33 write nothing.
    const struct {
        u8 from, to;
        u32 offset;
        std::vector<u32> words;
    } cases[] = {
        {1, 4, 0, {0x11100100, 0x00000001, 0}},
        {2, 8, 0x10, {0x13121100, 0x00000011, 0}},
        {2, 8, 0x80000010, {0x13121110, 0x10101011, 0}},
        {8, 32, 1, {0xE5, 0x02, 0}},
        {4, 4, 0, {0, 0, 0}},  // half a word is left over
        {0, 4, 1, {0, 0, 0}},
        {4, 33, 1, {0, 0, 0}},
    };
    // Fields are taken from the lowest bits up, so as pairs of bits the first byte reads 0, 1, 2,
    // 3.
    put<u8>(kSource, {0b11'10'01'00, 1});
    for (const auto& [from, to, offset, words] : cases) {
        put<u32>(kTarget, {0, 0, 0});
        put<u8>(kLayout, {2, 0, from, to});
        put<u32>(kLayout + 4, {offset});
        swi(0x10, {kSource, kTarget, kLayout});
        EXPECT_EQ(get<u32>(kTarget, 3), words) << int{from} << " to " << int{to};
    }
}

}  // namespace
