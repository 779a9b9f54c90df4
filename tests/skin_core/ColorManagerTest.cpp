/*
 * Drives TColorManager through row conversion, gamma tables, palettes and refused settings. Tests
 * that convert describe both sides with Configure, then call ConvertRow with a source pointer, a
 * target buffer, a count of target positions and a mask. An unsupported pair of formats surfaces
 * from ConvertRow, while a bad depth or sample count is thrown by its setter. Both throw
 * EColorConversionError, which ErrorOf turns into text so that a test can compare it. Each test
 * builds its own manager, so settings carry over only between the steps of one test.
 */
#include "skin/core/png/ColorManager.h"
#include "skin/core/png/SkinPngErrors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives the message of an EColorConversionError and an empty string when the action finishes
// normally, so "" in a table of cases means success. An exception of another type is not caught
// here and fails the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EColorConversionError& e) {
        return e.Message();
    }
    return "";
}

// Gives both sides the same sample count, even where the target scheme writes fewer bytes per
// pixel, as in CMYK to BGR. The setters may throw, so the values passed must be ones they accept.
void Configure(TColorManager& m, TColorScheme source, TColorScheme target, int sourceBits, int targetBits, int samples) {
    m.SetSourceColorScheme(source);
    m.SetTargetColorScheme(target);
    m.SetSourceSamplesPerPixel(samples);
    m.SetTargetSamplesPerPixel(samples);
    m.SetSourceBitsPerSample(sourceBits);
    m.SetTargetBitsPerSample(targetBits);
}

// 0x1B is 00 01 10 11 in binary, read from the top bits down. Going from a maximum of 3 to one of
// 15 multiplies each sample by 5, giving 0, 5, 10, 15, packed two to a byte as 0x05 and 0xAF.
TEST(ColorManager, TwoBitGreyToFourBits) {
    TColorManager m;
    Configure(m, csGrey, csGrey, 2, 4, 1);
    const std::uint8_t source[] = {0x1B};  // samples 0, 1, 2, 3
    std::uint8_t target[2] = {};
    m.ConvertRow({source}, target, 4, 0xFF);
    EXPECT_EQ(target[0], 0x05);
    EXPECT_EQ(target[1], 0xAF);
}

