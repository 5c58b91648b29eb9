/*
 * Opens the picture viewers and information dialogs on real cartridges and checks what they show
 * and save. The art cartridges are built from XPM pictures, so a saved map, tile sheet or sprite
 * can be compared with its source pixel by pixel through ImageMagick. The helpers find a new
 * viewer among the main window's children, reach its controls by number, and answer the file
 * dialog before the click that opens it. Viewers outlive the command that opened them and the game
 * that they show, so several tests close them by hand.
 */
#include "commands/command_fixture.h"
#include "common/files.h"
#include "common/palette_file.h"
#include "common/viewer_picture.h"
#include "dialogs/gb_printer_dlg.h"
#include "dialogs/information/about_dialog.h"
#include "dialogs/information/export_gsa_snapshot.h"
#include "dialogs/information/rom_info_dlg.h"
#include "dialogs/viewers/map_view.h"
#include "dialogs/viewers/oam_view.h"
#include "dialogs/viewers/palette_view.h"
#include "dialogs/viewers/picture_controls.h"
#include "dialogs/viewers/tile_view.h"
#include "gba/save/eeprom.h"
#include "platform/qt_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>
#include <fstream>
#include <regex>

using enum Command;

namespace {

// The picture that both art cartridges are built from.
Path artOf(std::string_view machine) {
    return sourceFile(Path("tests/cartridges") / machine / "viewer_art/art.h");
}

// The pixels that differ, as ImageMagick counts them; `art` may carry operators after the file.
int differingPixels(const Path& saved, const std::string& art, const std::string& fuzz = "0%") {
    // The expected picture is written beside the saved one, as in "map.png.expected.png", so
    // comparisons do not overwrite each other.
    const Path expected = Path(saved) += ".expected.png";
    // `art` goes in unquoted because its operators must reach convert as separate words; callers
    // quote the path within it.
    runCommand("convert " + art + " " + shellQuoted(expected));
    // compare prints the count on the error output, hence the redirection, and null: throws away
    // the difference image.
    const CommandResult result = runCommand("compare -metric AE -fuzz " + fuzz + " " + shellQuoted(saved) + " " +
                                            shellQuoted(expected) + " null: 2>&1");
    // Anything that does not begin with a digit is an error message, for instance about a missing
    // file or unequal sizes. The failure is recorded here, since -1 alone would satisfy a caller
    // that only sets an upper bound.
    if (result.output.empty() || !std::isdigit(static_cast<unsigned char>(result.output[0]))) {
        ADD_FAILURE() << result.output;
        return -1;
    }
    return std::stoi(result.output);
}

std::string xpm(std::string_view machine) {
    // The prefix names the format, which the ".h" at the end of the file name does not reveal.
    return "xpm:" + shellQuoted(artOf(machine));
}

// The colours of the XPM file, in the order of its lines.
std::vector<std::array<u8, 3>> artColors(std::string_view machine) {
    std::ifstream file(artOf(machine));
    std::vector<std::array<u8, 3>> colors;
    // Matches lines with one character per pixel, such as "a c #F8A860", in capital hex digits;
    // lines of another form are passed over.
    const std::regex line("^\". c #([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})\",");
    for (std::string text; std::getline(file, text);)
        if (std::smatch match; std::regex_search(text, match, line))
            colors.push_back({u8(std::stoi(match[1], nullptr, 16)), u8(std::stoi(match[2], nullptr, 16)),
                              u8(std::stoi(match[3], nullptr, 16))});
    return colors;
}

// The controls have no meta-objects of their own, so Qt's search cannot tell them from their bases.
template <class Widget> std::vector<Widget*> childrenOf(QObject* parent) {
    std::vector<Widget*> found;
    for (QObject* child : parent->findChildren<QObject*>())
        if (auto* widget = dynamic_cast<Widget*>(child))
            found.push_back(widget);
    return found;
}

class Viewers : public CommandFixture {
protected:
    // Several viewers of one type can be open together, so the new one is found by comparing the
    // children before and after the command.
    template <class View> static View* open(Command command) {
        const auto before = childrenOf<View>(tmb->mainWindow.get());
        send(command);
        for (View* view : childrenOf<View>(tmb->mainWindow.get()))
            if (std::ranges::find(before, view) == before.end())
                return view;
        ADD_FAILURE() << "no new viewer";
        return nullptr;
    }

