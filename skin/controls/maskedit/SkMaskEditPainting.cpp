/*
 * Draws the mask edit into an off-screen cache and copies the result to a window or print DC.
 * RebuildCache fills the bitmap with DrawTextToCache as its text step, PaintWindowFromCache hands
 * out the client part and PaintFrame the border strips. The paths share SkinData: a set BgDirty
 * means the bitmap is stale, so it has to be rebuilt before strips are copied from it. Without a
 * skin, graphic children are painted into the same bitmap before it is shown.
 */
#include "skin/controls/maskedit/SkMaskEdit.h"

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
#include "platform/gdi/Mapping.h"
#include "platform/text/DrawText.h"
#include "platform/text/Utf8Text.h"

#include <optional>

namespace {

// The frame strips copied on a non-client paint: the client edge.
constexpr int kMaskFrameStrip = 2;

}  // namespace

// The hover state goes in as 1 or 0, and the text is drawn through the callback, so a descendant
// that overrides DrawTextToCache still gets its own text into the shared rebuild.
bool TSkMaskEdit::RebuildCache() {
    return RebuildSkinnedEditCache(*this, *SkinData(), DisabledKind(), IsHot() ? 1 : 0, 0, [this] { DrawTextToCache(); });
}

void TSkMaskEdit::DrawTextToCache() {
    std::string text = EditText();
    if (text.empty()) return;
    TCanvas& canvas = *SkinData()->CacheBitmap->Canvas();
    canvas.SetFont(Font());
    const int margin = TextMargin();
    // The area is one text line high plus 2 pixels, starting at the margin: the text keeps to the
    // top and isn't centred in a taller control.
    const TRect area(margin, margin, Width() - margin, margin + canvas.TextHeight(text) + 2);
    unsigned format = TextAlignFlags(this, TAlignment::taLeftJustify) | platform::DT_NOPREFIX;
    if (PasswordChar() != 0) {
        // Decoding first gives one password character for each code point, not each byte: "é" is
        // two bytes in UTF-8 but shows as one mark.
        text = platform::EncodeUtf8(std::u32string(platform::DecodeUtf8(text).size(), PasswordChar()));
    } else {
        format |= platform::DT_EXTERNALLEADING;
    }
    DrawControlText(canvas, text, true, IsHot(), *SkinData(), format, area);
}

void TSkMaskEdit::ClipChildWindows(platform::HDC dc) { ExcludeEditChildren(*this, dc, true); }

void TSkMaskEdit::PaintWindowFromCache(platform::HDC dc) {
    PaintSkinnedEditFromCache(*this, *SkinData(), dc,
                              {true, false, [this] { return RebuildCache(); },
                               [this](platform::HDC target) { ClipChildWindows(target); }});
}

void TSkMaskEdit::PaintFrame(platform::HDC dc) {
    TSkCtrlSkinData& data = *SkinData();
    if (!Parent() || !Visible() || !Parent()->Visible() || !HandleAllocated() ||
        BorderStyle() == TBorderStyle::bsNone || data.CalcDeferPaint())
        return;
    std::optional<TControlWindowDC> windowDC;
    // A window DC is taken only when the caller gave none; the optional keeps it until the method
    // returns, after the strips are copied.
    if (!dc) dc = windowDC.emplace(Handle()).Handle();
    // The strips below come straight from the bitmap, so a stale one is rebuilt first, and the
    // corners are put in before the copy.
    if (data.BgDirty) RebuildCache();
    PaintBorderCorners(data, 0, kAllCornerSet);
    CopyBorderStrips(dc, {0, 0}, kMaskFrameStrip, data.CacheBitmap->Canvas()->Handle(), {0, 0}, Width(), Height());
}

void TSkMaskEdit::Print(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    const auto dc = reinterpret_cast<platform::HDC>(m.WParam);
    data.DeferPaint = false;
    if (data.BgDirty) RebuildCache();
    PaintBorderCorners(data, 0, kAllCornerSet);
    PaintWindowFromCache(dc);
    // The strips go on after the client part and are TextMargin() wide here, not kMaskFrameStrip,
    // so the whole band around the text is copied.
    CopyBorderStrips(dc, {0, 0}, TextMargin(), data.CacheBitmap->Canvas()->Handle(), {0, 0}, Width(), Height());
}

// Unskinned with graphic children: the plain background, the text and the
// children composed in the cache, then the client part shown at once.
void TSkMaskEdit::PaintUnskinnedWithChildren() {
    TSkCtrlSkinData& data = *SkinData();
    platform::PAINTSTRUCT ps;
    platform::BeginPaint(Handle(), &ps);
    // Ends the paint on any way out of the method; BeginPaint and EndPaint must stay paired.
    ScopeExit endPaint([&] { platform::EndPaint(Handle(), &ps); });
    const int m = BorderStyle() == TBorderStyle::bsSingle ? SingleBorderWidth(*this) : 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        // Windowed children are skipped, as they paint in windows of their own.
        if (dynamic_cast<TWinControl*>(child) || !child->Visible()) continue;
        RebuildCache();
        const platform::HDC cacheDC = data.CacheBitmap->Canvas()->Handle();
        platform::POINT old{};
        // The child paints from its own 0,0, so the origin is moved to its place inside the frame:
        // a child at 10,4 with a frame of 2 lands at 12,6. The old origin is put back afterwards.
        platform::SetViewportOrgEx(cacheDC, child->Left() + m, child->Top() + m, &old);
        child->Perform(platform::WM_PAINT, reinterpret_cast<platform::WPARAM>(cacheDC), 0);
        platform::SetViewportOrgEx(cacheDC, old.x, old.y, nullptr);
    }
    // A DC from GetDC isn't clipped to the update region as the one from BeginPaint is, so the
    // whole client part is shown.
    const platform::HDC windowDC = platform::GetDC(Handle());
    ScopeExit release([&] { platform::ReleaseDC(Handle(), windowDC); });
    // The client DC starts inside the frame.
    platform::BitBlt(windowDC, 0, 0, data.CacheBitmap->Width() - 2 * m, data.CacheBitmap->Height() - 2 * m,
                     data.CacheBitmap->Canvas()->Handle(), m, m, platform::SRCCOPY);
}
