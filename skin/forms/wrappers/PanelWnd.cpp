// Panels: painted whole in their erase, from a cache of the section over
// the parent's background with the caption, around their child windows.

#include "skin/forms/wrappers/PanelWnd.h"

#include "skin/forms/wrappers/detail/ContainerPainting.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/text/SectionText.h"

#include "ui/controls/Panels.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

namespace {

// Each beveled side adds one bevel width to the caption inset in PreparePanelCache.
bool Beveled(TPanelBevel bevel) { return bevel != TPanelBevel::bvNone; }

}  // namespace

// The outer bevel decides first and the border style counts only when it is neither lowered nor
// raised. Opposite bevels make a groove: lowered outside with raised inside gives GROUPBOX, while
// lowered with any other inner bevel gives PANEL_LOW.
std::string TxPanelWnd::SectionForPanel(const TCustomPanel& panel) {
    switch (panel.BevelOuter()) {
        case TPanelBevel::bvLowered: return panel.BevelInner() == TPanelBevel::bvRaised ? "GROUPBOX" : "PANEL_LOW";
        case TPanelBevel::bvRaised: return panel.BevelInner() == TPanelBevel::bvLowered ? "GROUPBOX" : "PANEL";
        // Without an outer bevel the border line alone makes it a sunken panel.
        default: return panel.BorderStyle() == TBorderStyle::bsNone ? "CHECKBOX" : "PANEL_LOW";
    }
}

TxPanelWnd::TxPanelWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                       TSkCommonData* skinData)
    : TxMainWnd(handle, sectionName, manager, skinData) {
    // Null when the owner is some other kind of container. The painting then does without bevel
    // insets and alignment, so each use of PanelControl has to test it.
    PanelControl = dynamic_cast<TCustomPanel*>(OwnerControl());
    if (sectionName.empty() && PanelControl) {
        const bool deferred = SkinData->DeferPaint;
        // Painting is deferred while the section is set, and the previous value is put back rather
        // than false, so a deferral that was already in force survives the constructor.
        SkinData->DeferPaint = true;
        SkinData->SetSkinSection(SectionForPanel(*PanelControl));
        SkinData->DeferPaint = deferred;
    }
}

// The panel handling applies only to an owner that accepts child controls under an active skin.
// Both conditions are tested anew for each message, so the route can change during the window's
// life.
void TxPanelWnd::WndProc(TMessage& message) {
    TControl* owner = OwnerControl();
    if (owner && owner->ControlStyle.Contains(TControlStyleItem::csAcceptsControls) && SkinActive())
        PanelWndProc(message);
    else
        TxMainWnd::WndProc(message);
    // Sent after either route has finished, and not posted, so the frame is painted before the
    // position change goes on. On the panel route it comes back as WM_NCPAINT and ends in
    // PaintPanelBorder.
    if (message.Msg == platform::WM_WINDOWPOSCHANGING) platform::SendMessage(WindowHandle, platform::WM_NCPAINT, 0, 0);
}

// The owner must not be null here, which WndProc has checked. Skin commands come first because
// they have to work without a skin too. In the last switch a break passes the message on to the
// base and a return ends it.
void TxPanelWnd::PanelWndProc(TMessage& message) {
    TControl* owner = OwnerControl();
    if (message.Msg == SkinCommandMsg) {
        switch (SkinCommandOf(message.WParam)) {
            case ScRemoveSkin:
                // The section is dropped before the base sees the command, so whatever the base
                // does in answer already finds none.
                SkinData->SectionIndex = -1;
                owner->ControlStyle.Exclude(TControlStyleItem::csOpaque);
                break;
            case ScIsSkinned: message.Result = 1; return;
            // PaintPanelBorder sends this command to its own window. It ends here without
            // painting, so the border painting cannot call itself again.
            case ScRebuildFrame: return;
            default: break;
        }
        // New skin and refresh reach the children through the base.
        TxMainWnd::WndProc(message);
        return;
    }
    if (!SkinData->HasSkin()) {
        TxMainWnd::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_SETTEXT:
            if (!platform::IsWindowVisible(WindowHandle)) break;
            // The base handling goes along as a callback that names TxMainWnd explicitly, since a
            // virtual call would lead back into this case.
            SetContainerText(*this, message, [this](TMessage& m) { TxMainWnd::WndProc(m); });
            return;
        // The erase has already drawn everything, so the update region only has to be validated.
        // Left invalid, it would make Windows send WM_PAINT again and again.
        case platform::WM_PAINT: ValidateContainer(WindowHandle); return;
        case platform::WM_ERASEBKGND: {
            auto dc = reinterpret_cast<platform::HDC>(message.WParam);
            DrawPanelTo(dc);
            message.Result = 1;
            return;
        }
        case platform::WM_WINDOWPOSCHANGING:
        case platform::WM_WINDOWPOSCHANGED:
            // A section that is partly transparent has the parent's pixels blended into the cache,
            // and these change with the position. An opaque one keeps its cache when moved.
            if (SkinData->StateTransparency(0) != 0) SkinData->BgDirty = true;
            break;
        case platform::WM_NCPAINT:
            PaintPanelBorder(nullptr);
            message.Result = 0;
            return;
        case platform::WM_UPDATEUISTATE: message.Result = 1; return;
        case platform::WM_PARENTNOTIFY:
            // The base goes first. For WM_PARENTNOTIFY the low word of WParam holds the child's
            // event, and only a creation asks for the children to be skinned.
            TxMainWnd::WndProc(message);
            if (platform::LOWORD(static_cast<platform::DWORD>(message.WParam)) == platform::WM_CREATE)
                RequestChildSkinning(owner);
            return;
        case platform::WM_PRINTCLIENT: {
            auto dc = reinterpret_cast<platform::HDC>(message.WParam);
            DrawPanelTo(dc);
            // A print request wants the whole panel in the given DC, so the border follows the
            // client area there instead of going to the window.
            PaintPanelBorder(dc);
            return;
        }
        case CM_TEXTCHANGED:
            // The caption is part of the cached picture, so new text makes the cache stale.
            // DrawPanelCaption reads the Caption field, which is why it is refreshed here.
            SkinData->BgDirty = true;
            Caption = owner->Caption();
            break;
        case CM_SHOWINGCHANGED: SkinShownContainer(*this, *owner); break;
        default: break;
    }
    TxMainWnd::WndProc(message);
}

