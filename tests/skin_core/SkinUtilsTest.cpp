/*
 * Exercises the skin engine's small helpers one group at a time: option parsing and lookup, text
 * and number routines, rectangles, folders, system settings, file icons and file search. Most
 * tests run a table or a row of calls against fixed answers, and lookups pass a default such as
 * "-" or 7 so that a miss shows up as that value. The option tests go from text to lines to
 * TSkIniSections, then read back by section and key, partly after the lists were changed by hand.
 * Tests that touch process state, such as the current folder, XDG_DATA_DIRS or the minimize
 * animation, save it first and put it back.
 */
#include "skin/core/utils/FileIcons.h"
#include "skin/core/utils/SkinFileSearch.h"
#include "skin/core/utils/SkinFolders.h"
#include "skin/core/utils/SkinIni.h"
#include "skin/core/utils/SkinMath.h"
#include "skin/core/utils/SkinRects.h"
#include "skin/core/utils/SkinSystem.h"
#include "skin/core/utils/SkinText.h"

#include "tests/support/TempFolder.h"
#include "tests/skin_core/PngFixtures.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Icon.h"

#include "platform/display/Display.h"
#include "platform/shell/ShellIcons.h"
#include "platform/system/LastError.h"
#include "ui/core/ScopeGuards.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/text/Fonts.h"
#include "platform/window/SystemMetrics.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

// Splits the text into lines and parses them under the default limits. The parse result is
// dropped, so tests that care how a parse ended call the parser themselves.
void SkinUtilsParse(const std::string& text, TSkIniSections& sections) {
    TStringList lines;
    lines.SetText(text);
    ParseSkinOptions(lines, sections);
}

}  // namespace

TEST(SkinIni, SectionsKeepFileOrderAndDropStrayLines) {
    TSkIniSections sections;
    // The first "=" ends the key, so B keeps "x=y" as its value. The orphan line stands before the
    // first header and must not end up in the section that follows.
    SkinUtilsParse("orphan=1\n; note\n\n[BUTTON]\nA=1\n[EDIT]\nB=x=y\n", sections);
    ASSERT_EQ(sections.Count(), 2);
    EXPECT_EQ(sections.Strings(0), "BUTTON");
    EXPECT_EQ(sections.Strings(1), "EDIT");
    EXPECT_EQ(IniReadString(sections, "EDIT", "B", "-"), "x=y");
    EXPECT_EQ(IniReadString(sections, "BUTTON", "orphan", "-"), "-");
    // Names compare exactly.
    EXPECT_EQ(IniReadString(sections, "button", "A", "-"), "-");
    EXPECT_EQ(IniReadString(sections, "BUTTON", "a", "-"), "-");
    EXPECT_EQ(IniReadString(sections, "MISSING", "A", "def"), "def");
    // Parsing again starts from nothing.
    TStringList again;
    // The same sections object is filled again: the count must be 1, not 3, because a parse
    // replaces what was there.
    again.SetText("[ONE]\n");
    ParseSkinOptions(again, sections);
    EXPECT_EQ(sections.Count(), 1);
}

