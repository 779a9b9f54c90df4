/*
 * Checks how a skin's INI text becomes option records, image records and corner modes, with small
 * skins written inline and bitmaps built in memory, so no files are read. Text is parsed into
 * TSkIniSections; LoadSkinOptions turns its sections into GeneralData, LoadSkinImages turns its
 * image values into Masks, and both write to the same TSkinContent. Where a test reads
 * BorderMaskIndex the images are loaded first, because the index points into Masks. The remaining
 * tests call the single steps directly: value parsing, border geometry, corner classification,
 * global keys and version notices.
 */
#include "skin/core/data/CornerMode.h"
#include "skin/core/options/ImageValues.h"
#include "skin/core/options/SkinOptions.h"

#include "ui/core/Exceptions.h"
#include "ui/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

void Parse(const std::string& text, TSkIniSections& ini) {
    TStringList lines;
    lines.SetText(text);
    ParseSkinOptions(lines, ini);
}

// Shared by the inheritance and the one-state tests, which rely on its order and on its nine
// sections. SPLITTER reaches SPEEDBUTTON only through SPEEDBUTTON_SMALL, so it covers two levels
// of PARENTCLASS. The last three sections form a loop of two and a loop of one. Adding or moving a
// section changes the size and the index 3 expected below.
const char* const kFamily =
    "[GLOBALINFO]\nVERSION=7.5\n"
    "[SPEEDBUTTON]\nCOLOR=14675954\nTRANSPARENCY=100\nTCLEFT=255\nGRADIENTDATA=0;1;2;3;4\nGRADIENTPERCENT=40\n"
    "HOTCOLOR=0xFF00000F\n"
    "[SPEEDBUTTON_SMALL]\nPARENTCLASS=SPEEDBUTTON\nTCLEFT=-1\n"
    "[SPLITTER]\nPARENTCLASS=SPEEDBUTTON_SMALL\n"
    "[PANEL_LOW]\nPARENTCLASS=SPEEDBUTTON\nGRADIENTDATA=N/A\nGRADIENTPERCENT=0\n"
    "[EDIT]\nSTATES=1\nCOLOR=16777215\nHOTCOLOR=255\nHOTFONTCOLOR=9\n"
    "[LOOP_A]\nPARENTCLASS=LOOP_B\n"
    "[LOOP_B]\nPARENTCLASS=LOOP_A\n"
    "[SELF]\nPARENTCLASS=SELF\n";

}  // namespace

TEST(SkinOptions, InheritanceThroughParentsAndCycles) {
    TSkIniSections ini;
    Parse(kFamily, ini);
    TSkinContent skin;
    LoadSkinOptions(ini, skin);
    // GLOBALINFO counts as a section here too, which makes nine records. The assertion stops the
    // test before the fixed index 3 could run past the end.
    ASSERT_EQ(skin.GeneralData.size(), 9u);
    EXPECT_EQ(skin.GeneralData[3].SectionName, "SPLITTER");  // file order
    const TSkGeneralData& splitter = skin.GeneralData[skin.FindSectionIndex("SPLITTER")];
    EXPECT_EQ(splitter.ParentSection, "SPEEDBUTTON_SMALL");
    EXPECT_EQ(splitter.Color, 14675954);
    EXPECT_EQ(splitter.Transparency, 100);
    // No section in this chain has STATES, so 3 is the default and not an inherited value.
    EXPECT_EQ(splitter.StateCount, 3);
    EXPECT_EQ(splitter.FontColor[1], 255);  // -1 in the parent counts as absent
    // TCLEFT supplies FontColor[1]: the -1 in SPEEDBUTTON_SMALL is passed over and the 255 of
    // SPEEDBUTTON is found. Nothing in the chain sets entry 2, so it keeps -1.
    EXPECT_EQ(splitter.FontColor[2], -1);
    EXPECT_EQ(splitter.HotColor, static_cast<std::int32_t>(ColorToRGB(0xFF00000F)));  // inherited: converted
    const TSkGeneralData& low = skin.GeneralData[skin.FindSectionIndex("PANEL_LOW")];
    // Unlike -1 for a colour, a written 0 is a real value and stops the search: PANEL_LOW keeps 0
    // although its parent has 40. "N/A" stops it in the same way for the text key.
    EXPECT_EQ(low.GradientPercent, 0);
    EXPECT_EQ(low.GradientData, "N/A");
    EXPECT_EQ(skin.GeneralData[skin.FindSectionIndex("SPEEDBUTTON")].GradientPercent, 40);
    // Loops end as if there were no parent: the defaults.
    for (const char* name : {"LOOP_A", "LOOP_B", "SELF"}) {
        const TSkGeneralData& d = skin.GeneralData[skin.FindSectionIndex(name)];
        EXPECT_EQ(d.Color, 0xFFFFFF) << name;
        EXPECT_EQ(d.StateCount, 3) << name;
    }
    // The single-key lookup must also come to an end on a loop, and it then returns the caller's
    // default.
    EXPECT_EQ(ReadInheritedText(ini, "LOOP_A", "GRADIENTDATA", "dflt"), "dflt");
}

