#pragma once
// The report: the root of a report's object tree and owner of all its
// objects; its script and the evaluation of its expressions; its variables;
// preparing pages through its engine into its prepared-page store; and its
// template kept in files and streams.

#include "report/layout/DrawText.h"
#include "report/objects/NameIndex.h"
#include "report/objects/ReportComponent.h"
#include "report/options/EngineOptions.h"
#include "report/options/PreviewOptions.h"
#include "report/options/PrintOptions.h"
#include "report/options/ReportDataSets.h"
#include "report/options/ReportOptions.h"
#include "report/options/Styles.h"
#include "report/variables/Variables.h"
#include "ui/core/Events.h"
#include "ui/core/StringList.h"
#include "ui/forms/Messages.h"
#include "ui/variant/Variant.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCustomIniFile;
class TTimer;
class TrpCustomEngine;
class TrpCustomPreview;
class TrpCustomPreviewForm;
class TrpCustomPreviewPages;
class TrpDataSet;
class TrpExpressionCache;
class TrpPage;
class TrpProgress;
struct TrpProgressControls;
class TrpReportComponent;
class TrpReportPage;
class TrpView;
class TrpTemplateCompressor;
class TrpTemplateCrypter;
class TrpXMLSerializer;
class TscCustomVariable;
class TscScript;
class TrpScriptTimeCap;

// A host function of the scripts: its name and its parameters (which may come back changed).
using TrpUserFunctionEvent = std::function<Variant(const std::string& methodName, Variant& params)>;

class TrpReport : public TrpComponent {
    DECLARE_CLASS_INFO
public:
    // Makes the engine and the page store of a new report. The library's
    // start-up sets the defaults; makers set with SetEngineMakers win over
    // them, and nullptr gives the default back. A maker answering nullptr
    // leaves the report without one, and such a report prepares nothing.
    using EngineMaker = std::function<std::unique_ptr<TrpCustomEngine>(TrpReport&)>;
    using PreviewPagesMaker = std::function<std::unique_ptr<TrpCustomPreviewPages>(TrpReport&)>;
    static void SetEngineMakers(EngineMaker engine, PreviewPagesMaker pages);
    static void SetDefaultEngineMakers(EngineMaker engine, PreviewPagesMaker pages);
    // Makes the preview window a report without a preview control shows its
    // pages in, owned by the application; the library's start-up sets it.
    using PreviewFormMaker = std::function<TrpCustomPreviewForm*()>;
    static void SetDefaultPreviewFormMaker(PreviewFormMaker maker);
    // A host's compressor and encryptor of template streams, made for each
    // load and save; none is registered in this program.
    using CompressorMaker = std::function<std::unique_ptr<TrpTemplateCompressor>(TrpReport&)>;
    using CrypterMaker = std::function<std::unique_ptr<TrpTemplateCrypter>(TrpReport&)>;
    static void SetTemplateStreamHooks(CompressorMaker compressor, CrypterMaker crypter);
    // The registered compressor for the report, or none; prepared pages go through it too.
    static std::unique_ptr<TrpTemplateCompressor> MakeCompressor(TrpReport& report);

    explicit TrpReport(TComponent* owner);
    ~TrpReport() override;

    static constexpr const char* kVersion = "1.0.0";
    static constexpr const char* kDefaultIniFile = "\\Software\\Deda Vozodiv";

    TStringList& Errors() { return errors_; }
    // The names of the objects below the report; the objects keep it.
    TrpNameIndex& ObjectNames() { return objectNames_; }
    TrpEngineOptions& EngineOptions() { return engineOptions_; }
    TrpPreviewOptions& PreviewOptions() { return previewOptions_; }
    TrpPrintOptions& PrintOptions() { return printOptions_; }
    TrpReportOptions& ReportOptions() { return reportOptions_; }
    // The data sets the template uses, and those offered to it when it does
    // not share the process's data sets.
    TrpReportDataSets& Datasets() { return datasets_; }
    TrpReportDataSets& OfferedDataSets() { return offeredDataSets_; }
    TrpStyles& Styles() { return styles_; }
    // The serializer reading an object of the report, while one does.
    TrpXMLSerializer* CurrentReader() const { return currentReader_; }
    void SetCurrentReader(TrpXMLSerializer* reader) { currentReader_ = reader; }
    // The text layout its memos measure and draw with.
    TrpDrawText& DrawText() { return drawText_; }

