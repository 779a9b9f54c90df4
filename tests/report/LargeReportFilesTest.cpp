// A template or a prepared report at the reader's element bound opens in a
// few seconds and a few hundred megabytes; one element more is refused.
// Measured in a fresh process: this one's heap holds what earlier tests
// left, which would hide or inflate the peak. The time is the processor time
// the opening took, which a busy machine does not stretch as it does the
// wall clock's.
#include "tests/report/HeadlessPreviewPages.h"
#include "tests/support/AddressSanitizer.h"
#include "tests/support/TempFolder.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/prepared/PreviewPages.h"
#include "report/storage/TemplateBounds.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace {

// What a file at the bound may cost, from the start of the child process.
constexpr double kMostSeconds = 5;
constexpr double kMostMiB = 400;

enum Outcome { kOpenedCheaply = 0, kOpenedDearly = 1, kRefused = 2, kReadPastTheBound = 3 };

rusage SelfUsage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

double PeakMiB() { return static_cast<double>(SelfUsage().ru_maxrss) / 1024.0; }

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double ProcessorSeconds() {
    const rusage usage = SelfUsage();
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// Opens, then exits with the outcome and prints what it cost.
[[noreturn]] void OpenAndExit(const std::function<void()>& open, bool expectRefusal) {
    const double start = ProcessorSeconds();
    Outcome outcome = kOpenedCheaply;
    std::string refusal;
    try {
        open();
    } catch (const Exception& e) {
        outcome = kRefused;
        refusal = e.Message();
    }
    const double seconds = ProcessorSeconds() - start;
    const double peak = PeakMiB();
    if (outcome == kOpenedCheaply && expectRefusal) outcome = kReadPastTheBound;
    // The sanitizer's shadow memory and checks dwarf the figures: there only the outcome counts.
    if (outcome == kOpenedCheaply && !kAddressSanitized && (seconds > kMostSeconds || peak > kMostMiB))
        outcome = kOpenedDearly;
    std::fprintf(stderr, "%.2f s of processor, peak %.0f MiB %s\n", seconds, peak, refusal.c_str());
    std::fflush(stderr);
    std::_Exit(outcome);
}

// Streamed to the file, so writing it costs the child little memory. One
// page of named memos: `objects` objects with the page.
void WriteTemplate(const std::string& path, int objects) {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?><TrpReport><TrpReportPage Name=\"Page1\">";
    for (int i = 1; i < objects; ++i) out << "<TrpMemoView Name=\"Memo" << i << "\"/>";
    out << "</TrpReportPage></TrpReport>";
}

// One prepared page of a band of memos, `objects` objects with the band.
void WritePrepared(const std::string& path, int objects) {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?><preparedreport><previewpages><page0><b1 t=\"0\">";
    for (int i = 1; i < objects; ++i) out << "<m1 l=\"" << i % 700 << "\" t=\"" << i / 700 * 20 << "\"/>";
    out << "</b1></page0></previewpages><sourcepages><TrpReportPage Name=\"Page1\">"
           "<TrpReportTitle Name=\"Row\" t=\"0\" w=\"700\" h=\"20\">"
           "<TrpMemoView Name=\"Line\" w=\"20\" h=\"20\" Text=\"x\"/></TrpReportTitle></TrpReportPage></sourcepages>"
           "<dictionary><b1 name=\"Page0.Row\"/><m1 name=\"Page0.Line\"/></dictionary></preparedreport>";
}

void OpenTemplate(const std::string& path) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    report.EngineOptions().NewSilentMode = TrpSilentMode::simReThrow;
    report.LoadFromFile(path, true);
}

void OpenPrepared(const std::string& path) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    THeadlessPreviewPages pages(&report);
    pages.LoadFromFile(path, true);
    if (!pages.PageAt(0)) throw Exception("no page");
}

struct Case {
    const char* what;
    std::function<void(const std::string&)> write;
    std::function<void(const std::string&)> open;
    bool pastTheBound;
    const char* refusal;  // a piece of the error the child prints
};

class LargeReportFilesTest : public ::testing::TestWithParam<Case> {};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

const Case kCases[] = {
    {"template_at_the_bound", [](const std::string& p) { WriteTemplate(p, kMaxReportObjects); }, OpenTemplate, false,
     ""},
    {"template_past_the_bound", [](const std::string& p) { WriteTemplate(p, kMaxReportObjects + 1); }, OpenTemplate,
     true, "в нём больше 50000 объектов"},
    {"prepared_at_the_bound", [](const std::string& p) { WritePrepared(p, kMaxReportObjects); }, OpenPrepared, false,
     ""},
    {"prepared_past_the_bound", [](const std::string& p) { WritePrepared(p, kMaxReportObjects + 1); }, OpenPrepared,
     true, "на одной странице больше 50000 объектов"},
};

TEST_P(LargeReportFilesTest, OpensInAFewSecondsAndAFewHundredMegabytesOrIsRefused) {
    const Case& c = GetParam();
    TempFolder folder;
    const std::string path = (folder.Path() / "large.xml").string();
    c.write(path);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenAndExit([&] { c.open(path); }, c.pastTheBound),
                ::testing::ExitedWithCode(c.pastTheBound ? kRefused : kOpenedCheaply), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(Bounds, LargeReportFilesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