TEST(SkinOptions, OneStateSectionCopiesItsNormalState) {
    TSkIniSections ini;
    Parse(kFamily, ini);
    TSkinContent skin;
    LoadSkinOptions(ini, skin);
    const TSkGeneralData& edit = skin.GeneralData[skin.FindSectionIndex("EDIT")];
    EXPECT_EQ(edit.StateCount, 1);
    // With STATES=1 the hot state is a copy of the normal one, so it shows COLOR 16777215 although
    // the section also writes HOTCOLOR=255.
    EXPECT_EQ(edit.StateProps[HotState], edit.StateProps[NormalState]);
    EXPECT_EQ(edit.StateProps[HotState].Color, 16777215);
    // The separate hot fields stay at zero or empty: HOTCOLOR=255 and HOTFONTCOLOR=9 are both left
    // unused when a section has one state.
    EXPECT_EQ(edit.HotColor, 0);
    EXPECT_EQ(edit.HotFontColor[0], 0);
    EXPECT_EQ(edit.HotGradientData, "");
    const TSkGeneralData& button = skin.GeneralData[skin.FindSectionIndex("SPEEDBUTTON")];
    // The value does not fit a signed 32-bit integer, so the cast keeps its bit pattern. The same
    // key inherited by SPLITTER goes through ColorToRGB instead, which is why the two tests expect
    // different forms.
    EXPECT_EQ(button.StateProps[HotState].Color, static_cast<std::int32_t>(0xFF00000F));  // own HOTCOLOR unconverted
}

TEST(SkinOptions, GlobalInfoDefaults) {
    TSkIniSections ini;
    Parse("[GLOBALINFO]\nTITLEHEIGHT=0\n", ini);
    TSkinData d;
    ReadGlobalInfo(ini, d);
    EXPECT_EQ(d.Version, 0);
    EXPECT_EQ(d.FormBorderWidth, 4);
    // A written TITLEHEIGHT of 0 counts as absent and gives 30. MaxTitleHeight has no key of its
    // own here and follows the title height, as it does again with 24 below.
    EXPECT_EQ(d.TitleHeight, 30);
    EXPECT_EQ(d.MaxTitleHeight, 30);
    EXPECT_EQ(d.Shadow1Blur, -1);
    EXPECT_EQ(d.Shadow1Offset, 0);
    EXPECT_FALSE(d.AeroBlur);
    // Both ini and d are used a second time, so these expectations also need the new values to
    // replace the earlier ones, such as 24 in place of TITLEHEIGHT=0. AEROBLUR=2 shows that a
    // number other than 1 also switches the flag on, and BORDERWIDTH=0x6 that hexadecimal is
    // accepted.
    Parse("[GLOBALINFO]\nVERSION=7.45\nTITLEHEIGHT=24\nBORDERWIDTH=0x6\nAEROBLUR=2\nSHADOW1BLUR=5\nAUTHOR=Я\n", ini);
    ReadGlobalInfo(ini, d);
    EXPECT_DOUBLE_EQ(d.Version, 7.45);
    EXPECT_EQ(d.TitleHeight, 24);
    EXPECT_EQ(d.MaxTitleHeight, 24);
    EXPECT_EQ(d.FormBorderWidth, 6);
    EXPECT_TRUE(d.AeroBlur);
    EXPECT_EQ(d.Shadow1Blur, 5);
    EXPECT_EQ(d.Author, "Я");
}

