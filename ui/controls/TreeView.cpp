/*
 * Shows a tree of nodes as rows in a scrolling window and lets the user select, open and rename
 * them. The nodes object makes the changes, and handlers wired in the constructor pass its
 * questions and notices on to the control's own events and refresh the rows. top_ holds the node
 * drawn first; row numbers are not stored but found by walking the visible nodes from the start.
 * Scrolling by bar, wheel or selection ends in ShowFromRow, which sets top_ and the scroll bar
 * together. Painting and hit testing share the same geometry, so RowHeight, NodeLeft and TextRect
 * must agree with PaintNode.
 */
#include "ui/controls/TreeView.h"

#include "ui/controls/ControlFrames.h"
#include "ui/controls/WheelScroll.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Messages.h"

#include "platform/window/Input.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/TreeViewMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/Timers.h"

#include <algorithm>
#include <utility>

const TClassInfo& TCustomTreeView::StaticClass() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const TClassInfo info = TPublished<TCustomTreeView>("TCustomTreeView", TCustomControl::StaticClass()).Build();
    return info;
}

const TClassInfo& TTreeView::StaticClass() {
    static const TClassInfo info = TPublished<TTreeView>("TTreeView", TCustomTreeView::StaticClass()).Build();
    return info;
}

namespace {
// Waits out a double click before a second click on the selected node edits it.
constexpr platform::UINT_PTR TreeEditTimer = 1;
// The sunken frame drawn inside the client area; rows start within it.
constexpr int TreeViewClientFrameWidth = 2;
// Between a node's image and its text.
constexpr int TreeViewImageGap = 2;
}  // namespace

TCustomTreeView::TCustomTreeView(TComponent* owner) : TCustomControl(owner) {
    SetBounds(Left(), Top(), 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
    nodes_.OnExpanding = [this](TTreeNode* n) { return CanExpand(n); };
    nodes_.OnExpanded = [this](TTreeNode* n) {
        RowsChanged();
        FireEvent(OnExpanded, this, n);
    };
    nodes_.OnCollapsing = [this](TTreeNode* n) {
        // Stays true unless a handler clears it, so the collapse is allowed by default.
        bool allow = true;
        FireEvent(OnCollapsing, this, n, allow);
        return allow;
    };
    nodes_.OnCollapsed = [this](TTreeNode* n) {
        // A top row hidden by the collapse gives way to the closed node.
        if (top_ && top_->HasAsParent(n)) top_ = n;
        RowsChanged();
        FireEvent(OnCollapsed, this, n);
    };
    nodes_.OnChanging = [this](TTreeNode* n) {
        bool allow = true;
        FireEvent(OnChanging, this, n, allow);
        return allow;
    };
    nodes_.OnChange = [this](TTreeNode* n) {
        // n is nullptr when the last top-level node is being deleted; ScrollIntoView then does
        // nothing.
        ScrollIntoView(n);
        Invalidate();
        Changed(n);
    };
    nodes_.OnDeletion = [this](TTreeNode* n) {
        // top_ and editing_ are plain pointers into the tree, so both must be let go before the
        // node is freed. An edit under way on it is discarded.
        if (top_ == n) top_ = nullptr;
        if (editing_ == n) EndEdit(false);
        NodeDeleting(n);
        Invalidate();
    };
    nodes_.OnVisibleRowsChanged = [this] { RowsChanged(); };
    images_.OnChange = [this](TObject*) { RowsChanged(); };
}

TCustomTreeView::~TCustomTreeView() {
    // nodes_ is destroyed after this body; without these handlers its teardown can't call back
    // into a control that is already partly gone.
    nodes_.OnDeletion = nullptr;
    nodes_.OnChange = nullptr;
    nodes_.OnVisibleRowsChanged = nullptr;
}

void TCustomTreeView::SetSelected(TTreeNode* node) { nodes_.Select(node); }

// The one images_ link serves whichever list is set, so it leaves the old list before joining the
// new one. nullptr just detaches it.
void TCustomTreeView::SetImages(TCustomImageList* images) {
    if (images == images_.Sender) return;
    if (images_.Sender) images_.Sender->UnRegisterChanges(&images_);
    if (images) images->RegisterChanges(&images_);
    RowsChanged();  // rows and labels move with the images' size
}

// A list 16 pixels wide takes 18 with the gap; without a list the text moves left into the space.
int TCustomTreeView::ImageRoom() const { return Images() ? Images()->Width() + TreeViewImageGap : 0; }

// With the edge in the non-client area the window draws it outside the client rectangle, so rows
// start at 0.
int TCustomTreeView::FrameInset() const { return EdgeInNonClient ? 0 : TreeViewClientFrameWidth; }

void TCustomTreeView::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (EdgeInNonClient) params.ExStyle |= platform::WS_EX_CLIENTEDGE;
}

