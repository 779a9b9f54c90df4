/*
 * Runs the window side of a skinned list view. Each message passes through the skin's own
 * commands, then the painting it takes over, then the inherited procedure and the work that must
 * follow it. The column header is a separate child window, so its messages come through a hook
 * into HeaderWndProc, which keeps the hot and pressed column that the header painting reads. Item
 * painting is reached through the list's custom-draw events, where the skin's handlers are put in
 * and taken out as skins come and go. Header painting needs the cache bitmap, which is rebuilt on
 * non-client painting whenever the background is marked dirty.
 */
#include "skin/controls/lists/SkListView.h"

#include "skin/controls/common/WrapperRetirement.h"

#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/sections/ControlSkinPaint.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/Application.h"
#include "ui/forms/Messages.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstring>

// The description is built on the first call and kept for good. Asking the base for its own
// description inside that call makes sure the base's is ready first, whatever order the program's
// statics are set up in.
const TClassInfo& TSkCustomListView::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkCustomListView>("TSkCustomListView", TCustomListView::StaticClass())
            .Object("SkinData", &TSkCommonData::StaticClass, &TSkCustomListView::SkinData, nullptr)
            .Object("BoundLabel", &TSkBoundLabel::StaticClass, &TSkCustomListView::BoundLabel, nullptr)
            .Boolean("HighlightHeaders", &TSkCustomListView::HighlightHeaders,
                     &TSkCustomListView::SetHighlightHeaders, true)
            .Event("OnMouseEnter", &TSkCustomListView::OnMouseEnter, &TSkCustomListView::OnMouseEnter)
            .Event("OnMouseLeave", &TSkCustomListView::OnMouseLeave, &TSkCustomListView::OnMouseLeave)
            .Event("OnMeasureItem", &TSkCustomListView::OnMeasureItem, &TSkCustomListView::OnMeasureItem)
            .Event("OnBeginColumnResize", &TSkCustomListView::OnBeginColumnResize,
                   &TSkCustomListView::OnBeginColumnResize)
            .Event("OnColumnResize", &TSkCustomListView::OnColumnResize, &TSkCustomListView::OnColumnResize)
            .Event("OnEndColumnResize", &TSkCustomListView::OnEndColumnResize, &TSkCustomListView::OnEndColumnResize)
            .Build();
    return info;
}

const TClassInfo& TSkListView::StaticClass() {
    static const TClassInfo info = TPublished<TSkListView>("TSkListView", TSkCustomListView::StaticClass()).Build();
    return info;
}

TSkCustomListView::TSkCustomListView(TComponent* owner) : TCustomListView(owner), parts_(*this, Kind, true, true) {
    parts_.LabelFollowsEnabled = false;
    // A dirty background makes the first non-client painting build the cache bitmap, without which
    // the header paints nothing.
    SkinData()->BgDirty = true;
}

// The header hook's callback holds a plain pointer to this list, so it is released here, before
// the base class takes the window down and header messages could reach a half-destroyed object.
// HookCustomDraw is virtual, but called from a destructor it runs this class's version.
TSkCustomListView::~TSkCustomListView() {
    editWrapper_.reset();
    SetSmallImages(nullptr);
    SetLargeImages(nullptr);
    headerHook_.Unhook();
    HookCustomDraw(false);
}

void TSkCustomListView::Loaded() {
    // While this is set, a refresh command leaves colours, edit wrapper and redrawing alone.
    // CreateHandle clears it too, so a window made during the inherited load ends the wait early.
    loadPending_ = true;
    TCustomListView::Loaded();
    loadPending_ = false;
}

bool TSkCustomListView::Skinned() const { return SkinData()->HasSkin(); }

// Everything that needs a window is caught up on here, since a skin may have been set before there
// was one: colours, custom-draw handlers, the selection section and the header.
void TSkCustomListView::CreateHandle() {
    TCustomListView::CreateHandle();
    // A failure in the skin is reported to the application and goes no further, so the window
    // still gets finished.
    try {
        SkinData()->AfterOwnerLoaded();
    } catch (...) {
        Application->HandleException(this);
    }
    loadPending_ = false;
    if (Skinned()) {
        ApplySectionColors();
        HookCustomDraw(true);
        RefreshSelectionIndex();
    }
    if (platform::HWND header = HeaderHandle()) {
        const auto style = platform::GetWindowLongPtr(header, platform::GWL_STYLE);
        // Without full dragging the header leaves a column's width alone until the divider is
        // dropped, instead of resizing it at each mouse move.
        platform::SetWindowLongPtr(header, platform::GWL_STYLE, style & ~static_cast<platform::LONG_PTR>(platform::HDS_FULLDRAG));
        // The header may already have been taken over through WM_PARENTNOTIFY while the window was
        // being created; the comparison keeps it from being hooked a second time.
        if (headerHook_.Header() != header) TakeOverHeader(header);
    }
}

