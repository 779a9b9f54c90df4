// The report engine's writers of whole files, held to the class library's promises.
#include "report/objects/Report.h"
#include "report/options/Styles.h"
#include "report/prepared/Outline.h"
#include "report/text/WideStrings.h"
#include "tests/report/HeadlessPreviewPages.h"
#include "tests/support/FileWriterTests.h"
#include "ui/core/StringList.h"

#include <string>

namespace {

// Well past the room a small volume has left.
constexpr int kItems = 1000;

// to_string makes the right side a std::string, so + joins text and does not move the pointer:
// Numbered("Стиль ", 3) gives "Стиль 3".
std::string Numbered(const char* text, int index) { return text + std::to_string(index); }

// Each entry builds its object from nothing, fills it with kItems items and saves it to the path
// it is given. Nothing is caught here, so a failed save reaches the test that called the writer.
const FileWriter kWriters[] = {
    {"WideStrings",
     [](const std::string& file) {
         TWideStrings lines;
         // The 40 dots bring each line to 60 characters, about 60,000 in all.
         for (int i = 0; i < kItems; ++i) lines.Add(u"строка отчёта номер " + std::u16string(40, u'.'));
         lines.SaveToFile(file);
     },
     RussianWriteFailure},
    {"Styles",
     [](const std::string& file) {
         TrpStyles styles;
         for (int i = 0; i < kItems; ++i) styles.Add()->SetName(Numbered("Стиль ", i));
         styles.SaveToFile(file);
     },
     RussianWriteFailure},
    {"ReportTemplate",
     [](const std::string& file) {
         TrpReport report(nullptr);
         // These lines are only saved as script text. The report is never prepared, so they need
         // not compile.
         for (int i = 0; i < kItems; ++i) report.ScriptText()->Add(Numbered("  Высота := Высота + ", i) + ";");
         report.SaveToFile(file);
     },
     RussianWriteFailure},
    {"PreparedReport",
     [](const std::string& file) {
         TrpReport report(nullptr);
         THeadlessPreviewPages pages(&report);
         // No page is prepared, so the outline items alone give the file its bulk.
         for (int i = 0; i < kItems; ++i) pages.Outline()->AddItem(Numbered("Полёт номер ", i), 0);
         pages.SaveToFile(file);
     },
     RussianWriteFailure},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Report, FileWriterTest, ::testing::ValuesIn(kWriters), FileWriterName);
