// tmb-texts FILE: writes the numbered texts of the string table as C++ that Qt's lupdate reads, so that a translator
// finds them beside the texts of the menus and dialogs, under the context "Messages".
#include "common/messages.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string quoted(std::string_view text) {
    std::string literal = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': literal += "\\\""; break;
        case '\\': literal += "\\\\"; break;
        case '\n': literal += "\\n"; break;
        case '\t': literal += "\\t"; break;
        default: literal += c;
        }
    }
    return literal + '"';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: tmb-texts FILE\n", stderr);
        return 1;
    }
    std::ofstream file(argv[1], std::ios::trunc);
    file << "// Made by tmb-texts for lupdate; never compiled.\n";
    for (const MessageText& message : builtInMessages())
        file << "QT_TRANSLATE_NOOP(\"Messages\", " << quoted(message.text) << ");  // "
             << static_cast<int>(message.message) << '\n';
    file.close();
    return file ? 0 : 1;
}
