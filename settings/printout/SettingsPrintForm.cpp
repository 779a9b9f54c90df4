/*
 * Shows the settings sheet in a preview window and prints it from a report template. The
 * constructor builds the controls and the report, then loads the template from the program's
 * resources. Each load leaves its verdict in templateError_, which CheckTemplate shows when the
 * user tries to print. A print click that finds the report busy is kept by a timer and repeated
 * once the report is free.
 */
#include "settings/printout/SettingsPrintForm.h"

#include "report/forms/ProgressForm.h"
#include "report/library/ReportLibrary.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/preview/control/Preview.h"
#include "settings/printout/SettingsSheetRows.h"
#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/controls/progress/SkProgressBar.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ResourceStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"
#include "ui/forms/Timer.h"

void RegisterSettingsResources();  // generated from resources/report/

TForm15* Form15 = nullptr;

namespace {

constexpr int kPrintWindowWidth = 917;
constexpr int kPrintWindowHeight = 818;
constexpr int kButtonBelowAtStart = 105;
constexpr int kButtonBelow = 70;
constexpr int kPreviewBelow = 105;
constexpr int kButtonLeft = 8;
constexpr int kButtonWidth = 100;
constexpr int kPrintButtonHeight = 25;
constexpr int kOutlineWidth = 120;
constexpr int kMeasureFontHeight = -13;
// How often a waiting print click looks whether the report is free.
constexpr unsigned kPrintWaitMs = 50;

// Why a template just read cannot be filled; empty when it can.
std::string TemplateFault(TrpReport& report) {
    // Read errors are looked at first, since a damaged template would otherwise be reported as
    // merely lacking some object.
    if (report.Errors().Count() > 0) return "Шаблон листа настроек повреждён:\r" + report.Errors().Text();
    // The cast gives null both for a missing object and for one of another type, so either counts
    // as having no page.
    if (!dynamic_cast<TrpReportPage*>(report.FindObject("Page1"))) return "В шаблоне листа настроек нет страницы «Page1».";
    for (const char* name : SheetObjectNames())
        if (!report.FindObject(name)) return "В шаблоне листа настроек нет объекта «" + std::string(name) + "».";
    // The value rows need more than an object of that name: it has to be a text object.
    for (const TSheetValueRow& row : SheetValueRows())
        if (!dynamic_cast<TrpMemoView*>(report.FindObject(row.Value)))
            return "В шаблоне листа настроек «" + std::string(row.Value) + "» не текстовый объект.";
    return {};
}

}  // namespace

// The window is made on the first call and kept in Form15 for later ones.
TForm15& SettingsPrintForm() { return Application->FormOnFirstUse(Form15); }

const TClassInfo& TForm15::StaticClass() {
    static const TClassInfo info = TPublished<TForm15>("TForm15", TForm::StaticClass()).Build();
    return info;
}

TForm15::TForm15(TComponent* owner) : TForm(owner) {
    rpStartReportLibrary();
    SetName("Form15");
    SetCaption("Печать настроек");
    SetPosition(TPosition::poScreenCenter);
    SetBorderIcons({TBorderIcon::biSystemMenu});
    SetBounds(Left(), Top(), kPrintWindowWidth, kPrintWindowHeight);

    rpPreview1 = new TrpPreview(this);
    rpPreview1->SetName("rpPreview1");
    rpPreview1->SetParent(this);
    rpPreview1->SetBounds(0, 0, ClientWidth(), Height() - kPreviewBelow);
    rpPreview1->SetOutlineVisible(false);
    rpPreview1->SetOutlineWidth(kOutlineWidth);
    rpPreview1->SetThumbnailVisible(false);
    rpPreview1->UseReportHints = false;

    Button1 = new TSkButton(this);
    Button1->SetName("Button1");
    Button1->SetParent(this);
    Button1->SetCaption("Печать");
    Button1->SetBounds(kButtonLeft, Height() - kButtonBelowAtStart, kButtonWidth, kPrintButtonHeight);
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
    // This timer stands in for a print click that came while the report was busy. It stays off
    // until Button1Click starts it.
    printWait_ = new TTimer(this);
    printWait_->SetEnabled(false);
    printWait_->SetInterval(kPrintWaitMs);
    printWait_->OnTimer = [this](TObject*) {
        if (rpReport1->Busy()) return;
        // The timer stops before the click is repeated, so that Button1Click can start it again if
        // need be. If the window was hidden in the meantime, the waiting print is dropped.
        printWait_->SetEnabled(false);
        if (Visible()) Button1Click(Button1);
    };

    Label1 = new TSkLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    // The label is not shown; with auto size on, its bounds follow whatever text it is given in
    // this font.
    Label1->SetVisible(false);
    Label1->Font()->SetName("Arial");
    Label1->Font()->SetHeight(kMeasureFontHeight);
    Label1->Font()->SetStyle({TFontStyle::fsBold});
    Label1->SetAutoSize(true);

    rpReport1 = new TrpReport(this);
    rpReport1->SetName("rpReport1");
    // The window shown while the sheet prints has no border, so no hook
    // dresses it: it is made of the skinned kinds of its controls.
    TrpProgressControls skinned;
    skinned.Panel = [](TComponent* owner) { return new TSkPanel(owner); };
    skinned.Label = [](TComponent* owner) { return new TSkLabel(owner); };
    skinned.Bar = [](TComponent* owner) { return new TSkProgressBar(owner); };
    skinned.Button = [](TComponent* owner) { return new TSkButton(owner); };
    rpReport1->SetProgressControls(skinned);
    // The report and the preview must exist by now, as loading uses both. The result can be
    // ignored here: a failure stays in templateError_ and is told at the first attempt to print.
    LoadTemplate(kTemplateResource);

    // Set after the controls are made, because FormResize uses the button and the preview without
    // checking them.
    OnResize = [this](TObject*) { FormResize(); };
    // Left unhandled: the sheet scrolls and the event goes on as usual.
    OnMouseWheel = [this](TObject*, TShiftState, int delta, TPoint, bool&) {
        rpPreview1->ScrollByWheel(delta, false, false);
    };
}

