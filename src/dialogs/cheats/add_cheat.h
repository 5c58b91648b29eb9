// A cheat that holds one place of RAM at a value, as the cheat search found it or as the user types it. The Advance's
// twin adds one raw cheat; the 8-bit one adds a GameShark code for each byte.
#pragma once

#include "common/messages.h"
#include "common/types.h"

#include <QDialog>
#include <string>

class QLineEdit;
class RadioBox;

class AddCheatDlg : public QDialog {
public:
    void accept() override;

protected:
    // `location` is 0 when the user types the address, or else the place that the search found. A value too large
    // for its size is refused with `invalidCode`.
    AddCheatDlg(QWidget* parent, std::string prefix, u32 location, Message invalidCode);

    // Shows why the place cannot hold a cheat of that size and gives false; a place that the search found can.
    virtual bool checkAddress(int /*sizeCode*/) { return true; }
    // Adds the cheat, or shows why not and gives false.
    virtual bool add(u32 value, int sizeCode, const std::string& description) = 0;

    u32 location_;
    QLineEdit* address_;
    QLineEdit* value_;
    QLineEdit* description_;
    RadioBox* size_;
    RadioBox* numberType_;

private:
    std::string prefix_;
    Message invalidCode_;
};

class AddCheat : public AddCheatDlg {
public:
    AddCheat(QWidget* parent, u32 address);

private:
    u32 typedAddress(bool* isNumber = nullptr) const;
    bool checkAddress(int sizeCode) override;
    bool add(u32 value, int sizeCode, const std::string& description) override;
};

class AddGBCheat : public AddCheatDlg {
public:
    AddGBCheat(QWidget* parent, u32 location);  // bank << 16 | address

private:
    bool add(u32 value, int sizeCode, const std::string& description) override;
};
