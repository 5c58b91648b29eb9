// Tools > GDB with a real debugger: the window waits for it, hands it an empty Advance, and stays alive while the
// debugger loads, runs and stops the program.

#include "commands/command_fixture.h"
#include "dialogs/controls.h"
#include "dialogs/gdb_dialogs.h"
#include "gba/debug/sockets.h"
#include "gba/debug/stub.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

using enum Command;

namespace {

// Commands for the debugger, with PORT replaced before use. The three prints are numbered $1 to $3
// in its output: the first is 1 if the stop is exactly at mixThumb, the last is 1 if the program
// was interrupted within 16 bytes of the start of finish. The continue after the second delete has
// no breakpoint left to end it, so it lasts until the window breaks in.
constexpr const char* kSession = R"(set pagination off
set confirm off
target remote 127.0.0.1:PORT
load
break main
continue
break mixThumb
continue
print $pc == (int)mixThumb
delete
break finish
continue
print/x result.checksum
delete
continue
print $pc >= (int)finish && $pc < (int)finish + 16
detach
)";

// A test queues the dialogs' answers with expectDebugger, sends the command, then calls
// serveUntilTheDebuggerLeaves, which keeps the emulator running while the debugger works in its
// own process.
class GdbMenu : public CommandFixture {
protected:
    QProcess gdb;
    QString port;

