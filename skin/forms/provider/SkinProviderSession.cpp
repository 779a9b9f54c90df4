// The end of the desktop session: the question is answered once the fades
// that run have shown their last step, the program's messages running
// meanwhile.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/effects/FadeTimers.h"
#include "skin/core/library/CoreOptions.h"

#include "ui/forms/Application.h"

void TSkinProvider::HandleQueryEndSession(TMessage& message) {
    EndingSession = true;
    // Each message waited for is at most a running fade's next step.
    while (RunningFadeTimers() > 0 && !Application->Terminated()) Application->HandleMessage();
    CallPrevious(message);
}