// The library's general reading takes each line as it stands and finds
// names whatever their case; a skin's options are trimmed and keep case.
TEST(SkinIni, TheGeneralReadingTakesLinesAsTheyStandAndNamesWithoutCase) {
    // The blanks are the point here. The general reading files " Pad = 2" under the key " Pad "
    // with the value " 2", while the options reading gives "Pad" and "2"; the header "[ Edit ]"
    // differs in the same way.
    const std::string text = "[Button]\nKey=1\n Pad = 2\n[ Edit ]\nK=3\n";
    TStringList lines;
    lines.SetText(text);
    TSkIniSections general, options;
    ParseIniSections(lines, general);
    ParseSkinOptions(lines, options);
    // A "-" in the last two columns means not found, since it is the default handed to each
    // lookup. The rows with other case or other blanks are thus found by one reading and missed by
    // the other.
    const struct {
        const char* section;
        const char* ident;
        const char* general;
        const char* options;
    } cases[] = {
        {"Button", "Key", "1", "1"},
        {"BUTTON", "KEY", "1", "-"},
        {"button", "key", "1", "-"},
        {"Button", " Pad ", " 2", "-"},
        {"Button", "Pad", "-", "2"},
        {" Edit ", "K", "3", "-"},
        {"Edit", "K", "-", "3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IniReadString(general, c.section, c.ident, "-"), c.general) << c.section << "/" << c.ident;
        EXPECT_EQ(IniReadString(options, c.section, c.ident, "-"), c.options) << c.section << "/" << c.ident;
    }
    // The integer lookup matches names without case as well, on sections that the general reading
    // filled.
    EXPECT_EQ(IniReadInteger(general, "BUTTON", "key", 0), 1);
}

// A text in memory parses as its lines do, whatever ends them, and a parse
// stops at the first line beyond a limit with the limit it passed.
TEST(SkinIni, TextsParseAsTheirLinesWithinTheLimits) {
    // Mixes CR, LF and CRLF, with a blank line after L=2 and no line end after M=3. It holds eight
    // lines, of which three are kept in sections: K and L in A, M in B.
    const std::string text = "stray\r[A]\r\nK=1\nL=2\r\r\n[B]\n;c\nM=3";
    TSkIniSections fromText, fromLines;
    EXPECT_EQ(ParseSkinOptionsText(text, fromText), TSkIniParse::Whole);
    SkinUtilsParse(text, fromLines);
    ASSERT_EQ(fromText.Count(), 2);
    for (int i = 0; i < fromLines.Count(); ++i) {
        EXPECT_EQ(fromText.Strings(i), fromLines.Strings(i));
        EXPECT_EQ(fromText.SectionLines(fromText.Strings(i))->Text(), fromLines.SectionLines(fromLines.Strings(i))->Text());
    }
    // The limits are sections, lines in one section, and lines kept in total. The text needs
    // exactly 2, 2 and 3, so the first row shows that reaching a limit is allowed, and each later
    // row lowers one limit by one. The stray line, the blank one and the comment do not count, or
    // a total of 3 would be passed.
    const struct {
        TSkIniLimits limits;
        TSkIniParse end;
    } cases[] = {
        {{2, 2, 3}, TSkIniParse::Whole},
        {{1, 2, 3}, TSkIniParse::TooManySections},
        {{2, 1, 3}, TSkIniParse::TooManySectionLines},
        {{2, 2, 2}, TSkIniParse::TooManyLines},
    };
    for (const auto& c : cases) {
        TSkIniSections sections;
        EXPECT_EQ(ParseSkinOptionsText(text, sections, c.limits), c.end);
        TStringList lines;
        lines.SetText(text);
        // The parser that takes split lines must stop with the same result as the one that takes
        // the text.
        EXPECT_EQ(ParseSkinOptions(lines, sections, c.limits), c.end);
    }
}

// Changes the list between lookups, so a lookup that relied on remembered positions would answer
// with old data. The lookups that expect "-" matter as much as the hits.
TEST(SkinIni, SectionsAreFoundAfterEveryChangeOfTheList) {
    TSkIniSections sections;
    SkinUtilsParse("[A]\nK=1\n[B]\nK=2\n[A]\nK=3\n", sections);
    EXPECT_EQ(IniReadString(sections, "A", "K", "-"), "1") << "the first of two sections of one name";
    // Removes B and leaves the two sections named A, with K=1 before K=3.
    sections.Delete(1);
    EXPECT_EQ(IniReadString(sections, "B", "K", "-"), "-") << "a deleted section";
    // A section is a name in the list with its lines attached as the object. A hand-made entry is
    // therefore found like a parsed one, and renaming it to D below keeps its lines.
    auto* lines = new TStringList;
    lines->Add("K=5");
    sections.InsertObject(0, "C", lines);
    EXPECT_EQ(IniReadString(sections, "C", "K", "-"), "5") << "an inserted section";
    sections.SetString(0, "D");
    EXPECT_EQ(IniReadString(sections, "C", "K", "-"), "-") << "a renamed section";
    EXPECT_EQ(IniReadString(sections, "D", "K", "-"), "5");
    sections.BeginUpdate();
    sections.Delete(0);
    // With D gone the list is A (K=1), A (K=3). Moving the first behind the second makes K=3 the
    // first match, and the lookup must see that before EndUpdate is called.
    sections.Move(0, 1);
    EXPECT_EQ(IniReadString(sections, "A", "K", "-"), "3") << "changes inside an update";
    sections.EndUpdate();
    SkinUtilsParse("[E]\nK=6\n", sections);
    EXPECT_EQ(IniReadString(sections, "A", "K", "-"), "-") << "after parsing again";
    EXPECT_EQ(IniReadString(sections, "E", "K", "-"), "6");
}

TEST(SkinIni, KeysAreFoundAfterEveryChangeOfTheSectionsLines) {
    TSkIniSections sections;
    // The bytes FF and FE never occur in valid UTF-8, so names have to be matched as raw bytes.
    // The line "noise" stays in section A although it has no key, and it counts in the line
    // positions used below.
    SkinUtilsParse("[A]\nK=1\nnoise\nK=2\nL=3\n[\xFF]\n\xFE=7\nM=8\n", sections);
    EXPECT_EQ(IniReadString(sections, "A", "K", "-"), "1") << "the first of two lines of one key";
    EXPECT_EQ(IniReadString(sections, "A", "noise", "-"), "-") << "a line without '='";
    EXPECT_EQ(IniReadString(sections, "A", "K=1", "-"), "-");
    EXPECT_EQ(IniReadString(sections, "\xFF", "\xFE", "-"), "7") << "a key in bytes that are not UTF-8";
    EXPECT_EQ(IniReadString(sections, "\xFF", "M", "-"), "8");
    TStringList* lines = sections.SectionLines("A");
    ASSERT_NE(lines, nullptr);
    lines->Delete(0);
    EXPECT_EQ(IniReadString(sections, "A", "K", "-"), "2") << "a deleted line";
    // After the deletion the lines are noise, K=2, L=3, so index 2 is the line of L.
    lines->SetString(2, "N=3");
    EXPECT_EQ(IniReadString(sections, "A", "L", "-"), "-") << "a renamed key";
    EXPECT_EQ(IniReadString(sections, "A", "N", "-"), "3");
    lines->Insert(0, "K=0");
    EXPECT_EQ(IniReadString(sections, "A", "K", "-"), "0") << "an inserted line";
    // The lines are now K=0, noise, K=2, N=3. The index returned is the position in the whole
    // list, with the keyless line counted.
    EXPECT_EQ(IniIndexOfKey(*lines, "N"), 3);
    lines->BeginUpdate();
    // Puts K=2 in front of K=0, so the first match changes while the update is still open.
    lines->Exchange(0, 2);
    EXPECT_EQ(IniReadString(sections, "A", "K", "-"), "2") << "changes inside an update";
    lines->EndUpdate();
}

TEST(SkinIni, ASectionNamedInBytesThatAreNotUtf8IsFound) {
    TSkIniSections sections;
    SkinUtilsParse("[A]\nK=1\n[\xFF]\nK=4\n", sections);
    EXPECT_EQ(IniReadString(sections, "\xFF", "K", "-"), "4");
    EXPECT_EQ(IniReadString(sections, "A", "K", "-"), "1");
}

// The default 7 differs from each valid value in the table, so it marks the cases that fell back:
// a bare "0x", letters, an empty value and a missing key. HEX is 1 * 16 + 15 = 31, and the prefix
// works with a small or a capital X.
TEST(SkinIni, IntegersInDecimalAndHexadecimal) {
    TSkIniSections sections;
    SkinUtilsParse("[S]\nHEX=0x1F\nUPPER=0X10\nSHORT=0x\nDEC=-12\nTEXT=abc\nEMPTY=\n", sections);
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"HEX", 31}, {"UPPER", 16}, {"SHORT", 7}, {"DEC", -12}, {"TEXT", 7}, {"EMPTY", 7}, {"NONE", 7}};
    for (const Case& c : cases) EXPECT_EQ(IniReadInteger(sections, "S", c.key, 7), c.expected) << c.key;
}

