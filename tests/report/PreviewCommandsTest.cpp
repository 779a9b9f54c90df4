/*
 * Drives the report preview window through its buttons, menus, keys and mouse, and checks what
 * reaches the prepared pages, the template and the window's own controls. Most tests open a window
 * over a made-up prepared report, whose store notes each export instead of producing a file. The
 * ones that must prepare again build a live report with data and attach the preview to it,
 * detaching it before the preview goes. Filters, designer hooks and the link launcher are global:
 * a test sets them before the action that reads them, and they are put back afterwards. Modal
 * dialogs block the click that opens them, so their answers are queued first.
 */
#include "tests/report/EngineFixture.h"
#include "tests/report/PreviewWindowFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/ModalSteps.h"
#include "report/bands/Band.h"
#include "report/bands/DataBand.h"
#include "report/design/ObjectRegistry.h"
#include "report/engine/CustomOutline.h"
#include "report/prepared/ExportFilter.h"
#include "report/prepared/UrlLauncher.h"
#include "report/preview/control/Preview.h"
#include "report/preview/control/PreviewDesigner.h"
#include "report/preview/window/PreviewForm.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "report/resources/Resources.h"
#include "report/utils/ProgramFiles.h"
#include "ui/controls/Splitter.h"
#include "ui/controls/ToolBar.h"
#include "ui/controls/TreeView.h"
#include "ui/core/Exceptions.h"
#include "ui/core/TypeInfo.h"
#include "ui/menus/PopupMenu.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// An export filter as a registered one would be: an object of a named class.
class NamedFilter : public TObject, public TrpExportFilter {
public:
    // The filter's own work is left empty because the tests look at which filter reached the
    // store's Exported list, not at any output. The description is what the export menu shows,
    // with "..." added.
    explicit NamedFilter(std::string description) : description_(std::move(description)) {}
    std::string Description() const override { return description_; }
    bool Start() override { return true; }
    void StartPage(TrpReportPage&, int) override {}
    void ExportObject(TrpComponent&) override {}
    void FinishPage(TrpReportPage&, int) override {}
    void Finish() override {}

private:
    std::string description_;
};

// A filter of the class the window takes for a quick export button.
template <const char* Name>
class QuickFilter : public NamedFilter {
public:
    using NamedFilter::NamedFilter;
    // The static lives once per template argument, so the PDF and mail filters each get a class
    // record of their own, with a name and an address that stay fixed for the whole run.
    static const TClassInfo& StaticClass() {
        static const TClassInfo info(Name, &TObject::StaticClass());
        return info;
    }
    // The window holds filters as plain TObject pointers, so the class name has to come through
    // this virtual call. NamedFilter has no such override, which is why it gets a menu item but no
    // quick button.
    const TClassInfo& ClassType() const override { return StaticClass(); }
};
// Named arrays at namespace scope, because a string literal cannot be a template argument.
constexpr char PdfClass[] = "TrpPDFExport";
constexpr char MailClass[] = "TrpMailExport";
using QuickPdfFilter = QuickFilter<PdfClass>;
using QuickMailFilter = QuickFilter<MailClass>;

// The page settings store of the report in a folder of the test's own.
class OwnConfigFolder {
public:
    // The folder is declared before the environment, so it exists when the variable is set, and on
    // the way out the environment object goes first, while the folder is still there.
    OwnConfigFolder() { environment_.Set("XDG_CONFIG_HOME", folder_.Path().string()); }

private:
    TempFolder folder_;
    ScopedEnvironment environment_;
};