    // A missing control is reported here with its number, but the null pointer is still returned,
    // so a caller that uses it at once will crash after the message.
    template <class Control = QAbstractButton> static Control* part(QWidget* view, int number) {
        auto* const found = findControl<Control>(*view, number);
        EXPECT_NE(found, nullptr) << number;
        return found;
    }

    // `filter` is the file type picked in the dialog, counted from 1; with 0 the test picks none.
    // The assertion at the end leaves only this helper, not the test that calls it.
    void save(QWidget* view, int button, const Path& path, int filter = 0) {
        onFileDialog(path, filter);
        part(view, button)->click();
        ASSERT_TRUE(exists(path)) << path;
    }

    // The clicks go to a point near the corner, one further in and the last pixel, where a
    // position can fall outside the cells. The controls are looked up afresh on each call.
    static void clickEverywhere(QWidget* view) {
        for (BitmapControl* bitmap : childrenOf<BitmapControl>(view))
            for (const QPoint point : {QPoint(3, 3), QPoint(60, 40), bitmap->viewport()->rect().bottomRight()})
                QTest::mouseClick(bitmap->viewport(), Qt::LeftButton, {}, point);
        for (QWidget* control : childrenOf<ZoomControl>(view))
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(control->width() - 1, control->height() - 1));
        for (QWidget* control : childrenOf<PaletteViewControl>(view))
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(control->width() - 1, 5));
        // Not every view needs to have this button, so its absence is no failure.
        if (auto* refresh = findControl<QAbstractButton>(*view, 1126))
            refresh->click();
    }
};

TEST_F(Viewers, TheAdvancesPicturesAreSavedAsTheCartridgeDrewThem) {
    start();
    openGame("viewer_art.gba");
    runFrames(60);  // the cartridge reads its picture slowly

    auto* const map = open<MapView>(ToolsMapViewer);
    save(map, 1127, folder / "map.png");
    save(map, 1127, folder / "map.bmp", 2);
    EXPECT_EQ(differingPixels(folder / "map.png", xpm("gba")), 0);
    EXPECT_EQ(differingPixels(folder / "map.bmp", xpm("gba")), 0);

    auto* const tiles = open<TileView>(ToolsTileViewer);
    save(tiles, 1127, folder / "tiles.png");
    EXPECT_EQ(differingPixels(folder / "tiles.png", xpm("gba")), 0);

    auto* const sprites = open<OamView>(ToolsOAMViewer);
    save(sprites, 1127, folder / "oam.png");
    // The sprites show only the top left 64 × 64 pixels. +repage drops the offset and canvas size
    // that a crop leaves behind.
    EXPECT_EQ(differingPixels(folder / "oam.png", xpm("gba") + " -crop 64x64+0+0 +repage"), 0);

    // Every format holds the picture's sixteen colours, then black.
    auto* const palettes = open<PaletteView>(ToolsPaletteViewer);
    const auto colors = artColors("gba");
    ASSERT_EQ(colors.size(), 16u);
    for (int filter = 1; filter <= 3; ++filter) {
        const Path file = folder / ("bg" + std::to_string(filter) + (filter == 3 ? ".act" : ".pal"));
        save(palettes, 1137, file, filter);
        std::vector<u16> expected;
        // Eight bits a colour become five, with red lowest: F8, A8, 60 give 31, 21, 12, so 31 +
        // (21 << 5) + (12 << 10) = 12,991.
        for (const auto& [red, green, blue] : colors)
            expected.push_back(red >> 3 | (green >> 3) << 5 | (blue >> 3) << 10);
        // The dialog counts its filters from 1 and the formats count from 0.
        EXPECT_EQ(*readFile(file), encodePalette(PaletteFormat(filter - 1), expected)) << filter;
    }
    for (QWidget* view : std::initializer_list<QWidget*>{map, tiles, sprites, palettes})
        view->close();
}

// The cartridge draws the picture's corner into frame 1 of the direct-colour bitmap mode, and shows that frame.
TEST_F(Viewers, FrameOneOfABitmapIsSavedAsTheCartridgeDrewIt) {
    start();
    openGame("viewer_art_frame.gba");
    runFrames(10);
    auto* const map = open<MapView>(ToolsMapViewer);
    part(map, 1114)->click();  // Frame 1
    save(map, 1127, folder / "frame1.png");
    // This bitmap mode has a picture of only 160 × 128 pixels, smaller than the screen.
    EXPECT_EQ(differingPixels(folder / "frame1.png", xpm("gba") + " -crop 160x128+0+0 +repage"), 0);
    map->close();
}

