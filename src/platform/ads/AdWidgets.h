#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/TextLayout.h"  // TextAnchor

namespace ws {

class Button;
class Canvas;
class GameObject;
class Image;
class Scene;
class Text;
class Transform;

/// Builds the widgets of the test network's screens on the 1080 x 1920 reference canvas.
class AdWidgets {
public:
    /// Drawn above the game's own canvases, and hit first.
    static constexpr int kAdvertOrder = 30000;
    static constexpr int kTestSuiteOrder = 30001;

    /// A root with its own canvas, drawn and hit in `order`.
    static Canvas& Root(Scene& scene, const std::string& name, int order);
    /// A rect at `position` from the anchor point in `parent`, placed by its `pivot`.
    static GameObject& Widget(Scene& scene, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pivot,
                              Vec2 position, Vec2 size);
    /// A rect filling `parent`, `inset` units in from each edge.
    static GameObject& Fill(Scene& scene, const std::string& name, Transform& parent, float inset = 0);
    /// An image of `sprite` (a plain quad when null), nine-sliced when the sprite has a border.
    static Image& AddImage(GameObject& object, std::shared_ptr<Sprite> sprite, Color color, bool catchesPointer);
    /// A label filling `parent`, in the default font; it never catches the pointer.
    static Text& AddText(Scene& scene, Transform& parent, const std::string& text, float size, Color color,
                         TextAnchor alignment = TextAnchor::MiddleCenter);
    /// A button with a pill face and a label.
    static Button& AddButton(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                             Vec2 size, Color face, const std::string& label, bool picture);
};

}  // namespace ws
