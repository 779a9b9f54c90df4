/*
 * Sends report templates and prepared pages through a toy compressor and a toy encryptor and
 * checks what comes out on both sides. The fixture installs the two hooks on TrpReport itself, so
 * they serve the saving and the loading report alike, and takes them off after the test. Text
 * travels from a small report into a byte string, whose first characters tell which hook ran last,
 * and then into a fresh report. Failures are provoked through a wrong or empty password and
 * through the fixture's compressorFails flag. The last test needs no hooks: there a handler builds
 * the ancestor template itself.
 */
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/storage/TemplateStreamHooks.h"
#include "report/text/Utf16Text.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Reads from the current position, not from the start, and leaves the stream at its end. A hook
// that answers Untouched has therefore already consumed its source.
std::string Rest(TStream& stream) {
    std::string bytes(static_cast<std::size_t>(stream.Size() - stream.Position()), '\0');
    stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return bytes;
}

// Leaves the position behind the written bytes, which is why the tests go back to 0 before they
// load.
void Put(TStream& stream, const std::string& bytes) {
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

// Stands for a compressor: a marked stream with its bytes reversed.
class ReversingCompressor : public TrpTemplateCompressor {
public:
    // Unpack cuts the mark off by the literal length 4, so a mark of another length needs a change
    // there too.
    static constexpr const char* kMark = "REV!";
    explicit ReversingCompressor(bool fails) : fails_(fails) {}
    // The failure flag is looked at before the bytes, so a failing compressor rejects even a
    // stream without the mark.
    TrpStreamHookResult Unpack(TStream& source, TStream& output) override {
        if (fails_) return TrpStreamHookResult::Failed;
        const std::string bytes = Rest(source);
        if (bytes.rfind(kMark, 0) != 0) return TrpStreamHookResult::Untouched;
        // The mark stands in front and so comes last in reverse order; stopping 4 short of rend()
        // leaves it out. "REV!cba" gives "abc".
        Put(output, std::string(bytes.rbegin(), bytes.rend() - 4));
        return TrpStreamHookResult::Done;
    }
    // Turns "abc" into "REV!cba". The failure flag plays no part here, so writing works even while
    // unpacking is set to fail.
    void Pack(TStream& source, TStream& target) override {
        const std::string bytes = Rest(source);
        Put(target, kMark + std::string(bytes.rbegin(), bytes.rend()));
    }

private:
    // Fixed at construction: a later change of the fixture's flag reaches only compressors made
    // after it.
    bool fails_;
};

// Stands for an encryptor: a marked stream with its bytes xored by the password's.
class XorCrypter : public TrpTemplateCrypter {
public:
    static constexpr const char* kMark = "XOR!";
    // The mark is tested before the password, so a plain stream passes as Untouched even without a
    // key. A marked stream without a key must stop here, because Xor would divide by a password
    // length of zero. A wrong key is not noticed: the result is Done with garbage in the output,
    // and it is left to the report to find out.
    TrpStreamHookResult Decrypt(TStream& source, TStream& output, const std::string& password) override {
        const std::string bytes = Rest(source);
        if (bytes.rfind(kMark, 0) != 0) return TrpStreamHookResult::Untouched;
        if (password.empty()) return TrpStreamHookResult::Failed;
        Put(output, Xor(bytes.substr(4), password));
        return TrpStreamHookResult::Done;
    }
    void Encrypt(TStream& source, TStream& target, const std::string& password) override {
        Put(target, kMark + Xor(Rest(source), password));
    }

private:
    // Applying the same password twice restores the input, so one function serves both directions:
    // 0x41 xor 0x61 is 0x20, and 0x20 xor 0x61 is 0x41 again. The password repeats by bytes, not
    // letters, so a Cyrillic one works as its UTF-8 bytes. It must not be empty unless there is
    // nothing to convert.
    static std::string Xor(std::string bytes, const std::string& password) {
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ password[i % password.size()]);
        return bytes;
    }
};

struct TemplateStreamHooksTest : ::testing::Test {
    // Read each time a compressor is made, so a test can write with a working one and then switch
    // it to failing.
    bool compressorFails = false;
    void SetUp() override {
        RegisterReportClasses();
        TrpReport::SetTemplateStreamHooks(
            [this](TrpReport&) { return std::make_unique<ReversingCompressor>(compressorFails); },
            [](TrpReport&) { return std::make_unique<XorCrypter>(); });
    }
    // The hooks are static and the first one holds the fixture's address; left installed, it would
    // be called by later reports after the fixture is gone.
    void TearDown() override { TrpReport::SetTemplateStreamHooks(nullptr, nullptr); }