// Colour and font colour are decided separately: one marked as custom in the skin data stays as it
// is while the other still follows the skin. The section index is checked before it is used to
// index GeneralData.
void TSkCustomListView::ApplySectionColors() {
    TSkCommonData& data = *SkinData();
    if (!data.CustomColor()) SetColor(static_cast<TColor>(data.GetStateColor(0)));
    TSkinManager* manager = data.SkinManager();
    if (!data.CustomFont() && manager && manager->Skin().SectionIndexValid(data.SectionIndex))
        Font()->SetColor(static_cast<TColor>(manager->Skin().GeneralData[data.SectionIndex].FontColor[0]));
}

void TSkCustomListView::RefreshSelectionIndex() {
    TSkinManager* manager = SkinData()->SkinManager();
    // The index belongs to the current skin's section table, so it has to be looked up again after
    // a skin change; -1 stands for no active skin.
    selectionSection_ = manager && manager->Active() ? manager->FindSectionIndex("SELECTION") : -1;
}

void TSkCustomListView::SetViewStyle(TViewStyle value) {
    // The flag turns away a nested switch made while the inherited one is running, and it also
    // makes PaintHeaderInto return at once, so no header is drawn from half-changed columns.
    if (viewSwitching_) return;
    if (!HandleAllocated()) {
        TCustomListView::SetViewStyle(value);
        return;
    }
    viewSwitching_ = true;
    SkinData()->BeginSkinUpdate();
    TCustomListView::SetViewStyle(value);
    // Cleared before the redraw below, or the header would still refuse to paint.
    viewSwitching_ = false;
    platform::SendMessage(Handle(), platform::LVM_ARRANGE, 0, 0);
    SkinData()->EndSkinUpdate(false);
    if (!Skinned()) return;
    platform::RedrawWindow(Handle(), nullptr, nullptr,
                           platform::RDW_UPDATENOW | platform::RDW_ERASE | platform::RDW_INVALIDATE);
    if (value == TViewStyle::vsReport) PaintHeader();
}

// The skin's own handlers, told from a program's by their type.
struct TSkCustomListView::SkinDrawHandler {
    TSkCustomListView* list;
    void operator()(TCustomListView*, const TRect& r, TCustomDrawStage stage, bool& defaultDraw) const {
        list->SkinCustomDraw(r, stage, defaultDraw);
    }
};

struct TSkCustomListView::SkinDrawItemHandler {
    TSkCustomListView* list;
    void operator()(TCustomListView*, TListItem* item, TCustomDrawState state, TCustomDrawStage stage,
                    bool& defaultDraw) const {
        list->SkinCustomDrawItem(item, state, stage, defaultDraw);
    }
};

// Asking the event for its target gives null when it is empty or holds another type of handler, so
// this is true only while the skin's item painter is in place.
bool TSkCustomListView::SkinDrawsItems() const { return OnAdvancedCustomDrawItem.target<SkinDrawItemHandler>(); }

namespace {

// The program's handler found in place is kept for the skin to run in its
// stead, also one set while the skin was on, in place of an older one.
template <class Handler, class Event>
void PutSkinHandler(Event& event, Event& saved, Handler skinHandler) {
    // Safe to repeat: if the event already holds the skin's handler, neither branch applies and
    // the kept one stays. With program handler A in place, the first call keeps A and a second
    // call still keeps A, not the skin's own handler. An empty event also drops an older kept
    // handler.
    if (!event) saved = nullptr;
    else if (!event.template target<Handler>()) saved = event;
    event = skinHandler;
}

// The kept handler comes back; otherwise only the skin's own is taken away.
template <class Handler, class Event>
void TakeSkinHandler(Event& event, Event& saved) {
    // The exchange empties the kept slot, so a second call finds nothing to bring back, and the
    // type test then leaves the program's restored handler in place.
    if (saved) event = std::exchange(saved, nullptr);
    else if (event.template target<Handler>()) event = nullptr;
}

}  // namespace

