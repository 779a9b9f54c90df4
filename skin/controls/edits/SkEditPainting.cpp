#include "skin/controls/edits/SkEdit.h"

#include "skin/controls/common/ControlWindowDC.h"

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
    TSkCtrlSkinData& data = *SkinData();
    TSkParentBgInfo info;
    QueryControlBackground(info, Parent(), false);
    if (info.Kind == bgNotReady) return false;
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    const TSkParentCache parent = ParentCacheFromBgInfo(info);
    const int state = data.InHotState() ? 1 : 0;
    const TPoint at{Left(), Top()};
    const TRect whole(0, 0, Width(), Height());
    if (BorderStyle() == TBorderStyle::bsSingle)
        PaintControlSkin(data, parent, state, true, cache, at, whole);
    else
        PaintControlBackground(data, parent, state, cache, at, whole);
    DrawTextToCache();
    if (!Enabled()) ApplyDisabledKind(cache, DisabledKind(), ColorToRGB(Color()), at, parent);
    data.BgDirty = false;
    return true;
}

void TSkEdit::DrawTextToCache() {
    TCanvas& canvas = *SkinData()->CacheBitmap->Canvas();
    canvas.SetFont(Font());
    const std::u32string shown = ShownText();
    if (shown.empty()) return;
    const int inset = FrameWidth();
    const TRect area = inset > 0 ? TRect(inset + 1, inset + 1, Width() - inset - 1, Height() - inset)
                                 : TRect(0, 0, Width(), Height());
    DrawControlText(canvas, platform::EncodeUtf8(shown), true, SkinData()->InHotState(), *SkinData(), kEditTextFormat,
                    area);
}

void TSkEdit::ClipChildWindows(platform::HDC dc) {
    const int frame = FrameWidth();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        if (!dynamic_cast<TWinControl*>(child) || !child->Visible()) continue;
        const TRect r = child->BoundsRect();
        platform::ExcludeClipRect(dc, r.Left + frame, r.Top + frame, r.Right + frame, r.Bottom + frame);
    }
}

void TSkEdit::PaintWindowFromCache(platform::HDC dc) {
    TSkCtrlSkinData& data = *SkinData();
    platform::PAINTSTRUCT ps;
    const bool painting = !PaintingHeld();
    if (painting) platform::BeginPaint(Handle(), &ps);
    ScopeExit endPaint([&] {
        if (painting) platform::EndPaint(Handle(), &ps);
    });
    std::optional<TControlWindowDC> windowDC;
    if (!dc) dc = windowDC.emplace(Handle()).Handle();

    data.DeferPaint = data.CalcDeferPaint();
    if (data.DeferPaint) return;
    data.BgDirty = data.BgDirty || data.PartlyHidden || SendSkinCommandTo(Parent(), ScIsPartlyHidden) == 1;
    data.PartlyHidden = Parent() && !RectContains(Parent()->ClientRect(), BoundsRect());
    if (data.BgDirty && !data.UrgentPaint && !RebuildCache()) {
        data.DeferPaint = true;
        return;
    }
    PaintBorderCorners(data, 0, kAllCornerSet);
    ClipChildWindows(dc);
    platform::BitBlt(dc, 0, 0, Width(), Height(), data.CacheBitmap->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}

void TSkEdit::PaintFrameFromCache() {
    TSkCtrlSkinData& data = *SkinData();
    if (PaintingHeld()) return;
    data.DeferPaint = data.CalcDeferPaint();
    if (data.DeferPaint) return;
    TControlWindowDC dc(Handle());
    if (data.BgDirty && !RebuildCache()) {
        data.DeferPaint = true;
        return;
    }
    PaintBorderCorners(data, 0, kAllCornerSet);
    CopyBorderStrips(dc.Handle(), {0, 0}, FrameWidth(), data.CacheBitmap->Canvas()->Handle(), {0, 0}, Width(),
                     Height());
}

// Frame and skinned client go into the print DC from the cache; the default
// printing then adds only the child windows, and leaves the DC as it was.
void TSkEdit::Print(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    data.DeferPaint = false;
    data.BgDirty = true;
    if (RebuildCache()) PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
    m.LParam &= ~(platform::PRF_NONCLIENT | platform::PRF_CLIENT | platform::PRF_ERASEBKGND);
}
