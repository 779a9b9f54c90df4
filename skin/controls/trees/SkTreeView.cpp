/*
 * Skins a tree view by two routes. Window messages pass through the skin commands first, then the
 * skinned message handling, and last the bound label, unless a command was used up on the way. The
 * selected label is painted from the tree's own item-drawing event, in which this class puts its
 * painter, keeping an earlier handler to call first. Both routes depend on the same skin data, and
 * the wrapper is updated only once the tree has a window handle.
 */
#include "skin/controls/trees/SkTreeView.h"

#include "skin/controls/common/WrapperRetirement.h"

#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/text/TextRoutines.h"

#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/window/MessageQueue.h"

namespace {

constexpr const char* kTreeDefaultSection = "EDIT";
constexpr const char* kTreeSelectionSection = "SELECTION";
constexpr unsigned kTreeSelectionTextFlags = platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_EXPANDTABS |
                                            platform::DT_NOCLIP | platform::DT_NOPREFIX;
// Where the disabled look meets the parent's background, from the label's corner.
constexpr int kTreeDisabledOffset = 3;

}  // namespace

const TClassInfo& TSkTreeView::StaticClass() {
    static const TClassInfo info = TPublished<TSkTreeView>("TSkTreeView", TTreeView::StaticClass())
                                       .Object("SkinData", &TSkCtrlSkinData::StaticClass, &TSkTreeView::SkinData, nullptr)
                                       .Object("BoundLabel", &TSkBoundLabel::StaticClass, &TSkTreeView::BoundLabel,
                                               nullptr)
                                       .Build();
    return info;
}

// The default section is filled in only when none is set, so a section chosen elsewhere survives.
TSkTreeView::TSkTreeView(TComponent* owner) : TTreeView(owner), parts_(*this, Kind, true) {
    parts_.LabelFollowsEnabled = false;
    // The wrapper paints the frame in the non-client area.
    EdgeInNonClient = true;
    if (SkinData()->SkinSection().empty()) SkinData()->SetSkinSection(kTreeDefaultSection);
    SkinData()->AfterOwnerLoaded();
    // The program builds its forms in code: the selection painter goes in at once.
    if (!Designing(*this)) InstallSkinHandler();
}

TSkTreeView::~TSkTreeView() {
    ReleaseWrapper(treeWrapper_);
    // The painter holds a plain pointer to this object, so it is taken out before the base
    // destructor runs. A handler that someone has since put in its place is left alone.
    if (SkinHandlerInPlace()) OnAdvancedCustomDrawItem = nullptr;
}

// Loading can put a user's handler over the painter set in the constructor, so the painter is
// installed again here and that handler is saved. The wrapper is updated only if a window already
// exists.
void TSkTreeView::Loaded() {
    TTreeView::Loaded();
    SkinData()->AfterOwnerLoaded();
    if (HandleAllocated()) UpdateTreeViewWnd(*SkinData(), treeWrapper_);
    if (!Designing(*this)) InstallSkinHandler();
}

bool TSkTreeView::SkinHandlerInPlace() const {
    // target gives a pointer only when the stored callable is exactly this painter type, so no
    // separate flag has to be kept in step with the event.
    return OnAdvancedCustomDrawItem.target<TSkinTreeItemPainter>() != nullptr;
}

// A user's handler found in its place (one read from a form) is kept and runs first.
void TSkTreeView::InstallSkinHandler() {
    if (SkinHandlerInPlace()) return;
    // The copy must be taken before the next assignment overwrites the event. The check above
    // keeps the painter from being saved as the user's handler, which would make it call itself
    // without end.
    if (OnAdvancedCustomDrawItem && !savedCustomDrawItem_) savedCustomDrawItem_ = OnAdvancedCustomDrawItem;
    OnAdvancedCustomDrawItem = TSkinTreeItemPainter{this};
}

void TSkTreeView::TSkinTreeItemPainter::operator()(TCustomTreeView*, TTreeNode* node, TCustomDrawState state,
                                                    TCustomDrawStage stage, bool& paintImages,
                                                    bool& defaultDraw) const {
    Tree->SkinCustomDrawTreeItem(node, state, stage, paintImages, defaultDraw);
}

void TSkTreeView::SkinCustomDrawTreeItem(TTreeNode* node, TCustomDrawState state, TCustomDrawStage stage,
                                         bool& paintImages, bool& defaultDraw) {
    if (Designing(*this) || !defaultDraw) return;
    // The user's handler gets the same references, so by clearing defaultDraw it stops the skin's
    // painting for this node and stage.
    if (savedCustomDrawItem_) {
        savedCustomDrawItem_(this, node, state, stage, paintImages, defaultDraw);
        if (!defaultDraw) return;
    }
    if (!SkinData()->HasSkin()) return;
    // Painting waits for the stage after the tree has drawn the node, since the label goes on top
    // of that. An unfocused tree with HideSelection set shows no selection, so nothing is painted
    // then.
    if (stage != TCustomDrawStage::cdPostPaint || node != Selected() || (!Focused() && HideSelection)) return;
    PaintSelectedLabel(node, state.Contains(TCustomDrawStateItem::cdsFocused));
    defaultDraw = false;
}

