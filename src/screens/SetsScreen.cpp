/*
 * Plays the scene after a won level, then lets the player page through the sets. Intro loads the
 * current set's shelf, has WeaponIntro slide it in and fly the made weapon to its slot, and
 * appends ItemIntro when a collection is finished and its item still has parts to gain. Later,
 * Update turns drags into Left and Right, and the tabs call ShowSet. Paging keeps one order:
 * HolderOutro takes the old shelf, LoadSet replaces `holder` and `setIndex`, then HolderIntro
 * slides the new shelf in.
 */
#include "screens/SetsScreen.h"

#include <cmath>
#include <string>

#include "core/Data.h"
#include "core/Game.h"
#include "core/Set.h"
#include "effects/Effect.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "screens/Hud.h"
#include "screens/ItemsScreen.h"
#include "screens/MainScreen.h"
#include "screens/SetHolder.h"
#include "services/Analytics.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

namespace ws {

namespace {

// Where a won item turns while it is presented, in front of the hidden shelf.
constexpr Vec3 kItemRest{0.0f, 0.31f, -0.42f};
constexpr float kItemScale = 0.8f;  // items are made to fit a 0.7 box: this shows one a good third of the screen wide
constexpr float kItemSlide = 2.0f;

Hud* Router() {
    const Game* game = Game::active();
    return game ? game->hud.get() : nullptr;
}

const std::vector<Set>& NoSets() {
    static const std::vector<Set> none;
    return none;
}

// A shelf going away: its turning stops with it.
void Discard(SetHolder& shelf) {
    Tween::Kill(shelf.transform());
    shelf.scene().Destroy(shelf.gameObject());
}

}  // namespace

int SetsScreen::collection() const { return setIndex / perCollection; }

// Both indices count from zero. With 4 sets per collection and 5 weapons in set 3, this is true at
// weapon 4: (3 + 1) % 4 is 0 and 4 + 1 equals 5. A set index outside the list gives false before
// the list is read.
bool SetsScreen::isCollectionLastWeapon() const {
    const auto& all = sets();
    const int set = Data::set();
    if (set < 0 || set >= static_cast<int>(all.size())) return false;
    const int count = static_cast<int>(all[static_cast<size_t>(set)].weapons.size());
    return (set + 1) % perCollection == 0 && Data::weapon() + 1 == count;
}

const std::vector<Set>& SetsScreen::sets() const {
    const Game* game = Game::active();
    return game ? game->sets : NoSets();
}

Weapon* SetsScreen::weapon() const {
    const Game* game = Game::active();
    return game ? game->weapon.get() : nullptr;
}

// Meant to run once: the copies are appended to `toggles` and `progresses`, so another call would
// add a second lot.
void SetsScreen::Prepare() {
    if (perCollection < 1) perCollection = 1;
    gameObject().SetActive(true);
    Toggle* tab = togglePrefab.get();
    Slider* bar = progressPrefab.get();
    if (tab) tab->gameObject().SetActive(false);
    if (bar) bar->gameObject().SetActive(false);

    const int setCount = static_cast<int>(sets().size());
    // Rounds up, so a started collection gets its tab: 9 sets by 4 give 8 / 4 + 1 = 3 tabs, 8 sets
    // give 7 / 4 + 1 = 2. No sets need their own case, since -1 / 4 + 1 would still make one tab.
    const int tabs = setCount > 0 ? (setCount - 1) / perCollection + 1 : 0;
    ToggleGroup* group = toggleGroup.get();
    if (tab && group) {
        const Ref<SetsScreen> self(this);
        for (int k = 1; k <= tabs; ++k) {
            Toggle& copy = scene().Instantiate(*tab, &group->transform());
            if (Text* label = copy.gameObject().GetComponentInChildren<Text>(true)) label->text(std::to_string(k));
            copy.group(group);
            const Ref<Toggle> own(&copy);
            copy.onValueChanged().AddListener([self, own](bool) {
                SetsScreen* screen = self.get();
                Toggle* t = own.get();
                if (screen && t) screen->ShowSet(*t);
            });
            copy.gameObject().SetActive(true);
            toggles.emplace_back(&copy);
        }
    }
    if (bar && progressGrid) {
        // A full row is made whatever the number of sets; in a short last collection, Collected
        // returns 0 for the bars past the end.
        for (int i = 0; i < perCollection; ++i) {
            Slider& copy = scene().Instantiate(*bar, &progressGrid->transform());
            copy.gameObject().SetActive(true);
            progresses.emplace_back(&copy);
        }
    }
    SelectTab(setIndex);
    gameObject().SetActive(false);
}

void SetsScreen::Intro() {
    // Forgets the set shown before: ShowSet returns at once for an index equal to `setIndex`, and
    // the current set may be the one shown last.
    setIndex = -1;
    gameObject().SetActive(false);
    if (GameObject* caption = unlockedTitle.get()) caption->SetActive(false);
    if (Button* button = play.get()) button->interactable(false);

    // Without animation this loads the shelf and picks the tab but starts no slide; WeaponIntro
    // brings the slide, in step with the flight.
    ShowSet(Data::set(), false);
    Sequence main = WeaponIntro(Data::weapon());
    const Ref<SetsScreen> self(this);
    main.AppendCallback([self] {
        if (SetsScreen* s = self.get()) s->gameObject().SetActive(true);
    });
    if (isCollectionLastWeapon()) {
        const Hud* hud = Router();
        const ItemsScreen* items = hud ? hud->itemsScreen.get() : nullptr;
        const Item* reward = items ? items->GetLevelItem(Data::set()) : nullptr;
        if (reward && reward->progress() < 1.0f) main.Append(ItemIntro(*reward));
    }
    main.AppendCallback([self] {
        SetsScreen* s = self.get();
        Button* button = s ? s->play.get() : nullptr;
        if (!button) return;
        button->interactable(true);
        Tween::PunchScale(button->transform(), Vec3(0.2f, 0.2f, 0.2f), 0.5f, 4.0f, 1.0f);
    });
    // Drops a press left from before, so a drag begun earlier does not turn the page when the
    // screen appears.
    mouseDown = kNoPress;
}

Sequence SetsScreen::WeaponIntro(int weaponIndex) {
    Sequence sequence = Tween::Sequence();
    Weapon* made = weapon();
    SetHolder* shelf = holder.get();
    Transform* slot = shelf && weaponIndex >= 0 && weaponIndex < static_cast<int>(shelf->place.size())
                          ? shelf->place[static_cast<size_t>(weaponIndex)].get()
                          : nullptr;
    // With no made weapon, or no slot for the index, the shelf still slides in and Ready still
    // runs, so Intro can go on to the play button.
    if (!made || !slot) {
        sequence.Prepend(HolderIntro(false, false));
        sequence.AppendCallback([self = Ref<SetsScreen>(this)] {
            if (SetsScreen* s = self.get()) s->Ready();
        });
        return sequence;
    }
    Transform& flying = made->transform();
    // Whatever idle the level left on it (the cut stage's wind-up, a showcase turn) would fight the flight.
    Tween::Kill(flying);
    // The bounds' centre along the weapon's own y axis, measured before the flight turns it. The
    // flight uses it as a shift along world x: a value of 0.3 brings the weapon's origin 0.3
    // beside the slot.
    const float a = flying.InverseTransformPoint(made->GetBounds().center).y;
    if (slot->childCount() > 0) {
        GameObject& stand = slot->GetChild(0).gameObject();
        stand.SetActive(false);  // gone from the picture now, its object at the end of the frame
        scene().Destroy(stand);
    }
    sequence.Append(Tween::Move(flying, slot->position() + Vec3(a, 0, 0), 1.0f));
    sequence.Join(Tween::Rotate(flying, slot->rotation(), 1.0f));

    const Ref<SetsScreen> self(this);
    const Ref<Transform> landing(slot);
    const Ref<Weapon> weaponRef(made);
    sequence.AppendCallback([self, landing, weaponRef] {
        SetsScreen* s = self.get();
        Weapon* w = weaponRef.get();
        if (!s) return;
        if (w) Tween::Kill(w->transform());
        // Ready comes before the bar is touched, because it writes the collected share into it;
        // that value is then the end of the fill.
        s->Ready();
        if (w && landing) w->transform().SetParent(landing.get(), true);
        const int index = s->setIndex;
        const auto& all = s->sets();
        const size_t bar = static_cast<size_t>(index % s->perCollection);
        if (index < 0 || index >= static_cast<int>(all.size()) || bar >= s->progresses.size()) return;
        Slider* slider = s->progresses[bar].get();
        const size_t count = all[static_cast<size_t>(index)].weapons.size();
        if (!slider || count == 0) return;
        // One weapon's part of the bar. With 3 of 5 weapons collected the bar is at 0.6, is set
        // back to 0.4 and climbs to 0.6 in half a second.
        const float share = 1.0f / static_cast<float>(count);
        const float full = slider->value();
        slider->value(full - share);
        const Ref<Slider> filling(slider);
        Tween::To([filling] { return filling ? filling->value() : 0.0f; },
                  [filling](float v) { if (Slider* f = filling.get()) f->value(v); }, full, 0.5f)
            .target(*slider)
            .onComplete([filling] {
                Hud* hud = Router();
                MainScreen* main = hud ? hud->mainScreen.get() : nullptr;
                if (main && filling) main->AddItemLevel(filling->transform().position());
            });
    });
    // Comes last because HolderIntro moves the shelf 4 units aside at once, while the flight's
    // target above must be read from a slot at rest. Prepend still plays the slide first: one
    // second of slide, then one of flight.
    sequence.Prepend(HolderIntro(false, false));
    return sequence;
}

Sequence SetsScreen::ItemIntro(const Item& prefab) {
    Item& item = scene().Instantiate(prefab);
    // Read before the count goes up, otherwise a first part would be reported as an upgrade.
    const bool upgrade = item.unlocked() != 0;
    Analytics::Event(std::string(upgrade ? "Item:SetUpgrade:" : "Item:SetUnlock:") + item.id);
    // The count goes up while the sequence is being built, not when it plays, so the gain does not
    // wait for the presentation.
    if (Hud* hud = Router())
        hud->UnlockParts(item, item.unlocked() + 1);
    else
        item.unlocked(item.unlocked() + 1);
    item.OnlyModel();
    item.UpdateLocked();

    Transform& t = item.transform();
    t.localScale(Vec3::one() * kItemScale);
    t.SetPositionAndRotation(kItemRest, Quat::identity());
    Tween::LocalRotate(t, Vec3(0, 360, 0), 4.0f, RotateMode::FastBeyond360)
        .relative()
        .ease(Ease::Linear)
        .loops(-1, LoopType::Restart);

    const Ref<SetsScreen> self(this);
    const Ref<Item> shown(&item);
    Sequence sequence = Tween::Sequence();
    // Leaves time for the bar started at the landing, which fills in 0.5 seconds. With the grid's
    // punch, the steps before the collecting add up to 0.75 + 0.5 + 1.5 + 0.5 + 1.5 = 4.75
    // seconds.
    sequence.AppendInterval(0.75f);
    if (GridLayout* grid = progressGrid.get())
        sequence.Append(Tween::PunchScale(grid->transform(), Vec3(0.2f, 0.2f, 0.2f), 0.5f, 2.0f, 1.0f));
    sequence.AppendCallback([self] {
        SetsScreen* s = self.get();
        if (!s) return;
        if (GameObject* caption = s->unlockedTitle.get()) caption->SetActive(true);
        if (SetHolder* shelf = s->holder.get()) shelf->gameObject().SetActive(false);
        if (ToggleGroup* group = s->toggleGroup.get()) group->gameObject().SetActive(false);
    });
    t.position(kItemRest + Vec3(kItemSlide, 0, 0));
    sequence.Append(Tween::Move(t, kItemRest, 1.5f));
    sequence.AppendCallback([shown] {
        if (Effect* effect = Effect::active(); effect && shown) effect->Unlock(shown->transform().position(), 1.0f);
    });
    sequence.Append(Tween::PunchScale(t, Vec3(0.1f, 0.1f, 0.1f), 0.5f, 2.0f, 1.0f));
    sequence.AppendInterval(1.5f);
    Hud* hud = Router();
    if (MainScreen* main = hud ? hud->mainScreen.get() : nullptr) sequence.Append(main->CollectItem(item));
    // The item is removed even when the screen itself is gone, so its part comes before the test
    // of `self`. Killing the tween ends the endless turn.
    sequence.AppendCallback([self, shown] {
        if (Item* i = shown.get()) {
            Tween::Kill(i->transform());
            i->scene().Destroy(i->gameObject());
        }
        SetsScreen* s = self.get();
        if (!s) return;
        if (ToggleGroup* group = s->toggleGroup.get()) group->gameObject().SetActive(true);
        if (GameObject* caption = s->unlockedTitle.get()) caption->SetActive(false);
        if (SetHolder* shelf = s->holder.get()) {
            shelf->gameObject().SetActive(true);
            shelf->Rotate();
        }
    });
    return sequence;
}

// Takes the shelf's present position as its rest, so the shelf must be standing still, as it is
// after LoadSet. One resting at x = 0 jumps to 4, or to -4 with `fromLeft`, and moves back.
Sequence SetsScreen::HolderIntro(bool fromLeft, bool autoReady) {
    Sequence sequence = Tween::Sequence();
    if (SetHolder* shelf = holder.get()) {
        Transform& t = shelf->transform();
        const Vec3 rest = t.position();
        t.position(rest + Vec3(fromLeft ? -kSlide : kSlide, 0, 0));
        sequence.Append(Tween::Move(t, rest, kSlideSeconds));
    }
    const Game* game = Game::active();
    const auto& all = sets();
    if (game && setIndex >= 0 && setIndex < static_cast<int>(all.size()))
        all[static_cast<size_t>(setIndex)].UpdateBackground(game->background);
    // Does not wait for the slide: title and bars change as it starts. WeaponIntro passes false
    // and calls Ready at the landing instead.
    if (autoReady) Ready();
    return sequence;
}

Sequence SetsScreen::HolderOutro(bool fromLeft) {
    Sequence sequence = Tween::Sequence();
    SetHolder* shelf = holder.get();
    if (!shelf) return sequence;
    Transform& t = shelf->transform();
    sequence.Append(Tween::Move(t, t.position() + Vec3(fromLeft ? kSlide : -kSlide, 0, 0), kSlideSeconds));
    // The callback keeps its own Ref to the leaving shelf, as LoadSet points `holder` at the next
    // one before the slide ends.
    const Ref<SetHolder> leaving(shelf);
    sequence.AppendCallback([leaving] {
        if (SetHolder* s = leaving.get()) Discard(*s);
    });
    return sequence;
}

void SetsScreen::ShowSet(int index, bool animate) {
    if (index == setIndex) return;
    const int old = setIndex;
    setIndex = index;
    // Has to precede LoadSet, which replaces `holder`. Going from set 5 to set 2, the old shelf
    // leaves to the right and the new one enters from the left.
    if (animate) HolderOutro(index < old);
    SelectTab(index);
    LoadSet(index);
    if (animate) HolderIntro(index < old, true);
}

void SetsScreen::ShowSet(Toggle& toggle) {
    for (size_t k = 0; k < toggles.size(); ++k)
        if (toggles[k].get() == &toggle && toggle.isOn()) {
            ShowSet(static_cast<int>(k) * perCollection, true);
            return;
        }
}

void SetsScreen::LoadSet(int index) {
    setIndex = index;
    const auto& all = sets();
    SetHolder* prefab = holderPrefab.get();
    if (!prefab || index < 0 || index >= static_cast<int>(all.size())) return;
    SetHolder& shelf = scene().Instantiate(*prefab);
    holder = &shelf;
    const Set& set = all[static_cast<size_t>(index)];
    shelf.Fill(set);
    bool anyCollected = false;
    for (const Ref<Weapon>& w : set.weapons)
        if (const Weapon* prefabWeapon = w.get(); prefabWeapon && prefabWeapon->unlocked()) anyCollected = true;
    shelf.Show(Data::set() >= index || anyCollected);
}

void SetsScreen::Ready() {
    if (SetHolder* shelf = holder.get()) shelf->Rotate();
    const auto& all = sets();
    if (Text* caption = title.get()) {
        if (setIndex >= 0 && setIndex < static_cast<int>(all.size()))
            caption->text(all[static_cast<size_t>(setIndex)].title);
        caption->gameObject().SetActive(true);
    }
    if (GridLayout* grid = progressGrid.get()) grid->gameObject().SetActive(true);
    // With 4 sets per collection, set 6 is bar 2 of a row that covers sets 4 to 7.
    const int shown = setIndex % perCollection;
    for (int i = 0; i < static_cast<int>(progresses.size()); ++i) {
        Slider* bar = progresses[static_cast<size_t>(i)].get();
        if (!bar) continue;
        bar->value(Collected(collection() * perCollection + i));
        Transform& t = bar->transform();
        const Vec3 scale = t.localScale();
        Tween::Scale(t, Vec3(scale.x, i == shown ? 1.5f : 1.0f, scale.z), 0.25f);
    }
}

float SetsScreen::Collected(int index) const {
    const auto& all = sets();
    if (index < 0 || index >= static_cast<int>(all.size())) return 0.0f;
    const auto& weapons = all[static_cast<size_t>(index)].weapons;
    if (weapons.empty()) return 0.0f;
    int owned = 0;
    for (const Ref<Weapon>& w : weapons)
        if (const Weapon* prefab = w.get(); prefab && prefab->unlocked()) ++owned;
    return static_cast<float>(owned) / static_cast<float>(weapons.size());
}

// Bypasses ShowSet, so the tab is left to Update, which calls SelectTab after a step in either
// direction.
void SetsScreen::Left() {
    if (setIndex == 0) return;
    HolderOutro(true);
    LoadSet(setIndex - 1);
    HolderIntro(true, true);
}

void SetsScreen::Right() {
    if (setIndex + 1 == static_cast<int>(sets().size())) return;
    HolderOutro(false);
    LoadSet(setIndex + 1);
    HolderIntro(false, true);
}

void SetsScreen::Play() {
    if (Hud* hud = Router()) hud->Next();
    if (Effect* effect = Effect::active()) effect->Click();
}

void SetsScreen::Outro() {
    gameObject().SetActive(false);
    HolderOutro(false);
}

// A negative index has to stop here: -1 / 4 is 0, which would switch on the first tab. The switch
// is silent because the tab's listener calls ShowSet, which would jump from set 6 to set 4, the
// first of its collection.
void SetsScreen::SelectTab(int index) const {
    if (index < 0 || perCollection < 1) return;
    const size_t k = static_cast<size_t>(index / perCollection);
    if (k < toggles.size())
        if (Toggle* tab = toggles[k].get()) tab->SetIsOnWithoutNotify(true);
}

void SetsScreen::Update() {
    const Hud* hud = Router();
    const StageControls* controls = hud ? hud->player.get() : nullptr;
    if (controls && !controls->enabled()) return;
    const Vec2 pointer = Input::pointerPosition();
    // A z of 0 marks a tracked press; `kNoPress` has z = 1, and the test below relies on it.
    if (Input::pointerDown()) mouseDown = Vec3(pointer.x, pointer.y, 0);
    if (Input::pointerUp()) mouseDown = kNoPress;
    if (!Input::pointerHeld() || mouseDown.z != 0.0f) return;
    const float dx = pointer.x - mouseDown.x;
    // On a screen 1080 wide the drag must pass 108. A shorter one keeps its start and is measured
    // again next frame.
    if (std::fabs(dx) <= kSwipeShare * static_cast<float>(Screen::width())) return;
    if (dx > 0)
        Left();
    else
        Right();
    SelectTab(setIndex);
    // One step for a press: a further step needs a new press, however far the drag goes on.
    mouseDown = kNoPress;
}

}  // namespace ws
