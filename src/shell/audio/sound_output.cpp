#include "shell/audio/sound_output.h"

#include "common/sound_settings.h"
#include "shell/audio/direct_sound.h"
#include "shell/audio/openal_sound.h"
#include "shell/frame_clock.h"
#include "shell/tmb.h"

namespace {

constexpr FrameClock::Seconds kFramePeriod(280896.0 / 16777216);  // the same on every model: 59.73 frames a second
constexpr FrameClock::Seconds kCatchUp(0.1);
constexpr double kLead = 1.005;

FrameClock frameClock;

}  // namespace

std::unique_ptr<ISound> createSound(AudioApi api) {
    if (api == AudioApi::OpenAL)
        return std::make_unique<OpenAL>();
    return std::make_unique<DirectSound>();
}

// A device takes its sound in gulps, and a frame may bring two blocks or none, so the wait for room alone would let the
// frames through in bursts. While sound is ample they are spaced by the clock too, which runs a little fast so that the
// device still has the last word.
void paceFrameWithSound() {
    if (soundOffOption || !soundWaitApplies())
        return;
    switch (tmb->activeSound ? tmb->activeSound->queueState() : ISound::Queue::Stalled) {
    case ISound::Queue::Short: break;
    case ISound::Queue::Ample: frameClock.waitForTick(kFramePeriod / kLead); break;
    case ISound::Queue::Stalled: frameClock.waitForTick(kFramePeriod, kCatchUp); break;
    }
}