// Builds the label in an off-screen bitmap and copies it over in one step, so no half-painted
// label shows. The order matters: background, selection face, text, then the disabled look over
// all of it.
void TSkTreeView::PaintSelectedLabel(TTreeNode* node, bool focusedBit) {
    TSkinManager* manager = SkinData()->SkinManager();
    if (!manager) return;
    const TRect r = DisplayRect(node, true);
    // A label with no area has nothing to paint, and a bitmap of that size would be of no use.
    if (r.Width() <= 0 || r.Height() <= 0) return;
    TBitmap bitmap(r.Width(), r.Height(), TPixelFormat::pf32bit);
    TCanvas& surface = *bitmap.Canvas();
    const std::uint32_t plain = ColorToRGB(Color());
    surface.Brush()->SetColor(static_cast<TColor>(plain));
    surface.FillRect({0, 0, r.Width(), r.Height()});
    const int section = manager->FindSectionIndex(kTreeSelectionSection);
    // A skin without the selection section gets a flat fill in its selection colours, chosen by
    // the item's focus bit. With the section, the state comes from whether the tree itself has the
    // focus: 1 focused, 0 not.
    if (section < 0) {
        surface.Brush()->SetColor(static_cast<TColor>(SelectionColor(manager->Skin(), focusedBit)));
        surface.FillRect({0, 0, r.Width(), r.Height()});
    } else {
        PaintSectionByName(bitmap, kTreeSelectionSection, "", nullptr, plain, {0, 0}, manager, Focused() ? 1 : 0);
    }
    surface.SetFont(Canvas()->Font());
    const TRect text{2, 0, r.Width() - 1, r.Height()};
    if (section < 0) {
        surface.Brush()->SetStyle(TBrushStyle::bsClear);
        // The colour is set on the device context itself because DrawTextStr is given only that
        // handle, not the canvas.
        platform::SetTextColor(surface.Handle(), SelectionFontColor(manager->Skin(), focusedBit));
        DrawTextStr(surface.Handle(), node->Text(), text, kTreeSelectionTextFlags);
        if (Focused()) {
            // For a label 80 wide the text runs from 2 to 79, and the focus frame is widened to 0
            // to 80, the whole label.
            TRect focus{0, text.Top, text.Right + 1, text.Bottom};
            surface.DrawFocusRect(focus);
        }
    } else {
        surface.Brush()->SetStyle(TBrushStyle::bsClear);
        DrawSectionTextCompat(surface, node->Text(), true, manager, Focused() ? 1 : 0, section, kTreeSelectionTextFlags,
                              text);
    }
    // This comes after the text so that the text is blended too. A label at 20, 40 takes its
    // background from 23, 43.
    if (!Enabled())
        ApplyDisabledKind(bitmap, dkBlended, plain, {r.Left + kTreeDisabledOffset, r.Top + kTreeDisabledOffset},
                          SkinData()->QueryParentCache());
    platform::BitBlt(Canvas()->Handle(), r.Left, r.Top, r.Width(), r.Height(), surface.Handle(), 0, 0,
                     platform::SRCCOPY);
}

void TSkTreeView::WndProc(TMessage& m) {
    if (SkinCommandStage(m)) return;
    SkinnedStage(m);
    FollowWithBoundLabel(m, *this, parts_);
}

// Returns true when the message is used up; neither the tree nor the bound label's handling sees
// it then.
bool TSkTreeView::SkinCommandStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    if (IsOwnManagerCommand(m, data)) {
        switch (SkinCommandIn(m)) {
            case ScNewSkin: HandleCommonMessage(m, &data); return true;
            case ScRemoveSkin:
                // The wrapper is retired before the skin data handles the removal, and the window
                // colours are restored last.
                RetireWrapper(treeWrapper_);
                HandleCommonMessage(m, &data);
                RestoreWindowColors(*this, data);
                return true;
            // Any other command from the tree's own manager lands here. The index is checked
            // before it is used on GeneralData, and a custom colour or font colour is left as the
            // user set it.
            default: {  // refresh
                TSkinManager* manager = data.SkinManager();
                if (data.HasSkin() && manager && manager->Skin().SectionIndexValid(data.SectionIndex)) {
                    const TSkGeneralData& section =
                        manager->Skin().GeneralData[static_cast<std::size_t>(data.SectionIndex)];
                    if (!data.CustomColor()) SetColor(static_cast<TColor>(section.Color));
                    if (!data.CustomFont()) Font()->SetColor(static_cast<TColor>(section.FontColor[0]));
                }
                if (HandleAllocated()) UpdateTreeViewWnd(data, treeWrapper_);
                return true;
            }
        }
    }
    switch (SkinCommandIn(m)) {
        case ScParentUpdated:
            // When no painting was put off, the message goes on as usual. Otherwise the flag is
            // cleared first and the frame is then asked to paint.
            if (!data.CalcDeferPaint()) return false;
            data.DeferPaint = false;
            if (HandleAllocated()) platform::SendMessage(Handle(), platform::WM_NCPAINT, 0, 0);
            return true;
        default: return AnswerCommonSkinQuery(m);
    }
}

void TSkTreeView::SkinnedStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    if (!SkinnedAndReady(data)) {
        TTreeView::WndProc(m);
        return;
    }
    switch (m.Msg) {
        case platform::WM_MOVE:
        case CM_VISIBLECHANGED:
        // These changes make the cached background stale, so it is marked before the skin data and
        // the tree handle the message.
        case CM_ENABLEDCHANGED: data.BgDirty = true; break;
        // Switching redraw off (WParam 0) puts skinned painting off, and WParam 1 allows it again.
        case platform::WM_SETREDRAW: data.DeferPaint = m.WParam != 1; break;
        default: break;
    }
    HandleCommonMessage(m, &data);
    TTreeView::WndProc(m);
    // The wrapper is updated after the tree has handled the change, when its window handle is in
    // its new state.
    if (m.Msg == CM_SHOWINGCHANGED && HandleAllocated()) UpdateTreeViewWnd(data, treeWrapper_);
}
