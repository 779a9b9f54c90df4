// Check boxes and radio buttons: every change of state, focus, text or the
// hot window repaints the whole button from its cache at once.

#include "skin/forms/wrappers/CheckBoxWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/text/SectionText.h"

#include "ui/forms/Control.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/text/DrawText.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <optional>

namespace {

// Text layout when the skin has no checked mark to measure.
constexpr int kDefaultMarkWidth = 16;
// The space between mark and text when the mark is on the left; kRtlTextGap is its counterpart for
// right-to-left text with the mark on the right.
constexpr int kMarkTextGap = 4;
constexpr int kRtlTextGap = 6;

bool IsRadio(platform::DWORD style) {
    // Button types are numbers, not separate flags, so the type has to be masked out and compared
    // whole.
    const platform::DWORD kind = style & platform::BS_TYPEMASK;
    return kind == platform::BS_RADIOBUTTON || kind == platform::BS_AUTORADIOBUTTON;
}

// Own image: three frames across, two rows; master image: frames across, rows by mask type.
TPoint MarkSize(const TSkMaskData& mask) {
    // An own image of 48 x 32 gives a mark of 16 x 16.
    if (mask.Image) return TPoint{mask.Image->Width() / 3, mask.Image->Height() / 2};
    return TPoint{MaskFrameWidth(mask), MaskFrameHeight(mask)};
}

// A copy, so that a mark of the master image stored without a frame count
// is measured and drawn as one frame here while the skin's record stays as
// every other control reads it.
std::optional<TSkMaskData> GlobalMark(TSkinManager* manager, const char* name) {
    // No manager and no such mask both give an empty result: PrepareCheckCache then draws no mark
    // and DrawCheckText falls back to the default width.
    if (!manager) return std::nullopt;
    const TSkinContent& skin = manager->Skin();
    const int index = skin.FindMaskIndex(skin.StdIndexes.GlobalInfo, "GLOBALINFO", name);
    if (!skin.MaskIndexValid(index)) return std::nullopt;
    TSkMaskData mark = skin.Masks[static_cast<std::size_t>(index)];
    if (!mark.Image && mark.FrameCount == 0) mark.FrameCount = 1;
    return mark;
}

}  // namespace

TxCheckBoxWnd::TxCheckBoxWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                             TSkCommonData* skinData)
    : TxMainWnd(handle, sectionName, manager, skinData) {
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(handle, platform::GWL_STYLE));
    // BS_OWNERDRAW has several bits, some of which other button types set too, so the test must
    // find all of them and not just any.
    HasOwnerDrawStyle = (style & platform::BS_OWNERDRAW) == platform::BS_OWNERDRAW;
    if (sectionName.empty()) SkinData->SetSkinSection("CHECKBOX");
}

// 2 is grayed, 1 checked, and everything else unchecked. Radio buttons have no grayed mark of
// their own and share the box's.
const char* TxCheckBoxWnd::MarkName(bool radio, int checkState) {
    switch (checkState) {
        case 2: return "BOXGRAYED";
        case 1: return radio ? "RADIOCHECKED" : "BOXCHECKED";
        default: return radio ? "RADIOUNCHECKED" : "BOXUNCHECKED";
    }
}

platform::LRESULT TxCheckBoxWnd::ButtonState() const {
    return platform::SendMessage(WindowHandle, platform::BM_GETSTATE, 0, 0);
}

// WM_PAINT is sent straight to the window with no DC, instead of invalidating it. PaintCheckBox
// then takes its own DC and copies the full cache, so this works without an update region.
void TxCheckBoxWnd::RepaintNow() { platform::SendMessage(WindowHandle, platform::WM_PAINT, 0, 0); }

