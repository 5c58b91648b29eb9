// The Cheats menu and its dialogs, driven as a user drives them: a counter found by the search and frozen, lists in
// files, and each game with its own cheats.
#include "commands/command_fixture.h"
#include "common/files.h"
#include "dialogs/cheats/add_cheat.h"
#include "dialogs/cheats/cheat_list_dlg.h"
#include "dialogs/cheats/cheat_search.h"
#include "dialogs/cheats/code_entry.h"
#include "dialogs/cheats/code_select.h"
#include "dialogs/controls.h"
#include "gb/bus.h"
#include "gba/cheats/code_formats.h"
#include "processor/bus.h"
#include "shell/config_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace fs = std::filesystem;
using enum Command;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// Qt ignores a click on a disabled button, so that case is made to fail here. A failed ASSERT
// leaves this helper alone; the calling test goes on.
void click(const QWidget& dialog, int number) {
    QAbstractButton* const button = findControl<QAbstractButton>(dialog, number);
    ASSERT_TRUE(button) << number;
    ASSERT_TRUE(button->isEnabled()) << number;
    button->click();
}

// The text replaces what the field held, and no key events are sent.
void type(const QWidget& dialog, int number, const QString& text) {
    findControl<QLineEdit>(dialog, number)->setText(text);
}

// The search dialogs and the list dialogs of both machines have their list under this same number.
QTreeWidget& listOf(const QWidget& dialog) {
    return *findControl<QTreeWidget>(dialog, 1021);
}

// Gives one text per top-level row, from top to bottom. Column 0 holds the address in a search and
// the code in a cheat list; column 2 of the Advance list holds E or D for enabled or disabled.
std::vector<std::string> rows(const QWidget& dialog, int column = 0) {
    std::vector<std::string> texts;
    const QTreeWidget& list = listOf(dialog);
    for (int index = 0; index < list.topLevelItemCount(); ++index)
        texts.push_back(list.topLevelItem(index)->text(column).toStdString());
    return texts;
}

class CheatsMenu : public CommandFixture {
protected:
    // Searches for the value that the place holds now, unsigned, in bytes. Starts afresh the first time.
    template <class Search> void searchFor(u8 value, bool first, std::function<void(Search&)> afterwards = {}) {
        // The handler is set up before the command that opens its dialog. It captures by value, so
        // it holds its own copies of the value and of the afterwards function.
        onDialog<Search>([=](Search& dialog) {
            click(dialog, 1026);
            click(dialog, 1028);
            click(dialog, 1031);
            click(dialog, 1038);
            // Start throws away the results so far, so a second search must leave it out in order
            // to narrow down those of the first.
            if (first)
                click(dialog, 1022);
            type(dialog, 1041, QString::number(value));
            click(dialog, 1023);
            // This runs while the results are still listed and the dialog is open. An ASSERT that
            // fails in it returns from it alone, so the dialog is still closed below.
            if (afterwards)
                afterwards(dialog);
            click(dialog, 1008);
        });
        send(CheatsSearch);
    }

    // Opens the running game's list dialog, types a code into it as the user does, unless told not to, and closes it.
    template <class List, class Add> void typeIntoList(const char* code, bool typing) {
        onDialog<List>([this, code, typing](List& dialog) {
            if (typing) {
                // The inner handler has to be in place before the click that opens the code
                // dialog.
                onDialog<Add>([code](Add& add) {
                    findControl<QPlainTextEdit>(add, 1086)->setPlainText(code);
                    add.accept();
                });
                click(dialog, 1025);
            }
            click(dialog, 1008);
        });
        send(CheatsList);
    }

    // Types one code for whichever machine is running. With typing false the list is just opened
    // and closed, which lets a test see what that does by itself.
    void typeCode(bool typing = true) {
        gbaIsLoadedSystem() ? typeIntoList<GBACheatList, AddGSACode>("32000010 0063", typing)
                            : typeIntoList<GBCheatList, AddGBCode>("0112C0C0", typing);
    }

