/*
 * Takes report templates through saving and loading, by file and by stream: exact bytes on a round
 * trip, refusal of damaged or oversized text, saves that fail, and settings a load must leave
 * alone. Most tests fill a report in code or compose XML by hand, pass it through the save and
 * load calls, then look at the objects, the error list or the bytes. Report classes have to be
 * registered before a load, since elements become objects by class name. The silent mode decides
 * how a bad template shows itself: simReThrow raises an exception the tests can catch, while
 * SetSilentMode(true) leaves the errors in the report's list.
 */
#include "report/data/UserDataSet.h"
#include "report/dialogs/DialogComponent.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/storage/TemplateBounds.h"
#include "report/text/Utf16Text.h"
#include "bench/PeakResident.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "ui/core/Exceptions.h"
#include "ui/core/IniFiles.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives the bytes a save produces, the yardstick for written files and for reloaded reports. The
// result is a copy of its own, because the stream ends with the function.
std::string ReportStorageSaved(TrpReport& report) {
    TMemoryStream stream;
    report.SaveToStream(stream);
    return std::string(stream.Bytes());
}

// A template refused from its text, the error starting with `error`, the
// peak growing less than `mostMiB`, and nothing of it made.
void ExpectRefusedInLittleMemory(const std::string& text, const std::string& error, double mostMiB) {
    // The stream and the report exist before memory is measured, so the text itself, which may be
    // tens of megabytes, is not charged to the load.
    TStringStream in(text);
    TrpReport report(nullptr);
    // The catch below depends on this mode, which lets the load's errors out as an exception.
    report.EngineOptions().NewSilentMode = TrpSilentMode::simReThrow;
    // VmHWM is the highest resident size the process has reached, so it has to be restarted first:
    // a peak left by an earlier test would otherwise count against this load. VmRSS, the current
    // size, is the base from which the growth is measured.
    ASSERT_TRUE(RestartPeakResident());
    const double residentBefore = StatusMiB("VmRSS");
    try {
        report.LoadFromStream(in);
        // ADD_FAILURE marks the test as failed but goes on, so the memory and object checks after
        // the block still run.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // With position 0, rfind can match only at the start, which makes this a prefix test. What
        // follows the expected text, such as a byte position, is left open.
        EXPECT_EQ(e.Message().rfind("Обнаружены следующие ошибки:\r\n" + error, 0), 0u) << e.Message();
    }
    EXPECT_LT(StatusMiB("VmHWM") - residentBefore, mostMiB);
    EXPECT_EQ(report.Objects().size(), 1u) << "only the data page every template gets";
}

// A silent report with a page, a memo and its own script.
void ReportStorageFill(TrpReport& report) {
    // Tests that use this helper need no registration of their own. Others register again in the
    // same process, so the call has to bear repeating.
    RegisterReportClasses();
    report.EngineOptions().SetSilentMode(true);
    // The page is created under the report and the memo under the page. Nothing here deletes them;
    // they belong to the tree they were created in.
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    auto* memo = new TrpMemoView(page);
    memo->SetName("Memo1");
    // The half in 20.5 puts a fraction through the number format, and the Cyrillic letters below
    // put non-ASCII text through the encoding.
    memo->SetBounds(10, 20.5, 150, 18);
    memo->Memo()->SetText(u"Высота: [Apogee]");
    report.ScriptText()->SetText("begin\r\n  Set('Apogee', 1200)\r\nend.");
    report.SetScriptLanguage("PascalScript");
}

