/*
 * Blends a material in place towards a set's look, with one tween per shader property, all of the
 * same length; if either material is null, nothing changes.
 */
#include "core/Set.h"

#include "platform/tween/Tween.h"

namespace ws {

void Set::UpdateBackground(const std::shared_ptr<Material>& material) const {
    if (!material || !background) return;
    constexpr float kSeconds = 1.0f;
    for (const char* name : {"_Color1", "_Color2"})
        Tween::MaterialColor(material, name, background->GetColor(name), kSeconds);
    for (const char* name : {"_DirX", "_DirY", "_Intensity", "_Exponent"})
        Tween::MaterialFloat(material, name, background->GetFloat(name), kSeconds);
}

}  // namespace ws
