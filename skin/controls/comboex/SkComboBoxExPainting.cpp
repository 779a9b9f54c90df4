// The skinned extended combo box's painting: the cache (section, button,
// arrow and the edit area's item), each item drawn from the skin in one
// off-screen bitmap with its indent, image and text, and the copy of the
// cache into the inner combo's window.

#include "skin/controls/comboex/SkComboBoxEx.h"
#include "skin/controls/combos/ComboButtonFace.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/text/TextRoutines.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/RectFills.h"
#include "platform/text/DrawText.h"
#include "platform/window/Focus.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

constexpr int kComboExTextInset = 3;
constexpr int kComboExItemPadding = 2;
constexpr int kComboExImageGap = 4;
constexpr int kComboExSelectionImageGap = 2;
constexpr int kComboExSelectionExtra = 8;
constexpr int kComboExPlainArrowHeight = 16;
constexpr int kComboExButtonPressed = 2;
constexpr int kComboExSimpleExtra = 8;
constexpr unsigned kComboExItemFormat = platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_EXPANDTABS |
                                        platform::DT_NOCLIP | platform::DT_NOPREFIX;

}  // namespace

// Gives the height that PaintButton centres the arrow by. It is one frame of the skin's combo
// glyph, or 16 when there is no skin or its glyph index is out of range.
int TSkCustomComboBoxEx::ArrowGlyphHeight() const {
    const TSkCtrlSkinData& data = *SkinData();
    if (!data.HasSkin()) return kComboExPlainArrowHeight;
    const TSkinContent& skin = data.SkinManager()->Skin();
    const int glyph = skin.StdIndexes.ComboGlyph;
    return skin.MaskIndexValid(glyph) ? MaskFrameHeight(skin.Masks[static_cast<std::size_t>(glyph)])
                                      : kComboExPlainArrowHeight;
}

// Draws the layers in a fixed order: section, button, item, then the disabled look. Each layer
// builds on the pixels below it, for DrawSkinnedItem copies the edit area's background out of this
// same cache. Moving the item before PaintControlSkin would lose both.
void TSkCustomComboBoxEx::RebuildCache() {
    TSkCtrlSkinData& data = *SkinData();
    data.SizeCacheBitmap();
    TBitmap& cache = *data.CacheBitmap;
    const int state = data.InHotState() ? 1 : 0;
    const TPoint at{Left(), Top()};
    if (Style() == TComboBoxExStyle::csExSimple) {
        // The edit line only: the list window lies below it.
        int height = ItemHeight() + kComboExSimpleExtra;
        // Both rectangles are in screen coordinates, so their difference is the height above the
        // list: a list top of 130 and an own top of 100 give 30. Without a live list window the
        // estimate from the item height stands.
        if (list_.Handle() && platform::IsWindow(list_.Handle()) && HandleAllocated()) {
            platform::RECT list{}, own{};
            platform::GetWindowRect(list_.Handle(), &list);
            platform::GetWindowRect(Handle(), &own);
            height = list.top - own.top;
        }
        // A list at or above the combo's own top would give zero or a negative height, so the
        // bitmap keeps at least one row.
        cache.SetSize(Width(), std::max(height, 1));
        PaintControlSkin(data, data.QueryParentCache(), state, true, cache, at, TRect(0, 0, Width(), cache.Height()));
    } else {
        PaintControlSkin(data, data.QueryParentCache(), state, true, cache, at, TRect(0, 0, Width(), Height()));
        if (showButton_) PaintButton();
        const TRect button = ButtonRect();
        // The text area leaves out the button, which lies on the left in a right-to-left layout.
        // Left to right, a button starting at 180 in a combo 24 high gives the text 3 to 179
        // across and 3 to 21 down.
        const TRect text = UseRightToLeftAlignment()
                               ? TRect(button.Width() + kComboExTextInset, kComboExTextInset, Width() - 1,
                                       Height() - kComboExTextInset)
                               : TRect(kComboExTextInset, kComboExTextInset, button.Left - 1,
                                       Height() - kComboExTextInset);
        TOwnerDrawState itemState{TOwnerDrawStateItem::odComboBoxEdit};
        // HasFocus alone is not enough: GetFocus gives null when the focus is in another program,
        // and the selection is not drawn then. A csExDropDown combo gets no selection here, as its
        // edit area holds text that can be typed over.
        if (platform::GetFocus() && (Focused() || data.HasFocus) && Style() == TComboBoxExStyle::csExDropDownList &&
            Enabled()) {
            itemState.Include(TOwnerDrawStateItem::odSelected);
            itemState.Include(TOwnerDrawStateItem::odFocused);
        }
        // A null device context sends the item into the cache itself.
        DrawSkinnedItem(ItemIndex(), text, nullptr, itemState);
    }
    // The disabled look comes last so that it also covers the button and the item.
    if (!Enabled()) ApplyDisabledKind(cache, DisabledKind(), ColorToRGB(Color()), at, data.QueryParentCache());
    data.BgDirty = false;
}

