// Sound and AVI recordings from the Tools menu, judged by sox, MediaInfo and ImageMagick; and Rewind.
#include "commands/command_fixture.h"
#include "common/output_format.h"
#include "common/screenshot.h"
#include "common/sound_settings.h"
#include "common/wave_file.h"
#include "dialogs/avi_codec_dlg.h"
#include "dialogs/controls.h"
#include "shell/record/avi_write.h"
#include "support/avi_reader.h"

#include <QRadioButton>
#include <csignal>
#include <sys/resource.h>

using enum Command;
using testing::ElementsAre;
using testing::StartsWith;

namespace {

// While it lives, no file grows beyond that size.
class FullDisk {
public:
    // Only the soft limit drops. The size holds for the whole process, so every file that the test
    // itself writes while the object lives is bound by it too.
    explicit FullDisk(rlim_t size) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        // Keeping the hard limit is what lets the destructor raise the soft one again without
        // privileges.
        const rlimit limit{size, before_.rlim_max};
        // A write past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with EFBIG, so the recorder sees an ordinary error as on a full
        // disk. The destructor leaves the signal ignored.
        std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_;
};

// Drives the Tools menu's recording commands on a running cartridge. Each start helper queues its
// dialog answers before it sends the command, because the command opens the dialogs at once.
class Recording : public CommandFixture {
protected:
    // Automatic frame skipping is off so that the host's speed cannot change which frames are
    // drawn. `preferences` may hold several lines. The thirty frames run before any recording
    // starts.
    void play(const Path& cartridge, const std::string& preferences = {}) {
        start("autoFrameSkip=0\n" + preferences);
        openGame(cartridge);
        runFrames(30);
    }

    // The name is given without an extension, and the recording ends up in "tune.wav".
    void startWav(const Path& name = "tune") {
        onFileDialog(folder / name);
        send(ToolsRecordSoundStartRecording);
    }

    // Two dialogs follow one another, first the file and then the codec, and both answers must be
    // waiting when the command is sent.
    void startAvi(AviCodecDlg::Control codec = AviCodecDlg::kUncompressed) {
        onFileDialog(folder / "film");
        onDialog<AviCodecDlg>([codec](AviCodecDlg& dialog) {
            findControl<QRadioButton>(dialog, codec)->click();
            dialog.accept();
        });
        send(ToolsRecordAVIStartRecording);
    }

    // The number that the cartridge "frame_count" shows as its colour.
    static int numberIn(const Bytes& bgr) { return bgr[2] >> 3 | bgr[1] >> 3 << 5 | bgr[0] >> 3 << 10; }
    // Only the first pixel is read. Blue 0, green 8 and red 16 give 16 >> 3 = 2 and 1 << 5 = 32,
    // so frame 34. With five bits a colour the number has fifteen bits.
    static int numberShown() { return numberIn(bitmapRows(captureFrame(240, 160))); }

