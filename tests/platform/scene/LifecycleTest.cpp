/*
 * Checks which component hooks run, in what order and in which phase of a frame. Recorder
 * components write each hook into a journal, and a test compares the lines gathered since it last
 * took them with the order it expects. Waking and enabling happen inside the call that adds or
 * activates, starting and updating happen in their own phases, and destroyed objects are cleared
 * away in the flush. Callbacks let a test change the scene from within a running hook, where the
 * order matters most.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace ws {
namespace {

// Every hook appends "name:Hook" to one shared journal, so a test reads the order as a list.
struct Journal {
    std::vector<std::string> lines;
    // Hands over the lines and leaves the journal empty, so the next comparison sees only what
    // happened since.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// The callbacks, the journal pointer and the tag are ordinary members, so a copy made by
// Instantiate writes to the same journal under the same tag.
class Recorder : public Behaviour<Recorder> {
public:
    Recorder(Journal& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}

    // On an active object Awake and OnEnable have already run when AddComponent returns, so
    // callbacks set on the returned reference are in time only for Start and Update. An Awake
    // callback has to be set on a template and reach the copy from there.
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void OnDisable() override { Note("OnDisable", {}); }
    void OnDestroy() override { Note("OnDestroy", {}); }

private:
    // Writes the line before calling back, so hooks set off by the callback appear after the hook
    // that caused them.
    void Note(const char* hook, const std::function<void(Recorder&)>& then) {
        journal_->lines.push_back(tag_ + ":" + hook);
        if (then) then(*this);
    }
    // Not owned. The journal must be declared before the scene, because components still write to
    // it while the scene is being destroyed.
    Journal* journal_;
    std::string tag_;
};

// One frame of the phases the lifecycle cares about.
void Frame(Scene& scene) {
    scene.RunStart();
    scene.RunUpdate();
    // Passes game time 0, so a destroy with a delay does not come due in this helper.
    scene.FlushDestroyed(0.0f);
}

using Lines = std::vector<std::string>;

TEST(Lifecycle, AddingToAnActiveObjectAwakesAndEnablesAtOnceAndStartsBeforeTheFirstUpdate) {
    Journal journal;  // outlives the scene, whose end is journaled too
    Scene scene;
    auto& go = scene.CreateObject("a");
    go.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal.Take(), (Lines{"a:Awake", "a:OnEnable"}));
    Frame(scene);
    Frame(scene);
    EXPECT_EQ(journal.Take(), (Lines{"a:Start", "a:Update", "a:Update"}));
}

TEST(Lifecycle, ActivationOrderParentFirstDeactivationChildrenFirst) {
    Journal journal;  // outlives the scene, whose end is journaled too
    Scene scene;
    // The parent is switched off before anything is added, so both recorders wait and the waking
    // order is that of the hierarchy once SetActive(true) is called.
    auto& parent = scene.CreateObject("p");
    parent.SetActive(false);
    auto& child = scene.CreateObject("c", &parent.transform());
    parent.AddComponent<Recorder>(journal, "p");
    child.AddComponent<Recorder>(journal, "c");
    EXPECT_TRUE(journal.Take().empty()) << "nothing wakes on an inactive object";

    parent.SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(journal.Take(), (Lines{"c:OnDisable", "p:OnDisable"}));
    Frame(scene);
    EXPECT_TRUE(journal.Take().empty()) << "inactive objects neither start nor update";

    // The child is already inactive through its parent, so switching it off writes no line; it
    // only keeps the child out when the parent comes back.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"p:OnEnable"})) << "awake happens once, and an inactive child stays out";
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateAndEnableTogglesAreSafeInsideHooks) {
    Journal journal;  // outlives the scene, whose end is journaled too
    Scene scene;
    auto& go = scene.CreateObject("a");
    auto& a = go.AddComponent<Recorder>(journal, "a");
    auto& b = go.AddComponent<Recorder>(journal, "b");
    // a disables b during its own Update; b must not update in that frame.
    a.onUpdate = [&](Recorder&) { b.enabled(false); };
    journal.Take();
    Frame(scene);
    EXPECT_EQ(journal.Take(), (Lines{"a:Start", "b:Start", "a:Update", "b:OnDisable"}));
    // b comes after a in the update pass, so enabling it from a's Update lets it update in the
    // same frame. It started in the first frame, so no second Start is written.
    a.onUpdate = [&](Recorder&) { b.enabled(true); };
    Frame(scene);
    EXPECT_EQ(journal.Take(), (Lines{"a:Update", "b:OnEnable", "b:Update"}));
}

TEST(Lifecycle, DestroyEndsAtTheEndOfTheFrameChildrenFirst) {
    Journal journal;  // outlives the scene, whose end is journaled too
    Scene scene;
    auto& parent = scene.CreateObject("p");
    auto& child = scene.CreateObject("c", &parent.transform());
    parent.AddComponent<Recorder>(journal, "p");
    child.AddComponent<Recorder>(journal, "c");
    Frame(scene);
    journal.Take();

    // Refers to the child although only the parent is destroyed, which shows that the whole tree
    // ends together.
    Ref<GameObject> ref = &child;
    scene.Destroy(parent);
    scene.RunUpdate();
    EXPECT_EQ(journal.Take(), (Lines{"p:Update", "c:Update"})) << "still alive until the end of the frame";
    EXPECT_TRUE(ref);
    scene.FlushDestroyed(0.0f);
    EXPECT_EQ(journal.Take(), (Lines{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
    Scene scene;
    auto& go = scene.CreateObject("a");
    Ref<GameObject> ref = &go;
    scene.Destroy(go, 2.0f);  // queued at game time 0
    scene.FlushDestroyed(1.9f);
    EXPECT_TRUE(ref);
    // A destroy comes due when the time reaches its moment exactly, not only once it has passed.
    scene.FlushDestroyed(2.0f);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyImmediateFromInsideUpdateIsSafe) {
    Journal journal;  // outlives the scene, whose end is journaled too
    Scene scene;
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b");
    // Ends an object whose turn has not come and then the one whose Update is running. b gets no
    // Update after that, and a's closing hooks are written while its callback is still on the
    // stack.
    a.AddComponent<Recorder>(journal, "a").onUpdate = [&](Recorder& self) {
        scene.DestroyImmediate(b);
        scene.DestroyImmediate(self.gameObject());
    };
    b.AddComponent<Recorder>(journal, "b");
    // The start phase is run by itself, so that its lines can be dropped and only the update pass
    // is compared.
    scene.RunStart();
    journal.Take();
    scene.RunUpdate();
    EXPECT_EQ(journal.Take(), (Lines{"a:Update", "b:OnDisable", "b:OnDestroy", "a:OnDisable", "a:OnDestroy"}));
    scene.FlushDestroyed(0.0f);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(Lifecycle, ObjectsMadeDuringUpdateStartNextFrame) {
    Journal journal;  // outlives the scene, whose end is journaled too
    Scene scene;
    auto& spawner = scene.CreateObject("s");
    bool spawned = false;
    spawner.AddComponent<Recorder>(journal, "s").onUpdate = [&](Recorder&) {
        // exchange returns the old value, so the first Update spawns and later ones return early.
        if (std::exchange(spawned, true)) return;
        scene.CreateObject("n").AddComponent<Recorder>(journal, "n");
    };
    journal.Take();
    Frame(scene);
    // The new object wakes at once, but the start phase of this frame is over, so it gets neither
    // Start nor Update until the next frame.
    EXPECT_EQ(journal.Take(), (Lines{"s:Start", "s:Update", "n:Awake", "n:OnEnable"}));
    Frame(scene);
    EXPECT_EQ(journal.Take(), (Lines{"n:Start", "s:Update", "n:Update"}));
}

TEST(Lifecycle, TemplatesNeverWakeButTheirCopiesDo) {
    Journal journal;  // outlives the scene, whose end is journaled too
    Scene scene;
    auto& tpl = scene.CreateTemplate("tpl");
    tpl.AddComponent<Recorder>(journal, "t");
    // A child made under a template root is a template too, so it stays asleep with the root.
    scene.CreateObject("child", &tpl.transform()).AddComponent<Recorder>(journal, "tc");
    Frame(scene);
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_TRUE(tpl.transform().GetChild(0).gameObject().isTemplate());

    scene.Instantiate(tpl);
    EXPECT_EQ(journal.Take(), (Lines{"t:Awake", "t:OnEnable", "tc:Awake", "tc:OnEnable"}));
    // Counts the copied root and its child; the two template objects are not included.
    EXPECT_EQ(scene.objectCount(), 2u);
    scene.Destroy(tpl);  // refused: the game does not destroy templates
    scene.FlushDestroyed(0.0f);
    EXPECT_TRUE(tpl.alive());
}

TEST(Lifecycle, ACopysRootWakesSeeingItsChildrenActiveAndAChildItHidesIsPassedOver) {
    Journal journal;
    Scene scene;
    auto& tpl = scene.CreateTemplate("tpl");
    tpl.AddComponent<Recorder>(journal, "root");
    scene.CreateObject("kept", &tpl.transform()).AddComponent<Recorder>(journal, "kept");
    scene.CreateObject("hidden", &tpl.transform()).AddComponent<Recorder>(journal, "hidden");
    scene.CreateObject("off", &tpl.transform()).SetActive(false);

    bool sawChildren = false;
    const auto copyAwake = [&](Recorder& root) {
        // What the root finds in its Awake: the children that will be active, not the inactive one.
        sawChildren = root.gameObject().GetComponentsInChildren<Recorder>().size() == 3;
        // Child 1 is \"hidden\". Its turn to wake has not come, so it gets neither Awake nor
        // OnDisable, and the journal holds no line from it.
        root.transform().GetChild(1).gameObject().SetActive(false);
    };
    // Set on the template, which does not wake itself. The copy carries the callback, and its
    // argument is the copy's recorder, not the template's.
    tpl.GetComponent<Recorder>()->onAwake = copyAwake;
    GameObject& copy = scene.Instantiate(tpl);
    EXPECT_TRUE(sawChildren);
    EXPECT_EQ(journal.Take(), (Lines{"root:Awake", "root:OnEnable", "kept:Awake", "kept:OnEnable"}));
    EXPECT_FALSE(copy.transform().GetChild(1).gameObject().activeInHierarchy());
    EXPECT_FALSE(copy.transform().GetChild(2).gameObject().activeInHierarchy());
}

TEST(Lifecycle, ClearingTheSceneEndsEverythingAndRebuildUsesTheBuilder) {
    Journal journal;
    int builds = 0;
    {
        // The inner block ends the scene before the journal is read, so the hooks written during
        // its destruction are included. The journal and the counter are declared outside because
        // the builder and the recorders use them until then.
        Scene scene;
        scene.builder([&](Scene& s) {
            ++builds;
            s.CreateObject("a").AddComponent<Recorder>(journal, "a");
        });
        scene.Build();
        Ref<GameObject> first = scene.Find("a");
        // Only sets a request. The old objects live on until Build, which ends them before the
        // builder runs again, so the first \"a\" is destroyed before the second one wakes.
        scene.Reload();
        EXPECT_TRUE(scene.reloadRequested());
        scene.Build();
        EXPECT_FALSE(first);
        EXPECT_NE(scene.Find("a"), nullptr);
    }
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(journal.Take(), (Lines{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy", "a:Awake",
                                     "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

}  // namespace
}  // namespace ws
