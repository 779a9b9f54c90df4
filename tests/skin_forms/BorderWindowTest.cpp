// Extended borders switched on: the layered border window around a skinned
// form, where it stands, what it answers under the mouse, and how it follows
// its form when the form moves, sizes, hides and is clicked through it.

#include "EditedSkinFixture.h"
#include "FormSkinFixture.h"

#include "skin/forms/animations/MinimizeAnimation.h"
#include "skin/forms/animations/TitleButtonGlow.h"
#include "skin/forms/borders/BorderFormWindow.h"
#include "skin/forms/provider/AddedTitle.h"
#include "skin/forms/provider/TitleIcon.h"

#include "skin/core/adjust/DefaultShadowPictures.h"
#include "skin/core/adjust/ShadowTemplates.h"
#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/animation/CoverWindows.h"
#include "skin/core/animation/FormAnimations.h"
#include "skin/core/effects/GlowEffects.h"
#include "skin/core/library/CoreOptions.h"
#include "skin/forms/metrics/FrameMetrics.h"
#include "skin/forms/states/FormFlags.h"
#include "skin/forms/titlebar/ItemAnimation.h"
#include "skin/forms/titlebar/TitleBar.h"
#include "skin/forms/titlebar/TitleBarItem.h"

#include "ui/core/MemoryStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/menus/Menus.h"

#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"
#include "platform/window/Input.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/ScreenReadBack.h"
#include "platform/window/SystemMetrics.h"
#include "platform/gdi/Regions.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <functional>
#include <vector>

namespace {

using platform::LRESULT;

platform::RECT RectOf(platform::HWND window) {
    platform::RECT r{};
    platform::GetWindowRect(window, &r);
    return r;
}

class BorderWindow : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        RegisterBorderWindows();
        // The program's own shadow pictures, as its start loads them.
        LoadDefaultShadows();
        manager.DefaultShadows = LibraryDefaultShadows();
        manager.SetExtendedBorders(true);
    }
    void TearDown() override {
        forms.clear();
        SetBorderFormMaker(nullptr);
        FreeDefaultShadows();
        FormSkinTest::TearDown();
    }
    TxBorderFormWindow& Border(TForm& form) {
        auto* border = dynamic_cast<TxBorderFormWindow*>(Provider(form).BorderWindow());
        EXPECT_NE(border, nullptr);
        return *border;
    }
    // A form, not shown yet, whose title bar has one 30 x 16 item.
    TxTitleBarItem& FormWithItem(TForm*& form) {
        form = &NewForm(TFormBorderStyle::bsSizeable, 520, 240, "Пункты");
        TxTitleBarItem& item = (new TSkTitleBar(form))->Items().Add();
        item.SetAutoSize(false);
        item.SetWidth(30);
        item.SetHeight(16);
        return item;
    }
    // A point of the layered window (image coordinates) on the screen.
    static platform::POINT OnScreen(const TxBorderFormWindow& border, TPoint p) {
        const platform::RECT r = RectOf(border.LayeredWindow());
        return {r.left + p.X, r.top + p.Y};
    }
};

}  // namespace

TEST_F(BorderWindow, ShownFormGetsALayeredOwnedWindowAroundIt) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    const platform::HWND layered = border.LayeredWindow();
    ASSERT_NE(layered, nullptr);
    EXPECT_TRUE(platform::IsWindowVisible(layered));
    EXPECT_EQ(static_cast<platform::DWORD>(platform::GetWindowLongPtr(layered, platform::GWL_EXSTYLE)),
              0x08080080u);
    EXPECT_EQ(platform::GetWindow(layered, platform::GW_OWNER), form.Handle());
    const TRect shadow = border.ShadowSize();
    EXPECT_GT(shadow.Left, 0);
    EXPECT_GT(shadow.Top, 0);
    const platform::RECT formRect = RectOf(form.Handle()), shown = RectOf(layered);
    EXPECT_EQ(shown.left, formRect.left - border.FormOffsetX());
    EXPECT_EQ(shown.top, formRect.top - border.FormOffsetY());
    const TBitmap& image = *Provider(form).SkinData().CacheBitmap;
    EXPECT_EQ(platform::RectWidth(shown), image.Width());
    EXPECT_EQ(platform::RectHeight(shown), image.Height());
    // The form's own window shows only its client area.
    platform::RECT box{};
    ASSERT_NE(platform::GetWindowRgnBox(form.Handle(), &box), 0);
    platform::POINT client{0, 0};
    platform::ClientToScreen(form.Handle(), &client);
    EXPECT_EQ(box.left + formRect.left, client.x);
    EXPECT_EQ(box.top + formRect.top, client.y);
    EXPECT_EQ(platform::RectWidth(box), form.ClientWidth());
    // Opaque over the form, see-through at the shadow's outer corner.
    const auto pixels = platform::testing::WindowPixels(layered);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->Get(shadow.Left + 2, shadow.Top + 2) >> 24, 255u);
    EXPECT_LT(pixels->Get(0, 0) >> 24, 255u);
}

// Form data read into a shown form's provider: what it read takes effect
// once the reading is over, though its setters wait while it reads.
TEST_F(BorderWindow, FormDataThatForbidsTheFrameTakesItAwayOnceRead) {
    TForm& stored = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Данные");
    lastProvider->SetAllowExtBorders(false);
    TMemoryStream data;
    data.WriteComponent(lastProvider);
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    const platform::HWND layered = Border(form).LayeredWindow();
    ASSERT_TRUE(platform::IsWindowVisible(layered));
    data.SetPosition(0);
    data.ReadComponent(&Provider(form));
    EXPECT_FALSE(Provider(form).AllowExtBorders());
    EXPECT_FALSE(Provider(form).IsLoading());
    EXPECT_EQ(Provider(form).BorderWindow(), nullptr);
    Settle();

    EXPECT_FALSE(platform::IsWindowVisible(layered)) << "no shadow round the form";
    EXPECT_NE(&stored, &form);
}

// The skin's shadow lies round the form on the border window:
// partly see-through in the middle of each margin.
TEST_F(BorderWindow, TheImageCarriesTheSkinsShadowRoundTheForm) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    const TRect shadow = border.ShadowSize();
    const auto pixels = platform::testing::WindowPixels(border.LayeredWindow());
    ASSERT_NE(pixels, nullptr);
    const int w = static_cast<int>(pixels->Width()), h = static_cast<int>(pixels->Height());
    const struct {
        const char* side;
        int x, y;
    } margins[] = {{"left", shadow.Left / 2, h / 2},
                   {"right", w - 1 - shadow.Right / 2, h / 2},
                   {"bottom", w / 2, h - 1 - shadow.Bottom / 2}};
    for (const auto& m : margins) {
        const std::uint32_t alpha = pixels->Get(m.x, m.y) >> 24;
        EXPECT_GT(alpha, 0u) << m.side;
        EXPECT_LT(alpha, 255u) << m.side;
    }
}

// The border window keeps the manager's shadow picture for the look the
// image was built in.
TEST_F(BorderWindow, TheBorderWindowKeepsTheShadowPictureOfTheFormsLook) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    const TSkShadowTemplates& shadows = manager.ShadowTemplates();
    ASSERT_NE(shadows.Active, nullptr);
    ASSERT_TRUE(Provider(form).ActiveLook);
    EXPECT_EQ(border.ShadowImage, shadows.Active.get());
    platform::SendMessage(form.Handle(), platform::WM_NCACTIVATE, 0, 0);
    Settle();
    ASSERT_FALSE(Provider(form).ActiveLook);
    EXPECT_EQ(border.ShadowImage, shadows.Inactive.get());
}

// The layered window shows the image's alpha as it is: the caption's and
// the added title's ink stay as opaque as the title they are written on,
// not see-through over whatever lies behind the frame.
TEST_F(BorderWindow, TheCaptionsInkIsAsOpaqueAsTheTitleUnderIt) {
    const struct {
        const char *caption, *added;
    } cases[] = {{"Тень над окном", ""}, {"", "Добавка"}, {"Тень", "Добавка"}};
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "");
    TSkinProvider& provider = Provider(form);
    TBitmap plain;
    plain.Assign(provider.SkinData().CacheBitmap.get());
    const auto alpha = [](const TBitmap& bitmap, int x, int y) {
        return static_cast<const std::uint32_t*>(const_cast<TBitmap&>(bitmap).ScanLine(y))[x] >> 24;
    };
    for (const auto& c : cases) {
        form.SetCaption(c.caption);
        provider.AddedTitle().SetText(c.added);
        Settle();
        const TBitmap& written = *provider.SkinData().CacheBitmap;
        ASSERT_EQ(written.Width(), plain.Width());
        int ink = 0, seeThrough = 0;
        for (int y = 0; y < provider.TitleBottom; ++y)
            for (int x = 0; x < plain.Width(); ++x) {
                if (Rgb(written, x, y) == Rgb(plain, x, y)) continue;
                ++ink;
                if (alpha(written, x, y) != alpha(plain, x, y)) ++seeThrough;
            }
        EXPECT_GT(ink, 0) << c.caption << c.added << ": written";
        EXPECT_EQ(seeThrough, 0) << c.caption << c.added << ": of " << ink << " ink pixels";
    }
}

