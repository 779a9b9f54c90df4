/*
 * Takes a report from template to prepared pages, then shows or prints them and tells of progress
 * on the way. PreparePages claims the report for one run, checks the datasets, sets a copy of the
 * template aside, runs the script and then the engine, and reads the copy back. Failures on the
 * way gather in errors_, which ReportErrors turns into one message and a false result. The
 * progress calls serve the events, the progress window and the preview alike.
 */
#include "report/objects/Report.h"

#include "common/TextFormatting.h"
#include "report/engine/CustomEngine.h"
#include "report/engine/CustomPreview.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/forms/ProgressForm.h"
#include "report/resources/Resources.h"
#include "report/script/ScriptTimeCap.h"
#include "report/utils/ErrorReporting.h"
#include "report/utils/TempFiles.h"
#include "script/component/Script.h"
#include "script/statements/Statement.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Timer.h"

#include <algorithm>

namespace {

constexpr const char* kNoEngineText = "Отчёт не может быть построен: нет механизма построения страниц";

}  // namespace

// True only when the engine finished its run and errors_ stayed empty. A call made while the
// report is busy returns false and changes nothing.
bool TrpReport::PreparePages(bool clearLastReport) {
    bool result = false, closeWindow = false;
    {
        const BusyScope busy(*this);
        if (!busy.Held()) return false;
        // This run makes the pages a show armed before it waits for.
        prepareTimer_->SetEnabled(false);
        if (clearLastReport && previewPages_) previewPages_->ClearPages();
        // A two-sided choice holds for one print only.
        printOptions_.Duplex = TrpDuplexMode::dmNone;
        errors_.Clear();
        terminated_ = false;
        CheckDataSets();
        // Nothing has been set aside yet, so this way out has no template to read back.
        if (errors_.Count() > 0) return ReportErrors();

        // The run may change the template (scripts set texts, the engine moves
        // objects): it is kept aside and read back afterwards.
        const std::string heldPassword = reportOptions_.Password;
        const int heldSpliceOverlap = printOptions_.SpliceOverlap;
        std::unique_ptr<TrpTempFile> heldFile;
        std::unique_ptr<TMemoryStream> heldMemory;
        TStream* held = nullptr;
        // Without DestroyForms no copy is kept, and what the run changes in the template stays
        // changed.
        if (engineOptions_.DestroyForms) {
            if (engineOptions_.UseFileCache) {
                heldFile = std::make_unique<TrpTempFile>(engineOptions_.TempDir);
                held = &heldFile->Stream();
            } else {
                heldMemory = std::make_unique<TMemoryStream>();
                held = heldMemory.get();
            }
            // The copy is written with an empty password, and reading it back brings that in; the
            // restore step below puts the held one back.
            reportOptions_.Password.clear();
            SaveToStream(*held, true, false);
        }

        try {
            if (OnBeginDoc) OnBeginDoc(this);
            if (PrepareScript()) {
                if (OnAfterScriptCompile) OnAfterScriptCompile(this);
                // A script without main statements is compiled but not executed; its procedures
                // can still serve as event handlers.
                if (script_->RootStatement().Count() > 0) {
                    TrpScriptTimeCap::Run run(*scriptTimeCap_);
                    script_->Execute();
                }
                // The script may have stopped the report. The engine is then not started, and the
                // result is false without an error.
                if (!terminated_) {
                    if (!engine_)
                        errors_.Add(kNoEngineText);
                    else if (engine_->Run()) {
                        if (OnEndDoc) OnEndDoc(this);
                        result = true;
                    }
                }
                // Reached only when nothing threw and the script compiled, so a compile error or
                // an exception leaves the window open.
                closeWindow = !result && previewForm_;
            }
        } catch (const Exception& e) {
            // The exception ends here so that the template is still read back below.
            errors_.Add(e.Message());
        }

        if (held) {
            // The errors of the run are kept as text across the reload and set again by the scope
            // guard, which runs even when LoadFromStream throws.
            const std::string heldErrors = errors_.Text();
            held->SetPosition(0);
            ReloadingTemplate = true;
            ScopeExit restore([&] {
                ReloadingTemplate = false;
                reportOptions_.Password = heldPassword;
                printOptions_.SpliceOverlap = heldSpliceOverlap;
                errors_.SetText(heldErrors);
            });
            LoadFromStream(*held);
        }
    }
    // A window left open would show pages of a run that did not end. Closed
    // once the report is free: its user may not close it while it is busy.
    if (closeWindow) ClosePreview();
    return errors_.Count() == 0 ? result : ReportErrors();
}

