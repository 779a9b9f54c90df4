// What a skinned form does when the skin cannot paint it: a missing form
// section leaves the system's frame with its buttons, and a form smaller
// than its frame pieces paints inside its own image.

#include "FormSkinFixture.h"

#include "platform/window/Painting.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

TEST_F(FormSkinTest, MissingSectionKeepsTheSystemFrame) {
    TForm& plain = *forms.emplace_back(std::make_unique<TForm>(nullptr));
    plain.SetBounds(40, 30, 300, 200);
    TForm& skinned = NewForm(TFormBorderStyle::bsSizeable, 300, 200);
    lastProvider->SkinData().SetSkinSection("NOSUCHFORMSECTION");
    plain.Show();
    skinned.Show();
    Settle();
    TSkinProvider& provider = Provider(skinned);
    EXPECT_LT(provider.SkinData().SectionIndex, 0);
    EXPECT_EQ(provider.SkinData().CacheBitmap, nullptr);
    // The system draws the caption buttons itself, so it keeps them.
    EXPECT_NE(platform::GetWindowLongPtr(skinned.Handle(), platform::GWL_STYLE) & platform::WS_SYSMENU, 0);
    for (TForm* form : {&plain, &skinned}) {
        platform::SendMessage(form->Handle(), platform::WM_NCACTIVATE, 1, 0);
        platform::RedrawWindow(form->Handle(), nullptr, nullptr, platform::RDW_FRAME | platform::RDW_INVALIDATE);
    }
    Settle();
    const auto a = platform::testing::WindowPixels(plain.Handle());
    const auto b = platform::testing::WindowPixels(skinned.Handle());
    ASSERT_TRUE(a && b);
    // Every pixel of the frame and caption as the plain form has it.
    const int left = provider.ClientOffsetX(), top = provider.ClientOffsetY();
    int differing = 0, compared = 0;
    for (int y = 0; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x) {
            if (x >= left && x < left + plain.ClientWidth() && y >= top && y < top + plain.ClientHeight()) continue;
            ++compared;
            differing += (a->Get(x, y) & 0xFFFFFFu) != (b->Get(x, y) & 0xFFFFFFu);
        }
    EXPECT_GT(compared, plain.Width() * 20);
    EXPECT_EQ(differing, 0);
}

TEST_F(FormSkinTest, FormSmallerThanItsFramePiecesPaintsInsideItsImage) {
    for (const int size : {1, 3, 9, 20}) {
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, size, size, "Маленькое окно с длинным заголовком");
        TSkinProvider& provider = Provider(form);
        const TBitmap* image = provider.SkinData().CacheBitmap.get();
        ASSERT_NE(image, nullptr) << size;
        EXPECT_EQ(image->Width(), form.Width()) << size;
        EXPECT_EQ(image->Height(), form.Height()) << size;
        provider.SkinData().BgDirty = true;
        EXPECT_TRUE(provider.PaintFormCache()) << size;
    }
}

}  // namespace
