/*
 * Checks that a reference from a report to a component is turned into a dotted path of owner names
 * and resolved from that path again. The first two tests call the two path functions directly, and
 * the last sends a data set reference through a saved and reloaded template. The suite's set-up
 * runs once, before any form or report is made.
 */
#include "report/data/UserDataSet.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/utils/StoragePaths.h"
#include "ui/controls/Frame.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/forms/Application.h"
#include "ui/forms/DataModule.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct StoragePaths : ::testing::Test {
    static void SetUpTestSuite() {
        platform::testing::UseHeadlessDisplay();
        RegisterReportClasses();
    }
};

// A component of the name owned by `owner`.
TComponent* Named(TComponent* owner, const char* name) {
    auto* component = new TComponent(owner);
    component->SetName(name);
    return component;
}

TEST_F(StoragePaths, AReferenceIsWrittenAsThePathOfItsOwners) {
    TrpReport report(nullptr);
    TForm form(nullptr);
    form.SetName("Flight");
    TDataModule module(nullptr);
    module.SetName("Stores");
    auto* placed = new TFrame(&form);
    placed->SetName("Panel1");
    TFrame loose(nullptr);
    loose.SetName("Panel2");
    TComponent other(nullptr);
    other.SetName("Other");
    TComponent unowned(nullptr);
    unowned.SetName("Alone");
    struct Case {
        const char* name;
        const TComponent* reference;
        std::string path;
    };
    // The report's own name is left out of the path, while a window, data module or frame at the
    // top is named. An owner of another kind gives an empty path, the same as no reference at all.
    const Case cases[] = {
        {"none", nullptr, ""},
        {"without an owner", &unowned, "Alone"},
        {"of the report", Named(&report, "Rows"), "Rows"},
        {"on a window", Named(&form, "Speeds"), "Flight.Speeds"},
        {"on a data module", Named(&module, "Heights"), "Stores.Heights"},
        {"on a frame of a window", Named(placed, "Marks"), "Flight.Panel1.Marks"},
        {"on a frame of its own", Named(&loose, "Events"), "Panel2.Events"},
        {"on anything else", Named(&other, "Lost"), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(rpComponentPath(&report, c.reference), c.path) << c.name;
}

TEST_F(StoragePaths, APathThroughADataModuleLeadsToItsComponent) {
    TrpReport report(nullptr);
    auto* module = new TDataModule(Application);
    // Frees the module at the end of the test, so its name does not linger under Application,
    // where the next test makes another Stores.
    std::unique_ptr<TDataModule> freed(module);
    module->SetName("Stores");
    TComponent* heights = Named(module, "Heights");
    EXPECT_EQ(rpFindComponentByPath(&report, "Stores.Heights"), heights);
    // Names are matched without regard to case.
    EXPECT_EQ(rpFindComponentByPath(&report, "stores.heights"), heights);
    // An unknown name raises an exception carrying the whole path instead of returning null.
    try {
        rpFindComponentByPath(&report, "Stores.Speeds");
        FAIL() << "no such component";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Missing Stores.Speeds");
    }
}

// The report's data set lives on a data module: the template names it
// through the module and finds it there again.
TEST_F(StoragePaths, ATemplateKeepsADataSetOfADataModule) {
    auto* module = new TDataModule(Application);
    // Declared before both reports and so destroyed after them, which keeps the data set alive
    // while they refer to it.
    std::unique_ptr<TDataModule> freed(module);
    module->SetName("Stores");
    auto* rows = new TrpUserDataSet(module);
    rows->SetName("Rows");
    TrpReport written(nullptr);
    (new TrpReportPage(&written))->SetName("Page1");
    written.SetDataSet(rows);
    TMemoryStream saved;
    written.SaveToStream(saved);
    const std::string text(saved.Bytes());
    // The leading space makes the match start at an attribute's beginning, not inside a longer
    // name that ends in DataSet.
    EXPECT_NE(text.find(" DataSet=\"Stores.Rows\""), std::string::npos) << text.substr(0, 400);

    TrpReport read(nullptr);
    read.ReloadingTemplate = true;
    // Saving left the position at the end, so reading must start from 0 again.
    saved.SetPosition(0);
    read.LoadFromStream(saved);
    EXPECT_EQ(read.Errors().Count(), 0) << read.Errors().Text();
    // Compares pointers: the loaded report must refer to the very data set on the module, not to a
    // copy.
    EXPECT_EQ(read.DataSet(), rows);
}

}  // namespace
