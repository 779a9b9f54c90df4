/*
 * Fills a page store from a small template, then checks the pages it builds back, the XML it saves
 * and how it treats files it cannot accept. Data takes one path: a source page is registered, a
 * prepared page is opened, bands are put on it, and PageAt turns the stored elements into live
 * objects again. Template supplies the bands, while ObjectsOf and PreparedPagesSaved reduce a page
 * or a whole store to plain values that compare directly. Registration has to come before the
 * first OpenPage, and engine options that steer swapping are set before StartPreparing. Damaged or
 * oversized files are expected to end in TrpPreparedFileError.
 */
#include "tests/report/HeadlessPreviewPages.h"
#include "bench/PeakResident.h"
#include "report/bands/Band.h"
#include "report/objects/DotMatrix.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/objects/ShapeView.h"
#include "report/prepared/Outline.h"
#include "report/prepared/PreviewPages.h"
#include "report/storage/TemplateBounds.h"
#include "report/utils/TempFiles.h"
#include "report/xml/XmlDocument.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The store without a screen or a printer: what the preview and printing add is not asked for here.
class PreparedPagesStore : public THeadlessPreviewPages {
public:
    using THeadlessPreviewPages::THeadlessPreviewPages;
    // Drawing and appending are overridden to fail the running test, so a call that reaches them
    // by accident is reported instead of passing unnoticed.
    void PaintPage(int, TCanvas*, double, double, double, double) override { ADD_FAILURE() << "not drawn here"; }
    void AppendReport(TrpReport*) override { ADD_FAILURE() << "not appended here"; }
};

// A page with a band of two memos and a shape placed on the page itself.
struct Template {
    // Declared first, so the report exists before the constructor hands its address to the page.
    // The raw pointers below are never deleted by this struct; each object is given its parent at
    // construction.
    TrpReport report{nullptr};
    TrpReportPage* page;
    TrpBand* row;
    TrpMemoView* name;
    TrpMemoView* value;
    TrpShapeView* frame;

    // Runs for every Template, several times in one process, so registering the classes has to
    // tolerate repetition.
    Template() {
        RegisterReportClasses();
        page = new TrpReportPage(&report);
        page->SetName("Page1");
        page->SetBounds(0, 0, 794, 1123);
        row = new TrpReportTitle(page);
        row->SetName("Row");
        row->SetBounds(0, 0, 700, 20);
        name = new TrpMemoView(row);
        name->SetName("NameMemo");
        name->SetBounds(0, 0, 300, 20);
        value = new TrpMemoView(row);
        value->SetName("ValueMemo");
        value->SetBounds(300, 0, 100, 20);
        // The frame is registered with the page but Prepare never puts it there. It therefore gets
        // a dictionary name and still appears in no expected object list.
        frame = new TrpShapeView(page);
        frame->SetName("Frame");
        frame->SetBounds(10, 10, 50, 50);
    }

    // One band per line of `lines` on each page, as the engine writes them.
    void Prepare(PreparedPagesStore& store, const std::vector<std::vector<std::u16string>>& pages) {
        // Registers the page on each call, so a test that needs one more page after Prepare opens
        // it directly instead of calling Prepare again.
        store.RegisterSourcePage(page);
        for (const auto& lines : pages) {
            store.OpenPage(page);
            double y = 0;
            for (const std::u16string& line : lines) {
                // Position and texts are set between PrintStart and PrintEnd, and PutOnPage comes
                // before PrintEnd, so the store takes the band with the values of this line.
                row->PrintStart();
                row->SetTop(y);
                name->Memo()->SetText(line);
                // The second memo repeats the line with "=" in front, which keeps the two memos of
                // a band distinguishable in the results.
                value->Memo()->SetText(std::u16string(u"=") + line);
                store.PutOnPage(row);
                row->PrintEnd();
                // Bands stack without gaps: with a height of 20 the first line lands at 0, the
                // second at 20, the third at 40.
                y += row->Height();
            }
        }
    }
};

// Flat picture of one built object. Equality is member by member and exact for the coordinates,
// which works because the tests place objects on whole pixels.
struct PreparedPagesPlaced {
    std::string className;
    std::string name;
    double left, top;
    std::u16string text;
    bool operator==(const PreparedPagesPlaced&) const = default;
};