// As the class library's INI files read a line: blanks and tabs round a
// section's name, a key and its value are not part of them.
TEST(SkinOptions, BlanksRoundNamesAndValuesAreNotPartOfThem) {
    TSkIniSections ini;
    // The line ends are CR LF and the blanks sit on different sides of the equals signs. The blank
    // after BORDERSMASK matters most: the value's last field must still read as the number 1.
    ASSERT_EQ(ParseSkinOptionsText("[GLOBALINFO]\r\nVERSION = 7.5\r\n  [EDIT] \t\r\n COLOR = 255 \r\nFADINGENABLED=\t1\r\n"
                           "STATES =1\r\nBORDERSMASK = ^0000^0147^0063^0189^0007^0007^0007^0007^3^1^4^1 \r\n",
                           ini),
              TSkIniParse::Whole);
    EXPECT_DOUBLE_EQ(ReadSkinVersion(ini), 7.5);
    TSkinContent skin;
    LoadSkinOptions(ini, skin);
    const int edit = skin.FindSectionIndex("EDIT");
    // The index is checked before use, since a section name read with its blanks would not be
    // found.
    ASSERT_GE(edit, 0);
    const TSkGeneralData& d = skin.GeneralData[std::size_t(edit)];
    EXPECT_EQ(d.Color, 255);
    EXPECT_TRUE(d.FadingEnabled);
    EXPECT_EQ(d.StateCount, 1);
    // The source finds no picture at all, yet the mask is still recorded, because a "^" value
    // describes a part of the master bitmap and names no file of its own.
    LoadSkinImages(ini, 7.5, TSkPictureSources([](const std::string&) { return nullptr; }), skin, nullptr);
    ASSERT_EQ(skin.Masks.size(), 1u);
    EXPECT_EQ(skin.Masks[0].Key, "BORDERSMASK");
    EXPECT_EQ(skin.Masks[0].SourceRect.top, 147);
    EXPECT_EQ(skin.Masks[0].BorderSize, 1);
}

// A common section's "0x" integers fill all 32 bits as the skin's own do,
// and its texts stay as written.
TEST(SkinOptions, CommonSectionsReadHexadecimalAsTheSkinDoes) {
    TSkIniSections ini;
    Parse("[GLOBALINFO]\nVERSION=8\n[BUTTON]\nHOTCOLOR=0xFF000012\n", ini);
    TStringList common;
    common.SetText("[MINE]\nHOTCOLOR=0xFF00000F\nTRANSPARENCY=0x28\nGRADIENTDATA=0x10\n");
    // The result names the sections taken over from the common text, here only MINE.
    ASSERT_EQ(MergeCommonSections(ini, common), std::set<std::string>{"MINE"});
    TSkinContent skin;
    LoadSkinOptions(ini, skin);
    const TSkGeneralData& own = skin.GeneralData[std::size_t(skin.FindSectionIndex("BUTTON"))];
    const TSkGeneralData& mine = skin.GeneralData[std::size_t(skin.FindSectionIndex("MINE"))];
    EXPECT_EQ(own.HotColor, static_cast<std::int32_t>(0xFF000012));
    EXPECT_EQ(mine.HotColor, static_cast<std::int32_t>(0xFF00000F));
    // 0x28 is 2 * 16 + 8 = 40. GRADIENTDATA looks like a number too, but it is a text key and so
    // keeps its four characters.
    EXPECT_EQ(mine.Transparency, 40);
    EXPECT_EQ(mine.GradientData, "0x10");
}

