// The push-button wrapper: its states, the hot window it follows, and the
// cache it paints from.

#include "skin/forms/wrappers/BtnWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/effects/GlowEffects.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/text/SectionText.h"

#include "ui/forms/Control.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/text/DrawText.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

constexpr unsigned kBtnCaptionFlags = platform::DT_CENTER | platform::DT_EXPANDTABS;
// DT_NOPREFIX makes the measurement count an ampersand as a character of its own, unlike the flags
// used for drawing.
constexpr unsigned kBtnMeasureFlags = platform::DT_CENTER | platform::DT_EXPANDTABS | platform::DT_NOPREFIX;

platform::DWORD BtnStyle(platform::HWND handle) {
    return static_cast<platform::DWORD>(platform::GetWindowLongPtr(handle, platform::GWL_STYLE));
}

// The right and bottom edges are exclusive: a window from 10 to 110 holds the cursor at 10 through
// 109.
bool CursorInWindow(platform::HWND handle) {
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    platform::RECT rect{};
    platform::GetWindowRect(handle, &rect);
    return cursor.x >= rect.left && cursor.x < rect.right && cursor.y >= rect.top && cursor.y < rect.bottom;
}

// True only when DefaultSkinManager exists, so code behind a positive answer may use the manager
// without testing it again.
bool IsHotWindow(platform::HWND handle) { return DefaultSkinManager && DefaultSkinManager->HotWindow() == handle; }

}  // namespace

TxBtnWnd::TxBtnWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                   TSkCommonData* skinData)
    : TxMainWnd(handle, sectionName, manager, skinData) {
    if (sectionName.empty()) SkinData->SetSkinSection("BUTTON");
}

// The control itself is asked every time; the wrapper keeps no pressed flag that could fall out of
// step with it.
bool TxBtnWnd::Pressed() const {
    return (platform::SendMessage(WindowHandle, platform::BM_GETSTATE, 0, 0) & platform::BST_PUSHED) != 0;
}

// The first match wins, so a pressed button reports 2 even when it also has the focus. Asking has
// a side effect: the pressed answer also ends the glow effects, and both PrepareCache and
// WriteText ask.
int TxBtnWnd::CurrentState() {
    if (Pressed()) {
        FreeGlowEffect(SkinData->GlowIndex);
        FreeAllGlowEffects(false);
        return 2;
    }
    if (!platform::IsWindowEnabled(WindowHandle)) return 0;
    if (platform::GetFocus() == WindowHandle || IsHotWindow(WindowHandle)) return 1;
    const platform::DWORD style = BtnStyle(WindowHandle);
    // With an owner the whole button type is compared; for a bare window only the lowest style bit
    // is looked at, the one BS_DEFPUSHBUTTON sets.
    if (OwnerControl()) return (style & platform::BS_TYPEMASK) == platform::BS_DEFPUSHBUTTON ? 1 : 0;
    return (style & 1) ? 1 : 0;
}

// RDW_UPDATENOW has the paint done before this returns, so flags that the paint reads must be set
// before the call.
void TxBtnWnd::Repaint() {
    platform::RedrawWindow(WindowHandle, nullptr, nullptr, platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
}

// With redraw off, the control takes in the change without drawing its own look over the skinned
// one. Redraw has to be on again before Repaint, or nothing would reach the screen.
void TxBtnWnd::QuietlyThenRepaint(TMessage& message) {
    platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 0, 0);
    TxMainWnd::WndProc(message);
    platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 1, 0);
    SkinData->BgDirty = true;
    Repaint();
}

