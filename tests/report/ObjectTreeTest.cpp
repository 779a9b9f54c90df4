/*
 * Checks the tree a report keeps of its pages, bands and views: who owns and holds whom, how
 * objects are named and found, and how fonts, positions and alignment follow from the parent. Most
 * tests build a fresh Tree, change it through a setter, a delete or Clear, and then ask the report
 * or a page what it finds. Later tests leave the Tree out and use loose objects or a report of
 * their own, for layout, for the text written about differences from a template, and for locking
 * while a template is read. Expected strings and orders are exact, so a change in spacing,
 * property order or tie-breaking shows up here.
 */
#include "report/bands/DataBand.h"
#include "report/library/ReportLibrary.h"
#include "report/objects/LineView.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/objects/ShapeView.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/PublishedProperties.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The report is a member and comes first, because the initialisers below pass its address and run
// in the order of declaration. The raw pointers are not freed here: the report owns the objects,
// so a test may delete one itself and leave the rest to the report. No object is called Memo2, a
// gap the numbering tests count on.
struct Tree {
    TrpReport report{nullptr};
    TrpReportPage* page1 = new TrpReportPage(&report);
    TrpReportPage* page2 = new TrpReportPage(&report);
    TrpMemoView* memo1 = new TrpMemoView(page1);
    TrpMemoView* memo3 = new TrpMemoView(page2);
    TrpShapeView* shape = new TrpShapeView(page1);

    Tree() {
        page1->SetName("Page1");
        page2->SetName("Page2");
        memo1->SetName("Memo1");
        memo3->SetName("Memo3");
        shape->SetName("Shape1");
    }
};

TEST(ObjectTreeTest, ObjectsAreOwnedByTheReportAndChildrenOfTheirParent) {
    Tree t;
    EXPECT_EQ(t.memo1->Owner(), &t.report);
    EXPECT_EQ(t.memo1->Parent(), t.page1);
    EXPECT_EQ(t.memo1->Report(), &t.report);
    EXPECT_EQ(t.memo1->Page(), t.page1);
    EXPECT_EQ(t.page1->Objects(), (std::vector<TrpComponent*>{t.memo1, t.shape}));
    // The list goes depth first, each page followed by its views, and not in the order of
    // creation, in which page2 came before memo1.
    EXPECT_EQ(t.report.AllObjects(),
              (std::vector<TrpComponent*>{t.page1, t.memo1, t.shape, t.page2, t.memo3}));
    // A new parent takes the object at the end of its list, so the shape lands behind memo3.
    t.shape->SetParent(t.page2);
    EXPECT_EQ(t.page1->Objects().size(), 1u);
    EXPECT_EQ(t.page2->Objects().back(), t.shape);
    // Deleting an object directly must take it out of both its parent's list and its owner's, or
    // they would keep a dangling pointer.
    delete t.memo3;
    EXPECT_EQ(t.page2->Objects(), (std::vector<TrpComponent*>{t.shape}));
    EXPECT_EQ(t.report.FindComponent("Memo3"), nullptr);
}

TEST(ObjectTreeTest, FindObjectIgnoresCaseAndSearchesBelowOnly) {
    Tree t;
    // A search from the report reaches through the pages; one from page1 must not see memo3, which
    // lies on page2.
    EXPECT_EQ(t.report.FindObject("MEMO3"), t.memo3);
    EXPECT_EQ(t.page1->FindObject("Memo3"), nullptr);
    EXPECT_EQ(t.page1->FindObject("memo1"), t.memo1);
    EXPECT_EQ(t.report.FindObject(""), nullptr);
    auto* unnamed = new TrpLineView(t.page2);
    EXPECT_EQ(t.report.FindObject(""), unnamed);
}

