// Tab pictures and button-style tabs: the room a picture takes in its tab,
// where it is drawn, what the window answers of it, and the style bits and
// frames of button rows.

#include "ControlFixture.h"

#include "ui/controls/TabControls.h"
#include "ui/graphics/Bitmap.h"

#include "platform/display/DisplayTesting.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TabControlMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// Side of the square test pictures in pixels; the width checks add 4 more for the room a tab
// leaves around its picture.
constexpr int kTabPicture = 16;

// Provides a two-picture list, a control with three tabs, and two ways to look at the result:
// pixels of the window and the picture index it reports.
class TabControlsLook : public ControlFixture {
protected:
    // Two solid pictures: red, then green.
    void FillImages() {
        images.SetSize(kTabPicture, kTabPicture);
        for (TColor color : {clRed, clLime}) {
            TBitmap picture(kTabPicture, kTabPicture, TPixelFormat::pf24bit);
            picture.Canvas()->Brush()->SetColor(color);
            picture.Canvas()->FillRect({0, 0, kTabPicture, kTabPicture});
            images.Add(&picture, nullptr);
        }
    }
    TTabControl* NewTabs() {
        auto* tabs = Add<TTabControl>(10, 10, 320, 150);
        for (const char* s : {"Высота", "Скорость", "Давление"}) tabs->Tabs().Add(s);
        tabs->SetTabIndex(0);
        return tabs;
    }
    // The mask drops the top byte and leaves the colour alone. The cast is unchecked, so `c` must
    // be a control with a window of its own.
    static std::uint32_t Pixel(TControl* c, int x, int y) {
        return platform::testing::WindowPixels(static_cast<TWinControl*>(c)->Handle())->Get(x, y) & 0xFFFFFFu;
    }
    static int ImageOf(TCustomTabControl* tabs, int index) {
        platform::TCITEMA item;
        item.mask = platform::TCIF_IMAGE;
        // 7 is neither -1 nor an index the tests expect, so a message that leaves the field alone
        // cannot pass for an answer.
        item.iImage = 7;
        platform::SendMessage(tabs->Handle(), platform::TCM_GETITEMA, index, reinterpret_cast<platform::LPARAM>(&item));
        return item.iImage;
    }
    // Built without an owner, so it lives and dies with the fixture.
    TImageList images{nullptr};
};

}  // namespace

TEST_F(TabControlsLook, APictureWidensItsTabAndShowsBeforeTheCaption) {
    FillImages();
    TTabControl* tabs = NewTabs();
    ShowForm();
    // Measured before the list is set, so the difference afterwards is the picture's share alone:
    // 16 + 4 = 20 pixels.
    const int plain = tabs->TabRect(1).Width();
    EXPECT_EQ(ImageOf(tabs, 1), -1) << "no list, no picture";
    tabs->SetImages(&images);
    Pump();
    EXPECT_EQ(tabs->TabRect(1).Width(), plain + kTabPicture + 4);
    EXPECT_EQ(platform::SendMessage(tabs->Handle(), platform::TCM_GETIMAGELIST, 0, 0),
              reinterpret_cast<platform::LRESULT>(&images));
    // A tab's picture is its own index in the list; past the list's end there is none.
    EXPECT_EQ(ImageOf(tabs, 0), 0);
    EXPECT_EQ(ImageOf(tabs, 1), 1);
    EXPECT_EQ(ImageOf(tabs, 2), -1);
    const TRect second = tabs->TabRect(1);
    const int middle = (second.Top + second.Bottom) / 2;
    int green = 0;
    // Counts green pixels along the tab's middle row, left half only. Tab 1 takes the second
    // picture, which is solid green, so a picture that is fully drawn gives exactly 16.
    for (int x = second.Left; x < second.Left + second.Width() / 2; ++x) green += Pixel(tabs, x, middle) == 0x00FF00u;
    EXPECT_EQ(green, kTabPicture) << "the whole picture lies in the tab's first half";
}

TEST_F(TabControlsLook, PageControlSheetsNameTheirPictures) {
    FillImages();
    auto* pages = Add<TPageControl>(10, 10, 320, 150);
    pages->SetImages(&images);
    // The order differs from the sheets' own positions, so an answer taken from the position
    // instead of ImageIndex would fail; -1 means no picture.
    for (int image : {1, -1, 0}) {
        auto* sheet = new TTabSheet(form.get());
        sheet->SetCaption("Лист");
        sheet->SetImageIndex(image);
        sheet->SetPageControl(pages);
    }
    ShowForm();
    EXPECT_EQ(ImageOf(pages, 0), 1);
    EXPECT_EQ(ImageOf(pages, 1), -1);
    EXPECT_EQ(ImageOf(pages, 2), 0);
    // Both sheets have the same caption, so their widths differ just by the picture's room.
    EXPECT_EQ(pages->TabRect(0).Width(), pages->TabRect(1).Width() + kTabPicture + 4);
}

TEST_F(TabControlsLook, ButtonRowsCarryTheirStyleBitsAndNoFrameBelow) {
    TTabControl* tabs = NewTabs();
    ShowForm();
    const TRect display = tabs->DisplayRect();
    // Four pixels left of the display area lies on the frame of a tab row. The points are taken
    // once, in tab style, and reused for the styles below, so the same spot is compared each time.
    const int frameX = display.Left - 4, y = (display.Top + display.Bottom) / 2;
    const std::uint32_t face = Pixel(tabs, display.Left + 10, y);
    EXPECT_NE(Pixel(tabs, frameX, y), face) << "tabs stand on a frame";
    // Flat buttons need both bits. Tabs come last, to show that the bits are cleared and the frame
    // returns after a button style.
    const struct {
        TTabStyle style;
        platform::DWORD bits;
    } cases[] = {{TTabStyle::tsButtons, platform::TCS_BUTTONS},
                 {TTabStyle::tsFlatButtons, platform::TCS_BUTTONS | platform::TCS_FLATBUTTONS},
                 {TTabStyle::tsTabs, 0}};
    for (const auto& c : cases) {
        tabs->SetStyle(c.style);
        Pump();
        const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(tabs->Handle(), platform::GWL_STYLE));
        EXPECT_EQ(style & (platform::TCS_BUTTONS | platform::TCS_FLATBUTTONS), c.bits);
        // The spot matches the face colour exactly when the style is not tsTabs, so one line
        // checks both the missing and the returning frame.
        EXPECT_EQ(Pixel(tabs, frameX, y) == face, c.style != TTabStyle::tsTabs);
    }
    // A flat row shows only its chosen button raised.
    tabs->SetStyle(TTabStyle::tsFlatButtons);
    Pump();
    // Tab 0 is the chosen one, set in NewTabs. Its left edge must differ from the face colour,
    // while the left edge of tab 1 must blend into it.
    const TRect other = tabs->TabRect(1), chosen = tabs->TabRect(0);
    EXPECT_EQ(Pixel(tabs, other.Left, (other.Top + other.Bottom) / 2), face);
    EXPECT_NE(Pixel(tabs, chosen.Left, (chosen.Top + chosen.Bottom) / 2), face);
}
