/*
 * Keeps a value within a range and decides when its picture has to be renewed. The setters leave
 * early on an unchanged value, store a new one and ask for a paint; the painting code reads it
 * back through Percent, FillLength and ValueText. Under a skin a timer moves glarePos_ along the
 * gauge and paints straight into the parent's window while the glare is on its way. WndProc hands
 * a message to SkinCommandStage first, where skin commands stop or restart that timer and drop
 * barCache_, the bar picture kept between paints.
 */
#include "skin/controls/gauges/SkGauge.h"

#include "skin/controls/common/SkinnedControl.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/ctrlutils/ParentWindowPaint.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Bitmap.h"
#include "ui/menus/PopupMenu.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The names stand in the order of the TSkGaugeKind enumerators; the default of 1 in StaticClass
// relies on that to mean gkHorizontalBar.
const TEnumInfo& SkGaugeKindInfo() {
    static const TEnumInfo info("TSkGaugeKind", {"gkText", "gkHorizontalBar", "gkVerticalBar", "gkPie", "gkNeedle"});
    return info;
}

// Takes long long because the callers step one past an int limit, as in `max_ - 1LL`, which would
// overflow at INT_MIN.
[[noreturn]] void RaiseGaugeRangeError(long long low, long long high) {
    throw EInvalidOperation("Value must be between " + std::to_string(low) + " and " + std::to_string(high));
}

constexpr int kGaugeDefaultWidth = 120;
constexpr int kGaugeDefaultHeight = 30;

}  // namespace

// The defaults given here repeat the field initialisers in the class, such as 47 for Progress and
// 100 for MaxValue. Change both together.
const TClassInfo& TSkGauge::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkGauge>("TSkGauge", TGraphicControl::StaticClass())
            .Enumeration("Kind", SkGaugeKindInfo(), &TSkGauge::Kind, &TSkGauge::SetKind, 1)
            .Integer("MinValue", &TSkGauge::MinValue, &TSkGauge::SetMinValue, 0)
            .Integer("MaxValue", &TSkGauge::MaxValue, &TSkGauge::SetMaxValue, 100)
            .Integer("Progress", &TSkGauge::Progress, &TSkGauge::SetProgress, 47)
            .Boolean("ShowText", &TSkGauge::ShowText, &TSkGauge::SetShowText, true)
            .Boolean("CalcPercents", &TSkGauge::CalcPercents, &TSkGauge::SetCalcPercents, true)
            .String("Suffix", &TSkGauge::Suffix, &TSkGauge::SetSuffix)
            .Integer("ForeColor", &TSkGauge::ForeColor, &TSkGauge::SetForeColor, clBlack)
            .Integer("BackColor", &TSkGauge::BackColor, &TSkGauge::SetBackColor, clWhite)
            .Enumeration("BorderStyle", ControlBorderStyleInfo(), &TSkGauge::BorderStyle, &TSkGauge::SetBorderStyle, 1)
            .Boolean("Animated", &TSkGauge::Animated, &TSkGauge::SetAnimated, true)
            .String("ProgressSkin", &TSkGauge::ProgressSkin, &TSkGauge::SetProgressSkin)
            .Object("SkinData", &TSkCommonData::StaticClass, &TSkGauge::SkinData, nullptr)
            .Event("OnChange", &TSkGauge::OnChange, &TSkGauge::OnChange)
            .Event("OnPaintText", &TSkGauge::OnPaintText, &TSkGauge::OnPaintText)
            .Object("PopupMenu", &TPopupMenu::StaticClass, &TSkGauge::PopupMenu, &TSkGauge::SetPopupMenu)
            .Build();
    return info;
}

TSkGauge::TSkGauge(TComponent* owner)
    : TGraphicControl(owner),
      skinData_(std::make_unique<TSkCommonData>(this, false)),
      animTimer_(std::make_unique<TTimer>(nullptr)) {
    // The timer stays off until StartGlareTimer, which Loaded and SetParent call once the gauge is
    // loaded or placed.
    animTimer_->SetEnabled(false);
    animTimer_->SetInterval(AnimInterval);
    animTimer_->OnTimer = [this](TObject* sender) { AnimTick(sender); };
    skinData_->ControlKind = SkinControlKind;
    ControlStyle.Include(TControlStyleItem::csOpaque);
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
    SetBounds(Left(), Top(), kGaugeDefaultWidth, kGaugeDefaultHeight);
    skinData_->AfterOwnerLoaded();
}

