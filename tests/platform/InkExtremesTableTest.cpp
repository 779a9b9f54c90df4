/*
 * Checks the table against a plain std::map that receives the same writes. RandomKey draws keys
 * from small pools so that keys recur, Append and Put fill the table, Find is compared step by
 * step, and Listed walks the finished table through ForEach for a comparison of the whole
 * contents. The random engine is seeded per case, so a failing case can be repeated from the seed
 * in its trace.
 */
#include "platform/text/detail/InkExtremesTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

const std::vector<std::string> kPaths{"/fonts/b/Sans.ttf", "/fonts/a/Serif-Bold.ttf", "/fonts/c/Mono.ttc"};
// Sizes that differ only far below the decimal point must stay apart.
const std::vector<double> kSizes{8.0, 11.25, 14.327935222672064, 14.327935222672066, 72.5};

// The pools allow 3 * 2 * 5 * 5 * 2 = 300 different keys, so 600 appended lines are bound to
// repeat some and exercise replacement.
InkExtremesKey RandomKey(std::mt19937& random) {
    // The distribution includes both ends, hence count - 1; a count of zero would wrap around, so
    // the pools must not be empty.
    auto pick = [&random](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    return InkExtremesKey{kPaths[pick(kPaths.size())], static_cast<long>(pick(2)), kSizes[pick(kSizes.size())],
                          kSizes[pick(kSizes.size())], pick(2) ? 8 : 131080};
}

std::map<InkExtremesKey, std::pair<int, int>> Listed(InkExtremesTable& table) {
    std::map<InkExtremesKey, std::pair<int, int>> listed;
    std::string lastPath;
    std::vector<std::string> pathsSeen;
    table.ForEach([&](const InkExtremesKey& key, std::pair<int, int> extremes) {
        EXPECT_TRUE(listed.emplace(key, extremes).second) << "listed twice: " << key.path << " " << key.emX;
        // A file's entries come together.
        if (key.path != lastPath) {
            // The path has just changed, so finding it among those already seen means its entries
            // were split by another file's.
            EXPECT_EQ(std::find(pathsSeen.begin(), pathsSeen.end(), key.path), pathsSeen.end()) << key.path;
            pathsSeen.push_back(key.path);
            lastPath = key.path;
        }
    });
    return listed;
}

// A file's lines read in (appended, a later line for a key replacing an
// earlier one), then answers looked up and remembered in turn: the table
// answers as a map of whole keys does, for keys that differ in any one part.
TEST(InkExtremesTable, AnswersAsAMapOfWholeKeysWould) {
    struct Case {
        unsigned seed;
        int appended;
        int steps;
    };
    // Seed 1 starts from an empty table, and seed 2 lists appended lines without a single Find
    // before.
    const Case cases[] = {{1, 0, 200}, {2, 150, 0}, {3, 150, 300}, {4, 600, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        std::mt19937 random(c.seed);
        InkExtremesTable table;
        std::map<InkExtremesKey, std::pair<int, int>> expected;
        int value = 0;
        for (int i = 0; i < c.appended; ++i) {
            const InkExtremesKey key = RandomKey(random);
            // Counting up gives each write its own value, so an answer left over from an earlier
            // write shows as a mismatch.
            ++value;
            table.Append(key, {value, -value});
            expected.insert_or_assign(key, std::make_pair(value, -value));
        }
        for (int i = 0; i < c.steps; ++i) {
            const InkExtremesKey key = RandomKey(random);
            const auto known = expected.find(key);
            const auto found = table.Find(key);
            // Has to be fatal: past this point a found answer implies that known is not end() and
            // may be dereferenced.
            ASSERT_EQ(found.has_value(), known != expected.end()) << key.path << " " << key.emX << " " << key.emY;
            if (found) {
                EXPECT_EQ(*found, known->second);
            }
            if (random() % 2) {
                ++value;
                table.Put(key, {value, -value});
                expected.insert_or_assign(key, std::make_pair(value, -value));
            }
        }
        EXPECT_EQ(Listed(table), expected);
    }
}

TEST(InkExtremesTable, AnUnknownFileFindsNothing) {
    InkExtremesTable table;
    EXPECT_FALSE(table.Find(InkExtremesKey{kPaths[0], 0, 8, 8, 8}));
    table.Put(InkExtremesKey{kPaths[0], 0, 8, 8, 8}, {7, 2});
    EXPECT_FALSE(table.Find(InkExtremesKey{kPaths[1], 0, 8, 8, 8}));
    EXPECT_EQ(table.Find(InkExtremesKey{kPaths[0], 0, 8, 8, 8}), std::make_pair(7, 2));
}

}  // namespace
}  // namespace platform
