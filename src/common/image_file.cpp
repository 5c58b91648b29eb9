/*
 * Recognises cartridge images by name and loads them through an archive reader, whatever the
 * file's packing. Detection and loading share one search, which stops at the first member that the
 * name test accepts. The GBA name test also records in `gbaMultiboot` whether the name was a
 * multiboot one, so the last name tested decides that flag.
 */
#include "common/image_file.h"

#include "common/archive_reader.h"
#include "common/host.h"

#include <algorithm>

namespace {

// The archive, standing at the first member that `accepts` takes. A failure has been reported.
std::unique_ptr<ArchiveReader> findArchiveMember(const Path& path, MemberTest accepts) {
    using Step = ArchiveReader::Step;
    auto archive = ArchiveReader::open(path);
    if (!archive) {
        hostErrorBox(Message::CannotOpenFile, path);
        return nullptr;
    }

    Step step = archive->next();
    // Returning at once keeps the reader on the accepted member, and no later name can change
    // `gbaMultiboot`.
    for (; step == Step::Member; step = archive->next())
        if (accepts(archive->name()))
            return archive;
    // The loop ends either at the end of the archive or on a failed step, and each has its own
    // message.
    hostErrorBox(step == Step::End ? Message::NoImageInArchive : Message::BadArchive, path);
    return nullptr;
}

}  // namespace

bool hasExtension(std::string_view name, std::initializer_list<std::string_view> extensions) {
    // A bare ".gba" is refused, and so is "a.gb", which has only four characters.
    return name.size() > 4 &&
           std::ranges::any_of(extensions, [&](std::string_view ending) { return endsWithIgnoringCase(name, ending); });
}

bool hasGbaImageExtension(std::string_view name) {
    gbaMultiboot = hasExtension(name, {".mb"});
    return gbaMultiboot || hasExtension(name, {".gba", ".agb", ".bin", ".elf"});
}

bool hasGbImageExtension(std::string_view name) {
    return hasExtension(name, {".gb", ".gbc", ".cgb", ".sgb"});
}

bool hasImageExtension(std::string_view name) {
    // The GBA test runs first, so a Game Boy name leaves `gbaMultiboot` false.
    return hasGbaImageExtension(name) || hasGbImageExtension(name);
}

bool hasGzipExtension(std::string_view name) {
    return name.size() > 3 && (endsWithIgnoringCase(name, ".gz") || endsWithIgnoringCase(name, ".z"));
}

ImageType detectImageType(const Path& path) {
    std::string name = path;
    if (!hasImageExtension(name)) {
        const auto archive = findArchiveMember(path, hasImageExtension);
        if (!archive)
            return ImageType::Unknown;
        name = archive->name();
    }
    // Tests the final name again, which leaves `gbaMultiboot` matching the result.
    return hasGbaImageExtension(name) ? ImageType::Gba : ImageType::Gb;
}

std::optional<LoadedImage> loadImageFile(MemberTest accepts, const Path& path, std::optional<size_t> capacity) {
    const auto archive = findArchiveMember(path, accepts);
    if (!archive)
        return std::nullopt;

    // Asking for one byte more tells whether that was all, and has the checksum of a member that fits verified.
    const size_t limit = capacity.value_or(kLargestImage);
    std::optional<Bytes> bytes = archive->read(limit + 1);
    if (!bytes) {
        hostErrorBox(Message::ErrorReadingImage, archive->name());
        return std::nullopt;
    }

    // With a capacity of 100, a longer member yields 101 bytes here; the extra one is dropped
    // below and `truncated` is set.
    const bool truncated = bytes->size() > limit;
    if (truncated && !capacity) {
        hostErrorBox(Message::OutOfMemory, "data");
        return std::nullopt;
    }
    if (truncated)
        bytes->pop_back();
    return LoadedImage{archive->name(), std::move(*bytes), truncated};
}
