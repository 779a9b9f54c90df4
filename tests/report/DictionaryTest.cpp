// Short names of prepared objects: the numbers kept per prefix give, step by
// step, the very names that asking the dictionary name by name gives, also
// after names read from a file that skip, repeat or only look like numbers.

#include "report/prepared/Dictionary.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The search written out against a plain set of names.
std::string AskingNameByName(std::set<std::string>& names, const std::string& prefix) {
    // The probe halves down through 10000, 5000, 2500 and so on to 9, 4, 2, 1 and stops at the
    // first number in use, or at 1. From there it walks up to the first free number, so the result
    // need not be the lowest free one: with m1, m2, m4, m5 and m7 taken the probe stops at 4 and
    // the walk ends at m6, while m3 is still free.
    int n = 10000;
    while (n > 1 && !names.count(prefix + std::to_string(n))) n /= 2;
    while (names.count(prefix + std::to_string(n))) ++n;
    // The new name goes into the set, so the next request for the prefix counts it as taken, just
    // as the dictionary has to.
    std::string name = prefix + std::to_string(n);
    names.insert(name);
    return name;
}

// One step: a name read from a file (added as it is), or a new unique name.
struct Step {
    // Decides the kind of step: when it is empty the step asks for a unique name. The prefix
    // itself may therefore be empty, but an empty name cannot be given as one read from a file.
    std::string readName;
    std::string uniquePrefix;
};

// Runs the same steps through the dictionary and the plain set. A failed ASSERT leaves just this
// helper, so the caller still goes on to its next case.
void ExpectSameNames(const std::vector<Step>& steps, const std::string& what) {
    TrpDictionary dictionary;
    std::set<std::string> names;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (!step.readName.empty()) {
            dictionary.Add(step.readName, "", nullptr);
            names.insert(step.readName);
        } else {
            // Both sides add the name they return, and the macro evaluates each side once. The
            // steps end at the first difference, because from there on the two hold different
            // names and later results could not be compared.
            ASSERT_EQ(dictionary.AddUnique(step.uniquePrefix, "", nullptr), AskingNameByName(names, step.uniquePrefix))
                << what << ", step " << i;
        }
    }
    // A std::set holds a repeated name once and runs in string order, so m10 comes before m2, and
    // Names() has to match that order too.
    EXPECT_EQ(dictionary.Names(), std::vector<std::string>(names.begin(), names.end())) << what;
}

std::vector<Step> Unique(const std::string& prefix, int count) {
    return std::vector<Step>(static_cast<std::size_t>(count), Step{"", prefix});
}

std::vector<Step> ReadSteps(std::initializer_list<const char*> names) {
    std::vector<Step> steps;
    for (const char* name : names) steps.push_back({name, ""});
    return steps;
}

// Both ends are included; a first number above the last gives no steps.
std::vector<Step> ReadNumbered(const std::string& prefix, int first, int last) {
    std::vector<Step> steps;
    for (int n = first; n <= last; ++n) steps.push_back({prefix + std::to_string(n), ""});
    return steps;
}

std::vector<Step> Joined(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(DictionaryTest, UniqueNamesAreThoseAskingNameByNameGives) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // In the case across the first probe, 1 to 9990 are taken, so the probe stops at 5000 and
    // walks up to 9991. The tenth new name is m10000; after it the very first probe hits, and the
    // search goes on from 10001.
    const std::vector<Case> cases = {
        {"one prefix", Unique("m", 700)},
        {"one prefix across the first probe", Joined({ReadNumbered("m", 1, 9990), Unique("m", 20)})},
        {"prefixes taking turns", Joined({Unique("m", 3), Unique("b", 2), Unique("m", 3), Unique("s", 1), Unique("b", 4)})},
        {"an empty prefix and a prefix that is a name of another",
         Joined({Unique("", 12), Unique("m", 12), Unique("m1", 5), Unique("", 3), Unique("m", 3)})},
        {"read names at the probes and beside them",
         Joined({ReadSteps({"m10000", "m5000", "m4999", "m5002", "m2"}), Unique("m", 6), ReadSteps({"m5001", "m1"}), Unique("m", 4)})},
        {"read names that only look like numbers",
         Joined({ReadSteps({"m007", "m0", "m-3", "m+4", "m 5", "mx", "m", "m1x", "m99999999999", "m2147483647"}),
                 Unique("m", 8)})},
        {"read names filling a gap between runs",
         Joined({ReadSteps({"m1", "m2", "m4", "m5", "m7"}), Unique("m", 1), ReadSteps({"m3", "m6", "m3"}), Unique("m", 3)})},
        {"a name read twice after its prefix was asked", Joined({Unique("m", 2), ReadSteps({"m3", "m3", "m2"}), Unique("m", 2)})},
    };
    for (const Case& c : cases) ExpectSameNames(c.steps, c.what);

    // The seed is constant, so a failing round comes up again on the next run of the same build.
    std::mt19937 random(119);
    for (int round = 0; round < 20; ++round) {
        std::vector<Step> steps;
        // The prefixes overlap on purpose: m12 is number 12 for the prefix m and number 2 for the
        // prefix m1, so a name made for one prefix takes a number from another.
        const std::vector<std::string> prefixes = {"m", "b", "", "m1"};
        for (int i = 0; i < 600; ++i) {
            if (random() % 4 == 0) {
                const int near[] = {1, 2, 4, 9, 19, 39, 78, 156, 312, 625, 1250, 2500, 5000, 10000};
                // The numbers lie within two of a probe, from -1 up to 10002, so names such as m0
                // and m-1, which the search never asks for, are mixed in as well.
                const int n = near[random() % std::size(near)] + static_cast<int>(random() % 5) - 2;
                steps.push_back({prefixes[random() % prefixes.size()] + std::to_string(n), ""});
            } else {
                steps.push_back({"", prefixes[random() % prefixes.size()]});
            }
        }
        ExpectSameNames(steps, "scattered, round " + std::to_string(round));
    }
}

TEST(DictionaryTest, AClearedDictionaryNamesFromOneAgain) {
    TrpDictionary dictionary;
    for (int i = 0; i < 5; ++i) dictionary.AddUnique("m", "", nullptr);
    dictionary.Clear();
    EXPECT_FALSE(dictionary.Contains("m3"));
    // With m1 to m5 forgotten the search ends at 1 again. A number kept for the prefix beyond
    // Clear would show here as m6.
    EXPECT_EQ(dictionary.AddUnique("m", "Page0.Memo1", nullptr), "m1");
    EXPECT_EQ(dictionary.SourceNameOf("m1"), "Page0.Memo1");
}

}  // namespace
