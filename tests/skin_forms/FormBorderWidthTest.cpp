// A skinned form with a border band (BorderWidth) inside its frame: the
// band belongs to the frame's metrics, so the client background is taken
// from where the client really lies in the image, and the menu line's rows
// are counted down to the band.

#include "FormSkinFixture.h"

#include "ui/menus/Menus.h"

#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

namespace {

class FormBorderWidth : public FormSkinTest, public ::testing::WithParamInterface<int> {};

TEST_P(FormBorderWidth, ClientOffsetIsWhereTheClientLies) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 220, "Полоса");
    form.SetBorderWidth(GetParam());
    form.Show();
    Settle();
    TSkinProvider& p = Provider(form);
    platform::RECT window{};
    platform::POINT client{0, 0};
    platform::GetWindowRect(form.Handle(), &window);
    platform::ClientToScreen(form.Handle(), &client);
    const int frame = platform::GetSystemMetrics(platform::SM_CXFRAME);
    EXPECT_EQ(p.FrameWidth(true), frame + GetParam());
    EXPECT_EQ(p.ClientOffsetX(), client.x - window.left);
    EXPECT_EQ(p.ClientOffsetY(), client.y - window.top);
}

// The bar's rows are counted down to the bar's bottom, above the band.
TEST_P(FormBorderWidth, MenuLinesCountTheBarRows) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 600, 300);
    form.SetBorderWidth(GetParam());
    TMainMenu menu(&form);
    AddMainWindowMenuItems(menu);
    form.SetMenu(&menu);
    form.Show();
    Settle();
    TSkinProvider& p = Provider(form);
    const int frame = platform::GetSystemMetrics(platform::SM_CXFRAME);
    const int caption = platform::GetSystemMetrics(platform::SM_CYCAPTION);
    const int row = platform::GetSystemMetrics(platform::SM_CYMENU);
    for (const int width : {600, 160, 110}) {
        form.SetBounds(form.Left(), form.Top(), width, 300);
        Settle();
        p.MenuLines = -1;
        const int bar = form.Height() - form.ClientHeight() - 2 * frame - caption - 2 * GetParam();
        EXPECT_EQ(p.MenuLineCount(), bar / row) << "width " << width;
    }
    form.SetMenu(nullptr);
}

// The clean copy of the menu line that a repainted item is drawn over holds
// the line's rows, down to the band above the client, not the band.
TEST_P(FormBorderWidth, MenuLineCopyEndsAboveTheBand) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 400, 240);
    form.SetBorderWidth(GetParam());
    TMainMenu menu(&form);
    auto* item = new TMenuItem(&menu);
    item->SetCaption("Файл");
    menu.Items()->Add(item);
    form.SetMenu(&menu);
    form.Show();
    Settle();
    TSkinProvider& p = Provider(form);
    p.SkinData().BgDirty = true;
    ASSERT_TRUE(p.PaintFormCache());
    const TBitmap& image = *p.SkinData().CacheBitmap;
    const TBitmap& line = *p.MenuLineBitmap;
    ASSERT_EQ(line.Height(), p.MenuLineCount() * p.MenuLineHeight() + 1);
    platform::RECT window{};
    platform::POINT client{0, 0};
    platform::GetWindowRect(form.Handle(), &window);
    platform::ClientToScreen(form.Handle(), &client);
    const int frame = platform::GetSystemMetrics(platform::SM_CXFRAME);
    const int lastRow = client.y - window.top - GetParam() - 1;
    // Columns right of the bar's item, which is drawn after the copy is taken.
    for (const int x : {line.Width() / 2, line.Width() * 3 / 4})
        EXPECT_EQ(Rgb(line, x, line.Height() - 1), Rgb(image, frame + x, lastRow)) << "column " << x;
    form.SetMenu(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bands, FormBorderWidth, ::testing::Values(0, 1, 6, 20));

}  // namespace
