/*
 * Edits sets of monochrome colours, one set at a time, through colour buttons, a preset list and a
 * reset button. The radio buttons choose which part of the flat colour array selectedColors()
 * exposes, and the editing methods write through that view. They then call showSet(), which
 * repaints the buttons and works out anew which preset, if any, the colours equal. The preset is
 * thus derived from the colours and never stored.
 */
#include "dialogs/options/gb_color_dlg.h"

#include "dialogs/color_button.h"
#include "dialogs/controls.h"

#include <QColorDialog>
#include <QComboBox>

namespace {

using Shades = std::array<u16, 4>;

struct Preset {
    const char* name;
    Shades background;
    // A preset that names no sprite shades uses its background shades for both. This works because
    // the background is declared, and so initialised, first.
    Shades sprites = background;

    bool matches(std::span<const u16, dmg::kMonoSetSize> set) const {
        return std::ranges::equal(set.first<4>(), background) && std::ranges::equal(set.last<4>(), sprites);
    }
};

constexpr int kStandardPreset = 0;

// The order matters: an index here is also the item number in the preset list, and kStandardPreset
// must point at the greys.
constexpr Preset kPresets[] = {
    {QT_TRANSLATE_NOOP("GBColorDlg", "Standard"), dmg::kGreys},
    {QT_TRANSLATE_NOOP("GBColorDlg", "Blue Sea"), {0x6200, 0x7E10, 0x7C10, 0x5000}},
    {QT_TRANSLATE_NOOP("GBColorDlg", "Dark Night"), {0x4008, 0x4000, 0x2000, 0x2008}},
    {QT_TRANSLATE_NOOP("GBColorDlg", "Green Forest"), {0x43F0, 0x03E0, 0x4200, 0x2200}},
    {QT_TRANSLATE_NOOP("GBColorDlg", "Hot Desert"), {0x43FF, 0x03FF, 0x221F, 0x021F}},
    {QT_TRANSLATE_NOOP("GBColorDlg", "Pink Dreams"), {0x621F, 0x7E1F, 0x7C1F, 0x2010}},
    {QT_TRANSLATE_NOOP("GBColorDlg", "Weird Colors"), {0x621F, 0x401F, 0x001F, 0x2010}},
    {QT_TRANSLATE_NOOP("GBColorDlg", "Real GB Colors"), {0x1B8E, 0x02C0, 0x0DA0, 0x1140}},
    {QT_TRANSLATE_NOOP("GBColorDlg", "Real 'GB on GBASP' Colors"),
     {0x7BDE, 0x5778, 0x5640, 0x0000},
     {0x7BDE, 0x529C, 0x2990, 0x0000}},
};

constexpr int kFirstColorButton = 1178;

}  // namespace

GBColorDlg::GBColorDlg(QWidget* parent)
    : QDialog(parent),
      setChoice_(new RadioBox(tr("Color set"), {{1191, tr("&Default")}, {1192, tr("User &1")}, {1193, tr("User &2")}},
                              Qt::Horizontal)),
      presets_(control<QComboBox>(1251)) {
    setWindowTitle(tr("Gameboy Mono Colors"));
    for (const Preset& preset : kPresets)
        presets_->addItem(tr(preset.name));
    auto* const reset = control<QPushButton>(1165, tr("&Reset"));
    setFixedLayout(this, {
                             setChoice_,
                             shadeButtons(tr("Background"), 0),
                             shadeButtons(tr("Sprite"), dmg::kMonoSpriteColours),
                             row({plainLabel(tr("&Preset:"), presets_), {presets_, 1}, reset}),
                             okAndCancel(this),
                         });

    // The set is chosen and shown after the layout is made, because shadeButtons() creates the
    // buttons that showSet() colours.
    setChoice_->setChoice(dmgMonoPaletteSlot);
    showSet();
    connect(&setChoice_->buttons, &QButtonGroup::idClicked, this, &GBColorDlg::showSet);
    // activated comes only from the user's choice, so the setCurrentIndex() in showSet() does not
    // apply a preset again.
    connect(presets_, &QComboBox::activated, this, &GBColorDlg::usePreset);
    connect(reset, &QPushButton::clicked, this, [this] { usePreset(kStandardPreset); });
}

QWidget* GBColorDlg::shadeButtons(const QString& title, int firstShade) {
    QHBoxLayout* const shades = row({});
    // The shade is at once the index in the set, the index in the button array and the offset of
    // the control number: background shade 2 is control 1180.
    for (int shade = firstShade; shade < firstShade + std::ssize(dmg::kGreys); ++shade) {
        buttons_[shade] = control<ColorButton>(kFirstColorButton + shade);
        connect(buttons_[shade], &QPushButton::clicked, this, [this, shade] { pickColor(shade); });
        shades->addWidget(buttons_[shade]);
    }
    return groupBox(title, shades);
}

int GBColorDlg::selectedSet() const {
    return setChoice_->choice();
}

std::span<u16, dmg::kMonoSetSize> GBColorDlg::selectedColors() {
    // The view points into the dialog's own copy, so writing to it changes that copy directly. Set
    // 2 starts at 2 * kMonoSetSize.
    return std::span(sets_).subspan(selectedSet() * dmg::kMonoSetSize).first<dmg::kMonoSetSize>();
}

void GBColorDlg::showSet() {
    const auto colors = selectedColors();
    for (size_t shade = 0; shade < colors.size(); ++shade)
        buttons_[shade]->setColor(colors[shade]);

    const Preset* const same = std::ranges::find_if(kPresets, [&](const Preset& p) { return p.matches(colors); });
    // An index of -1 leaves the list blank, which tells the user that the colours are a mixture of
    // their own.
    presets_->setCurrentIndex(same == std::end(kPresets) ? -1 : static_cast<int>(same - kPresets));
}

void GBColorDlg::usePreset(int preset) {
    const auto colors = selectedColors();
    std::ranges::copy(kPresets[preset].background, colors.begin());
    std::ranges::copy(kPresets[preset].sprites, colors.begin() + dmg::kMonoSpriteColours);
    showSet();
}

void GBColorDlg::pickColor(int shade) {
    u16& color = selectedColors()[shade];
    // A cancelled colour dialog returns an invalid colour, and the shade then stays as it was.
    if (const QColor picked = QColorDialog::getColor(toQColor(color), this); picked.isValid())
        color = toConsoleColor(picked);
    showSet();
}
