// An INI file as the settings, the overrides and the skins read it: parsed, asked, changed, and written out again.
// What is written must read back as it was written.

#include "platform/ini_file.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const IniFile file = IniFile::load(fuzzFile("fuzz.ini", fuzzInput(data, size)));
    for (const char* section : {"skin", "General", "Preferences", ""})
        for (const char* key : {"image", "draw", "region", "value", ""}) {
            static_cast<void>(file.text(section, key));
            static_cast<void>(file.integer(section, key, 7));
            static_cast<void>(file.binary(section, key));
        }

    IniFile changed = file;
    changed.setText("General", "text", "a\nb");
    changed.setInteger("skin", "number", -5);
    changed.setBinary("Preferences", "bytes", ByteView(data, std::min<size_t>(size, 16)));
    changed.removeKey("skin", "image");
    changed.removeSection("Other");
    const IniFile again = IniFile::parse(changed.contents());
    if (again.contents() != changed.contents() || again.text("General", "text") != "a b" ||
        again.integer("skin", "number", 0) != -5)
        __builtin_trap();
    return 0;
}
