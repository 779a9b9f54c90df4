/*
 * Builds the preview control out of child controls and keeps them in step: a page area, an outline
 * tree and a thumbnail strip that take turns at the left, a splitter, and a message panel with a
 * cancel button. SetReport ties the control to a report and its page store, then Attach resets the
 * search, takes over the report's options, lays the pages out and moves to the first one. The page
 * area and the strip are given the same store and the same lock state, so both are changed
 * together. Changes to the side panels or the control's size end in RelayoutPages.
 */
#include "report/preview/control/Preview.h"
#include "ui/core/PublishedProperties.h"

#include "report/engine/CustomPreviewPages.h"
#include "report/objects/Report.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "report/preview/workspace/TextSearch.h"
#include "report/resources/Resources.h"
#include "ui/controls/Button.h"
#include "ui/controls/Label.h"
#include "ui/controls/Panels.h"
#include "ui/controls/Splitter.h"
#include "ui/controls/TreeView.h"
#include "ui/core/ScopeGuards.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/WindowStyles.h"

#include <cstdint>


namespace {

constexpr int StartSize = 100;
constexpr int SplitterWidth = 4;
constexpr int MessageWidth = 260;
constexpr int MessageHeight = 75;
// The label covers 4 to 259 across and 20 to 40 down in the 260 by 75 panel. The button covers 92
// to 167 across and 44 to 69 down, so the two don't overlap; a change to one size has to respect
// the others.
constexpr int LabelLeft = 4, LabelTop = 20, LabelWidth = 255, LabelHeight = 20;
constexpr std::int64_t kAllBevelEdges = 0xF;
constexpr int CancelLeft = 92, CancelTop = 44, CancelWidth = 75, CancelHeight = 25;

}  // namespace

// Several properties are stored in the child controls, so their accessors go through PageArea or
// OutlineTree and need a constructed preview.
const TClassInfo& TrpPreview::StaticClass() {
    using P = TrpPreview;
    // Built on the first call and kept for the life of the program; later calls return the same
    // object.
    static const TClassInfo info =
        TPublished<P>("TrpPreview", TCustomControl::StaticClass())
            // The page area draws the page frames; the thumbnail strip keeps its own.
            .Integer("ActiveFrameColor", [](const P& p) { return p.PageArea()->ActiveFrameColor; },
                     [](P& p, int c) { p.PageArea()->ActiveFrameColor = c; }, TrpPreviewWorkspace::DefaultActiveFrameColor)
            .Integer("BackColor", &P::BackColor, &P::SetBackColor, TrpPreviewWorkspace::DefaultBackColor)
            .Set("BevelEdges", BevelEdgeInfo(), &P::BevelEdges, &P::SetBevelEdges, kAllBevelEdges)
            .Enumeration("BevelInner", BevelCutInfo(), &P::BevelInner, &P::SetBevelInner,
                         static_cast<std::int64_t>(TBevelCut::bvRaised))
            .Enumeration("BevelKind", BevelKindInfo(), &P::BevelKind, &P::SetBevelKind,
                         static_cast<std::int64_t>(TBevelKind::bkNone))
            .Enumeration("BevelOuter", BevelCutInfo(), &P::BevelOuter, &P::SetBevelOuter,
                         static_cast<std::int64_t>(TBevelCut::bvLowered))
            .Enumeration("BorderStyle", ControlBorderStyleInfo(), &P::BorderStyle, &P::SetBorderStyle,
                         static_cast<std::int64_t>(TBorderStyle::bsSingle))
            .Integer("BorderWidth", &P::BorderWidth, &P::SetBorderWidth, 0)
            .Integer("FrameColor", [](const P& p) { return p.PageArea()->FrameColor; },
                     [](P& p, int c) { p.PageArea()->FrameColor = c; }, 0)
            .Integer("OutlineColor", [](const P& p) { return p.OutlineTree()->Color(); },
                     [](P& p, int c) { p.OutlineTree()->SetColor(c); }, clWindow)
            .Boolean("OutlineVisible", &P::OutlineVisible, &P::SetOutlineVisible)
            .Integer("OutlineWidth", &P::OutlineWidth, &P::SetOutlineWidth)
            .Object("PopupMenu", &TPopupMenu::StaticClass, &P::PopupMenu, &P::SetPopupMenu)
            .Boolean("ThumbnailVisible", &P::ThumbnailVisible, &P::SetThumbnailVisible)
            .Event("OnClick", &P::OnClick, &P::OnClick)
            .Event("OnDblClick", &P::OnDblClick, &P::OnDblClick)
            .Event("OnPageChanged", &P::OnPageChanged, &P::OnPageChanged)
            .Event("OnMouseDown", [](const P& p) { return p.PageArea()->OnMouseDown; },
                   [](P& p, const TMethod& e) { p.PageArea()->OnMouseDown = published_detail::HandlerOf<TMouseEvent>(e); })
            .Boolean("UseReportHints", [](const P& p) { return p.UseReportHints; },
                     [](P& p, bool v) { p.UseReportHints = v; }, false)
            .Build();
    return info;
}

