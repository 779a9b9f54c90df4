/*
 * Keeps a dialog page and the window it owns in step. Caption, colour, position and size go to the
 * window as soon as they are set, while border style, window position mode and window state are
 * just stored until ShowModal applies them. In the other direction, TakeWindowBounds copies the
 * window's bounds into the page when the window reports a change. The constructor has to build
 * form_ before these setters are used, since they call it without a check.
 */
#include "report/objects/Page.h"

#include "report/dialogs/DialogForm.h"
#include "report/library/ReportLibrary.h"
#include "report/objects/Report.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Rounding.h"

#include <mutex>

namespace {

constexpr const char* kFontName = "Tahoma";
constexpr int kFontSize = 8;

// The name must be that of an enumeration property TCustomForm publishes, as the result of the
// lookup is dereferenced directly.
const TEnumInfo& FormEnumInfo(const char* property) {
    return *TCustomForm::StaticClass().FindProperty(property)->EnumType;
}

// Listed by value: the 0 registered for WindowState is wsNormal, the state the constructor sets.
const TEnumInfo& TWindowStateInfo() {
    static const TEnumInfo info("TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"});
    return info;
}

int PageWhole(double value) { return static_cast<int>(Round(value)); }

}  // namespace

const TClassInfo& TrpDialogPage::StaticClass() {
    using P = TrpDialogPage;
    static const TClassInfo info =
        TPublished<P>("TrpDialogPage", TrpPage::StaticClass())
            .Enumeration("BorderStyle", FormEnumInfo("BorderStyle"), &P::BorderStyle, &P::SetBorderStyle,
                         static_cast<int>(TFormBorderStyle::bsSizeable))
            .String("Caption", &P::Caption, &P::SetCaption)
            .Integer("Color", &P::Color, &P::SetColor, clBtnFace)
            .Float("Height", &TrpComponent::Height, &P::SetHeight)
            .Float("ClientHeight", &P::ClientHeight, &P::SetClientHeight)
            .Float("Left", &TrpComponent::Left, &P::SetLeft)
            .Enumeration("Position", FormEnumInfo("Position"), &P::Position, &P::SetPosition,
                         static_cast<int>(TPosition::poScreenCenter))
            .Float("Top", &TrpComponent::Top, &P::SetTop)
            .Float("Width", &TrpComponent::Width, &P::SetWidth)
            .Float("ClientWidth", &P::ClientWidth, &P::SetClientWidth)
            .Enumeration("WindowState", TWindowStateInfo(), &P::WindowState, &P::SetWindowState, 0)
            .String("OnActivate", &P::OnActivate, &P::OnActivate)
            .String("OnClick", &P::OnClick, &P::OnClick)
            .String("OnCloseQuery", &P::OnCloseQuery, &P::OnCloseQuery)
            .String("OnDeactivate", &P::OnDeactivate, &P::OnDeactivate)
            .String("OnHide", &P::OnHide, &P::OnHide)
            .String("OnKeyDown", &P::OnKeyDown, &P::OnKeyDown)
            .String("OnKeyPress", &P::OnKeyPress, &P::OnKeyPress)
            .String("OnKeyUp", &P::OnKeyUp, &P::OnKeyUp)
            .String("OnShow", &P::OnShow, &P::OnShow)
            .String("OnResize", &P::OnResize, &P::OnResize)
            .Build();
    return info;
}

TrpDialogPage::TrpDialogPage(TComponent* owner)
    : TrpPage(owner),
      borderStyle_(TFormBorderStyle::bsSizeable),
      color_(clBtnFace),
      position_(TPosition::poScreenCenter),
      windowState_(TWindowState::wsNormal) {
    // The window reads the thread-safe mode from the page's Tag.
    const std::intptr_t tag = Tag();
    TrpReport* report = Report();
    // Without a report the tag is 0, as with thread-safe mode off.
    SetTag(report && report->EngineOptions().ThreadSafeMode ? TrpDialogForm::kThreadSafeTag : 0);
    form_ = std::make_unique<TrpDialogForm>(this);
    // The page's own Tag returns once the window has been built; the value above was meant for the
    // window's constructor alone.
    SetTag(tag);
    form_->KeyPreview = true;
    TFont font;
    font.SetName(kFontName);
    font.SetSize(kFontSize);
    SetFont(&font);
    form_->SetColor(color_);
    form_->SetShowHint(true);
}

