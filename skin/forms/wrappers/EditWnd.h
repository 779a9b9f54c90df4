#pragma once
// The wrapper of an edit, memo or list window: the frame painted from the
// skin around the control's own client painting, the parent showing
// through the border's transparent corners, the skin's colours given to
// the control while it is wrapped, and the skinned scroll bars kept in
// step with typing, clicks and list changes.

#include "skin/forms/scrollbars/BaseWnd.h"

#include "ui/controls/ComboBox.h"

#include <cstdint>
#include <memory>

class TxEditWnd : public TxBaseWnd {
public:
    TxEditWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager, TSkCommonData* skinData);

    void SaveControlParams() override;
    // Gives the control its look back while this RestoreControlParams still runs.
    ~TxEditWnd() override;
    void RestoreControlParams() override;
    void ApplySkinParams() override;
    void WndProc(TMessage& message) override;

    // The section changes its look with focus or the mouse: a border mask
    // of several frames or a section of several states.
    static bool HasHotLook(const TSkCommonData& skinData);
    // The skin's selection colours for a marked item: a list box's rows, a combo's box and list.
    TSelectionColors SelectionColors() const;

    // The client area in window coordinates; Top -1 until measured.
    TRect ClientRectInWnd{0, -1, 0, -1};
    bool SingleLine = false;
    TColor BackColor = clNone;
    TColor SavedFocusColor = clNone;
    // The skin's border colour for a bare window; 0 without a valid section.
    std::uint32_t EdgeColor = 0;
    bool PendingChildSkinning = false;

protected:
    // List views paint their items over what lies behind them.
    bool MakesOwnerOpaque() const override;

private:
    bool HandleEditSkinCommand(TMessage& message);
    void AfterBaseMessage(TMessage& message);
    const TRect& MeasuredClientRect();
    void CopyFrame(platform::HDC dc);
    void PaintClient(TMessage& message);
    void EraseClient(TMessage& message);
    void PaintFrame(TMessage& message);
    void Print(TMessage& message);
    // A disabled one-line edit is shown wholly from the cache, which holds its text.
    bool ShownFromCache() const;
    void PaintDisabledSingleLine();
    // The window's client painting is ours to skip: no region to paint.
    bool NothingToPaint(platform::HDC dc) const;
    bool OwnerHasFocusColor() const;
};

// Gives the skin data's owner an edit wrapper while it is skinned and
// takes it away when it is not.
void UpdateEditWnd(TSkCommonData& skinData, std::unique_ptr<TxEditWnd>& wrapper);
// The parent's background shown through the key-coloured corners of the
// border in the wrapper's cache, in the border's frame of `state`.
void FillCornersFromParent(TSkCommonData& skinData, int state, const TxMainWnd& wrapper);