// The child pointers have no initial value until this body sets them, so nothing called from here
// may use a child before its block has run.
TrpPreview::TrpPreview(TComponent* owner) : TCustomControl(owner) {
    SetBounds(Left(), Top(), StartSize, StartSize);

    outlineTree_ = new TTreeView(this);
    outlineTree_->SetParent(this);
    outlineTree_->SetAlign(TAlign::alLeft);
    outlineTree_->SetWidth(TrpPreviewOptions::kDefaultOutlineWidth);
    outlineTree_->SetVisible(false);
    outlineTree_->OnClick = [this](TObject* sender) { OutlineClick(sender); };

    thumbnailStrip_ = new TrpPreviewWorkspace(this);
    thumbnailStrip_->SetParent(this);
    thumbnailStrip_->SetAlign(TAlign::alLeft);
    thumbnailStrip_->SetWidth(TrpPreviewOptions::kDefaultOutlineWidth);
    thumbnailStrip_->SetVisible(false);
    // 0.1 lies below MinZoom (0.25). The strip's zoom is set directly and doesn't pass through
    // BoundedZoom, which would raise it.
    thumbnailStrip_->Zoom = ThumbnailZoom;
    thumbnailStrip_->ThumbnailMode = true;
    thumbnailStrip_->Preview = this;

    splitter_ = new TSplitter(this);
    splitter_->SetParent(this);
    splitter_->SetAlign(TAlign::alLeft);
    splitter_->SetWidth(SplitterWidth);
    splitter_->SetVisible(false);
    splitter_->OnMoved = [this](TObject*) {
        // The outline and the thumbnails share one width.
        if (TControl* side = splitter_->ResizedControl()) SetOutlineWidth(side->Width());
        RelayoutPages();
    };

    pageArea_ = new TrpPreviewWorkspace(this);
    pageArea_->SetParent(this);
    pageArea_->SetAlign(TAlign::alClient);
    pageArea_->SetBorderStyle(TBorderStyle::bsNone);
    pageArea_->Preview = this;

    messagePanel_ = new TPanel(this);
    messagePanel_->SetParent(this);
    messagePanel_->SetVisible(false);
    messageLabel_ = new TLabel(this);
    messageLabel_->SetParent(messagePanel_);
    messageLabel_->SetAutoSize(false);
    messageLabel_->SetAlignment(TAlignment::taCenter);
    messageLabel_->SetBounds(LabelLeft, LabelTop, LabelWidth, LabelHeight);
    cancelButton_ = new TButton(this);
    cancelButton_->SetParent(messagePanel_);
    cancelButton_->SetCaption(rpResourceManager().Get("clCancel"));
    cancelButton_->SetBounds(CancelLeft, CancelTop, CancelWidth, CancelHeight);
    cancelButton_->SetVisible(false);
    // The button can be clicked only once it is made visible, and even then the click does nothing
    // unless a preparation is running.
    cancelButton_->OnClick = [this](TObject*) { CancelIfRunning(); };
    BuildOutlineMenu();
}

// Both releases happen in the destructor body, while the members and base classes they may use
// still exist.
TrpPreview::~TrpPreview() {
    // The report must not keep showing its pages through a freed control,
    // nor its store asking it.
    if (TrpReport* report = PreviewOf()) report->SetPreview(nullptr);
    TargetStore(false);
}

void TrpPreview::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // Added after the base class has filled in params, so its own style bits are kept.
    if (borderStyle_ == TBorderStyle::bsSingle) params.ExStyle |= platform::WS_EX_CLIENTEDGE;
}

void TrpPreview::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    // The edge is a window creation style, so an existing window has to be made again. Without a
    // handle, CreateParams picks up the new value later.
    if (HandleAllocated()) RecreateWnd();
}

// Both messages are answered here and never reach the base class. Result 1 reports the background
// as already erased, which avoids flicker; DLGC_WANTARROWS makes the arrow keys arrive here
// instead of moving the focus.
void TrpPreview::Dispatch(TMessage& m) {
    if (m.Msg == platform::WM_ERASEBKGND) {
        m.Result = 1;
        return;
    }
    if (m.Msg == platform::WM_GETDLGCODE) {
        m.Result = DLGC_WANTARROWS;
        return;
    }
    TCustomControl::Dispatch(m);
}

void TrpPreview::SetReport(TrpReport* report, TrpCustomPreviewPages* pages) {
    // Must come before pages_ changes, while the former store is still the one shown.
    TargetStore(false);
    // Either argument missing counts as none: both pointers are dropped, so report_ and pages_ are
    // set together or null together.
    if (!report || !pages) {
        report_ = nullptr;
        pages_ = nullptr;
        pageArea_->PreviewPages = thumbnailStrip_->PreviewPages = nullptr;
        pageArea_->ClearPages();
        thumbnailStrip_->ClearPages();
        return;
    }
    report_ = report;
    pages_ = pages;
    TargetStore(true);
    Attach();
}

