#include "screens/Comparer.h"

#include "core/Game.h"  // the current weapon template, whose bounds set the height
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "weapons/Weapon.h"

namespace ws {

namespace {

void Spin(Weapon* weapon) {
    if (!weapon) return;
    Tween::Rotate(weapon->transform(), Vec3(0, 360, 0), Comparer::kTurnTime, RotateMode::LocalAxisAdd)
        .ease(Ease::Linear)
        .loops(-1, LoopType::Restart);
}

}  // namespace

Sequence Comparer::Compare(Weapon& source, Weapon& weapon) {
    _source = &source;
    _weapon = &weapon;
    // The template's centre height, so that both weapons' middles meet at the same height.
    float c = 0.0f;
    if (const Game* game = Game::active(); game && !game->sets.empty()) c = game->weaponPrefab().GetBounds().center.y;
    const float y = kHeight - c;

    source.transform().SetParent(&transform(), true);
    // Whatever pose either weapon was still easing into would fight the way in.
    Tween::Kill(source.transform());
    Tween::Kill(weapon.transform());
    Sequence sequence = Tween::Sequence();
    sequence.Append(Tween::Move(source.transform(), Vec3(-kHalfGap, y, kDepth), kMoveTime));
    sequence.Join(Tween::Rotate(source.transform(), Quat::identity(), kMoveTime));
    sequence.Join(Tween::Scale(source.transform(), Vec3(1, 1, 1), kMoveTime));
    sequence.Join(Tween::Move(weapon.transform(), Vec3(kHalfGap, y, kDepth), kMoveTime));
    sequence.Join(Tween::Rotate(weapon.transform(), Quat::identity(), kMoveTime));
    const Ref<Comparer> self(this);
    sequence.AppendCallback([self] {
        const Comparer* comparer = self.get();
        if (!comparer) return;
        Spin(comparer->_source.get());
        Spin(comparer->_weapon.get());
    });
    return sequence;
}

Sequence Comparer::Clear(bool both) {
    Sequence sequence = Tween::Sequence();
    if (Weapon* source = _source.get()) {
        Tween::Kill(source->transform());
        sequence.Append(Tween::MoveX(source->transform(), -kClearX, kMoveTime));
    }
    if (Weapon* made = _weapon.get(); both && made) {
        Tween::Kill(made->transform());
        sequence.Join(Tween::MoveX(made->transform(), kClearX, kMoveTime));
    }
    // Even with nothing to move, whoever waits on the clearing waits its second.
    if (!_source && !(both && _weapon)) sequence.AppendInterval(kMoveTime);
    return sequence;
}

}  // namespace ws
