/*
 * Checks the reading and writing rules of TIniFile and TMemIniFile against files in a temporary
 * folder. Writes are judged by the exact bytes they leave, reads by small files made for the case.
 * TIniFile has each change on disk when the call returns, while TMemIniFile holds changes until
 * UpdateFile and can pass its content on as lines.
 */
#include "ui/core/IniFiles.h"

#include "platform/text/Utf8Text.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "ui/core/Cp1251Text.h"
#include "ui/core/Exceptions.h"
#include "ui/core/StringList.h"

#include <gtest/gtest.h>


namespace {

}  // namespace

TEST(IniFile, CyrillicRoundTripsThroughWindows1251OnDisk) {
    TempFolder folder;
    std::string name = (folder.Path() / "settings.ini").string();
    {
        // Ends its life before the bytes are read; the reads further down use a new object, so
        // they depend on the file alone.
        TIniFile ini(name);
        ini.WriteString("Checked", "AvtiveSkin", "Зимний скин");
        ini.WriteInteger("Form", "frmTop", -12);
        ini.WriteBool("Checked", "chAccX", true);
        ini.WriteFloat("Other", "maxPrir", 2.5);
    }
    std::string bytes = ReadFileBytes(name);
    // "chAccX" is written after the Form section exists and still joins [Checked]. True is stored
    // as 1, and the fraction is written with a comma.
    EXPECT_EQ(bytes, std::string("[Checked]\r\nAvtiveSkin=") + *Utf8ToCp1251("Зимний скин") +
                         "\r\nchAccX=1\r\n[Form]\r\nfrmTop=-12\r\n[Other]\r\nmaxPrir=2,5\r\n");
    // Separates the two encodings: the Cyrillic bytes of Windows-1251 here do not form valid
    // UTF-8.
    EXPECT_FALSE(platform::IsValidUtf8(bytes));
    TIniFile ini(name);
    // Section and key names are found whatever their case, also when they were written in another
    // one.
    EXPECT_EQ(ini.ReadString("CHECKED", "avtiveskin", ""), "Зимний скин");
    EXPECT_EQ(ini.ReadInteger("form", "FRMTOP", 0), -12);
    EXPECT_TRUE(ini.ReadBool("Checked", "chAccX", false));
    EXPECT_EQ(ini.ReadFloat("Other", "maxPrir", 0), 2.5);
}

TEST(IniFile, ReadsUtf8FilesAndGivesDefaultsForWhatIsMissingOrMalformed) {
    TempFolder folder;
    // Begins with the UTF-8 mark and ends its lines with LF alone, unlike the files these classes
    // write. It also has a comment, blanks around "=", a quoted value and a key given twice.
    std::string name = folder.Write("a.ini",
                                    "\xEF\xBB\xBF; comment\n[Main]\nTitle = \"Велзар\" \nCount=abc\nHex=$1F\n"
                                    "Flag=2\nRatio=0.75\nDup=first\nDup=second\n");
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("Main", "Title", ""), "Велзар");  // blanks and quotes go
    // The default 7 stands in for a missing key and for text that is no number. "$1F" is read as
    // hexadecimal, 1 * 16 + 15 = 31.
    const struct {
        const char* key;
        std::int32_t value;
    } integers[] = {{"Count", 7}, {"Hex", 31}, {"Missing", 7}, {"Flag", 2}};
    for (const auto& c : integers) EXPECT_EQ(ini.ReadInteger("Main", c.key, 7), c.value) << c.key;
    // The stored number is 2, so a number other than 1 counts as true too.
    EXPECT_TRUE(ini.ReadBool("Main", "Flag", false));
    EXPECT_TRUE(ini.ReadBool("Main", "Count", true));  // not a number: the default
    EXPECT_FALSE(ini.ReadBool("Nowhere", "Flag", false));
    // A point is accepted when reading, though writing puts a comma.
    EXPECT_EQ(ini.ReadFloat("Main", "Ratio", 0), 0.75);
    EXPECT_EQ(ini.ReadFloat("Main", "Title", -1), -1);
    EXPECT_EQ(ini.ReadString("Main", "Dup", ""), "first");
    EXPECT_TRUE(ini.SectionExists("main"));
    EXPECT_TRUE(ini.ValueExists("Main", "hex"));
    EXPECT_FALSE(ini.ValueExists("Main", "comment"));
    TStringList keys;
    ini.ReadSection("Main", keys);
    // The listing has "Dup" twice, in file order, while ReadString above takes the first of the
    // two.
    EXPECT_EQ(keys.CommaText(), "Title,Count,Hex,Flag,Ratio,Dup,Dup");
}

