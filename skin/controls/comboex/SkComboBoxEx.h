#pragma once
// The skinned extended combo box: frame, edit area and drop-down button
// are painted from a cached image of its section ("COMBOBOX") into the
// inner combo's window; every item, of the list or of the edit area, is
// drawn from the skin with its indent and image when it comes here as
// WM_DRAWITEM. The dropped list's window gets a list wrapper for its frame
// and scroll bar. Read-only, it takes the focus but opens, types and picks
// nothing, and its parent hears no selection, edit or drop-down notice.

#include "skin/controls/combos/SkComboList.h"
#include "skin/controls/common/SkinnedControl.h"

#include "ui/controls/ComboBoxEx.h"
#include "ui/menus/OwnerDrawState.h"

#include "platform/gdi/GdiTypes.h"

#include <memory>

class TSkBoundLabel;
class TxScrollWnd;

class TSkCustomComboBoxEx : public TCustomComboBoxEx {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 1;
    // The frame's width round the edit area and the button.
    static constexpr int ComboBorderWidth = 2;

    explicit TSkCustomComboBoxEx(TComponent* owner);

    TSkCtrlSkinData* SkinData() const { return parts_.CtrlSkinData(); }
    TSkDisabledKind DisabledKind() const { return parts_.DisabledKind; }
    void SetDisabledKind(TSkDisabledKind value) { parts_.SetDisabledKind(value); }
    TSkBoundLabel* BoundLabel() const { return parts_.BoundLabel.get(); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    // Whether the drop-down button is painted.
    bool ShowButton() const { return showButton_; }
    void SetShowButton(bool value);

    // The hosted combo box window, taken when the window is made.
    platform::HWND InnerCombo() const { return innerCombo_; }
    // The list's window once it asked for its colours; its wrapper while skinned.
    platform::HWND ListHandle() const { return list_.Handle(); }
    TxScrollWnd* ListWrapper() const { return list_.Wrapper(); }
    // From CBN_DROPDOWN to CBN_CLOSEUP: the button is drawn pressed.
    bool DropDownShown() const { return dropDownShown_; }
    TRect ButtonRect() const;
    int ArrowGlyphHeight() const;

    void Loaded() override;
    void WndProc(TMessage& message) override;

protected:
    void CreateWnd() override;
    void ComboWndProc(TMessage& message) override;
    TRect EditLineRect(const TRect& standard) const override;
    // A disabled skinned box's edit line shows the cache's disabled look.
    bool EditLinePaints() const override;
    void PaintEditLine(platform::HDC dc, TPoint at) override;
    // A WM_DRAWITEM request drawn from the skin; true (the answer 1) when skinned.
    virtual bool DrawItemMessage(TMessage& message);
    // One item into `dc`, or into the cache without one; always true.
    virtual bool DrawSkinnedItem(int index, const TRect& r, platform::HDC dc, TOwnerDrawState state);

private:
    // Skin commands answered first, the read-only filters and WM_DRAWITEM; true when the message ended.
    bool FirstStage(TMessage& message);
    bool ReadOnlySwallows(const TMessage& message) const;
    // The inner combo's messages a read-only box swallows; true when swallowed.
    bool ReadOnlyInnerMessage(TMessage& message);
    // The skinned handling; true when the message ended.
    bool SkinnedStage(TMessage& message);
    bool FocusChange(TMessage& message);
    void AfterInherited(TMessage& message);
    void HotChange(TMessage& message);
    // The inner combo's own paint from the cache.
    void PaintInner(TMessage& message);
    void AttachListWrapper(platform::HWND list);
    // The list's background: the skin's list colour, or the box's own when that is custom.
    void RefreshListWrapper();
    void RedrawInner(platform::UINT flags);
    void RedrawWhole();

    // Painting (SkComboBoxExPainting.cpp).
    void RebuildCache();
    void PaintButton();
    void PaintWindowFromCache(platform::HDC dc);

    TSkControlParts parts_;
    TSkComboList list_;
    platform::HWND innerCombo_ = nullptr;
    bool readOnly_ = false;
    bool showButton_ = true;
    bool dropDownShown_ = false;
    // A focus change is being handled: the hosted window may send the focus messages again.
    bool focusChanging_ = false;
};

class TSkComboBoxEx : public TSkCustomComboBoxEx {
    DECLARE_CLASS_INFO
public:
    using TSkCustomComboBoxEx::TSkCustomComboBoxEx;
};
