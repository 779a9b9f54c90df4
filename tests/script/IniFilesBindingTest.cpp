// INI files read and written from a script: the file on disk afterwards,
// string lists as numbered keys, section values without names.
#include "script/component/Script.h"
#include "script/core/Declarations.h"
#include "script/members/MethodHelper.h"
#include "script/grammar/ScriptGrammars.h"
#include "ui/core/IniFileStorage.h"
#include "ui/core/IniFiles.h"
#include "ui/core/StringList.h"
#include "ui/variant/VariantErrors.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives each test its own directory, script and output text. Programs are run through Run and
// compared by what they print, while the tests look at the file itself through Path with a reader
// of their own.
class IniFilesBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running at the same time
        // in separate processes do not share a settings file.
        dir_ = std::filesystem::temp_directory_path() /
               ("velzar-ini-binding-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left behind, since TearDown would not have run
        // then and old keys would change the results.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        RegisterScriptGrammars();
        script_.AddRTTI();
        // Every call adds one line ending in a line break, which is why the expected texts end in
        // one as well.
        script_.AddMethod("procedure Print(Value: Variant)",
                          [this](TObject*, const TClassInfo*, const std::string&, TscMethodHelper& method) {
                              output_ += VarToStr(method.GetParam(0)) + "\n";
                              return Variant(0);
                          });
        // Only the directory exists at this point. The script gets the path as a variable, so the
        // programs can stay plain literals.
        script_.AddVariable("IniPath", "String", Variant(Path()));
        // Lists typed as the binding's parameters, owned by the test.
        script_.AddMethod("function NewList: TStrings",
                          [this](TObject*, const TClassInfo*, const std::string&, TscMethodHelper&) {
                              // The script receives a bare pointer while the fixture keeps
                              // ownership, so programs must not free these lists. Growth of the
                              // vector moves the owning pointers but not the lists, so earlier
                              // pointers stay valid.
                              lists_.push_back(std::make_unique<TStringList>());
                              return ObjectToVariant(lists_.back().get());
                          });
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path() const { return (dir_ / "settings.ini").string(); }

    std::string FileText() const { return ReadFileBytes(Path()); }

    // A compile error comes back as text, so a failed comparison shows the message and its
    // position. A script error at run time is thrown on to the test. Output is not cleared between
    // calls: a second Run in one test would return the lines of both.
    std::string Run(const std::string& source) {
        TStringList lines;
        lines.SetText(source);
        script_.SetLines(lines);
        if (!script_.Compile()) return "error: " + script_.ErrorMessage() + " at " + script_.ErrorPosition();
        script_.Execute();
        return output_;
    }

    std::filesystem::path dir_;
    TscScript script_{nullptr};
    std::string output_;
    // Holds every list made by NewList until the test ends, whatever the script does with its
    // references.
    std::vector<std::unique_ptr<TStringList>> lists_;
};

TEST_F(IniFilesBindingTest, ScriptWritesTheFileAndReadsItBack) {
    // Covers both real values and defaults: 1250 + 1 prints 1251, 12.5 * 2 prints 25, a name read
    // as an integer falls back to -7, and an absent section gives the default text. After
    // DeleteKey the key no longer exists, though its section does.
    EXPECT_EQ(Run("var ini: TIniFile;\n"
                  "begin\n"
                  "  ini := TIniFile.Create(IniPath);\n"
                  "  ini.WriteString('Полёт', 'Имя', 'Первый');\n"
                  "  ini.WriteInteger('Полёт', 'Высота', 1250);\n"
                  "  ini.WriteBool('Полёт', 'Успех', True);\n"
                  "  ini.WriteFloat('Полёт', 'Время', 12.5);\n"
                  "  Print(ini.ReadString('Полёт', 'Имя', '?'));\n"
                  "  Print(ini.ReadInteger('Полёт', 'Высота', 0) + 1);\n"
                  "  Print(ini.ReadInteger('Полёт', 'Имя', -7));\n"
                  "  Print(ini.ReadBool('Полёт', 'Успех', False));\n"
                  "  Print(ini.ReadFloat('Полёт', 'Время', 0) * 2);\n"
                  "  Print(ini.ReadString('Нет', 'Имя', 'по умолчанию'));\n"
                  "  Print(ini.SectionExists('Полёт')); Print(ini.ValueExists('Полёт', 'Нет'));\n"
                  "  ini.DeleteKey('Полёт', 'Время'); Print(ini.ValueExists('Полёт', 'Время'));\n"
                  "  Print(ini.FileName = IniPath);\n"
                  "  ini.Free;\n"
                  "end."),
              "Первый\n1251\n-7\nTrue\n25\nпо умолчанию\nTrue\nFalse\nFalse\nTrue\n");
    // The script's writes are on disk where another reader finds them.
    TIniFile check(Path());
    // The file is opened anew after the script freed its object, so these values can come only
    // from the disk.
    EXPECT_EQ(check.ReadString("Полёт", "Имя", ""), "Первый");
    EXPECT_EQ(check.ReadInteger("Полёт", "Высота", 0), 1250);
    // The deletion must have reached the file too, not just the script's object.
    EXPECT_FALSE(check.ValueExists("Полёт", "Время"));
}