TEST(SkinOptions, StrictGlobalKeysFailTheLoad) {
    for (const char* key : {"SHADOW1OFFSET", "SHADOW1BLUR", "SHADOW1TRANSPARENCY", "BICONCLOSEGLOW",
                            "BICONCLOSEGLOWMARGIN", "BICONMAXGLOW", "BICONMAXGLOWMARGIN", "BICONMINGLOW",
                            "BICONMINGLOWMARGIN"}) {
        // Each key gets a fresh ini, so that an exception can only come from the key under test.
        TSkIniSections ini;
        Parse(std::string("[GLOBALINFO]\n") + key + "=x1\n", ini);
        TSkinData d;
        EXPECT_THROW(ReadGlobalInfo(ini, d), EConvertError) << key;
    }
    // BORDERWIDTH is not one of the strict keys: the same bad text "x1" gives the default 4 and no
    // exception.
    TSkIniSections lenient;
    Parse("[GLOBALINFO]\nBORDERWIDTH=x1\n", lenient);
    TSkinData d;
    ReadGlobalInfo(lenient, d);
    EXPECT_EQ(d.FormBorderWidth, 4);
}

TEST(SkinImageValues, EachForm) {
    // Fields of the "^" form in order: left, top, right and bottom of the source, the four
    // borders, frame count, mask mode, draw flags, border size. Leading zeros are only padding, so
    // 0147 is decimal 147 and not octal.
    auto border = ParseImageValue("BUTTON", "BORDERSMASK", "^0000^0147^0063^0189^0007^0007^0007^0007^3^1^4^1");
    ASSERT_TRUE(border);
    EXPECT_EQ(border->Form, TSkImageForm::MasterBorder);
    EXPECT_EQ(border->Record.SourceRect, (platform::RECT{0, 147, 63, 189}));
    EXPECT_EQ(border->Record.BorderLeft, 7);
    EXPECT_EQ(border->Record.BorderBottom, 7);
    EXPECT_EQ(border->Record.FrameCount, 3);
    EXPECT_EQ(border->Record.MaskMode, 1);
    EXPECT_EQ(border->Record.DrawFlags, 4);
    EXPECT_EQ(border->Record.BorderSize, 1);
    EXPECT_EQ(border->Record.ImageKind, ikBorderMask);

    auto glyph = ParseImageValue("CHECK", "GLYPHMASK", "@0147@0029@0195@0042@3@0");
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->Record.SourceRect, (platform::RECT{147, 29, 195, 42}));
    EXPECT_EQ(glyph->Record.FrameCount, 3);
    EXPECT_EQ(glyph->Record.ImageKind, ikGlyph);

    // The "~" form has no field for frames, so the count is 1. Its draw flags come before the mask
    // mode, the reverse of the "^" form, and the mask mode may be left out, which gives 0.
    auto texture = ParseImageValue("FORM", "PATTERN", "~0121~0145~0126~0155~10~1");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Record.DrawFlags, 10);
    EXPECT_EQ(texture->Record.MaskMode, 1);
    EXPECT_EQ(texture->Record.FrameCount, 1);
    EXPECT_EQ(texture->Record.ImageKind, ikTexture);
    EXPECT_EQ(ParseImageValue("FORM", "PATTERN", "~0121~0145~0126~0155~10")->Record.MaskMode, 0);

    auto own = ParseImageValue("BUTTON_HUGE", "BORDERSMASK", "!BUTTONHUGE.BMP!3!1!0!0032!0032!0032!0032!0");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->FileName, "BUTTONHUGE.BMP");
    EXPECT_EQ(own->Record.BorderTop, 32);
    EXPECT_EQ(own->Record.DrawFlags, 0);
    EXPECT_FALSE(own->BordersFromPicture);
    // In the "!" form the same value with its file name in lower case makes no record, whereas the
    // older plain name further down is accepted and put in capitals.
    EXPECT_FALSE(ParseImageValue("BUTTON_HUGE", "BORDERSMASK", "!buttonhuge.bmp!3!1!0!0032!0032!0032!0032!0"));
    // After the file name come frame count, mask mode and image kind. The borders are missing, so
    // BordersFromPicture is set and they have to be worked out once the picture's size is known.
    auto shortOwn = ParseImageValue("X", "K", "!A.PNG!x!1!9");
    ASSERT_TRUE(shortOwn);
    EXPECT_EQ(shortOwn->Record.FrameCount, 0);  // a letter counts as 0
    EXPECT_EQ(shortOwn->Record.ImageKind, 4);   // limited to 4
    EXPECT_EQ(shortOwn->Record.DrawFlags, 1);   // absent
    EXPECT_TRUE(shortOwn->BordersFromPicture);

    auto older = ParseImageValue("Edit", "BordersMask", "#(0,10,30,40)(3,1,2)");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->Form, TSkImageForm::OlderMaster);
    EXPECT_EQ(older->Record.Section, "EDIT");
    EXPECT_EQ(older->Record.Key, "BORDERSMASK");
    EXPECT_EQ(older->Record.SourceRect, (platform::RECT{0, 10, 30, 40}));
    EXPECT_EQ(older->Record.FrameCount, 3);
    EXPECT_EQ(older->Record.MaskMode, 1);
    EXPECT_EQ(older->Record.BorderSize, 2);
    EXPECT_EQ(older->Record.DrawFlags, 1);

    // A bare file name carries no numbers, so three frames and mask mode 1 are assumed.
    auto olderOwn = ParseImageValue("Edit", "Pic", "frame.bmp");
    ASSERT_TRUE(olderOwn);
    EXPECT_EQ(olderOwn->FileName, "FRAME.BMP");
    EXPECT_EQ(olderOwn->Record.FrameCount, 3);
    EXPECT_EQ(olderOwn->Record.MaskMode, 1);

    for (const char* none : {"N/A", "12", "#", "", "wood.jpg"}) EXPECT_FALSE(ParseImageValue("S", "K", none)) << none;
    EXPECT_EQ(ImageFormOf("wood.JPEG"), TSkImageForm::Jpeg);
}

