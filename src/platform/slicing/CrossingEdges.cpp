/*
 * Keys each mesh edge by its two vertex indices and finds its entry by hashing and linear probing.
 * Find inserts missing keys, and Grow doubles the table before it passes half full, so a probe
 * always meets a free slot.
 */
#include "platform/slicing/CrossingEdges.h"

#include <cstddef>
#include <utility>

namespace ws {

namespace {

uint64_t KeyOf(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

}  // namespace

void CrossingEdges::Reset(int edges) {
    // At most half full, so a probe ends quickly.
    size_t capacity = 16;
    // The top bits of the hash pick the slot, so shift_ stays 64 minus log2 of the capacity: 9
    // edges need 18 slots, giving capacity 32 and shift 59.
    shift_ = 60;
    while (capacity < static_cast<size_t>(edges) * 2) {
        capacity *= 2;
        --shift_;
    }
    slots_.assign(capacity, Entry{});
    used_ = 0;
}

CrossingEdges::Entry& CrossingEdges::Find(int a, int b) {
    // Growing moves the entries, so a returned reference holds only until the next Find.
    if (static_cast<size_t>(used_ + 1) * 2 > slots_.size()) Grow();
    const uint64_t key = KeyOf(a, b);
    const size_t mask = slots_.size() - 1;
    // Fibonacci hashing spreads the neighbouring indices of one mesh region over the table.
    size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    while (slots_[slot].key != kEmpty && slots_[slot].key != key) slot = (slot + 1) & mask;
    if (slots_[slot].key == kEmpty) {
        slots_[slot].key = key;
        ++used_;
    }
    return slots_[slot];
}

void CrossingEdges::Grow() {
    if (slots_.empty()) {
        Reset(8);
        return;
    }
    std::vector<Entry> old = std::move(slots_);
    slots_.assign(old.size() * 2, Entry{});
    --shift_;
    const size_t mask = slots_.size() - 1;
    for (const Entry& e : old) {
        if (e.key == kEmpty) continue;
        size_t slot = static_cast<size_t>((e.key * 0x9E3779B97F4A7C15ull) >> shift_);
        while (slots_[slot].key != kEmpty) slot = (slot + 1) & mask;
        slots_[slot] = e;
    }
}

}  // namespace ws