TEST_F(Viewers, TheGameBoysPicturesAndItsPrintAreTheCartridgesArt) {
    start("gbPrinter=1");
    const Path printed = folder / "printed.pdf";
    // The cartridge opens this dialog by printing, somewhere within the 800 frames below, so the
    // handler must be in place before the game starts.
    onDialog<GBPrinterDlg>([&](GBPrinterDlg& dialog) {
        onFileDialog(folder / "printer.png");
        part(&dialog, 1009)->click();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pathToQString(printed));
        // Without full page the print would start at the margins, and the crop from the page's
        // corner would miss it.
        printer.setFullPage(true);
        EXPECT_TRUE(dialog.printOn(printer));
        dialog.accept();
    });
    openGame("viewer_art.gb");
    runFrames(800);  // the cartridge reads its picture and prints it slowly

    // The page is 20 x 18 tiles, and the printer's paper is whiter than the screen's.
    const std::string page = xpm("gb") + " -fill white -opaque '#F8F8F8' -background white -extent 160x144";
    EXPECT_EQ(differingPixels(folder / "printer.png", page), 0);
    // pdftoppm adds ".png" to the name that it is given.
    ASSERT_EQ(
        runCommand("pdftoppm -r 96 -png -singlefile " + shellQuoted(printed) + " " + shellQuoted(folder / "paper"))
            .status,
        0);
    // At the screen's resolution, the print at 1x is as large as the screen's picture.
    runCommand("convert " + shellQuoted(folder / "paper.png") + " -crop 160x144+0+0 +repage " +
               shellQuoted(folder / "printed.png"));
    // Up to 2,304 of the 23,040 pixels may be off by more than a quarter of the range.
    EXPECT_LT(differingPixels(folder / "printed.png", page, "25%"), 160 * 144 / 10);  // the edges are smoothed

    auto* const map = open<MapView>(ToolsMapViewer);
    EXPECT_EQ(part<QCheckBox>(map, 1204)->text(), "Auto update");  // the same words as the Advance's map viewer
    save(map, 1127, folder / "map.png");
    // The map is larger than the art, which fills its top left 128 × 128 pixels.
    runCommand("convert " + shellQuoted(folder / "map.png") + " -crop 128x128+0+0 +repage " +
               shellQuoted(folder / "corner.png"));
    EXPECT_EQ(differingPixels(folder / "corner.png", xpm("gb")), 0);

    auto* const tiles = open<TileView>(ToolsTileViewer);
    save(tiles, 1127, folder / "tiles.bmp", 2);
    EXPECT_EQ(differingPixels(folder / "tiles.bmp", xpm("gb")), 0);

    auto* const sprites = open<OamView>(ToolsOAMViewer);
    save(sprites, 1127, folder / "oam.png");
    EXPECT_EQ(differingPixels(folder / "oam.png", xpm("gb") + " -crop 8x8+0+0 +repage"), 0);

    auto* const palettes = open<PaletteView>(ToolsPaletteViewer);
    save(palettes, 1137, folder / "bg.pal", 2);
    std::ifstream text(folder / "bg.pal");
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line.substr(0, line.find('\r')));
    // Three lines of heading and one for each of 256 colours.
    ASSERT_EQ(lines.size(), 259u);
    EXPECT_THAT(std::vector(lines.begin() + 3, lines.begin() + 7),
                testing::ElementsAre("248 248 248", "168 168 168", "96 96 96", "0 0 0"));
    for (QWidget* view : std::initializer_list<QWidget*>{map, tiles, sprites, palettes})
        view->close();
}

