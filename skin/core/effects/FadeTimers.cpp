/*
 * Blends a control's saved old picture into its newly built one, a step per timer tick.
 * ChangeStateWithFade marks the cached picture out of date, then either has StartFade copy it, ask
 * the control for the new one and start the timer, or stops the timer and repaints. A tick asks
 * Finished first, which sends ScStopFading once the steps are used up, and only then blends. Both
 * timer classes share the live count and list, and a fade timer stopped during its own tick is
 * parked until that tick has returned.
 */
#include "skin/core/effects/FadeTimers.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/Painting.h"

#include <algorithm>

int FadingTimerCount = 0;
bool FadingSuspended = false;

namespace {

constexpr int kFadeFullWeight = 255;

// Every live fade and animation timer, running or not; made before the
// retired timers below, so it outlives them as they go at exit.
std::vector<const TTimer*> liveFadeTimers;

void ForgetFadeTimer(const TTimer* timer) { std::erase(liveFadeTimers, timer); }

// Timers stopped from inside their own tick, freed once that tick is over.
std::vector<std::unique_ptr<TSkFadeTimer>> retired;

void FreeRetired() {
    // Nothing frees a retired timer at the end of its tick: it waits here for a later StartFade or
    // StopFadeTimer, and one whose Tick is still on the call stack is kept.
    std::erase_if(retired, [](const std::unique_ptr<TSkFadeTimer>& t) { return !t->InTick(); });
}

const TSkGeneralData* FadeSectionOf(const TSkCommonData& data) {
    TSkinManager* manager = data.SkinManager();
    if (!manager || !manager->Skin().SectionIndexValid(data.SectionIndex)) return nullptr;
    // The pointer leads into the skin's own array, so use it at once and don't keep it across a
    // skin load.
    return &manager->Skin().GeneralData[static_cast<std::size_t>(data.SectionIndex)];
}

bool OwnerGone(const TSkCommonData* data) { return !data || !data->OwnerCtrl || data->OwnerCtrl->IsDestroying(); }

bool Skinned(const TSkCommonData& data) {
    TSkinManager* manager = data.SkinManager();
    return !data.SkinSection().empty() && manager && !manager->IsDestroying() && FadeSectionOf(data) && !OwnerGone(&data);
}

bool CacheEmpty(const TSkCommonData& data) {
    return !data.CacheBitmap || data.CacheBitmap->Width() == 0 || data.CacheBitmap->Height() == 0;
}

std::unique_ptr<TBitmap> CopyOf(TBitmap& image) {
    auto copy = NewBitmap32(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y)
        std::copy_n(PixelRow(image, y), image.Width(), PixelRow(*copy, y));
    return copy;
}

// The new look blended over the start image: step `index` of `total` shows index/total of the new one.
std::unique_ptr<TBitmap> StepImage(TBitmap& start, TBitmap& cache, int index, int total) {
    auto image = CopyOf(start);
    // Step 3 of 10 gives k = 76, so the start image keeps a weight of 179; at the last step k is
    // 255 and nothing of it remains. Callers must rule out a total of 0 beforehand.
    const int k = index * kFadeFullWeight / total;
    BlendBitmapWhole(*image, cache, kFadeFullWeight - k);
    return image;
}

platform::HWND WindowOf(TControl* control) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    return windowed && windowed->HandleAllocated() ? windowed->Handle() : nullptr;
}

platform::LRESULT Command(TControl* control, std::uint16_t command, platform::LPARAM lParam = 0) {
    return control->Perform(SkinCommandMsg, MakeSkinWParam(command), lParam);
}

}  // namespace

bool AnimEventAllowed(TxAnimatEvent event, TxAnimatEvents events, TSkinManager* manager) {
    if (events.Contains(event)) return true;
    if (!events.Contains(TxAnimatEvent::aeGlobalDef)) return false;
    TSkinManager* used = manager ? manager : DefaultSkinManager;
    if (!used) return false;
    // The cast relies on the mouse events having the same numbers in both enums: aeMouseDown is 2
    // and is looked up as the button event numbered 2.
    const TxBtnEvent matching =
        event == TxAnimatEvent::aeGlobalDef ? TxBtnEvent::beMouseUp : static_cast<TxBtnEvent>(static_cast<int>(event));
    return used->AnimEffects().Buttons()->Events.Contains(matching);
}

const TClassInfo& TSkFadeTimer::StaticClass() {
    static const TClassInfo info = TPublished<TSkFadeTimer>("TSkFadeTimer", TTimer::StaticClass()).Build();
    return info;
}

