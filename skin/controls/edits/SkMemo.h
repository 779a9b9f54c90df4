#pragma once
// The skinned memo: the standard memo painting its client on the colours of
// its skin section ("EDIT"), following skin changes from its own manager,
// holding its painting while the parent updates, with a bound label. While
// skinned, an edit wrapper paints its frame and scroll bars from the skin.

#include "skin/controls/common/SkinnedControl.h"

#include "ui/controls/CustomEdit.h"
#include "ui/core/Events.h"

#include <memory>

class TSkBoundLabel;
class TxEditWnd;

class TSkMemo : public TMemo {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 7;

    explicit TSkMemo(TComponent* owner);
    ~TSkMemo() override;

    TSkCtrlSkinData* SkinData() const { return parts_.CtrlSkinData(); }
    TSkDisabledKind DisabledKind() const { return parts_.DisabledKind; }
    void SetDisabledKind(TSkDisabledKind value) { parts_.SetDisabledKind(value); }
    TSkBoundLabel* BoundLabel() const { return parts_.BoundLabel.get(); }
    // The skinned frame and scroll bars; none while unskinned.
    TxEditWnd* EditWrapper() const { return editWrapper_.get(); }

    void Loaded() override;
    void WndProc(TMessage& message) override;

protected:
    void CreateWnd() override;

public:
    TNotifyEvent OnVScroll;
    TNotifyEvent OnScrollCaret;

private:
    // Skin commands answered before anything else; true when the message ended.
    bool SkinCommandStage(TMessage& message);
    void SkinnedStage(TMessage& message);
    // The section's normal colours, unless the memo keeps its own.
    void TakeSectionColors();
    void RedrawWithFrame();
    void UpdateWrapper();

    TSkControlParts parts_;
    std::unique_ptr<TxEditWnd> editWrapper_;
};
