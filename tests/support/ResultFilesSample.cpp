// A test program with one suite of each outcome, run by CheckResultFiles.cmake
// to see that the suite files tell each test by name and never pass a suite
// that failed or died.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(SampleAllPass, First) { EXPECT_EQ(2, 1 + 1); }
TEST(SampleAllPass, Second) { EXPECT_TRUE(true); }

TEST(SampleOneFails, Passes) { EXPECT_EQ(4, 2 * 2); }
TEST(SampleOneFails, Fails) { EXPECT_EQ(1, 2) << "the sample's own failure"; }
TEST(SampleOneFails, PassesAfter) { EXPECT_LT(1, 2); }

TEST(SampleAllSkipped, Skips) { GTEST_SKIP() << "nothing to do here"; }

TEST(SampleAllDisabled, DISABLED_NeverRuns) { FAIL(); }

TEST(SampleDies, Passes) { EXPECT_EQ(3, 1 + 2); }
TEST(SampleDies, Aborts) { std::abort(); }
