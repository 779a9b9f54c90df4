#pragma once
// The skinned list view: a list view whose frame and scroll bars the edit
// wrapper paints, whose column header (its own child window, taken over
// while skinned in report view) is painted from "COLHEADER" (or "BUTTON")
// with hot and pressed columns and sort arrows, and whose items are painted
// through the custom-draw handlers in the skin's "SELECTION" section and
// colours in every view style (SkListViewItems.cpp), the one under the mouse
// as a lighter selection (SkListViewHover.cpp). A user's own
// custom-draw handlers set before skinning take the skin's place.
// Rows the skin paints are never erased first, only the space around them,
// and a focus change repaints only the rows it changes (SkListViewRedraw.cpp).
// A dragged skinned slider scrolls the rows as it goes (SkListViewScroll.cpp).

#include "skin/controls/common/SkinnedControl.h"
#include "skin/forms/wrappers/EditWnd.h"
#include "skin/forms/wrappers/HeaderHook.h"

#include "ui/controls/ListView.h"

#include "platform/window/HeaderMessages.h"

#include <functional>
#include <memory>
#include <string>

class TBitmap;

// Runs before a report view's sub-item (column SubItem, from 1) is drawn;
// clearing DefaultDraw leaves the cell to the handler.
using TLVCustomDrawSubItemEvent = std::function<void(TCustomListView* Sender, TListItem* Item, int SubItem,
                                                     TCustomDrawState State, bool& DefaultDraw)>;
using TLVAdvancedCustomDrawSubItemEvent =
    std::function<void(TCustomListView* Sender, TListItem* Item, int SubItem, TCustomDrawState State,
                       TCustomDrawStage Stage, bool& DefaultDraw)>;

class TSkCustomListView : public TCustomListView {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 10;
    static constexpr int NoHotColumn = -2;

    explicit TSkCustomListView(TComponent* owner);
    ~TSkCustomListView() override;

    TSkCommonData* SkinData() const { return parts_.SkinData.get(); }
    TSkBoundLabel* BoundLabel() const { return parts_.BoundLabel.get(); }
    bool HighlightHeaders() const { return highlightHeaders_; }
    void SetHighlightHeaders(bool value) { highlightHeaders_ = value; }
    // The header column under the mouse (NoHotColumn none), the one held down (-1 none).
    int HotColumn() const { return hotColumn_; }
    int ClickedColumn() const { return clickedColumn_; }
    int SelectionSectionIndex() const { return selectionSection_; }
    // The item last painted hot under the mouse, -1 none.
    int HoverItem() const { return hoverItem_; }
    TxEditWnd* EditWrapper() const { return editWrapper_.get(); }
    // The header window while it is taken over.
    platform::HWND HeaderWindow() const { return headerHook_.Header(); }

    // The column a header notice is about: the notified item, which is the
    // column's index (the header keeps its items in column order), -1 when
    // there is no such column.
    int NotifiedColumnIndex(const platform::NMHEADERA& notice) const;
    // The notice's new width, -1 when it carries none.
    static int NotifiedColumnWidth(const platform::NMHEADERA& notice);
    // The column under a screen point, NoHotColumn over none.
    int ColumnAtPoint(TPoint screenPoint) const;
    // The header rectangle of display position `position`, in header coordinates.
    TRect ColumnRect(int position) const;
    // Paints every column and the empty part after them into `target` (a print), or has the header repaint now.
    void PaintHeader(platform::HDC target = nullptr);
    // The sum of the widths of the columns before `column`.
    int ColumnsLeft(int column) const;
    // The text cut with "..." at the end until its word-wrapped height fits.
    static std::string ShortenText(platform::HDC dc, const std::string& text, int width, unsigned flags, int height);

    // A user's own sub-item painting, asked before the skin's.
    TLVAdvancedCustomDrawSubItemEvent OnAdvancedCustomDrawSubItem;
    TLVCustomDrawSubItemEvent OnCustomDrawSubItem;
    TMeasureItemEvent OnMeasureItem;

