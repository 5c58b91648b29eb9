// The page that the pocket printer has printed: four greys, shown in one of four sizes, printed on paper or saved.
#pragma once

#include "common/picture_file.h"

#include <QCoreApplication>
#include <QDialog>

class QPrinter;
class RadioBox;

class GBPrinterDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(GBPrinterDlg)

public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 144;

    explicit GBPrinterDlg(QWidget* parent);

    // The printer's tiles as a picture, and the colour number of each pixel.
    void DecodePrinterImage();
    const RgbPicture& picture() const { return picture_; }

    int scale() const { return scale_; }  // 0 to 3, for 1x to 4x

    // Draws the picture on the printer's first page. The failures are reported.
    bool printOn(QPrinter& printer) const;

    // The size on paper: a printer that has more dots to the inch than the screen gets that many times more.
    static QSize printedSize(int scale, QSizeF screenDpi, QSizeF printerDpi);

private:
    void OnPrint();
    void OnSave();

    RgbPicture picture_{kWidth, kHeight};
    int scale_ = 0;
    RadioBox* sizes_;
};

// Shows the printer's page and returns when the user has closed it.
void showPrinterDialog();
