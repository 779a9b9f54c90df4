// Where the title's parts stand: caption height, which system buttons are
// laid out, their size, masks and spacing, for the title kinds the program's
// windows have.

#include "FormSkinFixture.h"

#include "skin/core/data/SkinLookups.h"

#include "ui/menus/Menus.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// Shows skinned forms and compares the title the provider lays out with the system metrics and the
// skin's mask sizes. A table of title kinds drives one parameterized test: a row's style, icons
// and window state go into the form before Show, and the caption metric, button count and spacing
// it names are read back after Settle. The other tests cover the button size without an image, the
// menu line of dialogs and narrowed forms, and the caption height of a minimized form.
struct TitleCase {
    const char* name;
    TFormBorderStyle style;
    TBorderIcons icons;
    bool maximized;
    int captionMetric;  // SM_CYCAPTION or SM_CYSMCAPTION
    // Close is included, so 0 means no system menu. The test branches on this count: from 3 up it
    // expects maximize and minimize, and 4 adds help.
    int buttons;        // system buttons laid out
    bool bigButtons;    // spaced BISPACE apart
    const char* closeMask;
};

using TitleGeometryB = TBorderIcon;
// Close comes with biSystemMenu, so the row with an empty icon set expects no buttons although its
// style is sizeable. Names must stay distinct once their spaces become underscores, because they
// turn into test names.
const TitleCase kTitles[] = {
    {"sizeable", TFormBorderStyle::bsSizeable, {TitleGeometryB::biSystemMenu, TitleGeometryB::biMinimize, TitleGeometryB::biMaximize}, false,
     platform::SM_CYCAPTION, 3, true, "BICONCLOSE"},
    {"maximized", TFormBorderStyle::bsSizeable, {TitleGeometryB::biSystemMenu, TitleGeometryB::biMinimize, TitleGeometryB::biMaximize}, true,
     platform::SM_CYCAPTION, 3, true, "BICONCLOSE"},
    {"with help", TFormBorderStyle::bsSizeable, {TitleGeometryB::biSystemMenu, TitleGeometryB::biMinimize, TitleGeometryB::biMaximize, TitleGeometryB::biHelp}, false,
     platform::SM_CYCAPTION, 4, true, "BICONCLOSE"},
    {"minimize only", TFormBorderStyle::bsSingle, {TitleGeometryB::biSystemMenu, TitleGeometryB::biMinimize}, false, platform::SM_CYCAPTION, 2,
     true, "BICONCLOSE"},
    {"close alone", TFormBorderStyle::bsSingle, {TitleGeometryB::biSystemMenu}, false, platform::SM_CYCAPTION, 1, true,
     "BICONCLOSE"},
    {"dialog", TFormBorderStyle::bsDialog, {TitleGeometryB::biSystemMenu}, false, platform::SM_CYCAPTION, 1, false, "BICONCLOSE"},
    {"tool window", TFormBorderStyle::bsToolWindow, {TitleGeometryB::biSystemMenu}, false, platform::SM_CYSMCAPTION, 1, false,
     "BICONCLOSE"},
    {"no system menu", TFormBorderStyle::bsSizeable, {}, false, platform::SM_CYCAPTION, 0, true, "BICONCLOSE"},
};

class TitleGeometry : public FormSkinTest, public ::testing::WithParamInterface<TitleCase> {};

