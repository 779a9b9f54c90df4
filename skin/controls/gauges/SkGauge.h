#pragma once
// The skinned gauge: a windowless indicator of how far a job has come, as
// text, a bar across or upwards, a pie or a needle. Under a skin it paints
// the "GAUGE" section with a "PROGRESSH"/"PROGRESSV" bar and runs a soft
// glare along the filled part; without one it paints plain colours with
// an exclusive-or overlay, so the value text shows inverted over the bar.

#include "skin/core/controldata/SkCommonData.h"

#include "ui/controls/CustomEdit.h"
#include "ui/core/Events.h"
#include "ui/forms/CustomControl.h"
#include "ui/forms/Timer.h"

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TBitmap;

enum class TSkGaugeKind : std::uint8_t { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };
using TPrintTextEvent = std::function<void(TObject* Sender, std::string& TextToPrint)>;

class TSkGauge : public TGraphicControl {
    DECLARE_CLASS_INFO
public:
    static constexpr int SkinControlKind = 161;
    static constexpr unsigned AnimInterval = 22;
    static constexpr int SweepPeriod = 2222;
    static constexpr int GlareWidth = 300;

    explicit TSkGauge(TComponent* owner);
    ~TSkGauge() override;

    TSkCommonData* SkinData() const { return skinData_.get(); }
    TSkGaugeKind Kind() const { return kind_; }
    void SetKind(TSkGaugeKind value);
    int MinValue() const { return min_; }
    void SetMinValue(int value);
    int MaxValue() const { return max_; }
    void SetMaxValue(int value);
    // Kept within MinValue..MaxValue.
    int Progress() const { return progress_; }
    void SetProgress(int value);
    void AddProgress(int delta) { SetProgress(progress_ + delta); }
    bool ShowText() const { return showText_; }
    void SetShowText(bool value);
    bool CalcPercents() const { return calcPercents_; }
    void SetCalcPercents(bool value);
    const std::string& Suffix() const { return suffix_; }
    void SetSuffix(const std::string& value);
    TColor ForeColor() const { return foreColor_; }
    void SetForeColor(TColor value);
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    bool Animated() const { return animated_; }
    void SetAnimated(bool value);
    // Empty: "PROGRESSH" across, "PROGRESSV" upwards.
    const std::string& ProgressSkin() const { return progressSkin_; }
    void SetProgressSkin(const std::string& value);

    // Whole percent of the range done, truncated; 0 for an empty range.
    int Percent() const;
    // The filled share of a bar `length` long.
    int FillLength(int length) const;
    // The number and suffix, as OnPaintText leaves them.
    std::string ValueText();

    TTimer& AnimTimer() const { return *animTimer_; }
    int AnimCounter() const { return animCounter_; }
    int GlarePos() const { return glarePos_; }
    // How far the glare moves a tick along a bar `length` long.
    static int GlareStep(int length);
    const TBitmap* BarCache() const { return barCache_.get(); }

    TNotifyEvent OnChange;
    TPrintTextEvent OnPaintText;

    void Loaded() override;
    // A gauge made in code is never loaded: it starts its glare when it is placed.
    void SetParent(TWinControl* parent) override;
    void WndProc(TMessage& message) override;
    // Opaque: painted at once into the parent's window, as the class
    // library paints an opaque graphic control, not left to the parent.
    void Repaint() override;

protected:
    void Paint() override;

private:
    bool Vertical() const { return kind_ == TSkGaugeKind::gkVerticalBar; }
    bool IsBar() const { return kind_ == TSkGaugeKind::gkHorizontalBar || Vertical(); }
    bool SkinCommandStage(TMessage& message);
    void AnimTick(TObject* sender);
    void DropBarCache() { barCache_.reset(); }
    void StartGlareTimer();

    // Skinned painting (SkGaugePainting.cpp).
    void RebuildCache();
    // The cache rebuilt and copied to `at` of the context, then freed.
    void PaintSkinnedTo(platform::HDC dc, TPoint at);
    void PaintSkinProgress();
    void PaintSkinText();
    void PaintSkinBar();
    void PaintTurnedBar(int sectionIndex, const std::string& sectionName);
    void PaintSkinPie();
    void PaintSkinNeedle();
    void LoadGlare(int thickness);
    // Plain painting (SkGaugePlainPainting.cpp).
    void PaintPlain();

    std::unique_ptr<TSkCommonData> skinData_;
    std::unique_ptr<TTimer> animTimer_;
    std::unique_ptr<TBitmap> glareBitmap_;
    std::unique_ptr<TBitmap> barCache_;
    int animCounter_ = SweepPeriod + 1;
    int glarePos_ = 9999;
    TSkGaugeKind kind_ = TSkGaugeKind::gkHorizontalBar;
    int min_ = 0;
    int max_ = 100;
    int progress_ = 47;
    bool showText_ = true;
    bool calcPercents_ = true;
    bool animated_ = true;
    std::string suffix_ = "%";
    TColor foreColor_ = clBlack;
    TColor backColor_ = clWhite;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    std::string progressSkin_;
};
