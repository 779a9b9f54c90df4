/*
 * Makes the cached image of the skinned edit and brings it to the window or a print DC.
 * RebuildCache hands the work to the shared edit cache code, which calls back into DrawTextToCache
 * for the text. PaintWindowFromCache copies the whole image and PaintFrameFromCache only the
 * border strips. Both respect DeferPaint, and a rebuild that fails sets it again.
 */
#include "skin/controls/edits/SkEdit.h"

#include "skin/core/ctrlutils/ControlWindowDC.h"
#include "skin/controls/edits/SkinnedEditCache.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/utils/SkinRects.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/text/Utf8Text.h"
#include "platform/window/Painting.h"

#include <optional>

namespace {

constexpr unsigned kEditTextFormat = platform::DT_SINGLELINE | platform::DT_NOPREFIX;

}  // namespace

bool TSkEdit::RebuildCache() {
    // 1 for hot, 0 for normal, used for the frame and the background alike; the text asks
    // InHotState itself, so all three agree.
    const int state = SkinData()->InHotState() ? 1 : 0;
    return RebuildSkinnedEditCache(*this, *SkinData(), DisabledKind(), state, state, [this] { DrawTextToCache(); });
}

void TSkEdit::DrawTextToCache() {
    TCanvas& canvas = *SkinData()->CacheBitmap->Canvas();
    canvas.SetFont(Font());
    const std::u32string shown = ShownText();
    if (shown.empty()) return;
    // With an inset of 2, an edit 100 by 21 gets the text area (3, 3, 97, 19): one pixel more than
    // the inset on the left, top and right, but not at the bottom. Without an inset the text has
    // the whole edit.
    const int inset = SkinnedEditTextInset(*this);
    TRect area = inset > 0 ? TRect(inset + 1, inset + 1, Width() - inset - 1, Height() - inset)
                           : TRect(0, 0, Width(), Height());
    unsigned format = kEditTextFormat;
    if (UseRightToLeftReading()) {
        // Read from the right edge, one pixel in from it.
        format |= platform::DT_RTLREADING | platform::DT_RIGHT;
        area.Right -= 1;
    }
    DrawControlText(canvas, platform::EncodeUtf8(shown), true, SkinData()->InHotState(), *SkinData(), format, area);
}

void TSkEdit::ClipChildWindows(platform::HDC dc) { ExcludeEditChildren(*this, dc, false); }

void TSkEdit::PaintWindowFromCache(platform::HDC dc) {
    PaintSkinnedEditFromCache(*this, *SkinData(), dc,
                              {false, true, [this] { return RebuildCache(); },
                               [this](platform::HDC target) { ClipChildWindows(target); }});
}

void TSkEdit::PaintFrameFromCache() {
    TSkCtrlSkinData& data = *SkinData();
    if (PaintingHeld()) return;
    data.DeferPaint = data.CalcDeferPaint();
    if (data.DeferPaint) return;
    TControlWindowDC dc(Handle());
    // The rebuild fails only while the parent's background is not ready. The frame is then left as
    // it is and marked as put off, rather than copied from an outdated image.
    if (data.BgDirty && !RebuildCache()) {
        data.DeferPaint = true;
        return;
    }
    PaintBorderCorners(data, 0, kAllCornerSet);
    // Only the strips along the edges are copied, so the client, where the standard edit may be
    // showing text and caret, stays untouched.
    CopyBorderStrips(dc.Handle(), {0, 0}, SkinnedEditStripWidth(*this), data.CacheBitmap->Canvas()->Handle(), {0, 0},
                     Width(), Height());
}

// Frame and skinned client go into the print DC from the cache; the default
// printing then adds only the child windows, and leaves the DC as it was.
void TSkEdit::Print(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    // A print does not trust what the cache holds: the image is marked out of date and rebuilt at
    // once. If that fails nothing is copied, yet the flags below are cleared all the same.
    data.DeferPaint = false;
    data.BgDirty = true;
    if (RebuildCache()) PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
    m.LParam &= ~(platform::PRF_NONCLIENT | platform::PRF_CLIENT | platform::PRF_ERASEBKGND);
}