// The expected lists rely on the order of AllObjects: a band first, then its memos, then the next
// band. The page itself is not among them.
std::vector<PreparedPagesPlaced> ObjectsOf(TrpReportPage& page) {
    std::vector<PreparedPagesPlaced> all;
    for (TrpComponent* object : page.AllObjects()) {
        auto* memo = dynamic_cast<TrpMemoView*>(object);
        // Coordinates are absolute: a memo at top 0 inside a band at 20 is listed at 20. Objects
        // that are not memos get an empty text.
        all.push_back({object->ClassName(), object->Name(), object->AbsLeft(), object->AbsTop(),
                       memo ? memo->Memo()->Text() : u""});
    }
    return all;
}

// Returns the complete saved file as a string, so tests can compare two saves byte for byte,
// search for an element or damage the text before loading it.
std::string PreparedPagesSaved(PreparedPagesStore& store) {
    TMemoryStream stream;
    store.SaveToStream(&stream);
    return std::string(stream.Bytes());
}

TEST(PreparedPagesTest, SourceObjectsGetShortNamesByTheirKind) {
    Template t;
    PreparedPagesStore store(&t.report);
    store.RegisterSourcePage(t.page);
    struct Case {
        const char* name;
        const char* source;
    };
    // A short name is a letter for the kind and a counter kept per letter, so the two memos become
    // m1 and m2 while the band and the shape both start at 1. "Page0" is the index of the source
    // page; its own name is "Page1".
    for (const Case& c : {Case{"b1", "Page0.Row"}, Case{"m1", "Page0.NameMemo"}, Case{"m2", "Page0.ValueMemo"},
                          Case{"s1", "Page0.Frame"}})
        EXPECT_EQ(store.Dictionary().SourceNameOf(c.name), c.source) << c.name;
    TrpDictionary dictionary;
    // Twenty additions with the same empty source name and no object still take m1 to m20, so the
    // next one is m21: equal sources are not merged.
    for (int i = 0; i < 20; ++i) dictionary.AddUnique("m", "", nullptr);
    EXPECT_EQ(dictionary.AddUnique("m", "", nullptr), "m21");
}

TEST(PreparedPagesTest, PagesAreBuiltBackWithTheirObjectsInPlace) {
    Template t;
    PreparedPagesStore store(&t.report);
    t.Prepare(store, {{u"Высота", u"Скорость"}, {u"Время"}});
    ASSERT_EQ(store.PageCount(), 2);
    EXPECT_EQ(store.Pages().Items(0)->Name, "page0");
    // The first page has two elements but builds into six objects, because the memos are nested
    // inside the element of their band.
    EXPECT_EQ(store.Pages().Items(0)->Count(), 2) << "one element per band written";

    // Memo texts come back with a closing line break although they were set without one.
    const std::vector<PreparedPagesPlaced> first = {
        {"TrpReportTitle", "Row", 0, 0, u""},
        {"TrpMemoView", "NameMemo", 0, 0, u"Высота\r\n"},
        {"TrpMemoView", "ValueMemo", 300, 0, u"=Высота\r\n"},
        {"TrpReportTitle", "Row", 0, 20, u""},
        {"TrpMemoView", "NameMemo", 0, 20, u"Скорость\r\n"},
        {"TrpMemoView", "ValueMemo", 300, 20, u"=Скорость\r\n"},
    };
    EXPECT_EQ(ObjectsOf(*store.PageAt(0)), first);
    const std::vector<PreparedPagesPlaced> second = {
        {"TrpReportTitle", "Row", 0, 0, u""},
        {"TrpMemoView", "NameMemo", 0, 0, u"Время\r\n"},
        {"TrpMemoView", "ValueMemo", 300, 0, u"=Время\r\n"},
    };
    EXPECT_EQ(ObjectsOf(*store.PageAt(1)), second);
    // An index past the end gives a null page, and below a size of zero, rather than an exception.
    EXPECT_EQ(store.PageAt(2), nullptr);
    EXPECT_EQ(store.PageSizeAt(0).Width, 794);
    EXPECT_EQ(store.PageSizeAt(5).Width, 0);
}

