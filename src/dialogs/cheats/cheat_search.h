// The cheat search of either handheld: start, play, and keep only the places whose value compares as chosen with the
// value at the last step or with a number, until few are left; a found place becomes a cheat. The twins differ in the
// memory they search, the way they name a place, and the dialog that makes the cheat.
#pragma once

#include "common/memory_search.h"
#include "common/types.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class RadioBox;

class CheatSearchDlg : public QDialog {
public:
    static constexpr int kMostResults = 1000;

protected:
    // `prefix` comes before the names of the settings: "" or "gb".
    CheatSearchDlg(QWidget* parent, std::string prefix);

    // Call once the object is complete: it lists a search that is under way.
    void open() override;

    virtual void addBlocks() = 0;
    virtual QString addressText(const MemorySearchBlock& block, u32 offset) const = 0;
    virtual u32 locationOf(const MemorySearchBlock& block, u32 offset) const = 0;
    virtual void addCheat(u32 location) = 0;

private:
    std::string key(const char* name) const;
    int setting(const char* name, int fallback, int last) const;
    void store(const char* name, int value) const;

    void start();
    void search();
    void rebuild(bool withMessages);
    void changeValueType();
    void updateButtons();

    std::string prefix_;
    QTreeWidget* results_;
    RadioBox* valueType_;
    RadioBox* size_;
    RadioBox* compare_;
    RadioBox* numberType_;
    QCheckBox* update_;
    QLineEdit* number_;
    QPushButton* search_;
    QPushButton* addCheat_;
};

class GBACheatSearch : public CheatSearchDlg {
public:
    explicit GBACheatSearch(QWidget* parent);

private:
    void addBlocks() override;
    QString addressText(const MemorySearchBlock& block, u32 offset) const override;
    u32 locationOf(const MemorySearchBlock& block, u32 offset) const override;
    void addCheat(u32 location) override;
};

class GBCheatSearch : public CheatSearchDlg {
public:
    explicit GBCheatSearch(QWidget* parent);

private:
    void addBlocks() override;
    QString addressText(const MemorySearchBlock& block, u32 offset) const override;
    u32 locationOf(const MemorySearchBlock& block, u32 offset) const override;
    void addCheat(u32 location) override;
};
