/*
 * Fills the outline tree from the store's outline and answers clicks and menu commands on it.
 * RebuildOutline walks the outline level by level and keeps each item's target in its tree node,
 * from which OutlineClick reads it back to scroll the page area. The popup menu opens or closes
 * the whole tree and then hands the focus to the page area.
 */
#include "report/engine/CustomOutline.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/objects/Report.h"
#include "report/preview/control/Preview.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "report/resources/Resources.h"
#include "ui/controls/TreeView.h"
#include "ui/core/ScopeGuards.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/WindowMessages.h"
#include "platform/window/ScrollBars.h"

#include <cstdint>

namespace {

constexpr int CollapseImage = 13;
constexpr int ExpandImage = 14;

}  // namespace

void TrpPreview::BuildOutlineMenu() {
    outlineMenu_ = new TPopupMenu(this);
    outlineMenu_->SetImages(&rpResourceManager().PreviewIcons());
    // Takes the action as a member pointer, so one lambda serves both items; the caption is looked
    // up in the resources by its key.
    auto add = [this](const char* text, int image, void (TrpPreview::*action)()) {
        auto* item = new TMenuItem(this);
        item->SetCaption(rpResourceManager().Get(text));
        item->SetImageIndex(image);
        item->OnClick = [this, action](TObject*) { (this->*action)(); };
        outlineMenu_->Items()->Add(item);
    };
    add("601", CollapseImage, &TrpPreview::CollapseOutline);
    add("600", ExpandImage, &TrpPreview::ExpandOutline);
    outlineTree_->SetPopupMenu(outlineMenu_);
}

void TrpPreview::RebuildOutline() {
    TTreeNodes& nodes = outlineTree_->Items();
    {
        nodes.BeginUpdate();
        // Ends the update on the early return as well, which leaves the tree empty when there is
        // no outline.
        ScopeExit endUpdate([&] { nodes.EndUpdate(); });
        nodes.Clear();
        TrpCustomOutline* outline = pages_ ? pages_->Outline() : nullptr;
        if (!outline) return;
        outline->LevelRoot();
        std::function<void(TTreeNode*)> walk = [&](TTreeNode* parent) {
            // The outline has one current level, and ItemCount and ReadItem work on it. The count
            // is therefore taken before the walk goes deeper.
            int count = outline->ItemCount();
            for (int i = 0; i < count; ++i) {
                TrpOutlineItem item;
                outline->ReadItem(i, item);
                TTreeNode* node = nodes.AddChild(parent, item.Text);
                // The image index doubles as the target's page number, counted from 1: an item
                // with Page 4 stores 5, and a click goes to page 5.
                node->ImageIndex = item.Page + 1;
                // The offset within the page travels in the pointer itself; Data points at nothing
                // and must not be dereferenced or freed.
                node->Data = reinterpret_cast<void*>(static_cast<std::intptr_t>(item.Top));
                outline->EnterItem(i);
                walk(node);
                // Pairs with EnterItem, so that the next turn of the loop reads from this level
                // again and not from the child's.
                outline->LevelUp();
            }
        };
        walk(nullptr);
        if (report_ && report_->PreviewOptions().OutlineExpand)
            for (TTreeNode* node = nodes.GetFirstNode(); node; node = node->GetNextSibling()) node->Expand(true);
    }
    // Placed after the block so that the tree has left its update before it is scrolled.
    ShowFirstOutlineNode();
}

// Needs a window to receive the message and at least one node to show; otherwise it does nothing.
void TrpPreview::ShowFirstOutlineNode() {
    if (outlineTree_->HandleAllocated() && outlineTree_->Items().GetFirstNode())
        outlineTree_->Perform(platform::WM_VSCROLL, platform::SB_TOP);
}

void TrpPreview::OutlineClick(TObject*) {
    TTreeNode* node = outlineTree_->Selected();
    if (!node) return;
    // Moves the view only; pageNo_ is not set here.
    GoToPosition(node->ImageIndex, static_cast<int>(reinterpret_cast<std::intptr_t>(node->Data)));
    if (CanFocus()) SetFocus();
}

void TrpPreview::CollapseOutline() {
    for (TTreeNode* node = outlineTree_->Items().GetFirstNode(); node; node = node->GetNextSibling())
        node->Collapse(true);
    outlineTree_->Invalidate();
    if (pageArea_->CanFocus()) pageArea_->SetFocus();
}

void TrpPreview::ExpandOutline() {
    for (TTreeNode* node = outlineTree_->Items().GetFirstNode(); node; node = node->GetNextSibling())
        node->Expand(true);
    ShowFirstOutlineNode();
    outlineTree_->Invalidate();
    if (pageArea_->CanFocus()) pageArea_->SetFocus();
}
