// Statics with a sunken edge (the skin's frame laid over the static's own
// content) and link controls (the link text underlined, its anchor tags
// taken out).

#include "skin/forms/wrappers/StaticWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/text/SectionText.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// Width of the frame copied on each side; the static's own content inside it stays untouched.
constexpr int kEdgeStrip = 2;
// Extra width for the layout, so a line that measures slightly wider than the window does not
// wrap. With a cache 100 wide the text is laid out in 104.
constexpr int kLinkSlack = 4;

// The search goes on at the place of the last removal, so tags that directly follow each other are
// all found. The tag must not be empty: an empty one would match without shortening the text and
// the loop would not end.
void RemoveAll(std::string& text, const std::string& tag) {
    for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) text.erase(at, tag.size());
}

}  // namespace

// Matches the two tags exactly, upper case and without attributes, and works on a copy. The
// Caption field keeps its tags.
std::string LinkTextWithoutTags(const std::string& caption) {
    std::string text = caption;
    RemoveAll(text, "<A>");
    RemoveAll(text, "</A>");
    return text;
}

void TxEdgeWnd::WndProc(TMessage& message) {
    switch (message.Msg) {
        case platform::WM_PAINT:
            // The order matters, since the frame painted before the static would be overwritten by
            // it.
            CallPrev(message);  // the static paints its own content
            PaintStatic(message);
            return;
        case platform::WM_ERASEBKGND:
        case platform::WM_NCPAINT: return;
        default: TxStaticWnd::WndProc(message); return;
    }
}

void TxEdgeWnd::PaintStatic(TMessage& message) {
    const bool given = message.WParam != 0;
    // Without a DC in WParam the window DC is used, because its origin is the window's corner,
    // where the frame begins, and not that of the client area.
    platform::HDC dc = given ? reinterpret_cast<platform::HDC>(message.WParam) : platform::GetWindowDC(WindowHandle);
    const int saved = platform::SaveDC(dc);
    PrepareCache();
    // Tested after the cache is prepared. While painting is deferred no strips are copied, and the
    // static keeps the edge it has.
    if (!SkinData->DeferPaint) {
        DrawContent();
        TBitmap& cache = *SkinData->CacheBitmap;
        CopyBorderStrips(dc, TPoint{0, 0}, kEdgeStrip, cache.Canvas()->Handle(), TPoint{0, 0}, cache.Width(),
                         cache.Height());
    }
    platform::RestoreDC(dc, saved);
    if (!given) platform::ReleaseDC(WindowHandle, dc);
}

void TxLinkWnd::WndProc(TMessage& message) {
    // A link with a static edge gets none of the handling below. The static class passes such
    // windows on to its own base.
    if (platform::GetWindowLongPtr(WindowHandle, platform::GWL_EXSTYLE) & platform::WS_EX_STATICEDGE) {
        TxStaticWnd::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_MOVE:
            // The cache holds the parent's background at the old position, so a move makes it
            // stale.
            SkinData->BgDirty = true;
            CallPrev(message);
            RedrawNow();
            return;
        case platform::WM_SETTEXT:
            CallPrev(message);
            // Read back after the previous procedure has stored the text, so the field holds what
            // the window really has.
            Caption = GetWndText(WindowHandle);
            SkinData->BgDirty = true;
            RedrawNow();
            return;
        case platform::WM_PAINT: {
            // The link is painted when its background is erased.
            platform::PAINTSTRUCT paint{};
            // BeginPaint sends WM_ERASEBKGND when the region is marked for erasing, and that is
            // where the drawing happens. This is why RedrawNow has to ask for an erase as well.
            platform::BeginPaint(WindowHandle, &paint);
            platform::EndPaint(WindowHandle, &paint);
            return;
        }
        case platform::WM_ERASEBKGND:
            if (!platform::IsWindowVisible(WindowHandle)) break;
            // WParam of the erase message is the DC, so PaintStatic draws into that one and does
            // not release it.
            PaintStatic(message);
            message.Result = 1;
            return;
        case platform::WM_NCPAINT: return;
        default: break;
    }
    TxStaticWnd::WndProc(message);
}

bool TxLinkWnd::DrawContent() {
    TBitmap& cache = *SkinData->CacheBitmap;
    TCanvas& canvas = *cache.Canvas();
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    // The system font is set first, since the underline is added to the style this font brings
    // along.
    SetCanvasSystemFont(canvas, kMessageFont);
    TFontStyles style = canvas.Font()->Style();
    style.Include(TFontStyle::fsUnderline);
    canvas.Font()->SetStyle(style);
    DrawSectionText(canvas, LinkTextWithoutTags(Caption), true, SkinManager, 0, SkinData->SectionIndex,
                    platform::DT_WORDBREAK | platform::DT_EXPANDTABS | platform::DT_NOCLIP,
                    TRect(0, 0, cache.Width() + kLinkSlack, cache.Height()));
    return true;
}
