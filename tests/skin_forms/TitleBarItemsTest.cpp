// The title-bar component on its own: where its items go, how big they
// make themselves, and what a press and a release on one do.

#include "FormSkinFixture.h"

#include "skin/forms/titlebar/TitleBar.h"

#include "skin/core/manager/SkinCommands.h"

#include "ui/core/Exceptions.h"
#include "ui/menus/Menus.h"
#include "ui/menus/PopupMenu.h"

#include <string>
#include <vector>

namespace {

// The forms here are never shown. A test sets the bar's measures and calls the layout itself, or
// calls the mouse methods of an item directly, so the results depend on the component and not on a
// form's painting or messages.
class TitleBarItems : public FormSkinTest {
protected:
    TSkTitleBar& Bar(TForm*& formOut) {
        // The fixture's list owns the form and the form is the owner of the bar, so callers get a
        // reference and delete nothing.
        forms.push_back(std::make_unique<TForm>(nullptr));
        formOut = forms.back().get();
        return *new TSkTitleBar(formOut);
    }
    TSkTitleBar& Bar() {
        // For tests that have no use for the form; it still stays in the fixture's list.
        TForm* form = nullptr;
        return Bar(form);
    }
    static TxTitleBarItem& Fixed(TSkTitleBar& bar, int width, int height, TxItemAlign align,
                                 TxBtnStyle style = TxBtnStyle::bsButton) {
        TxTitleBarItem& item = bar.Items().Add();
        // Auto-size goes off first, so the layout works with exactly the width and height given
        // here.
        item.SetAutoSize(false);
        item.SetStyle(style);
        item.SetAlign(align);
        item.SetWidth(width);
        item.SetHeight(height);
        return item;
    }
};

TEST_F(TitleBarItems, OnlyAFormMayOwnATitleBar) {
    TComponent owner(nullptr);
    try {
        TSkTitleBar bar(&owner);
        // Reached only if the constructor did not throw. FAIL also returns from the test, so the
        // check after the block is then skipped.
        FAIL() << "made";
    } catch (const EAbort& e) {
        EXPECT_STREQ(e.what(), "TSkTitleBar component may be used with forms only!");
    }
    // The refused bar must not stay listed with its owner, which would otherwise hold a pointer to
    // an object that was never completed.
    EXPECT_EQ(owner.ComponentCount(), 0) << "nothing is left with the owner";
}

TEST_F(TitleBarItems, ANewBarAndItemHaveTheirDefaults) {
    TSkTitleBar& bar = Bar();
    EXPECT_EQ(bar.ItemsMargin, 3);
    EXPECT_EQ(bar.ItemsSpacing, 0);
    EXPECT_FALSE(bar.ShowCaption());
    TxTitleBarItem& item = bar.Items().Add();
    EXPECT_EQ(item.Name, "TxTitleBarItem");
    EXPECT_EQ(item.DisplayName(), "TxTitleBarItem");
    EXPECT_EQ(item.Width(), 22);
    EXPECT_EQ(item.Height(), 18);
    EXPECT_EQ(item.Spacing(), 4);
    EXPECT_EQ(item.ImageIndex(), -1);
    EXPECT_TRUE(item.AutoSize());
    EXPECT_EQ(item.TitleBar(), &bar);
    // The picture holds three frames side by side, 51 / 3 = 17 pixels each.
    EXPECT_EQ(bar.MenuButtonImage().Width(), 51);
    EXPECT_EQ(bar.MenuButtonImage().Height(), 20);
}

// Where each group starts: a bar from 100 to 400, centre line 15, full right 500.
TEST_F(TitleBarItems, GroupsStartWhereTheirAlignmentSays) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, TxItemAlign>> items;
        std::vector<std::pair<int, int>> spans;
    };
    // The right group ends at the bar's edge: 400 - 70 = 330. The centre group is centred between
    // 100 and the full right of 500, not within the bar: 100 + (400 - 50) / 2 = 275.
    // Centre-in-space takes what the other groups leave: 300 - 30 - 20 - 60 = 190, half of it is
    // 95, so it starts at 215. For the odd width 349 / 2 is cut to 174, giving 274.
    const std::vector<Case> cases = {
        {"right", {{30, TxItemAlign::tbaRight}, {40, TxItemAlign::tbaRight}}, {{330, 360}, {360, 400}}},
        {"centre", {{50, TxItemAlign::tbaCenter}}, {{275, 325}}},
        {"left then centre-in-space",
         {{20, TxItemAlign::tbaLeft}, {60, TxItemAlign::tbaCenterInSpace}, {30, TxItemAlign::tbaRight}},
         {{100, 120}, {100 + 20 + (300 - 30 - 20 - 60) / 2, 100 + 20 + (300 - 30 - 20 - 60) / 2 + 60}, {370, 400}}},
        // An odd remainder is cut toward zero.
        {"centre odd", {{51, TxItemAlign::tbaCenter}}, {{274, 325}}},
    };
    for (const Case& c : cases) {
        TSkTitleBar& bar = Bar();
        for (auto [width, align] : c.items) Fixed(bar, width, 10, align);
        // The layout reads these three values, so they must be set before it is called.
        bar.BarRect = TRect(100, 2, 400, 28);
        bar.BarCenterY = 15;
        bar.FullRight = 500;
        bar.LayoutItems();
        for (std::size_t i = 0; i < c.spans.size(); ++i) {
            const TRect& r = bar.Items().Items(static_cast<int>(i)).ItemRect;
            EXPECT_EQ(r.Left, c.spans[i].first) << c.what << " item " << i;
            EXPECT_EQ(r.Right, c.spans[i].second) << c.what << " item " << i;
        }
    }
}

