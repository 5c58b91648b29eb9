// Asks how the frames of an AVI recording are to be stored.
#pragma once

#include "platform/avi_header.h"

#include <QDialog>

class RadioBox;

class AviCodecDlg : public QDialog {
    Q_OBJECT

public:
    enum Control { kUncompressed = 1000, kPng = 1001 };

    explicit AviCodecDlg(QWidget* parent);

    AviCodec codec() const;

private:
    RadioBox* codecs_;
};
