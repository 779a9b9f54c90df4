/*
 * Paints the title bar and the buttons of the built-in classic skin into 32-bit bitmaps, draws
 * Russian captions over them and checks the resulting pixels. SetUp loads the skin and finds the
 * two section indexes that the painting and the colour lookup use. Each test compares the bitmap
 * with one painted without the caption, then looks for pixels in the exact font colour. The
 * pictures can also be written to a folder for viewing, which has no influence on the checks.
 */
#include "PixelFixtures.h"

#include "skin/internal/InternalSkin.h"

#include "skin/core/alpha/Section32.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/text/TextOnAlpha.h"
#include "skin/core/utils/SkinSystem.h"

#include "tests/support/TempFolder.h"
#include "tests/support/InternalSkinSetUp.h"

#include "png/PngPicture.h"
#include "ui/core/MemoryStream.h"
#include "ui/graphics/Canvas.h"

#include "platform/display/Display.h"
#include "platform/text/DrawText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// DT_VCENTER takes effect only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in
// a caption from being read as an underline mark.
constexpr unsigned kCentred = platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_CENTER | platform::DT_NOPREFIX;
constexpr unsigned kLeft = platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_NOPREFIX;
constexpr int kTitleWidth = 360, kTitleHeight = 30, kButtonWidth = 110, kButtonHeight = 30;

class SkinCaptions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        UseClassicInternalSkin(manager, folder);
        title = manager.FindSectionIndex("FORMTITLE");
        button = manager.FindSectionIndex("BUTTON");
        // A missing section gives a negative index, which the cast to std::size_t in FontPixel
        // would turn into a huge one, so the test stops here.
        ASSERT_GE(title, 0);
        ASSERT_GE(button, 0);
    }
    void TearDown() override { SetSkinMessageBoxFunction(nullptr); }

    // The bitmap starts at zero, fully transparent, so any alpha found later comes from the
    // section or from the caption.
    std::unique_ptr<TBitmap> Layer(int w, int h) {
        auto bitmap = SolidBitmap32(w, h, 0);
        bitmap->Canvas()->Font()->SetName("Tahoma");
        bitmap->Canvas()->Font()->SetSize(10);
        return bitmap;
    }
    // Skin colours hold red in the lowest byte and bitmap pixels hold blue there, so the two are
    // exchanged and full alpha is added. A font colour of 0x0000FF, pure red, becomes the pixel
    // 0xFFFF0000.
    std::uint32_t FontPixel(int section, int state) const {
        const TSkGeneralData& s = manager.Skin().GeneralData[std::size_t(section)];
        return ExchangeRedBlue(static_cast<std::uint32_t>(s.StateProps[std::size_t(state)].FontColor[0])) | 0xFF000000u;
    }
    // The section is painted first and the caption goes over it. State 1 is the hot one, and only
    // for it is the caption drawn with the hot flag.
    std::unique_ptr<TBitmap> Button(int state, const std::string& caption) {
        auto layer = Layer(kButtonWidth, kButtonHeight);
        PaintSection32(button, state, &manager, *layer, TRect(0, 0, kButtonWidth, kButtonHeight));
        DrawSectionTextAlpha(*layer, caption, true, &manager, state == 1, button, kCentred,
                             TRect(0, 0, kButtonWidth, kButtonHeight));
        return layer;
    }
    // Premultiplied layers over a light checker, written as a PNG when
    // VELZAR_SKIN_PICTURES names a folder.
    static void Keep(const std::vector<std::pair<TBitmap*, TPoint>>& layers, int w, int h, const std::string& name) {
        const char* where = std::getenv("VELZAR_SKIN_PICTURES");
        if (!where) return;
        TBitmap sheet(w, h, TPixelFormat::pf24bit);
        // Squares of 8 pixels in two light tones, which make transparent areas visible in the
        // picture.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) sheet.Canvas()->SetPixel(x, y, ((x / 8 + y / 8) % 2) ? TColor(0xC8BEB8) : TColor(0xEAE4E0));
        for (const auto& [layer, at] : layers)
            for (int y = 0; y < layer->Height(); ++y)
                for (int x = 0; x < layer->Width(); ++x) {
                    const std::uint32_t p = ReadPixel32(*layer, x, y), a = p >> 24;
                    const std::uint32_t back = ExchangeRedBlue(static_cast<std::uint32_t>(sheet.Canvas()->Pixels(at.X + x, at.Y + y)));
                    std::uint32_t out = 0;
                    // The layer's channel already contains its alpha, so only the background is
                    // scaled. A channel of 100 at alpha 128 over 200 gives 100 + 200 * 127 / 255 =
                    // 199. The limit of 255 keeps a sum that is too large from running into the
                    // neighbouring channel.
                    for (int shift : kColorShifts)
                        out |= std::min<std::uint32_t>(255, ChannelOf(p, shift) + ChannelOf(back, shift) * (255 - a) / 255) << shift;
                    sheet.Canvas()->SetPixel(at.X + x, at.Y + y, TColor(ExchangeRedBlue(out)));
                }
        TPngPicture picture;
        picture.AssignBitmapHandle(sheet.Handle(), false, 0);
        TMemoryStream stream;
        picture.SaveToStream(stream);
        std::ofstream(std::filesystem::path(where) / (name + ".png"), std::ios::binary)
            .write(stream.Memory(), static_cast<std::streamsize>(stream.Size()));
    }
    // Declared before the manager, the folder is removed only after the manager is gone.
    TempFolder folder;
    TSkinManager manager{nullptr};
    int title = -1, button = -1;
};

