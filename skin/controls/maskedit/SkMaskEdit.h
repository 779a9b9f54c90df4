#pragma once
// The skinned mask edit: a mask edit painted in its skin section ("EDIT" by
// default). Only while it has the keyboard focus does the standard edit
// paint the client (caret and selection); otherwise the cache shows the
// edit text with its literals and blanks, in the hot state when hovered.
// Unskinned, it still paints through its cache when graphic children lie
// on it, so that they show inside it.

#include "skin/controls/common/SkinnedControl.h"

#include "ui/controls/MaskEdit.h"

#include "platform/gdi/GdiTypes.h"

class TSkMaskEdit : public TMaskEdit {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 3;

    explicit TSkMaskEdit(TComponent* owner);
    ~TSkMaskEdit() override;

    TSkCtrlSkinData* SkinData() const { return parts_.CtrlSkinData(); }
    TSkDisabledKind DisabledKind() const { return parts_.DisabledKind; }
    void SetDisabledKind(TSkDisabledKind value) { parts_.SetDisabledKind(value); }
    TSkBoundLabel* BoundLabel() const { return parts_.BoundLabel.get(); }

    void Loaded() override;
    void WndProc(TMessage& message) override;

protected:
    // For descendants of another control kind.
    TSkMaskEdit(TComponent* owner, int controlKind);
    // Copies the frame strips of the cache into `dc` or (none) the window DC.
    virtual void PaintFrame(platform::HDC dc);
    // False while the parent's background is not ready.
    virtual bool RebuildCache();
    virtual void DrawTextToCache();
    virtual void PaintWindowFromCache(platform::HDC dc);
    virtual void ClipChildWindows(platform::HDC dc);
    virtual bool IsHot() const;
    // Between the text and the frame: the client edge and one pixel more.
    int TextMargin() const;
    int FrameWidth() const;
    void Change() override;

private:
    bool SkinCommandStage(TMessage& message);
    bool PaintingStage(TMessage& message);
    void AfterInherited(const TMessage& message);
    void Print(TMessage& message);
    bool HasGraphicChild() const;
    void PaintUnskinnedWithChildren();

    TSkControlParts parts_;
};
