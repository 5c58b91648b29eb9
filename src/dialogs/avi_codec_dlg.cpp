/*
 * Offers the two ways of storing frames as radio buttons and gives the chosen one back as an
 * `AviCodec`; the caller reads it after the dialog closes.
 */
#include "dialogs/avi_codec_dlg.h"

#include "dialogs/controls.h"

// The choices are in the order of `AviCodec`.
AviCodecDlg::AviCodecDlg(QWidget* parent)
    : QDialog(parent),
      codecs_(new RadioBox(tr("Frames"), {{kUncompressed, tr("&Uncompressed: the least work, the largest file")},
                                          {kPng, tr("&PNG: the same pictures in a much smaller file")}})) {
    setWindowTitle(tr("Video compression"));
    setLayout(column(
        {codecs_, plainLabel(tr("A file holds 4 GB: about ten minutes of uncompressed frames.")), okAndCancel(this)}));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

AviCodec AviCodecDlg::codec() const {
    // The button's position is the enum's value, so reordering either list alone would select the
    // wrong codec.
    return static_cast<AviCodec>(codecs_->choice());
}
