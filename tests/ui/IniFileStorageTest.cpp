/*
 * Writes ini files through TIniFile and TMemIniFile, then compares the bytes on disk, the values
 * read back and the number of folder entries. Most cases loop over kKinds, whose callables open a
 * new object for each call, so a value read back has been through the disk and not just through
 * memory. The refusal cases begin with kGoodFile in a new TempFolder and expect the same bytes
 * afterwards. Two cases change limits or rights of the process itself: one puts them back with a
 * scope guard, the other does its work in a child process.
 */
#include "ui/core/IniFiles.h"

#include "platform/text/Utf8Text.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "ui/core/Cp1251Text.h"
#include "ui/core/Exceptions.h"
#include "ui/core/ScopeGuards.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Counts direct entries without going into subfolders; a symbolic link counts as one. A temporary
// file left beside the settings raises the count, which a look at the settings file alone would
// miss.
std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// Both classes, written the way each one writes: at once, or on UpdateFile.
struct IniKind {
    // Goes into the trace, so a failure inside the shared loops tells which class it came from.
    const char* name;
    // Must have the value on disk when it returns, since the checks that follow look at the file
    // and not at the object.
    std::function<void(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value)>
        write;
    std::function<std::string(const std::string& file, const std::string& section, const std::string& key)> read;
};

const IniKind kKinds[] = {
    {"TIniFile",
     [](const std::string& file, const std::string& section, const std::string& key, const std::string& value) {
         // No UpdateFile here: WriteString of this class reaches the disk by itself.
         TIniFile(file).WriteString(section, key, value);
     },
     [](const std::string& file, const std::string& section, const std::string& key) {
         return TIniFile(file).ReadString(section, key, "<none>");
     }},
    {"TMemIniFile",
     [](const std::string& file, const std::string& section, const std::string& key, const std::string& value) {
         TMemIniFile ini(file);
         ini.WriteString(section, key, value);
         // Without this call the change would stay in the object's memory and be gone with it at
         // the end of the lambda.
         ini.UpdateFile();
     },
     [](const std::string& file, const std::string& section, const std::string& key) {
         return TMemIniFile(file).ReadString(section, key, "<none>");
     }},
};

// Plain ASCII with CR LF line ends, so its bytes are the same in Windows-1251 and UTF-8 and the
// comparisons depend on content alone.
const std::string kGoodFile = "[Main]\r\nName=Old\r\nCount=3\r\n";

}  // namespace

// Windows-1251 bytes of these values happen to be valid UTF-8 ("РЁ" is D0 A8,
// which as UTF-8 is "Ш"); each must still read back as written.
TEST(IniFileStorage, EveryValueReadsBackAsItWasWritten) {
    // "日本 и Ё" has characters Windows-1251 lacks. The last value mixes both sorts: "ЕЁ" is C5 A8,
    // a valid UTF-8 pair, while "и" is E8 followed by a blank, which is not valid.
    const std::string values[] = {"РЁ", "ЕЁ", "Рё", "Р°С№", "Зимний скин", "plain", "日本 и Ё", "ЕЁ и Зимний"};
    for (const IniKind& kind : kKinds) {
        for (const std::string& value : values) {
            SCOPED_TRACE(std::string(kind.name) + " " + value);
            TempFolder folder;
            const std::string file = (folder.Path() / "settings.ini").string();
            kind.write(file, "Checked", "AvtiveSkin", value);
            // This write starts from the file the first one left, so it must decode and encode the
            // earlier value again; a wrong guess at the encoding would spoil "AvtiveSkin" here.
            kind.write(file, "Form", "Caption", "Велзар");
            EXPECT_EQ(kind.read(file, "Checked", "AvtiveSkin"), value);
            EXPECT_EQ(kind.read(file, "Form", "Caption"), "Велзар");
        }
    }
}

TEST(IniFileStorage, TextThatReadsBackFromWindows1251StaysWindows1251) {
    TempFolder folder;
    const std::string file = (folder.Path() / "settings.ini").string();
    TIniFile(file).WriteString("Checked", "AvtiveSkin", "Зимний скин");
    // Exact bytes, so a byte order mark at the front would fail this as well.
    EXPECT_EQ(ReadFileBytes(file), "[Checked]\r\nAvtiveSkin=" + *Utf8ToCp1251("Зимний скин") + "\r\n");
    // Not so for text whose Windows-1251 bytes would read as other letters:
    // UTF-8 with its mark then.
    TIniFile(file).WriteString("Checked", "AvtiveSkin", "РЁ");
    // The same key is replaced, yet the encoding of the whole file changes with it. The literal
    // holds "РЁ" as UTF-8, D0 A0 D0 81, right after the mark.
    EXPECT_EQ(ReadFileBytes(file), "\xEF\xBB\xBF[Checked]\r\nAvtiveSkin=РЁ\r\n");
}

