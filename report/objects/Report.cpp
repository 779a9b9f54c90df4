/*
 * Builds, resets and takes down the report object, the owner of the script, the engine and the
 * prepared pages. The engine and the page store come from makers registered beforehand, and the
 * constructor links the two together. Clear brings the template back to its starting state and
 * also sets up a new report. Data sets are only referred to, so Notification has to let go of each
 * one that is freed.
 */
#include "report/objects/Report.h"

#include "report/data/DataSet.h"
#include "report/data/DataSetList.h"
#include "report/engine/CustomEngine.h"
#include "report/engine/CustomPreview.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/forms/ProgressForm.h"
#include "report/library/ReportLibrary.h"
#include "report/objects/Page.h"
#include "report/script/ExpressionCache.h"
#include "report/script/ScriptTimeCap.h"
#include "script/component/Script.h"
#include "ui/core/PublishedProperties.h"
#include "ui/forms/Timer.h"

namespace {

constexpr unsigned kPrepareDelayMs = 50;
constexpr const char* kDefaultScriptLanguage = "PascalScript";
constexpr const char* kSystemVariables[] = {"Date", "Time", "Page", "Page#", "TotalPages", "TotalPages#",
                                            "Line", "Line#", "CopyName#"};

// A static inside a function exists from its first use, so makers can be registered while static
// objects elsewhere are still being set up. The three slots below work the same way.
TrpReport::EngineMaker& EngineMakerSlot() {
    static TrpReport::EngineMaker maker;
    return maker;
}

TrpReport::PreviewPagesMaker& PreviewPagesMakerSlot() {
    static TrpReport::PreviewPagesMaker maker;
    return maker;
}

TrpReport::EngineMaker& DefaultEngineMakerSlot() {
    static TrpReport::EngineMaker maker;
    return maker;
}

TrpReport::PreviewPagesMaker& DefaultPreviewPagesMakerSlot() {
    static TrpReport::PreviewPagesMaker maker;
    return maker;
}

// An empty maker counts as not set and gives way to the fallback. If both are empty the result is
// empty too, which the constructor tests for. The result refers to one of the arguments, here the
// static slots.
template <typename Maker>
const Maker& Chosen(const Maker& set, const Maker& fallback) {
    return set ? set : fallback;
}

}  // namespace