// Runs the same six pages under two byte limits. The first limit holds them all, the second is
// smaller than a single page.
TEST(PreparedPagesTest, BuiltPagesAreKeptByWhatTheyHoldNotOnlyByTheirNumber) {
    const struct {
        std::int64_t bytes;
        int cached;
    } cases[] = {
        {TrpPreviewPages::kPageCacheBytes, 6},
        {1, 1},  // the page just built stays, whatever it holds
    };
    for (const auto& c : cases) {
        Template t;
        PreparedPagesStore store(&t.report);
        t.Prepare(store, {{u"a", u"b", u"c"}, {u"d"}, {u"e"}, {u"f"}, {u"g"}, {u"h"}});
        // Guards the premise: with room for 50 pages by number, six pages can be dropped only
        // because of the byte limit.
        ASSERT_EQ(t.report.PreviewOptions().PagesInCache, 50);
        store.PageCacheBytes = c.bytes;
        // Page 0 has three bands of three objects, hence 9; the other pages have one band, hence
        // 3. The contents must be right under both limits, since a dropped page is simply built
        // again.
        for (int i = 0; i < store.PageCount(); ++i)
            EXPECT_EQ(ObjectsOf(*store.PageAt(i)).size(), i == 0 ? 9u : 3u) << c.bytes << " page " << i;
        EXPECT_EQ(store.CachedPageCount(), c.cached) << c.bytes;
    }
}

TEST(PreparedPagesTest, ASavedFileLoadsBackEqual) {
    Template t;
    PreparedPagesStore store(&t.report);
    t.Prepare(store, {{u"Высота \"макс\" & <м>", u"Скорость"}, {u"Время"}});
    // The outline item and the anchor are added after the last page was opened, so both belong to
    // the second page.
    store.Outline()->AddItem("Полёт 1", 0);
    store.AddAnchor("Итоги");
    store.FinishPreparing();
    const std::string saved = PreparedPagesSaved(store);

    // No report is attached: what is needed to build the pages has to come from the file itself.
    PreparedPagesStore loaded(nullptr);
    TStringStream in(saved);
    loaded.LoadFromStream(&in, false);
    EXPECT_EQ(loaded.PageCount(), 2);
    // Saving the loaded store must reproduce the file byte for byte, which also covers parts not
    // compared one by one below.
    EXPECT_EQ(PreparedPagesSaved(loaded), saved);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ObjectsOf(*loaded.PageAt(i)), ObjectsOf(*store.PageAt(i))) << i;
    TrpOutlineItem item;
    loaded.Outline()->LevelRoot();
    ASSERT_EQ(loaded.Outline()->ItemCount(), 1);
    loaded.Outline()->ReadItem(0, item);
    EXPECT_EQ(item.Text, "Полёт 1");
    // Outline pages count from 0 and anchor pages from 1, so the same second page reads as 1 here
    // and as 2 from GetAnchorPage.
    EXPECT_EQ(item.Page, 1);
    // The anchor was added with a capital letter, so the search ignores case for Cyrillic too. An
    // unknown anchor answers 1, the same as an anchor on the first page.
    EXPECT_EQ(loaded.GetAnchorPage("итоги"), 2);
    EXPECT_EQ(loaded.GetAnchorPage("нет такого"), 1);
}

