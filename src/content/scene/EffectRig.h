#pragma once

namespace ws {

class Effect;
class Scene;
class TrailRenderer;
class Transform;

/// Builds the scene's one `Effect`: its particle systems (grinding and forward sparks,
/// sharpening sparks, the debris and splash templates, the unlock glitter, the handle sparks)
/// as children, and one audio source per event with its clip from `GameSounds`.
class EffectRig {
public:
    /// A new "Effect" object under `parent` (a root when null), awake and parked out of view.
    static Effect& Create(Scene& scene, Transform* parent = nullptr);
    /// Gives the blade's swipe trail its look: a faint ribbon, soft across, narrower than the blade
    /// at its head, tapering to nothing at its tail and fading along its length and with age.
    static void DressSwipeTrail(TrailRenderer& trail);
};

}  // namespace ws
