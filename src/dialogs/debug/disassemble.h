// The disassembly viewers of both handhelds: the program as text around an address, the registers beside it, and a
// button that runs one instruction.
#pragma once

#include "dialogs/debug/disassembly_source.h"
#include "dialogs/viewer.h"

#include <QScrollBar>
#include <memory>

class QLineEdit;
class QListWidget;
class QGridLayout;
class QLayout;

class DisassembleWindow : public Viewer {
    Q_DECLARE_TR_FUNCTIONS(DisassembleWindow)

public:
    void Refresh() override;  // follows the program counter

    // Lists again from the start address.
    void refreshListing();

    QListWidget* list() const { return list_; }
    int lineCount() const { return lineCount_; }

protected:
    DisassembleWindow(QWidget* parent, const QString& title, std::unique_ptr<DisassemblySource> source,
                      std::string placementKey, const QString& gotoText, QWidget* modes = nullptr);

    void resizeEvent(QResizeEvent* event) override;

    DisassemblySource& source() const { return *source_; }

private:
    QLayout* makeRegisters();
    void showRegisters();
    void go();
    void onScrollAction(int action);
    int itemHeight() const;

    std::unique_ptr<DisassemblySource> source_;
    QLineEdit* address_;
    QListWidget* list_;
    QScrollBar scrollBar_{Qt::Vertical};
    int lineCount_ = 1;
};

class Disassemble : public DisassembleWindow {
public:
    explicit Disassemble(QWidget* parent);

private:
    GbaDisassembly& gba() const { return static_cast<GbaDisassembly&>(source()); }
};

class GBDisassemble : public DisassembleWindow {
public:
    explicit GBDisassemble(QWidget* parent);
};
