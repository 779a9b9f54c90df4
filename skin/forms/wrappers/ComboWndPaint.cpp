// The combo box wrapper's painting: the frame strips from the cache over
// the combo's own painting, the button and arrow in their state, the
// simple combo's frame, and the print of the whole combo.

#include "skin/forms/wrappers/ComboWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

constexpr int kComboWndFrameStrip = 3;
constexpr int kComboWndTextInset = 3;
constexpr int kComboWndSimpleExtra = 8;
constexpr int kComboWndPressed = 2;
constexpr platform::DWORD kComboWndKindBits = 3;
// Means that there is no border colour. PaintSimpleFrame uses it when there is no manager, and a
// skin whose border colour equals it gets the section's painting as well.
constexpr std::uint32_t kComboWndNoBorder = 0xFF00FF;

}  // namespace

// The button is put together on a copy, so the cache itself never holds one and each call can
// start from a clean face in a new state. Only the button's rectangle reaches dc.
void TxComboBoxWnd::PaintButton(platform::HDC dc) {
    TSkinManager* manager = SkinData->SkinManager();
    if (!dc || !manager || !SkinData->CacheBitmap || SkinData->CacheBitmap->Width() <= 0) return;
    const bool listShown = ListWnd && platform::IsWindowVisible(ListWnd);
    const bool hot = SkinData->InHotState() || (DefaultSkinManager && DefaultSkinManager->HotWindow() == WindowHandle);
    // An open list wins over the mouse: 2 while it shows, else 1 when hot, else 0.
    const int state = listShown ? kComboWndPressed : (hot ? 1 : 0);
    const TRect button = ButtonRect();
    if (button.Width() <= 0 || button.Height() <= 0) return;
    TBitmap& cache = *SkinData->CacheBitmap;
    TBitmap face(cache.Width(), cache.Height(), TPixelFormat::pf32bit);
    platform::BitBlt(face.Canvas()->Handle(), 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
    const TSkinContent& skin = manager->Skin();
    const TSkStdPart& part = skin.StdIndexes.ComboButton;
    if (skin.SectionIndexValid(part.Section)) {
        const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(part.Section)];
        // Limits the state to those the section has. With two states, a pressed 2 becomes 1; with
        // none, the upper bound is held at 0 so that the range stays valid.
        const int shown = std::clamp(state, 0, std::max(section.StateCount - 1, 0));
        TBitmap piece(button.Width(), button.Height(), TPixelFormat::pf32bit);
        // The parent cache is the face moved by the button's corner, so see-through parts of the
        // section show the pixels that lie under the button.
        PaintSection(part.Section, "COMBOBTN", MovedParentCache(MakeParentCache(&face, 0, 0), button.Left, button.Top),
                     part.Pattern, part.HotPattern, manager, piece, {0, 0}, TRect(0, 0, button.Width(), button.Height()),
                     shown, true);
        platform::BitBlt(face.Canvas()->Handle(), button.Left, button.Top, button.Width(), button.Height(),
                         piece.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    }
    const int glyph = skin.StdIndexes.ComboGlyph;
    if (skin.MaskIndexValid(glyph)) {
        const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(glyph)];
        const int glyphHeight = MaskFrameHeight(mask);
        // Centred across the button but down the whole window: with a button at 131 and 17 wide, a
        // 9 by 6 glyph in a window 24 high lands at 135, 9. It is drawn after the section so that
        // it lies on top, and also when the section is missing.
        DrawMaskFrame(face, {button.Left + (button.Width() - MaskFrameWidth(mask)) / 2, (WindowSize.Y - glyphHeight) / 2},
                      state, MakeParentCache(&face, 0, 0), mask, kMaskFrameNormal);
    }
    platform::BitBlt(dc, button.Left, button.Top, button.Width(), button.Height(), face.Canvas()->Handle(), button.Left,
                     button.Top, platform::SRCCOPY);
}

TRect TxComboBoxWnd::TextRect() {
    const TRect button = ButtonRect();
    const bool rightToLeft =
        (platform::GetWindowLongPtr(WindowHandle, platform::GWL_EXSTYLE) & platform::WS_EX_RTLREADING) != 0;
    // With a 150 by 24 window and its button at 131, this gives {3, 3, 131, 21}. Read right to
    // left, the button ends at 19 and the text gets {19, 3, 147, 21}.
    return rightToLeft ? TRect{button.Right, kComboWndTextInset, WindowSize.X - kComboWndTextInset,
                               WindowSize.Y - kComboWndTextInset}
                       : TRect{kComboWndTextInset, kComboWndTextInset, button.Left, WindowSize.Y - kComboWndTextInset};
}

