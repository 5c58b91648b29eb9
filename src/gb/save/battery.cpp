#include "gb/save/battery.h"

#include "common/files.h"
#include "common/host.h"
#include "common/run_settings.h"
#include "common/state_fields.h"
#include "common/state_stream.h"
#include "gb/cartridge.h"
#include "gb/core.h"
#include "gb/mappers/mbc3.h"
#include "gb/mappers/tama5.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

// Older files, and GameShark snapshots, hold only the first half of a mapper's own cells.
constexpr size_t kHalfOfCells = 256;

constexpr u8 kSnapshotTypes[] = {0x03, 0x06, 0x0F, 0x10, 0x13, 0x1B, 0x1E, 0x22, 0xFF};

struct Layout {
    StateFields memories;
    StateFields clock;
    void (*startClock)() = nullptr;
};

size_t sizeOf(const StateFields& fields) {
    return std::transform_reduce(fields.begin(), fields.end(), size_t{0}, std::plus{}, std::mem_fn(&StateField::size));
}

// `available` is the length of what is to be read, which decides between the cells' two forms.
std::span<u8> savedRam(size_t available = 0) {
    if (const std::span<u8> cells = dmgMapperCells(); !cells.empty())
        return available == kHalfOfCells ? cells.first(kHalfOfCells) : cells;
    return std::span(dmgCartRam).first(dmgCartRam.empty() ? 0 : dmgCartRamMask + 1);
}

Layout layoutFor(std::span<u8> ram) {
    const StateField image(ram.data(), ram.size());
    if (dmgMapper == DmgMapper::Tama5)
        return {{image, dmgTama5Ram}, {dmgTama5Clock}, dmgTama5StartClock};
    if (dmgCartType == 0x0F || dmgCartType == 0x10)
        return {{image}, {dmgMbc3Clock}, dmgMbc3StartClock};
    return {{image}, {}};
}

std::optional<Inflated> readBatteryFile(const Path& path) {
    if (dmgMapperCells().empty())
        return readGzipFile(path);

    // So few bytes are never compressed, and could start like a file that is.
    const size_t limit = dmgMapperCells().size();
    std::optional<Bytes> bytes = readFile(path, limit + 1);
    if (!bytes)
        return std::nullopt;
    const bool whole = bytes->size() <= limit;
    return Inflated{std::move(*bytes), whole};
}

// A file, held against what the cartridge keeps.
class BatteryFile {
public:
    explicit BatteryFile(Inflated contents)
        : contents_(std::move(contents)), layout_(layoutFor(savedRam(size()))), memorySize_(sizeOf(layout_.memories)),
          fullSize_(memorySize_ + sizeOf(layout_.clock)) {}

    size_t size() const { return contents_.bytes.size(); }
    bool fits() const { return contents_.intact && size() >= memorySize_ && size() <= fullSize_; }
    bool isWhole() const { return size() == fullSize_; }

    // For the message: the length of what the file holds, unpacked. A read that stopped short of the end knows only
    // part of it, and then the folder's word for the file's length is the best there is.
    int length(const Path& path) const {
        return contents_.intact ? static_cast<int>(size()) : fileLengthForMessage(path, size());
    }

    // As far as the file goes.
    void loadMemories() const {
        ByteReader reader(contents_.bytes);
        for (const StateField& memory : layout_.memories)
            reader.readInto({memory.address, std::min(memory.size, reader.remaining())});
    }

    // For a file that fits. One that ends before its clock is taken too.
    void load(const Path& path) const {
        loadMemories();
        if (!isWhole())
            return hostErrorBox(Message::FailedToReadClock, path);
        for (const StateField& clock : layout_.clock)
            std::copy_n(&contents_.bytes[memorySize_], clock.size, clock.address);
    }

private:
    Inflated contents_;
    Layout layout_;
    size_t memorySize_;
    size_t fullSize_;
};

template <class... Args> bool refuse(const Args&... messageAndArguments) {
    hostErrorBox(messageAndArguments...);
    return false;
}

}  // namespace

bool dmgSaveBattery(bool withClock, const Path& path) {
    if (!dmgBatteryPresent)
        return true;
    const Layout layout = layoutFor(savedRam());
    ByteWriter file;
    writeStateFields(layout.memories, file);
    if (withClock)
        writeStateFields(layout.clock, file);
    return file.size() == 0 || writeFileOrReport(path, file.data());
}

bool dmgSaveBatteryIfEnabled(const Path& path) {
    return !dmgBatteryWriteDisabled && dmgSaveBattery(true, path);
}

bool dmgLoadBattery(const Path& path) {
    batteryDirtyCountdown = 0;
    if (!dmgBatteryPresent)
        return false;
    if (const auto startClock = layoutFor({}).startClock)
        startClock();  // a stored clock replaces this one

    std::optional<Inflated> contents = readBatteryFile(path);
    if (!contents && !mayExist(path))
        return false;
    if (!contents) {
        dmgBatteryWriteDisabled = true;
        return refuse(Message::CannotOpenFile, path);
    }

    const BatteryFile file(std::move(*contents));
    if (!file.fits()) {
        file.loadMemories();
        dmgBatteryWriteDisabled = true;
        return refuse(Message::BatteryOfWrongSize, path, file.length(path));
    }
    file.load(path);
    return true;
}

bool dmgImportBattery(const Path& path) {
    std::optional<Inflated> contents = readBatteryFile(path);
    if (!contents)
        return refuse(Message::CannotOpenFile, path);
    const BatteryFile file(std::move(*contents));
    if (!dmgBatteryPresent || !file.fits())
        return refuse("Battery file %s does not fit this cartridge", path);
    file.load(path);
    batteryDirtyCountdown = 0;
    return true;
}

bool dmgImportGameSharkSnapshot(const Path& path) {
    const std::optional<Bytes> file = readFile(path);
    if (!file)
        return refuse(Message::CannotOpenFile, path);

    ByteReader reader(*file);
    reader.skip(4);
    const ByteView title = reader.bytes(dmg::header::TitleSize);
    if (reader.ok() && !std::ranges::equal(title, dmgCartTitle()))
        return refuse(Message::SnapshotOfOtherGame, boundedText(title), boundedText(dmgCartTitle()));

    const std::span<u8> ram = savedRam(kHalfOfCells);
    const ByteView image = reader.bytes(ram.size());
    if (!reader.ok() || !std::ranges::count(kSnapshotTypes, dmgCartType))
        return refuse(Message::UnsupportedSnapshotFile, path);
    std::ranges::copy(image, ram.begin());
    dmgResetMachine();
    return true;
}
