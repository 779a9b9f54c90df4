/*
 * Tests the system text object: which properties it publishes, what of it survives saving and
 * loading, and how its text is read and set as bytes. The memo holds UTF-16 text, and the charset
 * of its font selects the code page through which AnsiText converts it out and SetAnsiText
 * converts it back. The conversion is tried directly and from a report script, including a charset
 * that has no converter.
 */
#include "tests/report/ReportScriptRun.h"
#include "platform/text/Fonts.h"
#include "report/bands/Band.h"
#include "report/library/ReportLibrary.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/text/Utf16Text.h"
#include "report/variables/ReportValue.h"
#include "report/variables/Variables.h"
#include "script/component/Script.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/StringList.h"
#include "ui/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

namespace {

// The memo's text ends with a line break after its last line. Just one such pair is removed, so
// the result can be compared with a plain UTF-8 literal.
std::string SysMemoViewText(const TrpCustomMemoView& memo) {
    std::u16string text = memo.Memo().Text();
    if (text.ends_with(u"\r\n")) text.resize(text.size() - 2);
    return Utf16ToUtf8(text);
}

// The font is a local that is gone on return, so this relies on the memo keeping the font's values
// and not the pointer.
void SetCharset(TrpCustomMemoView& memo, int charset) {
    TFont font;
    font.SetName("Arial");
    font.SetCharset(charset);
    memo.SetFont(&font);
}

// The names a class declares itself, in order.
std::vector<std::string> OwnPublished(const TClassInfo& info) {
    // Skips as many entries as the parent has, which works because inherited properties come first
    // in the list. The class must have a parent, since the pointer is used unchecked.
    const std::size_t inherited = info.Parent()->Properties().size();
    std::vector<std::string> names;
    const std::vector<const TPropInfo*> all = info.Properties();
    for (std::size_t i = inherited; i < all.size(); ++i) names.push_back(all[i]->Name);
    return names;
}

TEST(SysMemoViewTest, PublishesTheReducedSetInItsOrder) {
    struct Case {
        const TClassInfo* info;
        std::vector<std::string> names;
    };
    // The vectors are compared in order, so moving a property fails the test just as dropping one
    // does. The first list has neither Underlines nor AllowExpressions, which the save test below
    // counts on.
    const Case cases[] = {
        {&TrpSysMemoView::StaticClass(),
         {"AutoWidth", "BrushStyle", "CharSpacing", "Color", "DisplayFormat", "Font", "Frame", "GapX", "GapY",
          "HAlign", "HideZeros", "Highlight", "Memo", "ParentFont", "Rotation", "RTLReading", "Style",
          "SuppressRepeated", "VAlign", "WordWrap"}},
        {&TrpMemoView::StaticClass(),
         {"AutoWidth",      "AllowExpressions", "AllowHTMLTags",        "BrushStyle",       "CharSpacing",
          "Clipped",        "Color",            "DataField",            "DataSet",          "DataSetName",
          "DisplayFormat",  "ExpressionDelimiters", "FlowTo",           "Font",             "Frame",
          "GapX",           "GapY",             "HAlign",               "HideZeros",        "Highlight",
          "LineSpacing",    "Memo",             "ParagraphGap",         "ParentFont",       "Rotation",
          "RTLReading",     "Style",            "SuppressRepeated",     "Underlines",       "UseDefaultCharset",
          "WordBreak",      "WordWrap",         "Wysiwyg",              "VAlign"}},
    };
    for (const Case& c : cases) EXPECT_EQ(OwnPublished(*c.info), c.names) << c.info->Name();
}

TEST(SysMemoViewTest, DescribesItselfAsASystemText) {
    TrpSysMemoView sys(nullptr);
    TrpMemoView memo(nullptr);
    EXPECT_EQ(sys.DescriptionText(), "obSysText");
    EXPECT_EQ(memo.DescriptionText(), "obText");
}

TEST(SysMemoViewTest, SavedAndLoadedKeepsTextAndPublishedPropertiesOnly) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    auto* sys = new TrpSysMemoView(page);
    sys->SetName("Sys1");
    sys->SetBounds(10, 20, 120, 18);
    sys->Memo()->SetText(u"Страница [PAGE#]");
    sys->HAlign = TrpHAlign::haRight;
    sys->VAlign = TrpVAlign::vaCenter;
    sys->WordWrap = false;
    sys->GapX = 5;
    sys->SetRotation(90);
    SetCharset(*sys, platform::RUSSIAN_CHARSET);
    // Not published by a system text: not saved, so the default comes back.
    sys->Underlines = true;
    sys->AllowExpressions = false;