// At design time the events are left untouched. A list with an OnDrawItem handler keeps its item
// event as it is, and only the whole-list event is switched.
void TSkCustomListView::HookCustomDraw(bool on) {
    if (Designing(*this)) return;
    if (on) {
        PutSkinHandler(OnAdvancedCustomDraw, savedCustomDraw_, SkinDrawHandler{this});
        if (!OnDrawItem) PutSkinHandler(OnAdvancedCustomDrawItem, savedCustomDrawItem_, SkinDrawItemHandler{this});
        return;
    }
    TakeSkinHandler<SkinDrawHandler>(OnAdvancedCustomDraw, savedCustomDraw_);
    if (!OnDrawItem) TakeSkinHandler<SkinDrawItemHandler>(OnAdvancedCustomDrawItem, savedCustomDrawItem_);
}

int TSkCustomListView::NotifiedColumnIndex(const platform::NMHEADERA& notice) const {
    return notice.iItem >= 0 && notice.iItem < Columns().Count() ? notice.iItem : -1;
}

int TSkCustomListView::NotifiedColumnWidth(const platform::NMHEADERA& notice) {
    // The width field means something only when the mask says so, and a notice may come without an
    // item at all; both cases give -1.
    return notice.pitem && (notice.pitem->mask & platform::HDI_WIDTH) ? notice.pitem->cxy : -1;
}

// The list is painted over its parent's background as a whole window, so the position in the
// parent goes along with the size. The dirty mark is cleared even when the list has no area and
// nothing was painted.
void TSkCustomListView::RebuildCache() {
    TSkCommonData& data = *SkinData();
    data.SizeCacheBitmap();
    if (data.CacheBitmap && Width() > 0 && Height() > 0)
        PaintControlSkin(data, data.QueryParentCache(), 0, true, *data.CacheBitmap, {Left(), Top()},
                         {0, 0, Width(), Height()});
    data.BgDirty = false;
    // The header paints nothing without the cache: now it can.
    if (HeaderWindow()) platform::InvalidateRect(HeaderWindow(), nullptr, platform::FALSE);
}

// The window procedure

void TSkCustomListView::WndProc(TMessage& m) {
    if (SkinCommandStage(m)) return;
    if (m.Msg == platform::WM_PARENTNOTIFY) FollowHeaderChild(m);
    TSkCommonData& data = *SkinData();
    if (!HandleAllocated() || !SkinnedAndReady(data)) {
        TCustomListView::WndProc(m);
    } else if (!PaintingStage(m)) {
        HandleCommonMessage(m, &data);
        TCustomListView::WndProc(m);
        if (Skinned()) AfterPaintingStage(m);
    }
    FollowWithBoundLabel(m, *this, parts_);
    AnswerMeasureItem(m);
}

// An owner-drawn report view's row height, asked when its window is made, is the user's.
void TSkCustomListView::AnswerMeasureItem(TMessage& m) {
    if (m.Msg != platform::WM_MEASUREITEM && m.Msg != CN_MEASUREITEM) return;
    auto* measure = reinterpret_cast<platform::MEASUREITEMSTRUCT*>(m.LParam);
    if (!measure || ViewStyle() != TViewStyle::vsReport || !OnMeasureItem) return;
    int height = static_cast<int>(measure->itemHeight);
    OnMeasureItem(this, static_cast<int>(measure->itemID), height);
    // The event works with a signed height while the structure holds an unsigned one: an answer of
    // -5 becomes 0 instead of wrapping round to an enormous row.
    measure->itemHeight = static_cast<platform::UINT>(std::max(height, 0));
    m.Result = 1;
}

