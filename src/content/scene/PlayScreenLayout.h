#pragma once

namespace ws {

class PlayScreen;
class Scene;
class Transform;

/// Builds the play screen in a canvas laid out for 1080 x 1920 (portrait): the client panel in
/// the top left (the portrait in a round frame beside a speech bubble that frames the ordered
/// weapon's silhouette), the stage bars in a row under the level caption, the tutorial finger in
/// the lower middle and the release prompt under the bars, below anywhere the blade goes.
/// Everything hangs from the screen's edges, so other aspects keep the same margins.
class PlayScreenLayout {
public:
    /// The screen, under `canvas`; it wakes (and hides its bar template) when first shown.
    static PlayScreen& Build(Scene& scene, Transform& canvas);
};

}  // namespace ws
