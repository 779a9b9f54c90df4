#pragma once
// The skinned combo box: frame, edit area and drop-down button with its
// arrow come from a cached image of its skin section ("COMBOBOX"), the
// button from "COMBOBTN" when the skin has it; the items of the list are
// owner-drawn from the skin, and the dropped list's window gets a list
// wrapper for its frame and scroll bar. Read-only, it takes the focus but
// opens, types and picks nothing.

#include "skin/controls/combos/SkComboList.h"
#include "skin/controls/common/SkinnedControl.h"

#include "ui/controls/ComboBox.h"
#include "ui/controls/TextAlignment.h"

#include "platform/gdi/GdiTypes.h"

#include <memory>

class TSkBoundLabel;
class TxScrollWnd;

class TSkCustomComboBox : public TCustomComboBox {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 3;

    explicit TSkCustomComboBox(TComponent* owner);

    TSkCtrlSkinData* SkinData() const { return parts_.CtrlSkinData(); }
    TSkDisabledKind DisabledKind() const { return parts_.DisabledKind; }
    void SetDisabledKind(TSkDisabledKind value) { parts_.SetDisabledKind(value); }
    TSkBoundLabel* BoundLabel() const { return parts_.BoundLabel.get(); }
    // Stored and repainted; the edit area's text follows the reading order only.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) {
        readOnly_ = value;
        SetEditReadOnly(value);
    }

    // The list's window, once it asked for its colours; its wrapper while skinned.
    platform::HWND ListHandle() const { return list_.Handle(); }
    TxScrollWnd* ListWrapper() const { return list_.Wrapper(); }
    // From CBN_DROPDOWN to CBN_CLOSEUP: the button is drawn pressed.
    bool DropDownShown() const { return dropDownShown_; }
    // The focus is in the combo's window (told by the skin data), its edit line or its list.
    bool Focused() const;
    // Skinned, the edit line of a drop-down paints only while it is being edited.
    bool EditLinePaints() const override;
    void PaintEditLine(platform::HDC dc, TPoint at) override;
    TRect ButtonRect() const;
    int ArrowGlyphHeight() const;
    // An owner-draw style with an OnDrawItem handler.
    bool UserDrawsItems() const;

    void Loaded() override;
    void WndProc(TMessage& message) override;
    void Invalidate() override;

    // The product of every scaling's factors, 1 and 1 at first; a text
    // item's height is the letter height scaled by them.
    int ScaleNumerator() const { return scaleNumerator_; }
    int ScaleDenominator() const { return scaleDenominator_; }

protected:
    // Notes the factors, scales as every control does and makes the window
    // again, so its items take their new height.
    void ChangeScale(int m, int d) override;
    int TextItemHeight() const override;
    void CreateParams(TCreateParams& params) override;
    // Read-only, the edit line's keys and editing commands end here.
    void ComboWndProc(TMessage& message) override;
    void DestroyWnd() override;
    // Beside the skin's button, inside the frame's three pixels.
    TRect EditRect() const override;
    void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state) override;

private:
    // Skin commands answered first; true when the message ended.
    bool SkinCommandStage(TMessage& message);
    // What a read-only combo swallows; true when swallowed.
    bool ReadOnlySwallows(const TMessage& message) const;
    // Mouse clicks of a read-only combo only focus it; true when handled.
    bool ReadOnlyClick(TMessage& message);
    // The skinned handling; true when the message ended.
    bool SkinnedStage(TMessage& message);
    void AfterInherited(TMessage& message);
    void HotChange(TMessage& message);

    // Painting (SkComboBoxPainting.cpp).
    void RebuildCache();
    void PaintButton();
    void PaintWindowFromCache(platform::HDC dc);
    void DrawSkinnedItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state);
    void DrawPlainItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state);

    TSkControlParts parts_;
    TSkComboList list_;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool readOnly_ = false;
    bool dropDownShown_ = false;
    int scaleNumerator_ = 1, scaleDenominator_ = 1;
};

class TSkComboBox : public TSkCustomComboBox {
    DECLARE_CLASS_INFO
public:
    using TSkCustomComboBox::TSkCustomComboBox;
};
