// A skinned form whose inside is one colour keeps only its frame's bands
// of the form image, not a whole-window bitmap; every road that reads the
// image (the screen, a print, the image put together for a snapshot, what
// a child is given behind it) shows the same pixels as when the image is
// kept whole, after a caption change, a resize and a lit title button too.

#include "FormSkinFixture.h"

#include "skin/core/parentbg/ParentCache.h"

#include "ui/controls/Panels.h"

#include "platform/system/Clock.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowPrinting.h"

#include <functional>

namespace {

constexpr int kImageWidth = 1000, kImageHeight = 700;
constexpr std::size_t kWholeBytes = std::size_t{kImageWidth} * kImageHeight * sizeof(std::uint32_t);
// Where a child asks for its background, in client coordinates.
constexpr int kChildLeft = 30, kChildTop = 40, kChildWidth = 200, kChildHeight = 100;

using Pixels = std::vector<std::uint32_t>;

Pixels PixelsOf(TBitmap& bitmap) {
    Pixels pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto* row = static_cast<const std::uint32_t*>(bitmap.ScanLine(y));
        pixels.insert(pixels.end(), row, row + bitmap.Width());
    }
    return pixels;
}

// What each road shows of the form.
struct Looks {
    Pixels screen, printed, image, behindChild, childBitmap;
};

class FormImageBands : public FormSkinTest {
protected:
    // A main window as the program has it: a sizeable form with a panel on it.
    TForm& MainWindow() {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, kImageWidth, kImageHeight, "Велзар — полёт 12");
        auto* panel = new TPanel(&form);
        panel->SetParent(&form);
        panel->SetBounds(20, 20, 300, 200);
        panel->SetCaption("Панель");
        form.Show();
        Settle();
        return form;
    }

    // Once the painting has settled the image is cut to its bands.
    static void SettleImage() {
        platform::testing::AdvanceClock(TSkinProvider::kImageSettleMs);
        Settle();
    }

    // Paints the whole form again from a fresh image, then lets the
    // painting settle with the image kept whole or as bands.
    static void Repaint(TForm& form, bool whole) {
        TSkinProvider& provider = Provider(form);
        provider.KeepWholeImage = whole;
        provider.SkinData().BgDirty = true;
        platform::RedrawWindow(form.Handle(), nullptr, nullptr,
                               platform::RDW_FRAME | platform::RDW_INVALIDATE | platform::RDW_ERASE |
                                   platform::RDW_ALLCHILDREN);
        Settle();
        EXPECT_FALSE(provider.FormImageCut()) << "cut while the form still paints";
        SettleImage();
    }

    static Looks Take(TForm& form) {
        TSkinProvider& provider = Provider(form);
        Looks looks;
        const auto screen = platform::testing::WindowPixels(form.Handle());
        EXPECT_NE(screen, nullptr);
        if (!screen) return looks;
        for (int y = 0; y < form.Height(); ++y)
            for (int x = 0; x < form.Width(); ++x) looks.screen.push_back(screen->Get(x, y) & 0xFFFFFFu);
        TBitmap printed(form.Width(), form.Height(), TPixelFormat::pf32bit);
        EXPECT_TRUE(platform::PrintWindow(form.Handle(), printed.Canvas()->Handle(), 0));
        looks.printed = PixelsOf(printed);
        if (const auto image = provider.WholeFormImage()) looks.image = PixelsOf(*image);
        TBitmap behind(kChildWidth, kChildHeight, TPixelFormat::pf32bit);
        TSkParentBgInfo painted;
        painted.PaintForMe = true;
        painted.DC = behind.Canvas()->Handle();
        painted.Rect = TRect(0, 0, kChildWidth, kChildHeight);
        painted.OffsetX = kChildLeft;
        painted.OffsetY = kChildTop;
        provider.AnswerChildBackground(painted);
        looks.behindChild = PixelsOf(behind);
        TSkParentBgInfo asked;
        provider.AnswerChildBackground(asked);
        EXPECT_EQ(asked.Kind, bgBitmap);
        if (asked.Bitmap) looks.childBitmap = PixelsOf(*asked.Bitmap);
        return looks;
    }

    // The looks from a whole image and from bands, after `change`.
    void ExpectSameLooks(TForm& form, const std::string& what, const std::function<void()>& change) {
        change();
        Repaint(form, true);
        ASSERT_FALSE(Provider(form).FormImageCut()) << what;
        const Looks whole = Take(form);
        Repaint(form, false);
        ASSERT_TRUE(Provider(form).FormImageCut()) << what;
        const Looks bands = Take(form);
        ASSERT_FALSE(whole.screen.empty()) << what;
        EXPECT_EQ(whole.screen.size(), std::size_t(form.Width()) * form.Height()) << what;
        EXPECT_TRUE(whole.screen == bands.screen) << what << ": the screen";
        EXPECT_TRUE(whole.printed == bands.printed) << what << ": the print";
        EXPECT_TRUE(whole.image == bands.image) << what << ": the image put together";
        EXPECT_TRUE(whole.behindChild == bands.behindChild) << what << ": painted behind a child";
        EXPECT_TRUE(whole.childBitmap == bands.childBitmap) << what << ": the bitmap a child is given";
    }

    // The same once the image has settled and `change` repaints a part of
    // it in place (a lit title button), with no new image.
    void ExpectSameLooksAfterSettling(TForm& form, const std::string& what, const std::function<void()>& change) {
        Repaint(form, true);
        change();
        const Looks whole = Take(form);
        Repaint(form, false);
        change();
        ASSERT_TRUE(Provider(form).FormImageCut()) << what;
        const Looks bands = Take(form);
        ASSERT_FALSE(whole.screen.empty()) << what;
        EXPECT_TRUE(whole.screen == bands.screen) << what << ": the screen";
        EXPECT_TRUE(whole.printed == bands.printed) << what << ": the print";
        EXPECT_TRUE(whole.image == bands.image) << what << ": the image put together";
    }

    const platform::testing::VirtualClockScope clock;
};

