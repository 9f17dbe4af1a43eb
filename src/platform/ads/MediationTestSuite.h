#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Ref.h"

namespace ws {

class Button;
class GameObject;
class Scene;
class Text;

/// The network's developer screen: one row per fact (adapters, unit, settings, last results)
/// on a panel over everything, and a close button.
class MediationTestSuite {
public:
    /// A row: its label and its value.
    using Row = std::pair<std::string, std::string>;

    /// Builds the screen in `scene` with `rows`.
    MediationTestSuite(Scene& scene, const std::vector<Row>& rows);
    /// Ends its objects, if a scene rebuild has not already.
    ~MediationTestSuite();
    MediationTestSuite(const MediationTestSuite&) = delete;
    MediationTestSuite& operator=(const MediationTestSuite&) = delete;

    /// Shows `rows` now; rows past the ones built at first are left out.
    void Refresh(const std::vector<Row>& rows);
    /// False once its objects are gone.
    bool alive() const;
    /// Whether the close button was clicked since the last call.
    bool TakeCloseClick();
    /// The values as shown, in row order.
    std::vector<std::string> values() const;
    /// The close button; null once gone.
    Button* closeButton() const;

private:
    Ref<GameObject> root_;
    std::vector<Ref<Text>> values_;
    Ref<Button> close_;
    std::shared_ptr<bool> closeClicked_ = std::make_shared<bool>(false);
};

}  // namespace ws
