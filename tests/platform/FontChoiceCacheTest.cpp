/*
 * Tests a cache that keeps font matches and ink extremes in a text file, so that a later run need
 * not work them out again. A second cache object on the same file stands for the next run: what it
 * finds must have come from the file. The file counts only while the font folders and library
 * versions are those it was written with; otherwise it is begun anew. Damaged lines cost only
 * themselves, and a file that cannot be written leaves the answers in memory.
 */
#include "platform/text/detail/FontChoiceCache.h"

#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace platform {
namespace {

constexpr const char* kVersions = "freetype 2.12.1 fontconfig 21401";

const FontChoiceKey kArial{"arial", 700, false};
const FontChoiceKey kUnknown{"wingdings", 400, true};
// The two flags differ, so swapping embolden and slant on the way to the file or back would be
// noticed.
const FontFileMatch kArialFile{"/fonts/liberation/LiberationSans-Bold.ttf", 0, "Liberation Sans", false, true};
// A size with no short binary form: the key must come back bit for bit.
const InkExtremesKey kInkKey{"/fonts/liberation/LiberationSans-Bold.ttf", 0, 14.327935222672064, 13.1, 8};

// Gives each test its own temporary folder, with a font folder to watch for changes and a path for
// the cache file. Cache() builds a new object on that same path each time, which is how the tests
// play one run after another.
class FontChoiceCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts_ = (folder_.Path() / "fonts").string();
        std::filesystem::create_directories(fonts_ + "/truetype");
        // The folders above the file are not made here, so the cache has to create them before it
        // can write.
        file_ = (folder_.Path() / "cache" / "velzar" / "font-choices").string();
    }

    FontChoiceCache Cache(const std::string& versions = kVersions) const {
        return FontChoiceCache(file_, {fonts_ + "/"}, versions);
    }

    // The cache object is gone when this returns, so whatever a test finds afterwards was read
    // from the file. It leaves one match, one name known to have no font and one pair of ink
    // extremes.
    void FillAndForget() const {
        FontChoiceCache cache = Cache();
        cache.RememberMatch(kArial, kArialFile);
        cache.RememberMatch(kUnknown, std::nullopt);
        cache.RememberInkExtremes(kInkKey, {13, 3});
    }

    std::string FileText() const {
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder folder_;
    std::string fonts_;
    std::string file_;
};

void ExpectSame(const std::optional<FontFileMatch>& found, const FontFileMatch& expected) {
    // A failed ASSERT leaves only this helper, but that is enough to keep the lines below from
    // reading an empty optional.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, expected.path);
    EXPECT_EQ(found->faceIndex, expected.faceIndex);
    EXPECT_EQ(found->family, expected.family);
    EXPECT_EQ(found->embolden, expected.embolden);
    EXPECT_EQ(found->slant, expected.slant);
}

