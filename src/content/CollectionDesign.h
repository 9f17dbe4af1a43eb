#pragma once

#include <string>
#include <vector>

#include "content/SetDesign.h"

namespace ws {

/// Consecutive sets that finish together and earn one reward item.
struct CollectionDesign {
    std::string title;
    /// In play order; never empty once loaded.
    std::vector<SetDesign> sets;
};

}  // namespace ws