// Each test gets a fresh window, a fresh settings folder and empty global hooks. Page indexes
// given to the store count from 0, while the preview's PageNo counts from 1: after one press of
// Next, PageNo is 2 and the page is PageAt(1).
class PreviewCommands : public PreviewWindowFixture<ModalDialogFixture> {
protected:
    // The window goes first, while the prepared report it shows is still there. The designer hooks
    // and the filter registry outlive a test, and the hooks hold references to a test's local
    // variables, so both are emptied before the next test can meet them.
    void TearDown() override {
        window.reset();
        rpPreviewDesigner() = {};
        rpFilterRegistry().Clear();
        PreviewWindowFixture::TearDown();
    }
    TrpPreview& Preview() { return *window->Preview(); }
    // The text of the first row of a prepared page, without its line break.
    std::u16string FirstRow(int index) {
        // Stops at the first memo in the page's object order. An empty result means that the page
        // has no memo, or that its first memo holds nothing but line breaks.
        for (TrpComponent* object : prepared->store.PageAt(index)->AllObjects())
            if (auto* memo = dynamic_cast<TrpMemoView*>(object)) {
                // Works on a copy, so trimming leaves the page as it was. Trailing breaks are all
                // dropped, whether the text ends in one character or in a CR LF pair.
                std::u16string text = memo->Memo()->Text();
                while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
                return text;
            }
        return {};
    }
    // Clicks the middle of the control and does not pump. The caller can then queue the keys that
    // choose a menu item before the click is handled and the popup menu starts waiting for input.
    static void RightClick(TControl* control) {
        TPoint p = control->ClientToScreen({control->Width() / 2, control->Height() / 2});
        platform::testing::MoveMouse(p.X, p.Y);
        platform::testing::PressMouse(1);
        platform::testing::ReleaseMouse(1);
    }
    // Unlike a key followed at once by a pump, these two events stay in the queue until the caller
    // pumps, so a menu opened by an earlier click finds them there.
    static void QueueKey(platform::UINT key) {
        platform::testing::PressKey(key);
        platform::testing::ReleaseKey(key);
    }

    OwnConfigFolder config;
};

