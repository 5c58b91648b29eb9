// The Tools menu's recordings and movies, and Rewind.
#include "commands/menus.h"
#include "dialogs/avi_codec_dlg.h"
#include "platform/paths.h"
#include "shell/config_store.h"
#include "shell/file_dlg.h"
#include "shell/language.h"
#include "shell/main_wnd.h"
#include "shell/message_box.h"
#include "shell/record/movies.h"
#include "shell/record/recordings.h"

namespace {

// chooseRecording both reads and writes folderKey, so the user's last folder is found again only
// while the key stays the same.
struct RecordingKind {
    Message title;
    Message filter;
    const char* extension;
    const char* folderKey;
};

constexpr RecordingKind kWav{Message::SelectWaveName, Message::WaveFilter, ".wav", "soundRecordDir"};
constexpr RecordingKind kAvi{Message::SelectAviName, Message::AviFilter, ".avi", "aviRecordDir"};
constexpr RecordingKind kMovie{Message::SelectMovieName, Message::MovieFilter, ".tmv", "movieRecordDir"};

// Starts in the folder stored under the kind's key, with the ROM's own folder as the default, and
// returns an empty optional when chooseFile gives no path.
std::optional<Path> chooseRecording(const RecordingKind& kind, bool save) {
    const Path folder = pathFromSetting(configReadString(kind.folderKey, tmb->romBaseName.parent_path().native()));
    auto path = chooseFile(tmb->mainWindow.get(), {.title = loadResString(kind.title),
                                                   .filter = loadResFilter(kind.filter),
                                                   .extensions = {kind.extension},
                                                   .folder = folder,
                                                   .save = save});
    // Only a save moves the remembered folder: saving /a/b/run.tmv stores /a/b under
    // movieRecordDir, while opening a movie for playback leaves that setting alone.
    if (path && save)
        configWriteString(path->parent_path().native(), kind.folderKey);
    return path;
}

void recordWav() {
    if (const auto path = chooseRecording(kWav, true))
        startWavRecording(*path);
}

// The codec is settled before the file is touched, so that Cancel costs no earlier recording.
void recordAvi() {
    const auto path = chooseRecording(kAvi, true);
    if (!path)
        return;
    // The dialog object has to outlive exec, because the codec is read from it afterwards.
    AviCodecDlg dialog(tmb->mainWindow.get());
    if (dialog.exec() == QDialog::Accepted)
        startAviRecording(*path, dialog.codec());
    else
        hostErrorBox(Message::CannotCreateAviVideo);
}

void recordMovie() {
    if (const auto path = chooseRecording(kMovie, true))
        startMovieRecording(*path);
}

void playMovie() {
    // std::exchange returns the old flag and sets it at once, so the question about saves comes up
    // only the first time, and before the file dialog.
    if (!std::exchange(tmb->moviePlayWarningShown, true) && !confirmAction(Message::MovieErasesSaves))
        return;
    if (const auto path = chooseRecording(kMovie, false))
        startMoviePlayback(*path);
}

// Shared by the rows that start recording and playback, so neither can begin while it or the other
// is under way.
bool movieMayStart() {
    return gameRunning() && !tmb->movieRecordingOn && !tmb->moviePlaybackOn;
}

// Does not look at how full the ring is, but relies on the row's condition that a game runs and
// filled() is above 0. The repaint follows the step so that the window shows the state gone back
// to.
void rewindGame() {
    tmb->rewindRing.stepBack(tmb->coreDriver);
    tmb->repaint();
}

}  // namespace

CommandRows recordMenuRows() {
    using enum Command;
    return {
        {ToolsRecordSoundStartRecording, recordWav, [] { return !tmb->wavRecordingOn; }},
        {ToolsRecordSoundStopRecording, stopWavRecording, [] { return tmb->wavRecordingOn; }},
        {ToolsRecordAVIStartRecording, recordAvi, [] { return gameRunning() && !tmb->aviRecordingOn; }},
        {ToolsRecordAVIStopRecording, stopAviRecording, [] { return tmb->aviRecordingOn; }},
        {ToolsRecordMovieStartRecording, recordMovie, movieMayStart},
        {ToolsRecordMovieStopRecording, stopMovieRecording, [] { return tmb->movieRecordingOn; }},
        {ToolsPlayMovieStartPlaying, playMovie, movieMayStart},
        {ToolsPlayMovieStopPlaying, stopMoviePlayback, [] { return tmb->moviePlaybackOn; }},
        {ToolsRewind, rewindGame, [] { return gameRunning() && tmb->rewindRing.filled() > 0; }},
    };
}
