// Title-bar items on a skinned form: their hit codes among the title's,
// the press, release and hover sequences the provider runs on them, and
// their pictures in the form image.

#include "FormSkinFixture.h"
#include "EditedSkinFixture.h"
#include "LayerShowWatch.h"

#include "skin/forms/titlebar/ItemAnimation.h"
#include "skin/forms/titlebar/TitleBar.h"

#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Halves the edge sums in whole numbers: an item from 100 to 130 gives 115. The result is in the
// same coordinates as the rectangle, which for items means the form's own.
TPoint ItemCentre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// Each test builds a form through Shown, reads the items' places from the bar once the form is up,
// and then drives the form with window messages. The events thus take the way through the form's
// window procedure instead of calling the items directly.
class TitleBarItemMouse : public FormSkinTest {
protected:
    // A sizeable form whose title bar gets the items `add` makes before it shows.
    TForm& Shown(const std::function<void(TSkTitleBar&)>& add) {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 520, 240, "Пункты");
        // The form is the bar's owner, so the fixture holds a plain pointer and deletes nothing.
        // Another call of Shown points it at the newer bar, and a test that needs the older one
        // must keep its own reference.
        bar = new TSkTitleBar(&form);
        add(*bar);
        form.Show();
        Settle();
        return form;
    }
    static TxTitleBarItem& Item(TSkTitleBar& bar, TxBtnStyle style, const std::string& name) {
        TxTitleBarItem& item = bar.Items().Add();
        // Auto-size goes off before the size is set, so the 30 by 16 stays when a test later gives
        // the item a caption or a glyph.
        item.SetAutoSize(false);
        item.SetStyle(style);
        item.SetWidth(30);
        item.SetHeight(16);
        item.Name = name;
        return item;
    }
    static platform::LPARAM ScreenAt(TForm& form, TPoint formPoint) {
        // Item rectangles count from the form's corner, while non-client messages carry screen
        // positions. With the form at (200, 100) the point (15, 8) becomes (215, 108).
        const TPoint origin = Provider(form).FormOrigin();
        return platform::MakePointParam(origin.X + formPoint.X, origin.Y + formPoint.Y);
    }
    static platform::LRESULT HitAt(TForm& form, TPoint formPoint) {
        // Asks the window which part lies under the point, as the system does before it sends a
        // mouse message. The answer is the code that Send expects for the same point.
        return platform::SendMessage(form.Handle(), platform::WM_NCHITTEST, 0, ScreenAt(form, formPoint));
    }
    static void Send(TForm& form, platform::UINT msg, platform::LRESULT code, TPoint formPoint) {
        // Non-client mouse messages carry the hit code in wParam and the screen position in
        // lParam. The caller chooses the code, and it is not compared with what the form would
        // answer for that point.
        platform::SendMessage(form.Handle(), msg, static_cast<platform::WPARAM>(code), ScreenAt(form, formPoint));
    }
    // Traces every event of an item into `trace`.
    static void TraceItem(TxTitleBarItem& item, std::vector<std::string>& trace) {
        // The name is copied into each handler, because this function has returned by the time an
        // event fires. The trace is captured by reference, so the test reads the events from its
        // own vector.
        const std::string name = item.Name;
        item.OnMouseDown = [&trace, name](TObject*, TMouseButton, TShiftState, int, int) { trace.push_back(name + " down"); };
        item.OnMouseUp = [&trace, name](TObject*, TMouseButton, TShiftState, int, int) { trace.push_back(name + " up"); };
        item.OnClick = [&trace, name](TObject*) { trace.push_back(name + " click"); };
        item.OnMouseEnter = [&trace, name](TObject*) { trace.push_back(name + " enter"); };
        item.OnMouseLeave = [&trace, name](TObject*) { trace.push_back(name + " leave"); };
    }
    TSkTitleBar* bar = nullptr;
};

