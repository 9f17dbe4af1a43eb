/*
 * Checks the property store of a material and the pixel store of a texture, and above all their
 * version counters, which move when content changes so that a user can tell whether to upload
 * again. Materials are read, changed and copied without any scene or renderer, and textures are
 * held by shared pointer, so a copied material refers to the same one.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/MathExpect.h"
#include "platform/render/Texture.h"

namespace ws {
namespace {

TEST(Material, StartsOpaqueWhiteAndReadsAbsentPropertiesAsZeroWithoutAddingThem) {
    const Material material;
    EXPECT_EQ(material.shader(), "Lit");
    EXPECT_EQ(material.color(), Color::white());
    EXPECT_FALSE(material.transparent());
    EXPECT_EQ(material.renderQueue(), Material::kOpaqueQueue);

    EXPECT_EQ(material.GetColor("_Color1"), Color::black());
    EXPECT_EQ(material.GetFloat("_Intensity"), 0.0f);
    EXPECT_EQ(material.GetVector("_Offset"), Vec3::zero());
    EXPECT_EQ(material.GetTexture("_MainTex"), nullptr);
    EXPECT_FALSE(material.HasColor("_Color1"));
    EXPECT_FALSE(material.HasFloat("_Intensity"));
    EXPECT_FALSE(material.HasVector("_Offset"));
    EXPECT_FALSE(material.HasTexture("_MainTex"));
    // The single entry is the material's own white colour; the reads above added nothing.
    EXPECT_EQ(material.colors().size(), 1u);
}

TEST(Material, VersionChangesWithValuesNotWithRepeats) {
    Material material;
    uint64_t version = material.version();
    // Reports whether the version moved since the last call and then takes the new one as its
    // baseline, so each check covers only the steps just before it.
    const auto changed = [&] {
        const bool moved = material.version() != version;
        version = material.version();
        return moved;
    };

    material.SetColor("_Color1", Color::red());
    EXPECT_TRUE(changed());
    material.SetColor("_Color1", Color::red());
    EXPECT_FALSE(changed()) << "a tween settling on its end value uploads nothing";
    material.SetFloat("_Intensity", 0.5f);
    EXPECT_TRUE(changed());
    material.transparent(true);
    EXPECT_TRUE(changed());
    EXPECT_EQ(material.renderQueue(), Material::kTransparentQueue);
    material.SetTexture("_MainTex", Texture::Create(2, 2));
    EXPECT_TRUE(changed());
    material.SetTexture("_MainTex", nullptr);
    EXPECT_TRUE(changed());
    // Setting a null texture removes the entry rather than storing a null.
    EXPECT_FALSE(material.HasTexture("_MainTex"));
}

TEST(Material, CopiesAreIndependentButShareTextures) {
    const auto shared = Material::Create();
    shared->SetFloat("_Intensity", 2.0f);
    shared->mainTexture(Texture::Create(1, 1));

    const auto copy = shared->Copy();
    copy->color(Color::red());
    copy->SetFloat("_Intensity", 3.0f);

    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(shared->GetFloat("_Intensity"), 2.0f);
    // Pointer equality: the copy holds the same texture object, not one with equal pixels.
    EXPECT_EQ(copy->mainTexture(), shared->mainTexture());
}

TEST(Texture, HoldsRgba8RowsAndRefusesPixelsOfTheWrongSize) {
    Texture texture(2, 1, Color::red());
    EXPECT_EQ(texture.pixels(), (std::vector<uint8_t>{255, 0, 0, 255, 255, 0, 0, 255}));

    const uint64_t version = texture.version();
    texture.SetPixel(1, 0, Color(0, 0.5f, 2.0f, 0));
    EXPECT_NE(texture.version(), version);
    // Channels are clamped and rounded to bytes: 0.5 * 255 = 127.5 becomes 128, and 2.0 becomes 1.
    EXPECT_EQ(texture.GetPixel(1, 0), Color(0, 128 / 255.0f, 1, 0));
    // Column 2 is outside a texture 2 wide, and reads as clear.
    EXPECT_EQ(texture.GetPixel(2, 0), Color::clear());

    test::LogCapture log;
    const auto before = texture.pixels();
    // A 2x2 image needs 16 bytes. The 8 given would fit the present 2x1 size, so the check must
    // use the new size and leave the old image whole.
    EXPECT_FALSE(texture.SetPixels(2, 2, std::vector<uint8_t>(8)));
    EXPECT_TRUE(log.Logged("do not make a 2x2 RGBA8 image"));
    EXPECT_EQ(texture.pixels(), before);
    EXPECT_EQ(texture.height(), 1);
}

}  // namespace
}  // namespace ws