bool TForm15::LoadTemplate(std::string_view resourceName) {
    // Registration comes before the lookup, which could not find the template otherwise.
    RegisterSettingsResources();
    if (!FindResourceEntry(resourceName, RT_RCDATA)) {
        // Clearing the report keeps an earlier template from staying behind when the new one is
        // not found.
        rpReport1->Clear();
        templateError_ = "Шаблон листа настроек «" + std::string(resourceName) + "» не найден в программе.";
        return false;
    }
    TResourceStream stream(resourceName, RT_RCDATA);
    return LoadTemplate(stream);
}

bool TForm15::LoadTemplate(TStream& stream) {
    {
        // The window tells of a bad template itself, in its own words.
        TrpEngineOptions& options = rpReport1->EngineOptions();
        const TrpSilentMode held = options.NewSilentMode;
        options.NewSilentMode = TrpSilentMode::simSilent;
        // The guard puts the caller's mode back at the end of this block, even if loading throws.
        // The block ends before the checks below, so only the reading is silent.
        const ScopeExit restore([&] { options.NewSilentMode = held; });
        rpReport1->LoadFromStream(stream);
    }
    rpReport1->SetPreview(rpPreview1);
    // These repeat on the report the outline and thumbnail settings that the constructor gave the
    // preview, and do so after every load.
    rpReport1->PreviewOptions().OutlineVisible = false;
    rpReport1->PreviewOptions().OutlineWidth = kOutlineWidth;
    rpReport1->PreviewOptions().ThumbnailVisible = false;
    // The fault is returned as a text of its own, so it is still there after the report is cleared
    // below.
    templateError_ = TemplateFault(*rpReport1);
    if (TemplateLoaded()) return true;
    // Nothing half-read is ever printed.
    rpReport1->Clear();
    return false;
}

// Tells the user the stored reason on every failed attempt, not just the first.
bool TForm15::CheckTemplate() const {
    if (TemplateLoaded()) return true;
    Application->MessageBox(templateError_ + "\rПечать настроек невозможна.", "Ошибка", MB_OK | MB_ICONERROR);
    return false;
}

void TForm15::Button1Click(TObject*) {
    if (rpReport1->Busy()) {
        // Further clicks while waiting only switch the same timer on again, so they lead to one
        // print, not several.
        printWait_->SetEnabled(true);
        return;
    }
    // A failed preparation leaves nothing fit to print.
    if (!CheckTemplate() || !rpReport1->PreparePages(true)) return;
    // Reached only when the template has passed its checks and the pages have been prepared anew
    // for this click.
    rpReport1->Print();
}

// Keeps the button and the preview tied to the window's height: at 818 the button's top is 748 and
// the preview is 713 high.
void TForm15::FormResize() {
    Button1->SetTop(Height() - kButtonBelow);
    rpPreview1->SetHeight(Height() - kPreviewBelow);
    // Only the height can be changed by the user; the width goes back to 917. Setting it may bring
    // another resize, and the comparison ends that round.
    if (Width() != kPrintWindowWidth) SetWidth(kPrintWindowWidth);
    Repaint();
}
