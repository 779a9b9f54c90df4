/*
 * Loads skins into a TSkinManager and compares the pixels, colours and shadow margins that come
 * out. Skins come from the internal skin the fixture adds or from PNG files and options written
 * into a temporary folder. The name Graphite has no skin in that folder, so setting it falls back
 * on the internal skin. Messages the manager would show are collected in a list, which lets a test
 * check both the picture and what the user is told.
 */
#include "PngFixtures.h"

#include "skin/internal/InternalSkin.h"

#include "skin/core/adjust/DefaultShadowPictures.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/utils/SkinSystem.h"

#include "tests/support/TempFolder.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Every test gets a fresh manager and a fresh skin folder. The message function is process-wide
// and its lambda holds the fixture's address, so TearDown takes it away before the fixture is
// destroyed. The folder is declared before the manager and thus outlives it.
class SkinManagerPixels : public ::testing::Test {
protected:
    // Runs before the first fixture object exists, and so before its manager member is
    // constructed.
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        SetSkinMessageBoxFunction([this](const std::string& text, bool) { shown.push_back(text); });
        manager.SetSkinDirectory(folder.Path().string());
        AddClassicInternalSkin(manager);
    }
    void TearDown() override { SetSkinMessageBoxFunction(nullptr); }
    // The master bitmap's pixels under a GLOBALINFO glyph.
    std::vector<std::uint32_t> GlyphPixels(const char* key) {
        const TSkinContent& skin = manager.Skin();
        int index = skin.FindOwnMaskIndex("GLOBALINFO", key);
        EXPECT_TRUE(skin.MaskIndexValid(index)) << key;
        std::vector<std::uint32_t> out;
        // EXPECT_TRUE notes a failure but lets the function go on; without this return an index of
        // -1 would become a huge unsigned subscript.
        if (!skin.MaskIndexValid(index)) return out;
        const platform::RECT& r = skin.Masks[std::size_t(index)].SourceRect;
        // Right and bottom are exclusive: a glyph of 16 by 10 gives 160 values, row by row from
        // the top.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(ReadPixel32(*skin.MasterBitmap, x, y));
        return out;
    }
    void WriteFile(const std::filesystem::path& path, const TBytes& bytes) {
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
        // before the manager reads them.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }

    TempFolder folder;
    TSkinManager manager{nullptr};
    std::vector<std::string> shown;
    // Taken when the fixture is constructed, before a test can replace the entry points.
    const TSkLayeredEntryPoints saved_points = LayeredEntryPoints();
};

}  // namespace

TEST_F(SkinManagerPixels, HueOffsetTurnsTheSkinButTheCloseGlyph) {
    manager.SetSkinName("Graphite");
    // The close glyph is expected to stay unturned under this setting, so a skin with another
    // value would make the comparison below pointless.
    ASSERT_EQ(manager.SkinData().TitleIconKeepHue, 2);
    // Copies, not references: the skin's records and master bitmap are read anew when the hue
    // changes.
    std::vector<std::uint32_t> close = GlyphPixels("BICONCLOSE"), max = GlyphPixels("BICONMAX");
    std::int32_t color = manager.Skin().GeneralData.at(std::size_t(manager.FindSectionIndex("BUTTON"))).Color;
    // The setter reads the skin again.
    manager.SetHueOffset(120);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(GlyphPixels("BICONCLOSE"), close);
    EXPECT_NE(GlyphPixels("BICONMAX"), max);
    std::int32_t turned = manager.Skin().GeneralData.at(std::size_t(manager.FindSectionIndex("BUTTON"))).Color;
    // Turning the hue cannot move a grey, so the colour may stay equal exactly when its three
    // bytes are equal: 0x808080 stays, 0x8080C0 has to change.
    EXPECT_EQ(turned == color, (color & 0xFF) == ((color >> 8) & 0xFF) && ((color >> 8) & 0xFF) == ((color >> 16) & 0xFF));
}

TEST_F(SkinManagerPixels, ShadowTemplatesOfASkinWithoutExBorder) {
    manager.SetSkinName("Graphite");
    EXPECT_EQ(manager.ShadowTemplates().Margins, TRect());
    TBitmap active(20, 20, TPixelFormat::pf32bit), inactive(20, 20, TPixelFormat::pf32bit);
    manager.DefaultShadows = {&active, &inactive};
    manager.SetExtendedBorders(true);
    // Margins of 9 on both sides of a 20 pixel picture leave 2 pixels between them.
    EXPECT_EQ(manager.ShadowTemplates().Margins, TRect(9, 9, 9, 9));
    ASSERT_TRUE(manager.ShadowTemplates().Active);
    // The width of 20 shows that the template was made from the default picture set above.
    EXPECT_EQ(manager.ShadowTemplates().Active->Width(), 20);
    manager.SetExtendedBorders(false);
    EXPECT_EQ(manager.ShadowTemplates().Margins, TRect());
}

TEST_F(SkinManagerPixels, ShadowMarginsFollowTheExtendedBordersInEffect) {
    TBitmap active(20, 20, TPixelFormat::pf32bit), inactive(20, 20, TPixelFormat::pf32bit);
    manager.DefaultShadows = {&active, &inactive};
    manager.SetSkinName("Graphite");
    struct Row {
        bool layered;
        TRect margins;
    };
    for (const Row row : {Row{true, TRect(9, 9, 9, 9)}, Row{false, TRect()}}) {
        // The replacing call hands back the entry points it replaced. An empty set stands for a
        // system without layered windows.
        const TSkLayeredEntryPoints saved =
            skin_testing::ReplaceLayeredEntryPoints(row.layered ? saved_points : TSkLayeredEntryPoints{});
        // Runs at the end of each round, so the next row starts from the real entry points.
        ScopeExit back([&] { skin_testing::ReplaceLayeredEntryPoints(saved); });
        // Stored on, but without layered windows no form gets a shadow border.
        manager.SetExtendedBorders(true);
        EXPECT_EQ(manager.ExtendedBorders(), row.layered);
        EXPECT_EQ(manager.ShadowTemplates().Margins, row.margins) << "layered " << row.layered;
        manager.SetExtendedBorders(false);
    }
}

