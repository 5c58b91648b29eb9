/*
 * Turns each channel's settings into a lane, which is a pair of gains and an echo flag, and mixes
 * each buffer by the lane with the same index. `applyConfig` sets up the echo, places the side
 * channels, deals out the buffers and then chooses the kind of mix, each step using results of
 * earlier ones. `mix` works through the output in chunks of the echo's ring and scales the sums
 * back to 16 bits at the end.
 */
#include "sound/effects_mixer.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Volumes = std::array<int, 2>;

constexpr Volumes kBothSides{kUnityGain, kUnityGain};
constexpr Volumes kLeftOnly{kUnityGain, 0};
constexpr Volumes kRightOnly{0, kUnityGain};

// What it costs a channel to lose or gain its surround or its echo, on the scale of `volumeDistance`.
constexpr int kEffectMismatch = kUnityGain / 2;

// How unlike two placements sound: in loudness, in direction, and in phase.
int volumeDistance(Volumes a, Volumes b) {
    const auto inverts = [](Volumes volumes) { return volumes[0] < 0 || volumes[1] < 0; };
    const int left = std::abs(a[0]) - std::abs(b[0]);
    const int right = std::abs(a[1]) - std::abs(b[1]);
    // The first two terms come to twice the larger of the two differences. Both sides against left
    // only gives 4096 + 4096 = 8192; both sides against half of each gives 4096 + 0.
    return std::abs(left + right) + std::abs(left - right) + (inverts(a) != inverts(b) ? kEffectMismatch : 0);
}

}  // namespace

Effects_Mixer::EffectsLane Effects_Mixer::EffectsChannel::lane() const {
    // A pan of 0 gives each side the full volume; -1 gives the left twice the volume and the right
    // none.
    const int left = toGain(settings.volume - settings.pan * settings.volume);
    const int right = toGain((settings.pan + 1) * settings.volume);
    return {{settings.surround ? -left : left, right}, settings.echo};
}

SoundError Effects_Mixer::setChannelCount(std::span<const int> channelTypes) {
    channelTypes_.assign(channelTypes.begin(), channelTypes.end());
    channels_.assign(kSideChannels + channelTypes.size(), {});
    lanes_ = {};
    if (const SoundError error = setBufferCount(std::min<int>(channels_.size(), kMaxBuffers)))
        return error;
    applyConfig();
    clear();
    return nullptr;
}

void Effects_Mixer::clear() {
    Sound_Mixer::clear();
    echo_.clear();
}

void Effects_Mixer::applyConfig() {
    if (channels_.empty())
        return;
    const auto delayPairs = [this](int side) { return config.delayMs[side] * sampleRate() / 1000; };
    // Must come before the buffers are dealt out, since matching lanes asks whether there is
    // feedback. At 44,100 Hz, 120 ms is 5292 pairs.
    echo_.configure({delayPairs(0), delayPairs(1)}, toGain(config.feedback), toGain(config.treble));

    placeSideChannels();
    assignBuffers();

    const bool wasEchoing = !noEffects_ && !noEcho_;
    chooseMixing();
    // While no repeats were mixed, the ring kept old sound or plain chunks, which would now be
    // heard as false echoes.
    if (!wasEchoing && !noEffects_ && !noEcho_)
        echo_.silenceRing();

    for (EffectsChannel& channel : channels_) {
        const int sides = channel.settings.echo ? kFirstEchoSide : 0;
        // Sound that a source sends to one side alone goes to a side channel's buffer, and so
        // takes that side's placement instead of the channel's own.
        channel.outputs.left = channels_[sides].outputs.centre;
        channel.outputs.right = channels_[sides + 1].outputs.centre;
        if (noEffects_)
            channel.outputs = plainOutputs();
    }
}

void Effects_Mixer::placeSideChannels() {
    for (int i = 0; i < kSideChannels; ++i) {
        const EffectsConfig::Side& side = config.sideChannels[i % 2];
        // Panning right over doubles one side's gain.
        channels_[i].settings = {.volume = side.volume * 0.5f, .pan = side.pan, .echo = i >= kFirstEchoSide};
    }
}

