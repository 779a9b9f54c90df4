/*
 * Paints the items of a skinned list view from its custom draw stages. SkinCustomDraw settles the
 * background, then SkinCustomDrawItem sorts an item into chosen, hot or plain and hands it to
 * PaintFullRow (report view with row select) or PaintItemInView (the other cases). In report view
 * both finish by calling SkinCustomDrawSubItem for the columns after the first. A saved custom
 * draw handler replaces the skin's work at its stage. Two kinds of coordinates are in use: a
 * highlighted full row is composed in a bitmap starting at 0, 0, while other items are drawn
 * straight on the list's canvas.
 */
#include "skin/controls/lists/SkListView.h"

#include "skin/core/colors/ColorOps.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/glyphs/SmallCheckBox.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/text/TextRoutines.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/ImageList.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"
#include "platform/text/DrawText.h"
#include "platform/window/Focus.h"

#include <algorithm>

namespace {

// Item, state and sub-item images keep their own colours in a disabled
// list; only its text is dimmed.
constexpr bool kImagesEnabled = true;
// Caption flags of every view: centred in height, one line, tabs expanded, no clipping, no prefix.
constexpr unsigned kSkListCaptionFlags = platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_EXPANDTABS |
                                         platform::DT_NOCLIP | platform::DT_NOPREFIX;
// Without DT_NOCLIP the text of a cell cannot run into the next column; what does not fit ends in
// dots.
constexpr unsigned kSkListSubItemFlags = platform::DT_END_ELLIPSIS | platform::DT_NOPREFIX | platform::DT_EXPANDTABS |
                                         platform::DT_SINGLELINE | platform::DT_VCENTER;
// The highlight behind a short caption reaches this far past its text.
constexpr int kSkListHighlightRoom = 5;
// Added after any image, so text with and without an image keeps the same extra distance.
constexpr int kSkListSubItemInset = 3;
// A sub-item's image stands this far in from its cell, its text this far after it.
constexpr int kSkListSubItemImageLeft = 1;
constexpr int kSkListSubItemImageGap = 2;
// A user's handler drawing into a selected row may reach this far past its cell.
constexpr int kSkListUserClipExtra = 4;
// Used outside the icon view, which works out its own place in IconViewCheckRect.
constexpr int kSkListCheckLeft = 3;
// An icon view's check box without an image stands this far below the item's top.
constexpr int kSkListIconCheckTop = 4;
constexpr char kSkListEllipsis[] = "...";

// Text in one colour over what is there.
void SkListDrawText(TCanvas& canvas, const std::string& text, std::uint32_t color, unsigned flags, const TRect& r) {
    canvas.Font()->SetColor(static_cast<TColor>(color));
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    DrawTextCanvas(canvas, text, flags, r);
}

// Text on a background of its own: a cell a user's handler tinted.
void SkListDrawOpaqueText(TCanvas& canvas, const std::string& text, std::uint32_t color, TColor back, unsigned flags,
                          const TRect& r) {
    canvas.Font()->SetColor(static_cast<TColor>(color));
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(back);
    const platform::HDC dc = CanvasTextDC(canvas);
    // The mode and colour are set on the context itself, after the canvas has handed it over, so
    // that they are in force when the text is drawn.
    platform::SetBkMode(dc, platform::OPAQUE);
    platform::SetBkColor(dc, ColorToRGB(back));
    DrawTextStr(dc, text, r, flags);
}

TRect SkListShifted(const TRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

}  // namespace

std::string TSkCustomListView::ShortenText(platform::HDC dc, const std::string& text, int width, unsigned flags,
                                           int height) {
    // DT_CALCRECT draws nothing; it only moves the rectangle's bottom to where the text would end.
    auto heightOf = [&](const std::string& s) {
        platform::RECT r{0, 0, width, 0};
        platform::DrawTextA(dc, s.c_str(), static_cast<int>(s.size()), &r, flags | platform::DT_CALCRECT);
        return static_cast<int>(r.bottom - r.top);
    };
    if (heightOf(text) <= height) return text;
    std::string kept = text;
    while (!kept.empty()) {
        // Whole UTF-8 letters: continuation bytes go with the letter they end.
        do kept.pop_back();
        while (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80);
        if (heightOf(kept + kSkListEllipsis) <= height) break;
    }
    // If nothing fits, kept has run empty and the bare dots are returned, even when they are too
    // high themselves.
    return kept + kSkListEllipsis;
}

// On return defaultDraw tells the list whether to go on with its own drawing of this stage. At run
// time a saved handler decides that alone, and nothing below it runs.
void TSkCustomListView::SkinCustomDraw(const TRect& r, TCustomDrawStage stage, bool& defaultDraw) {
    if (!Designing(*this) && savedCustomDraw_) {
        savedCustomDraw_(this, r, stage, defaultDraw);
        return;
    }
    defaultDraw = false;
    // During a view switch and at stages not handled here, defaultDraw stays false.
    if (viewSwitching_) return;
    if (stage != TCustomDrawStage::cdPrePaint && stage != TCustomDrawStage::cdPreErase) return;
    defaultDraw = true;
    TSkCommonData& data = *SkinData();
    if (Skinned()) {
        // While painting is deferred the cache is not rebuilt and defaultDraw stays true, so the
        // rows are not erased around either.
        data.DeferPaint = data.CalcDeferPaint();
        if (data.DeferPaint) return;
        if (data.BgDirty) RebuildCache();
    }
    // The list does not erase its whole background: rows the skin paints whole are left to it.
    if (stage == TCustomDrawStage::cdPreErase && PaintsWholeRows()) {
        // EraseAroundRows has already filled the space between and below the rows; were
        // defaultDraw left true, the list would erase the rows as well and they would flicker.
        EraseAroundRows(Canvas()->Handle());
        defaultDraw = false;
    }
}

// Leaves defaultDraw as it came whenever it returns early, and clears it only after the skin has
// painted the item.
void TSkCustomListView::SkinCustomDrawItem(TListItem* item, TCustomDrawState state, TCustomDrawStage stage,
                                           bool& defaultDraw) {
    if (Designing(*this) || !Canvas()->HandleAllocated()) return;
    if (savedCustomDrawItem_) {
        savedCustomDrawItem_(this, item, state, stage, defaultDraw);
        return;
    }
    if (stage != TCustomDrawStage::cdPrePaint && stage != TCustomDrawStage::cdPostPaint) return;
    unsigned flags = kSkListCaptionFlags | (UseRightToLeftReading() ? platform::DT_RTLREADING : 0);
    const TRect bounds = ItemRect(item->Index());
    // An item without a visible area has nothing to paint, and the bitmaps made further on take
    // their size from this rectangle.
    if (bounds.Width() <= 0 || bounds.Height() <= 0) return;
    // With HideSelection set, a selected item counts as chosen only while the list has the focus;
    // without it the focus does not matter.
    const bool chosen = item->Selected() && (!HideSelection || Focused());
    // A hot item is painted as a selected one from here on.
    const bool hot = !chosen && ItemIsHot(item->Index(), bounds);
    // The hot flag still travels along, because the painters blend a hot highlight with the
    // background and draw its section text in state 0.
    const bool selected = chosen || hot;
    const bool focusedBit = state.Contains(TCustomDrawStateItem::cdsFocused);
    if (ViewStyle() == TViewStyle::vsReport && RowSelect)
        PaintFullRow(item, bounds, selected, hot, focusedBit, flags | platform::DT_END_ELLIPSIS);
    else
        PaintItemInView(item, bounds, selected, hot, focusedBit, flags);
    defaultDraw = false;
}

// The "SELECTION" section over the list's colour, in state 1 while the control has the focus
// (and, for a whole row, the row is the focused item).
void TSkCustomListView::PaintSelectionBitmap(TBitmap& bitmap, bool focusedItem) {
    PaintSectionByName(bitmap, "SELECTION", "", nullptr, ColorToRGB(Color()), {0, 0}, SkinData()->SkinManager(),
                       Focused() && focusedItem ? 1 : 0);
}

// Draws one row's lines: the bottom edge across the control's width and the right edge of each
// column. The origin is the row's corner on the given canvas, so it serves the row bitmap and the
// list alike.
void TSkCustomListView::PaintGridLines(TCanvas& canvas, TPoint origin, int height) {
    // Lines are left out while a window of this thread holds the mouse capture, as during the
    // dragging of a column edge.
    if (!GridLines || platform::GetCapture()) return;
    canvas.Pen()->SetColor(clBtnFace);
    canvas.MoveTo(origin.X, origin.Y + height - 1);
    canvas.LineTo(origin.X + Width(), origin.Y + height - 1);
    int x = origin.X;
    for (int k = 0; k < Columns().Count(); ++k) {
        // A line stands on the last pixel of its column: from 0, widths of 100 and 60 give lines
        // at 99 and 159.
        x += Columns().Items(k)->Width();
        canvas.MoveTo(x - 1, origin.Y);
        canvas.LineTo(x - 1, origin.Y + height);
    }
}

// A chosen or hot row is built in a bitmap and copied to the list in one step at the end, so its
// layers are never seen half done. A plain row goes directly to the list. Everything between works
// on "surface" and "origin" and need not know which of the two it is.
void TSkCustomListView::PaintFullRow(TListItem* item, const TRect& bounds, bool selected, bool hot, bool focusedBit,
                                     unsigned flags) {
    TSkinManager* manager = SkinData()->SkinManager();
    TCanvas& list = *Canvas();
    // Here -1 stands for two cases, a row without highlight and a skin without a selection
    // section; the second is filled with a flat selection colour instead.
    const int section = selected ? selectionSection_ : -1;
    std::unique_ptr<TBitmap> row;
    if (selected) {
        row = std::make_unique<TBitmap>(bounds.Width(), bounds.Height(), TPixelFormat::pf32bit);
        if (section < 0) {
            row->Canvas()->Brush()->SetColor(static_cast<TColor>(SelectionColor(manager->Skin(), focusedBit)));
            row->Canvas()->FillRect({0, 0, bounds.Width(), bounds.Height()});
        } else {
            PaintSelectionBitmap(*row, focusedBit);
            if (hot) BlendWithBackground(*row, {bounds.Left, bounds.Top});
        }
        // The bitmap's canvas starts with a font of its own, so it takes the list's before any
        // text is drawn.
        row->Canvas()->SetFont(list.Font());
    } else {
        list.Brush()->SetStyle(TBrushStyle::bsSolid);
        list.FillRect(bounds);
    }
    TCanvas& surface = row ? *row->Canvas() : list;
    // Row coordinates in the row bitmap, list coordinates on the list.
    const TPoint origin = row ? TPoint{0, 0} : TPoint{bounds.Left, bounds.Top};
    const int index = item->Index();
    int left = origin.X;
    // A state image list rules out check boxes: the box is considered only when there is no such
    // list.
    if (TCustomImageList* states = StateImages()) {
        // A row whose state index names no image keeps its caption at its edge.
        if (item->StateIndex >= 0 && item->StateIndex < states->Count()) {
            states->Draw(&surface, origin.X + 2, origin.Y, item->StateIndex, kImagesEnabled);
            left = origin.X + states->Width() + 2;
        }
    } else if (Checkboxes()) {
        const int width = SmallCheckWidth(manager) + 2;
        // With a check width of 13 the box is 15 wide and runs from 3 to 18, and 18 becomes the
        // left edge for what follows.
        const TRect box{origin.X + kSkListCheckLeft, origin.Y, origin.X + kSkListCheckLeft + width,
                        origin.Y + bounds.Height()};
        PaintCheckBox(surface.Handle(), box, item->Checked());
        left = box.Right;
    }
    // IconRect answers in list coordinates. For a row at -40 in a bitmap the shift is +40, so an
    // icon at -36 lands at 4; for a plain row the shift is zero.
    TRect icon = SkListShifted(IconRect(index), origin.X - bounds.Left, origin.Y - bounds.Top);
    if (TCustomImageList* images = SmallImages()) {
        // An item without a valid image keeps its icon rectangle, so its caption still lines up
        // with those of its neighbours.
        if (item->ImageIndex >= 0 && item->ImageIndex < images->Count())
            images->Draw(&surface, icon.Left + (icon.Width() - images->Width()) / 2,
                         icon.Top + (icon.Height() - images->Height()) / 2, item->ImageIndex, kImagesEnabled);
    } else {
        // Without an image list the icon shrinks to zero width at the left edge, and the caption
        // follows the check box or state image directly.
        icon = {left, 0, left, 0};
    }
    TRect caption{icon.Right + 2, origin.Y, 0, origin.Y + bounds.Height()};
    // The value -1 marks a list without columns, whose caption may take the whole row.
    const int firstWidth = Columns().Count() ? Columns().Items(0)->Width() : -1;
    if (HeaderHandle() && platform::GetCapture() == HeaderHandle())
        caption.Right = origin.X + firstWidth - 2;  // a column is being resized
    else
        caption.Right = firstWidth == -1 ? origin.X + bounds.Width() : origin.X + firstWidth;
    if (caption.Width() > 0) {
        // A custom font keeps its own colour even on a highlighted row. Otherwise a flat selection
        // colours the text of a chosen row, while hot and plain rows take the first font colour of
        // the list's own section. Only a highlight painted from a section, without a custom font,
        // goes on to the skin's section text.
        if (section == -1 || SkinData()->CustomFont()) {
            std::uint32_t color = ColorToRGB(list.Font()->Color());
            if (!SkinData()->CustomFont())
                color = selected && !hot ? SelectionFontColor(manager->Skin(), focusedBit)
                                 : static_cast<std::uint32_t>(
                                       manager->Skin().GeneralData[static_cast<std::size_t>(SkinData()->SectionIndex)]
                                           .FontColor[0]);
            SkListDrawText(surface, item->Caption(), color, flags, caption);
        } else {
            surface.Brush()->SetStyle(TBrushStyle::bsClear);
            DrawSectionTextCompat(surface, item->Caption(), true, manager, Focused() && !hot ? 1 : 0, section, flags,
                                  caption);
        }
    }
    PaintGridLines(surface, origin, bounds.Height());
    // Column k shows sub-item k - 1, since column 0 is the caption. With three columns and one
    // sub-item only column 1 is painted.
    for (int k = 1; k < Columns().Count(); ++k)
        if (item->SubItems().Count() >= k) SkinCustomDrawSubItem(item, k - 1, ItemDrawState(index), row.get());
    if (row)
        platform::BitBlt(list.Handle(), bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), row->Canvas()->Handle(),
                         0, 0, platform::SRCCOPY);
}

