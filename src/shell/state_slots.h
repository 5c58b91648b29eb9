// The ten numbered save states of the loaded game. Slots count from 1.
#pragma once

#include "common/path.h"

#include <QDateTime>

constexpr int kStateSlotCount = 10;

Path stateSlotPath(int slot);
QDateTime stateSlotTime(int slot);  // invalid for an empty slot

void loadStateSlot(int slot);
void saveStateSlot(int slot);

void loadMostRecentSlot();  // nothing happens when all are empty
void saveOldestSlot();      // an empty one, if there is one