// Paints over the section already in the cache, so it has to follow PaintControlSkin in
// RebuildCache. A button without width or height, or a control without a skin manager, draws
// nothing.
void TSkCustomComboBoxEx::PaintButton() {
    TSkCtrlSkinData& data = *SkinData();
    TSkinManager* manager = data.SkinManager();
    if (!manager || !data.CacheBitmap) return;
    TBitmap& cache = *data.CacheBitmap;
    // An open list wins over the mouse: the button stays pressed (2) whether or not the combo is
    // hot (1).
    const int state = dropDownShown_ ? kComboExButtonPressed : (data.InHotState() ? 1 : 0);
    const TRect button = ButtonRect();
    if (button.Width() <= 0 || button.Height() <= 0) return;
    // The arrow is centred in the combo's whole height, not the button's: a height of 24 and a
    // glyph of 16 put its top at 4.
    PaintComboButtonFace(cache, button, state, manager, (Height() - ArrowGlyphHeight()) / 2);
}

// Brings the cache up to date and copies it to the inner combo. A null dc means that the method
// fetches one of its own; a dc that is passed in stays the caller's to release.
void TSkCustomComboBoxEx::PaintWindowFromCache(platform::HDC dc) {
    TSkCtrlSkinData& data = *SkinData();
    if (!innerCombo_ || !platform::IsWindow(innerCombo_)) return;
    // The cache is rebuilt just when something marked it dirty or it does not exist yet; the lines
    // below use the bitmap without another test.
    if (data.BgDirty || !data.CacheBitmap) RebuildCache();
    PaintBorderCorners(data, 0, kAllCornerSet);
    const bool ownDC = !dc;
    if (ownDC) dc = platform::GetDC(innerCombo_);
    // The release is tied to the scope because the open-list case below returns early.
    ScopeExit release([&] {
        if (ownDC) platform::ReleaseDC(innerCombo_, dc);
    });
    const platform::HDC cache = data.CacheBitmap->Canvas()->Handle();
    // While the list is open, the button alone is copied, and the rest of the window keeps the
    // pixels it has.
    if (dropDownShown_) {
        const TRect button = ButtonRect();
        platform::BitBlt(dc, button.Left, button.Top, button.Width(), button.Height(), cache, button.Left, button.Top,
                         platform::SRCCOPY);
        return;
    }
    // The cache's height is used, not the control's: for a simple combo the cache ends where the
    // list begins, so the copy does not run over the list.
    platform::BitBlt(dc, 0, 0, Width(), data.CacheBitmap->Height(), cache, 0, 0, platform::SRCCOPY);
}

