/*
 * Builds a small silent report in memory that tests run scripts against: Run executes a text on
 * it, and Variable reads back what the script left in the report's variables.
 */
#pragma once
// A report with a page, a page header and two memos (Memo1, Memo2, the
// second holding "120 м") whose script a test writes and runs.

#include "report/bands/Band.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/variables/ReportValue.h"
#include "report/variables/Variables.h"
#include "tests/report/ReportScriptRun.h"

#include <string>

struct ScriptedReport {
    TrpReport report{nullptr};
    TrpReportPage* page = nullptr;
    TrpPageHeader* band = nullptr;
    TrpMemoView* memo1 = nullptr;
    TrpMemoView* memo2 = nullptr;

    ScriptedReport() {
        report.EngineOptions().SetSilentMode(true);
        page = new TrpReportPage(&report);
        page->SetParent(&report);
        page->GiveUniqueName();
        band = new TrpPageHeader(&report);
        band->SetParent(page);
        band->GiveUniqueName();
        band->SetHeight(40);
        memo1 = new TrpMemoView(&report);
        memo2 = new TrpMemoView(&report);
        // Names are given in the order of this list, which is why memo1 becomes Memo1 and memo2
        // becomes Memo2. Scripts refer to them by those names.
        for (TrpMemoView* memo : {memo1, memo2}) {
            memo->SetParent(band);
            memo->GiveUniqueName();
        }
        memo2->Memo()->SetText(u"120 м");
    }

    std::string Run(const std::string& text) { return RunReportScript(report, text); }

    // Converts the report's own value type to a Variant.
    Variant Variable(const char* name) { return ValueToVariant(report.Variables().Variables(name)); }
};
