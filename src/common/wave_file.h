// The header of a RIFF WAVE file of 16-bit stereo samples.
#pragma once

#include "common/types.h"

#include <limits>

constexpr size_t kWaveHeaderSize = 46;

// The file's length must fit its 32-bit size field.
constexpr u32 kLargestWaveData = (std::numeric_limits<u32>::max() - kWaveHeaderSize) & ~u32{3};

// The 18-byte format record, which an AVI file's sound stream holds too.
Bytes waveFormat(int sampleRate);

// What stands before `dataSize` bytes of samples. A recorder writes it again once it knows their size.
Bytes waveHeader(int sampleRate, u32 dataSize);

// A whole file; left and right are interleaved.
Bytes encodeWave(int sampleRate, std::span<const s16> samples);