TEST_F(TitleBarItemMouse, EachItemAnswersItsHitCodeOrTheClientOrTheCaption) {
    TForm& form = Shown([](TSkTitleBar& b) {
        Item(b, TxBtnStyle::bsButton, "button");
        Item(b, TxBtnStyle::bsButton, "disabled").Enabled = false;
        Item(b, TxBtnStyle::bsSpacing, "spacer");
        Item(b, TxBtnStyle::bsInfo, "info");
        Item(b, TxBtnStyle::bsTab, "down tab").SetDown(true);
        Item(b, TxBtnStyle::bsTab, "tab");
        Item(b, TxBtnStyle::bsMenu, "menu");
    });
    // One code for each item, in the order they were added. A live button, raised tab or menu
    // answers 2000 plus its index, so the tab at index 5 gives 2005. The disabled button and the
    // tab already down answer as client area; the spacer and the information item answer as
    // caption, so the form can still be dragged by them.
    const std::vector<platform::LRESULT> expected = {
        2000, platform::HTCLIENT, platform::HTCAPTION, platform::HTCAPTION, platform::HTCLIENT, 2005, 2006};
    for (int i = 0; i < bar->Items().Count(); ++i) {
        const TxTitleBarItem& item = bar->Items().Items(i);
        // An item without a place would have a meaningless centre, so the test stops here instead
        // of comparing its code.
        ASSERT_FALSE(item.ItemRect.IsEmpty()) << item.Name;
        EXPECT_EQ(HitAt(form, ItemCentre(item.ItemRect)), expected[static_cast<std::size_t>(i)]) << item.Name;
    }
    // The title buttons keep their codes beside the items.
    EXPECT_EQ(HitAt(form, ItemCentre(Provider(form).CloseButton.Rect)), platform::HTCLOSE);
}

TEST_F(TitleBarItemMouse, AHiddenItemIsNotHitAndTheOthersKeepTheirIndexes) {
    TForm& form = Shown([](TSkTitleBar& b) {
        Item(b, TxBtnStyle::bsButton, "first");
        Item(b, TxBtnStyle::bsButton, "second");
    });
    // Copied before the item is hidden, because the next layout may give this place to the other
    // item.
    const TRect firstPlace = bar->Items().Items(0).ItemRect;
    bar->Items().Items(0).SetVisible(false);
    Settle();
    // The second item may have moved into the freed place, so only the hidden item's own code is
    // ruled out.
    EXPECT_NE(HitAt(form, ItemCentre(firstPlace)), 2000);
    // The code comes from the index in the collection, not from the position among the visible
    // items; otherwise the second item would now answer 2000.
    EXPECT_EQ(HitAt(form, ItemCentre(bar->Items().Items(1).ItemRect)), 2001);
}

TEST_F(TitleBarItemMouse, PressAndReleaseOnAnItemClickItOnceAndLeaveItHot) {
    std::vector<std::string> trace;
    TForm& form = Shown([&](TSkTitleBar& b) { TraceItem(Item(b, TxBtnStyle::bsButton, "a"), trace); });
    TSkinProvider& p = Provider(form);
    TxTitleBarItem& item = bar->Items().Items(0);
    const TPoint at = ItemCentre(item.ItemRect);
    // Hovering first gives the trace its enter event and makes the item hot before the press.
    Send(form, platform::WM_NCMOUSEMOVE, 2000, at);
    EXPECT_EQ(item.CurrentState(), kItemHot);
    Send(form, platform::WM_NCLBUTTONDOWN, 2000, at);
    EXPECT_EQ(item.CurrentState(), kItemPressed);
    EXPECT_TRUE(p.TitleButtonPressed);
    Send(form, platform::WM_NCLBUTTONUP, 2000, at);
    EXPECT_FALSE(p.TitleButtonPressed);
    // The pointer is still over the item when the button goes up, so the state falls back to hot,
    // not to normal, and no second enter event is traced.
    EXPECT_EQ(item.CurrentState(), kItemHot);
    EXPECT_EQ(p.HotElement, 2000);
    // The up event comes before the click, so a click handler runs when the release has already
    // been reported.
    EXPECT_EQ(trace, (std::vector<std::string>{"a enter", "a down", "a up", "a click"}));
}