// An element the dictionary does not name is left out and told; the rest
// of its page is shown.
TEST(PreparedPagesTest, AnElementMissingFromTheDictionaryIsSkippedAndTheRestShown) {
    Template t;
    PreparedPagesStore store(&t.report);
    t.Prepare(store, {{u"Высота", u"Скорость"}});
    std::string saved = PreparedPagesSaved(store);
    // Dropping the dictionary entry leaves both bands with an m2 element that no longer leads to a
    // source object.
    const std::string entry = "<m2 name=\"Page0.ValueMemo\"/>";
    const std::size_t at = saved.find(entry);
    // Has to stop the test here, since erasing at npos would throw and hide the real reason.
    ASSERT_NE(at, std::string::npos) << saved;
    saved.erase(at, entry.size());

    // This store gets a report because the message about the missing element is collected in the
    // report's Errors.
    TrpReport report(nullptr);
    PreparedPagesStore loaded(&report);
    TStringStream in(saved);
    loaded.LoadFromStream(&in, false);
    TrpReportPage* page = loaded.PageAt(0);
    ASSERT_NE(page, nullptr);
    const std::vector<PreparedPagesPlaced> shown = {
        {"TrpReportTitle", "Row", 0, 0, u""},
        {"TrpMemoView", "NameMemo", 0, 0, u"Высота\r\n"},
        {"TrpReportTitle", "Row", 0, 20, u""},
        {"TrpMemoView", "NameMemo", 0, 20, u"Скорость\r\n"},
    };
    EXPECT_EQ(ObjectsOf(*page), shown);
    // Both bands lost their m2 memo, yet the message is expected once.
    EXPECT_EQ(report.Errors().Text(), "Не найден класс m2\r\n");
}

// The root's parts come in the order a run and a save first use them;
// a file read back and saved keeps it.
TEST(PreparedPagesTest, TheFilesPartsComeInTheOrderOfTheirFirstUse) {
    Template t;
    PreparedPagesStore store(&t.report);
    t.Prepare(store, {{u"Высота"}});
    // No "anchors" part is listed because this run adds no anchor.
    const std::vector<std::string> order = {"previewpages", "logicalpagenumbers", "outline",     "report",
                                            "sourcepages",  "dictionary",         "picturecache"};
    // Reads the names of the root's children with a separate XML document, so the order is checked
    // in the file and not in the store that wrote it.
    const auto partsOf = [](const std::string& file) {
        TrpXMLDocument doc;
        TStringStream in(file);
        doc.LoadFromStream(in);
        std::vector<std::string> names;
        for (int i = 0; i < doc.Root().Count(); ++i) names.push_back(doc.Root().Items(i)->Name);
        return names;
    };
    const std::string saved = PreparedPagesSaved(store);
    EXPECT_EQ(partsOf(saved), order);
    PreparedPagesStore loaded(nullptr);
    TStringStream in(saved);
    loaded.LoadFromStream(&in, false);
    EXPECT_EQ(partsOf(PreparedPagesSaved(loaded)), order);
}

TEST(PreparedPagesTest, TheReportsOwnSettingsTravelWithTheFile) {
    Template t;
    t.report.ReportOptions().Name = "Лист \"настроек\"";
    t.report.PreviewOptions().OutlineVisible = true;
    t.report.PreviewOptions().OutlineWidth = 200;
    t.report.SetDotMatrixReport(true);
    PreparedPagesStore store(&t.report);
    t.Prepare(store, {{u"Высота"}});
    const std::string saved = PreparedPagesSaved(store);
    // The element is matched from its opening to its end, so it must hold exactly the four
    // settings changed above, in this order, with the quotes written as character references. A
    // setting left at its default would break the match.
    EXPECT_NE(saved.find("<TrpReport DotMatrixReport=\"1\" PreviewOptions.OutlineVisible=\"1\" "
                         "PreviewOptions.OutlineWidth=\"200\" ReportOptions.Name=\"Лист &#34;настроек&#34;\"/>"),
              std::string::npos)
        << saved;

    // A fresh report starts with its own defaults, so the values checked below can only have come
    // from the file.
    TrpReport other(nullptr);
    PreparedPagesStore loaded(&other);
    TStringStream in(saved);
    loaded.LoadFromStream(&in, false);
    EXPECT_EQ(other.ReportOptions().Name, "Лист \"настроек\"");
    EXPECT_TRUE(other.PreviewOptions().OutlineVisible);
    EXPECT_EQ(other.PreviewOptions().OutlineWidth, 200);
    EXPECT_TRUE(other.DotMatrixReport());
}

