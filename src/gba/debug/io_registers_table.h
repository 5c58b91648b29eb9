// The I/O registers as a debugger lists them: each with the bits that mean something, their names, and the bits that a
// user may change. The value shown is what the devices work from, not what a read would see.
#pragma once

#include "common/types.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

using BitLabels = std::array<std::string_view, 16>;  // a field wider than a bit is named on its highest one

struct IoRegisterRow {
    enum class Kept { InShadow, InIoMemory };

    u16 offset;  // from 0x04000000
    std::string_view name;
    u16 writableMask;
    Kept kept;
    const BitLabels& bits;
};

std::span<const IoRegisterRow> ioRegisterRows();

// "0x4000000-DISPCNT"
std::string ioRegisterListText(const IoRegisterRow& row);

// With no cartridge, the registers that live in I/O memory alone show 0.
u16 ioRegisterValue(const IoRegisterRow& row);

// " 7 Forced blank", or the number alone for a bit without a name.
std::string ioBitCaption(const IoRegisterRow& row, int bit);
