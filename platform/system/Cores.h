#pragma once
// How many processor cores the program may run on: those the system lets
// this process use (a task set, a container's limit), not those the machine has.

namespace platform {

// At least 1.
int CoresOfThisProcess();

}  // namespace platform