TrpDialogPage::~TrpDialogPage() {
    // Held for the whole body. The window is reset explicitly below because members are destroyed
    // after the body ends, when this lock has already been released.
    std::lock_guard lock(rpGlobalLock());
    // The controls on the window go with their objects, before the window.
    Clear();
    form_.reset();
}

void TrpDialogPage::ApplyFontChange() {
    TrpPage::ApplyFontChange();
    // The window does not exist until the constructor has built it; a font change before that
    // reaches the page alone.
    if (form_) form_->SetFont(Font());
}

void TrpDialogPage::SetCaption(const std::string& value) {
    caption_ = value;
    form_->SetCaption(value);
}

void TrpDialogPage::SetColor(TColor value) {
    color_ = value;
    form_->SetColor(value);
}

void TrpDialogPage::SetLeft(double value) {
    TrpPage::SetLeft(value);
    // Passes on what the page now holds, not the argument, so the window follows the value the
    // base class kept.
    form_->SetLeft(PageWhole(Left()));
}

void TrpDialogPage::SetTop(double value) {
    TrpPage::SetTop(value);
    form_->SetTop(PageWhole(Top()));
}

void TrpDialogPage::SetWidth(double value) {
    TrpPage::SetWidth(value);
    // While a template loads, a client width already read has sized the window, and the outer
    // width must not undo that. If Width comes first, SetClientWidth sizes the window again later,
    // so either order ends with the client size.
    if (!(IsLoadingObject() && storedClientWidth_ != 0)) form_->SetWidth(PageWhole(Width()));
}

void TrpDialogPage::SetHeight(double value) {
    TrpPage::SetHeight(value);
    if (!(IsLoadingObject() && storedClientHeight_ != 0)) form_->SetHeight(PageWhole(Height()));
}

double TrpDialogPage::ClientWidth() const { return form_->ClientWidth(); }

void TrpDialogPage::SetClientWidth(double value) {
    // The current client height is passed back so that just the width changes. The page then takes
    // the outer width: if the borders add 16, a client width of 300 makes the page 316 wide. The
    // base setter is called because the override would size the window once more.
    form_->SetClientSize(PageWhole(value), form_->ClientHeight());
    storedClientWidth_ = value;
    TrpPage::SetWidth(form_->Width());
}

double TrpDialogPage::ClientHeight() const { return form_->ClientHeight(); }

void TrpDialogPage::SetClientHeight(double value) {
    form_->SetClientSize(form_->ClientWidth(), PageWhole(value));
    storedClientHeight_ = value;
    TrpPage::SetHeight(form_->Height());
}

int TrpDialogPage::ModalResult() const { return form_->ModalResult; }

void TrpDialogPage::SetModalResult(int value) { form_->ModalResult = value; }

// Calls the base setters on purpose: the overrides would write the same bounds back to the window
// that has just reported them.
void TrpDialogPage::TakeWindowBounds() {
    TrpPage::SetLeft(form_->Left());
    TrpPage::SetTop(form_->Top());
    TrpPage::SetWidth(form_->Width());
    TrpPage::SetHeight(form_->Height());
}

int TrpDialogPage::ShowModal() {
    TrpReport* report = Report();
    runAlways_ = report && !report->EngineOptions().DestroyForms;
    // A window already on show is hidden first, so the settings below are applied before it
    // appears modally.
    if (form_->Visible()) form_->Hide();
    form_->SetPosition(position_);
    form_->SetWindowState(windowState_);
    // Routed before the window is shown, so that events raised while it opens already reach the
    // script procedures.
    RouteEvents();
    form_->SetBorderStyle(borderStyle_);
    // An earlier run leaves the window as fsStayOnTop, so the style is set to normal again for
    // each modal run.
    form_->SetFormStyle(TFormStyle::fsNormal);
    // Capturing this is sound because the page owns the window and destroys it in its own
    // destructor.
    form_->OnModify = [this](TObject*) { TakeWindowBounds(); };
    const int result = form_->ShowModal();
    form_->SetFormStyle(TFormStyle::fsStayOnTop);
    return result;
}