TEST(IniFileStorage, ALineBreakInANameOrValueIsRefusedAndTheFileKept) {
    // CR alone, LF alone and the pair are covered, in value, key and section name. Written as it
    // stands, the first value would end its own line and add a section [Injected] with key=1.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Main", "Name", "one\n[Injected]\nkey=1"},
        {"Main", "Name", "one\rtwo"},
        {"Main", "Name", "one\r\ntwo"},
        {"Main", "Na\nme", "v"},
        {"Ma\r\nin", "Name", "v"},
    };
    for (const IniKind& kind : kKinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + c.section + "/" + c.key + "=" + c.value);
            TempFolder folder;
            const std::string file = folder.Write("settings.ini", kGoodFile);
            try {
                kind.write(file, c.section, c.key, c.value);
                // Does not leave the test, so the file's bytes are still compared below.
                ADD_FAILURE() << "the line break was written";
            } catch (const EIniFileException& e) {
                EXPECT_NE(e.Message().find("перевод строки"), std::string::npos) << e.Message();
            }
            EXPECT_EQ(ReadFileBytes(file), kGoodFile);
        }
    }
    TempFolder folder;
    TMemIniFile memory((folder.Path() / "x.ini").string());
    // The in-memory class refuses in WriteString already and does not wait for UpdateFile; the
    // read after it shows that no part of the value was kept.
    EXPECT_THROW(memory.WriteString("Main", "Name", "a\nb"), EIniFileException);
    EXPECT_EQ(memory.ReadString("Main", "Name", "<none>"), "<none>");
}

// Follows a chain of two links, settings.ini by absolute path to middle.ini, and that by relative
// path to real/settings.ini. A relative target counts from the folder holding the link, not from
// the working directory.
TEST(IniFileStorage, ASymbolicLinkIsWrittenThroughToItsTarget) {
    for (const IniKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TempFolder folder;
        fs::create_directory(folder.Path() / "real");
        const fs::path target = folder.Write("real/settings.ini", kGoodFile);
        fs::create_symlink("real/settings.ini", folder.Path() / "middle.ini");
        fs::create_symlink(folder.Path() / "middle.ini", folder.Path() / "settings.ini");
        const std::string link = (folder.Path() / "settings.ini").string();

        kind.write(link, "Main", "Name", "New");
        // symlink_status looks at the link itself, where status would follow it. A write that put
        // a new file in the link's place would fail here.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.Path() / "middle.ini")));
        EXPECT_EQ(ReadFileBytes(target), "[Main]\r\nName=New\r\nCount=3\r\n");
        // The folder "real" and the two links. A temporary file left beside the link would make
        // four, one left beside the target would make two in "real".
        EXPECT_EQ(EntriesIn(folder.Path()), 3u);
        EXPECT_EQ(EntriesIn(folder.Path() / "real"), 1u);

        // A link to a file not made yet makes that file.
        fs::create_symlink("real/later.ini", folder.Path() / "later.ini");
        // The link dangles until now, so the write has to resolve a target that does not exist
        // yet.
        kind.write((folder.Path() / "later.ini").string(), "Main", "Name", "First");
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.Path() / "later.ini")));
        EXPECT_EQ(ReadFileBytes(folder.Path() / "real" / "later.ini"), "[Main]\r\nName=First\r\n");
    }
}

// A full disk midway through a write: the good file stays, no temporary is left.
TEST(IniFileStorage, AWriteCutShortByAFullDiskLeavesTheOldFileWhole) {
    // Bytes a file may grow to. kGoodFile with its 27 bytes fits, the value of 4 * 1024 = 4096
    // bytes does not, so the write fails partway.
    constexpr rlim_t kRoomLeft = 1024;
    for (const IniKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TempFolder folder;
        const std::string file = folder.Write("settings.ini", kGoodFile);
        {
            rlimit saved{};
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
            // Passing the size limit raises SIGXFSZ, which ends the process by default. Ignored,
            // it lets the write call fail with an error the code can report.
            auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
            // Set up before the limit is lowered, so the old limit and handler come back also when
            // an assertion leaves the test early. The inner block ends before the checks, which
            // then run without the limit.
            ScopeExit restore([&] {
                ::setrlimit(RLIMIT_FSIZE, &saved);
                std::signal(SIGXFSZ, savedSignal);
            });
            rlimit small = saved;
            // Lowers the soft limit only; with the hard limit untouched, an ordinary user may
            // raise it again in the guard.
            small.rlim_cur = kRoomLeft;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
            EXPECT_THROW(kind.write(file, "Main", "Long", std::string(4 * kRoomLeft, 'x')), EIniFileException);
        }
        EXPECT_EQ(ReadFileBytes(file), kGoodFile);
        EXPECT_EQ(EntriesIn(folder.Path()), 1u);
    }
}

// A settings file the program may write but not read (as a user without the
// right to read it) must not lose the keys it could not read.
TEST(IniFileStorageDeathTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    constexpr uid_t kNobody = 65534;
    TempFolder folder;
    // The child may run as another user, who needs rights in this folder to create or replace
    // files there. Otherwise the write could fail for a reason this case is not about.
    fs::permissions(folder.Path(), fs::perms::all);
    const std::string file = folder.Write("settings.ini", kGoodFile);
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    for (const IniKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // The statement runs in a child process, so the dropped rights stay there. Its exit codes
        // tell the outcomes apart: 0 is the expected refusal, 1 a write that went through, 2 a
        // failed change of user, 3 a file still readable, 4 another message. Root would read the
        // file in spite of its permissions, hence the change of user, with the group first because
        // the right to change it goes with the user.
        EXPECT_EXIT(
            {
                if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(2);
                if (std::ifstream(file).is_open()) std::_Exit(3);  // still readable: the case is not set up
                try {
                    kind.write(file, "Main", "Name", "New");
                } catch (const EIniFileException& e) {
                    // rfind with position 0 matches at the start only, so this is a prefix test.
                    std::_Exit(e.Message().rfind("Не удалось записать файл \"" + file + "\": его не удалось прочитать", 0) == 0 ? 0 : 4);
                }
                std::_Exit(1);
            },
            testing::ExitedWithCode(0), "");
        EXPECT_EQ(ReadFileBytes(file), kGoodFile);
        EXPECT_EQ(EntriesIn(folder.Path()), 1u);
    }
}
