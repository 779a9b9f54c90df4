#pragma once
// The wrapper of a lookup combo box: the combo box wrapper, whose button
// shows only for the drop-down styles, plus an edit wrapper for the list
// box the control keeps as a child of its own; the list's colours are the
// control's business.

#include "skin/forms/wrappers/ComboWnd.h"

#include <memory>

class TCustomListBox;

class TxLookupComboBoxWnd : public TxComboBoxWnd {
public:
    // The control is the skin data's owner.
    TxLookupComboBoxWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                        TSkCommonData* skinData);
    ~TxLookupComboBoxWnd() override;

    void WndProc(TMessage& message) override;
    TRect ButtonRect() override;

    TCustomListBox* DropList = nullptr;
    std::unique_ptr<TxEditWnd> DropListWrapper;
    std::unique_ptr<TSkCommonData> DropListSkinData;
    bool HasDropButton = true;

private:
    // The owner's list box children, each made the drop list in turn and wrapped.
    void WrapDropLists();
};
