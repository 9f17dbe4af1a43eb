#pragma once

#include <string>

#include "platform/math/Color.h"

namespace ws {

/// How one client looks, as content/clients.json describes it; the portraits are painted from it.
struct ClientLook {
    std::string name;
    Color skin;
    Color hair;
    Color eyes;
    Color shirt;
    /// "short", "long", "bald", "bun", "spiky" or "hood".
    std::string hairStyle = "short";
    bool beard = false;
    bool glasses = false;
};

}  // namespace ws