int RunningFadeTimers() {
    return static_cast<int>(
        std::count_if(liveFadeTimers.begin(), liveFadeTimers.end(), [](const TTimer* t) { return t->Enabled(); }));
}

TSkFadeTimer::TSkFadeTimer(TComponent* owner) : TTimer(owner) {
    ++FadingTimerCount;
    liveFadeTimers.push_back(this);
    OnTimer = [this](TObject*) { Tick(); };
}

TSkFadeTimer::~TSkFadeTimer() {
    ForgetFadeTimer(this);
    // A retired timer was already taken off the count by StopFadeTimer, so it must not be counted
    // down twice.
    if (!retired_) --FadingTimerCount;
}

void TSkFadeTimer::SetPhase(std::uint8_t value) {
    Phase = value;
    // A negative step would count as finished at the first tick.
    if (StepIndex < 0) StepIndex = 1;
    SetEnabled(value != 0);
}

void TSkFadeTimer::Tick() {
    if (!ControlData || IsDestroying() || retired_) return;
    // Raised before Finished and FadeStep, because the commands they send can lead the control
    // back into StopFadeTimer, which must then see that this object is still in use.
    inTick_ = true;
    ScopeExit leave([this] { inTick_ = false; });
    if (Finished() || FadingSuspended) return;
    if (Phase == 1 || Phase == 2) FadeStep();
}

bool TSkFadeTimer::Finished() {
    if (OwnerGone(ControlData) || Application->Terminated()) {
        // With Phase 0 Tick skips FadeStep, so returning false here draws nothing, and no command
        // is sent to a control that is going away.
        Phase = 0;
        return false;
    }
    // With 10 steps, ticks 1 to 10 draw and the one that finds StepIndex at 11 ends the fade.
    if (StepIndex >= 0 && StepIndex <= TotalSteps) return false;
    Command(ControlData->OwnerCtrl, ScStopFading);
    return true;
}