    // The counter of lives goes down one a frame; two searches find it, and the cheat holds it at 99.
    template <class Search, class Add> void findAndFreeze(u8 (*lives)(), const char* where) {
        // The counter is passed as a function because it is read anew at each step, while the game
        // keeps changing it.
        runFrames(20);
        searchFor<Search>(lives(), true);
        takeBoxes();  // there may be too many results at first
        // Three frames take the counter down by three, so a byte that merely happened to hold the
        // first value drops out of the second search.
        runFrames(3);
        searchFor<Search>(lives(), false, [this, where](Search& dialog) {
            ASSERT_THAT(rows(dialog), ElementsAre(where));
            // The new cheat takes its address from the selected row: the dialog that opens next is
            // given a value and a description, but no address.
            listOf(dialog).setCurrentItem(listOf(dialog).topLevelItem(0));
            onDialog<Add>([](Add& add) {
                type(add, 1041, "99");
                type(add, 1087, "Infinite lives");
                add.accept();
            });
            click(dialog, 1024);
        });

        // The item starts out checked, and the cheat is expected to work only after the command
        // has cleared it.
        EXPECT_TRUE(isChecked(CheatsDisable));
        send(CheatsDisable);
        EXPECT_FALSE(isChecked(CheatsDisable));
        runFrames(5);
        EXPECT_EQ(lives(), 98);  // held at 99 by the cheat, then spent by the game
        // A second stretch tells a held counter from one that just passed by: running free, it
        // would have gone from 98 to 93.
        runFrames(5);
        EXPECT_EQ(lives(), 98);
    }
};

u8 advanceLives() {
    return gbaReadByte(0x02000010);
}

u8 gameBoyLives() {
    return dmgReadByte(0xC100);
}

TEST_F(CheatsMenu, TheSearchFindsACounterOnTheAdvanceAndACheatFreezesIt) {
    start();
    openGame("cheat_target.gba");
    findAndFreeze<GBACheatSearch, AddCheat>(advanceLives, "02000010");
    // The 99 typed in decimal is kept as hexadecimal 63, behind the address that the search found.
    EXPECT_STREQ(gbaCheatList[0].codeText.data(), "02000010:63");
    EXPECT_STREQ(gbaCheatList[0].description.data(), "Infinite lives");

    onDialog<GBACheatList>([](GBACheatList& dialog) {
        EXPECT_THAT(rows(dialog, 2), ElementsAre("E"));
        // The check box in the first column switches a single cheat off, while cheats as a whole
        // stay on.
        listOf(dialog).topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        QApplication::processEvents();
        EXPECT_THAT(rows(dialog, 2), ElementsAre("D"));
        click(dialog, 1008);
    });
    send(CheatsList);
    runFrames(3);
    // From 98 the counter should reach about 95 in three frames. Were the cheat still at work, it
    // would read 98.
    EXPECT_LT(advanceLives(), 97);  // spent again
}

// Start begins a new search from the whole memory, so the results of the last one go.
TEST_F(CheatsMenu, StartingTheSearchAgainEmptiesTheList) {
    start();
    openGame("cheat_target.gba");
    runFrames(20);
    searchFor<GBACheatSearch>(advanceLives(), true);
    takeBoxes();
    runFrames(3);
    searchFor<GBACheatSearch>(advanceLives(), false, [](GBACheatSearch& dialog) {
        ASSERT_THAT(rows(dialog), ElementsAre("02000010"));
        click(dialog, 1022);
        EXPECT_THAT(rows(dialog), testing::IsEmpty());
    });
}

TEST_F(CheatsMenu, TheSearchFindsACounterOnTheGameBoyAndACheatFreezesIt) {
    start();
    openGame("cheat_target.gb");
    findAndFreeze<GBCheatSearch, AddGBCheat>(gameBoyLives, "00:c100");
    // The code holds the value and then the address with its low byte first: 63 is 99, and 00C1
    // stands for C100.
    EXPECT_STREQ(dmgCheatList[0].code.data(), "016300C1");

    onDialog<GBCheatList>([](GBCheatList& dialog) {
        EXPECT_THAT(rows(dialog), ElementsAre("016300C1"));
        // This button empties the whole list, not just a selected row; the count is checked again
        // once the dialog has closed.
        click(dialog, 1068);
        EXPECT_TRUE(rows(dialog).empty());
        click(dialog, 1008);
    });
    send(CheatsList);
    EXPECT_EQ(dmgCheatCount, 0);
}