// Removing a button hides it, while forbidding editing only greys the designer button. The
// separator stays as long as one of its two neighbours shows: with just pbEdit removed it is
// visible, with both removed it is gone.
TEST_F(PreviewCommands, PageSettingsAndEditFollowTheReportsButtons) {
    using B = TrpPreviewButton;
    struct Case {
        std::vector<B> removed;
        bool allowEdit;
        bool pageSettings, designer, designerEnabled, separator;
    } cases[] = {
        {{}, true, true, true, true, true},
        {{B::pbPageSetup}, true, false, true, true, true},
        {{B::pbEdit}, true, true, false, true, true},
        {{B::pbPageSetup, B::pbEdit}, true, false, false, true, false},
        {{}, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        // Each case starts from the default set, so the buttons it removes are the only difference
        // in the toolbar.
        TrpPreviewButtons buttons = TrpPreviewButtons::FromMask(TrpPreviewOptions::kDefaultButtons);
        for (B b : c.removed) buttons.Exclude(b);
        prepared = std::make_unique<TPreparedReport>(TPreparedReport::NumberedPages(1));
        prepared->report.PreviewOptions().Maximized = false;
        prepared->report.PreviewOptions().Buttons = buttons;
        prepared->report.PreviewOptions().AllowEdit = c.allowEdit;
        window = std::make_unique<TrpPreviewForm>(nullptr);
        window->ShowPages(&prepared->report, &prepared->store);
        const std::string label = std::to_string(c.removed.size()) + (c.allowEdit ? " editable" : " read-only");
        EXPECT_EQ(window->PageSettingsB->Visible(), c.pageSettings) << label;
        EXPECT_EQ(window->DesignerB->Visible(), c.designer) << label;
        EXPECT_EQ(window->DesignerB->Enabled(), c.designerEnabled) << label;
        EXPECT_EQ(window->Sep2->Visible(), c.separator) << label;
        EXPECT_TRUE(window->PageSettingsB->Enabled()) << label;
        // The window shows the prepared report by pointer, and the next round replaces that
        // report. Closing the window here keeps it from outliving the pages it displays.
        window.reset();
    }
}

// Three ways lead to an export: the toolbar's popup, the quick PDF button and the copy of the
// popup in the right-button menu. All must hand the chosen filter and the current page to the
// store.
TEST_F(PreviewCommands, TheExportMenuOffersTheRegisteredFiltersAndExportsTheCurrentPage) {
    NamedFilter text("Текст");
    QuickPdfFilter pdf("PDF");
    // Filters are registered before the window opens, since the menu is checked straight
    // afterwards. Their order here is the order of the menu items: the text filter is item 0 and
    // the PDF filter item 1.
    for (TObject* filter : std::initializer_list<TObject*>{&text, &pdf})
        static_cast<TrpExportFilterItem*>(rpFilterRegistry().Add())->Filter = filter;
    Open(3);
    ASSERT_TRUE(window->ExportB->Visible());
    ASSERT_EQ(window->ExportPopup->Items()->Count(), 2);
    EXPECT_EQ(window->ExportPopup->Items()->Items(0)->Caption(), "Текст...");
    EXPECT_EQ(window->ExportPopup->Items()->Items(1)->Caption(), "PDF...");
    // The tag equals the filter's place in the registry, counted from 0.
    EXPECT_EQ(window->ExportPopup->Items()->Items(1)->Tag(), 1);
    EXPECT_TRUE(window->PdfB->Visible()) << "a PDF filter gets the quick button";
    EXPECT_FALSE(window->EmailB->Visible());
    TMenuItem* mirrored = window->MirrorOf(window->ExportB);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(mirrored->Count(), 2) << "the right-button menu offers the filters too";

    // Leaves page 1, so that the 2 expected below shows the page in view was passed on, counted
    // from 1, and not merely the first page.
    window->NextB->Click();
    window->ExportPopup->Items()->Items(0)->Click();
    window->PdfB->Click();
    mirrored->Items(1)->Click();
    ASSERT_EQ(prepared->store.Exported.size(), 3u);
    EXPECT_EQ(prepared->store.Exported[0].Filter, &text);
    EXPECT_EQ(prepared->store.Exported[0].CurrentPage, 2);
    EXPECT_EQ(prepared->store.Exported[1].Filter, &pdf);
    EXPECT_EQ(prepared->store.Exported[2].Filter, &pdf);
    EXPECT_FALSE(Preview().Locked());

    // Nothing is exported while pages are being made.
    Preview().ProgressStart();
    EXPECT_FALSE(window->ExportB->Enabled());
    EXPECT_FALSE(mirrored->Enabled());
    // Calls the export directly, past the disabled button, to show that the preview itself refuses
    // while it is busy. The count below therefore stays at 3.
    Preview().Export(&text);
    Preview().ProgressStop();
    EXPECT_EQ(prepared->store.Exported.size(), 3u);
}

// Opens the window three times with the same filter registered: with the default buttons, with
// mail forbidden, and without quick buttons.
TEST_F(PreviewCommands, TheMailButtonShowsUnlessTheButtonsSayNoMail) {
    QuickMailFilter mail("E-mail");
    static_cast<TrpExportFilterItem*>(rpFilterRegistry().Add())->Filter = &mail;
    Open(1);
    ASSERT_TRUE(window->EmailB->Visible());
    window->EmailB->Click();
    ASSERT_EQ(prepared->store.Exported.size(), 1u);
    EXPECT_EQ(prepared->store.Exported[0].Filter, &mail);
    window.reset();

    TrpPreviewButtons buttons = TrpPreviewButtons::FromMask(TrpPreviewOptions::kDefaultButtons);
    // This flag works the other way round from its neighbours: including it takes a button away.
    buttons.Include(TrpPreviewButton::pbNoEmail);
    Open(1, buttons);
    EXPECT_FALSE(window->EmailB->Visible());
    EXPECT_EQ(window->EmailFilter, nullptr);
    EXPECT_TRUE(window->ExportB->Visible()) << "the filter stays in the export menu";
    window.reset();

    // Mail is allowed again, so the missing quick export flag is the only reason left for the
    // button to stay hidden.
    buttons.Exclude(TrpPreviewButton::pbNoEmail);
    buttons.Exclude(TrpPreviewButton::pbExportQuick);
    Open(1, buttons);
    EXPECT_FALSE(window->EmailB->Visible()) << "no quick buttons asked for";
}

// Relies on the registry being empty when a test starts. The print button's menu item is the
// control case: it shows that a null answer for export means a missing item and not a menu that
// was never filled.
TEST_F(PreviewCommands, WithoutFiltersThereIsNoExportButtonOrMenuItem) {
    Open(1);
    EXPECT_FALSE(window->ExportB->Visible());
    EXPECT_FALSE(window->PdfB->Visible());
    EXPECT_EQ(window->MirrorOf(window->ExportB), nullptr);
    EXPECT_NE(window->MirrorOf(window->PrintB), nullptr);
}

// The dialog is left on its first choice, which applies to the page in view. The second page is
// edited and the first one's margin is compared with the value read beforehand.
TEST_F(PreviewCommands, PageSettingsForThisPageChangeOnlyThisPage) {
    Open(2);
    window->NextB->Click();
    const double otherMargin = prepared->store.PageAt(0)->LeftMargin;
    std::vector<ModalStep> steps{FocusStep("MarginLeftE"), KeyStep(platform::VK_END)};
    // End followed by eight backspaces empties a field of up to eight characters; further
    // backspaces in an empty field do nothing. Without this the typed 3 would be added to the old
    // number.
    for (int i = 0; i < 8; ++i) steps.push_back(KeyStep(platform::VK_BACK));
    steps.push_back(TypeStep("3"));
    steps.push_back(KeyStep(platform::VK_RETURN));
    std::string caption;
    // The steps must be in place before the click, because the click does not return until the
    // dialog closes. The callback notes which dialog came up.
    AnswerWith(steps, [&](TCustomForm& dialog) { caption = dialog.Name(); });
    window->PageSettingsB->Click();
    Pump();
    EXPECT_EQ(caption, "rpPageSettingsForm");
    EXPECT_NEAR(prepared->store.PageAt(1)->LeftMargin, 30, 0.01) << "centimetres typed, millimetres kept";
    EXPECT_DOUBLE_EQ(prepared->store.PageAt(0)->LeftMargin, otherMargin);
    EXPECT_EQ(Preview().PageCount(), 2);
    EXPECT_FALSE(Preview().Locked());
    EXPECT_EQ(FirstRow(1), u"Страница 2, строка 1") << "the page keeps its contents";
}

// The window paints other pages while the dialog is up: with a cache of one
// page that drops the page the dialog changes, which must still be written.
TEST_F(PreviewCommands, PageSettingsKeepTheirPageWhileOtherPagesArePainted) {
    Open(2);
    prepared->report.PreviewOptions().PagesInCache = 1;
    window->NextB->Click();
    std::vector<ModalStep> steps{FocusStep("MarginLeftE"), KeyStep(platform::VK_END)};
    for (int i = 0; i < 8; ++i) steps.push_back(KeyStep(platform::VK_BACK));
    steps.push_back(TypeStep("3"));
    steps.push_back(KeyStep(platform::VK_RETURN));
    // While the dialog is open, the callback asks for page index 0, which takes the single cache
    // place from index 1, the page being changed.
    AnswerWith(steps, [&](TCustomForm&) { prepared->store.PageAt(0); });
    window->PageSettingsB->Click();
    Pump();
    EXPECT_NEAR(prepared->store.PageAt(1)->LeftMargin, 30, 0.01);
    EXPECT_EQ(FirstRow(1), u"Страница 2, строка 1");
}

TEST_F(PreviewCommands, PageSettingsCancelledChangeNothing) {
    Open(1);
    const double margin = prepared->store.PageAt(0)->TopMargin;
    // A new value is typed and then Escape is pressed, so the dialog has something to throw away.
    std::vector<ModalStep> steps{FocusStep("MarginTopE"), TypeStep("9"), KeyStep(platform::VK_ESCAPE)};
    AnswerWith(steps);
    window->PageSettingsB->Click();
    Pump();
    // Compared as exactly as doubles allow: a cancelled dialog must not even write the old margin
    // back through its conversion to centimetres.
    EXPECT_DOUBLE_EQ(prepared->store.PageAt(0)->TopMargin, margin);
}

// Ten rows of 30 pixels on one page 300 pixels high: a top margin of 1 cm
// leaves room for eight, so the rows take two pages once prepared again.
TEST_F(PreviewCommands, PageSettingsForAllPagesPrepareTheReportAgain) {
    // A live report is needed here, because applying the settings to all pages runs the
    // preparation again from the template and its data. Ten rows of 30 pixels fill the 300
    // exactly. One centimetre is about 38 pixels at 96 dots per inch, which leaves 262, and 262 /
    // 30 gives 8 whole rows, with 2 for the next page.
    engine_fixture::Fixture report(300);
    TrpUserDataSet* rows = report.Data("Rows", 10);
    report.fields["No"] = {rows, [](int rec) { return Variant(rec + 1); }};
    auto* band = report.AddBand<TrpMasterData>("Row", 0, 30);
    band->SetDataSet(rows);
    report.Memo(band, "No", u"[No]");
    report.report.PreviewOptions().Maximized = false;
    report.report.PreviewOptions().Modal = false;
    ASSERT_TRUE(report.report.PreparePages());
    ASSERT_EQ(report.report.PreviewPages()->PageCount(), 1);
    window = std::make_unique<TrpPreviewForm>(nullptr);
    window->ShowPages(&report.report, report.report.PreviewPages());
    // Connects the report to the window's preview, so that the pages made by the second run show
    // up there.
    report.report.SetPreview(window->Preview());
    window->Show();
    Pump();

    // The choice for all pages is clicked first; the rest is typed as in the test for a single
    // page.
    std::vector<ModalStep> steps{ClickStep("ApplyToAllRB"), FocusStep("MarginTopE"), KeyStep(platform::VK_END)};
    for (int i = 0; i < 8; ++i) steps.push_back(KeyStep(platform::VK_BACK));
    steps.push_back(TypeStep("1"));
    steps.push_back(KeyStep(platform::VK_RETURN));
    AnswerWith(steps);
    window->PageSettingsB->Click();
    Pump();
    // The template is read back after each preparation: its page is looked up anew.
    auto* page = dynamic_cast<TrpReportPage*>(report.report.FindObject("Page1"));
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->TopMargin, 10, 0.01) << "the template's page took the margin";
    EXPECT_EQ(Preview().PageCount(), 2);
    EXPECT_EQ(Preview().PageArea()->PageList().Count(), 2) << "the preview shows the pages made again";
    // The report outlives the window in this test, so it must let go of the preview before the
    // window is destroyed.
    report.report.SetPreview(nullptr);
    window.reset();
}