TEST_F(FontChoiceCacheTest, TheNextRunFindsWhatThisOneRemembered) {
    FillAndForget();
    FontChoiceCache next = Cache();
    // Match answers in two layers. An empty outer optional means the key was never remembered; a
    // filled one holding an empty inner optional means it was looked up and no font was found.
    auto arial = next.Match(kArial);
    ASSERT_TRUE(arial);
    ExpectSame(*arial, kArialFile);
    auto unknown = next.Match(kUnknown);
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(*unknown) << "a face name with no font is known as such";
    EXPECT_EQ(next.InkExtremes(kInkKey), std::make_pair(13, 3));
    EXPECT_FALSE(next.Match(FontChoiceKey{"arial", 400, false}));
    InkExtremesKey otherSize = kInkKey;
    // The next larger double is the closest possible other size. It must not be found, so keys are
    // compared exactly, with no rounding or tolerance.
    otherSize.emX = std::nextafter(kInkKey.emX, 20.0);
    EXPECT_FALSE(next.InkExtremes(otherSize));
    // Only the owner may read and write the file: mode 0600 exactly.
    EXPECT_EQ(std::filesystem::status(file_).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(FontChoiceCacheTest, EverySizeComesBackBitForBit) {
    // Values that are easily lost in text: signed zero, a subnormal number, the largest double, a
    // fraction with no finite binary form, and infinity.
    const double sizes[] = {0.0, -0.0, -2.5, 1e-310, std::numeric_limits<double>::max(), 1.0 / 3.0,
                            std::numeric_limits<double>::infinity()};
    {
        FontChoiceCache first = Cache();
        // The index is part of the key and also gives the stored pair, so each size has its own
        // entry and a mix-up would return the wrong numbers. It also keeps 0.0 and -0.0 apart,
        // which compare equal.
        for (int i = 0; i < static_cast<int>(std::size(sizes)); ++i)
            first.RememberInkExtremes(InkExtremesKey{"/f.ttf", i, sizes[i], -sizes[i], 8}, {i, -i});
    }
    FontChoiceCache next = Cache();
    for (int i = 0; i < static_cast<int>(std::size(sizes)); ++i) {
        EXPECT_EQ(next.InkExtremes(InkExtremesKey{"/f.ttf", i, sizes[i], -sizes[i], 8}), std::make_pair(i, -i))
            << "size " << sizes[i];
    }
}

TEST_F(FontChoiceCacheTest, ASizeWrittenInDecimalIsReadAndSignsAreNotDoubled) {
    FillAndForget();
    // Appended by hand, with tabs between the fields. The first line mixes notations: 12.5 is
    // decimal, and -0x1.8p+3 is -1.5 * 8 = -12. The second has a doubled sign and must be skipped
    // whole, so it is found under neither 12.5 nor -12.5.
    std::ofstream(file_, std::ios::app) << "ink\t/d.ttf\t0\t12.5\t-0x1.8p+3\t8\t10\t2\n"
                                        << "ink\t/d.ttf\t1\t--12.5\t12.5\t8\t10\t2\n";
    FontChoiceCache next = Cache();
    EXPECT_EQ(next.InkExtremes(InkExtremesKey{"/d.ttf", 0, 12.5, -12.0, 8}), std::make_pair(10, 2));
    EXPECT_FALSE(next.InkExtremes(InkExtremesKey{"/d.ttf", 1, 12.5, 12.5, 8}));
    EXPECT_FALSE(next.InkExtremes(InkExtremesKey{"/d.ttf", 1, -12.5, 12.5, 8}));
}

TEST_F(FontChoiceCacheTest, AnswersAddedToAValidFileAreKeptBesideTheOldOnes) {
    FillAndForget();
    {
        FontChoiceCache second = Cache();
        ASSERT_TRUE(second.Match(kArial));
        // Adding to a file that is still valid must not rewrite it with this answer alone; the
        // third cache looks for both the old and the new one.
        second.RememberInkExtremes(InkExtremesKey{"/fonts/dejavu/DejaVuSans.ttf", 0, 11, 11, 8}, {11, 3});
    }
    FontChoiceCache third = Cache();
    EXPECT_TRUE(third.Match(kArial));
    EXPECT_EQ(third.InkExtremes(InkExtremesKey{"/fonts/dejavu/DejaVuSans.ttf", 0, 11, 11, 8}), std::make_pair(11, 3));
}

TEST_F(FontChoiceCacheTest, AFontFolderChangedOrOtherLibrariesMakeTheFileStale) {
    struct Case {
        const char* what;
        std::function<void(const std::string& fonts)> change;
        std::string versions;
    };
    const Case cases[] = {
        {"a font added to a folder", [](const std::string& fonts) {
             // The file goes into a subfolder, which changes that subfolder's time but not the
             // time of the folder above. The cache is given only the upper folder, so it has to
             // look at those below it too.
             std::ofstream(fonts + "/truetype/New.ttf") << "font";
         }, kVersions},
        {"a folder given another time", [](const std::string& fonts) {
             // Sets the access and modification times to 1000 seconds after the epoch, far in the
             // past. A folder that looks older must make the file stale too, so a check for newer
             // times would not be enough.
             const timespec times[2] = {{1000, 0}, {1000, 0}};
             ::utimensat(AT_FDCWD, fonts.c_str(), times, 0);
         }, kVersions},
        {"the font folder removed", [](const std::string& fonts) { std::filesystem::remove_all(fonts); }, kVersions},
        {"another FreeType", [](const std::string&) {}, "freetype 2.13.0 fontconfig 21401"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the cache file along with the fonts, so that no case sees what an earlier one
        // left behind.
        std::filesystem::remove_all(folder_.Path());
        std::filesystem::create_directories(fonts_ + "/truetype");
        FillAndForget();
        c.change(fonts_);
        FontChoiceCache next = Cache(c.versions);
        EXPECT_FALSE(next.Match(kArial));
        EXPECT_FALSE(next.InkExtremes(kInkKey));
        // The stale file is begun anew with what this run finds.
        next.RememberMatch(kUnknown, std::nullopt);
        // The old font's path must be gone from the file itself. Appending to the stale file would
        // leave it there.
        const std::string text = FileText();
        EXPECT_EQ(text.find(kArialFile.path), std::string::npos) << text;
        FontChoiceCache after = Cache(c.versions);
        EXPECT_TRUE(after.Match(kUnknown));
    }
}

TEST_F(FontChoiceCacheTest, DamagedLinesAreSkippedAndTheRestRead) {
    FillAndForget();
    // Keeps the valid beginning of the file and adds the bad lines after it, so the good entries
    // must survive what follows them.
    std::string text = FileText();
    text += "match\tarial\tbold\t0\t/x.ttf\t0\tX\t0\t0\n";       // weight not a number
    text += "ink\t/x.ttf\t0\tnot-a-size\t11\t8\t11\t3\n";        // size not a number
    text += "match\ttimes\t400\t0\t/y.ttf\t0\n";                  // fields missing
    text += "something else entirely\n";
    text += "match\tcourier\t400\t0\t/z.ttf\t0\tZ\t0\t0";         // cut short: no newline
    std::ofstream(file_, std::ios::trunc) << text;
    FontChoiceCache next = Cache();
    EXPECT_TRUE(next.Match(kArial));
    EXPECT_EQ(next.InkExtremes(kInkKey), std::make_pair(13, 3));
    // Weight 0 is what a careless conversion of "bold" would give, so the line must not turn up
    // under that key.
    EXPECT_FALSE(next.Match(FontChoiceKey{"arial", 0, false}));
    EXPECT_FALSE(next.Match(FontChoiceKey{"times", 400, false}));
    // All the fields of this line are there, but without its newline it cannot be told from one
    // cut off in the middle of a number, so it is not used.
    EXPECT_FALSE(next.Match(FontChoiceKey{"courier", 400, false}));
}

TEST_F(FontChoiceCacheTest, AForeignOrBinaryFileIsBegunAnew) {
    std::filesystem::create_directories(std::filesystem::path(file_).parent_path());
    // The length is given for the first string because it contains null bytes, at which it would
    // otherwise end.
    for (const std::string& bytes : {std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), std::string("[Settings]\nx=1\n"),
                                    std::string()}) {
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
        FontChoiceCache cache = Cache();
        EXPECT_FALSE(cache.Match(kArial));
        cache.RememberMatch(kArial, kArialFile);
        // The first cache is still alive here, so the answer has to reach the file when it is
        // remembered, not when the object is destroyed.
        FontChoiceCache next = Cache();
        EXPECT_TRUE(next.Match(kArial));
    }
}

TEST_F(FontChoiceCacheTest, WithoutAWritablePlaceAnswersAreKeptForTheRun) {
    // A file where the cache folder should be.
    const std::string blocked = folder_.Write("blocked", "not a folder");
    // A folder cannot be made beneath an ordinary file, so writing is bound to fail. The cache
    // must still answer from memory within the run.
    FontChoiceCache cache(blocked + "/velzar/font-choices", {fonts_ + "/"}, kVersions);
    cache.RememberMatch(kArial, kArialFile);
    ExpectSame(*cache.Match(kArial), kArialFile);
    FontChoiceCache memoryOnly("", {fonts_ + "/"}, kVersions);
    memoryOnly.RememberInkExtremes(kInkKey, {13, 3});
    EXPECT_EQ(memoryOnly.InkExtremes(kInkKey), std::make_pair(13, 3));
}

TEST_F(FontChoiceCacheTest, NamesThatWouldBreakTheLinesStayInMemory) {
    // The tab is also the separator between fields, so this name would split into two and shift
    // everything after it.
    const FontChoiceKey tabbed{"my\tfont", 400, false};
    {
        FontChoiceCache cache = Cache();
        cache.RememberMatch(tabbed, kArialFile);
        // Remembered after the name that cannot be written, to show that skipping one entry does
        // not stop later ones from being saved.
        cache.RememberMatch(kArial, kArialFile);
        EXPECT_TRUE(cache.Match(tabbed));
    }
    FontChoiceCache next = Cache();
    EXPECT_FALSE(next.Match(tabbed));
    EXPECT_TRUE(next.Match(kArial));
}

}  // namespace
}  // namespace platform