void TxPanelWnd::DrawPanelTo(platform::HDC& dc) {
    auto* owner = dynamic_cast<TWinControl*>(OwnerControl());
    if (!owner || ContainerUnpaintable(*owner) || SkinData->CalcDeferPaint()) return;
    platform::RECT window{}, client{};
    platform::GetWindowRect(WindowHandle, &window);
    platform::GetClientRect(WindowHandle, &client);
    // Half the difference between window and client width is the border on one side: 200 and 196
    // give 2. The cache covers the whole window, so the client area starts that far inside it.
    const int edge = (platform::RectWidth(window) - platform::RectWidth(client)) / 2;
    PaintContainerClient(*this, *owner, dc, TPoint{owner->Width(), owner->Height()}, edge,
                         [this] { PreparePanelCache(); });
}

// Builds the picture from back to front: parent background and section in state 0, then the
// caption. The dirty flag is cleared last, when both are in the cache.
void TxPanelWnd::PreparePanelCache() {
    TControl* owner = OwnerControl();
    SkinData->SizeCacheBitmap();
    TBitmap& cache = *SkinData->CacheBitmap;
    cache.SetSize(owner->Width(), owner->Height());
    const TSkParentCache behind = SkinData->QueryParentCache();
    PaintControlSkin(*SkinData, behind, 0, false, cache, TPoint{owner->Left(), owner->Top()},
                     TRect(0, 0, owner->Width(), owner->Height()));
    platform::RECT client{};
    platform::GetClientRect(WindowHandle, &client);
    TRect text(client);
    if (PanelControl) {
        // Border width 2 and bevel width 1 with both bevels present give an inset of 4, so a
        // client area of 200 by 50 leaves the caption 4, 4 to 196, 46.
        int inset = PanelControl->BorderWidth();
        if (Beveled(PanelControl->BevelInner())) inset += PanelControl->BevelWidth();
        if (Beveled(PanelControl->BevelOuter())) inset += PanelControl->BevelWidth();
        text = TRect(text.Left + inset, text.Top + inset, text.Right - inset, text.Bottom - inset);
    }
    DrawPanelCaption(text, *cache.Canvas());
    SkinData->BgDirty = false;
}

void TxPanelWnd::DrawPanelCaption(const TRect& rect, TCanvas& canvas) {
    TControl* owner = OwnerControl();
    // The font has to be in place before TextHeight measures with it. The clear brush keeps the
    // text from filling its box over the skin.
    canvas.Font()->Assign(owner->Font());
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    const int h = canvas.TextHeight("W");
    // Centres a band one text line high: a rectangle from 0 to 40 with a line height of 16 gives
    // 12 to 28.
    const int top = (rect.Top + rect.Bottom - h) / 2;
    const unsigned flags = PanelControl
                               ? TextAlignFlags(PanelControl, PanelControl->Alignment()) | platform::DT_WORDBREAK
                                        : platform::DT_CENTER | platform::DT_VCENTER;
    DrawSectionText(canvas, Caption, owner->Enabled(), SkinManager, 0, SkinData->SectionIndex, flags,
                    TRect(rect.Left, top, rect.Right, top + h));
}

void TxPanelWnd::PaintPanelBorder(platform::HDC dc) {
    if (SkinData->CalcDeferPaint()) return;
    platform::RECT window{}, client{};
    platform::GetWindowRect(WindowHandle, &window);
    platform::GetClientRect(WindowHandle, &client);
    const bool given = dc != nullptr;
    if (!given) dc = platform::GetWindowDC(WindowHandle);
    SendSkinCommandToWnd(WindowHandle, ScRebuildFrame, 0);
    const int B = (platform::RectWidth(window) - platform::RectWidth(client)) / 2;
    // Without a border there is nothing to copy, and before the first erase there may be no cache.
    // Cache and window DC share the same origin, so both corners are 0, 0.
    if (B > 0 && SkinData->CacheBitmap)
        CopyBorderStrips(dc, TPoint{0, 0}, B, SkinData->CacheBitmap->Canvas()->Handle(), TPoint{0, 0},
                         platform::RectWidth(window), platform::RectHeight(window));
    // Only a DC fetched here is released; one passed in stays with the caller.
    if (!given) platform::ReleaseDC(WindowHandle, dc);
}
