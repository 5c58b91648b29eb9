/*
 * Runs frames through the blenders and checks what comes back, mostly against a model that sees a
 * pixel's last four colours. The blenders work in place: a picture goes into the frame buffer, is
 * blended there and is read back from the same address. Their history outlives a call, so a run
 * first sets the format and then releases the buffers, which makes it start from black.
 */
#include "filters/blenders.h"
#include "filters/pixel_format.h"
#include "picture.h"

namespace {

Picture blended(FrameBlendFn blender, const Picture& frame) {
    u8* first = showInFrameBuffer(frame);
    blender(first, framePitch(frame.width), frame.width, frame.height);
    return readPicture(first, framePitch(frame.width), {frame.width, frame.height}, hostColorDepth);
}

// `model` gets a pixel's last four colours, newest first. Before the first frame they are black.
void expectModel(FrameBlendFn at16, FrameBlendFn at32, u32 model(u32, u32, u32, u32)) {
    const std::pair<OutputFormat, PictureSize> cases[] = {
        {kFormat565, kGbaPicture}, {kFormat555, kGbPicture}, {kFormat32, kBorderedPicture}};
    for (const auto& each : cases) {
        const PictureSize size = each.second;
        useFormat(each.first);
        blendReleaseBuffers();
        // Three black pictures stand for the time before the first frame, so frames[3] exists even
        // at number 0.
        std::vector<Picture> frames(3, {size.width, size.height});
        for (int number = 0; number < 6; ++number) {
            // One picture sliding sideways, so that each pixel sees its few colours in every order.
            const Picture scenery = Picture::random(size, 1);
            frames.insert(frames.begin(), Picture::of(size, [&](int x, int y) { return scenery.at(x + number, y); }));
            const Picture expected = Picture::of(size, [&](int x, int y) {
                return model(frames[0].at(x, y), frames[1].at(x, y), frames[2].at(x, y), frames[3].at(x, y));
            });
            ASSERT_TRUE(samePictures(blended(hostColorDepth == 16 ? at16 : at32, frames[0]), expected)) << number;
        }
    }
}

TEST(Blenders, MotionBlurAveragesWithThePreviousUnblendedFrame) {
    expectModel(blendMotionBlur16, blendMotionBlur32, [](u32 now, u32 a, u32, u32) { return sumOfHalves(now, a); });
}

TEST(Blenders, SmartAveragesOnlyWhatAlternates) {
    expectModel(blendSmart16, blendSmart32, [](u32 now, u32 a, u32 b, u32 c) {
        // Newest first, X Y X Y alternates and gives the average. X X Y Y is a single change: now
        // equals neither b nor c, and a differs from c, so now stays.
        return a != b && now != c && (now == b || a == c) ? sumOfHalves(now, a) : now;
    });
}

TEST(Blenders, ColoursStayRightThroughAChangeOfDepthAndBack) {
    const auto plain = [](u32 color) { return Picture::of(kGbaPicture, [=](int, int) { return color; }); };
    useFormat(kFormat32);
    blendReleaseBuffers();
    blended(blendMotionBlur32, plain(0xF08000));

    // 0xF400 is 0xF08000 at 565: red 0xF0 >> 3 is 30 and green 0x80 >> 2 is 32. All these values
    // are even, so two halves add up to the same colour unless the history is of another colour.
    filterBeginForce565();
    EXPECT_TRUE(samePictures(blended(blendMotionBlur16, plain(0xF400)), plain(0xF400)));
    filterEndForce565();
    EXPECT_TRUE(samePictures(blended(blendMotionBlur32, plain(0xF08000)), plain(0xF08000)));
}

}  // namespace
