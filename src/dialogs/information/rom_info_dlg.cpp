#include "dialogs/information/rom_info_dlg.h"

#include "dialogs/controls.h"
#include "gb/viewers/rom_info.h"
#include "gba/viewers/rom_info.h"

#include <QFormLayout>
#include <QPushButton>

namespace {

struct Row {
    int number;
    const char* label;
};

constexpr Row kGbaRows[] = {
    {1079, QT_TRANSLATE_NOOP("RomInfoDlg", "Game title:")},     {1080, QT_TRANSLATE_NOOP("RomInfoDlg", "Game code:")},
    {1081, QT_TRANSLATE_NOOP("RomInfoDlg", "Maker code:")},     {1086, QT_TRANSLATE_NOOP("RomInfoDlg", "Maker name:")},
    {1082, QT_TRANSLATE_NOOP("RomInfoDlg", "Main unit code:")}, {1083, QT_TRANSLATE_NOOP("RomInfoDlg", "Device type:")},
    {1084, QT_TRANSLATE_NOOP("RomInfoDlg", "ROM version:")},    {1085, QT_TRANSLATE_NOOP("RomInfoDlg", "CRC:")},
};

constexpr Row kGbRows[] = {
    {1079, QT_TRANSLATE_NOOP("RomInfoDlg", "Game title:")},  {1086, QT_TRANSLATE_NOOP("RomInfoDlg", "Color:")},
    {1081, QT_TRANSLATE_NOOP("RomInfoDlg", "Maker code:")},  {1093, QT_TRANSLATE_NOOP("RomInfoDlg", "Maker name:")},
    {1082, QT_TRANSLATE_NOOP("RomInfoDlg", "Unit code:")},   {1083, QT_TRANSLATE_NOOP("RomInfoDlg", "Cartridge type:")},
    {1087, QT_TRANSLATE_NOOP("RomInfoDlg", "ROM size:")},    {1088, QT_TRANSLATE_NOOP("RomInfoDlg", "RAM size:")},
    {1089, QT_TRANSLATE_NOOP("RomInfoDlg", "Dest. code:")},  {1090, QT_TRANSLATE_NOOP("RomInfoDlg", "License code:")},
    {1084, QT_TRANSLATE_NOOP("RomInfoDlg", "ROM version:")}, {1085, QT_TRANSLATE_NOOP("RomInfoDlg", "CRC:")},
    {1091, QT_TRANSLATE_NOOP("RomInfoDlg", "Checksum:")},
};

}  // namespace

RomInfoDlg::RomInfoDlg(QWidget* parent, Machine machine) : QDialog(parent) {
    setWindowTitle(tr("ROM Information"));
    const bool gba = machine == Machine::Gba;
    const ViewerTexts texts = gba ? gbaRomInfo() : gbRomInfo();
    auto* const form = new QFormLayout;
    for (const Row& row : gba ? std::span<const Row>(kGbaRows) : std::span<const Row>(kGbRows)) {
        auto* const value = control<QLabel>(row.number);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setMinimumWidth(textWidth(*value, 24));
        // A header's bytes are no markup and no UTF-8: they are shown as they are, one character each.
        for (const ViewerText& text : texts)
            if (text.number == row.number)
                value->setText(QString::fromLatin1(text.text));
        form->addRow(plainLabel(tr(row.label)), value);
    }
    auto* const ok = control<QPushButton>(1008, tr("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setFixedLayout(this, {form, row({kStretch, ok, kStretch})});
}
