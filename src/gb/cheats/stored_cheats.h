// The cheat list inside a save state.
#pragma once

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "gb/cheats/cheat_list.h"

#include <optional>
#include <string>

void dmgCheatWriteState(ByteWriter& stream);

// A list that has been read and checked, but is not the machine's yet.
struct DmgStoredCheats {
    // Early versions kept only what the user had typed.
    struct Typed {
        bool (*add)(std::string_view code, std::string_view description);
        std::string code;
        std::string description;
    };

    std::vector<DmgCheatEntry> entries;
    std::vector<Typed> typed;

    void commit() const;
};

// Nothing for a version without cheats. A list that is cut or too long fails the reader.
std::optional<DmgStoredCheats> dmgCheatReadState(ByteReader& stream, int version);
