#pragma once
// The skinned tree view: the tree keeps drawing its buttons and node texts,
// in the skin section's colours; the tree wrapper paints the skinned frame
// and scroll bars; and, once loaded, the selected node's label is painted
// over in the skin's "SELECTION" section (or its selection colours when the
// skin has none). A user's own item handler runs first and may keep the
// node to itself.

#include "skin/controls/common/SkinnedControl.h"
#include "skin/forms/wrappers/TreeWnd.h"

#include "ui/controls/TreeView.h"

#include <memory>

class TSkTreeView : public TTreeView {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 96;

    explicit TSkTreeView(TComponent* owner);
    ~TSkTreeView() override;

    TSkCtrlSkinData* SkinData() const { return parts_.SkinData.get(); }
    TSkBoundLabel* BoundLabel() const { return parts_.BoundLabel.get(); }
    TxTreeViewWnd* TreeWrapper() const { return treeWrapper_.get(); }

    void Loaded() override;
    void WndProc(TMessage& message) override;

private:
    bool SkinCommandStage(TMessage& message);
    void SkinnedStage(TMessage& message);
    void SkinCustomDrawTreeItem(TTreeNode* node, TCustomDrawState state, TCustomDrawStage stage, bool& paintImages,
                                bool& defaultDraw);
    void PaintSelectedLabel(TTreeNode* node, bool focusedBit);

    TSkControlParts parts_;
    TTVAdvancedCustomDrawItemEvent savedCustomDrawItem_;
    bool skinHandlerInstalled_ = false;
    std::unique_ptr<TxTreeViewWnd> treeWrapper_;
};