// Draws one item, for a list row or for the edit area, as the odComboBoxEdit flag tells.
// Everything goes into a bitmap of the item's size and reaches the target in one copy at the end.
// The result is true on every path, also when nothing was drawn.
bool TSkCustomComboBoxEx::DrawSkinnedItem(int index, const TRect& r, platform::HDC dc, TOwnerDrawState state) {
    TSkCtrlSkinData& data = *SkinData();
    TSkinManager* manager = data.SkinManager();
    if (!manager || !data.CacheBitmap || r.Width() <= 0 || r.Height() <= 0) return true;
    const TSkinContent& skin = manager->Skin();
    const platform::HDC target = dc ? dc : data.CacheBitmap->Canvas()->Handle();
    const bool edit = state.Contains(TOwnerDrawStateItem::odComboBoxEdit);
    const bool selected = state.Contains(TOwnerDrawStateItem::odSelected);
    const bool dropDown = Style() == TComboBoxExStyle::csExDropDown;
    // An index of -1 or past the end still paints the background, but no caption and no image.
    const bool item = index >= 0 && index < ItemCount();

    // The section that colours the item, and whether it paints a selection.
    const bool paintsSelection = selected && (!edit || Style() == TComboBoxExStyle::csExDropDownList);
    // Three cases: a painted selection takes SELECTION, the edit area or a selected item without a
    // painted selection takes the control's own section, and a plain list row takes EDIT.
    const int section = paintsSelection          ? skin.FindSectionIndex("SELECTION")
                        : selected || edit       ? data.SectionIndex
                                                 : skin.FindSectionIndex("EDIT");
    // Without a valid section the item falls back to plain fills, the skin's colours and a focus
    // rectangle.
    const bool hasSection = skin.SectionIndexValid(section);
    const auto background = static_cast<TColor>(GlobalHotColor(skin));

    // Coordinates in this bitmap start at 0, so r's corner matters just for reading the cache and
    // for the final copy.
    TBitmap work(r.Width(), r.Height(), TPixelFormat::pf32bit);
    TCanvas& w = *work.Canvas();
    w.SetFont(Font());
    w.Brush()->SetStyle(TBrushStyle::bsSolid);
    TRect t(0, 0, r.Width(), r.Height());
    // The indent belongs to list rows; the edit area shows its item flush. With an IndentStep of
    // 10, an Indent of 2 moves the rest of the row by 20. If that leaves no width, the method
    // returns before anything reaches the target.
    if (!edit && item && ItemEx(index).Indent >= 0) {
        const int indent = IndentStep * ItemEx(index).Indent;
        w.Brush()->SetColor(background);
        w.FillRect(TRect(t.Left, 0, t.Left + indent, t.Height()));
        t.Left += indent;
        if (t.Left >= t.Right) return true;
    }
    TCustomImageList* images = Images();
    if (paintsSelection && hasSection) {
        TRect mark = t;
        if (edit) {
            // The section's corners show the edit area under it.
            platform::BitBlt(w.Handle(), 0, 0, work.Width(), work.Height(), data.CacheBitmap->Canvas()->Handle(),
                             r.Left, r.Top, platform::SRCCOPY);
        }
        if (dropDown) {
            // Only behind the image's place and the text, not across the row.
            w.Brush()->SetColor(background);
            w.FillRect(TRect(0, 0, work.Width(), work.Height()));
            // With no indent, images 16 wide and a caption 40 wide, the mark runs from 18 to 18 +
            // 40 + 8 = 66, or to the row's end if that comes first.
            mark.Left = t.Left + (images ? images->Width() + kComboExSelectionImageGap : 0);
            mark.Right = std::min(t.Right, mark.Left + (item ? w.TextWidth(ItemEx(index).Caption) : 0) +
                                               kComboExSelectionExtra);
        }
        // Images as wide as the row leave no room for a mark, and a bitmap needs a positive size.
        if (mark.Right > mark.Left) {
            // The section is drawn in a bitmap of its own with the work bitmap as its parent, so
            // its see-through parts show what is already painted at that spot.
            TBitmap piece(mark.Width(), mark.Height(), TPixelFormat::pf32bit);
            TSkParentCache under = MakeParentCache(&work, mark.Left, mark.Top);
            PaintSection(section, "SELECTION", under, -1, -1, manager, piece, {0, 0},
                         TRect(0, 0, mark.Width(), mark.Height()), 1, true);
            platform::BitBlt(w.Handle(), mark.Left, mark.Top, mark.Width(), mark.Height(), piece.Canvas()->Handle(), 0,
                             0, platform::SRCCOPY);
        }
    } else if (paintsSelection) {
        w.Brush()->SetColor(static_cast<TColor>(SelectionColor(skin, true)));
        w.FillRect(TRect(0, 0, work.Width(), work.Height()));
    } else if (edit) {
        // The edit area has no background of its own: it takes over the section already drawn in
        // the cache.
        platform::BitBlt(w.Handle(), 0, 0, work.Width(), work.Height(), data.CacheBitmap->Canvas()->Handle(), r.Left,
                         r.Top, platform::SRCCOPY);
    } else {
        w.Brush()->SetColor(background);
        w.FillRect(t);
    }

    unsigned format = kComboExItemFormat;
    t.Left += kComboExItemPadding;
    t.Right -= kComboExItemPadding;
    // The image's place is kept free even for an item without an image, so that captions line up:
    // from 2, with images 16 wide, the text starts at 22.
    if (images) {
        const TRect place(t.Left, t.Top, t.Left + images->Width(), t.Bottom);
        t.Left = place.Right + kComboExImageGap;
        if (item) {
            const TComboExItem& shown = ItemEx(index);
            // The edit area prefers the selected image and falls back to the ordinary one when
            // that index is negative; list rows use the ordinary one.
            const int image = edit && shown.SelectedImageIndex >= 0 ? shown.SelectedImageIndex : shown.ImageIndex;
            if (image >= 0 && image < images->Count())
                images->Draw(&w, place.Left, place.Top + (place.Height() - images->Height()) / 2, image, true);
        }
    }
    w.Brush()->SetStyle(TBrushStyle::bsClear);
    // The edit area of a csExDropDown combo shows the control's text, not the item's caption,
    // since typed text need not match an item.
    if (edit && dropDown) {
        const TRect line(t.Left - kComboExItemPadding, t.Top + 1, t.Right + kComboExItemPadding, t.Bottom - 1);
        format = (format & ~platform::DT_VCENTER) | platform::DT_BOTTOM;
        DrawSectionTextCompat(w, Text(), Enabled(), manager, 1, section, format, line);
    } else if (item) {
        const std::string& caption = ItemEx(index).Caption;
        if (hasSection) {
            DrawSectionTextCompat(w, caption, Enabled(), manager, 1, section, format, t);
        } else {
            w.Font()->SetColor(static_cast<TColor>(selected ? SelectionFontColor(skin, true) : EditFontColor(skin)));
            DrawTextCanvas(w, caption, format, t);
        }
    }
    platform::BitBlt(target, r.Left, r.Top, r.Width(), r.Height(), w.Handle(), 0, 0, platform::SRCCOPY);
    // DrawFocusRect inverts pixels, so it has to follow the copy that replaces the old ones; drawn
    // twice over the same pixels it would vanish.
    if (state.Contains(TOwnerDrawStateItem::odFocused) && !hasSection) {
        const platform::RECT focus = r;
        platform::DrawFocusRect(target, &focus);
    }
    return true;
}
