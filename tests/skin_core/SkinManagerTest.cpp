/*
 * Takes a TSkinManager through whole skin changes: loading from memory, folders and packages,
 * refusing damaged skins, telling the user, sending commands to forms, streaming the settings and
 * hooking window creation. The helpers write small skins as bytes, mostly with a BUTTON colour of
 * their own, so reading that colour back shows which skin is in use. Message functions, layered
 * entry points, form services, dialog hooks and the command line are shared by the whole process;
 * tests that replace them put them back or clear them, since later tests run with the same ones.
 */
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/package/SkinPackage.h"
#include "skin/core/utils/SkinFolders.h"
#include "skin/core/utils/SkinSystem.h"

#include "tests/support/AddressSanitizer.h"
#include "tests/support/TempFolder.h"

#include "ui/core/MemoryStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Application.h"
#include "ui/forms/CustomControl.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/JpegImage.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/system/Process.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The one stored skin SetUp adds. It is what the manager falls back on, so a refused or unknown
// skin leaves this name in SkinName.
const char* const kInternalName = "Classic (внутренний)";

// The pixels do not matter to the tests; the size is what they read back to tell one picture from
// another.
std::string BitmapBytes(int w, int h) {
    TBitmap bitmap(w, h, TPixelFormat::pf24bit);
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return std::string(stream.Memory(), static_cast<std::size_t>(stream.Size()));
}

// BUTTON carries the colour and the one mask. SPLITTER has nothing but a parent, so what is found
// for it has to come from BUTTON. The skin-wide section comes first, which lets a test add lines
// to it by inserting before VERSION=.
std::string SkinManagerOptions(const char* version, const char* buttonColor) {
    return std::string("[GLOBALINFO]\r\nVERSION=") + version +
           "\r\nMASTERBITMAP=MASTER.BMP\r\n"
           "[BUTTON]\r\nCOLOR=" + buttonColor +
           "\r\nBORDERSMASK=^0000^0000^0030^0020^0003^0003^0003^0003^1^0^0^0\r\n"
           "[SPLITTER]\r\nPARENTCLASS=BUTTON\r\n";
}

// The entry is named Master.bmp while the options ask for MASTER.BMP, so loading this package also
// needs names to match in any case.
std::string Package(const char* version, const char* color) {
    return WriteSkinPackage({{"Options.dat", SkinManagerOptions(version, color)}, {"Master.bmp", BitmapBytes(40, 30)}});
}

std::string JpegBytes(int w, int h) {
    TBitmap bitmap(w, h, TPixelFormat::pf24bit);
    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    TMemoryStream stream;
    jpeg.SaveToStream(stream);
    return std::string(stream.Memory(), static_cast<std::size_t>(stream.Size()));
}

// Makes the folders on the way and replaces an existing file. The temporary stream closes at the
// end of the statement, so the skin can be loaded right after.
void SkinManagerWriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A form that records the skin commands it gets, but for the delivery's
// question whether it is skinned.
class TListeningForm : public TForm {
public:
    using TForm::TForm;
    std::vector<std::uint16_t> commands;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) != ScIsSkinned)
            commands.push_back(SkinCommandOf(message.WParam));
        // A recorded command still goes on to the form, so listening does not change how the form
        // behaves.
        TForm::WndProc(message);
    }
};

// Every test starts with a manager that has one stored skin with BUTTON colour 111, an empty skin
// folder and no skin set. Messages are kept in two lists by the flag the manager passes, so a test
// can tell a refusal from a notice.
class SkinManager : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        SetSkinMessageBoxFunction([this](const std::string& text, bool error) {
            (error ? errors : warnings).push_back(text);
        });
        manager = std::make_unique<TSkinManager>(nullptr);
        manager->SetSkinDirectory(folder.Path().string());
        TSkStoredSkin& stored = manager->InternalSkins().Add();
        stored.Name = kInternalName;
        stored.SetData(Package("8", "111"));
    }
    void TearDown() override {
        // The manager goes first, while the message function can still reach the lists; after that
        // the function, which holds the fixture's address, is taken away.
        manager.reset();
        SetSkinMessageBoxFunction(nullptr);
    }
    // Throws std::out_of_range when there is no BUTTON section: the index is then -1, which at()
    // takes as a huge position.
    int ButtonColor() const {
        return manager->Skin().GeneralData.at(manager->FindSectionIndex("BUTTON")).Color;
    }

    TempFolder folder;
    std::unique_ptr<TSkinManager> manager;
    std::vector<std::string> errors, warnings;
};

}  // namespace

TEST_F(SkinManager, FallsBackOnTheInternalSkin) {
    EXPECT_TRUE(manager->IsDefault());
    // Neither name can be found: the first is the stored skin's name with a file extension added,
    // the second belongs to no skin.
    for (std::string name : {std::string(kInternalName) + ".skz", std::string("Graphite")}) {
        manager->SetSkinName(name);
        EXPECT_EQ(manager->SkinName(), kInternalName) << name;
        EXPECT_EQ(ButtonColor(), 111);
        EXPECT_EQ(manager->SkinInfo(), "8");
        EXPECT_TRUE(manager->SkinFromPackage());
        EXPECT_TRUE(manager->SkinData().IsActive);
        // A skin that comes from memory has no folder of its own.
        EXPECT_EQ(manager->SkinData().SkinFolder, "");
    }
    // The stored skin keeps its data for the next load.
    EXPECT_GT(manager->InternalSkins().Items(0).Data().Size(), 0);
    int splitter = manager->FindSectionIndex("SPLITTER");
    // SPLITTER has no mask of its own; mask 0 is BUTTON's.
    EXPECT_EQ(manager->FindMaskIndex(splitter, "SPLITTER", "BORDERSMASK"), 0);
    EXPECT_TRUE(errors.empty());
    // Switching off drops the skin's content, so a section found a moment ago gives -1.
    manager->SetActive(false);
    EXPECT_EQ(manager->SkinInfo(), "N/A");
    EXPECT_EQ(manager->FindSectionIndex("BUTTON"), -1);
}

