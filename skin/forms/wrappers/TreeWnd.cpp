/*
 * Keeps a wrapped tree view's background and font in step with its skin section. Colours reach the
 * tree by two paths: ApplySkinParams hands them to the control for its own drawing, and
 * EraseBackground fills the window when the system asks for an erase. Both use the plain window
 * colour for a tree in a dialog. WndProc leaves every message but the erase to the edit wrapper,
 * and RestoreControlParams puts the window colour back.
 */
#include "skin/forms/wrappers/TreeWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlWindowDC.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/forms/scrollbars/SkinnedWrapperUpdate.h"

#include "ui/controls/TreeView.h"
#include "ui/forms/WinControl.h"
#include "ui/graphics/Colors.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/TreeViewMessages.h"

// Letting go here, while the object is still a tree wrapper, means virtual calls made on the way
// reach this class's overrides; from the base destructor they would not.
TxTreeViewWnd::~TxTreeViewWnd() { LetGoOfWindow(); }

void TxTreeViewWnd::RestoreControlParams() {
    TxEditWnd::RestoreControlParams();
    if (platform::IsWindowVisible(WindowHandle))
        platform::SendMessage(WindowHandle, platform::TVM_SETBKCOLOR, 0,
                              static_cast<platform::LPARAM>(ColorToRGB(clWindow)));
}

// The flag is set first, so it holds even when a missing skin or section ends the call early. The
// hot colours need a section with more than one state; otherwise the normal ones serve.
void TxTreeViewWnd::ApplySkinParams() {
    ParamsApplied = true;
    TColor color = clWindow;
    if (!InDialog) {
        if (!SkinData) return;
        TSkinManager* manager = SkinData->SkinManager();
        if (!manager || !manager->Skin().SectionIndexValid(SkinData->SectionIndex)) return;
        const TSkGeneralData& section = manager->Skin().GeneralData[static_cast<std::size_t>(SkinData->SectionIndex)];
        const bool hot = section.StateCount > 1 && SkinData->InHotState();
        color = static_cast<TColor>(hot ? section.HotColor : section.Color);
        const auto fontColor = static_cast<TColor>(hot ? section.HotFontColor[0] : section.FontColor[0]);
        if (TControl* owner = OwnerControl()) {
            // The font is touched only when its colour really differs and the control has no
            // custom font.
            if (!SkinData->CustomFont() && owner->Font()->Color() != fontColor) owner->Font()->SetColor(fontColor);
            // A custom colour, or one the owner already has, needs no message. Without an owner
            // control the message below is the only way to colour the tree.
            if (SkinData->CustomColor() || color == owner->Color()) return;
        }
    }
    // clWindow is a symbolic system colour, so it is turned into a real RGB value before the
    // control gets it.
    platform::SendMessage(WindowHandle, platform::TVM_SETBKCOLOR, 0, static_cast<platform::LPARAM>(ColorToRGB(color)));
}

// Relies on WndProc having checked SkinData. Without a manager, or while painting is deferred, it
// returns with nothing filled and the message's result untouched.
void TxTreeViewWnd::EraseBackground(TMessage& message) {
    TSkinManager* manager = SkinData->SkinManager();
    if (!manager) return;
    SkinData->DeferPaint = SkinData->CalcDeferPaint();
    if (SkinData->DeferPaint) return;
    if (SkinData->BgDirty) PaintWindowCache(*SkinData, WindowHandle, InDialog);
    TColor color = clWindow;
    if (!InDialog && manager->Skin().SectionIndexValid(SkinData->SectionIndex))
        color = static_cast<TColor>(manager->Skin().GeneralData[static_cast<std::size_t>(SkinData->SectionIndex)].Color);
    platform::RECT whole{};
    platform::GetWindowRect(WindowHandle, &whole);
    // The screen rectangle moved to the origin: a window from 100,50 to 300,200 gives 0,0,200,150.
    platform::RECT area{0, 0, whole.right - whole.left, whole.bottom - whole.top};
    auto fill = [&](platform::HDC dc) {
        platform::HBRUSH brush = platform::CreateSolidBrush(static_cast<platform::COLORREF>(ColorToRGB(color)));
        platform::FillRect(dc, &area, brush);
        platform::DeleteObject(brush);
    };
    if (message.WParam) {
        fill(reinterpret_cast<platform::HDC>(message.WParam));
    } else {
        TControlWindowDC dc(WindowHandle);
        fill(dc.Handle());
    }
    message.Result = 0;
}

void TxTreeViewWnd::WndProc(TMessage& message) {
    // Other messages run through the base first, and the mouse capture is released only after it
    // has handled the button going up.
    if (!SkinData || message.Msg != platform::WM_ERASEBKGND) {
        TxEditWnd::WndProc(message);
        if (message.Msg == platform::WM_LBUTTONUP) platform::ReleaseCapture();
        return;
    }
    // A tree that draws itself whole erases its own background.
    const auto* tree = dynamic_cast<const TCustomTreeView*>(OwnerControl());
    if (tree && tree->OnAdvancedCustomDraw) {
        CallPrev(message);
        return;
    }
    EraseBackground(message);
}

void UpdateTreeViewWnd(TSkCommonData& skinData, std::unique_ptr<TxTreeViewWnd>& wrapper) {
    UpdateSkinnedWrapper(skinData, wrapper);
}