TEST(SkinImageValues, PositionalFieldsAreStrict) {
    // 01A7 is refused although it would be valid hexadecimal. The positional forms throw on a bad
    // or missing number, while the "!" form above counts a letter as 0.
    EXPECT_THROW(ParseImageValue("B", "K", "^0000^01A7^0063^0189^0007^0007^0007^0007^3^1^4^1"), EConvertError);
    EXPECT_THROW(ParseImageValue("B", "K", "@0147@0029@0195"), EConvertError);  // cut short
    EXPECT_THROW(ParseImageValue("B", "K", "~0121~0145~0126~0155~x0"), EConvertError);
}

TEST(SkinImageValues, GeometryRepairs) {
    // Zero borders with a border size take the size; without one a third of a frame.
    TSkMaskData sized = ParseImageValue("B", "K", "^0000^0000^0060^0040^0000^0000^0000^0000^2^1^0^5")->Record;
    CompleteBorderGeometry(TSkImageForm::MasterBorder, sized, 8);
    EXPECT_EQ(sized.BorderLeft, 5);
    EXPECT_EQ(sized.BorderBottom, 5);
    // Mask mode 1 gives the picture two rows, hence the 2 in the height's divisor; the 2 in the
    // width's divisor is the frame count. Integer division cuts 40 / 6 down to 6.
    TSkMaskData thirds = ParseImageValue("B", "K", "^0000^0000^0060^0040^0000^0000^0000^0000^2^1^0^0")->Record;
    CompleteBorderGeometry(TSkImageForm::MasterBorder, thirds, 8);
    EXPECT_EQ(thirds.BorderLeft, 10);  // 60 / (2 * 3)
    EXPECT_EQ(thirds.BorderTop, 6);    // 40 / (2 * 3)
    // Skins before 7.4: a one-pixel centre stretches, any other tiles.
    TSkMaskData onePixel = ParseImageValue("B", "K", "^0000^0000^0030^0022^0007^0005^0007^0005^2^1^0^0")->Record;
    CompleteBorderGeometry(TSkImageForm::MasterBorder, onePixel, 7.3);
    EXPECT_EQ(onePixel.DrawFlags & 1, 1);
    // Here the frame is 40 / 2 = 20 wide and the centre 20 - 14 = 6, so bit 0 is cleared although
    // the value has it set. From 7.4 on the written flag stands, as the next case shows with the
    // same numbers.
    TSkMaskData wide = ParseImageValue("B", "K", "^0000^0000^0040^0022^0007^0005^0007^0005^2^1^1^0")->Record;
    CompleteBorderGeometry(TSkImageForm::MasterBorder, wide, 7.3);
    EXPECT_EQ(wide.DrawFlags & 1, 0);
    TSkMaskData newer = ParseImageValue("B", "K", "^0000^0000^0040^0022^0007^0005^0007^0005^2^1^1^0")->Record;
    CompleteBorderGeometry(TSkImageForm::MasterBorder, newer, 7.4);
    EXPECT_EQ(newer.DrawFlags & 1, 1);
}

