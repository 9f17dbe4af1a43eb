/*
 * Turns the JSON list of items into `ItemDesign`s, walking down from item to part to piece to
 * detail with a `ContentEntry` at each level that carries the place for messages. A piece's body
 * and its details go through one shape reader and differ there only in their smallest allowed
 * size. A piece's mesh is built last, once its fields have passed, because the mesh code counts on
 * what the checks establish, such as a profile that begins and ends on the axis. An item is
 * measured only when all its parts are in.
 */
#include "content/items/ItemReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>  // snprintf: sizes in messages
#include <string>
#include <string_view>

#include "content/ContentEntry.h"
#include "content/ContentError.h"
#include "content/ContentFile.h"
#include "content/ContentLoader.h"
#include "content/items/ItemFactory.h"
#include "content/items/ItemMaterials.h"
#include "content/items/ItemShapes.h"
#include "content/items/MeshShapes.h"

namespace ws {

namespace {

using nlohmann::json;

constexpr int kNameLength = 32;
constexpr size_t kMostParts = 8;
constexpr int kMostPieces = 12;
constexpr size_t kMostBands = 4;
constexpr size_t kMostDetails = 8;
constexpr size_t kMostPoints = 32;
constexpr float kSmallestPiece = 0.04f;  // smaller pieces do not slice well
constexpr float kSmallestDetail = 0.005f;
constexpr float kFarthest = 0.8f;

// The fields a body and a detail have in common. A detail accepts just these, so it cannot carry
// bands or details of its own.
const std::vector<std::string_view> kShapeFields{"shape",   "size",    "position", "rotation", "look",
                                                 "ends",    "profile", "outline",  "round",    "taper",
                                                 "angle",   "facets",  "bend",     "ribs",     "ribDepth"};

std::vector<std::string_view> PieceFields() {
    std::vector<std::string_view> fields = kShapeFields;
    fields.insert(fields.end(), {"bands", "details", "inside", "liquid", "splash", "particles", "count", "spacing", "turn"});
    return fields;
}

std::string Fixed(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

std::string Point(Vec2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "[%g, %g]", static_cast<double>(p.x), static_cast<double>(p.y));
    return buffer;
}

// Which shapes a shape field belongs to, for the message that refuses it elsewhere.
std::string Owners(std::string_view field) {
    // The list is tested for being empty before its first letter is looked at. "outline" belongs
    // to "extrude" and gets "an", while "profile" belongs to "lathe" and gets "a".
    const std::vector<std::string_view> owners = ItemShapes::NamesTaking(field);
    const bool vowel = !owners.empty() && std::string_view("aeiou").find(owners.front().front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + ContentEntry::Quoted(owners, " or ");
}

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a, 0 when it lies on it. For (0,0), (1,0), (0,1) it is 1.
float Side(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// True when each segment's ends lie strictly on opposite sides of the other's line. An end that
// lies exactly on the other line gives a 0 and does not count as crossing.
bool Cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Side(c, d, a), d2 = Side(c, d, b), d3 = Side(a, b, c), d4 = Side(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// Compares neighbours only, taking points closer than 1e-4 as the same. A closed outline also
// compares its last point with its first; an open profile does not. `points` must not be empty,
// which the callers ensure by asking for at least 3.
void CheckRepeats(const ContentEntry& entry, std::string_view field, const std::vector<Vec2>& points, bool closed) {
    const size_t edges = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < edges; ++i)
        if ((points[i] - points[(i + 1) % points.size()]).sqrMagnitude() < 1e-8f)
            entry.Fail(field, "repeats point " + std::to_string(i + 1) + " " + Point(points[i]) + "; give each point once");
    // The sign is dropped because the points may run round either way.
    if (std::fabs(MeshShapes::SignedArea(points)) < 1e-4f) entry.Fail(field, "encloses no area; its points lie on one line");
}

std::vector<Vec2> ReadProfile(const ContentEntry& entry) {
    std::vector<Vec2> profile = entry.ReadPoints("profile", 3, kMostPoints, 0.0f, 1.0f);
    // The lathe closes each end with a fan around a point on the axis, so a profile ending
    // elsewhere would not fit that fan.
    if (profile.front().x != 0 || profile.back().x != 0)
        entry.Fail("profile", "must start and end on the axis (a radius of 0), got " + Point(profile.front()) + " to " +
                                  Point(profile.back()));
    // A middle point on the axis would pinch the solid to a ring of no radius.
    for (size_t i = 1; i + 1 < profile.size(); ++i)
        if (profile[i].x == 0)
            entry.Fail("profile", "touches the axis at point " + std::to_string(i + 1) +
                                      "; only its first and last points may have a radius of 0");
    CheckRepeats(entry, "profile", profile, false);
    return profile;
}

std::vector<Vec2> ReadOutline(const ContentEntry& entry) {
    std::vector<Vec2> outline = entry.ReadPoints("outline", 3, kMostPoints, 0.0f, 1.0f);
    CheckRepeats(entry, "outline", outline, true);
    const size_t n = outline.size();
    // Tests each pair of edges that share no point, which is why j starts two further on. Four
    // points give the pairs 0-2 and 1-3, with 0-3 skipped as neighbours; a triangle has no pair to
    // test.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours across the closing edge
            if (Cross(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n]))
                entry.Fail("outline", "crosses itself: the edge from point " + std::to_string(i + 1) +
                                          " meets the edge from point " + std::to_string(j + 1));
        }
    return outline;
}

// Fills the fields a body and a detail share, in an order that matters: the shape comes first,
// since it decides which other fields are allowed and what some of them default to.
void ReadShape(const ContentEntry& entry, ItemShapeDesign& shape, float smallest) {
    // Read as a choice for its message; the choice is always a name the table knows.
    shape.shape = ItemShapes::Parse(entry.ReadChoice("shape", ContentLoader::itemShapes())).value();
    const std::string& name = ItemShapes::Name(shape.shape);
    // A field of another shape is refused instead of being ignored. Bend, ribs and ribDepth are
    // not among `ownFields`, as `Takes` accepts them for each shape.
    for (const std::string_view field : ItemShapes::ownFields())
        if (entry.Has(field) && !ItemShapes::Takes(shape.shape, field))
            entry.Fail(field, "belongs to " + Owners(field) + " only; this shape is a \"" + name + "\"");
    shape.size = entry.ReadVector("size", smallest, kFarthest, std::nullopt, true);
    shape.position = entry.ReadVector("position", -kFarthest, kFarthest, Vec3::zero());
    shape.rotation = entry.ReadVector("rotation", -360.0f, 360.0f, Vec3::zero());
    shape.look = entry.ReadChoice("look", ContentLoader::itemLooks());
    shape.ends = entry.ReadChoice("ends", ContentLoader::itemLooks(), "");
    if (shape.shape == ItemShape::Lathe) shape.profile = ReadProfile(entry);
    if (shape.shape == ItemShape::Extrude) shape.outline = ReadOutline(entry);

    const Vec3 s = shape.size;
    // Rounding eats into the shape from every side it turns over.
    const float limit = shape.shape == ItemShape::Extrude ? 0.5f * s.z : 0.5f * std::min({s.x, s.y, s.z});
    shape.round = entry.ReadNumber("round", 0.0f, 0.1f, 0.0f);
    // A box of 0.2 by 0.04 by 0.1 has a limit of 0.02, so 0.019 passes and 0.02 is refused. An
    // extrusion is held to half its depth only. Zero means no rounding and skips the test.
    if (shape.round > 0 && shape.round >= limit)
        entry.Fail("round", "is " + Fixed(shape.round) + ", which leaves nothing flat: keep it under " + Fixed(limit) +
                                " (half the shape's thinnest side)");
    // The default is what separates a cone from a cylinder, which share one builder: 0 brings the
    // top to a point, 1 keeps the sides straight. Above 1 the top is the wider end.
    shape.taper = entry.ReadNumber("taper", 0.0f, 2.0f, shape.shape == ItemShape::Cone ? 0.0f : 1.0f);
    shape.angle = entry.ReadNumber("angle", 10.0f, 350.0f, shape.angle);
    shape.facets = entry.ReadInteger("facets", 3, 12, 0);
    shape.bend = entry.ReadNumber("bend", -180.0f, 180.0f, 0.0f);
    shape.ribs = entry.ReadInteger("ribs", 0, 24, 0);
    shape.ribDepth = entry.ReadNumber("ribDepth", 0.0f, 0.4f, shape.ribDepth);
    // `ItemShapes` skips the grooves when there are no ribs, so a depth alone would change
    // nothing.
    if (entry.Has("ribDepth") && shape.ribs == 0) entry.Fail("ribDepth", "needs \"ribs\" above 0 to cut any grooves");
    if (shape.shape == ItemShape::Ring && s.y >= 0.9f * s.x)
        entry.Fail("size", "makes a ring with no hole: its height (the tube's thickness) must be under 0.9 times its width");
}

ItemPieceDesign ReadPiece(const ContentEntry& entry) {
    ItemPieceDesign piece;
    ReadShape(entry, piece, kSmallestPiece);
    if (entry.Has("bands")) {
        const json& bands = entry.ReadList("bands", "band");
        if (bands.size() > kMostBands)
            entry.Fail("bands", "must be a list of 1 to " + std::to_string(kMostBands) + " bands, got " +
                                    std::to_string(bands.size()));
        for (size_t b = 0; b < bands.size(); ++b) {
            const ContentEntry band(bands[b], entry.file(), entry.where() + ", " + ContentEntry::Numbered("band", b), "a band",
                                    {"from", "look"});
            ItemPieceDesign::Band read;
            read.from = band.ReadNumber("from", 0.01f, 0.99f);
            read.look = band.ReadChoice("look", ContentLoader::itemLooks());
            // Strictly rising starts matter to `ItemShapes::Build`, which gives a triangle the
            // last band that starts below it.
            if (!piece.bands.empty() && read.from <= piece.bands.back().from)
                band.Fail("from", "must be higher than the band before it (" + Fixed(piece.bands.back().from) + ")");
            piece.bands.push_back(read);
        }
    }
    if (entry.Has("details")) {
        const json& details = entry.ReadList("details", "detail");
        if (details.size() > kMostDetails)
            entry.Fail("details", "must be a list of 1 to " + std::to_string(kMostDetails) + " details, got " +
                                      std::to_string(details.size()));
        for (size_t d = 0; d < details.size(); ++d) {
            const ContentEntry detail(details[d], entry.file(), entry.where() + ", " + ContentEntry::Numbered("detail", d),
                                      "a detail", kShapeFields);
            ItemShapeDesign read;
            ReadShape(detail, read, kSmallestDetail);
            piece.details.push_back(std::move(read));
        }
    }
    // The usual inside follows from the look, so this must come after `ReadShape` has set it.
    piece.inside = entry.ReadChoice("inside", ContentLoader::itemInsides(), ItemMaterials::UsualInside(piece.look));
    piece.liquid = entry.ReadFlag("liquid", piece.liquid);
    if (entry.Has("splash")) piece.splash = entry.ReadColor("splash");
    piece.particles = entry.ReadNumber("particles", 0.25f, 2.0f, piece.particles);
    piece.count = entry.ReadInteger("count", 1, kMostPieces, piece.count);
    piece.spacing = entry.ReadVector("spacing", -kFarthest, kFarthest, Vec3::zero());
    piece.turn = entry.ReadNumber("turn", -360.0f, 360.0f, 0.0f);
    // Comes after the bands and details are in place, because they are cut and merged into this
    // mesh.
    piece.made = ItemShapes::Build(piece);
    return piece;
}

ItemPartDesign ReadPart(const ContentEntry& entry, size_t index) {
    ItemPartDesign part;
    part.name = entry.Has("name") ? entry.ReadText("name", kNameLength) : ContentEntry::Numbered("Part", index);
    const json& pieces = entry.ReadList("pieces", "piece");
    for (size_t p = 0; p < pieces.size(); ++p) {
        const ContentEntry piece(pieces[p], entry.file(), entry.where() + ", " + ContentEntry::Numbered("piece", p), "a piece",
                                 PieceFields());
        part.pieces.push_back(ReadPiece(piece));
    }
    // Each piece's count is limited by itself, but copies add up: three pieces of 5 pass one by
    // one and are refused here as 15.
    if (part.pieceCount() > kMostPieces)
        entry.Fail("pieces", "hold " + std::to_string(part.pieceCount()) + " pieces counting their copies; a part holds 1 to " +
                                 std::to_string(kMostPieces));
    return part;
}

ItemDesign ReadItem(const ContentEntry& entry) {
    ItemDesign item;
    item.name = entry.ReadText("name", kNameLength);
    item.startCost = entry.ReadInteger("startCost", 0, 1000000, item.startCost);
    item.startUnlocked = entry.ReadFlag("startUnlocked", item.startUnlocked);
    const json& parts = entry.ReadList("parts", "part");
    if (parts.size() > kMostParts)
        entry.Fail("parts", "must be a list of 1 to " + std::to_string(kMostParts) + " parts, got " +
                                std::to_string(parts.size()));
    for (size_t p = 0; p < parts.size(); ++p) {
        const ContentEntry part(parts[p], entry.file(), entry.where() + ", " + ContentEntry::Numbered("part", p), "a part",
                                {"name", "pieces"}, "name");
        item.parts.push_back(ReadPart(part, p));
    }
    // Measured from the finished parts, so it must follow the loop that fills them.
    const Vec3 size = ItemFactory::Extent(item).size;
    // Keeps float rounding from refusing an item made exactly to the limit: at a limit of 0.7, a
    // width of 0.7005 passes and 0.702 does not.
    constexpr float kSlack = 1e-3f;
    const Vec3 most = ItemReader::kLargest;
    if (size.x > most.x + kSlack || size.y > most.y + kSlack || size.z > most.z + kSlack)
        entry.FailEntry("is " + Fixed(size.x) + " wide, " + Fixed(size.y) + " tall and " + Fixed(size.z) +
                        " deep; an item must fit in " + Fixed(most.x) + " wide, " + Fixed(most.y) + " tall and " +
                        Fixed(most.z) + " deep");
    return item;
}

}  // namespace

std::vector<ItemDesign> ItemReader::Read(const std::filesystem::path& path) {
    const json root = ContentFile::Read(path);
    const ContentEntry top(root, path.generic_string(), "", "the file", {"items"});
    const json& items = top.ReadList("items", "item");
    std::vector<ItemDesign> result;
    // Keeps the file's order. Nothing here catches a `ContentError`, so one bad item ends the
    // whole read and no partial list is returned.
    for (size_t i = 0; i < items.size(); ++i) {
        const ContentEntry entry(items[i], top.file(), ContentEntry::Numbered("item", i), "an item",
                                 {"name", "startCost", "startUnlocked", "parts"}, "name");
        result.push_back(ReadItem(entry));
    }
    return result;
}

}  // namespace ws