TEST(ReportStorageTest, FileRoundTripKeepsTheTemplate) {
    TempFolder folder;
    const std::string path = (folder.Path() / "template.xml").string();
    TrpReport report(nullptr);
    ReportStorageFill(report);
    // Loading gives a template its data page, so the source gets one before it is written. Both
    // sides of the last comparison then hold the same objects.
    report.EnsureDataPage();
    report.SaveToFile(path);
    const std::string written = ReadFileBytes(path);
    // File and stream must carry the same bytes: saving to a file adds nothing of its own.
    EXPECT_EQ(written, ReportStorageSaved(report));

    TrpReport loaded(nullptr);
    loaded.EngineOptions().SetSilentMode(true);
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    EXPECT_EQ(loaded.FileName(), path);
    EXPECT_EQ(loaded.ScriptText()->Text(), report.ScriptText()->Text());
    auto* memo = dynamic_cast<TrpMemoView*>(loaded.FindObject("Memo1"));
    ASSERT_NE(memo, nullptr);
    // The text was set without a final line break and comes back with one, because the memo keeps
    // lines and Text() ends each line with a break.
    EXPECT_EQ(Utf16ToUtf8(memo->Memo()->Text()), "Высота: [Apogee]\r\n");
    EXPECT_DOUBLE_EQ(memo->Top(), 20.5);
    // Saving what was loaded must give the first file again, byte for byte. This catches a lost or
    // altered property that the single checks above don't ask about.
    EXPECT_EQ(ReportStorageSaved(loaded), written);
}

TEST(ReportStorageTest, MissingFilesAreToldApart) {
    TempFolder folder;
    const std::string path = (folder.Path() / "absent.xml").string();
    TrpReport report(nullptr);
    // The report is filled first so that the emptying shows: without Memo1 in it beforehand, the
    // check for its absence would prove nothing.
    ReportStorageFill(report);
    // By default a file that cannot be opened gives false and no exception.
    EXPECT_FALSE(report.LoadFromFile(path));
    EXPECT_EQ(report.FindObject("Memo1"), nullptr);  // the report was emptied
    EXPECT_EQ(report.FileName(), "");
    try {
        // The second argument turns the same failure into EFOpenError, whose message must name the
        // file.
        report.LoadFromFile(path, true);
        FAIL() << "no exception";
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.Message().find("absent.xml"), std::string::npos) << e.Message();
    }
}

TEST(ReportStorageTest, DamagedTemplatesGiveClearErrors) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // A valid header and a page left open, for the cases to continue. "cut in a tag" ends inside
    // an attribute value, while "unknown class" closes everything, so that the class is its only
    // fault.
    const std::string head = "<?xml version=\"1.0\"?><TrpReport><TrpReportPage Name=\"P\">";
    // Damage to the text itself is reported with a byte position, a class nobody registered by its
    // name. An empty file counts as damaged text, not as a template without pages.
    const Case cases[] = {
        {"cut in a tag", head + "<TrpMemoView Name=\"M\" Left=\"1", "Неверный формат файла (байт "},
        {"no header", "<TrpReport/>", "Неверный формат файла (байт "},
        {"unknown class", head + "<TFooView Name=\"X\"/></TrpReportPage></TrpReport>", "Не найден класс TFooView"},
        {"empty", "", "Неверный формат файла (байт "},
    };
    RegisterReportClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path path = folder.Path() / "damaged.xml";
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before the load opens it.
        std::ofstream(path, std::ios::binary) << c.text;
        TrpReport report(nullptr);
        report.EngineOptions().NewSilentMode = TrpSilentMode::simReThrow;
        try {
            report.LoadFromFile(path.string());
            // FAIL leaves the whole test, so the cases after this one would not run; the trace
            // above tells which case it was.
            FAIL() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message().rfind(std::string("Обнаружены следующие ошибки:\r\n") + c.error, 0), 0u)
                << e.Message();
        }
        // Whatever happened, the template has its data page and the host's settings.
        EXPECT_NE(report.FindObject("Data"), nullptr);
        EXPECT_EQ(report.EngineOptions().NewSilentMode, TrpSilentMode::simReThrow);
    }
}

