/*
 * Records and replays movies through the menu commands and checks the files, the pictures and
 * which menu items are enabled. A recording leaves two files, the movie and a .tm0 file with the
 * state it starts from, and playback needs both. Most tests call open() to get a running game with
 * steady frames, then choose(), which answers the file dialog and sends the command. The pictures
 * of a recording and its replay are gathered by a listener and compared one by one. The settings
 * and the machine's state are reached through the shared tmb, so a game has to be opened before a
 * movie can start.
 */
#include "commands/command_fixture.h"
#include "common/little_endian.h"
#include "common/screenshot.h"

using enum Command;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace fs = std::filesystem;

namespace {

// Every picture from its making to its end.
struct Pictures final : IUpdateListener {
    // Registered by address and taken out again at the end of the scope, so no frame can reach a
    // dead listener. tmb has to outlive it.
    Pictures() { tmb->addFrameListener(this); }
    ~Pictures() { tmb->removeFrameListener(this); }

    void Refresh() override { seen.push_back(captureFrame(tmb->emulatedWidth, tmb->emulatedHeight)); }

    std::vector<RgbPicture> seen;
};

class Movies : public CommandFixture {
protected:
    void open(const Path& cartridge = "key_trail.gba") {
        // With all frame skipping off, the pictures do not depend on how fast the test runs.
        start("autoFrameSkip=0\nframeSkip=0\ngbFrameSkip=0");
        openGame(cartridge);
        runFrames(20);
        // Otherwise the first playback would bring the warning box before the file dialog.
        tmb->moviePlayWarningShown = true;
    }

    // The answer must be waiting before the command opens the file dialog. A name without an
    // extension gets .tmv, so "run" is later played as "run.tmv".
    void choose(Command command, const Path& name) {
        onFileDialog(folder / name);
        send(command);
    }

    void recordIdleMovie(const Path& name) {
        choose(ToolsRecordMovieStartRecording, name);
        runFrames(10);
        send(ToolsRecordMovieStopRecording);
    }

