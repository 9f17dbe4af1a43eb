/*
 * Keeps the installed store in a function-local static, created in memory on first use and never
 * left null, so `active` can dereference it without a check.
 */
#include "platform/storage/Storage.h"

#include "platform/storage/MemoryStore.h"

namespace ws {
namespace {

std::unique_ptr<KeyValueStore>& installed() {
    static std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryStore>();
    return store;
}

}  // namespace

KeyValueStore& Storage::active() { return *installed(); }

void Storage::use(std::unique_ptr<KeyValueStore> store) {
    installed() = store ? std::move(store) : std::make_unique<MemoryStore>();
}

void Storage::Reset() { installed() = std::make_unique<MemoryStore>(); }

}  // namespace ws