// A template of a million memos is refused from its text, before any memo
// is made: at once, with the reason, in little memory.
TEST(ReportStorageTest, ATemplateOfMoreObjectsThanAnyReportIsRefusedAtOnce) {
    RegisterReportClasses();
    // Each memo takes about 55 bytes, so the text comes to some 55 MB. It is built before the
    // helper measures, and the 64 MiB allowed below is for the load alone. A million memos is ten
    // times the 100000 the message names.
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?><TrpReport><TrpReportPage Name=\"Page1\">";
    for (int i = 1; i <= 1000000; ++i)
        text += "<TrpMemoView Name=\"Memo" + std::to_string(i) + "\" w=\"96\" h=\"18\" Text=\"x\"/>";
    text += "</TrpReportPage></TrpReport>";
    ExpectRefusedInLittleMemory(text,
                                "Файл слишком велик для отчёта: в одном элементе больше 100000 вложенных (объектов "
                                "страницы или страниц) (байт ",
                                64.0);
}

namespace {

// Wraps ready-made page elements in a header and a root. An empty argument gives a valid template
// with no pages.
std::string TemplateOf(const std::string& pages) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><TrpReport>" + pages + "</TrpReport>";
}

// Makes `count` square pages named P1, P2 and so on. The side is passed as text, so a test can
// write it exactly as it would stand in a template.
std::string PagesOf(int count, const std::string& side) {
    std::string pages;
    for (int i = 1; i <= count; ++i)
        pages += "<TrpReportPage Name=\"P" + std::to_string(i) + "\" PaperWidth=\"" + side + "\" PaperHeight=\"" +
                 side + "\"/>";
    return pages;
}

// The value goes in as it is, without escaping, so callers must pass text that is already valid
// inside an attribute.
std::string PageWithAMemo(const std::string& attribute, const std::string& value) {
    return "<TrpReportPage Name=\"P1\"><TrpMemoView Name=\"M1\" " + attribute + "=\"" + value +
           "\"/></TrpReportPage>";
}