void TSkFadeTimer::FadeStep() {
    if (OwnerGone(ControlData) || TotalSteps == 0 || FadingSuspended) return;
    TControl* control = ControlData->OwnerCtrl;
    // A control disabled in mid-fade drops the fade, and its next paint finds the cached picture
    // marked out of date.
    if (!control->Enabled()) {
        SetEnabled(false);
        TotalSteps = 0;
        ControlData->BgDirty = true;
        control->Invalidate();
        return;
    }
    // Counts the step on every way out below, so the fade still ends when there is no picture to
    // blend or the control has drawn the step itself.
    ScopeExit next([this] { ++StepIndex; });
    if (!StartImage || CacheEmpty(*ControlData)) return;
    std::unique_ptr<TBitmap> image = StepImage(*StartImage, *ControlData->CacheBitmap, StepIndex, TotalSteps);
    // The control may draw the step itself (it answers non-zero).
    if (Command(control, ScShowFadeFrame, reinterpret_cast<platform::LPARAM>(image.get())) != 0) return;
    // The step goes straight onto the window, outside its normal painting. A control without a
    // window handle gets nothing drawn here and has to answer the command above.
    if (platform::HWND window = WindowOf(control)) {
        platform::HDC dc = platform::GetDC(window);
        const int saved = platform::SaveDC(dc);
        platform::BitBlt(dc, 0, 0, image->Width(), image->Height(), image->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
        platform::RestoreDC(dc, saved);
        platform::ReleaseDC(window, dc);
    }
}

void StopFadeTimer(TSkFadeTimer*& timer) {
    if (!timer || timer->IsDestroying()) return;
    timer->SetEnabled(false);
    timer->Phase = 0;
    // Deleting the timer now would free the object whose members the scope guards in Tick and
    // FadeStep still have to write.
    if (timer->InTick()) {
        timer->retired_ = true;
        --FadingTimerCount;
        // Freed here after its tick, not with its control.
        if (TComponent* owner = timer->Owner()) owner->RemoveComponent(timer);
        retired.emplace_back(timer);
    } else {
        delete timer;
    }
    // Clears the caller's own pointer, so the next StartFade makes a fresh timer even while the
    // retired one is waiting.
    timer = nullptr;
    FreeRetired();
}

void StartFade(TSkFadeTimer*& timer, TSkCommonData& data, bool press, std::uint8_t direction) {
    if (!SectionFades(data)) return;
    const TSkGeneralData* section = FadeSectionOf(data);
    FreeRetired();
    if (!timer) {
        // The control owns its timer: it goes with the control.
        timer = new TSkFadeTimer(data.OwnerCtrl);
        timer->SetEnabled(false);
    }
    timer->ControlData = &data;
    if (data.BgDirty && CacheEmpty(data))
        if (platform::HWND window = WindowOf(data.OwnerCtrl)) SendSkinCommandToWnd(window, ScRebuildFrame, 0);
    // The old look has to be copied before ScRebuildFrame below renews the cache. A fade begun
    // during another starts from the cached picture, not from the half-blended step on screen.
    // Without a start image the steps are counted but not drawn.
    timer->StartImage = CacheEmpty(data) ? nullptr : CopyOf(*data.CacheBitmap);
    timer->SetInterval(kFadeIntervalMs);
    timer->TotalSteps = section->FadingIterations;
    // Whole-number halving: 5 steps become 2, and 1 becomes 0, in which case the first tick finds
    // step 1 past the end and finishes without drawing.
    if (press) timer->TotalSteps /= 2;
    timer->StepIndex = 1;
    Command(data.OwnerCtrl, ScRebuildFrame);
    timer->SetPhase(direction);
}

bool SectionFades(const TSkCommonData& data) {
    const TSkGeneralData* section = FadeSectionOf(data);
    return section && section->FadingEnabled;
}

bool FadeMayStart(const TSkCommonData& data, bool allowed) {
    // Skinned has to come before IsLoading, as it is what proves the manager is not null.
    return allowed && Skinned(data) && !data.SkinManager()->IsLoading() && !SkinLoadInProgress && SectionFades(data) &&
           !FadingSuspended && !data.BgDirty;
}

void ChangeStateWithFade(TSkFadeTimer*& timer, TSkCommonData& data, bool press, std::uint8_t direction, bool allowed) {
    if (!Skinned(data)) return;
    // A picture not painted yet is built by the fade's start, from the window.
    const bool fading = FadeMayStart(data, allowed) && data.CacheBitmap;
    // Set only after FadeMayStart was asked: it refuses a picture already out of date, so setting
    // this first would turn each fade into a plain repaint.
    data.BgDirty = true;
    if (fading) {
        StartFade(timer, data, press, direction);
    } else {
        StopFadeTimer(timer);
        data.OwnerCtrl->Repaint();
    }
    // A press takes a shown glow away.
    data.RefreshGlow(press, nullptr);
}

const TClassInfo& TSkAnimTimer::StaticClass() {
    static const TClassInfo info = TPublished<TSkAnimTimer>("TSkAnimTimer", TTimer::StaticClass()).Build();
    return info;
}

TSkAnimTimer::TSkAnimTimer(TComponent* owner) : TTimer(owner) {
    ++FadingTimerCount;
    liveFadeTimers.push_back(this);
    OnTimer = [this](TObject*) { Tick(); };
}

TSkAnimTimer::~TSkAnimTimer() {
    ForgetFadeTimer(this);
    --FadingTimerCount;
}

void TSkAnimTimer::BindSkinData(TSkCommonData* data) {
    ControlData = data;
    SetInterval(kFadeIntervalMs);
    const TSkGeneralData* section = data ? FadeSectionOf(*data) : nullptr;
    // Without a section there are 0 steps, so AnimStep only counts. StepIndex is not reset here.
    TotalSteps = section ? section->FadingIterations : 0;
}

void TSkAnimTimer::AnimStep() {
    // A tick that arrives while the control is still redrawing from the previous one only counts,
    // so the animation skips a picture instead of drawing inside itself.
    if (Busy || OwnerGone(ControlData) || TotalSteps == 0 || StepIndex < 0) {
        ++StepIndex;
        return;
    }
    Busy = true;
    ScopeExit done([this] {
        ++StepIndex;
        Busy = false;
    });
    if (!StartImage || CacheEmpty(*ControlData)) return;
    // The new picture has to be in place before ScRedrawNow, since the control paints from
    // WorkImage.
    WorkImage = StepImage(*StartImage, *ControlData->CacheBitmap, StepIndex, TotalSteps);
    Command(ControlData->OwnerCtrl, ScSetDeferPaint);
    Command(ControlData->OwnerCtrl, ScRedrawNow);
}

bool TSkAnimTimer::Finished() {
    // Unlike the fade timer's check, this answers true for a missing owner, which is what keeps
    // Tick from going on to AnimStep.
    if (OwnerGone(ControlData) || Application->Terminated()) return true;
    if (StepIndex >= 0 && StepIndex <= TotalSteps) return false;
    Command(ControlData->OwnerCtrl, ScStopFading);
    return true;
}

void TSkAnimTimer::Tick() {
    if (IsDestroying() || Finished()) return;
    AnimStep();
}
