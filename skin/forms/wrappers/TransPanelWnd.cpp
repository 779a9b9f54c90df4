// Child dialogs: the skin behind their children, painted when they erase.

#include "skin/forms/wrappers/PanelWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/CacheCopies.h"
#include "skin/core/ctrlutils/ControlUtilities.h"

#include "platform/window/Painting.h"
#include "platform/window/Placement.h"

// While the skin is active both messages end here and never reach the base handler. The erase
// answers 1, telling the system that the background is done, and the frame message is swallowed so
// that no standard border is drawn over the skin. Otherwise everything goes to the base.
void TxTransPanelWnd::WndProc(TMessage& message) {
    if (SkinActive()) {
        switch (message.Msg) {
            case platform::WM_ERASEBKGND:
                PaintTransparent(message);
                message.Result = 1;
                return;
            case platform::WM_NCPAINT: message.Result = 0; return;
            default: break;
        }
    }
    TxMainWnd::WndProc(message);
}

void TxTransPanelWnd::PaintTransparent(TMessage& message) {
    platform::RECT r{};
    platform::GetWindowRect(WindowHandle, &r);
    ScreenRect = r;
    WindowSize = TPoint{ScreenRect.Width(), ScreenRect.Height()};
    platform::PAINTSTRUCT paint{};
    platform::BeginPaint(WindowHandle, &paint);
    const bool given = message.WParam != 0;
    platform::HDC dc = given ? reinterpret_cast<platform::HDC>(message.WParam) : platform::GetWindowDC(WindowHandle);
    // The cache is marked stale before the command goes out and the copy comes last, so the pixels
    // copied are those of the current background.
    SkinData->BgDirty = true;
    SendSkinCommandToWnd(WindowHandle, ScRebuildFrame, 0);
    const TRect whole(0, 0, WindowSize.X, WindowSize.Y);
    CopyCacheExceptChildWindows(WindowHandle, *SkinData, whole, 0, 0, false, dc, whole);
    // A device context that came with the message belongs to its sender; only the one fetched here
    // is released.
    if (!given) platform::ReleaseDC(WindowHandle, dc);
    platform::EndPaint(WindowHandle, &paint);
}