    std::string DescriptionText() const override { return TableText("obReport"); }
    std::string Version() const { return kVersion; }
    // Whatever is given, the version stays kVersion.
    void SetVersion(const std::string&) {}
    // The template this one inherits from: setting it loads that file
    // (beside this template's file, else beside the program) and keeps a
    // copy to compare with, so only differences are written; an empty name
    // makes every object the report's own again.
    const std::string& ParentReport() const { return parentReport_; }
    void SetParentReport(const std::string& value);
    TrpReport* ParentReportObject() const { return parentReportObject_.get(); }
    // The data set every page of the report is run once per record of.
    TrpDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TrpDataSet* value);
    // The data set's user name, or the name stored when none was found.
    std::string DataSetName() const;
    void SetDataSetName(const std::string& value);
    const std::string& ScriptLanguage() const { return scriptLanguage_; }
    void SetScriptLanguage(const std::string& value) { scriptLanguage_ = value; }
    TStringList* ScriptText() { return &scriptText_; }
    void SetScriptText(TStringList* lines) { scriptText_.Assign(lines); }
    const std::string& IniFile() const { return iniFile_; }
    void SetIniFile(const std::string& value) { iniFile_ = value; }
    bool OldStyleProgress() const { return oldStyleProgress_; }
    void SetOldStyleProgress(bool value) { oldStyleProgress_ = value; }
    bool ShowProgress() const { return showProgress_; }
    void SetShowProgress(bool value) { showProgress_ = value; }
    bool StoreInForm() const { return storeInForm_; }
    void SetStoreInForm(bool value) { storeInForm_ = value; }
    bool DotMatrixReport() const { return dotMatrixReport_; }
    void SetDotMatrixReport(bool value) { dotMatrixReport_ = value; }
    const std::string& OnRunDialogs() const { return onRunDialogs_; }
    void SetOnRunDialogs(const std::string& value) { onRunDialogs_ = value; }
    const std::string& OnStartReport() const { return onStartReport_; }
    void SetOnStartReport(const std::string& value) { onStartReport_ = value; }
    const std::string& OnStopReport() const { return onStopReport_; }
    void SetOnStopReport(const std::string& value) { onStopReport_ = value; }
    // The script procedure run as printing of the prepared pages begins.
    const std::string& OnReportPrint() const { return onReportPrint_; }
    void SetOnReportPrint(const std::string& value) { onReportPrint_ = value; }

    TrpVariables& Variables() { return variables_; }
    TscScript& Script() { return *script_; }
    TrpExpressionCache& ExpressionCache() { return *expressionCache_; }
    // Date, Time, Page, Page#, TotalPages, TotalPages#, Line, Line#, CopyName#.
    const TStringList& SystemVariableNames() const { return systemVariableNames_; }
    TrpCustomEngine* Engine() const { return engine_.get(); }
    TrpCustomPreviewPages* PreviewPages() const { return previewPages_.get(); }

    // Set to stop a preparation at the next check; also stops the script.
    bool Terminated() const { return terminated_; }
    void SetTerminated(bool value);
    // Set while the template is read back after a preparation.
    bool ReloadingTemplate = false;
    // The object being processed, named in expression errors.
    std::string CurrentObjectName;
    const std::string& FileName() const { return fileName_; }

    // The report's pages, its direct children, in their order; none outside them.
    TrpPage* Pages(int index) const;
    int PagesCount() const { return static_cast<int>(Objects().size()); }

    // Empties the template: the objects, variables and script, back to
    // the initial settings.
    void Clear() override;

    // Script set-up before a preparation; false (and the error listed)
    // when the script does not compile.
    bool PrepareScript();
    // The value of an expression in `script` (the report's when none):
    // a name the report knows, or a compiled expression. A failing
    // expression raises Exception naming it (and the current object), and
    // is listed in Errors unless `fromScriptCalc` says the script's own
    // Calc asked.
    Variant Calc(const std::string& expression, TscScript* script = nullptr, bool fromScriptCalc = false);
    // Data fields, system variables, OnGetValue, report and global variables,
    // script variables, in that order.
    bool ResolveName(const std::string& name, Variant& value);
    // Calls the script procedure named by an object's event.
    void DoNotifyEvent(TObject* object, const std::string& eventName, bool runAlways = false);
    // As DoNotifyEvent with an argument array whose var elements come back.
    void DoParamEvent(const std::string& eventName, Variant& params, bool runAlways = false);
    // Around each band and object the engine prints: the host's OnBeforePrint
    // (OnAfterPrint) first, then the object's own procedure of that event.
    void DoBeforePrint(TrpReportComponent* object, const std::string& eventName);
    void DoAfterPrint(TrpReportComponent* object, const std::string& eventName);
    void SetScriptValue(const Variant& value);
    void SetScriptSelf(TObject* object);

    // Prepares the pages: script, engine run, template restored. True only
    // when pages were prepared without any error; the errors are shown as
    // the engine options' silent mode says. Refused (false, nothing touched)
    // while the report is busy.
    bool PreparePages(bool clearLastReport = true);
    // Arms the timer that prepares the pages at the next turn of the
    // message loop, then shows them. Refused while the report is busy; a
    // timer armed before waits until it is not.
    void ShowReport(bool clearLastReport = true);
    // Preparing, printing or exporting the pages. Each runs the message
    // loop, and what a click starts there must not be another of them on
    // the same report: a run started inside a run ends it under its feet.
    bool Busy() const { return busy_; }
    // Holds the report busy for a scope: Held() is false, and nothing is
    // held, when it already was.
    class [[nodiscard]] BusyScope {
    public:
        explicit BusyScope(TrpReport& report) : report_(report.busy_ ? nullptr : &report) {
            if (report_) report_->busy_ = true;
        }
        ~BusyScope() {
            if (report_) report_->busy_ = false;
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        bool Held() const { return report_ != nullptr; }

    private:
        TrpReport* report_;
    };
    // Shows the pages in the Preview control, or else in a preview window of
    // the report's own: modally (then freed), or left open as PreviewForm.
    void ShowPreparedPages();
    // The control showing the prepared pages (not owned); a control being
    // destroyed detaches itself.
    TrpCustomPreview* Preview() const { return preview_; }
    void SetPreview(TrpCustomPreview* value);
    // The report's own preview window while it is open without waiting.
    TrpCustomPreviewForm* PreviewForm() const { return previewForm_; }
    // A text (or an object's hint) in the open preview window's status bar,
    // and in the progress window of an old-style preparation.
    void ShowProgressText(const std::string& value, bool isHint);
    // Prints the prepared pages; false when there was nothing to print.
    bool Print();
    // Around a print run of the prepared pages: OnPrintReport and the
    // OnReportPrint script procedure before, OnAfterPrintReport after;
    // OnPrintPage before each page goes to a sheet.
    void DoPrintReport();
    void DoAfterPrintReport();
    void DoPrintPage(TrpReportPage& page, int copyNo);
    // A click on a prepared view in the preview: its OnPreviewClick (or
    // OnPreviewDblClick) script event, then OnClickObject (OnDblClickObject).
    // `modified` tells whether the page was changed.
    void RunPreviewClick(TrpView* view, TMouseButton button, TShiftState shift, bool& modified, bool dblClick);
    // Keys of the drill-down group headers the user has toggled in the preview.
    TStringList& DrillState() { return drillState_; }
    TTimer& PrepareTimer() { return *prepareTimer_; }

    // Progress of a preparation (ptRunning), export or print.
    enum class TrpProgressType { ptRunning, ptExporting, ptPrinting };
    void DoProgressStart(TrpProgressType type);
    void DoProgress(TrpProgressType type, int progress);
    void DoProgressStop(TrpProgressType type);
    // The progress window while a print, an export or an old-style
    // preparation runs with ShowProgress on; none otherwise.
    TrpProgress* ProgressForm() const { return progressForm_.get(); }
    // The kinds of control the progress window is made of from now on.
    void SetProgressControls(const TrpProgressControls& controls);

    // The template in the report XML form. LoadFromFile: true when the
    // file exists; a missing file raises only with exceptionIfNotFound.
    bool LoadFromFile(const std::string& fileName, bool exceptionIfNotFound = false);
    void LoadFromStream(TStream& stream) override;
    // A failed write leaves an existing file as it was.
    void SaveToFile(const std::string& fileName);
    void SaveToStream(TStream& stream, bool saveChildren = true, bool saveDefaultValues = false,
                      bool alwaysClassNames = false) override;
    // Every template has a data page "Data", first among the pages.
    void EnsureDataPage();
    // A data set going away leaves no item of the report's lists holding it.
    void Notification(TComponent* component, TOperation operation) override;
    // "Datasets", "Variables" and "Style" travel with the template.
    void DefineProperties(TFiler& filer) override;
    // Form data of a report not stored in its form holds no pages.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

    // The INI file the library's own windows keep their settings in: in the
    // user's configuration folder, named after the last part of IniFile.
    std::unique_ptr<TCustomIniFile> SettingsStore() const;

    std::function<void(const std::string& name, Variant& value)> OnGetValue;
    std::function<void(TObject* sender, const std::string& name, Variant& value)> OnNewGetValue;
    std::function<void(TrpReportComponent* sender)> OnBeforePrint;
    std::function<void(TrpReportComponent* sender)> OnAfterPrint;
    TNotifyEvent OnBeginDoc;
    TNotifyEvent OnEndDoc;
    TNotifyEvent OnAfterScriptCompile;
    std::function<void(TrpReport& sender, TrpProgressType type, int progress)> OnProgressStart;
    std::function<void(TrpReport& sender, TrpProgressType type, int progress)> OnProgress;
    std::function<void(TrpReport& sender, TrpProgressType type, int progress)> OnProgressStop;
    std::function<void(TrpView* sender, TMouseButton button, TShiftState shift, bool& modified)> OnClickObject;
    std::function<void(TrpView* sender, TMouseButton button, TShiftState shift, bool& modified)> OnDblClickObject;
    std::function<void(TrpView* sender)> OnMouseOverObject;
    // Raised when the report opens a preview window of its own, and when
    // that window closes (the window is the sender).
    TNotifyEvent OnPreview;
    TNotifyEvent OnClosePreview;
    TNotifyEvent OnPrintReport;
    // Builds each page instance in place of its data bands, before any
    // OnManualBuild script procedure of the page.
    std::function<void(TrpPage& page)> OnManualBuild;
    // Loads the ancestor template named by ParentReport into this report in
    // place of looking for its file.
    std::function<void(TrpReport& sender, const std::string& name)> OnLoadTemplate;
    TNotifyEvent OnAfterPrintReport;
    std::function<void(TrpReportPage& page, int copyNo)> OnPrintPage;
    // Kept for form data and scripts: no database component is linked in to
    // raise the first two, and the report itself never calls the third.
    std::function<void(TObject* database, bool& connected)> OnBeforeConnect;
    std::function<void(TObject* database)> OnAfterDisconnect;
    TrpUserFunctionEvent OnUserFunction;

private:
    Variant SystemVariable(int index) const;
    bool ShowsProgressWindow(TrpProgressType type) const;
    // Closes the report's open preview window and detaches the preview
    // control; with `tellHost` the window's close raises OnClosePreview.
    void ClosePreview(bool tellHost = true);
    // Adds an error for each item of Datasets whose data set does not exist.
    void CheckDataSets();
    // Shows the errors of a preparation; always false.
    bool ReportErrors();
    // A field of one of the report's data sets: Set."Field".
    bool ResolveDataField(const std::string& name, Variant& value);
    Variant ScriptFunction(const std::string& name, Variant& params);
    Variant ScriptGet(const std::string& name);
    void ReadTemplate(TStream& stream);
    // The template's stream as the compressor and the encryptor leave it;
    // none (the error listed) when one of them failed.
    TStream* UnwrapTemplate(TStream& stream, std::unique_ptr<TStream>& unpacked, std::unique_ptr<TStream>& decrypted);
    void WriteTemplate(TStream& stream, bool saveChildren, bool saveDefaultValues, bool alwaysClassNames,
                       bool scramblePassword);
    std::string AncestorFile(const std::string& name) const;
    void MarkInherited(bool value);

    TrpNameIndex objectNames_;
    TStringList errors_;
    TStringList drillState_;
    TrpEngineOptions engineOptions_;
    TrpPreviewOptions previewOptions_;
    TrpPrintOptions printOptions_;
    TrpReportOptions reportOptions_;
    TrpReportDataSets datasets_{this}, offeredDataSets_{this};
    TrpStyles styles_{this};
    TrpXMLSerializer* currentReader_ = nullptr;
    TrpDrawText drawText_;
    bool terminated_ = false;
    bool busy_ = false;
    std::string scriptLanguage_;
    TStringList scriptText_;
    std::string iniFile_ = kDefaultIniFile;
    bool oldStyleProgress_ = false;
    bool showProgress_ = true;
    bool storeInForm_ = true;
    // The template's own form is being written: the preview control is the host's, not the template's.
    bool writingTemplate_ = false;
    bool dotMatrixReport_ = false;
    TrpDataSet* dataSet_ = nullptr;
    std::string dataSetName_;
    std::string onRunDialogs_, onStartReport_, onStopReport_, onReportPrint_;
    std::string fileName_;
    std::string parentReport_;
    std::unique_ptr<TrpReport> parentReportObject_;
    TrpVariables variables_;
    // The variables whose expressions are being worked out, to catch one
    // that needs its own value.
    std::vector<std::string> variablesInCalc_;
    std::unique_ptr<TscScript> script_;
    std::unique_ptr<TrpScriptTimeCap> scriptTimeCap_;
    std::unique_ptr<TrpExpressionCache> expressionCache_;
    TStringList systemVariableNames_;
    std::unique_ptr<TrpCustomEngine> engine_;
    std::unique_ptr<TrpCustomPreviewPages> previewPages_;
    std::unique_ptr<TTimer> prepareTimer_;
    std::unique_ptr<TrpProgress> progressForm_;
    std::unique_ptr<TrpProgressControls> progressControls_;  // plain ones when none
    TrpCustomPreview* preview_ = nullptr;
    TrpCustomPreviewForm* previewForm_ = nullptr;
    bool previewFormModal_ = false;  // previewForm_ is in its modal loop
    TscCustomVariable* valueVariable_ = nullptr;
    TscCustomVariable* selfVariable_ = nullptr;
};

// Password text in a template: every character code lowered (raised) by
// 10, modulo 256.
std::string ScramblePassword(const std::string& text);
std::string UnscramblePassword(const std::string& text);
