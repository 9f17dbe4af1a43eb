/*
 * Takes the player through a level: the blade is ground on each wheel and sharpened, then gets its
 * handle and makes a cut, or, for a bonus weapon, leads to a chest. Stages that move things switch
 * the player off, start tweens and switch it on again in a callback. `Update` picks the handler by
 * `stage`; while dragging, `Drag` moves `target`, the handler limits it and `Follow` moves the
 * transform, in that order. Callbacks hold a `Ref` and check it, since the object may be gone by
 * then.
 */
#include "player/Player.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/Game.h"
#include "effects/Effect.h"
#include "geometry/Blade.h"
#include "geometry/GrindOutcome.h"  // a wheel's pass says whether it broke the blade; the player acts on it
#include "geometry/Grinder.h"
#include "platform/input/Input.h"
#include "platform/math/Plane.h"
#include "platform/math/VectorSmoothDamp.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "screens/BonusScreen.h"
#include "screens/CutScreen.h"
#include "screens/Hud.h"
#include "screens/PlayScreen.h"
#include "screens/UpgradeScreen.h"  // whether this level offers an upgrade
#include "weapons/Handle.h"
#include "weapons/Weapon.h"

namespace ws {

namespace {

constexpr float kWheelSpacing = 2.0f;       // between wheels in the tool row
constexpr float kBoundsFraction = 0.1f;     // the steering bounds: 10 % and 90 % of the screen
constexpr float kSmoothTime = 0.01f;
constexpr float kSightSparePoints = 2.0f;   // how far the blade's ends may pass the wheel's, in edge points
constexpr float kWindUpAngle = 10.0f;
constexpr float kWindUpDepth = 0.1f;
constexpr float kShortestSwipe = 0.1f;       // of the screen height: a swipe must be longer to cut
constexpr float kSwingReturnSeconds = 2.0f;  // the weapon's way back after a cut
constexpr float kBreakHandOver = 0.5f;       // seconds between a break and the end of the level

// The plane z = 0 the game is played on.
const Plane kWorldPlane(Vec3::forward(), 0.0f);

PlayScreen* PlayScreenOf(const Hud* hud) { return hud ? hud->playScreen.get() : nullptr; }
BonusScreen* BonusScreenOf(const Hud* hud) { return hud ? hud->bonusScreen.get() : nullptr; }

// What the screen shows of the plane at the box's near face, corner to corner (deeper, the view
// only widens); false when no camera sees it.
bool SeenPlane(const Bounds& box, Vec3& lo, Vec3& hi) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Two opposite corners of the screen become two points on the plane; the callers use only
    // their x and y.
    const Ray low = camera->ScreenPointToRay(Vec3(0, 0, 0));
    const Ray high = camera->ScreenPointToRay(Vec3(w, h, 0));
    const Plane face(Vec3::forward(), box.min());
    float toLow = 0, toHigh = 0;
    if (!face.Raycast(low, toLow) || !face.Raycast(high, toHigh)) return false;
    lo = low.GetPoint(toLow);
    hi = high.GetPoint(toHigh);
    return true;
}

// The bounds let the weapon's pivot go past them by the blade's length, so that every part of
// the edge reaches the wheel. Past what the wheel needs, the drag keeps the whole blade on the
// screen: sideways, and below (the wheel stands above it).
void KeepBladeInSight(Vec3& target, const Weapon& weapon, const Blade& blade, const Grinder* wheel) {
    const Bounds box = weapon.GetBounds();
    Vec3 lo, hi;
    if (!SeenPlane(box, lo, hi)) return;
    const Vec3 at = weapon.transform().position();
    // Distances from the pivot to the box's sides turn limits on the sides into limits on the
    // pivot. With the screen from -3 to 3, `toLeft` 1 and `toRight` 2, the pivot may go from -2 to
    // 1.
    const float toLeft = at.x - box.min().x, toRight = box.max().x - at.x;
    float left = lo.x + toLeft, right = hi.x - toRight;
    // Either end of the edge still passes the far end of the wheel, by a couple of points to spare,
    // however long the blade.
    if (const MeshRenderer* rim = wheel ? wheel->GetComponent<MeshRenderer>() : nullptr) {
        const float spare = kSightSparePoints * blade.shape.step;
        // The wheel can only widen the range. In the example above, a wheel from -1 to 1 with a
        // spare of 0.1 gives -3.1 and 2.1: there the box lies just past the wheel's left or right
        // rim.
        left = std::min(left, rim->bounds().min().x - toRight - spare);
        right = std::max(right, rim->bounds().max().x + toLeft + spare);
    }
    // A box wider than the view can put `left` above `right`, for which `std::clamp` is undefined;
    // x then stays as it is.
    if (left <= right) target.x = std::clamp(target.x, left, right);
    // Only the bottom is held here; `Grinding` has already applied `GrindCeiling` for the top.
    target.y = std::max(target.y, lo.y + (at.y - box.min().y));
}

// The sharpener only ever needs the blade, which stands in the middle: it stays wholly on the
// screen. `reach` is its box around its position.
void KeepInSight(Vec3& target, const Bounds& reach) {
    Vec3 lo, hi;
    // The box is placed where the target would put the stone, not where the stone is now.
    if (!SeenPlane(Bounds(target + reach.center, reach.size), lo, hi)) return;
    // `reach` is relative to the position: with the view's left side at -3 and a reach from -0.5
    // to 0.5, the position may go down to -2.5.
    const Vec3 low = lo - reach.min(), high = hi - reach.max();
    if (low.x <= high.x) target.x = std::clamp(target.x, low.x, high.x);
    if (low.y <= high.y) target.y = std::clamp(target.y, low.y, high.y);
}

}  // namespace

