#include "weapons/Weapon.h"

#include <optional>

#include "core/Data.h"
#include "core/Game.h"
#include "geometry/Blade.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"
#include "platform/tween/Tween.h"
#include "weapons/Handle.h"

namespace ws {

namespace {
constexpr float kBreakHandOver = 0.5f;  // seconds between the break and the end of the level
}  // namespace

bool Weapon::unlocked() const { return Data::Get(id, 0) == 1; }

void Weapon::unlocked(bool unlocked) { Data::Set(id, unlocked ? 1 : 0); }

void Weapon::Awake() { CollectParts(); }

void Weapon::CollectParts() {
    blade = GetComponentInChildren<Blade>();
    handle = GetComponentInChildren<Handle>();
    broken = false;
}

void Weapon::OnDisable() { Tween::Kill(transform()); }

void Weapon::OnlyModel() {
    CollectParts();
    if (Blade* b = blade.get()) {
        b->OnlyModel();
        scene().DestroyImmediate(*b);
    }
    enabled(false);
    renderers.clear();
    for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>()) renderers.emplace_back(renderer);
}

void Weapon::SetLocked() {
    const Game* game = Game::active();
    if (!game || !game->lockedMaterial) return;
    for (const Ref<MeshRenderer>& ref : renderers) {
        MeshRenderer* renderer = ref.get();
        if (!renderer) continue;
        const size_t slots = renderer->sharedMaterials().size();
        renderer->sharedMaterials(std::vector<std::shared_ptr<Material>>(slots == 0 ? 1 : slots, game->lockedMaterial));
    }
}

Bounds Weapon::GetBounds() const {
    std::optional<Bounds> bounds;
    for (const MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        if (bounds)
            bounds->Encapsulate(renderer->bounds());
        else
            bounds = renderer->bounds();
    }
    return bounds.value_or(Bounds(transform().position(), Vec3::zero()));
}

void Weapon::Break(Vec3 point) {
    (void)point;  // where the blade is cut across once it falls apart in pieces
    if (Blade* b = blade.get()) b->ToggleGrindable(false);
    broken = true;
    Game* game = Game::active();
    Player* player = game ? game->player.get() : nullptr;
    if (player) player->enabled(false);
    Ref<Player> later(player);
    Tween::Sequence().AppendInterval(kBreakHandOver).onComplete([later] {
        if (Player* p = later.get()) p->Break();
    }).target(gameObject());
}

}  // namespace ws