TEST(ObjectTreeTest, RenamingKeepsNamesUniqueInTheReport) {
    Tree t;
    // A name that differs from the object's own only in case is no clash, so nothing is thrown,
    // yet the old spelling stays.
    t.memo1->SetName("memo1");
    EXPECT_EQ(t.memo1->Name(), "Memo1");
    EXPECT_THROW(t.memo1->SetName("Memo3"), Exception);
    EXPECT_EQ(t.memo1->Name(), "Memo1");
    t.memo1->SetFromAncestor(true);
    // The message is checked as well as the throw, hence the try block. "Other" is free, so only
    // the ancestor mark can be the reason for the refusal.
    try {
        t.memo1->SetName("Other");
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Нельзя переименовать Memo1: объект введён в отчёте-предке");
    }
}

TEST(ObjectTreeTest, UniqueNamesTakeTheFirstFreeNumber) {
    Tree t;
    auto* memo = new TrpMemoView(t.page1);
    // Memo1 and Memo3 are taken, so the first gap is 2. Numbers are counted per base name, which
    // is why the line below starts at 1.
    memo->GiveUniqueName();
    EXPECT_EQ(memo->Name(), "Memo2");
    auto* line = new TrpLineView(t.page1);
    line->GiveUniqueName();
    EXPECT_EQ(line->Name(), "Line1");
    EXPECT_EQ(t.page1->BaseName(), "Page");
    EXPECT_EQ(t.page1->Objects().front()->BaseName(), "Memo");
}

// Names are looked up in an index the objects keep; it must follow every
// way an object's name or place changes.
TEST(ObjectTreeTest, FindingByNameFollowsRenamesMovesAndFreeing) {
    Tree t;
    t.memo1->SetName("Renamed");
    EXPECT_EQ(t.report.FindObject("Memo1"), nullptr);
    EXPECT_EQ(t.report.FindObject("renamed"), t.memo1);
    // The name is refused for its form and not as a duplicate. The index entry for the old name
    // must survive the throw.
    EXPECT_THROW(t.memo3->SetName("1 bad"), Exception);
    EXPECT_EQ(t.report.FindObject("Memo3"), t.memo3) << "a refused name keeps the old one findable";

    // A subtree moving to another report takes its names with it.
    TrpReport other(nullptr);
    auto* otherPage = new TrpReportPage(&other);
    t.page2->SetParent(otherPage);
    EXPECT_EQ(t.report.FindObject("Memo3"), nullptr);
    EXPECT_EQ(t.report.FindObject("Page2"), nullptr);
    EXPECT_EQ(other.FindObject("Memo3"), t.memo3);
    EXPECT_EQ(otherPage->FindObject("memo3"), t.memo3);
    // The page now hangs below another page, so memo3 is two levels under page1 and must still be
    // found from there.
    t.page2->SetParent(t.page1);
    EXPECT_EQ(t.page1->FindObject("Memo3"), t.memo3);
    EXPECT_EQ(other.FindObject("Memo3"), nullptr);

    delete t.shape;
    EXPECT_EQ(t.report.FindObject("Shape1"), nullptr);
    // The name of the freed shape must be free for a new object, and the lookup must give the new
    // one, not the old pointer.
    auto* shape = new TrpShapeView(t.page1);
    shape->SetName("Shape1");
    EXPECT_EQ(t.report.FindObject("Shape1"), shape);
    // Page2 became a child of page1 above, so this frees it and memo3 too. The pointers to them
    // dangle from here on; only names are looked up.
    t.page1->Clear();
    EXPECT_EQ(t.report.FindObject("Memo3"), nullptr);
    EXPECT_EQ(t.report.FindObject("Page1"), t.page1);
}

TEST(ObjectTreeTest, ANameBroughtTwiceIsFoundFirstInTreeOrder) {
    Tree t;
    // Built outside any report, so nothing refuses the second Memo1.
    TrpReportPage loose(nullptr);
    auto* twin = new TrpMemoView(&loose);
    twin->SetName("Memo1");
    auto* before = new TrpReportPage(&t.report);
    // Puts the new page ahead of page1, so the twin comes before memo1 in the tree although it
    // joined the report later.
    before->SetIndexInParent(0);
    // Moving in does not refuse a duplicate as SetName does, so the index has to cope with two
    // objects under one name.
    twin->SetParent(before);
    EXPECT_EQ(t.report.FindObject("MEMO1"), twin);
    // A search below page1 must pass over the twin, which comes first in the report but lies
    // outside this page.
    EXPECT_EQ(t.page1->FindObject("Memo1"), t.memo1);
    // With the first holder gone, the second must turn up again; an index that kept one object per
    // name would have lost it.
    delete twin;
    EXPECT_EQ(t.report.FindObject("Memo1"), t.memo1);
}

