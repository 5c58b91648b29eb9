#include "platform/avi_header.h"

#include "common/little_endian.h"
#include "common/text.h"

#include <gmock/gmock.h>

namespace {

// The contents of the chunk that follows the first `name` after `from`.
const u8* chunkAfter(const Bytes& file, std::string_view name, size_t from = 0) {
    const size_t at = asText(file).find(name, from);
    EXPECT_NE(at, std::string_view::npos) << name;
    return &file.at(at + 8);
}

// Both machines draw a frame every 70,224 cycles of a 4,194,304 Hz clock.
constexpr double kMachineFrameRate = 4'194'304.0 / 70'224;

TEST(AviHeader, DeclaresTheMachinesOwnFrameRateInTheMainAndTheVideoHeader) {
    const Bytes file = AviHeader{.width = 240, .height = 160, .sampleRate = 44032, .frames = 600}.encode();

    // 1,000,000 / 59.7275 = 16,742.7 microseconds.
    EXPECT_EQ(loadLe<u32>(chunkAfter(file, "avih")), 16743u);

    const u8* video = chunkAfter(file, "strh");
    ASSERT_EQ(asText(ByteView(video, 4)), "vids");
    const u32 scale = loadLe<u32>(video + 20), rate = loadLe<u32>(video + 24);
    EXPECT_DOUBLE_EQ(1.0 * rate / scale, kMachineFrameRate) << rate << " / " << scale;
    EXPECT_EQ(loadLe<u32>(video + 32), 600u);

    // The sound keeps its own clock: 44,032 four-byte samples a second.
    const u8* sound = chunkAfter(file, "strh", video - file.data());
    ASSERT_EQ(asText(ByteView(sound, 4)), "auds");
    EXPECT_EQ(loadLe<u32>(sound + 20), 4u);
    EXPECT_EQ(loadLe<u32>(sound + 24), 176128u);
}

}  // namespace
