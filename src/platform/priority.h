// How much of the processor the calling thread may ask for.
#pragma once

// `niceness` counts from what the program was started with; less is more urgent. Most systems refuse an ordinary user
// anything below what the thread has now: the result is then false, with `errno` set.
bool setThreadNiceness(int niceness);
