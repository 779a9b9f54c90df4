#pragma once
// The skinned tree view: the tree keeps drawing its buttons and node texts,
// in the skin section's colours; the tree wrapper paints the skinned frame
// and scroll bars; and the selected node's label is painted over in the
// skin's "SELECTION" section (or its selection colours when the skin has
// none), from construction on, since the program's forms are built in code.
// A user's own item handler found in its place when the tree is loaded runs
// first and may keep the node to itself.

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

    TSkCtrlSkinData* SkinData() const { return parts_.CtrlSkinData(); }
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

    // The skin's item handler, told apart from a user's by its type.
    struct TSkinTreeItemPainter {
        TSkTreeView* Tree;
        void operator()(TCustomTreeView* sender, TTreeNode* node, TCustomDrawState state, TCustomDrawStage stage,
                        bool& paintImages, bool& defaultDraw) const;
    };
    bool SkinHandlerInPlace() const;
    void InstallSkinHandler();

    TSkControlParts parts_;
    TTVAdvancedCustomDrawItemEvent savedCustomDrawItem_;
    std::unique_ptr<TxTreeViewWnd> treeWrapper_;
};