    // A template with one memo, written with the given options.
    static std::string Written(bool compressed, const std::string& password) {
        TrpReport report(nullptr);
        auto* page = new TrpReportPage(&report);
        page->SetName("Page1");
        auto* memo = new TrpMemoView(page);
        memo->SetName("Memo1");
        memo->Memo()->SetText(u"Апогей");
        report.ReportOptions().Author = "Автор";
        report.ReportOptions().Compressed = compressed;
        report.ReportOptions().Password = password;
        TMemoryStream stream;
        report.SaveToStream(stream);
        return std::string(stream.Bytes());
    }

    // The report loaded from `bytes`; its load errors raised.
    static std::unique_ptr<TrpReport> Loaded(const std::string& bytes, const std::string& preset = "",
                                             bool descriptionOnly = false) {
        auto report = std::make_unique<TrpReport>(nullptr);
        report->EngineOptions().NewSilentMode = TrpSilentMode::simReThrow;
        // The options have to be set before LoadFromStream, since decryption and the choice of
        // what to read happen inside it.
        report->ReportOptions().PresetPassword = preset;
        report->ReportOptions().DescriptionOnly = descriptionOnly;
        TMemoryStream stream;
        Put(stream, bytes);
        stream.SetPosition(0);
        report->LoadFromStream(stream);
        return report;
    }

    // "(none)" tells a memo that was not loaded from one that was loaded empty.
    static std::string MemoText(TrpReport& report) {
        auto* memo = dynamic_cast<TrpMemoView*>(report.FindObject("Memo1"));
        return memo ? Utf16ToUtf8(memo->Memo()->Text()) : "(none)";
    }
};

// With both options on, the stream starts with the compressor's mark: encryption comes first and
// compression wraps it, so loading has to undo them in the opposite order.
TEST_F(TemplateStreamHooksTest, TemplatesGoThroughTheHooksTheirOptionsAskForAndComeBackWhole) {
    struct Case {
        const char* what;
        bool compressed;
        std::string password;
        const char* mark;
    } cases[] = {
        {"compressed", true, "", ReversingCompressor::kMark},
        {"encrypted", false, "ключ", XorCrypter::kMark},
        {"compressed and encrypted", true, "ключ", ReversingCompressor::kMark},
        {"neither", false, "", "<?xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = Written(c.compressed, c.password);
        EXPECT_EQ(bytes.rfind(c.mark, 0), 0u);
        // The memo's name may be readable only in the plain form. Reversal alone is enough to hide
        // it, as it is then stored as "1omeM".
        EXPECT_EQ(bytes.find("Memo1") != std::string::npos, std::string(c.mark) == "<?xml");
        std::unique_ptr<TrpReport> report = Loaded(bytes, c.password);
        EXPECT_EQ(MemoText(*report), "Апогей\r\n");
        EXPECT_EQ(report->ReportOptions().Password, c.password) << "as typed, whether encrypted or scrambled";
    }
}

// The three failures arise in different places. A wrong key gets through the crypter as Done and
// is reported by the load itself, an empty key makes the crypter answer Failed, and the compressor
// fails on request.
TEST_F(TemplateStreamHooksTest, AWrongKeyOrAFailingHookLoadsNothingAndSaysWhy) {
    const std::string encrypted = Written(false, "ключ");
    try {
        Loaded(encrypted, "другой");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("Invalid password"), std::string::npos) << e.Message();
    }
    try {
        Loaded(encrypted, "");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("clDecryptError"), std::string::npos) << e.Message();
    }
    compressorFails = true;
    auto report = std::make_unique<TrpReport>(nullptr);
    // In this mode the error is collected instead of raised, so the test reads Errors() after a
    // load that returns normally.
    report->EngineOptions().NewSilentMode = TrpSilentMode::simSilent;
    TMemoryStream stream;
    // A plain template is enough, because the failing compressor gives up before it looks for its
    // mark.
    Put(stream, Written(false, ""));
    stream.SetPosition(0);
    report->LoadFromStream(stream);
    EXPECT_EQ(report->Errors().Text(), "Stream decompress error\r\n");
    EXPECT_EQ(report->FindObject("Memo1"), nullptr);
}

