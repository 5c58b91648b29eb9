// The Tools menu's debugging windows over a running game: the disassembly, memory, I/O and log windows.

#include "commands/command_fixture.h"
#include "dialogs/controls.h"
#include "dialogs/debug/disassemble.h"
#include "dialogs/debug/io_viewer.h"
#include "dialogs/debug/logging.h"
#include "dialogs/debug/memory_viewer_dlg.h"
#include "gb/cpu/processor.h"
#include "gba/io_registers.h"
#include "gba/memory.h"
#include "processor/page_table.h"
#include "processor/registers.h"
#include "shell/log.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <ranges>

using enum Command;

namespace {

class DebugWindows : public CommandFixture {
protected:
    // The newest window of that kind.
    template <class Window> static Window* opened() {
        // The loop doesn't stop at the first match, so the last visible one in Qt's list is taken.
        Window* found = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<Window*>(widget); window && window->isVisible())
                found = window;
        return found;
    }

    // The count of top-level widgets must grow, or a window left over from before could pass for
    // the new one. ASSERT can't be used in a function that returns a value, hence the EXPECTs.
    template <class Window> static Window* open(Command command) {
        const auto before = QApplication::topLevelWidgets().size();
        send(command);
        EXPECT_GT(QApplication::topLevelWidgets().size(), before);
        Window* const window = opened<Window>();
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Saves what the window looks like, for a person to judge.
    static void picture(QWidget& window, const std::string& name) {
        window.grab().save(QString::fromStdString((builtFile("tests") / (name + ".png")).string()));
    }

    static void click(QWidget& window, int number) { findControl<QPushButton>(window, number)->click(); }
};

TEST_F(DebugWindows, AByteTypedInTheMemoryViewerReachesTheGame) {
    start();
    openGame("stopwatch.gba");  // counts vertical blanks in the word at 0x02000000
    runFrames(3);
    auto* const window = open<MemoryViewerDlg>(ToolsMemoryViewer);
    window->resize(700, 400);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* const region = findControl<QComboBox>(*window, 1141);
    // Setting the index from code doesn't emit activated, which Qt keeps for choices made by a
    // user, so the signal is sent by hand.
    region->setCurrentIndex(1);
    emit region->activated(1);
    MemoryViewer& viewer = window->viewer();
    EXPECT_EQ(viewer.editor.address(), 0x02000000u);

    // The click is aimed by character cells. A byte takes three, two digits and a space, so 3 * 3
    // leads to the fourth byte of the first line. The extra pixel puts the point inside the cell.
    const int cell = viewer.fontMetrics().horizontalAdvance('0');
    QTest::mouseClick(&viewer, Qt::LeftButton, {}, QPoint(3 + (HexEditor::kHexColumn + 3 * 3) * cell + 1, 4));
    EXPECT_EQ(viewer.editor.editAddress(), 0x02000003u);
    // Two digits complete the byte, and the editing position moves on to the next address.
    QTest::keyClicks(&viewer, "7f");
    EXPECT_EQ(gbaPeek<u8>(0x02000003), 0x7F);
    EXPECT_EQ(findControl<QLineEdit>(*window, 1235)->text(), "0x02000004");

    const u32 before = gbaPeek<u32>(0x02000000);
    runFrames(3);
    const u32 after = gbaPeek<u32>(0x02000000);
    // The typed byte is the highest of a little-endian word. The game goes on counting in the low
    // bytes, so the top stays 0x7F while the word still grows.
    EXPECT_EQ(after >> 24, 0x7Fu);
    EXPECT_GT(after, before);
    picture(*window, "memory_viewer");

    // Once the game has gone, the viewer shows zeros and refuses to write.
    send(FileClose);
    QTest::keyClicks(&viewer, "1");
    EXPECT_EQ(viewer.editor.unitsText(0).substr(0, 3), "00 ");
}

TEST_F(DebugWindows, TheMemoryViewerDumpsAndLoadsRawBytes) {
    start();
    openGame("stopwatch.gba");
    runFrames(1);
    auto* const window = open<MemoryViewerDlg>(ToolsMemoryViewer);
    // Work RAM is 0x40000 bytes long and repeats after its end. Marking both of its ends lets the
    // dump below run across that border.
    for (u32 i = 0; i < 8; ++i) {
        gbaWramRegion[0x3FFF8 + i] = 0xA0 + i;
        gbaWramRegion[i] = 0xB0 + i;
    }
    onDialog<MemoryViewerAddressSize>([](MemoryViewerAddressSize& range) {
        findControl<QLineEdit>(range, 1042)->setText("203fff8");
        // The length is read as hexadecimal, so 10 means 16 bytes.
        findControl<QLineEdit>(range, 1240)->setText("10");
        range.accept();
    });
    onFileDialog(folder / "wram.dmp");
    click(*window, 1127);
    const Bytes dump = folder.read("wram.dmp");
    ASSERT_EQ(dump.size(), 16u);
    EXPECT_EQ(dump[0], 0xA0);  // the last eight bytes of work RAM ...
    EXPECT_EQ(dump[8], 0xB0);  // ... and then its first eight again
    EXPECT_EQ(dump[15], 0xB7);

    // Little-endian, so these two bytes make the half-word 0x1234 in the first register.
    folder.write("io.dmp", Bytes{0x34, 0x12});
    onFileDialog(folder / "io.dmp");
    onDialog<MemoryViewerAddressSize>([](MemoryViewerAddressSize& range) {
        // When loading, the length comes from the file, so its field can't be edited.
        EXPECT_FALSE(findControl<QLineEdit>(range, 1240)->isEnabled());
        findControl<QLineEdit>(range, 1042)->setText("4000000");
        range.accept();
    });
    click(*window, 1238);
    EXPECT_EQ(gbaIoRegion.read<u16>(0), 0x1234u);  // stored as it is, with none of a write's effects
    EXPECT_NE(gbaShadow(io::DISPCNT), 0x1234u);
}

// Every address that no memory answers reads the same word, so a byte put there would show all over the address space
// and in every instruction fetched from it.
TEST_F(DebugWindows, TheMemoryViewerWritesNothingWhereNoMemoryIs) {
    start();
    openGame("stopwatch.gba");
    runFrames(1);
    auto* const window = open<MemoryViewerDlg>(ToolsMemoryViewer);
    HexEditor& editor = window->viewer().editor;
    const u32 unmapped[] = {0x01000000, 0x0F000010, 0x10000000, 0xFFFFFF00};
    for (const u32 address : unmapped) {
        editor.setAddress(address);
        // Each address is tried in three ways: a hexadecimal digit, another at data size 2, and a
        // character in the text column.
        ASSERT_TRUE(editor.click(HexEditor::kHexColumn, 0));
        editor.type('a');
        editor.setDataSize(2);
        editor.click(HexEditor::kHexColumn, 0);
        editor.type('b');
        editor.setDataSize(0);
        editor.click(editor.textColumn(), 0);
        editor.type('c');
    }
    // Loading a file is another way to write, and it has to leave the missing memory alone as
    // well.
    folder.write("unmapped.dmp", Bytes(8, 0x5A));
    onFileDialog(folder / "unmapped.dmp");
    onDialog<MemoryViewerAddressSize>([](MemoryViewerAddressSize& range) {
        findControl<QLineEdit>(range, 1042)->setText("1000000");
        range.accept();
    });
    click(*window, 1238);
    // 0x0D000000 was never typed at; it would give away a write that reached the word shared by
    // the empty addresses.
    for (const u32 address : {0x01000000u, 0x0D000000u, 0x10000000u, 0xFFFFFFFCu})
        EXPECT_EQ(gbaPeek<u32>(address), 0u) << std::hex << address;

    // Memory that is there still takes what is typed.
    editor.setAddress(0x02000000);
    editor.click(HexEditor::kHexColumn, 0);
    editor.type('a');
    // A single digit takes effect at once, in the high half of the byte.
    EXPECT_EQ(gbaPeek<u8>(0x02000000) >> 4, 0xAu);
}

TEST_F(DebugWindows, TheDisassemblerListsAroundTheNextInstructionAndSteps) {
    start();
    openGame("debuggee.elf");
    runFrames(10);
    // Paused, the processor moves only when the window steps it, so addresses read before and
    // after a click can be compared.
    tmb->emulationPaused = true;
    auto* const window = open<Disassemble>(ToolsDisassemble);
    window->resize(700, 500);
    click(*window, 1127);  // Goto R15
    QListWidget* const list = window->list();
    ASSERT_GT(list->count(), 5);
    ASSERT_GE(list->currentRow(), 0);
    // Each row starts with its address in eight digits, so the start of the text tells which
    // instruction is selected.
    EXPECT_TRUE(list->currentItem()->text().startsWith(QString::asprintf("%08x", armNextInsnAddr)));
    EXPECT_EQ(findControl<QLabel>(*window, 1015)->text(), QString::asprintf("%08x", armRegisterFile[15]));

    const u32 next = armNextInsnAddr;
    click(*window, 1019);  // Next
    // Any other address will do, since the instruction may be a branch.
    EXPECT_NE(armNextInsnAddr, next);
    EXPECT_TRUE(list->currentItem()->text().startsWith(QString::asprintf("%08x", armNextInsnAddr)));
    picture(*window, "disassemble");

    findControl<QRadioButton>(*window, 1201)->click();  // THUMB
    findControl<QLineEdit>(*window, 1042)->setText("8000003");
    click(*window, 1143);
    // THUMB instructions lie on even addresses, so the odd one is rounded down from 8000003 to
    // 08000002.
    EXPECT_TRUE(list->item(0)->text().startsWith("08000002"));
    findControl<QLineEdit>(*window, 1042)->setText("zz");  // no address at all
    click(*window, 1143);
    // Text that is no number leaves the listing where it was.
    EXPECT_TRUE(list->item(0)->text().startsWith("08000002"));
}

TEST_F(DebugWindows, TheEightBitDisassemblerFollowsItsProgramCounter) {
    start();
    openGame("sums.gb");
    runFrames(5);
    auto* const window = open<GBDisassemble>(ToolsDisassemble);
    window->resize(600, 450);
    // With automatic update on, the frames that follow refresh the window while the game runs. It
    // is switched off again before the listing is checked.
    findControl<QCheckBox>(*window, 1204)->click();  // automatic update
    runFrames(2);
    QListWidget* const list = window->list();
    ASSERT_GT(list->count(), 3);
    findControl<QCheckBox>(*window, 1204)->click();
    click(*window, 1127);  // Goto PC
    EXPECT_TRUE(list->item(0)->text().startsWith(QString::asprintf("%04x", dmgRegPC)));
    EXPECT_EQ(findControl<QLabel>(*window, 1005)->text(), QString::asprintf("%04x", dmgRegPC));
    picture(*window, "gb_disassemble");
    window->close();
    QApplication::processEvents();
    // A frame would call a closed window that was still registered for updates.
    runFrames(1);                                        // a closed viewer has left the listeners
    EXPECT_FALSE(menuItem(ToolsIOViewer)->isEnabled());  // the Advance alone has that window
}

// Someone reading code away from the program counter keeps the place through Refresh; a new frame, with automatic
// update on, moves the listing to the program counter.
TEST_F(DebugWindows, RefreshListsAgainFromTheSameStartInBothDisassemblers) {
    struct Row {
        const char* game;
        const char* address;  // data memory, where neither program runs
        const char* firstLine;
    };
    for (const Row& row : {Row{"debuggee.elf", "2000000", "02000000"}, Row{"sums.gb", "c000", "c000"}}) {
        SCOPED_TRACE(row.game);
        start();
        openGame(row.game);
        runFrames(3);
        // Both disassemblers are opened through their common base class, so one body serves for
        // both machines.
        auto* const window = open<DisassembleWindow>(ToolsDisassemble);
        window->resize(600, 450);
        findControl<QLineEdit>(*window, 1042)->setText(row.address);
        click(*window, 1143);  // Go
        QListWidget* const list = window->list();
        ASSERT_GT(list->count(), 3);
        ASSERT_TRUE(list->item(0)->text().startsWith(row.firstLine));

        // The program counter has moved on, but automatic update is off, so the listing may change
        // only by the click below.
        runFrames(1);
        click(*window, 1126);  // Refresh
        EXPECT_TRUE(list->item(0)->text().startsWith(row.firstLine)) << list->item(0)->text().toStdString();

        // This method and the Refresh button do different things: the button keeps the start of
        // the listing, the method goes to the program counter.
        window->Refresh();  // what a frame does
        EXPECT_FALSE(list->item(0)->text().startsWith(row.firstLine));
        window->close();
    }
}

TEST_F(DebugWindows, TheEightBitListingWrapsRoundTheAddressSpace) {
    start();
    openGame("sums.gb");
    runFrames(1);
    auto* const window = open<GBDisassemble>(ToolsDisassemble);
    window->resize(600, 450);
    findControl<QLineEdit>(*window, 1042)->setText("fffe");
    click(*window, 1143);
    QListWidget* const list = window->list();
    ASSERT_GT(list->count(), 3);
    EXPECT_TRUE(list->item(0)->text().startsWith("fffe"));
    // An instruction at fffe may be one to three bytes long, so the first row after the wrap may
    // start at 0000 or a little later. The first three digits are enough to prove it.
    const bool wrapped = std::ranges::any_of(std::views::iota(1, list->count()),
                                             [&](int row) { return list->item(row)->text().startsWith("000"); });
    EXPECT_TRUE(wrapped);
    findControl<QLineEdit>(*window, 1042)->setText("0");
    click(*window, 1143);
    // One step up from 0 has to wrap backwards to ffff. The signal is sent by hand in place of a
    // click on the arrow.
    emit findControl<QScrollBar>(*window, 1218)->actionTriggered(QAbstractSlider::SliderSingleStepSub);
    EXPECT_TRUE(list->item(0)->text().startsWith("ffff"));

    auto* const memory = open<GBMemoryViewerDlg>(ToolsMemoryViewer);
    memory->resize(700, 400);
    auto* const region = findControl<QComboBox>(*memory, 1141);
    EXPECT_EQ(region->itemText(6), "0xFF00 - I/O");
    findControl<QLineEdit>(*memory, 1042)->setText("2000fff0");  // the 8-bit machine keeps the low 16 bits
    click(*memory, 1143);
    // The view stops with fff0 on its last line and doesn't run past the end. With 20 lines, the
    // first would be at fec0.
    EXPECT_EQ(memory->viewer().editor.address(), 0xFFF0u - 16 * (memory->viewer().editor.lineCount() - 1));
    EXPECT_EQ(memory->viewer().editor.addressText(0).size(), 4u);
    picture(*memory, "gb_memory_viewer");
}

// Escape and the close box end a viewer for good, and it comes back where it was left.
TEST_F(DebugWindows, AClosedViewerIsGoneAndComesBackInPlace) {
    start();
    openGame("stopwatch.gba");
    auto* const window = open<IOViewer>(ToolsIOViewer);
    // Automatic update is on, so the frames run after the window has gone would reach it if it
    // were still listening.
    findControl<QCheckBox>(*window, 1204)->click();
    window->move(140, 120);
    const QPoint place = window->pos();
    QPointer<IOViewer> watched(window);
    QTest::keyClick(window, Qt::Key_Escape);
    // Deletion is put off by an event that Qt holds back until control returns to the event loop,
    // so it has to be sent here. The QPointer becomes null once the window has really been
    // deleted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    runFrames(2);  // nothing refreshes a deleted window

    auto* const again = open<IOViewer>(ToolsIOViewer);
    EXPECT_EQ(again->pos(), place);
    again->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DebugWindows, TheIoViewerShowsBitsAndAppliesThroughTheBus) {
    start();
    openGame("stopwatch.gba");
    runFrames(2);
    auto* const window = open<IOViewer>(ToolsIOViewer);
    auto* const registers = findControl<QComboBox>(*window, 1141);
    EXPECT_EQ(registers->count(), 98);
    EXPECT_EQ(registers->itemText(0), "0x4000000-DISPCNT");
    gbaStoreIo(io::DISPCNT, 0x0080);
    // The viewer doesn't follow a write from elsewhere by itself here, so it is told to read the
    // register again.
    click(*window, 1126);
    EXPECT_EQ(findControl<QLabel>(*window, 1041)->text(), "0080");
    // The boxes are numbered from 1250 by bit, so 1257 is bit 7, the one set in 0x0080.
    EXPECT_EQ(findControl<QCheckBox>(*window, 1257)->text(), " 7 Forced blank");
    EXPECT_TRUE(findControl<QCheckBox>(*window, 1257)->isChecked());
    EXPECT_FALSE(findControl<QCheckBox>(*window, 1253)->isEnabled());  // bit 3 is not to be written
    EXPECT_EQ(findControl<QCheckBox>(*window, 1250)->text(), " 0");

    registers->setCurrentIndex(registers->findText("0x4000208-IME"));
    findControl<QCheckBox>(*window, 1250)->click();
    // Clicking a box changes just the value shown; the game's register is still the old one.
    EXPECT_EQ(findControl<QLabel>(*window, 1041)->text(), QString::asprintf("%04X", gbaShadow(io::IME) ^ 1));
    const u16 before = gbaShadow(io::IME);
    // Apply is what writes the value to the register.
    click(*window, 1127);
    EXPECT_EQ(gbaShadow(io::IME), before ^ 1);

    // A timer started here starts at once, as the game stands still: the boxes show it running.
    tmb->emulationPaused = true;
    // The start bit of a timer is bit 7 of its control register.
    registers->setCurrentIndex(registers->findText("0x400010A-TM2CNT"));
    ASSERT_FALSE(findControl<QCheckBox>(*window, 1257)->isChecked());
    findControl<QCheckBox>(*window, 1257)->click();
    click(*window, 1127);
    EXPECT_TRUE(findControl<QCheckBox>(*window, 1257)->isChecked());
    EXPECT_EQ(findControl<QLabel>(*window, 1041)->text(), "0080");
    // The register is also read from I/O memory, since the window could show its own value without
    // having written it.
    EXPECT_EQ(gbaIoRegion.read<u16>(io::timer(2, io::TM0CNT)), 0x80u);
    picture(*window, "io_viewer");
}

TEST_F(DebugWindows, TheLogWindowShowsWhatWasLoggedAndFollows) {
    start();
    // The log outlives its window and may hold text from earlier, so it is emptied first.
    logText.clear();
    appendToLog("a\nb\r\nc\n");
    // Line ends are stored as CR LF, and one that already was isn't doubled.
    EXPECT_EQ(logText, "a\r\nb\r\nc\r\n");
    send(ToolsLogging);
    ASSERT_NE(logWindow, nullptr);
    EXPECT_EQ(logWindow->edit()->toPlainText(), "a\nb\nc\n");
    appendToLog("d\n");
    // New text waits to be added in batches, so the window has to be flushed before it is read.
    logWindow->flush();
    EXPECT_EQ(logWindow->edit()->toPlainText(), "a\nb\nc\nd\n");

    const u32 mask = hostVerboseMask;
    findControl<QCheckBox>(*logWindow, 1234)->click();
    // The box flips one bit of the mask and leaves the others alone. The mask is global, so the
    // test puts it back at the end.
    EXPECT_EQ(hostVerboseMask, mask ^ 0x200);
    picture(*logWindow, "logging");

    onFileDialog(folder / "log.txt");
    click(*logWindow, 1127);  // Save...
    EXPECT_EQ(asText(folder.read("log.txt")), "a\nb\nc\nd\n");

    click(*logWindow, 1228);  // Clear
    EXPECT_EQ(logText, "");
    QTest::keyClick(logWindow, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(logWindow, nullptr);
    // Logging goes on with no window open, and the next window starts with what was collected.
    appendToLog("e\n");
    send(ToolsLogging);
    ASSERT_NE(logWindow, nullptr);
    EXPECT_EQ(logWindow->edit()->toPlainText(), "e\n");
    logWindow->close();
    hostVerboseMask = mask;
}

// A game may log thousands of lines in a frame: the window takes them in batches.
TEST_F(DebugWindows, AMillionCharactersOfLogDoNotHoldTheGameUp) {
    start();
    logText.clear();
    send(ToolsLogging);
    // 99 letters and a line end make 100 characters, and 10,000 such lines make the million.
    std::string line(99, 'x');
    line += '\n';
    for (int i = 0; i < 10'000; ++i)
        appendToLog(line);
    logWindow->flush();
    // The text ends with a line end, after which the document counts one more, empty block.
    EXPECT_EQ(logWindow->edit()->document()->blockCount(), 10'001);
    logWindow->close();
}

TEST_F(DebugWindows, TheHelpMenuOffersTheForumOnlyWhenTheBuildNamesOne) {
    start();
    EXPECT_TRUE(isEnabled(HelpFAQ));
    EXPECT_TRUE(isEnabled(HelpLicense));
    EXPECT_FALSE(isEnabled(HelpBugReport));
}

}  // namespace
