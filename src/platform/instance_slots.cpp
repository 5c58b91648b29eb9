#include "platform/instance_slots.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace {

// The locks lie past the shared bytes, so that they say nothing about those.
flock slotLock(int slot, short type) {
    flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(InstanceSlots::kBlockBytes + slot);
    lock.l_len = 1;
    return lock;
}

// Another user's file, or a link planted in a shared folder, is not ours to open.
bool isOwnRegularFile(const FileDescriptor& file) {
    struct stat status {};
    return fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid();
}

}  // namespace

InstanceSlots::~InstanceSlots() {
    if (block_)
        munmap(block_, kBlockBytes);
}

std::optional<InstanceSlots::Failure> InstanceSlots::claim(const Path& path) {
    if (file_)
        return std::nullopt;  // a second descriptor, once closed, would take the slot's lock with it
    FileDescriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    struct stat status {};
    if (!file || !isOwnRegularFile(file) || fstat(file.get(), &status) != 0)
        return Failure::CannotCreate;
    if (status.st_size < static_cast<off_t>(kBlockBytes) && ftruncate(file.get(), kBlockBytes) != 0)
        return Failure::CannotCreate;

    void* const mapped = mmap(nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_SHARED, file.get(), 0);
    if (mapped == MAP_FAILED)
        return Failure::CannotMap;

    for (int slot = 0; slot < kSlotCount; ++slot) {
        flock lock = slotLock(slot, F_WRLCK);
        if (fcntl(file.get(), F_SETLK, &lock) == 0) {
            block_ = static_cast<u8*>(mapped);
            file_ = std::move(file);  // closing any other descriptor of the file would drop the lock
            slot_ = slot;
            return std::nullopt;
        }
    }
    munmap(mapped, kBlockBytes);
    return Failure::AllTaken;
}

int InstanceSlots::slotsHeld() const {
    int held = 0;
    for (int slot = 0; slot < kSlotCount && file_; ++slot) {
        flock lock = slotLock(slot, F_WRLCK);
        held += slot == slot_ || (fcntl(file_.get(), F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK);
    }
    return held;
}

Path instanceSlotsFile() {
    const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return Path(runtime) / "tamberlin-link";
    return Path("/tmp") / ("tamberlin-link-" + std::to_string(geteuid()));
}