TEST_F(SkinManager, LoadsFolderAndPackedSkinsFromTheSkinFolder) {
    // Three skins with three colours: 222 in a folder, 333 in a package and 111 stored in the
    // manager.
    SkinManagerWriteFile(folder.Path() / "Snow" / "Options.dat", SkinManagerOptions("7.5", "222"));
    SkinManagerWriteFile(folder.Path() / "Snow" / "MASTER.BMP", BitmapBytes(40, 30));
    SkinManagerWriteFile(folder.Path() / "Amber.skz", Package("8", "333"));
    manager->SetSkinName("Snow");
    EXPECT_EQ(manager->SkinName(), "Snow");
    EXPECT_EQ(ButtonColor(), 222);
    EXPECT_FALSE(manager->SkinFromPackage());
    // The folder is kept with a closing slash, ready for a file name to be added.
    EXPECT_EQ(manager->SkinData().SkinFolder, (folder.Path() / "Snow").string() + "/");
    EXPECT_EQ(manager->Skin().MasterBitmap->Width(), 40);
    manager->SetSkinName("Amber");
    EXPECT_EQ(ButtonColor(), 333);
    EXPECT_TRUE(manager->SkinFromPackage());
    EXPECT_TRUE(errors.empty());
    TStringList list;
    std::string first;
    // With 2 the list holds packed, stored and folder skins; with 1 the folder skin Snow is left
    // out, which makes two. The third argument gets the stored skin's name, although Amber sorts
    // before it.
    manager->ListSkins(list, 2, first);
    EXPECT_EQ(list.Text(), "Amber\r\nClassic (внутренний)\r\nSnow\r\n");
    EXPECT_EQ(first, kInternalName);
    manager->ListSkins(list, 1, first);
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(SkinManager, ARelativeSkinFolderIsTakenFromTheProgramFolder) {
    const std::string program = ApplicationFolder();
    // The program folder ends with a slash, so that goes first; otherwise the search would find
    // the closing slash again. "/opt/app/bin/" becomes "/opt/app/bin", and cutting after the last
    // slash gives "/opt/app/".
    std::string parent = program.substr(0, program.size() - 1);
    parent.resize(parent.rfind('/') + 1);
    struct Case {
        std::string directory, folder;
    };
    for (const Case& c : {Case{"../Skins", parent + "Skins"}, Case{"./Skins", program + "Skins"},
                          Case{"Skins", program + "Skins"}, Case{"/srv/skins", "/srv/skins"}}) {
        manager->SetSkinDirectory(c.directory);
        EXPECT_EQ(manager->AbsoluteSkinFolder(), c.folder) << c.directory;
    }
    // A packed skin is found there as a folder skin is, whatever the current folder.
    const std::string relative = "skins-" + std::to_string(getpid());
    const std::filesystem::path beside = std::filesystem::path(program) / relative;
    ScopeExit removeBeside([&] { std::filesystem::remove_all(beside); });
    SkinManagerWriteFile(beside / "Amber.skz", Package("8", "333"));
    const std::filesystem::path current = std::filesystem::current_path();
    // Guards run in reverse order, so the current folder is put back before the folder beside the
    // program is removed.
    ScopeExit back([&] { std::filesystem::current_path(current); });
    // The current folder now holds nothing under the relative name, so a search starting from it
    // would miss Amber.
    std::filesystem::current_path(folder.Path());
    manager->SetSkinDirectory(relative);
    TStringList list;
    std::string first;
    manager->ListSkins(list, 1, first);
    EXPECT_EQ(list.Text(), "Amber\r\nClassic (внутренний)\r\n");
    manager->SetSkinName("Amber");
    EXPECT_EQ(manager->SkinName(), "Amber");
    EXPECT_EQ(ButtonColor(), 333);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SkinManager, OptionsAreReadInTheSingleByteCodePage) {
    struct Case {
        const char* author;  // as the options file holds it
        const char* read;
    };
    // In Windows-1251 the bytes C2 E5 EB E7 E0 F0 are six Cyrillic letters and B9 is the number
    // sign. 98 has no character there and is expected as U+0098, which UTF-8 writes as C2 98.
    const Case cases[] = {
        {"Velzar team", "Velzar team"},
        {"\xC2\xE5\xEB\xE7\xE0\xF0 \xB9 2", "Велзар № 2"},
        {"A\x98", "A\xC2\x98"},  // the one unassigned byte reads as its control character
    };
    for (const Case& c : cases) {
        std::string options = SkinManagerOptions("8", "555");
        // Before the first VERSION=, which lies in the GLOBALINFO section, so AUTHOR belongs to
        // that section too.
        options.insert(options.find("VERSION="), std::string("AUTHOR=") + c.author + "\r\n");
        SkinManagerWriteFile(folder.Path() / "Author.skz",
                             WriteSkinPackage({{"Options.dat", options}, {"Master.bmp", BitmapBytes(40, 30)}}));
        manager->SetSkinName("Author");
        EXPECT_TRUE(errors.empty()) << c.read;
        EXPECT_EQ(manager->SkinData().Author, c.read);
        EXPECT_EQ(ButtonColor(), 555);
        // Each round writes the same name and colour; going back to the stored skin first means
        // that 555 in the next round comes from a new load.
        manager->SetSkinName(kInternalName);
    }
}

TEST_F(SkinManager, DamagedSkinsAreRefusedAndTheOldSkinKept) {
    std::string good = Package("8", "444");
    std::string badMaskOptions = SkinManagerOptions("8", "444");
    // The first ^0030 is in the BORDERSMASK value. Both texts have five characters, so only the
    // digits change and a reader that stopped at the X would go unnoticed without the refusal
    // checked below.
    badMaskOptions.replace(badMaskOptions.find("^0030"), 5, "^00X0");
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"bad magic", "skzf" + good.substr(4), "Это не упакованный файл скина."},
        {"truncated header", good.substr(0, 10), nullptr},
        {"truncated stream", good.substr(0, good.size() - 40), nullptr},
        {"corrupt stream", [&] {
             std::string bytes = good;
             // Eight bytes at the front, a four-byte field, the 11 letters of Options.dat and
             // another four-byte field come before the stream, so 8 + 4 + 11 + 4 + 3 is byte 30.
             // That is past zlib's two header bytes, in the compressed data itself.
             bytes[8 + 4 + 11 + 4 + 3] ^= 0x55;  // inside the options entry's zlib stream
             return bytes;
         }(), "Сжатые данные скина повреждены."},
        {"lying size", good.substr(0, 8) + std::string("\xF0\xFF\xFF\x7F", 4) + good.substr(12), nullptr},
        {"strict field", WriteSkinPackage({{"Options.dat", badMaskOptions}}),
         "В настройках скина неверное число («00X0» — не целое число)."},
        {"damaged picture", WriteSkinPackage({{"Options.dat", SkinManagerOptions("8", "444")}, {"Master.bmp", "BM????"}}),
         "Картинка скина не читается (Картинка BMP повреждена или это не BMP)."},
        {"no options", WriteSkinPackage({{"Master.bmp", BitmapBytes(4, 4)}}), "В скине нет файла Options.dat."},
    };
    // The skin to be kept has to be in use before the first damaged one is tried.
    manager->SetSkinName(kInternalName);
    for (const Case& c : cases) {
        // The same file is written over in each round, so a refused package must not stay in use
        // or be remembered under its name.
        SkinManagerWriteFile(folder.Path() / "Broken.skz", c.bytes);
        // Makes the count below speak of this load alone.
        errors.clear();
        manager->SetSkinName("Broken");
        ASSERT_EQ(errors.size(), 1u) << c.what;
        // Which skin, why, and that the one in use stays.
        EXPECT_EQ(errors[0].rfind("Скин «Broken» не загружен.\n", 0), 0u) << errors[0];
        EXPECT_TRUE(errors[0].ends_with("\nОстаётся прежний скин.")) << errors[0];
        // The reason between them is a sentence of its own.
        const std::size_t from = errors[0].find('\n') + 1, to = errors[0].rfind('\n');
        const std::string reason = errors[0].substr(from, to - from);
        EXPECT_TRUE(reason.ends_with(".") || reason.ends_with(".)")) << c.what << ": " << reason;
        // A row with nullptr leaves the wording open and is checked for the frame and the closing
        // full stop only. The others compare the reason between both newlines, so a longer
        // sentence around it would fail.
        if (c.message) {
            EXPECT_NE(errors[0].find(std::string("\n") + c.message + "\n"), std::string::npos) << errors[0];
        }
        EXPECT_EQ(manager->SkinName(), kInternalName) << c.what;
        EXPECT_EQ(ButtonColor(), 111) << c.what;  // the previous skin, whole
        // Colour and name could survive a half-made change; the mask reached through the parent
        // shows that sections and masks still fit together.
        EXPECT_EQ(manager->FindMaskIndex(manager->FindSectionIndex("SPLITTER"), "SPLITTER", "BORDERSMASK"), 0);
    }
}

