// Skins made to break the loader: each is refused with a Russian reason and
// the skin in use stays, or loads at the cost of what it really holds. Every
// case is tried as a skin folder and as the same skin packed.
#include "PngFixtures.h"

#include "skin/core/manager/SkinLoadFailure.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/options/SkinOptions.h"
#include "skin/core/package/SkinPackage.h"
#include "skin/core/utils/SkinSystem.h"

#include "tests/support/JpegClaimingSize.h"
#include "tests/support/TempFolder.h"

#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"

#include "bench/PeakResident.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <fstream>
#include <set>

namespace {

const char* const kHostileInternalName = "Classic (внутренний)";
constexpr int kInternalButtonColor = 111;

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Text(const TBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A PNG of transparent black: a few kilobytes that decode to width × height × 4 bytes.
std::string BlankPng(int width, int height) {
    TBytes raw(std::size_t(height) * (std::size_t(width) * 4 + 1), 0);
    TBytes out = Signature();
    for (const TBytes& chunk : {Chunk("IHDR", HeaderBody(std::uint32_t(width), std::uint32_t(height), 8, 6)),
                                Chunk("IDAT", Deflated(raw)), Chunk("IEND", {})})
        out.insert(out.end(), chunk.begin(), chunk.end());
    return Text(out);
}

// [GLOBALINFO], then one section per entry of `sectionKeys` with that many
// values made by `value` from the key's number.
template <class Value>
std::string OptionsWithKeys(const std::vector<int>& sectionKeys, Value value) {
    std::string options = "[GLOBALINFO]\r\nVERSION=8\r\n[BUTTON]\r\nCOLOR=5\r\n";
    int number = 0;
    for (std::size_t s = 0; s < sectionKeys.size(); ++s) {
        options += "[S" + std::to_string(s) + "]\n";
        for (int k = 0; k < sectionKeys[s]; ++k, ++number) options += value(number) + "\n";
    }
    return options;
}

std::string PlainKey(int number) {
    char key[16];
    std::snprintf(key, sizeof key, "K%07d=1", number);
    return key;
}

std::string ImageKey(int number) {
    char key[32];
    std::snprintf(key, sizeof key, "G%06d=!P.PNG!1!0!2", number);
    return key;
}

struct TSkinFile {
    std::string Name;
    std::string Bytes;
};

class HostileSkins : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        SetSkinMessageBoxFunction([this](const std::string& text, bool) { shown.push_back(text); });
        manager.SetSkinDirectory(folder.Path().string());
        TSkStoredSkin& stored = manager.InternalSkins().Add();
        stored.Name = kHostileInternalName;
        stored.SetData(WriteSkinPackage(
            {{"Options.dat", "[GLOBALINFO]\r\nVERSION=8\r\n[BUTTON]\r\nCOLOR=" + std::to_string(kInternalButtonColor)}}));
        manager.SetSkinName(kHostileInternalName);
    }
    void TearDown() override { SetSkinMessageBoxFunction(nullptr); }

    // The files as the folder `name` and as the package `name`.skz.
    void WriteFolder(const std::string& name, const std::vector<TSkinFile>& files) {
        std::filesystem::remove_all(folder.Path() / name);
        for (const TSkinFile& f : files) WriteBytes(folder.Path() / name / f.Name, f.Bytes);
    }
    void WritePackage(const std::string& name, const std::vector<TSkinFile>& files) {
        std::vector<TSkPackageEntry> entries;
        for (const TSkinFile& f : files) entries.push_back({f.Name, f.Bytes});
        WriteBytes(folder.Path() / (name + ".skz"), WriteSkinPackage(entries));
    }
    // Loads the skin both ways; `check` sees each (`how` says which).
    template <class Check>
    void BothWays(const std::vector<TSkinFile>& files, Check check) {
        WriteFolder("Folder", files);
        WritePackage("Packed", files);
        for (const char* how : {"Folder", "Packed"}) {
            SCOPED_TRACE(how);
            manager.SetSkinName(kHostileInternalName);
            shown.clear();
            manager.SetSkinName(how);
            check(std::string(how));
        }
    }
    int ButtonColor() const { return manager.Skin().GeneralData.at(std::size_t(manager.FindSectionIndex("BUTTON"))).Color; }
    // One message naming the skin and the reason; the skin in use stays whole.
    void ExpectRefused(const std::string& how, const std::string& reasonStart) {
        ASSERT_EQ(shown.size(), 1u);
        const std::string head = "Скин «" + how + "» не загружен.\n";
        EXPECT_EQ(shown[0].rfind(head + reasonStart, 0), 0u) << shown[0];
        EXPECT_TRUE(shown[0].ends_with("\nОстаётся прежний скин.")) << shown[0];
        EXPECT_EQ(manager.SkinName(), kHostileInternalName);
        EXPECT_TRUE(manager.Active());
        EXPECT_EQ(ButtonColor(), kInternalButtonColor);
    }

