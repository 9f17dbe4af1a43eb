/*
 * Keeps numbers as decimal text in local storage and switches to a `MemoryStore` once a write is
 * refused. From then on `Get`, `Set` and `Has` use the fallback alone, so values stored earlier
 * are no longer read in this run. The JavaScript helpers catch what local storage throws and
 * report it as 0.
 */
#include "platform/web/WebStore.h"

#include <emscripten/emscripten.h>

#include <charconv>  // std::from_chars: stored text back to a number, locale-free
#include <cstdlib>

#include "platform/storage/MemoryStore.h"
#include "platform/system/Log.h"

namespace ws {
namespace {

// Local storage can throw (disabled, quota): each call says whether it got through.
EM_JS(char*, ws_store_get, (const char* key), {
    try {
        const value = localStorage.getItem(UTF8ToString(key));
        if (value === null) return 0;
        // `lengthBytesUTF8` leaves out the terminating zero: "42" needs 3 bytes. The caller owns
        // the buffer and must `free` it.
        const size = lengthBytesUTF8(value) + 1;
        const out = _malloc(size);
        stringToUTF8(value, out, size);
        return out;
    } catch (e) { return 0; }
});

EM_JS(int, ws_store_set, (const char* key, const char* value), {
    try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; } catch (e) { return 0; }
});

EM_JS(int, ws_store_clear, (const char* prefix), {
    try {
        const start = UTF8ToString(prefix);
        // Keys are collected first, because removing items inside the counting loop would shift
        // the indexes and skip some.
        const doomed = [];
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (key !== null && key.startsWith(start)) doomed.push(key);
        }
        doomed.forEach(key => localStorage.removeItem(key));
        return 1;
    } catch (e) { return 0; }
});

std::string ItemName(std::string_view key) { return std::string(WebStore::kPrefix) + std::string(key); }

}  // namespace

std::unique_ptr<KeyValueStore> WebStore::Open() { return std::unique_ptr<KeyValueStore>(new WebStore()); }

int32_t WebStore::Get(std::string_view key, int32_t defaultValue) {
    if (fallback_) return fallback_->Get(key, defaultValue);
    char* text = ws_store_get(ItemName(key).c_str());
    if (!text) return defaultValue;
    int32_t value = defaultValue;
    const std::string_view stored(text);
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    // The whole text must be a number that fits: "12x" stops before the end and gives the default,
    // as does an empty item.
    if (error != std::errc() || end != stored.data() + stored.size()) value = defaultValue;
    std::free(text);
    return value;
}

void WebStore::Set(std::string_view key, int32_t value) {
    if (fallback_) return fallback_->Set(key, value);
    if (ws_store_set(ItemName(key).c_str(), std::to_string(value).c_str())) return;
    Log::Error("the browser refuses to keep saved values (local storage); progress is kept only until the page closes");
    // Only the refused value is carried over; other keys give their defaults until they are set
    // again.
    fallback_ = std::make_unique<MemoryStore>();
    fallback_->Set(key, value);
}

bool WebStore::Has(std::string_view key) {
    if (fallback_) return fallback_->Has(key);
    char* text = ws_store_get(ItemName(key).c_str());
    std::free(text);
    return text != nullptr;
}

void WebStore::DeleteAll() {
    // Both places are cleared: values written before the switch still sit in local storage and
    // would be back on the next load.
    if (fallback_) fallback_->DeleteAll();
    if (!ws_store_clear(kPrefix)) Log::Warning("cannot clear the saved values in local storage");
}

}  // namespace ws
