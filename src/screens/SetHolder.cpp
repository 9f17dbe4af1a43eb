/*
 * Fills a set's slots with display copies of its weapons, switches between them and the cover, and
 * turns the slots of chosen weapons. `Fill` has to come before `Rotate`, which works from the ids
 * it records.
 */
#include "screens/SetHolder.h"

#include "core/Data.h"
#include "core/Set.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "weapons/Weapon.h"

namespace ws {

void SetHolder::Fill(const Set& set) {
    if (GameObject* cover = unknown.get()) cover->SetActive(false);
    weapons.assign(set.weapons.size(), Ref<Weapon>());
    // Both lists keep the set's order and length; a missing prefab or slot leaves an empty id,
    // which `Rotate` skips.
    ids_.assign(set.weapons.size(), std::string());
    for (size_t i = 0; i < set.weapons.size(); ++i) {
        const Weapon* prefab = set.weapons[i].get();
        Transform* slot = i < place.size() ? place[i].get() : nullptr;
        if (!prefab || !slot) continue;
        Weapon& copy = scene().Instantiate(*prefab, slot);
        weapons[i] = &copy;
        ids_[i] = prefab->id;
        // The template is finished by its first copy, so its bounds are read after it.
        copy.transform().localPosition(Vec3(0, -prefab->GetBounds().center.y, 0));
        if (prefab->rotateInSet) slot->localEulerAngles(slot->localEulerAngles() + Vec3(90, 0, 0));
        copy.OnlyModel();
        if (!prefab->unlocked()) copy.SetLocked();
    }
}

void SetHolder::Show(bool show) {
    if (GameObject* cover = unknown.get()) cover->SetActive(!show);
    if (Transform* slots = placesParent.get()) slots->gameObject().SetActive(show);
}

void SetHolder::Rotate() {
    for (size_t i = 0; i < ids_.size() && i < place.size(); ++i) {
        Transform* slot = place[i].get();
        // A weapon with nothing saved reads as 0, so its slot stays still; only a saved 1 turns.
        if (!slot || ids_[i].empty() || Data::Get(ids_[i], 0) != 1) continue;
        Tween::BlendableLocalRotateBy(*slot, Vec3(-360, 0, 0), kTurnSeconds)
            .ease(Ease::Linear)
            .loops(-1, LoopType::Restart);
    }
}

void SetHolder::OnDisable() {
    Tween::Kill(transform());
    // The turns loop without end, so they are stopped here; after the holder is enabled again,
    // `Rotate` must be called to restart them.
    for (const Ref<Transform>& slot : place)
        if (Transform* t = slot.get()) Tween::Kill(*t);
}

}  // namespace ws
