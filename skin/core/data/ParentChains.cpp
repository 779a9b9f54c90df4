/*
 * Walks up from each section in turn and stores the result for every section passed, so later
 * walks stop at the first one already answered.
 */
#include "skin/core/data/ParentChains.h"

std::vector<int> ResolveThroughParents(const std::vector<int>& parentOf, const std::function<int(int)>& own) {
    // Must differ from -1, which is a finished answer of "none" and also stops a later walk.
    constexpr int kUnknown = -2;
    const int count = static_cast<int>(parentOf.size());
    std::vector<int> answers(parentOf.size(), kUnknown);
    std::vector<bool> onWalk(parentOf.size(), false);
    std::vector<int> walk;
    for (int start = 0; start < count; ++start) {
        int answer = -1;
        for (int s = start; s >= 0 && s < count; s = parentOf[std::size_t(s)]) {
            if (answers[std::size_t(s)] != kUnknown) {
                answer = answers[std::size_t(s)];
                break;
            }
            if (onWalk[std::size_t(s)]) break;  // back at a section of this walk
            answer = own(s);
            if (answer >= 0) {
                answers[std::size_t(s)] = answer;
                break;
            }
            onWalk[std::size_t(s)] = true;
            walk.push_back(s);
        }
        // With parents {1, 2, -1} and only section 2 answering, with 7, the walk from 0 passes 0
        // and 1 and stores 7 for all three; the starts at 1 and 2 just read it.
        for (int s : walk) {
            answers[std::size_t(s)] = answer;
            onWalk[std::size_t(s)] = false;
        }
        walk.clear();
    }
    return answers;
}
