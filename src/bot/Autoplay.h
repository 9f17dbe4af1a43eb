#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "bot/AutoplayProfile.h"
#include "bot/LevelReport.h"
#include "bot/NoviceHand.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace ws {

class Blade;
class Grinder;
class Item;
class ScriptedInput;
class Transform;
class Weapon;

/// The bot: plays the game through the scripted pointer as a player would, pressing, dragging
/// and releasing. It grinds each stage by reading the stage strip (the line the edge has to
/// reach) against the wheel's underside, sharpens along every bevel it sees, and moves on to
/// the next weapon once the level has come as far as the game goes, swiping across the item
/// when the cut is open. It reads what the screen
/// shows (shapes, strips, wheels, the weapon's pose) and never changes the game's state.
/// The novice profile plays as a new player does: it aims with an erring, shaking hand, pushes
/// into the wheel until it sees the strip go, reacts late, and lets go only when the play
/// screen says so. The sweeper knows no technique: it pushes the blade up a step at a time once
/// it meets the wheel and sweeps it from end to end at each height, until it is told to let go.
class Autoplay : public Behaviour<Autoplay> {
public:
    using Profile = AutoplayProfile;
    Profile profile = Profile::Exact;
    /// Seeds the novice's hand: the same seed plays the same game.
    std::uint64_t seed = 0;
    /// Levels to play before asking the application to quit; 0 plays on and on.
    int levels = 0;
    /// Called at the end of each level played.
    std::function<void(const LevelReport&)> levelPlayed;
    /// A lost level moves on to the next weapon with the developer key instead of a retry (the
    /// content check plays every weapon once).
    bool skipLost = false;
    /// Every this many wins the bot watches the advert that multiplies the reward; 0 never.
    int adEvery = 3;
    /// Every this many chest offers the bot watches the advert for a gold chest; 0 never.
    int chestAdEvery = 2;
    /// Every this many levels the bot opens the items screen on the shelf and buys; 0 never.
    int itemsEvery = 3;

    /// The deepest a wheel is let cut: this far short of the strip's target line.
    static constexpr float kMargin = 0.003f;
    /// Game seconds a level may last (the slowest hand takes some six minutes); past it the bot
    /// is stuck, says where in an error line and asks the application to quit.
    static constexpr float kLongestLevel = 1200.0f;

protected:
    void Start() override;

private:
    Routine Play();
    Routine PlayLevel(LevelReport& report);
    /// Reads the result screen and goes on (watching the bonus advert by the policy) or retries.
    Routine Result(LevelReport& report);
    /// The bonus level's chest: taps it open, watches for a gold one by the advert policy or
    /// skips, and goes on to the shelf; a failed key is retried (or skipped, as a lost level).
    Routine Chest(LevelReport& report);
    /// Waits for the shelf, visits the items now and then, and presses play.
    Routine Shelf(LevelReport& report);
    /// Notes each screen as it comes up, by its class name, into `screens_`.
    Routine WatchScreens();
    /// Ends a run whose level has outlasted `kLongestLevel`, with an error line that says where it stopped.
    Routine WatchProgress();
    /// When a gift comes up: opens it with an advert by the policy (the first gift and every
    /// `adEvery`-th after it, if an advert is ready in time), else skips it.
    Routine OpenOrSkipGift();
    /// Opens the items screen from its button, buys a common item or a part, and closes it.
    Routine VisitItems();
    /// The upgrade offer on its stand, from the moment its skip button has appeared.
    static bool UpgradeOffered();
    Routine Upgrade(LevelReport& report);
    /// Waits until `weapon` has gone and the next level's has come.
    Routine WaitForNextLevel(const Weapon* weapon);
    /// Presses and releases the developer key that moves on to the next weapon.
    Routine SkipLevel();
    Routine GrindStage();
    Routine Sharpen();
    /// Presses the pointer over the middle of the screen and remembers where `dragged` was then.
    Routine Press(Transform& dragged);
    /// Drags so that `dragged` is steered to `world` and waits until it is there.
    Routine DragTo(Transform& dragged, Vec3 world);
    Routine Release();
    /// Swipes across the item on show once the cut is open, in the `index`-th of four directions.
    Routine Swipe(int index);
    static Item* ItemOnShow();
    static std::uint64_t EventsBeforeThisLevel();
    Routine WaitForInput();
    /// Declines the rate prompt through its button when it is up, as most players do.
    Routine AnswerRatePrompt();
    /// Opens the settings with their gear, the credits, and closes both, through the pointer.
    Routine VisitSettings();
    Routine WatchAdverts();
    Routine Tap(const Transform& target);
    Routine Frames(int count);

    /// The highest the weapon may be pushed at world x `weaponX` without any wheel sample
    /// cutting the edge past the strip's target; `spotHeight`, if given, gets the same for the
    /// samples over point `spot` alone (infinity when none is over it).
    float SafeHeight(const Blade& blade, const Grinder& wheel, float weaponX, int spot = -1,
                     float* spotHeight = nullptr) const;
    /// The range of weapon x over which the wheel touches grindable points.
    void SweepRange(const Blade& blade, const Grinder& wheel, float& from, float& to) const;

    ScriptedInput& input() const;

    // The novice.
    Routine NoviceGrindStage();
    Routine SweeperGrindStage();
    Routine NoviceSharpen();
    /// Lets go when told, as late as the hand reacts, and waits for what comes next.
    Routine NoviceLetGo();
    /// Presses where the hand lands on `dragged`, then takes a moment to start.
    Routine NovicePress(Transform& dragged);
    /// Moves the finger at `speed` (world units a second) until `dragged` is at `world`; once
    /// `seen` holds, it goes on for a reaction time (now and then longer) and stops.
    Routine NoviceMove(Transform& dragged, Vec3 world, float speed, std::function<bool()> seen = {});
    Routine Wait(float seconds);
    /// The play screen tells the player to let go: the prompt shows, or the stage's bar has
    /// read full for a while on a level that shows no prompt.
    bool ToldToRelease();

    NoviceHand hand_;
    Vec3 finger_;          // the novice's finger on the world plane
    Vec3 tremor_;          // the shake about it
    float fullSince_ = -1.0f;  // when the stage's bar was first seen full

    Vec3 pressPlane_;    // where the press met the world plane
    Vec3 pressDragged_;  // where the dragged object was then
    int swipes_ = 0;
    int played_ = 0;      // levels played this run
    float levelStart_ = 0.0f;  // game time the level on hand began
    int wins_ = 0;        // levels won this run
    int gifts_ = 0;       // gifts offered this run
    // The screens as they came up, each with the weapon of the level on show then.
    std::vector<std::pair<std::string, const Weapon*>> screens_;
    int chestOffers_ = 0; // offers of a gold chest this run
    int offers_ = 0;      // upgrade offers seen this run
    int coinsSpent_ = 0;  // on items and parts, this run
    bool visitedSettings_ = false;  // the settings and credits are looked at once a run
};

}  // namespace ws