Hud* Player::hud() const {
    const Game* game = Game::active();
    return game ? game->hud.get() : nullptr;
}

// `weapon`, `blade` and `grinder` build on each other: a missing link makes the later ones null
// too, so a non-null grinder means that the weapon and blade exist.
Weapon* Player::weapon() const {
    const Game* game = Game::active();
    return game ? game->weapon.get() : nullptr;
}

Blade* Player::blade() const {
    const Weapon* w = weapon();
    return w ? w->blade.get() : nullptr;
}

Grinder* Player::grinder() const {
    const Blade* b = blade();
    return b ? b->grinder() : nullptr;
}

// --- Stages -------------------------------------------------------------------------------

void Player::GrindStage(PlayerStage setStage) {
    Log::Info(std::string(ToString(setStage)));
    Weapon* w = weapon();
    Blade* b = blade();
    if (!w || !b) return;
    Transform& weaponTransform = w->transform();
    // Lays the weapon on its side: its local y axis, the blade's length, now points along -x and
    // its local x axis points up. The targets and limits of the grinding stage rely on this.
    weaponTransform.eulerAngles(Vec3(0, 0, 90));
    b->Prepare();
    if (!w->bonus)
        if (Handle* h = w->handle.get()) h->gameObject().SetActive(false);

    const int wheels = static_cast<int>(b->grinders.size());
    for (int i = 0; i < wheels; ++i) {
        Grinder* wheel = b->grinders[static_cast<size_t>(i)].get();
        if (!wheel) continue;
        wheel->transform().SetParent(tools.get(), true);
        // Wheels stand at x 0, 2, 4 and so on in the row, and the sharpener's holder takes the
        // next place, 6 after three wheels. A missing wheel leaves its place empty.
        wheel->transform().localPosition(Vec3(kWheelSpacing * static_cast<float>(i), 0, 0));
    }
    if (Grinder* s = sharpener.get())
        if (Transform* holder = s->transform().parent())
            holder->localPosition(Vec3(kWheelSpacing * static_cast<float>(wheels), 0, 0));
    if (Transform* t = tools.get()) {
        Vec3 p = t->localPosition();
        // The row starts one place to the right, so the first wheel slides in when
        // `UpdateStage(0)` moves the row.
        p.x = kWheelSpacing;
        t->localPosition(p);
    }
    // One step for each wheel and one more for sharpening.
    if (PlayScreen* screen = PlayScreenOf(hud())) screen->PrepareStages(wheels + 1);
    stage = setStage;
    // Comes after `stage` is set, because a blade without wheels goes straight on to
    // `SharpenStage`, which sets its own.
    UpdateStage(0);
    // Uses the `target` that `UpdateStage(0)` has just set, so it cannot move above that call; the
    // weapon starts 2 units below and rises.
    weaponTransform.position(target - Vec3(0, 2, 0));
    Tween::Move(weaponTransform, target, 1.0f);
}

