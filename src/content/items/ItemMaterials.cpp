/*
 * Turns two fixed tables of recipes, one for outer skins and one for cut faces, into materials
 * that are looked up by name. The constructor walks both tables, has `Lit` make each material with
 * its painted texture, and files the results in two maps that `Skin` and `Inside` read. The static
 * functions read the tables themselves, so names, usual insides and colours can be had without
 * making a material or a texture. The tables are tied together by name: a skin's `inside` has to
 * be the `name` of a row in the other table.
 */
#include "content/items/ItemMaterials.h"

#include <functional>

#include "content/items/InsideTextures.h"
#include "content/looks/SkinTextures.h"
#include "effects/Effect.h"  // the debris colour a cut face carries

namespace ws {

namespace {

using Paint = std::function<std::shared_ptr<Texture>()>;
using S = SkinTextures;
using I = InsideTextures;

Color Hex(uint32_t rgb) { return Color::FromRgb(rgb); }
// The alpha given here replaces the one from `FromRgb`. In the skin table an alpha goes together
// with the `transparent` flag: the rows that set one also set the other, as "ice" does with 0.62.
Color Hex(uint32_t rgb, float alpha) {
    Color c = Color::FromRgb(rgb);
    c.a = alpha;
    return c;
}

// Rows fill these fields by position, so the order of the fields is part of the table's format. A
// row that wants a later field must spell out the ones before it: "flame" gives 0.0 for metallic
// and false for transparent just to reach its glow.
struct SkinRecipe {
    // Key of the skin map, and it must be unique. With a repeated name the constructor would keep
    // the last row's material while the searches through the table stop at the first.
    const char* name;
    // The inside this skin usually opens on, handed out by `UsualInside`. Nothing here checks that
    // the other table has it, so renaming an inside means changing the skins that name it too.
    const char* inside;
    // A function rather than a finished texture, so that building the table, listing its names or
    // looking up a colour creates no texture. `Lit` calls it.
    Paint paint;
    float smoothness = 0.5f;
    float metallic = 0.0f;
    bool transparent = false;
    // Black stands for no glow: the constructor then leaves the material's emission as it was
    // created.
    Color glow = Color::black();
};

// Has no metallic or transparent field because the constructor treats cut faces alike: metallic is
// 0 for them, even for "iron" and "gold", and transparency is not touched.
struct InsideRecipe {
    const char* name;
    // Also tints the light the cut face gives off. It is a single colour standing for a picture
    // painted in several, so it is written out separately and need not equal any of them:
    // "chocolate-sponge" has 0x6E4026 here beside 0x744428 for its sponge.
    Color color;  // of the debris and the splash
    Paint paint;
    // Used by the rows that stop after their paint function: "banana-flesh", "aubergine-flesh",
    // "pumpkin-flesh" and "leaf".
    float smoothness = 0.35f;
};

const std::vector<SkinRecipe>& Skins() {
    // Built on the first call and kept unchanged for the rest of the run. Five skins show a face
    // that is already cut and repeat the painter, arguments and smoothness of their inside:
    // "melon-flesh", "cantaloupe-flesh", "cheese-cut", "oak-end" and "birch-end". Change such a
    // pair together, or the drawn face and the one a new cut opens will no longer match. Skins may
    // share an inside as well: "glass-green", "label" and "wine" all open on "wine".
    static const std::vector<SkinRecipe> skins{
        // Fruit and vegetables.
        {"apple-red", "apple-flesh", [] { return S::Fruit(Hex(0xC8191E), Hex(0xF2A134), 0.35f, 1); }, 0.65f},
        {"apple-green", "green-apple-flesh", [] { return S::Fruit(Hex(0x8CC63F), Hex(0xE0D85A), 0.3f, 2); }, 0.6f},
        {"pear", "pear-flesh", [] { return S::Fruit(Hex(0xCDD14A), Hex(0xD8893A), 0.22f, 3); }, 0.4f},
        {"orange-peel", "orange-segments", [] { return S::Peel(Hex(0xF8901C), 4); }, 0.55f},
        {"lemon-peel", "lemon-segments", [] { return S::Peel(Hex(0xF6D92B), 5); }, 0.6f},
        {"lime-peel", "lime-segments", [] { return S::Peel(Hex(0x5FAE35), 6); }, 0.6f},
        {"banana", "banana-flesh", [] { return S::Dots(Hex(0xF6D443), Hex(0x6B4A1C), 14, 0.12f, 0.2f, 7); }, 0.45f},
        {"tomato", "tomato-seeds", [] { return S::Smooth(Hex(0xE3301C), 0.12f, 8); }, 0.82f},
        {"carrot", "carrot-core", [] { return S::Rings(Hex(0xF27A18), Hex(0xB5500E), 18, 9); }, 0.3f},
        {"cucumber", "cucumber-seeds", [] { return S::Stripes(Hex(0x2C6A1E), Hex(0x7DAA48), 10, 0.3f, 10); }, 0.55f},
        {"onion", "onion-rings", [] { return S::Stripes(Hex(0xB9722F), Hex(0xE6B574), 16, 0.4f, 11); }, 0.5f},
        {"aubergine", "aubergine-flesh", [] { return S::Smooth(Hex(0x4A1A50), 0.1f, 12); }, 0.88f},
        {"pumpkin", "pumpkin-flesh", [] { return S::Stripes(Hex(0xF48B1A), Hex(0xBC5A0C), 10, 0.25f, 13); }, 0.35f},
        {"watermelon", "melon-red", [] { return S::Stripes(Hex(0x63AA36), Hex(0x1B551C), 14, 0.6f, 14); }, 0.55f},
        {"cantaloupe", "melon-orange", [] { return S::Stone(Hex(0xCDB37A), Hex(0x9E8E52), Hex(0xF1E7C6), 15); }, 0.25f},
        {"grape-green", "grape-green", [] { return S::Smooth(Hex(0xB7D86A), 0.14f, 16); }, 0.78f},
        {"grape-purple", "grape-purple", [] { return S::Smooth(Hex(0x5E2A72), 0.16f, 17); }, 0.72f},
        {"cherry", "cherry", [] { return S::Smooth(Hex(0xA80F1E), 0.1f, 18); }, 0.92f},
        {"plum", "plum", [] { return S::Smooth(Hex(0x6C2459), 0.16f, 19); }, 0.6f},
        {"strawberry", "strawberry", [] { return S::Dots(Hex(0xE4232E), Hex(0xF8E27A), 14, 0.12f, 0.85f, 20); }, 0.62f},
        {"pineapple", "pineapple", [] { return S::Scales(Hex(0xDDA43F), Hex(0x7A5A1F), 21); }, 0.35f},
        {"squash", "pumpkin-flesh", [] { return S::Smooth(Hex(0xEABF72), 0.12f, 73); }, 0.35f},
        {"squash-white", "pumpkin-flesh", [] { return S::Stripes(Hex(0xF2EDE0), Hex(0xD6CDB6), 8, 0.22f, 74); }, 0.35f},
        {"melon-flesh", "melon-red", [] { return I::Melon(Hex(0x1B551C), Hex(0xEAF3D2), Hex(0xF2304A), Hex(0x1A1410), false); }, 0.65f},
        {"cantaloupe-flesh", "melon-orange", [] { return I::Melon(Hex(0xA8925A), Hex(0xCBE2A2), Hex(0xF8A04A), Hex(0xF6E8C4), true); }, 0.6f},
        {"stem", "wood-grain", [] { return S::Smooth(Hex(0x6B4A2B), 0.2f, 22); }, 0.3f},
        {"leaf", "leaf", [] { return S::Stripes(Hex(0x3F9130), Hex(0x6CBF4A), 1, 0.08f, 23); }, 0.5f},
        // The bakery.
        {"crust", "crumb", [] { return S::Crust(Hex(0xCB863A), Hex(0x8A4A1A), 0, 24); }, 0.3f},
        {"crust-scored", "crumb", [] { return S::Crust(Hex(0xD6954A), Hex(0x8F4E1E), 4, 25); }, 0.3f},
        {"crust-dark", "crumb-dark", [] { return S::Crust(Hex(0x7A4A26), Hex(0x4A2812), 0, 26); }, 0.25f},
        {"croissant", "crumb-sweet", [] { return S::Crust(Hex(0xE4A24E), Hex(0xA55E24), 7, 27); }, 0.55f},
        {"dough", "crumb-sweet", [] { return S::Crust(Hex(0xE6AA5E), Hex(0xB4722E), 0, 28); }, 0.35f},
        {"cheese-rind", "cheese", [] { return S::Smooth(Hex(0xF1C446), 0.16f, 29); }, 0.3f},
        {"cheese-cut", "cheese", [] { return I::Porous(Hex(0xE7B238), Hex(0xF8D66A), Hex(0xE0B23E), 0.65f, true, 13); }, 0.35f},
        {"cheese-wax", "cheese", [] { return S::Smooth(Hex(0xC3141E), 0.05f, 30); }, 0.78f},
        {"cheese-white", "blue-cheese", [] { return S::Smooth(Hex(0xF2EDDD), 0.1f, 31); }, 0.2f},
        {"icing-pink", "crumb-sweet", [] { return S::Sprinkles(Hex(0xF88DB4), 32); }, 0.72f},
        {"icing-chocolate", "crumb-sweet", [] { return S::Sprinkles(Hex(0x5A3120), 33); }, 0.7f},
        {"icing-white", "sponge", [] { return S::Smooth(Hex(0xFFF8F2), 0.04f, 34); }, 0.6f},
        {"frosting-pink", "pink-sponge", [] { return S::Smooth(Hex(0xFAB6CE), 0.05f, 35); }, 0.55f},
        {"frosting-chocolate", "chocolate-sponge", [] { return S::Smooth(Hex(0x5C321E), 0.08f, 36); }, 0.6f},
        {"cream", "cream", [] { return S::Smooth(Hex(0xFFF3DA), 0.05f, 37); }, 0.5f},
        {"candy-red", "candy", [] { return S::Smooth(Hex(0xDA1C3C), 0.05f, 76); }, 0.92f},
        // Cold things.
        {"ice", "ice", [] { return S::Ice(Hex(0xA4D8F4, 0.62f), 38); }, 0.95f, 0.0f, true},
        {"snow", "snow", [] { return S::Snow(39); }, 0.25f},
        {"coal", "coal", [] { return S::Stone(Hex(0x1D1D20), Hex(0x2F2F34), Hex(0x5A5A62), 40); }, 0.5f},
        // Candles.
        {"wax-cream", "wax-cream", [] { return S::Smooth(Hex(0xF6EBCF), 0.06f, 41); }, 0.45f},
        {"wax-red", "wax-red", [] { return S::Smooth(Hex(0xC9222C), 0.06f, 42); }, 0.5f},
        {"wax-blue", "wax-blue", [] { return S::Smooth(Hex(0x3C6ED2), 0.06f, 43); }, 0.5f},
        {"wax-green", "wax-green", [] { return S::Smooth(Hex(0x4EA46A), 0.06f, 44); }, 0.5f},
        {"wax-yellow", "wax-yellow", [] { return S::Smooth(Hex(0xF5C640), 0.06f, 45); }, 0.5f},
        {"wick", "wax-cream", [] { return S::Smooth(Hex(0x1E1A17), 0.1f, 46); }, 0.2f},
        {"flame", "wax-yellow", [] { return S::Smooth(Hex(0xFFC340), 0.1f, 47); }, 0.3f, 0.0f, false, Hex(0xFF9A20)},
        // Bottles and what they hold.
        {"glass-green", "wine", [] { return S::Smooth(Hex(0x2F8A55, 0.5f), 0.04f, 48); }, 0.96f, 0.0f, true},
        {"glass-brown", "amber", [] { return S::Smooth(Hex(0x8A521E, 0.55f), 0.04f, 49); }, 0.96f, 0.0f, true},
        {"glass-clear", "water", [] { return S::Smooth(Hex(0xE4F4F8, 0.3f), 0.02f, 50); }, 0.97f, 0.0f, true},
        {"glass-blue", "potion", [] { return S::Smooth(Hex(0x3565D8, 0.5f), 0.04f, 51); }, 0.96f, 0.0f, true},
        {"wine", "wine", [] { return S::Smooth(Hex(0x7C1028), 0.05f, 52); }, 0.9f},
        {"amber", "amber", [] { return S::Smooth(Hex(0xC9771A), 0.05f, 53); }, 0.9f},
        {"water", "water", [] { return S::Smooth(Hex(0x7CC4EC, 0.7f), 0.05f, 54); }, 0.95f, 0.0f, true},
        {"potion", "potion", [] { return S::Smooth(Hex(0x8A48F5), 0.08f, 55); }, 0.9f, 0.0f, false, Hex(0x4A1C9A)},
        {"juice", "juice", [] { return S::Smooth(Hex(0xF7A020), 0.06f, 56); }, 0.8f},
        {"cork", "cork", [] { return S::Dots(Hex(0xBC8C5C), Hex(0x7A5530), 18, 0.14f, 0.6f, 57); }, 0.2f},
        {"label", "wine", [] { return S::Label(Hex(0xF3E8D0), Hex(0xB3202A), 58); }, 0.25f},
        // Wood.
        {"bark", "oak-rings", [] { return S::Bark(Hex(0x7A5433), Hex(0x3A2615), 59); }, 0.2f},
        {"birch", "birch-rings", [] { return S::Birch(Hex(0xEFEAE0), Hex(0x2E2A27), 60); }, 0.3f},
        {"oak-end", "oak-rings", [] { return I::Rings(Hex(0xE6BA7E), Hex(0xB98040), Hex(0x5A3A22), 11, 0.25f, 20); }, 0.25f},
        {"birch-end", "birch-rings", [] { return I::Rings(Hex(0xF4E0BA), Hex(0xD6AE78), Hex(0xE8E2D6), 9, 0.2f, 21); }, 0.25f},
        {"planks", "straw", [] { return S::Boards(Hex(0xC0905A), 4, false, 61); }, 0.3f},
        {"staves", "wood-grain", [] { return S::Boards(Hex(0x9E6838), 12, true, 62); }, 0.35f},
        // Metal, stone and gems.
        {"iron", "iron", [] { return S::Brushed(Hex(0x5A5E66), 63); }, 0.5f, 0.5f},
        {"tin", "wax-cream", [] { return S::Brushed(Hex(0xC9CED6), 80); }, 0.7f, 0.6f},
        {"gold", "gold", [] { return S::Brushed(Hex(0xFFCB4A), 64); }, 0.75f, 0.55f, false, Hex(0x3A2600)},
        {"brass", "brass", [] { return S::Brushed(Hex(0xE0B050), 65); }, 0.7f, 0.5f, false, Hex(0x261800)},
        {"coin", "gold", [] { return I::Rings(Hex(0xFFD260), Hex(0xD09A2A), Hex(0xF0BA44), 3, 0.0f, 75); }, 0.75f, 0.55f, false, Hex(0x3A2600)},
        {"granite", "granite", [] { return S::Stone(Hex(0x918F8B), Hex(0x6E6C69), Hex(0x2A2A2A), 66); }, 0.3f},
        {"sandstone", "sandstone", [] { return S::Stone(Hex(0xDDB47C), Hex(0xC39660), Hex(0x8E6A40), 67); }, 0.15f},
        {"marble", "marble", [] { return S::Marble(Hex(0xF3F1EC), Hex(0x9A9AA4), 68); }, 0.7f},
        {"brick", "brick", [] { return S::Stone(Hex(0xB8502E), Hex(0x8E3A22), Hex(0x5A2414), 69); }, 0.2f},
        {"slate", "slate", [] { return S::Stone(Hex(0x4E5662), Hex(0x3A404A), Hex(0x6E7884), 70); }, 0.35f},
        {"gem-red", "gem-red", [] { return S::Smooth(Hex(0xE8143A, 0.82f), 0.1f, 77); }, 0.97f, 0.2f, true, Hex(0x40040C)},
        {"gem-blue", "gem-blue", [] { return S::Smooth(Hex(0x1E5CE8, 0.82f), 0.1f, 78); }, 0.97f, 0.2f, true, Hex(0x061440)},
        {"gem-green", "gem-green", [] { return S::Smooth(Hex(0x14B45A, 0.82f), 0.1f, 79); }, 0.97f, 0.2f, true, Hex(0x04300E)},
        {"whitewash", "granite", [] { return S::Stone(Hex(0xF2EFE8), Hex(0xDCD8CC), Hex(0xB4B0A4), 71); }, 0.2f},
        {"red-paint", "brick", [] { return S::Smooth(Hex(0xC8342C), 0.1f, 72); }, 0.4f},
    };
    // Returned by reference to the one static table, so repeated calls copy no rows.
    return skins;
}

// Here too the first row has a second role: `ItemFactory` falls back on it for an inside it does
// not know. A row may bear the same name as a skin, as "cherry" does, because the two kinds are
// kept in separate maps and searched separately.
const std::vector<InsideRecipe>& Insides() {
    // Static so that the paint functions below can use it without capturing it. They run long
    // after this function has returned, when an ordinary local would be gone.
    static const Color kRim = Hex(0xD4ECE4);  // the glass round a cut bottle's liquid
    // The numbers after the colours follow the painters' parameters. "oak-rings" asks for 11 rings
    // with a wobble of 0.25 and seed 20, "orange-segments" for 10 segments, "tomato-seeds" for 4
    // chambers. No two seeded rows here have the same seed, so rows using the same painter differ
    // in more than their colours; a new row should take an unused one. The float after the paint
    // function's closing brace is the smoothness.
    static const std::vector<InsideRecipe> insides{
        {"apple-flesh", Hex(0xF3E6B5), [] { return I::Pome(Hex(0xC8191E), Hex(0xFFF1BE), Hex(0x5A3515)); }, 0.55f},
        {"green-apple-flesh", Hex(0xF0EBB8), [] { return I::Pome(Hex(0x8CC63F), Hex(0xFBF5C4), Hex(0x5A3515)); }, 0.55f},
        {"pear-flesh", Hex(0xF2EDD2), [] { return I::Pome(Hex(0xCDD14A), Hex(0xFDF7D2), Hex(0x4A2E14)); }, 0.5f},
        {"orange-segments", Hex(0xF89A22), [] { return I::Citrus(Hex(0xF8901C), Hex(0xFFF2DC), Hex(0xF99A20), 10); }, 0.7f},
        {"lemon-segments", Hex(0xF8E46A), [] { return I::Citrus(Hex(0xF6D92B), Hex(0xFFFBE8), Hex(0xF8E566), 9); }, 0.7f},
        {"lime-segments", Hex(0xA8D65A), [] { return I::Citrus(Hex(0x4F9A2F), Hex(0xF2F8DC), Hex(0xAAD85C), 10); }, 0.7f},
        {"banana-flesh", Hex(0xF7EBC2), [] { return I::Speckled(Hex(0xF6D443), Hex(0xFFF0B8), Hex(0x8A6A3A), 0.15f, 1); }},
        {"tomato-seeds", Hex(0xE8412C), [] { return I::Chambers(Hex(0xE3301C), Hex(0xEA4630), Hex(0xF58466), Hex(0xF8E08A), 4); }, 0.7f},
        {"carrot-core", Hex(0xF58A25), [] { return I::Rings(Hex(0xF89A35), Hex(0xE8700E), Hex(0xD35E0A), 3, 0.15f, 2); }, 0.5f},
        {"cucumber-seeds", Hex(0xCFE3A0), [] { return I::Chambers(Hex(0x2C6A1E), Hex(0xD2E6A4), Hex(0xE6EFBC), Hex(0xF8F3D8), 3); }, 0.6f},
        {"onion-rings", Hex(0xF6F0E0), [] { return I::Rings(Hex(0xF8F3E6), Hex(0xDCCDE4), Hex(0xC08850), 9, 0.05f, 3); }, 0.6f},
        {"aubergine-flesh", Hex(0xF0E6C8), [] { return I::Speckled(Hex(0x4A1A50), Hex(0xF1E8CA), Hex(0x8A6A3A), 0.35f, 4); }},
        {"pumpkin-flesh", Hex(0xF59A2A), [] { return I::Hollow(Hex(0xD36E10), Hex(0xF8A030), Hex(0xF5B85A), Hex(0xF8EDCB)); }},
        {"melon-red", Hex(0xEE2C44), [] { return I::Melon(Hex(0x1B551C), Hex(0xEAF3D2), Hex(0xF2304A), Hex(0x1A1410), false); }, 0.65f},
        {"melon-orange", Hex(0xF7A04A), [] { return I::Melon(Hex(0xA8925A), Hex(0xCBE2A2), Hex(0xF8A04A), Hex(0xF6E8C4), true); }, 0.6f},
        {"grape-green", Hex(0xE0EEB0), [] { return I::Speckled(Hex(0xA8C85A), Hex(0xE3EFB4), Hex(0xC8A868), 0.05f, 5); }, 0.7f},
        {"grape-purple", Hex(0xD8E4A8), [] { return I::Speckled(Hex(0x4C1F60), Hex(0xDCE6AE), Hex(0xC8A868), 0.05f, 6); }, 0.7f},
        {"cherry", Hex(0xB8162A), [] { return I::Stone(Hex(0x7E0A16), Hex(0xBA182C), Hex(0xE8D2A8)); }, 0.75f},
        {"plum", Hex(0xF2B340), [] { return I::Stone(Hex(0x5A1E4A), Hex(0xF4B542), Hex(0xC98A4A)); }, 0.7f},
        {"strawberry", Hex(0xE8323C), [] { return I::Rings(Hex(0xFBD9DC), Hex(0xE9333E), Hex(0xD61E2A), 2, 0.5f, 7); }, 0.6f},
        {"pineapple", Hex(0xFBE27A), [] { return I::Rings(Hex(0xFCE680), Hex(0xF4C640), Hex(0xA0702A), 4, 0.25f, 8); }, 0.6f},
        {"leaf", Hex(0x4FA03A), [] { return I::Solid(Hex(0x58A83F), Hex(0x3A7A2A), 0.12f, 0.05f, 9); }},
        {"crumb", Hex(0xF8EACA), [] { return I::Porous(Hex(0xB8702E), Hex(0xFFF2D4), Hex(0xE4CFA2), 0.8f, false, 10); }, 0.15f},
        {"crumb-dark", Hex(0xA87A50), [] { return I::Porous(Hex(0x5A341A), Hex(0xA87A50), Hex(0x76502E), 0.6f, false, 11); }, 0.15f},
        {"crumb-sweet", Hex(0xFBEBC6), [] { return I::Porous(Hex(0xD89850), Hex(0xFFF4D6), Hex(0xEED8A8), 0.5f, false, 12); }, 0.2f},
        {"cheese", Hex(0xF7D468), [] { return I::Porous(Hex(0xE7B238), Hex(0xF8D66A), Hex(0xE0B23E), 0.65f, true, 13); }, 0.35f},
        {"blue-cheese", Hex(0xF6F2E4), [] { return I::Veined(Hex(0xEDE6D2), Hex(0xF7F3E6), Hex(0x4C7A7F), 14); }, 0.3f},
        {"sponge", Hex(0xF8D98A), [] { return I::Layered(Hex(0xFFF8F2), Hex(0xF8D98A), Hex(0xFFFDF6), Hex(0xD01E3A)); }, 0.25f},
        {"pink-sponge", Hex(0xF8D98A), [] { return I::Layered(Hex(0xFAB6CE), Hex(0xF8DB8E), Hex(0xFFFDF6), Hex(0xE0305A)); }, 0.25f},
        {"chocolate-sponge", Hex(0x6E4026), [] { return I::Layered(Hex(0x5C321E), Hex(0x744428), Hex(0xF4E6CE), Hex(0x3A1E10)); }, 0.3f},
        {"candy", Hex(0xE02040), [] { return I::Solid(Hex(0xE02444), Hex(0xFF8098), 0.08f, 0.02f, 31); }, 0.9f},
        {"gem-red", Hex(0xF03050), [] { return I::Cracked(Hex(0xF0284C), 32); }, 0.95f},
        {"gem-blue", Hex(0x3070F0), [] { return I::Cracked(Hex(0x2A68F0), 33); }, 0.95f},
        {"gem-green", Hex(0x20C868), [] { return I::Cracked(Hex(0x1EC064), 34); }, 0.95f},
        {"cream", Hex(0xFFF4DC), [] { return I::Solid(Hex(0xFFF4DC), Hex(0xFFFFFF), 0.04f, 0.0f, 15); }, 0.5f},
        {"ice", Hex(0xCFEFFF), [] { return I::Cracked(Hex(0xB4E2F8), 16); }, 0.9f},
        {"snow", Hex(0xF2F8FF), [] { return I::Rings(Hex(0xFAFDFF), Hex(0xC8DDF2), Hex(0xE8F2FC), 6, 0.35f, 17); }, 0.3f},
        {"coal", Hex(0x2A2A30), [] { return I::Solid(Hex(0x1E1E22), Hex(0x54545E), 0.2f, 0.1f, 18); }, 0.6f},
        {"wax-cream", Hex(0xF6EBCF), [] { return I::Wax(Hex(0xF6EBCF)); }, 0.45f},
        {"wax-red", Hex(0xC9222C), [] { return I::Wax(Hex(0xC9222C)); }, 0.45f},
        {"wax-blue", Hex(0x3C6ED2), [] { return I::Wax(Hex(0x3C6ED2)); }, 0.45f},
        {"wax-green", Hex(0x4EA46A), [] { return I::Wax(Hex(0x4EA46A)); }, 0.45f},
        {"wax-yellow", Hex(0xF5C640), [] { return I::Wax(Hex(0xF5C640)); }, 0.45f},
        {"wine", Hex(0x9A1434), [] { return I::Liquid(Hex(0x8A1230), kRim); }, 0.9f},
        {"amber", Hex(0xE0901E), [] { return I::Liquid(Hex(0xD9861C), kRim); }, 0.9f},
        {"water", Hex(0x9AD6F4), [] { return I::Liquid(Hex(0x86C8EE), kRim); }, 0.9f},
        {"potion", Hex(0x8A48F5), [] { return I::Liquid(Hex(0x7B3FF2), kRim); }, 0.9f},
        {"juice", Hex(0xF7A21E), [] { return I::Liquid(Hex(0xF7A21E), kRim); }, 0.85f},
        {"cork", Hex(0xC0925E), [] { return I::Solid(Hex(0xC0925E), Hex(0x7A5530), 0.1f, 0.15f, 19); }, 0.2f},
        {"oak-rings", Hex(0xE3B67A), [] { return I::Rings(Hex(0xE6BA7E), Hex(0xB98040), Hex(0x5A3A22), 11, 0.25f, 20); }, 0.25f},
        {"birch-rings", Hex(0xF2DDB5), [] { return I::Rings(Hex(0xF4E0BA), Hex(0xD6AE78), Hex(0xE8E2D6), 9, 0.2f, 21); }, 0.25f},
        {"straw", Hex(0xF2D27A), [] { return I::Straw(Hex(0xB98A55), Hex(0xF2D27A)); }, 0.2f},
        {"wood-grain", Hex(0xD9B07A), [] { return I::Rings(Hex(0xDDB47E), Hex(0xB88A55), Hex(0x9A6A3A), 16, 0.6f, 22); }, 0.25f},
        {"iron", Hex(0x6A6E74), [] { return I::Solid(Hex(0x5C6066), Hex(0x8C929A), 0.1f, 0.05f, 23); }, 0.6f},
        {"gold", Hex(0xF7C948), [] { return I::Solid(Hex(0xF8CA4A), Hex(0xFFF2A8), 0.15f, 0.04f, 24); }, 0.85f},
        {"brass", Hex(0xD4AA50), [] { return I::Solid(Hex(0xD6AC52), Hex(0xF2D890), 0.1f, 0.03f, 25); }, 0.75f},
        {"granite", Hex(0x9A9894), [] { return I::Solid(Hex(0x9C9A96), Hex(0x2A2A2A), 0.15f, 0.14f, 26); }, 0.3f},
        {"sandstone", Hex(0xE0BA84), [] { return I::Solid(Hex(0xE2BC86), Hex(0xA88050), 0.14f, 0.08f, 27); }, 0.15f},
        {"marble", Hex(0xF7F5F0), [] { return I::Marble(Hex(0xF7F5F0), Hex(0x8E8E98), 28); }, 0.65f},
        {"brick", Hex(0xC0583A), [] { return I::Solid(Hex(0xC25A3C), Hex(0x7A2E1A), 0.15f, 0.1f, 29); }, 0.2f},
        {"slate", Hex(0x505864), [] { return I::Solid(Hex(0x525A66), Hex(0x30363E), 0.1f, 0.1f, 30); }, 0.35f},
    };
    return insides;
}

// A template because the two recipe types have no common base, only a field called `name`. The
// result keeps the table's order, which the callers depend on for the first entry.
template <class Recipe>
std::vector<std::string> Names(const std::vector<Recipe>& recipes) {
    std::vector<std::string> names;
    for (const Recipe& recipe : recipes) names.emplace_back(recipe.name);
    return names;
}

// The part that skins and cut faces have in common. Transparency, emission and the debris colour
// are left to the constructor, since the two kinds set them by different rules.
std::shared_ptr<Material> Lit(const std::string& name, const Paint& paint, float smoothness, float metallic) {
    auto material = Material::Create("Lit");
    material->name(name);
    material->SetFloat("_Smoothness", smoothness);
    material->SetFloat("_Metallic", metallic);
    // The recipe's function is called here, once for each material. A second `ItemMaterials` would
    // therefore call them all again, so it pays to make one and pass it round.
    material->mainTexture(paint());
    return material;
}

}  // namespace

// Makes a material for every row at once, whether or not an item uses it, so the lookups
// afterwards only read the maps. The pieces then share these materials: a change made to one
// through a returned pointer shows on everything that wears it.
ItemMaterials::ItemMaterials() {
    for (const SkinRecipe& recipe : Skins()) {
        auto material = Lit(recipe.name, recipe.paint, recipe.smoothness, recipe.metallic);
        // Set for opaque skins as well, so the table alone decides it and not the state a new
        // material starts in.
        material->transparent(recipe.transparent);
        // Five rows of metal or liquid and flame aside, only the gems glow. "potion", for example,
        // passes 0x4A1C9A, a darker violet than its skin colour.
        if (recipe.glow != Color::black()) material->SetColor("_EmissionColor", recipe.glow);
        // Filed under the bare name from the table, the same spelling a design uses for its looks.
        // The local pointer is empty after the move, so any further setting has to come before
        // this line.
        skins_[recipe.name] = std::move(material);
    }
    for (const InsideRecipe& recipe : Insides()) {
        // The suffix tells the two materials apart where a skin and an inside have the same name:
        // "cherry" is the skin and "cherry cut" the face inside it. It belongs to the material's
        // own name only; the map key below goes without it.
        auto material = Lit(std::string(recipe.name) + " cut", recipe.paint, recipe.smoothness, 0.0f);
        // A freshly cut face catches the eye whichever way it turns from the light.
        material->SetColor("_EmissionColor", recipe.color * 0.4f);
        // The material carries the colour itself, so code that has only the cut face's material
        // can read it without knowing the inside's name. It is the same value `InsideColor` finds
        // by name.
        material->SetColor(Effect::kDebrisColor, recipe.color);
        insides_[recipe.name] = std::move(material);
    }
}

// The list is made on the first call and lives to the end of the run, so callers may hold on to
// the reference. Its strings are copies of the table's names, in the table's order.
const std::vector<std::string>& ItemMaterials::skinNames() {
    static const std::vector<std::string> names = Names(Skins());
    return names;
}

// Works as `skinNames` does, for the cut faces. The names come without the " cut" that the
// materials themselves bear, so each can be passed straight to `Inside` or `InsideColor`.
const std::vector<std::string>& ItemMaterials::insideNames() {
    static const std::vector<std::string> names = Names(Insides());
    return names;
}

// Walks the table and compares whole names, case included: "tin" gives "wax-cream", while "Tin"
// gives an empty view. The view returned points at a string literal, so it stays valid however
// long the caller keeps it.
std::string_view ItemMaterials::UsualInside(std::string_view skin) {
    for (const SkinRecipe& recipe : Skins())
        if (skin == recipe.name) return recipe.inside;
    // An empty view means the skin is unknown; callers have to test for it before using the result
    // as a name.
    return {};
}

// Gives null for an unknown name and leaves the choice of a substitute to the caller.
// `ItemFactory` relies on this to notice a wrong name and log it with the item it came from.
std::shared_ptr<Material> ItemMaterials::Skin(std::string_view name) const {
    const auto found = skins_.find(name);
    // The caller gets a share in the material, which therefore outlives this object if a piece
    // still wears it.
    return found == skins_.end() ? nullptr : found->second;
}

// Takes the table's name, such as "cheese", and not the material's "cheese cut". Null means
// unknown, as with `Skin`.
std::shared_ptr<Material> ItemMaterials::Inside(std::string_view name) const {
    const auto found = insides_.find(name);
    return found == insides_.end() ? nullptr : found->second;
}

// Static and read from the table, so the colour is there even before any material has been made.
// `ItemFactory` uses it for the splash of a piece whose design gives no colour of its own.
Color ItemMaterials::InsideColor(std::string_view name) {
    for (const InsideRecipe& recipe : Insides())
        if (name == recipe.name) return recipe.color;
    // A colour has no null to return, so an unknown name gives plain white and the caller cannot
    // tell it from a real entry.
    return Color::white();
}

}  // namespace ws
