/*
 * Finds the content folder and reads its files into one GameContent. ContentLoader::Load checks
 * the folder, then fills the parts one after another; for the sets and clients, each JSON node is
 * wrapped in a ContentEntry that carries the file and the place, so a fault deep in a list can say
 * where it is. Named choices are checked against the static name lists at the end, most of which
 * come from the classes that own the names. DefaultFolder is separate: it supplies a path that can
 * be handed to Load.
 */
#include "content/ContentLoader.h"

#include "content/HudReader.h"
#include "content/ServicesReader.h"
#include "content/items/ItemMaterials.h"
#include "content/items/ItemReader.h"
#include "content/items/ItemShapes.h"
#include "content/weapons/BladeFamily.h"
#include "content/weapons/HandleBuilder.h"
#include "content/weapons/WeaponMaterials.h"

#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "content/ContentEntry.h"
#include "content/ContentFile.h"
#include "platform/system/Log.h"

namespace ws {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kTitleLength = 32;
constexpr int kClientNameLength = 24;
constexpr int kMaxSeed = 99999;

BackgroundLook ReadBackground(const ContentEntry& set) {
    const ContentEntry entry = set.ReadObject(
        "background", "a background", {"_Color1", "_Color2", "_DirX", "_DirY", "_Intensity", "_Exponent"});
    BackgroundLook look;
    look.color1 = entry.ReadColor("_Color1");
    look.color2 = entry.ReadColor("_Color2");
    look.dirX = entry.ReadNumber("_DirX", -1.0f, 1.0f, 0.0f);
    look.dirY = entry.ReadNumber("_DirY", -1.0f, 1.0f, 1.0f);
    look.intensity = entry.ReadNumber("_Intensity", 0.2f, 2.0f, 1.0f);
    look.exponent = entry.ReadNumber("_Exponent", 0.2f, 5.0f, 1.0f);
    // Each range allows 0 by itself, so this can be judged only once both numbers are read. One of
    // them being 0 is fine: 0 and 1 is a valid direction.
    if (look.dirX == 0.0f && look.dirY == 0.0f)
        entry.FailEntry("\"_DirX\" and \"_DirY\" are both 0; the gradient needs a direction");
    return look;
}

// Passes the design's own initial values along with the ranges, so those starting values are kept
// in WeaponDesign and not repeated here. The name and the family have none to pass.
WeaponDesign ReadWeapon(const ContentEntry& entry) {
    WeaponDesign weapon;
    weapon.name = entry.ReadText("name", kTitleLength);
    weapon.family = entry.ReadChoice("family", ContentLoader::families());
    weapon.length = entry.ReadNumber("length", 0.6f, 1.6f, weapon.length);
    weapon.width = entry.ReadNumber("width", 0.7f, 1.3f, weapon.width);
    weapon.curve = entry.ReadNumber("curve", -1.0f, 1.0f, weapon.curve);
    weapon.stages = entry.ReadInteger("stages", 1, 4, weapon.stages);
    weapon.layers = entry.ReadInteger("layers", 1, 4, weapon.layers);
    weapon.bonus = entry.ReadFlag("bonus", weapon.bonus);
    weapon.rotateInSet = entry.ReadFlag("rotateInSet", weapon.rotateInSet);
    weapon.steel = entry.ReadChoice("steel", ContentLoader::bladeMaterials(), weapon.steel);
    // Grip and guard draw on one list of materials, the blade on another, so a name that suits the
    // steel need not suit these two.
    weapon.grip = entry.ReadChoice("grip", ContentLoader::handleMaterials(), weapon.grip);
    weapon.guard = entry.ReadChoice("guard", ContentLoader::handleMaterials(), weapon.guard);
    weapon.handleStyle = entry.ReadChoice("handleStyle", ContentLoader::handleStyles(), weapon.handleStyle);
    weapon.seed = entry.ReadInteger("seed", 0, kMaxSeed, weapon.seed);
    return weapon;
}

SetDesign ReadSet(const ContentEntry& entry) {
    SetDesign set;
    set.title = entry.ReadText("title", kTitleLength);
    set.background = ReadBackground(entry);
    const json& weapons = entry.ReadList("weapons", "weapon");
    for (size_t i = 0; i < weapons.size(); ++i) {
        // The place grows by one step per level, collection, then set, then weapon. The field
        // names are the ones ReadWeapon reads; a field added there belongs in this list too.
        const ContentEntry weapon(weapons[i], entry.file(), entry.where() + ", " + ContentEntry::Numbered("weapon", i), "a weapon",
                                  {"name", "family", "length", "width", "curve", "stages", "layers", "bonus",
                                   "rotateInSet", "steel", "grip", "guard", "handleStyle", "seed"},
                                  "name");
        set.weapons.push_back(ReadWeapon(weapon));
    }
    return set;
}

std::vector<CollectionDesign> ReadSets(const fs::path& path) {
    // Held in a local for the whole walk, because the lists below are used by reference.
    const json root = ContentFile::Read(path);
    const ContentEntry top(root, path.generic_string(), "", "the file", {"collections"});
    const json& collections = top.ReadList("collections", "collection");
    std::vector<CollectionDesign> result;
    for (size_t c = 0; c < collections.size(); ++c) {
        const ContentEntry entry(collections[c], top.file(), ContentEntry::Numbered("collection", c), "a collection",
                                 {"title", "sets"}, "title");
        CollectionDesign collection;
        collection.title = entry.ReadText("title", kTitleLength);
        const json& sets = entry.ReadList("sets", "set");
        // The sets screen groups sets by position, so only the last collection may be short.
        if (c > 0) {
            // The first collection is already in `result` whenever `c` is above 0, and its size
            // sets the measure. If it holds 5 of three collections' sets, the second must hold
            // exactly 5 and the third may hold 4 but not 6. GameContent::setsPerCollection reports
            // this same first size.
            const size_t full = result.front().sets.size();
            const bool last = c + 1 == collections.size();
            if (sets.size() > full || (!last && sets.size() < full))
                entry.FailEntry("holds " + std::to_string(sets.size()) + (sets.size() == 1 ? " set" : " sets") +
                                "; every collection holds as many as the first (" + std::to_string(full) +
                                "), only the last may hold fewer");
        }
        // Runs after the size check, so a collection of the wrong size is reported before any
        // fault inside its sets.
        for (size_t s = 0; s < sets.size(); ++s) {
            const ContentEntry set(sets[s], top.file(), entry.where() + ", " + ContentEntry::Numbered("set", s), "a set",
                                   {"title", "background", "weapons"}, "title");
            collection.sets.push_back(ReadSet(set));
        }
        result.push_back(std::move(collection));
    }
    return result;
}

std::vector<ClientLook> ReadClients(const fs::path& path) {
    const json root = ContentFile::Read(path);
    const ContentEntry top(root, path.generic_string(), "", "the file", {"clients"});
    const json& clients = top.ReadList("clients", "client");
    std::vector<ClientLook> result;
    for (size_t i = 0; i < clients.size(); ++i) {
        // Clients form a flat list, so the place is a single step; the field names match the reads
        // below.
        const ContentEntry entry(clients[i], top.file(), ContentEntry::Numbered("client", i), "a client",
                                 {"name", "skin", "hair", "eyes", "shirt", "hairStyle", "beard", "glasses"}, "name");
        ClientLook client;
        client.name = entry.ReadText("name", kClientNameLength);
        client.skin = entry.ReadColor("skin");
        client.hair = entry.ReadColor("hair");
        client.eyes = entry.ReadColor("eyes");
        client.shirt = entry.ReadColor("shirt");
        client.hairStyle = entry.ReadChoice("hairStyle", ContentLoader::hairStyles(), client.hairStyle);
        client.beard = entry.ReadFlag("beard", client.beard);
        client.glasses = entry.ReadFlag("glasses", client.glasses);
        result.push_back(std::move(client));
    }
    return result;
}

bool HoldsContent(const fs::path& folder) {
    std::error_code error;
    // The error argument turns a failed lookup into false instead of an exception, so a folder
    // that cannot be read counts as holding no content and the search goes on. A `content` folder
    // without sets.json does not count either.
    return fs::is_regular_file(folder / "content" / "sets.json", error);
}

// `start` and each folder above it, nearest first.
// More than any credits list needs: a bigger file is cut here and the rest never read.
constexpr std::streamsize kMostCreditsBytes = 4 << 20;

// The credits are a courtesy list, not game data: a missing or odd file leaves them short, never the start stopped.
std::string ReadCredits(const fs::path& path) {
    std::error_code error;
    std::ifstream in;
    // Folders and devices are never opened; they end in the same warning as a missing file, since
    // the stream stays closed.
    if (fs::is_regular_file(path, error)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        Log::Warning(path.generic_string() + ": missing or not a readable file; the credits list stays empty");
        return {};
    }
    std::string text(static_cast<size_t>(kMostCreditsBytes), '\0');
    in.read(text.data(), kMostCreditsBytes);
    // Cuts the buffer, made at full size for a single read, down to what arrived: a file of 10,000
    // bytes leaves 10,000 characters and no padding.
    text.resize(static_cast<size_t>(in.gcount()));
    // A file of exactly 4 MB (4,194,304 bytes) fills the buffer without touching the end, so only
    // this look ahead tells it from a longer one. After a shorter file the stream is already at
    // its end and the peek gives eof as well.
    if (in.peek() != std::ifstream::traits_type::eof())
        Log::Warning(path.generic_string() + ": longer than " + std::to_string(kMostCreditsBytes >> 20) +
                     " MB; only its start is read");
    return text;
}

std::optional<fs::path> SearchUp(fs::path start) {
    // From /opt/game/bin this tries /opt/game/bin, /opt/game, /opt and then /, so the nearest
    // match wins. A relative path runs out to an empty one, which ends the loop.
    for (fs::path folder = std::move(start); !folder.empty(); folder = folder.parent_path()) {
        if (HoldsContent(folder)) return folder / "content";
        // The parent of a root folder is the root itself; without this stop the loop would never
        // end.
        if (folder == folder.parent_path()) break;
    }
    return std::nullopt;
}

}  // namespace