TEST(IniFile, WritesReplaceInPlaceAndKeepEverythingElse) {
    TempFolder folder;
    std::string name = folder.Write("p.cfg", "; keep me\r\n[RecordType]\r\nRecordType=13\r\n\r\n[ParamsEasy]\r\n"
                                             "parShSAcc=20\r\nparOther=5\r\n\r\n[Extra]\r\nx=1\r\n");
    TIniFile ini(name);
    // Finds the existing line regardless of case and replaces it where it stands. The key takes
    // the spelling of this call, the section header keeps its own.
    ini.WriteInteger("paramseasy", "PARSHSACC", 30);
    // A new key goes after the last key of its section and before the blank line that parts it
    // from [Extra].
    ini.WriteInteger("ParamsEasy", "parNew", 1);
    ini.WriteString("New", "k", "v");
    // The comment, the blank lines and the untouched sections keep their bytes; the new section is
    // added at the very end.
    EXPECT_EQ(ReadFileBytes(name), "; keep me\r\n[RecordType]\r\nRecordType=13\r\n\r\n[ParamsEasy]\r\nPARSHSACC=30\r\n"
                           "parOther=5\r\nparNew=1\r\n\r\n[Extra]\r\nx=1\r\n[New]\r\nk=v\r\n");
    ini.DeleteKey("ParamsEasy", "parOther");
    ini.EraseSection("Extra");
    TStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections.CommaText(), "RecordType,ParamsEasy,New");
}

TEST(IniFile, AFailedWriteRaisesAndLeavesTheOldFileWhole) {
    TempFolder folder;
    std::string missing = (folder.Path() / "no-such-folder" / "settings.ini").string();
    TIniFile nowhere(missing);
    try {
        nowhere.WriteBool("Checked", "chAll", true);
        FAIL() << "wrote into a missing folder";
    } catch (const EIniFileException& e) {
        // The file and the system's reason, in the user's language.
        EXPECT_EQ(e.Message().rfind("Не удалось записать файл \"" + missing + "\": ", 0), 0u) << e.Message();
        // Part of the system's reason for a missing folder, so a message with the file name alone
        // would not pass.
        EXPECT_NE(e.Message().find("не найден"), std::string::npos) << e.Message();
    }
    // A file name that is a folder cannot be replaced either.
    std::filesystem::create_directory(folder.Path() / "dir.ini");
    // Opening the folder's name raises nothing; the error comes with the write.
    TIniFile folderIni((folder.Path() / "dir.ini").string());
    EXPECT_THROW(folderIni.WriteString("a", "b", "c"), EIniFileException);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "dir.ini"));
    // The one entry is dir.ini. The count also shows that the failed write above did not create
    // "no-such-folder".
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);  // no temporary left
}

TEST(MemIniFile, KeepsChangesUntilUpdateFileAndCanBeCaseSensitive) {
    TempFolder folder;
    std::string name = folder.Write("skin.ini", "[Main]\nName=Old\n");
    TMemIniFile ini(name);
    ini.WriteString("Main", "Name", "Новый");
    // WriteString has changed memory only; the old bytes stay until UpdateFile.
    EXPECT_EQ(ReadFileBytes(name), "[Main]\nName=Old\n");
    ini.UpdateFile();
    EXPECT_EQ(TIniFile(name).ReadString("Main", "Name", ""), "Новый");

    TStringList lines;
    ini.GetStrings(lines);
    // Its file does not exist and is not needed: the content comes from the lines of the first
    // object.
    TMemIniFile other((folder.Path() / "other.ini").string());
    other.SetStrings(lines);
    EXPECT_EQ(other.ReadString("main", "name", ""), "Новый");
    // Takes effect on content already loaded: the lookup that matched just before now gives the
    // default.
    other.SetCaseSensitive(true);
    EXPECT_EQ(other.ReadString("main", "name", "none"), "none");
    EXPECT_EQ(other.ReadString("Main", "Name", "none"), "Новый");
    other.Clear();
    EXPECT_FALSE(other.SectionExists("Main"));
}

TEST(IniFile, TextWindows1251CannotHoldStaysUtf8) {
    TempFolder folder;
    std::string name = (folder.Path() / "x.ini").string();
    TIniFile ini(name);
    ini.WriteString("S", "k", "日本 и Ё");
    // Holds with or without the UTF-8 mark at the front, so the case does not depend on it.
    EXPECT_TRUE(platform::IsValidUtf8(ReadFileBytes(name)));
    EXPECT_EQ(ini.ReadString("S", "k", ""), "日本 и Ё");
}