TEST(ObjectTreeTest, UniqueNamesTakeANumberFreedAgain) {
    Tree t;
    std::vector<TrpMemoView*> memos;
    // Memo1 and Memo3 exist already, so the five get the numbers 2, 4, 5, 6 and 7.
    for (int i = 0; i < 5; ++i) {
        memos.push_back(new TrpMemoView(t.page1));
        memos.back()->GiveUniqueName();
    }
    EXPECT_EQ(memos.back()->Name(), "Memo7");
    delete memos[0];  // Memo2
    memos[2]->SetName("Other");  // Memo5
    // Deleting freed 2 and renaming freed 5. The lowest gap goes first, so any remembered starting
    // point must move back when a name is given up.
    auto* again = new TrpMemoView(t.page1);
    again->GiveUniqueName();
    EXPECT_EQ(again->Name(), "Memo2");
    auto* next = new TrpMemoView(t.page1);
    next->GiveUniqueName();
    EXPECT_EQ(next->Name(), "Memo5");
}

TEST(ObjectTreeTest, AncestorObjectsKeptByClearStayFindable) {
    Tree t;
    // The mark makes Clear spare memo1 while the unmarked shape beside it is freed. The spared
    // object must keep its index entry.
    t.memo1->SetComponentStateItem(TComponentStateItem::csAncestor, true);
    t.page1->Clear();
    EXPECT_EQ(t.report.FindObject("Memo1"), t.memo1);
    EXPECT_EQ(t.report.FindObject("Shape1"), nullptr);
    t.report.Clear();
    EXPECT_EQ(t.report.FindObject("Memo3"), nullptr);
}

// Report objects are not told of every object the report gains or loses;
// the ones they refer to still tell them when they go.
TEST(ObjectTreeTest, AReferenceIsDroppedWhenItsObjectIsFreedOrLeavesTheReport) {
    Tree t;
    auto* next = new TrpMemoView(t.page1);
    t.memo1->SetFlowTo(next);
    TComponent elsewhere(nullptr);
    // Changing the owner takes the object out of the report without freeing it, and memo1 must let
    // go of it all the same.
    elsewhere.InsertComponent(next);
    EXPECT_EQ(t.memo1->FlowTo(), nullptr);
    t.report.InsertComponent(next);
    // Coming back to the report does not restore the dropped reference, so it is set again before
    // the case of freeing is tried.
    t.memo1->SetFlowTo(next);
    delete next;
    EXPECT_EQ(t.memo1->FlowTo(), nullptr);
}

TEST(ObjectTreeTest, FontChangesSpreadToChildrenThatFollowTheirParent) {
    Tree t;
    EXPECT_EQ(t.memo1->Font()->Name(), "Arial");
    EXPECT_EQ(t.memo1->Font()->Size(), 10);
    TFont own;
    own.SetName("Courier New");
    t.shape->SetFont(&own);
    EXPECT_FALSE(t.shape->ParentFont());
    // The font is changed in place, not through SetFont. The page must notice this, stop following
    // its own parent and pass the colour on to memo1, but not to the shape, which has its own
    // font.
    t.page1->Font()->SetColor(255);
    EXPECT_FALSE(t.page1->ParentFont());
    EXPECT_EQ(t.memo1->Font()->Color(), 255);
    EXPECT_TRUE(t.memo1->ParentFont());
    EXPECT_NE(t.shape->Font()->Color(), 255);
    // The change goes down only: page2 and its memo still follow the report.
    EXPECT_EQ(t.memo3->Font()->Color(), 0);
}

