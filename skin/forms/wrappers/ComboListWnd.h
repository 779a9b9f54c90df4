#pragma once
// The wrapper of a combo box's list window: a one-pixel frame in the skin's
// border colour around the list's colour, the skinned scroll bar beside the
// items, and clicks on that bar kept away from the item under it. A simple
// combo's list keeps its size; a dropped one is made to measure its frame
// again with the wrapper on.

#include "skin/forms/wrappers/EditWnd.h"

class TxComboListWnd : public TxEditWnd {
public:
    TxComboListWnd(platform::HWND handle, bool simple, const std::string& sectionName, TSkinManager* manager,
                   TSkCommonData* skinData);
    ~TxComboListWnd() override;

    void WndProc(TMessage& message) override;

    // The frame of the list in its skin data's cache: the list colour inside
    // a line of the border colour. A simple list rebuilds its section instead.
    void PrepareListCache();

    // Between the list's own tracking messages (0x1AE, 0x1AF).
    bool Tracking = false;
    bool Simple = false;

protected:
    bool IsDroppedComboList() const override { return !Simple; }

private:
    void PaintFrame(TMessage& message);
    void ButtonUp(TMessage& message);
    void Print(TMessage& message);
    void PaintStripBelow();
};

// Made and hooked to the list window; a dropped list re-measures its frame.
std::unique_ptr<TxScrollWnd> MakeComboListWnd(platform::HWND list, bool simple, bool repaint,
                                              const std::string& sectionName, TSkinManager* manager,
                                              TSkCommonData* skinData);
// Takes a list wrapper off its window and frees it; the list keeps a plain
// border in place of a sizing frame.
void RemoveComboListWnd(std::unique_ptr<TxScrollWnd>& wrapper);
