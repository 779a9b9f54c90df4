/*
 * Picks the widest vector path the build and the running processor both offer.
 */
#include "viewer/log/RecordLaneSet.h"

RecordLaneSet WidestRecordLaneSet() {
#if defined(__SSE2__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? RecordLaneSet::Avx2 : RecordLaneSet::Sse2;
#else
    return RecordLaneSet::Scalar;
#endif
}
