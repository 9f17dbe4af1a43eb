/*
 * Checks that the shared store falls back to a working one when none or null is installed, hands
 * out the very object it was given, and keeps no values across a Reset.
 */
#include "platform/storage/Storage.h"

#include <gtest/gtest.h>

#include "platform/storage/MemoryStore.h"

namespace ws {
namespace {

TEST(StorageTest, ServesAMemoryStoreUntilOneIsInstalledAndResetsToAFreshOne) {
    Storage::Reset();
    Storage::active().Set("coins", 1);
    EXPECT_EQ(Storage::active().Get("coins", 0), 1);

    auto installed = std::make_unique<MemoryStore>();
    // Taken before the move leaves installed empty, so identity can still be compared.
    KeyValueStore* const expected = installed.get();
    Storage::use(std::move(installed));
    EXPECT_EQ(&Storage::active(), expected);
    EXPECT_FALSE(Storage::active().Has("coins"));

    Storage::use(nullptr);
    Storage::active().Set("coins", 2);
    EXPECT_EQ(Storage::active().Get("coins", 0), 2);

    Storage::Reset();
    EXPECT_FALSE(Storage::active().Has("coins"));
}

}  // namespace
}  // namespace ws