void TrpPreview::Attach() {
    pageArea_->PreviewPages = thumbnailStrip_->PreviewPages = pages_;
    // Search state refers to the former pages and would be wrong for the new ones.
    rpTextSearch().Reset();
    pageArea_->SearchPage = 0;
    searchDone_ = false;
    if (report_) {
        const TrpPreviewOptions& options = report_->PreviewOptions();
        SetOutlineWidth(options.OutlineWidth);
        SetOutlineVisible(options.OutlineVisible);
        // With both options on, the thumbnails win, because this later call hides the outline
        // again.
        SetThumbnailVisible(options.ThumbnailVisible);
        zoomMode_ = options.ZoomMode;
        // A stored zoom of 0.1 becomes 0.25 and one of 50 becomes 10.
        zoom_ = BoundedZoom(options.Zoom);
        pageArea_->RightToLeft = options.RTLPreview;
    }
    RelayoutPages();
    RebuildOutline();
    First();
}

bool TrpPreview::Buttons(TrpPreviewButton button) const {
    return report_ && report_->PreviewOptions().Buttons.Contains(button);
}

int TrpPreview::PageCount() const { return pages_ ? pages_->PageCount() : 0; }

void TrpPreview::FirePageChanged() { FireEvent(OnPageChanged, this, pageNo_); }

// A flag, not a count: one Unlock ends the lock however many times Lock was called.
void TrpPreview::Lock() { locked_ = pageArea_->Locked = thumbnailStrip_->Locked = true; }

void TrpPreview::Unlock() {
    HidePanelMessage();
    // Cleared before the layout and the repainting, since a locked preview doesn't draw its pages.
    locked_ = pageArea_->Locked = thumbnailStrip_->Locked = false;
    RelayoutPages();
    pageArea_->Invalidate();
    thumbnailStrip_->Invalidate();
}

void TrpPreview::Resize() {
    TCustomControl::Resize();
    // Without pages there is nothing to lay out. The check also covers a resize during
    // construction, when the child pointers may not be set yet.
    if (pages_) RelayoutPages();
}

void TrpPreview::ShowPanelMessage(const std::string& text) {
    // Centred across, with a third of the spare height above. In an 800 by 600 preview the panel
    // lands at 270, 175; in one narrower than 260 the left edge turns negative.
    messagePanel_->SetBounds((Width() - MessageWidth) / 2, (Height() - MessageHeight) / 3, MessageWidth,
                             MessageHeight);
    messageLabel_->SetCaption(text);
    messagePanel_->SetVisible(true);
    messagePanel_->BringToFront();
    // Paints the panel at once, as the work that follows may keep the message loop from doing so.
    messagePanel_->Update();
}

void TrpPreview::HidePanelMessage() { messagePanel_->SetVisible(false); }

void TrpPreview::Cancel() {
    if (report_) report_->SetTerminated(true);
}

// Keeps a click outside a run from marking an idle report as terminated.
void TrpPreview::CancelIfRunning() {
    if (running_) Cancel();
}

// The side panels

bool TrpPreview::OutlineVisible() const { return outlineTree_->Visible(); }

void TrpPreview::SetOutlineVisible(bool value) {
    bool changed = value != outlineTree_->Visible();
    // Hiding the outline while the thumbnails show keeps the splitter, which serves whichever
    // panel is visible.
    splitter_->SetVisible(value || thumbnailStrip_->Visible());
    outlineTree_->SetVisible(value);
    if (value) thumbnailStrip_->SetVisible(false);
    // Only a real change lays out the pages and tells the owner, so setting the same value again
    // is cheap and silent.
    if (changed) {
        RelayoutPages();
        FireEvent(OnStateChanged);
    }
}

bool TrpPreview::ThumbnailVisible() const { return thumbnailStrip_->Visible(); }

void TrpPreview::SetThumbnailVisible(bool value) {
    bool changed = value != thumbnailStrip_->Visible();
    splitter_->SetVisible(value || outlineTree_->Visible());
    thumbnailStrip_->SetVisible(value);
    if (value) {
        outlineTree_->SetVisible(false);
        // Assigns the offsets the strip already has, so that its scroll setters run again now that
        // it is shown.
        thumbnailStrip_->SetScrollX(thumbnailStrip_->ScrollX());
        thumbnailStrip_->SetScrollY(thumbnailStrip_->ScrollY());
    }
    if (changed) {
        RelayoutPages();
        FireEvent(OnStateChanged);
    }
}

// The tree's width stands for both panels, because SetOutlineWidth gives them the same one.
int TrpPreview::OutlineWidth() const { return outlineTree_->Width(); }

// Doesn't lay out the pages itself; the splitter handler and Attach call RelayoutPages afterwards.
void TrpPreview::SetOutlineWidth(int value) {
    outlineTree_->SetWidth(value);
    thumbnailStrip_->SetWidth(value);
}

TColor TrpPreview::BackColor() const { return pageArea_->BackColor; }

void TrpPreview::SetBackColor(TColor value) {
    pageArea_->BackColor = value;
    // BackColor is a plain field of the page area, so the new colour needs an explicit repaint.
    // The thumbnail strip keeps its own.
    pageArea_->Invalidate();
}