// Codes at points of the layered window, with the sizing border starting at
// the shadow margins (the skin's align offset is 0).
TEST_F(BorderWindow, HitCodesOverFrameTitleAndShadow) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    TSkinProvider& provider = Provider(form);
    const TRect s = border.ShadowSize();
    const platform::RECT r = RectOf(border.LayeredWindow());
    const int w = platform::RectWidth(r), h = platform::RectHeight(r);
    auto centre = [](const TRect& rect) { return TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2}; };
    struct Case {
        const char* what;
        TPoint at;
        int code;
    } cases[] = {
        {"shadow corner", {0, 0}, -1},
        {"shadow below", {w / 2, h - 1}, -1},
        {"left band", {s.Left + 1, h / 2}, platform::HTLEFT},
        {"right band", {w - s.Right - 1, h / 2}, platform::HTRIGHT},
        {"top band", {w / 2, s.Top + 2}, platform::HTTOP},
        {"bottom band", {w / 2, h - s.Bottom - 1}, platform::HTBOTTOM},
        {"top left", {s.Left, s.Top}, platform::HTTOPLEFT},
        {"bottom right", {w - s.Right - 1, h - s.Bottom - 1}, platform::HTBOTTOMRIGHT},
        {"title", {w / 2, provider.TitleCenterY}, platform::HTCAPTION},
        {"close button", centre(provider.CloseButton.Rect), platform::HTCLOSE},
        {"maximize button", centre(provider.MaxButton.Rect), platform::HTMAXBUTTON},
        {"minimize button", centre(provider.MinButton.Rect), platform::HTMINBUTTON},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(border.BorderHitTest(OnScreen(border, c.at)), c.code) << c.what;
        const platform::POINT screen = OnScreen(border, c.at);
        const LRESULT answer = platform::SendMessage(border.LayeredWindow(), platform::WM_NCHITTEST, 0,
                                                     platform::MakePointParam(screen.x, screen.y));
        // The window takes the mouse wherever it is not shadow.
        EXPECT_EQ(answer == platform::HTOBJECT, c.code != -1) << c.what;
    }
    // The form asks its border window for what lies over its title.
    const platform::POINT close = OnScreen(border, centre(provider.CloseButton.Rect));
    EXPECT_EQ(platform::SendMessage(form.Handle(), platform::WM_NCHITTEST, 0, platform::MakePointParam(close.x, close.y)),
              platform::HTCLOSE);
}

// The shadow lets the mouse through only while the skin manager is active
// (a manager switched off while loading keeps the border window a moment).
TEST_F(BorderWindow, TheShadowLetsTheMouseThroughOnlyUnderAnActiveManager) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    const platform::POINT corner = OnScreen(border, {0, 0});
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        manager.SetComponentStateItem(TComponentStateItem::csLoading, true);
        manager.SetActive(active);
        manager.SetComponentStateItem(TComponentStateItem::csLoading, false);
        ASSERT_NE(border.LayeredWindow(), nullptr);
        const LRESULT answer = platform::SendMessage(border.LayeredWindow(), platform::WM_NCHITTEST, 0,
                                                     platform::MakePointParam(corner.x, corner.y));
        EXPECT_EQ(answer == platform::HTOBJECT, !active);
    }
    manager.SetActive(true);
}

// A mouse move over the shadow cuts the pixel under it out of the border
// window's region, so that the next mouse message there reaches the window
// below; a modal form's shadow keeps its region (the windows below are
// disabled), and both rebuild the region at the next mouse message.
TEST_F(BorderWindow, AMoveOverTheShadowLetsThePixelThroughExceptForAModalForm) {
    constexpr platform::UINT kStep = platform::WM_USER + 0x157;
    for (const bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
        bool cut = true, pending = false, ran = false;
        const auto moveOverShadow = [&] {
            TxBorderFormWindow& border = Border(form);
            const platform::HWND layered = border.LayeredWindow();
            ASSERT_NE(layered, nullptr);
            const TPoint corner{1, 1};
            const platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
            const auto inRegion = [&] {
                return platform::GetWindowRgn(layered, region) == platform::ERROR ||
                       platform::PtInRegion(region, corner.X, corner.Y);
            };
            ASSERT_TRUE(inRegion());
            platform::SendMessage(layered, platform::WM_MOUSEMOVE, 0, platform::MakePointParam(corner.X, corner.Y));
            cut = !inRegion();
            pending = border.RegionPending;
            platform::DeleteObject(region);
            ran = true;
        };
        if (modal) {
            form.HandleNeeded();
            auto inner = form.WindowProc;
            form.WindowProc = [&, inner](TMessage& m) {
                if (m.Msg != kStep) return inner(m);
                moveOverShadow();
                form.ModalResult = mrOk;
            };
            platform::PostMessage(form.Handle(), kStep, 0, 0);
            form.ShowModal();
            form.WindowProc = inner;
        } else {
            form.Show();
            Settle();
            moveOverShadow();
        }
        ASSERT_TRUE(ran);
        EXPECT_EQ(cut, !modal);
        EXPECT_TRUE(pending);
    }
}

// Sized smaller (by 40 by 30), the border window's region leaves the form
// its client area at the new size; a form at its minimum size keeps its
// client area, which it cannot get smaller than, and a client area last
// seen smaller than it is now is left at that size.
TEST_F(BorderWindow, TheRegionForANewSizeFollowsItDownToTheFormsMinimum) {
    const struct {
        const char* name;
        bool atMinimum;
        int lastSmallerX, lastSmallerY;  // the last client size, less than now
        int cutX, cutY;                  // what the client area loses
    } cases[] = {{"no minimum", false, 0, 0, 40, 30},
                 {"at its minimum", true, 0, 0, 0, 0},
                 {"last seen smaller", false, 60, 50, 60, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
        if (c.atMinimum) {
            form.Constraints()->MinWidth = form.Width();
            form.Constraints()->MinHeight = form.Height();
        }
        TSkinProvider& provider = Provider(form);
        TxBorderFormWindow& border = Border(form);
        provider.PrevClientRect =
            TRect(0, 0, form.ClientWidth() - c.lastSmallerX, form.ClientHeight() - c.lastSmallerY);
        const int left = provider.ClientOffsetX(), top = provider.ClientOffsetY();
        const int right = left + form.ClientWidth() - c.cutX, bottom = top + form.ClientHeight() - c.cutY;
        const platform::HRGN region = border.MakeRegion(form.Width() - 40, form.Height() - 30);
        ASSERT_NE(region, nullptr);
        // The form's own up to the client area's edges, the border window's past them.
        EXPECT_FALSE(platform::PtInRegion(region, right - 1, (top + bottom) / 2));
        EXPECT_FALSE(platform::PtInRegion(region, (left + right) / 2, bottom - 1));
        EXPECT_TRUE(platform::PtInRegion(region, right, (top + bottom) / 2));
        EXPECT_TRUE(platform::PtInRegion(region, (left + right) / 2, bottom));
        platform::DeleteObject(region);
    }
}

// Over the size grip the form answers the bottom-right corner, so that a
// press there sizes the form; just outside the grip it is client.
TEST_F(BorderWindow, TheSizeGripSizesTheForm) {
    TForm& form = ShownFormWithSizeGrip();
    TxBorderFormWindow& border = Border(form);
    TSkinProvider& provider = Provider(form);
    ASSERT_TRUE(provider.GripVisible());
    const TSkMaskData& grip = GlobalMask("GRIPIMAGE");
    const TPoint corner = provider.GripPosition(manager.Skin().StdIndexes.GlobalMask("GRIPIMAGE"));
    const auto hit = [&](TPoint inImage) {
        const platform::POINT at = OnScreen(border, inImage);
        return platform::SendMessage(form.Handle(), platform::WM_NCHITTEST, 0, platform::MakePointParam(at.x, at.y));
    };
    const TPoint inside{corner.X + MaskFrameWidth(grip) / 2, corner.Y + MaskFrameHeight(grip) / 2};
    ASSERT_EQ(platform::WindowFromPoint(OnScreen(border, inside)), form.Handle());
    EXPECT_EQ(hit(inside), platform::HTBOTTOMRIGHT);
    EXPECT_EQ(hit({corner.X - 2, corner.Y - 2}), platform::HTCLIENT);
}

// A paint of the form brings back a border window that lost its window or
// was hidden.
TEST_F(BorderWindow, APaintBringsTheBorderWindowBack) {
    const struct {
        const char* what;
        std::function<void(TxBorderFormWindow&)> lose;
    } cases[] = {
        {"hidden", [](TxBorderFormWindow& b) { platform::ShowWindow(b.LayeredWindow(), platform::SW_HIDE); }},
        {"freed", [](TxBorderFormWindow& b) { b.FreeLayeredWindow(); }},
    };
    for (const auto& c : cases) {
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
        TxBorderFormWindow& border = Border(form);
        c.lose(border);
        Settle();
        ASSERT_TRUE(!border.LayeredWindow() || !platform::IsWindowVisible(border.LayeredWindow())) << c.what;
        platform::RedrawWindow(form.Handle(), nullptr, nullptr, platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
        Settle();
        ASSERT_NE(border.LayeredWindow(), nullptr) << c.what;
        EXPECT_TRUE(platform::IsWindowVisible(border.LayeredWindow())) << c.what;
    }
}

// The provider's OnExtHitTest is asked first with the screen point; what it
// answers stands, and where it answers 0 the border window answers itself.
TEST_F(BorderWindow, OnExtHitTestIsAskedFirstAndItsAnswerStands) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    TSkinProvider& provider = Provider(form);
    const TRect close = provider.CloseButton.Rect;
    const platform::POINT onClose = OnScreen(border, {(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2});
    const platform::POINT onTitle = OnScreen(border, {border.ShadowSize().Left + 60, provider.TitleCenterY});
    std::vector<platform::POINT> asked;
    provider.OnExtHitTest = [&](TWMNCHitTest& message) {
        EXPECT_EQ(message.Result, 0);
        asked.push_back({message.XPos, message.YPos});
        // The close button is taken over as part of the caption.
        if (message.XPos == onClose.x && message.YPos == onClose.y) message.Result = platform::HTCAPTION;
    };
    EXPECT_EQ(border.BorderHitTest(onClose), platform::HTCAPTION);
    EXPECT_EQ(border.BorderHitTest(onTitle), platform::HTCAPTION);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].x, onClose.x);
    EXPECT_EQ(asked[0].y, onClose.y);
    EXPECT_EQ(asked[1].x, onTitle.x);
    provider.OnExtHitTest = nullptr;
    EXPECT_EQ(border.BorderHitTest(onClose), platform::HTCLOSE);
}

