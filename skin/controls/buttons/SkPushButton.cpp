// The shared button is compiled here once for each kind of button.
#include "skin/controls/buttons/detail/SkPushButtonMessages.h"
#include "skin/controls/buttons/detail/SkPushButtonPainting.h"
#include "skin/controls/buttons/detail/SkPushButtonState.h"

bool ForcePressedLook = false;

template class TSkPushButton<TButton>;
template class TSkPushButton<TBitBtn>;
