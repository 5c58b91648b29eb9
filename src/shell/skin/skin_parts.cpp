/*
 * Decodes pictures, outlines and rectangles from files and settings that may hold anything, and
 * answers nullopt for what it cannot use. An unreadable file is treated as one without contents.
 * Coordinates are held within kLargestSkinSide either way before anything is calculated from them.
 */
#include "shell/skin/skin_parts.h"

#include "common/byte_reader.h"
#include "common/files.h"
#include "platform/pcx.h"
#include "platform/qt_text.h"

#include <QBuffer>
#include <QImageReader>

namespace {

constexpr u32 kRegionHeaderBytes = 32;
constexpr u32 kRegionOfRectangles = 1;
constexpr size_t kRectangleBytes = 16;

bool withinReach(int coordinate) {
    return coordinate >= -kLargestSkinSide && coordinate <= kLargestSkinSide;
}

// The buffer reads from the file parameter itself, which is a copy that outlives the reader.
// Without a format, Qt goes by the contents.
QImage decodeWithQt(QByteArray file, const QByteArray& format = {}) {
    QBuffer buffer(&file);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    return withinReach(size.width()) && withinReach(size.height()) ? reader.read() : QImage();
}

QImage decodePicture(ByteView file) {
    // QImage only borrows these pixels, so copy() is needed before pcx goes away. The row length
    // is given because Qt otherwise expects rows padded to 4 bytes: a width of 5 has 15 bytes
    // here, not 16.
    if (const auto pcx = decodePcx(file, kLargestSkinSide))
        return QImage(pcx->pixels.data(), pcx->width, pcx->height, 3 * pcx->width, QImage::Format_RGB888).copy();

    // A TGA picture has no signature, and Qt insists on its footer, which is optional.
    constexpr char kTgaFooter[] = "\0\0\0\0\0\0\0\0TRUEVISION-XFILE.";
    const QByteArray bytes(asText(file).data(), std::ssize(file));
    const QImage picture = decodeWithQt(bytes);
    // sizeof counts the closing null of the literal, which belongs to the footer: 8 + 17 + 1 = 26
    // bytes.
    return picture.isNull() ? decodeWithQt(bytes + QByteArray(kTgaFooter, sizeof kTgaFooter), "tga") : picture;
}

// Left, top, right and bottom; the last two lie just outside.
QRect readRectangle(ByteReader& in) {
    std::array<s32, 4> edges;
    std::ranges::generate(edges, [&] { return in.read<s32>(); });
    const auto [left, top, right, bottom] = edges;
    // Edges 10, 20, 110, 70 give a rectangle at 10,20 of 100 by 50. The range is checked first, so
    // the subtractions cannot overflow.
    if (std::ranges::all_of(edges, withinReach) && left <= right && top <= bottom)
        return {left, top, right - left, bottom - top};
    in.fail();
    return {};
}

// By halves: adding the rectangles one by one would copy the growing region for each of them.
QRegion readRectangles(ByteReader& in, u32 count) {
    // The count must be at least 1, since halving 0 would never end. A count of 5 is read as 2 and
    // 3.
    if (count == 1)
        return readRectangle(in);
    const QRegion firstHalf = readRectangles(in, count / 2);
    return firstHalf | readRectangles(in, count - count / 2);
}

}  // namespace

std::optional<QImage> loadSkinPicture(const Path& file) {
    const QImage picture = decodePicture(readFile(file).value_or(Bytes{}));
    if (picture.isNull())
        return std::nullopt;
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::optional<QRegion> loadSkinRegion(const Path& file) {
    const Bytes contents = readFile(file).value_or(Bytes{});
    ByteReader in(contents);
    // If the first value is wrong, the second is not read and count comes from the wrong place;
    // that does no harm, as known is then false.
    const bool known = in.read<u32>() == kRegionHeaderBytes && in.read<u32>() == kRegionOfRectangles;
    const u32 count = in.read<u32>();
    in.seek(kRegionHeaderBytes);  // past the size and the bounds, which the rectangles tell anyway
    // With 40 bytes left there is room for 40 / 16 = 2 rectangles, so a count of 3 is refused
    // before any is read.
    if (!known || count == 0 || count > in.remaining() / kRectangleBytes)
        return std::nullopt;

    const QRegion region = readRectangles(in, count);
    // A bad rectangle comes back empty and marks the reader as failed, which is noticed only here.
    return in.ok() && !region.isEmpty() ? std::optional(region) : std::nullopt;
}

std::optional<QRect> parseSkinRect(std::string_view text) {
    const QStringList fields = toQString(text).split(',');
    std::array<int, 4> numbers;
    if (fields.size() != std::ssize(numbers))
        return std::nullopt;
    for (size_t i = 0; i < numbers.size(); ++i) {
        bool isNumber = false;
        numbers[i] = fields[i].toInt(&isNumber);
        if (!isNumber || !withinReach(numbers[i]))
            return std::nullopt;
    }
    const QRect rect(numbers[0], numbers[1], numbers[2], numbers[3]);
    // A width or height below 1 makes the rectangle invalid, so "0,0,0,160" is refused.
    return rect.isValid() ? std::optional(rect) : std::nullopt;
}
