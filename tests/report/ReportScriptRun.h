#pragma once
// Running a report's script from a test.

#include "report/objects/Report.h"
#include "script/component/Script.h"
#include "ui/core/StringList.h"

#include <string>

// Compiles and runs `text` as the report's script: the first compile error,
// or empty when it ran; what the run raises goes on to the caller.
inline std::string RunReportScript(TrpReport& report, const std::string& text) {
    TStringList lines;
    lines.SetText(text);
    report.SetScriptText(&lines);
    if (!report.PrepareScript()) return report.Errors().Text();
    report.Script().Execute();
    return {};
}