GameContent ContentLoader::Load(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    // As for single files, plain absence may come with an error code and is left to the next
    // check; this one is for folders that exist or not but cannot be asked about.
    if (!fs::exists(status) && error && error != std::errc::no_such_file_or_directory)
        throw ContentError(folder.generic_string() + ": the content folder cannot be reached: " + error.message());
    if (!fs::exists(status))
        throw ContentError(folder.generic_string() + ": the content folder does not exist");
    if (!fs::is_directory(status))
        throw ContentError(folder.generic_string() + ": is a file, where a content folder was expected");
    GameContent content;
    // The parts are read in turn and the first ContentError ends the load, so one run reports one
    // fault. The later parts differ in how strict they are: a missing hud.json is accepted but a
    // broken one throws, while faults in services.json and credits.txt are only logged.
    content.collections = ReadSets(folder / "sets.json");
    content.clients = ReadClients(folder / "clients.json");
    content.items = ItemReader::Read(folder / "items.json");
    content.services = ServicesReader::Read(folder / ServicesReader::kFile);
    content.hud = HudReader::Read(folder / HudReader::kFile);
    content.credits = ReadCredits(folder / "credits.txt");
    return content;
}

fs::path ContentLoader::DefaultFolder() {
    std::error_code error;
    // On failure the path comes back empty instead of throwing, and both uses below test for that.
    const fs::path working = fs::current_path(error);
    // Where the system tells (Linux); elsewhere, the browser's packaged files among them, the working directory serves.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    std::optional<fs::path> found;
    // The link names the program file itself, so the search starts at its parent. The program's
    // surroundings come first; the working directory is tried only when they hold nothing.
    if (!program.empty()) found = SearchUp(program.parent_path());
    if (!found && !working.empty()) found = SearchUp(working);
    if (!found)
        throw ContentError("no content folder found: none of the folders holding the program or the working "
                           "directory, nor any above them, has content/sets.json; name one with --content DIR");
    const fs::path relative = found->lexically_relative(working);
    // With /games/ws as working directory, /games/ws/content is shown as "content", while
    // /games/content would be "../content" and is returned in full. An empty relative path means
    // that the two could not be related, and the full path is kept then too.
    const bool inside = !working.empty() && !relative.empty() && *relative.begin() != "..";
    return inside ? relative : *found;
}

