#pragma once

#include <array>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ws {

class ClientPanel;

/// The overlay of the grinding and sharpening stages: one bar per stage (the current one
/// enlarged), the tutorial finger until the first touch, on level 1 the prompt to lift the
/// finger once a stage is done, and the client panel.
class PlayScreen : public Behaviour<PlayScreen> {
public:
    /// A child of the screen.
    Ref<ClientPanel> client;
    /// Shown and hidden as a whole; `finger` moves inside it.
    Ref<RectTransform> tutorial, finger;
    /// The prompt to lift the finger; it pulses whenever it is visible.
    Ref<Text> release;
    /// Where the prompt may stand, as heights of its centre in fractions of the screen's height,
    /// best first: while shown it takes the first where, even at the top of its pulse, it covers
    /// neither the weapon nor the wheel or sharpener in use. Empty: it stays where it was laid out.
    std::vector<float> releaseSpots;
    /// Lays the bars out in a row.
    Ref<GridLayout> progressGrid;
    /// The template of one bar, kept hidden.
    Ref<Slider> stagePrefab;
    /// The live bars in stage order, the last one for sharpening; values 0 (untouched) to 1 (complete).
    std::vector<Ref<Slider>> stages;

    /// Shows the screen and the client panel, hides the prompt and starts the tutorial.
    void Intro();
    void Outro();
    /// Exactly `count` bars, all at 0; surplus bars go from the front.
    void PrepareStages(int count);
    /// Sets bar `index`; 0.98 or more fills it for good with a punch (and on level 1 asks for the prompt).
    void UpdateStage(int index, float progress);
    /// Enlarges bar `index`, shrinks the others, and drops any prompt of the stage before.
    void SelectStage(int index);
    /// Starts the finger's figure eight.
    void ShowTutorial();
    void HideTutorial();
    void ShowRelease();
    /// Moves the prompt to the first of `releaseSpots` that is clear (the first when none is).
    void PlaceRelease();

    /// The finger's figure eight lying on its side, in the tutorial panel's units.
    static constexpr std::array<Vec3, 9> kFingerPath{{
        {0, 0, 0}, {-125, -85, 0}, {-215, 0, 0}, {-125, 85, 0}, {0, 0, 0},
        {125, -85, 0}, {215, 0, 0}, {125, 85, 0}, {0, 0, 0},
    }};
    static constexpr float kCompleteProgress = 0.98f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool releaseActive_ = false;
};

}  // namespace ws