// Without an active skin everything goes to the base. Otherwise skin commands are handled first
// and window messages second. In both switches a break passes the message on to the base, while a
// return means it has been dealt with here.
void TxBtnWnd::WndProc(TMessage& message) {
    if (!SkinActive()) {
        TxMainWnd::WndProc(message);
        return;
    }
    if (message.Msg == SkinCommandMsg) {
        switch (SkinCommandOf(message.WParam)) {
            case ScParentUpdated:
                // Only a button whose paint was put off reacts. If the new calculation still
                // defers, it goes on waiting for the next such command; otherwise it is painted at
                // once with its frame and children.
                if (!SkinData->DeferPaint) break;
                SkinData->DeferPaint = false;
                SkinData->DeferPaint = SkinData->CalcDeferPaint();
                if (!SkinData->DeferPaint)
                    platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                                           platform::RDW_INVALIDATE | platform::RDW_UPDATENOW |
                                               platform::RDW_ALLCHILDREN | platform::RDW_FRAME);
                return;
            case ScMouseEnter:
                // A repeated enter, or one for a window that is no longer hot, goes to the base
                // without a repaint.
                if (SkinData->MouseInside || !IsHotWindow(WindowHandle)) break;
                // Entered, but the cursor has left already: nothing at all happens.
                if (!CursorInWindow(WindowHandle)) return;
                // The flags come before Repaint because that paints immediately, and the glow is
                // refreshed only once the hot look is on the window.
                SkinData->MouseInside = true;
                SkinData->BgDirty = true;
                SkinData->DeferPaint = false;
                Repaint();
                SkinData->RefreshGlow(false, WindowHandle);
                break;
            case ScMouseLeave:
                // Acts only after a completed enter, so a leave without one neither frees effects
                // nor repaints.
                if (!SkinData->MouseInside) break;
                FreeGlowEffect(SkinData->GlowIndex);
                FreeAllGlowEffects(false);
                SkinData->MouseInside = false;
                SkinData->DeferPaint = false;
                SkinData->BgDirty = true;
                Repaint();
                break;
            default: break;
        }
        TxMainWnd::WndProc(message);
        return;
    }
    const bool visible = platform::IsWindowVisible(WindowHandle);
    switch (message.Msg) {
        case platform::WM_MOVE:
            // A see-through button shows the parent behind it, so its picture is out of date after
            // a move. An opaque one can keep its pixels; the hot state's transparency matters only
            // while the button is hot.
            if (SkinData->StateTransparency(0) > 0 || (SkinData->InHotState() && SkinData->StateTransparency(1) > 0)) {
                SkinData->BgDirty = true;
                Repaint();
            }
            break;
        case platform::WM_SETFOCUS:
        case platform::WM_KILLFOCUS:
            // A disabled button leaves focus changes to the base alone. Otherwise the base runs
            // with redraw off, as in QuietlyThenRepaint, but the repaint is only requested and
            // arrives with a later WM_PAINT.
            if (!platform::IsWindowEnabled(WindowHandle)) break;
            platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 0, 0);
            TxMainWnd::WndProc(message);
            platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 1, 0);
            SkinData->HasFocus = message.Msg == platform::WM_SETFOCUS;
            SkinData->BgDirty = true;
            platform::RedrawWindow(WindowHandle, nullptr, nullptr, platform::RDW_INVALIDATE | platform::RDW_FRAME);
            return;
        case platform::WM_ENABLE:
        case platform::WM_SETTEXT:
        case platform::BM_SETSTATE:
            // Hidden buttons must stay out of QuietlyThenRepaint: turning redraw back on with
            // WM_SETREDRAW would make a hidden window visible.
            if (!visible) break;
            QuietlyThenRepaint(message);
            return;
        case platform::WM_PAINT:
            // A hidden button is painted only while it is being printed.
            if (!visible && !(SkinData->PaintState & kPrintingBit)) break;
            if (!ParamsApplied) ApplySkinParams();
            PaintButton(message);
            return;
        case platform::WM_PRINTCLIENT: PaintButton(message); return;
        // The cache covers the whole window, so erasing first would only flicker, and a frame
        // drawn by the control would show through the skin. The result 1 reports the background as
        // done.
        case platform::WM_ERASEBKGND:
        case platform::WM_NCPAINT:
        case platform::WM_UPDATEUISTATE: message.Result = 1; return;
        // A hover is turned into the skin's own enter command, which takes effect only if this
        // window is already the hot one.
        case platform::WM_MOUSEHOVER:
            platform::SendMessage(WindowHandle, SkinCommandMsg, MakeSkinWParam(ScMouseEnter), 0);
            break;
        case platform::WM_MOUSELEAVE:
            if (IsHotWindow(WindowHandle)) DefaultSkinManager->SetHotWindow(nullptr);
            break;
        case platform::WM_MOUSEMOVE: {
            TxMainWnd::WndProc(message);
            if (!DefaultSkinManager || DefaultSkinManager->ComponentState().Contains(TComponentStateItem::csDesigning) ||
                !platform::IsWindowEnabled(WindowHandle))
                return;
            // The position is compared afresh on each move, because a button holding the mouse
            // capture gets moves from outside its bounds too. The hot window is set or cleared
            // only when the answer changes.
            const bool inside = CursorInWindow(WindowHandle);
            if (inside && !IsHotWindow(WindowHandle)) DefaultSkinManager->SetHotWindow(WindowHandle);
            else if (!inside && IsHotWindow(WindowHandle)) DefaultSkinManager->SetHotWindow(nullptr);
            return;
        }
        default: break;
    }
    TxMainWnd::WndProc(message);
    // BM_SETSTATE's answer is the replaced procedure's.
}

