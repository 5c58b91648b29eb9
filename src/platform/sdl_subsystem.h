// One use of a part of SDL, which counts its users itself.
#pragma once

#include "common/types.h"

class SdlSubsystem {
public:
    explicit SdlSubsystem(u32 flag);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool started() const { return started_; }

private:
    u32 flag_;
    bool started_;
};