    // The file that startAvi() makes: it answers the dialog with "film", and the extension is
    // added.
    const Path film = folder / "film.avi";
};

TEST_F(Recording, AWavHoldsTheCartridgesToneAndIsFinishedAtExit) {
    play("frame_count.gba", "soundQuality=2");
    startWav();
    EXPECT_EQ(storedSetting("soundRecordDir"), folder.path());
    runFrames(60);
    // The program ends with the recording still running; no stop command is sent. The lengths that
    // soxi reads below must therefore have been completed on the way out.
    stop();

    EXPECT_EQ(runCommand("soxi -r tune.wav").output, "22050\n");
    // Sixty frames at 59.73 a second last 1.005 seconds.
    EXPECT_NEAR(std::stod(runCommand("soxi -D tune.wav").output), 1, 0.1);
    // The left channel's spectrum comes as lines of frequency and strength on the error output.
    // Sorted by strength, the last line is the loudest, and stod() reads just the frequency at its
    // start.
    const auto peak = runCommand("sox tune.wav -n remix 1 stat -freq 2>&1 | grep '^[0-9]' | sort -g -k2 | tail -n 1");
    // The spectrum has 4096 points, so at 22,050 Hz its steps are 5.4 Hz wide and the peak may lie
    // one step off the true tone.
    EXPECT_NEAR(std::stod(peak.output), 440, 6);
}

// "Record" follows its first item, "Start sound recording...", yet stays open to the item that stops the recording.
TEST_F(Recording, TheRecordSubmenuStaysOpenWhileASoundRecordingRuns) {
    play("square_tone.gba");
    // The signal is sent by hand, as no menu really opens here, and before the state is read, so
    // that whatever updates the items on opening has run.
    const auto recordEnabled = [] {
        for (QMenu* menu : tmb->mainWindow->mainMenu().findChildren<QMenu*>())
            for (const QAction* item : menu->actions())
                if (item->menu() && item->text() == "Record") {
                    emit menu->aboutToShow();
                    return item->isEnabled();
                }
        ADD_FAILURE() << "no Record submenu";
        return false;
    };
    EXPECT_TRUE(recordEnabled());
    startWav();
    ASSERT_TRUE(tmb->wavRecordingOn);
    EXPECT_FALSE(isEnabled(ToolsRecordSoundStartRecording));
    EXPECT_TRUE(recordEnabled());
    send(ToolsRecordSoundStopRecording);
}

TEST_F(Recording, AWavThatCannotBeMadeOrWrittenEndsWithAnError) {
    play("frame_count.gba");
    std::filesystem::create_directory(folder / "gone");
    startWav("gone/tune");
    // remove() throws for a folder that is not empty, so this also shows that starting the
    // recording has not made the file yet. The error comes only when the frames below bring sound.
    std::filesystem::remove(folder / "gone");
    runFrames(4);
    EXPECT_THAT(takeBoxes(), ElementsAre("Error creating file " + (folder / "gone/tune.wav").string()));

    startWav();
    // The limit comes after the start. Sound at the default quality takes some 2,900 bytes a
    // frame, so the thirty frames pass 20,000 bytes after about seven.
    const FullDisk disk(20'000);
    runFrames(30);
    // One box for thirty frames: the first failed write ends the recording, and the later frames
    // do not try again.
    EXPECT_THAT(takeBoxes(), ElementsAre(StartsWith("Error creating file")));
    EXPECT_FALSE(isEnabled(ToolsRecordSoundStopRecording));
    const Bytes file = folder.read("tune.wav");
    // The header is 46 bytes long and its last four, from offset 42, hold the length of the sound.
    // They must match what reached the disk, not what was meant to be written.
    EXPECT_EQ(loadLe<u32>(&file.at(42)) + 46, file.size());
}

TEST_F(Recording, AviFramesEqualTheScreenshotInBothCodecsAndEveryPixelFormat) {
    play("keepsake.gba", "soundQuality=2");
    // This one picture is the measure for all six films, so the cartridge has to show a still
    // image.
    const RgbPicture screenshot = captureFrame(240, 160);

    for (const OutputFormat format : {kFormat32, kFormat565, OutputFormat{32, 3, 11, 19}}) {
        for (const auto codec : {AviCodecDlg::kUncompressed, AviCodecDlg::kPng}) {
            setOutputFormat(format);
            // Two frames run in the new format before the film starts, so that its pictures are
            // not left over from the old one.
            runFrames(2);
            // With the last round's film gone, a recording that fails to start cannot pass on the
            // old file.
            std::filesystem::remove(film);
            startAvi(codec);
            runFrames(7);
            send(ToolsRecordAVIStopRecording);

            const bool png = codec == AviCodecDlg::kPng;
            const AviContents avi = readAvi(film);
            // Seven frames run, and one may fall to the start of the recording.
            ASSERT_GE(avi.frames.size(), 6u);
            EXPECT_EQ(mediaInfo(film, "Video;%Format% %Width%x%Height% %FrameRate% %FrameCount%"),
                      formatText("%s 240x160 59.728 %zu", png ? "PNG" : "RGB", avi.frames.size()));
            EXPECT_EQ(mediaInfo(film, "Audio;%Format% %Channels% %SamplingRate% %BitDepth%"), "PCM 2 22016 16");

            folder.write("frame", avi.frames.back());
            // An uncompressed AVI frame has blue first and its bottom row first, hence bgr: and
            // -flip. A PNG frame is a complete file that needs neither.
            const auto decoded = runCommand(png ? "convert png:frame -depth 8 rgb:-"
                                                : "convert -size 240x160 -depth 8 bgr:frame -flip rgb:-");
            EXPECT_TRUE(decoded.output == asText(screenshot.pixels)) << format.redShift << ", PNG " << png;
        }
    }
}

TEST_F(Recording, SkippedFramesRepeatAndRepaintsDropNothing) {
    // Three frames in four are not drawn, so the film must fill their places with the last drawn
    // picture.
    play("frame_count.gba", "frameSkip=3");
    startAvi();
    for (int round = 0; round < 60; ++round) {
        runFrames(4);
        // A repaint between frames shows the same picture again and must neither add a frame to
        // the film nor take one away.
        tmb->repaint();
    }
    send(ToolsRecordAVIStopRecording);

    const AviContents avi = readAvi(film);
    ASSERT_GT(avi.frames.size(), 300u);
    // Numbers run like 40, 40, 40, 40, 44, 44, so each frame is 4 above the one four places back.
    // One picture too many or too few shifts the run and breaks this. The first four frames are
    // not judged, as the film may start within a run.
    for (size_t frame = 8; frame < avi.frames.size(); ++frame)
        ASSERT_EQ(numberIn(avi.frames[frame]), numberIn(avi.frames[frame - 4]) + 4) << frame;
    EXPECT_NEAR(std::stod(mediaInfo(film, "Audio;%Duration%")) / std::stod(mediaInfo(film, "Video;%Duration%")), 1,
                0.01);
    // On average the film holds one block of sound for each picture, the repeated ones included.
    EXPECT_NEAR(avi.sound.size() / (1.0 * soundBlockBytes() * avi.frames.size()), 1, 0.01);
}

TEST_F(Recording, AnAvisPictureAndSoundEndWithinAFrameAtEitherMachinesFrameRate) {
    // Both draw a frame every 70,224 cycles of a 4,194,304 Hz clock; the sound follows the same clock.
    constexpr double kFrameRate = 4'194'304.0 / 70'224;
    // About 16.743 ms, so that 600 frames last some 10,046 ms.
    constexpr double kFrameMs = 1000 / kFrameRate;
    for (const char* cartridge : {"frame_count.gba", "carnival.gb"}) {
        play(cartridge);
        std::filesystem::remove(film);
        startAvi();
        runFrames(600);
        send(ToolsRecordAVIStopRecording);

        const int frames = std::stoi(mediaInfo(film, "Video;%FrameCount%"));
        const double videoMs = std::stod(mediaInfo(film, "Video;%Duration%"));
        const double soundMs = std::stod(mediaInfo(film, "Audio;%Duration%"));
        EXPECT_NEAR(std::stod(mediaInfo(film, "Video;%FrameRate%")), kFrameRate, 0.001) << cartridge;
        EXPECT_NEAR(frames, 600, 5) << cartridge;
        EXPECT_NEAR(videoMs, frames * kFrameMs, 1) << cartridge;
        // The sound may end up to one frame before or after the picture.
        EXPECT_NEAR(soundMs, videoMs, kFrameMs) << cartridge;
        EXPECT_GT(std::stod(mediaInfo(film, "Audio;%StreamSize%")), 0) << cartridge;
    }
}

// A player that took the sound for 44,100 samples a second would end it 90 ms, over five frames, before the picture.
TEST_F(Recording, AMinuteOfAviKeepsPictureAndSoundWithinAFrameOnEitherMachine) {
    constexpr double kFrameMs = 1000 * 70'224 / 4'194'304.0;
    // 3600 frames last 60.3 seconds.
    constexpr u32 kFrames = 3600;
    for (const char* cartridge : {"frame_count.gba", "carnival.gb"}) {
        // Nine frames in ten repeat the picture before them, which keeps the file small and quick to write.
        play(cartridge, "frameSkip=9\ngbFrameSkip=9");
        std::filesystem::remove(film);
        startAvi(AviCodecDlg::kPng);
        // The film's own frame count ends the loop, since the repeated pictures count too. A
        // recording that ends early drops the writer, which stops the loop as well, and the count
        // below then fails.
        while (tmb->aviWriter && tmb->aviWriter->file().header().frames < kFrames)
            tmb->OnIdle();
        send(ToolsRecordAVIStopRecording);

        const int frames = std::stoi(mediaInfo(film, "Video;%FrameCount%"));
        EXPECT_NEAR(frames, kFrames, 10) << cartridge;
        EXPECT_EQ(mediaInfo(film, "Audio;%SamplingRate%"), "44032") << cartridge;
        const double videoMs = std::stod(mediaInfo(film, "Video;%Duration%"));
        EXPECT_NEAR(videoMs, frames * kFrameMs, 1) << cartridge;
        EXPECT_NEAR(std::stod(mediaInfo(film, "Audio;%Duration%")), videoMs, kFrameMs) << cartridge;
    }
}

TEST_F(Recording, AnAvisSoundStartsWithItsFirstFrameWheneverTheRecordingBegins) {
    // A frame of the Advance lasts 280,896 ticks of its 2^24 Hz clock, and the mixer makes 172 samples every 65,536
    // ticks.
    constexpr double kSamplesPerFrame = 280'896 * 172 / 65'536.0;
    std::vector<double> leads;  // of the film's first sample over the start of its first frame, in samples
    // The different counts let the film begin at different points of that shift.
    for (const int passes : {40, 41, 45}) {
        start("autoFrameSkip=0");
        openGame("frame_count.gba");
        std::filesystem::remove(folder / "tune.wav");
        startWav();  // all the sound from the game's start, but for the block that opens the file
        for (int pass = 0; pass < passes; ++pass)
            tmb->OnIdle();
        std::filesystem::remove(film);
        startAvi();
        runFrames(60);
        send(ToolsRecordAVIStopRecording);
        send(ToolsRecordSoundStopRecording);

        // The film's sound is the end of the tune, which numbers the samples since the game began.
        const AviContents avi = readAvi(film);
        const Bytes tune = folder.read("tune.wav");
        // The film's sound must be shorter than the tune's, or the comparison would read past the
        // tune's start and the subtraction below would wrap.
        ASSERT_GT(tune.size(), kWaveHeaderSize + avi.sound.size());
        EXPECT_TRUE(std::equal(avi.sound.rbegin(), avi.sound.rend(), tune.rbegin())) << passes;
        // The samples of the tune that come before the film's first one.
        const size_t firstSample = (tune.size() - kWaveHeaderSize - avi.sound.size()) / kBytesPerStereoSample;
        // The first picture shows its frame number, which times the samples per frame gives the
        // place where its sound should start.
        leads.push_back(firstSample - numberIn(avi.frames.front()) * kSamplesPerFrame);
    }
    // The tune lacks its opening block, which moves all leads by the same amount. So they are
    // compared with each other and not with zero; two samples are left for rounding.
    EXPECT_THAT(leads, testing::Each(testing::DoubleNear(leads.front(), 2)));
}

// The chunk that follows the `nth` chunk header called `name`.
const u8* chunkOf(const Bytes& file, std::string_view name, int nth = 1) {
    size_t at = asText(file).find(name);
    for (int found = 1; found < nth; ++found)
        at = asText(file).find(name, at + name.size());
    // A chunk header is a four-letter name and a four-byte length, so the data begin eight bytes
    // after the name.
    return &file.at(at + 8);
}

TEST_F(Recording, AnAviDeclaresTheSoundRateThatTheMixerReallyMakes) {
    // At 2^24 clock ticks a second the mixer makes 172, 86 or 43 samples every 65,536 ticks: 256 times that a second.
    constexpr u32 kPictureBytesPerSecond = 6'880'609;  // 115,200 a frame at 4,194,304 / 70,224 frames, rounded up
    const struct {
        int quality;
        u32 rate;
    } cases[] = {{1, 44032}, {2, 22016}, {4, 11008}};
    for (const auto& row : cases) {
        play("frame_count.gba", formatText("soundQuality=%d", row.quality));
        std::filesystem::remove(film);
        startAvi();
        runFrames(2);
        send(ToolsRecordAVIStopRecording);

        const Bytes file = readFile(film).value();
        // The main header's second field is the highest data rate: picture plus sound at 4 bytes
        // per stereo sample. At quality 1 that is 6,880,609 + 176,128 = 7,056,737.
        EXPECT_EQ(loadLe<u32>(chunkOf(file, "avih") + 4), kPictureBytesPerSecond + 4 * row.rate);
        // The picture's stream comes first, so the second "strh" and the second "strf" are the
        // sound's.
        const u8* stream = chunkOf(file, "strh", 2);
        ASSERT_EQ(asText(ByteView(stream, 4)), "auds");
        // Scale and rate of the stream: their quotient is the samples per second, here 4 × 44,032
        // / 4 for quality 1.
        EXPECT_EQ(loadLe<u32>(stream + 20), 4u);
        EXPECT_EQ(loadLe<u32>(stream + 24), 4 * row.rate);
        const u8* format = chunkOf(file, "strf", 2);
        // The wave format repeats the sample rate and then gives the bytes per second. Players may
        // go by either header, so both must agree.
        EXPECT_EQ(loadLe<u32>(format + 4), row.rate);
        EXPECT_EQ(loadLe<u32>(format + 8), 4 * row.rate);
        EXPECT_EQ(mediaInfo(film, "Audio;%SamplingRate%"), std::to_string(row.rate));
    }
}

TEST_F(Recording, AnAviOutlivesItsGameUntilThePictureChangesSize) {
    // With the sound off the film gets no audio stream, which is why the audio count at the end is
    // empty.
    play("frame_count.gba", "soundOff=1");
    startAvi();
    runFrames(4);
    send(FileClose);
    EXPECT_TRUE(isEnabled(ToolsRecordAVIStopRecording));
    // The other machine's picture is smaller, and the stream's size is fixed by its first frames,
    // so the write fails and ends the recording.
    openGame("key_shades.gb");
    runFrames(4);

    EXPECT_THAT(takeBoxes(), ElementsAre("Cannot write video frame to AVI file."));
    EXPECT_FALSE(isEnabled(ToolsRecordAVIStopRecording));
    // 240 × 160 pixels of 3 bytes: no frame of the other size has got in.
    EXPECT_THAT(readAvi(film).frames, testing::Each(testing::SizeIs(115200)));
    EXPECT_EQ(mediaInfo(film, "General;%VideoCount%,%AudioCount%"), "1,");
}

TEST_F(Recording, CancellingTheCodecRecordsNothing) {
    play("frame_count.gba");
    onFileDialog(film);
    // The file has been chosen by now; refusing the codec must still leave no film behind.
    onDialog<AviCodecDlg>(&QDialog::reject);
    send(ToolsRecordAVIStartRecording);
    EXPECT_THAT(takeBoxes(), ElementsAre(StartsWith("Cannot create video stream in AVI file.")));
    EXPECT_FALSE(isEnabled(ToolsRecordAVIStopRecording) || std::filesystem::exists(film));
}

TEST_F(Recording, AFullDiskEndsAnAviThatCanStillBeRead) {
    play("frame_count.gba");
    startAvi();
    // Three frames of 115,200 bytes take 345,600, and a fourth would need 460,800, so exactly
    // three fit with their sound.
    const FullDisk disk(400'000);
    runFrames(10);
    EXPECT_THAT(takeBoxes(), ElementsAre("Cannot write video frame to AVI file."));
    EXPECT_EQ(readAvi(film).frames.size(), 3u);
}

TEST_F(Recording, RewindGoesBackAnIntervalAtATime) {
    play("frame_count.gba", "rewindTimer=1");
    // Thirty frames are less than the interval of one second, so there is no state to go back to
    // yet.
    EXPECT_FALSE(isEnabled(ToolsRewind));
    while (numberShown() < 150)
        runFrames(1);
    // States are a second, or about sixty frames, apart. From 150 the first step goes to 120 and
    // the next to 60, which uses them up.
    for (const int frame : {120, 60}) {
        send(ToolsRewind);
        // The picture has to be drawn again from the restored state before its number can be read,
        // hence the tolerance as well.
        runFrames(2);
        EXPECT_NEAR(numberShown(), frame, 5);
    }
    EXPECT_FALSE(isEnabled(ToolsRewind));
}

}  // namespace