TEST_F(IniFilesBindingTest, StringListsAsNumberedKeys) {
    // A list of three is stored as Items0 to Items2 plus Count. Reading with False appends, so one
    // kept line and three read ones make 4, while the plain read replaces the content. Writing a
    // shorter list must drop the old keys: after "only", just Items0 and Count remain. The last
    // steps copy the whole content to a list, clear the file object to 0 sections and restore it,
    // so V.b is 2 again.
    EXPECT_EQ(Run("var ini: TMemIniFile; a, b: TStrings;\n"
                  "begin\n"
                  "  ini := TMemIniFile.Create(IniPath); a := NewList; b := NewList;\n"
                  "  a.Add('x'); a.Add('y'); a.Add('z=1');\n"
                  "  ini.WriteTStrings('S', a);\n"
                  "  ini.ReadTStrings('S', b); Print(b.CommaText);\n"
                  "  ini.ReadSection('S', b); Print(b.CommaText);\n"
                  "  Print(ini.ReadInteger('S', 'Count', 0));\n"
                  "  b.Clear; b.Add('kept'); ini.ReadTStrings('S', b, False); Print(b.Count);\n"
                  "  a.Clear; a.Add('only'); ini.WriteTStrings('S', a); ini.ReadSection('S', b); Print(b.CommaText);\n"
                  "  ini.WriteString('V', 'a', '1'); ini.WriteString('V', 'b', '2');\n"
                  "  ini.ReadSectionValuesEx('V', b); Print(b.CommaText);\n"
                  "  ini.ReadSections(b); Print(b.CommaText);\n"
                  "  ini.GetStrings(a); ini.Clear; ini.ReadSections(b); Print(b.Count);\n"
                  "  ini.SetStrings(a); Print(ini.ReadString('V', 'b', '?'));\n"
                  "  ini.Free;\n"
                  "end."),
              "x,y,z=1\nItems0,Items1,Items2,Count\n3\n4\nItems0,Count\n1,2\nS,V\n0\n2\n");
    // A memory file keeps its writes to itself.
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(IniFilesBindingTest, AbstractFileAndNilListAreScriptErrors) {
    // Both mistakes compile and are raised at run time, where the program catches them and goes
    // on. The second message names the method in capitals although the script writes it in mixed
    // case.
    EXPECT_EQ(Run("var ini: TCustomIniFile; mem: TMemIniFile;\n"
                  "begin\n"
                  "  try ini := TCustomIniFile.Create(IniPath) except Print(ExceptionMessage) end;\n"
                  "  mem := TMemIniFile.Create(IniPath);\n"
                  "  try mem.WriteTStrings('S', nil) except Print(ExceptionMessage) end;\n"
                  "  mem.Free;\n"
                  "end."),
              "Объект класса «TCustomIniFile» нельзя создать\n«WRITETSTRINGS»: не задан список строк\n");
}

TEST_F(IniFilesBindingTest, DatesTimesAndBinaryStreams) {
    // The day and the time are written from one value, so each write must take only its own part.
    // Defaults are day numbers counted from 30.12.1899: 5 prints 04.01.1900 and 7 prints
    // 06.01.1900. The binary write starts at the stream's position: of the bytes A, Z and 1 it
    // stores the last two. Reading them back reports 2 and leaves the position at 0, so the Read
    // that follows gets both, 90 and 1.
    EXPECT_EQ(Run("var ini: TIniFile; m: TMemoryStream; s: String; d: TDateTime;\n"
                  "begin\n"
                  "  ini := TIniFile.Create(IniPath); m := TMemoryStream.Create;\n"
                  "  d := EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 9, 0);\n"
                  "  ini.WriteDate('D', 'day', d); ini.WriteTime('D', 'time', d); ini.WriteDateTime('D', 'both', d);\n"
                  "  Print(DateToStr(ini.ReadDate('D', 'day', 0)));\n"
                  "  Print(TimeToStr(ini.ReadTime('D', 'time', 0)));\n"
                  "  Print(ini.ReadDateTime('D', 'both', 0) = d);\n"
                  "  Print(ini.ReadDate('D', 'missing', 5)); ini.WriteString('D', 'bad', 'x'); Print(ini.ReadDate('D', 'bad', 7));\n"
                  "  m.Write('AZ' + Chr(1), 3); m.Position := 1;\n"
                  "  ini.WriteBinaryStream('B', 'data', m);\n"
                  "  m.Clear; Print(ini.ReadBinaryStream('B', 'data', m)); Print(m.Position);\n"
                  "  Print(m.Read(s, 10)); Print(Ord(s[1])); Print(Ord(s[2]));\n"
                  "  m.Free; ini.Free;\n"
                  "end."),
              "29.02.2024\n13:05:09\nTrue\n04.01.1900\n06.01.1900\n2\n0\n2\n90\n1\n");
    TIniFile check(Path());
    // Checks the stored text itself, which a round trip through the same object would not show.
    EXPECT_EQ(check.ReadString("D", "day", ""), "29.02.2024");
    EXPECT_EQ(check.ReadString("D", "both", ""), "29.02.2024 13:05:09");
    // Two hexadecimal digits for each byte: Z is 5A and the byte 1 is 01. The A before the
    // stream's position is absent.
    EXPECT_EQ(check.ReadString("B", "data", ""), "5A01");
}

// The date reads give dates whether the value comes from the file or, when
// it is missing or no date, from the default; ReadFloat a plain number.
TEST_F(IniFilesBindingTest, DateReadsGiveDatesAlsoFromTheirDefaults) {
    // One expression in script code and the line it must print.
    struct Case {
        const char* read;
        const char* printed;
    };
    // VarType tells the kinds apart where the printed text might not: 5 for the plain number and 7
    // for a date. The key "day" holds a date, "bad" holds text that is no date, and "missing" is
    // never written, so both ways to a default are covered. A default of 1.5 is one and a half
    // days after 30.12.1899, that is noon on 31.12.1899.
    const Case cases[] = {
        {"ini.ReadFloat('D', 'missing', 5)", "5"},
        {"VarType(ini.ReadFloat('D', 'missing', 5))", "5"},
        {"VarType(ini.ReadDate('D', 'day', 0))", "7"},
        {"ini.ReadDate('D', 'missing', 5)", "04.01.1900"},
        {"VarType(ini.ReadDate('D', 'missing', 5))", "7"},
        {"ini.ReadDate('D', 'bad', 7)", "06.01.1900"},
        {"VarType(ini.ReadTime('D', 'missing', 0.5))", "7"},
        {"ini.ReadDateTime('D', 'bad', 1.5)", "31.12.1899 12:00:00"},
    };
    // All cases share one program and one memory file. The reads change nothing, so their order
    // does not matter.
    std::string program = "var ini: TMemIniFile;\nbegin\n  ini := TMemIniFile.Create(IniPath);\n"
                          "  ini.WriteDate('D', 'day', EncodeDate(2020, 2, 1)); ini.WriteString('D', 'bad', 'x');\n";
    std::string expected;
    for (const Case& test : cases) {
        // Each case adds one Print and one expected line, so the two texts stay in step and a
        // differing line points to its case.
        program += std::string("  Print(") + test.read + ");\n";
        expected += std::string(test.printed) + "\n";
    }
    EXPECT_EQ(Run(program + "  ini.Free\nend."), expected);
}

// Copying a whole file to or from a stream does nothing when the file object
// or the stream is nil; other members of a nil file are script errors.
TEST_F(IniFilesBindingTest, WholeFileCopiesWithNothingToCopyDoNothing) {
    // The stream holds one byte throughout, so a size of 1 shows that neither a nil file nor a nil
    // stream led to a write. The position is set to 0 before the load through the nil file and is
    // still 0 after it, so nothing was read. ReadString on the same nil file must raise instead.
    EXPECT_EQ(Run("var ini: TMemIniFile; m: TMemoryStream;\n"
                  "begin\n"
                  "  m := TMemoryStream.Create; m.Write('x', 1);\n"
                  "  ini := TMemIniFile.Create(IniPath); ini.SaveIniFileToStream(nil); ini.LoadIniFileFromStream(nil);\n"
                  "  Print(m.Size); ini.Free; ini := nil;\n"
                  "  ini.SaveIniFileToStream(m); Print(m.Size);\n"
                  "  m.Position := 0; ini.LoadIniFileFromStream(m); Print(m.Position);\n"
                  "  try ini.ReadString('A', 'k', '') except Print(ExceptionMessage) end;\n"
                  "  m.Free\n"
                  "end."),
              "1\n1\n0\n«READSTRING»: нет объекта (nil)\n");
}

TEST_F(IniFilesBindingTest, WholeFilesThroughStreams) {
    {
        // The inner block ends this writer before the script opens the same path.
        TIniFile seed(Path());
        seed.WriteString("A", "k", "файл");
    }
    // The text travels from disk to a, then with an added key from a to b, and at last back to
    // disk. The stream is rewound before every load, because saving and loading use the same
    // position. It is also cleared before the second save, so that only the new content is in it.
    // "2файл" joins the key added in memory with the one that came from the disk.
    EXPECT_EQ(Run("var disk: TIniFile; a, b: TMemIniFile; m: TMemoryStream;\n"
                  "begin\n"
                  "  disk := TIniFile.Create(IniPath); a := TMemIniFile.Create(''); b := TMemIniFile.Create('');\n"
                  "  m := TMemoryStream.Create;\n"
                  "  disk.SaveIniFileToStream(m); m.Position := 0; a.LoadIniFileFromStream(m);\n"
                  "  Print(a.ReadString('A', 'k', '?'));\n"
                  "  a.WriteString('B', 'n', '2'); m.Clear; a.SaveIniFileToStream(m); m.Position := 0;\n"
                  "  b.LoadIniFileFromStream(m); Print(b.ReadString('B', 'n', '?') + b.ReadString('A', 'k', '?'));\n"
                  "  m.Position := 0; disk.LoadIniFileFromStream(m); Print(disk.ReadString('B', 'n', '?'));\n"
                  "  a.SaveIniFileToStream(nil);\n"
                  "  m.Free; b.Free; a.Free; disk.Free;\n"
                  "end."),
              "файл\n2файл\n2\n");
    TIniFile check(Path());
    // Section B was made only in memory, so finding it here proves that loading into the disk file
    // object also wrote the file.
    EXPECT_EQ(check.ReadString("B", "n", ""), "2");
    EXPECT_EQ(check.ReadString("A", "k", ""), "файл");
}

TEST_F(IniFilesBindingTest, AFileThatCannotBeReadIsAnErrorNotAnEmptyStream) {
    std::filesystem::create_directory(Path());  // there, but no file to read
    // Neither "saved" nor a changed size may appear: the failed save raises an error and leaves
    // the one byte in the stream. The expected message is built from the same path because the
    // directory differs between machines.
    EXPECT_EQ(Run("var disk: TIniFile; m: TMemoryStream;\n"
                  "begin\n"
                  "  m := TMemoryStream.Create; m.Write('x', 1); disk := TIniFile.Create(IniPath);\n"
                  "  try disk.SaveIniFileToStream(m); Print('saved') except Print(ExceptionMessage) end;\n"
                  "  Print(m.Size); m.Free; disk.Free\n"
                  "end."),
              UnreadableIniReadText(Path()) + "\n1\n");
}

}  // namespace
