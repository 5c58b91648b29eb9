// The stream opens with its version and says which game it belongs to and on which BIOS that ran. Then come the blocks
// of the console, the two save chips, the sound, the cheats and the clock.
#include "gba/state/save_state.h"

#include "common/host.h"
#include "common/run_settings.h"
#include "common/state_stream.h"
#include "gba/cartridge_header.h"
#include "gba/cheats/cheat_list.h"
#include "gba/ports/clock.h"
#include "gba/save/save_chips.h"
#include "gba/sound/sound_state.h"
#include "gba/state/machine_state.h"
#include "gba/state/state_versions.h"

#include <algorithm>

namespace {

// Serves only to reserve room in advance; no stream is checked against it.
constexpr size_t kStreamBytes = 734424;

// The name comes out of the state and goes into a message, so bytes below 0x20, such as zero
// padding, become spaces. Comparing as u8 keeps bytes from 0x80 up from counting as negative.
std::string withoutControlCharacters(ByteView name) {
    std::string text(asText(name));
    std::ranges::replace_if(
        text, [](u8 character) { return character < 0x20; }, ' ');
    return text;
}

// A stream that ends within these fields belongs to nobody: it is damaged, which the caller finds out.
bool belongsToThisGame(ByteReader& stream) {
    const ByteView name = stream.bytes(header::NameBytes);
    if (stream.ok() && !std::ranges::equal(name, gbaGameName()))
        return refuse(Message::StateOfOtherGame, withoutControlCharacters(name));

    // Any value but zero means that a BIOS file was in use.
    const bool usedBiosFile = stream.read<s32>() != 0;
    if (stream.ok() && usedBiosFile != biosFileInUse)
        return refuse(biosFileInUse ? Message::StateNotUsingBios : Message::StateUsingBios);
    return true;
}

// The blocks are read by position, in the order in which gbaWriteStateStream puts them, so each
// must take exactly the bytes that its writer gave it. Nothing is tested between them; the caller
// looks at the reader at the end.
StagedState readBlocks(ByteReader& stream, int version) {
    StagedState staged;
    gbaMachineReadState(stream, version, staged);
    gbaEepromLoadState(stream, version, staged);
    gbaFlashLoadState(stream, version, staged);
    gbaSoundReadState(stream, version, staged);
    if (version >= state_version::Cheats)
        gbaCheatReadState(stream, version, staged);
    if (version >= state_version::Clock)
        gbaClockLoadState(stream, staged);
    return staged;
}

}  // namespace

Bytes gbaWriteStateStream() {
    ByteWriter stream;
    stream.reserve(kStreamBytes);
    stream.write<s32>(state_version::Current);
    stream.bytes(gbaGameName());
    stream.write<s32>(biosFileInUse);

    gbaMachineSaveState(stream);
    gbaEepromSaveState(stream);
    gbaFlashSaveState(stream);
    gbaSoundSaveState(stream);
    gbaCheatSaveState(stream);
    gbaClockSaveState(stream);
    return stream.take();
}

bool gbaReadStateStream(const Inflated& inflated, const Path& source) {
    ByteReader stream(inflated.bytes);
    const s32 version = stream.read<s32>();
    if (version < state_version::First || version > state_version::Current)
        return refuse(Message::UnsupportedGbaStateVersion, version);
    if (!belongsToThisGame(stream))
        return false;

    const StagedState staged = readBlocks(stream, version);
    // Both tests are needed: the first catches a stream that is too short or holds impossible
    // values, the second data that did not unpack intact.
    if (!stream.ok() || !inflated.intact)
        return refuse(Message::CannotOpenFile, source);

    // From here on nothing can be refused. The calls that follow work on the live machine, so they
    // must come after the commit; the sound also relies on the I/O area, which the machine's block
    // restores.
    staged.commit();
    gbaMachineStateLoaded();
    gbaSoundStateLoaded();
    gbaResumeSaveChips();
    return true;
}

bool gbaWriteStateFile(const Path& path) {
    return writeGzipFile(path, gbaWriteStateStream());
}

bool gbaReadStateFile(const Path& path) {
    const auto stream = readGzipFile(path);
    // An absent stream gives false without a message from here.
    return stream && gbaReadStateStream(*stream, path);
}

bool gbaWriteMemState(std::span<u8> block) {
    return memoryGzipWrite(block, gbaWriteStateStream());
}

bool gbaReadMemState(ByteView block) {
    // A block in memory has no path, so this text takes its place in the message for a damaged
    // state.
    return gbaReadStateStream(memoryGzipRead(block), "(rewind)");
}
