/*
 * Keeps the published settings in its own fields and derives from them whether an inner GUI timer
 * runs. The setters store a value and call Refresh, the one place that starts the inner timer. A
 * tick passes through GuardedTick to the virtual DoTimer, which fires the OnTimer handler. Without
 * an inner timer the setters still store, but nothing runs.
 */
#include "skin/core/timer/ThreadedTimer.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Timer.h"

namespace {

// Matches the initial value of interval_; keep the two in step.
constexpr unsigned kDefaultInterval = 1000;

// The names stand in the order of TThreadPriority, so a change to one needs the same change in the
// other.
const TEnumInfo& ThreadPriorityInfo() {
    static const TEnumInfo info("TThreadPriority",
                                {"tpIdle", "tpLowest", "tpLower", "tpNormal", "tpHigher", "tpHighest", "tpTimeCritical"});
    return info;
}

}  // namespace

const TClassInfo& TxThreadedTimer::StaticClass() {
    static const TClassInfo info =
        TPublished<TxThreadedTimer>("TxThreadedTimer", TComponent::StaticClass())
            .Boolean("Enabled", &TxThreadedTimer::Enabled, &TxThreadedTimer::SetEnabled, true)
            .Integer("Interval", &TxThreadedTimer::Interval, &TxThreadedTimer::SetInterval, kDefaultInterval)
            .Event("OnTimer", &TxThreadedTimer::OnTimer, &TxThreadedTimer::SetOnTimer)
            .Enumeration("ThreadPriority", ThreadPriorityInfo(), &TxThreadedTimer::ThreadPriority,
                         &TxThreadedTimer::SetThreadPriority, static_cast<std::int64_t>(TThreadPriority::tpNormal))
            .Build();
    return info;
}

TxThreadedTimer::TxThreadedTimer(TComponent* owner) : TComponent(owner) {
    // During termination no inner timer is made: the component never fires
    // and keeps none of the running defaults.
    if (Application && Application->Terminated()) {
        enabled_ = false;
        interval_ = 0;
        return;
    }
    // Set up while disabled; the Refresh below leaves it stopped, as there is no handler yet.
    timer_ = new TTimer(this);
    timer_->SetEnabled(false);
    timer_->SetInterval(interval_);
    timer_->OnTimer = [this](TObject*) { GuardedTick(); };
    Refresh();
}

TxThreadedTimer::TxThreadedTimer(TComponent* owner, bool routeToTick) : TxThreadedTimer(owner) {
    // Disabled before the handler is set, or setting it would start the timer. Tick is called from
    // the lambda at tick time, so a descendant's override is reached.
    SetEnabled(false);
    if (routeToTick) SetOnTimer([this](TObject*) { Tick(); });
}

TxThreadedTimer* TxThreadedTimer::CreateOwned(TComponent* owner, bool routeToTick) {
    return new TxThreadedTimer(owner, routeToTick);
}

TxThreadedTimer::~TxThreadedTimer() {
    // The inner timer's handler holds this object, so it is stopped before the fields go away.
    if (timer_) timer_->SetEnabled(false);
}

void TxThreadedTimer::SetEnabled(bool value) {
    // Setting the same value does nothing, so it does not restart a running timer.
    if (value == enabled_) return;
    enabled_ = value;
    Refresh();
}

void TxThreadedTimer::SetInterval(unsigned milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    if (timer_) timer_->SetInterval(milliseconds);
    Refresh();
}

void TxThreadedTimer::SetThreadPriority(TThreadPriority value) {
    if (value == threadPriority_) return;
    threadPriority_ = value;
    Refresh();
}

// Handlers are not compared, so each assignment restarts a running timer; an empty handler stops
// it.
void TxThreadedTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    Refresh();
}

bool TxThreadedTimer::Running() const { return timer_ && timer_->Enabled(); }

// Runs only with a non-zero interval, Enabled set and a handler present. Switching off first makes
// each change start a new interval.
void TxThreadedTimer::Refresh() {
    if (!timer_) return;
    timer_->SetEnabled(false);
    if (interval_ != 0 && enabled_ && onTimer_) timer_->SetEnabled(true);
}

void TxThreadedTimer::DoTimer() { FireEvent(onTimer_, this); }

void TxThreadedTimer::GuardedTick() {
    // A tick that arrives while the handler pumps messages is dropped.
    if (!Running() || inHandler_) return;
    inHandler_ = true;
    // Clears the flag on exceptions too. It touches this object after the handler returns, so the
    // component has to outlive its own handler.
    ScopeExit clear([this] { inHandler_ = false; });
    DoTimer();
}
