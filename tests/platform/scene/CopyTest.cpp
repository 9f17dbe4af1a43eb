/*
 * Checks references between scene objects, copying of object trees, component lookup and templates
 * whose contents are built late. A Ref stands for an object or component and reads null once that
 * target has ended. Instantiate must turn references that point inside the copied tree into
 * references to the copy's own parts, and leave the others alone. A template handed to FinishLater
 * holds only its root until a copy is wanted; the stored function then fills it in before the copy
 * is taken.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "support/LogCapture.h"

namespace ws {
namespace {

// A component that points at things inside and outside its own tree.
class Linker : public Behaviour<Linker> {
public:
    // The tests point these at the copied tree or outside it, so single refs to objects,
    // transforms and components, and refs held in a vector, each go through remapping.
    Ref<GameObject> inner;
    Ref<Transform> innerTransform;
    Ref<Linker> peer;
    Ref<GameObject> outer;
    std::vector<Ref<Transform>> list;
    // Plain data, to show that fields other than refs are copied by value.
    int value = 0;
};

// Carries no data; the tests look only at where it is found and which instance it is.
class Marker : public Behaviour<Marker> {};

TEST(Ref, ReadsNullOnceItsTargetIsDestroyed) {
    Scene scene;
    auto& go = scene.CreateObject("a");
    auto& marker = go.AddComponent<Marker>();
    Ref<GameObject> object = &go;
    Ref<Marker> component = &marker;
    // A ref to a derived component converts to one of its base, and both must go null together
    // when the component ends.
    Ref<Component> base = component;
    Ref<Marker> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(object.get(), &go);
    EXPECT_EQ(base.get(), &marker);

    // Ends the component only: the object that carried it stays alive, so its own ref still holds.
    scene.DestroyImmediate(marker);
    EXPECT_FALSE(component);
    EXPECT_FALSE(base);
    EXPECT_TRUE(object);
    EXPECT_EQ(go.GetComponent<Marker>(), nullptr) << "an ended component is gone from lookups at once";

    scene.DestroyImmediate(go);
    scene.FlushDestroyed(0.0f);  // frees the memory; the ref must still answer safely
    EXPECT_FALSE(object);
}

TEST(Instantiate, RemapsReferencesInsideTheCopyAndKeepsOnesOutside) {
    Scene scene;
    auto& outside = scene.CreateObject("outside");
    // The objects created under this root belong to the template, while \"outside\" is an ordinary
    // scene object. That gives one target on each side of the copy's boundary.
    auto& root = scene.CreateTemplate("weapon");
    auto& blade = scene.CreateObject("blade", &root.transform());
    auto& handle = scene.CreateObject("handle", &root.transform());
    auto& a = root.AddComponent<Linker>();
    auto& b = handle.AddComponent<Linker>();
    a.inner = &blade;
    a.innerTransform = &handle.transform();
    a.peer = &b;
    a.outer = &outside;
    a.list = {&blade.transform(), &outside.transform()};
    a.value = 7;
    // Together with a.peer this forms a cycle, so remapping cannot depend on the target having
    // been copied before the component that refers to it.
    b.peer = &a;

    auto& copy = scene.Instantiate(root);
    auto* ca = copy.GetComponent<Linker>();
    ASSERT_NE(ca, nullptr);
    // The copy's parts are found by name, which gives the expected targets without using the refs
    // being tested.
    auto* copyBlade = copy.transform().Find("blade");
    auto* copyHandle = copy.transform().Find("handle");
    ASSERT_TRUE(copyBlade && copyHandle);
    EXPECT_EQ(ca->inner.get(), &copyBlade->gameObject());
    EXPECT_EQ(ca->innerTransform.get(), copyHandle);
    EXPECT_EQ(ca->peer.get(), copyHandle->gameObject().GetComponent<Linker>());
    EXPECT_EQ(ca->peer->peer.get(), ca) << "references back up the copied tree are remapped too";
    EXPECT_EQ(ca->outer.get(), &outside) << "references outside the copied tree are kept";
    ASSERT_EQ(ca->list.size(), 2u);
    EXPECT_EQ(ca->list[0].get(), copyBlade);
    EXPECT_EQ(ca->list[1].get(), &outside.transform());
    EXPECT_EQ(ca->value, 7);
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_EQ(a.inner.get(), &blade) << "the original is untouched";
}

// The local pose is what gets copied, not the world pose: local (1, 2, 3) under a parent at x = 10
// ends up at (11, 2, 3).
TEST(Instantiate, CopiesPoseActivityAndRectLayoutAndReturnsTheMatchingComponent) {
    Scene scene;
    auto& parent = scene.CreateObject("parent");
    parent.transform().position({10, 0, 0});
    auto& tpl = scene.CreateTemplate("tpl");
    tpl.transform().localPosition({1, 2, 3});
    tpl.transform().localScale({2, 2, 2});
    auto& off = scene.CreateObject("off", &tpl.transform());
    off.SetActive(false);
    auto& marker = off.AddComponent<Marker>();

    auto& copy = scene.Instantiate(tpl, &parent.transform());
    EXPECT_TRUE(Vec3::Approximately(copy.transform().localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Vec3::Approximately(copy.transform().position(), {11, 2, 3}));
    EXPECT_FALSE(copy.transform().GetChild(0).gameObject().activeSelf());

    // Given a component, Instantiate copies the object that carries it and returns the matching
    // component of the copy. Its object was switched off, and the copy keeps that.
    auto& copiedMarker = scene.Instantiate(marker);
    EXPECT_NE(&copiedMarker, &marker);
    EXPECT_EQ(copiedMarker.gameObject().name(), "off") << "the object carrying the component is copied";
    EXPECT_FALSE(copiedMarker.gameObject().activeInHierarchy());

    // The second argument gives the template a RectTransform, and the copy must get one as well,
    // with its size and pivot.
    auto& ui = scene.CreateTemplate("panel", true);
    ui.rectTransform()->sizeDelta({300, 40});
    ui.rectTransform()->pivot({0, 1});
    auto& uiCopy = scene.Instantiate(ui);
    ASSERT_NE(uiCopy.rectTransform(), nullptr);
    EXPECT_EQ(uiCopy.rectTransform()->sizeDelta(), Vec2(300, 40));
    EXPECT_EQ(uiCopy.rectTransform()->pivot(), Vec2(0, 1));
}

TEST(Lookup, FindsOnTheObjectInChildrenInParentsAndInTheScene) {
    Scene scene;
    auto& root = scene.CreateObject("root");
    auto& mid = scene.CreateObject("mid", &root.transform());
    auto& leaf = scene.CreateObject("leaf", &mid.transform());
    auto& hidden = scene.CreateObject("hidden", &root.transform());
    auto& onMid = mid.AddComponent<Marker>();
    auto& onHidden = hidden.AddComponent<Marker>();
    // Searches through children and through the scene skip inactive objects unless passed true, so
    // this object accounts for the difference between one marker and two.
    hidden.SetActive(false);

    // GetComponent looks at the object itself and does not go down to the children.
    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &onMid);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &onMid);
    // Find on a transform takes a path with slashes, one child name per step, and gives null when
    // a step has no match.
    EXPECT_EQ(root.transform().Find("mid/leaf"), &leaf.transform());
    EXPECT_EQ(root.transform().Find("mid/nothing"), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), &onMid);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(scene.Find("hidden"), nullptr) << "scene lookups by name see active objects only";
    EXPECT_EQ(scene.Find("leaf"), &leaf);
    (void)onHidden;
}

// A template whose rest is put off: built once, just before its first copy, and never again.
TEST(Instantiate, FinishesAPutOffTemplateOnceBeforeItsFirstCopy) {
    Scene scene;
    GameObject& root = scene.CreateTemplate("later");
    Linker& linker = root.AddComponent<Linker>();
    int finished = 0;
    // The function is stored, not run, so the count stays at 0 until a copy is asked for. It
    // captures the counter by reference to show how often it ran.
    scene.FinishLater(root, [&finished](GameObject& made) {
        ++finished;
        GameObject& child = made.scene().CreateObject("part", &made.transform());
        child.AddComponent<Marker>();
        // Set on the template before the copy is taken, so the new child counts as inside the tree
        // and the ref is remapped in the copy.
        made.GetComponent<Linker>()->inner = &child;
    });
    EXPECT_EQ(scene.unfinishedTemplates(), 1u);
    EXPECT_EQ(root.transform().childCount(), 0) << "nothing but the root until it is needed";

    // Copying through a component of the root triggers the finish too, not only copying the root
    // object.
    Linker& copy = scene.Instantiate(linker);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(scene.unfinishedTemplates(), 0u);
    ASSERT_TRUE(copy.inner);
    EXPECT_FALSE(copy.inner->isTemplate()) << "the copy points at its own part";
    EXPECT_EQ(copy.inner->transform().parent(), &copy.transform());
    EXPECT_TRUE(root.transform().GetChild(0).gameObject().isTemplate()) << "what the finish builds is template too";

    // Neither a second copy nor a direct FinishTemplate runs the function again; another run would
    // add a second \"part\" child.
    scene.Instantiate(root);
    scene.FinishTemplate(root);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(root.transform().childCount(), 1);
}

TEST(Instantiate, APutOffTemplateThatFailsIsLoggedAndCopiedAsFarAsItGot) {
    test::LogCapture log;
    Scene scene;
    GameObject& root = scene.CreateTemplate("broken");
    // Throws after making one child. The exception must not leave Instantiate: its text goes to
    // the log, and what was built so far is copied.
    scene.FinishLater(root, [](GameObject& made) {
        made.scene().CreateObject("first", &made.transform());
        throw std::invalid_argument("no second part");
    });
    GameObject& copy = scene.Instantiate(root);
    EXPECT_TRUE(log.Logged("the template 'broken' could not be finished: no second part"));
    EXPECT_EQ(copy.transform().childCount(), 1);

    GameObject& live = scene.CreateObject("live");
    int finished = 0;
    // For an object that is not a template root the function runs at once, so its work is still
    // done, and the log names the object.
    scene.FinishLater(live, [&finished](GameObject&) { ++finished; });
    EXPECT_EQ(finished, 1) << "only a template root can wait";
    EXPECT_TRUE(log.Logged("'live' is not a root of the template store"));

    GameObject& pending = scene.CreateTemplate("pending");
    scene.FinishLater(pending, [&finished](GameObject&) { ++finished; });
    // Build drops the waiting function without calling it, so the count stays at 1 from the call
    // on the live object.
    scene.Build();
    EXPECT_EQ(scene.unfinishedTemplates(), 0u) << "a rebuilt scene forgets what the old one put off";
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace ws
