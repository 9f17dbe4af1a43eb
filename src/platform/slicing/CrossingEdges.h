#pragma once

#include <cstdint>
#include <vector>

namespace ws {

/// The vertex made where the plane crosses a source edge, remembered per edge so that the two
/// triangles sharing that edge share the new vertex in each half. An open-addressing table in
/// one flat buffer: no allocation per edge.
class CrossingEdges {
public:
    struct Entry {
        uint64_t key = kEmpty;
        int upper = -1;  // index in the upper half
        int lower = -1;  // index in the lower half
    };

    /// Empties the table and makes room for `edges` distinct edges.
    void Reset(int edges);
    /// The entry of edge a-b (either order); a new one has `upper` and `lower` at -1.
    Entry& Find(int a, int b);

private:
    static constexpr uint64_t kEmpty = ~uint64_t{0};

    void Grow();

    std::vector<Entry> slots_;
    int used_ = 0;
    int shift_ = 64;
};

}  // namespace ws
