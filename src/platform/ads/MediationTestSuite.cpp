/*
 * Builds the whole screen in the constructor and afterwards changes only the value texts. The
 * objects live in the scene, and the members refer to them through `Ref`s that read as null once
 * they are gone, so the methods still work after a scene rebuild. A click on the close button only
 * sets a shared flag; the owner polls it with `TakeCloseClick` and ends the screen by destroying
 * this object.
 */
#include "platform/ads/MediationTestSuite.h"

#include "platform/ads/AdArt.h"
#include "platform/ads/AdWidgets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace ws {
namespace {

constexpr float kRowHeight = 118;
// Offset from the panel's top: the header takes 220, which leaves a gap of 42 above the first row.
constexpr float kRowsTop = -262;

const Color kDim{0.02f, 0.03f, 0.05f, 0.82f};
const Color kPanel{0.96f, 0.96f, 0.97f, 1};
const Color kHeader{0.17f, 0.3f, 0.62f, 1};
const Color kLabel{0.4f, 0.42f, 0.48f, 1};
const Color kValue{0.1f, 0.11f, 0.14f, 1};
const Color kRule{0.85f, 0.86f, 0.89f, 1};

}  // namespace

MediationTestSuite::MediationTestSuite(Scene& scene, const std::vector<Row>& rows) {
    Canvas& canvas = AdWidgets::Root(scene, "Mediation Test Suite", AdWidgets::kTestSuiteOrder);
    root_ = &canvas.gameObject();
    Transform& root = canvas.transform();
    UiBuilder::AddImage(UiBuilder::Fill(scene, "Dim", root), nullptr, kDim, true);

    GameObject& panel = UiBuilder::Fill(scene, "Panel", root, 48);
    UiBuilder::AddImage(panel, AdArt::Pill(), kPanel, true);
    Transform& p = panel.transform();

    GameObject& header = UiBuilder::Widget(scene, "Header", p, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 220});
    // Anchored to both top corners, the header spans the panel, and its width of 0 means no
    // difference from the panel's width.
    header.rectTransform()->anchorMin({0, 1});
    header.rectTransform()->anchorMax({1, 1});
    UiBuilder::AddImage(header, AdArt::Pill(), kHeader, false);
    Text& title = UiBuilder::AddText(scene, header.transform(), "Mediation test suite", 64, Color::white());
    // Title and subtitle both start out filling the header. Raising the title's bottom by 60 and
    // lowering the subtitle's top by 110 puts one above the other.
    title.rectTransform().offsetMin({0, 60});
    Text& subtitle =
        UiBuilder::AddText(scene, header.transform(), "Whetstone test network  \xC2\xB7  developer screen", 36,
                           {0.82f, 0.87f, 1.0f, 1});
    subtitle.font(Font::Regular());
    subtitle.rectTransform().offsetMax({0, -110});

    for (size_t i = 0; i < rows.size(); ++i) {
        // Measured downwards from the panel's top: row 0 starts at -262, row 1 at -380, row 2 at
        // -498.
        const float y = kRowsTop - kRowHeight * static_cast<float>(i);
        GameObject& row = UiBuilder::Widget(scene, "Row", p, {0.5f, 1}, {0.5f, 1}, {0, y}, {0, kRowHeight});
        row.rectTransform()->anchorMin({0, 1});
        row.rectTransform()->anchorMax({1, 1});
        // With the anchors spread, the offsets set the row's edges: 56 in from either side, and
        // from y down to y - 118.
        row.rectTransform()->offsetMin({56, y - kRowHeight});
        row.rectTransform()->offsetMax({-56, y});
        Text& label = UiBuilder::AddText(scene, row.transform(), rows[i].first, 32, kLabel, TextAnchor::UpperLeft);
        label.font(Font::Regular());
        label.rectTransform().offsetMax({0, -14});
        Text& value = UiBuilder::AddText(scene, row.transform(), rows[i].second, 44, kValue, TextAnchor::LowerLeft);
        value.resizeTextForBestFit(true);
        value.resizeTextMaxSize(44);
        value.resizeTextMinSize(24);
        value.wrap(false);
        value.rectTransform().offsetMin({0, 14});
        // Leaves the value 54 of the row's 118, below the label. Long values shrink towards size
        // 24 instead of wrapping into the next row.
        value.rectTransform().offsetMax({0, -50});
        // Kept in row order, since `Refresh` matches texts to rows by index.
        values_.emplace_back(&value);
        GameObject& rule = UiBuilder::Widget(scene, "Rule", row.transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 3});
        rule.rectTransform()->anchorMin({0, 0});
        rule.rectTransform()->anchorMax({1, 0});
        UiBuilder::AddImage(rule, nullptr, kRule, false);
    }

    Button& close = AdWidgets::AddButton(scene, p, "Close", {0.5f, 0}, {0, 120}, {520, 128}, kHeader, "Close", true);
    // The listener holds its own share of the flag rather than `this`, so a click that arrives
    // after this object has gone still writes to live memory.
    std::shared_ptr<bool> clicked = closeClicked_;
    close.onClick().AddListener([clicked] { *clicked = true; });
    close_ = &close;
}

MediationTestSuite::~MediationTestSuite() {
    if (GameObject* root = root_.get()) root->scene().Destroy(*root);
}

void MediationTestSuite::Refresh(const std::vector<Row>& rows) {
    // Labels are not compared, so callers must pass the rows in the order they were built. A text
    // is set only when it differs.
    for (size_t i = 0; i < rows.size() && i < values_.size(); ++i)
        if (Text* value = values_[i].get(); value && value->text() != rows[i].second) value->text(rows[i].second);
}

bool MediationTestSuite::alive() const { return root_.get() != nullptr; }

bool MediationTestSuite::TakeCloseClick() {
    // Reads and clears, so one click is reported to one call.
    const bool clicked = *closeClicked_;
    *closeClicked_ = false;
    return clicked;
}

std::vector<std::string> MediationTestSuite::values() const {
    std::vector<std::string> shown;
    // A text that is gone gives an empty string, which keeps the later values at their row's
    // index.
    for (const Ref<Text>& value : values_) shown.push_back(value ? value->text() : std::string());
    return shown;
}

Button* MediationTestSuite::closeButton() const { return close_.get(); }

}  // namespace ws
