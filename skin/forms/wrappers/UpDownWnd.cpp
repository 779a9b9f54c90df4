/*
 * Draws an up-down control as two buttons and keeps their hot and pressed looks current. WndProc
 * records the button state, lets the base handle the message and then forces a repaint, so the
 * order matters: the paint reads the flag. PaintSpin works out each half's state from the cursor,
 * has PrepareSpinCache build the whole picture in the cache bitmap and copies it to the window in
 * one blit. TrackHot tells the default skin manager when the control becomes or stops being the
 * hot window.
 */
#include "skin/forms/wrappers/UpDownWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Input.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// The skin's arrow images: up, down, left, right.
enum SpinArrow { kSpinArrowUp = 0, kSpinArrowDown = 1, kSpinArrowLeft = 2, kSpinArrowRight = 3 };

}  // namespace

TxSpinWnd::TxSpinWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                     TSkCommonData* skinData)
    : TxMainWnd(handle, sectionName, manager, skinData) {}

bool TxSpinWnd::IsVertical() const {
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE));
    return (style & platform::UDS_HORZ) == 0;
}

// Rounded up here and down in SecondHalf: a height of 21 gives rows 0 to 10 and rows 10 to 20,
// while 20 splits evenly.
TRect TxSpinWnd::FirstHalf() const {
    const int w = WindowSize.X, h = WindowSize.Y;
    return IsVertical() ? TRect(ReservedColumns, 0, w, (h + 1) / 2) : TRect(0, 0, (w + 1) / 2, h);
}

TRect TxSpinWnd::SecondHalf() const {
    const int w = WindowSize.X, h = WindowSize.Y;
    return IsVertical() ? TRect(ReservedColumns, h / 2, w, h) : TRect(w / 2, 0, w, h);
}

// RDW_UPDATENOW paints before the call returns, so the state fields must be set beforehand.
void TxSpinWnd::Redraw() {
    platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_UPDATENOW | platform::RDW_FRAME);
}

void TxSpinWnd::WndProc(TMessage& m) {
    if (m.Msg == SkinCommandMsg && SkinCommandOf(m.WParam) == ScMouseLeave) Redraw();
    switch (m.Msg) {
        case platform::WM_PAINT:
            PaintSpin(m);
            m.Result = 0;
            return;
        // Nothing is erased or framed separately, since WM_PAINT covers the surface from the
        // cache.
        case platform::WM_ERASEBKGND:
        case platform::WM_NCPAINT: m.Result = 0; return;
        case platform::WM_LBUTTONDOWN: LeftButtonDown = true; break;
        case platform::WM_LBUTTONUP: LeftButtonDown = false; break;
        case platform::WM_MOUSELEAVE: platform::InvalidateRect(WindowHandle, nullptr, false); break;
        default: break;
    }
    TxMainWnd::WndProc(m);
    switch (m.Msg) {
        case platform::WM_MOUSEMOVE: TrackHot(); return;
        case platform::WM_LBUTTONDOWN:
        case platform::WM_LBUTTONUP: Redraw(); return;
        case platform::WM_LBUTTONDBLCLK:
            // The flag is up only for the immediate repaint, which shows the half pressed; later
            // paints see it down again.
            LeftButtonDown = true;
            Redraw();
            LeftButtonDown = false;
            return;
        default: return;
    }
}

void TxSpinWnd::TrackHot() {
    TSkinManager* manager = DefaultSkinManager;
    if (!manager || manager->ComponentState().Contains(TComponentStateItem::csDesigning) ||
        !platform::IsWindowEnabled(WindowHandle))
        return;
    ReadGeometry();
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    if (ScreenRect.Contains(TPoint{cursor.x, cursor.y})) {
        // Already hot, the control is still repainted, because the cursor may have crossed from
        // one half to the other.
        if (manager->HotWindow() == WindowHandle)
            Redraw();
        else
            manager->SetHotWindow(WindowHandle);
    } else if (manager->HotWindow() == WindowHandle) {
        // The hot window is cleared only if it is this one, so another control's hot state is left
        // alone.
        manager->SetHotWindow(nullptr);
    }
}