// The full size is reserved first, so building megabytes does not reallocate along the way. The
// cast makes the product a std::size_t before it is computed.
std::string Repeated(const std::string& piece, int times) {
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace

// Pages on paper no printer has, more pages than any template, or one value
// of megabytes of line breaks: refused from the text before any object is
// made, saying which, in little memory; a template at the bounds loads.
TEST(ReportStorageTest, TemplatesPastTheBoundsOfPagesPaperOrValuesAreRefusedAtOnce) {
    RegisterReportClasses();
    const std::size_t bound = kMaxAttributeValueBytes;
    // The first case breaks two bounds, 100000 pages and sides of 100000 mm, and the error names
    // the side of P1: the first page is refused before the pages past the bound are reached. The
    // six million breaks take 30 MB as written and 6 MB once decoded, above 4 MB either way. In
    // the script case, "<TrpReport" is 10 characters long, so inserting at find + 10 puts the
    // attribute just before the closing bracket.
    const struct {
        const char* what;
        std::string text;
        std::string error;
    } refused[] = {
        {"10^5 pages of 100000 x 100000 mm", TemplateOf(PagesOf(100000, "100000")),
         "у страницы P1 сторона длиннее 10000 мм"},
        {"a page a hundredth of a millimetre too high",
         TemplateOf("<TrpReportPage Name=\"Tall\" PaperHeight=\"10000,01\"/>"),
         "у страницы Tall сторона длиннее 10000 мм"},
        {"one page more than the bound", TemplateOf(PagesOf(kMaxTemplatePages + 1, "210")),
         "в нём больше 1000 страниц"},
        {"six million line breaks in a memo's text", TemplateOf(PageWithAMemo("Text", Repeated("&#13;", 6000000))),
         "значение Text длиннее 4 МБ"},
        {"a byte past the bound in a script",
         TemplateOf("").insert(TemplateOf("").find("<TrpReport>") + 10, " ScriptText.Text=\"" +
                                                                             std::string(bound + 1, 'x') + "\""),
         "значение ScriptText.Text длиннее 4 МБ"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // The expected text ends with the line break, so the error line must be complete here; no
        // byte position may follow the reason.
        ExpectRefusedInLittleMemory(c.text, "Файл слишком велик для отчёта: " + c.error + "\r\n", 96.0);
    }
    // Values exactly at a bound are accepted: a side of 10000 loads where 10000,01 was refused,
    // and `bound` bytes of text load where one more byte in a script did not. PropData is not held
    // to that bound at all, as its case is two hex digits longer.
    const struct {
        const char* what;
        std::string text;
    } loaded[] = {
        {"as many pages as the bound, each of the largest paper",
         TemplateOf(PagesOf(kMaxTemplatePages, "10000"))},
        {"a memo's text of the bound", TemplateOf(PageWithAMemo("Text", std::string(bound, 'x')))},
        {"defined properties longer than the bound", TemplateOf(PageWithAMemo("PropData", std::string(bound + 2, 'F')))},
    };
    for (const auto& c : loaded) {
        SCOPED_TRACE(c.what);
        TStringStream in(c.text);
        TrpReport report(nullptr);
        // An error would leave LoadFromStream as an exception and fail the test there; the check
        // of the list below covers errors that are noted without raising.
        report.EngineOptions().NewSilentMode = TrpSilentMode::simReThrow;
        report.LoadFromStream(in);
        EXPECT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
        EXPECT_NE(report.FindObject("P1"), nullptr);
    }
}

TEST(ReportStorageTest, AFailedSaveLeavesNoFileBehind) {
    TempFolder folder;
    TrpReport report(nullptr);
    ReportStorageFill(report);
    // The folder in the path does not exist, so the file cannot even be created.
    EXPECT_THROW(report.SaveToFile((folder.Path() / "no-such-folder" / "t.xml").string()), EFCreateError);
    // A target that cannot be replaced: a folder with something in it.
    const fs::path target = folder.Path() / "busy";
    // A folder that is not empty cannot be replaced by a file, so this save fails at its target
    // although the folder around it can be written.
    fs::create_directories(target / "inside");
    EXPECT_THROW(report.SaveToFile(target.string()), EFCreateError);
    // The failed save must also leave the target as it was, with its contents.
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    // Counts plain files beside the target, where a half-written or temporary file would show up.
    // The folder "busy" is not a regular file and adds nothing.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path())) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 0);
}

TEST(ReportStorageTest, SavingOverAFileReplacesItWhole) {
    TempFolder folder;
    const fs::path path = folder.Path() / "template.xml";
    // The old content is far longer than the template. If the new bytes were only written over its
    // beginning, a tail of x would remain and the comparison would fail.
    std::ofstream(path, std::ios::binary) << std::string(100000, 'x');
    TrpReport report(nullptr);
    ReportStorageFill(report);
    report.SaveToFile(path.string());
    EXPECT_EQ(ReadFileBytes(path), ReportStorageSaved(report));
}

TEST(ReportStorageTest, LoadingKeepsTheHostsSettings) {
    RegisterReportClasses();
    TrpReport source(nullptr);
    // Each value set here differs from what the host holds, so a check below can tell whether the
    // template or the host won.
    source.SetIniFile("\\Software\\Other");
    source.SetShowProgress(false);
    source.EngineOptions().DoublePass = true;
    source.EngineOptions().MaxMemSize = 99;
    source.EngineOptions().ConvertNulls = false;
    const std::string text = ReportStorageSaved(source);

    TrpReport host(nullptr);
    host.EngineOptions().SetSilentMode(true);
    host.EngineOptions().TempDir = "/var/tmp";
    TStringStream in(text);
    host.LoadFromStream(in);
    // The host never set these, so their defaults are its own values; the source's path, flag and
    // limit must not replace them.
    EXPECT_EQ(host.IniFile(), TrpReport::kDefaultIniFile);
    EXPECT_TRUE(host.ShowProgress());
    EXPECT_EQ(host.EngineOptions().MaxMemSize, TrpEngineOptions::kDefaultMaxMemSize);
    // The directory and the silent mode were set on the host before the load and must outlast it.
    EXPECT_EQ(host.EngineOptions().TempDir, "/var/tmp");
    EXPECT_TRUE(host.EngineOptions().SilentMode());
    // These three come from the template.
    EXPECT_TRUE(host.EngineOptions().DoublePass);
    EXPECT_FALSE(host.EngineOptions().ConvertNulls);
}

TEST(ReportStorageTest, VersionIsAlwaysTheLibrarys) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    // The template claims another version. The claim is read without an error and has no effect on
    // Version().
    TStringStream in("<?xml version=\"1.0\"?><TrpReport Version=\"9.9\"/>");
    report.LoadFromStream(in);
    EXPECT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
    EXPECT_EQ(report.Version(), "1.0.0");
}

TEST(ReportStorageTest, EveryTemplateGetsADataPageFirst) {
    RegisterReportClasses();
    TrpReport plain(nullptr);
    new TrpReportPage(&plain);
    plain.EnsureDataPage();
    ASSERT_EQ(plain.Objects().size(), 2u);
    // The data page is made after the report page yet stands at index 0.
    EXPECT_NE(dynamic_cast<TrpDataPage*>(plain.Objects()[0]), nullptr);
    EXPECT_EQ(plain.Objects()[0]->Name(), "Data");
    // A second call finds the data page and adds nothing, so callers need not check first.
    plain.EnsureDataPage();
    EXPECT_EQ(plain.Objects().size(), 2u);

    TrpReport named(nullptr);
    auto* page = new TrpReportPage(&named);
    // An ordinary page already holds the usual name. The data page must still be made, under some
    // other name that is not empty.
    page->SetName("Data");
    named.EnsureDataPage();
    ASSERT_EQ(named.Objects().size(), 2u);
    EXPECT_NE(dynamic_cast<TrpDataPage*>(named.Objects()[0]), nullptr);
    EXPECT_NE(named.Objects()[0]->Name(), "Data");
    EXPECT_FALSE(named.Objects()[0]->Name().empty());
}

// A data set is one of the template's non-visual objects: it goes on the
// data page with the others, in their row, and keeps its place in the file.
TEST(ReportStorageTest, DataSetsJoinTheDataPageRowAndKeepTheirPlace) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    new TrpReportPage(&report);
    auto* flights = new TrpUserDataSet(&report);
    flights->SetName("Flights");
    // Until now the data set has the report as owner and no data page to stand on. This call makes
    // the page and moves the data set onto it, at the place checked below.
    report.EnsureDataPage();
    ASSERT_NE(dynamic_cast<TrpDataPage*>(flights->Parent()), nullptr);
    EXPECT_DOUBLE_EQ(flights->Left(), 60);
    EXPECT_DOUBLE_EQ(flights->Top(), 20);
    EXPECT_DOUBLE_EQ(flights->Width(), TrpDialogComponent::kBoxSize);
    // A place other than the one just given, so that finding 124 after the load proves it came
    // from the text and was not worked out again.
    flights->SetLeft(124);
    const std::string saved = ReportStorageSaved(report);
    // Defined properties travel in the object's PropData, name and all, as hex.
    EXPECT_NE(saved.find("704C656674"), std::string::npos) << saved;

    TrpReport loaded(nullptr);
    TMemoryStream stream;
    stream.Write(saved.data(), static_cast<int>(saved.size()));
    // Writing leaves the position at the end; without the rewind the load would find nothing to
    // read.
    stream.SetPosition(0);
    loaded.LoadFromStream(stream);
    auto* read = dynamic_cast<TrpUserDataSet*>(loaded.FindObject("Flights"));
    ASSERT_NE(read, nullptr);
    EXPECT_DOUBLE_EQ(read->Left(), 124);
    EXPECT_NE(dynamic_cast<TrpDataPage*>(read->Parent()), nullptr);
}