// The first switch holds messages that are answered here or need work around the base call; the
// second reacts after the base has run, when the control's state is already the new one.
void TxCheckBoxWnd::WndProc(TMessage& message) {
    if (!SkinActive()) {
        TxMainWnd::WndProc(message);
        return;
    }
    if (message.Msg == SkinCommandMsg) {
        const auto command = SkinCommandOf(message.WParam);
        // Both commands repaint first and are then handed on to the base like every other skin
        // command.
        if (command == ScMouseEnter || command == ScMouseLeave) {
            SkinData->DeferPaint = false;
            RepaintNow();
        }
        TxMainWnd::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_ENABLE:
        case platform::BM_SETCHECK:
        case platform::BM_SETSTATE:
        case CM_TEXTCHANGED:
            // Hidden buttons go straight to the base, because switching redraw on again would make
            // the window visible.
            if (!platform::IsWindowVisible(WindowHandle)) break;
            platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 0, 0);
            TxMainWnd::WndProc(message);
            platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 1, 0);
            // The caption is read again only after the base has stored the new text and before the
            // repaint that draws it.
            if (message.Msg == CM_TEXTCHANGED) Caption = GetWndText(WindowHandle);
            RepaintNow();
            return;
        case platform::WM_PAINT: PaintCheckBox(message); return;
        case platform::WM_ERASEBKGND:
            // An owner-drawn button gets the parent's background under what its owner draws. The
            // others are covered completely by the cache, so erasing them would only flicker.
            if (HasOwnerDrawStyle) EraseOwnerDrawn(message);
            return;
        case platform::WM_NCPAINT: return;
        default: break;
    }
    TxMainWnd::WndProc(message);
    switch (message.Msg) {
        case platform::WM_SETFOCUS:
        case platform::WM_KILLFOCUS: RepaintNow(); break;
        // A hit test comes ahead of the mouse message itself, so the button becomes hot as soon as
        // the cursor reaches it. The comparison avoids setting the same hot window on every
        // movement.
        case platform::WM_NCHITTEST:
            if (platform::IsWindowEnabled(WindowHandle) && SkinManager->HotWindow() != WindowHandle)
                SkinManager->SetHotWindow(WindowHandle);
            break;
        case platform::WM_KEYDOWN:
        case platform::WM_KEYUP:
            // The space bar presses the button on the way down and releases it on the way up, and
            // both change the mark that BM_GETSTATE leads to.
            if (message.WParam == platform::VK_SPACE) RepaintNow();
            break;
        default: break;
    }
}

// Fills the button with what lies behind it: a piece of the parent's cache when that is ready,
// otherwise the parent's plain color.
void TxCheckBoxWnd::EraseOwnerDrawn(TMessage& message) {
    ReadGeometry();
    const bool given = message.WParam != 0;
    platform::HDC dc = given ? reinterpret_cast<platform::HDC>(message.WParam) : platform::GetDC(WindowHandle);
    const TSkParentCache parent = WindowParentCache(WindowHandle);
    if (parent.Ready && parent.Bitmap) {
        // The source point is the button's place in the parent plus the cache's offset: a position
        // of 10, 20 with offsets of 2 reads from 12, 22.
        platform::BitBlt(dc, 0, 0, WindowSize.X, WindowSize.Y, parent.Bitmap->Canvas()->Handle(),
                         PosInParent.X + parent.OffsetX, PosInParent.Y + parent.OffsetY, platform::SRCCOPY);
    } else {
        TCanvas canvas;
        canvas.SetHandle(dc);
        canvas.Brush()->SetColor(static_cast<TColor>(parent.Color));
        canvas.FillRect(TRect(0, 0, WindowSize.X, WindowSize.Y));
        // The canvas only borrowed the DC, so it is detached before the DC is released or left to
        // the sender.
        canvas.SetHandle(nullptr);
    }
    if (!given) platform::ReleaseDC(WindowHandle, dc);
}

// BeginPaint and EndPaint run even when the paint is deferred or the button is owner-drawn,
// because the window must be validated either way.
void TxCheckBoxWnd::PaintCheckBox(TMessage& message) {
    ReadGeometry();
    platform::PAINTSTRUCT paint{};
    platform::BeginPaint(WindowHandle, &paint);
    SkinData->DeferPaint = SkinData->CalcDeferPaint();
    if (!SkinData->DeferPaint && !HasOwnerDrawStyle) {
        const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE));
        const bool given = message.WParam != 0;
        // A hidden button has nothing to show on screen, but it still draws when the sender
        // supplies a DC.
        if (platform::IsWindowVisible(WindowHandle) || given) {
            platform::HDC dc = given ? reinterpret_cast<platform::HDC>(message.WParam) : platform::GetDC(WindowHandle);
            PrepareCheckCache(style);
            TBitmap& cache = *SkinData->CacheBitmap;
            platform::BitBlt(dc, 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0,
                             platform::SRCCOPY);
            if (!given) platform::ReleaseDC(WindowHandle, dc);
        }
    }
    platform::EndPaint(WindowHandle, &paint);
}

