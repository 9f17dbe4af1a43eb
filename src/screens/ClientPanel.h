#pragma once

#include "core/Emotion.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Image.h"

namespace ws {

class Blade;
class Transform;
class Weapon;
struct Client;

/// The client of the level on the play screen: the ordered weapon as a dark silhouette and a
/// portrait whose face follows the blade's progress once a second while the panel is active.
class ClientPanel : public Behaviour<ClientPanel> {
public:
    /// The client's face.
    Ref<Image> portrait;
    /// World-space parent of the silhouette; kept in front of the camera behind `frame`.
    Ref<Transform> holder;
    /// The display copy inside `holder`, owned by the panel.
    Ref<Weapon> weapon;
    /// The blade's deviation at the previous reaction.
    float lastDelta = 0.0f;

    /// The window on screen the silhouette fills; without one the holder stays where it is.
    Ref<RectTransform> frame;
    /// How far in front of the camera the silhouette floats, in world units.
    float holderDistance = 2.0f;

    /// The game's current client; null without a game.
    const Client* client() const;
    /// The blade of the game's current weapon copy; null without one.
    Blade* blade() const;

    /// Replaces the silhouette with a locked display copy of `prefab`, centred in `holder`.
    void SetWeapon(const Weapon& prefab);
    /// Happy when the deviation fell by more than 0.02 since the last reaction, sad when it rose by more, else normal.
    void ReactToProgress();
    /// Shows the face for `emotion`; a value that is no emotion changes nothing.
    void ShowEmotion(Emotion emotion);

    static constexpr float kSteadyDelta = 0.02f;
    static constexpr float kReactionPeriod = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// Puts `holder` in front of the camera where `frame` is on screen, scaled to fit the silhouette.
    void PlaceHolder();

    Vec2 modelSize_;  // the silhouette across and along, in the holder's units
};

}  // namespace ws
