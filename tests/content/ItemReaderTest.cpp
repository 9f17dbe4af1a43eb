// items.json as the loader reads it: every field with its default, and a table of broken files,
// each answered by one message that names the file, the item, the part, the piece and the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "content/items/ItemReader.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

using nlohmann::json;
using testing::HasSubstr;

// Two items: one with every field a piece can have, one that leaves everything it may to its defaults.
json ValidItems() {
    // The values are kept away from the defaults checked on the plain cone, such as a count of 1
    // or a bend of 0, so a field the reader drops cannot pass unseen. Several broken cases build
    // on these numbers as well, so a change here can alter the messages they expect.
    const json apple = {{"shape", "lathe"},
                        {"size", {0.2, 0.19, 0.2}},
                        {"position", {-0.1, 0.095, 0}},
                        {"rotation", {0, 30, 5}},
                        {"look", "apple-red"},
                        {"profile", {{0, 0}, {1, 0.1}, {1, 0.9}, {0, 1}}},
                        {"bands", {{{"from", 0.5}, {"look", "apple-green"}}}},
                        {"details", {{{"shape", "cylinder"}, {"size", {0.012, 0.05, 0.012}}, {"position", {0, 0.1, 0}},
                                      {"look", "stem"}, {"taper", 0.5}}}},
                        {"inside", "green-apple-flesh"},
                        {"liquid", true},
                        {"splash", "#FF0000"},
                        {"particles", 1.5},
                        {"count", 2},
                        {"spacing", {0.2, 0, 0}},
                        {"turn", 10},
                        {"bend", 5},
                        {"ribs", 4},
                        {"ribDepth", 0.1}};
    // Gives no inside, so that the one belonging to its look must be filled in. Its width of 0.14
    // also sets the limit of 0.07 in the rounding case further down.
    const json log = {{"shape", "cylinder"}, {"size", {0.14, 0.5, 0.14}}, {"look", "bark"},
                      {"ends", "oak-end"},   {"round", 0.01},             {"facets", 8}};
    // In this JSON library a brace list becomes an object when every entry is a pair that starts
    // with a text, and a list otherwise. The extra braces round the items, parts and pieces are
    // what keep those lists from turning into something else.
    return {{"items",
             {{{"name", "Test Fruit"},
               {"startCost", 250},
               {"startUnlocked", true},
               {"parts", {{{"name", "Apple"}, {"pieces", {apple}}}, {{"pieces", {log}}}}}},
              {{"name", "Plain"}, {"parts", {{{"pieces", {{{"shape", "cone"}, {"size", 0.1}, {"look", "ice"}}}}}}}}}}};
}

// Offers the round trip from JSON value to file to reader, for the test of good input and, through
// BrokenItem, for the table of bad ones.
class ItemFile : public testing::Test {
protected:
    std::filesystem::path Write(const json& items) {
        const auto path = folder.path() / "items.json";
        // Replaces any earlier file. The stream is a temporary that closes with this statement, so
        // the whole text is there for the reader.
        std::ofstream(path, std::ios::binary) << items.dump(2);
        return path;
    }
    // Turns the outcome into text for matching. Only ContentError is caught: an exception of
    // another type leaves the function and fails the test by itself.
    std::string ReadError(const json& items) {
        try {
            ItemReader::Read(Write(items));
        } catch (const ContentError& error) {
            return error.what();
        }
        // A file that is wrongly accepted gives this text, which holds none of the expected
        // fragments, so the case fails with a clear reason.
        return "(read without an error)";
    }

    test::TempFolder folder;
};

