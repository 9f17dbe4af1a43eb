#pragma once

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Sequence.h"

namespace ws {

class Text;

/// A treasure chest of the bonus level: the lock the key goes into, an animator with the
/// states "Shake" (opens the lid) and "ShakeOnly" (rattles, stays shut), and its coins, each
/// worth `kCoinValue`. The opening animation reaches `Opened` through the model's
/// `AnimationEventProxy` on the same object.
class Chest : public Behaviour<Chest> {
public:
    static constexpr int kCoinValue = 100;

    /// The lock; the key lines up in its frame, goes in and turns with it.
    Ref<Transform> keyHole;
    Ref<Animator> animator;
    /// Its children are the coins inside.
    Ref<GameObject> money;
    /// Raised once the lid has opened.
    Event<> OnOpened;

    /// The coins inside, in coins (kCoinValue a piece).
    int worth() const;
    /// Plays "Shake": the lid opens.
    void Open();
    /// Plays "ShakeOnly": the chest rattles and stays shut.
    void FailOpen();
    /// The lid is open: raises `OnOpened`.
    void Opened();
    /// Tips the chest open and flies every coin to `label` (a screen label, written "${total}"
    /// as they land), then hides the label and credits the total through the coin overlay.
    Sequence Collect(Text& label);

protected:
    void Awake() override;
};

}  // namespace ws