// Goes to wheel `index`, or to sharpening once the wheels run out. The player stays switched off
// until the tool row has arrived, so no drag works against the tweens.
void Player::UpdateStage(int index) {
    enabled(false);
    _velocity = Vec3::zero();
    Blade* b = blade();
    Weapon* w = weapon();
    if (!b || !w) return;
    PlayScreen* screen = PlayScreenOf(hud());
    // Shows the stage being left as full. It must come before `b->GrindStage(index)`, since
    // `stageIndex` is read here as the old stage and further down as the new one.
    if (index > 0 && screen) screen->UpdateStage(b->shape.stageIndex, 1.0f);

    const int wheels = static_cast<int>(b->grinders.size());
    if (index < wheels) {
        Transform& weaponTransform = w->transform();
        // When the next edge is on the other side, the blade is turned over by half a turn about
        // the world's x axis.
        if (b->GrindStage(index))
            Tween::Rotate(weaponTransform, Vec3(180, 0, 0), 1.0f, RotateMode::WorldAxisAdd);
        const Grinder* wheel = grinder();
        if (Transform* t = tools.get()) {
            // The row moves by the wheel's own place the other way, which brings that wheel to x
            // 0: a wheel at 4 needs the row at -4.
            const float wheelX = wheel ? wheel->transform().localPosition().x : 0.0f;
            Ref<Player> self(this);
            Tween::LocalMoveX(*t, -wheelX, 1.0f).onComplete([self] {
                if (Player* p = self.get()) p->enabled(true);
            });
        }
        const bool right = b->shape.grinderIsRight.at(static_cast<size_t>(b->shape.stageIndex));
        // Both formulas bring the blade's centre to (0, 0.05). With `centerX` 0.2 the pivot goes
        // to y -0.15 while local x points up, and to 0.25 once the blade is turned over.
        target = right ? Vec3(b->centerY(), 0.05f - b->centerX(), 0) : Vec3(b->centerY(), b->centerX() + 0.05f, 0);
        Tween::Move(weaponTransform, target, 0.5f).ease(Ease::Linear);
    } else {
        SharpenStage();
    }
    // After the last wheel `index` equals the number of wheels, which is the extra step counted
    // for sharpening.
    if (screen) screen->SelectStage(index);
}

// Stands the blade upright and brings the sharpener's holder to the middle. Input starts as soon
// as the blade has arrived, while the stone's punch is still to play.
void Player::SharpenStage() {
    enabled(false);
    stage = PlayerStage::Sharpen;
    Blade* b = blade();
    Weapon* w = weapon();
    if (!b || !w) return;
    b->SharpenStage(true);
    if (PlayScreen* screen = PlayScreenOf(hud())) screen->ShowTutorial();
    target = Vec3(0.3f, 0.6f, 0);
    Grinder* s = sharpener.get();
    if (s) s->transform().localPosition(Vec3(0.3f, 0, 0));

    Transform& weaponTransform = w->transform();
    Ref<Player> self(this);
    Sequence sequence = Tween::Sequence();
    // Upright, the blade's centre lies `centerY` above the pivot, so this puts the centre at y
    // 0.4.
    sequence.Append(Tween::Move(weaponTransform, Vec3(0, 0.4f - b->centerY(), 0), 1.0f));
    sequence.Join(Tween::Rotate(weaponTransform, Vec3(0, 0, 0), 1.0f, RotateMode::Fast));
    if (Transform* t = tools.get()) {
        const Transform* holder = s ? s->transform().parent() : nullptr;
        sequence.Join(Tween::MoveX(*t, holder ? -holder->localPosition().x : 0.0f, 0.5f));
    }
    sequence.AppendCallback([self] {
        if (Player* p = self.get()) p->enabled(true);
    });
    if (s) sequence.Append(Tween::PunchScale(s->transform(), Vec3(0.2f, 0.2f, 0.2f), 0.5f, 4, 1));
}

