/*
 * Checks the saved settings and progress values from both sides: what Data writes is read from the
 * raw store, and raw values are read back through Data. Two tables pair a key with a property's
 * getter, its setter and the value an empty store yields, so shared tests can loop over them. The
 * active store is global, which is why the fixture resets it before and after a test.
 */
#include "core/Data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/storage/MemoryStore.h"
#include "platform/storage/Storage.h"

namespace ws {
namespace {

struct Flag {
    const char* key;
    bool (*read)();
    void (*write)(bool);
    bool fresh;
};

struct Number {
    const char* key;
    int (*read)();
    void (*write)(int);
    int fresh;
};

// Getter and setter share one overloaded name; the pointer types of the struct's members pick the
// right overload for each column.
const std::vector<Flag> Flags = {
    {"vibro", &Data::vibro, &Data::vibro, true},
    {"sound", &Data::sound, &Data::sound, true},
    {"rated", &Data::rated, &Data::rated, false},
};

const std::vector<Number> Numbers = {
    {"coins", &Data::coins, &Data::coins, 16777215}, {"round", &Data::round, &Data::round, 0},
    {"set", &Data::set, &Data::set, 0},              {"weapon", &Data::weapon, &Data::weapon, 0},
    {"item", &Data::item, &Data::item, 0},           {"gift", &Data::gift, &Data::gift, 0},
    {"giftOpened", &Data::giftOpened, &Data::giftOpened, 0},
};

// Asks for the active store at each use, because a test may install another one; a reference kept
// across that call would not follow the change.
KeyValueStore& store() { return Storage::active(); }

class DataTest : public testing::Test {
protected:
    DataTest() { Storage::Reset(); }
    ~DataTest() override { Storage::Reset(); }
};

TEST_F(DataTest, AFreshStoreReadsTheDefaults) {
    for (const Flag& flag : Flags) EXPECT_EQ(flag.read(), flag.fresh) << flag.key;
    for (const Number& number : Numbers) EXPECT_EQ(number.read(), number.fresh) << number.key;
    EXPECT_EQ(Data::Get("weapon_0_3", -1), -1);
}

// Every property written before any is read back, so two properties sharing a key would show.
TEST_F(DataTest, EveryPropertyRoundTripsUnderItsOwnVersionedKey) {
    for (const Flag& flag : Flags) flag.write(!flag.fresh);
    // The seven numbers get -1000 to -1006, distinct from one another and from the defaults, so a
    // shared key or a setter that does nothing shows up.
    for (size_t i = 0; i < Numbers.size(); ++i) Numbers[i].write(-1000 - static_cast<int>(i));

    for (const Flag& flag : Flags) {
        EXPECT_EQ(flag.read(), !flag.fresh) << flag.key;
        // A flag that starts true was written false and must be stored as 0, the others as 1. The
        // fallback -1 tells a missing key from a stored 0.
        EXPECT_EQ(store().Get(std::string("1.12_") + flag.key, -1), flag.fresh ? 0 : 1) << flag.key;
        flag.write(flag.fresh);
        EXPECT_EQ(flag.read(), flag.fresh) << flag.key;
    }
    for (size_t i = 0; i < Numbers.size(); ++i) {
        EXPECT_EQ(Numbers[i].read(), -1000 - static_cast<int>(i)) << Numbers[i].key;
        EXPECT_EQ(store().Get(std::string("1.12_") + Numbers[i].key, 0), -1000 - static_cast<int>(i)) << Numbers[i].key;
    }

    Data::Set("weapon_0_3", 2);
    EXPECT_EQ(store().Get("1.12_weapon_0_3", -1), 2);
    EXPECT_EQ(Data::Get("weapon_0_3", -1), 2);
}

TEST_F(DataTest, AFlagIsTrueOnlyWhenStoredAsOne) {
    for (const Flag& flag : Flags) {
        // 257 has a low byte of 1, so a value cut down to eight bits would wrongly read as true.
        for (const int stored : {2, -1, 0, 256 + 1}) {
            store().Set(std::string("1.12_") + flag.key, stored);
            EXPECT_FALSE(flag.read()) << flag.key << " stored as " << stored;
        }
        store().Set(std::string("1.12_") + flag.key, 1);
        EXPECT_TRUE(flag.read()) << flag.key;
    }
}

TEST_F(DataTest, ReadsGoToTheStoreEachTime) {
    EXPECT_EQ(Data::coins(), 16777215);
    store().Set("1.12_coins", 42);
    EXPECT_EQ(Data::coins(), 42);

    // The new store is empty, so the default must return; a copy of 42 held inside Data would show
    // here.
    Storage::use(std::make_unique<MemoryStore>());
    EXPECT_EQ(Data::coins(), 16777215);
    Data::coins(5);
    EXPECT_EQ(store().Get("1.12_coins", -1), 5);
}

TEST_F(DataTest, ValuesOfOtherVersionsAreLeftAloneAndNeverRead) {
    // Near misses of "1.12_coins": an older version, no version, a missing underscore and a
    // shortened version number.
    for (const char* key : {"1.11_coins", "coins", "1.12coins", "1.1_coins"}) store().Set(key, 5);
    store().Set("1.11_vibro", 0);
    store().Set("1.11_weapon_0_3", 4);

    EXPECT_EQ(Data::coins(), 16777215);
    EXPECT_TRUE(Data::vibro());
    EXPECT_EQ(Data::Get("weapon_0_3", -1), -1);

    Data::coins(9);
    EXPECT_EQ(store().Get("1.11_coins", -1), 5);
}

TEST_F(DataTest, ClearRemovesValuesOfEveryVersionAndNone) {
    Data::coins(3);
    Data::rated(true);
    Data::Set("item_5", 1);
    store().Set("1.11_coins", 5);
    store().Set("unversioned", 6);

    Data::Clear();

    // Asks the raw store, since reading through Data would give the default and hide foreign keys
    // left behind.
    for (const char* key : {"1.12_coins", "1.12_rated", "1.12_item_5", "1.11_coins", "unversioned"}) {
        EXPECT_FALSE(store().Has(key)) << key;
    }
    EXPECT_EQ(Data::coins(), 16777215);
    EXPECT_FALSE(Data::rated());
}

}  // namespace
}  // namespace ws