// The group's condition is the row number, which differs in each record, so each of the ten rows
// opens a group of its own. A header of 20 and a row of 30 make 50 pixels a group, 500 in all,
// more than one page of 300.
TEST_F(PreviewCommands, TheDrillDownItemsOpenOrCloseEveryGroupAndPrepareAgain) {
    engine_fixture::Fixture report(300);
    TrpUserDataSet* rows = report.Data("Rows", 10);
    report.fields["No"] = {rows, [](int rec) { return Variant(rec + 1); }};
    auto* group = report.AddBand<TrpGroupHeader>("Group", 0, 20);
    group->SetCondition("No");
    auto* band = report.AddBand<TrpMasterData>("Row", 40, 30);
    band->SetDataSet(rows);
    report.Memo(band, "No", u"[No]");
    report.report.PreviewOptions().Maximized = false;
    report.report.PreparePages();
    window = std::make_unique<TrpPreviewForm>(nullptr);
    window->ShowPages(&report.report, report.report.PreviewPages());
    report.report.SetPreview(window->Preview());
    window->Show();
    Pump();
    // The page count with all groups printed in full, kept to compare with the run after
    // expanding.
    const int pages = Preview().PageCount();
    ASSERT_GT(pages, 1);
    EXPECT_FALSE(window->CollapseMI->Visible()) << "no drill-down group, no items";

    // A preparation reads the template back: the group is looked up anew after each.
    auto theGroup = [&] { return dynamic_cast<TrpGroupHeader*>(report.report.FindObject("Group")); };
    group = theGroup();
    ASSERT_NE(group, nullptr);
    group->DrillDown = true;
    // The flag was set on the template directly, which the window does not notice by itself; this
    // call makes it decide again which items to show.
    window->EnableButtons();
    for (TMenuItem* item : {window->CollapseMI, window->ExpandMI, window->N1}) EXPECT_TRUE(item->Visible());
    Preview().ProgressStart();
    EXPECT_FALSE(window->CollapseMI->Visible()) << "not while pages are being made";
    Preview().ProgressStop();
    ASSERT_TRUE(window->ExpandMI->Visible());

    // Plants an entry, so that the count of 0 below shows the command emptied the state and did
    // not just find it empty.
    report.report.DrillState().Add("Group1");
    window->ExpandMI->Click();

    EXPECT_TRUE(theGroup()->ExpandDrillDown);
    EXPECT_EQ(report.report.DrillState().Count(), 0);
    EXPECT_EQ(Preview().PageCount(), pages) << "the pages were made again";
    EXPECT_FALSE(Preview().Locked());

    Preview().SetZoom(3);  // taller than the window: the pages scroll
    Preview().SetPageNo(2);
    // Makes sure the view really is scrolled down; otherwise the check for 0 after collapsing
    // would prove nothing.
    ASSERT_GT(Preview().PageArea()->ScrollY(), 0);
    window->CollapseMI->Click();
    EXPECT_FALSE(theGroup()->ExpandDrillDown);
    EXPECT_EQ(Preview().PageNo(), 1);
    EXPECT_EQ(Preview().PageArea()->ScrollY(), 0) << "at the top of page 1";
    report.report.SetPreview(nullptr);
    window.reset();
}