// Each byte goes down by ten modulo 256: 'a' is 97 and becomes 87, 'W'. Bytes below ten wrap
// round: 0 becomes 246 (F6), 5 becomes 251 (FB) and 9 becomes 255 (FF). Unscrambling adds ten and
// wraps back.
TEST(ReportStorageTest, PasswordsAreScrambledByTen) {
    EXPECT_EQ(ScramblePassword("abc"), "WXY");
    EXPECT_EQ(UnscramblePassword("WXY"), "abc");
    EXPECT_EQ(ScramblePassword(""), "");
    // The length is given because the first byte is zero and would otherwise end the literal at
    // once.
    const std::string low("\x00\x05\x09", 3);
    const std::string wrapped = ScramblePassword(low);
    EXPECT_EQ(wrapped, std::string("\xF6\xFB\xFF", 3));
    EXPECT_EQ(UnscramblePassword(wrapped), low);
}

TEST(ReportStorageTest, SettingsStoreIsAnIniFileInTheUsersConfigFolder) {
    TempFolder folder;
    {
        // The inner block ends the store, the report and the changed environment before the file
        // is looked at.
        ScopedEnvironment environment;
        environment.Set("XDG_CONFIG_HOME", folder.Path().string());
        TrpReport report(nullptr);
        auto store = report.SettingsStore();
        store->WriteString("Form", "Units", "mm");
        store->UpdateFile();
    }
    // Nothing in the test creates the subfolder, so storing the settings has to create it.
    const fs::path file = folder.Path() / "velzar" / "Deda Vozodiv.ini";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_NE(ReadFileBytes(file).find("Units=mm"), std::string::npos);
}

}  // namespace

