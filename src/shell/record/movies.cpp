/*
 * Links movie files to the running game, standing between the pads and the game at each request
 * for buttons. A movie has a start state beside it, which recording writes and playback loads
 * before the frame count goes to 0. `tmb` owns the recorder and the player, and passThroughMovie
 * goes by which of them exists, so the on/off flags must be changed along with them. A failed
 * write ends a recording and the last record ends playback; the pads' own buttons then reach the
 * game again.
 */
#include "shell/record/movies.h"

#include "common/files.h"
#include "platform/paths.h"
#include "shell/game_files.h"
#include "shell/message_box.h"
#include "shell/record/movie_file.h"
#include "shell/tmb.h"

namespace {

constexpr auto kStartStateExtension = ".tm0";

Path startStateOf(Path movie) {
    return findIgnoringCase(movie.replace_extension(kStartStateExtension));
}

// A movie of that name would be its own start state.
bool checkName(const Path& movie) {
    return !equalsIgnoringCase(movie.extension().native(), kStartStateExtension) ||
           refuse(Message::CannotOpenFile, movie);
}

// The recording goes on from the state as it loads, so that nothing a state leaves out can make the replay differ.
bool takeStartState(const Path& state) {
    saveBatteryToFile();  // a load would forget that this is due
    bool taken = false;
    // The state is loaded only if it was written. The collected texts are dropped, because
    // `refuse` below reports the failure once.
    collectErrors([&] { taken = tmb->coreDriver.writeState(state) && tmb->coreDriver.readState(state); });
    return taken || refuse(Message::CannotOpenFile, state);
}

// A movie that could not be replaced still needs the state that it had.
void putBack(const Path& state, const std::optional<Bytes>& contents) {
    std::error_code error;
    // Without earlier contents the new state is removed; the error code keeps a failed removal
    // from throwing.
    if (contents)
        writeFileOrReport(state, *contents);
    else
        std::filesystem::remove(state, error);
}

std::unique_ptr<MovieRecorder> takeRecorder() {
    tmb->movieRecordingOn = false;
    return std::move(tmb->movieRecorder);
}

JoypadBits recorded(JoypadBits buttons) {
    // Gives the game the recorder's buttons, not those asked for. On a second request in one frame
    // they are the ones noted first, which is what a replay will give.
    if (tmb->movieRecorder->record(tmb->movieFrameCount, buttons))
        return tmb->movieRecorder->buttons();
    // The recorder taken out lives until the end of this statement, so its path is still valid
    // during the call.
    hostErrorBox(Message::ErrorCreatingFile, takeRecorder()->path());
    return buttons;
}

void endPlaybackAfterLastRecord() {
    if (!tmb->moviePlayer->ended())
        return;
    stopMoviePlayback();
    hostOnScreenMessage(Message::EndOfMovie);
}

JoypadBits replayed() {
    // Fetched before the check for the end, which may destroy the player.
    const JoypadBits buttons = tmb->moviePlayer->buttonsAt(tmb->movieFrameCount);
    endPlaybackAfterLastRecord();
    return buttons;
}

}  // namespace

void startMovieRecording(const Path& movie) {
    const Path state = startStateOf(movie);
    // Read before takeStartState overwrites the file, so that putBack can restore it.
    const auto earlierState = readFile(state);
    if (!checkName(movie) || !takeStartState(state))
        return;

    // Kept out of `tmb` until its file exists, so a failed start leaves no recording under way.
    auto recorder = std::make_unique<MovieRecorder>();
    if (!recorder->create(movie)) {
        putBack(state, earlierState);
        return hostErrorBox(Message::CannotOpenFile, movie);
    }
    tmb->movieRecorder = std::move(recorder);
    tmb->movieRecordingOn = true;
    tmb->movieFrameCount = 0;
}

void stopMovieRecording() {
    // Null when nothing is being recorded, and then stopping does nothing more.
    const auto recorder = takeRecorder();
    if (recorder && !recorder->finish(tmb->movieFrameCount))
        hostErrorBox(Message::ErrorCreatingFile, recorder->path());
}

void startMoviePlayback(const Path& movie) {
    if (!checkName(movie))
        return;
    auto file = readFile(movie);
    if (!file)
        return hostErrorBox(Message::CannotOpenFile, movie);

    auto player = std::make_unique<MoviePlayer>(std::move(*file));
    if (player->version() != kMovieVersion)
        return hostErrorBox(Message::UnsupportedMovieVersion, player->version());
    // Loading replaces the running game's state, so it waits until the movie has been read and its
    // version accepted.
    if (!reportingFailure(tmb->coreDriver.readState, startStateOf(movie), Message::CannotOpenFile))
        return;

    tmb->moviePlayer = std::move(player);
    tmb->moviePlaybackOn = true;
    tmb->movieFrameCount = 0;
    // A movie without a single record has ended already and stops here, before the game asks for
    // buttons.
    endPlaybackAfterLastRecord();
}

void stopMoviePlayback() {
    tmb->moviePlaybackOn = false;
    tmb->moviePlayer.reset();
}

JoypadBits passThroughMovie(int pad, JoypadBits buttons) {
    // Playback answers every pad with the one recorded stream, whereas a recording listens to the
    // default pad alone.
    if (tmb->moviePlayer)
        return replayed();
    return tmb->movieRecorder && pad == tmb->defaultJoypad ? recorded(buttons) : buttons;
}