void Player::UpgradeStage() {
    stage = PlayerStage::Upgrade;
    enabled(false);
    Weapon* w = weapon();
    Blade* b = blade();
    if (!w || !b) return;
    // The wheels leave the tool row before it slides away, so only what is left in the row moves
    // with it.
    MoveGrinders();
    if (Transform* t = tools.get()) Tween::BlendableLocalMoveBy(*t, Vec3(-2, 0, 0), 1.0f);
    Handle* h = w->handle.get();
    if (h) {
        h->gameObject().SetActive(true);
        h->transform().localPosition(Vec3(0, -1.5f, 0));
    }
    b->FinishBlades();

    Transform& weaponTransform = w->transform();
    Ref<Player> self(this);
    Ref<Weapon> weaponRef(w);
    Sequence sequence = Tween::Sequence();
    sequence.Append(Tween::Rotate(weaponTransform, Vec3(0, 180, 0), 1.0f, RotateMode::Fast));
    // Starts with the turn but lasts half a second longer, so the effect appended next waits until
    // the handle is in place.
    if (h) sequence.Insert(0.0f, Tween::LocalMove(h->transform(), Vec3::zero(), 1.5f).ease(Ease::InCubic));
    sequence.AppendCallback([weaponRef] {
        Weapon* weaponNow = weaponRef.get();
        Effect* effect = Effect::active();
        if (!weaponNow || !effect) return;
        const Handle* handleNow = weaponNow->handle.get();
        Vec3 point = handleNow ? handleNow->transform().position() : weaponNow->transform().position();
        // An axe has the effect at the middle of its blade, not at the handle: a blade 0.6 high
        // that starts 1.2 up the weapon gives 1.2 + 0.3 = 1.5 along `up`.
        if (const Blade* bladeNow = weaponNow->blade.get(); bladeNow && bladeNow->isAxe())
            point = point + weaponNow->transform().up() *
                                (bladeNow->transform().localPosition().y + 0.5f * bladeNow->shape.size.y);
        effect->Handle(point);
    });
    sequence.Append(Tween::PunchPosition(weaponTransform, Vec3(0, 0.1f, 0), 0.2f, 10, 1));
    sequence.AppendInterval(0.1f);
    if (UpgradeScreen::HasUpgrade()) {
        // The weapon steps aside for the stand; the upgrade screen calls the cut itself.
        sequence.AppendCallback([self] {
            if (Player* p = self.get())
                if (Hud* h = p->hud()) h->ShowUpgradesScreen();
        });
        // Appended after the callback, so the weapon steps aside as the upgrade screen opens.
        sequence.Append(Tween::BlendableLocalMoveBy(weaponTransform, Vec3(1, 0, 0), 1.0f));
        return;
    }
    sequence.onComplete([self] {
        if (Player* p = self.get()) p->CutStage();
    });
}

void Player::BonusChestStage() {
    enabled(false);
    Weapon* w = weapon();
    if (w) w->enabled(false);
    stage = PlayerStage::BonusChest;
    MoveGrinders();
    if (Transform* t = tools.get()) Tween::BlendableLocalMoveBy(*t, Vec3(-2, 0, 0), 1.0f);
    if (Blade* b = blade()) b->FinishBlades();
    BonusScreen* screen = BonusScreenOf(hud());
    if (!screen) return;
    Ref<Player> self(this);
    const Ref<BonusScreen> shown(screen);
    screen->PrepareOpen(true).AppendCallback([self, shown] {
        Player* p = self.get();
        // The stage may have changed while the screen was opening; then neither the input nor the
        // prompt is turned on.
        if (!p || p->stage != PlayerStage::BonusChest) return;
        p->enabled(true);
        if (BonusScreen* s = shown.get())
            if (GameObject* prompt = s->tap2open.get()) prompt->SetActive(true);
    });
}