namespace {

// The names the generator and the builders know, as views for the checks.
std::vector<std::string_view> Views(const std::vector<std::string>& names) {
    // The views point into `names` and own nothing, so the strings must outlive the result and
    // stay unchanged. The callers below keep these views in static lists until the program ends.
    return std::vector<std::string_view>(names.begin(), names.end());
}

}  // namespace

const std::vector<std::string_view>& ContentLoader::families() {
    // Built at the first call and then kept, so the returned reference stays valid and later calls
    // cost nothing. The lists below work the same way.
    static const std::vector<std::string_view> names = Views(BladeFamily::names());
    return names;
}

const std::vector<std::string_view>& ContentLoader::bladeMaterials() {
    static const std::vector<std::string_view> names = Views(WeaponMaterials::bladeNames());
    return names;
}

const std::vector<std::string_view>& ContentLoader::handleMaterials() {
    static const std::vector<std::string_view> names = Views(WeaponMaterials::handleNames());
    return names;
}

const std::vector<std::string_view>& ContentLoader::handleStyles() {
    static const std::vector<std::string_view> names = Views(HandleBuilder::styles());
    return names;
}

const std::vector<std::string_view>& ContentLoader::itemShapes() {
    static const std::vector<std::string_view> names = Views(ItemShapes::names());
    return names;
}

const std::vector<std::string_view>& ContentLoader::itemLooks() {
    static const std::vector<std::string_view> names = Views(ItemMaterials::skinNames());
    return names;
}

const std::vector<std::string_view>& ContentLoader::itemInsides() {
    static const std::vector<std::string_view> names = Views(ItemMaterials::insideNames());
    return names;
}

const std::vector<std::string_view>& ContentLoader::hairStyles() {
    // Spelled out here instead of being taken from another class; string literals live as long as
    // the program, so they need no backing list of strings.
    static const std::vector<std::string_view> names{"short", "long", "bald", "bun", "spiky", "hood"};
    return names;
}

}  // namespace ws