// The timer goes first: no tick may reach a gauge half gone.
TSkGauge::~TSkGauge() { animTimer_.reset(); }

void TSkGauge::Loaded() {
    TGraphicControl::Loaded();
    skinData_->AfterOwnerLoaded();
    StartGlareTimer();
}

void TSkGauge::SetParent(TWinControl* parent) {
    TGraphicControl::SetParent(parent);
    if (parent && !IsLoading()) StartGlareTimer();
}

void TSkGauge::StartGlareTimer() {
    if (!Designing(*this) && animated_ && !animTimer_->Enabled()) animTimer_->SetEnabled(true);
}

int TSkGauge::Percent() const {
    // An empty range would divide by zero below. Otherwise 2 in a range of 0 to 3 gives 66.67, cut
    // to 66.
    if (max_ == min_) return 0;
    // In long double, as the truncation table expects; toward zero.
    return static_cast<int>(std::trunc((static_cast<long double>(progress_) - min_) * 100 /
                                       (static_cast<long double>(max_) - min_)));
}

// In whole numbers: a hundredth in floating point lies a little under 0.01,
// which would make 40 % of 120 pixels 47.
int TSkGauge::FillLength(int length) const {
    // Starts from the whole percent, so a 1000 pixel bar grows in steps of 10. The product is
    // taken in long long so that a large length cannot overflow.
    return static_cast<int>(std::min<long long>(length, static_cast<long long>(length) * Percent() / 100));
}

// A skinned bar with text asks for this twice in one paint, once for the whole control and once
// for the filled part, so an OnPaintText handler runs twice as well.
std::string TSkGauge::ValueText() {
    std::string text = std::to_string(calcPercents_ ? Percent() : progress_) + suffix_;
    if (OnPaintText) OnPaintText(this, text);
    return text;
}

int TSkGauge::GlareStep(int length) {
    // 2222 / 44 gives 50.5 ticks. A bar of 1000 pixels moves the glare by 20 a tick; one of 120
    // would get 2 and is raised to the least step of 15.
    constexpr double kTicksPerSweep = SweepPeriod / (2.0 * AnimInterval);
    constexpr int kLeastGlareStep = 15;
    return std::max(kLeastGlareStep, static_cast<int>(std::lrint(length / kTicksPerSweep)));
}

void TSkGauge::SetProgress(int value) {
    value = std::clamp(value, min_, max_);
    if (value == progress_) return;
    const int before = Percent();
    progress_ = value;
    // The paint depends on the whole percent: in a range of 0 to 1000, going from 470 to 474 stays
    // at 47 and asks for none, yet OnChange below still fires.
    if (Percent() != before) {
        if (!SkinBroadcastInProgress) skinData_->BgDirty = true;
        Refresh();
    }
    if (OnChange) OnChange(this);
}

void TSkGauge::SetMinValue(int value) {
    if (value == min_) return;
    // While loading, a minimum above the current maximum is let through, for instance 200 while
    // max_ is still 100, because the matching maximum may be set afterwards.
    if (value > max_ && !IsLoading()) RaiseGaugeRangeError(-static_cast<long long>(INT_MAX), max_ - 1LL);
    min_ = value;
    if (progress_ < min_) progress_ = min_;
    Refresh();
}

void TSkGauge::SetMaxValue(int value) {
    if (value == max_) return;
    if (value < min_ && !IsLoading()) RaiseGaugeRangeError(min_ + 1LL, INT_MAX);
    max_ = value;
    if (progress_ > max_) progress_ = max_;
    Refresh();
}

void TSkGauge::SetKind(TSkGaugeKind value) {
    if (value == kind_) return;
    kind_ = value;
    Refresh();
}

void TSkGauge::SetShowText(bool value) {
    if (value == showText_) return;
    showText_ = value;
    Refresh();
}

