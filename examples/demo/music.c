/*
 * Plays an eight-bar tune on the sound chip and mixes a bell in software for the FIFO. musicFrame
 * starts the notes of a beat every 32 frames and fills one half of the stream with bell samples.
 * musicVBlank then sets that half playing, so it must follow musicFrame with the same frame
 * number. The bell's angle and loudness carry over between frames.
 */
#include "music.h"

#include "maths.h"
#include "sound.h"

// Pitches in hertz.
enum { kHeld, C4 = 262, D4 = 294, E4 = 330, F4 = 349, G4 = 392, A4 = 440, B4 = 494, C5 = 523, D5 = 587, E5 = 659 };

enum { kFramesPerBeat = 32, kBeatsPerBar = 3 };

typedef struct {
    u16 melody[kBeatsPerBar];
    u16 chord[kBeatsPerBar];  // the root first
} Bar;

static const Bar kTune[] = {
    {{G4, C5, E5}, {C4, E4, G4}},       {{D5, kHeld, B4}, {G4, D4, G4}},    {{C5, B4, A4}, {A4, C4, E4}},
    {{G4, kHeld, kHeld}, {E4, G4, B4}}, {{A4, C5, D5}, {F4, C4, F4}},       {{E5, kHeld, C5}, {C4, E4, G4}},
    {{D5, A4, B4}, {G4, D4, F4}},       {{C5, kHeld, kHeld}, {C4, G4, E4}},
};
enum { kBars = sizeof kTune / sizeof *kTune };

// At this rate a frame lasts a whole number of the FIFO's 16-byte meals.
enum { kCyclesPerSample = 924, kSamplesPerFrame = 304, kSampleRate = 18157 };

// One frame's samples play while the next one's are made. The FIFO first fills from the silence behind them.
static struct {
    s8 frames[2][kSamplesPerFrame];
    s8 silence[32];
} __attribute__((aligned(4))) stream;

// One turn of the wave with its fourth harmonic. The peaks add up to at most 80 + 24 = 104, which
// fits an s8.
static s8 bellShape[256];
static struct {
    u32 angle, speed;
    int loudness;
} bell;

static void loadBassShape(void) {
    enum { kSecondBank = 1 << 6, kPlay = 1 << 7, kHalfVolume = 2 << 13 };
    static const u32 kTriangle[] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};

    SG30_L = kSecondBank;  // writes go to the bank that is not selected
    for (int i = 0; i < 4; ++i)
        WAVE_RAM(i) = kTriangle[i];
    SG30_L = kPlay;
    SG30_H = kHalfVolume;
}

void musicInit(void) {
    // Power comes first, because the chip's channel registers hold nothing while it is off.
    SGCNT1 = kSoundPower;
    SGCNT0_L = SIDES(kSquare1 | kSquare2 | kWave, kSquare2 | kWave | kNoise);
    SGCNT0_H = kChipFullVolume | kFifoABothSides;
    loadBassShape();

    for (u32 i = 0; i < sizeof bellShape; ++i) {
        const u32 angle = i * kFullTurn / sizeof bellShape;
        bellShape[i] = wave(angle, 80) + wave(4 * angle, 24);
    }
}

static void playBeat(const Bar* bar, int beat) {
    enum { kBrushPitch = 0x22 };

    if (bar->melody[beat] != kHeld) {
        SG20 = ENVELOPE(9, 7) | kHalfDuty;
        SG21 = kTrigger | SQUARE_PITCH(bar->melody[beat]);
    }
    if (beat == 0) {
        SG31 = kTrigger | SQUARE_PITCH(bar->chord[0] / 2);  // the wave channel sounds an octave lower still
        // A turn is the whole range of a u32, so the angle wraps by itself. G4 rings at 2 * 392 =
        // 784 Hz. Every bar must open with a pitch, as kHeld would give a speed of 0.
        bell.speed = (0xFFFFFFFF / kSampleRate) * bar->melody[0] * 2;
        bell.loudness = kOne;
    } else {
        SG10_H = ENVELOPE(4, 5) | kQuarterDuty;
        SG11 = kTrigger | SQUARE_PITCH(bar->chord[beat]);
        SG40 = ENVELOPE(2, 2);
        SG41 = kTrigger | kBrushPitch;
    }
}

static void ringBell(s8* samples) {
    const int loudness = bell.loudness;
    const u32 speed = bell.speed;
    u32 angle = bell.angle;
    for (int i = 0; i < kSamplesPerFrame; ++i, angle += speed)
        samples[i] = bellShape[angle >> 24] * loudness / kOne;
    // Keeping the angle lets the next frame's samples carry on the wave without a click.
    bell.angle = angle;
    bell.loudness = loudness * 15 / 16;
}

void musicFrame(u32 frame) {
    const u32 beats = frame / kFramesPerBeat;
    if (frame % kFramesPerBeat == 0)
        playBeat(&kTune[beats / kBeatsPerBar % kBars], beats % kBeatsPerBar);
    ringBell(stream.frames[frame % 2]);
}

void musicVBlank(u32 frame) {
    // Only even frames restart the stream. On odd ones it runs on from the first half into the
    // second, which lies directly behind it.
    if (frame % 2 == 0)
        streamSamples(stream.frames[0]);
    if (frame == 0)
        startSampleClock(kCyclesPerSample);
}
