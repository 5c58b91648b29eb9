/*
 * Presents a file as a sequence of members, so that a caller reads a plain image, a gzip file and
 * a zip or 7z archive in the same way. ArchiveReader::open goes by the first bytes, not by the
 * file's name, and picks one of two readers. The caller then alternates next() with name() and
 * read(), which speak of the member last reached. Archives are streamed through libarchive, so
 * their members are visited in one forward pass.
 */
#include "common/archive_reader.h"

#include "common/files.h"
#include "common/gzip.h"
#include "common/image_file.h"
#include "common/text.h"

#include <archive.h>
#include <archive_entry.h>
#include <array>
#include <utility>

namespace {

class SingleFile : public ArchiveReader {
public:
    SingleFile(Path path, bool packed) : path_(std::move(path)), packed_(packed) {}

    Step next() override { return std::exchange(visited_, true) ? Step::End : Step::Member; }

    // Goes by the extension alone: game.gba.gz becomes game.gba, and a packed file without such an
    // extension keeps its name.
    std::string name() const override {
        const std::string name = path_.filename();
        return hasGzipExtension(name) ? name.substr(0, name.rfind('.')) : name;
    }

    std::optional<Bytes> read(size_t limit) override {
        // The limit is for unpacked bytes, so a packed file is read up to kLargestFile instead.
        std::optional<Bytes> file = readFile(path_, packed_ ? kLargestFile : limit);
        if (!file || !packed_)
            return file;
        Inflated member = gzipDecompress(*file, limit);
        // Unpacking that stops at the limit leaves the stream unfinished, which is no damage. With
        // a limit of 1000, 1000 bytes are returned even if not intact, but 600 bytes that are not
        // intact give nothing.
        if (!member.intact && member.bytes.size() < limit)
            return std::nullopt;
        return std::move(member.bytes);
    }

private:
    Path path_;
    bool packed_;
    bool visited_ = false;
};

class ManyFiles : public ArchiveReader {
public:
    bool open(const Path& path) {
        archive_read_support_format_zip(archive_.get());
        archive_read_support_format_7zip(archive_.get());
        return archive_read_open_filename(archive_.get(), path.c_str(), kBlockBytes) == ARCHIVE_OK;
    }

    Step next() override {
        switch (archive_read_next_header(archive_.get(), &entry_)) {
        case ARCHIVE_OK:
        case ARCHIVE_WARN: return Step::Member;  // a warning is about the name's character set
        case ARCHIVE_EOF: return Step::End;
        default: return Step::Damaged;
        }
    }

    std::string name() const override {
        const char* const name = archive_entry_pathname(entry_);
        return name ? name : "";
    }

    // The size in the member's header is only a claim, so the buffer grows with what really comes.
    std::optional<Bytes> read(size_t limit) override {
        Bytes member;
        std::array<u8, kBlockBytes> block;
        while (member.size() < limit) {
            // Keeps the member from growing past the limit: with a limit of 0x18000 and a full
            // first block of 0x10000, the second call asks for only 0x8000.
            const size_t wanted = std::min(block.size(), limit - member.size());
            const la_ssize_t count = archive_read_data(archive_.get(), block.data(), wanted);
            if (count < 0)
                return std::nullopt;
            if (count == 0)
                break;
            member.insert(member.end(), block.begin(), block.begin() + count);
        }
        return member;
    }

private:
    static constexpr size_t kBlockBytes = 0x10000;

    std::unique_ptr<archive, int (*)(archive*)> archive_{archive_read_new(), archive_read_free};
    archive_entry* entry_ = nullptr;
};

// Each literal is four characters long, since \10 is one octal escape, and open() passes at most
// four bytes, so a shorter file never matches.
bool isArchiveSignature(std::string_view start) {
    return start == "PK\3\4" || start == "PK\5\6" || start == "PK\7\10" || start == "7z\xBC\xAF";
}

}  // namespace

std::unique_ptr<ArchiveReader> ArchiveReader::open(const Path& path) {
    const std::optional<Bytes> start = readFile(path, 4);
    if (!start)
        return nullptr;
    if (!isArchiveSignature(asText(*start))) {
        // A plain image may begin with the two bytes of the gzip magic by chance; with the method byte it hardly will.
        constexpr u8 kDeflateMethod = 8;
        return std::make_unique<SingleFile>(path, isGzip(*start) && start->size() > 2 && (*start)[2] == kDeflateMethod);
    }

    auto archive = std::make_unique<ManyFiles>();
    return archive->open(path) ? std::move(archive) : nullptr;
}
