/*
 * Saves and loads numbered states, and picks a slot by the age of its file. No list of slots is
 * kept: the files' times are read afresh for each choice. Loading and saving announce success and
 * repaint only when the core driver has not failed.
 */
#include "shell/state_slots.h"

#include "platform/qt_text.h"
#include "shell/game_files.h"
#include "shell/message_box.h"
#include "shell/tmb.h"

#include <QFileInfo>
#include <limits>

namespace {

// As the smallest value it is the first choice for saving and the last for loading.
constexpr s64 kEmptySlot = std::numeric_limits<s64>::min();  // older than any file

std::array<s64, kStateSlotCount> slotTimes() {
    std::array<s64, kStateSlotCount> times;
    for (int slot = 1; slot <= kStateSlotCount; ++slot) {
        const QDateTime time = stateSlotTime(slot);
        times[slot - 1] = time.isValid() ? time.toMSecsSinceEpoch() : kEmptySlot;
    }
    return times;
}

}  // namespace

Path stateSlotPath(int slot) {
    return gameFile("saveDir", std::to_string(slot) + ".sgm");
}

QDateTime stateSlotTime(int slot) {
    return QFileInfo(pathToQString(stateSlotPath(slot))).lastModified();
}

void loadStateSlot(int slot) {
    if (!reportingFailure(tmb->coreDriver.readState, stateSlotPath(slot), Message::CannotOpenFile))
        return;
    if (tmb->emulationPaused)
        blendReleaseBuffers();
    hostOnScreenMessage(Message::LoadedStateSlot, slot);
    tmb->repaint();
}

void saveStateSlot(int slot) {
    if (!reportingFailure(tmb->coreDriver.writeState, stateSlotPath(slot), Message::ErrorCreatingFile))
        return;
    hostOnScreenMessage(Message::WroteStateSlot, slot);
    tmb->repaint();
}

void loadMostRecentSlot() {
    const auto times = slotTimes();
    // The newest is an empty slot only if all are. Index 3 stands for slot 4, and of equal times
    // the lower slot wins.
    if (const auto* newest = std::ranges::max_element(times); *newest != kEmptySlot)
        loadStateSlot(static_cast<int>(newest - times.begin()) + 1);
}

void saveOldestSlot() {
    const auto times = slotTimes();
    // Empty slots are filled from the lowest up; once all are taken, the oldest is overwritten.
    saveStateSlot(static_cast<int>(std::ranges::min_element(times) - times.begin()) + 1);
}
