/*
 * Checks an index that finds entry numbers by key while the entries stay in a vector owned by the
 * caller. Put takes a number, so the entry must already be in the vector when it is called. It
 * returns the number that held the same key before, or kNone for a new key. The tests cover
 * erasing among many keys, replacing, and clearing followed by refilling.
 */
#include "script/component/NameIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Named {
    std::string key;
};
using Index = TscNameIndex<std::vector<Named>>;

}  // namespace

TEST(NameIndexTest, EveryKeyLeftIsFoundAfterOthersAreErasedFromItsRun) {
    // Enough keys for the slots to grow several times and for runs of
    // neighbouring slots to form, so that erasing moves entries back.
    constexpr Index::Number kKeys = 5000;
    std::vector<Named> entries;
    Index index(entries);
    for (Index::Number i = 0; i < kKeys; ++i) {
        // The entry goes in first, because Put is given only its number. The vector may move its
        // elements as it grows, so the index must not depend on their addresses.
        entries.push_back(Named{"K" + std::to_string(i)});
        EXPECT_EQ(index.Put(i), Index::kNone);
    }
    // Takes out 0, 3, 6 and so on up to 4998. The entries stay in the vector; only the index
    // forgets them.
    for (Index::Number i = 0; i < kKeys; i += 3) index.Erase(entries[i].key);
    for (Index::Number i = 0; i < kKeys; ++i) {
        const bool erased = i % 3 == 0;
        // Number 3 must now be missing while 4 is still found as 4, even if erasing moved it.
        EXPECT_EQ(index.Find(entries[i].key), erased ? Index::kNone : i) << entries[i].key;
    }
    EXPECT_EQ(index.Find("K" + std::to_string(kKeys)), Index::kNone);
}

TEST(NameIndexTest, PutReplacesTheEntryOfTheSameKeyAndGivesItBack) {
    // Numbers 0 and 2 have equal keys, so they compete for one place.
    const std::vector<Named> entries{{"SPEED"}, {"ALT"}, {"SPEED"}};
    constexpr Index::Number kFirst = 0, kOther = 1, kSecond = 2;
    Index index(entries);
    EXPECT_EQ(index.Find("SPEED"), Index::kNone) << "an empty index";
    EXPECT_EQ(index.Put(kFirst), Index::kNone);
    EXPECT_EQ(index.Put(kOther), Index::kNone);
    EXPECT_EQ(index.Put(kSecond), kFirst);
    EXPECT_EQ(index.Find("SPEED"), kSecond);
    // Points the key back at the first entry without reporting the one it displaces.
    index.Replace(kFirst);
    EXPECT_EQ(index.Find("SPEED"), kFirst);
    index.Erase("SPEED");
    index.Erase("SPEED");  // twice: nothing left to take
    EXPECT_EQ(index.Find("SPEED"), Index::kNone);
    EXPECT_EQ(index.Find("ALT"), kOther);
}

TEST(NameIndexTest, ClearForgetsEveryKeyAndTheIndexFillsAgain) {
    const std::vector<Named> entries{{"SPEED"}, {"ALT"}};
    constexpr Index::Number kFirst = 0, kOther = 1;
    Index index(entries);
    index.Put(kFirst);
    index.Put(kOther);
    index.Clear();
    EXPECT_EQ(index.Find("SPEED"), Index::kNone);
    EXPECT_EQ(index.Find("ALT"), Index::kNone);
    EXPECT_EQ(index.Put(kOther), Index::kNone) << "a key cleared is new again";
    EXPECT_EQ(index.Find("ALT"), kOther);
    EXPECT_EQ(index.Find("SPEED"), Index::kNone);
}