TEST_F(SkinManagerPixels, TheLibrarysOwnShadowsDarkenTowardsTheForm) {
    LoadDefaultShadows();
    // The library's pictures have to be loaded before LibraryDefaultShadows is asked for them, and
    // they are freed when the test ends, also when an ASSERT leaves it early.
    ScopeExit free([] { FreeDefaultShadows(); });
    manager.DefaultShadows = LibraryDefaultShadows();
    manager.SetSkinName("Graphite");
    manager.SetExtendedBorders(true);
    EXPECT_EQ(manager.ShadowTemplates().Margins, TRect(9, 9, 9, 9));
    TBitmap* active = manager.ShadowTemplates().Active.get();
    TBitmap* inactive = manager.ShadowTemplates().Inactive.get();
    ASSERT_TRUE(active && inactive);
    ASSERT_EQ(active->Width(), kDefaultShadowSide);
    // The alpha is the top byte of the pixel: 0x80643219 >> 24 is 0x80.
    auto alpha = [](TBitmap& b, int x, int y) { return ReadPixel32(b, x, y) >> 24; };
    const int middle = kDefaultShadowSide / 2;
    EXPECT_EQ(alpha(*active, middle, middle), 0u) << "the form covers the centre";
    EXPECT_EQ(alpha(*active, 0, 0), 0u) << "faded out at the outer edge";
    // Columns 4 and 8 both lie in the left margin of 9; column 8 is the one next to the form.
    EXPECT_GT(alpha(*active, 8, middle), alpha(*active, 4, middle));
    EXPECT_GT(alpha(*active, 8, middle), alpha(*inactive, 8, middle)) << "the focused form's shadow is darker";
}

TEST_F(SkinManagerPixels, PngImagesOfASkinFolderByVersion) {
    // Two pixels in one row, PNG colour type 6 with 8 bits a channel, so four bytes each: white
    // with alpha 0, then (200, 100, 50) with alpha 128. Unpremultiplied the second reads 80 C8 64
    // 32. Premultiplied, 200 * 128 / 255 is 100, 100 gives 50 and 50 gives 25, hence 80 64 32 19.
    TSampleImage image{2, 1, 6, 8, {255, 255, 255, 0, 200, 100, 50, 128}};
    struct Case {
        const char* Version;
        std::uint32_t Second;
    };
    // Below 7.45 only white of alpha 0 is cleared; from 7.45 the colours are premultiplied.
    const Case cases[] = {{"7.0", 0x80C86432}, {"7.45", 0x80643219}};
    for (const Case& c : cases) {
        std::string options = std::string("[GLOBALINFO]\r\nVERSION=") + c.Version + "\r\n[BUTTON]\r\nGLYPH=!GLYPH.PNG!1!0!2\r\n";
        // Both rounds use the same folder and name, so the second one also needs the manager to
        // read the files again.
        WriteFile(folder.Path() / "Png" / "Options.dat", TBytes(options.begin(), options.end()));
        WriteFile(folder.Path() / "Png" / "GLYPH.PNG", MakePng(image, false));
        manager.SetSkinName("Png");
        ASSERT_EQ(manager.SkinName(), "Png") << (shown.empty() ? "" : shown.back());
        int index = manager.Skin().FindOwnMaskIndex("BUTTON", "GLYPH");
        ASSERT_TRUE(manager.Skin().MaskIndexValid(index));
        TBitmap& picture = *manager.Skin().Masks[std::size_t(index)].Image;
        ASSERT_EQ(picture.PixelFormat(), TPixelFormat::pf32bit);
        // Zero for either version, for different reasons: cleared as transparent white at 7.0,
        // multiplied by an alpha of 0 at 7.45.
        EXPECT_EQ(ReadPixel32(picture, 0, 0), 0u) << c.Version;
        EXPECT_EQ(ReadPixel32(picture, 1, 0), c.Second) << c.Version;
    }
}

TEST_F(SkinManagerPixels, ADamagedPngImageKeepsThePreviousSkin) {
    manager.SetSkinName("Graphite");
    std::string options = "[GLOBALINFO]\r\nVERSION=8\r\n[BUTTON]\r\nGLYPH=!GLYPH.PNG!1!0!2\r\n";
    WriteFile(folder.Path() / "Bad" / "Options.dat", TBytes(options.begin(), options.end()));
    TBytes png = MakePng(PatternImage(2, 2, 6, 8), false);
    // The signature takes 8 bytes and the chunk's length and type 8 more, so the header data
    // starts at byte 16 with the width; byte 20 is the first byte of the height.
    png[20] ^= 0xFF;  // inside the header: its CRC no longer matches
    WriteFile(folder.Path() / "Bad" / "GLYPH.PNG", png);
    // Whatever the first load showed must not count towards the one message expected.
    shown.clear();
    manager.SetSkinName("Bad");
    // The name the fallback for Graphite had given, untouched by the failed load.
    EXPECT_EQ(manager.SkinName(), "Classic (внутренний)");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Скин «Bad» не загружен.\nКартинка скина не читается (Картинка PNG не читается: контрольная "
                        "сумма не сходится, файл повреждён.)\nОстаётся прежний скин.");
}
