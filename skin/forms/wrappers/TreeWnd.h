#pragma once
// The wrapper of a tree view: the edit wrapper's skinned frame and scroll
// bars, the background erased in the skin's colour, and the section's
// background and font colours given to the tree while it is wrapped.

#include "skin/forms/wrappers/EditWnd.h"

#include <memory>

class TxTreeViewWnd : public TxEditWnd {
public:
    using TxEditWnd::TxEditWnd;

    ~TxTreeViewWnd() override;
    void RestoreControlParams() override;
    void ApplySkinParams() override;
    void WndProc(TMessage& message) override;

private:
    void EraseBackground(TMessage& message);
};

// Gives the skin data's owner (a tree view) a tree wrapper while it is
// skinned and takes it away when it is not.
void UpdateTreeViewWnd(TSkCommonData& skinData, std::unique_ptr<TxTreeViewWnd>& wrapper);
