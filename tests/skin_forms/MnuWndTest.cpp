// The popup-menu window's wrapper as the window-creation hook makes it for
// each popup the menu loop opens: the frame from the popup's picture, or
// from the skin's menu section when the popup has none; the other popups'
// frames painted again when one closes; the wrappers and the menu-shown
// flag gone with the last popup; and the menus' alpha once shown.

#include "tests/skin_forms/FormSkinFixture.h"
#include "tests/skin_forms/MenuLoopSteps.h"

#include "skin/forms/menus/MenuSkinningRegistration.h"
#include "skin/forms/menus/MnuWnd.h"
#include "skin/forms/menus/SkinableMenus.h"
#include "skin/forms/services/MenuSkinning.h"

#include "skin/core/manager/SkinCommands.h"

#include "ui/menus/Menus.h"
#include "ui/menus/PopupMenu.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/Input.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"

namespace {

using platform::testing::WindowPixel;

// The new item takes its parent's owner, so items of a submenu have the same owner as the items
// above them.
TMenuItem* AddMenuItem(TMenuItem& parent, const std::string& caption) {
    auto* item = new TMenuItem(parent.Owner());
    item->SetCaption(caption);
    parent.Add(item);
    return item;
}

void Press(platform::UINT key) {
    platform::testing::PressKey(key);
    platform::testing::ReleaseKey(key);
}

// A popup window's frame pixel at its left edge, half way down.
struct EdgePixel {
    platform::HWND window = nullptr;
    std::uint32_t colour = 0;
};
// Reads one pixel in from the left edge, which is inside the 3-pixel frame, and half way down,
// away from the corners. The colour keeps its top byte, so compare it only with another reading
// made the same way.
EdgePixel LeftEdgeOf(platform::HWND window) {
    platform::RECT r{};
    platform::GetWindowRect(window, &r);
    return {window, WindowPixel(window, 1, (r.bottom - r.top) / 2)};
}

// Fixture that registers menu skinning for each test and takes back the shared state it leaves:
// the wrapper list, the menu pictures' records, the shown flag and the popup hook. These outlive a
// test, so one that stops half way would otherwise pass them on to the next.
class MenuWrapper : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        RegisterMenuSkinning();
        menus = &SkinableMenusOf(manager);
        ASSERT_TRUE(manager.SkinnedPopups());
    }
    void TearDown() override {
        ClearMnuArray();
        ClearMenuInfos();
        MenuShown = false;
        // The hook is read, changed and set again, so that its other members stay as they were.
        TSkDialogHook hook = SkinDialogHook();
        hook.WrapPopupMenu = nullptr;
        SetSkinDialogHook(hook);
        FormSkinTest::TearDown();
    }
    // A skinned popup whose first item opens a submenu.
    void BuildPopup(TPopupMenu& popup, bool submenuSkinned) {
        // This item comes first so that one VK_DOWN selects it and VK_RIGHT then opens its
        // submenu.
        TMenuItem* more = AddMenuItem(*popup.Items(), "Ещё");
        AddMenuItem(*popup.Items(), "Сохранить");
        AddMenuItem(*popup.Items(), "Закрыть");
        for (const char* caption : {"Первый", "Второй"}) {
            TMenuItem* inner = AddMenuItem(*more, caption);
            // An item drawn by its own handler leaves its popup without a picture.
            if (!submenuSkinned)
                inner->OnAdvancedDrawItem = [](TObject*, TCanvas* canvas, TRect rect, TOwnerDrawState) {
                    canvas->FillRect(rect);
                };
        }
        menus->HookPopupMenu(popup, true);
    }
    // The tests open their popup at (120, 120) and ask at (125, 125), just inside its corner. The
    // result is null when the window there is not a popup menu.
    static platform::HWND OpenPopupAt(int x, int y) { return PopupWindowAt(x, y); }

    TSkinableMenus* menus = nullptr;
};