    void SetViewStyle(TViewStyle value) override;
    void Loaded() override;
    void WndProc(TMessage& message) override;
    virtual void HookCustomDraw(bool on);

protected:
    void CreateHandle() override;

private:
    bool Skinned() const;
    bool SkinCommandStage(TMessage& message);
    bool PaintingStage(TMessage& message);
    // Scroll messages from the skinned bars (SkListViewScroll.cpp); true when handled.
    bool ScrollStage(TMessage& message);
    void AfterPaintingStage(TMessage& message);
    void AnswerMeasureItem(TMessage& message);
    void ApplySectionColors();
    void RefreshSelectionIndex();
    void RebuildCache();
    // Redrawing (SkListViewRedraw.cpp): rows are never erased before they are painted.
    bool PaintsWholeRows() const;
    void EraseAroundRows(platform::HDC dc);
    void ChangeFocusQuietly(TMessage& message);
    void FollowHeaderChild(const TMessage& message);
    void TakeOverHeader(platform::HWND header);
    void HeaderWndProc(TMessage& message);
    void PaintHeaderInto(platform::HDC target);
    void PaintHeaderItem(const TRect& r, int column, platform::HDC target);
    int HeaderItemState(int column) const;

    struct SkinDrawHandler;
    struct SkinDrawItemHandler;
    // The skin's item painter is the list's OnAdvancedCustomDrawItem.
    bool SkinDrawsItems() const;
    void SkinCustomDraw(const TRect& r, TCustomDrawStage stage, bool& defaultDraw);
    void SkinCustomDrawItem(TListItem* item, TCustomDrawState state, TCustomDrawStage stage, bool& defaultDraw);
    void PaintFullRow(TListItem* item, const TRect& bounds, bool selected, bool hot, bool focusedBit, unsigned flags);
    void PaintItemInView(TListItem* item, const TRect& bounds, bool selected, bool hot, bool focusedBit,
                         unsigned flags);
    // Where an icon view's check box stands, c0 square, by the item's image or its top.
    TRect IconViewCheckRect(const TListItem* item, const TRect& bounds, int c0) const;
    void PaintCheckBox(platform::HDC dc, const TRect& box, bool checked);

    // Hover (SkListViewHover.cpp): the unselected item under the cursor is
    // painted as a selection mixed half and half with the background.
    bool ItemIsHot(int index, const TRect& bounds);
    void InvalidateItem(int index);
    void TrackHover(const TMessage& message);
    void BlendWithBackground(TBitmap& bitmap, TPoint clientAt);
    void PaintSelectionBitmap(TBitmap& bitmap, bool focusedItem);
    void SkinCustomDrawSubItem(TListItem* item, int subItem, TCustomDrawState state, TBitmap* rowBitmap);
    // The user's handlers for the cell; true when they drew it themselves.
    bool UserDrewSubItem(TListItem* item, int column, TCustomDrawState state);
    // The user's OnCustomDrawSubItem run on the list's canvas pointed at a
    // selected row composed off screen, clipped at `clipRight`; true when it
    // kept the cell.
    bool UserDrewInRow(TListItem* item, int column, TCustomDrawState state, TBitmap& row, const TRect& bounds,
                       int clipRight);
    void PaintGridLines(TCanvas& canvas, TPoint origin, int height);

    TSkControlParts parts_;
    THeaderHook headerHook_;
    std::unique_ptr<TxEditWnd> editWrapper_;
    TLVAdvancedCustomDrawEvent savedCustomDraw_;
    TLVAdvancedCustomDrawItemEvent savedCustomDrawItem_;
    bool loadPending_ = true;
    bool highlightHeaders_ = true;
    bool viewSwitching_ = false;
    bool headerMouseDown_ = false;
    int clickedColumn_ = -1;
    int hotColumn_ = NoHotColumn;
    int selectionSection_ = -1;
    int hoverItem_ = -1;
};

class TSkListView : public TSkCustomListView {
    DECLARE_CLASS_INFO
public:
    using TSkCustomListView::TSkCustomListView;
};
