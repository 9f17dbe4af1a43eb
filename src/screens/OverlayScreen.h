#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Text.h"

namespace ws {

/// The coin counter, up for the whole game above every screen but the advert. Every award and
/// price goes through `AddCoins`, which saves the new balance at once and flies the amount
/// between its place and the counter. Points are in the interface's world space (screen
/// pixels); a point in the scene goes through `InterfacePoint` first.
class OverlayScreen : public Behaviour<OverlayScreen> {
public:
    /// "$" and the balance.
    Ref<Text> coinCount;
    /// The flying amount's template: hidden from the start, copied beside the counter for each change.
    Ref<Text> coinPlus;

    /// Saves balance + `count` now (<= 0 spends, unchecked; clamped to int) and returns the label's
    /// flight, playing and open to more steps: an award lands on the counter, a price leaves it.
    Sequence AddCoins(Vec3 point, int count, bool isGift, float duration);
    /// Refreshes the counter and punches it.
    void PunchCoins();
    /// Writes the balance on the counter and has the main screen look at its badge again.
    void UpdateCoinsCount();
    /// Adds `count` at once without a flight (a developer's operation).
    void AddCoinCheat(int count);

    /// Where a point of the scene shows in the interface (the main camera's screen point).
    static Vec3 InterfacePoint(Vec3 world);

protected:
    void Start() override;
};

}  // namespace ws