// Goes through all items, so the user sees each missing dataset in one message.
void TrpReport::CheckDataSets() {
    for (int i = 0; i < datasets_.Count(); ++i) {
        const TrpDataSetItem* item = datasets_.Items(i);
        if (!item->DataSet()) errors_.Add(FormatString(rpResourceManager().Get("clDSNotExist"), {item->DataSetName()}));
    }
}

bool TrpReport::ReportErrors() {
    rpReportError(*this, rpResourceManager().Get("clErrors") + "\r\n" + errors_.Text());
    return false;
}

// Old pages are cleared here, so PreparePages is told not to. With the old style progress the
// pages are made first and shown only on success; otherwise the timer is armed and the window
// opens before the pages exist.
void TrpReport::ShowReport(bool clearLastReport) {
    if (busy_) return;
    if (clearLastReport && previewPages_) previewPages_->ClearPages();
    if (!oldStyleProgress_)
        prepareTimer_->SetEnabled(true);
    else if (!PreparePages(false))
        return;
    ShowPreparedPages();
}

bool TrpReport::Print() {
    if (!previewPages_) return false;
    // "Current page" is the page the user sees: the first one when no preview shows them.
    int shown = preview_ ? preview_->PageNo() : 0;
    // With 5 pages, 0 becomes 1 and 9 becomes 5. The inner max keeps the upper bound at 1 when
    // there are no pages, since clamp needs bounds in order.
    previewPages_->SetCurrentPage(std::clamp(shown, 1, std::max(previewPages_->PageCount(), 1)));
    return previewPages_->Print();
}

// A run gets a window of its own only in the old style; printing and exporting get one whenever
// progress is shown.
bool TrpReport::ShowsProgressWindow(TrpProgressType type) const {
    return showProgress_ && (oldStyleProgress_ || type != TrpProgressType::ptRunning);
}

void TrpReport::SetProgressControls(const TrpProgressControls& controls) {
    progressControls_ = std::make_unique<TrpProgressControls>(controls);
}

void TrpReport::DoProgressStart(TrpProgressType type) {
    // In thread-safe mode progress is silent: no events, no windows and no message processing.
    if (engineOptions_.ThreadSafeMode) return;
    if (OnProgressStart) OnProgressStart(*this, type, 0);
    if (ShowsProgressWindow(type)) {
        // The window of an earlier start is freed before the new one is made, so there are never
        // two.
        progressForm_.reset();
        progressForm_ = std::make_unique<TrpProgress>(nullptr, progressControls_ ? *progressControls_ : TrpProgressControls{});
        progressForm_->Start(0, std::string(), false, true);
    }
    if (preview_ && type == TrpProgressType::ptRunning) preview_->ProgressStart();
    Application->ProcessMessages();
}

void TrpReport::DoProgress(TrpProgressType type, int progress) {
    if (engineOptions_.ThreadSafeMode) return;
    if (OnProgress) OnProgress(*this, type, progress);
    if (progressForm_ && ShowsProgressWindow(type)) {
        // A run that is not yet in its final pass gets the text for the first pass.
        const char* text = type == TrpProgressType::ptPrinting    ? "prPrinting"
                           : type == TrpProgressType::ptExporting ? "prExporting"
                           : engine_ && !engine_->FinalPass()     ? "prRunningFirst"
                                                                  : "prRunning";
        progressForm_->SetMessage(FormatString(rpResourceManager().Get(text), {progress}));
        // Cancelling in the window only marks the report as terminated.
        if (progressForm_->Terminated()) SetTerminated(true);
    }
    // The preview counts steps from 0: progress 1 is its step 0.
    if (preview_ && type == TrpProgressType::ptRunning) preview_->ProgressStep(progress - 1, engine_ && engine_->FinalPass());
    Application->ProcessMessages();
}

void TrpReport::DoProgressStop(TrpProgressType type) {
    if (engineOptions_.ThreadSafeMode) return;
    if (OnProgressStop) OnProgressStop(*this, type, 0);
    if (ShowsProgressWindow(type)) progressForm_.reset();
    if (preview_ && type == TrpProgressType::ptRunning) preview_->ProgressStop();
    Application->ProcessMessages();
}