TEST_F(MenuWrapper, ClosingASubmenuRepaintsTheOpenFramesAndTheLastPopupTakesTheWrappersAndFlag) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    TPopupMenu popup(&form);
    BuildPopup(popup, true);
    // Must be alive while the popup is open: it runs one step at each idle turn of the menu loop
    // and ends the loop after the last. Keys pressed in one step are handled by the loop before
    // the next step looks at the result.
    MenuLoopSteps loop;
    platform::HWND first = nullptr;
    std::size_t wrappersWithSubmenu = 0;
    EdgePixel skinned, afterClose;
    std::uint32_t spoiled = 0;
    bool flagWhileOpen = false;
    // Queued before the popup opens, because Popup does not return until the menu loop ends; the
    // loop picks the key up.
    Press(platform::VK_DOWN);
    loop.steps.push_back([&] {
        first = OpenPopupAt(125, 125);
        skinned = LeftEdgeOf(first);
        Press(platform::VK_RIGHT);
    });
    loop.steps.push_back([&] {
        wrappersWithSubmenu = MnuArray().size();
        flagWhileOpen = MenuShown;
        // Something draws over the first popup's frame where the submenu does not lie.
        platform::HDC dc = platform::GetWindowDC(first);
        platform::HBRUSH brush = platform::CreateSolidBrush(0x00FF00);
        platform::RECT r{};
        platform::GetWindowRect(first, &r);
        // A window DC starts at the window's own corner, so the strip covers x from 0 to 2 over
        // the full height, including the pixel that LeftEdgeOf reads.
        const platform::RECT strip{0, 0, 3, r.bottom - r.top};
        platform::FillRect(dc, &strip, brush);
        platform::DeleteObject(brush);
        platform::ReleaseDC(first, dc);
        spoiled = LeftEdgeOf(first).colour;
        Press(platform::VK_LEFT);
    });
    // Runs after VK_LEFT has closed the submenu while the first popup is still open; as the last
    // step, it also ends the loop.
    loop.steps.push_back([&] { afterClose = LeftEdgeOf(first); });
    popup.Popup(120, 120);

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(wrappersWithSubmenu, 2u);
    EXPECT_TRUE(flagWhileOpen);
    // Without this the next check would prove nothing: had the green strip not reached the frame,
    // the colour would match with no repaint at all.
    ASSERT_NE(spoiled, skinned.colour);
    EXPECT_EQ(afterClose.colour, skinned.colour) << "the open popup's frame is painted again";
    EXPECT_TRUE(MnuArray().empty());
    EXPECT_FALSE(MenuShown);
}

TEST_F(MenuWrapper, APopupWithoutAPictureGetsTheSkinsMenuFrame) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    TPopupMenu popup(&form);
    BuildPopup(popup, false);
    MenuLoopSteps loop;
    EdgePixel parent, submenu;
    // Starts as true so that the test fails if the step that looks for the picture never runs.
    bool submenuHasPicture = true;
    Press(platform::VK_DOWN);
    loop.steps.push_back([&] {
        parent = LeftEdgeOf(OpenPopupAt(125, 125));
        Press(platform::VK_RIGHT);
    });
    loop.steps.push_back([&] {
        // The submenu is found as the live wrapper whose window is not the parent's, so the test
        // need not know where the submenu opened.
        for (const auto& wrapper : MnuArray())
            if (wrapper->WindowHandle != parent.window && !wrapper->Unhooked) submenu = LeftEdgeOf(wrapper->WindowHandle);
        submenuHasPicture = submenu.window && menus->FindMenuInfo(nullptr, 0, submenu.window, 0);
    });
    popup.Popup(120, 120);

    ASSERT_NE(submenu.window, nullptr);
    EXPECT_FALSE(submenuHasPicture);
    EXPECT_EQ(submenu.colour, parent.colour) << "the same skinned frame as the popup it opened from";
}

