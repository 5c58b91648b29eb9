/*
 * Turns an address, a value and a description into cheats. The base dialog owns the controls and
 * the order of checks in `accept`: place, number, fit, then `add`; the subclasses decide which
 * places are allowed and how the code is written. Size and number format are kept under the same
 * setting keys as the cheat search uses, so a place found there opens with the search's own
 * choices.
 */
#include "dialogs/cheats/add_cheat.h"

#include "common/host.h"
#include "common/memory_search.h"
#include "dialogs/cheats/cheat_settings.h"
#include "dialogs/controls.h"
#include "gb/cheats/cheat_list.h"
#include "gba/cheats/cheat_list.h"
#include "shell/config_store.h"

#include <QLineEdit>

namespace {

constexpr int kLongestTypedDescription = 32;

// The 256 KB and the 32 KB work RAM of the Advance, both ends included.
bool inWorkRam(u32 address) {
    return (address >= 0x02000000 && address <= 0x0203FFFF) || (address >= 0x03000000 && address <= 0x03007FFF);
}

}  // namespace

AddCheatDlg::AddCheatDlg(QWidget* parent, std::string prefix, u32 location, Message invalidCode)
    : QDialog(parent), location_(location), address_(control<QLineEdit>(1042)), value_(control<QLineEdit>(1041)),
      description_(control<QLineEdit>(1087)),
      size_(new RadioBox(tr("Size"), {{1028, tr("8-bit")}, {1029, tr("16-bit")}, {1030, tr("32-bit")}})),
      numberType_(
          new RadioBox(tr("Format"), {{1037, tr("&Signed")}, {1038, tr("&Unsigned")}, {1040, tr("&Hexadecimal")}})),
      prefix_(std::move(prefix)), invalidCode_(invalidCode) {
    setWindowTitle(tr("Add cheat"));
    description_->setMaxLength(kLongestTypedDescription);
    // The size code runs from 0 to 2 and stands for 1, 2 or 4 bytes.
    size_->setChoice(readCheatSetting(cheatSettingKey(prefix_, "CheatsSizeType"), 0, 2));
    numberType_->setChoice(readCheatSetting(cheatSettingKey(prefix_, "CheatsNumberType"), Hexadecimal, Hexadecimal));
    connect(&size_->buttons, &QButtonGroup::idClicked, this,
            [this](int id) { configWriteInt(id, cheatSettingKey(prefix_, "CheatsSizeType")); });
    connect(&numberType_->buttons, &QButtonGroup::idClicked, this,
            [this](int id) { configWriteInt(id, cheatSettingKey(prefix_, "CheatsNumberType")); });
    if (location_ != 0) {
        address_->setEnabled(false);
        size_->setEnabled(false);
        numberType_->setEnabled(false);  // the search's choices stand
    }
    setFixedLayout(this, {plainLabel(tr("&Address:"), address_), address_, plainLabel(tr("&Value:"), value_), value_,
                          plainLabel(tr("&Description:"), description_), description_, row({size_, numberType_}),
                          okAndCancel(this)});
    (location_ != 0 ? value_ : address_)->setFocus();
}

// The place comes first, then the value. A text that is no number counts as none; a number that cannot fit the
// size is refused, not cut into another one.
void AddCheatDlg::accept() {
    const int sizeCode = size_->choice();
    if (!checkAddress(sizeCode))
        return address_->setFocus();
    const std::optional<u32> typed = parseCheatNumber(value_->text(), numberType_->choice());
    if (!typed) {
        hostErrorBox(Message::ValueCannotBeEmpty);
        return value_->setFocus();
    }
    const std::optional<u32> value = fittedCheatValue(*typed, numberType_->choice(), searchUnitBytes(sizeCode));
    if (!value) {
        hostErrorBox(invalidCode_, value_->text().toStdString());
        return value_->setFocus();
    }
    // The dialog closes only when the cheat was added; after a refusal it stays open with the
    // typed texts.
    if (add(*value, sizeCode, cheatDescription(description_->text())))
        QDialog::accept();
}

AddCheat::AddCheat(QWidget* parent, u32 address) : AddCheatDlg(parent, "", address, Message::InvalidCheatCode) {
    // Address 0 leaves the field empty for typing. A found address is written as text, so both
    // cases are read back by `typedAddress`.
    if (address != 0)
        address_->setText(QString::asprintf("%08x", address));
}

u32 AddCheat::typedAddress(bool* isNumber) const {
    return address_->text().trimmed().toUInt(isNumber, 16);
}

bool AddCheat::checkAddress(int sizeCode) {
    bool isNumber = false;
    const u32 address = typedAddress(&isNumber);
    if (!isNumber || !inWorkRam(address))
        return refuse(Message::InvalidAddress, address);
    // 0x02000002 passes here as a halfword, but as a word it is refused below, since its low two
    // bits are not 0.
    if (sizeCode == 1 && (address & 1))
        return refuse(Message::MisalignedHalfword, address);
    if (sizeCode == 2 && (address & 3))
        return refuse(Message::MisalignedWord, address);
    return true;
}

bool AddCheat::add(u32 value, int sizeCode, const std::string& description) {
    // `accept` has already run `checkAddress`, so the text is known to be a number here.
    const u32 address = typedAddress();
    // The value gets 2, 4 or 8 digits by size: 0x63 as a halfword at 0x02000010 gives
    // "02000010:0063".
    const std::string code = formatText("%08x:%0*x", address, 2 << sizeCode, value);
    gbaCheatAdd(code, description, address, address, value, -1, sizeCode);
    return true;
}

AddGBCheat::AddGBCheat(QWidget* parent, u32 location)
    : AddCheatDlg(parent, "gb", location, Message::InvalidGameSharkCode) {
    // For display; `add` works from `location_`.
    address_->setText(QString::asprintf("%02x:%08x", location >> 16, location & 0xFFFF));
}

// One GameShark code for each byte, the lowest first. Banked RAM needs the bank in the code: the cartridge's and the
// colour model's.
bool AddGBCheat::add(u32 value, int sizeCode, const std::string& description) {
    const u16 address = location_ & 0xFFFF;
    const u8 bank = location_ >> 16 & 0x0F;
    // The type byte carries the bank: 0x82 for cartridge RAM bank 2, 0x93 for work RAM bank 3 from
    // 0xD000 up, and plain 0x01 for the rest.
    const u8 type = address >= 0xA000 && address < 0xC000 ? 0x80 + bank : address < 0xD000 ? 0x01 : 0x90 + bank;
    for (u32 byte = 0; byte < searchUnitBytes(sizeCode); ++byte) {
        const u16 at = address + byte;
        // The address goes in low byte first. The halfword 0x1234 at 0xD010 in bank 2 becomes
        // "923410D0" and then "921211D0".
        if (!dmgCheatAddGameShark(formatText("%02X%02X%02X%02X", type, value >> 8 * byte & 0xFF, at & 0xFF, at >> 8),
                                  description))
            return byte > 0;
    }
    return true;
}
