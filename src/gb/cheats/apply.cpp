// How the two devices act on the running game. A Game Genie sits between the cartridge and the console and answers
// some ROM reads itself; a GameShark writes one of its codes into RAM at each vertical blank.
#include "common/run_settings.h"
#include "common/state_fields.h"
#include "gb/bus.h"
#include "gb/registers.h"
#include "gb/save/state_layout.h"

namespace {

constexpr u8 kRamEnable = 0x0A;
constexpr u16 kRamEnableRegister = 0x0000;
constexpr u16 kRamBankRegister = 0x4000;

bool inCartridge(u16 address) {
    return address < dmg::kVram || (address >= dmg::kCartRam && address < dmg::kWram);
}

bool isCartRamCode(s32 kind) {
    return kind >= 0x80 && kind <= 0x8F;
}

bool isWorkRamBankCode(s32 kind) {
    return kind >= 0x90 && kind <= 0x9F;
}

// The mapper as the game left it. A code for the cartridge's RAM has to switch the RAM on and choose its bank, and
// the game must not find either changed afterwards, or it would save into the wrong bank.
class MapperSnapshot {
public:
    MapperSnapshot() : pages_(dmgPageTable) { writeStateFields(fields(), saved_); }

    ~MapperSnapshot() {
        ByteReader stream(saved_.data());
        StagedState staged;
        readStateFields(fields(), stream, staged);
        staged.commit();
        dmgPageTable = pages_;
        dmgRefreshDirectPages();
    }

private:
    static StateFields fields() { return dmg::state::mapperFields(dmg::state::kVersion); }

    std::array<u8*, 16> pages_;
    ByteWriter saved_;
};

void writeCode(const DmgCheatEntry& entry) {
    if (isCartRamCode(entry.kind) && inCartridge(entry.address)) {
        const MapperSnapshot snapshot;
        dmgWriteByte(kRamEnableRegister, kRamEnable);
        dmgWriteByte(kRamBankRegister, entry.kind & 0x0F);
        dmgWriteByte(entry.address, entry.value);
    } else if (isWorkRamBankCode(entry.kind)) {
        const u8 bank = dmgRegSvbk;
        dmgWriteByte(dmg::io::SVBK, entry.kind & 0x0F);
        dmgWriteByte(entry.address, entry.value);
        dmgWriteByte(dmg::io::SVBK, bank);
    } else {
        dmgWriteByte(entry.address, entry.value);
    }
}

bool applies(const DmgCheatEntry& entry, bool anyRam) {
    if (!entry.enabled)
        return false;
    if (anyRam || inCartridge(entry.address))
        return isCartRamCode(entry.kind);
    return entry.kind == 0x01 || isWorkRamBankCode(entry.kind);
}

}  // namespace

std::optional<u8> dmgCheatReadPatched(u16 address) {
    if (!cheatsEnabledFlag)
        return std::nullopt;
    const u8 mapped = dmgMappedByte(address);
    for (const DmgCheatEntry& entry : std::span(dmgCheatList).first(dmgCheatCount)) {
        if (!entry.enabled || entry.address != address)
            continue;
        if (entry.kind == kDmgCheatGenie || (entry.kind == kDmgCheatGenieCompare && mapped == entry.compare))
            return entry.value;
    }
    return std::nullopt;
}

void dmgCheatApplyGameShark(bool anyRam) {
    if (!cheatsEnabledFlag || dmgCheatCount == 0)
        return;
    if (dmgCheatNextCode >= dmgCheatCount)
        dmgCheatNextCode = 0;
    for (int index = dmgCheatNextCode; index < dmgCheatCount; ++index) {
        const DmgCheatEntry& entry = dmgCheatList[index];
        if (applies(entry, anyRam)) {
            dmgCheatNextCode = index + 1;
            return writeCode(entry);
        }
    }
    dmgCheatNextCode = dmgCheatCount;
}