// The frame is copied from the popup's picture only when that picture
// leaves the 3-pixel frame out on both sides; otherwise the wrapper's own
// cache gives it.
TEST_F(MenuWrapper, TheFrameComesFromThePopupsPictureOnlyWhenItIsSixPixelsNarrower) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    TPopupMenu popup(&form);
    BuildPopup(popup, true);
    // Red and blue are equal, so the value reads the same in TColor's byte order and in the
    // pixel's.
    constexpr std::uint32_t kMarker = 0x3A003A;
    MenuLoopSteps loop;
    std::vector<std::uint32_t> edges;
    Press(platform::VK_DOWN);
    loop.steps.push_back([&] {
        const platform::HWND window = OpenPopupAt(125, 125);
        const TxMenuInfo* info = menus->FindMenuInfo(nullptr, 0, window, 0);
        // Leaving early keeps the list of edges empty, and the size check after the popup reports
        // it.
        if (!info || !info->Bmp) return;
        platform::RECT r{};
        platform::GetWindowRect(window, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        // For a window 100 wide the pictures are 100, 94 and 96 wide, and only 94 leaves out 3
        // pixels on each side. With 4 coming last, the marker painted by the case before it must
        // also be painted over by the wrapper's own frame.
        for (const int narrower : {0, 6, 4}) {
            TBitmap& picture = *info->Bmp;
            picture.SetSize(w - narrower, h);
            picture.Canvas()->Brush()->SetColor(static_cast<TColor>(kMarker));
            picture.Canvas()->FillRect(TRect(0, 0, picture.Width(), picture.Height()));
            // Sent, not posted, so the frame has been painted again by the time the next line
            // reads it.
            platform::SendMessage(window, platform::WM_NCPAINT, 0, 0);
            edges.push_back(WindowPixel(window, 1, h / 2) & 0xFFFFFFu);
        }
    });
    popup.Popup(120, 120);
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_NE(edges[0], kMarker) << "a picture of the window's size";
    EXPECT_EQ(edges[1], kMarker) << "six pixels narrower";
    EXPECT_NE(edges[2], kMarker) << "four pixels narrower";
}

TEST_F(MenuWrapper, AShownPopupTakesTheMenusAlphaOrStaysOpaque) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    TPopupMenu popup(&form);
    BuildPopup(popup, true);
    struct Case {
        int alphaBlend;
        bool layered;
    };
    // 200 needs a layered window to show through; 255 is fully opaque, so the popup must not get
    // the layered style.
    for (const Case c : {Case{200, true}, Case{255, false}}) {
        SCOPED_TRACE(c.alphaBlend);
        manager.MenuSupport().AlphaBlend = c.alphaBlend;
        // Made anew for each case and gone before the next, since MenuLoopSteps keeps a single
        // pointer to the object in use.
        MenuLoopSteps loop;
        platform::LONG_PTR exStyle = 0;
        platform::BYTE alpha = 0;
        bool painted = false;
        loop.steps.push_back([&] {
            const platform::HWND window = OpenPopupAt(125, 125);
            exStyle = platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE);
            platform::GetLayeredWindowAttributes(window, nullptr, &alpha, nullptr);
            // No key opens the submenu here, so exactly one wrapper is expected; checking the size
            // first also guards the index.
            painted = MnuArray().size() == 1 && MnuArray()[0]->FramePainted;
        });
        popup.Popup(120, 120);
        EXPECT_TRUE(painted);
        EXPECT_EQ((exStyle & platform::WS_EX_LAYERED) != 0, c.layered);
        // On a window without the layered style the call gives no alpha and the variable keeps its
        // 0, so the value is compared only for the layered case.
        if (c.layered) {
            EXPECT_EQ(alpha, c.alphaBlend);
        }
    }
}

TEST_F(MenuWrapper, TheBorderDrawnMarkIsAnsweredInLParam) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 400, 300, "Окно");
    TPopupMenu popup(&form);
    BuildPopup(popup, true);
    MenuLoopSteps loop;
    // The starting values of -1 match none of the expected answers, so a step that never ran
    // cannot pass.
    platform::LPARAM drawn = -1, afterErase = -1;
    platform::LRESULT result = -1;
    loop.steps.push_back([&] {
        TxMnuWnd& wrapper = *MnuArray().at(0);
        TMessage mark{SkinCommandMsg, MakeSkinWParam(ScMenuBorderDrawn), 0, 0};
        // Deliver takes the message itself, so what the wrapper writes into LParam can be read
        // back; the return value of SendMessage would show only Result.
        wrapper.Deliver(mark);
        TMessage ask{SkinCommandMsg, MakeSkinWParam(ScSetDeferPaint), 0, 0};
        wrapper.Deliver(ask);
        drawn = ask.LParam;
        result = ask.Result;
        // Erasing the background clears the mark, so the same question answers 1 before it and 0
        // after.
        platform::SendMessage(wrapper.WindowHandle, platform::WM_ERASEBKGND, 0, 0);
        TMessage again{SkinCommandMsg, MakeSkinWParam(ScSetDeferPaint), 0, 0};
        wrapper.Deliver(again);
        afterErase = again.LParam;
    });
    popup.Popup(120, 120);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(afterErase, 0);
}

}  // namespace