// Positions are checked from the right edge leftwards: close against the frame, then maximize,
// minimize and help, each by its gap to the neighbour on its right.
TEST_P(TitleGeometry, ButtonsStandAtTheRightOfTheTitle) {
    const TitleCase& c = GetParam();
    TForm& form = NewForm(c.style, 400, 240);
    form.SetBorderIcons(c.icons);
    if (c.maximized) form.SetWindowState(TWindowState::wsMaximized);
    form.Show();
    Settle();
    TSkinProvider& p = Provider(form);
    const int caption = platform::GetSystemMetrics(c.captionMetric);
    const bool sizing = c.style == TFormBorderStyle::bsSizeable;
    // Only the bsSizeable rows are measured with the sizing frame; bsSingle, dialog and tool
    // window rows use the fixed frame's width.
    const int frame = platform::GetSystemMetrics(sizing ? platform::SM_CXFRAME : platform::SM_CXDLGFRAME);
    EXPECT_EQ(p.CaptionHeight(true), caption);
    EXPECT_EQ(p.UseBigButtons, c.bigButtons);
    EXPECT_EQ(p.SysButtonCount(), c.buttons);
    // The halves are taken separately. A caption of 23 and a frame of 4 give 11 + 2 = 13, or 15
    // when maximized; with a frame of 5 the result is still 13, where halving the sum would give
    // 14.
    EXPECT_EQ(p.TitleCenterY, caption / 2 + frame / 2 + (c.maximized ? 2 : 0));
    EXPECT_EQ(p.ClientOffsetY(), frame + caption);
    EXPECT_TRUE(p.ShadowSize().IsEmpty());
    // Without a close button there is no rectangle to measure the others from, so the row ends
    // here.
    if (c.buttons == 0) {
        EXPECT_TRUE(p.CloseButton.Rect.IsEmpty());
        return;
    }
    const TSkMaskData& close = GlobalMask(c.closeMask);
    EXPECT_EQ(p.CloseButton.ButtonMaskIndex, manager.Skin().StdIndexes.GlobalMask(c.closeMask));
    // Close touches the inner side of the right frame and is centred by its own mask height. In a
    // form 400 wide, with a frame of 4 and a mask 30 wide, it runs from 366 to 396.
    EXPECT_EQ(p.CloseButton.Rect,
              Bounds(form.Width() - frame - MaskFrameWidth(close), p.TitleCenterY - MaskFrameHeight(close) / 2,
                     MaskFrameWidth(close), MaskFrameHeight(close)));
    // The rows without big buttons have a single button, so the zero never enters a gap check.
    const int space = c.bigButtons ? manager.SkinData().TitleIconSpacing : 0;
    if (c.buttons >= 3) {
        EXPECT_EQ(p.MaxButton.Rect.Right, p.CloseButton.Rect.Left - space);
        EXPECT_EQ(p.MinButton.Rect.Right, p.MaxButton.Rect.Left - space);
        const char* maxMask = c.maximized ? "BICONNORM" : "BICONMAX";
        EXPECT_EQ(p.MaxButton.ButtonMaskIndex, manager.Skin().StdIndexes.GlobalMask(maxMask));
    } else if (c.buttons == 2) {
        // No maximize on offer: minimize takes its place beside close.
        EXPECT_TRUE(p.MaxButton.Rect.IsEmpty());
        EXPECT_EQ(p.MinButton.Rect.Right, p.CloseButton.Rect.Left - space);
    } else {
        EXPECT_TRUE(p.MaxButton.Rect.IsEmpty());
        EXPECT_TRUE(p.MinButton.Rect.IsEmpty());
    }
    if (c.buttons == 4) {
        // Help stands 6 pixels further off than the usual spacing: with a spacing of 2, its right
        // edge is 8 left of minimize.
        EXPECT_EQ(p.HelpButton.Rect.Right, p.MinButton.Rect.Left - space - 6);
    }
    // A press on a laid-out button is its hit code.
    platform::RECT box{};
    platform::GetWindowRect(form.Handle(), &box);
    const TRect r = p.CloseButton.Rect;
    // WM_NCHITTEST takes screen coordinates while the button rectangles count from the window's
    // corner, so the window's position is added to the centre.
    const platform::LPARAM at = platform::MAKELPARAM(box.left + (r.Left + r.Right) / 2, box.top + (r.Top + r.Bottom) / 2);
    EXPECT_EQ(platform::SendMessage(form.Handle(), platform::WM_NCHITTEST, 0, at), kHitClose);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TitleGeometry, ::testing::ValuesIn(kTitles),
                         [](const ::testing::TestParamInfo<TitleCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows no spaces in test names: "no system menu" becomes
                             // "no_system_menu".
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(FormSkinTest, ButtonsWithoutACloseImageAre21Square) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
    TSkinProvider& p = Provider(form);
    // An index of -1 leaves no mask to take a size from, so both measures must come from the
    // fallback.
    p.CloseButton.ButtonMaskIndex = -1;
    EXPECT_EQ(p.ButtonHeight(), 21);
    EXPECT_EQ(p.ButtonWidth(p.CloseButton), 21);
}

TEST_F(FormSkinTest, DialogHasNoMenuLineEvenWithAMenu) {
    TForm& form = NewForm(TFormBorderStyle::bsDialog, 300, 200);
    TMainMenu menu(&form);
    auto* item = new TMenuItem(&menu);
    item->SetCaption("Файл");
    menu.Items()->Add(item);
    form.SetMenu(&menu);
    form.Show();
    Settle();
    TSkinProvider& p = Provider(form);
    EXPECT_FALSE(p.HasMainMenu());
    EXPECT_EQ(p.MenuLineHeight(), 0);
    // The menu is a local that dies with this body, so the form lets go of it first.
    form.SetMenu(nullptr);
}

TEST_F(FormSkinTest, MenuLineCountsTheBarRows) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 600, 300);
    TMainMenu menu(&form);
    AddMainWindowMenuItems(menu);
    form.SetMenu(&menu);
    form.Show();
    Settle();
    TSkinProvider& p = Provider(form);
    EXPECT_TRUE(p.HasMainMenu());
    EXPECT_EQ(p.MenuLineCount(), 1);
    EXPECT_EQ(p.MenuLineHeight(), platform::GetSystemMetrics(platform::SM_CYMENU) - 1);
    // Narrowed until the items need more rows, the count follows once reset.
    form.SetBounds(form.Left(), form.Top(), 160, 300);
    Settle();
    // The count is kept in MenuLines; -1 makes the next MenuLineCount work it out again for the
    // new width.
    p.MenuLines = -1;
    const int rows = p.MenuLineCount();
    EXPECT_GE(rows, 2);
    const int frame = platform::GetSystemMetrics(platform::SM_CXFRAME);
    // What client area, both frames and caption leave of the height is the menu bar. For example
    // 300 - 229 - 8 - 23 = 40, which is two rows of 20.
    const int bar = form.Height() - form.ClientHeight() - 2 * frame - platform::GetSystemMetrics(platform::SM_CYCAPTION);
    // The bar's rows are SM_CYMENU high each.
    EXPECT_EQ(rows, bar / platform::GetSystemMetrics(platform::SM_CYMENU));
    form.SetMenu(nullptr);
}

TEST_F(FormSkinTest, MinimizedFormKeepsItsCaptionHeight) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
    TSkinProvider& p = Provider(form);
    form.SetWindowState(TWindowState::wsMinimized);
    Settle();
    ASSERT_TRUE(platform::IsIconic(form.Handle()));
    const auto style = platform::GetWindowLongPtr(form.Handle(), platform::GWL_STYLE);
    // WS_CAPTION contains the WS_BORDER bit, so that bit is taken out of the mask first and the
    // border survives. The window then lacks the full caption style, and CaptionHeight must still
    // answer SM_CYCAPTION.
    platform::SetWindowLongPtr(form.Handle(), platform::GWL_STYLE,
                               style & ~static_cast<platform::LONG_PTR>(platform::WS_CAPTION & ~platform::WS_BORDER));
    EXPECT_EQ(p.CaptionHeight(true), platform::GetSystemMetrics(platform::SM_CYCAPTION));
}

}  // namespace