// Digits count in either case and one closing H is allowed, so "1fH" is 31. A foreign character
// makes the whole result 0 instead of keeping the digits before it: "1G" gives 0, not 1. A caller
// therefore cannot tell bad text from a real zero. The 7FFFFFFFFF row needs more than 32 bits.
TEST(SkinText, HexToInt64Table) {
    struct Case {
        const char* text;
        std::int64_t expected;
    } cases[] = {{"1fH", 31}, {"1G", 0}, {"", 0}, {"FF", 255}, {"ff", 255}, {"10h", 16}, {"7FFFFFFFFF", 0x7FFFFFFFFF}, {"1 2", 0}};
    for (const Case& c : cases) EXPECT_EQ(HexToInt64(c.text), c.expected) << c.text;
}

TEST(SkinText, TextIsFloatAcceptsOnlyNumberCharacters) {
    double value = 0;
    // With no separator given the comma is taken as the decimal sign: 1.5 * 10^2 with the minus is
    // -150. The value is checked only after a call that returned true.
    EXPECT_TRUE(TextIsFloat("-1,5E2", value));
    EXPECT_DOUBLE_EQ(value, -150.0);
    EXPECT_TRUE(TextIsFloat("2.5", value, '.'));
    EXPECT_DOUBLE_EQ(value, 2.5);
    EXPECT_FALSE(TextIsFloat("1.5", value, ','));
    EXPECT_FALSE(TextIsFloat(" 1", value));
    // Consists of number characters, yet is refused because a sign in the middle makes no number.
    EXPECT_FALSE(TextIsFloat("1-2", value));
}

