#pragma once
// The alpha hint window: a layered window whose picture is the hint
// template stretched around the text, or the skin's hint section. Shown topmost without activation at
// its explicit point (the balloons) or at the hover-hint point, placed on the
// monitor by FitHintToMonitor; a first showing fades in on a timer.

#include "skin/forms/hints/HintPlacement.h"
#include "skin/forms/hints/HintSkinLook.h"
#include "skin/forms/hints/HintTemplates.h"

#include "ui/forms/HintWindow.h"

#include <memory>
#include <optional>

class TFrame;
class TSkAlphaHints;
class TTimer;

class TxPngHintWindow : public THintWindow {
    DECLARE_CLASS_INFO
public:
    explicit TxPngHintWindow(TComponent* owner);
    ~TxPngHintWindow() override;

    // The size the text needs with the template's picture around it, at (0, 0).
    TRect CalcHintRect(int maxWidth, const std::string& hint) override;
    void ActivateHint(const TRect& rect, const std::string& hint) override;

    // Where ShowHintAt put the hint; none: the hover-hint point.
    void SetExplicitPoint(std::optional<TPoint> point) { explicitPoint_ = point; }
    std::optional<TPoint> ExplicitPoint() const { return explicitPoint_; }
    THintPlacement Placement() const { return placement_; }
    // The template the hint was measured and drawn with.
    const TxHintTemplate& ShownTemplate() const { return template_; }
    // The picture handed to the desktop at the last showing (premultiplied).
    const TBitmap* ShownPicture() const { return shownPicture_.get(); }
    // The picture under the content at the last showing: what a frame's
    // controls ask for behind them (skin command 34).
    TBitmap* Background() const { return background_.get(); }
    bool Fading() const;

    // The fade's steps and their interval.
    static constexpr int kFadeSteps = 18;
    static constexpr unsigned kFadeStepMs = 8;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    // The desktop shows the layered picture, never painted pixels.
    void Paint() override {}

private:
    // The component whose templates and settings this window follows: the
    // one that owns it, else the active one.
    TSkAlphaHints* Hints() const;
    TPoint HintPoint() const;
    // The skin's look, its text read as this window and the application read.
    std::optional<TxHintSkinLook> SkinLook() const;
    std::unique_ptr<TBitmap> PrepareImage(int width, int height);
    void UpdateShapeRegion();
    void ShowLayered(int width, int height);
    void UpdatePicture(int alpha);
    void FadeStep();
    // The hint frame's controls drawn onto the picture at `at`, over what lies there.
    void PaintFrame(TBitmap& output, TFrame& frame, TPoint at);
    TFrame* Frame() const;

    std::optional<TPoint> explicitPoint_;
    THintPlacement placement_ = THintPlacement::RightBelow;
    TxHintTemplate template_;  // as measured; painting uses it
    THintPlacement measuredFor_ = THintPlacement::RightBelow;
    std::unique_ptr<TBitmap> shownPicture_;
    std::unique_ptr<TBitmap> background_;
    TTimer* fadeTimer_ = nullptr;
    int fadeStep_ = 0;
    double fadeAlpha_ = 0;
    int fadeTarget_ = 255;  // the alpha the fade ends at
};
