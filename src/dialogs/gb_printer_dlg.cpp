/*
 * Turns the printer's tile data into an RGB picture and shows, prints or saves it.
 * DecodePrinterImage() has to run before the picture is of use; after that the preview, printOn()
 * and OnSave() all read the same picture_. The chosen scale affects only the size on paper, and is
 * stored in the configuration as soon as it is clicked.
 */
#include "dialogs/gb_printer_dlg.h"

#include "common/host.h"
#include "common/viewer_picture.h"
#include "dialogs/controls.h"
#include "dialogs/viewers/viewer_save.h"
#include "gb/printer.h"
#include "shell/config_store.h"
#include "shell/language.h"
#include "shell/main_wnd.h"
#include "shell/tmb.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr std::string_view kScaleKey = "printerScale";
constexpr int kScales = 4;
constexpr u8 kGreys[] = {255, 168, 96, 0};  // colour number 0 is the paper
// A picture's BMP header gives the count of pixels rather than of their bytes, as the printer always has.
constexpr u32 kPixelBytesField = GBPrinterDlg::kWidth * GBPrinterDlg::kHeight;

// The QImage borrows the pixels without copying them, so it must not outlive the picture. The line
// length is passed because QImage otherwise expects lines padded to 32 bits; for 160 pixels it is
// 480 bytes.
QImage imageOf(const RgbPicture& picture) {
    return QImage(picture.pixels.data(), picture.width, picture.height, 3 * picture.width, QImage::Format_RGB888);
}

// The picture fills its frame but for a pixel all round.
class PrinterPicture : public QFrame {
public:
    // Holds a reference, so a picture decoded later shows at the next paint without being handed
    // over again.
    explicit PrinterPicture(const RgbPicture& picture) : picture_(picture) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
    }

    // Twice the picture plus the frame's pixel on each side: 322 by 290.
    QSize sizeHint() const override { return {2 * GBPrinterDlg::kWidth + 2, 2 * GBPrinterDlg::kHeight + 2}; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter(this).drawImage(rect().adjusted(1, 1, -1, -1), imageOf(picture_));
    }

private:
    const RgbPicture& picture_;
};

}  // namespace

GBPrinterDlg::GBPrinterDlg(QWidget* parent)
    : QDialog(parent),
      sizes_(new RadioBox(tr("Print Size"),
                          {{1090, tr("&1x")}, {1091, tr("&2x")}, {1092, tr("&3x")}, {1093, tr("&4x")}})) {
    setWindowTitle(tr("GB Printer"));
    const int stored = configReadInt(kScaleKey, 0);
    // A stored scale outside 0 to 3 falls back to 0, which is 1x, so the buttons and printedSize()
    // get a valid one.
    scale_ = stored >= 0 && stored < kScales ? stored : 0;
    sizes_->setChoice(scale_);
    connect(&sizes_->buttons, &QButtonGroup::idClicked, this, [this](int scale) {
        configWriteInt(scale, kScaleKey);
        scale_ = scale;
    });

    auto* const print = control<QPushButton>(1094, tr("&Print..."));
    auto* const save = sideButton(1009, tr("&Save..."));
    auto* const close = sideButton(1008, tr("&Close"));
    print->setDefault(true);
    connect(print, &QPushButton::clicked, this, &GBPrinterDlg::OnPrint);
    connect(save, &QPushButton::clicked, this, &GBPrinterDlg::OnSave);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* const frame = new PrinterPicture(picture_);
    frame->setObjectName("1089");
    setLayout(row({{frame, 1}, column({sizes_, kStretch, print, save, close})}));
}

// 18 bands of 20 tiles, each tile eight rows of two bit planes with the leftmost pixel in bit 7.
void GBPrinterDlg::DecodePrinterImage() {
    constexpr int kTilesAcross = kWidth / 8;
    // 20 * 144 / 8 = 360 tiles of 16 bytes, counted left to right and then down.
    for (int tile = 0; tile < kTilesAcross * kHeight / 8; ++tile)
        for (int row = 0; row < 8; ++row) {
            // Each row has two bytes, the low plane first. Tile 21, row 3 reads bytes 342 and 343
            // and lands at x = 8 to 15, y = 11, since tile 21 is the second of the second band.
            const u8 low = dmgPrinterImage[16 * tile + 2 * row];
            const u8 high = dmgPrinterImage[16 * tile + 2 * row + 1];
            for (int x = 0; x < 8; ++x) {
                // One bit from each plane makes a number from 0 to 3. With low = 0x80 and high =
                // 0x80 the leftmost pixel is 1 + 2 = 3, black, and the other seven are 0, white.
                const int number = (low >> (7 - x) & 1) + 2 * (high >> (7 - x) & 1);
                u8* const pixel = picture_.pixel(8 * (tile % kTilesAcross) + x, 8 * (tile / kTilesAcross) + row);
                std::fill_n(pixel, 3, kGreys[number]);
            }
        }
    update();
}

QSize GBPrinterDlg::printedSize(int scale, QSizeF screenDpi, QSizeF printerDpi) {
    const auto ratio = [](double screen, double printer) { return std::max(screen / printer, printer / screen); };
    return {int((scale + 1) * ratio(screenDpi.width(), printerDpi.width()) * kWidth),
            int((scale + 1) * ratio(screenDpi.height(), printerDpi.height()) * kHeight)};
}

bool GBPrinterDlg::printOn(QPrinter& printer) const {
    printer.setDocName(loadResString(Message::PocketPrinter));
    QPainter painter;
    if (!painter.begin(&printer))
        return refuse(Message::ErrorOnStartDoc);
    const QScreen* const screen = QGuiApplication::primaryScreen();
    // Without a screen to ask, 96 dots to the inch are assumed, which also keeps zero out of the
    // division.
    const QSizeF screenDpi =
        screen ? QSizeF(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()) : QSizeF(96, 96);
    const QSize size = printedSize(scale_, screenDpi, QSizeF(printer.logicalDpiX(), printer.logicalDpiY()));
    painter.drawImage(QRect(QPoint(0, 0), size), imageOf(picture_));
    // The painter is ended by hand because its destructor would finish the job without telling
    // whether that succeeded.
    if (!painter.end())
        return refuse(Message::ErrorOnEndDoc);
    return true;
}

// The dialog writes the user's choices into the same printer object that printOn() then draws on.
// High resolution makes Qt use the printer's own density, which printedSize() scales up to.
void GBPrinterDlg::OnPrint() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(1);
    printer.setFromTo(1, 1);
    QPrintDialog dialog(&printer, this);
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions{});  // one page, no selection, no file
    if (dialog.exec() == QDialog::Accepted)
        printOn(printer);
}

// The header field receives 160 * 144 = 23040, though the pixels take three bytes each in memory.
void GBPrinterDlg::OnSave() {
    saveViewerPicture(this, picture_, "printer", kPixelBytesField);
}

// The tiles are decoded once, before the modal loop starts, so the dialog shows the page as it was
// when opened.
void showPrinterDialog() {
    GBPrinterDlg dialog(tmb->mainWindow.get());
    dialog.DecodePrinterImage();
    dialog.exec();
}