namespace {

// Builds a 32-bit picture filled with one value. Pixels are copied as four bytes each, so the row
// pointer need not be treated as an array of integers.
std::shared_ptr<TBitmap> SkinOptionsPicture(int w, int h, std::uint32_t fill) {
    auto bitmap = std::make_shared<TBitmap>(w, h, TPixelFormat::pf32bit);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) std::memcpy(static_cast<std::uint8_t*>(bitmap->ScanLine(y)) + x * 4, &fill, 4);
    return bitmap;
}

// Does no range check: x and y must lie inside the bitmap, and it must have four bytes per pixel.
void PutPixel(TBitmap& bitmap, int x, int y, std::uint32_t value) {
    std::memcpy(static_cast<std::uint8_t*>(bitmap.ScanLine(y)) + x * 4, &value, 4);
}

}  // namespace

TEST(SkinCorners, CornerModeTable) {
    TSkMaskData mask;
    mask.SourceRect = {0, 0, 30, 20};
    // Two frames in a source 30 wide make frames of 15, so frame 0 covers x from 0 to 14, and its
    // corners are 3 by 3 pixels.
    mask.FrameCount = 2;
    mask.MaskMode = 0;
    mask.BorderLeft = mask.BorderTop = mask.BorderRight = mask.BorderBottom = 3;
    mask.Section = "BUTTON";
    mask.Key = "BORDERSMASK";
    struct Case {
        int x, y;
        std::int16_t expected;
    } cases[] = {
        {-1, -1, 0},  // no key pixel
        {14, 19, 1},  // bottom-right corner of frame 0 (frame width 15)
        {0, 0, 1},    // top-left
        {7, 10, 0},   // the centre
        {20, 0, 0},   // frame 1
    };
    for (const Case& c : cases) {
        auto picture = SkinOptionsPicture(40, 30, 0xFF808080);
        // 0x00FF00FF is the key colour. A fresh grey picture for each case keeps the key pixel of
        // one case from affecting the next.
        if (c.x >= 0) PutPixel(*picture, c.x, c.y, 0x00FF00FF);
        EXPECT_EQ(ClassifyCorners(mask, picture.get()), c.expected) << c.x << "," << c.y;
    }
    // The picture's last column is never scanned.
    auto edge = SkinOptionsPicture(15, 30, 0xFF808080);
    // Column 14 belongs to the top-right corner of this 15-pixel frame, but it is also the last
    // column of the picture, so the key pixel goes unseen. In the 40-pixel picture above the same
    // column is scanned.
    PutPixel(*edge, 14, 0, 0x00FF00FF);
    mask.FrameCount = 1;
    mask.SourceRect = {0, 0, 15, 20};
    EXPECT_EQ(ClassifyCorners(mask, edge.get()), 0);
    TSkMaskData huge = mask;
    huge.Section = "BUTTON_HUGE";
    // Only the section name differs from mask, and the picture has no key pixel, so the 2 comes
    // from the name BUTTON_HUGE.
    EXPECT_EQ(ClassifyCorners(huge, SkinOptionsPicture(40, 30, 0xFF808080).get()), 2);
}

