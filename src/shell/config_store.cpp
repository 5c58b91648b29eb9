/*
 * Reads and writes settings in one section of an ini file, by way of batches. The outermost
 * ConfigBatch loads the file and saves it on leaving if something changed; batches opened inside
 * it share the same copy. Each function opens its own, so a caller that holds one around several
 * calls gets a single load and at most one save.
 */
#include "shell/config_store.h"

#include "platform/ini_file.h"
#include "shell/link/instance_files.h"

#include <algorithm>

namespace {

constexpr std::string_view kSection = "preferences";
constexpr int kNoCount = -1;

int openBatches = 0;
IniFile asLoaded;
IniFile asEdited;

std::string countKey(std::string_view key) {
    return std::string(key) + "Count";
}

}  // namespace

ConfigBatch::ConfigBatch() {
    // Two copies are kept so that the destructor can tell by comparison whether a save is needed.
    if (openBatches++ == 0)
        asEdited = asLoaded = IniFile::load(configIniPath);
}

ConfigBatch::~ConfigBatch() {
    if (--openBatches == 0 && asEdited != asLoaded)
        static_cast<void>(asEdited.save(configIniPath));
}

IniFile& ConfigBatch::file() {
    return asEdited;
}

void configOpen(const Path& folder) {
    configIniPath = folder / linkInstanceFileName("tmb.ini");
}

std::string configReadString(std::string_view key, std::string_view fallback) {
    // The temporary batch lives until the end of the statement. An empty value counts as missing
    // and gives the fallback.
    const std::string text = ConfigBatch().file().text(kSection, key).value_or("");
    return text.empty() ? std::string(fallback) : text;
}

int configReadInt(std::string_view key, int fallback) {
    return ConfigBatch().file().integer(kSection, key, fallback);
}

void configWriteString(std::string_view value, std::string_view key) {
    ConfigBatch().file().setText(kSection, key, value);
}

void configWriteInt(int value, std::string_view key) {
    ConfigBatch().file().setInteger(kSection, key, value);
}

void configDeleteKey(std::string_view key) {
    ConfigBatch().file().removeKey(kSection, key);
}

void configWriteBinary(ByteView data, std::string_view key) {
    // Holding a batch here puts the count and the data into the same save.
    ConfigBatch batch;
    configWriteInt(static_cast<int>(data.size()), countKey(key));
    batch.file().setBinary(kSection, key, data);
}

std::optional<Bytes> configReadBinary(std::string_view key) {
    ConfigBatch batch;
    const auto block = batch.file().binary(kSection, key);
    const int count = configReadInt(countKey(key), kNoCount);
    // A missing count reads as -1 and is not checked; a count that is there must match the block's
    // length.
    return block && (count < 0 || std::ssize(*block) == count) ? block : std::nullopt;
}

bool configReadBinary(std::string_view key, std::span<u8> buffer) {
    ConfigBatch batch;
    const int count = configReadInt(countKey(key), kNoCount);
    // With a count of 10 and a buffer of 16, a block of exactly 10 bytes is accepted and the last
    // 6 bytes stay untouched. Without a count the block must fill the buffer.
    if (count >= 0 && count < std::ssize(buffer))
        buffer = buffer.first(count);
    const auto block = batch.file().binary(kSection, key);
    if (!block || block->size() != buffer.size())
        return false;
    std::ranges::copy(*block, buffer.begin());
    return true;
}
