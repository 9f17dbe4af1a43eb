/*
 * Named getters and setters pair a fixed key with a default and go through Get and Set, which add
 * the version prefix before calling the active store. On/off values take one more step, through
 * GetFlag and SetFlag, and are stored as 1 or 0.
 */
#include "core/Data.h"

#include <string>

#include "platform/storage/Storage.h"

namespace ws {
namespace {

// Both Get and Set build their keys here, so they cannot disagree; changing the version makes
// earlier entries unreachable and reads fall back to defaults.
std::string Key(std::string_view name) {
    std::string key(Data::version);
    key += '_';
    key += name;
    return key;
}

// Only an exact 1 is true, so a damaged or foreign value falls back to off rather than on.
bool GetFlag(std::string_view name, bool defaultValue) { return Data::Get(name, defaultValue ? 1 : 0) == 1; }
void SetFlag(std::string_view name, bool value) { Data::Set(name, value ? 1 : 0); }

}  // namespace

int Data::Get(std::string_view key, int defaultValue) { return Storage::active().Get(Key(key), defaultValue); }
void Data::Set(std::string_view key, int value) { Storage::active().Set(Key(key), value); }
// Bypasses Key, so the prefix limits nothing; afterwards coins reads 16777215 and sound reads on.
void Data::Clear() { Storage::active().DeleteAll(); }

bool Data::vibro() { return GetFlag("vibro", true); }
void Data::vibro(bool on) { SetFlag("vibro", on); }
bool Data::sound() { return GetFlag("sound", true); }
void Data::sound(bool on) { SetFlag("sound", on); }
bool Data::rated() { return GetFlag("rated", false); }
void Data::rated(bool done) { SetFlag("rated", done); }

int Data::coins() { return Get("coins", 0xFFFFFF); }
void Data::coins(int amount) { Set("coins", amount); }
int Data::round() { return Get("round", 0); }
void Data::round(int index) { Set("round", index); }
// Indices are stored and returned unchecked, so callers must fit them to the content, as Game does
// with Fit.
int Data::set() { return Get("set", 0); }
void Data::set(int index) { Set("set", index); }
int Data::weapon() { return Get("weapon", 0); }
void Data::weapon(int index) { Set("weapon", index); }
int Data::item() { return Get("item", 0); }
void Data::item(int index) { Set("item", index); }
int Data::gift() { return Get("gift", 0); }
void Data::gift(int progress) { Set("gift", progress); }
int Data::giftOpened() { return Get("giftOpened", 0); }
void Data::giftOpened(int count) { Set("giftOpened", count); }

}  // namespace ws