TEST(SkinImages, LoadedFromMasterAndOwnPicturesInFileOrder) {
    TSkIniSections ini;
    Parse("[GLOBALINFO]\nVERSION=8\nMASTERBITMAP=MASTER.BMP\n"
          "[BUTTON]\nBORDERSMASK=^0000^0000^0030^0020^0003^0003^0003^0003^1^0^0^0\nCOLOR=5\n"
          "[BUTTON_HUGE]\nBORDERSMASK=!HUGE.BMP!3!1\nGLYPH=!MISSING.PNG!1!0!2\n"
          "[SPLITTER]\nPARENTCLASS=BUTTON\nBORDERSMASK=^0000^0000^0030^0020^0003^0003^0003^0003^1^0^0^0\n"
          "BORDERSMASK=^0000^0000^0010^0010^0003^0003^0003^0003^1^0^0^0\n",
          ini);
    auto master = SkinOptionsPicture(40, 30, 0xFF808080);
    // Pixel (1, 1) lies in the 3-pixel top-left corner of BUTTON's mask and gives it corner mode
    // 1.
    PutPixel(*master, 1, 1, 0x00FF00FF);
    std::map<std::string, std::shared_ptr<TBitmap>> files{{"MASTER.BMP", master}, {"HUGE.BMP", SkinOptionsPicture(90, 60, 0)}};
    // Returns null for an unknown name, which is how a missing picture is reported. It refers to
    // files, so the map must outlive the load.
    TSkPictureSource source = [&](const std::string& name) {
        auto found = files.find(name);
        return found == files.end() ? nullptr : found->second;
    };
    TSkinContent skin;
    // Images come before options: LoadSkinOptions creates the section records, and their
    // BorderMaskIndex can only point at masks that already exist.
    LoadSkinImages(ini, 8, TSkPictureSources{source}, skin, nullptr);
    LoadSkinOptions(ini, skin);
    // The missing picture makes no record; a repeated key counts once.
    ASSERT_EQ(skin.Masks.size(), 3u);
    // SPLITTER writes BORDERSMASK twice; 30 by 20 is the first of the two, so the later line is
    // ignored.
    EXPECT_EQ(skin.Masks[2].SourceRect, (platform::RECT{0, 0, 30, 20}));
    EXPECT_EQ(skin.Masks[0].Section, "BUTTON");
    EXPECT_EQ(skin.Masks[0].CornerMode, 1);
    // A null Image marks a mask cut from the master bitmap. A mask with its own file holds that
    // picture and, as its value gives no rectangle, covers the whole of it.
    EXPECT_EQ(skin.Masks[0].Image, nullptr);
    EXPECT_EQ(skin.Masks[1].Image, files["HUGE.BMP"]);
    EXPECT_EQ(skin.Masks[1].SourceRect, (platform::RECT{0, 0, 90, 60}));
    EXPECT_EQ(skin.Masks[1].BorderLeft, 10);  // 90 / (3 * 3)
    EXPECT_EQ(skin.Masks[1].BorderTop, 10);   // 60 / (2 * 3)
    EXPECT_EQ(skin.Masks[1].CornerMode, 2);
    int splitter = skin.FindSectionIndex("SPLITTER");
    EXPECT_EQ(skin.GeneralData[splitter].BorderMaskIndex, 2);
    EXPECT_EQ(skin.GeneralData[skin.FindSectionIndex("BUTTON_HUGE")].BorderMaskIndex, 1);
    EXPECT_EQ(skin.GeneralData[skin.FindSectionIndex("GLOBALINFO")].BorderMaskIndex, -1);
    // The master is marked transparent in the key colour, as a missing one is.
    ASSERT_EQ(skin.MasterBitmap, master);
    EXPECT_TRUE(master->Transparent());
    EXPECT_EQ(static_cast<std::uint32_t>(master->TransparentColor()), 0xFF00FFu);
    TSkinContent without;
    LoadSkinImages(ini, 8, TSkPictureSources([](const std::string&) { return nullptr; }), without, nullptr);
    ASSERT_TRUE(without.MasterBitmap);
    EXPECT_TRUE(without.MasterBitmap->Transparent());
}

