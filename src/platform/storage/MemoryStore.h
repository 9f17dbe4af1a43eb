#pragma once

#include <functional>  // std::less<> for lookups by string_view
#include <map>
#include <string>

#include "platform/storage/KeyValueStore.h"

namespace ws {

/// The store that lives only as long as the object: tests, headless runs, and the fallback
/// when a persistent store cannot be used.
class MemoryStore final : public KeyValueStore {
public:
    int32_t Get(std::string_view key, int32_t defaultValue) override;
    void Set(std::string_view key, int32_t value) override;
    bool Has(std::string_view key) override;
    void DeleteAll() override;

private:
    std::map<std::string, int32_t, std::less<>> values_;
};

}  // namespace ws
