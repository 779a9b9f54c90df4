#pragma once
// Skinned labels: windowless captions whose text colour comes from the
// active skin (the default manager's) instead of their font. A disabled one
// under a skin mixes its colour into the parent's background; a label with
// a skin section paints that section behind its text.

#include "ui/controls/Label.h"
#include "ui/core/Events.h"

#include <string>

class TSkCustomLabel : public TLabel {
    DECLARE_CLASS_INFO
public:
    explicit TSkCustomLabel(TComponent* owner);

    const std::string& SkinSection() const { return skinSection_; }
    void SetSkinSection(const std::string& value);
    // The font, given the skin's text colour first.
    virtual TFont* CurrentFont();
    void WndProc(TMessage& message) override;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void Paint() override;
    void DoDrawText(TRect& rect, unsigned flags) override;
    bool Destroying() const { return ComponentState().Contains(TComponentStateItem::csDestroying); }
    // The default manager exists and its skin is on.
    static bool SkinOn();
    // Skin command 2 (skin removed) from the default manager.
    static bool IsSkinRemoval(const TMessage& message);
    void ReturnToWindowText();

private:
    std::string skinSection_;
    // The section painted behind the text, -1 outside painting.
    int backgroundSection_ = -1;
};

class TSkLabel : public TSkCustomLabel {
    DECLARE_CLASS_INFO
public:
    explicit TSkLabel(TComponent* owner) : TSkCustomLabel(owner) {}

    bool UseSkinColor() const { return useSkinColor_; }
    void SetUseSkinColor(bool value) { useSkinColor_ = value; }
    TFont* CurrentFont() override;
    void WndProc(TMessage& message) override;

private:
    bool useSkinColor_ = true;
};

// Font handling of every label: a label's Paint is adjusting its font, or a
// label is handling its font change.
extern bool LabelPainting;
extern bool LabelFontChanging;