void Effects_Mixer::assignBuffers() {
    size_t used = 0;
    const auto assign = [&](EffectsChannel& channel) {
        const EffectsLane wanted = channel.lane();
        const auto matches = [&](const EffectsLane& lane) {
            return lane.volume == wanted.volume && (lane.echo == wanted.echo || !echo_.hasFeedback());
        };
        size_t lane = std::find_if(lanes_.begin(), lanes_.begin() + used, matches) - lanes_.begin();
        // An index equal to `used` means that no lane matched, so a full set has to be ruled out
        // before a new lane is opened.
        if (lane == buffers().size())
            lane = closestLane(wanted);
        else if (lane == used)
            lanes_[used++] = wanted;
        channel.outputs.centre = &buffers()[lane];
    };

    // The echoing sides come last, so they are the first to go without when buffers run short.
    const std::span all(channels_);
    std::ranges::for_each(all.first(kFirstEchoSide), assign);
    std::ranges::for_each(all.subspan(kSideChannels), assign);
    std::ranges::for_each(all.subspan(kFirstEchoSide, kSideChannels - kFirstEchoSide), assign);
}

// Only needed when every lane is taken. Of equally close ones the last wins.
size_t Effects_Mixer::closestLane(const EffectsLane& wanted) const {
    size_t closest = 0;
    int shortest = 8 * kUnityGain;
    for (size_t i = lanes_.size(); i-- > 0;) {
        const bool echoDiffers = echo_.hasFeedback() && lanes_[i].echo != wanted.echo;
        const int distance = volumeDistance(wanted.volume, lanes_[i].volume) + (echoDiffers ? kEffectMismatch : 0);
        if (distance < shortest) {
            shortest = distance;
            closest = i;
        }
    }
    return closest;
}

// Settings that change nothing get the cheaper plain mix.
void Effects_Mixer::chooseMixing() {
    const auto callers = std::span(channels_).subspan(kSideChannels);
    const auto echoes = [](const EffectsChannel& channel) { return channel.settings.echo; };
    const auto centred = [](const EffectsChannel& channel) { return channel.lane().volume == kBothSides; };
    // The default pan of -0.8 gives gains of 3686 and 409, not 4096 and 0, so the default sides do
    // not count as plain.
    const bool plainSides = channels_[0].lane().volume == kLeftOnly && channels_[1].lane().volume == kRightOnly;

    noEcho_ = !echo_.hasFeedback() || std::ranges::none_of(callers, echoes);
    noEffects_ = !config.enabled || (noEcho_ && plainSides && std::ranges::all_of(callers, centred));
}

void Effects_Mixer::mix(std::span<s16> out) {
    if (noEffects_)
        return mixPlain(out);

    const size_t pairs = out.size() / 2;
    auto next = out.begin();
    for (size_t done = 0; done < pairs;) {
        const std::span chunk = noEcho_ ? echo_.emptyChunk(pairs - done) : echo_.nextChunk(pairs - done);
        // `repeat` takes the chunk as it stands, so lanes without echo must wait until after it.
        // When nothing echoes, both passes add to the same silent chunk, and lanes marked as
        // echoing are still heard.
        addLanes(true, done, chunk);
        if (!noEcho_)
            echo_.repeat(chunk);
        addLanes(false, done, chunk);

        for (const Echo::Pair& pair : chunk)
            for (const s64 sample : pair)
                *next++ = clip(sample >> kGainBits);
        echo_.advance(chunk.size());
        done += chunk.size();
    }
}

void Effects_Mixer::addLanes(bool echoing, int firstSample, std::span<Echo::Pair> chunk) {
    for (size_t i = 0; i < buffers().size(); ++i) {
        const EffectsLane lane = lanes_[i];
        // Each buffer is read in just one of the two passes. Reading empties its entries, so a
        // second read would find the steps gone.
        if (lane.echo != echoing || !buffers()[i].isAudible())
            continue;
        Delta_Buffer::Reader reader(buffers()[i], firstSample);
        for (Echo::Pair& pair : chunk) {
            // The level loses its 14 fraction bits here; the gains bring in 12 new ones, which
            // `mix` removes after summing.
            const s64 sample = reader.readSample() >> Delta_Buffer::kLevelFractionBits;
            pair[0] += sample * lane.volume[0];
            pair[1] += sample * lane.volume[1];
        }
    }
}
