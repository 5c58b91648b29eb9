// The cheat list of either handheld: each cheat with its code, its description and whether it is on, and the buttons
// that add, remove and switch them. The twins differ in the list they show and in the dialogs that add to it.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CheatListDlg : public QDialog {
protected:
    struct Shown {
        std::string code;
        std::string description;
        bool enabled;
    };

    CheatListDlg(QWidget* parent, const QString& title, const std::array<int, 3>& widths);

    // The buttons that add, above the ones that every list has.
    void finish(std::initializer_list<QPushButton*> addButtons, QWidget* extra = nullptr);
    void refill();

    virtual std::vector<Shown> entries() const = 0;
    virtual void switchEntry(int index, bool on) = 0;
    virtual void toggleSelected(const std::vector<int>& selected, int current) = 0;
    virtual void removeSelected(const std::vector<int>& selected, int current) = 0;
    virtual void removeAll() = 0;

    // Opens an add dialog, then shows what it added.
    template <class Dialog, class... Args> void addThrough(Args&&... args) {
        Dialog(this, std::forward<Args>(args)...).exec();
        refill();
    }

private:
    std::vector<int> selectedIndexes() const;
    int currentIndex() const;
    void itemChanged(QTreeWidgetItem* item);
    void updateButtons();

    QTreeWidget* list_;
    QPushButton* remove_;
    QPushButton* toggle_;
    bool refreshing_ = false;
};

class GBACheatList : public CheatListDlg {
public:
    explicit GBACheatList(QWidget* parent);

private:
    std::vector<Shown> entries() const override;
    void switchEntry(int index, bool on) override;
    void toggleSelected(const std::vector<int>& selected, int current) override;
    void removeSelected(const std::vector<int>& selected, int current) override;
    void removeAll() override;

    bool restore_;
};

class GBCheatList : public CheatListDlg {
public:
    explicit GBCheatList(QWidget* parent);

private:
    std::vector<Shown> entries() const override;
    void switchEntry(int index, bool on) override;
    void toggleSelected(const std::vector<int>& selected, int current) override;
    void removeSelected(const std::vector<int>& selected, int current) override;
    void removeAll() override;
};