TEST_F(FormImageBands, AWholeWindowIsNoLongerKept) {
    TForm& form = MainWindow();
    TSkinProvider& provider = Provider(form);
    EXPECT_FALSE(provider.FormImageCut()) << "cut while the form still paints";
    SettleImage();
    ASSERT_TRUE(provider.FormImageCut());
    const std::size_t bands = provider.FormImageBytes();
    RecordProperty("bytes", std::to_string(bands));
    EXPECT_GT(bands, std::size_t{0});
    EXPECT_LT(bands, kWholeBytes / 8);
    // A child asking for a bitmap behind it after the cut is lent the whole
    // image until the painting settles again.
    TSkParentBgInfo asked;
    provider.AnswerChildBackground(asked);
    EXPECT_GT(provider.FormImageBytes(), kWholeBytes);
    SettleImage();
    EXPECT_EQ(provider.FormImageBytes(), bands);
    Repaint(form, true);
    EXPECT_EQ(provider.FormImageBytes(), kWholeBytes);
}

TEST_F(FormImageBands, EveryRoadShowsWhatTheWholeImageShowed) {
    TForm& form = MainWindow();
    TSkinProvider& provider = Provider(form);
    ExpectSameLooks(form, "shown", [] {});
    ExpectSameLooks(form, "new caption", [&] { form.SetCaption("Другой заголовок окна"); });
    ExpectSameLooks(form, "resized", [&] { form.SetBounds(form.Left(), form.Top(), 900, 640); });
    ExpectSameLooks(form, "lit close button", [&] { provider.SetHotElement(kHitClose, true); });
    ExpectSameLooksAfterSettling(form, "close button lit in place", [&] {
        provider.SetHotElement(0, true);
        provider.SetHotElement(kHitClose, true);
        Settle();
    });
    ExpectSameLooks(form, "inactive", [&] {
        provider.SetHotElement(0, true);
        platform::SendMessage(form.Handle(), platform::WM_NCACTIVATE, 0, 0);
    });
}

// Skins tried one after another each remake every image: the image is not
// cut between changes that come close together, and is once they stop. A
// skin given to a form before it shows (as at the program's start) does not
// put the cut off.
TEST_F(FormImageBands, SkinChangesComingCloseTogetherPutTheCutOff) {
    TForm& form = MainWindow();
    TSkinProvider& provider = Provider(form);
    SettleImage();
    ASSERT_TRUE(provider.FormImageCut());
    for (int change = 0; change < 3; ++change) {
        manager.BroadcastNewSkin(true);
        Settle();
        SettleImage();
        EXPECT_FALSE(provider.FormImageCut()) << "change " << change;
        EXPECT_EQ(provider.FormImageBytes(), kWholeBytes) << "change " << change;
    }
    platform::testing::AdvanceClock(TSkinProvider::kSkinChangesCloseMs);
    SettleImage();
    EXPECT_TRUE(provider.FormImageCut());
}

TEST_F(FormImageBands, ASkinGivenBeforeTheFormShowsDoesNotPutTheCutOff) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, kImageWidth, kImageHeight, "Ещё не показано");
    form.HandleNeeded();
    manager.BroadcastNewSkin(true);
    Settle();
    form.Show();
    Settle();
    SettleImage();
    EXPECT_TRUE(Provider(form).FormImageCut());
}

// A form that paints itself answers its children with its image directly:
// its image stays whole; so does one too small for a block of its own.
TEST_F(FormImageBands, AFormThatPaintsItselfOrASmallOneKeepsItsImageWhole) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 400, 300, "Рисует сама");
    form.OnPaint = [](TObject*) {};
    form.Show();
    Settle();
    EXPECT_FALSE(Provider(form).FormImageCut());
    EXPECT_EQ(Provider(form).FormImageBytes(), std::size_t{400} * 300 * sizeof(std::uint32_t));
    form.OnPaint = nullptr;
    Repaint(form, false);
    EXPECT_FALSE(Provider(form).FormImageCut());
}

}  // namespace
