// The settings file, "tmb.ini". A value is in the file as soon as it is written, and a read sees the user's own edits.
// The store reports nothing: what is missing reads as its default, and a write that fails is lost.
#pragma once

#include "common/path.h"
#include "common/types.h"

#include <optional>
#include <string>
#include <string_view>

class IniFile;

inline Path configIniPath;

void configOpen(const Path& folder);

// These work on section "preferences".
std::string configReadString(std::string_view key, std::string_view fallback = {});  // also for an empty value
int configReadInt(std::string_view key, int fallback);
void configWriteString(std::string_view value, std::string_view key);
void configWriteInt(int value, std::string_view key);
void configDeleteKey(std::string_view key);

// A block has a second key, its name followed by "Count", that holds its length.
void configWriteBinary(ByteView data, std::string_view key);
std::optional<Bytes> configReadBinary(std::string_view key);  // nothing unless block and count agree

// Fills the buffer, or its start when the count says that the block is shorter. False leaves it unchanged.
bool configReadBinary(std::string_view key, std::span<u8> buffer);

// While one of these lives, the store works on a copy of the file in memory, and writes it once at the end.
class ConfigBatch {
public:
    ConfigBatch();
    ~ConfigBatch();
    ConfigBatch(const ConfigBatch&) = delete;
    ConfigBatch& operator=(const ConfigBatch&) = delete;

    IniFile& file();  // for the other sections
};
