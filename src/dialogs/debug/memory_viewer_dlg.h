// The memory viewers of both handhelds: one window over a hexadecimal dump, with the machine's memories to jump to,
// a choice of unit, and raw dumps to save and load.
#pragma once

#include "dialogs/debug/memory_viewer.h"
#include "dialogs/viewer.h"

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class RadioBox;

struct MemoryRegionChoice {
    u32 address;
    const char* text;
};

class MemoryViewerWindow : public Viewer {
    Q_DECLARE_TR_FUNCTIONS(MemoryViewerWindow)

public:
    void Refresh() override;

    MemoryViewer& viewer() { return viewer_; }

protected:
    MemoryViewerWindow(QWidget* parent, std::unique_ptr<MemoryAccess> memory, std::string placementKey,
                       const std::array<MemoryRegionChoice, 8>& regions);

private:
    void chooseDataSize(int size);
    void go();
    void saveDump();
    void loadDump();

    std::unique_ptr<MemoryAccess> memory_;
    MemoryViewer viewer_;
    const std::array<MemoryRegionChoice, 8>& regions_;
    QLineEdit* currentAddress_;
    QLineEdit* address_;
    QComboBox* region_;
    RadioBox* dataSize_;
};

class MemoryViewerDlg : public MemoryViewerWindow {
public:
    explicit MemoryViewerDlg(QWidget* parent);
};

class GBMemoryViewerDlg : public MemoryViewerWindow {
public:
    explicit GBMemoryViewerDlg(QWidget* parent);
};

// Where a dump starts and how long it is. The size of a loaded dump is the file's, and cannot be changed.
class MemoryViewerAddressSize : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(MemoryViewerAddressSize)

public:
    MemoryViewerAddressSize(QWidget* parent, u32 address, std::optional<u32> size = std::nullopt);

    void accept() override;

    u32 address = 0;
    u32 size = 0;

private:
    QLineEdit* addressEdit_;
    QLineEdit* sizeEdit_;
};