TEST(ColorManager, MaskPicksPositionsAndKeepsTheOthers) {
    TColorManager m;
    Configure(m, csGrey, csGrey, 8, 8, 1);
    const std::uint8_t source[] = {1, 2, 3, 4};
    std::uint8_t target[16];
    std::fill(std::begin(target), std::end(target), 0xEE);
    // 0x88 is 1000 1000, so positions 0 and 4 of every eight are written, top bit first. The 16
    // counts target positions, not source samples: two rounds of the mask consume just the four
    // source bytes.
    m.ConvertRow({source}, target, 16, 0x88);
    const std::uint8_t expected[16] = {1, 0xEE, 0xEE, 0xEE, 2, 0xEE, 0xEE, 0xEE, 3, 0xEE, 0xEE, 0xEE, 4, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(std::vector<std::uint8_t>(target, target + 16), std::vector<std::uint8_t>(expected, expected + 16));

    // Packed targets keep the other bits of a byte they write into.
    Configure(m, csIndexed, csIndexed, 1, 1, 1);
    // The top two bits are set, so the four samples taken are 1, 1, 0, 0. Placed at the odd
    // positions they give 0101 0000, which is 0x50.
    const std::uint8_t bits[] = {0xC0};
    std::uint8_t packed[1] = {0x00};
    m.ConvertRow({bits}, packed, 8, 0x55);  // positions 1, 3, 5, 7 take 1, 1, 0, 0
    EXPECT_EQ(packed[0], 0x50);
}

TEST(ColorManager, SamplesOfEveryDepthRunAcrossBytes) {
    // Eight samples 0..7 of 3 bits, most significant bits first: the third
    // and sixth start in one byte and end in the next.
    struct Case {
        TColorScheme Scheme;
        int SourceBits, TargetBits;
        std::vector<std::uint8_t> Source, Expected;
    };
    // In the first row a 3-bit sample i becomes i * 255 / 7 rounded down, so 2 gives 72 and not
    // 73. The second row takes eight bytes back to the same three packed bytes.
    const Case cases[] = {
        {csGrey, 3, 8, {0x05, 0x39, 0x77}, {0, 36, 72, 109, 145, 182, 218, 255}},
        {csIndexed, 8, 3, {0, 37, 73, 110, 146, 183, 219, 255}, {0x05, 0x39, 0x77}},
        // 12 bits: 0xABC and 0x123 scaled to 8 bits
        {csIndexed, 12, 8, {0xAB, 0xC1, 0x23}, {0xAB, 0x12}},
        {csGrey, 2, 8, {0x1B}, {0, 85, 170, 255}},
    };
    for (const Case& c : cases) {
        TColorManager m;
        Configure(m, c.Scheme, c.Scheme, c.SourceBits, c.TargetBits, 1);
        std::vector<std::uint8_t> target(c.Expected.size(), 0);
        // Expected holds one byte per sample except for the 3-bit target, where eight samples are
        // packed into three bytes. Its size cannot serve as the count there.
        const unsigned count = c.TargetBits == 3 ? 8 : static_cast<unsigned>(c.Expected.size());
        m.ConvertRow({c.Source.data()}, target.data(), count, 0xFF);
        EXPECT_EQ(target, c.Expected) << c.SourceBits << " to " << c.TargetBits << " bits";
    }
}

TEST(ColorManager, SwappedSixteenBitSamplesScaleDown) {
    TColorManager m;
    Configure(m, csGrey, csGrey, 16, 8, 1);
    m.SetSourceOptions(coNeedByteSwap);
    // Scaling divides by the full range and rounds down, it does not just take the high byte: 257
    // * 255 / 65535 is exactly 1, while 256 falls just short of 1 and gives 0.
    const std::uint8_t source[] = {0x01, 0x01, 0xFF, 0xFF, 0x01, 0x00};  // big-endian 257, 65535, 256
    std::uint8_t target[3] = {};
    m.ConvertRow({source}, target, 3, 0xFF);
    EXPECT_EQ(std::vector<std::uint8_t>(target, target + 3), (std::vector<std::uint8_t>{1, 255, 0}));
}

TEST(ColorManager, RgbaToBgraWithAndWithoutGamma) {
    TColorManager m;
    Configure(m, csRGBA, csBGRA, 8, 8, 4);
    // Red and blue change places while green and alpha stay at theirs, so index 1 and index 3 can
    // be compared directly before and after gamma.
    const std::uint8_t source[] = {10, 128, 30, 40};
    std::uint8_t target[4] = {};
    m.ConvertRow({source}, target, 1, 0xFF);
    EXPECT_EQ(std::vector<std::uint8_t>(target, target + 4), (std::vector<std::uint8_t>{30, 128, 10, 40}));
    // With gammas 1.0 and 2.2 the table raises i / 255 to the power 1 / 2.2, so 128 becomes about
    // 186.4 and is stored as 186. The values alone do not touch the pixels; coApplyGamma on the
    // target switches the table on, and the next ConvertRow must heed the change.
    m.SetGammaValues(1.0f, 2.2f);
    m.SetTargetOptions(coApplyGamma);
    m.ConvertRow({source}, target, 1, 0xFF);
    EXPECT_EQ(target[1], 186);  // colour through the table
    EXPECT_EQ(target[3], 40);   // alpha never
}

TEST(ColorManager, GammaTable) {
    TColorManager m;
    m.SetGammaValues(1.0f, 2.2f);
    EXPECT_EQ(m.GammaTable()[128], 186);
    EXPECT_EQ(m.GammaTable()[0], 0);
    EXPECT_EQ(m.GammaTable()[255], 255);
    m.SetGammaValues(-1.0f, 0.0f);  // both fall back: 1.0 and 2.2
    EXPECT_EQ(m.GammaTable()[128], 186);
    // The two gammas multiply to about 1, so the curve is almost the identity. The tolerance of 1
    // allows for the product not being exactly 1.
    m.SetGammaValues(0.45455f, 2.2f);
    for (int i : {0, 64, 128, 200, 255}) EXPECT_NEAR(m.GammaTable()[std::size_t(i)], i, 1) << i;

    // A shallow source into a deep target: the table's 256 entries span 0..255.
    m.SetSourceBitsPerSample(4);
    m.SetTargetBitsPerSample(16);
    // Two gammas of 1 make the table linear, so entry i has to read i whatever the two depths are.
    m.SetGammaValues(1.0f, 1.0f);
    for (int i : {1, 128, 255}) EXPECT_EQ(m.GammaTable()[std::size_t(i)], i) << i;
}

// A 2-bit source has 4 colours but a 4-bit target can index 16, so the colours are spread out the
// way the samples are scaled. Entries 0 to 4 take colour 0, 5 to 9 colour 1, 10 to 14 colour 2 and
// entry 15 colour 3.
TEST(ColorManager, PalettesRespreadForADeeperTarget) {
    TColorManager m;
    Configure(m, csIndexed, csIndexed, 2, 4, 1);
    const std::uint8_t rgb[] = {0, 0, 0, 10, 11, 12, 20, 21, 22, 30, 31, 32};
    TColorTable table = m.MakeColourPalette({rgb}, 0, 4, false);
    ASSERT_EQ(table.size(), 16u);
    for (int j = 0; j < 16; ++j) EXPECT_EQ(table[std::size_t(j)].rgbRed, (j * 3 / 15) * 10) << j;
    EXPECT_EQ(table[5].rgbGreen, 11);
    EXPECT_EQ(table[15].rgbBlue, 32);

    // At equal depths nothing is spread and the table has as many entries as colours were given, 2
    // here and not 256. The last argument makes the triples read as blue, green, red, so 10, 11,
    // 12 yields red 12 and blue 10.
    Configure(m, csIndexed, csIndexed, 8, 8, 1);
    TColorTable bgr = m.MakeColourPalette({rgb}, 0, 2, true);
    ASSERT_EQ(bgr.size(), 2u);
    EXPECT_EQ(bgr[1].rgbRed, 12);
    EXPECT_EQ(bgr[1].rgbBlue, 10);
}

// Sixteen greys span 0 to 255 in steps of 255 / 15 = 17. The inverted ramp runs the other way, so
// entry 0 is white and entry 15 black.
TEST(ColorManager, GreyPalettes) {
    TColorManager m;
    Configure(m, csGrey, csGrey, 4, 4, 1);
    TColorTable ramp = m.MakeGreyPalette(false);
    ASSERT_EQ(ramp.size(), 16u);
    EXPECT_EQ(ramp[1].rgbRed, 17);
    TColorTable inverted = m.MakeGreyPalette(true);
    EXPECT_EQ(inverted[0].rgbGreen, 255);
    EXPECT_EQ(inverted[15].rgbBlue, 0);
}

TEST(ColorManager, SelectionFailures) {
    const std::string none = "Цвета не переводятся: для этих форматов нет способа.";
    const std::string mixed = "Точки с палитрой и без неё друг в друга не переводятся.";
    struct Case {
        TColorScheme Source, Target;
        int SourceBits, TargetBits, Samples;
        std::string Error;
    };
    // Two messages are told apart: one for mixing palette and direct colour, one for pairs without
    // a conversion. Grey with alpha to a palette at 4 bits gets the second, although one side is
    // indexed. The last row is the control case that has to succeed.
    const Case cases[] = {
        {csGrey, csGrey, 16, 4, 1, none},
        {csRGB, csIndexed, 8, 8, 3, mixed},
        {csIndexed, csBGR, 8, 8, 1, mixed},
        {csCMY, csBGR, 8, 8, 3, none},
        {csNone, csBGR, 8, 8, 3, none},
        {csRGB, csCMYK, 8, 8, 3, none},
        {csGreyAlpha, csIndexed, 4, 8, 1, none},
        {csRGB, csBGR, 8, 8, 3, ""},
    };
    for (const Case& c : cases) {
        TColorManager m;
        Configure(m, c.Source, c.Target, c.SourceBits, c.TargetBits, c.Samples);
        // One pixel is converted per case, and eight bytes on each side leave room for the row
        // that does convert.
        std::uint8_t source[8] = {}, target[8] = {};
        EXPECT_EQ(ErrorOf([&] { m.ConvertRow({source}, target, 1, 0xFF); }), c.Error) << int(c.Source);
    }
}

TEST(ColorManager, SettersRefuseBadValuesAndKeepTheOld) {
    TColorManager m;
    const std::string depth = "Неверная глубина цвета: на отсчёт бывает 1, 2, 4, 8 или 16 бит.";
    const std::string samples = "Число отсчётов на точку не подходит к цветовой схеме.";
    EXPECT_EQ(ErrorOf([&] { m.SetSourceBitsPerSample(0); }), depth);
    EXPECT_EQ(ErrorOf([&] { m.SetTargetBitsPerSample(17); }), depth);
    // A depth of 3 is accepted and kept, which the 3-bit rows of the depth test depend on.
    EXPECT_EQ(ErrorOf([&] { m.SetSourceBitsPerSample(3); }), "");
    EXPECT_EQ(m.SourceBitsPerSample(), 3);
    EXPECT_EQ(ErrorOf([&] { m.SetSourceSamplesPerPixel(5); }), samples);
    EXPECT_EQ(ErrorOf([&] { m.SetTargetSamplesPerPixel(0); }), samples);
    // The target depth was never set successfully in this test, so 8 is the starting value that
    // the refused 17 left in place.
    EXPECT_EQ(m.TargetBitsPerSample(), 8);
}

TEST(ColorManager, PixelFormatsOfBitsAndSamples) {
    struct Case {
        int Bits, Samples;
        TPixelFormat Format;
    };
    // Depths without a format of their own move to a neighbour: 2 bits go up to pf4bit, and a
    // single 16-bit sample goes down to pf8bit. Combinations such as 4 bits by 4 samples give
    // pfCustom.
    const Case cases[] = {{1, 1, TPixelFormat::pf1bit},  {2, 1, TPixelFormat::pf4bit},   {4, 1, TPixelFormat::pf4bit},
                          {8, 1, TPixelFormat::pf8bit},  {16, 1, TPixelFormat::pf8bit},  {5, 3, TPixelFormat::pf15bit},
                          {8, 3, TPixelFormat::pf24bit}, {8, 4, TPixelFormat::pf32bit},  {4, 4, TPixelFormat::pfCustom},
                          {8, 2, TPixelFormat::pfCustom}};
    for (const Case& c : cases) {
        TColorManager m;
        m.SetTargetBitsPerSample(c.Bits);
        m.SetTargetSamplesPerPixel(c.Samples);
        EXPECT_EQ(m.PixelFormatFor(true), c.Format) << c.Bits << "x" << c.Samples;
    }
}

TEST(ColorManager, OtherSourceSchemes) {
    TColorManager m;
    Configure(m, csYCbCr, csRGB, 8, 8, 3);
    // Cb and Cr of 128 mean no colour difference, so all three outputs equal Y.
    const std::uint8_t grey[] = {100, 128, 128};
    std::uint8_t out[3] = {};
    m.ConvertRow({grey}, out, 1, 0xFF);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 3), (std::vector<std::uint8_t>{100, 100, 100}));
    const std::uint8_t red[] = {76, 85, 255};  // Y, Cb, Cr of pure red, rounded
    m.ConvertRow({red}, out, 1, 0xFF);
    // The three inputs are rounded to whole bytes, so the way back may miss pure red slightly;
    // hence the tolerance of 2.
    EXPECT_NEAR(out[0], 255, 2);
    EXPECT_NEAR(out[1], 0, 2);
    EXPECT_NEAR(out[2], 0, 2);

    Configure(m, csCMYK, csBGR, 8, 8, 4);
    // Two pixels of four bytes each become two of three bytes, which fills bgr exactly. For the
    // second, c = k = 255 gives 255 - 255 - 255 + 255 = 0.
    const std::uint8_t cmyk[] = {0, 0, 0, 0, 255, 255, 255, 255};
    std::uint8_t bgr[6] = {};
    m.ConvertRow({cmyk}, bgr, 2, 0xFF);
    // c' = c k / 255 - c - k + 255: no ink gives white, full ink of every kind black-ish.
    EXPECT_EQ(std::vector<std::uint8_t>(bgr, bgr + 3), (std::vector<std::uint8_t>{255, 255, 255}));
    EXPECT_EQ(bgr[3], 0);
}

}  // namespace