// The separators are passed as thousands first, then decimal. Groups are counted from the right of
// the whole part, which ends at the decimal sign or the exponent, so "1234E5" becomes "1 234E5".
// The sign is not a digit: "+123" must not turn into "+,123".
TEST(SkinText, GroupThousandsKeepsSignAndFraction) {
    EXPECT_EQ(GroupThousands("-1234567.891", true, ',', '.'), "-1,234,567.891");
    EXPECT_EQ(GroupThousands("+123", true, ',', '.'), "+123");
    EXPECT_EQ(GroupThousands("1234E5", true, ' ', ','), "1 234E5");
    EXPECT_EQ(GroupThousands("1234e5", true, ' ', ','), "1 234e5");
    // With grouping off the text comes back as it was.
    EXPECT_EQ(GroupThousands("1234567", false, ',', '.'), "1234567");
    EXPECT_EQ(GroupThousands("", true, ',', '.'), "");
}

TEST(SkinText, WordsAndStrings) {
    TSkCharSet blank = MakeCharSet(" ");
    TSkCharSet separators = MakeCharSet(" ,;");
    EXPECT_EQ(CountWords("  a   b  ", blank), 2);
    EXPECT_EQ(CountWords("", blank), 0);
    // Positions count from 1: in "  a   b  " the b is the seventh character. That leaves 0 free to
    // mean that there is no such word.
    EXPECT_EQ(NthWordStart(2, "  a   b  ", blank), 7u);
    EXPECT_EQ(NthWordStart(3, "  a   b  ", blank), 0u);
    // A run of separators counts as one, so ";;" makes no empty word and "three" is the third
    // word.
    EXPECT_EQ(NthWord(2, "one,two;;three", separators), "two");
    EXPECT_EQ(NthWord(3, "one,two;;three", separators), "three");
    EXPECT_EQ(NthWord(4, "one,two;;three", separators), "");
    EXPECT_TRUE(CharInCharSet(';', separators));
    EXPECT_FALSE(CharInCharSet('x', separators));
    EXPECT_EQ(CharString('x', 3), "xxx");
    // A negative count gives an empty string.
    EXPECT_EQ(FillString('x', -1), "");
    // Only spaces are trimmed. The space after the tab goes, but the tab stays and protects the
    // space in front of it.
    EXPECT_EQ(TrimBlanks("  a b \t "), "a b \t");
    EXPECT_EQ(TrimLeftBlanks("  a "), "a ");
    EXPECT_EQ(TrimRightBlanks("  a "), "  a");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(RemoveChar("a-b-c", '-'), "abc");
    // Replaced text is not searched again; otherwise an "a" that turns into "aa" would never come
    // to an end.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("x.y.z", ".", ""), "xyz");
    // An empty search text matches nothing and leaves the input unchanged.
    EXPECT_EQ(ReplaceAll("abc", "", "z"), "abc");
}