// The area under the box is copied out, the check drawn over that copy and the result copied back,
// so the background must already be painted. The box is in the coordinates of the given context,
// be it the row bitmap's or the list's.
void TSkCustomListView::PaintCheckBox(platform::HDC dc, const TRect& box, bool checked) {
    TBitmap check(box.Width(), box.Height(), TPixelFormat::pf32bit);
    platform::BitBlt(check.Canvas()->Handle(), 0, 0, box.Width(), box.Height(), dc, box.Left, box.Top,
                     platform::SRCCOPY);
    DrawSmallCheckBox({0, 0, box.Width(), box.Height()}, checked ? scChecked : scUnchecked, true,
                      SkinData()->SkinManager(), MakeParentCache(&check, 0, 0), check);
    platform::BitBlt(dc, box.Left, box.Top, box.Width(), box.Height(), check.Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
}

// Returns a square of side c0. Beside an image, box and image are centred as one group: for an
// icon area from 0 to 76, an image 32 wide and c0 of 15, the box runs from 14 to 29, and
// PaintItemInView starts the image at 29. Both places must keep the same formula or the two would
// overlap.
TRect TSkCustomListView::IconViewCheckRect(const TListItem* item, const TRect& bounds, int c0) const {
    const TCustomImageList* images = LargeImages();
    if (images && item->ImageIndex >= 0) {
        const TRect icon = IconRect(item->Index());
        const int left = icon.Left + (icon.Width() - images->Width() - c0) / 2;
        return {left, icon.Bottom - c0, left + c0, icon.Bottom};
    }
    const int left = bounds.Left + (bounds.Width() - c0 - 2) / 2 - c0;
    const int top = bounds.Top + kSkListIconCheckTop;
    return {left, top, left + c0, top + c0};
}

// Paints straight on the list in layers: background, highlight, caption, check box, image. A later
// layer covers an earlier one, so the order matters. In report view this covers the first column
// only, and the others follow at the end.
void TSkCustomListView::PaintItemInView(TListItem* item, const TRect& bounds, bool selected, bool hot,
                                        bool focusedBit, unsigned flags) {
    TSkinManager* manager = SkinData()->SkinManager();
    TCanvas& list = *Canvas();
    const int index = item->Index();
    const TViewStyle view = ViewStyle();
    TRect label = CaptionRect(index);
    list.Brush()->SetStyle(TBrushStyle::bsSolid);
    list.Brush()->SetColor(Color());
    // The whole item is cleared first, since a highlight from an earlier paint may be wider than
    // the one drawn now.
    list.FillRect(bounds);
    const platform::HDC dc = list.Handle();
    int saved = 0;
    if (view == TViewStyle::vsIcon) {
        // Captions in the icon view wrap over several lines, so the one-line flags have to go
        // before the word breaking ones can work.
        flags &= ~(platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_EXPANDTABS | platform::DT_NOCLIP);
        flags |= platform::DT_CENTER | platform::DT_WORDBREAK | platform::DT_END_ELLIPSIS | platform::DT_WORD_ELLIPSIS;
        if (selected) {
            TRect measured = label;
            platform::RECT m{measured.Left, measured.Top, measured.Right, measured.Bottom};
            platform::DrawTextA(CanvasTextDC(list), item->Caption().c_str(), static_cast<int>(item->Caption().size()), &m,
                                flags | platform::DT_CALCRECT);
            // The highlight hugs the wrapped text but never outgrows the label: with a label
            // ending at 90, text ending at 76 gives 78, and text ending at 89 gives 90.
            label.Bottom = std::min(static_cast<int>(m.bottom) + 2, label.Bottom);
        }
    } else if (view == TViewStyle::vsReport) {
        flags |= platform::DT_END_ELLIPSIS;
        // The clip keeps the caption, check box and image of the first column out of the second.
        // The saved state is restored below, before the other cells are drawn.
        saved = platform::SaveDC(dc);
        const int firstWidth = Columns().Count() ? Columns().Items(0)->Width() : bounds.Width();
        platform::IntersectClipRect(dc, bounds.Left, bounds.Top, bounds.Left + firstWidth, bounds.Bottom);
    }
    const int section = selected ? selectionSection_ : -1;
    if (selected) {
        TRect highlight = label;
        // A caption 60 wide starting at 20 is highlighted up to 85, or up to the label's right
        // edge if that comes first.
        if (view != TViewStyle::vsIcon)
            highlight.Right = std::min(label.Left + CanvasTextWidth(list, item->Caption()) + kSkListHighlightRoom,
                                       label.Right);
        if (section < 0) {
            list.Brush()->SetColor(static_cast<TColor>(SelectionColor(manager->Skin(), focusedBit)));
            list.FillRect(highlight);
        } else {
            // The whole item takes the selection, in report view up to the end of its first column.
            TRect whole = bounds;
            if (view == TViewStyle::vsReport && Columns().Count()) whole.Right = bounds.Left + Columns().Items(0)->Width();
            TBitmap selection(whole.Width(), whole.Height(), TPixelFormat::pf32bit);
            // Passing true makes the state depend on the list's focus alone, unlike in a full row.
            PaintSelectionBitmap(selection, true);
            if (hot) BlendWithBackground(selection, {whole.Left, whole.Top});
            platform::BitBlt(dc, whole.Left, whole.Top, whole.Width(), whole.Height(), selection.Canvas()->Handle(), 0, 0,
                             platform::SRCCOPY);
        }
        // A focus rectangle goes only with the flat colour; a highlight from a section does
        // without it.
        if (section < 0 && Focused()) list.DrawFocusRect(highlight);
    }
    if (view != TViewStyle::vsIcon) label = {label.Left + 2, label.Top, label.Right - 1, label.Bottom};
    std::string caption = item->Caption();
    if (view == TViewStyle::vsIcon && (!selected || hot))
        caption = ShortenText(CanvasTextDC(list), caption, label.Width(), flags, label.Height());
    // Unlike in PaintFullRow, a hot item on a flat highlight takes the selection's font colour
    // here.
    if (section == -1 || SkinData()->CustomFont()) {
        const std::uint32_t color = !selected || SkinData()->CustomFont()
                                        ? ColorToRGB(Font()->Color())
                                        : ColorToRGB(static_cast<TColor>(SelectionFontColor(manager->Skin(), focusedBit)));
        SkListDrawText(list, caption, color, flags, label);
    } else {
        list.Brush()->SetStyle(TBrushStyle::bsClear);
        DrawSectionTextCompat(list, caption, true, manager, Focused() && !hot ? 1 : 0, section, flags, label);
    }
    // The canvas is shared with what is drawn next, so the caption's colour must not stay in its
    // font.
    list.Font()->SetColor(Font()->Color());
    int checkRoom = 0;
    if (TCustomImageList* states = StateImages()) {
        if (view == TViewStyle::vsList && item->StateIndex >= 0 && item->StateIndex < states->Count())
            states->Draw(&list, bounds.Left + 2, bounds.Top, item->StateIndex, kImagesEnabled);
    } else if (Checkboxes()) {
        // This width stays 0 without check boxes, so the image below is then simply centred.
        checkRoom = SmallCheckWidth(manager) + 2;
        const TRect box = view == TViewStyle::vsIcon
                              ? IconViewCheckRect(item, bounds, checkRoom)
                              : TRect{bounds.Left + kSkListCheckLeft, bounds.Top,
                                      bounds.Left + kSkListCheckLeft + checkRoom, bounds.Bottom};
        PaintCheckBox(dc, box, item->Checked());
    }
    if (TCustomImageList* images = CurrentImages(); images && item->ImageIndex >= 0 && item->ImageIndex < images->Count()) {
        const TRect icon = IconRect(index);
        // In the icon views the image makes room for the check box beside it.
        const bool besideCheck = view == TViewStyle::vsIcon || view == TViewStyle::vsSmallIcon;
        const int left = besideCheck ? icon.Left + (icon.Width() - images->Width() - checkRoom) / 2 + checkRoom
                                     : icon.Left + (icon.Width() - images->Width()) / 2;
        // A selected item of the focused list shows its image in the focus style.
        const TDrawingStyle style = selected && Focused() ? TDrawingStyle::dsFocus : TDrawingStyle::dsNormal;
        if (icon.Width() > 0 && icon.Height() > 0)
            images->Draw(&list, left, icon.Top + (icon.Height() - images->Height()) / 2, item->ImageIndex, style,
                         kImagesEnabled);
    }
    if (view == TViewStyle::vsReport) {
        // The clip to the first column must be gone before the other cells are painted, or they
        // would not show.
        platform::RestoreDC(dc, saved);
        // The restored context holds the objects of before: the canvas selects its own again.
        list.Refresh();
        PaintGridLines(list, {bounds.Left, bounds.Top}, bounds.Height());
        // The null bitmap sends each cell to the list itself and lets the user's handlers draw it
        // first.
        for (int k = 1; k < Columns().Count(); ++k)
            if (item->SubItems().Count() >= k) SkinCustomDrawSubItem(item, k - 1, ItemDrawState(index), nullptr);
    }
}

// The advanced handler is asked first, and the simple one only if the first left the default
// drawing on. True means one of them has done the cell.
bool TSkCustomListView::UserDrewSubItem(TListItem* item, int column, TCustomDrawState state) {
    bool defaultDraw = true;
    if (OnAdvancedCustomDrawSubItem)
        OnAdvancedCustomDrawSubItem(this, item, column, state, TCustomDrawStage::cdPrePaint, defaultDraw);
    if (defaultDraw && OnCustomDrawSubItem) OnCustomDrawSubItem(this, item, column, state, defaultDraw);
    return !defaultDraw;
}

// Lends the row bitmap's context to the list's canvas for one call, so a handler that draws on
// that canvas paints into the row before it is shown. True means the handler has drawn the cell's
// text itself.
bool TSkCustomListView::UserDrewInRow(TListItem* item, int column, TCustomDrawState state, TBitmap& row,
                                      const TRect& bounds, int clipRight) {
    TCanvas& list = *Canvas();
    TCanvas& rowCanvas = *row.Canvas();
    list.Lock();
    const platform::HDC listDC = list.Handle();
    const platform::HDC rowDC = rowCanvas.Handle();
    const int saved = platform::SaveDC(rowDC);
    // The undoing has an order: the list gets its own context back first, then the row's origin
    // and clip are dropped and its canvas refreshed, and the lock goes last.
    const ScopeExit back([&] {
        list.SetHandle(listDC);
        platform::RestoreDC(rowDC, saved);
        rowCanvas.Refresh();
        list.Unlock();
    });
    // The handler draws in the list's coordinates; the row stands at its place in the list.
    platform::SetWindowOrgEx(rowDC, bounds.Left, bounds.Top, nullptr);
    platform::IntersectClipRect(rowDC, bounds.Left, bounds.Top, clipRight, bounds.Bottom);
    list.SetHandle(rowDC);
    bool defaultDraw = true;
    OnCustomDrawSubItem(this, item, column, state, defaultDraw);
    return !defaultDraw;
}

// Works in two ways. With a row bitmap under row select the cell is drawn over the highlight
// already there; otherwise it is filled and drawn on the list.
void TSkCustomListView::SkinCustomDrawSubItem(TListItem* item, int subItem, TCustomDrawState state, TBitmap* rowBitmap) {
    if (ViewStyle() != TViewStyle::vsReport || Designing(*this)) return;
    const int column = subItem + 1;
    TCanvas& list = *Canvas();
    // The user's handlers may tint the cell: the brush and the font they leave are kept.
    list.SetFont(Font());
    list.Brush()->SetStyle(TBrushStyle::bsSolid);
    list.Brush()->SetColor(Color());
    // A cell of a row composed off screen is the skin's; the others are first the user's.
    if (!(RowSelect && rowBitmap) && UserDrewSubItem(item, column, state)) return;
    // The user's handlers have had their turn by now even without a skin; the skin's own drawing
    // ends here.
    if (!Skinned()) return;
    if (column >= Columns().Count()) return;
    const TRect bounds = ItemRect(item->Index());
    if (bounds.Width() <= 0 || bounds.Height() <= 0) return;
    const int x0 = bounds.Left + ColumnsLeft(column);
    // For a row at -40 and a column starting 100 into it, 60 wide, the cell runs from 60 to 120 on
    // the list and from 100 to 160 in the row bitmap.
    TRect cell{x0, bounds.Top, x0 + Columns().Items(column)->Width(), bounds.Bottom};
    const bool inRow = RowSelect && rowBitmap;
    // Read after the handlers have run, so a colour differing from the list's own shows that one
    // of them tinted the cell.
    const TColor cellColor = list.Brush()->Color();
    if (inRow) {
        cell = SkListShifted(cell, -bounds.Left, -bounds.Top);
    } else {
        list.Brush()->SetStyle(TBrushStyle::bsSolid);
        list.FillRect(cell);
    }
    TCanvas& surface = inRow ? *rowBitmap->Canvas() : list;
    const int image = item->SubItemImages(subItem);
    if (TCustomImageList* images = SmallImages(); images && image >= 0 && image < images->Count()) {
        images->Draw(&surface, cell.Left + kSkListSubItemImageLeft, cell.Top + (cell.Height() - images->Height()) / 2,
                     image, kImagesEnabled);
        // With an image 16 wide, a cell at 100 moves its text to 118, and the inset below makes it
        // 121.
        cell.Left += images->Width() + kSkListSubItemImageGap;
    }
    cell.Left += kSkListSubItemInset;
    const unsigned flags = TextAlignFlags(this, Columns().Items(column)->Alignment()) | kSkListSubItemFlags;
    const bool selectionText = inRow && selectionSection_ >= 0;
    std::uint32_t color = ColorToRGB(list.Font()->Color());
    if (selectionText && !SkinData()->CustomFont())
        color = ColorToRGB(static_cast<TColor>(
            SelectionFontColor(SkinData()->SkinManager()->Skin(), state.Contains(TCustomDrawStateItem::cdsFocused))));
    // Called after the image is drawn, so a handler that takes over the cell replaces only its
    // text. The clip's right edge is in list coordinates, hence x0 and not the shifted cell.
    if (selectionText && OnCustomDrawSubItem &&
        UserDrewInRow(item, column, state, *rowBitmap, bounds, x0 + Columns().Items(column)->Width() + kSkListUserClipExtra))
        return;
    // Dimming mixes the text colour evenly with the list's colour, whichever way the colour was
    // chosen above.
    if (!Enabled()) color = AverageColors(color, ColorToRGB(Color()));
    if (inRow) surface.SetFont(list.Font());
    // Text on a highlight must stay transparent, or its background would cut a block out of it;
    // only a tinted cell gets its own background.
    if (!selectionText && cellColor != Color()) {
        SkListDrawOpaqueText(surface, item->SubItems().Strings(subItem), color, cellColor, flags, cell);
    } else {
        SkListDrawText(surface, item->SubItems().Strings(subItem), color, flags, cell);
    }
}