const TClassInfo& TrpReport::StaticClass() {
    using R = TrpReport;
    // Built on the first call and shared by all reports. The dialog, start, stop and print
    // procedures are published as strings, since they name script procedures, while the other
    // handlers are published as events.
    static const TClassInfo info =
        TPublished<R>("TrpReport", TrpComponent::StaticClass())
            .String("Version", &R::Version, &R::SetVersion)
            .String("ParentReport", &R::ParentReport, &R::SetParentReport)
            .Object("DataSet", &TrpDataSet::StaticClass, [](R& r) -> TObject* { return r.DataSet(); },
                    &R::SetDataSet)
            .String("DataSetName", &R::DataSetName, &R::SetDataSetName)
            .Boolean("DotMatrixReport", &R::DotMatrixReport, &R::SetDotMatrixReport)
            .Object("EngineOptions", &TrpEngineOptions::StaticClass, [](R& r) { return &r.EngineOptions(); },
                    [](R& r, TObject* o) { r.EngineOptions().Assign(dynamic_cast<TPersistent*>(o)); })
            .String("IniFile", &R::IniFile, &R::SetIniFile)
            .Boolean("OldStyleProgress", &R::OldStyleProgress, &R::SetOldStyleProgress, false)
            .Object("Preview", &TComponent::StaticClass,
                    [](R& r) -> TObject* { return dynamic_cast<TObject*>(r.Preview()); },
                    [](R& r, TObject* o) { r.SetPreview(dynamic_cast<TrpCustomPreview*>(o)); })
            // Form data names the window's control; the template's own form never does.
            .Stored([](const R& r) { return !r.writingTemplate_; })
            .Object("PreviewOptions", &TrpPreviewOptions::StaticClass, [](R& r) { return &r.PreviewOptions(); },
                    [](R& r, TObject* o) { r.PreviewOptions().Assign(dynamic_cast<TPersistent*>(o)); })
            .Object("PrintOptions", &TrpPrintOptions::StaticClass, [](R& r) { return &r.PrintOptions(); },
                    [](R& r, TObject* o) { r.PrintOptions().Assign(dynamic_cast<TPersistent*>(o)); })
            .Object("ReportOptions", &TrpReportOptions::StaticClass, [](R& r) { return &r.ReportOptions(); },
                    [](R& r, TObject* o) { r.ReportOptions().Assign(dynamic_cast<TPersistent*>(o)); })
            .String("ScriptLanguage", &R::ScriptLanguage, &R::SetScriptLanguage)
            .Object("ScriptText", &TStringList::StaticClass,
                    [](R& r) -> TStringList* {
                        // Form data written with StoreInForm off keeps no script.
                        static TStringList none;
                        // This state tells writing from ordinary reading: code that reads the
                        // property at other times gets the real script, whatever StoreInForm says.
                        const bool formData = r.ComponentState().Contains(TComponentStateItem::csWriting);
                        return formData && !r.storeInForm_ ? &none : r.ScriptText();
                    },
                    &R::SetScriptText)
            .Boolean("ShowProgress", &R::ShowProgress, &R::SetShowProgress, true)
            .Boolean("StoreInForm", &R::StoreInForm, &R::SetStoreInForm, true)
            .Event("OnAfterPrint", &R::OnAfterPrint, &R::OnAfterPrint)
            .Event("OnBeforeConnect", &R::OnBeforeConnect, &R::OnBeforeConnect)
            .Event("OnAfterDisconnect", &R::OnAfterDisconnect, &R::OnAfterDisconnect)
            .Event("OnBeforePrint", &R::OnBeforePrint, &R::OnBeforePrint)
            .Event("OnBeginDoc", &R::OnBeginDoc, &R::OnBeginDoc)
            .Event("OnClickObject", &R::OnClickObject, &R::OnClickObject)
            .Event("OnDblClickObject", &R::OnDblClickObject, &R::OnDblClickObject)
            .Event("OnEndDoc", &R::OnEndDoc, &R::OnEndDoc)
            .Event("OnGetValue", &R::OnGetValue, &R::OnGetValue)
            .Event("OnNewGetValue", &R::OnNewGetValue, &R::OnNewGetValue)
            .Event("OnManualBuild", &R::OnManualBuild, &R::OnManualBuild)
            .Event("OnMouseOverObject", &R::OnMouseOverObject, &R::OnMouseOverObject)
            .Event("OnPreview", &R::OnPreview, &R::OnPreview)
            .Event("OnPrintPage", &R::OnPrintPage, &R::OnPrintPage)
            .Event("OnPrintReport", &R::OnPrintReport, &R::OnPrintReport)
            .Event("OnAfterPrintReport", &R::OnAfterPrintReport, &R::OnAfterPrintReport)
            .Event("OnProgressStart", &R::OnProgressStart, &R::OnProgressStart)
            .Event("OnProgress", &R::OnProgress, &R::OnProgress)
            .Event("OnProgressStop", &R::OnProgressStop, &R::OnProgressStop)
            .String("OnRunDialogs", &R::OnRunDialogs, &R::SetOnRunDialogs)
            .String("OnStartReport", &R::OnStartReport, &R::SetOnStartReport)
            .String("OnStopReport", &R::OnStopReport, &R::SetOnStopReport)
            .String("OnReportPrint", &R::OnReportPrint, &R::SetOnReportPrint)
            .Event("OnUserFunction", &R::OnUserFunction, &R::OnUserFunction)
            .Event("OnLoadTemplate", &R::OnLoadTemplate, &R::OnLoadTemplate)
            .Event("OnClosePreview", &R::OnClosePreview, &R::OnClosePreview)
            .Event("OnAfterScriptCompile", &R::OnAfterScriptCompile, &R::OnAfterScriptCompile)
            .Build();
    return info;
}