// A skin folder's files are bounded as a package's entries are: one larger
// than any skin's is refused unread, with what it is, and the skin in use stays.
TEST_F(SkinManager, AFolderSkinFileLargerThanAnySkinsIsRefusedAndTheOldSkinKept) {
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"Options.dat", SkinManagerOptions("8", "222")},
        {"MASTER.BMP", BitmapBytes(40, 30)},
    };
    manager->SetSkinName(kInternalName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path skin = folder.Path() / "Heavy";
        // Removes the file enlarged in the round before, so that one file at a time is too large.
        std::filesystem::remove_all(skin);
        SkinManagerWriteFile(skin / "Options.dat", SkinManagerOptions("8", "222"));
        SkinManagerWriteFile(skin / "MASTER.BMP", BitmapBytes(40, 30));
        SkinManagerWriteFile(skin / c.file, c.bytes);
        // One byte over the limit, the smallest size to be refused. Growing the file this way
        // fills it with zero bytes, and it need not be built in memory first.
        std::filesystem::resize_file(skin / c.file, kMostSkinEntryBytes + 1);
        errors.clear();
        manager->SetSkinName("Heavy");
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match at the start only, so this asks whether the message
        // begins with the text. The size that follows is left open.
        EXPECT_EQ(errors[0].rfind("Скин «Heavy» не загружен.\nСкин слишком велик: «" + std::string(c.file) + "» занимает", 0), 0u)
            << errors[0];
        EXPECT_EQ(manager->SkinName(), kInternalName);
        EXPECT_EQ(ButtonColor(), 111);
    }
}