// Handles both WM_PAINT and WM_PRINTCLIENT. BeginPaint and EndPaint are paired on each path, also
// when nothing is drawn, since a window left invalid would be sent WM_PAINT again and again.
void TxBtnWnd::PaintButton(TMessage& message) {
    ReadGeometry();
    platform::PAINTSTRUCT paint{};
    platform::BeginPaint(WindowHandle, &paint);
    // While a new skin goes out the button would mix the old look with the
    // new one: only a print paints then.
    const bool skinChanging = SkinBroadcastInProgress || SkinLoadInProgress;
    const bool printing = SkinData->PrintTarget != nullptr;
    if (skinChanging && !printing) {
        platform::EndPaint(WindowHandle, &paint);
        return;
    }
    // Past the test above, a changing skin means this is a print, and a print is not put off.
    SkinData->DeferPaint = skinChanging ? false : SkinData->CalcDeferPaint();
    if (!SkinData->DeferPaint) {
        // A DC passed in WParam belongs to the sender and must not be released here. The DC from
        // GetDC is not clipped to the update region, so the whole button is copied each time.
        const bool given = message.WParam != 0;
        platform::HDC dc = given ? reinterpret_cast<platform::HDC>(message.WParam) : platform::GetDC(WindowHandle);
        SkinData->BgDirty = true;
        PrepareCache();
        TBitmap& cache = *SkinData->CacheBitmap;
        platform::BitBlt(dc, 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
        if (!given) platform::ReleaseDC(WindowHandle, dc);
    }
    platform::EndPaint(WindowHandle, &paint);
}

// Builds the picture from the bottom up: section, caption, glyph. The fade for a disabled button
// comes last so that it covers all three. Derived wrappers change the parts through the virtual
// DrawCaption and DrawGlyph.
void TxBtnWnd::PrepareCache() {
    ReadGeometry();
    const TSkParentCache parent = WindowParentCache(WindowHandle);
    SkinData->SizeCacheBitmap();
    TBitmap& cache = *SkinData->CacheBitmap;
    cache.SetSize(WindowSize.X, WindowSize.Y);
    PaintControlSkin(*SkinData, parent, CurrentState(), true, cache, PosInParent, TRect(0, 0, WindowSize.X, WindowSize.Y));
    DrawCaption();
    DrawGlyph();
    if (!platform::IsWindowEnabled(WindowHandle)) FadeDisabledCache(cache, parent, PosInParent);
    SkinData->BgDirty = false;
}

void TxBtnWnd::DrawCaption() {
    TCanvas& canvas = *SkinData->CacheBitmap->Canvas();
    // The font has to be chosen before CaptionBounds is called, because CaptionSize measures with
    // whatever font this canvas holds.
    if (TControl* owner = OwnerControl()) canvas.Font()->Assign(owner->Font());
    else SetCanvasSystemFont(canvas, kMessageFont);
    const TRect rect = CaptionBounds();
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    unsigned flags = kBtnCaptionFlags;
    if (BtnStyle(WindowHandle) & platform::BS_MULTILINE) flags |= platform::DT_WORDBREAK;
    if (platform::GetWindowLongPtr(WindowHandle, platform::GWL_EXSTYLE) & platform::WS_EX_RTLREADING)
        flags |= platform::DT_RTLREADING;
    WriteText(rect, flags);
    const bool focused = (platform::SendMessage(WindowHandle, platform::BM_GETSTATE, 0, 0) & platform::BST_FOCUS) != 0;
    TSkinManager* manager = SkinData->SkinManager();
    // The dotted frame needs an enabled, focused button with a caption and a section that asks for
    // it. The index is checked first because it is then used to reach into GeneralData.
    if (platform::IsWindowEnabled(WindowHandle) && focused && !Caption.empty() && manager &&
        manager->Skin().SectionIndexValid(SkinData->SectionIndex) &&
        manager->Skin().GeneralData[static_cast<std::size_t>(SkinData->SectionIndex)].ShowFocus)
        DrawDottedFrame(canvas, TRect(rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1), clBtnFace, clBlack);
}

// Text has only two looks here: pressed, hot, focused and default buttons all use 1, and the rest
// use 0.
void TxBtnWnd::WriteText(TRect rect, unsigned flags) {
    DrawSectionText(*SkinData->CacheBitmap->Canvas(), Caption, true, SkinData->SkinManager(), CurrentState() != 0 ? 1 : 0,
                    SkinData->SectionIndex, flags, rect);
}

TPoint TxBtnWnd::CaptionSize() {
    if (Caption.empty()) return TPoint{0, 0};
    TCanvas& canvas = *SkinData->CacheBitmap->Canvas();
    // The limit sets the wrapping width for BS_MULTILINE captions. Without DT_WORDBREAK the
    // measured rectangle grows to the text, so the result can be wider than the limit.
    platform::RECT r{0, 0, CaptionWidthLimit() + 2, 0};
    unsigned flags = kBtnMeasureFlags | platform::DT_CALCRECT;
    if (BtnStyle(WindowHandle) & platform::BS_MULTILINE) flags |= platform::DT_WORDBREAK;
    platform::DrawTextA(canvas.Handle(), Caption.c_str(), static_cast<int>(Caption.size()), &r, flags);
    return TPoint{r.right - r.left, r.bottom - r.top};
}

// A window 80 wide gives 81 without a glyph and 64 beside a glyph of 16; a glyph wider than the
// window gives 0, not a negative width.
int TxBtnWnd::CaptionWidthLimit() {
    if (Caption.empty()) return 0;
    const TPoint glyph = GlyphSize();
    if (glyph.X == 0) return WindowSize.X + 1;
    return std::max(0, WindowSize.X - glyph.X);
}

// Centres the measured text with a little slack at the sides. In a window of 100 x 25, text of 40
// x 13 gets left 29, right 72, top 6 and bottom 19, so the rectangle is 3 pixels wider than the
// text. A pressed button moves all of it by one pixel right and down.
TRect TxBtnWnd::CaptionBounds() {
    const TPoint text = CaptionSize();
    const int W = WindowSize.X, H = WindowSize.Y;
    TRect r;
    r.Top = (H - text.Y) / 2;
    r.Bottom = H - r.Top;
    r.Left = (W - text.X) / 2 - 1;
    r.Right = W - (W - text.X) / 2 + 2;
    if (Pressed()) r = TRect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
    return r;
}
