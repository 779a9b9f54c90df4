#include "platform/system/Cores.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace {

// The count follows the task set the process is given, not the machine.
TEST(Cores, CountsThoseTheTaskSetAllows) {
    cpu_set_t given;
    ASSERT_EQ(sched_getaffinity(0, sizeof(given), &given), 0);
    EXPECT_EQ(platform::CoresOfThisProcess(), CPU_COUNT(&given));
    int first = 0;
    while (!CPU_ISSET(first, &given)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const int onOne = platform::CoresOfThisProcess();
    ASSERT_EQ(sched_setaffinity(0, sizeof(given), &given), 0);
    EXPECT_EQ(onOne, 1);
}

}  // namespace