TEST(SkinMath, IntegerRoutines) {
    // The bounds may come in either order, and both ends belong to the range.
    EXPECT_TRUE(IsBetween(5, 10, 1));
    EXPECT_FALSE(IsBetween(0, 1, 10));
    EXPECT_TRUE(IsBetween(1, 1, 10));
    EXPECT_TRUE(IsBetween(10, 1, 10));
    EXPECT_EQ(ClampInt(-3, 0, 9), 0);
    EXPECT_EQ(ClampInt(12, 0, 9), 9);
    EXPECT_EQ(ClampInt(4, 0, 9), 4);
    EXPECT_EQ(IntMax(3, -2), 3);
    EXPECT_EQ(IntMin(3, -2), -2);
    int a = 1, b = 2;
    SwapInts(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(ChooseStr(false, "a", "b"), "b");
    EXPECT_EQ(ChooseValue(true, 4, 5), 4);
}

TEST(SkinRects, Arithmetic) {
    // The fields are left, top, right, bottom, so the width is 5 - 10 = -5. The second argument of
    // RectWidth and RectHeight chooses whether a negative size is cut to 0.
    platform::RECT inverted{10, 10, 5, 4};
    EXPECT_EQ(RectWidth(inverted, false), -5);
    EXPECT_EQ(RectWidth(inverted, true), 0);
    EXPECT_EQ(RectHeight(inverted, true), 0);
    EXPECT_EQ(RectHeight({0, 2, 0, 9}, true), 7);
    platform::RECT a{0, 0, 10, 10};
    EXPECT_TRUE(RectsOverlap(a, {9, 9, 20, 20}));
    // Right and bottom edges lie outside a rectangle: one ending at x = 10 and one starting there
    // share no pixel.
    EXPECT_FALSE(RectsOverlap(a, {10, 0, 20, 10}));  // touching edges
    EXPECT_FALSE(RectsOverlap(a, {2, 2, 2, 8}));     // empty
    EXPECT_TRUE(RectContains(a, {0, 0, 10, 10}));
    EXPECT_FALSE(RectContains(a, {0, 0, 11, 10}));
    // Takes the larger left and top and the smaller right and bottom: max(0, 5), max(0, -5),
    // min(10, 20), min(10, 3).
    EXPECT_EQ(RectsIntersection(a, {5, -5, 20, 3}), (platform::RECT{5, 0, 10, 3}));
    // Rectangles that do not meet give an inverted result, not an empty one at zero. A caller has
    // to check the size before using it.
    EXPECT_EQ(RectsIntersection(a, {20, 20, 30, 30}), (platform::RECT{20, 20, 10, 10}));
}

// A folder path gets a closing "/", and a closing backslash is turned into one. The empty path
// stays empty, because "/" would name the root instead.
TEST(SkinFolders, NormalizeFolderPath) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {{"", ""}, {"skins/", "skins/"}, {"skins\\", "skins/"}, {"skins", "skins/"}, {"C", "C/"}};
    for (const Case& c : cases) EXPECT_EQ(NormalizeFolderPath(c.path), c.expected) << c.path;
}