void TxSpinWnd::PaintSpin(TMessage& m) {
    ReadGeometry();
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    const int pressed = LeftButtonDown ? 1 : 0;
    FirstState = SecondState = 0;
    if (ScreenRect.Contains(TPoint{cursor.x, cursor.y})) {
        // Measured from the far edge, so the shared middle line counts as the first half. With a
        // height of 21 and a bottom of 121 the limit is 111: row 110 is still first, row 111
        // second.
        const bool first = IsVertical() ? cursor.y < ScreenRect.Bottom - WindowSize.Y / 2
                                        : cursor.x < ScreenRect.Right - WindowSize.X / 2;
        (first ? FirstState : SecondState) = 1 + pressed;
    }
    platform::PAINTSTRUCT paint{};
    // Begun and ended even when painting is deferred, because this validates the update region;
    // otherwise the system would keep sending WM_PAINT.
    platform::BeginPaint(WindowHandle, &paint);
    SkinData->DeferPaint = SkinData->CalcDeferPaint();
    if (!SkinData->DeferPaint) {
        const bool given = m.WParam != 0;
        platform::HDC dc = given ? reinterpret_cast<platform::HDC>(m.WParam) : platform::GetDC(WindowHandle);
        SkinData->BgDirty = true;
        PrepareSpinCache();
        platform::BitBlt(dc, 0, 0, WindowSize.X, WindowSize.Y, SkinData->CacheBitmap->Canvas()->Handle(), 0, 0,
                         platform::SRCCOPY);
        if (!given) platform::ReleaseDC(WindowHandle, dc);
    }
    platform::EndPaint(WindowHandle, &paint);
}

// The half is painted as a button at its place in the parent, so a see-through skin lines up with
// the background. The arrow is then centred: 7 pixels wide in a half of 17, it starts 5 in.
// Without a valid arrow mask the button stays bare.
void TxSpinWnd::PaintHalf(const TRect& half, int state, int arrowMask, const TSkParentCache& parent) {
    TBitmap& cache = *SkinData->CacheBitmap;
    PaintControlSkin(*SkinData, parent, state, false, cache, TPoint{PosInParent.X + half.Left, PosInParent.Y + half.Top},
                     half);
    const TSkinContent& skin = SkinManager->Skin();
    if (!skin.MaskIndexValid(arrowMask)) return;
    const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(arrowMask)];
    const TPoint at{half.Left + (half.Width() - MaskFrameWidth(mask)) / 2,
                    half.Top + (half.Height() - MaskFrameHeight(mask)) / 2};
    // The cache itself serves as the background, so the arrow is laid over the button just
    // painted.
    DrawMaskFrame(cache, at, state, MakeParentCache(&cache, 0, 0), mask, kMaskFrameNormal);
}

void TxSpinWnd::PrepareSpinCache() {
    const TSkinContent& skin = SkinManager->Skin();
    // An unknown section name is replaced by BUTTON in the skin data itself, so the change
    // outlasts this paint.
    if (!skin.SectionIndexValid(skin.FindSectionIndex(SkinData->SkinSection()))) SkinData->SetSkinSection("BUTTON");
    // The parent's picture: the halves and the reserved columns take it at their place in the parent.
    const TSkParentCache parent = WindowParentCache(WindowHandle);
    SkinData->SizeCacheBitmap();
    SkinData->CacheBitmap->SetSize(WindowSize.X, WindowSize.Y);
    const auto& arrows = skin.StdIndexes.ScrollButtons;  // top, bottom, left, right
    const bool vertical = IsVertical();
    // The window's own painting never runs under the wrapper: the reserved
    // columns show what lies behind, never pixels nobody drew.
    if (vertical && ReservedColumns > 0)
        PutParentBackground(*SkinData->CacheBitmap, TRect(0, 0, ReservedColumns, WindowSize.Y), parent, PosInParent);
    PaintHalf(FirstHalf(), FirstState, arrows[vertical ? kSpinArrowUp : kSpinArrowLeft].Glyph, parent);
    // Painted second, this half overwrites the shared middle line of an odd size.
    PaintHalf(SecondHalf(), SecondState, arrows[vertical ? kSpinArrowDown : kSpinArrowRight].Glyph, parent);
    SkinData->BgDirty = false;
}
