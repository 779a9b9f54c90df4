/*
 * Checks a skin wrapper put on a scroll box that has more content than fits, so that a vertical
 * bar is present in every test. SetUp builds the box, lets it settle, attaches skin data and
 * wrapper and repaints. The tests then read pixels, click the skinned bar or send messages, and
 * look at the box, the cached background and the caller's device context. Bar rectangles come in
 * screen coordinates, while pixels are read relative to the box's window.
 */
#include "tests/skin_forms/EditedSkinFixture.h"
#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/scrollbars/ScrollBoxWnd.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/controls/Panels.h"
#include "ui/controls/ScrollBox.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/gdi/Mapping.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"

namespace {

using platform::testing::MoveMouse;
using platform::testing::PressMouse;
using platform::testing::ReleaseMouse;

constexpr std::uint32_t kPanelLowFace = 0xF2EEDF, kScrollBoxWrapperSliderFace = 0xDADEE3;

// The section's face, give or take the blends' rounding.
bool NearColour(std::uint32_t a, std::uint32_t b) {
    // Compares red, green and blue separately, since a difference of the whole numbers would say
    // nothing about closeness. The bytes become signed before subtracting, so 0xF0 against 0xF2 is
    // -2 and passes, while 3 in any channel fails.
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -2 || d > 2) return false;
    }
    return true;
}

class ScrollBoxWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        TForm& form = ShownForm(TFormBorderStyle::bsSingle, 320, 300);
        box = new TScrollBox(&form);
        box->SetBounds(10, 10, 200, 150);
        box->SetParent(&form);
        auto* far = new TPanel(&form);
        // A panel 400 pixels down in a box 150 high forces the vertical bar to appear, and at 60
        // pixels from the left it needs no horizontal one.
        far->SetBounds(10, 400, 50, 30);
        far->SetParent(box);
        // The box gets its scroll range before the wrapper is attached, so the wrapper starts on a
        // window that already has its bar.
        Settle();
        data = std::make_unique<TSkCommonData>(box, true);
        data->SetSkinSection("PANEL_LOW");
        wrapper = MakeWrapper<TxScrollBoxWnd>(true, box->Handle(), "PANEL_LOW", &manager, data.get());
        // What is on screen was drawn before the wrapper existed, so a repaint is needed before
        // pixels can be compared with the skin.
        box->Invalidate();
        Settle();
    }
    void TearDown() override {
        // Same order as in the other fixtures: the wrapper holds a pointer to the data and has to
        // go first.
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    std::uint32_t Pixel(int x, int y) const { return platform::testing::WindowPixel(box->Handle(), x, y) & 0xFFFFFFu; }

    TScrollBox* box = nullptr;
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxScrollBoxWnd> wrapper;
};

// A move marks the box's background for repainting only when its section
// lets what lies behind show through: opaque in the program's skin, half
// see-through in the same skin edited.
TEST_F(ScrollBoxWrapperTest, AMoveDirtiesTheBackgroundOnlyOfASeeThroughSection) {
    // The flags stay zero, so nothing marks the position as unchanged and the message counts as a
    // move.
    platform::WINDOWPOS position{};
    position.hwnd = box->Handle();
    position.x = 12;
    position.y = 14;
    // The opaque pass comes first because the second one edits the skin held by the manager.
    for (const bool seeThrough : {false, true}) {
        SCOPED_TRACE(seeThrough ? "see-through" : "opaque");
        if (seeThrough) {
            UseEditedInternalSkin(manager, [](const std::string& options) {
                return WithSkinValue(options, "PANEL_LOW", "TRANSPARENCY", "50");
            });
            Settle();
        }
        // Stops here if the edit did not reach the section, as the flag checked below would then
        // prove nothing.
        ASSERT_EQ(Section("PANEL_LOW").Transparency, seeThrough ? 50 : 0);
        // The moved notice (the one before it repaints the frame at once).
        data->BgDirty = false;
        platform::SendMessage(box->Handle(), platform::WM_WINDOWPOSCHANGED, 0,
                              reinterpret_cast<platform::LPARAM>(&position));
        EXPECT_EQ(static_cast<bool>(data->BgDirty), seeThrough);
    }
}

TEST_F(ScrollBoxWrapperTest, TheBoxShowsItsSectionAndSkinnedBars) {
    ASSERT_TRUE(wrapper->VertBar->BarVisible);
    EXPECT_TRUE(NearColour(Pixel(100, 60), kPanelLowFace)) << std::hex << Pixel(100, 60);
    // The window shows its cache, the client its inside.
    EXPECT_EQ(Pixel(100, 60), Rgb(*data->CacheBitmap, 100, 60));
    const int thick = platform::GetSystemMetrics(platform::SM_CXVSCROLL);
    const int arrow = platform::GetSystemMetrics(platform::SM_CYVSCROLL);
    const TRect bar = wrapper->VertBarRect();
    platform::RECT window{};
    platform::GetWindowRect(box->Handle(), &window);
    EXPECT_EQ(bar.Right - bar.Left, thick);
    // Samples the middle of the bar's width, 4 pixels past the top arrow. The box is not scrolled
    // yet, so the slider starts right there; the window's corner is subtracted to get from screen
    // to window coordinates.
    EXPECT_EQ(Pixel(bar.Left - window.left + thick / 2, bar.Top - window.top + arrow + 4), kScrollBoxWrapperSliderFace);
}

TEST_F(ScrollBoxWrapperTest, TheSkinnedArrowScrollsTheBox) {
    const TRect bar = wrapper->VertBarRect();
    const int arrow = platform::GetSystemMetrics(platform::SM_CYVSCROLL);
    // Aims at the centre of the bottom arrow; the rectangle is already in screen coordinates and
    // needs no conversion.
    MoveMouse((bar.Left + bar.Right) / 2, bar.Bottom - arrow / 2);
    PressMouse(0);
    ReleaseMouse(0);
    Settle();
    EXPECT_GT(box->VertScrollBar()->Position(), 0);
    EXPECT_TRUE(NearColour(Pixel(100, 60), kPanelLowFace));  // the background follows the scroll
}

TEST_F(ScrollBoxWrapperTest, PrintingLeavesTheCallersDeviceContextAsItCame) {
    platform::HDC dc = platform::CreateCompatibleDC(nullptr);
    platform::HBITMAP bitmap = platform::CreateBitmap(220, 170, 1, 32, nullptr);
    platform::HGDIOBJ old = platform::SelectObject(dc, bitmap);
    // A shifted origin makes two faults visible: an origin left changed after printing, and output
    // placed at the bitmap's corner instead of the caller's origin.
    platform::SetViewportOrgEx(dc, 5, 7, nullptr);
    platform::SendMessage(box->Handle(), platform::WM_PRINTCLIENT, reinterpret_cast<platform::WPARAM>(dc), 0);
    platform::POINT origin{};
    platform::GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 5);
    EXPECT_EQ(origin.y, 7);
    // The client lands at the caller's origin, the frame around it.
    const platform::COLORREF printed = platform::GetPixel(dc, 100, 60);
    EXPECT_TRUE(NearColour(platform::GetRValue(printed) << 16 | platform::GetGValue(printed) << 8 | platform::GetBValue(printed),
                           kPanelLowFace));
    // The bitmap has to be taken out of the device context before it can be deleted.
    platform::SelectObject(dc, old);
    platform::DeleteObject(bitmap);
    platform::DeleteDC(dc);
}

}  // namespace
