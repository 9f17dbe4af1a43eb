// Weapon templates as the game finds them, and every design ground to the end through its own
// wheels, placed the way a player (or the bot) would place them from what the stage strip shows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "WeaponDesigns.h"
#include "content/weapons/BladeGenerator.h"
#include "content/weapons/HandleBuilder.h"
#include "content/weapons/WeaponFactory.h"
#include "content/weapons/WeaponMaterials.h"
#include "content/weapons/WheelReach.h"
#include "geometry/Blade.h"
#include "geometry/Grinder.h"
#include "platform/engine/FrameLoop.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "support/LogCapture.h"
#include "weapons/Handle.h"
#include "weapons/Weapon.h"

namespace ws {
namespace {

// One set of materials serves a whole suite, while each test gets its own scene and loop.
// GrindEveryDesign inherits the suite hooks and runs as a suite of its own, so the shared pointer
// is filled again for it after being cleared.
class WeaponFactoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { materials_ = std::make_unique<WeaponMaterials>(); }
    static void TearDownTestSuite() { materials_.reset(); }
    // Time, tweens and storage are shared by the whole process, so whatever an earlier test left
    // there is cleared before each one.
    void SetUp() override {
        Time::Reset();
        Tween::KillAll();
        Storage::Reset();
    }
    // Runs before the fixture's members are destroyed, so no tween outlives the scene objects it
    // moves.
    void TearDown() override { Tween::KillAll(); }

    Weapon& Build(const WeaponDesign& design) { return WeaponFactory::Build(scene, design, *materials_); }