// Reports read the slots only in their constructor, so this affects reports created later and
// leaves existing ones alone. Empty makers bring the defaults back into use.
void TrpReport::SetEngineMakers(EngineMaker engine, PreviewPagesMaker pages) {
    EngineMakerSlot() = std::move(engine);
    PreviewPagesMakerSlot() = std::move(pages);
}

// Kept apart from the makers above, so the order in which the two functions are called does not
// matter.
void TrpReport::SetDefaultEngineMakers(EngineMaker engine, PreviewPagesMaker pages) {
    DefaultEngineMakerSlot() = std::move(engine);
    DefaultPreviewPagesMakerSlot() = std::move(pages);
}

// The comma expression starts the report library before the script object is created. Members used
// by the callbacks below are reached through this, so the report must stay at its address.
TrpReport::TrpReport(TComponent* owner)
    : TrpComponent(owner),
      script_((rpStartReportLibrary(), std::make_unique<TscScript>(nullptr))),
      prepareTimer_(std::make_unique<TTimer>(nullptr)) {
    script_->AddRTTI();
    // When the script runs past its time, the position is recorded as an error and the whole run
    // is marked as ended, which also stops the script.
    scriptTimeCap_ = std::make_unique<TrpScriptTimeCap>(*script_, [this](const std::string& position) {
        errors_.Add(ScriptTimeCapText(position));
        SetTerminated(true);
    });
    reportOptions_.Report = this;
    expressionCache_ = std::make_unique<TrpExpressionCache>(*script_);
    // The list ignores duplicates only while it is sorted, so both settings are needed for an
    // error that repeats to appear once.
    errors_.SetSorted(true);
    errors_.SetDuplicates(TDuplicates::dupIgnore);
    // The timer stays off until a show is asked for.
    prepareTimer_->SetEnabled(false);
    prepareTimer_->SetInterval(kPrepareDelayMs);
    prepareTimer_->OnTimer = [this](TObject*) {
        // A print or an export going on keeps the show waiting for a later tick.
        if (busy_) return;
        // Switched off before the pages are prepared, so one request leads to one preparation even
        // if that takes longer than the interval.
        prepareTimer_->SetEnabled(false);
        PreparePages(false);
    };
    // Without a maker the pointer stays null, so code that uses the engine or the page store has
    // to allow for that.
    if (const auto& make = Chosen(EngineMakerSlot(), DefaultEngineMakerSlot())) engine_ = make(*this);
    if (const auto& make = Chosen(PreviewPagesMakerSlot(), DefaultPreviewPagesMakerSlot())) previewPages_ = make(*this);
    // Each side needs a pointer to the other, so they are linked only when both exist.
    if (engine_ && previewPages_) {
        engine_->SetPreviewPages(previewPages_.get());
        previewPages_->SetEngine(engine_.get());
    }
    // Comes last because it fills in the default script, language and system variables through
    // members set up above.
    Clear();
}

// The base destructor runs only after this class's members are destroyed, so whatever still needs
// the script, the engine or the pages is done in this body. The preview goes first, while
// everything it shows still exists.
TrpReport::~TrpReport() {
    ClosePreview(false);
    SetDataSet(nullptr);
    // The objects may still call back into the script and the page store.
    TrpComponent::Clear();
}

// Null stands for an index out of range and also for an object there that is not a page, so
// callers must check the result.
TrpPage* TrpReport::Pages(int index) const {
    if (index < 0 || index >= PagesCount()) return nullptr;
    return dynamic_cast<TrpPage*>(Objects()[static_cast<std::size_t>(index)]);
}

void TrpReport::SetTerminated(bool value) {
    terminated_ = value;
    // Only true reaches the script. Passing false resets the flag for another run but does not
    // resume a stopped script.
    if (value) script_->Terminate();
}

