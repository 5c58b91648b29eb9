/*
 * Turns the running machine into one stream of bytes and back. Both directions walk the same
 * section lists in the same order, so an item added, moved or made conditional on one side needs
 * the same on the other. A load stages its values first and changes the machine only in
 * `commit()`, once the whole stream has been read without an error. Files and memory blocks share
 * these paths and differ only in how the stream is packed.
 */
#include "gb/save/state.h"

#include "common/host.h"
#include "common/run_settings.h"
#include "common/state_stream.h"
#include "gb/cartridge.h"
#include "gb/cheats/stored_cheats.h"
#include "gb/core.h"
#include "gb/memory.h"
#include "gb/model.h"
#include "gb/save/state_restore.h"
#include "gb/sgb/border.h"
#include "gb/sgb/sgb.h"
#include "gb/sound.h"
#include "gb/video/picture.h"

#include <bit>

using namespace dmg::state;

namespace {

// A block behind the last item, which a reader that does not know the tag may pass over.
void writeTaggedBlock(ByteWriter& stream, std::string_view tag, ByteView block) {
    stream.text(tag);
    stream.write<u32>(block.size());
    stream.bytes(block);
}

Bytes dmgWriteStateStream() {
    ByteWriter stream;
    const auto write = [&](const StateFields& fields) { writeStateFields(fields, stream); };
    const SoundChipState chip = dmgSoundSaveChip();  // first, as it brings the devices up to date
    // Has to exist before the first section is written, since `counterFields` takes periods out of
    // it.
    Extras extras = gatherExtras();

    stream.write<s32>(kVersion);
    stream.bytes(dmgCartTitle());
    stream.write<s32>(biosFileInUse);
    stream.write<s32>(dmgBootRomMapped);
    write(counterFields(extras));
    write(registerFields());
    write(shadeAndFlagFields(kVersion));
    // The stream has no mark for a section left out. The reader knows from the staged
    // `dmgSgbMode`, which `counterFields` has brought in by then; `dmgColourMode` works the same
    // way below.
    if (dmgSgbMode)
        write(sgbFields(kVersion));
    write(mapperFields(kVersion));
    write(memoryFields(kVersion));
    if (!dmgCartRam.empty()) {
        stream.write<u32>(dmgCartRamSize);
        stream.bytes(ByteView(dmgCartRam).first(dmgCartRamSize));
    }
    if (dmgColourMode)
        write(colourMemoryFields());
    dmgCheatWriteState(stream);
    write(fineTimingFields(extras));

    // Gathered in a writer of its own, because the block's length goes in front of its bytes.
    ByteWriter extension;
    writeStateFields(extensionFields(extras), extension);
    writeTaggedBlock(stream, kExtensionTag, extension.data());
    // The struct goes out as it lies in memory, so a change to its layout changes the block too.
    writeTaggedBlock(stream, kSoundChipTag, {reinterpret_cast<const u8*>(&chip), sizeof chip});
    return stream.take();
}

enum class Verdict { Loaded, Refused, Damaged };  // a refusal has been reported

// Reads a whole state, and only then touches the machine.
class StateLoader {
public:
    explicit StateLoader(ByteView bytes) : stream_(bytes) {}

    Verdict load() {
        // A stream that ends inside the header can look like another game's, so the stream's own
        // condition tells damage from a refusal.
        if (!acceptHeader())
            return stream_.ok() ? Verdict::Refused : Verdict::Damaged;
        readBody();
        if (!stream_.ok())
            return Verdict::Damaged;
        commit();
        return Verdict::Loaded;
    }

private:
    // Stays silent once the stream has failed: the values compared were then not really read, and
    // `load()` gives `Damaged` instead.
    template <class... Args> bool refuse(Message message, const Args&... args) {
        if (stream_.ok())
            hostErrorBox(message, args...);
        return false;
    }

    void read(const StateFields& fields) { readStateFields(fields, stream_, staged_); }

    bool acceptHeader() {
        version_ = stream_.read<s32>();
        if (version_ < 0 || version_ > kVersion)
            return refuse(Message::UnsupportedGbStateVersion, version_);
        const ByteView title = stream_.bytes(dmg::header::TitleSize);
        if (!std::ranges::equal(title, dmgCartTitle()))
            return refuse(Message::StateOfOtherGbGame, boundedText(title), boundedText(dmgCartTitle()));

        // The version is tested first so that an older state, which lacks these two numbers, has
        // no bytes taken from it. They are read in the order in which they were written.
        const bool usedBootRom = version_ >= kWithFineTiming && stream_.read<s32>();
        const bool insideBootRom = version_ >= kWithFineTiming && stream_.read<s32>();
        // Which boot ROM was used matters only while the state is still inside it.
        if (insideBootRom && usedBootRom != biosFileInUse)
            return refuse(biosFileInUse ? Message::StateNotUsingBios : Message::StateUsingBios);
        staged_.set(dmgBootRomMapped, insideBootRom && biosFileInUse);
        return true;
    }

