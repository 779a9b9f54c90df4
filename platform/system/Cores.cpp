/*
 * Counts the cores in the scheduler's affinity mask and answers 1 when that fails.
 */
#include "platform/system/Cores.h"

#include <sched.h>

namespace platform {

int CoresOfThisProcess() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0) return 1;
    const int count = CPU_COUNT(&cores);
    return count > 0 ? count : 1;
}

}  // namespace platform