// Starting a preparation empties the preview (page 0); preparing again
// after that shows the new pages from page 1, laid out.
TEST_F(PreviewCommands, PreparingAgainAfterTheStoreWasEmptiedShowsPageOne) {
    // A page of 100 pixels takes three rows of 30, so five rows need two pages. The preview sits
    // directly on the test's form, without the preview window around it.
    engine_fixture::Fixture report(100);
    TrpUserDataSet* rows = report.Data("Rows", 5);
    report.fields["No"] = {rows, [](int rec) { return Variant(rec + 1); }};
    auto* band = report.AddBand<TrpMasterData>("Row", 0, 30);
    band->SetDataSet(rows);
    report.Memo(band, "No", u"[No]");
    auto* preview = Add<TrpPreview>(0, 0, 380, 260);
    ShowForm();
    report.report.SetPreview(preview);
    ASSERT_TRUE(report.report.PreparePages());
    const int pages = preview->PageCount();
    ASSERT_GT(pages, 1);
    // Starting and stopping with no page made in between leaves the preview empty, at page 0,
    // which is the state the new run has to recover from.
    preview->ProgressStart();
    preview->ProgressStop();
    ASSERT_EQ(preview->PageNo(), 0);
    preview->Reprepare();
    EXPECT_EQ(preview->PageCount(), pages);
    EXPECT_EQ(preview->PageNo(), 1);
    // The page count comes from the store, while this list belongs to the page area; both must
    // agree for the pages to be laid out.
    EXPECT_EQ(preview->PageArea()->PageList().Count(), pages);
    report.report.SetPreview(nullptr);
}

