/*
 * Builds the memory window for either handheld around one MemoryViewer, and the small dialog that
 * asks for a dump's address and size. The two derived windows differ only in the memory access,
 * placement key and region list they pass in. Region choices and typed addresses end in the
 * viewer's setAddress(), and the viewer reports its caret back through showAddress. Dumps are
 * copied byte by byte through the same memory access that the viewer edits, starting by default at
 * the caret.
 */
#include "dialogs/debug/memory_viewer_dlg.h"

#include "common/files.h"
#include "common/host.h"
#include "dialogs/controls.h"
#include "dialogs/debug/hex_text.h"
#include "shell/config_store.h"
#include "shell/file_dlg.h"
#include "shell/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Both windows read and write this one key, so a unit chosen in one is also what the other opens
// with.
constexpr std::string_view kDataSizeKey = "memViewerDataSize";

// The position in the list is the combo box index that looks up the address, so entries must stay
// in the order they are added. The window keeps only a reference to the array, which therefore has
// to outlive it.
constexpr std::array<MemoryRegionChoice, 8> kGbaRegions{{
    {0x00000000, "0x00000000 - BIOS"},
    {0x02000000, "0x02000000 - WRAM"},
    {0x03000000, "0x03000000 - IRAM"},
    {0x04000000, "0x04000000 - I/O"},
    {0x05000000, "0x05000000 - PALETTE"},
    {0x06000000, "0x06000000 - VRAM"},
    {0x07000000, "0x07000000 - OAM"},
    {0x08000000, "0x08000000 - ROM"},
}};

constexpr std::array<MemoryRegionChoice, 8> kGbRegions{{
    {0x0000, "0x0000 - ROM"},
    {0x4000, "0x4000 - ROM"},
    {0x8000, "0x8000 - VRAM"},
    {0xA000, "0xA000 - SRAM"},
    {0xC000, "0xC000 - RAM"},
    {0xD000, "0xD000 - WRAM"},
    {0xFF00, "0xFF00 - I/O"},
    {0xFF80, "0xFF80 - RAM"},
}};

FileRequest dumpRequest(bool save) {
    return {.title = loadResString(Message::SelectDumpFile),
            .filter = loadResFilter(Message::MemoryDumpFilter),
            .extensions = {".dmp"},
            .defaultExtension = "DMP",
            .save = save};
}

}  // namespace

// memory_ is declared before viewer_, so it already owns the object when viewer_ takes a reference
// to it, and is destroyed after viewer_. Swapping the two members would break both.
MemoryViewerWindow::MemoryViewerWindow(QWidget* parent, std::unique_ptr<MemoryAccess> memory, std::string placementKey,
                                       const std::array<MemoryRegionChoice, 8>& regions)
    : Viewer(parent, tr("Memory viewer")), memory_(std::move(memory)), viewer_(*memory_), regions_(regions),
      currentAddress_(control<QLineEdit>(1235)), address_(control<QLineEdit>(1042)), region_(control<QComboBox>(1141)),
      dataSize_(new RadioBox({}, {{1144, tr("8-bit")}, {1145, tr("16-bit")}, {1146, tr("32-bit")}}, Qt::Horizontal)) {
    for (const MemoryRegionChoice& choice : regions_)
        region_->addItem(choice.text);
    region_->setMaxVisibleItems(9);
    address_->setMaxLength(8);
    currentAddress_->setReadOnly(true);
    currentAddress_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The lambda captures the window, which is sound because the viewer holding it is a member of
    // that window.
    viewer_.showAddress = [this](u32 address) { currentAddress_->setText(QString::asprintf("0x%08X", address)); };

    auto* const goButton = control<QPushButton>(1143, tr("&Go"));
    goButton->setDefault(true);
    auto* const load = sideButton(1238, tr("&Load..."));
    auto* const save = sideButton(1127, tr("&Save..."));
    setLayout(column({
        row({region_, address_, goButton, dataSize_}),
        {&viewer_, 1},
        row({makeAutoUpdateBox(), makeRefreshButton(tr("&Refresh")), load, save, kStretch,
             plainLabel(tr("Current address:"), currentAddress_), currentAddress_}),
        row({kStretch, makeCloseButton(tr("&Close"))}),
    }));
    // activated comes also when the current entry is chosen again, so the user can return to the
    // start of a region after scrolling away.
    connect(region_, &QComboBox::activated, this, [this](int item) { viewer_.setAddress(regions_[item].address); });
    connect(goButton, &QPushButton::clicked, this, &MemoryViewerWindow::go);
    connect(&dataSize_->buttons, &QButtonGroup::idClicked, this, &MemoryViewerWindow::chooseDataSize);
    connect(save, &QPushButton::clicked, this, &MemoryViewerWindow::saveDump);
    connect(load, &QPushButton::clicked, this, &MemoryViewerWindow::loadDump);

    // The number indexes the three unit buttons, so a stored value outside 0 to 2 falls back to
    // the first.
    int size = configReadInt(kDataSizeKey, 0);
    if (size < 0 || size > 2)
        size = 0;
    viewer_.setDataSize(size);
    dataSize_->setChoice(size);
    setUpLayout(Grip::Shown, std::move(placementKey));
}