TEST_F(BorderWindow, FollowsItsFormAsItMovesSizesHidesAndShows) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    struct Step {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"moved", [&] { form.SetBounds(200, 150, 320, 200); }},
        {"grown", [&] { form.SetBounds(200, 150, 420, 300); }},
        {"shrunk", [&] { form.SetBounds(100, 90, 260, 160); }},
    };
    for (const Step& step : steps) {
        step.act();
        Settle();
        const platform::RECT formRect = RectOf(form.Handle()), shown = RectOf(border.LayeredWindow());
        EXPECT_EQ(shown.left, formRect.left - border.FormOffsetX()) << step.what;
        EXPECT_EQ(shown.top, formRect.top - border.FormOffsetY()) << step.what;
        EXPECT_EQ(platform::RectWidth(shown), Provider(form).FormImageWidth()) << step.what;
        EXPECT_EQ(platform::RectHeight(shown), Provider(form).FormImageHeight()) << step.what;
    }
    form.Hide();
    Settle();
    EXPECT_TRUE(Provider(form).BorderWindow() == nullptr || Provider(form).BorderWindow()->LayeredWindow() == nullptr ||
                !platform::IsWindowVisible(Provider(form).BorderWindow()->LayeredWindow()));
    form.Show();
    Settle();
    ASSERT_NE(Provider(form).BorderWindow(), nullptr);
    ASSERT_NE(Provider(form).BorderWindow()->LayeredWindow(), nullptr);
    EXPECT_TRUE(platform::IsWindowVisible(Provider(form).BorderWindow()->LayeredWindow()));
}

// A click on the close button drawn by the border window closes the form;
// a drag of its title moves the form, and the border window comes along.
TEST_F(BorderWindow, PressesOnTheBorderWindowWorkTheForm) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TSkinProvider& provider = Provider(form);
    const platform::RECT before = RectOf(form.Handle());
    const platform::POINT title = OnScreen(Border(form), {provider.FormImageWidth() / 2, provider.TitleCenterY});
    platform::testing::MoveMouse(title.x, title.y);
    platform::testing::PressMouse(0);
    platform::testing::MoveMouse(title.x + 30, title.y + 20);
    platform::testing::ReleaseMouse(0);
    Settle();
    const platform::RECT after = RectOf(form.Handle());
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 20);
    EXPECT_EQ(RectOf(Border(form).LayeredWindow()).left, after.left - Border(form).FormOffsetX());

    const TRect& close = provider.CloseButton.Rect;
    const platform::POINT at = OnScreen(Border(form), {(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2});
    platform::testing::Click(at.x, at.y);
    Settle();
    EXPECT_FALSE(form.Visible());
}

// A double click on a side border stretches the form across the usable
// area that way; another one gives back its left and width (or top and
// height).
TEST_F(BorderWindow, DoubleClickOnASideBorderStretchesAndGivesBack) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    const TRect before = form.BoundsRect();
    const platform::RECT work = platform::WorkArea();
    const TRect s = border.ShadowSize();
    auto doubleClick = [&](TPoint at) {
        const platform::POINT screen = OnScreen(border, at);
        const int code = border.BorderHitTest(screen);
        platform::SendMessage(border.LayeredWindow(), platform::WM_NCLBUTTONDBLCLK, static_cast<platform::WPARAM>(code),
                              platform::MakePointParam(screen.x, screen.y));
        Settle();
    };
    const platform::RECT r = RectOf(border.LayeredWindow());
    doubleClick({s.Left + 1, platform::RectHeight(r) / 2});
    const int delta = ExtBorderDelta(&border);
    EXPECT_EQ(form.Left(), work.left + delta);
    EXPECT_EQ(form.Width(), platform::RectWidth(work) - 2 * delta);
    EXPECT_EQ(form.Top(), before.Top);
    EXPECT_EQ(form.Height(), before.Height());
    const platform::RECT wide = RectOf(border.LayeredWindow());
    doubleClick({platform::RectWidth(wide) - s.Right - 1, platform::RectHeight(wide) / 2});
    EXPECT_EQ(form.BoundsRect(), before);

    doubleClick({platform::RectWidth(r) / 2, platform::RectHeight(r) - s.Bottom - 1});
    EXPECT_EQ(form.Top(), work.top + ExtTitleDelta(&border));
    EXPECT_EQ(form.Height(), platform::RectHeight(work) - ExtTitleDelta(&border) - delta);
    EXPECT_EQ(form.Left(), before.Left);
    const platform::RECT tall = RectOf(border.LayeredWindow());
    doubleClick({platform::RectWidth(tall) / 2, platform::RectHeight(tall) - s.Bottom - 1});
    EXPECT_EQ(form.BoundsRect(), before);
}

// A move ends a stretch: the next double click on that border stretches
// the form again rather than giving back the bounds from before.
TEST_F(BorderWindow, AMovedStretchedFormIsStretchedAgainByTheNextDoubleClick) {
    struct Case {
        const char* what;
        bool horizontal;
    };
    for (const Case c : {Case{"left and right", true}, Case{"top and bottom", false}}) {
        SCOPED_TRACE(c.what);
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
        TxBorderFormWindow& border = Border(form);
        TSkinProvider& provider = Provider(form);
        const platform::RECT work = platform::WorkArea();
        const TRect s = border.ShadowSize();
        const auto doubleClickSide = [&] {
            const platform::RECT r = RectOf(border.LayeredWindow());
            const TPoint at = c.horizontal ? TPoint{s.Left + 1, platform::RectHeight(r) / 2}
                                           : TPoint{platform::RectWidth(r) / 2, platform::RectHeight(r) - s.Bottom - 1};
            const platform::POINT screen = OnScreen(border, at);
            platform::SendMessage(border.LayeredWindow(), platform::WM_NCLBUTTONDBLCLK,
                                  static_cast<platform::WPARAM>(border.BorderHitTest(screen)),
                                  platform::MakePointParam(screen.x, screen.y));
            Settle();
        };
        const std::uint32_t flag = c.horizontal ? form_flags::kStretchedHorizontally : form_flags::kStretchedVertically;
        doubleClickSide();
        ASSERT_NE(provider.FormFlags & flag, 0u);
        form.SetBounds(form.Left() + 30, form.Top() + 20, form.Width(), form.Height());
        Settle();
        EXPECT_EQ(provider.FormFlags & flag, 0u) << "the move ended the stretch";
        doubleClickSide();
        EXPECT_NE(provider.FormFlags & flag, 0u);
        const int delta = ExtBorderDelta(&border);
        if (c.horizontal) {
            EXPECT_EQ(form.Left(), work.left + delta);
            EXPECT_EQ(form.Width(), platform::RectWidth(work) - 2 * delta);
        } else {
            EXPECT_EQ(form.Top(), work.top + ExtTitleDelta(&border));
            EXPECT_EQ(form.Height(), platform::RectHeight(work) - ExtTitleDelta(&border) - delta);
        }
        form.Hide();
        Settle();
    }
}

