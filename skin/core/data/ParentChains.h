#pragma once
// Answers for every section at once that a walk up its parent chain would
// give, each section visited once: a chain of thousands of sections costs
// thousands of steps, not their square.

#include <functional>
#include <vector>

// `parentOf[i]` is section i's parent, -1 for none; `own(i)` is section i's
// own answer, -1 for none. A section's answer is its own, else its
// parent's; a chain that comes back to a section it passed ends there
// without an answer. Answers -1 where none is found.
std::vector<int> ResolveThroughParents(const std::vector<int>& parentOf, const std::function<int(int)>& own);