TEST_F(TitleBarItemMouse, AReleaseOutsideClicksNothingAndTheItemCanBePressedAgain) {
    std::vector<std::string> trace;
    TForm& form = Shown([&](TSkTitleBar& b) { TraceItem(Item(b, TxBtnStyle::bsButton, "a"), trace); });
    TxTitleBarItem& item = bar->Items().Items(0);
    const TPoint at = ItemCentre(item.ItemRect);
    const TPoint away{form.Width() / 2 + 60, Provider(form).TitleCenterY};
    // The test needs a point on the bare title. If an item or a button lay there, the release
    // below would mean something else.
    ASSERT_EQ(HitAt(form, away), platform::HTCAPTION);
    Send(form, platform::WM_NCLBUTTONDOWN, 2000, at);
    Send(form, platform::WM_NCLBUTTONUP, platform::HTCAPTION, away);
    // The release elsewhere ends the press with a leave event in place of up and click. There is
    // no enter event, because the press came without a move before it.
    EXPECT_EQ(trace, (std::vector<std::string>{"a down", "a leave"}));
    EXPECT_EQ(item.CurrentState(), kItemNormal);
    EXPECT_FALSE(item.Pressing());

    trace.clear();
    // An item ignores a second press while it holds one, so this round yields its events only if
    // the release outside really ended the first press.
    Send(form, platform::WM_NCLBUTTONDOWN, 2000, at);
    Send(form, platform::WM_NCLBUTTONUP, 2000, at);
    EXPECT_EQ(trace, (std::vector<std::string>{"a down", "a up", "a click"}));
}

TEST_F(TitleBarItemMouse, MovingFromOneItemToAnotherLeavesTheFirst) {
    std::vector<std::string> trace;
    TForm& form = Shown([&](TSkTitleBar& b) {
        TraceItem(Item(b, TxBtnStyle::bsButton, "a"), trace);
        TraceItem(Item(b, TxBtnStyle::bsButton, "b"), trace);
    });
    TxTitleBarItem& a = bar->Items().Items(0);
    TxTitleBarItem& b = bar->Items().Items(1);
    Send(form, platform::WM_NCMOUSEMOVE, 2000, ItemCentre(a.ItemRect));
    Send(form, platform::WM_NCMOUSEMOVE, 2001, ItemCentre(b.ItemRect));
    // A last move onto the bare caption ends the hover of the second item too; without it the
    // trace would stop at its enter event.
    Send(form, platform::WM_NCMOUSEMOVE, platform::HTCAPTION, {form.Width() / 2 + 60, Provider(form).TitleCenterY});
    EXPECT_EQ(trace, (std::vector<std::string>{"a enter", "a leave", "b enter", "b leave"}));
    EXPECT_EQ(a.CurrentState(), kItemNormal);
    EXPECT_EQ(b.CurrentState(), kItemNormal);
}

// A move or a hide leaves no item's glow standing where the form was.
TEST_F(TitleBarItemMouse, AMoveOrAHideFreesTheItemsGlow) {
    // Both ways of taking the form from its place run through the same steps, and the label tells
    // in a failure which one it was.
    const struct {
        const char* what;
        std::function<void(TForm&)> act;
    } cases[] = {
        {"moved", [](TForm& f) { f.SetBounds(f.Left() + 30, f.Top() + 10, f.Width(), f.Height()); }},
        {"hidden", [](TForm& f) { f.Hide(); }},
    };
    for (const auto& c : cases) {
        // Each case gets a form of its own, since the one before has been moved or hidden, and
        // Shown points the bar at the new one.
        TForm& form = Shown([&](TSkTitleBar& b) { Item(b, TxBtnStyle::bsButton, "a"); });
        TxTitleBarItem& item = bar->Items().Items(0);
        Send(form, platform::WM_NCMOUSEMOVE, 2000, ItemCentre(item.ItemRect));
        Settle();
        // The glow must stand before the form is moved or hidden. Without these two checks the
        // last one would also pass for an item that never had a glow.
        ASSERT_NE(item.Animation, nullptr) << c.what;
        ASSERT_NE(item.Animation->LayerWindow, nullptr) << c.what;
        c.act(form);
        Settle();
        EXPECT_TRUE(item.Animation == nullptr) << c.what;
    }
}