    // Answers the two dialogs; the debugger starts once the port is known.
    void expectDebugger() {
        onDialog<GDBPortDlg>([](GDBPortDlg& dialog) {
            findControl<QLineEdit>(dialog, 1217)->setText("0");  // any free port
            dialog.accept();
        });
        onDialog<GDBWaitingDlg>([this](GDBWaitingDlg& dialog) {
            // A debugger that never comes fails the test instead of holding it in the wait.
            QTimer::singleShot(30'000, &dialog, &QDialog::reject);
            // The label shows the port actually bound, which the script needs because 0 was asked
            // for.
            port = findControl<QLabel>(dialog, 1217)->text();
            QString script = kSession;
            script.replace("PORT", port);
            folder.write("session.gdb", script.toStdString());
            // Errors and normal output arrive in one stream, so a single readAll gets both.
            gdb.setProcessChannelMode(QProcess::MergedChannels);
            // With -batch the debugger exits at the end of the script, which ends the serving
            // loop. -nx keeps the user's own start-up files out, and -iex applies its setting
            // before the program file is read.
            gdb.start("gdb-multiarch", {"-q", "-batch", "-nx", "-iex", "set osabi none", "-x",
                                        QString::fromStdString((folder / "session.gdb").string()),
                                        QString::fromStdString(cartridgePath("debuggee.elf").string())});
        });
    }

    // Runs the idle loop as the window would, and breaks in once the game has run free for a while.
    void serveUntilTheDebuggerLeaves() {
        QElapsedTimer clock;
        clock.start();
        int freePasses = 0;
        // The time limit ends the loop even if the debugger hangs.
        while (gdb.state() != QProcess::NotRunning && clock.elapsed() < 60'000) {
            QCoreApplication::processEvents();
            tmb->OnIdle();
            // Counts passes in a row without a stop: 150 free passes followed by a breakpoint
            // start again from 0.
            freePasses = gbaDebuggerStopped ? 0 : freePasses + 1;
            // Testing for exactly 200 sends the break once in each free run, not on every later
            // pass.
            if (freePasses == 200 && gbaDebugStubSocket)
                send(ToolsDebugGDBBreak);
        }
        gdb.waitForFinished(1000);
    }
};

TEST_F(GdbMenu, ADebuggerLoadsAndRunsAProgramInTheWindow) {
    start();
    expectDebugger();
    send(ToolsDebugGDB);
    // Without a connection the rest would have nothing to serve, so the test ends here.
    ASSERT_TRUE(gbaDebugStubSocket);
    EXPECT_NE(port, "0");  // the real port
    // The machine is held from the moment of connection until the debugger lets it continue.
    EXPECT_TRUE(gbaDebuggerStopped);
    EXPECT_FALSE(isEnabled(ToolsDebugGDB));
    EXPECT_TRUE(isEnabled(ToolsDebugGDBDisconnect));

    serveUntilTheDebuggerLeaves();
    const std::string out = QString::fromUtf8(gdb.readAll()).toStdString();
    EXPECT_THAT(out, testing::HasSubstr("Breakpoint 1, main ()"));
    EXPECT_THAT(out, testing::HasSubstr("$1 = 1\n"));
    EXPECT_THAT(out, testing::HasSubstr("$2 = 0xace59fa4\n"));
    EXPECT_THAT(out, testing::HasSubstr("SIGTRAP"));   // Break into GDB
    EXPECT_THAT(out, testing::HasSubstr("$3 = 1\n"));  // in the endless loop, where it stood
    EXPECT_THAT(out, testing::HasSubstr("detached"));
    // Detaching lets the program run on instead of closing it.
    EXPECT_TRUE(emulationActive);
    EXPECT_FALSE(gbaDebuggerStopped);

    send(ToolsDebugGDBDisconnect);
    EXPECT_FALSE(gbaDebugStubSocket);
    EXPECT_TRUE(isEnabled(ToolsDebugGDB));
}

TEST_F(GdbMenu, GivingUpTheWaitFreesThePort) {
    start();
    QString shown;
    onDialog<GDBPortDlg>([](GDBPortDlg& dialog) {
        findControl<QLineEdit>(dialog, 1217)->setText("0");
        dialog.accept();
    });
    onDialog<GDBWaitingDlg>([&](GDBWaitingDlg& dialog) {
        shown = findControl<QLabel>(dialog, 1217)->text();
        dialog.reject();
    });
    send(ToolsDebugGDB);
    EXPECT_FALSE(gbaDebugStubSocket);
    // Listening on the same port succeeds only if the abandoned wait has closed its own listener.
    // This one lives to the end of the test and so keeps the port taken for the second attempt.
    const DebuggerListener again = listenForDebugger(shown.toUShort(), Reach::ThisMachine);
    EXPECT_TRUE(again.socket);

    // No waiting dialog is expected this time, since binding fails first.
    onDialog<GDBPortDlg>([&](GDBPortDlg& dialog) {  // while that port is taken
        findControl<QLineEdit>(dialog, 1217)->setText(shown);
        dialog.accept();
    });
    send(ToolsDebugGDB);
    EXPECT_THAT(takeBoxes(), testing::ElementsAre("Error binding socket. Port probably in use."));
}

TEST_F(GdbMenu, APortBeyondSixteenBitsWrapsRound) {
    start();
    QString shown;
    onDialog<GDBPortDlg>([](GDBPortDlg& dialog) {
        // A port has 16 bits: 70000 - 65536 = 4464, the number the waiting dialog must show.
        findControl<QLineEdit>(dialog, 1217)->setText("70000");
        dialog.accept();
    });
    onDialog<GDBWaitingDlg>([&](GDBWaitingDlg& dialog) {
        shown = findControl<QLabel>(dialog, 1217)->text();
        dialog.reject();
    });
    send(ToolsDebugGDB);
    EXPECT_EQ(shown, "4464");
}

TEST_F(GdbMenu, LoadAndWaitRefusesAnEightBitGame) {
    start();
    std::filesystem::copy_file(cartridgePath("sums.gb"), folder / "sums.gb");
    onFileDialog(folder / "sums.gb");
    // Just the file dialog has an answer queued: the refusal is expected before any port is asked
    // for.
    send(ToolsDebugGDBLoad);
    EXPECT_THAT(takeBoxes(), testing::ElementsAre("Error: not a GBA image."));
    EXPECT_FALSE(emulationActive);
    EXPECT_FALSE(gbaDebugStubSocket);
}

// Counts the frames reported to it. The program is given its address, so it must be removed before
// it goes out of scope.
struct FrameTally : IUpdateListener {
    void Refresh() override { ++frames; }
    int frames = 0;
};

TEST_F(GdbMenu, NextFrameAdvancesAPausedGameByOneFrame) {
    start();
    openGame("stopwatch.gba");
    runFrames(2);
    tmb->emulationPaused = true;
    FrameTally tally;
    tmb->addFrameListener(&tally);
    send(ToolsNextFrame);
    // Ten passes leave room for surplus frames to show up in the tally, should the pause not
    // return after the first.
    for (int pass = 0; pass < 10; ++pass)
        tmb->OnIdle();
    tmb->removeFrameListener(&tally);
    EXPECT_EQ(tally.frames, 1);
    EXPECT_TRUE(tmb->emulationPaused);
}

}  // namespace
