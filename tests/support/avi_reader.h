// Reads an AVI file the way a player does, through its index, and checks the sizes on the way.
#pragma once

#include "common/byte_reader.h"
#include "common/files.h"
#include "support/tools.h"

#include <gmock/gmock.h>
#include <map>

// One entry in `frames` for each picture chunk, in the order of the index; the sound chunks are
// joined into one run.
struct AviContents {
    std::vector<Bytes> frames;
    Bytes sound;
};

inline AviContents readAvi(const Path& path) {
    // A file that cannot be read counts as empty, so the checks below report it.
    const Bytes file = readFile(path).value_or(Bytes{});
    ByteReader in(file);
    EXPECT_EQ(in.text(4), "RIFF");
    // The stored size leaves out the 8 bytes of the name and the size itself.
    EXPECT_EQ(in.read<u32>(), file.size() - 8);
    EXPECT_EQ(in.text(4), "AVI ");

    std::map<std::string, ByteView> parts;
    while (!in.atEnd()) {
        const std::string name = in.text(4);
        const ByteView contents = in.bytes(in.read<u32>());
        // A list goes by its type, such as "movi", and its view still starts with those four
        // letters. The offsets in the index count from there, which is why they can be passed to
        // seek() as they are.
        parts[name == "LIST" ? ByteReader(contents).text(4) : name] = contents;
    }
    EXPECT_TRUE(in.ok() && parts.contains("idx1"));

    AviContents avi;
    // A missing part becomes an empty view here, and the loop ends without a step.
    for (ByteReader index(parts["idx1"]), chunks(parts["movi"]); !index.atEnd();) {
        const std::string name = index.text(4);
        index.skip(4);
        chunks.seek(index.read<u32>());
        const u32 size = index.read<u32>();
        EXPECT_EQ(chunks.text(4), name);
        EXPECT_EQ(chunks.read<u32>(), size);
        const ByteView data = chunks.bytes(size);
        Bytes& stream = name == "01wb" ? avi.sound : avi.frames.emplace_back();
        stream.insert(stream.end(), data.begin(), data.end());
    }
    return avi;
}

// mediaInfo(path, "Video;%Width%")
inline std::string mediaInfo(const Path& path, const std::string& fields) {
    // `fields` stands between single quotes, which keep its % and ; from the shell, so it must not
    // contain one.
    const std::string line = runCommand("mediainfo --Inform='" + fields + "' " + shellQuoted(path)).output;
    return line.substr(0, line.find('\n'));
}