TEST_F(ItemFile, ReadsEveryFieldAndFillsTheDefaults) {
    const std::vector<ItemDesign> items = ItemReader::Read(Write(ValidItems()));
    // Both items are used by index below, so a wrong count must end the test here.
    ASSERT_EQ(items.size(), 2u);
    const ItemDesign& fruit = items[0];
    EXPECT_EQ(fruit.name, "Test Fruit");
    EXPECT_EQ(fruit.startCost, 250);
    EXPECT_TRUE(fruit.startUnlocked);
    ASSERT_EQ(fruit.parts.size(), 2u);
    EXPECT_EQ(fruit.parts[0].name, "Apple");
    // This part has no name in the file and gets one from its place, counted from 1.
    EXPECT_EQ(fruit.parts[1].name, "Part 2");
    // One piece with a count of 2 makes two: copies are included.
    EXPECT_EQ(fruit.parts[0].pieceCount(), 2);

    // Uses at() here and below, so an empty list throws and fails the test instead of reading past
    // the end.
    const ItemPieceDesign& apple = fruit.parts[0].pieces.at(0);
    EXPECT_EQ(apple.shape, ItemShape::Lathe);
    EXPECT_EQ(apple.size, (Vec3{0.2f, 0.19f, 0.2f}));
    EXPECT_EQ(apple.position, (Vec3{-0.1f, 0.095f, 0}));
    EXPECT_EQ(apple.rotation, (Vec3{0, 30, 5}));
    ASSERT_EQ(apple.profile.size(), 4u);
    EXPECT_EQ(apple.profile[1], (Vec2{1, 0.1f}));
    ASSERT_EQ(apple.bands.size(), 1u);
    EXPECT_EQ(apple.bands[0].from, 0.5f);
    EXPECT_EQ(apple.bands[0].look, "apple-green");
    ASSERT_EQ(apple.details.size(), 1u);
    EXPECT_EQ(apple.details[0].look, "stem");
    EXPECT_EQ(apple.details[0].taper, 0.5f);
    EXPECT_EQ(apple.inside, "green-apple-flesh");
    EXPECT_TRUE(apple.liquid);
    EXPECT_EQ(apple.splash, Color::FromRgb(0xFF0000));
    EXPECT_EQ(apple.particles, 1.5f);
    EXPECT_EQ(apple.count, 2);
    EXPECT_EQ(apple.spacing, (Vec3{0.2f, 0, 0}));
    EXPECT_EQ(apple.turn, 10.0f);
    EXPECT_EQ(apple.bend, 5.0f);
    EXPECT_EQ(apple.ribs, 4);
    EXPECT_EQ(apple.ribDepth, 0.1f);

    const ItemPieceDesign& log = fruit.parts[1].pieces.at(0);
    EXPECT_EQ(log.ends, "oak-end");
    EXPECT_EQ(log.round, 0.01f);
    EXPECT_EQ(log.facets, 8);
    EXPECT_EQ(log.inside, "oak-rings") << "a skin's usual inside when none is given";

    const ItemDesign& plain = items[1];
    // The file leaves the cost out, so this is the reader's default.
    EXPECT_EQ(plain.startCost, 100);
    EXPECT_FALSE(plain.startUnlocked);
    const ItemPieceDesign& cone = plain.parts.at(0).pieces.at(0);
    EXPECT_EQ(cone.size, (Vec3{0.1f, 0.1f, 0.1f})) << "one number stands for all three";
    EXPECT_EQ(cone.position, Vec3::zero());
    EXPECT_EQ(cone.rotation, Vec3::zero());
    EXPECT_EQ(cone.taper, 0.0f) << "a cone comes to a point unless told";
    EXPECT_EQ(cone.inside, "ice");
    EXPECT_TRUE(cone.ends.empty());
    EXPECT_FALSE(cone.liquid);
    // Left unset, not filled with a colour, so that the factory can tell that none was given and
    // use the inside's colour.
    EXPECT_FALSE(cone.splash.has_value());
    EXPECT_EQ(cone.particles, 1.0f);
    EXPECT_EQ(cone.count, 1);
    EXPECT_EQ(cone.bend, 0.0f);
    EXPECT_EQ(cone.ribs, 0);
}

// One row of the table: the text names the case, the edit spoils a fresh copy of the valid items
// in place, and every expected fragment must occur in the message, in whatever order.
struct Broken {
    const char* what;
    std::function<void(json& items)> edit;
    std::vector<std::string> expected;
};
// GoogleTest finds this through the type's namespace, so it has to stay next to Broken. Without it
// a failing case would be printed as raw bytes.
void PrintTo(const Broken& broken, std::ostream* out) { *out << broken.what; }