TEST(SkinSystem, CaptionFontAndMinimizeAnimation) {
    int height = CaptionFontHeight();
    EXPECT_EQ(height, platform::NonClientMetrics().lfCaptionFont.lfHeight);
    EXPECT_NE(height, 0);
    platform::HFONT font = CreateCaptionFont();
    ASSERT_NE(font, nullptr);
    // The caller owns the created font and has to delete it.
    platform::DeleteObject(font);
    // The setting outlives the test, so it is flipped, checked and then set back to what it was.
    // Starting from its current value makes the test work whichever way it was set.
    bool was = MinimizeAnimationOn();
    SetMinimizeAnimation(!was);
    EXPECT_EQ(MinimizeAnimationOn(), !was);
    SetMinimizeAnimation(was);
    EXPECT_EQ(MinimizeAnimationOn(), was);
    TMessage m = FillMessage(0x1234, 5, -6, 7);
    EXPECT_EQ(m.Msg, 0x1234u);
    EXPECT_EQ(m.WParam, 5u);
    // LParam is signed and has to keep the negative value, while WParam is compared as unsigned.
    EXPECT_EQ(m.LParam, -6);
    EXPECT_EQ(m.Result, 7);
    EXPECT_FALSE(EffectsDisabled());  // a native 64-bit process
}

TEST(SkinFolders, SetCurrentFolder) {
    TempFolder folder;
    // The current folder belongs to the whole process, so it is noted here and restored by the
    // last call. The checks are EXPECT, not ASSERT, so a failure does not skip that restore.
    std::filesystem::path before = std::filesystem::current_path();
    EXPECT_TRUE(SetCurrentFolder(folder.Path().string()));
    // The temporary path may run through symbolic links, while the current folder is reported
    // resolved; canonical makes the two comparable.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder.Path()));
    EXPECT_FALSE(SetCurrentFolder((folder.Path() / "missing").string()));
    EXPECT_TRUE(SetCurrentFolder(before.string()));
}

