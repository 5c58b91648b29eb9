/*
 * Asks the user for a file name, then writes a viewer's picture or palette there. Both functions
 * hand their defaults to a FileDlg and stop without writing if choose() gives no path. The filter
 * index read back after choose() decides the format, so the order of the extensions and the order
 * of the formats have to agree.
 */
#include "dialogs/viewers/viewer_save.h"

#include "common/palette_file.h"
#include "common/viewer_picture.h"
#include "shell/file_dlg.h"
#include "shell/language.h"
#include "shell/tmb.h"

void saveViewerPicture(QWidget* owner, const RgbPicture& picture, const char* baseName,
                       std::optional<u32> bmpPixelBytesField) {
    if (picture.pixels.empty())
        return;
    // Filter indexes count from one and follow the order of `.extensions` below.
    constexpr int kPngFilter = 1;
    constexpr int kBmpFilter = 2;
    // The screenshot setting only preselects a filter. The dialog is asked again after choose(),
    // since the user may have switched.
    const bool bmp = tmb->screenshotFormat == ScreenshotFormat::Bmp;
    FileDlg dialog(owner, {.title = loadResString(Message::SelectCaptureName),
                           .filter = loadResFilter(Message::PictureFilter),
                           .filterIndex = bmp ? kBmpFilter : kPngFilter,
                           .extensions = {".png", ".bmp"},
                           .defaultExtension = bmp ? "BMP" : "PNG",
                           .name = Path(baseName) += bmp ? ".bmp" : ".png",
                           .save = true});
    if (const auto path = dialog.choose())
        dialog.getFilterIndex() == kBmpFilter ? writeViewerBmp(*path, picture, bmpPixelBytesField)
                                              : writeViewerPng(*path, picture);
}

void saveViewerPalette(QWidget* owner, std::span<const u16> colors, const char* baseName) {
    FileDlg dialog(owner, {.title = loadResString(Message::SelectPaletteName),
                           .filter = loadResFilter(Message::PaletteFilter),
                           .extensions = {".pal", ".pal", ".act"},
                           .defaultExtension = "PAL",
                           .name = Path(baseName) += ".pal",
                           .save = true});
    const auto path = dialog.choose();
    if (!path)
        return;
    // In the order of `.extensions`, where two formats share ".pal".
    static constexpr PaletteFormat kFormats[] = {PaletteFormat::Riff, PaletteFormat::Text, PaletteFormat::Table};
    // Keeps the subscript inside the table: 0 becomes 1 and picks Riff, while 3 picks kFormats[2],
    // Table.
    const int filter = std::clamp(dialog.getFilterIndex(), 1, 3);
    writePaletteFile(*path, kFormats[filter - 1], colors);
}