TRect TCustomTreeView::DisplayRect(const TTreeNode* node, bool textOnly) const {
    TRect text = TextRect(node);
    return textOnly ? text : TRect{0, text.Top, ClientWidth(), text.Bottom};
}

// The row counts from the top item, so a node scrolled off above gets a negative top. With an
// inset of 2 and rows 16 high, the fourth row shown starts at 2 + 3 * 16 = 50. The extra 4 pixels
// of width match the label drawn by PaintNode.
TRect TCustomTreeView::TextRect(const TTreeNode* node) const {
    int row = RowOf(node) - RowOf(TopItem());
    measure_.SetFont(Font());
    int left = NodeLeft(node) + Indent + ImageRoom();
    int top = FrameInset() + row * RowHeight();
    return {left, top, left + measure_.TextWidth(node->Text()) + 4, top + RowHeight()};
}

void TCustomTreeView::EditText(TTreeNode* node) {
    if (!node || ReadOnly || !HandleAllocated()) return;
    // Stores an edit still open on another node; it must precede setting editing_, which EndEdit
    // clears.
    EndEdit(true);
    nodes_.Select(node);
    // Scrolled before TextRect is asked, since the rectangle depends on the top row.
    ScrollIntoView(node);
    if (!editor_) {
        editor_ = new TLabelEditor(this);
        editor_->SetParent(this);
        editor_->OnDone = [this](bool keep) { EndEdit(keep); };
    }
    editing_ = node;
    // For text from 30 to 74 in a client width of 200, the right edge becomes max(94, min(110,
    // 198)) = 110.
    TRect r = TextRect(node);
    // Room to type past the current text, within the view.
    r.Right = std::max(r.Right + 20, std::min(r.Left + 80, ClientWidth() - 2));
    r.Top -= 1;
    r.Bottom += 2;
    editor_->Start(r, node->Text());
}

void TCustomTreeView::EndEdit(bool keep) {
    // Cleared before anything else, so a call that comes back in while the editor is being hidden
    // finds no node and returns. A node here also means editor_ exists, as EditText sets editing_
    // after creating it.
    TTreeNode* node = std::exchange(editing_, nullptr);
    if (!node) return;
    std::string text = editor_->Text();
    if (editor_->Visible()) editor_->SetVisible(false);
    if (editor_->Focused()) SetFocus();
    if (keep) {
        FireEvent(OnEdited, this, node, text);
        // Repaints on leaving the block, after the new text is stored, and also if LabelEdited
        // throws.
        ScopeExit repaint([this] { Invalidate(); });
        if (LabelEdited(node, text)) node->SetText(text);
        return;
    }
    Invalidate();
}

bool TCustomTreeView::CanExpand(TTreeNode* node) {
    bool allow = true;
    FireEvent(OnExpanding, this, node, allow);
    return allow;
}

void TCustomTreeView::NodeDeleting(TTreeNode* node) { FireEvent(OnDeletion, this, node); }

void TCustomTreeView::Changed(TTreeNode* node) { FireEvent(OnChange, this, node); }

bool TCustomTreeView::LabelEdited(TTreeNode*, const std::string&) { return true; }

// The tallest of 16, the text plus 2 and the image plus 1: text 13 high with images 16 high gives
// max(16, 15, 17) = 17. The floor of 16 also keeps the divisions by it from meeting zero.
int TCustomTreeView::RowHeight() const {
    measure_.SetFont(Font());
    return std::max({16, measure_.TextHeight("Ay") + 2, Images() ? Images()->Height() + 1 : 0});
}

// Counts whole rows: a client height of 97 with an inset of 2 and rows of 16 gives 93 / 16 = 5. At
// least 1 is returned even in a tiny window, so paging still moves.
int TCustomTreeView::VisibleRows() const {
    return std::max(1, (ClientRect().Height() - 2 * FrameInset()) / RowHeight());
}

// The left edge of the button column; image and text follow one Indent further. At level 2 with
// Indent 20 and inset 2 it is 42 with ShowRoot and 22 without, where top-level nodes have their
// button column off the left edge.
int TCustomTreeView::NodeLeft(const TTreeNode* node) const {
    return FrameInset() + (node->Level() + (ShowRoot ? 1 : 0)) * Indent - Indent;
}

