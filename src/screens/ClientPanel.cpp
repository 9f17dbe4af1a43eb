/*
 * Shows the ordered weapon inside a frame of the interface and a portrait that reacts to the work.
 * Enabling the panel builds the display copy, records the blade's current deviation and starts a
 * repeating reaction that compares each new deviation with the last. `SetWeapon` measures the copy
 * once, and `PlaceHolder` uses that size on each update to fit the holder into the frame as seen
 * by the camera. Disabling stops the reactions and hides a holder that lies outside the panel's
 * own branch.
 */
#include "screens/ClientPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Client.h"
#include "core/Game.h"
#include "geometry/Blade.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "weapons/Weapon.h"

namespace ws {

namespace {

constexpr float kFill = 0.86f;  // of the frame the silhouette covers, so it never touches the rim

}  // namespace

const Client* ClientPanel::client() const {
    const Game* game = Game::active();
    return game ? &game->client : nullptr;
}

Blade* ClientPanel::blade() const {
    const Game* game = Game::active();
    const Weapon* live = game ? game->weapon.get() : nullptr;
    return live ? live->blade.get() : nullptr;
}

void ClientPanel::OnEnable() {
    // A holder of its own (not the panel or above it) shows and hides with the panel.
    if (holder && !transform().IsChildOf(*holder)) holder->gameObject().SetActive(true);
    if (const Game* game = Game::active(); game && !game->sets.empty()) SetWeapon(game->weaponPrefab());
    const Blade* live = blade();
    // The starting deviation is the baseline, so the first reaction judges the change since the
    // panel opened and not a leftover from an earlier weapon.
    lastDelta = live ? live->shape.delta : 0.0f;
    ShowEmotion(Emotion::Normal);
    InvokeRepeating("ReactToProgress", kReactionPeriod, kReactionPeriod, [this] { ReactToProgress(); });
    // Comes after `SetWeapon`, whose measured size sets the scale, so the panel does not wait for
    // the next update to be placed.
    PlaceHolder();
}

void ClientPanel::OnDisable() {
    CancelInvoke("ReactToProgress");
    if (holder && !transform().IsChildOf(*holder)) holder->gameObject().SetActive(false);
}

void ClientPanel::Update() { PlaceHolder(); }

void ClientPanel::SetWeapon(const Weapon& prefab) {
    if (Weapon* old = weapon.get()) {
        old->gameObject().SetActive(false);  // the old silhouette goes now, its object at the end of the frame
        scene().Destroy(old->gameObject());
    }
    weapon = nullptr;
    if (!holder) return;

    Weapon& copy = scene().Instantiate(prefab, holder.get());
    weapon = &copy;
    copy.OnlyModel();
    copy.SetLocked();

    Transform& t = copy.transform();
    // The centre is found in the copy's own space and negated, which centres it in x and y as long
    // as the copy has no rotation or scale of its own under the holder.
    const Vec3 c = t.InverseTransformPoint(copy.GetBounds().center);
    t.localPosition(Vec3(-c.x, -c.y, 0.0f));

    // The silhouette's extent in the holder's own units, which the holder's scale fits to the frame.
    const Bounds bounds = copy.GetBounds();
    constexpr float kFar = std::numeric_limits<float>::infinity();
    Vec3 low{kFar, kFar, kFar};
    Vec3 high{-kFar, -kFar, -kFar};
    // The bits of `corner` pick the signs: 5 is 101 in binary, giving +x, -y, +z. All eight are
    // needed because the holder may be turned against the world axes of the bounds.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 offset{(corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f};
        const Vec3 e = bounds.extents();
        const Vec3 local = holder->InverseTransformPoint(bounds.center + Vec3(offset.x * e.x, offset.y * e.y, offset.z * e.z));
        low = Vec3::Min(low, local);
        high = Vec3::Max(high, local);
    }
    // Measured in the holder's space, so the scale the holder has now drops out and refitting does
    // not build up.
    modelSize_ = Vec2(high.x - low.x, high.y - low.y);
}

void ClientPanel::ReactToProgress() {
    const Blade* live = blade();
    if (!live) return;
    // A smaller deviation is better: 0.30 to 0.25 is Happy, 0.25 to 0.30 Sad, 0.30 to 0.31 Normal.
    // The baseline moves each time, so a slow drift of 0.015 per reaction stays Normal.
    const float d = live->shape.delta;
    if (std::fabs(lastDelta - d) <= kSteadyDelta) ShowEmotion(Emotion::Normal);
    else if (lastDelta > d) ShowEmotion(Emotion::Happy);
    else if (lastDelta < d) ShowEmotion(Emotion::Sad);
    lastDelta = d;
}

void ClientPanel::ShowEmotion(Emotion emotion) {
    const Client* who = client();
    if (!who || !portrait) return;
    if (const std::shared_ptr<Sprite>* face = who->Portrait(emotion)) portrait->sprite(*face);
}

void ClientPanel::PlaceHolder() {
    const Camera* camera = Camera::main();
    if (!camera || !frame || !holder) return;
    Vec3 corners[4];
    frame->GetWorldCorners(corners);  // the interface's world units are screen pixels
    const Vec3 low = corners[0], high = corners[2];
    const float middleX = (low.x + high.x) * 0.5f, middleY = (low.y + high.y) * 0.5f;
    const Vec3 centre = camera->ScreenToWorldPoint(Vec3(middleX, middleY, holderDistance));
    const float width = Vec3::Distance(camera->ScreenToWorldPoint(Vec3(low.x, middleY, holderDistance)),
                                       camera->ScreenToWorldPoint(Vec3(high.x, middleY, holderDistance)));
    const float height = Vec3::Distance(camera->ScreenToWorldPoint(Vec3(middleX, low.y, holderDistance)),
                                        camera->ScreenToWorldPoint(Vec3(middleX, high.y, holderDistance)));

    Transform& t = *holder;
    t.SetPositionAndRotation(centre, camera->transform().rotation());
    // Before a silhouette has been measured the size is zero; the holder is placed but keeps its
    // scale, which avoids a division by zero.
    if (modelSize_.x <= 0.0f || modelSize_.y <= 0.0f) return;
    // The tighter side decides. A 1.0 by 0.5 frame and a 2.0 by 0.5 model give ratios 0.5 and 1.0,
    // so the scale is 0.43 and the model covers 0.86 of the width.
    const float scale = kFill * std::min(width / modelSize_.x, height / modelSize_.y);
    t.localScale(Vec3::one() * scale);
}

}  // namespace ws
