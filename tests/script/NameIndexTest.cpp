#include "script/component/NameIndex.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace {

struct Named {
    std::string key;
};

}  // namespace

TEST(NameIndexTest, EveryKeyLeftIsFoundAfterOthersAreErasedFromItsRun) {
    // Enough keys for the slots to grow several times and for runs of
    // neighbouring slots to form, so that erasing moves entries back.
    constexpr int kKeys = 5000;
    std::list<Named> entries;
    TscNameIndex<Named> index;
    for (int i = 0; i < kKeys; ++i) EXPECT_EQ(index.Put(&entries.emplace_back(Named{"K" + std::to_string(i)})), nullptr);
    int i = 0;
    for (const Named& entry : entries)
        if (i++ % 3 == 0) index.Erase(entry.key);
    i = 0;
    for (const Named& entry : entries) {
        const bool erased = i++ % 3 == 0;
        EXPECT_EQ(index.Find(entry.key), erased ? nullptr : &entry) << entry.key;
    }
    EXPECT_EQ(index.Find("K" + std::to_string(kKeys)), nullptr);
}

TEST(NameIndexTest, PutReplacesTheEntryOfTheSameKeyAndGivesItBack) {
    Named first{"SPEED"}, second{"SPEED"}, other{"ALT"};
    TscNameIndex<Named> index;
    EXPECT_EQ(index.Find("SPEED"), nullptr) << "an empty index";
    EXPECT_EQ(index.Put(&first), nullptr);
    EXPECT_EQ(index.Put(&other), nullptr);
    EXPECT_EQ(index.Put(&second), &first);
    EXPECT_EQ(index.Find("SPEED"), &second);
    index.Replace(&first);
    EXPECT_EQ(index.Find("SPEED"), &first);
    index.Erase("SPEED");
    index.Erase("SPEED");  // twice: nothing left to take
    EXPECT_EQ(index.Find("SPEED"), nullptr);
    EXPECT_EQ(index.Find("ALT"), &other);
}

TEST(NameIndexTest, ClearForgetsEveryKeyAndTheIndexFillsAgain) {
    Named first{"SPEED"}, other{"ALT"};
    TscNameIndex<Named> index;
    index.Put(&first);
    index.Put(&other);
    index.Clear();
    EXPECT_EQ(index.Find("SPEED"), nullptr);
    EXPECT_EQ(index.Find("ALT"), nullptr);
    EXPECT_EQ(index.Put(&other), nullptr) << "a key cleared is new again";
    EXPECT_EQ(index.Find("ALT"), &other);
    EXPECT_EQ(index.Find("SPEED"), nullptr);
}
