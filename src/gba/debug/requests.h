// The packets with which a debugger inspects and changes the stopped machine. Each function takes the text behind the
// packet's letter and gives the reply. A request that is malformed or too long is refused, and changes nothing.
#pragma once

#include <string>
#include <string_view>

namespace gdb {

constexpr const char* kDone = "OK";
constexpr const char* kRefused = "E01";
constexpr const char* kUnsupported = "";

std::string stopReply(int signal);
std::string readRegisters();
std::string writeRegister(std::string_view request);  // number=value

// Straight through the page table: ROM can be written, and devices notice nothing.
std::string readMemory(std::string_view request);         // address,length
std::string writeHexMemory(std::string_view request);     // address,length:digits
std::string writeBinaryMemory(std::string_view request);  // address,length:bytes

// type,address,length. A write watch does not stop the game: it protects the bytes from being written.
std::string changeWatch(std::string_view request, bool set);

// Makes R15 and the pipeline agree with whatever the debugger has done to the program counter, the state and the code.
void prepareToRun();

}  // namespace gdb