TEST(PreparedPagesTest, DotMatrixPagesComeBackAsDotMatrixPages) {
    // Needed before the dot-matrix page is created, saved and built back by its class name.
    RegisterDotMatrixObjects();
    TrpReport report(nullptr);
    auto* page = new TrpDMPPage(&report);
    page->SetName("Sheet");
    auto* row = new TrpReportTitle(page);
    row->SetName("Row");
    row->SetBounds(0, 0, 700, 20);
    PreparedPagesStore store(&report);
    store.RegisterSourcePage(page);
    store.OpenPage(page);
    store.PutOnPage(row);
    store.OpenPage(page);
    store.PutOnPage(row);
    store.FinishPreparing();
    // The second page replaced as a whole, as the page editor gives it back.
    TrpDMPPage edited(nullptr);
    edited.Assign(store.PageAt(1));
    // The new width makes the replaced page differ from its source page, which the last two size
    // checks depend on.
    edited.SetPaperWidth(100);
    store.ReplacePage(1, &edited);
    const std::string saved = PreparedPagesSaved(store);
    ASSERT_NE(saved.find("<TrpDMPPage"), std::string::npos);

    PreparedPagesStore loaded(nullptr);
    TStringStream in(saved);
    loaded.LoadFromStream(&in, false);
    // Both pages were opened from one source page, and replacing the second as a whole adds no
    // other.
    ASSERT_EQ(loaded.SourcePages().size(), 1u);
    EXPECT_EQ(loaded.SourcePages()[0]->ClassName(), "TrpDMPPage");
    ASSERT_EQ(loaded.PageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        TrpReportPage* built = loaded.PageAt(i);
        ASSERT_NE(built, nullptr) << i;
        EXPECT_EQ(built->ClassName(), "TrpDMPPage") << i;
    }
    // The size of a replaced page comes from the page itself, rounded to whole pixels, and no
    // longer from the shared source page.
    EXPECT_EQ(loaded.PageSizeAt(1).Width, std::lround(edited.Width()));
    EXPECT_NE(loaded.PageSizeAt(1).Width, loaded.PageSizeAt(0).Width);
}

TEST(PreparedPagesTest, AFileNestedTooDeeplyIsToldSo) {
    std::string text = "<?xml version=\"1.0\"?><preparedreport>";
    // The root is the first level: the element too deep starts past kMaxXmlDepth more.
    const std::size_t tooDeep = text.size() + 3 * kMaxXmlDepth;
    // 300 openings pass the 256 levels named in the message. None is closed, so the depth must be
    // reported before the reader finds the document unfinished. Each "<b>" is 3 bytes, which is
    // where the factor in tooDeep comes from.
    for (int i = 0; i < 300; ++i) text += "<b>";
    PreparedPagesStore loaded(nullptr);
    TStringStream in(text);
    try {
        loaded.LoadFromStream(&in, false);
        ADD_FAILURE() << "read without an error";
    } catch (const TrpPreparedFileError& e) {
        EXPECT_EQ(e.Message(), "Подготовленный отчёт повреждён: неверный формат файла: элементы вложены глубже 256 "
                               "уровней (байт " + std::to_string(tooDeep) + ")");
    }
}

// Files of earlier versions hold anchor and outline texts escaped twice, and
// no version: read as they were meant. A text of this version that reads
// like an escaped one is taken as it is.
TEST(PreparedPagesTest, AnchorAndOutlineTextsOfEarlierFilesReadAsMeant) {
    // No Template is made in this test, so the classes needed for TrpReportPage are registered
    // here.
    RegisterReportClasses();
    // Only the opening tag uses root, so the argument can carry a version attribute along with the
    // name; the closing tag is fixed.
    const auto file = [](const std::string& root, const std::string& text) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><" + root +
               "><previewpages><page0/><page0/></previewpages><outline><item text=\"" + text +
               "\" page=\"1\" top=\"10\"/></outline><anchors><item text=\"" + text +
               "\" page=\"1\" top=\"0\"/></anchors><sourcepages><TrpReportPage Name=\"Page1\"/></sourcepages>"
               "<dictionary/></preparedreport>";
    };
    // Parsing the XML turns "Q&#38;#38;A" into "Q&#38;A". Without a version a second unescaping
    // makes it "Q&A"; with version 2 the text stays "Q&#38;A".
    const struct {
        std::string text;
        std::string meant;
    } cases[] = {
        {file("preparedreport", "Q&#38;#38;A &#38;#60;&#38;#34;&#38;#62;"), "Q&A <\">"},
        {file("preparedreport version=\"2\"", "Q&#38;#38;A"), "Q&#38;A"},
    };
    for (const auto& c : cases) {
        PreparedPagesStore loaded(nullptr);
        TStringStream in(c.text);
        loaded.LoadFromStream(&in, false);
        // The file stores page 1 counted from 0, which is 2 here. An anchor that was not found
        // would give 1, so 2 also proves the text matched.
        EXPECT_EQ(loaded.GetAnchorPage(c.meant), 2) << c.text;
        TrpOutlineItem item;
        loaded.Outline()->LevelRoot();
        loaded.Outline()->ReadItem(0, item);
        EXPECT_EQ(item.Text, c.meant) << c.text;
    }
}

