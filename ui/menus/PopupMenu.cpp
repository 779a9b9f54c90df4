/*
 * Shows a popup menu in the window system's modal menu loop. One hidden window, made on demand and
 * shared by the popup menus, receives the loop's messages; its procedure offers each to
 * DispatchMenuMessage first and passes what is left to the default procedure. Popup blocks its
 * caller until the menu closes.
 */
#include "ui/menus/PopupMenu.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/Application.h"

#include "platform/menus/MenuTracking.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowTree.h"

const TClassInfo& TPopupMenu::StaticClass() {
    static const TClassInfo info = TPublished<TPopupMenu>("TPopupMenu", TMenu::StaticClass()).Build();
    return info;
}

namespace {

constexpr const char* kPopupListClassName = "VelzarPopupList";

platform::LRESULT PopupListProcedure(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                     platform::LPARAM lParam) {
    TMessage m{message, wParam, lParam, 0};
    // An exception from an item's handler must not unwind through the window system's call into
    // this procedure, so it ends here and the message answers 0.
    try {
        if (DispatchMenuMessage(m)) return m.Result;
    } catch (...) {
        Application->HandleException(nullptr);
        return 0;
    }
    return platform::DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

platform::HWND PopupListWindow() {
    static platform::HWND window = nullptr;
    // True on the first call, and again if the window has been destroyed since; the class is
    // registered only once, so it outlives the window.
    if (!platform::IsWindow(window)) {
        static bool registered = false;
        if (!registered) {
            platform::WNDCLASS wc;
            wc.lpfnWndProc = &PopupListProcedure;
            wc.lpszClassName = kPopupListClassName;
            platform::RegisterClass(&wc);
            registered = true;
        }
        window = platform::CreateWindowEx(0, kPopupListClassName, "", platform::WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                          nullptr);
    }
    return window;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

void TPopupMenu::Popup(int x, int y) {
    popupPoint_ = TPoint{x, y};
    // OnPopup runs before the items are counted, so its handler can still fill the menu. A menu
    // left empty shows nothing and fires no OnClose.
    DoPopup();
    if (Items()->Count() == 0) return;
    // Indexed by Alignment, so the order must stay that of TPopupAlignment.
    static constexpr platform::UINT kAlign[] = {platform::TPM_LEFTALIGN, platform::TPM_RIGHTALIGN,
                                                platform::TPM_CENTERALIGN};
    platform::UINT flags = kAlign[static_cast<int>(Alignment)] |
                           (TrackButton == TTrackButton::tbRightButton ? platform::TPM_RIGHTBUTTON
                                                                       : platform::TPM_LEFTBUTTON);
    platform::HWND window = PopupListWindow();
    WindowHandle = window;
    platform::TrackPopupMenu(Handle(), flags, x, y, 0, window, nullptr);
    WindowHandle = nullptr;
    // The choice arrives later as a posted command, so OnClose runs before the chosen item's
    // OnClick.
    FireEvent(OnClose, this);
}