// Falls back to the first node when top_ is unset or hidden under a closed parent; an empty tree
// gives nullptr.
TTreeNode* TCustomTreeView::TopItem() const {
    return top_ && top_->IsVisible() ? top_ : nodes_.GetFirstNode();
}

TTreeNode* TCustomTreeView::GetNodeAt(int, int y) const {
    // Tested before dividing, because integer division would round a small negative offset to row
    // 0.
    if (y < FrameInset()) return nullptr;
    int row = (y - FrameInset()) / RowHeight();
    if (row >= VisibleRows()) return nullptr;
    return NodeAtRow(RowOf(TopItem()) + row);
}

// A node that is not among the visible rows runs the walk to its end and gives the row count. Each
// call walks from the first node.
int TCustomTreeView::RowOf(const TTreeNode* node) const {
    int row = 0;
    for (TTreeNode* n = nodes_.GetFirstNode(); n && n != node; n = n->GetNextVisible()) ++row;
    return row;
}

TTreeNode* TCustomTreeView::NodeAtRow(int row) const {
    TTreeNode* n = nodes_.GetFirstNode();
    for (; n && row > 0; --row) n = n->GetNextVisible();
    return n;
}

int TCustomTreeView::RowCount() const {
    int count = 0;
    for (TTreeNode* n = nodes_.GetFirstNode(); n; n = n->GetNextVisible()) ++count;
    return count;
}

void TCustomTreeView::ShowFromRow(int row) {
    int count = RowCount();
    int page = VisibleRows();
    // Keeps the last page full: with 30 rows and a page of 10, asking for row 25 shows from row
    // 20.
    row = std::clamp(row, 0, std::max(0, count - page));
    top_ = NodeAtRow(row);
    if (HandleAllocated()) {
        platform::SCROLLINFO bar;
        bar.fMask = platform::SIF_ALL;
        // For 30 rows and a page of 10, a range up to 29 lets the thumb stop at 29 - 10 + 1 = 20,
        // the same limit as the clamp above.
        bar.nMax = count - 1;
        bar.nPage = static_cast<platform::UINT>(page);
        bar.nPos = row;
        platform::SetScrollInfo(Handle(), platform::SB_VERT, &bar, true);
    }
    Invalidate();
}

// Moves as little as needed: with top row 5 and a page of 10, row 18 makes the top 18 - 10 + 1 =
// 9. A row already in view keeps the top, though the bar is still set and the view repainted.
void TCustomTreeView::ScrollIntoView(TTreeNode* node) {
    if (!node || !node->IsVisible()) return;
    int row = RowOf(node);
    int top = RowOf(TopItem());
    int page = VisibleRows();
    if (row < top) top = row;
    else if (row >= top + page) top = row - page + 1;
    ShowFromRow(top);
}

void TCustomTreeView::ScrollMessage(platform::WORD code) {
    // The track position is read from the bar because the message itself carries only 16 bits of
    // it.
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    if (!platform::GetScrollInfo(Handle(), platform::SB_VERT, &info)) return;
    int page = std::max(1, static_cast<int>(info.nPage));
    ShowFromRow(platform::ScrollPosAfter(info, code, 1, page, info.nTrackPos));
}

void TCustomTreeView::CreateHandle() {
    // The window must exist first, since ShowFromRow sets the scroll bar only once there is a
    // handle.
    TCustomControl::CreateHandle();
    RowsChanged();
}

void TCustomTreeView::Resize() {
    RowsChanged();
    TCustomControl::Resize();
}

bool TCustomTreeView::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    if (TCustomControl::DoMouseWheel(shift, delta, mousePos)) return true;
    int lines = WheelScrollLines(delta);
    if (lines == 0) return false;
    // A positive count goes toward the start of the tree, so it is subtracted; ShowFromRow clamps
    // the result.
    ShowFromRow(RowOf(TopItem()) - lines);
    return true;
}

bool TCustomTreeView::DoKeyDown(platform::WORD& key, TShiftState shift) {
    if (TCustomControl::DoKeyDown(key, shift)) return true;
    TTreeKey k;
    switch (key) {
        case platform::VK_UP: k = TTreeKey::Up; break;
        case platform::VK_DOWN: k = TTreeKey::Down; break;
        case platform::VK_LEFT: k = TTreeKey::Left; break;
        case platform::VK_RIGHT: k = TTreeKey::Right; break;
        case platform::VK_HOME: k = TTreeKey::Home; break;
        case platform::VK_END: k = TTreeKey::End; break;
        case platform::VK_ADD: k = TTreeKey::Expand; break;
        case platform::VK_SUBTRACT: k = TTreeKey::Collapse; break;
        case platform::VK_MULTIPLY: k = TTreeKey::ExpandAll; break;
        case platform::VK_F2: EditText(Selected()); return true;
        default: return false;
    }
    // The key counts as handled even when nothing moved, for example Up on the first row.
    nodes_.Key(k);
    Invalidate();
    return true;
}