// The fade's window has each step's picture before it shows (hidden
// mid-fade, it shows again on the next step).
TEST_F(TitleBarItemMouse, AnItemsFadeWindowHasItsStepsPictureBeforeItShows) {
    TForm& form = Shown([&](TSkTitleBar& b) { Item(b, TxBtnStyle::bsButton, "a"); });
    TxTitleBarItem& item = bar->Items().Items(0);
    Send(form, platform::WM_NCMOUSEMOVE, 2000, ItemCentre(item.ItemRect));
    ASSERT_NE(item.Animation, nullptr);
    ASSERT_NE(item.Animation->LayerWindow, nullptr);
    // Read before the next step, because the step changes the value it is compared with.
    const int firstAlpha = item.Animation->ShownAlpha;
    // The step is made by calling the tick directly inside the watched callback, so the test does
    // not wait for a timer and knows which step the window's showing belongs to.
    EXPECT_TRUE(ShowsWithItsNewPicture(item.Animation->LayerWindow->Handle(), [&] { item.Animation->AnimationTick(); }))
        << "the window showed the previous step's picture";
    EXPECT_GT(item.Animation->ShownAlpha, firstAlpha);
}

// An item's caption gets its section's contour colours round it (here red
// on its right) while the form is enabled, and none on a disabled form.
TEST_F(TitleBarItemMouse, ACaptionWearsItsSectionsContoursWhileTheFormIsEnabled) {
    // The skin is edited before the form is made, so the form's first painting already uses it.
    // Skin colours hold red in the lowest byte, which makes 255 pure red.
    UseEditedInternalSkin(manager, [](const std::string& options) {
        return WithSkinValue(options, "TOOLBUTTON", "TCRIGHT", "255");
    });
    TForm& form = Shown([&](TSkTitleBar& b) {
        TxTitleBarItem& item = Item(b, TxBtnStyle::bsButton, "a");
        item.SetWidth(60);
        item.SetSkinSection("TOOLBUTTON");
        item.SetCaption("Пуск");
    });
    const TRect r = bar->Items().Items(0).ItemRect;
    // Looks up the cached image at each call, so the same lambda can count before and after the
    // form is disabled.
    const auto contourPixels = [&] {
        const TBitmap& image = *Provider(form).SkinData().CacheBitmap;
        int count = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const std::uint32_t rgb = Rgb(image, x, y);
                // In these pixels red is the highest of the three bytes, the reverse of the skin
                // value. A pixel counts with red above 160 and both others below 96: 0xFF0000
                // does, white and grey do not. The comparison adds 0 or 1.
                count += (rgb >> 16) > 0xA0 && ((rgb >> 8) & 0xFF) < 0x60 && (rgb & 0xFF) < 0x60;
            }
        return count;
    };
    EXPECT_GT(contourPixels(), 5);
    form.SetEnabled(false);
    // The count is read from the cached image, which must be painted again once the form is
    // disabled. The flag marks it as out of date, and the redraw below takes in the frame and
    // happens before the call returns.
    Provider(form).SkinData().BgDirty = true;
    platform::RedrawWindow(form.Handle(), nullptr, nullptr, platform::RDW_INVALIDATE | platform::RDW_FRAME | platform::RDW_UPDATENOW);
    Settle();
    EXPECT_EQ(contourPixels(), 0);
}

