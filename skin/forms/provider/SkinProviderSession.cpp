// The end of the desktop session: fades stop where they are instead of
// being waited for, so the answer comes at once and no message runs
// inside the question.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/effects/FadeTimers.h"
#include "skin/core/library/CoreOptions.h"

void TSkinProvider::HandleQueryEndSession(TMessage& message) {
    EndingSession = true;
    // A fade that never finishes would hold a wait for it for ever.
    FadingSuspended = true;
    CallPrevious(message);
}