TEST(PreparedPagesTest, FilesAreSavedWholeAndMissingFilesAreTold) {
    Template t;
    PreparedPagesStore store(&t.report);
    t.Prepare(store, {{u"Высота"}});
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const std::string folder = rpSystemTempFolder() + "/prepared-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/report.rpp";
    store.SaveToFile(file);
    // After a finished save no ".part" file may remain beside the report.
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
    PreparedPagesStore loaded(nullptr);
    EXPECT_TRUE(loaded.LoadFromFile(file, true));
    EXPECT_EQ(ObjectsOf(*loaded.PageAt(0)), ObjectsOf(*store.PageAt(0)));
    // The second argument decides how a missing file is told: false makes the call return false,
    // true makes it throw.
    EXPECT_FALSE(loaded.LoadFromFile(folder + "/none.rpp", false));
    EXPECT_THROW(loaded.LoadFromFile(folder + "/none.rpp", true), Exception);
    std::filesystem::remove_all(folder);
}

TEST(PreparedPagesTest, DamagedFilesGiveAClearErrorAndLeaveTheStoreEmpty) {
    Template t;
    PreparedPagesStore store(&t.report);
    t.Prepare(store, {{u"Высота"}});
    const std::string good = PreparedPagesSaved(store);
    std::string wrongSource = good;
    // The first "<page0" is the prepared page, since previewpages leads the file. The replacement
    // has the same length and names source page 7, while only page 0 exists.
    wrongSource.replace(wrongSource.find("<page0"), 6, "<page7");
    std::string wrongRoot = good;
    // The first and the last occurrence are the opening and closing tags. Both change, so the XML
    // stays well formed and only the root's name is wrong.
    wrongRoot.replace(wrongRoot.find("preparedreport"), 14, "someotherthing");
    wrongRoot.replace(wrongRoot.rfind("preparedreport"), 14, "someotherthing");

    struct Case {
        const char* what;
        std::string text;
        // True when the fault shows only as the page is built: loading succeeds, PageAt throws,
        // and the page count is not expected to be zero.
        bool failsOnPage;
    };
    const Case cases[] = {{"cut off", good.substr(0, good.size() / 2), false},
                          {"not XML", "PK\x03\x04 binary", false},
                          {"another root", wrongRoot, false},
                          {"page of a missing source page", wrongSource, true}};
    for (const Case& c : cases) {
        PreparedPagesStore loaded(nullptr);
        TStringStream in(c.text);
        try {
            loaded.LoadFromStream(&in, false);
            if (c.failsOnPage) loaded.PageAt(0);
            ADD_FAILURE() << c.what << ": read without an error";
        } catch (const TrpPreparedFileError& e) {
            // Searching backwards from position 0 matches only at the start, so this checks the
            // common beginning and leaves the differing details open.
            EXPECT_EQ(std::string(e.what()).rfind("Подготовленный отчёт повреждён", 0), 0u) << c.what << ": " << e.what();
        }
        if (!c.failsOnPage) {
            EXPECT_EQ(loaded.PageCount(), 0) << c.what;
        }
    }
}

