#pragma once

#include <string>
#include <vector>

#include "content/items/ItemPieceDesign.h"

namespace ws {

/// One part of an item: what a level unlocks, made of one or more pieces.
struct ItemPartDesign {
    /// The part's object name, e.g. "Apple".
    std::string name;
    /// Never empty once loaded.
    std::vector<ItemPieceDesign> pieces;

    /// Pieces with every copy counted.
    int pieceCount() const {
        int total = 0;
        for (const ItemPieceDesign& piece : pieces) total += piece.count;
        return total;
    }
};

}  // namespace ws
