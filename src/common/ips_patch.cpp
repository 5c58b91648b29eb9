/*
 * Walks the records of an IPS patch and writes each into the image that a callback supplies. The
 * callback is asked before every write, so one loop serves both a vector that grows and a fixed
 * buffer that clips.
 */
#include "common/ips_patch.h"

#include "common/byte_reader.h"
#include "common/files.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::string_view kMagic = "PATCH";
constexpr u32 kEndMarker = 0x454F46;  // "EOF" where an offset would stand

u32 readBigEndian16(ByteReader& patch) {
    const u32 high = patch.read<u8>();
    return high << 8 | patch.read<u8>();
}

u32 readBigEndian24(ByteReader& patch) {
    const u32 high = patch.read<u8>();
    return high << 16 | readBigEndian16(patch);
}

// `imageUpTo(end)` gives the image for a record that ends at `end`.
template <class ImageUpTo> bool applyRecords(const Path& patchPath, ImageUpTo imageUpTo) {
    const Bytes file = readFile(patchPath).value_or(Bytes{});
    ByteReader patch(file);
    if (patch.text(kMagic.size()) != kMagic)
        return false;

    for (u32 offset = readBigEndian24(patch); offset != kEndMarker; offset = readBigEndian24(patch)) {
        const u32 dataSize = readBigEndian16(patch);
        // A size of zero marks a run, with a two-byte length and the fill byte after it: 00 00 10,
        // 00 00, 00 04, FF puts four FF bytes at offset 0x10.
        const bool isRun = dataSize == 0;
        const size_t length = isRun ? readBigEndian16(patch) : dataSize;
        const u8 fill = isRun ? patch.read<u8>() : 0;
        // Checked before the image is requested, so a cut record header cannot make it grow.
        if (!patch.ok())
            break;

        const std::span<u8> image = imageUpTo(offset + length);
        // An offset beyond the image gives an empty span, and the record then writes nothing.
        const std::span<u8> room = image.subspan(std::min<size_t>(offset, image.size()));
        if (isRun) {
            std::fill_n(room.begin(), std::min(length, room.size()), fill);
        } else {
            const ByteView data = patch.bytes(std::min(length, patch.remaining()));
            std::copy_n(data.begin(), std::min(data.size(), room.size()), room.begin());
        }
    }
    return true;
}

}  // namespace

bool applyIpsPatch(const Path& patchPath, Bytes& image) {
    try {
        return applyRecords(patchPath, [&](size_t end) {
            // Starts from at least 1, since doubling zero would never end. A record ending exactly
            // at the size also doubles it: an end of 0x100 turns 0x100 bytes into 0x200.
            size_t size = std::max<size_t>(image.size(), 1);
            while (end >= size)
                size *= 2;
            image.resize(size);
            return std::span(image);
        });
    } catch (const std::bad_alloc&) {
        return false;  // a vector that cannot grow stays as it was
    }
}

bool applyIpsPatch(const Path& patchPath, std::span<u8> image) {
    return applyRecords(patchPath, [&](size_t) { return image; });
}