// A prepared report of millions of pages, or of a page of millions of
// objects, comes from someone else: refused at once, with the reason.
TEST(PreparedPagesTest, AFileOfMorePagesOrObjectsThanAnyReportIsRefusedAtOnce) {
    // The two texts take about 32 MB and 17 MB (8 and 17 bytes an element). They hold 40 and 10
    // times the 100000 nested elements the message allows.
    std::string pages = "<?xml version=\"1.0\"?><preparedreport><previewpages>";
    for (int i = 0; i < 4000000; ++i) pages += "<page0/>";
    pages += "</previewpages></preparedreport>";
    std::string objects = "<?xml version=\"1.0\"?><preparedreport><previewpages><page0>";
    for (int i = 0; i < 1000000; ++i) objects += "<b0 l=\"1\" t=\"1\"/>";
    objects += "</page0></previewpages></preparedreport>";
    for (const std::string* text : {&pages, &objects}) {
        PreparedPagesStore loaded(nullptr);
        TStringStream in(*text);
        // The peak is reset after the big texts and the stream exist, so building them does not
        // count. Otherwise VmHWM could still hold an earlier and higher peak.
        ASSERT_TRUE(RestartPeakResident());
        const double residentBefore = StatusMiB("VmRSS");
        try {
            loaded.LoadFromStream(&in, false);
            ADD_FAILURE() << text->size() << " bytes were read";
        } catch (const TrpPreparedFileError& e) {
            // The expected start ends at "(байт ", so the position itself is not fixed by the
            // test.
            EXPECT_EQ(std::string(e.what()).rfind("Подготовленный отчёт не открыт. Файл слишком велик для отчёта: в "
                                                  "одном элементе больше 100000 вложенных (объектов страницы или "
                                                  "страниц) (байт ",
                                                  0),
                      0u)
                << e.what();
        }
        // The allowance covers the growth during loading only. An element tree made for the whole
        // text before refusing it would be expected to pass 64 MiB.
        EXPECT_LT(StatusMiB("VmHWM") - residentBefore, 64.0) << text->size() << " bytes";
        EXPECT_EQ(loaded.PageCount(), 0);
    }
}

// Source pages are the pages of a template: more of them than any
// template has, or a value longer than any template's, are refused before
// any is made, as is a value that long on a prepared page. Their paper is
// not bounded: an endless page grows.
TEST(PreparedPagesTest, SourcePagesOrPagesPastTheTemplateBoundsAreRefused) {
    RegisterReportClasses();
    // Each reference is 5 bytes in the file and one character once read. Six million of them are
    // over 4 MB both as written and after unescaping.
    const auto lineBreaks = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "&#13;";
        return text;
    };
    // Gives a file with one empty prepared page and count source pages named S1, S2 and so on,
    // each with the same extra attributes.
    const auto sourcePages = [](int count, const std::string& attributes) {
        std::string text = "<?xml version=\"1.0\"?><preparedreport><previewpages><page0/></previewpages><sourcepages>";
        for (int i = 1; i <= count; ++i)
            text += "<TrpReportPage Name=\"S" + std::to_string(i) + "\" " + attributes + "/>";
        return text + "</sourcepages></preparedreport>";
    };
    // The first two cases go past their bound by exactly one page or one byte. The third swaps the
    // empty page for one with a long value; the position found in one result fits the other
    // because both calls return equal text.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {sourcePages(kMaxTemplatePages + 1, ""), "в нём больше 1000 страниц"},
        {sourcePages(1, "OutlineText=\"" + std::string(kMaxAttributeValueBytes + 1, 'x') + "\""),
         "значение OutlineText длиннее 4 МБ"},
        {sourcePages(1, "").replace(sourcePages(1, "").find("<page0/>"), 8,
                                    "<page0><TrpMemoView u=\"" + lineBreaks(6000000) + "\"/></page0>"),
         "значение u длиннее 4 МБ"},
    };
    for (const auto& c : cases) {
        PreparedPagesStore loaded(nullptr);
        TStringStream in(c.text);
        try {
            loaded.LoadFromStream(&in, false);
            ADD_FAILURE() << c.error << ": read without an error";
        } catch (const TrpPreparedFileError& e) {
            EXPECT_EQ(std::string(e.what()), "Подготовленный отчёт не открыт. Файл слишком велик для отчёта: " + c.error);
        }
        EXPECT_EQ(loaded.PageCount(), 0);
    }
}

