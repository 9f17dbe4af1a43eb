#pragma once

#include "platform/math/Vec3.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/Gift.h"

namespace ws {

class Hud;
class Item;

/// The mystery gift, offered when the gift bar is full: the made weapon steps aside, the box flies
/// out of the gift bar and bounces, and a watched ad opens it for a part of a mystery item (the
/// first gift always the same item) or, once every mystery item is complete, 1000 coins. Skipping
/// forfeits it. Either way the level goes on to the sets screen.
class GiftScreen : public Behaviour<GiftScreen> {
public:
    /// Coins a gift holds once every mystery item is complete.
    static constexpr int kCoinGift = 1000;
    /// The index in the game's items of the first gift's item.
    static constexpr int kFirstGiftItem = 14;
    /// Seconds between the watch button's looks at the ad.
    static constexpr float kCheckEvery = 0.5f;

    /// Opens the box for a watched ad.
    Ref<Button> watch;
    /// Declines the gift.
    Ref<Button> skip;
    /// The watch button's caption.
    Ref<Text> adText;
    /// The box; its own position and rotation are its resting pose.
    Ref<Gift> giftPrefab;
    /// The glow shown behind the box.
    Ref<ParticleSystem> glowEffect;
    /// Whether the ribbon slides in and out.
    bool animateRibbon = true;
    /// The banner over the screen.
    Ref<RectTransform> ribbon;
    /// The won item's display scale as it comes out of the box; it doubles on its way forward.
    float itemScale = 0.2f;

    /// The box on show; null before the intro and after the outro.
    Gift* gift() const { return gift_.get(); }
    /// The object at the world origin that carries the box, the glow and the won item.
    Transform* holder() const { return holder_.get(); }

    /// Brings the screen and the box in, and starts looking at the ad every 0.5 s.
    void Intro();
    /// The box's flight from the gift bar to its rest; the bounce starts when it lands.
    Sequence GiftIntro();
    /// Keeps the watch button in step with the ad (caption "Open").
    void CheckAd();
    /// The watch button, once usable: a rewarded ad; the gift opens only if it was earned, else it
    /// is skipped. With no ad loaded after all the button greys again and the offer stays.
    void Open();
    /// Opens the box and hands out the gift, saved at once; the sets screen follows.
    void OpenGift();
    /// The won item's display copy under the holder, showing the part won; the part is saved now.
    Item& CreateItem(Vec3 position, const Item& prefab);
    /// The skip button: the gift is lost and the sets screen follows.
    void Skip();
    /// Drops the box and everything with it away and takes the screen down.
    void Outro();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Hud* hud() const;
    void HideButtons();
    /// The gift bar's place on screen, at the depth of the box's rest.
    Vec3 GiftBarPoint(float depth) const;

    Ref<Gift> gift_;
    Sequence bounce_;
    Ref<Transform> holder_;
    Vec3 ribbonUp_, ribbonDown_;
    // Bumped by every intro and every hide: a callback of an earlier showing finds it changed.
    int shown_ = 0;
};

}  // namespace ws