    TempFolder folder;
    TSkinManager manager{nullptr};
    std::vector<std::string> shown;
};

}  // namespace

// One picture named by many values is decoded once and shared by their records.
TEST_F(HostileSkins, APictureNamedManyTimesIsDecodedOnce) {
    constexpr int kNames = 30;
    std::string options = "[GLOBALINFO]\r\nVERSION=8\r\n[BUTTON]\r\n";
    for (int i = 0; i < kNames; ++i) options += "GLYPH" + std::to_string(i) + "=!BIG.PNG!1!0!2\r\n";
    BothWays({{"Options.dat", options}, {"BIG.PNG", BlankPng(1024, 1024)}}, [&](const std::string& how) {
        EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0]);
        EXPECT_EQ(manager.SkinName(), how);
        std::set<const TBitmap*> pictures;
        for (const TSkMaskData& mask : manager.Skin().Masks) pictures.insert(mask.Image.get());
        EXPECT_EQ(manager.Skin().Masks.size(), std::size_t(kNames));
        EXPECT_EQ(pictures.size(), 1u);
    });
}

// Small files that decode to more than any skin's pictures are refused, in a
// folder as in a package, however few bytes they take on disk.
TEST_F(HostileSkins, PicturesDecodingToMoreThanAnySkinsAreRefused) {
    const std::string big = BlankPng(4096, 1024);
    ASSERT_LT(big.size(), 64u * 1024);
    std::vector<TSkinFile> files{{"Options.dat", "[GLOBALINFO]\r\nVERSION=8\r\n[BUTTON]\r\nCOLOR=5\r\n"}};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "P" + std::to_string(i) + ".PNG";
        files[0].Bytes += "GLYPH" + std::to_string(i) + "=!" + name + "!1!0!2\r\n";
        files.push_back({name, big});
    }
    BothWays(files, [&](const std::string& how) {
        ExpectRefused(how, "Скин слишком велик: его картинки вместе занимают в памяти больше");
    });
}

TEST_F(HostileSkins, MoreSectionsThanAnySkinHasAreRefused) {
    std::string options = "[GLOBALINFO]\r\nVERSION=8\r\n";
    for (int i = 1; i < kMostSkinSections; ++i) options += "[S" + std::to_string(i) + "]\r\nCOLOR=1\r\n";
    BothWays({{"Options.dat", options}}, [&](const std::string& how) {
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(manager.SkinName(), how) << "as many as a skin may have";
        EXPECT_EQ(manager.Skin().GeneralData.size(), std::size_t(kMostSkinSections));
    });
    options += "[ONE_MORE]\r\n";
    BothWays({{"Options.dat", options}}, [&](const std::string& how) {
        ExpectRefused(how, "Скин слишком велик: в его Options.dat больше " + std::to_string(kMostSkinSections) + " разделов");
    });
}

// Each section names the next as its parent: values and images reach the
// first section down the whole chain.
TEST_F(HostileSkins, ALongParentChainIsFollowedToItsEnd) {
    constexpr int kChain = 2000;
    std::string options = "[GLOBALINFO]\r\nVERSION=8\r\nMASTERBITMAP=MASTER.BMP\r\n";
    for (int i = 0; i < kChain; ++i) options += "[C" + std::to_string(i) + "]\r\nPARENTCLASS=C" + std::to_string(i + 1) + "\r\n";
    options += "[C" + std::to_string(kChain) + "]\r\nCOLOR=4660\r\nTCLEFT=255\r\nGRADIENTDATA=1;2;3;4;5\r\n"
               "BORDERSMASK=^0000^0000^0010^0010^0002^0002^0002^0002^1^0^0^0\r\n";
    TBitmap master(10, 10, TPixelFormat::pf24bit);
    TMemoryStream stream;
    master.SaveToStream(stream);
    const std::string masterBytes(stream.Memory(), std::size_t(stream.Size()));
    BothWays({{"Options.dat", options}, {"MASTER.BMP", masterBytes}}, [&](const std::string& how) {
        EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0]);
        EXPECT_EQ(manager.SkinName(), how);
        const TSkinContent& skin = manager.Skin();
        const TSkGeneralData& first = skin.GeneralData.at(std::size_t(manager.FindSectionIndex("C0")));
        EXPECT_EQ(first.Color, 4660);
        EXPECT_EQ(first.FontColor[1], 255);
        EXPECT_EQ(first.GradientData, "1;2;3;4;5");
        ASSERT_TRUE(skin.MaskIndexValid(first.BorderMaskIndex));
        EXPECT_EQ(skin.Masks[std::size_t(first.BorderMaskIndex)].Section, "C" + std::to_string(kChain));
    });
}