TEST_F(CheatsMenu, CodesAreTypedInAnyShapeTheDialogsKnow) {
    start();
    openGame("cheat_target.gba");
    onDialog<GBACheatList>([this](GBACheatList& dialog) {
        onDialog<AddGSACode>([](AddGSACode& add) {
            // One text mixes the shapes: digits with and without a gap, lower case, a tab, and two
            // codes on one line. The rows come back in upper case, with a space in the 12-digit
            // codes and none in the 16-digit ones.
            findControl<QPlainTextEdit>(add, 1086)->setPlainText(
                "32000010 0063\n320000200063\n9e6ac862823ab7a8  D8BAE4D9\t4864DCE5\n0123");
            add.accept();
        });
        click(dialog, 1025);
        EXPECT_THAT(rows(dialog),
                    ElementsAre("32000010 0063", "32000020 0063", "9E6AC862823AB7A8", "D8BAE4D94864DCE5"));
        click(dialog, 1008);
    });
    send(CheatsList);
    // The format is told from the code itself: the fourth one was typed into the same dialog as
    // the others.
    EXPECT_EQ(gbaCheatList[3].format, cheat_format::ActionReplay);
    EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("Invalid GSA code")));  // the half that was left over
}

TEST_F(CheatsMenu, AddingACheatChecksItsAddressAndValue) {
    start();
    openGame("cheat_target.gba");
    onDialog<GBACheatList>([this](GBACheatList& list) {
        onDialog<AddCheat>([](AddCheat& dialog) {
            // Each row is wrong in one way that should be reported. The last column is the button
            // for the size: 1028 a byte, 1029 a half-word and 1030 a word. Rows with an empty
            // value still expect the complaint about the address, which shows the order of the
            // checks.
            for (const auto& [address, value, size] : {std::tuple("02040000", "1", 1028),
                                                       {"02000001", "1", 1029},
                                                       {"02000002", "1", 1030},
                                                       {"03008000", "", 1028},  // the place is told first
                                                       {"03000001", "", 1029},
                                                       {"03000002", "", 1030},
                                                       {"02000000", "seven", 1028},
                                                       {"02000000", "300", 1028}}) {
                click(dialog, size);
                type(dialog, 1042, address);
                type(dialog, 1041, value);
                dialog.accept();
                // A refused entry keeps the dialog open, so that the next row can use it again.
                EXPECT_TRUE(dialog.isVisible());
            }
            click(dialog, 1040);
            type(dialog, 1042, "02000000");
            type(dialog, 1041, "-1");  // as hexadecimal, no number
            dialog.accept();
            // The same text is accepted once the number type is signed: -1 in a byte is ff.
            click(dialog, 1037);
            dialog.accept();  // as a signed byte, 0xFF
        });
        click(list, 1024);
        click(list, 1008);
    });
    send(CheatsList);
    EXPECT_THAT(takeBoxes(),
                ElementsAre("Invalid address: 02040000", "Misaligned half-word address: 02000001",
                            "Misaligned word address: 02000002", "Invalid address: 03008000",
                            "Misaligned half-word address: 03000001", "Misaligned word address: 03000002",
                            "Value cannot be empty", HasSubstr("Invalid cheat code '300'"), "Value cannot be empty"));
    // Nine refusals and one success leave a single cheat, so no refused entry slipped into the
    // list.
    ASSERT_EQ(gbaCheatCount, 1);
    EXPECT_STREQ(gbaCheatList[0].codeText.data(), "02000000:ff");
}