TEST_F(TitleBarItems, HiddenItemsTakeNoRoomAndEachStyleHasItsTop) {
    TSkTitleBar& bar = Bar();
    Fixed(bar, 20, 10, TxItemAlign::tbaLeft, TxBtnStyle::bsButton);
    Fixed(bar, 30, 12, TxItemAlign::tbaLeft, TxBtnStyle::bsMenu).SetVisible(false);
    Fixed(bar, 30, 12, TxItemAlign::tbaLeft, TxBtnStyle::bsMenu);
    Fixed(bar, 40, 14, TxItemAlign::tbaLeft, TxBtnStyle::bsTab);
    Fixed(bar, 10, 9, TxItemAlign::tbaLeft, TxBtnStyle::bsInfo);
    bar.ItemsSpacing = 7;  // takes no part in the layout
    bar.BarRect = TRect(50, 4, 300, 30);
    bar.BarCenterY = 17;
    bar.FullRight = 320;
    bar.LayoutItems();
    // Centred on the line at 17: the top is 17 less half the height in whole numbers, so height 10
    // starts at 12 and the information item's height 9 at 13. Each left edge is the right edge of
    // the visible item before it, which is why the menu button starts at 70.
    EXPECT_EQ(bar.Items().Items(0).ItemRect, TRect(50, 17 - 5, 70, 17 - 5 + 10));
    EXPECT_EQ(bar.Items().Items(2).ItemRect, TRect(70, 4, 100, 16));      // a menu button hangs from the top
    EXPECT_EQ(bar.Items().Items(3).ItemRect, TRect(100, 16, 140, 30));    // a tab stands on the bottom
    EXPECT_EQ(bar.Items().Items(4).ItemRect, TRect(140, 17 - 4, 150, 17 - 4 + 9));
    // The visible widths are 20 + 30 + 40 + 10; the hidden item's 30 is left out.
    EXPECT_EQ(bar.GroupWidth(TxItemAlign::tbaLeft), 100);
}

