/*
 * Puts one component in charge of the program's hover hints and shows texts at given points on
 * request. For a hover hint, Loaded hooks the application's event and UpdateHintClass its window
 * class; ApplicationShowHint then leaves the point and an optional frame, which the hint window
 * reads back through ActiveHints. ShowHintAt instead drives a window of its own through measuring
 * and showing. The event's holder and the active component are tracked apart, as they need not be
 * the same one.
 */
#include "skin/forms/hints/SkAlphaHints.h"

#include "skin/forms/hints/BalloonPictures.h"
#include "skin/forms/hints/PngHintWindow.h"

#include "skin/core/layered/LayeredBinding.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/TextCase.h"
#include "ui/forms/Screen.h"

namespace {

// Changed by UpdateHintClass alone. A component that takes over does not alter the active_ of the
// one before it.
TSkAlphaHints* activeHints = nullptr;
// The component whose handler the application's hover-hint event runs.
TSkAlphaHints* hintEventHolder = nullptr;

constexpr int kHintPause = 300;
constexpr int kHintShortPause = 200;

}  // namespace

TSkAlphaHints* ActiveHints() { return activeHints; }

const TClassInfo& TSkAlphaHints::StaticClass() {
    using H = TSkAlphaHints;
    // The defaults given here equal the members' initial values in the class; change both
    // together.
    static const TClassInfo info =
        TPublished<H>("TSkAlphaHints", TComponent::StaticClass())
            .Boolean("Active", &H::Active, &H::SetActive, true)
            .Boolean("Animated", [](const H& h) { return h.Animated; }, [](H& h, bool v) { h.Animated = v; }, true)
            .Integer("MaxWidth", [](const H& h) { return h.MaxWidth; }, [](H& h, int v) { h.MaxWidth = v; }, 120)
            // Before TemplateName: reading the name looks it up among them.
            .Object("Templates", &TxHintTemplates::StaticClass, [](H& h) { return &h.Templates; },
                    [](H& h, TObject* v) { h.Templates.Assign(dynamic_cast<TPersistent*>(v)); })
            .String("TemplateName", &H::TemplateName, &H::SetTemplateName)
            .Boolean("HTMLMode", [](const H& h) { return h.HTMLMode; }, [](H& h, bool v) { h.HTMLMode = v; }, false)
            .Integer("PauseHide", &H::PauseHide, &H::SetPauseHide, 5000)
            .String("SkinSection", [](const H& h) { return h.SkinSection; },
                    [](H& h, const std::string& v) { h.SkinSection = v; })
            .Boolean("UseSkinData", [](const H& h) { return h.UseSkinData; }, [](H& h, bool v) { h.UseSkinData = v; },
                     false)
            .Event("OnShowHint", &H::OnShowHint, &H::OnShowHint)
            .Build();
    return info;
}

TSkAlphaHints::TSkAlphaHints(TComponent* owner) : TComponent(owner) {}

TSkAlphaHints::~TSkAlphaHints() {
    // Marked first, so that the UpdateHintClass call at the end sees a component being destroyed
    // and gives the window class back, even though active_ may still be true.
    SetComponentStateItem(TComponentStateItem::csDestroying, true);
    HideHint();
    // Only the holder's own handler goes: another component's stays.
    if (hintEventHolder == this) {
        hintEventHolder = nullptr;
        if (Application) Application->OnShowHint = nullptr;
    }
    UpdateHintClass();
}

bool TSkAlphaHints::Detached() const {
    return Tag() == kDetachedTag || ComponentState().Contains(TComponentStateItem::csDesigning) || !Application;
}

void TSkAlphaHints::Loaded() {
    TComponent::Loaded();
    if (!Detached()) {
        // SetPauseHide returns early for an unchanged value, so the initial 5000 reaches the
        // application only from here.
        Application->HintHidePause = pauseHide_;
        Application->HintPause = kHintPause;
        Application->HintShortPause = kHintShortPause;
        // The handler captures this component, which is why the destructor has to remove it. With
        // several components the one loaded last holds the event and the pauses.
        Application->OnShowHint = [this](std::string& text, bool& canShow, THintInfo& info) {
            ApplicationShowHint(text, canShow, info);
        };
        hintEventHolder = this;
    }
    lastHintPoint_.reset();
    if (SkinSection.empty()) SkinSection = "HINT";
    UpdateHintClass();
}

void TSkAlphaHints::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TSkAlphaHints*>(source);
    if (!other) {
        TComponent::Assign(source);
        return;
    }
    // The templates go first, since SetTemplateName looks the name up among them.
    Templates = other->Templates;
    SetTemplateName(other->TemplateName());
    Animated = other->Animated;
    HTMLMode = other->HTMLMode;
    SetPauseHide(other->PauseHide());
    SkinSection = other->SkinSection;
    UseSkinData = other->UseSkinData;
}