    static std::unique_ptr<WeaponMaterials> materials_;
    Scene scene;
    // Declared after scene because it is built from it; members are made in this order and
    // destroyed in reverse.
    FrameLoop loop{scene};
};

std::unique_ptr<WeaponMaterials> WeaponFactoryTest::materials_;

TEST_F(WeaponFactoryTest, ATemplateHoldsTheBladeItsLayersTheHandleAndTheWheels) {
    WeaponDesign design = test::Design("double-axe", 3, 1.2f);
    design.bonus = true;
    design.rotateInSet = true;
    // The plan is generated a second time, apart from Build, and serves as the expected result.
    // That holds only while the same design gives the same plan each time.
    const BladePlan plan = BladeGenerator::Generate(design);
    Weapon& weapon = Build(design);
    GameObject& root = weapon.gameObject();
    EXPECT_TRUE(root.isTemplate());
    EXPECT_EQ(root.name(), design.name);
    EXPECT_TRUE(weapon.bonus);
    EXPECT_TRUE(weapon.rotateInSet);

    Transform* bladeObject = root.transform().Find("Blade");
    ASSERT_NE(bladeObject, nullptr);
    Blade* blade = bladeObject->gameObject().GetComponent<Blade>();
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(bladeObject->localPosition(), (Vec3{plan.centerX, plan.by, 0}));
    EXPECT_TRUE(blade->isAxe());
    const int P = blade->shape.pointsCount;
    EXPECT_EQ(P, plan.pointsCount);
    // The blade mesh is six rows of P points and the stage strip two, with point i of row r at r *
    // P + i. The grinding test below counts on this layout.
    EXPECT_EQ(blade->blade->vertexCount(), 6 * P);
    EXPECT_EQ(blade->stage->vertexCount(), 2 * P);
    EXPECT_FLOAT_EQ(blade->shape.delta, plan.delta);

    // Two layers, each a face and a mirrored back showing the one blade mesh, turned as the weapon shows them.
    ASSERT_EQ(blade->faces.size(), 2u);
    ASSERT_EQ(blade->backs.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        MeshRenderer& face = *blade->faces[i];
        MeshRenderer& back = *blade->backs[i];
        EXPECT_EQ(face.gameObject().name(), "Face " + std::to_string(i));
        EXPECT_EQ(back.gameObject().name(), "Back " + std::to_string(i));
        // Face and back hold the very same mesh, so grinding its points once shows on both sides.
        EXPECT_EQ(face.GetComponent<MeshFilter>()->sharedMesh(), blade->blade);
        EXPECT_EQ(back.GetComponent<MeshFilter>()->sharedMesh(), blade->blade);
        EXPECT_EQ(face.transform().localScale(), Vec3::one());
        EXPECT_EQ(back.transform().localScale(), (Vec3{1, 1, -1}));
        EXPECT_EQ(face.transform().localPosition(), plan.layers[i].position);
        EXPECT_EQ(back.transform().localPosition(), plan.layers[i].position);
        EXPECT_EQ(face.sharedMaterials().size(), 2u);  // the flats and the polished bevels
    }
    EXPECT_NEAR(blade->faces[1]->transform().localEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(blade->stageFace->gameObject().name(), "Stage Face");
    EXPECT_EQ(blade->stageBack->gameObject().name(), "Stage Back");
    EXPECT_EQ(blade->stageBack->transform().localScale(), (Vec3{1, 1, -1}));
    EXPECT_EQ(blade->stageFace->GetComponent<MeshFilter>()->sharedMesh(), blade->stage);

    Transform* handle = root.transform().Find("Handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(handle->gameObject().GetComponent<Handle>(), nullptr);
    EXPECT_EQ(handle->localPosition(), Vec3::zero());
    EXPECT_GE(handle->childCount(), 2);
    for (Transform* part : handle->children()) EXPECT_NE(part->gameObject().GetComponent<MeshRenderer>(), nullptr);

    // One generated wheel per stage, kept out of sight under "Grinders" until the player takes them.
    Transform* grinders = root.transform().Find("Grinders");
    ASSERT_NE(grinders, nullptr);
    EXPECT_EQ(blade->grindersParent.get(), grinders);
    // Only the parent is switched off. That hides the wheels under it, and also means that a
    // search for them has to include inactive objects.
    EXPECT_FALSE(grinders->gameObject().activeSelf());
    ASSERT_EQ(blade->grinders.size(), plan.stages.size());
    ASSERT_EQ(blade->shape.grinderIsRight.size(), plan.stages.size());
    // The targets of all stages lie end to end, P points each, so three stages hold 3 * P.
    EXPECT_EQ(blade->shape.stagePoints.size(), plan.stages.size() * static_cast<size_t>(P));
    for (size_t s = 0; s < plan.stages.size(); ++s) {
        const Grinder& wheel = *blade->grinders[s];
        EXPECT_EQ(&wheel.transform().parent()->gameObject(), &grinders->gameObject());
        EXPECT_EQ(blade->shape.grinderIsRight[s], plan.stages[s].isRight);
        ASSERT_EQ(wheel.line.size(), static_cast<size_t>(wheel.pointsCount));
        ASSERT_TRUE(wheel.mesh);
        EXPECT_EQ(wheel.GetComponent<MeshFilter>()->sharedMesh(), wheel.mesh);
        // The first and last samples are left out. Writing k + 1 < size rather than k < size - 1
        // keeps an empty line from wrapping round to a huge count. The negated y is how deep the
        // wheel reaches, and it has to stay above 0.04 and within the generator's limit.
        for (size_t k = 1; k + 1 < wheel.line.size(); ++k) {
            EXPECT_GT(-wheel.line[k].y, 0.04f) << "wheel " << s << " sample " << k;
            EXPECT_LE(-wheel.line[k].y, BladeGenerator::kMostDepth + 1e-5f) << "wheel " << s << " sample " << k;
        }
    }

    // A picture of the weapon shows the blade and the handle, never the wheels.
    Weapon& picture = *scene.Instantiate(root).GetComponent<Weapon>();
    picture.OnlyModel();
    for (const Ref<MeshRenderer>& renderer : picture.renderers)
        EXPECT_EQ(renderer->GetComponentInParent<Grinder>(), nullptr) << renderer->gameObject().name();
    // Four for the two faces and two backs, plus one for each part of the handle.
    EXPECT_GE(picture.renderers.size(), 4u + handle->childCount());
}

// A template built later reads as the game reads templates (the root, its weapon, the bonus
// flag) and is built whole when first copied: the same copy as one of a template built at once.
TEST_F(WeaponFactoryTest, ATemplateBuiltLaterIsBuiltWhenFirstCopiedAndCopiesAsOneBuiltAtOnce) {
    WeaponDesign design = test::Design("dagger", 3, 1.1f, 1.0f, 0.2f, 4, 2);
    design.bonus = true;
    // The materials are held by shared pointer because the building happens after BuildLater has
    // returned.
    auto shared = std::make_shared<const WeaponMaterials>();
    Weapon& later = WeaponFactory::BuildLater(scene, design, shared);
    EXPECT_TRUE(later.gameObject().isTemplate());
    EXPECT_EQ(later.gameObject().name(), design.name);
    EXPECT_TRUE(later.bonus);
    EXPECT_EQ(later.gameObject().transform().childCount(), 0) << "nothing built before it is needed";
    EXPECT_EQ(scene.unfinishedTemplates(), 1u);

    const Weapon& now = WeaponFactory::Build(scene, design, *shared);
    // Copying is what finishes the template, so the checks on the unbuilt one have to come before
    // this line.
    const Weapon& copy = scene.Instantiate(later);
    const Weapon& nowCopy = scene.Instantiate(now);
    EXPECT_EQ(scene.unfinishedTemplates(), 0u);
    // The template itself is completed too, not just its copy, so later copies have a finished one
    // to start from.
    ASSERT_TRUE(later.blade);
    ASSERT_TRUE(copy.blade);
    // The copy has a blade object of its own, so grinding it is not grinding the template's.
    EXPECT_NE(copy.blade.get(), later.blade.get());
    EXPECT_EQ(copy.blade->blade->vertices(), nowCopy.blade->blade->vertices());
    EXPECT_EQ(copy.blade->shape.stagePoints.size(), nowCopy.blade->shape.stagePoints.size());
    EXPECT_FLOAT_EQ(copy.blade->shape.delta, nowCopy.blade->shape.delta);
    EXPECT_EQ(copy.blade->faces.size(), 2u);
    // The true takes in inactive objects. The wheels sit under a parent that is switched off, so
    // without it the count of three below would not be reached.
    EXPECT_EQ(copy.gameObject().GetComponentsInChildren<MeshRenderer>(true).size(), nowCopy.gameObject().GetComponentsInChildren<MeshRenderer>(true).size());
    EXPECT_EQ(copy.gameObject().GetComponentsInChildren<Grinder>(true).size(), 3u);
}

TEST_F(WeaponFactoryTest, UnknownNamesAreLoggedAtOnceAndTheUsualOnesBuiltWhenCopied) {
    WeaponDesign design = test::Design("katana", 2);
    design.name = "Moon Blade";
    design.steel = "cheese";
    design.guard = "toast";
    design.family = "spork";
    auto shared = std::make_shared<const WeaponMaterials>();
    test::LogCapture log;
    // A pointer, because a reference declared inside the macro would be gone after its block.
    Weapon* later = nullptr;
    ASSERT_NO_THROW(later = &WeaponFactory::BuildLater(scene, design, shared));
    for (const char* said : {"weapon \"Moon Blade\": unknown family \"spork\"; kitchen instead",
                             "weapon \"Moon Blade\": unknown steel material \"cheese\"; steel instead",
                             "weapon \"Moon Blade\": unknown guard material \"toast\"; brass instead"})
        EXPECT_TRUE(log.Logged(said)) << said << " in " << ::testing::PrintToString(log.lines());
    // The number of lines is kept here so that the copy below can be shown to add none.
    const size_t said = log.lines().size();

    Weapon* copy = nullptr;
    ASSERT_NO_THROW(copy = &scene.Instantiate(*later)) << "finishing the template in a frame";
    EXPECT_EQ(log.lines().size(), said) << "said once, when the template was made";
    ASSERT_TRUE(copy->blade);
    WeaponDesign usual = design;
    usual.family = "kitchen";
    usual.steel = "steel";
    usual.guard = "brass";
    EXPECT_EQ(copy->blade->blade->vertices(), Build(usual).blade->blade->vertices()) << "drawn as the first family";
    EXPECT_EQ(copy->blade->faces[0]->sharedMaterial(), shared->Get("steel"));
}

TEST_F(WeaponFactoryTest, TemplatesShareTheMaterialsTheyWereGiven) {
    WeaponDesign a = test::Design("kitchen", 2), b = test::Design("dagger", 2);
    a.steel = b.steel = "damascus";
    const Blade& first = *Build(a).blade;
    const Blade& second = *Build(b).blade;
    // Pointers are compared, so two equal materials made apart would not pass.
    EXPECT_EQ(first.faces[0]->sharedMaterial(), second.faces[0]->sharedMaterial());
    EXPECT_EQ(first.faces[0]->sharedMaterial(), materials_->Get("damascus"));
    EXPECT_TRUE(first.faces[0]->sharedMaterial()->mainTexture());
}

TEST_F(WeaponFactoryTest, EveryListedMaterialAndStyleMakesAWeapon) {
    // One design is changed step by step: each loop sets its own field and leaves the last value
    // behind, so the handle materials are tried with the last steel in the list.
    WeaponDesign design = test::Design("broadsword", 2);
    for (const std::string& steel : WeaponMaterials::bladeNames()) {
        design.steel = steel;
        EXPECT_NO_THROW(Build(design)) << steel;
    }
    for (const std::string& name : WeaponMaterials::handleNames()) {
        // Set together, so each name is tried both as a grip and as a guard.
        design.grip = design.guard = name;
        EXPECT_NO_THROW(Build(design)) << name;
    }
    for (const std::string& style : HandleBuilder::styles()) {
        design.handleStyle = style;
        EXPECT_NO_THROW(Build(design)) << style;
    }
}

// ---- grinding a template's copy to the end -----------------------------------------------------

class GrindEveryDesign : public WeaponFactoryTest, public ::testing::WithParamInterface<WeaponDesign> {
protected:
    // The wheel's samples as the blade sees them in the grinding pose.
    static std::vector<WheelProfile::Sample> Samples(const Grinder& wheel) {
        std::vector<WheelProfile::Sample> samples;
        // Both signs are flipped for the pose, so a sample at (0.1, -0.2) becomes (-0.1, 0.2). The
        // two end samples are left out, as in the depth check of the template test.
        for (size_t k = 1; k + 1 < wheel.line.size(); ++k) samples.push_back({-wheel.line[k].x, -wheel.line[k].y});
        return samples;
    }
};

// Plays one weapon from brick to finished blade, and the steps build on each other: Prepare makes
// the brick, the stages are ground in order, and sharpening starts from the edges they leave.
TEST_P(GrindEveryDesign, ItsWheelsGrindItWholeAndSharpeningLeavesTheTemplatesShape) {
    Weapon& weapon = *scene.Instantiate(Build(GetParam()).gameObject()).GetComponent<Weapon>();
    Blade& blade = *weapon.blade;
    const int P = blade.shape.pointsCount;
    // Read before sharpening, which splits the layers into blades of their own; the number of
    // those is compared with this one.
    const size_t layers = blade.faces.size();
    // A quarter turn about z puts the weapon in the grinding pose, which the wheel positions below
    // rely on.
    weapon.transform().eulerAngles(Vec3{0, 0, 90});
    blade.Prepare();
    // Half a second for each layer and 1.2 more, so three layers run for 2.7 seconds of frames
    // before anything is measured.
    loop.RunHeadless(static_cast<int>((0.5f * static_cast<float>(layers) + 1.2f) / FrameLoop::kHeadlessFrameTime));

    // The starting deviation is the brick's: what MakeBrick made against the target edges.
    float brick = 0;
    for (const int row : {0, 5})
        for (int i = 0; i < P; ++i) {
            const auto k = static_cast<size_t>(row * P + i);
            // Adds up the sideways gaps of the first and last rows, end points included. A point
            // that is off by 0.1 in both rows adds 0.2.
            brick += std::fabs(blade.vertices()[k].x - blade.bladeVertices()[k].x);
        }
    EXPECT_NEAR(blade.shape.delta, brick, 1e-4f);

    for (size_t s = 0; s < blade.grinders.size(); ++s) {
        // GrindStage goes first, since the targets read below belong to the stage it starts. When
        // it returns true the weapon is turned over; multiplying on the left makes that a half
        // turn about the world's x axis, whatever the pose.
        if (blade.GrindStage(static_cast<int>(s)))
            weapon.transform().rotation(Quat::AngleAxis(180, Vec3::right()) * weapon.transform().rotation());
        Grinder& wheel = *blade.grinders[s];
        const bool right = blade.shape.grinderIsRight[s];
        // What the strip shows as the stage's target, over the grindable points.
        std::vector<float> target;
        // The two points at either end can't be ground, so with 20 points this runs from 2 to 17.
        for (int i = 2; i <= P - 3; ++i) {
            const auto k = static_cast<size_t>(i);
            // The second row of the strip holds the left edge. Its sign is flipped so that both
            // sides reach outwards as positive numbers, with -0.3 on the left becoming 0.3, and
            // one search for placements serves both.
            target.push_back(right ? blade.stageVertices()[k].x : -blade.stageVertices()[static_cast<size_t>(P) + k].x);
        }
        const auto placements = WheelReach::Placements(target, Samples(wheel), blade.shape.step, 1e-4f);
        const Transform& layer = blade.faces[0]->transform();
        for (size_t g = 0; g < placements.size(); ++g) {
            // Placements follow the order of the targets, which begin at point 2, hence the g + 2
            // in the messages.
            ASSERT_TRUE(placements[g].found) << "stage " << s << " point " << g + 2;
            // Undoes the sign flip made for the targets, so the wheel comes in from the side it
            // belongs to.
            const float x = right ? placements[g].reach : -placements[g].reach;
            // The placement is in the layer's own space. Taking it through the layer's transform
            // brings in the grinding pose and any turn of the weapon.
            wheel.transform().position(layer.TransformPoint(Vec3{x, placements[g].along, 0}));
            // Stops at the first break, since a broken blade would only make the later stages fail
            // as well.
            ASSERT_FALSE(wheel.Grind(blade).broke) << "stage " << s << " broke the blade at point " << g + 2;
        }
        EXPECT_TRUE(blade.IsStageDone()) << "stage " << s << " still has " << blade.shape.stageDelta;
    }
    EXPECT_GE(blade.quality(), 0.95f);
    // Wheels that cut exactly to every target leave no deviation to count, end points included.
    EXPECT_LT(blade.shape.delta, 0.005f);

    // One pass of the sharpener over every point of every layer's cutting edges.
    const float quality = blade.quality();
    blade.SharpenStage(true);
    loop.RunHeadless(static_cast<int>(1.2f / FrameLoop::kHeadlessFrameTime));
    // The first layer stays with the blade itself and the others come from other(), so a weapon
    // with one layer gives a list of one.
    std::vector<Blade*> layersApart{&blade};
    for (const Ref<Blade>& copy : blade.other()) layersApart.push_back(copy.get());
    ASSERT_EQ(layersApart.size(), layers);
    for (Blade* apart : layersApart)
        for (int i = 2; i <= P - 3; ++i) {
            const Transform& layer = apart->faces[0]->transform();
            for (const int row : {4, 1}) {
                // Row 4 is the right cutting line and row 1 the left. A side whose blade value is
                // zero or less has no cutting edge, so a blade with one edge is sharpened on that
                // side only.
                if ((row == 4 ? blade.shape.rightBlade : blade.shape.leftBlade) <= 0) continue;
                const Vec3 line = apart->vertices()[static_cast<size_t>(row * P + i)];
                // The call goes to the main blade even for the other layers; only the point, taken
                // through that layer's transform, tells where to sharpen.
                blade.Sharpen(layer.TransformPoint(Vec3{line.x, line.y, 0}), 0.1f);
            }
        }
    EXPECT_TRUE(blade.IsStageDone()) << blade.shape.stageDelta << " left to sharpen";
    EXPECT_EQ(blade.quality(), quality);
    // Every grindable point now has the finished blade's section: bevels, flats and thickness.
    for (Blade* apart : layersApart)
        for (int r = 0; r < 6; ++r)
            for (int i = 2; i <= P - 3; ++i) {
                // All layers are held against the main blade's finished shape. With 20 points,
                // point 2 of row 4 is at 82 in both lists.
                const auto k = static_cast<size_t>(r * P + i);
                EXPECT_NEAR(apart->vertices()[k].x, blade.bladeVertices()[k].x, 2e-4f) << "row " << r << " point " << i;
                EXPECT_NEAR(apart->vertices()[k].z, blade.bladeVertices()[k].z, 1e-6f) << "row " << r << " point " << i;
            }
}

// Each family brings four designs with 2, 1, 4 and 3 stages, so family, stages and seed together
// give each test the name of its own that GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Families, GrindEveryDesign, ::testing::ValuesIn(test::EveryFamily()),
                         [](const ::testing::TestParamInfo<WeaponDesign>& info) {
                             std::string name = info.param.family + "_" + std::to_string(info.param.stages) + "_" +
                                                std::to_string(info.param.seed);
                             // Hyphens are not allowed in test names, so a double-axe with four
                             // stages and seed 11 runs as double_axe_4_11.
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace ws