// Every text a template keeps comes back as it was, markup characters and all.
TEST(ReportStorageTest, TextsWithMarkupCharactersComeBackAsTheyWere) {
    RegisterReportClasses();
    // The marked text ends in the five characters of an escaped ampersand, as plain text. They
    // must come back as five characters; unescaping once too often would leave a lone ampersand.
    const std::string plain = "plain", marked = "Q&A <b> \"x\" 'y' &amp;";
    for (const std::string& text : {plain, marked}) {
        SCOPED_TRACE(text);
        TrpReport source(nullptr);
        ReportStorageFill(source);
        auto* memo = dynamic_cast<TrpMemoView*>(source.FindObject("Memo1"));
        ASSERT_NE(memo, nullptr);
        memo->Memo()->SetText(Utf8ToUtf16(text));
        source.ReportOptions().Author = text;
        source.ReportOptions().Name = text;
        source.ReportOptions().Description()->SetText(text);
        source.ScriptText()->SetText(text);
        TrpVariable* variable = source.Variables().Add();
        variable->SetName(text);
        variable->SetValue(TrpValue(text));
        source.Styles().Add()->SetName(text);
        // Scrambled, these become & < > and the double quote.
        source.ReportOptions().Password = "0FH,";
        TMemoryStream stream;
        source.SaveToStream(stream);
        stream.SetPosition(0);

        TrpReport copy(nullptr);
        copy.EngineOptions().SetSilentMode(true);
        copy.ReloadingTemplate = true;
        copy.LoadFromStream(stream);
        EXPECT_EQ(copy.Errors().Count(), 0) << copy.Errors().Text();
        auto* memoCopy = dynamic_cast<TrpMemoView*>(copy.FindObject("Memo1"));
        ASSERT_NE(memoCopy, nullptr);
        // Single lines are compared here and below, because Text() would add a line break that the
        // original lacks.
        EXPECT_EQ(Utf16ToUtf8(memoCopy->Memo()->Get(0)), text);
        EXPECT_EQ(copy.ReportOptions().Author, text);
        EXPECT_EQ(copy.ReportOptions().Name, text);
        EXPECT_EQ(copy.ReportOptions().Description()->Strings(0), text);
        EXPECT_EQ(copy.ScriptText()->Strings(0), text);
        ASSERT_EQ(copy.Variables().Count(), 1);
        EXPECT_EQ(copy.Variables().Items(0)->Name(), text);
        EXPECT_EQ(ValueText(copy.Variables().Items(0)->Value()), text);
        ASSERT_EQ(copy.Styles().Count(), 1);
        EXPECT_EQ(copy.Styles().Items(0)->Name(), text);
        // The shift by ten turns '0', 48, into 38, the ampersand, so the password survives only if
        // it is scrambled before escaping and unescaped before unscrambling.
        EXPECT_EQ(copy.ReportOptions().Password, "0FH,");
    }
}