    TMemoryStream stream;
    report.SaveToStream(stream);
    const std::string xml(stream.Bytes());
    // The element is named after the class, which is what lets loading make the right kind of
    // object.
    EXPECT_NE(xml.find("<TrpSysMemoView Name=\"Sys1\""), std::string::npos) << xml;

    TrpReport loaded(nullptr);
    stream.SetPosition(0);
    loaded.LoadFromStream(stream);
    // Stops here on a load error, with its text, before the object is looked up and used.
    ASSERT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    auto* back = dynamic_cast<TrpSysMemoView*>(loaded.FindObject("Sys1"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(SysMemoViewText(*back), "Страница [PAGE#]");
    EXPECT_EQ(back->HAlign, TrpHAlign::haRight);
    EXPECT_EQ(back->VAlign, TrpVAlign::vaCenter);
    EXPECT_FALSE(back->WordWrap);
    EXPECT_DOUBLE_EQ(back->GapX, 5);
    EXPECT_EQ(back->Rotation(), 90);
    EXPECT_DOUBLE_EQ(back->Width(), 120);
    EXPECT_EQ(back->Font()->Charset(), platform::RUSSIAN_CHARSET);
    // Both were set to the opposite on the saved object, so a value that travelled through the
    // stream would fail here.
    EXPECT_FALSE(back->Underlines);
    EXPECT_TRUE(back->AllowExpressions);
}

TEST(SysMemoViewTest, IsMadeByItsName) {
    RegisterReportClasses();
    // The lookup by name works on registered classes, hence the registration above. The test does
    // it itself so that it can run alone.
    const TClassInfo* info = GetClass("TrpSysMemoView");
    ASSERT_NE(info, nullptr);
    TrpReport report(nullptr);
    TPersistent* made = info->Create(&report);
    EXPECT_NE(dynamic_cast<TrpSysMemoView*>(made), nullptr);
    EXPECT_EQ(made->ClassName(), "TrpSysMemoView");
}

TEST(SysMemoViewTest, AnsiTextUsesTheCodePageOfTheFontCharset) {
    struct Case {
        const char* what;
        int charset;
        const char16_t* text;
        std::string bytes;
        const char* back;  // the text after the bytes are set again
    };
    // In 1251 and 1252 a letter takes one byte, while the default set keeps UTF-8, where the four
    // Cyrillic letters take eight. Each result also carries the memo's closing line break. The
    // alpha has no place in 1251 and becomes a question mark for good, so that row's `back`
    // differs from its text.
    const Case cases[] = {
        {"Cyrillic through 1251", platform::RUSSIAN_CHARSET, u"Пуск ё", "\xCF\xF3\xF1\xEA \xB8\r\n",
         "Пуск ё"},
        {"default set keeps UTF-8", platform::DEFAULT_CHARSET, u"Пуск", "Пуск\r\n", "Пуск"},
        {"Western through 1252", platform::ANSI_CHARSET, u"café", "caf\xE9\r\n", "café"},
        {"a character 1251 lacks reads as ?", platform::RUSSIAN_CHARSET, u"α=1", "?=1\r\n", "?=1"},
    };
    for (const Case& c : cases) {
        TrpMemoView memo(nullptr);
        SetCharset(memo, c.charset);
        memo.Memo()->SetText(c.text);
        EXPECT_EQ(memo.AnsiText(), c.bytes) << c.what;
        // Emptied first, so the text checked below can only have come from the bytes.
        memo.Memo()->Clear();
        memo.SetAnsiText(c.bytes);
        EXPECT_EQ(SysMemoViewText(memo), c.back) << c.what;
    }
}

// A report with two memos on a page header, ready for a script to address by the names Source and
// Target. The report owns the objects, so the two pointers are valid as long as this struct is.
struct ScriptedMemos {
    TrpReport report{nullptr};
    TrpSysMemoView* source = nullptr;
    TrpMemoView* target = nullptr;

    explicit ScriptedMemos(int charset) {
        report.EngineOptions().SetSilentMode(true);
        auto* page = new TrpReportPage(&report);
        // The constructor's argument only sets the owner. Placing an object inside another is a
        // separate step, done here from the page down to the memos.
        page->SetParent(&report);
        page->GiveUniqueName();
        auto* band = new TrpPageHeader(&report);
        band->SetParent(page);
        band->GiveUniqueName();
        source = new TrpSysMemoView(&report);
        source->SetParent(band);
        source->SetName("Source");
        target = new TrpMemoView(&report);
        target->SetParent(band);
        target->SetName("Target");
        SetCharset(*source, charset);
        SetCharset(*target, charset);
        source->Memo()->SetText(u"Апогей");
        // Differs from the source's text, so a target that was never assigned can be told from one
        // that was.
        target->Memo()->SetText(u"прежний");
    }

    // The script's error text, empty when it ran through.
    std::string Run(const std::string& text) {
        // A script can fail through the returned text or through an exception. Both end up as one
        // string, so the tests need a single check.
        try {
            return RunReportScript(report, text);
        } catch (const std::exception& error) {
            return error.what();
        }
    }
};

TEST(SysMemoViewTest, ScriptReadsAndSetsAnsiText) {
    struct Case {
        const char* what;
        int charset;
        bool sameAsText;
    };
    const Case cases[] = {
        {"Russian set: the text code page 1251 holds", platform::RUSSIAN_CHARSET, true},
        {"default set: the text itself", platform::DEFAULT_CHARSET, true},
    };
    for (const Case& c : cases) {
        ScriptedMemos m(c.charset);
        // The script stores its comparison in a report variable, which is how the result gets back
        // to the test.
        const std::string error = m.Run(
            "begin\r\n"
            "  Target.AnsiText := Source.AnsiText;\r\n"
            "  Report.Variables['Same'] := Source.AnsiText = Source.Text;\r\n"
            "end.");
        // Must stop the test on failure, because a script that broke off may never have set the
        // variable read below.
        ASSERT_EQ(error, "") << c.what;
        // The assignment goes through bytes both ways: out by the source's charset and in by the
        // target's, which are the same here.
        EXPECT_EQ(SysMemoViewText(*m.target), "Апогей") << c.what;
        EXPECT_EQ(ValueToVariant(m.report.Variables().Variables("Same")), Variant(c.sameAsText)) << c.what;
    }
}

TEST(SysMemoViewTest, ACodePageThatCannotConvertKeepsTheTextAndSaysSo) {
    constexpr int kSymbolCharset = 2;  // code page 42: no converter for it
    ScriptedMemos m(kSymbolCharset);
    const std::string error = m.Run("begin\r\n  Target.AnsiText := 'abc';\r\nend.");
    // Looks for the Russian words for "code page" only, so the rest of the message may change.
    EXPECT_NE(error.find("кодовую страницу"), std::string::npos) << error;
    // The old text must still be there, so a failed conversion may not clear or partly replace it.
    EXPECT_EQ(SysMemoViewText(*m.target), "прежний");
    // Reading fails as well as setting. It is called directly here because Run would turn the
    // exception into a string.
    EXPECT_THROW(m.source->AnsiText(), Exception);
}

}  // namespace
