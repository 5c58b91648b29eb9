// The writers at their limits, and the movie file's rules.
#include "common/byte_writer.h"
#include "platform/avi_file.h"
#include "shell/record/movie_file.h"
#include "shell/record/wave_recorder.h"
#include "support/avi_reader.h"
#include "support/scratch_folder.h"

namespace {

// Builds a movie file from plain numbers: a leading 1, then pairs of a frame number and its
// buttons.
Bytes words(std::initializer_list<u32> values) {
    ByteWriter bytes;
    for (const u32 value : values)
        bytes.write<u32>(value);
    return bytes.take();
}

TEST(WaveRecorder, StopsAtItsLimitWithAWholeFile) {
    const ScratchFolder folder;
    const Bytes block = randomBytes(400, 1);
    WaveRecorder recorder(1000);
    // The header takes 46 bytes, so two blocks make 846. A third would make 1246 and pass the
    // limit of 1000.
    ASSERT_TRUE(recorder.open(folder / "a.wav", 22050) && recorder.append(block) && recorder.append(block));
    EXPECT_FALSE(recorder.append(block));
    ASSERT_TRUE(recorder.close());

    const Bytes file = folder.read("a.wav");
    ASSERT_EQ(file.size(), 846u);
    // The RIFF size leaves out its own eight-byte header: 846 - 8. The next two are the bytes per
    // second, 22050 samples of two 16-bit channels, and the length of the sound data alone.
    EXPECT_EQ(loadLe<u32>(&file[4]), 838u);
    EXPECT_EQ(loadLe<u32>(&file[28]), 88200u);
    EXPECT_EQ(loadLe<u32>(&file[42]), 800u);
}

TEST(AviFile, StopsAtItsLimitWithAWholeFileAndStaysFailed) {
    constexpr u32 kLimit = 5000;
    const ScratchFolder folder;
    const Bytes frame = randomBytes(101, 1);  // odd, so that it is padded
    AviFile file(kLimit);
    ASSERT_TRUE(file.create(folder / "a.avi") && file.setUpVideo(4, 4, AviCodec::Png) && file.setUpSound(22050));
    size_t frames = 0;
    while (file.appendFrame(frame))
        ++frames;
    // Even an empty block is refused once a frame did not fit, yet finish must still complete the
    // file.
    EXPECT_FALSE(file.appendSound({}));
    ASSERT_TRUE(file.finish());

    // One more frame would cost 126 bytes: 101 of data, 1 of padding, 8 of chunk header and 16 of
    // index entry. A file with that much room left would have stopped too early.
    EXPECT_THAT(folder.read("a.avi").size(), testing::AllOf(testing::Le(kLimit), testing::Gt(kLimit - 126)));
    EXPECT_EQ(readAvi(folder / "a.avi").frames, std::vector(frames, frame));
}

TEST(MovieRecorder, KeepsChangesAndOneValueForEachFrame) {
    const ScratchFolder folder;
    MovieRecorder recorder;
    ASSERT_TRUE(recorder.create(folder / "a.tmv"));
    // Frame 1 repeats the buttons of frame 0 and adds no record. Frame 2 keeps its first value, 9,
    // and ignores the 8 that follows.
    for (const auto& [frame, buttons] : {std::pair{0, 1}, {1, 1}, {2, 9}, {2, 8}})
        ASSERT_TRUE(recorder.record(frame, buttons));
    EXPECT_EQ(recorder.buttons(), 9u);
    // The end is a record too, made of the last frame number and the buttons still held, which
    // gives the closing 7, 9.
    ASSERT_TRUE(recorder.finish(7));
    EXPECT_EQ(folder.read("a.tmv"), words({1, 0, 1, 2, 9, 7, 9}));
}

TEST(MoviePlayer, GivesEachFrameItsButtonsUntilTheRecordsEnd) {
    // The last record's frame is still played and then the movie ends, so an end at 3 gives three
    // frames. Of two records for one frame the later wins, while a lower number or half a record
    // ends the movie at the frame reached. Of the emulator's own bits, only GameShark is let
    // through.
    const struct {
        const char* name;
        Bytes file;
        std::vector<JoypadBits> fromFrameOne;
    } cases[] = {
        {"no records", words({1}), {}},
        {"only an end", words({1, 3, 0}), {0, 0, 0}},
        {"a record at frame 0", words({1, 0, 5, 2, 5}), {5, 5}},
        {"two in one frame", words({1, 2, 1, 2, 4, 3, 4}), {0, 4, 4}},
        {"a lower number", words({1, 2, 1, 1, 2, 9, 2}), {0, 1}},
        {"half a record", words({1, 1, 1, 9}), {1}},
        {"the emulator's own buttons", words({1, 1, 0xFFFFFC00}), {joypad::GameShark}},
    };
    for (const auto& movie : cases) {
        std::vector<JoypadBits> played;
        // Frames are asked for from 1 upwards, and the limit of 20 stops the loop if a player
        // never reports its end.
        for (MoviePlayer player(movie.file); !player.ended() && played.size() < 20;)
            played.push_back(player.buttonsAt(played.size() + 1));
        EXPECT_EQ(played, movie.fromFrameOne) << movie.name;
    }
}

}  // namespace