void TxComboBoxWnd::PaintText() {
    if (!SkinData->CacheBitmap) return;
    TCanvas& canvas = *SkinData->CacheBitmap->Canvas();
    if (const TControl* owner = OwnerControl()) canvas.SetFont(owner->Font());
    const TRect r = TextRect();
    std::string text;
    const auto item = platform::SendMessage(WindowHandle, platform::CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives a negative value when no item is chosen, and the window's own text is
    // used then.
    if (item >= 0) {
        // Sized by the length question: an item's text never runs past the buffer.
        const auto length =
            platform::SendMessage(WindowHandle, platform::CB_GETLBTEXTLEN, static_cast<platform::WPARAM>(item), 0);
        if (length > 0) {
            // CB_GETLBTEXTLEN does not count the closing zero, so the buffer is one longer. A
            // length of zero or an error skips this and leaves the text empty.
            std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
            const auto copied = platform::SendMessage(WindowHandle, platform::CB_GETLBTEXT,
                                                      static_cast<platform::WPARAM>(item),
                                                      reinterpret_cast<platform::LPARAM>(buffer.data()));
            // An error from CB_GETLBTEXT is negative and adds no text. The smaller of the two
            // lengths is taken, so the closing zero never becomes part of the string.
            if (copied > 0) text.assign(buffer.data(), std::min<std::size_t>(static_cast<std::size_t>(copied), length));
        }
    } else {
        text = GetWndText(WindowHandle);
    }
    const bool dropDownList = (WindowStyle() & kComboWndKindBits) == platform::CBS_DROPDOWNLIST;
    // Only a drop-down list shows its choice as selected; the other kinds have an edit line that
    // takes the focus instead.
    const bool focused = dropDownList && platform::GetFocus() == WindowHandle;
    if (focused) {
        canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
        canvas.Brush()->SetColor(clHighlight);
        canvas.FillRect(r);
        canvas.Font()->SetColor(clHighlightText);
    }
    // Text is drawn without a background, so that it does not paint over the highlight or the skin
    // beneath it.
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    const int offset = dropDownList ? 1 : 0;
    canvas.TextRect(r, r.Left + offset, r.Top + offset, text);
    if (focused) canvas.DrawFocusRect(r);
}

void TxComboBoxWnd::PaintSimpleFrame() {
    SkinData->SizeCacheBitmap();
    TBitmap& cache = *SkinData->CacheBitmap;
    const auto itemHeight = platform::SendMessage(WindowHandle, platform::CB_GETITEMHEIGHT, 0, 0);
    // An item height of 16 gives a cache 24 high. The cache is therefore lower than the window,
    // and the frame taken from it goes round the edit line, not round the list below.
    const int height = static_cast<int>(itemHeight) + kComboWndSimpleExtra;
    cache.SetSize(WindowSize.X, height);
    TSkinManager* manager = SkinData->SkinManager();
    const auto border = manager ? static_cast<std::uint32_t>(manager->SkinData().BorderColor) : kComboWndNoBorder;
    // In a dialog a plain outlined box is enough when the skin has a border colour; otherwise the
    // combo's own section is painted at the same size.
    if (InDialog && border != kComboWndNoBorder) {
        TCanvas& canvas = *cache.Canvas();
        canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
        canvas.Brush()->SetColor(clWindow);
        canvas.Pen()->SetStyle(TPenStyle::psSolid);
        canvas.Pen()->SetColor(static_cast<TColor>(border));
        canvas.Rectangle(0, 0, cache.Width(), cache.Height());
        return;
    }
    PaintControlSkin(*SkinData, SkinData->QueryParentCache(), SkinData->InHotState() ? 1 : 0, true, cache, {0, 0},
                     TRect(0, 0, WindowSize.X, height));
}

void TxComboBoxWnd::Paint(TMessage& m) {
    if (!ParamsApplied) ApplySkinParams();
    ReadGeometry();
    // The combo draws itself first and the skin's strips and button go over it; in the other order
    // its own painting would cover them.
    CallPrev(m);
    // Handling the paint can end the wrapper's hold on the window, so this is tested before
    // anything more is drawn.
    if (Unhooked) return;
    auto dc = reinterpret_cast<platform::HDC>(m.WParam);
    const bool ownDC = !dc;
    // A DC passed in WParam belongs to the sender and is not released here. One fetched here
    // covers the whole window, and the scope guard gives it back on the early returns below too.
    if (ownDC) dc = platform::GetWindowDC(WindowHandle);
    ScopeExit release([&] {
        if (ownDC) platform::ReleaseDC(WindowHandle, dc);
    });
    if (IsSimple()) {
        PaintSimpleFrame();
    } else {
        // Marked dirty so that the command that follows builds the frame anew rather than reusing
        // the earlier cache.
        SkinData->BgDirty = true;
        platform::SendMessage(WindowHandle, SkinCommandMsg, MakeSkinWParam(ScRebuildFrame), 0);
    }
    if (!SkinData->CacheBitmap) return;
    TBitmap& cache = *SkinData->CacheBitmap;
    // Strips three pixels wide are copied, which leaves the text drawn by the combo showing
    // between them.
    CopyBorderStrips(dc, {0, 0}, kComboWndFrameStrip, cache.Canvas()->Handle(), {0, 0}, cache.Width(), cache.Height());
    if (IsSimple()) return;
    PaintButton(dc);
}

void TxComboBoxWnd::Print(TMessage& m) {
    ReadGeometry();
    // Painting is held back while the skin's parameters are applied, since the print builds its
    // picture itself further down.
    SkinData->DeferPaint = true;
    if (!ParamsApplied) ApplySkinParams();
    if (Unhooked) return;
    SkinData->DeferPaint = false;
    SkinData->BgDirty = true;
    if (IsSimple()) PaintSimpleFrame();
    else platform::SendMessage(WindowHandle, SkinCommandMsg, MakeSkinWParam(ScRebuildFrame), 0);
    const auto dc = reinterpret_cast<platform::HDC>(m.WParam);
    if (!dc) return;
    // Unlike Paint, this does not ask the combo to draw itself, so the text is painted into the
    // cache. The order counts: background, text, corners, then the copy to dc.
    PaintWindowCache(*SkinData, WindowHandle, InDialog);
    PaintText();
    FillCornersFromParent(*SkinData, 0, *this);
    if (!SkinData->CacheBitmap) return;
    TBitmap& cache = *SkinData->CacheBitmap;
    platform::BitBlt(dc, 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    // Comes after the full copy, which would otherwise cover the button, as the cache holds the
    // face without one.
    PaintButton(dc);
}
