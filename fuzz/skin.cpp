// A skin: its INI file and an outline file that it may name, beside a picture that any skin may use. The input is the
// INI text, a zero byte, and the outline.

#include "shell/skin/skin_design.h"
#include "support/fuzz_support.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool pictureWritten = [] {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        return picture.save(QString::fromStdString(fuzzFile("picture.bmp", std::string_view{}).string()), "BMP");
    }();
    static_cast<void>(pictureWritten);
    const auto [ini, outline] = splitAtZero(fuzzInput(data, size));
    fuzzFile("outline.rgn", outline);
    static_cast<void>(readSkinDesign(fuzzFile("skin.ini", ini)));
    return 0;
}
