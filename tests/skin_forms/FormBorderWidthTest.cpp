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
    for (const char* caption : {"Файл", "Контроллер", "Графики", "Отчет", "О программе"}) {
        auto* item = new TMenuItem(&menu);
        item->SetCaption(caption);
        menu.Items()->Add(item);
    }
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

INSTANTIATE_TEST_SUITE_P(Bands, FormBorderWidth, ::testing::Values(0, 1, 6, 20));

}  // namespace
