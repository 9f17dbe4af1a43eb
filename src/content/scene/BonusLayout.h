#pragma once

namespace ws {

class BonusScreen;
class Scene;
class Transform;

/// Builds the bonus chest screen under the canvas: the title ribbon, the tap prompt, the
/// running total of a chest, the offer of another chest (watch or skip) and the failed panel
/// with its retry, each button bound to its action, and the two chest templates.
class BonusLayout {
public:
    /// The screen, asleep until the router first shows it.
    static BonusScreen& Build(Scene& scene, Transform& canvas);
};

}  // namespace ws
