/*
 * Finds RAM places by narrowing down candidates over repeated searches. Start registers the
 * machine's RAM blocks if there are none and begins afresh; Search then compares live memory with
 * a typed value or with the saved copy, and `rebuild` lists the places that remain. The blocks and
 * candidates live in the global `memorySearch`, not in the dialog, so a search can go on after the
 * dialog was closed and opened again. The subclasses choose the blocks and translate a block
 * offset into a location, which the add dialog receives.
 */
#include "dialogs/cheats/cheat_search.h"

#include "common/host.h"
#include "dialogs/cheats/add_cheat.h"
#include "dialogs/cheats/cheat_settings.h"
#include "dialogs/controls.h"
#include "gb/cartridge.h"
#include "gb/memory.h"
#include "gb/model.h"
#include "gba/memory.h"
#include "shell/config_store.h"
#include "shell/language.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int kColumnWidth = 125;

// In the order of the radio buttons, whose position is compared with these.
enum ValueType { OldValue, SpecificValue };

QString valueText(u32 value, int numberType, int sizeCode) {
    switch (numberType) {
    // A negative byte shows as such only if `value` was already sign-extended to 32 bits.
    case Signed: return QString::number(s32(value));
    case Unsigned: return QString::number(value);
    // Two digits for each byte: 10 as a halfword shows as "000a".
    default: return QString::asprintf("%0*x", 2 * int(searchUnitBytes(sizeCode)), value);
    }
}

}  // namespace

// Does not show earlier results itself, since that needs the subclass's virtual methods; the
// subclass constructors call `open` for it.
CheatSearchDlg::CheatSearchDlg(QWidget* parent, std::string prefix)
    : QDialog(parent), prefix_(std::move(prefix)), results_(control<QTreeWidget>(1021)),
      valueType_(new RadioBox(tr("Search for"), {{1025, tr("Ol&d value")}, {1026, tr("Specifi&c value")}})),
      size_(new RadioBox(tr("Data size"), {{1028, tr("&8 bits")}, {1029, tr("&16 bits")}, {1030, tr("&32 bits")}})),
      compare_(new RadioBox(tr("Search type"), {{1031, tr("&Equal")},
                                                {1032, tr("&Not equal")},
                                                {1033, tr("&Less than")},
                                                {1034, tr("Le&ss or equal")},
                                                {1035, tr("&Greather than")},
                                                {1036, tr("G&reater or equal")}})),
      numberType_(new RadioBox(tr("Number type"),
                               {{1037, tr("S&igned")}, {1038, tr("&Unsigned")}, {1040, tr("&Hexadecimal")}})),
      update_(control<QCheckBox>(1046, tr("U&pdate values"))), number_(control<QLineEdit>(1041)),
      search_(control<QPushButton>(1023, tr("S&earch"))), addCheat_(control<QPushButton>(1024, tr("&Add cheat"))) {
    setWindowTitle(tr("Search for cheats"));
    results_->setColumnCount(3);
    results_->setHeaderLabels({loadResString(Message::SearchAddressColumn),
                               loadResString(Message::SearchOldValueColumn),
                               loadResString(Message::SearchNewValueColumn)});
    for (int column = 0; column < 3; ++column) {
        results_->setColumnWidth(column, kColumnWidth);
        results_->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    }
    results_->setRootIsDecorated(false);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    results_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    results_->setMinimumWidth(3 * kColumnWidth + 24);

    auto* const start = control<QPushButton>(1022, tr("&Start"));
    auto* const ok = control<QPushButton>(1008, tr("OK"));
    setLayout(
        row({results_, column({valueType_, size_, compare_, numberType_, update_, plainLabel(tr("&Value:"), number_),
                               number_, row({start, search_}), row({addCheat_, ok}), kStretch})}));

    valueType_->setChoice(setting("CheatsValueType", OldValue, SpecificValue));
    compare_->setChoice(setting("CheatsSearchType", 0, kSearchCompares - 1));
    // The size and number type have the same keys as in the add dialog, which therefore opens with
    // what is chosen here.
    numberType_->setChoice(setting("CheatsNumberType", Hexadecimal, Hexadecimal));
    size_->setChoice(setting("CheatsSizeType", 0, 2));
    update_->setChecked(configReadInt(key("CheatsUpdate"), 0) != 0);

    // Connected after the saved choices are set, so restoring the update box does not write its
    // setting back.
    connect(start, &QPushButton::clicked, this, &CheatSearchDlg::start);
    connect(search_, &QPushButton::clicked, this, &CheatSearchDlg::search);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(addCheat_, &QPushButton::clicked, this, [this] {
        // The current row may be unselected, and then there is nothing to add.
        if (const QTreeWidgetItem* item = results_->currentItem(); item && item->isSelected())
            addCheat(item->data(0, Qt::UserRole).toUInt());
    });
    connect(results_, &QTreeWidget::itemSelectionChanged, this, &CheatSearchDlg::updateButtons);
    connect(&valueType_->buttons, &QButtonGroup::idClicked, this, &CheatSearchDlg::changeValueType);
    connect(&compare_->buttons, &QButtonGroup::idClicked, this, [this](int id) { store("CheatsSearchType", id); });
    connect(update_, &QCheckBox::toggled, this, [this](bool on) { store("CheatsUpdate", on); });
    for (RadioBox* box : {size_, numberType_})
        connect(&box->buttons, &QButtonGroup::idClicked, this, [this, box](int id) {
            store(box == size_ ? "CheatsSizeType" : "CheatsNumberType", id);
            // Another size or format redraws the list from the same candidates without a new
            // comparison. An empty table stays empty until the next search.
            if (results_->topLevelItemCount() > 0)
                rebuild(false);
        });
}

