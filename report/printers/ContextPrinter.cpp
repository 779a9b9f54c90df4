/*
 * Starts and ends sheets on the shared device context; both calls need a running job and record
 * the system's reason on failure.
 */
#include "report/printers/ContextPrinter.h"

#include "ui/core/OSError.h"

#include "platform/print/PrintJobs.h"
#include "platform/system/LastError.h"

namespace {

constexpr const char* UntitledJob = "Report Document";

}  // namespace

// Without a job this is false at once and lastError_ keeps its old text.
bool TrpContextPrinter::StartSheet() { return printing_ && (platform::StartPage(dc_) > 0 || Fail("Лист не начат")); }

bool TrpContextPrinter::EndSheet() { return printing_ && (platform::EndPage(dc_) > 0 || Fail("Лист не напечатан")); }

bool TrpContextPrinter::Fail(const std::string& what) {
    lastError_ = what + ": " + SysErrorMessage(platform::GetLastError());
    return false;
}

const char* TrpContextPrinter::JobName() const { return Title.empty() ? UntitledJob : Title.c_str(); }
