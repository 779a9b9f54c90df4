// The class library's writers of whole files, each held to the same promises.
#include "tests/support/FileWriterTests.h"
#include "ui/core/HandleStream.h"
#include "ui/core/IniFiles.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/StringList.h"

#include <string>

namespace {

// Well past the room a small volume has left.
constexpr int kLines = 2000;

// The stream's failure text does not depend on the file, so the path goes unused; the parameter is
// there to fit the same slot as RussianWriteFailure.
std::string StreamWriteFailure(const std::string&) { return "Данные не записаны целиком"; }

// In UTF-8 a line takes at least 54 bytes (13 for the word and space, one digit, 40 dots), so
// kLines of them pass 108,000 bytes.
std::string LongLine(int index) { return "строка " + std::to_string(index) + std::string(40, '.'); }

const FileWriter kWriters[] = {
    {"StringList",
     [](const std::string& file) {
         TStringList lines;
         for (int i = 0; i < kLines; ++i) lines.Add(LongLine(i));
         lines.SaveToFile(file);
     },
     RussianWriteFailure},
    {"MemoryStream",
     [](const std::string& file) {
         // One block of 80,000 bytes, against the many small pieces of the other rows.
         TStringStream bytes(std::string(kLines * 40, 'x'));
         bytes.SaveToFile(file);
     },
     RussianWriteFailure},
    {"CreatedFileStream",
     [](const std::string& file) {
         // Each line is a separate write, so running out of room can strike partway through the
         // loop.
         TFileStream out(file, fmCreate);
         for (int i = 0; i < kLines; ++i) {
             const std::string line = LongLine(i);
             out.WriteBuffer(line.data(), static_cast<std::int64_t>(line.size()));
         }
     },
     StreamWriteFailure},
    {"MemIniFile",
     [](const std::string& file) {
         TMemIniFile ini(file);
         for (int i = 0; i < kLines; ++i) ini.WriteString("Раздел", "ключ" + std::to_string(i), LongLine(i));
         // The loop only fills the ini object in memory; this call writes the file, so it has to
         // come last.
         ini.UpdateFile();
     },
     RussianWriteFailure},
    {"IniFile",
     [](const std::string& file) { TIniFile(file).WriteString("Раздел", "ключ", std::string(kLines * 40, 'x')); },
     RussianWriteFailure},
};

}  // namespace

// Runs the shared tests once for each row, so a new writer needs only a row in the table.
INSTANTIATE_TEST_SUITE_P(ClassLibrary, FileWriterTest, ::testing::ValuesIn(kWriters), FileWriterName);