std::string CheatSearchDlg::key(const char* name) const {
    return cheatSettingKey(prefix_, name);
}

int CheatSearchDlg::setting(const char* name, int fallback, int last) const {
    return readCheatSetting(key(name), fallback, last);
}

void CheatSearchDlg::store(const char* name, int value) const {
    configWriteInt(value, key(name));
}

// Called by the subclass constructors. If blocks are still registered from an earlier dialog,
// their results come back, without messages.
void CheatSearchDlg::open() {
    number_->setEnabled(valueType_->choice() == SpecificValue);
    updateButtons();
    if (memorySearch.blockCount() > 0)
        rebuild(false);
}

void CheatSearchDlg::updateButtons() {
    // Searching needs registered blocks, so the button stays off until Start has supplied some.
    search_->setEnabled(memorySearch.blockCount() > 0);
    addCheat_->setEnabled(!results_->selectedItems().isEmpty());
}

void CheatSearchDlg::changeValueType() {
    store("CheatsValueType", valueType_->choice());
    number_->setEnabled(valueType_->choice() == SpecificValue);
}

void CheatSearchDlg::start() {
    // Blocks that are already registered are used again; adding them twice would list their places
    // twice.
    if (memorySearch.blockCount() == 0)
        addBlocks();
    memorySearchStart();
    // The old rows belong to the search that was just given up.
    results_->clear();
    updateButtons();
}

void CheatSearchDlg::search() {
    const int numberType = numberType_->choice();
    const bool isSigned = numberType == Signed;
    if (valueType_->choice() == SpecificValue) {
        const std::optional<u32> value = parseCheatNumber(number_->text(), numberType);
        // Returns before any comparison, so a missing number costs no candidates.
        if (!value) {
            hostErrorBox(Message::NumberCannotBeEmpty);
            return number_->setFocus();
        }
        memorySearchCompareValue(compare_->choice(), size_->choice(), isSigned, *value);
    } else {
        memorySearchCompareSaved(compare_->choice(), size_->choice(), isSigned);
    }
    // The table is built before the saved copy is renewed; otherwise the old and new columns would
    // show the same values.
    rebuild(true);
    // With the box ticked, the next search compares with memory as it is now; without it, with the
    // older copy.
    if (update_->isChecked())
        memorySearchUpdateSaved();
}