TEST(ObjectTreeTest, AFontGivenEqualToTheFollowedOneIsKeptWhenTheParentsChanges) {
    Tree t;
    ASSERT_TRUE(t.memo1->ParentFont());
    TFont same;
    same.Assign(t.memo1->Font());
    // Being given a font ends the following even when its values are equal. Comparing the values
    // to decide would leave memo1 changing with the page.
    t.memo1->SetFont(&same);
    EXPECT_FALSE(t.memo1->ParentFont());
    t.memo1->Parent()->Font()->SetColor(255);
    EXPECT_NE(t.memo1->Font()->Color(), 255);
}

TEST(ObjectTreeTest, AbsolutePositionsAddTheParents) {
    Tree t;
    t.page1->SetTop(3);
    auto* inner = new TrpShapeView(t.shape);
    t.shape->SetBounds(10, 20, 100, 50);
    inner->SetBounds(1, 2, 5, 5);
    // Page 3, shape 20 and inner 2 make 25; from the left it is 0 + 10 + 1 = 11. The right and
    // bottom edges add the inner size of 5 to these.
    EXPECT_DOUBLE_EQ(inner->AbsTop(), 25);
    EXPECT_DOUBLE_EQ(inner->AbsLeft(), 11);
    auto bounds = inner->AbsoluteBounds();
    EXPECT_DOUBLE_EQ(bounds.right, 16);
    EXPECT_DOUBLE_EQ(bounds.bottom, 30);
}

TEST(ObjectTreeTest, PositionsOnADialogPageStartAtItsWindow) {
    Tree t;
    auto* dialog = new TrpDialogPage(&t.report);
    dialog->SetBounds(200, 150, 300, 200);
    auto* shape = new TrpShapeView(dialog);
    shape->SetBounds(10, 20, 30, 40);
    auto* inner = new TrpShapeView(shape);
    inner->SetBounds(1, 2, 5, 5);
    // The dialog's own 200 and 150 are left out, unlike the Top of a report page in the test
    // above: inner is at 10 + 1 and 20 + 2.
    EXPECT_DOUBLE_EQ(shape->AbsLeft(), 10);
    EXPECT_DOUBLE_EQ(shape->AbsTop(), 20);
    EXPECT_DOUBLE_EQ(inner->AbsLeft(), 11);
    EXPECT_DOUBLE_EQ(inner->AbsTop(), 22);
}

TEST(ObjectTreeTest, RestrictionsHoldOnlyForDesignedObjects) {
    TrpShapeView shape(nullptr);
    shape.SetRestrictions({TrpRestriction::rfDontMove});
    shape.SetLeft(5);
    EXPECT_DOUBLE_EQ(shape.Left(), 5);
    shape.SetDesigning(true);
    shape.SetLeft(9);
    // Only moving is restricted, so the width still changes while the new Left is silently
    // ignored.
    shape.SetWidth(9);
    EXPECT_DOUBLE_EQ(shape.Left(), 5);
    EXPECT_DOUBLE_EQ(shape.Width(), 9);
}

// A designer's tool makes an object with its entry's flags: the shape's kind,
// or a line's slant and arrows.
TEST(ObjectTreeTest, ObjectsMadeForADesignerReadTheirToolFlags) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    struct Line {
        std::uint16_t flags;
        bool diagonal, arrowStart, arrowEnd;
    };
    // The flags are plain numbers and not bits to combine: 2 sets the end arrow, 3 only the start
    // arrow, and 4 both.
    for (const Line& c : {Line{0, false, false, false}, Line{1, true, false, false}, Line{2, true, false, true},
                          Line{3, true, true, false}, Line{4, true, true, true}}) {
        auto* line = dynamic_cast<TrpLineView*>(TrpComponent::CreateForDesign(TrpLineView::StaticClass(), page, c.flags));
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->IsDesigning());
        EXPECT_EQ(line->Parent(), page);
        EXPECT_EQ((std::vector<bool>{line->Diagonal(), line->ArrowStart(), line->ArrowEnd()}),
                  (std::vector<bool>{c.diagonal, c.arrowStart, c.arrowEnd}))
            << "flags " << c.flags;
    }
    struct Shape {
        std::uint16_t flags;
        TrpShapeKind kind;
    };
    // 7 lies past the kinds tried before it and falls back to the rectangle instead of failing.
    for (const Shape& c : {Shape{0, TrpShapeKind::skRectangle}, Shape{2, TrpShapeKind::skEllipse},
                           Shape{6, TrpShapeKind::skDiagonal2}, Shape{7, TrpShapeKind::skRectangle}}) {
        auto* shape = dynamic_cast<TrpShapeView*>(TrpComponent::CreateForDesign(TrpShapeView::StaticClass(), page, c.flags));
        ASSERT_NE(shape, nullptr);
        EXPECT_TRUE(shape->IsDesigning());
        EXPECT_EQ(shape->Shape(), c.kind) << "flags " << c.flags;
    }
    // A memo is made whatever the flag; 3 must not hinder it.
    auto* memo = TrpComponent::CreateForDesign(TrpMemoView::StaticClass(), page, 3);
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->IsDesigning());
    EXPECT_EQ(TrpComponent::CreateForDesign(TComponent::StaticClass(), page, 0), nullptr) << "no report object";
}