void TCustomTreeView::Dispatch(TMessage& m) {
    switch (m.Msg) {
        // Without this answer a dialog would take the arrow keys to move between controls.
        case platform::WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
        case platform::WM_SETFOCUS:
        // The colours of the selected row depend on the focus.
        case platform::WM_KILLFOCUS: Invalidate(); break;
        case platform::WM_TIMER:
            if (m.WParam == TreeEditTimer) {
                // A window timer repeats until killed, so it is stopped before editing starts.
                platform::KillTimer(Handle(), TreeEditTimer);
                EditText(Selected());
                return;
            }
            break;
        case platform::WM_VSCROLL:
            // A non-zero LParam names a separate scroll bar control, not the window's own bar.
            if (m.LParam == 0) {
                ScrollMessage(platform::LOWORD(m.WParam));
                return;
            }
            break;
        case platform::TVM_SETBKCOLOR: {
            // The answer is the previous colour. CLR_NONE is kept as clNone, which makes Paint use
            // Color() instead.
            TColor old = bkColor_;
            bkColor_ = static_cast<platform::COLORREF>(m.LParam) == platform::CLR_NONE ? clNone
                                                                                       : static_cast<TColor>(m.LParam);
            m.Result = old == clNone ? platform::CLR_NONE : static_cast<platform::COLORREF>(ColorToRGB(old));
            Invalidate();
            return;
        }
        case platform::TVM_SETIMAGELIST:
        case platform::TVM_GETIMAGELIST:
            // Read before the list is replaced, so the set message answers with the previous list.
            // Both messages carry a TCustomImageList pointer here, not a native image list handle.
            m.Result = m.WParam == platform::TVSIL_NORMAL ? reinterpret_cast<platform::LRESULT>(Images()) : 0;
            if (m.Msg == platform::TVM_SETIMAGELIST && m.WParam == platform::TVSIL_NORMAL)
                SetImages(reinterpret_cast<TCustomImageList*>(m.LParam));
            return;
        case platform::TVM_GETBKCOLOR:
            m.Result = bkColor_ == clNone ? platform::CLR_NONE : static_cast<platform::COLORREF>(ColorToRGB(bkColor_));
            return;
        case CM_FONTCHANGED:
            // The base class handles the change first, so the rows are measured afterwards.
            TCustomControl::Dispatch(m);
            RowsChanged();  // the row height follows the font
            return;
        default: break;
    }
    TCustomControl::Dispatch(m);
}

void TCustomTreeView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        if (TTreeNode* n = GetNodeAt(x, y)) {
            int left = NodeLeft(n);
            bool onButton = ShowButtons && n->HasChildren() && x >= left && x < left + Indent;
            TRect text = TextRect(n);
            // Worked out before the selection below changes; later, a first click on a node would
            // look like a second one.
            bool again = n == Selected() && !shift.Contains(TShiftStateItem::ssDouble) && x >= text.Left &&
                         x < text.Right;
            if (onButton) n->SetExpanded(!n->Expanded());
            else nodes_.Select(n);
            // Editing waits for the double-click time, so that DblClick can still cancel it.
            if (again && !onButton && !ReadOnly)
                platform::SetTimer(Handle(), TreeEditTimer, platform::GetDoubleClickTime(), nullptr);
            Invalidate();
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomTreeView::DblClick() {
    // Stops the timer that the first click may have started, or the label would open for editing
    // after the double click.
    if (HandleAllocated()) platform::KillTimer(Handle(), TreeEditTimer);
    if (TTreeNode* n = Selected()) n->SetExpanded(!n->Expanded());
    TCustomControl::DblClick();
}

void TCustomTreeView::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(bkColor_ == clNone ? Color() : bkColor_);
    c.FillRect(r);
    if (!EdgeInNonClient) DrawSunkenFrame(c, r);
    bool defaultDraw = true;
    if (OnAdvancedCustomDraw) OnAdvancedCustomDraw(this, r, TCustomDrawStage::cdPrePaint, defaultDraw);
    if (defaultDraw) {
        int h = RowHeight();
        TTreeNode* n = TopItem();
        // Draws whole rows only, as VisibleRows counts them: with r from 2 to 95 and rows of 16,
        // the fifth ends at 82 and a sixth, reaching 98, is left out.
        for (int y = r.Top; n && y + h <= r.Bottom; n = n->GetNextVisible(), y += h) PaintNode(c, n, r, y);
    }
    if (OnAdvancedCustomDraw) {
        bool afterDefault = true;
        OnAdvancedCustomDraw(this, r, TCustomDrawStage::cdPostPaint, afterDefault);
    }
}

