#pragma once

namespace ws {

class Scene;

/// The visual test bed: a slowly turning steel blade with a wooden handle, a blinking
/// translucent strip over it, a background that tweens between two looks, sparks, a trail and a
/// line in the world, and a panel that holds every widget the interface has.
class DemoScene {
public:
    /// A scene builder (see `Scene::builder`).
    static void Build(Scene& scene);
};

}  // namespace ws
