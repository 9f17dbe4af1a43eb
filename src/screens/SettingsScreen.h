#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "screens/CreditItem.h"

namespace ws {

/// The overlay with the sound and vibration switches and the credits panel. While it is up the
/// player's input is held: showing it disables the player and clicks, hiding it gives the
/// player back the input it had and plays the closing sound. The back key (Escape) closes the
/// credits first and the settings second.
class SettingsScreen : public Behaviour<SettingsScreen> {
public:
    /// One record of the credits text.
    struct Credit {
        std::string assetName, author, link;
        friend bool operator==(const Credit&, const Credit&) = default;
    };
    /// Rows past this many are left out (with a log line): a list no one could scroll through.
    static constexpr int kMostRows = 200;
    /// Longer fields are cut (on a character boundary) to this many bytes.
    static constexpr size_t kLongestField = 160;

    /// Shown over the settings; hidden on the screen's first frame.
    Ref<GameObject> creditsPanel;
    /// Parent of the rows, in file order.
    Ref<Transform> creditsView;
    /// The credits text: records split by line feeds, fields by ";" (name; author; link).
    std::string creditsFile;
    /// The row template, hidden once the rows are made.
    Ref<CreditItem> creditItemPrefab;
    /// Shown while vibration (sound) is on, respectively off; the scene wires `vibroOn` to
    /// switch vibration off and `vibroOff` to switch it on, and likewise for sound.
    Ref<Button> vibroOn, vibroOff;
    Ref<Button> soundOn, soundOff;

    /// The records of `text` up to the first with fewer than three fields, fields past the
    /// third dropped, long fields cut and at most `kMostRows`; what was cut or is not UTF-8 is logged.
    static std::vector<Credit> ReadCredits(std::string_view text);

    /// Builds the rows from `creditsFile` under `creditsView` and hides the template; once a run.
    void CreateCredits();
    /// The rows made, in file order.
    const std::vector<Ref<CreditItem>>& rows() const { return rows_; }

    /// Saves the switch at once, shows the button that goes with it and reports "Vibro" (1 or 0).
    void ToggleVibro(bool on);
    /// The same for sound, reported as "Sound".
    void ToggleSound(bool on);
    /// The click sound, for the buttons of this screen.
    void Click();
    /// Hides the credits when they are up, else the screen.
    void Close();
    /// The credits button.
    void ShowCredits();
    /// The settings button: brings the screen up.
    void Open();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool creditsMade_ = false;
    std::vector<Ref<CreditItem>> rows_;
    bool playerWasEnabled_ = true;  // the input the player had when the screen came, given back when it goes
};

}  // namespace ws
