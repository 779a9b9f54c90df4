/*
 * Shows one balloon at a time through a single hint component and clears it with a single timer.
 * While an error balloon belongs to a control, that control's own hint is switched off; the
 * timer's tick, or a balloon that replaces it, switches it on again. The control is only borrowed,
 * so free notifications drop the pointer if it is destroyed first. The newest set made is the
 * active one, which the free function ShowErrorBalloon uses.
 */
#include "settings/ranges/SettingsBalloons.h"

#include "settings/ranges/ErrorBalloon.h"
#include "settings/ranges/RangeSteps.h"
#include "skin/forms/hints/BalloonPictures.h"
#include "skin/forms/hints/SkAlphaHints.h"
#include "ui/core/Rounding.h"
#include "ui/forms/Form.h"
#include "ui/forms/Timer.h"

#include <utility>
#include <vector>

namespace {

TSettingsBalloons* activeBalloons = nullptr;

constexpr int kMaxBalloonWidth = 500;
constexpr int kHoverHintMs = 3000;
// The status balloon's corner from the window's centre.
constexpr int kStatusDx = -100;
constexpr int kStatusDy = -20;

const char* const kDefaultTemplate = "Blue";
const char* const kErrorTemplate = "Red";
const char* const kSuccessTemplate = "Blue3";
const char* const kFailureTemplate = "Red3";

std::vector<TxHintTemplate> BalloonTemplates() {
    constexpr TColor kBlue = 0xFFF0E0, kBlueEdge = 0xB06020, kRed = 0xE0E0FF, kRedEdge = 0x2020C0;
    std::vector<TxHintTemplate> made;
    for (const char* name : {"Blue", "Red", "Red2", "Blue2", "Blue3", "Red3"}) {
        // The first letter alone picks the colours, so a new template name must start with R to be
        // red.
        const bool red = name[0] == 'R';
        made.push_back(MakeBalloonTemplate(name, red ? kRed : kBlue, red ? kRedEdge : kBlueEdge, BalloonTextColor));
    }
    return made;
}

}  // namespace

TSettingsBalloons::TSettingsBalloons(TComponent* owner)
    : TComponent(owner), hints_(new TSkAlphaHints(this)), timer_(new TTimer(this)) {
    hints_->Templates = BalloonTemplates();
    hints_->MaxWidth = kMaxBalloonWidth;
    hints_->SetPauseHide(kHoverHintMs);
    hints_->SetTemplateName(kDefaultTemplate);
    timer_->SetEnabled(false);
    timer_->SetInterval(kErrorBalloonMs);
    timer_->OnTimer = [this](TObject*) { TimerFired(); };
    // An empty handler installs RangeHoverHint.
    SetHoverHandler(nullptr);
    hints_->Loaded();
    activeBalloons = this;
}

TSettingsBalloons::~TSettingsBalloons() {
    // A newer set may have taken over as the active one, and its pointer must survive this
    // destructor.
    if (activeBalloons == this) activeBalloons = nullptr;
    // Withdraws the free notification, so the control does not later notify a destroyed object.
    SetBalloonControl(nullptr);
}

TSettingsBalloons* TSettingsBalloons::Active() { return activeBalloons; }

TSettingsBalloons& TSettingsBalloons::Shared(TComponent* owner) {
    // The owner counts only when a set is made; an existing set keeps the owner it has.
    return activeBalloons ? *activeBalloons : *new TSettingsBalloons(owner);
}

void TSettingsBalloons::SetHoverHandler(TShowHintEvent handler) {
    TShowHintEvent decides = handler ? std::move(handler) : TShowHintEvent(RangeHoverHint);
    // The settings windows' hints show texts, never frames.
    hints_->OnShowHint = [decides](std::string& text, bool& canShow, THintInfo& info, TFrame*&) {
        decides(text, canShow, info);
    };
}

void TSettingsBalloons::SetBalloonControl(TControl* control) {
    if (balloonControl_ == control) return;
    if (balloonControl_) balloonControl_->RemoveFreeNotification(this);
    balloonControl_ = control;
    if (balloonControl_) balloonControl_->FreeNotification(this);
}

void TSettingsBalloons::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Without this, the next tick or balloon would call SetShowHint on a destroyed control.
    if (operation == TOperation::opRemove && component == balloonControl_) balloonControl_ = nullptr;
}

void TSettingsBalloons::ShowAt(int x, int y, const std::string& templateName, const std::string& text) {
    hints_->HideHint();
    hints_->SetTemplateName(templateName);
    hints_->ShowHintAt({x, y}, text);
    // Hover hints share this component, so the default template must be back before the next one
    // appears.
    hints_->SetTemplateName(kDefaultTemplate);
}

void TSettingsBalloons::ShowErrorBalloon(TControl* control, int screenX, int screenY, const std::string& text) {
    timer_->SetEnabled(true);
    // A control whose balloon another one replaces gets its hint back.
    if (balloonControl_ && balloonControl_ != control) balloonControl_->SetShowHint(true);
    if (control) control->SetShowHint(false);
    SetBalloonControl(control);
    ShowAt(screenX, screenY, kErrorTemplate, kBalloonMark + text);
}

void TSettingsBalloons::ShowStatusBalloon(const TCustomForm& window, bool ok, const std::string& text) {
    // A window 800 wide and 600 high at left 200, top 100 gives x = 400 + 200 - 100 = 500 and y =
    // 300 + 100 - 20 = 380.
    const int x = static_cast<int>(Round(window.Width() / 2.0)) + window.Left() + kStatusDx;
    const int y = static_cast<int>(Round(window.Height() / 2.0)) + window.Top() + kStatusDy;
    timer_->SetInterval(kStatusBalloonMs);
    timer_->SetEnabled(true);
    // The hint must come back before the control is forgotten on the next line, since the tick
    // could no longer reach it.
    if (balloonControl_) balloonControl_->SetShowHint(true);
    SetBalloonControl(nullptr);
    ShowAt(x, y, ok ? kSuccessTemplate : kFailureTemplate, text);
}

void TSettingsBalloons::TimerFired() {
    HideBalloon();
    timer_->SetEnabled(false);
    if (balloonControl_) balloonControl_->SetShowHint(true);
}

// Leaves the timer and the control alone: after an early hide, the pending tick still gives the
// control its hint back.
void TSettingsBalloons::HideBalloon() { hints_->HideHint(); }

void ShowErrorBalloon(TControl* control, int screenX, int screenY, const std::string& text) {
    if (TSettingsBalloons* balloons = TSettingsBalloons::Active())
        balloons->ShowErrorBalloon(control, screenX, screenY, text);
}
