/*
 * Checks how TrpEngineOptions is written as property text and read back, copied, cleared, and
 * reached through the report's published properties. Defaults are left out of the text, so
 * applying it to a fresh object gives back the full set of choices. Assign and Clear each cover a
 * part of the fields, and the tests pin down some that stay behind.
 */
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/options/EngineOptions.h"
#include "report/storage/XmlSerializer.h"

#include "ui/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(EngineOptionsTest, DefaultsAreNotWrittenAndChangesComeBack) {
    TrpXMLSerializer serializer(nullptr);
    TrpEngineOptions options;
    EXPECT_EQ(serializer.PropertiesText(options, "", nullptr), "");

    options.ConvertNulls = false;
    options.DoublePass = true;
    options.MaxMemSize = 64;
    options.PrintIfEmpty = false;
    options.NewSilentMode = TrpSilentMode::simReThrow;
    options.TempDir = "/tmp/отчёты";
    options.UseFileCache = true;
    options.IgnoreDevByZero = true;
    std::string text = serializer.PropertiesText(options, "", nullptr);
    // The search also matches a longer name that ends in SilentMode, so neither NewSilentMode nor
    // a plain SilentMode may be written with the value 1.
    EXPECT_EQ(text.find("SilentMode=\"1\""), std::string::npos);

    TrpEngineOptions back;
    serializer.ApplyPropertiesText(text, back);
    EXPECT_EQ(serializer.Errors.Count(), 0);
    EXPECT_FALSE(back.ConvertNulls);
    EXPECT_TRUE(back.DoublePass);
    EXPECT_EQ(back.MaxMemSize, 64);
    EXPECT_FALSE(back.PrintIfEmpty);
    EXPECT_EQ(back.NewSilentMode, TrpSilentMode::simReThrow);
    EXPECT_EQ(back.TempDir, "/tmp/отчёты");
    EXPECT_TRUE(back.UseFileCache);
    EXPECT_TRUE(back.IgnoreDevByZero);
}

TEST(EngineOptionsTest, AssignCopiesTheStoredChoicesOnly) {
    TrpEngineOptions source;
    source.MaxMemSize = 3;
    source.NewSilentMode = TrpSilentMode::simSilent;
    source.TempDir = "/var/tmp";
    source.DestroyForms = false;
    source.ThreadSafeMode = true;
    TrpEngineOptions target;
    target.Assign(&source);
    EXPECT_EQ(target.MaxMemSize, 3);
    EXPECT_EQ(target.NewSilentMode, TrpSilentMode::simSilent);
    EXPECT_EQ(target.TempDir, "/var/tmp");
    // DestroyForms and ThreadSafeMode keep the target's own defaults, true and false, although the
    // source holds the opposite.
    EXPECT_TRUE(target.DestroyForms);
    EXPECT_FALSE(target.ThreadSafeMode);

    target.DoublePass = true;
    target.ConvertNulls = false;
    target.Clear();
    EXPECT_FALSE(target.DoublePass);
    EXPECT_TRUE(target.ConvertNulls);
    // Clear puts DoublePass and ConvertNulls back but leaves MaxMemSize at the 3 that Assign
    // brought.
    EXPECT_EQ(target.MaxMemSize, 3);
}

// The report's options are set through its published property, as a script or
// form data sets them: the given options are copied.
TEST(EngineOptionsTest, TheReportsOptionsAreSetByCopy) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    const TPropInfo* property = TrpReport::StaticClass().FindProperty("EngineOptions");
    ASSERT_NE(property, nullptr);
    ASSERT_TRUE(property->Writable());
    TrpEngineOptions given;
    given.DoublePass = true;
    given.MaxMemSize = 7;
    property->SetObject(report, &given);
    EXPECT_TRUE(report.EngineOptions().DoublePass);
    EXPECT_EQ(report.EngineOptions().MaxMemSize, 7);
    // Differing addresses show that the report keeps its own object instead of pointing at the
    // local `given`.
    EXPECT_NE(&report.EngineOptions(), &given);
}

// The preview control is published between the progress choice and the option objects.
TEST(EngineOptionsTest, TheReportPublishesThePreviewBeforeItsOptionObjects) {
    std::vector<std::string> names;
    for (const TPropInfo* property : TrpReport::StaticClass().Properties()) names.push_back(property->Name);
    const auto at = std::find(names.begin(), names.end(), "OldStyleProgress");
    // A missing name leaves `at` at the end with distance 0. The test must stop there, since
    // forming at + 3 needs three names left.
    ASSERT_GE(std::distance(at, names.end()), 3);
    EXPECT_EQ(std::vector<std::string>(at, at + 3),
              (std::vector<std::string>{"OldStyleProgress", "Preview", "PreviewOptions"}));
}

}  // namespace
