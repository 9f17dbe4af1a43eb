#pragma once

#include <cstdint>
#include <string_view>

namespace ws {

/// A persistent store of 32-bit signed integers by text key. Reads and writes never fail as
/// far as the caller can tell: a backend that loses its medium logs once and carries on in memory.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// The value stored under `key`, or `defaultValue` when there is none.
    virtual int32_t Get(std::string_view key, int32_t defaultValue) = 0;
    /// Stores `value` under `key`; durable (where the backend is) by the time it returns.
    virtual void Set(std::string_view key, int32_t value) = 0;
    virtual bool Has(std::string_view key) = 0;
    /// Removes every key.
    virtual void DeleteAll() = 0;
};

}  // namespace ws