// Prepared pages of a report of one memo "Апогей", saved with the report's options.
std::string PreparedWritten(bool compressed) {
    TrpReport report(nullptr);
    report.EngineOptions().NewSilentMode = TrpSilentMode::simReThrow;
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    auto* memo = new TrpMemoView(page);
    memo->SetName("Memo1");
    memo->Memo()->SetText(u"Апогей");
    report.ReportOptions().Compressed = compressed;
    // ADD_FAILURE records the error and goes on; the fatal assertions return without a value and
    // cannot be used in a function that returns a string.
    if (!report.PreparePages()) ADD_FAILURE() << report.Errors().Text();
    TMemoryStream stream;
    report.PreviewPages()->SaveToStream(&stream);
    return std::string(stream.Bytes());
}

// The loading report is new and its Compressed option is not set, so the stream's own mark decides
// whether it is unpacked. The memo is looked up on the prepared page, not in the report, which has
// no template here.
TEST_F(TemplateStreamHooksTest, PreparedPagesGoThroughTheCompressorAsTemplatesDo) {
    for (bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        const std::string bytes = PreparedWritten(compressed);
        EXPECT_EQ(bytes.rfind(compressed ? ReversingCompressor::kMark : "<?xml", 0), 0u);
        TrpReport report(nullptr);
        report.EngineOptions().NewSilentMode = TrpSilentMode::simReThrow;
        TMemoryStream stream;
        Put(stream, bytes);
        stream.SetPosition(0);
        report.PreviewPages()->LoadFromStream(&stream, false);
        ASSERT_EQ(report.PreviewPages()->PageCount(), 1);
        TrpReportPage* page = report.PreviewPages()->PageAt(0);
        ASSERT_NE(page, nullptr);
        auto* memo = dynamic_cast<TrpMemoView*>(page->FindObject("Memo1"));
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(Utf16ToUtf8(memo->Memo()->Text()), "Апогей\r\n");
    }
}

TEST_F(TemplateStreamHooksTest, AFailedDecompressionOfPreparedPagesLoadsNothingAndSaysWhy) {
    const std::string bytes = PreparedWritten(true);
    compressorFails = true;
    TrpReport report(nullptr);
    report.EngineOptions().NewSilentMode = TrpSilentMode::simReThrow;
    TMemoryStream stream;
    Put(stream, bytes);
    stream.SetPosition(0);
    try {
        report.PreviewPages()->LoadFromStream(&stream, false);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // The exception puts a heading line before the collected errors, while Errors() holds the
        // bare line. Raising the exception does not empty that list.
        EXPECT_EQ(e.Message(), "Обнаружены следующие ошибки:\r\nStream decompress error\r\n");
    }
    EXPECT_EQ(report.Errors().Text(), "Stream decompress error\r\n");
    EXPECT_EQ(report.PreviewPages()->PageCount(), 0);
}

// The template is written compressed, so the author can be read only after unpacking: a
// description-only load still goes through the hooks.
TEST_F(TemplateStreamHooksTest, ADescriptionOnlyLoadKeepsWhatDescribesTheTemplateAndNothingElse) {
    std::unique_ptr<TrpReport> report = Loaded(Written(true, ""), "", true);
    EXPECT_EQ(report->ReportOptions().Author, "Автор");
    EXPECT_EQ(report->FindObject("Memo1"), nullptr);
    EXPECT_EQ(report->FindObject("Page1"), nullptr);
}

TEST(TemplateLoadEventTest, TheHostLoadsTheAncestorTemplateInPlaceOfItsFile) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    report.EngineOptions().NewSilentMode = TrpSilentMode::simReThrow;
    std::vector<std::string> asked;
    // The handler adds its page straight to the report that asks. It does not mark the page as
    // inherited; SetParentReport has to do that, as the FromAncestor check shows.
    report.OnLoadTemplate = [&](TrpReport& sender, const std::string& name) {
        asked.push_back(name);
        auto* page = new TrpReportPage(&sender);
        page->SetName("BasePage");
    };
    // No such file exists anywhere: only the host knows the template.
    report.SetParentReport("база.xml");
    // Comparing the whole list also proves that the handler was asked exactly once, with the name
    // unchanged.
    EXPECT_EQ(asked, std::vector<std::string>{"база.xml"});
    ASSERT_NE(report.FindObject("BasePage"), nullptr);
    EXPECT_TRUE(report.FindObject("BasePage")->FromAncestor());
    EXPECT_EQ(report.ParentReport(), "база.xml");
}

}  // namespace
