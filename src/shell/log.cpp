/*
 * Collects log text with CR LF line ends and passes it on, and writes trace text straight to its
 * file.
 */
#include "shell/log.h"

#include <fstream>

void appendToLog(std::string_view text) {
    const size_t start = logText.size();
    for (const char c : text) {
        // Looks at the whole log, so a CR that ended the previous piece still pairs with this LF.
        if (c == '\n' && !logText.ends_with('\r'))
            logText += '\r';
        logText += c;
    }
    if (logListener)
        logListener(std::string_view(logText).substr(start));
}

void appendToTrace(std::string_view text) {
    static std::ofstream traceFile;
    if (!traceFile.is_open())
        traceFile.open("tmb-trace.log");
    traceFile << text << std::flush;
}