    void readBody() {
        read(counterFields(extras_));
        // A second reader that stays at the start of the registers. `memoryFields` stages a
        // stretch of `dmgMemory` after them, so they are staged once more from here, while
        // `stream_` keeps its place behind the memory.
        ByteReader registers = stream_;
        read(registerFields());
        read(shadeAndFlagFields(version_));
        if (staged_.get(dmgSgbMode))
            read(sgbFields(version_));
        read(mapperFields(version_));
        read(memoryFields(version_));
        readStateFields(registerFields(), registers, staged_);  // they count for more than their bytes in the memory
        if (!dmgCartRam.empty())
            readCartRam();
        if (staged_.get(dmgColourMode))
            read(colourMemoryFields());
        cheats_ = dmgCheatReadState(stream_, version_);
        if (version_ >= kWithFineTiming) {
            readFineTiming();
            readExtension();
            readSoundChip();
        }
    }

    void readCartRam() {
        // All the stored bytes are taken, so that the next section starts at the right place, but
        // no more are staged than the cartridge has room for: of 0x8000 stored bytes, a cartridge
        // with 0x2000 gets the first 0x2000.
        const ByteView ram = stream_.bytes(version_ >= kWithFineTiming ? stream_.read<u32>() : dmgCartRamSize);
        staged_.stage(dmgCartRam.data(), ram.first(std::min<size_t>(ram.size(), dmgCartRamSize)));
    }

    void readFineTiming() {
        read(fineTimingFields(extras_));
        // The staged value, not the running machine's. A model is a single bit no higher than
        // `Gba`, so 0 and 3 both make the state damaged.
        const auto model = u32(staged_.get(dmgHardware));
        if (!std::has_single_bit(model) || model > u32(DmgHardware::Gba))
            stream_.fail();
    }

    // Older states end before it.
    std::optional<ByteView> readTaggedBlock(std::string_view tag) {
        if (stream_.atEnd() || stream_.text(tag.size()) != tag)
            return std::nullopt;
        return stream_.bytes(stream_.read<u32>());
    }

    void readExtension() {
        const std::optional<ByteView> bytes = readTaggedBlock(kExtensionTag);
        if (!bytes)
            return;
        // With its own reader the block cannot run into what follows. Bytes behind the known
        // fields are ignored; too few of them spoil the whole state.
        ByteReader block(*bytes);
        readStateFields(extensionFields(extras_), block, staged_);
        if (!block.ok())
            stream_.fail();
        extended_ = true;
    }

    void readSoundChip() {
        const std::optional<ByteView> block = readTaggedBlock(kSoundChipTag);
        if (!block)
            return;
        // The size is tested first, so that the tag is not read from beyond a short block.
        if (block->size() != sizeof(SoundChipState) ||
            loadLe<SoundChipState>(block->data()).tag != SoundChipState::kTag)
            return stream_.fail();
        chip_ = loadLe<SoundChipState>(block->data());
    }

    // The order matters. The reset comes first, or it would wipe out the loaded values;
    // `restoreMachine` works on what the staged commit has stored; and the chip comes after it,
    // because `restoreMachine` replays the sound registers.
    void commit() {
        dmgResetMachine();
        staged_.commit();
        restoreMachine(version_, extras_, extended_);
        if (chip_)
            dmgSoundLoadChip(*chip_);
        batteryDirtyCountdown = 0;

        clearFrameBuffer();
        if (dmgSgbMask == dmg::SgbMask::None)
            dmgSgbDrawBorder();
        hostDrawFrame();
        if (cheats_)
            cheats_->commit();
    }

    ByteReader stream_;
    StagedState staged_;
    int version_ = 0;
    // The section lists point into this object, so it gets its stored values only from
    // `staged_.commit()`.
    Extras extras_;
    bool extended_ = false;
    std::optional<DmgStoredCheats> cheats_;
    std::optional<SoundChipState> chip_;
};

Verdict dmgReadStateStream(const Inflated& stream) {
    return stream.intact ? StateLoader(stream.bytes).load() : Verdict::Damaged;
}

}  // namespace

bool dmgSaveStateToFile(const Path& path) {
    return writeGzipFile(path, dmgWriteStateStream());
}

bool dmgSaveStateToMemory(std::span<u8> block) {
    return memoryGzipWrite(block, dmgWriteStateStream());
}

bool dmgLoadStateFromFile(const Path& path) {
    const std::optional<Inflated> stream = readGzipFile(path);
    if (!stream)
        return false;
    const Verdict verdict = dmgReadStateStream(*stream);
    if (verdict == Verdict::Damaged)
        hostErrorBox(Message::CannotOpenFile, path);
    return verdict == Verdict::Loaded;
}

// A damaged block gives just false here, without the message that the file version shows.
bool dmgLoadStateFromMemory(ByteView block) {
    return dmgReadStateStream(memoryGzipRead(block)) == Verdict::Loaded;
}
