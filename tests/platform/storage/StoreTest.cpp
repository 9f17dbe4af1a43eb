// Behaviour every backend shares, run over each of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempFolder.h"
#include "platform/desktop/SqliteStore.h"
#include "platform/storage/MemoryStore.h"

namespace ws {
namespace {

using namespace std::string_view_literals;

// One row of the parameter table. The name becomes part of the test's name, so it has to be unique
// and made of characters GoogleTest accepts there.
struct Backend {
    std::string name;
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& folder)> open;
};

class StoreTest : public testing::TestWithParam<Backend> {
protected:
    test::TempFolder folder;
    // Declared after folder because its initializer needs the path, and so it is also destroyed
    // first, while the folder object still exists.
    std::unique_ptr<KeyValueStore> store = GetParam().open(folder.path());
};

TEST_P(StoreTest, ReadsTheDefaultUntilSetThenTheLatestValue) {
    EXPECT_FALSE(store->Has("coins"));
    EXPECT_EQ(store->Get("coins", 7), 7);

    // None of these equals the default 7, so a stored 0 can't pass for a missing key, and the two
    // limits show that the full 32-bit range survives.
    for (const int32_t value : {1, -5, 0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        store->Set("coins", value);
        EXPECT_TRUE(store->Has("coins"));
        EXPECT_EQ(store->Get("coins", 7), value);
    }
}

TEST_P(StoreTest, KeysAreStoredLiterally) {
    store->Set("plain", 1);
    const std::vector<std::string_view> keys = {
        "it's",
        "say \"hi\"",
        "a; b; c",
        "x'); DROP TABLE saved_values; --",
        "' OR '1'='1",
        "%",
        "_",
        "",
        "Plain",
        "nul\0inside"sv,
        "nul",
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
    };
    // All keys are written before any is read, so two keys that collapse into one show up.
    // "nul\0inside" gets 109 and "nul" gets 110; a backend that cut keys at the NUL would read 110
    // for both.
    for (size_t i = 0; i < keys.size(); ++i) store->Set(keys[i], static_cast<int32_t>(100 + i));

    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->Get(keys[i], -1), static_cast<int32_t>(100 + i)) << "key \"" << keys[i] << "\"";
    }
    EXPECT_EQ(store->Get("plain", -1), 1);
    // Never set itself, but it is what the key starting with x would become if it were cut at its
    // quote.
    EXPECT_FALSE(store->Has("x"));
}

TEST_P(StoreTest, DeleteAllRemovesEveryKeyAndTheStoreGoesOn) {
    for (const char* key : {"1.12_coins", "1.11_coins", "weapon_0_3"}) store->Set(key, 3);

    store->DeleteAll();

    for (const char* key : {"1.12_coins", "1.11_coins", "weapon_0_3"}) {
        EXPECT_FALSE(store->Has(key)) << key;
        EXPECT_EQ(store->Get(key, -1), -1) << key;
    }
    // Clearing must leave the store open and writable, even for a key it has just removed.
    store->Set("1.12_coins", 4);
    EXPECT_EQ(store->Get("1.12_coins", -1), 4);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest,
                         testing::Values(Backend{"Memory", [](const auto&) { return std::make_unique<MemoryStore>(); }},
                                         Backend{"Sqlite",
                                                 [](const std::filesystem::path& folder) {
                                                     return SqliteStore::Open(folder / "saves.db");
                                                 }}),
                         [](const testing::TestParamInfo<Backend>& info) { return info.param.name; });

}  // namespace
}  // namespace ws
