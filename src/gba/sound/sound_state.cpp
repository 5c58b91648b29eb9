#include "gba/sound/sound_state.h"

#include "gba/sound/direct_sound.h"
#include "gba/sound/mixing.h"
#include "gba/sound/register_map.h"
#include "gba/sound/sound.h"

#include <cstddef>

namespace {

constexpr int kFirstVersionWithWaveBanks = 3;
constexpr int kFirstVersionWithChip = 10;

constexpr int kChannelMaskBits = 0x3FF;
constexpr int kWaveIndex = chip::indexOf(chip::kWaveRam);

// The block's contents on their way between a stream and the devices.
struct SoundBlock {
    int version;
    std::array<FifoQueue, 2> queues;
    SoundChipState chip;
    s32 channelMask;
} block;

StateField reserved(size_t size) {
    return StateField::reserved(size);
}

StateFields currentFields() {
    // The chip's record goes without its tag and version.
    constexpr size_t kChipStart = offsetof(SoundChipState, regs);
    const StateField chip(reinterpret_cast<u8*>(&block.chip) + kChipStart, sizeof block.chip - kChipStart);
    return {block.queues[0], reserved(16),      block.queues[1], reserved(16), chip,
            reserved(52),    block.channelMask, reserved(60)};
}

// These blocks are mostly the workings of a sound generator that is no more.
StateFields oldFields(int version) {
    auto& [a, b] = block.queues;
    const StateField lowByteOfSample(reinterpret_cast<u8*>(&a.dac), 1);
    StateFields fields{
        // clang-format off
        reserved(212), block.channelMask, reserved(4),
        a.readIndex, a.count, a.writeIndex, reserved(5), a.bytes, lowByteOfSample,
        b.readIndex, b.count, b.writeIndex, reserved(8), b.bytes, b.dac,
        reserved(5880),
        // clang-format on
    };
    if (version >= kFirstVersionWithWaveBanks) {
        fields.emplace_back(&block.chip.regs[kWaveIndex], 2 * chip::kWaveBankSize);
        fields.push_back(reserved(12));
    }
    fields.push_back(reserved(4));
    return fields;
}

// All that an old state knows of the chip is what the game last wrote to it. Notes are silent until the next trigger.
SoundChipState chipFromIoMemory() {
    gbaIoRegion[io::SGCNT1] |= chip::kPowerOn;

    SoundChipState state = gbaSoundChip.saveState();
    for (u32 offset = kFirstChipOffset; offset < kChipOffsetsEnd; ++offset)
        if (const u16 address = chipAddressOf(offset))
            state.regs[chip::indexOf(address)] = gbaIoRegion[offset];

    u8* const banks = &state.regs[kWaveIndex];
    if (block.version >= kFirstVersionWithWaveBanks)
        std::copy_n(&block.chip.regs[kWaveIndex], 2 * chip::kWaveBankSize, banks);
    else
        std::copy_n(banks, chip::kWaveBankSize, banks + chip::kWaveBankSize);
    return state;
}

FifoQueue withinRange(FifoQueue queue) {
    queue.readIndex &= FifoQueue::kSize - 1;
    queue.writeIndex &= FifoQueue::kSize - 2;  // samples come in twos
    queue.count = std::max(queue.count, 0);
    queue.dac &= 0xFF;
    return queue;
}

}  // namespace

void gbaSoundSaveState(ByteWriter& stream) {
    block.queues = {gbaFifos[0].queue, gbaFifos[1].queue};
    block.chip = gbaSoundChip.saveState();
    block.channelMask = soundChannelMask;
    writeStateFields(currentFields(), stream);
}

void gbaSoundReadState(ByteReader& stream, int version, StagedState& staged) {
    staged.set(block.version, version);
    readStateFields(version >= kFirstVersionWithChip ? currentFields() : oldFields(version), stream, staged);
}

void gbaSoundStateLoaded() {
    gbaSoundResetChip();
    gbaSoundChip.loadState(block.version >= kFirstVersionWithChip ? block.chip : chipFromIoMemory());
    for (DirectSoundFifo& fifo : gbaFifos)
        fifo.queue = withinRange(block.queues[fifo.which]);
    soundChannelMask = block.channelMask & kChannelMaskBits;

    gbaSoundWriteControlH(gbaIoRegion.read<u16>(io::SGCNT0_H) & kSoundControlReadable);
    gbaSoundApplyChannelMask();
}