// An existing file's icon is the icon theme's picture for its type, in the
// size asked for; where the theme has none, the library's generic page.
TEST(FileIcons, AnExistingFileGetsTheThemesPictureOrTheGenericPage) {
    platform::testing::UseHeadlessDisplay();
    TempFolder folder, noTheme, theme;
    const std::string file = (folder.Path() / "flight.unknownkind").string();
    std::ofstream(file) << "x";
    // The MIME globs are read once, from the system's folders: read them before the folders change.
    platform::shell::MimeTypeOfName(file);
    // Builds a theme with just one picture, text-x-generic, in both sizes. The file of unknown
    // kind has to be resolved to that name for the red to appear.
    for (const int size : {16, 32}) {
        TSampleImage red{size, size, 6, 8, {}};
        for (int i = 0; i < size * size; ++i) red.Samples.insert(red.Samples.end(), {255, 0, 0, 255});
        // Follows the icon theme layout: below a data folder come icons, the theme name, the size
        // and the context. XDG_DATA_DIRS later points at the folder above "icons".
        const std::filesystem::path at =
            theme.Path() / "icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "mimetypes";
        std::filesystem::create_directories(at);
        const TBytes png = MakePng(red, false);
        std::ofstream(at / "text-x-generic.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    const char* saved = std::getenv("XDG_DATA_DIRS");
    // Copied at once, because setenv may invalidate the text that getenv returned. The pointer
    // itself then serves only to tell an unset variable from an empty one.
    const std::string savedDirs = saved ? saved : "";
    // Runs on leaving the test, also when an ASSERT in the loop returns early.
    ScopeExit restore([&] {
        if (saved) setenv("XDG_DATA_DIRS", savedDirs.c_str(), 1);
        else unsetenv("XDG_DATA_DIRS");
    });
    // A missing file and an empty name give no icon at all, not the generic page.
    EXPECT_EQ(GetFileIcon((folder.Path() / "missing").string(), SHGFI_LARGEICON), nullptr);
    EXPECT_EQ(GetFileIcon("", SHGFI_SMALLICON), nullptr);
    struct Case {
        const char* what;
        // Held by reference, so copying a case does not copy the temporary folder.
        const TempFolder& dataDirs;
        unsigned flags;
        int size;
        TColor middle;
    };
    // The same file and sizes are asked for under both folders, so an answer found with the theme
    // must not be reused once XDG_DATA_DIRS points to the empty folder.
    for (const Case c : {Case{"the theme's, large", theme, SHGFI_LARGEICON, 32, clRed},
                         Case{"the theme's, small", theme, SHGFI_SMALLICON, 16, clRed},
                         Case{"the page, large", noTheme, SHGFI_LARGEICON, 32, clWhite},
                         Case{"the page, small", noTheme, SHGFI_SMALLICON, 16, clWhite}}) {
        SCOPED_TRACE(c.what);
        setenv("XDG_DATA_DIRS", c.dataDirs.Path().c_str(), 1);
        auto icon = GetFileIcon(file, c.flags);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->Width(), c.size);
        EXPECT_EQ(icon->Height(), c.size);
        // Drawn over blue: the page's corners stay blue, its middle is white; the theme's picture is red all over.
        TBitmap canvas(c.size, c.size, TPixelFormat::pf32bit);
        canvas.Canvas()->Brush()->SetColor(clBlue);
        canvas.Canvas()->FillRect(TRect(0, 0, c.size, c.size));
        canvas.Canvas()->Draw(0, 0, icon.get());
        // A pixel just below the centre, (16, 18) in the large size and (8, 10) in the small one.
        EXPECT_EQ(canvas.Canvas()->Pixels(c.size / 2, c.size / 2 + 2), c.middle);
        // The top right pixel separates the pictures: the page is transparent there and lets the
        // blue through.
        EXPECT_EQ(canvas.Canvas()->Pixels(c.size - 1, 0), c.middle == clRed ? clRed : clBlue);
    }
}

// The directory search: a pattern's matches, folders only when asked for,
// then the end; a folder that is not there gives the system's error.
TEST(SkinFileSearch, EntriesOfAPatternFilteredByTheirKind) {
    TempFolder folder;
    // Each file contains its own name, so a.skn and b.skn are 5 bytes long, which is the size
    // expected below.
    for (const char* name : {"a.skn", "b.skn", "notes.txt"}) std::ofstream(folder.Path() / name) << name;
    std::filesystem::create_directory(folder.Path() / "c.skn");
    // Collects one whole search. A result of 0 means that the record holds an entry, and any other
    // value ends the loop, so the check after it tells a normal end from an error. The names are
    // sorted because a folder lists its entries in no fixed order.
    const auto walk = [&](int attributes) {
        std::vector<std::string> names;
        TSearchRec found;
        int result = FindFirstEntry((folder.Path() / "*.skn").string(), attributes, found);
        for (; result == 0; result = FindNextEntry(found)) {
            names.push_back(found.Name + ((found.Attr & faDirectory) ? "/" : " " + std::to_string(found.Size)));
        }
        EXPECT_EQ(result, static_cast<int>(platform::ERROR_NO_MORE_FILES));
        FindCloseEntry(found);
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(walk(0), (std::vector<std::string>{"a.skn 5", "b.skn 5"}));
    // The folder attribute adds folders to the files; it does not restrict the search to folders.
    EXPECT_EQ(walk(faDirectory), (std::vector<std::string>{"a.skn 5", "b.skn 5", "c.skn/"}));
    TSearchRec none;
    EXPECT_NE(FindFirstEntry((folder.Path() / "missing/*.skn").string(), faAnyFile, none), 0);
    // A search that failed to start leaves an invalid handle, and the record is still passed to
    // FindCloseEntry, as after a normal search.
    EXPECT_EQ(none.FindHandle, platform::INVALID_HANDLE_VALUE);
    FindCloseEntry(none);
}