// Each viewer keeps to the machine that it was opened for: another game, or none, gives it nothing to read.
TEST_F(Viewers, EveryViewerStaysOpenAndAnswersWhileTheGameChanges) {
    start();
    openGame("viewer_art.gba");
    runFrames(2);
    std::vector<QWidget*> views;
    const auto openAll = [&] {
        views.push_back(open<MapView>(ToolsMapViewer));
        views.push_back(open<OamView>(ToolsOAMViewer));
        views.push_back(open<PaletteView>(ToolsPaletteViewer));
        views.push_back(open<TileView>(ToolsTileViewer));
        // Only the four viewers just opened; on the second call the earlier four are in the list
        // too.
        for (QWidget* view : std::span(views).last(4)) {
            view->show();
            part<QCheckBox>(view, 1204)->setChecked(true);
            part<QCheckBox>(view, 1204)->setChecked(true);
        }
    };
    // Frames first, so that auto update redraws the viewers, then the clicks, and last the events
    // that both have queued.
    const auto exercise = [&] {
        runFrames(2);
        for (QWidget* view : views)
            clickEverywhere(view);
        QApplication::processEvents();
    };
    openAll();
    // Kept from before the game changes: the first map viewer must still hold this picture when
    // the other machine runs.
    const RgbPicture drawn = childrenOf<BitmapControl>(views[0]).front()->picture();
    exercise();

    openGame("viewer_art.gb");
    // From here eight viewers are open, four for each machine, and both sets get the same clicks.
    openAll();
    exercise();
    EXPECT_EQ(childrenOf<BitmapControl>(views[0]).front()->picture(), drawn);

    send(FileClose);
    exercise();

    // A viewer that has drawn nothing has nothing to save, and asks for no file.
    auto* const empty = open<MapView>(ToolsMapViewer);
    // No file dialog answer is queued for this click.
    part(empty, 1127)->click();
    views.push_back(empty);
    for (QWidget* view : views)
        view->close();
    // Closed viewers are deleted through the event loop, so the count is right only after it has
    // run.
    QApplication::processEvents();
    EXPECT_TRUE(childrenOf<Viewer>(tmb->mainWindow.get()).empty());
}

// "Stretch to fit" is remembered: the map and tile viewers share one setting between the machines, the sprite viewers
// have one each. A chosen button stays chosen when the viewer redraws.
TEST_F(Viewers, StretchIsRememberedAndAChoiceSurvivesARedraw) {
    start();
    openGame("viewer_art.gba");
    runFrames(2);
    // Each view is closed again, so the viewer opened below can know of the choice only from the
    // stored setting.
    for (QWidget* const view : std::vector<QWidget*>{open<MapView>(ToolsMapViewer), open<OamView>(ToolsOAMViewer)}) {
        part<QCheckBox>(view, 1180)->setChecked(true);
        EXPECT_TRUE(childrenOf<BitmapControl>(view).front()->stretch());
        view->close();
    }
    auto* const map = open<MapView>(ToolsMapViewer);
    EXPECT_TRUE(part<QCheckBox>(map, 1180)->isChecked());
    EXPECT_TRUE(childrenOf<BitmapControl>(map).front()->stretch());
    part(map, 1116)->click();  // BG1
    part(map, 1126)->click();  // Refresh
    EXPECT_TRUE(part(map, 1116)->isChecked());
    map->close();

    openGame("viewer_art.gb");
    runFrames(2);
    EXPECT_TRUE(part<QCheckBox>(open<MapView>(ToolsMapViewer), 1180)->isChecked());
    auto* const tiles = open<TileView>(ToolsTileViewer);
    EXPECT_FALSE(part<QCheckBox>(tiles, 1180)->isChecked());
    // The Advance's sprite viewer was stretched above, and that must not show here.
    EXPECT_FALSE(part<QCheckBox>(open<OamView>(ToolsOAMViewer), 1180)->isChecked());
    part(tiles, 1174)->click();  // 0x8800
    part(tiles, 1126)->click();
    EXPECT_TRUE(part(tiles, 1174)->isChecked());
}

