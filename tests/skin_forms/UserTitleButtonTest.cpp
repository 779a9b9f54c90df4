// User title buttons: laid out left of the system buttons, drawn with their
// glyph, hit and pressed like the system buttons, with their own events.

#include "EditedSkinFixture.h"
#include "FormSkinFixture.h"

#include "skin/forms/provider/TitleButtons.h"

#include "skin/core/manager/SkinManager.h"

#include "ui/core/MemoryStream.h"

#include "platform/window/NonClient.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

#include <cstdlib>

namespace {

// These tests add user buttons to a form's title and check where they lie, what they answer to hit
// tests, how they are drawn and which events they fire. Shown fills the provider's list before the
// form appears, so the first layout already has the buttons. Rectangles count from the form's
// outer corner, and ScreenAt turns such a point into the packed screen position that mouse
// messages carry. Drawing is checked in the provider's cached image, and in places in the window
// too. The red pixel carries full alpha in its top byte, while the other two colours have none.
constexpr std::uint32_t kRedPixel = 0xFFFF0000, kUserTitleButtonGreenRgb = 0x00FF00, kUserTitleButtonKeyRgb = 0xFF00FF;

TPoint UserTitleButtonCentre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// The value is written to each pixel as it is, alpha byte included, so the caller decides how
// opaque the glyph is.
std::unique_ptr<TBitmap> Glyph32(int width, int height, std::uint32_t pixel) {
    auto glyph = std::make_unique<TBitmap>(width, height, TPixelFormat::pf32bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) static_cast<std::uint32_t*>(glyph->ScanLine(y))[x] = pixel;
    return glyph;
}

// A full alpha leaves 1/256 of what was below.
bool NearUserGlyphRgb(std::uint32_t rgb, std::uint32_t want) {
    // Each channel may be off by one: 0xFE0000 still passes for red, 0xFD0000 does not.
    for (int shift : {0, 8, 16})
        if (std::abs(int((rgb >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 1) return false;
    return true;
}

class UserTitleButtons : public FormSkinTest {
protected:
    // A sizeable form with buttons made by `add` before it shows.
    TForm& Shown(const std::function<void(TSkTitleButtons&)>& add) {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 420, 240, "Кнопки");
        // lastProvider is the provider of the form just made, so this must run before another form
        // is created.
        add(lastProvider->TitleButtons());
        form.Show();
        Settle();
        return form;
    }
    static platform::LPARAM ScreenAt(TForm& form, TPoint formPoint) {
        const TPoint origin = Provider(form).FormOrigin();
        return platform::MakePointParam(origin.X + formPoint.X, origin.Y + formPoint.Y);
    }
    // WM_NCHITTEST takes its point in screen coordinates, and the result is the hit code the form
    // would give the mouse there.
    static platform::LRESULT HitAt(TForm& form, TPoint formPoint) {
        return platform::SendMessage(form.Handle(), platform::WM_NCHITTEST, 0, ScreenAt(form, formPoint));
    }
    // Only big buttons have the skin's spacing between them; otherwise they touch.
    int Spacing(const TSkinProvider& p) const { return p.UseBigButtons ? manager.SkinData().TitleIconSpacing : 0; }
};

// The middle button is hidden to show that it takes no room yet still counts in the numbering.
TEST_F(UserTitleButtons, VisibleButtonsLieSixPixelsLeftOfTheSystemButtonsInTheirOrder) {
    auto wide = Glyph32(30, 10, kRedPixel);
    TForm& form = Shown([&](TSkTitleButtons& buttons) {
        buttons.Add().SetGlyph(wide.get());
        buttons.Add().SetVisible(false);
        buttons.Add();
    });
    TSkinProvider& p = Provider(form);
    const TSkTitleButton& first = p.TitleButtons().Items(0);
    const TSkTitleButton& third = p.TitleButtons().Items(2);
    const int space = Spacing(p);
    ASSERT_FALSE(p.MinButton.Rect.IsEmpty());
    // With no spacing and the minimise button at 300, the first button ends at 294 and, being 32
    // wide, starts at 262, where the third one ends.
    EXPECT_EQ(first.Data.Rect.Right, p.MinButton.Rect.Left - space - 6);
    EXPECT_EQ(third.Data.Rect.Right, first.Data.Rect.Left - space);  // the hidden one takes no place
    // A glyph wider than the skin's button widens its button.
    EXPECT_EQ(first.Data.Rect.Width(), 32);
    EXPECT_EQ(third.Data.Rect.Width(), p.UserButtonWidth(third));
    EXPECT_LT(third.Data.Rect.Width(), 32);
    EXPECT_EQ(first.Data.Rect.Height(), p.ButtonHeight());
    EXPECT_EQ(UserTitleButtonCentre(first.Data.Rect).Y, p.TitleCenterY);
    // Hit codes are 1000 plus the index in the list, hidden buttons included, so the third button
    // answers 1002 though it is the second one shown.
    EXPECT_EQ(first.Data.HitCode, 1000);
    EXPECT_EQ(third.Data.HitCode, 1002);
    // A skin without a user button image gives -1 here, not an index that leads nowhere.
    EXPECT_EQ(first.Data.ButtonMaskIndex, manager.Skin().MaskIndexValid(p.UserButtonMask) ? p.UserButtonMask : -1);
}

TEST_F(UserTitleButtons, TheButtonsWidthGrowsByTheGapAndEachButton) {
    TForm& form = Shown([](TSkTitleButtons&) {});
    TSkinProvider& p = Provider(form);
    const int without = p.ButtonsWidth();
    // This reference is used again after the second Add, so the list must not move its items as it
    // grows.
    TSkTitleButton& button = p.TitleButtons().Add();
    // The 6 pixel gap comes once for the whole group. With buttons 20 wide and no spacing, one
    // adds 26 and two add 46.
    EXPECT_EQ(p.ButtonsWidth(), without + 6 + p.UserButtonWidth(button) + Spacing(p));
    p.TitleButtons().Add();
    EXPECT_EQ(p.ButtonsWidth(), without + 6 + 2 * (p.UserButtonWidth(button) + Spacing(p)));
    p.TitleButtons().Clear();
    // Emptying the list takes back the gap as well as the widths.
    EXPECT_EQ(p.ButtonsWidth(), without);
}

TEST_F(UserTitleButtons, AnEnabledButtonAnswersItsHitCodeADisabledOneTheClient) {
    TForm& form = Shown([](TSkTitleButtons& buttons) {
        buttons.Add();
        buttons.Add().Enabled = false;
        buttons.Add();
    });
    TSkinProvider& p = Provider(form);
    EXPECT_EQ(HitAt(form, UserTitleButtonCentre(p.TitleButtons().Items(0).Data.Rect)), 1000);
    // The disabled button still uses up code 1001, which is why the next one answers 1002.
    EXPECT_EQ(HitAt(form, UserTitleButtonCentre(p.TitleButtons().Items(1).Data.Rect)), platform::HTCLIENT);
    EXPECT_EQ(HitAt(form, UserTitleButtonCentre(p.TitleButtons().Items(2).Data.Rect)), 1002);
    // The system buttons keep theirs.
    EXPECT_EQ(HitAt(form, UserTitleButtonCentre(p.CloseButton.Rect)), platform::HTCLOSE);
    EXPECT_EQ(HitAt(form, UserTitleButtonCentre(p.MinButton.Rect)), platform::HTMINBUTTON);
}

TEST_F(UserTitleButtons, TheGlyphIsDrawnCentredOnTheButtonWithItsKeyLeftOut) {
    auto solid = Glyph32(6, 6, kRedPixel);
    // A plain glyph: green with a magenta bottom-left pixel, its transparent colour.
    auto plain = std::make_unique<TBitmap>(6, 6, TPixelFormat::pf24bit);
    // TColor keeps red in the low byte and blue in the high one; green and magenta read the same
    // in either order.
    plain->Canvas()->Brush()->SetColor(static_cast<TColor>(0x00FF00));
    plain->Canvas()->FillRect(TRect(0, 0, 6, 6));
    plain->Canvas()->SetPixel(0, 5, static_cast<TColor>(0xFF00FF));
    TForm& form = Shown([&](TSkTitleButtons& buttons) {
        buttons.Add().SetGlyph(solid.get());
        buttons.Add().SetGlyph(plain.get());
    });
    TSkinProvider& p = Provider(form);
    // Both the cached image and the window are sampled, so a right image that never reached the
    // screen still fails.
    const TBitmap& image = *p.SkinData().CacheBitmap;
    const auto screen = platform::testing::WindowPixels(form.Handle());
    ASSERT_NE(screen, nullptr);
    for (int i : {0, 1}) {
        const TSkTitleButton& button = p.TitleButtons().Items(i);
        // The same centring as the painter is expected to use: in a button 20 wide, a 6 pixel
        // glyph starts 7 pixels in.
        const int x = button.Data.Rect.Left + (p.UserButtonWidth(button) - 6) / 2;
        const int y = button.Data.Rect.Top + (p.ButtonHeight() - 6) / 2;
        const std::uint32_t want = i == 0 ? (kRedPixel & 0xFFFFFF) : kUserTitleButtonGreenRgb;
        auto near = [want](std::uint32_t rgb) { return NearUserGlyphRgb(rgb, want); };
        // Three corners and a point inside. The bottom-left corner is missing because that is the
        // plain glyph's key pixel, checked on its own below.
        for (auto [dx, dy] : std::vector<std::pair<int, int>>{{0, 0}, {5, 0}, {5, 5}, {2, 3}}) {
            EXPECT_TRUE(near(Rgb(image, x + dx, y + dy))) << "button " << i << " +" << dx << "," << dy;
            EXPECT_TRUE(near(screen->Get(x + dx, y + dy) & 0xFFFFFFu)) << "window, button " << i;
        }
        // The column just left of the glyph must not have its colour, which catches a glyph drawn
        // too wide or too far left.
        EXPECT_FALSE(near(Rgb(image, x - 1, y)));
        if (i == 1) {
            EXPECT_NE(Rgb(image, x, y + 5), kUserTitleButtonKeyRgb) << "the key colour is left out";
        }
    }
}

// The skin's user-button image as a keyed picture of its own: three
// 20 x 20 frames of one colour each.
std::string OwnUserButtonPicture() {
    TBitmap picture(60, 20, TPixelFormat::pf24bit);
    const TColor frames[] = {static_cast<TColor>(0x2080C0), static_cast<TColor>(0x40A0E0),
                             static_cast<TColor>(0x103060)};
    for (int i = 0; i < 3; ++i) {
        picture.Canvas()->Brush()->SetColor(frames[i]);
        // The right edge of a rectangle is not filled, so the frames cover columns 0 to 19, 20 to
        // 39 and 40 to 59 without overlapping.
        picture.Canvas()->FillRect(TRect(20 * i, 0, 20 * i + 20, 20));
    }
    TMemoryStream stream;
    picture.SaveToStream(stream);
    // The size is passed along because bitmap bytes contain zeros, at which a plain C string would
    // end.
    return std::string(stream.Memory(), static_cast<std::size_t>(stream.Size()));
}

// Drawn from an image of its own, a disabled button is a half-and-half mix
// of its frame and the title under it; an enabled one shows the frame.
TEST_F(UserTitleButtons, ADisabledButtonOnAPictureOfItsOwnIsHalfBlendedWithTheTitle) {
    UseEditedInternalSkin(
        manager,
        [](const std::string& options) {
            // The option names the bitmap added just below; the two spellings differ only in
            // letter case.
            return WithSkinValue(options, "GLOBALINFO", "TITLEBUTTON", "!TITLEBUTTON.BMP!3!0!2");
        },
        {{"TitleButton.bmp", OwnUserButtonPicture()}});
    TForm& form = Shown([](TSkTitleButtons& buttons) {
        buttons.Add();
        buttons.Add().Enabled = false;
    });
    TSkinProvider& p = Provider(form);
    // The checks from here to the strip bitmap pin down the drawing path under test; with another
    // kind of mask the blend expected below would not apply.
    ASSERT_TRUE(manager.Skin().MaskIndexValid(p.UserButtonMask));
    const TSkMaskData& mask = manager.Skin().Masks[static_cast<std::size_t>(p.UserButtonMask)];
    ASSERT_NE(mask.Image, nullptr) << "the image has its own picture";
    ASSERT_EQ(mask.MaskMode, 0);
    ASSERT_TRUE(p.ActiveLook);
    const TBitmap& image = *p.SkinData().CacheBitmap;
    ASSERT_NE(p.ButtonStripBitmap, nullptr);
    const TBitmap& title = *p.ButtonStripBitmap;  // the title before the buttons
    // The strip has its own coordinates. In an image 420 wide with a strip 120 wide it starts at
    // 299, so image column 350 is strip column 51.
    const int titleLeft = image.Width() - title.Width() - 1;
    // The first frame is one flat colour, so its middle pixel stands for all of it.
    const std::uint32_t frame = Rgb(*mask.Image, 10, 10);
    for (int i : {0, 1}) {
        const TRect& r = p.TitleButtons().Items(i).Data.Rect;
        const TPoint at = UserTitleButtonCentre(r);
        const std::uint32_t under = Rgb(title, at.X - titleLeft, at.Y);
        // If the title had the frame's colour, a blend and a plain copy would look alike and the
        // test would prove nothing.
        ASSERT_NE(under, frame);
        const std::uint32_t shown = Rgb(image, at.X, at.Y);
        if (i == 0) {
            EXPECT_EQ(shown, frame) << "enabled";
            continue;
        }
        for (int shift : {0, 8, 16}) {
            // A frame channel of 192 over a title channel of 64 gives 128; the check allows one
            // either way for rounding.
            const int mixed = (int((frame >> shift) & 0xFF) + int((under >> shift) & 0xFF)) / 2;
            EXPECT_NEAR(int((shown >> shift) & 0xFF), mixed, 1) << "disabled, channel at " << shift;
        }
    }
}

TEST_F(UserTitleButtons, ThePressedGlyphStaysCentredWhenTheWholeImageIsPainted) {
    auto solid = Glyph32(6, 6, kRedPixel);
    TForm& form = Shown([&](TSkTitleButtons& buttons) { buttons.Add().SetGlyph(solid.get()); });
    TSkinProvider& p = Provider(form);
    TSkTitleButton& button = p.TitleButtons().Items(0);
    // The state is set by hand and the title buttons painted as a whole, so no mouse message or
    // animation has a part in the result.
    button.Data.State = kStatePressed;
    p.PaintTitleButtons();
    const TBitmap& image = *p.SkinData().CacheBitmap;
    const int x = button.Data.Rect.Left + (p.UserButtonWidth(button) - 6) / 2;
    const int y = button.Data.Rect.Top + (p.ButtonHeight() - 6) / 2;
    const std::uint32_t red = kRedPixel & 0xFFFFFF;
    EXPECT_TRUE(NearUserGlyphRgb(Rgb(image, x, y), red));
    EXPECT_TRUE(NearUserGlyphRgb(Rgb(image, x + 5, y + 5), red));
    // This pixel lies diagonally just past the glyph, so a pressed glyph moved down and right by
    // one would cover it.
    EXPECT_FALSE(NearUserGlyphRgb(Rgb(image, x + 6, y + 6), red));
}

TEST_F(UserTitleButtons, PressAndReleaseFireTheButtonsMouseEvents) {
    std::vector<std::string> events;
    TForm& form = Shown([&](TSkTitleButtons& buttons) {
        TSkTitleButton& button = buttons.Add();
        button.OnMouseDown = [&](TObject* sender, TMouseButton which, TShiftState, int x, int y) {
            // The two comparisons are written as 1 when true, so "down 1 1" means the right sender
            // and the left button.
            events.push_back("down " + std::to_string(sender == &button) + " " +
                             std::to_string(which == TMouseButton::mbLeft) + " " + std::to_string(x) + "," +
                             std::to_string(y));
        };
        button.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
            events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
        };
    });
    TSkinProvider& p = Provider(form);
    TSkTitleButton& button = p.TitleButtons().Items(0);
    const platform::LPARAM at = ScreenAt(form, UserTitleButtonCentre(button.Data.Rect));
    // The handlers are expected to get the screen position from the message unchanged, not one
    // relative to the button or form.
    const std::string where =
        std::to_string(platform::GET_X_LPARAM(at)) + "," + std::to_string(platform::GET_Y_LPARAM(at));
    // The hit code travels in wParam, and 1000 picks the first user button.
    platform::SendMessage(form.Handle(), platform::WM_NCLBUTTONDOWN, 1000, at);
    EXPECT_EQ(button.Data.State, kStatePressed);
    EXPECT_TRUE(p.TitleButtonPressed);
    platform::SendMessage(form.Handle(), platform::WM_NCLBUTTONUP, 1000, at);
    EXPECT_EQ(events, (std::vector<std::string>{"down 1 1 " + where, "up " + where}));
    EXPECT_FALSE(p.TitleButtonPressed);
    // After the release the state is normal, not hot, as no mouse move has put the pointer over
    // the button.
    EXPECT_EQ(button.Data.State, kStateNormal);

    // A release away from the button completes nothing.
    events.clear();
    platform::SendMessage(form.Handle(), platform::WM_NCLBUTTONDOWN, 1000, at);
    // The release comes with the caption's code and a point in mid-title, so the log must hold the
    // press alone.
    platform::SendMessage(form.Handle(), platform::WM_NCLBUTTONUP, platform::HTCAPTION,
                          ScreenAt(form, {form.Width() / 2, p.TitleCenterY}));
    EXPECT_EQ(events, (std::vector<std::string>{"down 1 1 " + where}));
}

// The button's hint shows beside the cursor while the mouse is over it.
TEST_F(UserTitleButtons, TheHintShowsWhileTheMouseIsOverTheButton) {
    TForm& form = Shown([](TSkTitleButtons& buttons) { buttons.Add().Hint = "Свернуть в трей"; });
    TSkinProvider& p = Provider(form);
    const platform::LPARAM at = ScreenAt(form, UserTitleButtonCentre(p.TitleButtons().Items(0).Data.Rect));
    const int x = platform::GET_X_LPARAM(at), y = platform::GET_Y_LPARAM(at);
    platform::testing::MoveMouse(x, y);
    Settle();
    ASSERT_EQ(p.HotElement, kHitUserButton);
    const auto hintAt = [](int hx, int hy) -> std::string {
        // The hint is found as whatever window lies on top at the point, and its text is read
        // back; with no window there the result is empty.
        const platform::HWND window = platform::WindowFromPoint(platform::POINT{hx, hy});
        char text[64] = {};
        if (window) platform::GetWindowText(window, text, sizeof text);
        return text;
    };
    // Eight pixels right of and sixteen below the cursor.
    EXPECT_EQ(hintAt(x + 8 + 2, y + 16 + 2), "Свернуть в трей");
    // The corner of the hint is pinned from both sides: two pixels inside it the text is found,
    // two pixels outside it is not.
    EXPECT_NE(hintAt(x + 8 - 2, y + 16 - 2), "Свернуть в трей");
    platform::testing::MoveMouse(form.Left() + form.Width() / 2, form.Top() + form.Height() / 2);
    Settle();
    EXPECT_NE(hintAt(x + 8 + 2, y + 16 + 2), "Свернуть в трей");
}

// Hidden under the mouse, the button leaves no hot state, hint or glow behind.
TEST_F(UserTitleButtons, AButtonHiddenWhileHotLeavesNothingShown) {
    TForm& form = Shown([](TSkTitleButtons& buttons) { buttons.Add().Hint = "Свернуть в трей"; });
    TSkinProvider& p = Provider(form);
    TSkTitleButton& button = p.TitleButtons().Items(0);
    const platform::LPARAM at = ScreenAt(form, UserTitleButtonCentre(button.Data.Rect));
    const int x = platform::GET_X_LPARAM(at), y = platform::GET_Y_LPARAM(at);
    platform::testing::MoveMouse(x, y);
    Settle();
    // The hot state, the animation and the hint window must exist first, or their absence later
    // would say nothing.
    ASSERT_EQ(button.Data.State, kStateHot);
    ASSERT_NE(button.Data.Animation, nullptr);
    const platform::HWND hint = platform::WindowFromPoint(platform::POINT{x + 10, y + 18});
    ASSERT_NE(hint, form.Handle());
    button.SetVisible(false);
    Settle();
    EXPECT_EQ(button.Data.State, kStateNormal);
    EXPECT_EQ(button.Data.Animation, nullptr);
    EXPECT_NE(p.HotElement, kHitUserButton);
    // The hint may be destroyed or merely hidden. IsWindow is asked first because the handle may
    // no longer name a window.
    EXPECT_FALSE(platform::IsWindow(hint) && platform::IsWindowVisible(hint)) << "the hint stays";
}

TEST_F(UserTitleButtons, HidingAButtonRepaintsTheTitleWithoutIt) {
    auto solid = Glyph32(6, 6, kRedPixel);
    TForm& form = Shown([&](TSkTitleButtons& buttons) { buttons.Add().SetGlyph(solid.get()); });
    TSkinProvider& p = Provider(form);
    // Taken while the button is still laid out. Its middle falls inside the centred 6 x 6 glyph,
    // so the pixel there is red until the button goes.
    const TPoint centre = UserTitleButtonCentre(p.TitleButtons().Items(0).Data.Rect);
    // Red, less 1/256 of the title below.
    auto redShown = [&] {
        const std::uint32_t rgb = platform::testing::WindowPixels(form.Handle())->Get(centre.X, centre.Y) & 0xFFFFFFu;
        return rgb == 0xFF0000u || rgb == 0xFE0000u;
    };
    ASSERT_TRUE(redShown());
    p.TitleButtons().Items(0).SetVisible(false);
    Settle();
    EXPECT_FALSE(redShown());
    // A hidden button must give up its hit area too, not only its picture.
    EXPECT_NE(HitAt(form, centre), 1000);
}

TEST_F(UserTitleButtons, AnotherCollectionIsCopiedIn) {
    TForm& form = Shown([](TSkTitleButtons&) {});
    TSkinProvider& p = Provider(form);
    TSkTitleButtons other;
    TSkTitleButton& source = other.Add();
    source.Hint = "Подсказка";
    source.Enabled = false;
    source.UseSkinData = false;
    source.SetVisible(false);
    other.Add().Name = "Вторая";
    p.SetTitleButtons(other);
    ASSERT_EQ(p.TitleButtons().Count(), 2);
    EXPECT_EQ(p.TitleButtons().Items(0).Hint, "Подсказка");
    EXPECT_FALSE(p.TitleButtons().Items(0).Enabled);
    EXPECT_FALSE(p.TitleButtons().Items(0).UseSkinData);
    // The source was hidden above, yet its copy shows; code that needs hidden copies has to hide
    // them after the assignment.
    EXPECT_TRUE(p.TitleButtons().Items(0).Visible()) << "visibility is not copied";
    // The first source button was given no name, so the copy has the class name for one.
    EXPECT_EQ(p.TitleButtons().Items(0).Name, "TSkTitleButton");
    EXPECT_EQ(p.TitleButtons().Items(1).DisplayName(), "Вторая");
    // The copies belong to the form's list and not to the local one, which ends with this test.
    EXPECT_EQ(p.TitleButtons().Items(0).Collection(), &p.TitleButtons());
}

}  // namespace
