#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/ui/TextLayout.h"  // TextAnchor

namespace ws {

class Button;
class Font;
class GameObject;
class Image;
class Scene;
class Text;
class Transform;

/// The game's own widgets, built the same way by every screen's layout: the tinted pill button,
/// the card with a ribbon across its top, labels and sprite images. Interface units are those of
/// the 1080 x 1920 reference canvas. Stateless.
class HouseWidgets {
public:
    /// The ribbon across a card's top edge.
    static constexpr Vec2 kRibbonSize{700, 150};

    /// A rect centred on `position` from the anchor point in `parent`.
    static GameObject& Centred(Scene& scene, const std::string& name, Transform& parent, Vec2 anchor, Vec2 position,
                               Vec2 size);
    /// An image of the game's sprite `sprite` (a plain quad when null).
    static Image& AddImage(GameObject& object, const char* sprite, Color color, bool catchesPointer);
    /// A label filling `parent`, in `font` (the default font when null); it never catches the pointer.
    static Text& AddLabel(Scene& scene, Transform& parent, const std::string& name, const std::string& content,
                          float size, Color color, TextAnchor alignment = TextAnchor::MiddleCenter,
                          std::shared_ptr<Font> font = nullptr);
    /// A pill with a lip and a white caption of `captionSize` on its face, tinted `tint`.
    static Button& AddButton(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                             Vec2 size, Color tint, const std::string& caption, float captionSize);
    /// A card of `size` a little below the middle of `parent`, with a ribbon across its top
    /// edge carrying `title`; it takes the pointer, so nothing under it sees a press.
    static Transform& AddCard(Scene& scene, Transform& parent, const std::string& name, Vec2 size,
                              const std::string& title, Color card, Color ribbon);
};

}  // namespace ws