TEST(ObjectTreeTest, PrintEndGivesBackTheBounds) {
    TrpMemoView memo(nullptr);
    memo.SetBounds(1, 2, 3, 4);
    memo.PrintStart();
    memo.SetBounds(9, 9, 9, 9);
    memo.PrintEnd();
    EXPECT_DOUBLE_EQ(memo.Left(), 1);
    EXPECT_DOUBLE_EQ(memo.Height(), 4);
}

TEST(ObjectTreeTest, ClearFreesChildrenButKeepsThoseOfAnAncestor) {
    Tree t;
    t.shape->SetComponentStateItem(TComponentStateItem::csAncestor, true);
    auto* inner = new TrpShapeView(t.shape);
    (void)inner;
    // Clear goes into the child it keeps: the shape stays for its ancestor mark, while the
    // unmarked inner shape is freed and its pointer dangles.
    t.page1->Clear();
    EXPECT_EQ(t.page1->Objects(), (std::vector<TrpComponent*>{t.shape}));
    EXPECT_TRUE(t.shape->Objects().empty());
}

TEST(ObjectTreeTest, ArrangeLinesUpViewsByTheirAlign) {
    TrpDataPage page(nullptr);
    page.SetWidth(200);
    page.SetHeight(100);
    auto make = [&](double left, double top, double width, double height, TrpAlign align) {
        auto* v = new TrpShapeView(&page);
        v->SetBounds(left, top, width, height);
        v->SetAlign(align);
        return v;
    };
    auto* b = make(50, 0, 20, 10, TrpAlign::baLeft);
    auto* a = make(30, 0, 10, 10, TrpAlign::baLeft);
    auto* below = make(80, 30, 10, 10, TrpAlign::baLeft);
    auto* right = make(100, 0, 15, 10, TrpAlign::baRight);
    auto* width = make(120, 50, 10, 10, TrpAlign::baWidth);
    auto* center = make(0, 70, 40, 10, TrpAlign::baCenter);
    auto* bottom = make(0, 60, 10, 10, TrpAlign::baBottom);
    // Views at the left stack by their old Left, so a (30) goes to 0 and b (50) follows at 10,
    // though b was made first. The one at Top 30 shares no height with them and reaches the edge
    // itself. Right gives 200 - 15 = 185, centre (200 - 40) / 2 = 80, bottom 100 - 10 = 90.
    page.ArrangeChildren();
    EXPECT_DOUBLE_EQ(a->Left(), 0);
    EXPECT_DOUBLE_EQ(b->Left(), 10);
    EXPECT_DOUBLE_EQ(below->Left(), 0);
    EXPECT_DOUBLE_EQ(right->Left(), 185);
    EXPECT_DOUBLE_EQ(width->Left(), 0);
    EXPECT_DOUBLE_EQ(width->Width(), 200);
    EXPECT_DOUBLE_EQ(center->Left(), 80);
    EXPECT_DOUBLE_EQ(bottom->Top(), 90);
}