TEST_F(CheatsMenu, AnotherGameStartsWithNoneOfTheCheatsOfTheFirst) {
    start("autoSaveCheatList=1");
    openGame("cheat_target.gba");
    // One cheat writes to work RAM and the other patches the ROM, so both kinds are there when the
    // game changes.
    ASSERT_TRUE(gbaCheatAddRawCode("02000010:63", "lives"));
    ASSERT_TRUE(gbaCheatAddRawCode("08000150:0000", "patch"));
    send(CheatsDisable);
    runFrames(2);

    openGame("frame_count.gba");
    EXPECT_EQ(gbaCheatCount, 0);
    // The memory held for a search goes along with the game it was made in.
    EXPECT_EQ(memorySearch.blockCount(), 0);
    runFrames(3);
    // The old cheat would have put 0x63 here during the three frames.
    EXPECT_EQ(gbaReadByte(0x02000010), 0);
    // The list was written when its game ended. With one cheat the file is just as long, so its
    // size tells the kind of list and not the number of cheats.
    EXPECT_EQ(fs::file_size(folder / "cheat_target.clt"), 8412u);
    // A game without cheats gets no list file.
    EXPECT_FALSE(fs::exists(folder / "frame_count.clt"));

    openGame("cheat_target.gba");
    EXPECT_EQ(gbaCheatCount, 2);
    EXPECT_EQ(tmb->screenMessageText, "Loaded cheats");
}

// A list file that the automatic load refused stays as it was when the game ends, whatever its cheats were meanwhile:
// the other machine's list beside a game of the same name, either way round, and a damaged file. Saving to it from the
// menu is the user's choice, and from then on the game's list is saved there as usual.
TEST_F(CheatsMenu, TheAutomaticSaveLeavesAListThatItRefusedAsItWas) {
    start("autoSaveCheatList=1");
    const Path list = folder / "cheat_target.clt";
    // Opening another game ends the running one, and that is when the automatic save happens.
    // Boxes that appear on the way are dropped, so that they don't reach a later check.
    const auto leave = [this] {
        openGame("frame_count.gba");
        takeBoxes();
    };
    const auto addCheat = [] {
        return gbaIsLoadedSystem() ? gbaCheatAddRawCode("02000010:63", "lives")
                                   : dmgCheatAddGameShark("016300C1", "lives");
    };
    // Opens a game beside a list it can't load, gives it a cheat so that there is something to
    // save, ends it, and compares the file byte for byte. The ASSERT works in here because the
    // lambda returns nothing.
    const auto refusedAndKept = [&](const char* game) {
        const Bytes before = readFile(list).value();
        openGame(game);
        takeBoxes();
        EXPECT_EQ(gbaCheatCount + dmgCheatCount, 0) << game;
        ASSERT_TRUE(addCheat());
        leave();
        EXPECT_EQ(readFile(list), before) << game;
    };

    openGame("cheat_target.gba");
    ASSERT_TRUE(addCheat());
    leave();
    // Both games have the same name apart from the extension, so they share one list file. Its
    // size shows whose it is: 8412 bytes from the Advance, 6412 from the 8-bit machine.
    ASSERT_EQ(fs::file_size(list), 8412u);
    refusedAndKept("cheat_target.gb");

    fs::remove(list);
    openGame("cheat_target.gb");
    ASSERT_TRUE(addCheat());
    leave();
    ASSERT_EQ(fs::file_size(list), 6412u);
    refusedAndKept("cheat_target.gba");

    // Five bytes are too few for either kind of list.
    ASSERT_TRUE(writeFileSafely(list, Bytes{1, 0, 0, 0, 1}));
    refusedAndKept("cheat_target.gb");

    openGame("cheat_target.gb");
    takeBoxes();
    ASSERT_TRUE(addCheat());
    onFileDialog(list);
    send(CheatsSave);
    // This cheat comes after the save from the menu, so finding two on reopening proves that the
    // automatic save wrote the file again. The menu alone had saved one.
    ASSERT_TRUE(dmgCheatAddGameGenie("5A1-34F", "title"));
    leave();
    openGame("cheat_target.gb");
    EXPECT_EQ(dmgCheatCount, 2);
}

