/*
 * Answers the key-value calls from an ordered map owned by the object.
 */
#include "platform/storage/MemoryStore.h"

namespace ws {

int32_t MemoryStore::Get(std::string_view key, int32_t defaultValue) {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

// Builds an owned copy of the key only when it is new; an existing entry just has its value
// overwritten.
void MemoryStore::Set(std::string_view key, int32_t value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        found->second = value;
    }
}

bool MemoryStore::Has(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryStore::DeleteAll() { values_.clear(); }

}  // namespace ws