// Views line up in the order of their Left written as "%9.2f" behind "1"
// (or "0" and the size for a negative Left), compared as text: ties after
// the rounding keep their order, and the text's quirks count.
TEST(ObjectTreeTest, ArrangeOrdersViewsByTheTextOfTheirLeft) {
    TrpDataPage page(nullptr);
    page.SetWidth(5000);
    page.SetHeight(100);
    struct Case {
        double left;
        const char* name;
    };
    // In the order made; each is as wide as 2 to the power of its place here.
    const Case made[] = {
        {3, "three"},
        {-5, "minus five"},
        {-1, "minus one"},
        {2.004, "2.004"},
        {2.001, "2.001"},  // both "2.00": the one made first goes first
        {0.125, "0.125"},
        {0.12, "0.12"},  // 0.125 is "0.12" too: halves go to the even digit
        {1000000, "a million"},
        {999999.99, "just under"},  // "1000000.00" sorts before "999999.99"
    };
    const char* const expected[] = {"minus one", "minus five", "0.125", "0.12",     "2.004",
                                    "2.001",     "three",      "a million", "just under"};
    std::map<std::string, TrpShapeView*> views;
    std::map<std::string, double> widths;
    double width = 1;
    for (const Case& c : made) {
        auto* v = new TrpShapeView(&page);
        v->SetBounds(c.left, 0, width, 10);
        v->SetAlign(TrpAlign::baLeft);
        views[c.name] = v;
        widths[c.name] = width;
        // With widths of 1, 2, 4 and so on, each sum belongs to one set of views, so a wrong order
        // shows in the Left values. All nine take 511, well within the page.
        width *= 2;
    }
    page.ArrangeChildren();
    double edge = 0;
    for (const char* name : expected) {
        EXPECT_DOUBLE_EQ(views[name]->Left(), edge) << name;
        // Minus one is 4 wide and minus five 2, so the views after them start at 4 and 6, and so
        // on.
        edge += widths[name];
    }
}

TEST(ObjectTreeTest, DifferenceTextListsWhatChangedFromTheTemplate) {
    TrpMemoView source(nullptr), copy(nullptr);
    source.SetBounds(1, 2, 3, 4);
    // A Top off by 0.00001 counts as equal and is not listed.
    copy.SetBounds(1, 2.00001, 3, 4);
    EXPECT_EQ(copy.DifferenceText(source), " u=\"\"");  // a memo always gives its text
    copy.SetBounds(5, 2, 3, 4.5);
    copy.SetVisible(false);
    copy.SetTag(7);
    // Numbers are written with a decimal comma here, and only what differs from the source is
    // given, the text aside.
    EXPECT_EQ(copy.DifferenceText(source), " l=\"5\" h=\"4,5\" Visible=\"0\" Tag=\"7\" u=\"\"");
    TFont font;
    font.SetName("A&B");
    font.SetSize(10);
    font.SetColor(0);
    font.SetStyle({TFontStyle::fsBold, TFontStyle::fsItalic});
    copy.SetFont(&font);
    // Size 10 and colour 0 match the source's font and are left out. The ampersand is escaped, the
    // two styles become one number, and SetFont has turned ParentFont off.
    EXPECT_EQ(copy.DifferenceText(source),
              " l=\"5\" h=\"4,5\" Visible=\"0\" Font.Name=\"A&#38;B\" Font.Style=\"3\" ParentFont=\"0\" Tag=\"7\" u=\"\"");
}