// Draws section, text and mark in that order and fades last, so a disabled button is dimmed as a
// whole. The geometry must have been read before, as PaintCheckBox does.
void TxCheckBoxWnd::PrepareCheckCache(platform::DWORD style) {
    SkinData->SizeCacheBitmap();
    if (HasOwnerDrawStyle) return;
    TBitmap& cache = *SkinData->CacheBitmap;
    cache.SetSize(WindowSize.X, WindowSize.Y);
    SetCanvasSystemFont(*cache.Canvas(), kMessageFont);
    const TSkParentCache parent = WindowParentCache(WindowHandle);
    // The section knows only normal and hot here; a pressed button shows in its mark alone.
    PaintControlSkin(*SkinData, parent, SkinData->InHotState() ? 1 : 0, false, cache, PosInParent,
                     TRect(0, 0, WindowSize.X, WindowSize.Y));
    if (!Caption.empty()) DrawCheckText(style);

    const platform::LRESULT state = ButtonState();
    // Indeterminate is tested first. BST_CHECKED is 1, so the masked value is 0 or 1 and matches
    // the cases of MarkName.
    const int checkState = (state & platform::BST_INDETERMINATE) ? 2 : static_cast<int>(state & platform::BST_CHECKED);
    if (const std::optional<TSkMaskData> mark = GlobalMark(SkinManager, MarkName(IsRadio(style), checkState));
        mark && cache.Width() >= 1) {
        int glyphState = 0;
        // Pressed wins over focused and hot, which share one look.
        if (state & platform::BST_PUSHED) glyphState = 2;
        else if ((state & platform::BST_FOCUS) || (DefaultSkinManager && DefaultSkinManager->HotWindow() == WindowHandle))
            glyphState = 1;
        const TPoint size = MarkSize(*mark);
        // BS_LEFTTEXT puts the mark at the right edge: a mark of 16 in a window of 100 starts at
        // 84.
        const int left = (style & platform::BS_LEFTTEXT) ? WindowSize.X - size.X : 0;
        // The cache serves as its own background, so see-through parts of the mark show the
        // section already drawn there.
        TSkParentCache itself;
        itself.Bitmap = &cache;
        itself.Ready = true;
        DrawMaskFrame(cache, TPoint{left, (WindowSize.Y - size.Y) / 2}, glyphState, itself, *mark, kMaskFrameNormal);
    }
    if (!platform::IsWindowEnabled(WindowHandle)) FadeDisabledCache(cache, parent, PosInParent);
}

void TxCheckBoxWnd::DrawCheckText(platform::DWORD style) {
    TBitmap& cache = *SkinData->CacheBitmap;
    TCanvas& canvas = *cache.Canvas();
    const int W = WindowSize.X, H = WindowSize.Y;
    const bool radio = IsRadio(style);
    // The checked mark is measured whatever the current state, so the text does not jump sideways
    // when the button is toggled.
    const std::optional<TSkMaskData> checked = GlobalMark(SkinManager, MarkName(radio, 1));
    const int GW = checked ? MarkSize(*checked).X : kDefaultMarkWidth;
    // Without an owner the canvas keeps the message font that PrepareCheckCache has set.
    if (TControl* owner = OwnerControl()) canvas.Font()->Assign(owner->Font());

    const bool multiLine = (style & platform::BS_MULTILINE) != 0;
    const unsigned lines = multiLine ? platform::DT_WORDBREAK : platform::DT_SINGLELINE;
    // The width left beside the mark is where multi-line text wraps; single-line text may measure
    // wider than this.
    platform::RECT measured{0, 0, W - GW - 2, 0};
    platform::DrawTextA(canvas.Handle(), Caption.c_str(), static_cast<int>(Caption.size()), &measured,
                        platform::DT_CALCRECT | lines);
    const int tw = measured.right - measured.left, th = measured.bottom - measured.top;
    // The margin above and below the text: a height of 24 and text of 13 give 5. Text taller than
    // the window gives 0 and starts at the top.
    const int E = std::max(0, (H - th) / 2);

    TRect rect;
    unsigned extra = 0;
    const auto exStyle = platform::GetWindowLongPtr(WindowHandle, platform::GWL_EXSTYLE);
    if (!(style & platform::BS_LEFTTEXT)) {
        // A mark of 16 and text of 60 give 20 to 80. The rectangle is then raised by one pixel,
        // and multi-line text also moves one to the left.
        rect = TRect(GW + kMarkTextGap, E, GW + kMarkTextGap + tw, H - E);
        const int dx = multiLine ? -1 : 0;
        rect = TRect(rect.Left + dx, rect.Top - 1, rect.Right + dx, rect.Bottom - 1);
    } else if (exStyle & platform::WS_EX_RTLREADING) {
        // Right-to-left text ends just before the mark: for a window of 120, mark 16 and text 60
        // it runs from 38 to 98, with the mark starting at 104.
        rect = TRect(W - GW - kRtlTextGap - tw, E, W - GW - kRtlTextGap, H - E);
        extra = platform::DT_RTLREADING | (multiLine ? 0u : platform::DT_RIGHT);
    } else {
        rect = TRect(2, E, tw + 2, H - E);
    }
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    DrawSectionText(canvas, Caption, true, SkinManager, SkinData->InHotState() ? 1 : 0, SkinData->SectionIndex,
                    extra | lines, rect);
    // The frame follows the text, not the window, and a button without a caption gets none because
    // this method is not called for it.
    if (ButtonState() & platform::BST_FOCUS) {
        DrawDottedFrame(canvas, TRect(rect.Left - 1, rect.Top, rect.Right + 1, rect.Bottom), clBtnFace, clBlack);
    }
}