// Repainting is enough, because the viewer asks its editor for the text of every line each time it
// paints.
void MemoryViewerWindow::Refresh() {
    viewer_.update();
}

void MemoryViewerWindow::chooseDataSize(int size) {
    viewer_.setDataSize(size);
    configWriteInt(size, kDataSizeKey);
}

// Text that does not parse leaves the view where it is. An address is rounded down to a whole
// unit: with units of 4 bytes, 0x02000007 becomes 0x02000004.
void MemoryViewerWindow::go() {
    std::optional<u32> address = parseHexNumber(address_->text().toStdString());
    if (!address)
        return;
    *address &= ~u32(viewer_.editor.unitBytes() - 1);
    // Only the low 16 bits count on such a machine, so 0x1C000 goes to 0xC000.
    if (memory_->sixteenBitAddresses())
        *address &= 0xFFFF;
    viewer_.setAddress(*address);
}

void MemoryViewerWindow::saveDump() {
    if (!memory_->loaded())
        return;
    MemoryViewerAddressSize range(this, viewer_.editor.editAddress());
    if (!range.exec())
        return;
    const auto path = chooseFile(this, dumpRequest(true));
    // The dialogs run their own event loops, in which the memory may have been unloaded, so
    // loaded() is asked again before anything is read.
    if (!path || !memory_->loaded())
        return;
    // accept() has limited the size to kLargestFile, which bounds this allocation. The address is
    // a u32, so a range that passes 0xFFFFFFFF continues at 0.
    Bytes dump(range.size);
    for (u32 i = 0; i < range.size; ++i)
        dump[i] = memory_->peek(range.address + i);
    writeFileOrReport(*path, dump);
}

// The file is read before the address is asked for, because its length fills the size field.
// Cancelling either dialog leaves the memory untouched.
void MemoryViewerWindow::loadDump() {
    if (!memory_->loaded())
        return;
    const auto path = chooseFile(this, dumpRequest(false));
    if (!path)
        return;
    const std::optional<Bytes> dump = readFile(*path);
    if (!dump) {
        hostErrorBox(Message::CannotOpenFile, *path);
        return;
    }
    MemoryViewerAddressSize range(this, viewer_.editor.editAddress(), dump->size());
    if (!range.exec() || !memory_->loaded())
        return;
    // Taking the smaller length keeps the index inside the dump, whatever size the dialog returns.
    for (u32 i = 0; i < std::min<size_t>(range.size, dump->size()); ++i)
        memory_->poke(range.address + i, (*dump)[i]);
    viewer_.update();
}

MemoryViewerDlg::MemoryViewerDlg(QWidget* parent)
    : MemoryViewerWindow(parent, std::make_unique<GbaMemoryAccess>(), "MemoryView", kGbaRegions) {}

GBMemoryViewerDlg::GBMemoryViewerDlg(QWidget* parent)
    : MemoryViewerWindow(parent, std::make_unique<GbMemoryAccess>(), "GBMemoryView", kGbRegions) {}

// The address starts at the caret. Given a length, the size field is filled and locked, and the
// focus goes to the address; otherwise it goes to the size, which is still to be typed.
MemoryViewerAddressSize::MemoryViewerAddressSize(QWidget* parent, u32 start, std::optional<u32> length)
    : QDialog(parent), address(start), addressEdit_(control<QLineEdit>(1042)), sizeEdit_(control<QLineEdit>(1240)) {
    setWindowTitle(tr("Enter address and size"));
    for (QLineEdit* const edit : {addressEdit_, sizeEdit_})
        edit->setMaxLength(9);
    addressEdit_->setText(QString::asprintf("%08X", start));
    if (length) {
        sizeEdit_->setText(QString::asprintf("%08X", *length));
        sizeEdit_->setEnabled(false);
    }
    QDialogButtonBox* const buttons = okAndCancel(this);
    okButtonOf(buttons)->setObjectName("1008");
    setFixedLayout(this, {row({plainLabel(tr("Address:"), addressEdit_), addressEdit_}),
                          row({plainLabel(tr("Size:"), sizeEdit_), sizeEdit_}), buttons});
    (length ? addressEdit_ : sizeEdit_)->setFocus();
}

// An empty field, or one without a digit, is asked for again; so is a dump too large to hold in memory.
void MemoryViewerAddressSize::accept() {
    // Both fields are parsed before either result is stored, so address and size change together.
    // Returning without QDialog::accept() keeps the dialog open, with the focus in the field to
    // correct.
    const std::optional<u32> typedAddress = parseHexNumber(addressEdit_->text().toStdString());
    if (!typedAddress) {
        addressEdit_->setFocus();
        return;
    }
    const std::optional<u32> typedSize = parseHexNumber(sizeEdit_->text().toStdString());
    if (!typedSize || *typedSize > kLargestFile) {
        sizeEdit_->setFocus();
        return;
    }
    address = *typedAddress;
    size = *typedSize;
    QDialog::accept();
}