// A stretched form's title buttons take no glows: their new looks are
// painted straight on, and show where the title is drawn, on the border
// window (the form's own window shows only its client area).
TEST_F(BorderWindow, AButtonPaintedStraightOnShowsOnTheFrame) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    TSkinProvider& provider = Provider(form);
    const platform::RECT r = RectOf(border.LayeredWindow());
    const platform::POINT bottom =
        OnScreen(border, {platform::RectWidth(r) / 2, platform::RectHeight(r) - border.ShadowSize().Bottom - 1});
    platform::SendMessage(border.LayeredWindow(), platform::WM_NCLBUTTONDBLCLK,
                          static_cast<platform::WPARAM>(border.BorderHitTest(bottom)),
                          platform::MakePointParam(bottom.x, bottom.y));
    Settle();
    ASSERT_NE(provider.FormFlags & form_flags::kStretchedVertically, 0u);
    const TRect close = provider.CloseButton.Rect;
    // The button as the screen shows it, and as the form image holds it.
    const auto shown = [&] {
        const platform::POINT at = OnScreen(border, close.TopLeft());
        const auto screen = platform::ReadBackScreen({at.x, at.y, at.x + close.Width(), at.y + close.Height()});
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < close.Height(); ++y)
            for (int x = 0; x < close.Width(); ++x) pixels.push_back(screen->Get(x, y) & 0xFFFFFFu);
        return pixels;
    };
    const auto inImage = [&] {
        std::vector<std::uint32_t> pixels;
        for (int y = close.Top; y < close.Bottom; ++y)
            for (int x = close.Left; x < close.Right; ++x)
                pixels.push_back(Rgb(*provider.SkinData().CacheBitmap, x, y));
        return pixels;
    };
    const auto normal = shown();
    const platform::POINT onClose = OnScreen(border, {(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2});
    platform::testing::MoveMouse(onClose.x, onClose.y);
    Settle();
    ASSERT_EQ(provider.CloseButton.State, kStateHot);
    ASSERT_EQ(provider.CloseButton.Animation, nullptr) << "no glow";
    const auto hot = shown();
    EXPECT_NE(hot, normal) << "the hot look shows";
    EXPECT_EQ(hot, inImage());
    const platform::POINT inside = OnScreen(border, {provider.ClientOffsetX() + 40, provider.ClientOffsetY() + 40});
    platform::testing::MoveMouse(inside.x, inside.y);
    Settle();
    ASSERT_EQ(provider.CloseButton.State, kStateNormal);
    EXPECT_EQ(shown(), normal) << "normal again";

    // Hot again, and the flag ends without a repaint of the frame: the
    // button's glows take over, and the hot look painted on goes as it
    // goes back to normal.
    platform::testing::MoveMouse(onClose.x, onClose.y);
    Settle();
    ASSERT_EQ(shown(), hot);
    provider.FormFlags = 0;
    platform::testing::MoveMouse(inside.x, inside.y);
    Settle();
    ASSERT_EQ(provider.CloseButton.State, kStateNormal);
    EXPECT_EQ(shown(), normal) << "the frame under the glow";
}

