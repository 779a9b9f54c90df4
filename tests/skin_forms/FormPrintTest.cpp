// Printing a skinned form (WM_PRINT, as PrintWindow and the snapshots ask)
// gives the same pixels the screen shows: frame, title, client background
// and child windows.

#include "FormSkinFixture.h"

#include "ui/controls/Panels.h"

#include "platform/gdi/RectFills.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowPrinting.h"

namespace {

// Bitmaps are filled with this value before printing, so a pixel that still holds it afterwards
// was not painted.
constexpr std::uint32_t kPrintMarker = 0x123456;

// Writes whole 32-bit pixels row by row through ScanLine, which is why the bitmap must be pf32bit;
// the caller owns the result.
std::unique_ptr<TBitmap> Marked(int w, int h) {
    auto picture = std::make_unique<TBitmap>(w, h, TPixelFormat::pf32bit);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<std::uint32_t*>(picture->ScanLine(y))[x] = kPrintMarker;
    return picture;
}

TEST_F(FormSkinTest, PrintWindowEqualsTheScreen) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 360, 240, "Печать окна");
    TPanel panel(&form);
    panel.SetParent(&form);
    panel.SetBounds(20, 20, 120, 60);
    panel.SetCaption("Панель");
    form.Show();
    Settle();
    auto printed = Marked(form.Width(), form.Height());
    ASSERT_TRUE(platform::PrintWindow(form.Handle(), printed->Canvas()->Handle(), 0));
    const auto screen = platform::testing::WindowPixels(form.Handle());
    ASSERT_NE(screen, nullptr);
    platform::RECT box{};
    platform::GetWindowRect(form.Handle(), &box);
    int compared = 0, differing = 0;
    for (int y = 0; y < form.Height(); ++y)
        for (int x = 0; x < form.Width(); ++x) {
            // WindowFromPoint takes screen coordinates, hence the box offset. Points that hit no
            // window, or one other than the form and its panel, are skipped, because the screen
            // shows something else there.
            if (platform::WindowFromPoint({box.left + x, box.top + y}) == nullptr) continue;
            if (platform::WindowFromPoint({box.left + x, box.top + y}) != form.Handle() &&
                platform::WindowFromPoint({box.left + x, box.top + y}) != panel.Handle())
                continue;
            ++compared;
            const std::uint32_t shown = screen->Get(x, y) & 0xFFFFFFu;
            // The count rises only on a mismatch, since && stops early otherwise: the first five
            // are reported one by one, yet all are counted for the final check.
            if (shown != Rgb(*printed, x, y) && differing++ < 5)
                ADD_FAILURE() << "(" << x << ", " << y << ") printed " << std::hex << Rgb(*printed, x, y)
                              << " shown " << shown;
        }
    // Guards against an empty pass: if nearly every point were skipped, differing would stay 0. A
    // 360 by 240 window needs more than 43200 compared points.
    EXPECT_GT(compared, form.Width() * form.Height() / 2);
    EXPECT_EQ(differing, 0);
}

// Sends WM_PRINT with PRF_ERASEBKGND as its only flag, so neither frame, client drawing nor
// children are asked for.
TEST_F(FormSkinTest, PrintOfTheBackgroundAlonePaintsOnlyTheClientBackground) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
    TSkinProvider& provider = Provider(form);
    auto printed = Marked(form.Width(), form.Height());
    platform::SendMessage(form.Handle(), platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(printed->Canvas()->Handle()),
                          platform::PRF_ERASEBKGND);
    // The background lands at the DC's origin, client-sized; nothing of the frame.
    const std::uint32_t background =
        platform::testing::WindowPixel(form.Handle(), provider.ClientOffsetX(), provider.ClientOffsetY()) & 0xFFFFFFu;
    // Were the background equal to the marker, the checks below could not tell painted pixels from
    // untouched ones.
    ASSERT_NE(background, kPrintMarker);
    EXPECT_EQ(Rgb(*printed, 0, 0), background);
    EXPECT_EQ(Rgb(*printed, form.ClientWidth() - 1, form.ClientHeight() - 1), background);
    // The window's last pixel lies beyond the client size, so it must keep the marker.
    EXPECT_EQ(Rgb(*printed, form.Width() - 1, form.Height() - 1), kPrintMarker);
}

}  // namespace
