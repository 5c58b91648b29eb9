// Compares our disassembly with the binary tools', spelling aside: both lines become a mnemonic and a row of
// registers and numbers, whichever way each side writes them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct DisassemblyRules {
    std::map<std::string, std::string, std::less<>> mnemonics;  // another name for the same instruction
    std::map<std::string, std::string, std::less<>> registers;  // "ip" -> "r12"
    std::vector<std::pair<std::string, std::string>> rewrites;  // of the whole lower-cased line, in order
};

// "mov r0, #0x1" and "movs r0, #1" both become "mov r0 1", given a rule that movs is mov.
std::string canonicalDisassembly(std::string line, const DisassemblyRules& rules);

// The lines that the tool wrote for a flat binary, by address: "08000000" -> "movs r0, #1".
std::map<unsigned, std::string> toolDisassembly(const std::string& objdumpOutput);
