#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/TextLayout.h"  // TextAnchor

namespace ws {

class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;

/// Building interface objects from code, the way every screen's layout does. Stateless.
class UiBuilder {
public:
    /// A rect at `position` from the anchor point in `parent`, placed by its `pivot`.
    static GameObject& Widget(Scene& scene, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pivot,
                              Vec2 position, Vec2 size);
    /// A rect filling `parent`, `inset` units in from each edge.
    static GameObject& Fill(Scene& scene, const std::string& name, Transform& parent, float inset = 0);
    /// Makes `rect` fill its parent exactly.
    static void Stretch(RectTransform& rect);
    /// An image of `sprite` (a plain quad when null), nine-sliced when the sprite has a border;
    /// it takes the pointer only when asked to.
    static Image& AddImage(GameObject& object, std::shared_ptr<Sprite> sprite, Color color, bool catchesPointer);
    /// A label filling `parent`, in the default font; it never catches the pointer.
    static Text& AddText(Scene& scene, Transform& parent, const std::string& text, float size, Color color,
                         TextAnchor alignment = TextAnchor::MiddleCenter);
};

}  // namespace ws
