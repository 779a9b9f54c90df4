// Any bytes as a prepared-report file: loading raises an exception of the
// library (a damaged file gives the loader's clear error) or gives pages
// that build, and what was loaded saves and loads back with the same pages.
#include "report/objects/Page.h"
#include "report/objects/ReportClasses.h"
#include "report/prepared/PreviewPages.h"
#include "ui/core/MemoryStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Building every page of a long input adds nothing the first few do not reach.
constexpr int kPagesBuilt = 8;

std::string Saved(TrpPreviewPages& store) {
    TMemoryStream out;
    store.SaveToStream(&out);
    return std::string(out.Bytes());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (RegisterReportClasses(), true);
    (void)registered;
    TrpPreviewPages store(nullptr);
    try {
        TStringStream in(std::string(reinterpret_cast<const char*>(data), size));
        store.LoadFromStream(&in, false);
        for (int i = 0; i < std::min(store.PageCount(), kPagesBuilt); ++i) {
            store.PageSizeAt(i);
            store.PageAt(i);
        }
    } catch (const Exception&) {
        return 0;
    }
    // Our own output never raises and keeps the pages, each under its name.
    // (Its text is not compared: element texts of malformed input may lose
    // blanks on every pass through the XML writer and reader.)
    TrpPreviewPages again(nullptr);
    TStringStream in(Saved(store));
    again.LoadFromStream(&in, false);
    if (again.PageCount() != store.PageCount()) std::abort();
    for (int i = 0; i < store.PageCount(); ++i)
        if (again.Pages().Items(i)->Name != store.Pages().Items(i)->Name) std::abort();
    return 0;
}