// An options file that holds no section is no skin's.
TEST_F(HostileSkins, OptionsWithoutAnySectionAreRefused) {
    std::string random(4000, '\0');
    std::uint32_t state = 12345;
    for (char& c : random) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 23);
        if (c == '[') c = '{';
    }
    const struct {
        const char* what;
        std::string options;
    } cases[] = {
        {"empty", ""},
        {"only the UTF-8 mark", "\xEF\xBB\xBF"},
        {"random bytes", random},
        {"comments and keys before any section", "; a note\r\nVERSION=8\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BothWays({{"Options.dat", c.options}}, [&](const std::string& how) {
            ExpectRefused(how, "В файле Options.dat скина нет ни одного раздела");
        });
    }
}

// A text saved with the UTF-8 mark is UTF-8, its first section included.
TEST_F(HostileSkins, TheUtf8MarkBeforeTheFirstSectionIsSkipped) {
    BothWays({{"Options.dat", "\xEF\xBB\xBF[GLOBALINFO]\r\nVERSION=7.5\r\nAUTHOR=Иван\r\n[BUTTON]\r\nCOLOR=7\r\n"}},
             [&](const std::string& how) {
                 EXPECT_TRUE(shown.empty());
                 EXPECT_EQ(manager.SkinName(), how);
                 EXPECT_GE(manager.FindSectionIndex("GLOBALINFO"), 0);
                 EXPECT_EQ(manager.SkinData().Version, 7.5);
                 EXPECT_EQ(manager.SkinData().Author, "Иван");
                 EXPECT_EQ(ButtonColor(), 7);
             });
}

// The reason in the box is the program's own language, whatever failed.
TEST_F(HostileSkins, EveryReasonInTheBoxIsRussian) {
    TBytes damaged = MakePng(PatternImage(2, 2, 6, 8), false);
    damaged[20] ^= 0xFF;  // inside the header: its CRC no longer matches
    const std::string options = "[GLOBALINFO]\r\nVERSION=8\r\n[BUTTON]\r\nCOLOR=5\r\n";
    const struct {
        const char* what;
        std::vector<TSkinFile> files;
        const char* reason;
    } cases[] = {
        {"damaged PNG", {{"Options.dat", options + "GLYPH=!G.PNG!1!0!2\r\n"}, {"G.PNG", Text(damaged)}},
         "Картинка скина не читается (Картинка PNG не читается: контрольная сумма не сходится, файл повреждён.)"},
        {"PNG named as a JPEG", {{"Options.dat", options + "PATTERN=TEX.JPG\r\n"}, {"TEX.JPG", BlankPng(4, 4)}},
         "Картинка скина не читается (Картинка JPEG не читается: файл повреждён или это не JPEG.)"},
        {"critical chunk", {{"Options.dat", options + "GLYPH=!G.PNG!1!0!2\r\n"},
                            {"G.PNG", Text(MakePng(PatternImage(2, 2, 6, 8), false, {Chunk("ZZzz", {1})}))}},
         "Картинка скина не читается (Картинка PNG не читается: в ней неизвестный обязательный блок.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BothWays(c.files, [&](const std::string& how) {
            ExpectRefused(how, c.reason);
            EXPECT_NE(shown[0].find(std::string(c.reason) + "\nОстаётся"), std::string::npos) << shown[0];
        });
    }
    // The drawing layer's own words for a picture it could not make.
    EXPECT_EQ(SkinLoadFailureText("Big", EOutOfResources("Out of system resources")),
              "Скин «Big» не загружен.\nДля картинок скина не хватило памяти.\nОстаётся прежний скин.");
}