TEST(PreparedPagesTest, CutObjectsArePastedAtTheNewPlace) {
    Template t;
    PreparedPagesStore store(&t.report);
    store.RegisterSourcePage(t.page);
    store.OpenPage(t.page);
    // The bands end at 20, 520 and 540; the gap after the first makes a wrong shift visible.
    for (double top : {0.0, 500.0, 520.0}) {
        t.row->PrintStart();
        t.row->SetTop(top);
        store.PutOnPage(t.row);
        t.row->PrintEnd();
    }
    EXPECT_DOUBLE_EQ(store.BottomOfBands(0), 540);
    // Takes out everything from element 1 on, so only the first band is left and the next position
    // is 1.
    store.CutFrom(1);
    EXPECT_EQ(store.ObjectPosition(), 1);
    EXPECT_DOUBLE_EQ(store.BottomOfBands(0), 20);
    store.OpenPage(t.page);
    // The first cut band moves from 500 to the new top 20 and the second keeps its distance, from
    // 520 to 40. Two bands of three objects make the six counted below.
    store.PasteCut(20, 0);
    EXPECT_EQ(store.ObjectPosition(), 2);
    const std::vector<PreparedPagesPlaced> moved = ObjectsOf(*store.PageAt(1));
    ASSERT_EQ(moved.size(), 6u);
    EXPECT_DOUBLE_EQ(moved[0].top, 20);
    EXPECT_DOUBLE_EQ(moved[3].top, 40);
    // The root element that holds cut objects is gone after pasting; Find answers -1 for a name it
    // does not have.
    EXPECT_EQ(store.Document().Root().Find("cutted"), -1);
}

TEST(PreparedPagesTest, LogicalPagesAreNumberedAndTotalled) {
    Template t;
    PreparedPagesStore store(&t.report);
    t.Prepare(store, {{u"1"}, {u"2"}, {u"3"}});
    // Closes the numbering after the last page, before the totals are read.
    store.EndLogicalNumbering();
    for (int page = 0; page < 3; ++page) {
        store.SetCurrentPage(page);
        EXPECT_EQ(store.LogicalPageNumber(), page + 1);
        EXPECT_EQ(store.LogicalPageTotal(), 3);
    }
}

TEST(PreparedPagesTest, PagesBeyondTheMemoryLimitGoToTheSwapFile) {
    Template t;
    t.report.EngineOptions().UseFileCache = true;
    // With a limit of zero any stored page is over it, so swapping depends only on which pages are
    // open.
    t.report.EngineOptions().MaxMemSize = 0;
    PreparedPagesStore store(&t.report);
    // Called after the cache options are set and before the first page is written.
    store.StartPreparing();
    auto loaded = [&](int page) { return store.Pages().Items(page)->Loaded; };
    t.Prepare(store, {{u"1"}, {u"2"}, {u"3"}, {u"4"}});
    EXPECT_TRUE(loaded(2)) << "nothing swapped before page 5 opens";
    t.row->PrintStart();
    store.OpenPage(t.page);
    store.PutOnPage(t.row);
    t.row->PrintEnd();
    // Opening the page with index 4 sends out index 2, and the next opening sends out index 3: the
    // page just before the new one stays in memory.
    EXPECT_FALSE(loaded(2)) << "page 3 swapped out when page 5 opens";
    EXPECT_TRUE(loaded(0) && loaded(1)) << "the first two pages never go";
    store.OpenPage(t.page);
    EXPECT_FALSE(loaded(3));
    EXPECT_FALSE(store.Document().TempFile().empty());
    // Item 0 is the band, so item 1 is the memo that carries the line's text.
    EXPECT_EQ(ObjectsOf(*store.PageAt(2))[1].text, u"3\r\n") << "a swapped page is read back";
    PreparedPagesStore reread(nullptr);
    // Index 3 was swapped out by the last OpenPage, so its text can reach the saved file only by
    // way of the swap file.
    TStringStream in(PreparedPagesSaved(store));
    reread.LoadFromStream(&in, false);
    EXPECT_EQ(ObjectsOf(*reread.PageAt(3))[1].text, u"4\r\n") << "saving copies swapped pages back";
}

}  // namespace