void Player::CutStage() {
    stage = PlayerStage::Cut;
    Ref<Player> self(this);
    // Input and the cut screen wait until the weapon has reached its pose, so no swipe can start
    // on the way.
    CutDefault(1.0f).onComplete([self] {
        Player* p = self.get();
        if (!p) return;
        p->enabled(true);
        if (Hud* h = p->hud()) h->ShowCutScreen();
    });
}

// Brings the weapon to the resting pose held by `cutWeapon`. Without a weapon or a pose the
// sequence comes back empty, and callers can still chain `onComplete` to it.
Sequence Player::CutDefault(float duration) {
    Sequence sequence = Tween::Sequence();
    Weapon* w = weapon();
    const Transform* pose = cutWeapon.get();
    if (!w || !pose) return sequence;
    Transform& weaponTransform = w->transform();
    sequence.Append(Tween::LocalRotate(weaponTransform, pose->localEulerAngles(), duration, RotateMode::Fast));
    sequence.Join(Tween::LocalMove(weaponTransform, pose->localPosition(), duration));
    return sequence;
}

void Player::WinStage() {
    // The screen is told which stage is ending, so `stage` changes only afterwards; the other way
    // round it would be told `Win` each time.
    if (Hud* h = hud()) h->ShowWinScreen(stage);
    stage = PlayerStage::Win;
}

void Player::SetStage() {
    enabled(true);
    // Here too the screen needs the stage that came before, so the assignment follows the call.
    if (Hud* h = hud()) h->ShowSetsScreen(stage);
    stage = PlayerStage::Set;
}

void Player::GiftStage() {
    if (Hud* h = hud()) h->ShowGiftScreen();
    stage = PlayerStage::Gift;
}

void Player::Break() {
    MoveGrinders();
    // A broken bonus weapon is a failed bonus and shows no win screen. Another weapon goes through
    // `WinStage`, which passes on the stage it broke in.
    if (const Weapon* w = weapon(); w && w->bonus) {
        if (BonusScreen* screen = BonusScreenOf(hud())) screen->Failed();
        return;
    }
    WinStage();
}

// Switches the player off at once, so the drag ends with the break, and hands over to `Break` half
// a second later. The wait is tied to the weapon's object through `target`.
void Player::Broke(Weapon& w, Vec3 point) {
    w.Break(point);
    enabled(false);
    Ref<Player> self(this);
    Tween::Sequence().AppendInterval(kBreakHandOver).onComplete([self] {
        if (Player* p = self.get()) p->Break();
    }).target(w.gameObject());
}

// Gives the wheels back to the blade's own `grindersParent`, undoing the move to the tool row in
// `GrindStage`.
void Player::MoveGrinders() {
    Blade* b = blade();
    if (!b) return;
    for (const Ref<Grinder>& wheel : b->grinders)
        if (Grinder* g = wheel.get()) g->transform().SetParent(b->grindersParent.get(), true);
}

// --- Input ---------------------------------------------------------------------------------

void Player::Start() {
    ShowSwipe(false);
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The marks at 10 % and 90 % of the screen become points on the plane z = 0; on a screen 1080
    // wide they lie at x 108 and 972. They are measured once, so they keep to the camera and
    // screen size found here.
    _targetMin = GetPoint(Vec3(kBoundsFraction * w, kBoundsFraction * h, 0));
    _targetMax = GetPoint(Vec3((1 - kBoundsFraction) * w, (1 - kBoundsFraction) * h, 0));
}

void Player::OnEnable() {
    const Vec2 pointer = Input::pointerPosition();
    // The pointer may have moved while the player was switched off; without a fresh point a finger
    // still down would move the target by that whole distance at once.
    _lastPoint = GetPoint(Vec3(pointer.x, pointer.y, 0));
}

void Player::Update() {
    switch (stage) {
        case PlayerStage::Grind: Grinding(); break;
        case PlayerStage::Sharpen: Sharpening(); break;
        case PlayerStage::Cut: Cutting(); break;
        case PlayerStage::BonusChest: BonusChestOpen(); break;
        default: break;
    }
}

