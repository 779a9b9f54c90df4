#pragma once
// The lane sets a decoder can be made to decode with on this processor and
// build, so that a test can run each of them and not only the widest.

#include "viewer/log/PagedLogDecoder.h"

#include <string>
#include <vector>

inline std::vector<RecordLaneSet> RecordLaneSetsHere() {
    std::vector<RecordLaneSet> sets;
    FlightTables tables;
    PagedLogDecoder decoder(tables);
    for (RecordLaneSet lanes : {RecordLaneSet::Scalar, RecordLaneSet::Sse2, RecordLaneSet::Avx2}) {
        decoder.DecodeWith(lanes);
        if (decoder.DecodesWith() == lanes) sets.push_back(lanes);
    }
    return sets;
}

inline std::string NameOf(RecordLaneSet lanes) {
    switch (lanes) {
    case RecordLaneSet::Scalar:
        return "scalar";
    case RecordLaneSet::Sse2:
        return "SSE2";
    case RecordLaneSet::Avx2:
        return "AVX2";
    }
    return "?";
}
