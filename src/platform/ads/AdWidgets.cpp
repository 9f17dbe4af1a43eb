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

namespace ws {

Canvas& AdWidgets::Root(Scene& scene, const std::string& name, int order) {
    GameObject& root = scene.CreateUIObject(name);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder(order);
    canvas.ForceUpdate();
    return canvas;
}

GameObject& AdWidgets::Widget(Scene& scene, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pivot,
                              Vec2 position, Vec2 size) {
    GameObject& object = scene.CreateUIObject(name, &parent);
    RectTransform& rect = *object.rectTransform();
    rect.anchors(anchor);
    rect.pivot(pivot);
    rect.anchoredPosition(position);
    rect.sizeDelta(size);
    return object;
}

GameObject& AdWidgets::Fill(Scene& scene, const std::string& name, Transform& parent, float inset) {
    GameObject& object = scene.CreateUIObject(name, &parent);
    RectTransform& rect = *object.rectTransform();
    rect.anchorMin({0, 0});
    rect.anchorMax({1, 1});
    rect.offsetMin({inset, inset});
    rect.offsetMax({-inset, -inset});
    return object;
}

Image& AdWidgets::AddImage(GameObject& object, std::shared_ptr<Sprite> sprite, Color color, bool catchesPointer) {
    Image& image = object.AddComponent<Image>();
    const bool sliced = sprite && sprite->border.left > 0;
    image.sprite(std::move(sprite));
    if (sliced) image.type(Image::Type::Sliced);
    image.color(color);
    image.raycastTarget(catchesPointer);
    return image;
}

Text& AdWidgets::AddText(Scene& scene, Transform& parent, const std::string& content, float size, Color color,
                         TextAnchor alignment) {
    Text& text = Fill(scene, "Label", parent).AddComponent<Text>();
    text.font(Font::Default());
    text.text(content);
    text.fontSize(size);
    text.color(color);
    text.alignment(alignment);
    text.raycastTarget(false);
    return text;
}

Button& AdWidgets::AddButton(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                             Vec2 size, Color face, const std::string& label, bool picture) {
    GameObject& object = Widget(scene, name, parent, anchor, {0.5f, 0.5f}, position, size);
    Image& image = AddImage(object, picture ? AdArt::Pill() : nullptr, face, true);
    Button& button = object.AddComponent<Button>();
    button.targetGraphic(&image);
    Text& text = AddText(scene, object.transform(), label, size.y * 0.42f, Color::white());
    text.outlineColor({0, 0, 0, 0.3f});
    text.outlineWidth(3);
    return button;
}

}  // namespace ws