void TSkAlphaHints::UpdateHintClass() {
    if (Detached()) return;
    // Suppose A is active and B loads: B takes over. Switching A off then changes nothing, while
    // switching B off brings the plain window back; A does not return until its own SetActive or
    // Loaded runs.
    if (active_ && LayeredWindowsAvailable() && !IsDestroying()) {
        if (activeHints == this) return;
        activeHints = this;
        Application->SetHintWindowClass([](TComponent* owner) { return new TxPngHintWindow(owner); });
    } else if (activeHints == this) {
        // Only the active component gives the plain hint window back.
        activeHints = nullptr;
        Application->SetHintWindowClass(nullptr);
    }
}

void TSkAlphaHints::SetActive(bool value) {
    active_ = value;
    // Called even when the value is the same, so setting true again lets a component take the
    // hints back from another.
    UpdateHintClass();
}

void TSkAlphaHints::SetPauseHide(int value) {
    if (value == pauseHide_) return;
    pauseHide_ = value;
    if (!Detached()) Application->HintHidePause = value;
}

void TSkAlphaHints::SetTemplateName(const std::string& name) {
    templateName_ = name;
    // Stays -1 when nothing matches. With templates Default and Blue, the name BLUE selects 1; of
    // equal names the first wins. The index is not looked up again when the list changes, so set
    // the name again after adding or removing templates.
    selected_ = -1;
    for (std::size_t i = 0; i < Templates.size(); ++i)
        if (AnsiSameText(Templates[i].Name, name)) {
            selected_ = static_cast<int>(i);
            return;
        }
}

const TxHintTemplate* TSkAlphaHints::SelectedTemplate() const {
    // The upper bound matters because the list may have shrunk since the name was looked up.
    return selected_ >= 0 && static_cast<std::size_t>(selected_) < Templates.size()
               ? &Templates[static_cast<std::size_t>(selected_)]
               : nullptr;
}

const TxHintTemplate& TSkAlphaHints::CurrentTemplate() const {
    const TxHintTemplate* chosen = SelectedTemplate();
    return chosen ? *chosen : DefaultHintTemplate();
}

int TSkAlphaHints::TextWidthLimit() const { return MaxWidth > 0 ? MaxWidth : Screen->Width(); }

void TSkAlphaHints::ApplicationShowHint(std::string& text, bool& canShow, THintInfo& info) {
    // Recorded before the handler, which may read LastHintPoint, and again after it, as the
    // handler may have moved the point.
    lastHintPoint_ = info.HintPos;
    if (OnShowHint) {
        // The previous frame goes before a new one is asked for. This also clears the active
        // component's shown flag, so an animated hint fades in anew.
        ReleaseFrame();
        TFrame* frame = nullptr;
        OnShowHint(text, canShow, info, frame);
        frame_.reset(frame);
    }
    lastHintPoint_ = info.HintPos;
}

void TSkAlphaHints::ReleaseFrame() {
    // The frame is this component's own, while the flag cleared next is the active component's.
    frame_.reset();
    if (TSkAlphaHints* active = ActiveHints()) active->SetHintShownFlag(false);
}

void TSkAlphaHints::Changed() {
    if (!ComponentState().Contains(TComponentStateItem::csLoading) && OnTemplatesChange) OnTemplatesChange(this);
}

void TSkAlphaHints::ShowHintAt(TPoint point, const std::string& text) {
    // Made once and then reused. This component is its owner, so the window takes its templates
    // and settings from here, whichever component is active.
    if (!window_) window_ = new TxPngHintWindow(this);
    // The point is set first: measuring picks the picture for its side.
    window_->SetExplicitPoint(point);
    TRect needed = window_->CalcHintRect(MaxWidth, text);
    std::string shown = text;
    THintInfo info;
    info.HintPos = point;
    info.HintStr = text;
    bool canShow = true;
    if (OnShowHint) {
        // A hint shown at a point shows its text whatever the handler answers;
        // a frame it made for it goes.
        TFrame* frame = nullptr;
        OnShowHint(shown, canShow, info, frame);
        delete frame;
    }
    // A handler that hid the hint freed its window: a new one shows the text.
    const bool remade = !window_;
    if (remade) window_ = new TxPngHintWindow(this);
    window_->SetExplicitPoint(info.HintPos);
    // The measurement is kept inside the window, so a new window needs one of its own. A moved
    // point needs one even with the same text, since another side may have another picture.
    if (remade || shown != text || info.HintPos != point) needed = window_->CalcHintRect(MaxWidth, shown);
    window_->ActivateHint(needed, shown);
    shownText_ = shown;
    shownAt_ = info.HintPos;
}

void TSkAlphaHints::HideHint() {
    if (!window_) return;
    TxPngHintWindow* window = window_;
    // Cleared before the window is released and deleted, so that anything called meanwhile sees no
    // window and a nested HideHint returns at once.
    window_ = nullptr;
    shownText_.clear();
    window->ReleaseHint();
    delete window;
}

// The window stays after its hint has been hidden, so its existence alone does not mean that a
// hint shows.
bool TSkAlphaHints::HintShown() const { return window_ && window_->HintShowing(); }
