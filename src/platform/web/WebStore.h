#pragma once

#include <memory>
#include <string>

#include "platform/storage/KeyValueStore.h"

namespace ws {

/// The browser's store: each value is one local-storage item under "whetstone/" + key, written
/// before `Set` returns, so a tab closed right after loses nothing acknowledged. A page whose
/// storage is refused (private mode, quota) logs once and keeps its values in memory. Main thread only.
class WebStore final : public KeyValueStore {
public:
    /// The prefix every item of the store carries; other items of the page are left alone.
    static constexpr const char* kPrefix = "whetstone/";

    static std::unique_ptr<KeyValueStore> Open();

    int32_t Get(std::string_view key, int32_t defaultValue) override;
    void Set(std::string_view key, int32_t value) override;
    bool Has(std::string_view key) override;
    void DeleteAll() override;

private:
    WebStore() = default;
    std::unique_ptr<KeyValueStore> fallback_;  // set once local storage refuses a write
};

}  // namespace ws
