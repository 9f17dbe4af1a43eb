#include "screens/CutScreen.h"

#include <string>

#include "core/Data.h"  // the selected item is a saved value
#include "core/Game.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/system/Log.h"
#include "platform/tween/Tween.h"
#include "screens/Hud.h"  // the player, as the screens drive it
#include "weapons/Item.h"

namespace ws {

namespace {
constexpr float kSlideDistance = 4.0f;
}  // namespace

int CutScreen::selected() {
    const Game* game = Game::active();
    const int count = game ? static_cast<int>(game->items.size()) : 0;
    const int index = Data::item();
    if (index >= 0 && index < count) return index;
    if (count > 0)
        Log::Warning("the selected item " + std::to_string(index) + " is not in the item list; showing the first");
    return 0;
}

void CutScreen::selected(int index) { Data::item(index); }

StageControls* CutScreen::player() const {
    const Game* game = Game::active();
    const Hud* hud = game ? game->hud.get() : nullptr;
    return hud ? hud->player.get() : nullptr;
}

void CutScreen::Intro() {
    gameObject().SetActive(true);
    Show(1, 1.0f);
}

void CutScreen::Outro() {
    gameObject().SetActive(false);
    Hide(1, 1.0f);
}

void CutScreen::Show(int direction, float duration) {
    const Game* game = Game::active();
    if (!game || game->items.empty()) return;
    const Item* original = game->items[static_cast<size_t>(selected())].get();
    if (!original) return;
    Item& shown = scene().Instantiate(*original);
    item_ = &shown;
    shown.transform().localScale(original->transform().localScale() * itemScale);
    shown.Prepare();
    const Vec3 right = Vec3::right();
    shown.transform().position(itemPosition + right * (kSlideDistance * static_cast<float>(direction)));
    if (StageControls* p = player()) p->CutDisable();

    Ref<CutScreen> self(this);
    Ref<Item> arriving(&shown);
    Tween::BlendableMoveBy(shown.transform(), right * (-kSlideDistance * static_cast<float>(direction)), duration)
        .onComplete([self, arriving] {
            CutScreen* screen = self.get();
            const Item* it = arriving.get();
            if (!screen || !it || screen->item_.get() != it) return;
            if (it->unlocked() > 0)
                if (StageControls* p = screen->player()) p->CutEnable();
        });
}

void CutScreen::Hide(int direction, float duration) {
    Item* leaving = item_.get();
    if (!leaving) return;
    Ref<Item> ref(leaving);
    Tween::BlendableMoveBy(leaving->transform(), Vec3::right() * (-kSlideDistance * static_cast<float>(direction)),
                           duration)
        .onComplete([ref] {
            if (Item* it = ref.get()) {
                it->StopRotate();
                it->scene().Destroy(it->gameObject());
            }
        });
}

void CutScreen::UpdateItem() {
    const Game* game = Game::active();
    Item* shown = item_.get();
    if (!game || game->items.empty()) return;
    const Item* chosen = game->items[static_cast<size_t>(selected())].get();
    if (shown && chosen && chosen->id == shown->id) {
        shown->UpdateLocked();
        if (shown->unlocked() > 0)
            if (StageControls* p = player()) p->CutEnable();
        return;
    }
    Hide(1, 1.0f);
    Show(1, 1.0f);
}

void CutScreen::Cutted() {
    Item* shown = item_.get();
    if (!shown) return;
    shown->HideLocked();
    shown->StopRotate();
}

}  // namespace ws