TEST_F(TitleBarItems, AutoSizeTakesTheContentAndTheMargins) {
    TSkTitleBar& bar = Bar();
    TxTitleBarItem& glyphItem = bar.Items().Add();
    TBitmap strip(48, 16, TPixelFormat::pf24bit);
    // The strip holds three pictures beside each other, so the content is one of them: 48 / 3 = 16
    // wide. A margin of 3 on both sides makes the item 22.
    glyphItem.SetNumGlyphs(3);
    glyphItem.SetGlyph(&strip);
    EXPECT_EQ(glyphItem.ContentWidth(), 16);
    EXPECT_EQ(glyphItem.ContentHeight(), 16);
    EXPECT_EQ(glyphItem.Width(), 22);
    EXPECT_EQ(glyphItem.Height(), 22);

    // A small content still makes a 16 x 16 item.
    TxTitleBarItem& tiny = bar.Items().Add();
    TBitmap dot(4, 4, TPixelFormat::pf24bit);
    // With a margin of 1 the dot needs only 4 + 2 = 6 pixels, well under the least size of 16.
    bar.ItemsMargin = 1;
    tiny.SetGlyph(&dot);
    EXPECT_EQ(tiny.Width(), 16);
    EXPECT_EQ(tiny.Height(), 16);
    // Put back because the sizes expected further down count on a margin of 3.
    bar.ItemsMargin = 3;

    // A caption adds its width after the spacing; a menu button its arrow room too.
    TxTitleBarItem& captioned = bar.Items().Add();
    captioned.SetGlyph(&strip);
    captioned.SetCaption("Файл");
    const int withCaption = captioned.ContentWidth();
    const int buttonHeight = captioned.ContentHeight();
    // The caption's width depends on the font, so only a lower bound is fixed here, and the sizes
    // below are worked out from the measured value.
    EXPECT_GT(withCaption, 16 + 4);
    EXPECT_EQ(captioned.Width(), 2 * 3 + withCaption);
    captioned.SetStyle(TxBtnStyle::bsMenu);
    EXPECT_EQ(captioned.ContentWidth(), withCaption);
    // The content stays as it was, but the room at the sides grows from 6 to 14 pixels: a content
    // of 50 makes a button 56 wide and a menu button 64.
    EXPECT_EQ(captioned.Width(), 2 * (4 + 3) + withCaption);
    EXPECT_EQ(captioned.ContentHeight(), buttonHeight + 1) << "a menu button is a pixel taller than its content";

    // A spacer keeps its size whatever it holds.
    TxTitleBarItem& spacer = bar.Items().Add();
    // Auto-size is still on, as for any new item, so it is the style alone that keeps 40 by 7. It
    // is set before the size, and the glyph and caption come after.
    spacer.SetStyle(TxBtnStyle::bsSpacing);
    spacer.SetWidth(40);
    spacer.SetHeight(7);
    spacer.SetGlyph(&strip);
    spacer.SetCaption("Текст");
    EXPECT_EQ(spacer.Width(), 40);
    EXPECT_EQ(spacer.Height(), 7);
}

TEST_F(TitleBarItems, ADropDownMenuWidensAButtonByItsArrow) {
    TSkTitleBar& bar = Bar();
    TPopupMenu menu(nullptr);
    TxTitleBarItem& item = bar.Items().Add();
    item.SetCaption("Вид");
    const int plain = item.ContentWidth();
    item.SetDropdownMenu(&menu);
    // Measured again once the menu is assigned, so that the width read next has the arrow in it.
    item.ComputeContentSize(false);
    EXPECT_GT(item.ContentWidth(), plain + 1);
    const int button = item.ContentWidth();
    item.SetStyle(TxBtnStyle::bsMenu);
    // The same caption and menu take three more pixels when the item is a menu button.
    EXPECT_EQ(item.ContentWidth(), button + 3);
}

TEST_F(TitleBarItems, AFreedDropDownMenuIsForgotten) {
    TSkTitleBar& bar = Bar();
    TxTitleBarItem& item = bar.Items().Add();
    auto menu = std::make_unique<TPopupMenu>(nullptr);  // owned by nobody the bar hears of
    item.SetDropdownMenu(menu.get());
    menu.reset();
    // The item must drop its pointer when the menu is destroyed, or the measuring below would look
    // at a freed object.
    EXPECT_EQ(item.DropdownMenu(), nullptr);
    item.ComputeContentSize(false);  // no arrow for a menu that is gone
}

