// Text statics and the routing shared by the static family: the static's
// parent background and section in the cache, its caption over them in the
// section's text colours, one copy to the window.

#include "skin/forms/wrappers/StaticWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/text/SectionText.h"

#include "ui/forms/Application.h"
#include "ui/forms/Control.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// DT_NOCLIP lets text run past its rectangle; the edge of the cache bitmap still bounds it.
constexpr unsigned kStaticTextFlags = platform::DT_WORDBREAK | platform::DT_EXPANDTABS | platform::DT_NOCLIP;

}  // namespace

// Statics that can take the focus by tab or have a static edge get no painting from this class;
// WndProc hands all their messages to the base.
bool TxStaticWnd::LeftToBase() const {
    const auto style = platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE);
    const auto exStyle = platform::GetWindowLongPtr(WindowHandle, platform::GWL_EXSTYLE);
    return (style & platform::WS_TABSTOP) || (exStyle & platform::WS_EX_STATICEDGE);
}

void TxStaticWnd::RedrawNow() {
    // RDW_UPDATENOW paints before the call returns, so the caption and the dirty flag must be set
    // beforehand. The erase flag serves the links, which draw in their erase.
    platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW);
}

void TxStaticWnd::WndProc(TMessage& message) {
    if (LeftToBase()) {
        TxMainWnd::WndProc(message);
        return;
    }
    // A hidden static leaves erasing, moves and text changes to the base, since there is nothing
    // on the screen to refresh.
    const bool visible = platform::IsWindowVisible(WindowHandle) != 0;
    switch (message.Msg) {
        case platform::WM_PAINT: {
            platform::PAINTSTRUCT paint{};
            // The pair validates the window even if nothing is drawn, which stops further WM_PAINT
            // messages. Its DC is not used: PaintStatic takes one from WParam or fetches the
            // window's.
            platform::BeginPaint(WindowHandle, &paint);
            if (visible) PaintStatic(message);
            platform::EndPaint(WindowHandle, &paint);
            return;
        }
        case platform::WM_PRINTCLIENT: PaintStatic(message); return;
        case platform::WM_ERASEBKGND:
            if (!visible) break;
            // Claims the erase without drawing; the background comes with the caption in one copy,
            // which avoids flicker.
            message.Result = 1;
            return;
        case platform::WM_NCPAINT: return;
        case platform::WM_MOVE:
        case platform::WM_ENABLE:
            if (!visible) break;
            SkinData->BgDirty = true;
            CallPrev(message);
            RedrawNow();
            return;
        case platform::WM_SETTEXT:
            if (!visible) break;
            // With redraw off, the static cannot show its own unskinned text while it stores the
            // new one. Redraw must be on again before RedrawNow, or that call would have no
            // effect.
            platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 0, 0);
            CallPrev(message);
            Caption = GetWndText(WindowHandle);
            SkinData->BgDirty = true;
            platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 1, 0);
            RedrawNow();
            return;
        default: break;
    }
    TxMainWnd::WndProc(message);
}

// The dirty flag is set on each call, so the cache is built anew for every paint and never carries
// text from an earlier one.
void TxStaticWnd::PrepareCache() {
    ReadGeometry();
    SkinData->BgDirty = true;
    PaintWindowCache(*SkinData, WindowHandle, false);
}

void TxStaticWnd::PaintStatic(TMessage& message) {
    const bool given = message.WParam != 0;
    platform::HDC dc = given ? reinterpret_cast<platform::HDC>(message.WParam) : platform::GetWindowDC(WindowHandle);
    const int saved = platform::SaveDC(dc);
    PrepareCache();
    TBitmap& cache = *SkinData->CacheBitmap;
    // The deferral is tested first, so no text is drawn into a cache that will not be shown.
    // DrawContent can also hold back the copy by returning false.
    if (!SkinData->DeferPaint && DrawContent())
        platform::BitBlt(dc, 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    // The DC may belong to the caller, so its state is restored in either case, and it is released
    // only if it was fetched here.
    platform::RestoreDC(dc, saved);
    if (!given) platform::ReleaseDC(WindowHandle, dc);
}

bool TxStaticWnd::DrawContent() {
    // True even without text, because the background still has to reach the window.
    if (Caption.empty()) return true;
    TBitmap& cache = *SkinData->CacheBitmap;
    TCanvas& canvas = *cache.Canvas();
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    SetCanvasSystemFont(canvas, kMessageFont);
    DrawSectionText(canvas, Caption, true, SkinManager, 0, SkinData->SectionIndex, CaptionFlags(),
                    TRect(0, 0, cache.Width(), cache.Height()));
    return true;
}

// Styles are read at each paint, so a change shows with the next one. Without SS_NOPREFIX an
// ampersand underlines the letter after it; with the style it is drawn as it stands.
unsigned TxStaticWnd::CaptionFlags() const {
    unsigned flags = kStaticTextFlags;
    if (platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE) & platform::SS_NOPREFIX)
        flags |= platform::DT_NOPREFIX;
    if (platform::GetWindowLongPtr(WindowHandle, platform::GWL_EXSTYLE) & platform::WS_EX_RIGHT)
        flags |= platform::DT_RIGHT;
    // Application may be null, and then the reading order stays left to right.
    if (Application && Application->BiDiMode == TBiDiMode::bdRightToLeft) flags |= platform::DT_RTLREADING;
    return flags;
}
