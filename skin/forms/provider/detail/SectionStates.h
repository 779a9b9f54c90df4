#pragma once
// Which state of a skin section a form's look takes: the second (active)
// one when the form looks active and the section has it, else the first.

#include "skin/core/data/SkinLookups.h"

#include <cstddef>

inline int ActiveLookState(const TSkinContent& skin, int index, bool active) {
    if (!skin.SectionIndexValid(index)) return 0;
    return active && skin.GeneralData[static_cast<std::size_t>(index)].StateCount >= 2 ? 1 : 0;
}