// Empties the template but keeps the engine, the page store and the script object. The offered
// data sets and the event handlers set by the program are not touched either.
void TrpReport::Clear() {
    TrpComponent::Clear();
    variables_.Clear();
    engineOptions_.Clear();
    previewOptions_.Clear();
    printOptions_.Clear();
    reportOptions_.Clear();
    datasets_.Clear();
    styles_.Clear();
    dotMatrixReport_ = false;
    SetDataSet(nullptr);
    dataSetName_.clear();
    // An emptied template inherits from nothing: it is no longer written as
    // its differences from an ancestor.
    SetParentReport("");
    scriptLanguage_ = kDefaultScriptLanguage;
    scriptText_.Clear();
    // The smallest complete program in the default language, so a report without code of its own
    // still has a valid script.
    for (const char* line : {"begin", "", "end."}) scriptText_.Add(line);
    systemVariableNames_.Clear();
    // The list was emptied just before, so repeated clearing does not pile the names up.
    for (const char* name : kSystemVariables) systemVariableNames_.Add(name);
    onRunDialogs_.clear();
    onStartReport_.clear();
    onStopReport_.clear();
}

void TrpReport::Notification(TComponent* component, TOperation operation) {
    TrpComponent::Notification(component, operation);
    // Insertions need no action; the steps below only let go of a component that is being removed.
    if (operation != TOperation::opRemove) return;
    if (component == dataSet_) dataSet_ = nullptr;
    // Compared as components: a data set being freed is no data set any more.
    // The template's own item goes with it, so the next run does not look
    // for it; an offered item only lets go.
    for (int i = datasets_.Count() - 1; i >= 0; --i)
        if (datasets_.Items(i)->DataSet() == component) datasets_.Delete(i);
    // This loop can run forwards because nothing is deleted. The one above runs backwards, since a
    // deletion moves the later items down by one.
    for (int i = 0; i < offeredDataSets_.Count(); ++i)
        if (TrpDataSetItem* item = offeredDataSets_.Items(i); item->DataSet() == component) item->SetDataSet(nullptr);
}

void TrpReport::SetDataSet(TrpDataSet* value) {
    // The old registration goes before the new one is made. Setting the same data set again
    // therefore ends with it registered.
    if (dataSet_) dataSet_->RemoveFreeNotification(this);
    dataSet_ = value;
    // Null clears the name as well, unlike the same method of a report page.
    dataSetName_ = dataSet_ ? dataSet_->UserName() : std::string();
    if (dataSet_) dataSet_->FreeNotification(this);
}

// The live data set's name comes first, so a renamed data set is followed; the stored text serves
// while none is attached.
std::string TrpReport::DataSetName() const { return dataSet_ ? dataSet_->UserName() : dataSetName_; }

void TrpReport::SetDataSetName(const std::string& value) {
    SetDataSet(LookUpDataSet(*this, dataSet_, value));
    // SetDataSet has just replaced the name with that of the data set found, or with nothing.
    // Writing the requested name again keeps it for a data set that does not exist yet.
    dataSetName_ = value;
}

std::string ScramblePassword(const std::string& text) {
    std::string result = text;
    constexpr unsigned char kShift = 10;
    // Each byte goes down by 10 and wraps around below zero: "A", 65, becomes 55, and 5 becomes
    // 251. The length does not change, and empty text stays empty.
    for (char& c : result) c = static_cast<char>(static_cast<unsigned char>(c) - kShift);
    return result;
}

std::string UnscramblePassword(const std::string& text) {
    std::string result = text;
    constexpr unsigned char kShift = 10;
    // The exact reverse, with the same wrap: 55 becomes 65 again, and 251 plus 10 is 261, which is
    // cut to 5. The shift must stay equal to the one above, or stored passwords no longer read
    // back.
    for (char& c : result) c = static_cast<char>(static_cast<unsigned char>(c) + kShift);
    return result;
}