// A plain button (no section of its own) writes its caption in its
// section's text colour and contours (here red, a green contour on its
// right) over the title's; an information item, which has no section,
// in the title's colour (here blue).
TEST_F(TitleBarItemMouse, APlainButtonsCaptionTakesItsSectionsColoursAnInfoItemTheTitles) {
    UseEditedInternalSkin(manager, [](const std::string& options) {
        // Each edit works on the text the one before returned. Starting again from the original
        // options would lose the earlier values.
        std::string edited = WithSkinValue(options, "TOOLBUTTON", "FONTCOLOR", "255");
        edited = WithSkinValue(edited, "TOOLBUTTON", "TCRIGHT", "65280");
        edited = WithSkinValue(edited, "FORMTITLE", "FONTCOLOR", "16711680");
        // The title's hot colour is made blue as well, so the expected blue does not depend on
        // which of the two the title is using.
        return WithSkinValue(edited, "FORMTITLE", "HOTFONTCOLOR", "16711680");
    });
    TForm& form = Shown([&](TSkTitleBar& b) {
        for (const TxBtnStyle style : {TxBtnStyle::bsButton, TxBtnStyle::bsInfo}) {
            TxTitleBarItem& item = Item(b, style, "item");
            item.SetWidth(60);
            item.SetCaption("Пуск");
        }
    });
    const TBitmap& image = *Provider(form).SkinData().CacheBitmap;
    // Pixels of the item whose colour has one strong channel, at `shift`.
    const auto pixelsOf = [&](const TRect& r, int shift) {
        int count = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const std::uint32_t rgb = Rgb(image, x, y);
                bool strong = true;
                // The wanted channel must exceed 160 and the other two stay below 96. Pure red
                // counts only at shift 16, while yellow or white counts at none, so mixed pixels
                // never pass for a caption colour.
                for (int channel : {0, 8, 16})
                    strong = strong && (channel == shift ? ((rgb >> channel) & 0xFF) > 0xA0 : ((rgb >> channel) & 0xFF) < 0x60);
                count += strong;
            }
        return count;
    };
    // Bit positions in the image's pixels, not in the skin's colour values, where red and blue
    // change places.
    constexpr int kRed = 16, kGreen = 8, kBlue = 0;
    const TRect button = bar->Items().Items(0).ItemRect, info = bar->Items().Items(1).ItemRect;
    EXPECT_GT(pixelsOf(button, kRed), 5);
    EXPECT_GT(pixelsOf(button, kGreen), 5);
    // Blue is the title's colour here, so a single such pixel would mean that the button's caption
    // was written with it.
    EXPECT_EQ(pixelsOf(button, kBlue), 0);
    EXPECT_GT(pixelsOf(info, kBlue), 5);
    EXPECT_EQ(pixelsOf(info, kRed), 0);
}

TEST_F(TitleBarItemMouse, PressingATabPutsItDownWithoutHoldingThePress) {
    std::vector<std::string> trace;
    TForm& form = Shown([&](TSkTitleBar& b) {
        TraceItem(Item(b, TxBtnStyle::bsTab, "one"), trace);
        TraceItem(Item(b, TxBtnStyle::bsTab, "two"), trace);
    });
    TSkinProvider& p = Provider(form);
    TxTitleBarItem& one = bar->Items().Items(0);
    TxTitleBarItem& two = bar->Items().Items(1);
    // The first tab starts down, so the press on the second has a tab to raise.
    one.SetDown(true);
    Settle();
    Send(form, platform::WM_NCLBUTTONDOWN, 2001, ItemCentre(two.ItemRect));
    // A tab acts on the press itself. The provider therefore keeps no held press and no hot
    // element, and has no release to wait for.
    EXPECT_FALSE(p.TitleButtonPressed);
    EXPECT_EQ(p.HotElement, -1);
    EXPECT_TRUE(two.Down());
    EXPECT_FALSE(one.Down());
    // The two tabs have changed roles: the one now down answers as client area, and the raised one
    // answers its own code again and can be pressed.
    EXPECT_EQ(HitAt(form, ItemCentre(two.ItemRect)), platform::HTCLIENT);
    EXPECT_EQ(HitAt(form, ItemCentre(one.ItemRect)), 2000);
    // The release carries the client code because that is what the tab answers once it is down. It
    // adds nothing to the trace; the click came with the press.
    Send(form, platform::WM_NCLBUTTONUP, platform::HTCLIENT, ItemCentre(two.ItemRect));
    EXPECT_EQ(trace, (std::vector<std::string>{"two down", "two click"}));
}

// A 32-bit glyph of one colour, opaque.
std::unique_ptr<TBitmap> SolidGlyph(int size, std::uint32_t rgb) {
    auto glyph = std::make_unique<TBitmap>(size, size, TPixelFormat::pf32bit);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) static_cast<std::uint32_t*>(glyph->ScanLine(y))[x] = 0xFF000000u | rgb;
    return glyph;
}