// Painted straight on, a hot close button whose skin gives it a glow has
// that glow around it, on top of the frame, until it goes back to normal.
TEST_F(BorderWindow, AButtonPaintedStraightOnGlowsWhereTheSkinGivesItAGlow) {
    constexpr int kMargin = 1, kBorder = 4;  // the glow stands 3 px out of the button
    UseEditedInternalSkin(manager, [](const std::string& options) {
        std::string edited = WithSkinValue(options, "GLOBALINFO", "BICONCLOSEGLOW", "1");
        edited = WithSkinValue(edited, "GLOBALINFO", "BICONCLOSEGLOWMARGIN", std::to_string(kMargin));
        // A 16 x 16 picture with borders of 4.
        return WithSkinValue(edited, "GLOBALINFO", "BICONCLOSEGLOW0",
                             "^0000^0124^0016^0140^0004^0004^0004^0004^1^0^0^0");
    });
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    TSkinProvider& provider = Provider(form);
    provider.FormFlags |= form_flags::kStretchedVertically;
    const TRect close = provider.CloseButton.Rect;
    const platform::POINT onClose = OnScreen(border, {(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2});
    platform::testing::MoveMouse(onClose.x, onClose.y);
    Settle();
    ASSERT_EQ(provider.CloseButton.State, kStateHot);
    ASSERT_EQ(provider.CloseButton.Animation, nullptr) << "no fade";
    ASSERT_GE(provider.CloseButton.GlowIndex, 0);
    const TxGlowEffect& glow = *GlowEffects().at(static_cast<std::size_t>(provider.CloseButton.GlowIndex));
    ASSERT_NE(glow.GlowForm(), nullptr);
    const platform::HWND glowWindow = glow.GlowForm()->Handle();
    EXPECT_TRUE(platform::IsWindowVisible(glowWindow));
    const platform::POINT at = OnScreen(border, close.TopLeft());
    constexpr int kOut = kBorder - kMargin;
    EXPECT_EQ(TRect(RectOf(glowWindow)),
              TRect(at.x - kOut, at.y - kOut, at.x + close.Width() + kOut, at.y + close.Height() + kOut));
    EXPECT_EQ(platform::GetWindow(glowWindow, platform::GW_HWNDNEXT), border.LayeredWindow())
        << "right above the frame";

    const platform::POINT inside = OnScreen(border, {provider.ClientOffsetX() + 40, provider.ClientOffsetY() + 40});
    platform::testing::MoveMouse(inside.x, inside.y);
    Settle();
    EXPECT_EQ(provider.CloseButton.GlowIndex, -1);
    EXPECT_FALSE(platform::IsWindow(glowWindow) && platform::IsWindowVisible(glowWindow));
    // A move takes it away too.
    platform::testing::MoveMouse(onClose.x, onClose.y);
    Settle();
    ASSERT_GE(provider.CloseButton.GlowIndex, 0);
    form.SetBounds(form.Left() + 10, form.Top(), form.Width(), form.Height());
    Settle();
    EXPECT_EQ(provider.CloseButton.GlowIndex, -1);
    provider.FormFlags = 0;
    platform::testing::MoveMouse(0, 0);
    Settle();
}

// The glow of a title button drawn on the border window fades in and,
// when the mouse leaves for the client area, fades out step by step. It
// lies right above the border window, which shows the title, and so under
// the form's own window, which shows only its client area: the glow never
// covers the client's edge.
TEST_F(BorderWindow, AButtonsGlowFadesOutWhenTheMouseLeavesForTheClientArea) {
    platform::testing::VirtualClockScope clock;
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    TSkinProvider& provider = Provider(form);
    const TRect close = provider.CloseButton.Rect;
    const platform::POINT onClose = OnScreen(border, {(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2});
    platform::testing::MoveMouse(onClose.x, onClose.y);
    Settle();
    TxSBAnimation* glow = provider.CloseButton.Animation;
    ASSERT_NE(glow, nullptr);
    for (int i = 0; i < TxSBAnimation::kHotSteps; ++i) {
        ASSERT_NE(glow->GlowWindow(), nullptr);
        const platform::HWND glowWindow = glow->GlowWindow()->Handle();
        EXPECT_EQ(platform::GetWindow(glowWindow, platform::GW_HWNDNEXT), border.LayeredWindow()) << "step " << i;
        EXPECT_EQ(platform::GetWindow(glowWindow, platform::GW_HWNDPREV), form.Handle()) << "step " << i;
        platform::testing::AdvanceClock(TxSBAnimation::kIntervalMs);
        Settle();
    }
    ASSERT_EQ(glow->ShownAlpha(), 255);
    const platform::POINT inside = OnScreen(border, {provider.ClientOffsetX() + 40, provider.ClientOffsetY() + 40});
    platform::testing::MoveMouse(inside.x, inside.y);
    Settle();
    ASSERT_EQ(provider.CloseButton.State, kStateNormal);
    ASSERT_EQ(provider.CloseButton.Animation, glow) << "the glow is still there";
    platform::testing::AdvanceClock(TxSBAnimation::kIntervalMs);
    Settle();
    ASSERT_EQ(provider.CloseButton.Animation, glow);
    EXPECT_NE(glow->GlowWindow(), nullptr);
    EXPECT_EQ(glow->ShownAlpha(), 225) << "its first step out";
    platform::testing::MoveMouse(0, 0);
    Settle();
}

// Dragged by its title with the translucent move, the frame snaps to the
// usable area's edges as the form itself would (the form's edges lie inside
// the shadow), and remembers where it went; without that move it goes
// where it is put.
TEST_F(BorderWindow, ABlendedMoveSnapsTheFrameToTheWorkAreaAndRemembersWhereItWent) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    TSkinProvider& provider = Provider(form);
    provider.ScreenSnap = true;
    const platform::HWND layered = border.LayeredWindow();
    const platform::RECT work = platform::WorkArea();
    const TRect s = border.ShadowSize();
    const int align = manager.SkinData().AlignOffset;
    const platform::RECT r = RectOf(layered);
    const int w = platform::RectWidth(r), h = platform::RectHeight(r);
    // The window's position at which the form's edge lies on the area's edge.
    const int onLeft = work.left - s.Left + align, onTop = work.top - s.Top + align;
    const int onRight = work.right - (w - s.Right + align), onBottom = work.bottom - (h - s.Bottom + align);
    auto moveTo = [&](int x, int y) {
        platform::SetWindowPos(layered, nullptr, x, y, 0, 0,
                               platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
        const platform::RECT at = RectOf(layered);
        return platform::POINT{at.left, at.top};
    };
    platform::POINT at = moveTo(onLeft + 4, onTop + 100);
    EXPECT_EQ(at.x, onLeft + 4) << "no blended move: no snap";
    provider.FormFlags |= form_flags::kMovingBlend;
    struct Case {
        const char* what;
        platform::POINT to, expected;
    } cases[] = {
        {"near the left", {onLeft + 4, onTop + 100}, {onLeft, onTop + 100}},
        {"near the top", {onLeft + 60, onTop - 5}, {onLeft + 60, onTop}},
        {"near the right", {onRight - 7, onTop + 90}, {onRight, onTop + 90}},
        {"near the bottom", {onLeft + 50, onBottom + 3}, {onLeft + 50, onBottom}},
        {"far from every edge", {onLeft + 40, onTop + 40}, {onLeft + 40, onTop + 40}},
    };
    for (const Case& c : cases) {
        at = moveTo(c.to.x, c.to.y);
        EXPECT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_EQ(at.y, c.expected.y) << c.what;
        EXPECT_EQ(border.LastMovePos.x, c.expected.x) << c.what;
        EXPECT_EQ(border.LastMovePos.y, c.expected.y) << c.what;
    }
    provider.FormFlags &= ~form_flags::kMovingBlend;
}

// Moving the frame window takes the title buttons' glows away (they stood
// over the old place), and a stay-on-top form keeps its frame right behind
// it whatever raised the frame.
TEST_F(BorderWindow, AMovedFrameDropsTheGlowsAndAStayOnTopFormKeepsItBehind) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    form.SetFormStyle(TFormStyle::fsStayOnTop);
    form.Show();
    Settle();
    TxBorderFormWindow& border = Border(form);
    TSkinProvider& provider = Provider(form);
    const TRect& close = provider.CloseButton.Rect;
    const platform::POINT at = OnScreen(border, {(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2});
    platform::testing::MoveMouse(at.x, at.y);
    Settle();
    ASSERT_NE(provider.CloseButton.Animation, nullptr) << "the close button glows";
    const platform::HWND layered = border.LayeredWindow();
    platform::SetWindowPos(layered, platform::HWND_TOP, 0, 0, 0, 0,
                           platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
    EXPECT_EQ(provider.CloseButton.Animation, nullptr);
    EXPECT_EQ(platform::GetWindow(form.Handle(), platform::GW_HWNDNEXT), layered) << "right behind its form";
}

// A plain form's frame stays where it was raised to (its form puts it back
// at its next change).
TEST_F(BorderWindow, APlainFormsFrameIsNotRestackedByItsOwnMove) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    const platform::HWND layered = Border(form).LayeredWindow();
    platform::SetWindowPos(layered, platform::HWND_TOP, 0, 0, 0, 0,
                           platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
    EXPECT_EQ(platform::GetWindow(layered, platform::GW_HWNDNEXT), form.Handle());
}

// The main form's frame hears that its owner hides (the desktop hides a
// closing owner's windows): with a hide animation to come, it keeps the
// whole form's picture, frozen, for the animation to take over; during a
// minimize flight or for any other form it does nothing.
TEST_F(BorderWindow, TheMainFormsFrameKeepsItsPictureWhenItsOwnerHides) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    ASSERT_EQ(Application->MainForm(), main);
    main->SetBorderStyle(TFormBorderStyle::bsSizeable);
    main->SetBounds(60, 50, 320, 200);
    main->SetCaption("Главное");
    new TSkinProvider(main);
    main->Show();
    Settle();
    TForm& other = ShownForm(TFormBorderStyle::bsSizeable, 300, 180, "Другое");
    TxFormHide& hide = *manager.AnimEffects().FormHide();
    hide.Time = 120;
    struct Case {
        const char* what;
        TForm* form;
        std::uint32_t flags;
        bool takes;
    } cases[] = {
        {"another form", &other, 0, false},
        {"main form in a minimize flight", main, form_flags::kMinimizeAnimation, false},
        {"main form", main, 0, true},
    };
    for (const Case& c : cases) {
        TSkinProvider& provider = Provider(*c.form);
        TxBorderFormWindow& border = Border(*c.form);
        provider.FormFlags = c.flags;
        const int cacheHeight = provider.SkinData().CacheBitmap->Height();
        platform::SendMessage(border.LayeredWindow(), platform::WM_SHOWWINDOW, 0, platform::SW_PARENTCLOSING);
        EXPECT_EQ((provider.FormFlags & form_flags::kHideSnapshot) != 0, c.takes) << c.what;
        EXPECT_EQ(border.Freeze, c.takes) << c.what;
        EXPECT_TRUE(platform::IsWindowVisible(border.LayeredWindow())) << c.what;
        EXPECT_EQ(provider.SkinData().CacheBitmap->Height(), cacheHeight) << c.what;
        if (c.takes) {
            // The picture shown holds the client area too (the form's own window did).
            const auto pixels = platform::testing::WindowPixels(border.LayeredWindow());
            ASSERT_NE(pixels, nullptr);
            const int x = provider.ClientOffsetX() + 20, y = provider.ClientOffsetY() + 20;
            EXPECT_EQ(pixels->Get(x, y) >> 24, 255u) << c.what;
            EXPECT_EQ(pixels->Get(x, y) & 0xFFFFFFu, Rgb(*provider.SkinData().CacheBitmap, x, y)) << c.what;
        }
        provider.FormFlags = 0;
        border.Freeze = false;
    }
    hide.Time = 0;
    delete main;
}

// A title-bar item's fade is placed by the border window, which shows the
// item where the form image has it.
TEST_F(BorderWindow, ATitleBarItemsFadeLiesOverTheItem) {
    TForm* shown = nullptr;
    TxTitleBarItem& item = FormWithItem(shown);
    TForm& form = *shown;
    form.Show();
    Settle();
    TxBorderFormWindow& border = Border(form);
    TSkinProvider& provider = Provider(form);
    provider.SetHotElement(kHitTitleItem, true);
    ASSERT_NE(item.Animation, nullptr);
    ASSERT_NE(item.Animation->LayerWindow, nullptr);
    const platform::POINT at = OnScreen(border, item.ItemRect.TopLeft());
    const platform::RECT fade = RectOf(item.Animation->LayerWindow->Handle());
    EXPECT_EQ(fade.left, at.x);
    EXPECT_EQ(fade.top, at.y);
    // Its mouse watch asks the same window.
    EXPECT_TRUE(item.ExternalForm && item.ExternalForm->Handle() == border.LayeredWindow());
}

// A double click on a title-bar item drawn by the frame presses the item
// again, as on the form's own title.
TEST_F(BorderWindow, ADoubleClickOnATitleBarItemPressesItAgain) {
    TForm* shown = nullptr;
    TxTitleBarItem& item = FormWithItem(shown);
    TForm& form = *shown;
    int downs = 0;
    item.OnMouseDown = [&downs](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    form.Show();
    Settle();
    TxBorderFormWindow& border = Border(form);
    TSkinProvider& provider = Provider(form);
    ASSERT_EQ(provider.TitleBar(), item.TitleBar());
    const TRect r = item.ItemRect;
    const platform::POINT origin = OnScreen(border, {0, 0});
    const TPoint formOrigin = provider.FormOrigin();
    const platform::POINT at{formOrigin.X + (r.Left + r.Right) / 2, formOrigin.Y + (r.Top + r.Bottom) / 2};
    ASSERT_EQ(origin.x, formOrigin.X);
    const int code = border.BorderHitTest(at);
    ASSERT_EQ(code, kHitTitleItem);
    platform::SendMessage(border.LayeredWindow(), platform::WM_NCLBUTTONDBLCLK, static_cast<platform::WPARAM>(code),
                          platform::MakePointParam(at.x, at.y));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(provider.HotElement, code);
    EXPECT_EQ(item.CurrentState(), kItemPressed);
    platform::SendMessage(border.LayeredWindow(), platform::WM_NCLBUTTONUP, 0, platform::MakePointParam(at.x, at.y));
    Settle();
}

// A double click on the title maximizes only what the system menu lets be
// maximized, as the form's own title does.
TEST_F(BorderWindow, ADoubleClickOnTheTitleMaximizesOnlyWhatMayBeMaximized) {
    struct Case {
        const char* what;
        TBorderIcons icons;
        bool maximized;
    } cases[] = {
        {"with a maximize button", TBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize}, true},
        {"without one", TBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize}, false},
    };
    for (const Case& c : cases) {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
        form.SetBorderIcons(c.icons);
        form.Show();
        Settle();
        TxBorderFormWindow& border = Border(form);
        const platform::POINT at = OnScreen(border, {border.ShadowSize().Left + 40, Provider(form).TitleCenterY});
        ASSERT_EQ(border.BorderHitTest(at), platform::HTCAPTION) << c.what;
        platform::SendMessage(border.LayeredWindow(), platform::WM_NCLBUTTONDBLCLK, platform::HTCAPTION,
                              platform::MakePointParam(at.x, at.y));
        Settle();
        EXPECT_EQ(platform::IsZoomed(form.Handle()) != 0, c.maximized) << c.what;
        form.Hide();
        Settle();
    }
}

// With the translucent move on, a drag of the frame's title drags the frame
// (showing the whole form) while the form waits invisible; at the drop the
// form goes to where the frame shows it, shows again and the frame is cut
// round it again.
TEST_F(BorderWindow, ABlendedMoveDragsTheFrameAndTheFormFollowsAtTheDrop) {
    const platform::testing::VirtualClockScope clock;
    TxBlendOnMoving& blend = *manager.AnimEffects().BlendOnMoving();
    blend.Active = true;
    blend.Time = 0;
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    TSkinProvider& provider = Provider(form);
    const platform::RECT before = RectOf(form.Handle());
    const platform::HWND layered = border.LayeredWindow();
    std::vector<std::string> seen;
    platform::RECT box{};
    // What the form's window and the frame are while the frame is dragged.
    auto saw = [&] {
        const auto style = platform::GetWindowLongPtr(form.Handle(), platform::GWL_EXSTYLE);
        platform::BYTE alpha = 255;
        platform::GetLayeredWindowAttributes(form.Handle(), nullptr, &alpha, nullptr);
        seen.push_back(std::string((style & platform::WS_EX_LAYERED) && alpha == 0 ? "form hidden" : "form shows") +
                       (provider.FormFlags & form_flags::kMovingBlend ? ", moving" : "") +
                       (platform::GetWindowRgnBox(layered, &box) == platform::ERROR ? ", frame whole" : ", frame cut"));
    };
    // Looked at as the frame moves.
    TForm* frame = border.LayeredForm();
    const auto frameProc = frame->WindowProc;
    frame->WindowProc = [&](TMessage& message) {
        if (message.Msg == platform::WM_MOVING) saw();
        frameProc(message);
    };
    const platform::POINT title = OnScreen(border, {provider.FormImageWidth() / 2, provider.TitleCenterY});
    platform::testing::MoveMouse(title.x, title.y);
    platform::testing::PressMouse(0);
    platform::testing::MoveMouse(title.x + 30, title.y + 20);
    platform::testing::ReleaseMouse(0);
    Settle();
    // The frame is let go a moment after the drop.
    platform::testing::AdvanceClock(20);
    Settle();
    frame->WindowProc = frameProc;
    const platform::RECT after = RectOf(form.Handle());
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 20);
    EXPECT_EQ(RectOf(layered).left, after.left - border.FormOffsetX());
    EXPECT_EQ(RectOf(layered).top, after.top - border.FormOffsetY());
    EXPECT_FALSE(provider.FormFlags & form_flags::kMovingBlend);
    EXPECT_EQ(provider.AnimationTimer(), nullptr);
    EXPECT_FALSE(platform::GetWindowLongPtr(form.Handle(), platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED);
    EXPECT_FALSE(border.Freeze);
    EXPECT_NE(platform::GetWindowRgnBox(layered, &box), platform::ERROR) << "the frame is cut round the form again";
    saw();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "form hidden, moving, frame whole");
    EXPECT_EQ(seen.back(), "form shows, frame cut");
    blend.Active = false;
}