void TCustomTreeView::PaintNode(TCanvas& c, TTreeNode* n, const TRect& r, int y) {
    TCustomDrawState state;
    if (n == Selected()) state.Include(TCustomDrawStateItem::cdsSelected);
    if (n == Selected() && Focused()) state.Include(TCustomDrawStateItem::cdsFocused);
    bool paintImages = true, defaultDraw = true;
    // Set again for each node, because the label's colour is written to the canvas font further
    // down.
    c.SetFont(Font());
    if (OnAdvancedCustomDrawItem) {
        OnAdvancedCustomDrawItem(this, n, state, TCustomDrawStage::cdPrePaint, paintImages, defaultDraw);
        // A handler that draws the node itself gets no post-paint call for it.
        if (!defaultDraw) return;
    }
    int h = RowHeight();
    int left = NodeLeft(n);
    if (ShowButtons && n->HasChildren() && (ShowRoot || n->Level() > 0)) {
        // The 9 by 9 box is centred in the button column and the row: with Indent 20 and height 16
        // it sits 5 across and 3 down.
        TRect box = Bounds(left + (Indent - 9) / 2, y + (h - 9) / 2, 9, 9);
        c.Brush()->SetColor(clWindow);
        c.Pen()->SetColor(clBtnShadow);
        c.Rectangle(box);
        c.Pen()->SetColor(clWindowText);
        // The centre pixel is at offset 4. LineTo leaves out its end point, so a stroke from 2 to
        // Right - 2 covers offsets 2 to 6, even on both sides.
        int cy = box.Top + 4, cx = box.Left + 4;
        c.MoveTo(box.Left + 2, cy);
        c.LineTo(box.Right - 2, cy);
        // The upright stroke turns the minus of an open node into a plus.
        if (!n->Expanded()) {
            c.MoveTo(cx, box.Top + 2);
            c.LineTo(cx, box.Bottom - 2);
        }
    }
    // Turning the images off leaves their room empty; the text does not move.
    if (paintImages) PaintNodeImage(c, n, left + Indent, y);
    int textLeft = left + Indent + ImageRoom();
    bool selected = n == Selected() && (Focused() || !HideSelection);
    // The label, cut at the frame when the node sits too deep or its text is too long.
    TRect label{std::max(textLeft, r.Left), y, std::min(textLeft + c.TextWidth(n->Text()) + 4, r.Right), y + h};
    if (label.Right <= label.Left) return;
    if (selected) {
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        c.Brush()->SetColor(Focused() ? clHighlight : clBtnFace);
        c.FillRect(label);
    }
    // Clear, so that the text does not paint its own background over the highlight.
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.Font()->SetColor(selected && Focused() ? clHighlightText : Font()->Color());
    c.TextRect(label, textLeft + 2, y + 1, n->Text());
    if (n == Selected() && Focused()) c.DrawFocusRect(label);
    // Solid again for the post-paint handler and for the next node's button box, which would
    // otherwise not be filled.
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    if (OnAdvancedCustomDrawItem)
        OnAdvancedCustomDrawItem(this, n, state, TCustomDrawStage::cdPostPaint, paintImages, defaultDraw);
}

void TCustomTreeView::PaintNodeImage(TCanvas& c, TTreeNode* n, int left, int y) {
    TCustomImageList* images = Images();
    if (!images) return;
    // Asked at each painting, before the indexes are read, so a handler can set them on the node
    // at this point.
    FireEvent(OnGetImageIndex, this, n);
    if (n->Selected()) FireEvent(OnGetSelectedIndex, this, n);
    // A selected node with a negative SelectedIndex, the default, keeps its ordinary image.
    const int index = n->Selected() && n->SelectedIndex >= 0 ? n->SelectedIndex : n->ImageIndex;
    images->DrawOverlay(&c, left, y + (RowHeight() - images->Height()) / 2, index, n->OverlayIndex, Enabled());
}
