/*
 * Loads content folders from disk through ContentLoader::Load and checks either the GameContent it
 * returns or the text of the ContentError it throws. One test reads the shipped folder; the others
 * write files to a temporary folder, mostly from the small fixtures ValidSets, ValidClients and
 * ValidItems. Two parameter tables drive the failures: one edits a fixture before it is written,
 * the other replaces a whole file with raw text. Both look for literal parts of the message, so a
 * change of wording in the loader has to be made here too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentLoader.h"
#include "platform/render/Material.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

using nlohmann::json;
using testing::HasSubstr;

// Turns a case description into a name gtest accepts, so "not UTF-8" becomes "not_UTF_8". Names
// must be unique within a suite, and two descriptions that differ only in punctuation would end up
// the same.
std::string CaseName(std::string name) {
    // The cast below matters because isalnum is undefined for the negative values a plain char can
    // hold.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Binary mode keeps the bytes as given; text mode could turn "\n" into two bytes on some
// platforms. The stream is a temporary that closes at the end of the statement, so the file is
// complete before a load reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Two collections (two sets, then one) of short sets: the smallest content with every kind of entry.
json ValidSets() {
    // Just the two colours, so the sets that share this background show the defaults of its other
    // fields.
    const json background = {{"_Color1", "#102030"}, {"_Color2", "#FF8000"}};
    // The JSON library turns a list made only of pairs that start with a string into an object,
    // and other lists into an array. One brace pair more or less therefore changes the shape of
    // the file, not just its layout.
    return {{"collections",
             {{{"title", "Test Works"},
               {"sets",
                {{{"title", "Steppe Steel"},
                  {"background", background},
                  {"weapons",
                   {{{"name", "Paring Knife"}, {"family", "kitchen"}},
                    {{"name", "Kukri"}, {"family", "kukri"}, {"length", 1.1}, {"curve", -0.5}, {"stages", 4},
                     {"layers", 2}, {"bonus", true}, {"rotateInSet", true}, {"steel", "damascus"},
                     {"grip", "bone"}, {"guard", "steel"}, {"handleStyle", "octagon"}, {"seed", 7}}}}},
                 {{"title", "Second"},
                  {"background", background},
                  {"weapons", {{{"name", "D"}, {"family", "dagger"}}}}}}}},
              {{"title", "Short One"},
               {"sets",
                {{{"title", "Third"},
                  {"background", {{"_Color1", "#000000"}, {"_Color2", "#FFFFFF80"}, {"_DirX", -1}, {"_DirY", 0},
                                  {"_Intensity", 2}, {"_Exponent", 0.2}}},
                  {"weapons", {{{"name", "C"}, {"family", "cleaver"}}}}}}}}}}};
}

// The first client leaves out the optional fields and the second gives all three. The "ë" takes
// two bytes in UTF-8, so a name read or quoted wrongly shows up.
json ValidClients() {
    return {{"clients",
             {{{"name", "Zoë"}, {"skin", "#F1C7A5"}, {"hair", "#6B3E26"}, {"eyes", "#4E7A4A"}, {"shirt", "#3F6E9A"}},
              {{"name", "Tobias"}, {"skin", "#D9A37E"}, {"hair", "#2B1B12"}, {"eyes", "#3B2A1E"}, {"shirt", "#A4442E"},
               {"hairStyle", "hood"}, {"beard", true}, {"glasses", true}}}}};
}

// One item of one part with one piece. No case edits it; it completes the folder, so that an error
// comes from the sets or the clients under test.
json ValidItems() {
    return {{"items", {{{"name", "Plum"}, {"parts", {{{"pieces", {{{"shape", "sphere"}, {"size", 0.1}, {"look", "plum"}}}}}}}}}}};
}

// gtest creates a new fixture object for each test and each table row, so none of them sees files
// another has written.
class ContentFolder : public testing::Test {
protected:
    // Writes a complete folder. Tests that need other bytes in a file overwrite it afterwards or
    // call Write themselves.
    void WriteAll(const json& sets, const json& clients) {
        Write(folder.path() / "sets.json", sets.dump(2));
        Write(folder.path() / "clients.json", clients.dump(2));
        Write(folder.path() / "items.json", ValidItems().dump(2));
    }
    // Returns the message of the ContentError. A load that succeeds gives a plain sentence
    // instead, so the substring check fails with a readable text. An exception of another type is
    // not caught here and fails the test by itself.
    std::string LoadError() {
        try {
            ContentLoader::Load(folder.path());
        } catch (const ContentError& error) {
            return error.what();
        }
        return "(loaded without an error)";
    }

    test::TempFolder folder;
};

TEST(ShippedContent, HoldsNineCollectionsOfFourSetsOfFiveWeapons) {
    const GameContent content = ContentLoader::Load(ContentLoader::DefaultFolder());
    ASSERT_EQ(content.collections.size(), 9u);
    EXPECT_EQ(content.setsPerCollection(), 4);
    // The per-collection count alone would not show a short last collection, which the loader
    // accepts. Nine collections of four make 36, so this total proves that the last one is full
    // too.
    ASSERT_EQ(content.setCount(), 36);
    int bonus = 0;
    std::set<std::string> families;
    for (int s = 0; s < content.setCount(); ++s) {
        const SetDesign& set = content.set(s);
        EXPECT_EQ(set.weapons.size(), 5u) << set.title;
        for (const WeaponDesign& weapon : set.weapons) {
            // The flag adds 0 or 1, so this counts the bonus weapons over the whole game.
            bonus += weapon.bonus;
            families.insert(weapon.family);
            // The hardest families wait until the player knows the wheels.
            if (s < 4) {
                // Sets are numbered through all collections in play order, so the first four are
                // the first collection.
                EXPECT_TRUE(weapon.family != "double-axe" && weapon.family != "shuriken") << weapon.name;
            }
        }
    }
    // A minimum over all 180 weapons; it does not ask for one in each collection.
    EXPECT_GE(bonus, 9);
    // The set drops repeats, and the loader refuses a family it does not know, so equal sizes are
    // enough to prove that none is left out.
    EXPECT_EQ(families.size(), ContentLoader::families().size()) << "every family appears somewhere";

    const WeaponDesign& first = content.set(0).weapons.front();
    EXPECT_EQ(first.family, "cleaver") << "a straight edge comes first: one push and a sweep grind it";
    EXPECT_EQ(first.stages, 2);
    EXPECT_FALSE(first.bonus);
    EXPECT_LE(first.length, 0.8f);

    ASSERT_GE(content.clients.size(), 6u);
    std::set<std::string> names, hairStyles;
    for (const ClientLook& client : content.clients) {
        names.insert(client.name);
        hairStyles.insert(client.hairStyle);
    }
    // Repeated names would collapse in the set, so equal sizes mean that no two clients share a
    // name.
    EXPECT_EQ(names.size(), content.clients.size());
    EXPECT_GE(hairStyles.size(), 4u);
}

TEST_F(ContentFolder, ReadsEveryFieldAndFillsTheDefaults) {
    WriteAll(ValidSets(), ValidClients());
    const GameContent content = ContentLoader::Load(folder.path());

    ASSERT_EQ(content.collections.size(), 2u);
    EXPECT_EQ(content.collections[0].title, "Test Works");
    EXPECT_EQ(content.setsPerCollection(), 2);
    ASSERT_EQ(content.setCount(), 3);
    EXPECT_EQ(content.set(2).title, "Third");  // play order runs on into the short last collection

    // This weapon gives only its name and family, so the values from the length down to the seed
    // are the loader's defaults.
    const WeaponDesign& plain = content.set(0).weapons[0];
    EXPECT_EQ(plain.name, "Paring Knife");
    EXPECT_EQ(plain.length, 1.0f);
    EXPECT_EQ(plain.width, 1.0f);
    EXPECT_EQ(plain.curve, 0.0f);
    EXPECT_EQ(plain.stages, 2);
    EXPECT_EQ(plain.layers, 1);
    EXPECT_FALSE(plain.bonus);
    EXPECT_FALSE(plain.rotateInSet);
    EXPECT_EQ(plain.steel, "steel");
    EXPECT_EQ(plain.grip, "wood");
    EXPECT_EQ(plain.guard, "brass");
    EXPECT_EQ(plain.handleStyle, "round");
    EXPECT_EQ(plain.seed, 0);

    // This one gives nearly every field a value other than its default, so a field that is not
    // read shows up as the default.
    const WeaponDesign& full = content.set(0).weapons[1];
    EXPECT_EQ(full.family, "kukri");
    EXPECT_EQ(full.length, 1.1f);
    EXPECT_EQ(full.curve, -0.5f);
    EXPECT_EQ(full.stages, 4);
    EXPECT_EQ(full.layers, 2);
    EXPECT_TRUE(full.bonus);
    EXPECT_TRUE(full.rotateInSet);
    EXPECT_EQ(full.steel, "damascus");
    EXPECT_EQ(full.grip, "bone");
    EXPECT_EQ(full.guard, "steel");
    EXPECT_EQ(full.handleStyle, "octagon");
    EXPECT_EQ(full.seed, 7);

    const BackgroundLook& look = content.set(0).background;
    EXPECT_EQ(look.color1, Color::FromRgb(0x102030));
    // Written "#FF8000": hexadecimal 80 is 128 of 255, and six digits without an alpha give an
    // opaque colour.
    EXPECT_EQ(look.color2, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    // Without a direction in the file the background gets (0, 1).
    EXPECT_EQ(look.dirX, 0.0f);
    EXPECT_EQ(look.dirY, 1.0f);
    EXPECT_EQ(look.intensity, 1.0f);
    EXPECT_EQ(look.exponent, 1.0f);
    const BackgroundLook& edges = content.set(2).background;
    // Eight digits carry the alpha last, here 80, which is about half.
    EXPECT_EQ(edges.color2, Color::FromHex(0xFFFFFF80));
    EXPECT_EQ(edges.dirX, -1.0f);
    EXPECT_EQ(edges.dirY, 0.0f);
    EXPECT_EQ(edges.intensity, 2.0f);
    // 0.2 is the lowest exponent accepted, so this also shows that the limit itself is allowed.
    // The table below tries 0 and expects an error.
    EXPECT_EQ(edges.exponent, 0.2f);

    // The material properties bear the same names as the JSON fields, so a renamed field has to be
    // followed in ApplyTo.
    Material material("Background");
    edges.ApplyTo(material);
    EXPECT_EQ(material.GetColor("_Color1"), edges.color1);
    EXPECT_EQ(material.GetColor("_Color2"), edges.color2);
    EXPECT_EQ(material.GetFloat("_DirX"), -1.0f);
    EXPECT_EQ(material.GetFloat("_DirY"), 0.0f);
    EXPECT_EQ(material.GetFloat("_Intensity"), 2.0f);
    EXPECT_EQ(material.GetFloat("_Exponent"), 0.2f);

    ASSERT_EQ(content.clients.size(), 2u);
    EXPECT_EQ(content.clients[0].name, "Zoë");
    EXPECT_EQ(content.clients[0].hairStyle, "short");
    EXPECT_FALSE(content.clients[0].beard);
    EXPECT_FALSE(content.clients[0].glasses);
    EXPECT_EQ(content.clients[1].hairStyle, "hood");
    EXPECT_TRUE(content.clients[1].beard);
    EXPECT_TRUE(content.clients[1].glasses);
}

TEST_F(ContentFolder, AcceptsAByteOrderMarkAndWholeNumbersWrittenWithAPoint) {
    json sets = ValidSets();
    // A floating-point value is dumped as "3.0", so the loader meets a number that is not stored
    // as an integer but has a whole value. The table below holds the opposite case, 2.5, which is
    // refused.
    sets["collections"][0]["sets"][0]["weapons"][0]["stages"] = 3.0;
    // The first three bytes are the UTF-8 byte order mark. WriteAll would leave it out, so the
    // three files are written one by one.
    Write(folder.path() / "sets.json", "\xEF\xBB\xBF" + sets.dump());
    Write(folder.path() / "clients.json", ValidClients().dump());
    Write(folder.path() / "items.json", ValidItems().dump());
    EXPECT_EQ(ContentLoader::Load(folder.path()).set(0).weapons[0].stages, 3);
}

// One change to the valid fixture, and the parts the message must hold: the file, the entry, the field and
// what was expected.
struct Broken {
    // Shown when a case fails and, through CaseName, also the name of the test, so it must differ
    // from the other rows.
    const char* what;
    // Changes the documents in place, before they are written. A row leaves the parameter it does
    // not use unnamed.
    std::function<void(json& sets, json& clients)> edit;
    // Each part must occur somewhere in the message. Several parts let a row skip the middle of a
    // long list of allowed values.
    std::vector<std::string> expected;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the struct.
// Without it a failure would print the raw bytes of the parameter.
void PrintTo(const Broken& broken, std::ostream* out) { *out << broken.what; }

// Messages count entries from 1 while JSON indices start at 0: weapon 2 is index 1 in Weapon2.
const char* const kWeapon2 =
    "sets.json: collection 1 (\"Test Works\"), set 1 (\"Steppe Steel\"), weapon 2 (\"Kukri\"): ";

// Returns a reference into the caller's document, so assigning through it edits the fixture. The
// subscript adds a key that is not there yet, which is how the rows put in unknown fields.
json& Weapon2(json& sets) { return sets["collections"][0]["sets"][0]["weapons"][1]; }

class BrokenField : public ContentFolder, public testing::WithParamInterface<Broken> {};

TEST_P(BrokenField, NamesTheFileTheEntryAndTheField) {
    // Built afresh for each row, so an edit cannot leak into the next.
    json sets = ValidSets(), clients = ValidClients();
    GetParam().edit(sets, clients);
    WriteAll(sets, clients);
    const std::string message = LoadError();
    // EXPECT rather than ASSERT, so one run reports all the parts that are missing.
    for (const std::string& part : GetParam().expected) EXPECT_THAT(message, HasSubstr(part));
}

// The limits are tried from just outside, such as 1.61 against 1.6 or 5 layers against 4. An entry
// is named by its number and its quoted title while it has a usable one: a weapon that is a plain
// text, or whose name is a blank, is just "weapon 2". A title with a line break is still quoted,
// with the break escaped so that the message stays on one line.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenField,
    testing::Values(
        Broken{"a text for a number", [](json& s, json&) { Weapon2(s)["length"] = "long"; },
               {std::string(kWeapon2) + "\"length\" must be a number from 0.6 to 1.6, got \"long\""}},
        Broken{"out of range", [](json& s, json&) { Weapon2(s)["length"] = 1.61; },
               {std::string(kWeapon2) + "\"length\" must be a number from 0.6 to 1.6, got 1.61"}},
        Broken{"not whole", [](json& s, json&) { Weapon2(s)["stages"] = 2.5; },
               {std::string(kWeapon2) + "\"stages\" must be a whole number from 1 to 4, got 2.5"}},
        Broken{"too many layers", [](json& s, json&) { Weapon2(s)["layers"] = 5; },
               {std::string(kWeapon2) + "\"layers\" must be a whole number from 1 to 4, got 5"}},
        Broken{"a text for a flag", [](json& s, json&) { Weapon2(s)["bonus"] = "yes"; },
               {std::string(kWeapon2) + "\"bonus\" must be true or false, got \"yes\""}},
        Broken{"unknown family", [](json& s, json&) { Weapon2(s)["family"] = "sabre"; },
               {std::string(kWeapon2) + "\"family\" must be one of \"kitchen\", \"dagger\"",
                "\"sickle\" or \"spear\", got \"sabre\""}},
        Broken{"family in capitals", [](json& s, json&) { Weapon2(s)["family"] = "Katana"; },
               {std::string(kWeapon2) + "\"family\" must be one of", "(did you mean \"katana\"?)"}},
        Broken{"unknown material", [](json& s, json&) { Weapon2(s)["grip"] = "gold"; },
               {std::string(kWeapon2) + "\"grip\" must be one of \"wood\""}},
        Broken{"unknown field", [](json& s, json&) { Weapon2(s)["lenght"] = 1.0; },
               {std::string(kWeapon2) + "unknown field \"lenght\" (did you mean \"length\"?); a weapon's fields are"}},
        Broken{"misspelt required field",
               [](json& s, json&) {
                   // The required field is gone and a near miss stands in its place. The message
                   // must point at the misspelling, since "family" reported as missing would hide
                   // the cause.
                   Weapon2(s).erase("family");
                   Weapon2(s)["famly"] = "kukri";
               },
               {std::string(kWeapon2) + "unknown field \"famly\" (did you mean \"family\"?)"}},
        Broken{"missing field", [](json& s, json&) { Weapon2(s).erase("family"); },
               {std::string(kWeapon2) + "\"family\" is missing; it must be one of \"kitchen\""}},
        Broken{"a weapon that is a text", [](json& s, json&) { Weapon2(s) = "Kukri"; },
               {"sets.json: collection 1 (\"Test Works\"), set 1 (\"Steppe Steel\"), weapon 2: must be an object { } "
                "with a weapon's fields, got \"Kukri\""}},
        Broken{"empty name", [](json& s, json&) { Weapon2(s)["name"] = " "; },
               {"weapon 2: \"name\" must be a text of 1 to 32 characters on one line, got \" \""}},
        Broken{"title over two lines", [](json& s, json&) { s["collections"][0]["sets"][1]["title"] = "Two\nLines"; },
               {"sets.json: collection 1 (\"Test Works\"), set 2 (\"Two\\nLines\"): \"title\" must be a text of 1 to "
                "32 characters on one line"}},
        Broken{"no weapons", [](json& s, json&) { s["collections"][0]["sets"][1]["weapons"] = json::array(); },
               {"sets.json: collection 1 (\"Test Works\"), set 2 (\"Second\"): \"weapons\" must be a list [ ] of at "
                "least one weapon, got an empty list"}},
        Broken{"no sets", [](json& s, json&) { s["collections"][1]["sets"] = json::array(); },
               {"sets.json: collection 2 (\"Short One\"): \"sets\" must be a list [ ] of at least one set, got an "
                "empty list"}},
        Broken{"no collections", [](json& s, json&) { s["collections"] = json::array(); },
               {"sets.json: \"collections\" must be a list [ ] of at least one collection, got an empty list"}},
        Broken{"a list for the file", [](json& s, json&) { s = json::array(); },
               {"sets.json: must be an object { } with the file's fields, got an empty list"}},
        Broken{"a collection fuller than the first",
               [](json& s, json&) {
                   // The second collection starts with 1 set, so two copies make 3 against the 2
                   // of the first. Being last excuses a collection from being full, not from being
                   // too full. The next row appends a copy of the short collection instead, giving
                   // 2, 1 and 1 sets, so that the original is no longer the last.
                   auto& sets = s["collections"][1]["sets"];
                   sets.push_back(sets[0]);
                   sets.push_back(sets[0]);
               },
               {"sets.json: collection 2 (\"Short One\"): holds 3 sets; every collection holds as many as the first "
                "(2)"}},
        Broken{"a short collection before the last",
               [](json& s, json&) { s["collections"].push_back(s["collections"][1]); },
               {"sets.json: collection 2 (\"Short One\"): holds 1 set; every collection holds as many as the first "
                "(2), only the last may hold fewer"}},
        Broken{"background missing",
               [](json& s, json&) { s["collections"][0]["sets"][0].erase("background"); },
               {"set 1 (\"Steppe Steel\"): \"background\" is missing; it must be an object { }"}},
        Broken{"background colour mistyped",
               [](json& s, json&) { s["collections"][0]["sets"][0]["background"]["_Color2"] = "#FF80"; },
               {"set 1 (\"Steppe Steel\"), background: \"_Color2\" must be a colour written \"#RRGGBB\" or "
                "\"#RRGGBBAA\" in hexadecimal, got \"#FF80\""}},
        Broken{"background without direction",
               [](json& s, json&) {
                   // Either value may be 0 alone, as in the third set of the fixture, where
                   // "_DirY" is. Both are set here because leaving "_DirY" out would give it the
                   // default 1 and so a valid direction.
                   s["collections"][0]["sets"][0]["background"]["_DirX"] = 0;
                   s["collections"][0]["sets"][0]["background"]["_DirY"] = 0;
               },
               {"set 1 (\"Steppe Steel\"), background: \"_DirX\" and \"_DirY\" are both 0"}},
        Broken{"background exponent out of range",
               [](json& s, json&) { s["collections"][0]["sets"][0]["background"]["_Exponent"] = 0; },
               {"background: \"_Exponent\" must be a number from 0.2 to 5, got 0"}},
        Broken{"no clients", [](json&, json& c) { c["clients"] = json::array(); },
               {"clients.json: \"clients\" must be a list [ ] of at least one client, got an empty list"}},
        Broken{"client colour", [](json&, json& c) { c["clients"][1]["skin"] = "peach"; },
               {"clients.json: client 2 (\"Tobias\"): \"skin\" must be a colour written \"#RRGGBB\"",
                "got \"peach\""}},
        Broken{"client colour as numbers", [](json&, json& c) { c["clients"][1]["eyes"] = {0.1, 0.2, 0.3}; },
               {"client 2 (\"Tobias\"): \"eyes\" must be a colour", "got a list"}},
        Broken{"unknown hair style", [](json&, json& c) { c["clients"][0]["hairStyle"] = "mohawk"; },
               {"clients.json: client 1 (\"Zoë\"): \"hairStyle\" must be one of \"short\", \"long\""}},
        Broken{"client missing a colour", [](json&, json& c) { c["clients"][0].erase("shirt"); },
               {"clients.json: client 1 (\"Zoë\"): \"shirt\" is missing; it must be a colour"}}),
    [](const testing::TestParamInfo<Broken>& info) { return CaseName(info.param.what); });

// Files that never reach the field checks: syntax, encoding, repeats, and files that are not there.
struct BrokenText {
    const char* what;
    // The file in the otherwise valid folder that the text replaces.
    const char* file;
    // A std::string and not a C string, because two rows hold zero bytes and pass their length
    // explicitly.
    std::string text;
    std::string expected;
};
void PrintTo(const BrokenText& broken, std::ostream* out) { *out << broken.what; }

class BrokenFile : public ContentFolder, public testing::WithParamInterface<BrokenText> {};

TEST_P(BrokenFile, SaysWhereAndWhat) {
    WriteAll(ValidSets(), ValidClients());
    // Opening the file for writing truncates it, so nothing of the valid text remains behind the
    // broken one.
    Write(folder.path() / GetParam().file, GetParam().text);
    EXPECT_THAT(LoadError(), HasSubstr(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenFile,
    testing::Values(
        BrokenText{"trailing comma", "sets.json", "{\"collections\": [\n  1,\n]}",
                   "sets.json, line 2, column 4: a comma before the closing ']': JSON allows no comma after the last "
                   "entry"},
        BrokenText{"cut short", "clients.json", "{\"clients\": [\n", "clients.json, line 2, column 1: not valid JSON"},
        BrokenText{"columns count characters", "clients.json", "{\"clients\": [{\"name\": \"Zoë\" \"skin\"}]}",
                   "clients.json, line 1, column 34: not valid JSON"},
        BrokenText{"not UTF-8", "clients.json", "{\"clients\": [{\"name\": \"Jos\xE9\"}]}",
                   "clients.json, line 1, column 27: is not UTF-8 text (byte 0xE9); save it as UTF-8"},
        BrokenText{"UTF-16", "sets.json", std::string("\xFF\xFE{\0", 4), "sets.json: is UTF-16 text"},
        BrokenText{"binary", "sets.json", std::string("{\"collections\"\0", 15),
                   "sets.json, line 1, column 15: holds a zero byte"},
        BrokenText{"a field twice", "sets.json", "{\"collections\": [{\"title\": \"A\",\n  \"title\": \"B\"}]}",
                   "sets.json, line 2, column 3: \"title\" is given twice in one entry"}),
    [](const testing::TestParamInfo<BrokenText>& info) { return CaseName(info.param.what); });

TEST_F(ContentFolder, AMissingFileOrFolderIsNamed) {
    // The items file is absent as well, yet the message has to name the clients.
    Write(folder.path() / "sets.json", ValidSets().dump());
    EXPECT_THAT(LoadError(), HasSubstr("clients.json: the file is missing"));

    // A folder under the file's name exists, so a mere check for existence would let it pass.
    std::filesystem::create_directory(folder.path() / "clients.json");
    EXPECT_THAT(LoadError(), HasSubstr("clients.json: is a folder, where a file was expected"));

    // LoadError loads only the fixture's own folder, so other paths go through ThrowsMessage,
    // which checks both the type of the exception and its text.
    EXPECT_THAT(
        [&] { ContentLoader::Load(folder.path() / "nowhere"); },
        testing::ThrowsMessage<ContentError>(HasSubstr("nowhere: the content folder does not exist")));
    // The reverse mix-up: the path exists but leads to a file.
    EXPECT_THAT([&] { ContentLoader::Load(folder.path() / "sets.json"); },
                testing::ThrowsMessage<ContentError>(
                    HasSubstr("sets.json: is a file, where a content folder was expected")));
}

TEST_F(ContentFolder, TheCreditsAreReadAsTheyStandAndTheirAbsenceOnlyLogged) {
    WriteAll(ValidSets(), ValidClients());
    {
        // The capture ends with this block, and the check at the end of the test uses its own.
        test::LogCapture log;
        EXPECT_EQ(ContentLoader::Load(folder.path()).credits, "");
        EXPECT_TRUE(log.Logged("credits.txt: missing or not a readable file"));
    }
    // The bytes include a zero, so the length comes from sizeof, less the one zero that ends the
    // literal. Built from the pointer alone, the string would stop in the middle.
    static constexpr char kRaw[] = "A;B;C\r\n\xFF\x00;x;y\n";
    const std::string bytes(kRaw, sizeof kRaw - 1);
    Write(folder.path() / "credits.txt", bytes);
    EXPECT_EQ(ContentLoader::Load(folder.path()).credits, bytes) << "carriage returns and odd bytes are the screen's business";

    std::filesystem::remove(folder.path() / "credits.txt");
    // A folder in place of the credits is treated like a missing file and the load succeeds,
    // whereas the same mix-up with clients.json is an error.
    std::filesystem::create_directory(folder.path() / "credits.txt");
    test::LogCapture log;
    EXPECT_EQ(ContentLoader::Load(folder.path()).credits, "");
    EXPECT_TRUE(log.Logged("credits.txt: missing or not a readable file"));
}

}  // namespace
}  // namespace ws