// A point off the screen, a missing camera or a ray that misses the plane gives the last point
// again, so `Drag` sees no motion instead of a jump.
Vec3 Player::GetPoint(Vec3 screenPoint) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    if (screenPoint.x < 0 || screenPoint.y < 0 || screenPoint.x > w || screenPoint.y > h) return _lastPoint;
    const Camera* camera = Camera::main();
    if (!camera) return _lastPoint;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    float along = 0.0f;
    if (!kWorldPlane.Raycast(ray, along)) return _lastPoint;  // a ray along the plane never meets it
    return ray.GetPoint(along);
}

// The short smoothing time and the missing speed limit keep the object close to the finger.
// `_velocity` carries over from frame to frame, so it is set to zero whenever a new drag or stage
// begins.
void Player::Follow(Transform& moved) {
    moved.position(VectorSmoothDamp(moved.position(), target, _velocity, kSmoothTime, Time::deltaTime(),
                                    std::numeric_limits<float>::infinity()));
}

// Returns whether the pointer is held, with `target` moved by this frame's motion. A press
// restarts the target from the object's real place, so a distance left over from an earlier drag
// or tween is not made up.
bool Player::Drag(const Transform& dragged) {
    const Vec2 pointer = Input::pointerPosition();
    const Vec3 screenPoint(pointer.x, pointer.y, 0);
    if (Input::pointerDown()) {
        if (PlayScreen* screen = PlayScreenOf(hud())) screen->HideTutorial();
        _lastPoint = GetPoint(screenPoint);
        _velocity = Vec3::zero();
        target = dragged.position();
    }
    if (!Input::pointerHeld()) return false;
    // Relative: the finger's motion moves the target, wherever the finger is.
    const Vec3 p = GetPoint(screenPoint);
    // Callers limit `target` itself, so motion past a limit is dropped and turning back takes
    // effect at once.
    target = target + (p - _lastPoint);
    _lastPoint = p;
    return true;
}

float Player::GrindCeiling() const {
    const Weapon* w = weapon();
    const Blade* b = blade();
    if (!w || !b) return _targetMax.y - kGrindTopMargin;
    const float bladeX = b->transform().localPosition().x;
    // The bound is meant for the blade, not the pivot, so the blade's offset is taken off while
    // local x points up and added once it is turned over: an offset of 0.3 under a bound of 2
    // gives 1.7 or 2.3.
    const float top = w->transform().right().y > 0 ? _targetMax.y - bladeX : _targetMax.y + bladeX;
    const Grinder* wheel = grinder();
    return top - kGrindTopMargin - (wheel ? wheel->dragDrop : 0.0f);
}

float Player::GrindRight() const {
    const Blade* b = blade();
    // The blade lies to the left of the pivot, so the pivot may pass the bound until the far end
    // reaches it. A blade 1.5 long that starts 0.2 from the pivot adds 1.7.
    return b ? _targetMax.x + b->shape.size.y + b->transform().localPosition().y : _targetMax.x;
}

void Player::Grinding() {
    Weapon* w = weapon();
    Blade* b = blade();
    if (!w || !b) return;
    if (Drag(w->transform())) {
        // The inner `max` keeps the upper limit from falling below the lower one, which
        // `std::clamp` does not allow.
        target.x = std::clamp(target.x, _targetMin.x, std::max(_targetMin.x, GrindRight()));
        target.y = std::clamp(target.y, _targetMin.y, std::max(_targetMin.y, GrindCeiling()));
        // Runs after the clamps and so has the last word: it may change x either way, but can only
        // raise y.
        KeepBladeInSight(target, *w, *b, grinder());
        // The weapon moves before the wheel works, so the pass is made at this frame's position.
        Follow(w->transform());
        if (Grinder* wheel = grinder())
            if (const GrindOutcome pass = wheel->Grind(*b); pass.broke) Broke(*w, pass.breakPoint);
        if (PlayScreen* screen = PlayScreenOf(hud())) screen->UpdateStage(b->shape.stageIndex, b->stageProgress());
    }
    // The wheel may have broken the blade: the input is then off.
    if (Input::pointerUp() && enabled() && !w->broken && b->IsStageDone()) UpdateStage(b->shape.stageIndex + 1);
}