TEST(SkinOptions, VersionNotices) {
    // rfind with position 0 tests whether the notice begins with this text. From the cases: 9
    // gives a notice even with the flag false, 7 and 8.99 give none, and 6.5 gives one only with
    // the flag true.
    EXPECT_EQ(SkinVersionNotice(9, "A", false).rfind("Эта версия скина поддерживается не полностью", 0), 0u);
    EXPECT_EQ(SkinVersionNotice(8.99, "A", true), "");
    EXPECT_EQ(SkinVersionNotice(7, "A", true), "");
    EXPECT_EQ(SkinVersionNotice(6.5, "A", false), "");
    EXPECT_NE(SkinVersionNotice(6.5, "Old", true).find("старая версия скина «Old»"), std::string::npos);
}

// A frame count of 0 or a mask mode of -1 where the borders follow from the
// picture counts as one frame or one row for that reckoning: the skin loads,
// and the corners are looked at without a division by zero.
TEST(SkinImages, NoFramesOrNoRowsDivideByNothing) {
    // P.BMP is all key colour, the master has none.
    const struct {
        const char* value;
        int left, top, frames, frameWidth, cornerMode;
    } cases[] = {{"!P.BMP!0!1", 90, 10, 0, 0, 1},
                 {"!P.BMP!3!-1", 10, 60, 3, 30, 1},
                 {"^0000^0000^0030^0020^0000^0000^0000^0000^0^1^0^0", 30, 3, 0, 0, 0},
                 {"^0000^0000^0030^0020^0000^0000^0000^0000^3^1^0^0", 3, 3, 3, 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TSkIniSections ini;
        Parse(std::string("[GLOBALINFO]\nVERSION=8\nMASTERBITMAP=MASTER.BMP\n[BUTTON]\nBORDERSMASK=") + c.value + "\n",
              ini);
        const std::map<std::string, std::shared_ptr<TBitmap>> files{{"MASTER.BMP", SkinOptionsPicture(40, 30, 0xFF808080)},
                                                                    {"P.BMP", SkinOptionsPicture(90, 60, 0xFF00FF)}};
        TSkPictureSource source = [&](const std::string& name) {
            auto found = files.find(name);
            return found == files.end() ? nullptr : found->second;
        };
        TSkinContent skin;
        LoadSkinImages(ini, 8, TSkPictureSources{source}, skin, nullptr);
        ASSERT_EQ(skin.Masks.size(), 1u);
        const TSkMaskData& mask = skin.Masks[0];
        // The count stays as written, 0 included; only the reckoning treats it as one. Code that
        // divides by FrameCount must therefore guard itself, as MaskFrameWidth does by returning
        // 0.
        EXPECT_EQ(mask.FrameCount, c.frames);
        EXPECT_EQ(mask.BorderLeft, c.left);
        EXPECT_EQ(mask.BorderRight, c.left);
        EXPECT_EQ(mask.BorderTop, c.top);
        EXPECT_EQ(mask.BorderBottom, c.top);
        EXPECT_EQ(MaskFrameWidth(mask), c.frameWidth);
        EXPECT_EQ(mask.CornerMode, c.cornerMode);
    }
}
