/*
 * Builds the two pieces the ad screens share, a canvas root and a labelled button, as objects in
 * the given scene. Callers get a reference to the component they go on with and reach the object
 * through it.
 */
#include "platform/ads/AdWidgets.h"

#include "platform/ads/AdArt.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace ws {

Canvas& AdWidgets::Root(Scene& scene, const std::string& name, int order) {
    GameObject& root = scene.CreateUIObject(name);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder(order);
    canvas.ForceUpdate();
    return canvas;
}

Button& AdWidgets::AddButton(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                             Vec2 size, Color face, const std::string& label, bool picture) {
    GameObject& object = UiBuilder::Widget(scene, name, parent, anchor, {0.5f, 0.5f}, position, size);
    // Without `picture` the image gets no sprite, just the face colour, and the pill is not
    // painted for it.
    Image& image = UiBuilder::AddImage(object, picture ? AdArt::Pill() : nullptr, face, true);
    Button& button = object.AddComponent<Button>();
    button.targetGraphic(&image);
    // The label scales with the button: a height of 128 gives a font size of about 54.
    Text& text = UiBuilder::AddText(scene, object.transform(), label, size.y * 0.42f, Color::white());
    text.outlineColor({0, 0, 0, 0.3f});
    text.outlineWidth(3);
    return button;
}

}  // namespace ws