// After the drop the form is told its place once more a moment later, when
// the desktop has caught up; under a compositor its menu line is painted
// again then too. Till then the frame keeps the picture of the drop.
TEST_F(BorderWindow, ABlendedMoveSettlesAPauseAfterTheDrop) {
    const platform::testing::VirtualClockScope clock;
    TxBlendOnMoving& blend = *manager.AnimEffects().BlendOnMoving();
    blend.Active = true;
    blend.Time = 0;
    TMainMenu menu(nullptr);
    auto* item = new TMenuItem(&menu);
    item->SetCaption("Файл");
    menu.Items()->Add(item);
    for (const bool compositor : {false, true}) {
        const platform::testing::CompositorAnswerScope desktop(compositor);
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
        form.SetMenu(&menu);
        form.Show();
        Settle();
        TxBorderFormWindow& border = Border(form);
        TSkinProvider& provider = Provider(form);
        int frames = 0, placesTold = 0;
        const auto formProc = form.WindowProc;
        form.WindowProc = [&](TMessage& message) {
            if (message.Msg == platform::WM_NCPAINT) ++frames;
            if (message.Msg == platform::WM_WINDOWPOSCHANGED) ++placesTold;
            formProc(message);
        };
        const platform::RECT r = RectOf(border.LayeredWindow());
        const platform::POINT title{r.left + provider.FormImageWidth() / 2, r.top + provider.TitleCenterY};
        platform::testing::MoveMouse(title.x, title.y);
        platform::testing::PressMouse(0);
        platform::testing::MoveMouse(title.x + 30, title.y + 20);
        platform::testing::ReleaseMouse(0);
        Settle();
        ASSERT_FALSE(provider.FormFlags & form_flags::kMovingBlend) << compositor;
        EXPECT_TRUE(border.Freeze) << compositor;
        frames = placesTold = 0;
        platform::testing::AdvanceClock(19);
        Settle();
        EXPECT_EQ(placesTold, 0) << compositor;
        platform::testing::AdvanceClock(1);
        Settle();
        EXPECT_EQ(placesTold, 1) << compositor;
        // Under a compositor the frame is painted again: a region the drop's
        // rebuild left to cut is cut by a first frame paint, which the
        // window's own repaint then follows.
        EXPECT_EQ(frames, compositor ? 2 : 0) << compositor;
        EXPECT_FALSE(border.Freeze) << compositor;
        form.WindowProc = formProc;
        form.SetMenu(nullptr);
    }
    blend.Active = false;
}

// With extended borders the minimize flight starts from the whole frame,
// shadow and all, as it stands: the frame itself flies, none stays behind,
// and it stands round the form again once the form is back.
TEST_F(BorderWindow, TheMinimizeFlightStartsFromTheWholeFrame) {
    const platform::testing::VirtualClockScope clock;
    manager.AnimEffects().Minimizing()->Active = true;
    manager.AnimEffects().Minimizing()->Time = 200;
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TSkinProvider& provider = Provider(form);
    const platform::HWND layered = Border(form).LayeredWindow();
    const platform::RECT frame = RectOf(layered);
    platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
    auto* timer = dynamic_cast<TxMinTimer*>(provider.AnimationTimer());
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->StartRect, TRect(frame));
    ASSERT_NE(timer->FormSnapshot, nullptr);
    EXPECT_EQ(timer->FormSnapshot->Width(), platform::RectWidth(frame));
    EXPECT_EQ(timer->FormSnapshot->Height(), platform::RectHeight(frame));
    platform::testing::AdvanceClock(kMinimizeFrameMs);
    Settle();
    const bool frameStaysBehind = platform::IsWindow(layered) && platform::IsWindowVisible(layered) &&
                                  TRect(RectOf(layered)) == TRect(frame) &&
                                  (!timer->FrameWindow || timer->FrameWindow->Handle() != layered);
    EXPECT_FALSE(frameStaysBehind) << "no frame is left where the form was";
    for (int i = 0; i < 20 && (provider.FormFlags & form_flags::kMinimizeAnimation); ++i) {
        platform::testing::AdvanceClock(kMinimizeFrameMs);
        Settle();
    }
    ASSERT_TRUE(platform::IsIconic(form.Handle()));
    platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0);
    for (int i = 0; i < 20 && provider.ShowAnimating; ++i) {
        platform::testing::AdvanceClock(kMinimizeFrameMs);
        Settle();
    }
    ASSERT_FALSE(platform::IsIconic(form.Handle()));
    const platform::HWND back = Border(form).LayeredWindow();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(platform::IsWindowVisible(back));
    EXPECT_EQ(TRect(RectOf(back)), TRect(frame)) << "round the form again";
    EXPECT_FALSE(Border(form).Freeze);
    manager.AnimEffects().Minimizing()->Active = false;
}

