#pragma once
// The skinned single-line edit: a standard edit whose frame, background and,
// while it is neither focused nor under the mouse, text are painted from a
// cached image of its skin section ("EDIT" by default). Focused or hovered,
// the frame is the section's hot state and the standard edit paints the
// client on the skin's colours.

#include "skin/controls/common/SkinnedControl.h"

#include "ui/controls/CustomEdit.h"

#include "platform/gdi/GdiTypes.h"

class TSkBoundLabel;

class TSkEdit : public TEdit {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 3;

    explicit TSkEdit(TComponent* owner);
    ~TSkEdit() override;

    TSkCtrlSkinData* SkinData() const { return parts_.CtrlSkinData(); }
    TSkDisabledKind DisabledKind() const { return parts_.DisabledKind; }
    void SetDisabledKind(TSkDisabledKind value) { parts_.SetDisabledKind(value); }
    TSkBoundLabel* BoundLabel() const { return parts_.BoundLabel.get(); }

    void Loaded() override;
    void WndProc(TMessage& message) override;

protected:
    // False while the parent's background is not ready.
    virtual bool RebuildCache();
    virtual void DrawTextToCache();
    // Keeps child windows lying on the edit out of a window DC of it.
    virtual void ClipChildWindows(platform::HDC dc);
    // Frame and client from the cache, into `dc` or (none) the window DC.
    void PaintWindowFromCache(platform::HDC dc);
    void PaintFrameFromCache();
    // The frame's width in the window: the client edge of a single border.
    int FrameWidth() const;

private:
    // Skin commands answered before anything else; true when the message ended.
    bool SkinCommandStage(TMessage& message);
    // The painting messages while skinned; true when the message ended.
    bool PaintingStage(TMessage& message);
    void AfterInherited(const TMessage& message);
    void Print(TMessage& message);
    void RepaintWhole();

    TSkControlParts parts_;
};
