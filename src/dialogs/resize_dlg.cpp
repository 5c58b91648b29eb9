/*
 * Gives dialogs a minimum size and a remembered position. setUpLayout() restores the stored
 * placement under the dialog's key, and savePlacement() writes it back when the dialog ends or is
 * destroyed while visible.
 */
#include "dialogs/resize_dlg.h"

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "platform/ini_file.h"
#include "shell/config_store.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr std::string_view kSection = "Viewer";

// A placement is eleven numbers: its own length, flags, the show state, two corners for the minimised and the maximised
// window, and the four edges of the normal one. Only the edges are read back.
constexpr size_t kPlacementBytes = 44;
// Seven 4-byte numbers precede the edges, and the four edges fill the remaining 16 bytes.
constexpr size_t kEdgesOffset = 28;
constexpr s32 kShownNormally = 1;
constexpr s32 kNoCorner = -1;

Bytes encodePlacement(const QRect& place) {
    ByteWriter record;
    // The right and bottom edges lie one past the last pixel, unlike QRect::right(): x 100 and
    // width 300 store 400, and decoding gets 300 back.
    for (const s32 field : {s32{kPlacementBytes}, 0, kShownNormally, kNoCorner, kNoCorner, kNoCorner, kNoCorner,
                            place.x(), place.y(), place.x() + place.width(), place.y() + place.height()})
        record.write<s32>(field);
    return record.take();
}

std::optional<QRect> decodePlacement(ByteView stored) {
    if (stored.size() != kPlacementBytes)
        return std::nullopt;
    ByteReader record(stored.subspan(kEdgesOffset));
    // The clamp keeps the subtractions below from overflowing on damaged data.
    const auto edge = [&] { return std::clamp(record.read<s32>(), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
    // Separate declarators are evaluated in order, which the arguments of one call need not be.
    const int left = edge(), top = edge(), right = edge(), bottom = edge();
    return QRect(left, top, right - left, bottom - top);
}

// The screen that the window was on may have gone, or shrunk.
QRect ontoAScreen(QRect place, QSize smallest) {
    const QScreen* const screen = QGuiApplication::screenAt(place.center());
    const QRect room = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    place.setSize(place.size().boundedTo(room.size()).expandedTo(smallest));
    place.moveRight(std::min(place.right(), room.right()));
    place.moveBottom(std::min(place.bottom(), room.bottom()));
    // Left and top come last, so a window larger than the screen keeps its top left corner in
    // view.
    place.moveLeft(std::max(place.left(), room.left()));
    place.moveTop(std::max(place.top(), room.top()));
    return place;
}

}  // namespace

ResizeDlg::~ResizeDlg() {
    savePlacement();
}

void ResizeDlg::done(int result) {
    // Must precede QDialog::done(), which hides the window, as a hidden one is not saved.
    savePlacement();
    QDialog::done(result);
}

void ResizeDlg::setUpLayout(Grip grip, std::string placementKey) {
    placementKey_ = std::move(placementKey);
    setSizeGripEnabled(grip == Grip::Shown);
    adjustSize();
    setMinimumSize(size());

    const Bytes stored = ConfigBatch().file().binary(kSection, placementKey_).value_or(Bytes{});
    if (const auto place = decodePlacement(stored))
        setGeometry(ontoAScreen(*place, minimumSize()));
}

void ResizeDlg::savePlacement() {
    // normalGeometry() gives the unmaximised place even while the window is maximised.
    if (isVisible() && !placementKey_.empty())
        ConfigBatch().file().setBinary(kSection, placementKey_, encodePlacement(normalGeometry()));
}
