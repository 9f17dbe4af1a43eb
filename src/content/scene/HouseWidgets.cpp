/*
 * Combines the platform builder's rects, images and texts into the game's styled controls. Buttons
 * and cards are both placed by Centred, take their look from AddImage and carry a label from
 * AddLabel. Other layouts reach a button's label as its last child or by the name "Caption", so
 * AddButton has to keep both true.
 */
#include "content/scene/HouseWidgets.h"

#include "content/looks/GameSprites.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace ws {

GameObject& HouseWidgets::Centred(Scene& scene, const std::string& name, Transform& parent, Vec2 anchor, Vec2 position,
                                  Vec2 size) {
    return UiBuilder::Widget(scene, name, parent, anchor, {0.5f, 0.5f}, position, size);
}

Image& HouseWidgets::AddImage(GameObject& object, const char* sprite, Color color, bool catchesPointer) {
    return UiBuilder::AddImage(object, sprite ? GameSprites::Get(sprite) : nullptr, color, catchesPointer);
}

Text& HouseWidgets::AddLabel(Scene& scene, Transform& parent, const std::string& name, const std::string& content,
                             float size, Color color, TextAnchor alignment, std::shared_ptr<Font> font) {
    Text& text = UiBuilder::AddText(scene, parent, content, size, color, alignment);
    text.gameObject().name(name);
    if (font) text.font(std::move(font));
    return text;
}

Button& HouseWidgets::AddButton(Scene& scene, Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                                Vec2 size, Color tint, const std::string& caption, float captionSize) {
    GameObject& object = Centred(scene, name, parent, anchor, position, size);
    Button& button = object.AddComponent<Button>();
    // The same image is the press area, as it catches the pointer, and the button's target
    // graphic.
    button.targetGraphic(&AddImage(object, "button", tint, true));
    Text& text = AddLabel(scene, object.transform(), "Caption", caption, captionSize, Color::white());
    text.gameObject().rectTransform()->offsetMin({0, 8});  // on the face, above the lip
    text.outlineColor({0, 0, 0, 0.3f});
    text.outlineWidth(3);
    return button;
}

Transform& HouseWidgets::AddCard(Scene& scene, Transform& parent, const std::string& name, Vec2 size,
                                 const std::string& title, Color card, Color ribbon) {
    GameObject& face = Centred(scene, name, parent, {0.5f, 0.5f}, {0, -20}, size);
    AddImage(face, "panel", card, true);
    // Centred on the card's top edge, the ribbon stands half out of it: 75 units above and 75
    // below.
    GameObject& band = Centred(scene, "Ribbon", face.transform(), {0.5f, 1}, {0, 0}, kRibbonSize);
    AddImage(band, "ribbon", ribbon, false);
    Text& caption = AddLabel(scene, band.transform(), "Title", title, 72, Color::white());
    caption.gameObject().rectTransform()->offsetMin({0, 10});
    // The outline is a dark shade of the ribbon's own colour: a tint of 0.86, 0.22, 0.25 gives
    // about 0.34, 0.06, 0.08.
    caption.outlineColor({ribbon.r * 0.4f, ribbon.g * 0.25f, ribbon.b * 0.3f, 1});
    caption.outlineWidth(5);
    // Callers parent their content to the card's face, as siblings of the ribbon.
    return face.transform();
}

}  // namespace ws
