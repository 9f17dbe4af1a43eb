#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Ref.h"

namespace ws {

class Weapon;

/// One weapon set: its title, its background look and its weapon templates in play order.
struct Set {
    std::string title;
    /// Only its shader values matter: "_Color1", "_Color2", "_DirX", "_DirY", "_Intensity", "_Exponent".
    std::shared_ptr<Material> background;
    std::vector<Ref<Weapon>> weapons;

    /// Tweens `material` to this set's look over 1 s, all six values at once.
    void UpdateBackground(const std::shared_ptr<Material>& material) const;
};

}  // namespace ws
