#pragma once
// A report's template written to a stream and read into another report.

#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "ui/core/MemoryStream.h"

// `loaded` keeps its errors instead of showing them.
inline void ReadTemplateBack(TrpReport& saved, TrpReport& loaded) {
    RegisterReportClasses();
    TMemoryStream stream;
    saved.SaveToStream(stream);
    stream.SetPosition(0);
    loaded.EngineOptions().SetSilentMode(true);
    loaded.LoadFromStream(stream);
}
