/*
 * Feeds timed events to the input system and checks what a game would see in each frame. Events
 * are queued on a ScriptedInput, Input::Update(frame) takes in those that are due, and the queries
 * then describe that frame until the next Update. Input is global state, so the fixture resets it
 * around each test. The rule behind most expectations is that one button or key shows at most one
 * edge, down or up, per frame; a second edge waits for a later frame, so that a fast click is not
 * lost.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/ScriptedInput.h"

namespace ws {
namespace {

class InputTest : public testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // Valid only while the script is the source: Input::scripted() is null once another source is
    // installed, and this would dereference it.
    ScriptedInput& script() { return *Input::scripted(); }
};

// What the pointer shows in one frame, written "D" (down), "H" (held), "U" (up), "-" (none of them).
std::string PointerEdges() {
    // The letters are independent, so the frame of a press reads "DH": down and held at once. A
    // release frame reads "U" alone.
    std::string s;
    if (Input::pointerDown()) s += 'D';
    if (Input::pointerHeld()) s += 'H';
    if (Input::pointerUp()) s += 'U';
    return s.empty() ? "-" : s;
}

std::string KeyEdges(Key key) {
    std::string s;
    if (Input::GetKeyDown(key)) s += 'D';
    if (Input::GetKey(key)) s += 'H';
    if (Input::GetKeyUp(key)) s += 'U';
    return s.empty() ? "-" : s;
}

// In the double click, four events due in frame 1 spread over frames 1 to 4, one edge each, in the
// order they were queued. Pressing while held or releasing while up makes no edge and so takes up
// no frame.
TEST_F(InputTest, PointerEdgesAcrossFrames) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, InputEvent>> timeline;
        std::vector<std::string> expected;  // frames 1, 2, ...
    };
    const Vec2 p{10, 20};
    const Case cases[] = {
        {"press, hold, release",
         {{1, InputEvent::Press(p)}, {3, InputEvent::Release()}},
         {"DH", "H", "U", "-"}},
        {"click inside one frame",
         {{1, InputEvent::Press(p)}, {1, InputEvent::Release()}},
         {"DH", "U", "-"}},
        {"double click inside one frame",
         {{1, InputEvent::Press(p)}, {1, InputEvent::Release()}, {1, InputEvent::Press(p)}, {1, InputEvent::Release()}},
         {"DH", "U", "DH", "U", "-"}},
        {"release then press inside one frame",
         {{1, InputEvent::Press(p)}, {3, InputEvent::Release()}, {3, InputEvent::Press(p)}},
         {"DH", "H", "U", "DH", "H"}},
        {"repeated press and stray release change nothing",
         {{1, InputEvent::Release()}, {2, InputEvent::Press(p)}, {3, InputEvent::Press(p)}, {4, InputEvent::Release()},
          {5, InputEvent::Release()}},
         {"-", "DH", "H", "U", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each timeline counts from frame 1 again, so nothing held or queued by the case before
        // may remain.
        Input::Reset();
        for (const auto& [frame, event] : c.timeline) script().At(frame, event);
        std::vector<std::string> seen;
        // The number of expected strings sets how many frames run; a case needs a further entry to
        // show that nothing is left waiting after its last edge.
        for (int frame = 1; frame <= static_cast<int>(c.expected.size()); ++frame) {
            Input::Update(frame);
            seen.push_back(PointerEdges());
        }
        EXPECT_EQ(seen, c.expected);
    }
}

// Capture hides the whole press, its release in frame 3 included, so the game never sees an up
// without a down. The raw queries still report it all, and capture ends by itself before the press
// in frame 4.
TEST_F(InputTest, ACapturedPressIsHiddenFromTheGameUntilItEnds) {
    const Vec2 p{10, 20};
    script().At(1, InputEvent::Press(p));
    script().At(3, InputEvent::Release());
    script().At(4, InputEvent::Press(p));
    std::vector<std::string> game, raw;
    for (int frame = 1; frame <= 4; ++frame) {
        Input::Update(frame);
        // Capturing comes after Update, once the press has been read, and hides it in that same
        // frame.
        if (frame == 1) Input::CapturePointer();
        game.push_back(PointerEdges());
        raw.push_back(std::string(Input::rawPointerDown() ? "D" : "") + (Input::rawPointerHeld() ? "H" : "") +
                      (Input::rawPointerUp() ? "U" : ""));
    }
    EXPECT_EQ(game, (std::vector<std::string>{"-", "-", "-", "DH"}));  // the next press is the game's again
    EXPECT_EQ(raw, (std::vector<std::string>{"DH", "H", "U", "DH"}));
    EXPECT_FALSE(Input::pointerCaptured());
}

TEST_F(InputTest, PositionFollowsTheEventsOfItsFrame) {
    script().Press({1, 1});
    script().MoveTo({5, 6});
    script().Release();
    // This move is queued behind a release that has to wait, so it waits too; applied early, it
    // would put the press of frame 1 at {9, 9}.
    script().MoveTo({9, 9});
    Input::Update(1);
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_EQ(Input::pointerPosition(), (Vec2{5, 6}));  // the release and what follows wait a frame
    Input::Update(2);
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_EQ(Input::pointerPosition(), (Vec2{9, 9}));
    Input::Update(3);
    EXPECT_EQ(Input::pointerPosition(), (Vec2{9, 9}));  // kept while released
}

// Edges are held back per key, not for the whole queue: Space's release moves to frame 2 while the
// pointer press queued after it still shows in frame 1. The repeated KeyDown of R in frame 2 gives
// no second down edge.
TEST_F(InputTest, KeysHaveTheirOwnEdges) {
    // A tap of Space and a click in the same frame: neither delays the other; R is held across.
    script().At(1, InputEvent::KeyDown(Key::R));
    script().At(1, InputEvent::KeyDown(Key::Space));
    script().At(1, InputEvent::KeyUp(Key::Space));
    script().At(1, InputEvent::Press({0, 0}));
    script().At(2, InputEvent::KeyDown(Key::R));  // key repeat from the OS
    script().At(3, InputEvent::KeyUp(Key::R));
    const std::vector<std::vector<std::string>> expected = {
        // R     Space  pointer Escape
        {"DH", "DH", "DH", "-"},
        {"H", "U", "H", "-"},
        {"U", "-", "H", "-"},
    };
    for (int frame = 1; frame <= 3; ++frame) {
        Input::Update(frame);
        SCOPED_TRACE(frame);
        EXPECT_EQ((std::vector<std::string>{KeyEdges(Key::R), KeyEdges(Key::Space), PointerEdges(), KeyEdges(Key::Escape)}),
                  expected[frame - 1]);
    }
    // The two names are one value, so a query for either answers for both.
    EXPECT_EQ(Key::Back, Key::Escape);
}

// Actions run inside Update and may queue more work. The Enter press made by the action is already
// visible after that same Update(2), and an action added for the current frame still runs in it.
TEST_F(InputTest, TimelineActionsRunInTheirFrame) {
    std::vector<int> ran;
    script().At(2, [&](ScriptedInput& s) {
        ran.push_back(2);
        s.KeyDown(Key::Enter);
        s.At(2, [&](ScriptedInput&) { ran.push_back(20); });  // same frame, added later: runs after
        s.At(4, InputEvent::KeyUp(Key::Enter));
    });
    script().At(0, [&](ScriptedInput&) { ran.push_back(0); });  // already past at the first frame read
    Input::Update(1);
    EXPECT_EQ(ran, (std::vector<int>{0}));
    EXPECT_FALSE(Input::GetKey(Key::Enter));
    Input::Update(2);
    EXPECT_EQ(ran, (std::vector<int>{0, 2, 20}));
    EXPECT_TRUE(Input::GetKeyDown(Key::Enter));
    // The release of Enter set for frame 4 is still pending, so the script is not idle yet.
    EXPECT_FALSE(script().idle());
    Input::Update(4);  // frame 3 skipped: the loop may jump
    EXPECT_TRUE(Input::GetKeyUp(Key::Enter));
    EXPECT_TRUE(script().idle());
}

TEST_F(InputTest, AnInstalledSourceIsPolledOncePerFrame) {
    // Input takes ownership of the source, so the frame numbers are written through a pointer to a
    // vector the test keeps.
    struct Recorder final : InputSource {
        std::vector<int>* frames;
        explicit Recorder(std::vector<int>* f) : frames(f) {}
        void Poll(int frame, std::vector<InputEvent>& events) override {
            frames->push_back(frame);
            if (frame == 7) events.push_back(InputEvent::Press({3, 4}));
        }
    };
    std::vector<int> frames;
    Input::use(std::make_unique<Recorder>(&frames));
    EXPECT_EQ(Input::scripted(), nullptr);
    Input::Update(6);
    Input::Update(7);
    EXPECT_EQ(frames, (std::vector<int>{6, 7}));
    EXPECT_TRUE(Input::pointerDown());

    // Changing the source does not clear the pointer's state, so frame 8 shows held without a new
    // down edge.
    Input::use(nullptr);  // back to a script; the press it read is still held
    ASSERT_NE(Input::scripted(), nullptr);
    Input::Update(8);
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_FALSE(Input::pointerDown());
}

}  // namespace
}  // namespace ws