// Memory that runs out while a skin is read ends that read, not the program.
TEST_F(SkinManager, MemoryRunningOutInALoadIsSaidAndTheOldSkinKept) {
    if (kAddressSanitized) GTEST_SKIP() << "the sanitizer's allocator ends the program where memory runs out";
    constexpr std::int64_t kRoom = 4 * 1024 * 1024;
    // The load runs in a process of its own from the start: memory an
    // earlier test freed would otherwise hold the skin within the limit.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child process runs the program again and comes back to this test from its
    // beginning, so the preparations before EXPECT_EXIT happen in the child as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScopeExit styleBack([&style] { GTEST_FLAG_SET(death_test_style, style); });
    manager->SetSkinName(kInternalName);
    std::string options = SkinManagerOptions("8", "222");
    // Fills the options up to exactly the largest size allowed, so they are not refused for their
    // size. The filling starts on a new line with a semicolon and therefore reads as one long
    // comment.
    options += std::string(std::size_t(kMostSkinEntryBytes) - options.size(), ';');
    SkinManagerWriteFile(folder.Path() / "Heavy" / "Options.dat", options);
    SkinManagerWriteFile(folder.Path() / "Heavy" / "MASTER.BMP", BitmapBytes(40, 30));
    // The first number in statm is the size of the address space in pages. Times the page size,
    // plus 4 MiB, it becomes the soft limit, so a larger request for memory fails within the load.
    // Exit code 0 means the message came and the old skin stayed, 1 that one of these did not
    // hold, 2 that the limit could not be set. _Exit skips destructors, which would otherwise run
    // short of memory.
    EXPECT_EXIT(
        {
            std::ifstream statm("/proc/self/statm");
            long long pages = 0;
            statm >> pages;
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = rlim_t(pages * ::sysconf(_SC_PAGESIZE) + kRoom);
            if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
            manager->SetSkinName("Heavy");
            const bool said = errors.size() == 1 && errors[0].find("не хватило памяти") != std::string::npos;
            std::_Exit(said && manager->SkinName() == kInternalName && ButtonColor() == 111 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The version is checked when it is read and again with the skin-wide
// options, so one load of a newer skin tells it twice; a current skin never.
TEST_F(SkinManager, VersionNoticeShowsWhenTheVersionAndTheOptionsAreRead) {
    SkinManagerWriteFile(folder.Path() / "Future.skz", Package("9.5", "1"));
    std::vector<bool> dialogsSkinned;
    // Takes the place of the fixture's function to note, at the moment of each message, whether
    // standard dialogs are to be skinned.
    SetSkinMessageBoxFunction([&](const std::string& text, bool) {
        warnings.push_back(text);
        dialogsSkinned.push_back(manager->SkinningRules.Contains(TxSkinningRule::srStdDialogs));
    });
    manager->SetSkinName("Future");
    ASSERT_EQ(warnings.size(), 2u);
    // The rule is off while the notice shows and on again after the load, so it has to be taken
    // out around the message and put back.
    EXPECT_EQ(dialogsSkinned, (std::vector<bool>{false, false}));
    EXPECT_TRUE(manager->SkinningRules.Contains(TxSkinningRule::srStdDialogs));
    EXPECT_EQ(warnings[0].rfind("Эта версия скина поддерживается не полностью", 0), 0u) << warnings[0];
    EXPECT_EQ(warnings[1], warnings[0]);
    manager->SetSkinName(kInternalName);
    // Still two: the stored skin, version 8, adds none.
    EXPECT_EQ(warnings.size(), 2u);
}

// An old skin is told of under the test switch wherever the switch stands
// among the parameters, in any case; without it, only while designed.
TEST_F(SkinManager, OldSkinNoticeNeedsTheTestSwitchAmongTheParameters) {
    // A null command line gives the process its own one back.
    ScopeExit ownCommandLine([] { platform::testing::SetCommandLine(nullptr); });
    SkinManagerWriteFile(folder.Path() / "Ancient.skz", Package("6.5", "1"));
    const struct {
        const char* commandLine;
        // Two where the notice is due, as both checks of a load tell it; the quoted file name with
        // a blank must not hide the switch after it.
        std::size_t notices;
    } cases[] = {{"velzar /sktest", 2},
                 {"velzar flight.log /SKTEST", 2},
                 {"velzar \"мой полёт.log\" /SkTest", 2},
                 {"velzar flight.log", 0},
                 {"velzar", 0}};
    for (const bool designing : {false, true}) {
        manager->SetComponentStateItem(TComponentStateItem::csDesigning, designing);
        for (const auto& c : cases) {
            platform::testing::SetCommandLine(c.commandLine);
            warnings.clear();
            // Leaves Ancient first, so that the next line loads it anew for this command line. The
            // stored skin itself brings no notice that would upset the count.
            manager->SetSkinName(kInternalName);
            manager->SetSkinName("Ancient");
            const std::string what = std::string(c.commandLine) + (designing ? " while designed" : "");
            EXPECT_EQ(manager->SkinName(), "Ancient") << what;
            // While designed, always.
            EXPECT_EQ(warnings.size(), designing ? 2u : c.notices) << what;
            for (const std::string& notice : warnings)
                EXPECT_NE(notice.find("старая версия скина «Ancient»"), std::string::npos) << notice;
        }
    }
    manager->SetComponentStateItem(TComponentStateItem::csDesigning, false);
    EXPECT_TRUE(errors.empty());
}

// Through the real dialogs: a newer skin's notice is a warning the skin
// leaves unskinned, an old skin's under the test switch a plain message
// (no icon, the application's title) skinned like any other; each shows
// at both checks of its load.
TEST_F(SkinManager, VersionNoticesShowAsTheirKindOfBox) {
    // Without a function of the test's own the manager opens its real message boxes.
    SetSkinMessageBoxFunction(nullptr);
    platform::testing::SetCommandLine("velzar /sktest");
    ScopeExit ownCommandLine([] { platform::testing::SetCommandLine(nullptr); });
    struct Seen {
        int boxes = 0;
        std::string caption;
        bool icon = false, dialogsSkinned = false;
    } seen;
    TForm host(nullptr);
    host.Show();
    platform::testing::PumpMessages();
    // Copied before the procedure is replaced and captured by value; called through the member, it
    // would end up in the new procedure again.
    auto inner = host.WindowProc;
    host.WindowProc = [&, inner](TMessage& m) {
        if (m.Msg != platform::WM_APP + 1) return inner(m);
        // The posted message is handled by the box's own message loop, so at this moment the box
        // is the active form and the load is still waiting for it.
        TCustomForm* box = Screen->ActiveForm();
        ++seen.boxes;
        seen.caption = box && box != &host ? box->Caption() : "(none)";
        // A box with an icon has a component named Image; its absence marks the plain message.
        seen.icon = box && box->FindComponent("Image") != nullptr;
        seen.dialogsSkinned = manager->SkinningRules.Contains(TxSkinningRule::srStdDialogs);
        // Closed at once, so that the next message is seen by the next box:
        // the second check of the same load shows its own.
        if (box && box != &host) box->ModalResult = mrOk;
        if (seen.boxes < 2) platform::PostMessage(host.Handle(), platform::WM_APP + 1, 0, 0);
    };
    const struct {
        const char *name, *version;
        bool plain;
    } cases[] = {{"Future", "9.5", false}, {"Ancient", "6.5", true}};
    for (const auto& c : cases) {
        SkinManagerWriteFile(folder.Path() / (std::string(c.name) + ".skz"), Package(c.version, "1"));
        seen = {};
        // Posted before the skin is set, because SetSkinName does not return until both boxes are
        // closed.
        platform::PostMessage(host.Handle(), platform::WM_APP + 1, 0, 0);
        manager->SetSkinName(c.name);
        // Works off messages still waiting, so that none of them reaches the next round's
        // counters.
        platform::testing::PumpMessages();
        EXPECT_EQ(manager->SkinName(), c.name);
        EXPECT_EQ(seen.boxes, 2) << c.name;
        EXPECT_EQ(seen.caption, c.plain ? Application->Title() : std::string("Warning")) << c.name;
        EXPECT_EQ(seen.icon, !c.plain) << c.name;
        EXPECT_EQ(seen.dialogsSkinned, c.plain) << c.name;
        // Holds for both kinds once the load is over: the rule is lifted just for the time a
        // warning shows.
        EXPECT_TRUE(manager->SkinningRules.Contains(TxSkinningRule::srStdDialogs)) << c.name;
    }
}

TEST_F(SkinManager, SkinInfoGivesTheVersionAsWritten) {
    // Kept as text: a number turned back into text might lose digits of 8.1234567 or change how
    // they are written.
    for (const char* version : {"8", "7.45", "8.1234567", "10.0625"}) {
        const std::string name = std::string("V") + version;
        SkinManagerWriteFile(folder.Path() / name / "Options.dat", SkinManagerOptions(version, "222"));
        SkinManagerWriteFile(folder.Path() / name / "MASTER.BMP", BitmapBytes(40, 30));
        manager->SetSkinName(name);
        ASSERT_EQ(manager->SkinName(), name);
        EXPECT_EQ(manager->SkinInfo(), version);
        EXPECT_EQ(GetStrProp(*manager, "SkinInfo"), version);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SkinManager, ExtendedBordersReadOnOnlyWithLayeredWindows) {
    // Kept to be put back twice, once in the test itself and again by the guard if an ASSERT or a
    // throw ends the test early.
    const TSkLayeredEntryPoints bound = LayeredEntryPoints();
    ScopeExit restore([bound] { skin_testing::ReplaceLayeredEntryPoints(bound); });
    manager->SetExtendedBorders(true);
    EXPECT_TRUE(manager->ExtendedBorders());
    EXPECT_TRUE(GetOrdProp(*manager, "ExtendedBorders"));
    skin_testing::ReplaceLayeredEntryPoints({});
    // The getter weighs the stored value against the entry points at the time of the call, and the
    // published property reads the same result.
    EXPECT_FALSE(manager->ExtendedBorders());
    EXPECT_FALSE(GetOrdProp(*manager, "ExtendedBorders"));
    // The stored value stays: the borders come back with the binding.
    skin_testing::ReplaceLayeredEntryPoints(bound);
    EXPECT_TRUE(manager->ExtendedBorders());
}

TEST_F(SkinManager, NoSkinAnywhereSwitchesTheManagerOff) {
    // The fixture's manager is the default already, so a later one does not become it. This one
    // has no stored skin and the folder is empty, which leaves nothing to fall back on.
    TSkinManager second(nullptr);
    EXPECT_FALSE(second.IsDefault());
    second.SetSkinDirectory(folder.Path().string());
    second.SetSkinName("Nothing");
    EXPECT_FALSE(second.Active());
    EXPECT_EQ(second.SkinInfo(), "N/A");
    second.SetIsDefault(false);
    EXPECT_FALSE(second.IsDefault());
    manager->SetIsDefault(false);  // the only default stays the default
    EXPECT_TRUE(manager->IsDefault());
}

TEST_F(SkinManager, BroadcastsSkinCommandsToForms) {
    TListeningForm form(Application);
    // Commands arrive as window messages, so the form needs a window before the skin changes.
    form.HandleNeeded();
    manager->SetSkinName(kInternalName);
    // The order counts: the forms get the new skin first, then stop running fades, then redraw.
    EXPECT_EQ(form.commands, (std::vector<std::uint16_t>{ScNewSkin, ScStopFading, ScRefresh}));
    form.commands.clear();
    manager->SetActive(false);
    EXPECT_EQ(form.commands, (std::vector<std::uint16_t>{ScRemoveSkin}));
    form.commands.clear();
    // One window is entered and then left for none, so the form gets one command for either step.
    manager->SetHotWindow(form.Handle());
    manager->SetHotWindow(nullptr);
    EXPECT_EQ(form.commands, (std::vector<std::uint16_t>{ScMouseEnter, ScMouseLeave}));
}

TEST(SkinCommand, WParamPacking) {
    // The command goes into the high word and the argument into the low word: 34 is 0x22, so 34
    // and 1 make 0x220001.
    EXPECT_EQ(MakeSkinWParam(ScGetParentBackground, 1), 0x220001u);
    EXPECT_EQ(SkinCommandOf(0x220001u), 34);
    EXPECT_EQ(SkinArgumentOf(0x220001u), 1);
}

TEST(StoredSkins, IndexOfComparesNamesExactly) {
    TSkStoredSkins skins;
    skins.Add().Name = "Classic (внутренний)";
    skins.Add().Name = "Snow";
    EXPECT_EQ(skins.IndexOf("Snow"), 1);
    EXPECT_EQ(skins.IndexOf("snow"), -1);
    EXPECT_EQ(skins.IndexOf("Classic (ВНУТРЕННИЙ)"), -1);
    EXPECT_EQ(skins.IndexOf(""), -1);
}

TEST_F(SkinManager, StoredSkinsAndSettingsTravelWithTheForm) {
    // Settings are changed in several parts of the manager, each to a value other than its
    // default, so that one that is not streamed shows up as a default after reading.
    TSkStoredSkin& stored = manager->InternalSkins().Items(0);
    stored.BorderColor = 0x123456;
    stored.Author = "Автор";
    manager->AnimEffects().FormShow()->Mode = TxAnimType::atFading;
    manager->AnimEffects().Minimizing()->Active = false;
    manager->MenuSupport().IcoLineSkin = "ICOLINE";
    manager->ThirdParty().SetValue(static_cast<int>(TSkThirdKind::Button), "TButton");
    manager->SetSaturation(7);
    TMemoryStream stream;
    stream.WriteComponent(manager.get());
    // The first manager is gone before the second reads, so what the second has can only come from
    // the stream.
    manager.reset();

    TSkinManager read(nullptr);
    // Writing left the position at the end; reading has to start from the front.
    stream.SetPosition(0);
    stream.ReadComponent(&read);
    ASSERT_EQ(read.InternalSkins().Count(), 1);
    TSkStoredSkin& back = read.InternalSkins().Items(0);
    EXPECT_EQ(back.Name, kInternalName);
    EXPECT_EQ(std::string(back.Data().Memory(), static_cast<std::size_t>(back.Data().Size())), Package("8", "111"));
    EXPECT_EQ(back.BorderColor, 0x123456);
    // Left alone above, so this checks that a value nobody changed comes back as its default.
    // FormHide below does the same for the animations.
    EXPECT_EQ(back.Shadow1Blur, -1);
    EXPECT_EQ(back.Author, "Автор");
    EXPECT_EQ(read.AnimEffects().FormShow()->Mode, TxAnimType::atFading);
    EXPECT_EQ(read.AnimEffects().FormHide()->Mode, TxAnimType::atAero);
    EXPECT_FALSE(read.AnimEffects().Minimizing()->Active);
    EXPECT_EQ(read.MenuSupport().IcoLineSkin, "ICOLINE");
    EXPECT_TRUE(read.ThirdLists().Contains(TSkThirdKind::Button, "TButton"));
    EXPECT_EQ(read.Saturation(), 7);
    // The stored skin loads from what was read, as it was stored.
    read.SetSaturation(0);
    read.SetSkinName(kInternalName);
    EXPECT_EQ(read.Skin().GeneralData.at(read.FindSectionIndex("BUTTON")).Color, 111);

    // Another collection never replaces the stored skins.
    TSkStoredSkins other;
    other.Add().Name = "Other";
    // Assigning is expected to have no effect, so neither the count nor the name changes.
    read.InternalSkins().Assign(&other);
    ASSERT_EQ(read.InternalSkins().Count(), 1);
    EXPECT_EQ(read.InternalSkins().Items(0).Name, kInternalName);
}

TEST_F(SkinManager, ChangingAStoredSkinTellsTheSkinList) {
    int told = 0;
    // Set after SetUp has added its skin, so that one is not counted.
    manager->OnSkinListChanged = [&](TObject*) { ++told; };
    manager->InternalSkins().Add().Name = "Second";
    // Adding the skin and naming it make one call together.
    EXPECT_EQ(told, 1);
    manager->InternalSkins().Delete(1);
    EXPECT_EQ(told, 2);
}

TEST_F(SkinManager, AnimationAndEffectSettingsStartAtTheirDefaults) {
    // The table below takes its animations from a manager no test step has touched, so a changed
    // default shows up under its name.
    const TxAnimEffects& a = manager->AnimEffects();
    const struct {
        const char* what;
        const TxFormAnimation* animation;
        bool active;
        int time;
        TxAnimType mode;
    } cases[] = {
        {"FormShow", a.FormShow(), true, 0, TxAnimType::atAero},
        {"FormHide", a.FormHide(), true, 0, TxAnimType::atAero},
        {"DialogShow", a.DialogShow(), true, 0, TxAnimType::atAero},
        {"DialogHide", a.DialogHide(), true, 0, TxAnimType::atAero},
        {"Minimizing", a.Minimizing(), true, 200, TxAnimType::atAero},
        {"PageChange", a.PageChange(), true, 0, TxAnimType::atAero},
        {"SkinChanging", a.SkinChanging(), true, 100, TxAnimType::atFading},
        {"BlendOnMoving", a.BlendOnMoving(), false, 1000, TxAnimType::atAero},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.animation->Active, c.active) << c.what;
        EXPECT_EQ(c.animation->Time, c.time) << c.what;
        EXPECT_EQ(c.animation->Mode, c.mode) << c.what;
    }
    EXPECT_EQ(a.BlendOnMoving()->BlendValue, 170);
    // The four lowest bits, so four events are switched on for buttons.
    EXPECT_EQ(a.Buttons()->Events.Mask(), 0xFu);
    EXPECT_EQ(a.Buttons()->Manager, manager.get());
    EXPECT_TRUE(manager->Effects().AllowGlowing());
    EXPECT_TRUE(manager->Effects().AllowAeroBluring);
    EXPECT_TRUE(manager->SkinnedPopups());
    EXPECT_EQ(manager->MenuSupport().ExtraLineWidth, 32);
}

TEST_F(SkinManager, CommonSectionsJoinEverySkin) {
    manager->SetSkinName(kInternalName);
    TStringList common;
    // Three things at once: a comment line, a new section with blanks around its equals signs, and
    // a section the skin already has.
    common.SetText("; a comment keeps its blanks\r\n[MYPANEL]\r\nPARENTCLASS = BUTTON\r\n"
                   "TRANSPARENCY = 40\r\n[BUTTON]\r\nCOLOR=999\r\n");
    manager->SetCommonSections(&common);
    EXPECT_EQ(manager->CommonSections().Strings(0), "; a comment keeps its blanks");
    // Blanks around the equals sign go, while those in the comment line stay.
    EXPECT_EQ(manager->CommonSections().Strings(2), "PARENTCLASS=BUTTON");
    int added = manager->FindSectionIndex("MYPANEL");
    ASSERT_GE(added, 0);
    const TSkGeneralData& mine = manager->Skin().GeneralData.at(added);
    EXPECT_EQ(mine.Color, 111);  // from its parent in the skin
    EXPECT_EQ(mine.Transparency, 40);
    EXPECT_EQ(manager->FindMaskIndex(added, "MYPANEL", "BORDERSMASK"), 0);
    EXPECT_EQ(ButtonColor(), 111);  // the skin's own section stays as it is
    // Every later skin gets them too.
    SkinManagerWriteFile(folder.Path() / "Amber.skz", Package("8", "333"));
    manager->SetSkinName("Amber");
    EXPECT_GE(manager->FindSectionIndex("MYPANEL"), 0);
    // The section is joined again to each skin and takes its colour from that skin's BUTTON, 333
    // here after 111 before.
    EXPECT_EQ(manager->Skin().GeneralData.at(manager->FindSectionIndex("MYPANEL")).Color, 333);
}

// A common section names its parent in any case and its pictures as files
// beside the skin, also when the skin itself is packed.
TEST_F(SkinManager, CommonSectionsFindTheirParentInAnyCaseAndTheirPicturesBesideTheSkin) {
    SkinManagerWriteFile(folder.Path() / "Amber.skz", Package("8", "333"));
    // In the skin folder itself, next to Amber.skz, as a package has no folder in which the file
    // could lie.
    SkinManagerWriteFile(folder.Path() / "MINE.BMP", BitmapBytes(30, 12));
    manager->SetSkinName("Amber");
    ASSERT_TRUE(manager->SkinFromPackage());
    TStringList common;
    common.SetText("[MYPANEL]\r\nPARENTCLASS=button\r\nTRANSPARENCY=0x28\r\nBORDERSMASK=mine.bmp\r\n"
                   "[MYGLYPH]\r\nPARENTCLASS=Splitter\r\nGLYPH=nothing.bmp\r\n");
    manager->SetCommonSections(&common);
    const int added = manager->FindSectionIndex("MYPANEL");
    ASSERT_GE(added, 0);
    const TSkGeneralData& mine = manager->Skin().GeneralData.at(added);
    EXPECT_EQ(mine.Color, 333) << "BUTTON's colour";
    // 0x28 is 40, so numbers in hexadecimal are read too.
    EXPECT_EQ(mine.Transparency, 40);
    const int mask = manager->FindMaskIndex(added, "MYPANEL", "BORDERSMASK");
    ASSERT_GE(mask, 0);
    const TSkMaskData& record = manager->Skin().Masks.at(static_cast<std::size_t>(mask));
    // BUTTON has a BORDERSMASK as well. The section name and the width of 30 show that the one
    // found is MYPANEL's own, not the parent's.
    EXPECT_EQ(record.Section, "MYPANEL");
    ASSERT_TRUE(record.Image);
    EXPECT_EQ(record.Image->Width(), 30);
    const int glyph = manager->FindSectionIndex("MYGLYPH");
    ASSERT_GE(glyph, 0);
    EXPECT_EQ(manager->Skin().GeneralData.at(glyph).Color, 333) << "through SPLITTER to BUTTON";
    // GLYPH is named, but the file does not exist; no message is expected to replace the skin and
    // the section itself stays.
    EXPECT_LT(manager->FindMaskIndex(glyph, "MYGLYPH", "GLYPH"), 0) << "a missing file makes no image";
}

// A common section named GLOBALINFO in any case adds no skin-wide image;
// the same value in a section of another name does (the control row).
TEST_F(SkinManager, CommonSectionsAddNoSkinWideImages) {
    SkinManagerWriteFile(folder.Path() / "Amber.skz", Package("8", "333"));
    SkinManagerWriteFile(folder.Path() / "MINE.BMP", BitmapBytes(30, 12));
    manager->SetSkinName("Amber");
    TStringList common;
    common.SetText("[globalinfo]\r\nGRIPIMAGE=mine.bmp\r\n[MYPANEL]\r\nBORDERSMASK=mine.bmp\r\n");
    manager->SetCommonSections(&common);
    ASSERT_TRUE(errors.empty()) << errors[0];
    const TSkinContent& skin = manager->Skin();
    // The section does join the skin, under its own spelling; what must not appear is its image,
    // looked for below both in the standard indexes and among the masks of GLOBALINFO.
    ASSERT_GE(manager->FindSectionIndex("globalinfo"), 0);
    EXPECT_EQ(skin.StdIndexes.GlobalMask("GRIPIMAGE"), -1);
    EXPECT_EQ(skin.FindOwnMaskIndex("GLOBALINFO", "GRIPIMAGE"), -1);
    EXPECT_GE(skin.FindOwnMaskIndex("MYPANEL", "BORDERSMASK"), 0);
}

// A JPEG a common section names stays a pattern whatever its size; the
// skin's own small JPEG (the control row) becomes a texture image.
TEST_F(SkinManager, CommonSectionJpegsStayPatterns) {
    std::string options = SkinManagerOptions("8", "5") + "[PANEL]\r\nPATTERN=OWN.JPG\r\n";
    // Everything the options name lies in one folder; the widths 20 and 30 tell the two JPEG files
    // apart.
    SkinManagerWriteFile(folder.Path() / "Wood" / "Options.dat", options);
    SkinManagerWriteFile(folder.Path() / "Wood" / "MASTER.BMP", BitmapBytes(40, 30));
    SkinManagerWriteFile(folder.Path() / "Wood" / "OWN.JPG", JpegBytes(20, 10));
    SkinManagerWriteFile(folder.Path() / "Wood" / "COMMON.JPG", JpegBytes(30, 12));
    manager->SetSkinName("Wood");
    TStringList common;
    common.SetText("[MYPANEL]\r\nPARENTCLASS=PANEL\r\nPATTERN=COMMON.JPG\r\n");
    manager->SetCommonSections(&common);
    ASSERT_TRUE(errors.empty()) << errors[0];
    const TSkinContent& skin = manager->Skin();
    const struct {
        const char *section, *key;
        int width;
        bool pattern;
    } cases[] = {{"PANEL", "PATTERN", 20, false}, {"MYPANEL", "PATTERN", 30, true}};
    for (const auto& c : cases) {
        const auto pattern = std::find_if(skin.Patterns.begin(), skin.Patterns.end(), [&](const TSkPatternData& p) {
            return p.Section == c.section && p.Key == c.key;
        });
        const auto mask = std::find_if(skin.Masks.begin(), skin.Masks.end(), [&](const TSkMaskData& m) {
            return m.Section == c.section && m.Key == c.key;
        });
        // A picture must be in exactly one of the two lists, so a row expects it in one and asks
        // for its absence in the other.
        EXPECT_EQ(pattern != skin.Patterns.end(), c.pattern) << c.section;
        EXPECT_EQ(mask != skin.Masks.end(), !c.pattern) << c.section;
        // EXPECT_EQ lets the test go on after a failure, so the iterator is checked again before
        // it is used.
        if (pattern != skin.Patterns.end()) {
            EXPECT_EQ(pattern->Image->Width(), c.width) << c.section;
        }
        if (mask != skin.Masks.end()) {
            EXPECT_EQ(mask->Image->Width(), c.width) << c.section;
        }
    }
}

TEST_F(SkinManager, JpegTexturesBecomeTexturesOrPatternsBySize) {
    std::string options = SkinManagerOptions("8", "5") + "[PANEL]\r\nPATTERN=SMALL.JPG\r\nHOTPATTERN=big.jpeg\r\n";
    SkinManagerWriteFile(folder.Path() / "Wood" / "Options.dat", options);
    SkinManagerWriteFile(folder.Path() / "Wood" / "MASTER.BMP", BitmapBytes(40, 30));
    // The two pictures differ by a single row, which puts the limit between them: 1000 by 899
    // becomes a texture, 1000 by 900 a pattern. The second name also covers the longer extension
    // in small letters.
    SkinManagerWriteFile(folder.Path() / "Wood" / "SMALL.JPG", JpegBytes(1000, 899));
    SkinManagerWriteFile(folder.Path() / "Wood" / "big.jpeg", JpegBytes(1000, 900));
    manager->SetSkinName("Wood");
    ASSERT_TRUE(errors.empty()) << errors[0];
    const TSkinContent& skin = manager->Skin();
    ASSERT_EQ(skin.Patterns.size(), 1u);
    EXPECT_EQ(skin.Patterns[0].Section, "PANEL");
    EXPECT_EQ(skin.Patterns[0].Key, "HOTPATTERN");
    EXPECT_EQ(skin.Patterns[0].Image->Width(), 1000);
    int panel = manager->FindSectionIndex("PANEL");
    // The small picture has become an ordinary mask record, so it is found by the lookup that asks
    // for textures.
    int texture = skin.FindPatternIndex(panel, "PANEL", "PATTERN");
    ASSERT_GE(texture, 0);
    const TSkMaskData& record = skin.Masks.at(texture);
    EXPECT_EQ(record.ImageKind, ikTexture);
    EXPECT_EQ(record.FrameCount, 1);
    EXPECT_EQ(record.Owner, manager.get());
    ASSERT_TRUE(record.Image);
    // The test wrote it with 24 bits; the load has turned it into 32.
    EXPECT_EQ(record.Image->PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_EQ(record.Image->Height(), 899);
    EXPECT_EQ(skin.GeneralData.at(panel).TextureIndex, texture);
}

namespace {

int hookedCreations = 0;
int hookReleases = 0;

bool CountingTryHook(platform::HWND) {
    // Counts the windows the hook is offered and, by returning false, does not claim them.
    ++hookedCreations;
    return false;
}

}  // namespace

TEST_F(SkinManager, TheDefaultManagerHooksWindowCreationWhileItHasASkin) {
    SetSkinDialogHook({&CountingTryHook, nullptr, nullptr, [] { ++hookReleases; }});
    // The counters live as long as the program, so they are set to 0 for a repeated run.
    hookedCreations = hookReleases = 0;
    TSkinManager second(nullptr);
    // Its own stored skin, as the first manager's are not shared. The name set next matches no
    // skin, so this one loads by the fallback.
    second.InternalSkins().Add().SetData(Package("8", "1"));
    second.SetSkinName("any");
    EXPECT_FALSE(second.DialogHookInstalled());  // not the default manager
    manager->SetSkinName(kInternalName);
    EXPECT_TRUE(manager->DialogHookInstalled());
    {
        TForm form(nullptr);
        form.HandleNeeded();
    }
    // One form with one window, made while the hook was installed.
    EXPECT_EQ(hookedCreations, 1);
    manager->SetActive(false);
    EXPECT_FALSE(manager->DialogHookInstalled());
    EXPECT_EQ(hookReleases, 1);
    {
        TForm form(nullptr);
        form.HandleNeeded();
    }
    // Unchanged: a window made after the release no longer reaches the hook.
    EXPECT_EQ(hookedCreations, 1);
    SetSkinDialogHook({});
}

namespace {

// Outside the tests, so that the recording services need no captures. A test clears it before the
// steps it wants to watch.
std::vector<std::string> serviceCalls;

TSkFormServices RecordingServices() {
    TSkFormServices s;
    s.SnapshotForms = [](TSkinManager&) { serviceCalls.push_back("snapshot"); };
    s.FreezeForms = [](TSkinManager&) { serviceCalls.push_back("freeze"); };
    // The plus sign stands for a change that is to be animated.
    s.UnfreezeForms = [](TSkinManager&, bool animate) { serviceCalls.push_back(animate ? "unfreeze+" : "unfreeze"); };
    s.ForgetMenuBorderWidth = [](TSkinManager&) { serviceCalls.push_back("menu-width"); };
    s.UpdateMenus = [](TSkinManager&) { serviceCalls.push_back("update-menus"); };
    return s;
}

// A graphic control that answers command 37 with its skin data and notes the commands 30 it gets.
class TSkinnedGraphic : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    TSkCommonData Data{this, false};
    std::vector<platform::LPARAM> Left;

protected:
    void WndProc(TMessage& message) override {
        // Noted before the command handling, which may answer the message and return early. LParam
        // is kept because it names the control that takes over.
        if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScMouseLeave) Left.push_back(message.LParam);
        if (HandleSkinCommand(message, &Data)) return;
        TGraphicControl::WndProc(message);
    }
};

}  // namespace

TEST_F(SkinManager, ASkinChangeIsBracketedByTheFreezeAndResetsTheMenus) {
    SetSkinFormServices(RecordingServices());
    ScopeExit forget([] { SetSkinFormServices({}); });
    serviceCalls.clear();
    manager->SetSkinName(kInternalName);
    // Every freeze ends with the forms unfrozen, the new look faded in.
    EXPECT_EQ(serviceCalls, (std::vector<std::string>{"freeze", "menu-width", "unfreeze+"}));
    serviceCalls.clear();
    manager->SetHueOffset(30);
    // Unlike a change of skin, turning the hue leaves the width of the menu borders remembered.
    EXPECT_EQ(serviceCalls, (std::vector<std::string>{"freeze", "unfreeze+"}));
    // Deferred updates leave the forms alone until they end.
    serviceCalls.clear();
    manager->SetDeferUpdates(true);
    // Would freeze and repaint the forms at once if updates were not deferred; here it is held
    // back until EndDeferUpdates.
    manager->SetSaturation(10);
    EXPECT_TRUE(serviceCalls.empty());
    manager->EndDeferUpdates(true, true);
    EXPECT_EQ(serviceCalls, (std::vector<std::string>{"freeze", "menu-width", "unfreeze+"}));
    // With extended borders and the skin-change animation the forms are pictured first.
    manager->SetExtendedBorders(true);
    serviceCalls.clear();
    manager->SetSkinName(kInternalName);
    // An ASSERT, since front() on an empty vector is undefined.
    ASSERT_FALSE(serviceCalls.empty());
    EXPECT_EQ(serviceCalls.front(), "snapshot");
    // Without layered windows there are no such borders, and nothing to picture.
    const TSkLayeredEntryPoints bound = skin_testing::ReplaceLayeredEntryPoints({});
    ScopeExit restore([bound] { skin_testing::ReplaceLayeredEntryPoints(bound); });
    serviceCalls.clear();
    manager->SetSkinName(kInternalName);
    ASSERT_FALSE(serviceCalls.empty());
    EXPECT_EQ(std::count(serviceCalls.begin(), serviceCalls.end(), "snapshot"), 0);
}

TEST_F(SkinManager, SkinnedPopupsSwitchedOnReapplyMenuSkinning) {
    SetSkinFormServices(RecordingServices());
    ScopeExit forget([] { SetSkinFormServices({}); });
    serviceCalls.clear();
    manager->SetSkinnedPopups(true);
    // Popups are skinned from the start, so setting the same value again changes nothing.
    // Switching off brings no call either; only the step from off to on does.
    EXPECT_TRUE(serviceCalls.empty());
    manager->SetSkinnedPopups(false);
    EXPECT_TRUE(serviceCalls.empty());
    manager->SetSkinnedPopups(true);
    EXPECT_EQ(serviceCalls, (std::vector<std::string>{"update-menus"}));
}

TEST_F(SkinManager, VersionIsPublishedTakesAWriteWithoutEffectAndIsNeverStored) {
    EXPECT_EQ(GetStrProp(*manager, "Version"), "1.0");
    // The property has to be writable so that a form file holding a value can still be read, while
    // IsStored keeps it out of new ones.
    const TPropInfo* info = GetPropInfo(*manager, "Version");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsStored(*manager));
    SetStrProp(*manager, "Version", "9.9");
    EXPECT_EQ(GetStrProp(*manager, "Version"), "1.0");
}

TEST_F(SkinManager, HotGraphicControlTakesOverFromTheHotWindowAndStaysWhilePressed) {
    manager->SetSkinName(kInternalName);
    TForm form(nullptr);
    TSkinnedGraphic a(nullptr), b(nullptr);
    manager->SetHotWindow(form.Handle());
    manager->SetHotGraphicControl(&a);
    // There is one hot thing at a time: a graphic control takes the place of the window.
    EXPECT_EQ(manager->HotWindow(), nullptr);
    manager->SetHotGraphicControl(&b);
    // The command that tells a control it was left carries the address of the one that follows;
    // with none to follow, as at the end of the test, it carries 0.
    EXPECT_EQ(a.Left, (std::vector<platform::LPARAM>{reinterpret_cast<platform::LPARAM>(&b)}));
    // A pressed control keeps the mouse: clearing it, or a new hot window, changes nothing.
    b.Data.HasFocus = true;
    manager->SetHotGraphicControl(nullptr);
    EXPECT_EQ(manager->HotGraphicControl(), &b);
    manager->SetHotWindow(form.Handle());
    manager->SetHotWindow(nullptr);
    EXPECT_EQ(manager->HotGraphicControl(), &b);
    // Once released, the same call that had no effect above clears the control.
    b.Data.HasFocus = false;
    manager->SetHotGraphicControl(nullptr);
    EXPECT_EQ(manager->HotGraphicControl(), nullptr);
    EXPECT_EQ(b.Left, (std::vector<platform::LPARAM>{0}));
}

namespace {

std::vector<std::string> hookCalls;

}  // namespace

TEST_F(SkinManager, HookProcedureHandsWindowsToTheFormSkinningByKind) {
    // The first function claims the window by returning true and notes a try, the second notes a
    // menu and the third a release. The test then reads from the list which of them a hook code
    // has reached.
    SetSkinDialogHook({[](platform::HWND) {
                           hookCalls.push_back("try");
                           return true;
                       },
                       [](platform::HWND) { hookCalls.push_back("menu"); }, [] { hookCalls.push_back("free"); },
                       nullptr, nullptr});
    ScopeExit forget([] { SetSkinDialogHook({}); });
    manager->SetSkinName(kInternalName);
    TForm form(nullptr);
    const auto window = reinterpret_cast<platform::WPARAM>(form.Handle());
    struct Case {
        int code;
        // Windows lets a small number stand in the place of the class name pointer. Which function
        // is called depends on that number, and for 0x8000 also on whether popups are skinned.
        std::uintptr_t classAtom;
        bool skinnedPopups;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {platform::HCBT_CREATEWND, 0x8002, true, {"try"}},
        {platform::HCBT_CREATEWND, 0x8000, true, {"menu"}},
        {platform::HCBT_CREATEWND, 0x8000, false, {}},
        {platform::HCBT_CREATEWND, 0x8001, true, {}},
        {platform::HCBT_CREATEWND, 0x1234, true, {}},
        {platform::HCBT_DESTROYWND, 0, true, {"free"}},
        {platform::HCBT_ACTIVATE, 0, true, {"try"}},
        {platform::HCBT_MOVESIZE, 0, true, {}},
    };
    for (const Case& c : cases) {
        hookCalls.clear();
        // Set per row, because the same class 0x8000 reaches the menu function with skinned popups
        // and nothing without them.
        manager->SetSkinnedPopups(c.skinnedPopups);
        platform::CREATESTRUCT cs;
        cs.lpszClass = reinterpret_cast<const char*>(c.classAtom);
        // Points at the structure above, as the hook's LPARAM does when a window is created. Rows
        // with other codes pass it too, where the expected call does not depend on it.
        platform::CBT_CREATEWND cbt{&cs, nullptr};
        SkinHookProc(c.code, window, reinterpret_cast<platform::LPARAM>(&cbt));
        EXPECT_EQ(hookCalls, c.calls) << c.code << " " << c.classAtom;
    }
    // A named class without extended styles is left alone.
    hookCalls.clear();
    platform::CREATESTRUCT named;
    // A real string here, so the class has to be told from the numbers used in the table before
    // its value can be compared.
    named.lpszClass = "TForm";
    named.style = 1;
    platform::CBT_CREATEWND cbt{&named, nullptr};
    SkinHookProc(platform::HCBT_CREATEWND, window, reinterpret_cast<platform::LPARAM>(&cbt));
    EXPECT_TRUE(hookCalls.empty());
}
