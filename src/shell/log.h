// The two places that diagnostics go: the log, which the user reads in a window, and the trace file.
#pragma once

#include "common/text.h"

#include <functional>
#include <string>
#include <string_view>

// Everything logged since it was last cleared, with lines that end in CR LF.
inline std::string logText;

// Set by the log window while it is open; takes each piece as it is added to `logText`.
inline std::function<void(std::string_view piece)> logListener;

void appendToLog(std::string_view text);

template <class... Args> void hostLogPrintf(const char* format, const Args&... args) {
    appendToLog(formatText(format, args...));
}

// "tmb-trace.log" in the current folder, emptied when a run first writes to it. The caller ends its lines.
void appendToTrace(std::string_view text);

template <class... Args> void hostTraceLog(const char* format, const Args&... args) {
    appendToTrace(formatText(format, args...));
}