// No designer hook is set, so the click has nobody to call: the page and the page count stay as
// they were, and the preview must not be left locked.
TEST_F(PreviewCommands, WithoutADesignerEditingChangesNothing) {
    Open(2);
    window->DesignerB->Click();
    EXPECT_EQ(FirstRow(0), u"Страница 1, строка 1");
    EXPECT_EQ(Preview().PageCount(), 2);
    EXPECT_FALSE(Preview().Locked());
}

TEST_F(PreviewCommands, ADesignersChangeReplacesTheCurrentPage) {
    Open(2);
    window->NextB->Click();
    // Where each row's text stood on the sheet before editing.
    std::set<std::pair<double, double>> placed;
    // Positions go into a set, so the order of the objects does not matter. The rows stand 20
    // pixels apart, and the size check below makes sure that no two of them fell together.
    for (TrpComponent* object : prepared->store.PageAt(1)->AllObjects())
        if (dynamic_cast<TrpMemoView*>(object)) placed.insert({object->AbsLeft(), object->AbsTop()});
    ASSERT_EQ(placed.size(), 3u);
    std::set<std::pair<double, double>> seen;
    bool onlyLooseObjects = true;
    // The hook receives a report holding a copy of the page and answers whether it was changed.
    // The objects hang directly on that page, so their Left and Top can be compared with the
    // absolute positions collected above.
    rpPreviewDesigner().EditPreparedPage = [&](TrpReport& copy) {
        auto* page = dynamic_cast<TrpReportPage*>(copy.Objects().at(0));
        for (TrpComponent* object : page->Objects()) {
            if (dynamic_cast<TrpBand*>(object)) onlyLooseObjects = false;
            if (auto* memo = dynamic_cast<TrpMemoView*>(object)) {
                seen.insert({memo->Left(), memo->Top()});
                memo->Memo()->SetText(u"Правка");
            }
        }
        // True means the copy was changed, and it then takes the place of the current page, index
        // 1.
        return true;
    };
    window->DesignerB->Click();
    EXPECT_TRUE(onlyLooseObjects) << "the designer sees no bands";
    EXPECT_EQ(seen, placed) << "each object where it stood on the sheet";
    EXPECT_EQ(FirstRow(1), u"Правка");
    EXPECT_EQ(FirstRow(0), u"Страница 1, строка 1");
    EXPECT_FALSE(Preview().Locked());

    // A designer answering "unchanged", or failing, leaves the page.
    rpPreviewDesigner().EditPreparedPage = [](TrpReport&) { return false; };
    window->DesignerB->Click();
    // The return type is spelled out because a lambda that only throws would otherwise return
    // void.
    rpPreviewDesigner().EditPreparedPage = [](TrpReport&) -> bool { throw Exception("сбой"); };
    window->DesignerB->Click();
    // The earlier edit is still there after both attempts: neither the answer "unchanged" nor the
    // exception, which must not escape from the click, touched the page.
    EXPECT_EQ(FirstRow(1), u"Правка");
}