TEST(ObjectTreeTest, GeometryInTheDifferenceFollowsTheKindOfObject) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TrpComponent>()> make;
        double top, width;
        const char* expected;
    };
    // Each case holds a maker rather than an object, since it needs two fresh ones set up alike:
    // the template and its copy.
    const Case cases[] = {
        {"a band at its template's top still gives it", [] { return std::make_unique<TrpMasterData>(nullptr); }, 20,
         30, " t=\"20\""},
        {"a band elsewhere", [] { return std::make_unique<TrpMasterData>(nullptr); }, 45, 30, " t=\"45\""},
        {"a memo of its own width gives no width",
         [] {
             auto memo = std::make_unique<TrpMemoView>(nullptr);
             memo->AutoWidth = true;
             return memo;
         },
         20, 55, " u=\"\""},
        {"a memo of a fixed width", [] { return std::make_unique<TrpMemoView>(nullptr); }, 20, 55,
         " w=\"55\" u=\"\""},
        {"a shape at its template's place", [] { return std::make_unique<TrpShapeView>(nullptr); }, 20, 30, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TrpComponent> source = c.make(), copy = c.make();
        source->SetBounds(0, 20, 30, 40);
        copy->SetBounds(0, c.top, c.width, 40);
        EXPECT_EQ(copy->DifferenceText(*source), c.expected);
        // The qualified call skips the overrides and runs the base version, which must not write
        // the text entry itself.
        EXPECT_EQ(copy->TrpComponent::DifferenceText(*source).find(" u="), std::string::npos);
    }
}

// A shape that notes, as it is read, whether another thread finds the
// library's global lock taken.
class TrpLockProbeView : public TrpShapeView {
    DECLARE_CLASS_INFO
public:
    using TrpShapeView::TrpShapeView;
    // Static because the reader creates the probe and the test holds no pointer to it. An empty
    // value means that no probe was read, which differs from finding the lock free.
    static inline std::optional<bool> LockHeldWhileRead;
    void Loaded() override {
        TrpShapeView::Loaded();
        // The lock is recursive, so the reading thread could take it again even while holding it;
        // only another thread can tell. The get() waits for the answer, so it is taken while the
        // read is still going on.
        LockHeldWhileRead = std::async(std::launch::async, [] {
                                std::recursive_mutex& lock = rpGlobalLock();
                                if (!lock.try_lock()) return true;
                                lock.unlock();
                                return false;
                            }).get();
    }
};

const TClassInfo& TrpLockProbeView::StaticClass() {
    static const TClassInfo info = TPublished<TrpLockProbeView>("TrpLockProbeView", TrpShapeView::StaticClass()).Build();
    return info;
}

TEST(ObjectTreeTest, AThreadSafeReportReadsItsTemplateUnderTheGlobalLock) {
    // The reader has to create the probe from the stream, so its class must be known before
    // loading.
    RegisterClass(TrpLockProbeView::StaticClass());
    TrpReport written(nullptr);
    auto* page = new TrpReportPage(&written);
    page->SetName("Page1");
    (new TrpLockProbeView(page))->SetName("Probe");
    TMemoryStream saved;
    written.SaveToStream(saved);
    for (bool threadSafe : {false, true}) {
        SCOPED_TRACE(threadSafe ? "thread-safe" : "plain");
        TrpReport report(nullptr);
        report.EngineOptions().ThreadSafeMode = threadSafe;
        report.ReloadingTemplate = true;
        // Cleared for each pass, or the second could take the first one's answer for its own.
        TrpLockProbeView::LockHeldWhileRead.reset();
        // The same stream serves both passes and has to be rewound after the saving and after each
        // read.
        saved.SetPosition(0);
        report.LoadFromStream(saved);
        ASSERT_NE(report.FindObject("Probe"), nullptr) << report.Errors().Text();
        ASSERT_TRUE(TrpLockProbeView::LockHeldWhileRead.has_value());
        EXPECT_EQ(*TrpLockProbeView::LockHeldWhileRead, threadSafe);
    }
}

TEST(ObjectTreeTest, FullTextIsTheStoredPropertiesPlusTheDifferences) {
    TrpShapeView source(nullptr), copy(nullptr);
    copy.SetCurve(2);
    copy.SetLeft(4);
    EXPECT_EQ(copy.FullText(nullptr), " Left=\"4\" Top=\"0\" Width=\"0\" Height=\"0\" Curve=\"2\"");
    // The differences follow the stored properties under their short names, so Left appears twice,
    // as Left and as l. The two spaces between the parts belong to the expected text, and Curve is
    // not repeated among the differences.
    EXPECT_EQ(copy.FullText(&source), " Left=\"4\" Top=\"0\" Width=\"0\" Height=\"0\" Curve=\"2\"  l=\"4\"");
}

}  // namespace