// With extended borders the show and hide animations run on the border
// window itself: its picture (shadow and wider frame included) stands
// where the frame shows, uncut while it fades, and is cut round the form
// again once the form shows.
TEST_F(BorderWindow, TheShowAndHideAnimationsRunOnTheBorderWindowWhereItStands) {
    const platform::testing::VirtualClockScope clock;
    TxFormShow& show = *manager.AnimEffects().FormShow();
    TxFormHide& hide = *manager.AnimEffects().FormHide();
    show.Time = 48;
    show.Mode = TxAnimType::atFading;
    hide.Time = 48;
    hide.Mode = TxAnimType::atFading;
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    std::vector<std::string> passes;
    const TAnimationPause oldPause = SetAnimationPause([&](unsigned) {
        TxBorderFormWindow& border = Border(form);
        const platform::HWND layered = border.LayeredWindow();
        const platform::RECT formRect = RectOf(form.Handle()), shown = RectOf(layered);
        platform::RECT box{};
        const bool placed = shown.left == formRect.left - border.FormOffsetX() &&
                            shown.top == formRect.top - border.FormOffsetY() &&
                            platform::RectWidth(shown) == Provider(form).FormImageWidth();
        passes.push_back(std::string(placed ? "placed" : "misplaced") +
                         (platform::GetWindowRgnBox(layered, &box) == platform::ERROR ? ", whole" : ", cut"));
    });
    form.Show();
    Settle();
    SetAnimationPause(oldPause);
    ASSERT_EQ(passes.size(), 5u);
    for (const std::string& pass : passes) EXPECT_EQ(pass, "placed, whole");
    TxBorderFormWindow& border = Border(form);
    const platform::HWND layered = border.LayeredWindow();
    platform::RECT box{};
    EXPECT_NE(platform::GetWindowRgnBox(layered, &box), platform::ERROR) << "cut round the form again";
    EXPECT_TRUE(platform::IsWindowVisible(layered));
    const platform::RECT frame = RectOf(layered);

    form.Hide();
    ASSERT_TRUE(HideTimer().Animating());
    TForm* cover = HideTimer().Cover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->Handle(), layered) << "the border window's own window fades";
    EXPECT_EQ(RectOf(cover->Handle()).left, frame.left);
    EXPECT_EQ(RectOf(cover->Handle()).top, frame.top);
    EXPECT_EQ(platform::GetWindowRgnBox(cover->Handle(), &box), platform::ERROR) << "uncut";
    for (int tick = 0; tick < 8 && HideTimer().Animating(); ++tick) {
        platform::testing::AdvanceClock(12);
        Settle();
    }
    EXPECT_FALSE(HideTimer().Animating());
    show.Time = 0;
    hide.Time = 0;
    form.Show();
    Settle();
    ASSERT_NE(Border(form).LayeredWindow(), nullptr) << "a new window next time";
    EXPECT_TRUE(platform::IsWindowVisible(Border(form).LayeredWindow()));
}

// Under the option that keeps maximized forms plain, a form maximized by
// command has no border window; restored, it has one again.
TEST_F(BorderWindow, AMaximizedFormHasNoBorderWindowWhenTheOptionSaysSo) {
    const bool kept = NoExtBordersWhenMaximized;
    NoExtBordersWhenMaximized = true;
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TSkinProvider& provider = Provider(form);
    ASSERT_NE(provider.BorderWindow(), nullptr);
    platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_MAXIMIZE, 0);
    Settle();
    ASSERT_TRUE(platform::IsZoomed(form.Handle()));
    EXPECT_FALSE(provider.ExtBordersAllowed());
    EXPECT_EQ(provider.BorderWindow(), nullptr);
    provider.UpdateExtBorders(true);
    EXPECT_EQ(provider.BorderWindow(), nullptr);
    platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0);
    Settle();
    EXPECT_TRUE(provider.ExtBordersAllowed());
    EXPECT_NE(provider.BorderWindow(), nullptr);
    NoExtBordersWhenMaximized = kept;
}

// The same option on the way back from the taskbar: a maximize while the
// flight waits there maximizes the form at once, so the border window goes
// then, not when the flight lands; it does not come back either.
TEST_F(BorderWindow, AMaximizeFlyingBackFromTheTaskbarLeavesNoBorderWindowUnderTheOption) {
    platform::testing::VirtualClockScope clock;
    const bool kept = NoExtBordersWhenMaximized;
    ScopeExit back([kept] { NoExtBordersWhenMaximized = kept; });
    NoExtBordersWhenMaximized = true;
    manager.AnimEffects().Minimizing()->Active = true;
    manager.AnimEffects().Minimizing()->Time = 200;
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TSkinProvider& provider = Provider(form);
    ASSERT_NE(provider.BorderWindow(), nullptr);
    const platform::HWND window = form.Handle();
    auto step = [] {
        platform::testing::AdvanceClock(kMinimizeFrameMs);
        Settle();
    };
    platform::SendMessage(window, platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0);
    for (int i = 0; i < 20 && (provider.FormFlags & form_flags::kMinimizeAnimation); ++i) step();
    ASSERT_TRUE(platform::IsIconic(window));

    platform::SendMessage(window, platform::WM_SYSCOMMAND, platform::SC_MAXIMIZE, 0);
    ASSERT_TRUE(provider.FormFlags & form_flags::kRestoreAnimation) << "the flight back runs";
    EXPECT_EQ(provider.BorderWindow(), nullptr) << "gone as the form is maximized";
    for (int i = 0; i < 20 && provider.ShowAnimating; ++i) {
        step();
        ASSERT_EQ(provider.BorderWindow(), nullptr) << "none on the way, step " << i;
    }
    ASSERT_FALSE(provider.ShowAnimating);
    EXPECT_TRUE(platform::IsZoomed(window));
    EXPECT_TRUE(platform::IsWindowVisible(window));
    EXPECT_EQ(provider.BorderWindow(), nullptr) << "and not back at the landing";
}

// While the show animation runs, the border window is left where it is:
// the animation shows the form's picture itself.
TEST_F(BorderWindow, TheBorderWindowWaitsWhileTheShowAnimationRuns) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TSkinProvider& provider = Provider(form);
    const platform::HWND layered = Border(form).LayeredWindow();
    const platform::RECT before = RectOf(layered);
    // As the show animation marks its form until its fade ends.
    provider.InShowAnimation = true;
    static_cast<TSkFormSkinState&>(provider).InAnimation = true;
    platform::SetWindowPos(form.Handle(), nullptr, form.Left() + 25, form.Top() + 15, 0, 0,
                           platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
    EXPECT_EQ(RectOf(layered).left, before.left);
    EXPECT_EQ(RectOf(layered).top, before.top);
    provider.InShowAnimation = false;
    static_cast<TSkFormSkinState&>(provider).InAnimation = false;
    Border(form).UpdateBorderWindow(false, 255);
    EXPECT_EQ(RectOf(layered).left, before.left + 25);
    EXPECT_EQ(RectOf(layered).top, before.top + 15);
}

// An update that comes while the form is being destroyed (a timer of its
// animations, a message on the way) takes the border window away instead.
TEST_F(BorderWindow, AFormBeingDestroyedLosesItsBorderWindowOnTheNextUpdate) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TSkinProvider& provider = Provider(form);
    const platform::HWND layered = Border(form).LayeredWindow();
    form.Destroying();
    Border(form).UpdateBorderWindow(true, 255);
    EXPECT_EQ(provider.BorderWindow(), nullptr);
    EXPECT_FALSE(platform::IsWindow(layered));
}

