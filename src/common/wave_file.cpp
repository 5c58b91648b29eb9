/*
 * Builds the header of a stereo 16-bit PCM file and, for sound already in memory, the whole file.
 */
#include "common/wave_file.h"

#include "common/byte_writer.h"
#include "common/sound_settings.h"

Bytes waveFormat(int sampleRate) {
    constexpr u16 kPcm = 1;
    constexpr u16 kChannels = 2;
    constexpr u16 kBitsPerSample = 16;

    ByteWriter format;
    format.write<u16>(kPcm);
    format.write<u16>(kChannels);
    format.write<u32>(sampleRate);
    // Bytes per second: 44100 samples of 4 bytes make 176400.
    format.write<u32>(sampleRate * kBytesPerStereoSample);
    format.write<u16>(kBytesPerStereoSample);
    format.write<u16>(kBitsPerSample);
    format.write<u16>(0);  // no extension follows
    return format.take();
}

Bytes waveHeader(int sampleRate, u32 dataSize) {
    constexpr u32 kChunkHeaderSize = 8;
    const Bytes format = waveFormat(sampleRate);

    ByteWriter header;
    header.text("RIFF");
    // RIFF does not count its own tag and size field, so 1000 bytes of samples give 46 - 8 + 1000
    // = 1038.
    header.write<u32>(kWaveHeaderSize - kChunkHeaderSize + dataSize);
    header.text("WAVE");
    header.text("fmt ");
    header.write<u32>(format.size());
    header.bytes(format);
    header.text("data");
    header.write<u32>(dataSize);
    return header.take();
}

Bytes encodeWave(int sampleRate, std::span<const s16> samples) {
    // Cut before the header is made, so that its sizes match what follows. The limit is a multiple
    // of 4, which keeps left and right paired.
    samples = samples.first(std::min(samples.size(), kLargestWaveData / sizeof(s16)));

    ByteWriter file;
    file.reserve(kWaveHeaderSize + samples.size_bytes());
    file.bytes(waveHeader(sampleRate, samples.size_bytes()));
    for (const s16 sample : samples)
        file.write<s16>(sample);
    return file.take();
}
