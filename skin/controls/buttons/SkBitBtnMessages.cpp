/*
 * Handles the two window messages the bit button treats in its own way while skinned, a caption
 * change and a keyboard-cue update.
 */
#include "skin/controls/buttons/SkBitBtn.h"

#include "skin/controls/buttons/NoRedraw.h"

bool TSkBitBtn::OwnSkinnedMessage(TMessage& m) {
    switch (m.Msg) {
        case platform::WM_SETTEXT:
            // The caption changes without the plain button showing through.
            if (!Visible()) return false;
            StopFade();
            {
                const TNoRedraw quiet(Handle());
                CallInherited(m);
            }
            // Stands outside the guard's block, so the repaint is asked for once the guard is
            // gone.
            Changed();
            return true;
        case platform::WM_UPDATEUISTATE:
            if (!Visible() && !Designing(*this)) return false;
            m.Result = 0;
            return true;
        default: return false;
    }
}