// The cheats of a game that is held back from its list file would be lost when it ends. The user is told so once, as
// soon as the game has cheats, while they can still be saved from the menu: the 8-bit game beside the Advance list and
// the other way round.
TEST_F(CheatsMenu, CheatsHeldBackFromTheirListFileAreNotLostWithoutAWord) {
    start("autoSaveCheatList=1");
    const Path list = folder / "cheat_target.clt";
    for (const auto& [owner, refused] :
         {std::pair("cheat_target.gba", "cheat_target.gb"), {"cheat_target.gb", "cheat_target.gba"}}) {
        fs::remove(list);
        openGame(owner);
        // The owner's cheat makes the list file, which is written when the next game opens.
        typeCode();
        openGame("frame_count.gba");
        const Bytes before = readFile(list).value();

        openGame(refused);
        EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("Unsupported cheat list type"))) << refused;
        // The list dialog is closed with nothing in it, so a warning here would be a false alarm.
        typeCode(false);
        EXPECT_THAT(takeBoxes(), ElementsAre()) << "no cheats yet, nothing to lose";
        typeCode();
        EXPECT_THAT(takeBoxes(),
                    ElementsAre(AllOf(StartsWith(list.string() + " holds a cheat list that could not be loaded"),
                                      HasSubstr("Cheats > Save cheat list..."))))
            << refused;
        typeCode();
        EXPECT_THAT(takeBoxes(), ElementsAre()) << "told once";

        // Saving under another name keeps the user's cheats but must not release the held list,
        // which is compared after the game has ended.
        onFileDialog(folder / "mine.clt");
        send(CheatsSave);
        openGame("frame_count.gba");
        EXPECT_EQ(readFile(list), before) << refused;
        openGame(refused);
        // The box about the refused list is taken away here, so that the last check sees just the
        // warning that comes with the loaded cheats.
        takeBoxes();
        onFileDialog(folder / "mine.clt");
        send(CheatsLoad);
        // Both typed cheats come back from the user's own file.
        EXPECT_EQ(gbaCheatCount + dmgCheatCount, 2) << refused;
        EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("holds a cheat list"))) << "a new game, told again";
    }
}

TEST_F(CheatsMenu, ListsAreSavedAndLoadedWhereTheUserSays) {
    start();
    openGame("cheat_target.gb");
    ASSERT_TRUE(dmgCheatAddGameGenie("5A1-34F", "title"));
    onFileDialog(folder / "mine.clt");
    send(CheatsSave);
    EXPECT_EQ(fs::file_size(folder / "mine.clt"), 6412u);

    // The list is emptied first, so that the count below can come from nowhere but the file.
    dmgCheatClear();
    onFileDialog(folder / "mine.clt");
    send(CheatsLoad);
    EXPECT_EQ(dmgCheatCount, 1);
    EXPECT_EQ(tmb->screenMessageText, "Loaded cheats");
}

TEST_F(CheatsMenu, TheListDialogProposesTheSaveFolderWhateverItsSlashes) {
    fs::create_directories(folder / "lists/gb");
    start("saveDir=lists\\gb");
    openGame("cheat_target.gb");
    ASSERT_TRUE(dmgCheatAddGameGenie("5A1-34F", "title"));
    // QFileDialog makes accept() protected, so it is called through the base class. The proposed
    // folder and name are taken as they stand, which is what this test is about.
    onDialog<QFileDialog>([](QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); });
    send(CheatsSave);
    EXPECT_TRUE(fs::exists(folder / "lists/gb/cheat_target.clt"));
}

