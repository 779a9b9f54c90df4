/*
 * Loads each entry of the test data folder into a report, saves it, loads the saved text into a
 * second report and saves that too, expecting both saved texts to be equal. The input itself is
 * never compared, so a first load may normalise it without failing.
 */
#include "report/objects/ReportClasses.h"
#include "tests/support/FileBytes.h"
#include "report/objects/Report.h"
#include "report/xml/XmlDocument.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string Saved(TrpReport& report) {
    TMemoryStream out;
    report.SaveToStream(out);
    return std::string(out.Bytes());
}

// Inputs the fuzz target found: whatever a read makes is written and read
// again to the same text.
TEST(FuzzFindingsTest, WhatWasReadWritesAndReadsBackTheSame) {
    RegisterReportClasses();
    for (const auto& entry : std::filesystem::directory_iterator(VELZAR_TEST_DATA_DIR)) {
        TrpReport report(nullptr);
        TStringStream in(ReadFileBytes(entry.path()));
        try {
            report.LoadFromStream(in);
        } catch (const TrpInvalidXMLException&) {
            // An input refused as invalid XML leaves nothing to compare; any other exception fails
            // the test.
            continue;
        }
        std::string first = Saved(report);
        TrpReport again(nullptr);
        TStringStream back(first);
        again.LoadFromStream(back);
        EXPECT_EQ(Saved(again), first) << entry.path();
    }
}

}  // namespace