// Showing the border window with alpha 0 keeps its form from being drawn
// meanwhile: the form's WS_VISIBLE is off around the show, and back after.
TEST_F(BorderWindow, ShownWithAlphaZeroTheFormIsNotDrawnMeanwhile) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    for (const int alpha : {0, 255}) {
        const platform::HWND layered = border.LayeredWindow();
        platform::ShowWindow(layered, platform::SW_HIDE);
        TForm* layeredForm = border.LayeredForm();
        bool formVisibleAtShow = false;
        int shows = 0;
        auto inner = layeredForm->WindowProc;
        layeredForm->WindowProc = [&, inner](TMessage& m) {
            const auto* position = reinterpret_cast<const platform::WINDOWPOS*>(m.LParam);
            if (m.Msg == platform::WM_WINDOWPOSCHANGED && position && (position->flags & platform::SWP_SHOWWINDOW)) {
                ++shows;
                formVisibleAtShow = platform::IsWindowVisible(form.Handle());
            }
            inner(m);
        };
        border.UpdateBorderWindow(true, alpha);
        layeredForm->WindowProc = inner;
        ASSERT_EQ(shows, 1) << alpha;
        EXPECT_TRUE(platform::IsWindowVisible(layered)) << alpha;
        EXPECT_EQ(formVisibleAtShow, alpha != 0) << alpha;
        EXPECT_TRUE(platform::IsWindowVisible(form.Handle())) << alpha;
    }
}

// A release, and a right press, over the border window where it answers no
// hit code of its own still reach the form, with -1 for it to ask again.
TEST_F(BorderWindow, ReleasesAndRightPressesWithoutAHitCodeReachTheForm) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Тень");
    TxBorderFormWindow& border = Border(form);
    const TRect s = border.ShadowSize();
    const platform::RECT r = RectOf(border.LayeredWindow());
    // Inside the form, below its title and menu line: the form's own client.
    const platform::POINT inside = OnScreen(border, {platform::RectWidth(r) / 2, platform::RectHeight(r) - s.Bottom - 30});
    ASSERT_EQ(border.BorderHitTest(inside), -1);
    for (const platform::UINT msg : {platform::WM_NCLBUTTONUP, platform::WM_NCRBUTTONUP, platform::WM_NCRBUTTONDOWN}) {
        std::vector<platform::WPARAM> reached;
        auto inner = form.WindowProc;
        form.WindowProc = [&, inner](TMessage& m) {
            if (m.Msg == msg) reached.push_back(m.WParam);
            inner(m);
        };
        platform::SendMessage(border.LayeredWindow(), msg, platform::HTOBJECT,
                              platform::MakePointParam(inside.x, inside.y));
        form.WindowProc = inner;
        ASSERT_EQ(reached.size(), 1u) << msg;
        EXPECT_EQ(reached[0], static_cast<platform::WPARAM>(-1)) << msg;
    }
}

// A menu whose items are all hidden draws no menu line, so the client offset
// and the image height count none, as for a form without a menu (the frame's
// copy of the line counts none there too).
TEST_F(BorderWindow, AMenuOfHiddenItemsAddsNoMenuLinePixel) {
    struct Measured {
        int clientOffsetY, imageHeight;
    };
    const auto measure = [this](bool withMenu) {
        TMainMenu menu(nullptr);
        auto* item = new TMenuItem(&menu);
        item->SetCaption("Файл");
        item->SetVisible(false);
        menu.Items()->Add(item);
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Меню");
        if (withMenu) form.SetMenu(&menu);
        form.Show();
        Settle();
        TSkinProvider& p = Provider(form);
        EXPECT_NE(p.BorderWindow(), nullptr);
        EXPECT_FALSE(p.HasVisibleMenuItems());
        const Measured m{p.ClientOffsetY(), p.FormImageHeight()};
        form.SetMenu(nullptr);
        form.Hide();
        Settle();
        return m;
    };
    const Measured none = measure(false), hidden = measure(true);
    EXPECT_EQ(hidden.clientOffsetY, none.clientOffsetY);
    EXPECT_EQ(hidden.imageHeight, none.imageHeight);
}

// The title icon's size follows the skin's title height where the icon's own
// size is not set: a title too low for a small icon gets a smaller one.
TEST_F(BorderWindow, TheTitleIconTakesItsSizeFromTheTitleHeight) {
    const struct {
        int titleHeight, iconWidth, icon;
    } cases[] = {
        {30, 0, 16},  // a title above the small icon's height
        {14, 0, 8},   // up to 16: half a small icon
        {8, 0, 1},    // up to 8: a single pixel
        {14, 12, 12}, // a size of its own stands
    };
    const std::string original = manager.SkinName();
    for (const auto& c : cases) {
        // Each row its own edited skin, loaded anew.
        manager.SetSkinName(original);
        if (const int old = manager.InternalSkins().IndexOf(kEditedSkinName); old >= 0) manager.InternalSkins().Delete(old);
        UseEditedInternalSkin(manager, [&c](const std::string& options) {
            return WithSkinValue(options, "GLOBALINFO", "TITLEHEIGHT", std::to_string(c.titleHeight));
        });
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Значок");
        TSkinProvider& provider = Provider(form);
        provider.TitleIcon().Width = c.iconWidth;
        provider.TitleIcon().Height = c.iconWidth;
        provider.LayoutTitleButtons();
        ASSERT_NE(provider.BorderWindow(), nullptr) << c.titleHeight;
        ASSERT_EQ(provider.CaptionHeight(true), c.titleHeight);
        ASSERT_TRUE(provider.TitleIconShown());
        EXPECT_EQ(provider.TitleIconBounds.Width(), c.icon) << c.titleHeight << " " << c.iconWidth;
        EXPECT_EQ(provider.TitleIconBounds.Height(), c.icon) << c.titleHeight << " " << c.iconWidth;
        form.Hide();
        Settle();
    }
}

// With a border window the image adds the shadow margins and the frame's
// extra size round the form, minimized too: a minimized form (not the main
// one) is its title alone, and its title stays clear of the bottom margin.
TEST_F(BorderWindow, AMinimizedFormsImageIsItsTitleWithTheShadowRoundIt) {
    manager.AnimEffects().Minimizing()->Active = false;
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Свёрнутое");
    ASSERT_NE(Application->MainForm(), &form);
    TSkinProvider& provider = Provider(form);
    for (const bool minimized : {false, true}) {
        const char* what = minimized ? "minimized" : "normal";
        form.SetWindowState(minimized ? TWindowState::wsMinimized : TWindowState::wsNormal);
        Settle();
        ASSERT_EQ(platform::IsIconic(form.Handle()) != 0, minimized) << what;
        ASSERT_NE(provider.BorderWindow(), nullptr) << what;
        provider.SkinData().BgDirty = true;
        ASSERT_TRUE(provider.PaintFormCache()) << what;
        const TRect shadow = provider.ShadowSize();
        ASSERT_GT(shadow.Top + shadow.Bottom, 0) << what;
        const int formHeight =
            minimized ? provider.SysBorderWidth(true) + provider.CaptionHeight(true) + 2 : form.Height();
        const int expected = formHeight + ExtBorderDelta(provider.BorderWindow()) +
                             ExtTitleDelta(provider.BorderWindow()) + shadow.Top + shadow.Bottom;
        const TBitmap& image = *provider.SkinData().CacheBitmap;
        EXPECT_EQ(image.Height(), expected) << what;
        EXPECT_LE(provider.TitleBottom, image.Height() - shadow.Bottom) << what;
    }
}

// A frame paint of a form with a border window copies from the image as it
// is; only a form whose look changed (BgDirty) has its image rebuilt first.
TEST_F(BorderWindow, AFramePaintRebuildsTheImageOnlyWhenItsLookChanged) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Рамка");
    TSkinProvider& provider = Provider(form);
    ASSERT_NE(provider.BorderWindow(), nullptr);
    // The same read as a colour value and as a pixel.
    constexpr std::uint32_t kMarker = 0x3A003A;
    for (const bool dirty : {false, true}) {
        // A region left to cut is cut by a first paint, which stops there.
        platform::SendMessage(form.Handle(), platform::WM_NCPAINT, 1, 0);
        ASSERT_FALSE(provider.RegionDirty);
        TBitmap& image = *provider.SkinData().CacheBitmap;
        const int x = image.Width() / 2, y = provider.TitleCenterY;
        static_cast<std::uint32_t*>(image.ScanLine(y))[x] = kMarker | 0xFF000000u;
        provider.SkinData().BgDirty = dirty;
        platform::SendMessage(form.Handle(), platform::WM_NCPAINT, 1, 0);
        EXPECT_EQ(Rgb(*provider.SkinData().CacheBitmap, x, y) == kMarker, !dirty) << (dirty ? "dirty" : "clean");
        EXPECT_FALSE(provider.SkinData().BgDirty);
        Settle();
    }
}