// Commands from the list's own manager change its skin state and end here. Those that follow are
// questions and notices, and returning false lets the message go on through WndProc.
bool TSkCustomListView::SkinCommandStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    if (IsOwnManagerCommand(m, data)) {
        switch (SkinCommandIn(m)) {
            case ScNewSkin:
                HandleCommonMessage(m, &data);
                HookCustomDraw(data.HasSkin());
                return true;
            // The skin is dropped first, so that the steps after it already see an unskinned list;
            // then the wrapper goes, the window colours come back and the custom-draw events are
            // given back.
            case ScRemoveSkin:
                HandleCommonMessage(m, &data);
                RetireWrapper(editWrapper_);
                RestoreWindowColors(*this, data);
                HookCustomDraw(false);
                if (HandleAllocated())
                    platform::RedrawWindow(Handle(), nullptr, nullptr,
                                           platform::RDW_FRAME | platform::RDW_ERASE | platform::RDW_INVALIDATE);
                return true;
            default:  // refresh
                HookCustomDraw(true);
                HandleCommonMessage(m, &data);
                if (data.HasSkin() && !loadPending_) {
                    ApplySectionColors();
                    if (HandleAllocated()) UpdateEditWnd(data, editWrapper_);
                    RefreshSelectionIndex();
                    if (HandleAllocated())
                        platform::RedrawWindow(Handle(), nullptr, nullptr,
                                               platform::RDW_FRAME | platform::RDW_UPDATENOW | platform::RDW_INVALIDATE);
                }
                return true;
        }
    }
    switch (SkinCommandIn(m)) {
        case ScParentUpdated:
            if (data.DeferPaint) return false;
            // PaintHeader falls back on this target when it is given none; cleared, it makes the
            // header window itself repaint.
            data.PrintTarget = nullptr;
            PaintHeader();
            return true;
        case ScIsSkinned:
        case ScBeforeScroll: m.Result = 1; return true;
        case ScIsPaintDeferred: m.Result = data.DeferPaint; return true;
        default: return AnswerCommonSkinQuery(m);
    }
}

// True means the message is fully answered, and WndProc then skips both the common skin handling
// and the inherited procedure.
bool TSkCustomListView::PaintingStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    switch (m.Msg) {
        case platform::WM_ERASEBKGND:
            // There are three outcomes: with painting deferred the erase is claimed and nothing is
            // drawn; with whole rows painted by the skin only the space around them is filled;
            // otherwise the inherited procedure erases as usual.
            data.DeferPaint = data.CalcDeferPaint();
            if (!data.DeferPaint && !PaintsWholeRows()) return false;
            if (!data.DeferPaint) EraseAroundRows(reinterpret_cast<platform::HDC>(m.WParam));
            m.Result = 1;
            return true;
        case platform::WM_SETFOCUS:
        case platform::WM_KILLFOCUS: ChangeFocusQuietly(m); return true;
        case platform::WM_NCPAINT:
            // The cache must be fresh before the rest of this message is handled, because the
            // header is painted from AfterPaintingStage; false lets the message go on.
            if (data.BgDirty) RebuildCache();
            return false;
        case CM_UIACTIVATE: m.Result = 1; return true;
        case platform::WM_HSCROLL:
        case platform::WM_VSCROLL: return ScrollStage(m);
        default: return false;
    }
}

void TSkCustomListView::AfterPaintingStage(TMessage& m) {
    switch (m.Msg) {
        case platform::WM_NCHITTEST:
            if (hotColumn_ >= 0 && highlightHeaders_) {
                hotColumn_ = NoHotColumn;  // the mouse left the header for the rows
                PaintHeader();
            }
            break;
        case platform::WM_NCPAINT: PaintHeader(); break;
        case platform::WM_MOUSEMOVE:
        case CM_MOUSELEAVE: TrackHover(m); break;
        case CM_SHOWINGCHANGED:
            UpdateEditWnd(*SkinData(), editWrapper_);
            RefreshSelectionIndex();
            break;
        default: break;
    }
}

// The header

// Skinned or not: a header made while the skin is off is painted by it once it comes.
void TSkCustomListView::FollowHeaderChild(const TMessage& m) {
    // For a created or destroyed child the low word holds the event and LParam the child's window.
    // Mouse notices put coordinates in LParam instead, so the event is tested before the class
    // name is asked for.
    const platform::WORD event = platform::LOWORD(m.WParam);
    const auto child = reinterpret_cast<platform::HWND>(m.LParam);
    char name[96] = {};
    if ((event != platform::WM_CREATE && event != platform::WM_DESTROY) ||
        platform::GetClassName(child, name, sizeof name) <= 0 || std::strcmp(name, platform::WC_HEADER) != 0)
        return;
    if (event == platform::WM_CREATE)
        TakeOverHeader(child);
    else if (child == headerHook_.Header())
        headerHook_.Unhook();
}

