// The cartridge header of the loaded game, field by field.
#pragma once

#include <QCoreApplication>
#include <QDialog>

class RomInfoDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(RomInfoDlg)

public:
    enum class Machine { Gba, Gb };

    RomInfoDlg(QWidget* parent, Machine machine);
};