void TSkGauge::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    Refresh();
}

void TSkGauge::SetBackColor(TColor value) {
    if (value == backColor_) return;
    backColor_ = value;
    Refresh();
}

void TSkGauge::SetForeColor(TColor value) {
    if (value == foreColor_) return;
    foreColor_ = value;
    Repaint();
}

void TSkGauge::SetSuffix(const std::string& value) {
    if (value == suffix_) return;
    suffix_ = value;
    skinData_->InvalidateOwner(false);
}

void TSkGauge::SetCalcPercents(bool value) {
    if (value == calcPercents_) return;
    calcPercents_ = value;
    skinData_->InvalidateOwner(false);
}

void TSkGauge::SetAnimated(bool value) {
    if (value == animated_) return;
    animated_ = value;
    if (Designing(*this)) return;
    // An animated upward bar takes "PROGRESSH" by default and a still one "PROGRESSV", so the kept
    // picture is not carried over the switch.
    DropBarCache();
    animTimer_->SetEnabled(value);
    if (!value) skinData_->InvalidateOwner(false);
}

void TSkGauge::SetProgressSkin(const std::string& value) {
    if (value == progressSkin_) return;
    progressSkin_ = value;
    // PaintTurnedBar recognises the kept picture by its size alone, so a new section name has to
    // drop it or the old bar would go on showing.
    DropBarCache();
    skinData_->BgDirty = true;
    Repaint();
}

void TSkGauge::WndProc(TMessage& m) {
    if (SkinCommandStage(m)) return;
    // Swallowed because the skinned paint covers the whole gauge; erasing first would only
    // flicker.
    if (m.Msg == platform::WM_ERASEBKGND && skinData_->HasSkin()) return;
    if (ControlIsReady(this) && skinData_->HasSkin() && HandleCommonMessage(m, skinData_.get())) return;
    TGraphicControl::WndProc(m);
}

bool TSkGauge::SkinCommandStage(TMessage& m) {
    TSkCommonData& data = *skinData_;
    if (IsOwnManagerCommand(m, data)) {
        switch (SkinCommandIn(m)) {
            case ScNewSkin: HandleCommonMessage(m, &data); return true;
            case ScRemoveSkin:
                // Stopped before the skin data is cleared, and started again by the default branch
                // below once another command of the manager arrives.
                if (animated_) animTimer_->SetEnabled(false);
                DropBarCache();
                HandleCommonMessage(m, &data);
                Repaint();
                return true;
            default:
                DropBarCache();
                HandleCommonMessage(m, &data);
                Repaint();
                if (!Designing(*this) && animated_) animTimer_->SetEnabled(true);
                return true;
        }
    }
    if (AnswerCommonSkinQuery(m)) return true;
    switch (SkinCommandIn(m)) {
        case ScParentUpdated:
            if (data.DeferPaint) {
                data.DeferPaint = false;
                Repaint();
            }
            return true;
        // Returns false so that WndProc passes the message on after the gauge has dropped its own
        // picture.
        case ScDropCaches: DropBarCache(); return false;
        default: return false;
    }
}

void TSkGauge::AnimTick(TObject*) {
    if (!skinData_->HasSkin()) {
        animTimer_->SetEnabled(false);
        return;
    }
    // The counter starts at 2223, so the first tick already begins a sweep with the glare wholly
    // left of the bar, at -300. It then grows by 22 a tick, and a new sweep begins after 102
    // ticks.
    if (animCounter_ > SweepPeriod) {
        glarePos_ = -GlareWidth;
        animCounter_ = 0;
    }
    animCounter_ += static_cast<int>(AnimInterval);
    const int length = Vertical() ? Height() : Width();
    // The counter has moved on by now, so the glare rests beyond the end until the next sweep: at
    // 120 pixels it gets there in 28 steps of 15.
    if (glarePos_ >= length) return;
    if (Visible() && progress_ > 0 && Parent() && Parent()->HandleAllocated() && Parent()->Visible())
        PaintIntoParentWindow(*this, [this](platform::HDC dc) { PaintSkinnedTo(dc, {0, 0}); });
    glarePos_ += GlareStep(length);
}
