/*
 * Lets the user force settings for one game and keeps them in that game's section of an INI file.
 * The constructor builds the form first, which fills a table pairing INI keys with combo boxes,
 * and then loads the file through that table. OK walks the same table to write the choices back,
 * so a further setting takes one more row in the form. When the game has no section name, OK is
 * disabled and the file is neither read nor written.
 */
#include "dialogs/options/game_overrides_dlg.h"

#include "common/text.h"
#include "dialogs/controls.h"
#include "gba/save/flash.h"
#include "platform/ini_file.h"
#include "platform/qt_text.h"
#include "shell/game_overrides.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kDefaultItem = 0;
constexpr int kLongestComment = 255;
constexpr auto kCommentKey = "comment";

}  // namespace

GameOverrides::GameOverrides(QWidget* parent)
    : QDialog(parent), section_(gameOverridesSection()), comment_(control<QLineEdit>(1258)) {
    setWindowTitle(tr("Game overrides"));
    comment_->setMaxLength(kLongestComment);
    comment_->setMinimumWidth(textWidth(*this, 36));

    auto* const defaults = control<QPushButton>(3, tr("&Defaults"));
    // The table is walked at the click, so it does not matter that makeForm() fills it only later.
    // The comment text is left alone.
    connect(defaults, &QPushButton::clicked, this, [this] {
        for (const Override& entry : overrides_)
            entry.box->setCurrentIndex(kDefaultItem);
    });
    QDialogButtonBox* const buttons = okAndCancel(this);
    buttons->addButton(defaults, QDialogButtonBox::ResetRole);
    setFixedLayout(this, {makeForm(), buttons});
    comment_->setFocus();

    // readFrom() and writeTo() dereference the section name unchecked, so both are reached only
    // when it has a value.
    okButtonOf(buttons)->setEnabled(section_.has_value());
    if (section_)
        readFrom(IniFile::load(gameOverridesPath()));
}

QLayout* GameOverrides::makeForm() {
    auto* const code = control<QLineEdit>(1254, toQString(section_.value_or("")));
    code->setReadOnly(true);
    code->setPlaceholderText(tr("This game has no usable code."));

    auto* const form = new QFormLayout;
    form->addRow(plainLabel(tr("Game Code")), code);
    form->addRow(plainLabel(tr("&Comment"), comment_), comment_);

    const auto add = [&](int number, const QString& label, const char* key, const QList<Choice>& values,
                         const char* format = "%d") {
        auto* const box = control<QComboBox>(number);
        // This item carries no data, so findData() cannot mistake it for a stored value.
        box->addItem(tr("Default"));
        for (const Choice& value : values)
            box->addItem(value.text, value.number);
        form->addRow(plainLabel(label, box), box);
        overrides_.push_back({key, format, box});
    };
    const QList<Choice> offOrOn{{0, tr("Disabled")}, {1, tr("Enabled")}};
    const QList<Choice> saveTypes{{0, tr("Automatic")}, {1, tr("EEPROM")},        {2, tr("SRAM")},
                                  {3, tr("Flash")},     {4, tr("EEPROM+Sensor")}, {5, tr("None")}};
    const QList<Choice> flashSizes{{kSmallFlashBytes, tr("64K")}, {kLargeFlashBytes, tr("128K")}};
    add(1255, tr("&Real Time Clock:"), "rtcEnabled", offOrOn);
    add(1256, tr("&Save Type:"), "saveType", saveTypes);
    // The size is written in hexadecimal, so 65536 would become 0x10000.
    add(1257, tr("&Flash Size:"), "flashSize", flashSizes, "0x%X");
    add(1266, tr("&Mirroring:"), "mirroringEnabled", offOrOn);
    return form;
}

void GameOverrides::readFrom(const IniFile& file) {
    constexpr int kMissing = -1;
    comment_->setText(toQString(file.text(*section_, kCommentKey).value_or("")));
    for (const Override& entry : overrides_) {
        // A missing key gives -1, which no item holds. findData() answers -1 for that and for an
        // unlisted value, and the maximum turns it into Default. A stored saveType of 3 finds
        // Flash at item 4, since Default takes item 0.
        const int item = entry.box->findData(file.integer(*section_, entry.key, kMissing));
        entry.box->setCurrentIndex(std::max(item, kDefaultItem));
    }
}

void GameOverrides::writeTo(IniFile& file) const {
    const auto isDefault = [](const Override& entry) { return entry.box->currentIndex() == kDefaultItem; };
    // Once no override is left the whole section goes, and the comment with it.
    if (std::ranges::all_of(overrides_, isDefault))
        return file.removeSection(*section_);

    const auto write = [&](const char* key, const std::string& text) {
        // An empty text stands for no key at all, so a box put back to Default leaves no stale
        // value behind.
        text.empty() ? file.removeKey(*section_, key) : file.setText(*section_, key, text);
    };
    write(kCommentKey, comment_->text().toStdString());
    for (const Override& entry : overrides_)
        write(entry.key, isDefault(entry) ? "" : formatText(entry.format, entry.box->currentData().toInt()));
}

void GameOverrides::accept() {
    if (section_ && editIniFileOrReport(gameOverridesPath(), [this](IniFile& file) { writeTo(file); }))
        QDialog::accept();
}
