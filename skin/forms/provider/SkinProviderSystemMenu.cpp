// Dropping the form's system menu: the skinned popup when the skin draws
// popups, the window's own menu otherwise.

#include "skin/forms/provider/SkinProvider.h"

#include "skin/forms/mdi/MDIProviders.h"
#include "skin/forms/menus/SkinableMenus.h"
#include "skin/forms/metrics/FrameMetrics.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"

#include "platform/menus/MenuTracking.h"
#include "platform/menus/SystemMenu.h"
#include "platform/system/Clock.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

namespace {

bool SystemCloseQueued(platform::HWND window) {
    platform::MSG queued{};
    return platform::PeekMessage(&queued, window, platform::WM_SYSCOMMAND, platform::WM_SYSCOMMAND,
                                 platform::PM_NOREMOVE) &&
           (queued.wParam & 0xFFF0) == platform::SC_CLOSE;
}

}  // namespace

void TSkinProvider::DropSystemMenu(int x, int y) {
    if (AwaitsPreparing()) PrepareForm();
    TCustomForm* form = Form();
    if (!systemMenu_ || !form || !form->HandleAllocated()) return;
    TSkinManager* manager = skinData_->SkinManager();
    if (!manager || !manager->SkinnedPopups()) {
        const platform::DWORD dropped = platform::GetTickCount();
        const platform::HWND own = form->Handle();
        platform::TrackSystemMenu(own, platform::POINT{x, y});
        // The window's own menu tells a double click only where the plain
        // title has its icon; the skin may put the icon elsewhere.
        if (platform::IsWindow(own) && !SystemCloseQueued(own) && SecondPressOnIcon(dropped))
            platform::PostMessage(own, platform::WM_SYSCOMMAND, platform::SC_CLOSE, 0);
        return;
    }
    // Items the window added to its own menu may have changed since the last
    // drop, the first one too.
    systemMenu_->UpdateItems(systemMenu_->CustomItemCount() > 0 || systemMenu_->OwnCustomItemCount() > 0);
    if (MakeSkinMenu) systemMenu_->AddSkinItems();
    SkinableMenusOf(*manager).HookPopupMenu(*systemMenu_, true);
    const platform::DWORD opened = platform::GetTickCount();
    const platform::HWND window = form->Handle();
    systemMenu_->Popup(x, y);
    if (platform::IsWindow(window) && SecondPressOnIcon(opened)) form->Close();
}

// The press that closed the dropped menu came on the title icon soon after
// the one that dropped it: a double click there, which closes the form.
bool TSkinProvider::SecondPressOnIcon(platform::DWORD opened) {
    platform::POINT at{};
    platform::DWORD pressed = 0;
    if (!platform::MenuLoopEndedByLeftPress(&at, &pressed) || pressed - opened > platform::GetDoubleClickTime())
        return false;
    if (!systemMenu_ || !systemMenu_->VisibleClose()) return false;
    const platform::LPARAM point = platform::MakePointParam(at.x, at.y);
    return platform::SendMessage(Form()->Handle(), platform::WM_NCHITTEST, 0, point) == platform::HTSYSMENU;
}

TPoint TSkinProvider::SystemMenuPoint() const {
    const TPoint origin = FormOrigin();
    // A document's menu drops at its left edge, below the system's caption.
    if (Form()->FormStyle() == TFormStyle::fsMDIChild && MDIParentProvider)
        return {origin.X, origin.Y + SysCaptionHeight(Form()) + kDocumentMenuGap};
    return {origin.X + OuterFrameWidth(false),
            origin.Y + SysBorderWidth(true) + TitleIconBounds.Height() + OuterSysFrameWidth(false)};
}