void TSkCustomListView::TakeOverHeader(platform::HWND header) {
    headerHook_.Hook(header, [this](TMessage& m) { HeaderWndProc(m); });
}

// The hook stays on when the skin is off or the view is not a report; messages then go straight to
// the header's previous procedure.
void TSkCustomListView::HeaderWndProc(TMessage& m) {
    if (!Skinned() || ViewStyle() != TViewStyle::vsReport) {
        headerHook_.CallPrevious(m);
        return;
    }
    if (SkinCommandIn(m) == ScMouseLeave) {
        hotColumn_ = NoHotColumn;
        PaintHeader();
        return;
    }
    const platform::HWND header = headerHook_.Header();
    switch (m.Msg) {
        case platform::WM_PAINT: {
            platform::PAINTSTRUCT ps;
            // BeginPaint and EndPaint also mark the area as painted; without them the system would
            // keep sending WM_PAINT.
            const platform::HDC dc = platform::BeginPaint(header, &ps);
            PaintHeaderInto(dc);
            platform::EndPaint(header, &ps);
            m.Result = 0;
            return;
        }
        case platform::WM_ERASEBKGND: m.Result = 0; return;
        case platform::WM_NCDESTROY: headerHook_.CallPrevious(m); return;
        case platform::WM_NCHITTEST:
            headerHook_.CallPrevious(m);
            if (ColumnClick && highlightHeaders_) {
                // Hit-test points are screen coordinates in 16 signed bits. The cast keeps the
                // sign on a monitor left of the main one: 0xFFF6 is read as -10, not 65526.
                const int column = ColumnAtPoint({static_cast<platform::SHORT>(platform::LOWORD(m.LParam)),
                                                  static_cast<platform::SHORT>(platform::HIWORD(m.LParam))});
                if (column != hotColumn_) {
                    hotColumn_ = column;
                    if (TSkinManager* manager = SkinData()->SkinManager()) manager->SetHotWindow(header);
                    PaintHeader();
                }
            }
            return;
        case platform::WM_LBUTTONUP:
            if (ColumnClick) {
                // The press is forgotten before the header handles the release, so a repaint made
                // during that handling shows no pressed column.
                clickedColumn_ = -1;
                headerMouseDown_ = false;
            }
            break;
        case platform::WM_PRINT: PaintHeader(reinterpret_cast<platform::HDC>(m.WParam)); break;
        default: break;
    }
    headerHook_.CallPrevious(m);
    if (m.Msg == platform::WM_MOUSEMOVE && headerMouseDown_ && editWrapper_) editWrapper_->UpdateScrolls(true);
    // The mouse may leave the header for another window without crossing the rows: the header tells.
    if (m.Msg == platform::WM_MOUSEMOVE && hotColumn_ >= 0) {
        platform::TRACKMOUSEEVENT track;
        track.dwFlags = platform::TME_LEAVE;
        track.hwndTrack = header;
        platform::TrackMouseEvent(&track);
    }
    if (m.Msg == platform::WM_MOUSELEAVE && (hotColumn_ != NoHotColumn || clickedColumn_ >= 0)) {
        hotColumn_ = NoHotColumn;
        // While the header holds the mouse capture the button is still down, so the pressed column
        // is kept although the cursor has gone outside.
        if (platform::GetCapture() != header) clickedColumn_ = -1;
        PaintHeader();
    }
    // This comes after the header's own handling, which may have led to the header being
    // destroyed; the hook is therefore checked again.
    if (m.Msg == platform::WM_LBUTTONDOWN && ColumnClick && headerHook_.Hooked()) {
        headerMouseDown_ = true;
        platform::HDHITTESTINFO info{{static_cast<platform::SHORT>(platform::LOWORD(m.LParam)),
                                      static_cast<platform::SHORT>(platform::HIWORD(m.LParam))}};
        const int item = static_cast<int>(
            platform::SendMessage(header, platform::HDM_HITTEST, 0, reinterpret_cast<platform::LPARAM>(&info)));
        // A press on a divider starts a resize and not a click, so no column is shown pressed. The
        // hit test itself gives -1 over no column.
        clickedColumn_ = info.flags & (platform::HHT_ONDIVIDER | platform::HHT_ONDIVOPEN) ? -1 : item;
        platform::RedrawWindow(header, nullptr, nullptr, platform::RDW_INVALIDATE);
    }
}
