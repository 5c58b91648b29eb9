#include "platform/priority.h"

#include <sys/resource.h>

bool setThreadNiceness(int niceness) {
    // On Linux each thread has a priority of its own, and "this process" means the caller's.
    static const int inherited = ::getpriority(PRIO_PROCESS, 0);
    return ::setpriority(PRIO_PROCESS, 0, inherited + niceness) == 0;
}