TEST_F(TitleBarItems, PressingATabPutsDownOnlyItAndClicksOnce) {
    TSkTitleBar& bar = Bar();
    std::vector<std::string> clicks;
    // The return type is written out to keep the reference; plain deduction would return a copy of
    // the item, and the test would act on that.
    auto tab = [&](int group, const char* name) -> TxTitleBarItem& {
        TxTitleBarItem& item = bar.Items().Add();
        item.SetStyle(TxBtnStyle::bsTab);
        item.SetGroupIndex(group);
        item.Name = name;
        item.OnClick = [&clicks, name](TObject*) { clicks.push_back(name); };
        return item;
    };
    TxTitleBarItem& a = tab(1, "a");
    TxTitleBarItem& b = tab(1, "b");
    TxTitleBarItem& other = tab(2, "other");
    // Putting a tab down from code raises no click: the list checked below holds only the click
    // made with the mouse.
    a.SetDown(true);
    other.SetDown(true);
    // The press raises the other tab of group 1 and clicks at once, so the release that follows
    // has nothing left to do.
    b.MouseDown(TMouseButton::mbLeft, {}, 0, 0);
    b.MouseUp(TMouseButton::mbLeft, {}, 0, 0);
    EXPECT_TRUE(b.Down());
    EXPECT_FALSE(a.Down());
    EXPECT_TRUE(other.Down()) << "another group keeps its tab";
    EXPECT_EQ(clicks, std::vector<std::string>{"b"}) << "no second click on release";
    EXPECT_EQ(b.CurrentState(), kItemPressed);
    EXPECT_EQ(a.CurrentState(), kItemNormal);
    // A tab already down does nothing more.
    b.MouseDown(TMouseButton::mbLeft, {}, 0, 0);
    b.MouseUp(TMouseButton::mbLeft, {}, 0, 0);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(TitleBarItems, AButtonClicksOnItsReleaseOnlyAfterItsPress) {
    TSkTitleBar& bar = Bar();
    TxTitleBarItem& item = bar.Items().Add();
    std::vector<std::string> trace;
    item.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        trace.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    };
    item.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { trace.push_back("up"); };
    item.OnClick = [&](TObject*) { trace.push_back("click"); };

    // A release without a press still reports the up event but makes no click, which gives the
    // trace its leading "up".
    item.MouseUp(TMouseButton::mbLeft, {}, 1, 1);  // no press before it
    item.MouseDown(TMouseButton::mbLeft, {}, 3, 4);
    // The handler is not called for this second press, so "down 5,6" never enters the trace and
    // the release still yields one click.
    item.MouseDown(TMouseButton::mbLeft, {}, 5, 6);  // ignored while pressed
    item.MouseUp(TMouseButton::mbLeft, {}, 3, 4);
    EXPECT_EQ(trace, (std::vector<std::string>{"up", "down 3,4", "up", "click"}));

    trace.clear();
    item.Enabled = false;
    item.MouseDown(TMouseButton::mbLeft, {}, 3, 4);
    item.MouseUp(TMouseButton::mbLeft, {}, 3, 4);
    EXPECT_TRUE(trace.empty()) << "a disabled item ignores the mouse";
}

TEST_F(TitleBarItems, StateIsPressedWhileDownAndImageIndexesLeaveThePress) {
    TSkTitleBar& bar = Bar();
    TxTitleBarItem& item = bar.Items().Add();
    // The item starts hot to show that raising it later leads to normal and does not bring the hot
    // state back.
    item.SetState(kItemHot);
    EXPECT_EQ(item.CurrentState(), kItemHot);
    item.SetDown(true);
    EXPECT_EQ(item.CurrentState(), kItemPressed);
    item.SetDown(false);
    EXPECT_EQ(item.CurrentState(), kItemNormal);
    item.SetState(kItemPressed);
    // Setting an image index also puts the state back to normal, even from pressed.
    item.SetHotImageIndex(2);
    EXPECT_EQ(item.CurrentState(), kItemNormal);
    EXPECT_EQ(item.HotImageIndex(), 2);
}

TEST_F(TitleBarItems, FontDataTellsTheFormOfEachChange) {
    TForm* form = nullptr;
    TSkTitleBar& bar = Bar(form);
    TxTitleBarItem& item = bar.Items().Add();
    // Changes to the font data travel as messages to this window, so it must be the form's own
    // handle for the counter below to see them.
    ASSERT_EQ(item.FontData().NotifyWindow, form->Handle());
    int notices = 0;
    // Wraps the form's window procedure. The old one is copied into the lambda, since a reference
    // would end up calling the lambda itself, and each message is passed on so that the form keeps
    // working.
    form->WindowProc = [&, previous = form->WindowProc](TMessage& m) {
        if (m.Msg == SkinCommandMsg && SkinCommandOf(m.WParam) == ScTitleChanged && m.LParam == 1) ++notices;
        previous(m);
    };
    item.FontData().SetFlag(TxFontData::UseSysColorFlag, false);
    item.FontData().SetGlowSize(3);
    item.FontData().SetGlowSize(3);  // unchanged: no notice
    item.FontData().SetGlowColor(0x123456);
    // One notice each for the flag, the first glow size and the glow colour.
    EXPECT_EQ(notices, 3);
    EXPECT_FALSE(item.FontData().UseSysColor());
    // Clearing one flag leaves the others alone: the size is still the system's.
    EXPECT_TRUE(item.FontData().UseSysSize());
}

}  // namespace