TEST_F(CheatsMenu, ACodeFileOfSeveralGamesLetsTheUserChooseOne) {
    ByteWriter file;
    // Texts are written with their length in front: 14 is the length of the text that follows.
    file.write<s32>(14);
    file.text("SharkPortCODES");
    file.zeros(12);
    // The number of games; the loop below writes one block for each.
    file.write<s32>(2);
    for (const char* game : {"First", "Second"}) {
        file.write<s32>(std::strlen(game));
        file.text(game);
        file.write<s32>(1);
        file.write<s32>(5);
        // Only five letters are written, so "Second" is cut to "Secon". That lets the last check
        // tell the cheat's own description from the name of its game.
        file.text(game, 5);
        file.write<s32>(0);
        file.zeros(4);
        // The code is stored as two halves of eight digits, each behind four zero bytes.
        file.write<s32>(2);
        for (const char* half : {"9E6AC862", "823AB7A8"}) {
            file.zeros(4);
            file.text(half, 8);
        }
    }
    const Path path = folder.write("codes.spc", file.data());

    start();
    openGame("cheat_target.gba");
    // Cancelling comes first, so that a count of 0 shows nothing was imported. The second round
    // then adds the one cheat of the chosen game.
    for (const bool cancel : {true, false}) {
        onFileDialog(path);
        onDialog<GSACodeSelect>([cancel](GSACodeSelect& dialog) {
            // OK stays disabled until a game has been picked.
            EXPECT_FALSE(findControl<QAbstractButton>(dialog, 1008)->isEnabled());
            if (cancel)
                return dialog.reject();
            auto* const games = findControl<QListWidget>(dialog, 1099);
            games->setCurrentRow(1);
            click(dialog, 1008);
        });
        send(FileImportGamesharkCodeFile);
        EXPECT_EQ(gbaCheatCount, cancel ? 0 : 1);
        // The warning about erasing comes in both rounds, so also when the choice is then
        // cancelled.
        EXPECT_THAT(takeBoxes(), ElementsAre(HasSubstr("Importing a code file will erase")));
    }
    EXPECT_STREQ(gbaCheatList[0].description.data(), "Secon");
}

TEST_F(CheatsMenu, ACheatFromTheGameBoySearchNamesTheBankOfItsRam) {
    start();
    openGame("cheat_target.gb");
    // The digits above the 16-bit address are the bank: 0x0002D040 is D040 in bank 2, and its code
    // starts with 92, while bank 1 at A010 gives 81. The value is read as hexadecimal, and a
    // two-byte one is split over two codes, low byte first: 34 for C100 and 12 for C101.
    for (const auto& [location, value, size, codes] : {
             std::tuple<u32, const char*, int, std::vector<std::string>>{
                 0x0000C100, "1234", 1029, {"013400C1", "011201C1"}},
             {0x0002D040, "7", 1028, {"920740D0"}},
             {0x0001A010, "7", 1028, {"810710A0"}},
         }) {
        dmgCheatClear();
        // The size goes in through the settings, before the dialog is made: 1028 becomes 0 and
        // 1029 becomes 1.
        configWriteInt(size - 1028, "gbCheatsSizeType");
        AddGBCheat dialog(tmb->mainWindow.get(), location);
        type(dialog, 1041, value);
        dialog.accept();
        std::vector<std::string> added;
        // The array has a fixed size, and just its first dmgCheatCount entries belong to the list.
        for (const DmgCheatEntry& entry : std::span(dmgCheatList).first(dmgCheatCount))
            added.push_back(entry.code.data());
        EXPECT_EQ(added, codes) << std::hex << location;
    }
}

TEST_F(CheatsMenu, AFullListRefusesTheRestOfWhatWasTypedOnce) {
    start();
    openGame("cheat_target.gba");
    // One place is left free. Of the three codes typed below, the first takes it and the other two
    // are refused with a single box between them.
    for (int cheat = 0; cheat < kMaxGbaCheats - 1; ++cheat)
        ASSERT_TRUE(gbaCheatAddRawCode("02000100:01", ""));
    AddCheatCode dialog(tmb->mainWindow.get());
    findControl<QPlainTextEdit>(dialog, 1086)->setPlainText("02000200:02 02000300:03 02000400:04");
    dialog.accept();
    EXPECT_EQ(gbaCheatCount, kMaxGbaCheats);
    EXPECT_STREQ(gbaCheatList[kMaxGbaCheats - 1].codeText.data(), "02000200:02");
    EXPECT_THAT(takeBoxes(), ElementsAre("Maximum number of cheats reached."));
}

}  // namespace
