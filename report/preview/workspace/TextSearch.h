#pragma once
// What the last text search looked for and found, shared by every page
// area of the program: the next search goes on after the last hit.

#include "ui/core/Types.h"

#include <string>

struct TrpTextSearch {
    std::string Text;
    bool CaseSensitive = false;
    bool Hit = false;
    // The number of the last text record that matched; -1 for none.
    int LastRecord = -1;
    int RecordCounter = 0;
    // The matching text's cell on its page, at zoom 1.
    TRect HitRect;

    void Reset() {
        Hit = false;
        LastRecord = -1;
        RecordCounter = 0;
        HitRect = {};
    }
};

TrpTextSearch& rpTextSearch();
