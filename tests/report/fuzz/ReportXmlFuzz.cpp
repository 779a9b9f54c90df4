// Any bytes as a report in its XML form: reading stays inside the input,
// errors are exceptions of the library or collected texts, and what a read
// made is written and read again to the same text.
#include "report/objects/ReportClasses.h"
#include "report/objects/Report.h"
#include "report/xml/XmlDocument.h"
#include "ui/core/MemoryStream.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A report's start registers the script's whole run-time library, which took
// nine tenths of each input's time: two reports are made once, and each input
// is read into them emptied as a new one is (Clear is the constructor's last
// step), so every input meets the same start. They live as long as the
// fuzzer and are never destroyed: at exit the library lists they are
// registered in are gone before them.
TrpReport& EmptiedReport(int which) {
    static TrpReport* const reports[2] = {new TrpReport(nullptr), new TrpReport(nullptr)};
    reports[which]->Clear();
    return *reports[which];
}

std::string Saved(TrpReport& report) {
    TMemoryStream out;
    report.SaveToStream(out);
    return std::string(out.Bytes());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (RegisterReportClasses(), true);
    (void)registered;
    std::string bytes(reinterpret_cast<const char*>(data), size);

    TrpXMLDocument partial;
    try {
        partial.LoadPartially(std::make_unique<TStringStream>(bytes));
        TMemoryStream out;
        partial.SaveToStream(out);
    } catch (const Exception&) {
    }

    TrpReport& report = EmptiedReport(0);
    try {
        TStringStream in(bytes);
        report.LoadFromStream(in);
    } catch (const Exception&) {
        return 0;
    }
    std::string first = Saved(report);
    TrpReport& again = EmptiedReport(1);
    TStringStream in(first);
    again.LoadFromStream(in);  // our own output never raises
    if (Saved(again) != first) std::abort();
    return 0;
}