    void expectCannotOpen(const Path& name) {
        EXPECT_THAT(takeBoxes(), testing::Contains("Cannot open file " + (folder / name).string()));
        EXPECT_FALSE(isEnabled(ToolsRecordMovieStopRecording) || isEnabled(ToolsPlayMovieStopPlaying));
    }
};

class EachMachinesMovie : public Movies, public testing::WithParamInterface<const char*> {};

TEST_P(EachMachinesMovie, ReplaysEveryPictureWhateverThePlayerPresses) {
    open(GetParam());
    tmb->skinButtonBits = joypad::Start;  // held from before the start
    runFrames(2);
    choose(ToolsRecordMovieStartRecording, "run");
    std::vector<RgbPicture> recorded;
    {
        Pictures pictures;
        // The frames run before the buttons change, so the first round still has Start held from
        // before the recording.
        for (const u8 buttons : randomBytes(20, 1)) {
            runFrames(2);
            tmb->skinButtonBits = buttons;
            tmb->autofireMask = buttons & joypad::B;
        }
        recorded = pictures.seen;
    }
    stop();  // which finishes the movie

    open(GetParam());
    // Seven more frames and another held button make the game differ from the moment the recording
    // began, so the replay matches only if playback loads its own state and ignores the player.
    runFrames(7);
    tmb->skinButtonBits = joypad::A;
    choose(ToolsPlayMovieStartPlaying, "run.tmv");
    Pictures replayed;
    // The limit ends the loop if playback never does.
    while (isEnabled(ToolsPlayMovieStopPlaying) && replayed.seen.size() < 100)
        runFrames(1);
    EXPECT_EQ(tmb->screenMessageText, "end of movie");
    ASSERT_GE(replayed.seen.size(), recorded.size());
    // A picture that never changed would make the comparison below pass for any replay.
    EXPECT_NE(recorded.front(), recorded.back());
    for (size_t frame = 1; frame < recorded.size(); ++frame)  // the first was partly drawn before the start
        ASSERT_TRUE(replayed.seen[frame] == recorded[frame]) << "frame " << frame;
}

INSTANTIATE_TEST_SUITE_P(Movies, EachMachinesMovie, testing::Values("key_trail.gba", "key_shades.gb"));

TEST_F(Movies, AnIdleMovieIsItsVersionAndItsLength) {
    open();
    recordIdleMovie("idle.movie");
    const Bytes file = folder.read("idle.movie");
    ASSERT_EQ(file.size(), 12u);
    EXPECT_EQ(loadLe<u32>(&file[0]), 1u);
    // Ten frames were run, and a count from 8 to 12 is accepted.
    EXPECT_NEAR(loadLe<u32>(&file[4]), 10, 2);
    EXPECT_TRUE(fs::exists(folder / "idle.tm0"));
}

TEST_F(Movies, OneAtATimeAndOnlyWithAGame) {
    const auto anyMayStart = [] {
        return isEnabled(ToolsRecordMovieStartRecording) || isEnabled(ToolsPlayMovieStartPlaying);
    };
    start();
    EXPECT_FALSE(anyMayStart());
    open();
    choose(ToolsRecordMovieStartRecording, "a");
    EXPECT_FALSE(anyMayStart());
    send(ToolsRecordMovieStopRecording);
    // Playback must find the state of a.tmv even when the case of its name differs.
    fs::rename(folder / "a.tm0", folder / "A.TM0");
    choose(ToolsPlayMovieStartPlaying, "a.tmv");
    // This also shows that playback began: had the state not been found, a movie could be started
    // again.
    EXPECT_FALSE(anyMayStart());
    send(ToolsPlayMovieStopPlaying);
    EXPECT_TRUE(anyMayStart());
}

TEST_F(Movies, AFailedStartLeavesTheOldMovieAndItsState) {
    open();
    folder.write("old.tmv", "an earlier movie");
    // A folder in the place of the state file makes that file impossible to open, and the old
    // movie must not have been emptied by then.
    fs::create_directory(folder / "old.tm0");
    choose(ToolsRecordMovieStartRecording, "old.tmv");
    expectCannotOpen("old.tm0");
    EXPECT_EQ(asText(folder.read("old.tmv")), "an earlier movie");

    // The link points into a folder that does not exist, so this time the movie cannot be opened
    // and the old state must survive.
    fs::create_symlink("nowhere/lost.tmv", folder / "lost.tmv");
    folder.write("lost.tm0", "an earlier state");
    choose(ToolsRecordMovieStartRecording, "lost.tmv");
    expectCannotOpen("lost.tmv");
    EXPECT_EQ(asText(folder.read("lost.tm0")), "an earlier state");

    // The state of this movie would be own.tm0, the movie's own name but for its case, so the
    // start is refused.
    choose(ToolsRecordMovieStartRecording, "own.TM0");
    expectCannotOpen("own.TM0");
}

TEST_F(Movies, PlaybackNeedsVersionOneAndTheStartState) {
    open();
    // The number 2 in four bytes, lowest first. There is no next.tm0 either, yet the version is
    // the one complaint.
    folder.write("next.tmv", Bytes{2, 0, 0, 0});
    choose(ToolsPlayMovieStartPlaying, "next.tmv");
    EXPECT_THAT(takeBoxes(), ElementsAre("Unsupported movie version 2."));

    recordIdleMovie("a");
    fs::rename(folder / "a.tmv", folder / "b.tmv");
    choose(ToolsPlayMovieStartPlaying, "b.tmv");
    expectCannotOpen("b.tm0");
}

TEST_F(Movies, TheWarningComesOnceEvenWhenItIsCancelled) {
    // open() is not used here, since it marks the warning as already shown.
    start();
    openGame("key_trail.gba");
    confirmBoxes = false;
    send(ToolsPlayMovieStartPlaying);
    EXPECT_THAT(takeBoxes(), ElementsAre(StartsWith("Playing a movie will load a save state")));
    // The second attempt goes straight to the file dialog, which is dismissed.
    onDialog<QDialog>(&QDialog::reject);
    send(ToolsPlayMovieStartPlaying);
    EXPECT_THAT(takeBoxes(), IsEmpty());
}

}  // namespace
