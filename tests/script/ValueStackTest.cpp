// The script engine's value stack: values keep their places while they are
// on it, however much is pushed above them, and runs made room for stay side
// by side; marks take everything above them off, across blocks too.
#include "script/core/ValueStack.h"
#include "script/core/ValueStackMark.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Long enough to live on the heap: a value lost or freed twice shows.
std::string TextNumber(int n) {
    return "value number " + std::to_string(n) + " of the stack, long enough for the heap";
}

struct Pushed {
    Variant* at;
    int number;
};

void ExpectInPlace(const std::vector<Pushed>& pushed, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(pushed[i].at->AsString(), TextNumber(pushed[i].number)) << i;
}

}  // namespace

TEST(ValueStackTest, ValuesKeepTheirPlacesAndRunsStaySideBySide) {
    struct Case {
        const char* name;
        int before;  // values pushed one by one first
        int run;     // then a run made room for at once
        int above;   // then values pushed above, taken off by a mark
    };
    const Case cases[] = {
        {"within the first block", 10, 3, 20},
        {"a run that would cross the first block's end", 250, 20, 5},
        {"pushes above that go on into further blocks", 5, 2, 2000},
        {"a run larger than a whole block", 100, 700, 300},
        {"every value one by one across blocks", 1500, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TscValueStack stack;
        std::vector<Pushed> pushed;
        int number = 0;
        for (int i = 0; i < c.before; ++i, ++number) pushed.push_back({&stack.Push(TextNumber(number)), number});
        stack.Reserve(static_cast<std::size_t>(c.run));
        Variant* const run = stack.Top();
        for (int i = 0; i < c.run; ++i, ++number) {
            stack.PushReserved(Variant(TextNumber(number)));
            EXPECT_EQ(stack.Top(), run + i + 1);
            pushed.push_back({run + i, number});
        }
        const std::size_t kept = pushed.size();
        {
            const TscValueStackMark mark(stack);
            for (int i = 0; i < c.above; ++i, ++number) pushed.push_back({&stack.Push(TextNumber(number)), number});
            ExpectInPlace(pushed, pushed.size());
        }
        EXPECT_EQ(stack.Top(), run + c.run);
        ExpectInPlace(pushed, kept);
        // Taken off to below the run and pushed again: the same places serve.
        stack.PopTo(run);
        EXPECT_EQ(stack.Top(), run);
        ExpectInPlace(pushed, static_cast<std::size_t>(c.before));
        EXPECT_EQ(&stack.Push(Variant(7)), run);
    }
}

TEST(ValueStackTest, MarksNestAcrossBlocks) {
    TscValueStack stack;
    // A mark made on a stack that never held a value (the null place)
    // takes off everything, and the first block serves again.
    const Variant* const bottom = &stack.Push(TextNumber(-1));
    stack.PopTo(nullptr);
    EXPECT_EQ(&stack.Push(TextNumber(-1)), bottom);
    std::vector<Variant*> marks;
    std::vector<Pushed> pushed;
    // Each level pushes more than the last, so the levels end in different blocks.
    for (int level = 0; level < 6; ++level) {
        marks.push_back(stack.Top());
        for (int i = 0; i < 60 * (level + 1); ++i) {
            const int number = level * 1000 + i;
            pushed.push_back({&stack.Push(TextNumber(number)), number});
        }
    }
    for (int level = 5; level >= 0; --level) {
        stack.PopTo(marks[static_cast<std::size_t>(level)]);
        EXPECT_EQ(stack.Top(), marks[static_cast<std::size_t>(level)]);
        std::size_t below = 0;
        for (int l = 0; l < level; ++l) below += static_cast<std::size_t>(60 * (l + 1));
        ExpectInPlace(pushed, below);
    }
}