// A window that is not a whole number of cells leaves a strip that names no cell, and a tiny one has no cells at all.
TEST_F(Viewers, AClickOutsideTheCellsPicksNothing) {
    startOffscreenQt();
    std::vector<u16> picked;
    ZoomControl zoom;
    zoom.onColorPicked = [&](u16 color) { picked.push_back(color); };
    RgbPicture block(8, 8);
    // Cell 1, 1 of an 8 × 8 block has the index 1 × 8 + 1 = 9.
    putConsoleColor(block.pixel(1, 1), 0x7C1F);
    zoom.setBlock(block);
    // 70 / 8 gives cells of 8 pixels and leaves 6 over. A click at 68 lies beyond the last cell,
    // which ends at 64, while 10 falls in the second cell each way.
    zoom.resize(70, 70);
    QTest::mouseClick(&zoom, Qt::LeftButton, {}, QPoint(68, 68));
    EXPECT_EQ(zoom.selected(), -1);
    QTest::mouseClick(&zoom, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(zoom.selected(), 9);
    // The control's minimum size would otherwise hold off the resize below.
    zoom.setMinimumSize(0, 0);
    // 5 / 8 gives cells of no size, by which a position must not be divided.
    zoom.resize(5, 5);
    QTest::mouseClick(&zoom, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_THAT(picked, testing::ElementsAre(0x7C1F));

    PaletteViewControl grid(4, 8);
    std::vector<int> cells;
    grid.onPalettePicked = [&](int cell, u16) { cells.push_back(cell); };
    grid.setColors(std::vector<u16>(30, 1));
    // 66 / 4 and 130 / 8 both give cells of 16 pixels. Point 65, 5 would be in a fifth column and
    // picks nothing; 20, 5 is cell 1; 50, 120 is cell 7 × 4 + 3 = 31, past the 30 colours; 20, 120
    // is cell 29.
    grid.resize(66, 130);
    for (const QPoint point : {QPoint(65, 5), QPoint(20, 5), QPoint(50, 120), QPoint(20, 120)})
        QTest::mouseClick(&grid, Qt::LeftButton, {}, point);
    EXPECT_THAT(cells, testing::ElementsAre(1, 29));  // the last row has only two colours
}

TEST_F(Viewers, ASnapshotIsExportedWithItsNotesUnlessTheGameUsedEeprom) {
    start();
    openGame("keepsake.gba");
    runFrames(2);
    // The flag is set by hand to stand for a game that has used EEPROM. The refusal must come
    // before any dialog, as none is answered here.
    gbaEepromAccessed = true;
    send(FileExportGamesharkSnapshot);
    EXPECT_THAT(takeBoxes(), testing::ElementsAre("EEPROM saves cannot be exported."));

    gbaEepromAccessed = false;
    onFileDialog(folder / "keepsake.sps");
    onDialog<ExportGSASnapshot>([](ExportGSASnapshot& dialog) {
        const QLocale locale;
        // The title offered begins with today's date, written in the short form of the user's
        // locale.
        EXPECT_TRUE(findControl<QLineEdit>(dialog, 1087)
                        ->text()
                        .startsWith(locale.toString(QDate::currentDate(), QLocale::ShortFormat)));
        findControl<QPlainTextEdit>(dialog, 1236)->setPlainText("notes");
        dialog.accept();
    });
    send(FileExportGamesharkSnapshot);
    EXPECT_TRUE(exists(folder / "keepsake.sps"));
    EXPECT_NE(asText(*readFile(folder / "keepsake.sps")).find("notes"), std::string_view::npos);
}

TEST_F(Viewers, RomInformationShowsTheHeader) {
    start();
    openGame("viewer_art.gb");
    onDialog<RomInfoDlg>([](RomInfoDlg& dialog) {
        EXPECT_EQ(findControl<QLabel>(dialog, 1079)->text(), "TAMBERLIN");
        EXPECT_EQ(findControl<QLabel>(dialog, 1083)->text(), "00 (ROM)");
        dialog.accept();
    });
    send(FileRomInformation);

    // The firmware starts only a cartridge whose header complement is right: the computed and stored ones agree.
    openGame("demo.gba");
    onDialog<RomInfoDlg>([](RomInfoDlg& dialog) {
        EXPECT_EQ(findControl<QLabel>(dialog, 1085)->text(), "2b (2b)");
        dialog.accept();
    });
    send(FileRomInformation);
}

TEST_F(Viewers, TheAboutBoxClosesWithEnterAndHidesAnEmptyLink) {
    start();
    onDialog<AboutDialog>([](AboutDialog& dialog) {
        EXPECT_EQ(findControl<QLabel>(dialog, 1219)->text(), "1.8.0");
        EXPECT_FALSE(findControl<QLabel>(dialog, 1179)->isVisible());
        // Enter has to close the box by itself, so this handler does not call accept().
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    send(HelpAbout);
}

}  // namespace