// The title bar is opaque, so every pixel keeps alpha 255 under the caption
// too, and fully covered letters take the title's font colour exactly.
TEST_F(SkinCaptions, RussianCaptionOnTheFormTitle) {
    auto bar = Layer(kTitleWidth, kTitleHeight);
    PaintSection32(title, 1, &manager, *bar, TRect(0, 0, kTitleWidth, kTitleHeight));
    const std::vector<std::uint32_t> before = PixelsOf(*bar);
    DrawSectionTextAlpha(*bar, "Велзар — настройки первой ступени", true, &manager, true, title, kLeft,
                         TRect(10, 0, kTitleWidth - 10, kTitleHeight));
    int changed = 0;
    for (std::uint32_t p : PixelsOf(*bar)) EXPECT_EQ(p >> 24, 0xFFu);
    const std::vector<std::uint32_t> after = PixelsOf(*bar);
    // Counts the pixels the caption altered. Without this, an invisible caption could pass if the
    // bar itself contained the font colour.
    for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
    EXPECT_GT(changed, 100);
    EXPECT_GT(std::count(after.begin(), after.end(), FontPixel(title, 1)), 0);
    Keep({{bar.get(), {10, 10}}}, kTitleWidth + 20, kTitleHeight + 20, "caption-formtitle");
}

// Buttons keep their see-through corners while their captions turn opaque;
// the hot button's caption is in its hot font colour.
TEST_F(SkinCaptions, RussianCaptionsOnButtons) {
    const std::vector<std::pair<int, std::string>> buttons{{0, "Записать"}, {1, "Прочитать"}, {2, "Отмена"}};
    // These own the bitmaps, while placed only points to them. Moving a unique_ptr leaves its
    // bitmap where it is, so the pointers stay valid as the vector grows.
    std::vector<std::unique_ptr<TBitmap>> layers;
    std::vector<std::pair<TBitmap*, TPoint>> placed;
    for (const auto& [state, caption] : buttons) {
        auto plain = Layer(kButtonWidth, kButtonHeight);
        PaintSection32(button, state, &manager, *plain, TRect(0, 0, kButtonWidth, kButtonHeight));
        auto layer = Button(state, caption);
        EXPECT_LT(ReadPixel32(*layer, 0, 0) >> 24, 0xFFu) << caption;
        // The corner lies outside the caption and must equal that of the button painted without
        // one.
        EXPECT_EQ(ReadPixel32(*layer, 0, 0), ReadPixel32(*plain, 0, 0)) << caption;
        EXPECT_EQ(ReadPixel32(*layer, kButtonWidth / 2, 2) >> 24, 0xFFu) << caption;
        const std::vector<std::uint32_t> pixels = PixelsOf(*layer);
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), FontPixel(button, state == 1 ? 1 : 0)), 0) << caption;
        // The layer is not yet in the vector, so its size is the index of this button: x is 10,
        // 130 and 250.
        placed.emplace_back(layer.get(), TPoint{10 + static_cast<int>(layers.size()) * (kButtonWidth + 10), 10});
        layers.push_back(std::move(layer));
    }
    // If the two colours were equal, finding the hot one above would prove nothing.
    EXPECT_NE(FontPixel(button, 0), FontPixel(button, 1));
    Keep(placed, 3 * (kButtonWidth + 10) + 10, kButtonHeight + 20, "caption-buttons");
}

}  // namespace
