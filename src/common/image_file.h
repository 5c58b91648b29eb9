// Cartridge images on disk: telling them apart by name, and reading them from plain, gzip, zip and 7z files alike.
#pragma once

#include "common/path.h"
#include "common/types.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

constexpr size_t kLargestImage = 32 << 20;

// The last name that `hasGbaImageExtension` saw was that of a multiboot image, which runs from work RAM.
inline bool gbaMultiboot = false;

// True for a name of more than four characters that ends with one of the extensions, in any case.
bool hasExtension(std::string_view name, std::initializer_list<std::string_view> extensions);

bool hasGbaImageExtension(std::string_view name);
bool hasGbImageExtension(std::string_view name);
bool hasImageExtension(std::string_view name);
bool hasGzipExtension(std::string_view name);

using MemberTest = bool (*)(std::string_view name);

enum class ImageType { Unknown = -1, Gba = 0, Gb = 1 };

// By the path's own extension, or else by the first image inside it. `Unknown` has been reported.
ImageType detectImageType(const Path& path);

struct LoadedImage {
    std::string name;  // of the member
    Bytes bytes;
    bool truncated = false;  // the member is longer than the capacity asked for
};

// Reads the first member that `accepts` takes. With a capacity, the member's first bytes are kept; without one, a
// member above `kLargestImage` is refused. A failure has been reported.
std::optional<LoadedImage> loadImageFile(MemberTest accepts, const Path& path, std::optional<size_t> capacity = {});
