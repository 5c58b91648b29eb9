#include "gb/sound.h"

#include "common/sound_settings.h"
#include "gb/memory.h"
#include "gb/model.h"
#include "gb/timing.h"
#include "sound/preset_effects_mixer.h"
#include "sound/sound_chip.h"
#include "sound/sound_output.h"

#include <memory>

namespace {

using namespace chip;

constexpr int kCyclesPerSoundFrame = 20000;
constexpr int kTicksPerCycle = 8;

constexpr std::array kChannelTypes{kPitchedChannel + 1, kPitchedChannel + 2, kPitchedChannel + 3,
                                   (kPitchedChannel | kNoiseChannel) + 1};

struct RegisterValue {
    u16 address;
    u8 value;
};

constexpr RegisterValue kPowerOnValues[] = {
    {NR10, 0x80}, {NR11, 0xBF}, {NR12, 0xF3}, {NR14, 0xBF}, {NR21, 0x3F}, {NR22, 0x00},
    {NR24, 0xBF}, {NR30, 0x7F}, {NR31, 0xFF}, {NR32, 0xBF}, {NR34, 0xBF}, {NR41, 0xFF},
    {NR42, 0x00}, {NR43, 0x00}, {NR44, 0xBF}, {NR50, 0x77}, {NR51, 0xF3},
};

// The options that the user may change at any time.
struct Options {
    bool echo = dmgSoundEcho;
    int channelMask = soundChannelMask;
    int volumeIndex = soundVolumeIndex;

    bool operator==(const Options&) const = default;
};

std::unique_ptr<Sound_Chip> dmgApu;
std::unique_ptr<Preset_Effects_Mixer> dmgEffectsMixer;
Options appliedOptions;

SoundTime now() {
    dmgCatchUp();
    return (soundCyclesPerFrame - soundCyclesLeft) * kTicksPerCycle;
}

void dmgSoundApplyEffects() {
    appliedOptions = {};
    dmgEffectsMixer->preset = {.enabled = dmgSoundEcho, .echo = 0.2f, .stereo = 0.15f, .surround = false};
    dmgEffectsMixer->applyConfig();
    for (int i = 0; i < kChannelCount; ++i)
        dmgApu->routeChannel(soundChannelMask >> i & 1 ? dmgEffectsMixer->channel(i) : ChannelOutputs{}, i);
    dmgApu->setVolume(kSoundVolumes[soundVolumeIndex]);
}

void dmgSoundCreateBuffers() {
    if (!dmgApu)
        dmgApu = std::make_unique<Sound_Chip>();
    for (int i = 0; i < kChannelCount; ++i)  // the chip lets go of the old mixer while that is still there
        dmgApu->routeChannel({}, i);
    dmgApu->forgetLevels();

    dmgEffectsMixer = std::make_unique<Preset_Effects_Mixer>();
    soundPrepareMixer(*dmgEffectsMixer);
    dmgEffectsMixer->setChannelCount(kChannelTypes);
    dmgSoundApplyEffects();
}

void dmgSoundResetChip() {
    dmgApu->powerOn(false, dmgHasMonoChip() ? ChipModel::Mono : ChipModel::Color);
    dmgEffectsMixer->clear();
    soundCyclesLeft = soundCyclesPerFrame = kCyclesPerSoundFrame;
}

// The gaps between the chip's registers.
bool isUnconnected(u16 address) {
    return address == NR21 - 1 || address == NR41 - 1 || (address > NR52 && address < kWaveRam);
}

// A chip without power drops what it is told, so NR52 has to be replayed first.
void replay(u16 address) {
    const bool triggers = address == NR14 || address == NR24 || address == NR34 || address == NR44;
    if (!isUnconnected(address))
        dmgApu->handleWrite(0, address, dmgMemory[address] & (triggers ? ~kTrigger : 0xFF));
}

}  // namespace

void dmgSoundRestart() {
    dmgSoundCreateBuffers();
    dmgSoundResetChip();
    soundOutputPaused = true;

    dmgMemory[NR52] = dmgHardware == DmgHardware::Sgb ? 0xF0 : 0xF1;
    replay(NR52);
    for (const auto& [address, value] : kPowerOnValues) {
        dmgMemory[address] = value;
        replay(address);
    }
    // The wave RAM wakes with a pattern of its own model. The memory image must hold it too, or a state would hand
    // the chip another wave.
    for (u16 address = kWaveRam; address <= kLastAddress; ++address)
        dmgMemory[address] = dmgApu->handleRead(0, address);
}

void dmgSoundSetQuality(int divisor) {
    if (soundChangeRateDivisor(divisor))
        dmgSoundCreateBuffers();
}

void dmgSoundReplayRegisters() {
    dmgSoundResetChip();
    replay(NR52);
    for (u16 address = NR10; address <= kLastAddress; ++address)
        if (address != NR52)
            replay(address);
}

SoundChipState dmgSoundSaveChip() {
    const SoundTime time = now();
    dmgApu->advanceTo(time);
    SoundChipState state = dmgApu->saveState();
    state.frameTime -= time;
    return state;
}

void dmgSoundLoadChip(const SoundChipState& state) {
    dmgSoundResetChip();
    dmgApu->loadState(state);
}

void dmgSoundWriteRegister(u16 address, u8 value) {
    dmgMemory[address] = value;
    if (dmgApu && !isUnconnected(address))
        dmgApu->handleWrite(now(), address, value);
}

u8 dmgSoundReadRegister(u16 address) {
    return dmgApu ? dmgApu->handleRead(now(), address) : dmgMemory[address];
}

// Without catching up: the end of a frame, which asks this, comes in the middle of a step of the devices.
int dmgSoundPairsHeld() {
    return dmgEffectsMixer ? dmgEffectsMixer->pairsUpTo((soundCyclesPerFrame - soundCyclesLeft) * kTicksPerCycle) : 0;
}

void dmgSoundTick() {
    const SoundTime length = soundCyclesPerFrame * kTicksPerCycle;
    dmgApu->endFrame(length);
    dmgEffectsMixer->endFrame(length);
    soundFlush(*dmgEffectsMixer);
    if (appliedOptions != Options{})
        dmgSoundApplyEffects();
}
