#include <gtest/gtest.h>

#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"

namespace ws {
namespace {

// A component that points at things inside and outside its own tree.
class Linker : public Behaviour<Linker> {
public:
    Ref<GameObject> inner;
    Ref<Transform> innerTransform;
    Ref<Linker> peer;
    Ref<GameObject> outer;
    std::vector<Ref<Transform>> list;
    int value = 0;
};

class Marker : public Behaviour<Marker> {};

TEST(Ref, ReadsNullOnceItsTargetIsDestroyed) {
    Scene scene;
    auto& go = scene.CreateObject("a");
    auto& marker = go.AddComponent<Marker>();
    Ref<GameObject> object = &go;
    Ref<Marker> component = &marker;
    Ref<Component> base = component;
    Ref<Marker> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(object.get(), &go);
    EXPECT_EQ(base.get(), &marker);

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
    b.peer = &a;

    auto& copy = scene.Instantiate(root);
    auto* ca = copy.GetComponent<Linker>();
    ASSERT_NE(ca, nullptr);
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

    auto& copiedMarker = scene.Instantiate(marker);
    EXPECT_NE(&copiedMarker, &marker);
    EXPECT_EQ(copiedMarker.gameObject().name(), "off") << "the object carrying the component is copied";
    EXPECT_FALSE(copiedMarker.gameObject().activeInHierarchy());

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
    hidden.SetActive(false);

    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &onMid);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &onMid);
    EXPECT_EQ(root.transform().Find("mid/leaf"), &leaf.transform());
    EXPECT_EQ(root.transform().Find("mid/nothing"), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), &onMid);
    EXPECT_EQ(scene.FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(scene.Find("hidden"), nullptr) << "scene lookups by name see active objects only";
    EXPECT_EQ(scene.Find("leaf"), &leaf);
    (void)onHidden;
}

}  // namespace
}  // namespace ws
