// A file that the image loader opens: plain, gzip, zip or 7z, whichever the contents are. The name's extension comes
// from the first byte, since the loader also goes by it.

#include "common/image_file.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static constexpr std::string_view kNames[] = {"fuzz.zip", "fuzz.7z", "fuzz.gba.gz", "fuzz.gz", "fuzz.gb"};
    const Path path = fuzzFile(kNames[data[0] % std::size(kNames)], fuzzInput(data, size).subspan(1));
    if (detectImageType(path) != ImageType::Unknown) {
        const auto image = loadImageFile(hasImageExtension, path);
        if (image && image->bytes.size() > kLargestImage)
            __builtin_trap();
    }
    const auto limited = loadImageFile(hasImageExtension, path, 4096);
    if (limited && limited->bytes.size() > 4096)
        __builtin_trap();
    return 0;
}
