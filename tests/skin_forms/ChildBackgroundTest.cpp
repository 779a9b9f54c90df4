// What a skinned form tells a child control about the background behind
// it: the look its client area is painted in, at the client's place.

#include "FormSkinFixture.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/parentbg/ParentCache.h"

namespace {

// A COLORREF (blue in the high byte) as the display's 0xRRGGBB.
std::uint32_t AsDisplayRgb(std::uint32_t colorRef) {
    return ((colorRef & 0xFFu) << 16) | (colorRef & 0xFF00u) | ((colorRef >> 16) & 0xFFu);
}

std::uint32_t ClientPixel(TForm& form, int x, int y) {
    TSkinProvider& provider = *ProviderOf(&form);
    return platform::testing::WindowPixel(form.Handle(), provider.ClientOffsetX() + x, provider.ClientOffsetY() + y) &
           0xFFFFFFu;
}

using ChildBackground = FormSkinTest;

// What the answer shows at a point of the asker's client.
std::uint32_t AnsweredPixel(const TSkParentBgInfo& info, int x, int y) {
    if (info.Kind == bgColor) return AsDisplayRgb(info.Color);
    EXPECT_EQ(info.Kind, bgBitmap);
    if (!info.Bitmap) return 0xFFFFFFFFu;
    return Rgb(*info.Bitmap, info.OffsetX + x, info.OffsetY + y);
}

// The classic form's client is the middle of its border mask, which has an
// active and an inactive look; a see-through child must see the one the
// client shows, or it stands out as a patch.
TEST_F(ChildBackground, TheAnswerShowsWhatTheClientShowsInEitherLook) {
    ASSERT_GT(Section("FORM").StateCount, 1);
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Фон");
    for (const bool active : {true, false}) {
        platform::SendMessage(form.Handle(), platform::WM_NCACTIVATE, active ? 1 : 0, 0);
        Settle();
        ASSERT_EQ(Provider(form).ActiveLook, active);
        TSkParentBgInfo info;
        ASSERT_TRUE(QueryControlBackground(info, &form, false));
        for (const TPoint at : {TPoint{10, 10}, TPoint{form.ClientWidth() - 3, form.ClientHeight() - 3}})
            EXPECT_EQ(AnsweredPixel(info, at.X, at.Y), ClientPixel(form, at.X, at.Y)) << "active " << active;
    }
}

// A form that paints its own client over the image hands out the image
// itself, with the client's place in it.
TEST_F(ChildBackground, AFormWithItsOwnPaintingAnswersItsImageAtTheClientOffset) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Рисунок");
    form.OnPaint = [](TObject*) {};
    form.Show();
    Settle();
    TSkinProvider& provider = Provider(form);
    TSkParentBgInfo info;
    ASSERT_TRUE(QueryControlBackground(info, &form, false));
    ASSERT_EQ(info.Kind, bgBitmap);
    ASSERT_EQ(info.Bitmap, provider.SkinData().CacheBitmap.get());
    EXPECT_EQ(info.OffsetX, provider.ClientOffsetX());
    EXPECT_EQ(info.OffsetY, provider.ClientOffsetY());
    EXPECT_GT(info.OffsetY, 0);
}

}  // namespace
