// The whole application inside the test's process: off screen, unpaced, without a sound device, and with a scratch
// folder as both its settings folder and its current folder. Frames run only when the test says so, and modal dialogs
// are answered for it.
#pragma once

#include "platform/ini_file.h"
#include "shell/main_wnd.h"
#include "shell/tmb.h"
#include "support/scratch_folder.h"
#include "support/tools.h"

#include <QMessageBox>
#include <deque>
#include <gmock/gmock.h>

// For a test that needs widgets and nothing else.
void startOffscreenQt();

class ShellFixture : public testing::Test {
protected:
    ShellFixture();
    ~ShellFixture() override;

    // Starts the application, or starts it again, after adding `preferences` ("video=1\nfilter=8") to its settings.
    void start(std::string_view preferences = {});
    void stop();
    virtual void connect(TMB&) {}

    // Copies a built cartridge into the folder and opens the copy, whose path it gives.
    Path openGame(const Path& cartridge);
    void runFrames(int count);  // about that many; none while the game may not run

    std::string storedSetting(std::string_view key) const;

    // The texts of the message boxes since the last call. Any that are left at the end fail the test.
    std::vector<std::string> takeBoxes() { return std::exchange(boxes_, {}); }

    // Says what the user does in the next modal dialog that is no message box; `act` must close it.
    template <class Dialog> void onDialog(std::function<void(Dialog&)> act) {
        dialogActs_.push_back([act](QDialog& shown) {
            if (auto* dialog = dynamic_cast<Dialog*>(&shown))
                return act(*dialog);
            refuse(shown);
        });
    }

    // Types the path into the next file dialog, after choosing that type (from 1), and confirms.
    void onFileDialog(const Path& path, int filterIndex = 0);

    ScratchFolder folder;
    bool confirmBoxes = true;  // OK and Yes, or Cancel and No

private:
    class DialogWatch;

    static void refuse(QDialog& dialog);
    void answer(QDialog& dialog);

    Path previousFolder_;
    std::vector<std::string> boxes_;
    std::deque<std::function<void(QDialog&)>> dialogActs_;
    std::unique_ptr<DialogWatch> watch_;
    std::optional<TMB> application_;
};
