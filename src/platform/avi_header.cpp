/*
 * Builds the bytes of an AVI file that precede its first frame. encode() opens the outer RIFF
 * chunk, has the stream headers written into one shared ByteWriter, and ends with the opening of
 * the list that will hold the frames. Chunk objects fill in the sizes as they go out of scope, so
 * the nesting of C++ scopes is the nesting of chunks. Frames, sound blocks and index count only
 * through the byte totals in AviHeader.
 */
#include "platform/avi_header.h"

#include "common/byte_writer.h"
#include "common/sound_settings.h"
#include "common/wave_file.h"

namespace {

constexpr size_t kFourCcBytes = 4;
constexpr u32 kHasIndex = 0x10;
constexpr u32 kInterleaved = 0x100;

// Writes a chunk's name and, at the end of its life, its size. `later` counts contents that follow the header.
class Chunk {
public:
    Chunk(ByteWriter& out, std::string_view name, u32 later = 0) : out_(out), later_(later) {
        out_.text(name);
        out_.write<u32>(0);
        start_ = out_.size();
    }
    // The size is counted from before the list type, so an empty list has size 4.
    Chunk(ByteWriter& out, std::string_view name, std::string_view listType, u32 later = 0) : Chunk(out, name, later) {
        out_.text(listType);
    }
    ~Chunk() { out_.overwrite<u32>(start_ - sizeof(u32), out_.size() - start_ + later_); }

private:
    ByteWriter& out_;
    u32 later_;
    size_t start_;
};

struct Stream {
    std::string_view type;
    std::string_view handler = {};
    u32 initialFrames = 0;
    u32 scale;  // `rate` over `scale` is the number of samples in a second
    u32 rate;
    u32 length;
    u32 bufferBytes = 0;
    s32 quality = 0;
    u32 sampleBytes = 0;  // zero where each chunk is one sample
};

// Each row of three-byte pixels is filled up to a multiple of four bytes: 5 pixels take 15 bytes,
// and (15 + 3) & ~3 makes that 16.
u32 frameBytes(const AviHeader& avi) {
    return ((3 * avi.width + 3) & ~3) * avi.height;
}

std::string_view codecName(AviCodec codec) {
    return codec == AviCodec::Png ? "MPNG" : "";
}

void writeMainHeader(ByteWriter& out, const AviHeader& avi) {
    const Chunk chunk(out, "avih");
    constexpr u64 kMicroseconds = 1'000'000;
    // Rounded up, and in 64 bits: 240 by 160 pixels are 115,200 bytes, which times the rate is far
    // beyond 32.
    const u64 pictureBytesPerSecond = (u64{frameBytes(avi)} * kAviFrameRate + kAviFrameScale - 1) / kAviFrameScale;
    // Rounded to the nearest: 16,742.7 microseconds become 16,743.
    out.write<u32>((kMicroseconds * kAviFrameScale + kAviFrameRate / 2) / kAviFrameRate);
    out.write<u32>(pictureBytesPerSecond + avi.sampleRate * kBytesPerStereoSample);
    out.write<u32>(0);  // no padding
    out.write<u32>(kInterleaved | (avi.indexBytes ? kHasIndex : 0));
    out.write<u32>(avi.frames);
    out.write<u32>(0);  // initial frames
    // Has to agree with the test in writeHeaderList, which writes the second stream.
    out.write<u32>(avi.sampleRate ? 2 : 1);
    out.write<u32>(frameBytes(avi));
    out.write<u32>(avi.width);
    out.write<u32>(avi.height);
    out.zeros(16);
}

void writeStream(ByteWriter& out, const Stream& stream, ByteView format) {
    const Chunk list(out, "LIST", "strl");
    {
        // The braces end this chunk before strf begins; otherwise its size would take in the
        // format too.
        const Chunk chunk(out, "strh");
        out.text(stream.type);
        out.text(stream.handler, kFourCcBytes);
        out.zeros(8);  // flags, priority and language
        out.write<u32>(stream.initialFrames);
        out.write<u32>(stream.scale);
        out.write<u32>(stream.rate);
        out.write<u32>(0);  // start
        out.write<u32>(stream.length);
        out.write<u32>(stream.bufferBytes);
        out.write<s32>(stream.quality);
        out.write<u32>(stream.sampleBytes);
        out.zeros(8);  // the place in the picture: all of it
    }
    const Chunk chunk(out, "strf");
    out.bytes(format);
}

Bytes videoFormat(const AviHeader& avi) {
    constexpr u32 kFormatBytes = 40;
    ByteWriter format;
    format.write<u32>(kFormatBytes);
    format.write<s32>(avi.width);
    format.write<s32>(avi.height);
    format.write<u16>(1);   // planes
    format.write<u16>(24);  // bits per pixel
    format.text(codecName(avi.codec), kFourCcBytes);
    format.write<u32>(frameBytes(avi));
    format.zeros(kFormatBytes - format.size());
    return format.take();
}

Stream videoStream(const AviHeader& avi) {
    return {.type = "vids",
            .handler = codecName(avi.codec),
            .scale = kAviFrameScale,
            .rate = kAviFrameRate,
            .length = avi.frames,
            .bufferBytes = frameBytes(avi)};
}

// Rate over scale is the sample rate again, as the bytes of a sample cancel out. The length counts
// stereo samples, not bytes.
Stream soundStream(const AviHeader& avi) {
    constexpr s32 kDefaultQuality = -1;
    return {.type = "auds",
            .initialFrames = 1,
            .scale = kBytesPerStereoSample,
            .rate = static_cast<u32>(avi.sampleRate * kBytesPerStereoSample),
            .length = avi.samples,
            .quality = kDefaultQuality,
            .sampleBytes = kBytesPerStereoSample};
}

void writeHeaderList(ByteWriter& out, const AviHeader& avi) {
    const Chunk list(out, "LIST", "hdrl");
    writeMainHeader(out, avi);
    // The order numbers the streams: video is 0 and sound is 1.
    writeStream(out, videoStream(avi), videoFormat(avi));
    if (avi.sampleRate)
        writeStream(out, soundStream(avi), waveFormat(avi.sampleRate));
}

}  // namespace

Bytes AviHeader::encode() const {
    ByteWriter out;
    {
        // Only the outer size includes the index, which lies outside the movi list. The scope must
        // end before take(), as the destructors still write into `out`.
        const Chunk file(out, "RIFF", "AVI ", chunkBytes + indexBytes);
        writeHeaderList(out, *this);
        const Chunk contents(out, "LIST", "movi", chunkBytes);
    }
    return out.take();
}
