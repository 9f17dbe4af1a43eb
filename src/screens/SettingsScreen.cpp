/*
 * Runs the settings overlay. Start brings the switch buttons in line with the saved values,
 * OnEnable and OnDisable take the player's input and hand it back, and Close steps back one layer
 * at a time. The credits list is built separately: CreateCredits passes the text to ReadCredits,
 * which splits it into records and fields, shortens long ones and logs what was left out, and then
 * makes a row for each record returned.
 */
#include "screens/SettingsScreen.h"

#include <string>

#include "core/Data.h"
#include "core/Game.h"
#include "effects/Effect.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/system/Utf8.h"
#include "screens/Hud.h"  // the player the screen holds while it is up
#include "services/Analytics.h"

namespace ws {

namespace {

// The parts are views into `text`, which must outlive them. There is always at least one: an empty
// text gives one empty part, and a separator at the end adds an empty part after it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    for (;;) {
        const size_t end = text.find(separator, begin);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(begin));
            return parts;
        }
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

// The player as the screens reach it, through the router.
StageControls* PlayerOfGame() {
    const Game* game = Game::active();
    const Hud* hud = game ? game->hud.get() : nullptr;
    return hud ? hud->player.get() : nullptr;
}

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, which the mask 0xC0 reduces
// to 0x80.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Cut on a character boundary, so a long field never ends in half a character.
std::string Shortened(std::string_view field, bool& cut) {
    if (field.size() <= SettingsScreen::kLongestField) return std::string(field);
    cut = true;
    // If a three-byte character starts at byte 159, byte 160 is a continuation, so the cut moves
    // back to 159. Reading `field[end]` stays in range because the field is longer than the limit.
    size_t end = SettingsScreen::kLongestField;
    while (end > 0 && IsContinuation(field[end])) --end;
    return std::string(field.substr(0, end)) + "\xE2\x80\xA6";  // an ellipsis
}

}  // namespace

std::vector<SettingsScreen::Credit> SettingsScreen::ReadCredits(std::string_view text) {
    std::vector<Credit> credits;
    const std::vector<std::string_view> records = Split(text, '\n');
    bool cut = false;
    int notText = 0;
    size_t read = 0;
    for (; read < records.size(); ++read) {
        const std::vector<std::string_view> fields = Split(records[read], ';');
        // Ends the list; the empty record after a final line feed stops here too.
        if (fields.size() < 3) break;
        // Goes on reading past the limit so that `read` holds the full count: 250 records give 200
        // rows and a warning that names 250.
        if (credits.size() == static_cast<size_t>(kMostRows)) continue;  // counted for the log line below
        if (!Utf8::IsValid(records[read])) ++notText;
        credits.push_back({Shortened(fields[0], cut), Shortened(fields[1], cut), Shortened(fields[2], cut)});
    }
    if (read > credits.size())
        Log::Warning("Credits: " + std::to_string(read) + " records, only the first " + std::to_string(kMostRows) +
                     " are shown");
    if (cut) Log::Warning("Credits: fields longer than " + std::to_string(kLongestField) + " bytes are cut short");
    if (notText > 0)
        Log::Warning("Credits: " + std::to_string(notText) + " record(s) are not UTF-8 text; their faulty bytes show as \xEF\xBF\xBD");
    return credits;
}

void SettingsScreen::CreateCredits() {
    if (creditsMade_) return;
    // Set before the checks, so a missing template or list is logged once and not tried again.
    creditsMade_ = true;
    CreditItem* prefab = creditItemPrefab.get();
    Transform* view = creditsView.get();
    if (!prefab || !view) {
        Log::Warning("Credits: no row template or list in the settings screen; the credits stay empty");
        return;
    }
    Scene& scene = this->scene();
    for (const Credit& credit : ReadCredits(creditsFile)) {
        CreditItem& row = scene.Instantiate(*prefab, view);
        row.gameObject().SetActive(true);
        if (Text* t = row.assetName.get()) t->text(credit.assetName);
        if (Text* t = row.author.get()) t->text(credit.author);
        if (Text* t = row.link.get()) t->text(credit.link);
        rows_.emplace_back(&row);
    }
    prefab->gameObject().SetActive(false);
}

void SettingsScreen::ToggleVibro(bool on) {
    Data::vibro(on);
    if (vibroOn) vibroOn->gameObject().SetActive(on);
    if (vibroOff) vibroOff->gameObject().SetActive(!on);
    Analytics::Event("Vibro", on ? 1.0f : 0.0f);
}

void SettingsScreen::ToggleSound(bool on) {
    Data::sound(on);
    if (soundOn) soundOn->gameObject().SetActive(on);
    if (soundOff) soundOff->gameObject().SetActive(!on);
    Analytics::Event("Sound", on ? 1.0f : 0.0f);
}

void SettingsScreen::Click() {
    if (Effect* effect = Effect::active()) effect->Click();
}

void SettingsScreen::Close() {
    // A call with the credits up ends here, so closing the screen itself takes a second one.
    if (GameObject* panel = creditsPanel.get(); panel && panel->activeSelf()) {
        panel->SetActive(false);
        return;
    }
    gameObject().SetActive(false);
}

void SettingsScreen::ShowCredits() {
    if (GameObject* panel = creditsPanel.get()) panel->SetActive(true);
}

void SettingsScreen::Open() { gameObject().SetActive(true); }

void SettingsScreen::Start() {
    // Passing the saved value back through the switch puts up the right button of the pair; it
    // also reports the event, so both are sent at the start.
    ToggleVibro(Data::vibro());
    ToggleSound(Data::sound());
    if (GameObject* panel = creditsPanel.get()) panel->SetActive(false);
}

void SettingsScreen::OnEnable() {
    if (StageControls* player = PlayerOfGame()) {
        // Read before the lock, since afterwards it would no longer tell what the player had.
        playerWasEnabled_ = player->enabled();
        player->enabled(false);
    }
    if (Effect* effect = Effect::active()) effect->Click();
}

void SettingsScreen::OnDisable() {
    // A stage's tween may have handed the finger back while the screen was up: that stands.
    if (StageControls* player = PlayerOfGame()) player->enabled(playerWasEnabled_ || player->enabled());
    // Only a screen the player closed sounds it; one ended with its scene goes quietly.
    if (gameObject().activeSelf()) return;
    if (Effect* effect = Effect::active()) effect->Closed();
}

void SettingsScreen::Update() {
    if (Input::GetKeyDown(Key::Back)) Close();
}

}  // namespace ws
