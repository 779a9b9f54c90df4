#pragma once
// The skinned panel: its section ("PANEL") painted straight into the
// context while the look is plain, through a cache when it depends on the
// parent; its caption in the section's colours, OnPaint over both, the
// background handed to its children. A panel whose section the skin lacks
// ("UNKNOWN") keeps the plain panel's look and its own Color.

#include "skin/controls/common/SkinnedControl.h"

#include "ui/controls/Panels.h"

#include "platform/gdi/GdiTypes.h"

#include <functional>

class TCanvas;

using TPaintEvent = std::function<void(TObject* Sender, TCanvas* Canvas)>;

class TSkPanel : public TPanel {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 51;

    explicit TSkPanel(TComponent* owner);
    ~TSkPanel() override;

    TSkCtrlSkinData* SkinData() const { return parts_.CtrlSkinData(); }
    bool ParentBackground() const { return parentBackground_; }
    void SetParentBackground(bool value) { parentBackground_ = value; }
    TPanelBevel LastBevelOuter() const { return lastBevelOuter_; }
    // Inside the bevels.
    TRect ContentRect() const;

    TPaintEvent OnPaint;

    void Loaded() override;
    // Every invalidation first follows a bevel change with the section.
    void Invalidate() override;
    void WndProc(TMessage& message) override;

    // `dc` nil: the panel's canvas; `notify`: skin command 6 to the children afterwards.
    virtual void PaintPanel(platform::HDC dc, bool notify);
    // The caption centred in `rect` on `canvas`, or on a canvas over `dc` when there is none.
    virtual void PaintContent(const TRect& rect, TCanvas* canvas, platform::HDC dc);

protected:
    TSkPanel(TComponent* owner, int kind);
    void Paint() override;
    void PaintWindow(platform::HDC dc) override;
    // Builds the cache when the look needs one; false while the parent is not ready.
    virtual bool RebuildCache();
    virtual bool UsesCache() const;
    bool Destroying() const { return ComponentState().Contains(TComponentStateItem::csDestroying); }
    void CopyCacheTo(platform::HDC dc);

private:
    bool SkinCommandStage(TMessage& message);
    bool AnswerBackground(TMessage& message);
    void PlainStage(TMessage& message);
    bool SkinnedStage(TMessage& message);
    bool SkinnedPaintMessages(TMessage& message);
    void PaintMessage(TMessage& message);
    void EraseMessage(TMessage& message);
    void AfterInherited(const TMessage& message);
    void SwitchSectionWithBevel();
    void PaintThroughCache(platform::HDC dc);
    bool PaintDirect(platform::HDC dc);
    bool PaintDirectLayers(platform::HDC dc);
    void FillDirect(platform::HDC dc, const TSkParentBgInfo& info, std::uint32_t ownColor);

    TSkControlParts parts_;
    TPanelBevel lastBevelOuter_ = TPanelBevel::bvRaised;
    bool parentBackground_ = true;
};