// Skins whose few megabytes would cost hundreds in memory and many seconds
// are refused before they do, whatever limit they pass: the values of one
// section or of all, the image values of one section or of all, the pixels
// a JPEG's or a PNG's header promises.
TEST_F(HostileSkins, OptionsAndPicturesBeyondAnySkinsAreRefusedBeforeTheyCost) {
    // Far below what the refused skins cost before they were bounded
    // (280 to 830 MB), far above what reading to the limit costs.
    constexpr double kMostGrowthMiB = 100;
    const std::string picture = BlankPng(4, 4);
    const std::string tooBig = "Скин слишком велик: ";
    const auto most = [](int limit, const char* what) { return " больше " + std::to_string(limit) + " " + what + ","; };
    const struct {
        const char* what;
        std::vector<TSkinFile> files;
        std::string reason;
        double mostGrowthMiB = kMostGrowthMiB;
    } cases[] = {
        {"1.4 million plain values in one section", {{"Options.dat", OptionsWithKeys({1400000}, PlainKey)}},
         tooBig + "в одном разделе его Options.dat" + most(kMostSkinSectionKeys, "значений")},
        {"770 627 image values in one section",
         {{"Options.dat", OptionsWithKeys({770627}, ImageKey)}, {"P.PNG", picture}},
         tooBig + "в одном разделе его Options.dat" + most(kMostSkinSectionKeys, "значений")},
        {"more values in all than any skin has",
         {{"Options.dat", OptionsWithKeys(std::vector<int>(kMostSkinKeys / kMostSkinSectionKeys + 1, kMostSkinSectionKeys),
                                          PlainKey)}},
         tooBig + "в его Options.dat" + most(kMostSkinKeys, "значений")},
        {"one image value more than a section may have",
         {{"Options.dat", OptionsWithKeys({kMostSkinSectionImages + 1}, ImageKey)}, {"P.PNG", picture}},
         tooBig + "в одном разделе его Options.dat" + most(kMostSkinSectionImages, "картинок")},
        {"more image values in all than any skin has",
         {{"Options.dat", OptionsWithKeys(std::vector<int>(kMostSkinImages / kMostSkinSectionImages + 1,
                                                           kMostSkinSectionImages),
                                          ImageKey)},
          {"P.PNG", picture}},
         tooBig + "в его Options.dat" + most(kMostSkinImages, "картинок")},
        {"an 8000 × 8000 JPEG in a few hundred bytes",
         {{"Options.dat", "[GLOBALINFO]\r\nVERSION=8\r\n[BUTTON]\r\nCOLOR=5\r\nPATTERN=BIG.JPG\r\n"},
          {"BIG.JPG", JpegClaimingSize(8000, 8000)}},
         tooBig + "его картинки вместе занимают в памяти больше"},
        // The refused PNG alone would take 64 MiB, the one before it 4 MiB.
        {"a PNG whose header promises more pixels than are left",
         {{"Options.dat",
           "[GLOBALINFO]\r\nVERSION=8\r\n[BUTTON]\r\nCOLOR=5\r\nGLYPH0=!SMALL.PNG!1!0!2\r\nGLYPH1=!BIG.PNG!1!0!2\r\n"},
          {"SMALL.PNG", BlankPng(1024, 1024)},
          {"BIG.PNG", BlankPng(4096, 4096)}},
         tooBig + "его картинки вместе занимают в памяти больше",
         32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFolder("Folder", c.files);
        WritePackage("Packed", c.files);
        for (const char* how : {"Folder", "Packed"}) {
            SCOPED_TRACE(how);
            manager.SetSkinName(kHostileInternalName);
            shown.clear();
            ASSERT_TRUE(RestartPeakResident());
            const double before = StatusMiB("VmRSS");
            manager.SetSkinName(how);
            EXPECT_LT(StatusMiB("VmHWM") - before, c.mostGrowthMiB);
            ExpectRefused(how, c.reason);
        }
    }
}

// A skin with as many values and image values in a section as a skin may
// have loads whole.
TEST_F(HostileSkins, ASectionFullToItsLimitsLoads) {
    const std::string options = OptionsWithKeys({kMostSkinSectionKeys}, [](int number) {
        return number < kMostSkinSectionImages ? ImageKey(number) : PlainKey(number);
    });
    BothWays({{"Options.dat", options}, {"P.PNG", BlankPng(4, 4)}}, [&](const std::string& how) {
        EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0]);
        EXPECT_EQ(manager.SkinName(), how);
        EXPECT_EQ(manager.Skin().Masks.size(), std::size_t(kMostSkinSectionImages));
    });
}

// A section whose name comes again reads as its first: its values, images
// and textures are read once, however many times its header repeats.
TEST_F(HostileSkins, ARepeatedSectionIsReadOnce) {
    constexpr int kRepeats = 5;
    std::string options = "[GLOBALINFO]\r\nVERSION=8\r\n[BUTTON]\r\nCOLOR=5\r\n[A]\r\nCOLOR=7\r\n" + ImageKey(0) +
                          "\r\nPATTERN=SMALL.JPG\r\n";
    for (int s = 1; s < kRepeats; ++s) options += "[A]\r\n";
    BothWays({{"Options.dat", options}, {"P.PNG", BlankPng(4, 4)}, {"SMALL.JPG", JpegClaimingSize(8, 8)}},
             [&](const std::string& how) {
                 EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0]);
                 EXPECT_EQ(manager.SkinName(), how);
                 const TSkinContent& skin = manager.Skin();
                 EXPECT_EQ(skin.GeneralData.size(), 3u);
                 std::vector<std::string> records;
                 for (const TSkMaskData& mask : skin.Masks) records.push_back(mask.Section + "/" + mask.Key);
                 EXPECT_EQ(records, (std::vector<std::string>{"A/G000000", "A/PATTERN"}));
             });
}
