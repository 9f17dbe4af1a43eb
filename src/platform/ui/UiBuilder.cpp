/*
 * Creates interface objects under a parent, sets their rect transforms and attaches images or
 * labels. The scene makes each object, and the references returned let the caller adjust it
 * further.
 */
#include "platform/ui/UiBuilder.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ws {

GameObject& UiBuilder::Widget(Scene& scene, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pivot,
                              Vec2 position, Vec2 size) {
    GameObject& object = scene.CreateUIObject(name, &parent);
    RectTransform& rect = *object.rectTransform();
    rect.anchors(anchor);
    rect.pivot(pivot);
    rect.anchoredPosition(position);
    rect.sizeDelta(size);
    return object;
}

GameObject& UiBuilder::Fill(Scene& scene, const std::string& name, Transform& parent, float inset) {
    GameObject& object = scene.CreateUIObject(name, &parent);
    RectTransform& rect = *object.rectTransform();
    // Anchors on the parent's opposite corners make the rect follow its size; the offsets then
    // move each edge inwards. An inset of 8 in a 100 by 50 parent leaves 84 by 34.
    rect.anchorMin({0, 0});
    rect.anchorMax({1, 1});
    rect.offsetMin({inset, inset});
    rect.offsetMax({-inset, -inset});
    return object;
}

void UiBuilder::Stretch(RectTransform& rect) {
    rect.anchorMin({0, 0});
    rect.anchorMax({1, 1});
    // With the anchors stretched, the size is a difference from the parent's, so zero means equal.
    rect.sizeDelta({0, 0});
    rect.anchoredPosition({0, 0});
}

Image& UiBuilder::AddImage(GameObject& object, std::shared_ptr<Sprite> sprite, Color color, bool catchesPointer) {
    Image& image = object.AddComponent<Image>();
    // Read before the sprite is moved from, since the pointer is null afterwards.
    const bool sliced = sprite && sprite->border.left > 0;
    image.sprite(std::move(sprite));
    if (sliced) image.type(Image::Type::Sliced);
    image.color(color);
    image.raycastTarget(catchesPointer);
    return image;
}

Text& UiBuilder::AddText(Scene& scene, Transform& parent, const std::string& content, float size, Color color,
                         TextAnchor alignment) {
    // The text gets a child object of its own, so the parent can carry an image. Each call adds
    // another child.
    Text& text = Fill(scene, "Label", parent).AddComponent<Text>();
    text.font(Font::Default());
    text.text(content);
    text.fontSize(size);
    text.color(color);
    text.alignment(alignment);
    text.raycastTarget(false);
    return text;
}

}  // namespace ws
