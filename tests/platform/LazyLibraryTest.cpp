/*
 * Opens the C maths library by name and calls a function found in it, then checks that an unknown
 * entry or library yields null or false.
 */
#include "platform/system/LazyLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LazyLibraryTest, EntriesComeFromTheNamedLibraryAndAMissingOneGivesNone) {
    platform::LazyLibrary maths("libm.so.6");
    using Cosine = double (*)(double);
    auto cosine = reinterpret_cast<Cosine>(maths.Entry("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
    EXPECT_EQ(maths.Entry("no_such_entry_here"), nullptr);

    // Asking for an entry after the failed open is allowed and gives null.
    platform::LazyLibrary missing("libno-such-library.so.9");
    EXPECT_FALSE(missing.Open());
    EXPECT_EQ(missing.Entry("cos"), nullptr);
    EXPECT_FALSE(missing.Open()) << "a failed open is not retried into success";
}

}  // namespace