// GoogleTest allows only letters, digits and underscores in a parameterised test's name, so "no
// items" becomes "no_items". Two descriptions that differ only in spaces or punctuation would end
// up with the same name, which it refuses.
std::string CaseName(std::string name) {
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The start of a message about each of the two pieces, numbered from 1. The log's part has no name
// in the file, so its prefix shows the number alone and not the "Part 2" that the reader fills in.
const char* const kApple = "items.json: item 1 (\"Test Fruit\"), part 1 (\"Apple\"), piece 1: ";
const char* const kLog = "items.json: item 1 (\"Test Fruit\"), part 2, piece 1: ";

// These three return references into the document they are given, so an edit through them changes
// it. Look the piece up again after adding to a list: the list may move its entries and leave an
// older reference dangling.
json& Fruit(json& items) { return items["items"][0]; }
json& Apple(json& items) { return Fruit(items)["parts"][0]["pieces"][0]; }
json& Log(json& items) { return Fruit(items)["parts"][1]["pieces"][0]; }

// Joins the file helpers with the table's parameter, so one test body serves every row.
class BrokenItem : public ItemFile, public testing::WithParamInterface<Broken> {};

TEST_P(BrokenItem, NamesTheFileTheItemThePartThePieceAndTheField) {
    // Built anew for each case, so no edit carries over into the next.
    json items = ValidItems();
    GetParam().edit(items);
    const std::string message = ReadError(items);
    // Expects each fragment on its own, so a message that lacks several reports them all.
    for (const std::string& part : GetParam().expected) EXPECT_THAT(message, HasSubstr(part));
}

// Each edit aims at a single fault, because the first error ends the reading: the sphere case also
// drops "round" so that "ends" is what gets named. Some numbers follow from ValidItems. Raising
// the apple's count to 7 and then adding a copy of it makes 14 pieces. A rounding of 0.08 passes
// half the log's width, 0.14 / 2 = 0.07. Two apples 0.2 wide set 0.6 apart span about 0.80.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenItem,
    testing::Values(
        Broken{"no items", [](json& i) { i["items"] = json::array(); },
               {"items.json: \"items\" must be a list [ ] of at least one item, got an empty list"}},
        Broken{"an item without a name", [](json& i) { Fruit(i).erase("name"); },
               {"items.json: item 1: \"name\" is missing; it must be a text of 1 to 32 characters"}},
        Broken{"nine parts",
               [](json& i) {
                   // Seven more parts on top of the two there make nine, one over the limit of
                   // eight.
                   for (int k = 0; k < 7; ++k) Fruit(i)["parts"].push_back(Fruit(i)["parts"][1]);
               },
               {"items.json: item 1 (\"Test Fruit\"): \"parts\" must be a list of 1 to 8 parts, got 9"}},
        Broken{"thirteen pieces counting copies", [](json& i) { Apple(i)["count"] = 7; Fruit(i)["parts"][0]["pieces"].push_back(Apple(i)); },
               {"items.json: item 1 (\"Test Fruit\"), part 1 (\"Apple\"): \"pieces\" hold 14 pieces counting their "
                "copies; a part holds 1 to 12"}},
        Broken{"a typo in a shape", [](json& i) { Log(i)["shape"] = "cylindre"; },
               {std::string(kLog) + "\"shape\" must be one of \"sphere\", \"box\"", "(did you mean \"cylinder\"?)"}},
        Broken{"an unknown look", [](json& i) { Apple(i)["look"] = "apple-blue"; },
               {std::string(kApple) + "\"look\" must be one of \"apple-red\"", "got \"apple-blue\""}},
        Broken{"an unknown inside", [](json& i) { Log(i)["inside"] = "oak-ring"; },
               {std::string(kLog) + "\"inside\" must be one of", "(did you mean \"oak-rings\"?)"}},
        Broken{"an unknown field", [](json& i) { Apple(i)["rotaton"] = json::array({0, 0, 0}); },
               {std::string(kApple) + "unknown field \"rotaton\" (did you mean \"rotation\"?); a piece's fields are"}},
        Broken{"a piece too small to slice", [](json& i) { Log(i)["size"] = {0.14, 0.5, 0.02}; },
               {std::string(kLog) + "\"size\" must be a number or a list [x, y, z] of numbers from 0.04 to 0.8, got "
                                    "a list, which holds 0.02"}},
        Broken{"a position of two numbers", [](json& i) { Log(i)["position"] = {0, 0.1}; },
               {std::string(kLog) + "\"position\" must be a list [x, y, z] of three numbers from -0.8 to 0.8, got a list"}},
        Broken{"a shape field on the wrong shape", [](json& i) { Log(i)["profile"] = {{0, 0}, {1, 0}, {0, 1}}; },
               {std::string(kLog) + "\"profile\" belongs to a \"lathe\" only; this shape is a \"cylinder\""}},
        Broken{"an outline on a cylinder", [](json& i) { Log(i)["outline"] = {{0, 0}, {1, 0}, {0, 1}}; },
               {std::string(kLog) + "\"outline\" belongs to an \"extrude\" only; this shape is a \"cylinder\""}},
        Broken{"ends on a sphere", [](json& i) { Log(i)["shape"] = "sphere"; Log(i).erase("round"); },
               {std::string(kLog) + "\"ends\" belongs to a \"cylinder\", \"cone\", \"wedge\", \"lathe\" or \"extrude\" only"}},
        Broken{"a lathe without its profile", [](json& i) { Apple(i).erase("profile"); },
               {std::string(kApple) + "\"profile\" is missing; it must be a list of 3 to 32 points [a, b]"}},
        Broken{"a profile off the axis", [](json& i) { Apple(i)["profile"][0] = {0.2, 0}; },
               {std::string(kApple) + "\"profile\" must start and end on the axis (a radius of 0), got [0.2, 0] to [0, 1]"}},
        Broken{"a profile point out of range", [](json& i) { Apple(i)["profile"][2] = {1.5, 0.9}; },
               {std::string(kApple) + "\"profile\" must be a list of 3 to 32 points [a, b] of numbers from 0 to 1, but "
                                      "point 3 is [1.5,0.9]"}},
        Broken{"an outline that crosses itself",
               [](json& i) {
                   // Replaces the whole piece, so none of the log's own fields is left to cause
                   // another error. The edge from point 2 runs from (1, 0) to (0.2, 1), and the
                   // one from point 4 closes the outline from (1, 1) back to (0, 0). They cross
                   // near (0.56, 0.56).
                   Log(i) = {{"shape", "extrude"}, {"size", 0.2}, {"look", "gold"},
                             {"outline", {{0, 0}, {1, 0}, {0.2, 1}, {1, 1}}}};
               },
               {std::string(kLog) + "\"outline\" crosses itself: the edge from point 2 meets the edge from point 4"}},
        Broken{"rounding that leaves nothing flat", [](json& i) { Log(i)["round"] = 0.08; },
               {std::string(kLog) + "\"round\" is 0.08, which leaves nothing flat: keep it under 0.07"}},
        Broken{"a groove depth without grooves", [](json& i) { Apple(i).erase("ribs"); },
               {std::string(kApple) + "\"ribDepth\" needs \"ribs\" above 0"}},
        Broken{"a ring with no hole", [](json& i) { Log(i) = {{"shape", "ring"}, {"size", {0.2, 0.19, 0.2}}, {"look", "dough"}}; },
               {std::string(kLog) + "\"size\" makes a ring with no hole"}},
        Broken{"bands out of order",
               [](json& i) { Apple(i)["bands"].push_back({{"from", 0.4}, {"look", "leaf"}}); },
               {"part 1 (\"Apple\"), piece 1, band 2: \"from\" must be higher than the band before it (0.50)"}},
        Broken{"a broken detail", [](json& i) { Apple(i)["details"][0]["look"] = "stalk"; },
               {"part 1 (\"Apple\"), piece 1, detail 1: \"look\" must be one of", "got \"stalk\""}},
        Broken{"a splash that is not a colour", [](json& i) { Apple(i)["splash"] = "red"; },
               {std::string(kApple) + "\"splash\" must be a colour written \"#RRGGBB\""}},
        Broken{"an item too wide for the stage", [](json& i) { Apple(i)["spacing"] = {0.6, 0, 0}; },
               {"items.json: item 1 (\"Test Fruit\"): is 0.80 wide, 0.50 tall and ",
                "deep; an item must fit in 0.70 wide, 0.80 tall and 0.70 deep"}}),
    [](const testing::TestParamInfo<Broken>& info) { return CaseName(info.param.what); });

}  // namespace
}  // namespace ws
