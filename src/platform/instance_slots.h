// Up to four copies of the program on one computer know of each other through one small shared file. Each copy holds
// a slot: a lock on one byte of that file. The system drops a process's locks when it ends, however it ends, so the
// slot of a copy that exited or crashed is free for the next one to start.
#pragma once

#include "common/file_descriptor.h"
#include "common/path.h"
#include "common/types.h"

#include <optional>
#include <span>

class InstanceSlots {
public:
    static constexpr int kSlotCount = 4;
    static constexpr size_t kBlockBytes = 688;  // what the copies share, zeros when the file is new

    enum class Failure { CannotCreate, CannotMap, AllTaken };

    InstanceSlots() = default;
    InstanceSlots(const InstanceSlots&) = delete;
    InstanceSlots& operator=(const InstanceSlots&) = delete;
    ~InstanceSlots();

    // Takes the lowest free slot, once for the life of the object. Nothing on success.
    std::optional<Failure> claim(const Path& file);

    int slot() const { return slot_; }  // from 0; -1 before a claim succeeded
    int slotsHeld() const;              // by every copy, this one included
    std::span<u8> block() { return {block_, block_ ? kBlockBytes : 0}; }

private:
    FileDescriptor file_;
    u8* block_ = nullptr;
    int slot_ = -1;
};

// In the user's runtime folder, which only the user can enter and which the system empties at log-out.
Path instanceSlotsFile();
