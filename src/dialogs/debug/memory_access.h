// How the memory viewer reaches each handheld's memory: straight through its page table, so that looking has no effect
// on the machine and an edited register changes only its stored value.
#pragma once

#include "common/types.h"

#include <span>

class MemoryAccess {
public:
    virtual ~MemoryAccess() = default;

    // Its machine's memory exists. Only then may it be read or written.
    virtual bool loaded() const = 0;
    virtual bool sixteenBitAddresses() const = 0;

    virtual u8 peek(u32 address) const = 0;
    virtual void poke(u32 address, u8 value) = 0;

    // Replaces the unit at the address by (unit AND keep) OR value. `bits` is 8, 16 or 32. The unit's bytes are those
    // that `peek` and `poke` reach one after another, unless a memory says otherwise.
    virtual void writeMasked(u32 address, int bits, u32 keep, u32 value);

    // What the viewer shows: zeros unless a game of this machine runs.
    bool running() const;
    void read(u32 address, std::span<u8> into) const;
};

// A unit lies in one page: its bytes repeat through the page as the memory itself does.
class GbaMemoryAccess final : public MemoryAccess {
public:
    bool loaded() const override;
    bool sixteenBitAddresses() const override { return false; }
    u8 peek(u32 address) const override;
    void poke(u32 address, u8 value) override;
    void writeMasked(u32 address, int bits, u32 keep, u32 value) override;
};

// Addresses are 16 bits, so a unit at 0xFFFE goes on at 0x0000.
class GbMemoryAccess final : public MemoryAccess {
public:
    bool loaded() const override;
    bool sixteenBitAddresses() const override { return true; }
    u8 peek(u32 address) const override;
    void poke(u32 address, u8 value) override;
};