void CheatSearchDlg::rebuild(bool withMessages) {
    const int sizeCode = size_->choice();
    const int numberType = numberType_->choice();
    // The count depends on the size, so changing it can move the results over or under the limit.
    const int count = memorySearchCountCandidates(sizeCode);
    results_->clear();
    // Too many results leave the table empty rather than cut short. Only a real search explains
    // why; redraws stay silent.
    if (count > kMostResults || count == 0) {
        if (withMessages && count > kMostResults)
            hostErrorBox(Message::TooManySearchResults, count);
        else if (withMessages)
            hostErrorBox(Message::SearchFoundNothing);
        return updateButtons();
    }

    const u32 unit = searchUnitBytes(sizeCode);
    QList<QTreeWidgetItem*> items;
    for (const MemorySearchBlock& block : memorySearch.blocks)
        for (u32 offset = 0; offset + unit <= block.live.size(); offset += unit) {
            if (!block.isCandidate(offset))
                continue;
            // Hexadecimal counts as unsigned; a sign-extended byte 0xFF would print as ffffffff
            // instead of ff.
            const bool isSigned = numberType == Signed;
            auto* const item = new QTreeWidgetItem(
                {addressText(block, offset),
                 valueText(memorySearchUnit(block.saved, offset, sizeCode, isSigned), numberType, sizeCode),
                 valueText(memorySearchUnit(block.live, offset, sizeCode, isSigned), numberType, sizeCode)});
            for (int column = 0; column < 3; ++column)
                item->setTextAlignment(column, Qt::AlignCenter);
            // The add button reads the location from here, not from the address text.
            item->setData(0, Qt::UserRole, locationOf(block, offset));
            items.push_back(item);
        }
    // Added in one call, which spares the view an update for each row.
    results_->addTopLevelItems(items);
    updateButtons();
}

GBACheatSearch::GBACheatSearch(QWidget* parent) : CheatSearchDlg(parent, "") {
    open();
}

void GBACheatSearch::addBlocks() {
    memorySearchAddBlock(region::start(region::Wram), gbaWramRegion.bytes());
    memorySearchAddBlock(region::start(region::Iram), gbaIramRegion.bytes());
}

QString GBACheatSearch::addressText(const MemorySearchBlock& block, u32 offset) const {
    return QString::asprintf("%08x", locationOf(block, offset));
}

u32 GBACheatSearch::locationOf(const MemorySearchBlock& block, u32 offset) const {
    // The base has zeros wherever an offset has bits, so OR adds them: 0x02000000 and 0x1234 give
    // 0x02001234.
    return block.baseAddress | offset;
}

void GBACheatSearch::addCheat(u32 location) {
    AddCheat(this, location).exec();
}

GBCheatSearch::GBCheatSearch(QWidget* parent) : CheatSearchDlg(parent, "gb") {
    open();
}

void GBCheatSearch::addBlocks() {
    // Without a separate cartridge RAM buffer, the 8 KB window in the memory map is searched. The
    // size is rounded down to a multiple of 4, so the largest unit divides it evenly.
    const u32 ramSize = std::min<u32>(dmgCartRamSize, dmgCartRam.empty() ? 0x2000 : dmgCartRam.size()) & ~3u;
    if (ramSize > 0)
        memorySearchAddBlock(dmg::kCartRam,
                             {dmgCartRam.empty() ? &dmgMemory[dmg::kCartRam] : dmgCartRam.data(), ramSize});
    // In colour mode the upper page of work RAM is banked, so its banks are searched in their own
    // buffer. Otherwise both pages lie side by side in the memory map.
    if (dmgColourMode) {
        memorySearchAddBlock(dmg::kWram, {&dmgMemory[dmg::kWram], dmg::kPageSize});
        memorySearchAddBlock(dmg::kBankedWram, dmgWram);
    } else {
        memorySearchAddBlock(dmg::kWram, {&dmgMemory[dmg::kWram], 2 * dmg::kPageSize});
    }
}

// Packs the bank above the 16-bit address, the form that `AddGBCheat` takes apart again. Offset
// 0x4123 in cartridge RAM is bank 2 at 0xA123, so 0x2A123; offset 0x3010 in banked work RAM gives
// 0x3D010.
u32 GBCheatSearch::locationOf(const MemorySearchBlock& block, u32 offset) const {
    constexpr u32 kCartRamBank = 0x2000;
    if (block.baseAddress == dmg::kCartRam)
        return (offset / kCartRamBank) << 16 | (dmg::kCartRam + offset % kCartRamBank);
    if (block.baseAddress == dmg::kBankedWram)
        return (offset / dmg::kPageSize) << 16 | (dmg::kBankedWram + offset % dmg::kPageSize);
    // Fixed work RAM has no bank, so the upper half stays 0.
    return block.baseAddress + offset;
}

QString GBCheatSearch::addressText(const MemorySearchBlock& block, u32 offset) const {
    const u32 location = locationOf(block, offset);
    // Location 0x2A123 shows as "02:a123".
    return QString::asprintf("%02x:%04x", location >> 16, location & 0xFFFF);
}

void GBCheatSearch::addCheat(u32 location) {
    AddGBCheat(this, location).exec();
}
