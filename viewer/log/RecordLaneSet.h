#pragma once
// How wide the vector registers are that records are worked on in, chosen
// at run time: the decoder, the chart's smoothing and the event markers each
// have a path per lane set, and tests force each one.

// One value at a time where the processor has no vector registers, SSE2's
// 128 bits, or AVX2's 256.
enum class RecordLaneSet { Scalar, Sse2, Avx2 };

// The widest the processor and the build have.
RecordLaneSet WidestRecordLaneSet();
