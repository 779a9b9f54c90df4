#pragma once
// The program's heap on huge pages. Each fresh small page costs a page fault,
// and on the virtual machines the program is measured on a fault costs over
// ten microseconds: a start touches about a thousand of them in the heap
// alone, where huge pages take a few.

namespace platform {

// From the next allocation on, the heap's first blocks lie on memory asked for
// huge pages (as many as a start fills, the rest on small pages): the heap is grown now by a stretch of 16 MiB, the rest of the huge
// page it started in is taken by a block that is never touched, blocks below
// a huge page come from the heap (where the C library's own limit settles
// once such a block is freed), and the top of the heap is kept rather than
// given back below twice the stretch. Once per process, as early as may be;
// does nothing where the heap is not the C library's (a sanitizer's
// allocator) or does not grow in place.
void PutHeapOnHugePages();

}  // namespace platform
