/*
 * Copies the gradient settings into a material by property name; a later edit shows only after
 * another ApplyTo call.
 */
#include "content/looks/BackgroundLook.h"

namespace ws {

void BackgroundLook::ApplyTo(Material& material) const {
    material.SetColor("_Color1", color1);
    material.SetColor("_Color2", color2);
    material.SetFloat("_DirX", dirX);
    material.SetFloat("_DirY", dirY);
    material.SetFloat("_Intensity", intensity);
    material.SetFloat("_Exponent", exponent);
}

}  // namespace ws