bool NearRgb(std::uint32_t a, std::uint32_t b, int tolerance) {
    // Compares the three colour bytes one by one and ignores the top byte. The tolerance is
    // inclusive: with 2, 0xFD matches 0xFF and 0xFC does not. The bytes become int first, so that
    // a negative difference does not wrap round.
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

TEST_F(TitleBarItemMouse, AnItemsGlyphIsPaintedOnTheTitleAndADisabledOneAtHalfStrength) {
    auto red = SolidGlyph(8, 0xFF0000);
    TForm& form = Shown([&](TSkTitleBar& b) {
        Item(b, TxBtnStyle::bsSpacing, "shown").SetGlyph(red.get());
        TxTitleBarItem& off = Item(b, TxBtnStyle::bsSpacing, "disabled");
        off.SetGlyph(red.get());
        off.Enabled = false;
        Item(b, TxBtnStyle::bsSpacing, "empty");
    });
    TSkinProvider& p = Provider(form);
    const TBitmap& image = *p.SkinData().CacheBitmap;
    const TPoint shown = ItemCentre(bar->Items().Items(0).ItemRect);
    const TPoint disabled = ItemCentre(bar->Items().Items(1).ItemRect);
    const TPoint empty = ItemCentre(bar->Items().Items(2).ItemRect);
    EXPECT_TRUE(NearRgb(Rgb(image, shown.X, shown.Y), 0xFF0000, 2)) << std::hex << Rgb(image, shown.X, shown.Y);
    // The spacer without a glyph shows the bare title, which serves as the background for the
    // half-strength colour below.
    const std::uint32_t title = Rgb(image, empty.X, empty.Y);
    const std::uint32_t half = Rgb(image, disabled.X, disabled.Y);
    for (int shift : {0, 8, 16}) {
        // Half strength is the mean of the glyph and the title in each channel. On a title of
        // 0x404040 red becomes (255 + 64) / 2 = 159 and the other two 32; the tolerance of 3 takes
        // up rounding.
        const int want = (int((0xFF0000u >> shift) & 0xFF) + int((title >> shift) & 0xFF)) / 2;
        EXPECT_NEAR(int((half >> shift) & 0xFF), want, 3) << "channel " << shift;
    }
    // The checks above read the cached image. This one reads the window's own pixels, so an image
    // that was painted but never brought to the window would fail here.
    const auto screen = platform::testing::WindowPixels(form.Handle());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(NearRgb(screen->Get(shown.X, shown.Y) & 0xFFFFFFu, 0xFF0000, 2)) << "the window shows it";
}

TEST_F(TitleBarItemMouse, AMenuButtonWithoutItsSectionIsDrawnFromTheDefaultPictureInItsState) {
    // The default picture is used only when the skin lacks this section. With a section present
    // the three colours below would be the skin's.
    ASSERT_LT(manager.FindSectionIndex("TB_MENUBTN"), 0) << "the skin has its own section";
    TForm& form = Shown([](TSkTitleBar& b) { Item(b, TxBtnStyle::bsMenu, "menu").SetWidth(40); });
    TSkinProvider& p = Provider(form);
    TxTitleBarItem& item = bar->Items().Items(0);
    // Inside the stretched centre of the picture's frame, premultiplied.
    const TPoint inside{item.ItemRect.Left + 20, item.ItemRect.Top + 6};
    EXPECT_EQ(Rgb(*p.SkinData().CacheBitmap, inside.X, inside.Y), 0x2A6BAFu) << "normal frame";
    // The image follows at once; the pointer itself is elsewhere, so no settling.
    Send(form, platform::WM_NCMOUSEMOVE, 2000, ItemCentre(item.ItemRect));
    EXPECT_EQ(Rgb(*p.SkinData().CacheBitmap, inside.X, inside.Y), 0x3C8ADAu) << "hot frame";
    Send(form, platform::WM_NCLBUTTONDOWN, 2000, ItemCentre(item.ItemRect));
    EXPECT_EQ(Rgb(*p.SkinData().CacheBitmap, inside.X, inside.Y), 0x1E4E84u) << "pressed frame";
    // Ends the press, so the test does not finish with the button held.
    Send(form, platform::WM_NCLBUTTONUP, 2000, ItemCentre(item.ItemRect));
}

}  // namespace
