/*
 * Mirrors a report object's state onto the class-library control it owns. Setters for bounds,
 * visibility and font store the value in the report object first and then pass it on, so they also
 * work before a control exists, and SetControl later copies over what was stored. Enabled state,
 * hint and caption live in the control alone. PlaceControl picks the control's parent window and
 * runs again whenever the control or the report parent changes.
 */
#include "report/dialogs/DialogControl.h"

#include "report/dialogs/DialogForm.h"
#include "report/dialogs/ParentForm.h"
#include "report/objects/Page.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Rounding.h"
#include "ui/forms/WinControl.h"

namespace {

// Report objects measure in doubles and controls in whole pixels. Only the control receives the
// rounded number; the object keeps the fraction.
int ControlWhole(double value) { return static_cast<int>(Round(value)); }

}  // namespace

// The font is stored only while ParentFont is off, as it otherwise comes from the parent. Defaults
// of true for Enabled and Visible matter to what is written, so they should agree with the state
// of a new object.
const TClassInfo& TrpDialogControl::StaticClass() {
    using C = TrpDialogControl;
    static const TClassInfo info =
        TPublished<C>("TrpDialogControl", TrpReportComponent::StaticClass())
            .Float("Left", &TrpComponent::Left, &C::SetLeft)
            .Float("Top", &TrpComponent::Top, &C::SetTop)
            .Float("Width", &TrpComponent::Width, &C::SetWidth)
            .Float("Height", &TrpComponent::Height, &C::SetHeight)
            .Object("Font", &TFont::StaticClass, [](C& c) { return c.Font(); }, &TrpComponent::SetFont)
            .Stored([](const C& c) { return !c.ParentFont(); })
            .Integer("GroupIndex", &TrpComponent::GroupIndex, &TrpComponent::SetGroupIndex, 0)
            .Boolean("ParentFont", &TrpComponent::ParentFont, &C::SetParentFont, true)
            .Boolean("Enabled", &C::Enabled, &C::SetEnabled, true)
            .String("Hint", &C::Hint, &C::SetHint)
            .Boolean("ShowHint", &C::ShowHint, &C::SetShowHint)
            .Boolean("Visible", &TrpComponent::Visible, &C::SetVisible, true)
            .Build();
    return info;
}

TrpDialogControl::TrpDialogControl(TComponent* owner) : TrpReportComponent(owner) {}

// Controls of child objects may sit on this control's window, as PlaceControl arranges, so the
// children have to go while that window's control still exists.
TrpDialogControl::~TrpDialogControl() {
    // The report objects on this control go first, then the control.
    Clear();
    control_.reset();
}

// Takes ownership and destroys the previous control, if any. Passing null just drops it. An
// enabled state, hint or caption set before this call was not kept and is not carried over.
void TrpDialogControl::SetControl(std::unique_ptr<TControl> control) {
    control_ = std::move(control);
    if (!control_) return;
    control_->SetBounds(ControlWhole(Left()), ControlWhole(Top()), ControlWhole(Width()), ControlWhole(Height()));
    control_->SetVisible(Visible());
    control_->SetFont(Font());
    // Follows SetFont so that the object's own flag is the last font setting the control receives.
    control_->SetParentFont(TrpComponent::ParentFont());
    PlaceControl();
}

void TrpDialogControl::SetLeft(double value) {
    TrpReportComponent::SetLeft(value);
    // Reads the value back through Left() instead of using the argument, so the control follows
    // whatever the base class actually stored.
    if (control_) control_->SetLeft(ControlWhole(Left()));
}

void TrpDialogControl::SetTop(double value) {
    TrpReportComponent::SetTop(value);
    if (control_) control_->SetTop(ControlWhole(Top()));
}

void TrpDialogControl::SetWidth(double value) {
    TrpReportComponent::SetWidth(value);
    if (control_) control_->SetWidth(ControlWhole(Width()));
}

void TrpDialogControl::SetHeight(double value) {
    TrpReportComponent::SetHeight(value);
    if (control_) control_->SetHeight(ControlWhole(Height()));
}

void TrpDialogControl::SetVisible(bool value) {
    TrpReportComponent::SetVisible(value);
    if (control_) control_->SetVisible(Visible());
}

void TrpDialogControl::ApplyFontChange() {
    TrpReportComponent::ApplyFontChange();
    if (control_) control_->SetFont(Font());
}

void TrpDialogControl::SetParentFont(bool value) {
    TrpReportComponent::SetParentFont(value);
    if (control_) control_->SetParentFont(value);
}

void TrpDialogControl::SetParent(TrpComponent* parent) {
    TrpReportComponent::SetParent(parent);
    PlaceControl();
}

// A parent control offers its window only if it is a TWinControl, and a page offers its form. If
// neither yields a window, the hidden form is used, so the control is never left without a parent
// here.
void TrpDialogControl::PlaceControl() {
    if (!control_) return;
    TWinControl* window = nullptr;
    if (auto* control = dynamic_cast<TrpDialogControl*>(Parent()))
        window = dynamic_cast<TWinControl*>(control->Control());
    else if (auto* page = dynamic_cast<TrpDialogPage*>(Parent()))
        window = page->Form();
    // Whatever else, the control keeps a window to live on.
    control_->SetParent(window ? window : &HiddenParentForm());
}

void TrpDialogControl::SetName(const std::string& name) {
    // Has to be worked out before the base call, because Name() changes there. Renaming "Button1"
    // to "Send" also changes a caption of "Button1", but leaves a caption of "Go" alone.
    const bool captionFollows = control_ && control_->ControlStyle.Contains(TControlStyleItem::csSetCaption) &&
                                control_->Text() == Name() && !IsLoadingObject();
    TrpReportComponent::SetName(name);
    if (captionFollows) control_->SetText(name);
}

// "TrpButtonControl" becomes "Button". A name with neither part is returned whole.
std::string TrpDialogControl::BaseName() const {
    std::string name = ClassName();
    if (auto at = name.find("Trp"); at != std::string::npos) name.erase(at, 3);
    if (auto at = name.find("Control"); at != std::string::npos) name.erase(at, 7);
    return name;
}

bool TrpDialogControl::Enabled() const { return control_ ? control_->Enabled() : true; }

void TrpDialogControl::SetEnabled(bool value) {
    // Without a control the value is dropped, and Enabled() goes on answering true.
    if (control_) control_->SetEnabled(value);
}

std::string TrpDialogControl::Hint() const { return control_ ? control_->Hint() : std::string(); }

void TrpDialogControl::SetHint(const std::string& value) {
    if (control_) control_->SetHint(value);
}

bool TrpDialogControl::ShowHint() const { return control_ && control_->ShowHint(); }

void TrpDialogControl::SetShowHint(bool value) {
    if (control_) control_->SetShowHint(value);
}

std::string TrpDialogControl::Caption() const { return control_ ? control_->Text() : std::string(); }

void TrpDialogControl::SetCaption(const std::string& value) {
    if (control_) control_->SetText(value);
}

void TrpDialogControl::SetFocus() {
    // The cast gives null both for no control and for a windowless one. Checking HandleAllocated
    // keeps this call from creating a window merely to focus it.
    if (auto* window = dynamic_cast<TWinControl*>(control_.get()); window && window->HandleAllocated())
        window->SetFocus();
}