// A left click edits the prepared page; the right button offers a hidden menu whose item opens the
// template's pages instead. The hook notes the names of the pages it is given.
TEST_F(PreviewCommands, TheDesignButtonsRightButtonShowsTheTemplate) {
    Open(1);
    std::vector<std::string> shown;
    rpPreviewDesigner().OpenDesigner = [&](const std::vector<TrpReportPage*>& pages) {
        for (TrpReportPage* page : pages) shown.push_back(page->Name());
    };
    int popups = 0;
    window->HiddenMenu->OnPopup = [&](TObject*) { ++popups; };
    // The press pops the menu up; the keys choose its one item.
    TPoint p = window->DesignerB->ClientToScreen({4, 4});
    // The press and the two keys are queued together and then pumped once, so the keys are already
    // waiting when the menu opens. The release comes only after the choice is made.
    platform::testing::MoveMouse(p.X, p.Y);
    platform::testing::PressMouse(1);
    QueueKey(platform::VK_DOWN);
    QueueKey(platform::VK_RETURN);
    Pump();
    platform::testing::ReleaseMouse(1);
    QueueKey(platform::VK_ESCAPE);  // the window's own menu, should the release bring it up
    Pump();
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(shown, std::vector<std::string>{"Page1"});
    EXPECT_EQ(window->HiddenMenu->Items()->Items(0)->Caption(), "Show template");
}

// An outline of two chapters with a section each.
void FillOutline(TrpCustomOutline& outline) {
    for (const char* chapter : {"Глава 1", "Глава 2"}) {
        // An added item becomes the parent of the next one, which is how the section lands under
        // its chapter. Going back to the root first keeps the second chapter from ending up
        // beneath the first one's section.
        outline.LevelRoot();
        outline.AddItem(chapter, 0);
        outline.AddItem(std::string(chapter) + ", часть 1", 0);
    }
}

TEST_F(PreviewCommands, TheOutlinesMenuClosesAndOpensEveryNode) {
    Open(2);
    FillOutline(*prepared->store.Outline());
    Preview().RebuildOutline();
    Preview().SetOutlineVisible(true);
    Pump();
    TTreeView& tree = *Preview().OutlineTree();
    ASSERT_EQ(tree.PopupMenu(), Preview().OutlineMenu());
    ASSERT_EQ(Preview().OutlineMenu()->Items()->Count(), 2);
    EXPECT_EQ(Preview().OutlineMenu()->Items()->Items(0)->Caption(), "Collapse all");
    EXPECT_EQ(Preview().OutlineMenu()->Items()->Items(0)->ImageIndex(), 13);
    EXPECT_EQ(Preview().OutlineMenu()->Items()->Items(1)->Caption(), "Expand all");
    // Counts open nodes on the top level only, which is enough here: the sections below have no
    // children to show. Two chapters give 2 when open and 0 when closed.
    auto expanded = [&] {
        int open = 0;
        for (TTreeNode* n = tree.Items().GetFirstNode(); n; n = n->GetNextSibling()) open += n->Expanded();
        return open;
    };
    ASSERT_TRUE(prepared->report.PreviewOptions().OutlineExpand);
    ASSERT_EQ(expanded(), 2) << "the report's options open the outline";

    // Closing comes first, because the outline starts out open and expanding it would otherwise
    // change nothing.
    struct Step {
        platform::UINT down;  // Down pressed this often picks the item
        int expanded;
    } steps[] = {{1, 0}, {2, 2}};
    for (const Step& s : steps) {
        RightClick(&tree);
        for (platform::UINT i = 0; i < s.down; ++i) QueueKey(platform::VK_DOWN);
        QueueKey(platform::VK_RETURN);
        Pump();
        EXPECT_EQ(expanded(), s.expanded);
        EXPECT_TRUE(Preview().PageArea()->Focused()) << "the pages take the keys afterwards";
    }
}

TEST_F(PreviewCommands, AClickOnAnOutlineNodeGoesToItsPageEvenWhenSelectedAndFocusesThePreview) {
    Open(3);
    TrpCustomOutline& outline = *prepared->store.Outline();
    for (int page : {0, 2}) {
        // An outline item remembers the store's current page at the moment it is added. The second
        // item is made on index 2, so clicking it must lead to PageNo 3.
        prepared->store.SetCurrentPage(page);
        outline.LevelRoot();
        outline.AddItem("Глава " + std::to_string(page + 1), 0);
    }
    Preview().RebuildOutline();
    Preview().SetOutlineVisible(true);
    Pump();
    TTreeView& tree = *Preview().OutlineTree();
    TTreeNode* last = tree.Items().GetFirstNode()->GetNextSibling();
    ASSERT_NE(last, nullptr);
    const auto clickOn = [&](TTreeNode* node) {
        // Asks for the rectangle of the label alone, so the click lands two pixels inside the text
        // and not on the expand button beside it.
        TRect label = tree.DisplayRect(node, true);
        TPoint p = tree.ClientToScreen({label.Left + 2, (label.Top + label.Bottom) / 2});
        platform::testing::MoveMouse(p.X, p.Y);
        platform::testing::PressMouse(0);
        platform::testing::ReleaseMouse(0);
        Pump();
    };
    clickOn(last);
    EXPECT_EQ(Preview().PageNo(), 3);
    EXPECT_TRUE(Preview().Focused()) << "the keys go to the pages after a click";
    // Moves the pages away while the tree keeps its selection. The second click then changes no
    // selection, so the click itself has to bring page 3 back.
    Preview().SetPageNo(1);
    clickOn(last);
    EXPECT_EQ(Preview().PageNo(), 3) << "the node already selected";
    EXPECT_TRUE(Preview().Focused());
}

