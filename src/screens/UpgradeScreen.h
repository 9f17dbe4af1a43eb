#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "weapons/Item.h"  // item() reads its copy inline

namespace ws {

class Game;
class Hud;

/// The offer between the finished blade and the cut: a stand with a partly opened item drops in,
/// and a watched advert opens the item's next part and flies it into the items icon; a skip, or
/// an advert closed early, drops the stand away. Either way the cut stage follows. It owns the
/// stand copy and the item copy on it until `Outro`. It never changes the coins.
class UpgradeScreen : public Behaviour<UpgradeScreen> {
public:
    /// The watch button: shows the advert.
    Ref<Button> upgrade;
    /// Declines the offer; it grows in `kSkipPause` s after the screen opens.
    Ref<Button> skip;
    /// The watch button's caption.
    Ref<Text> adText;
    /// The display stand; one copy is made per offer, at the template's place.
    Ref<GameObject> upgradePrefab;
    /// Whether the ribbon slides in and out.
    bool animateRibbon = true;
    /// The ribbon over the screen.
    Ref<RectTransform> ribbon;

    /// The stand's drop in, and the wait after it before the skip button grows.
    static constexpr float kDropIn = 1.0f;
    static constexpr float kSkipPause = 2.0f;
    /// How often the watch button asks whether an advert is loaded.
    static constexpr float kAdCheck = 0.5f;
    /// The placement the advert is shown for.
    static constexpr const char* kPlacement = "upgrade";

    /// The running game and its level number.
    static Game* game();
    static int level();

    /// Whether this level offers an upgrade: levels 7, 12, 17... with a partly opened item.
    static bool HasUpgrade();
    /// Picks a partly opened item at random and brings the offer in.
    void Intro();
    /// The cut screen comes: the advert check stops, the stand and its item go, the screen hides.
    void Outro();
    /// A display copy of `original` under `parent`: only its next part in its own look, spinning.
    static Item& CreateItem(const Item& original, Transform& parent);
    /// Keeps the watch button in step with the advert's readiness.
    void CheckAd();
    /// Both buttons go, the watch button's pulse with them.
    void HideButtons();
    /// The watch button: the advert, and the part for a reward.
    void Watch();
    /// The offer declined: the stand drops away and the cut follows.
    void Skip();

    /// The copies on show; null outside an offer.
    Item* item() const { return _item.get(); }
    Transform* holder() const { return _holder.get(); }

protected:
    void Awake() override;

private:
    Hud* hud() const;
    /// The ribbon leaves and the screen hides after it.
    void LeaveRibbon();
    /// The cut, for offer number `offer` only.
    void CutStage(int offer) const;
    /// The stand drops out of sight, and then the cut follows when `thenCut`.
    void DropStand(bool thenCut);

    Ref<Item> _item;
    Ref<Transform> _holder;
    Vec3 ribbonUp;
    Vec3 ribbonDown;
    /// Counts the offers taken down, so an advert or a tween of an earlier one leads nowhere.
    int _offer = 0;
};

}  // namespace ws
