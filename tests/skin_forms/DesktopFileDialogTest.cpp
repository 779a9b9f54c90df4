// The open dialog skinned on a desktop display: a folder with more entries
// than its list shows opens with the skin's scroll bar painted beside the
// list, read back from the X server's screen.

#include "skin/core/manager/SkinManager.h"
#include "skin/forms/dialogs/DialogHook.h"
#include "skin/forms/hook/FormHook.h"

#include "tests/support/InternalSkinSetUp.h"
#include "tests/support/TempFolder.h"

#include "ui/controls/ListBox.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/forms/Form.h"

#include "platform/window/Focus.h"
#include "platform/window/Placement.h"
#include "platform/window/Timers.h"

// GoogleTest first: the X headers define names it uses.
#include "tests/support/DesktopDisplayTest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kEntries = 40;
constexpr platform::UINT kLookEveryMs = 50;
constexpr auto kPaintBound = std::chrono::seconds(5);
// Of the column down the middle of the bar, the rows not looked at at either
// end: the arrow buttons.
constexpr int kArrowRows = 20;

// What the timer inside the dialog's modal loop reads, one dialog at a time.
struct BarLook {
    ::Display* screen = nullptr;
    std::chrono::steady_clock::time_point until;
    int column = 0, black = 0;  // pixels of the bar's middle column, and of them pure black
    bool listFound = false;
};
BarLook* look = nullptr;

// The bar's middle column as the X server shows it: the list's width less
// its border and half the bar's.
void ReadBar(TListBox& list) {
    platform::RECT r{};
    platform::GetWindowRect(list.Handle(), &r);
    platform::RECT client{};
    platform::GetClientRect(list.Handle(), &client);
    platform::POINT clientRight{client.right, 0};
    platform::ClientToScreen(list.Handle(), &clientRight);
    const int barLeft = clientRight.x, barRight = r.right - (clientRight.x - r.left - client.right);
    const int x = barLeft + std::max(barRight - barLeft, 1) / 2;
    const int height = r.bottom - r.top - 2 * kArrowRows;
    if (height <= 0) return;
    struct ImageFree {
        void operator()(XImage* image) const { XDestroyImage(image); }
    };
    std::unique_ptr<XImage, ImageFree> image(XGetImage(look->screen, DefaultRootWindow(look->screen), x,
                                                       r.top + kArrowRows, 1, static_cast<unsigned>(height),
                                                       AllPlanes, ZPixmap));
    if (!image) return;
    look->column = height;
    look->black = 0;
    for (int y = 0; y < height; ++y) look->black += (XGetPixel(image.get(), 0, y) & 0xFFFFFF) == 0 ? 1 : 0;
}

// Looks until the bar shows painted or the bound passes, then cancels the dialog.
void LookAtTheBar(platform::HWND, platform::UINT, platform::UINT_PTR, platform::DWORD) {
    auto* dialog = dynamic_cast<TForm*>(TWinControl::FindControl(platform::GetActiveWindow()));
    auto* list = dialog ? dynamic_cast<TListBox*>(dialog->FindComponent("Files")) : nullptr;
    if (list) {
        look->listFound = true;
        ReadBar(*list);
    }
    const bool painted = look->column > 0 && look->black < look->column / 2;
    if ((painted || std::chrono::steady_clock::now() > look->until) && dialog) dialog->ModalResult = mrCancel;
}

class DesktopFileDialog : public DesktopDisplayTest {
protected:
    void SetUp() override {
        DesktopDisplayTest::SetUp();
        if (!DesktopReady()) return;
        screen_ = XOpenDisplay(server_->Name().c_str());
        ASSERT_NE(screen_, nullptr);
        manager_ = std::make_unique<TSkinManager>(nullptr);
        UseClassicInternalSkin(*manager_, skins_);
        saved_ = SkinDialogHook();
        // Only the dialog hook's roads: the rest of the form skinning would stay registered for later tests.
        TSkDialogHook hook = saved_;
        hook.TryHookWindow = &TryHookWindow;
        SetSkinDialogHook(hook);
        RegisterDialogSkinning();
    }
    void TearDown() override {
        if (manager_) {
            SkinDialogHook().FreeClosedDialogs();
            SetSkinDialogHook(saved_);
            manager_.reset();
        }
        if (screen_) XCloseDisplay(screen_);
        SetSkinMessageBoxFunction(nullptr);
        DesktopDisplayTest::TearDown();
    }

    ::Display* screen_ = nullptr;
    TempFolder skins_;
    std::unique_ptr<TSkinManager> manager_;
    TSkDialogHook saved_;
};

TEST_F(DesktopFileDialog, AFolderWithMoreEntriesThanTheListShowsOpensWithTheBarPainted) {
    TempFolder files;
    for (int i = 1; i <= kEntries; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "flight-%02d.log", i);
        files.Write(name, "");
    }
    TOpenDialog dialog(nullptr);
    dialog.InitialDir = files.Path().string();
    BarLook seen{screen_, std::chrono::steady_clock::now() + kPaintBound};
    look = &seen;
    const platform::UINT_PTR timer = platform::SetTimer(nullptr, 0, kLookEveryMs, &LookAtTheBar);
    EXPECT_FALSE(dialog.Execute());
    platform::KillTimer(nullptr, timer);
    look = nullptr;

    ASSERT_TRUE(seen.listFound) << "the dialog's list never came";
    ASSERT_GT(seen.column, 0);
    EXPECT_LT(seen.black, seen.column / 2) << seen.black << " of " << seen.column << " pixels black";
}

}  // namespace
