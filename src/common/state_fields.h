// A save state is lists of the machine's variables. One list serves both directions: it is written straight from the
// variables, and read into a `StagedState`, where the values can be converted and checked before any of them reaches
// the machine.
#pragma once

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/types.h"

#include <type_traits>
#include <vector>

struct StateField {
    u8* address;  // null for bytes that the format reserves: written as zeros, ignored when read
    size_t size;  // in the stream
    bool isFlag = false;

    // A number, an enumeration, or an array or record of them that has no padding and holds no bool.
    template <class T>
    requires std::has_unique_object_representations_v<T> &&
        (!std::is_const_v<T>)&&(!std::is_same_v<T, StateField>)StateField(T& variable)
        : address(reinterpret_cast<u8*>(&variable)), size(sizeof variable) {}

    // A flag takes `storedSize` bytes, and any value but zero sets it.
    StateField(bool& flag, size_t storedSize = 1)
        : address(reinterpret_cast<u8*>(&flag)), size(storedSize), isFlag(true) {}

    StateField(u8* memory, size_t size) : address(memory), size(size) {}

    static StateField reserved(size_t size) { return {nullptr, size}; }
};

using StateFields = std::vector<StateField>;

void writeStateFields(const StateFields& fields, ByteWriter& stream);

// New values for the machine's variables that have not been given to them yet.
class StagedState {
public:
    // What `variable` will hold after the commit.
    template <class T> T get(const T& variable) const {
        T value = variable;
        overlay(reinterpret_cast<const u8*>(&variable), {reinterpret_cast<u8*>(&value), sizeof value});
        return value;
    }

    template <class T> void set(T& variable, const std::type_identity_t<T>& value) {
        stage(reinterpret_cast<u8*>(&variable), {reinterpret_cast<const u8*>(&value), sizeof value});
    }

    void stage(u8* address, ByteView bytes) { changes_.push_back({address, {bytes.begin(), bytes.end()}}); }

    void commit() const;

private:
    struct Change {
        u8* address;
        Bytes bytes;
    };

    void overlay(const u8* address, std::span<u8> value) const;

    std::vector<Change> changes_;  // a later one wins
};

// A stream that ends early fails the reader.
void readStateFields(const StateFields& fields, ByteReader& stream, StagedState& staged);