void Player::Sharpening() {
    Blade* b = blade();
    Grinder* s = sharpener.get();
    if (!b || !s) return;
    if (Drag(s->transform())) {
        // Measured once a drag: a box taken every frame would shake with the stone's spin.
        const MeshRenderer* stone = s->GetComponent<MeshRenderer>();
        if (Input::pointerDown() && stone)
            _sharpenerReach = Bounds(stone->bounds().center - s->transform().position(), stone->bounds().size);
        const Vec3 h = s->size * 0.5f;
        // The stone may pass the bounds by half its size: with a bound at -2 and a half width of
        // 0.4 it may go to -2.4, where its inner edge is still on the bound.
        target.x = std::clamp(target.x, _targetMin.x - h.x, _targetMax.x + h.x);
        target.y = std::clamp(target.y, _targetMin.y - h.y, _targetMax.y + h.y);
        if (stone) KeepInSight(target, _sharpenerReach);
        Follow(s->transform());
        // Uses the `_velocity` that `Follow` has just written, so it must come after it.
        s->Sharpen(*b, _velocity);
        if (PlayScreen* screen = PlayScreenOf(hud()))
            screen->UpdateStage(static_cast<int>(b->grinders.size()), b->stageProgress());
    }
    // Looked at only on release, so the finger may go on sharpening after the stage is done.
    if (Input::pointerUp() && b->IsStageDone()) {
        const Weapon* w = weapon();
        if (w && w->bonus)
            BonusChestStage();
        else
            UpgradeStage();
    }
}

// A press winds the weapon up and starts the swipe line, holding moves the line's second point,
// and the release either swings or goes back to waiting. The active line marks a running swipe, so
// a release without its press does nothing.
void Player::Cutting() {
    const Camera* camera = Camera::main();
    const Vec2 pointer = Input::pointerPosition();
    const Vec3 screenPoint(pointer.x, pointer.y, 0);
    const auto along = [camera](Vec3 screen) {
        const Ray ray = camera->ScreenPointToRay(screen);
        // The line is drawn close to the camera, at the ray's origin plus its direction, so it
        // needs no surface to hit.
        return ray.origin + ray.direction;
    };
    LineRenderer* line = swipe.get();
    CutScreen* screen = nullptr;
    if (Hud* h = hud()) screen = h->cutScreen.get();
    if (Input::pointerDown()) {
        if (screen) screen->CutPrepare();
        CutPrepare();
        ShowSwipe(true);
        _mouseDown = screenPoint;
        if (line && camera) line->SetPosition(0, along(screenPoint));
    }
    if (Input::pointerHeld() && line && camera && line->gameObject().activeSelf()) line->SetPosition(1, along(screenPoint));
    if (Input::pointerUp() && line && line->gameObject().activeSelf()) {
        ShowSwipe(false);
        // Measured in screen pixels and in whichever direction: on a screen 1920 high the swipe
        // must be longer than 192. A shorter one, or a missing camera, cancels the cut.
        if (Vec3::Distance(_mouseDown, screenPoint) > kShortestSwipe * static_cast<float>(Screen::height()) && camera) {
            Swing(camera->ScreenPointToRay(_mouseDown), camera->ScreenPointToRay(screenPoint));
        } else {
            CutCancel();
            if (screen) screen->CutCancel();
        }
    }
}

void Player::Swing(const Ray& start, const Ray& end) {
    Weapon* w = weapon();
    if (!w) return;
    enabled(false);
    // The blade passes through the item where it stands, however far that is.
    float reach = Weapon::kSwingReach;
    if (Hud* h = hud())
        if (CutScreen* screen = h->cutScreen.get()) {
            screen->Cutted();
            if (const Item* item = screen->item()) reach = Vec3::Distance(start.origin, item->transform().position());
        }
    AttachTrail();
    Transform& weaponTransform = w->transform();
    // The pose is stored before `Cut` starts to move the weapon; read later, it would send the
    // weapon back to some place along the swing.
    const Vec3 restPosition = weaponTransform.position();
    const Quat restRotation = weaponTransform.rotation();

    Sequence swing = w->Cut(start, end, reach);
    Ref<Player> self(this);
    swing.AppendCallback([self] {
        Player* p = self.get();
        TrailRenderer* t = p ? p->trail.get() : nullptr;
        // The trail goes back to the player before the weapon returns, so it does not follow the
        // weapon's way back.
        if (t) t->transform().SetParent(&p->transform(), true);
    });
    swing.Join(Tween::Move(weaponTransform, restPosition, kSwingReturnSeconds));
    swing.Join(Tween::Rotate(weaponTransform, restRotation, kSwingReturnSeconds));
    // The win screen waits until the weapon is back in its place.
    swing.AppendCallback([self] {
        if (Player* p = self.get()) p->WinStage();
    });
}

