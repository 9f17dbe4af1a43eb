/*
 * Builds a JSON snapshot of the running game by appending text fragments to one string. World
 * boxes go through the main camera to screen coordinates and then through the canvas to page
 * coordinates. Each optional fragment brings its own leading comma, or is empty when its object is
 * missing or inactive, so leaving one out keeps the JSON well formed.
 */
#include "app/WebState.h"

#include "core/Game.h"
#include "core/PlayerStage.h"
#include "geometry/Blade.h"
#include "geometry/Grinder.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/web/WebCanvas.h"
#include "player/Player.h"
#include "screens/CutScreen.h"
#include "screens/Hud.h"
#include "screens/PlayScreen.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

// Fixed notation with six decimals, so 0.5 is written as 0.500000.
std::string Number(float value) { return std::to_string(value); }

// ,"name":[left,top,width,height] of the world box as the page shows it.
std::string Place(const char* name, const Bounds& box, const WebCanvas& canvas) {
    // Without a main camera there is nothing to project with, so the whole entry is dropped.
    const Camera* camera = Camera::main();
    if (!camera) return "";
    const Rect onScreen = camera->WorldToScreenRect(box);
    // Screen y grows upward while page y grows downward, so the top edge comes from yMax and the
    // bottom one from yMin. Page corners (10, 20) and (110, 70) are then written as 10, 20, 100,
    // 50.
    const Vec2 topLeft = canvas.ToPage({onScreen.xMin(), onScreen.yMax()});
    const Vec2 bottomRight = canvas.ToPage({onScreen.xMax(), onScreen.yMin()});
    return std::string(",\"") + name + "\":[" + Number(topLeft.x) + "," + Number(topLeft.y) + "," +
           Number(bottomRight.x - topLeft.x) + "," + Number(bottomRight.y - topLeft.y) + "]";
}

std::string PlaceOf(const char* name, const Grinder* wheel, const WebCanvas& canvas) {
    const MeshRenderer* rim = wheel ? wheel->GetComponent<MeshRenderer>() : nullptr;
    return rim && wheel->gameObject().activeInHierarchy() ? Place(name, rim->bounds(), canvas) : "";
}

// Every part of the item on show, in one box, and how many pieces the cut made of it.
std::string PlaceOf(const char* name, const Item* item, const WebCanvas& canvas) {
    if (!item || !item->gameObject().activeInHierarchy()) return "";
    bool any = false;
    Bounds box;
    for (const MeshRenderer* part : item->gameObject().GetComponentsInChildren<MeshRenderer>()) {
        if (any) {
            box.Encapsulate(part->bounds());
        } else {
            // The first part replaces the default box instead of being merged into it, so the
            // result encloses only real parts.
            box = part->bounds();
            any = true;
        }
    }
    // The piece count travels with the place: an item with no mesh parts reports neither.
    return any ? Place(name, box, canvas) + ",\"pieces\":" + std::to_string(item->piecesCreated()) : "";
}

}  // namespace

std::string WebState::Json(const Scene& scene, const WebCanvas& canvas, int frames) {
    // Until a frame has been drawn the other keys are absent, so a reader must check the count
    // first.
    if (frames == 0) return "{\"frames\":0}";
    std::string text = "{\"frames\":" + std::to_string(frames) + ",\"time\":" + Number(Time::time()) +
                       ",\"level\":" + std::to_string(Game::level());
    const Game* game = Game::active();
    const Player* player = game ? game->player.get() : nullptr;
    if (player) {
        text += ",\"stage\":\"" + std::string(ToString(player->stage)) + "\"";
        text += std::string(",\"input\":") + (player->enabled() ? "true" : "false");
        text += PlaceOf("sharpener", player->sharpener.get(), canvas);
    }
    if (const Weapon* weapon = game ? game->weapon.get() : nullptr) {
        text += Place("blade", weapon->GetBounds(), canvas);
        // The wheel is reported only during the grinding stage, even if the blade has one at other
        // times.
        if (const Blade* blade = weapon->blade.get(); blade && player && player->stage == PlayerStage::Grind)
            text += PlaceOf("wheel", blade->grinder(), canvas);
    }
    if (const PlayScreen* play = scene.FindObjectOfType<PlayScreen>()) {
        text += ",\"bars\":[";
        // A missing slider counts as 0 so that later bars keep their index: values 1, missing, 0.5
        // give 1.000000, 0.000000, 0.500000.
        for (std::size_t i = 0; i < play->stages.size(); ++i)
            text += (i ? "," : "") + Number(play->stages[i] ? play->stages[i]->value() : 0.0f);
        text += "]";
        const Text* prompt = play->release.get();
        text += std::string(",\"release\":") + (prompt && prompt->gameObject().activeInHierarchy() ? "true" : "false");
    }
    if (const Hud* hud = game ? game->hud.get() : nullptr)
        if (const CutScreen* cut = hud->cutScreen.get()) text += PlaceOf("item", cut->item(), canvas);
    // This fragment is unconditional because it also carries the brace that closes the object.
    text += ",\"screen\":[" + std::to_string(Screen::width()) + "," + std::to_string(Screen::height()) + "]}";
    return text;
}

}  // namespace ws