TEST_F(PreviewCommands, ClosingTheOutlineMovesNoPage) {
    Open(3);
    FillOutline(*prepared->store.Outline());
    Preview().RebuildOutline();
    Preview().SetOutlineVisible(true);
    Preview().ExpandOutline();
    TTreeNode* section = Preview().OutlineTree()->Items().GetFirstNode()->GetFirstChild();
    ASSERT_NE(section, nullptr);
    // The selected section is one that collapsing hides. Should the tree then select its chapter,
    // that change must not be taken for a request to go to the chapter's page.
    Preview().OutlineTree()->SetSelected(section);
    // Set after the selection, so that whatever selecting a node does to the page is over before
    // collapsing is tested.
    Preview().SetPageNo(3);
    Preview().CollapseOutline();
    EXPECT_EQ(Preview().PageNo(), 3);
}

TEST_F(PreviewCommands, DraggingTheSplitterWidensTheOutlineAndNarrowsThePages) {
    Open(2);
    Preview().SetOutlineVisible(true);
    Pump();
    TSplitter& splitter = *Preview().Splitter();
    ASSERT_TRUE(splitter.Visible());
    EXPECT_EQ(splitter.Left(), Preview().OutlineWidth());
    // Fitted to the page width, the zoom follows the page area's width.
    Preview().SetZoomMode(TrpZoomMode::zmPageWidth);
    const int pagesWidth = Preview().PageArea()->Width();
    const double zoom = Preview().Zoom();
    // One pixel inside the splitter's left edge. The drag below goes 60 pixels to the right, and
    // the outline must gain exactly what the page area loses.
    TPoint start = Preview().ClientToScreen({splitter.Left() + 1, 100});
    platform::testing::MoveMouse(start.X, start.Y);
    platform::testing::PressMouse(0);
    // The press is handled before the mouse moves, so the splitter has begun its drag by the time
    // the new position arrives.
    Pump();
    platform::testing::MoveMouse(start.X + 60, start.Y);
    Pump();
    platform::testing::ReleaseMouse(0);
    Pump();
    EXPECT_EQ(Preview().OutlineWidth(), TrpPreviewOptions::kDefaultOutlineWidth + 60);
    EXPECT_EQ(Preview().ThumbnailStrip()->Width(), Preview().OutlineWidth()) << "the thumbnails share the width";
    EXPECT_EQ(Preview().PageArea()->Width(), pagesWidth - 60);
    EXPECT_LT(Preview().Zoom(), zoom) << "the pages are laid out again";
}

TEST_F(PreviewCommands, F1OpensTheHelpFileOrSaysItIsMissing) {
    std::vector<std::string> opened;
    // The launcher is replaced by one that only notes the address, so no outside program starts.
    // The former one is kept and put back near the end of the test.
    TrpUrlLauncher previous = rpSetUrlLauncher([&](const std::string& url) { opened.push_back(url); });
    const std::string helpFile = rpProgramFolder() + rpResourceManager().HelpFile();
    // Begins without a help file, whatever was there before; removing a file that does not exist
    // is not an error.
    std::filesystem::remove(helpFile);
    Open(1);
    Key(platform::VK_F1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Файл справки не найден:\n" + helpFile);
    EXPECT_TRUE(opened.empty());
    messages.clear();

    // The unnamed stream closes at the end of this statement, so the file is on disk before the
    // key is pressed.
    std::ofstream(helpFile) << "help";
    Key(platform::VK_F1);
    std::filesystem::remove(helpFile);
    rpSetUrlLauncher(std::move(previous));
    EXPECT_TRUE(messages.empty());
    // One entry in all: the first press, without the file, gave a message and launched nothing.
    EXPECT_EQ(opened, std::vector<std::string>{helpFile});
}

}  // namespace