void Player::BonusChestOpen() {
    if (!Input::pointerDown()) return;
    if (BonusScreen* screen = BonusScreenOf(hud())) screen->OpenChest();
}

// --- The cut stage's poses -----------------------------------------------------------------

void Player::CutPrepare() {
    Weapon* w = weapon();
    const Transform* pose = cutWeapon.get();
    if (!w || !pose) return;
    Transform& weaponTransform = w->transform();
    // The sway started by `CutEnable` loops without end, so it has to be killed before the wind-up
    // moves the same transform.
    Tween::Kill(weaponTransform);
    Tween::LocalRotate(weaponTransform, pose->localEulerAngles() + Vec3(0, 0, kWindUpAngle), 1.0f, RotateMode::Fast)
        .ease(Ease::InOutSine);
    Tween::LocalMove(weaponTransform, pose->localPosition() + Vec3(0, 0, -kWindUpDepth), 1.0f).ease(Ease::InOutSine);
}

void Player::CutCancel() {
    // The wind-up may still be running and would pull against the way back. The sway starts again
    // only once the resting pose is reached, through `CutEnable`, which also switches the player
    // on.
    if (Weapon* w = weapon()) Tween::Kill(w->transform());
    Ref<Player> self(this);
    CutDefault(0.2f).onComplete([self] {
        if (Player* p = self.get()) p->CutEnable();
    });
}

void Player::AttachTrail() {
    TrailRenderer* t = trail.get();
    Weapon* w = weapon();
    const Blade* b = blade();
    if (!t || !w) return;
    // The trail is switched off while it moves to the blade's middle, so the jump itself leaves no
    // streak.
    t->gameObject().SetActive(false);
    t->transform().SetParent(&w->transform(), true);
    t->transform().up(w->transform().right());
    t->transform().localPosition(Vec3(0, b ? b->centerY() : 0.0f, 0));
    t->gameObject().SetActive(true);
}

// Null outside the sharpening stage, even while the sharpener itself exists.
const Grinder* Player::sharpenerInUse() const { return stage == PlayerStage::Sharpen ? sharpener.get() : nullptr; }

void Player::CutEnable() {
    enabled(true);
    Weapon* w = weapon();
    const Transform* pose = cutWeapon.get();
    if (!w || !pose) return;
    Transform& weaponTransform = w->transform();
    Tween::Kill(weaponTransform);
    // Sways without end between the pose it starts from and one 10 degrees and 0.1 units away, on
    // the opposite side to the wind-up. `CutPrepare`, `CutCancel` and `CutDisable` each end it
    // with `Tween::Kill`.
    Tween::LocalRotate(weaponTransform, pose->localEulerAngles() + Vec3(0, 0, -kWindUpAngle), 1.0f, RotateMode::Fast)
        .ease(Ease::InOutSine)
        .loops(-1, LoopType::Yoyo);
    Tween::LocalMove(weaponTransform, pose->localPosition() + Vec3(0, 0, kWindUpDepth), 1.0f)
        .ease(Ease::InOutSine)
        .loops(-1, LoopType::Yoyo);
}

// Like `CutCancel` this returns the weapon to its pose, but no callback follows, so neither the
// sway nor the input starts again from here.
void Player::CutDisable() {
    enabled(false);
    if (Weapon* w = weapon()) Tween::Kill(w->transform());
    CutDefault(0.2f);
}

// The line's active state is also the swipe flag that `Cutting` reads.
void Player::ShowSwipe(bool shown) {
    if (LineRenderer* line = swipe.get()) line->gameObject().SetActive(shown);
}

}  // namespace ws
