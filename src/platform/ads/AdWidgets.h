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

/// The test network's own widgets on the 1080 x 1920 reference canvas (the rest is `UiBuilder`'s).
class AdWidgets {
public:
    /// Drawn above the game's own canvases, and hit first.
    static constexpr int kAdvertOrder = 30000;
    static constexpr int kTestSuiteOrder = 30001;

    /// A root with its own canvas, drawn and hit in `order`.
    static Canvas& Root(Scene& scene, const std::string& name, int order);
    /// A button with a pill face and a label.
    static Button& AddButton(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                             Vec2 size, Color face, const std::string& label, bool picture);
};

}  // namespace ws
