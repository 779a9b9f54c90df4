// The list view wrapper's life and the list's own messages; the header's
// procedure and painting are in ListViewWndHeader.cpp.

#include "skin/forms/wrappers/ListViewWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/forms/scrollbars/ScrollTrackState.h"

#include "ui/controls/ListView.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"
#include "platform/window/Focus.h"
#include "platform/window/HeaderMessages.h"
#include "platform/window/ListViewMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowTree.h"

#include <cstring>

namespace {

// GetClassName reads at most this many characters of a new child's class.
constexpr int kListViewWndClassBuffer = 96;

// The manager pointer in LParam is only compared, never read through.
bool ListViewWndOwnManager(const TxMainWnd& wrapper, platform::LPARAM lParam) {
    return reinterpret_cast<TSkinManager*>(lParam) == wrapper.SkinManager;
}

}  // namespace

// A list already in report view has its header by now and it is hooked here; one created later
// arrives through WM_PARENTNOTIFY and HeaderChildCreated.
TxListViewWnd::TxListViewWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                             TSkCommonData* skinData)
    : TxEditWnd(handle, sectionName, manager, skinData) {
    SkinData->ControlKind = kControlKind;
    if (const platform::HWND header = platform::FindWindowEx(handle, nullptr, platform::WC_HEADER, nullptr))
        HookHeader(header);
}

// The control's own property comes first, its values taken to be numbered like the constants here.
// A bare list is asked by message, and its answer needs translating: LV_VIEW_DETAILS is 1 there
// but report is 3 here. Any other answer counts as list view.
int TxListViewWnd::ViewStyle() const {
    if (const auto* list = dynamic_cast<const TCustomListView*>(OwnerControl()))
        return static_cast<int>(list->ViewStyle());
    switch (platform::SendMessage(WindowHandle, platform::LVM_GETVIEW, 0, 0)) {
        case platform::LV_VIEW_ICON: return kIconView;
        case platform::LV_VIEW_DETAILS: return kReportView;
        case platform::LV_VIEW_SMALLICON: return kSmallIconView;
        default: return kListView;
    }
}

// Columns remembered from an earlier header mean nothing for this one, so both are cleared before
// messages start to arrive. The handler captures this, so the hook must not outlive the wrapper;
// as a member it cannot.
void TxListViewWnd::HookHeader(platform::HWND header) {
    HeldColumn = HoverColumn = -1;
    headerHook_.Hook(header, [this](TMessage& message) { HeaderProc(message); });
}

void TxListViewWnd::SaveControlParams() {
    TxEditWnd::SaveControlParams();
    // A control's own colours are kept as it names them (system colours too); a bare list's as it answers.
    if (OwnerControl()) return;
    // Read before any skin colour is set, so that RestoreControlParams can send the list's own
    // colours back.
    SavedColor = static_cast<TColor>(platform::SendMessage(WindowHandle, platform::LVM_GETBKCOLOR, 0, 0));
    SavedFontColor = static_cast<TColor>(platform::SendMessage(WindowHandle, platform::LVM_GETTEXTCOLOR, 0, 0));
}

// Called here and not left to the base destructor: by then the virtual RestoreControlParams would
// no longer reach this class, and the header hook would be gone. Once this call has set Unhooked,
// the base destructor's own call returns at once.
TxListViewWnd::~TxListViewWnd() { LetGoOfWindow(); }

// The header goes back to its previous procedure before the base restores the rest. A list with an
// owner control ends with the window text colour; a bare list has that replaced by its saved
// colours, the one saved background serving both the list and the text behind its items.
void TxListViewWnd::RestoreControlParams() {
    platform::SendMessage(WindowHandle, platform::LVM_SETTEXTCOLOR, 0, ColorToRGB(clWindowText));
    headerHook_.Unhook();
    TxEditWnd::RestoreControlParams();
    if (OwnerControl()) return;
    platform::SendMessage(WindowHandle, platform::LVM_SETBKCOLOR, 0, static_cast<platform::LPARAM>(SavedColor));
    platform::SendMessage(WindowHandle, platform::LVM_SETTEXTBKCOLOR, 0, static_cast<platform::LPARAM>(SavedColor));
    platform::SendMessage(WindowHandle, platform::LVM_SETTEXTCOLOR, 0, static_cast<platform::LPARAM>(SavedFontColor));
}

// Runs again before every WM_PAINT, so colours set by others in between do not last. In a dialog
// the system window colours are used; elsewhere the section's first colours are, and without a
// valid section the list keeps what it has.
void TxListViewWnd::ApplySkinParams() {
    TxEditWnd::ApplySkinParams();
    platform::COLORREF back = 0, text = 0;
    if (InDialog) {
        back = ColorToRGB(clWindow);
        text = ColorToRGB(clWindowText);
    } else {
        TSkinManager* manager = SkinData->SkinManager();
        if (!manager || !manager->Skin().SectionIndexValid(SkinData->SectionIndex)) return;
        const TSkGeneralData& section = manager->Skin().GeneralData[static_cast<std::size_t>(SkinData->SectionIndex)];
        back = ColorToRGB(static_cast<TColor>(section.Color));
        text = ColorToRGB(static_cast<TColor>(section.FontColor[0]));
    }
    platform::SendMessage(WindowHandle, platform::LVM_SETBKCOLOR, 0, back);
    platform::SendMessage(WindowHandle, platform::LVM_SETTEXTBKCOLOR, 0, back);
    platform::SendMessage(WindowHandle, platform::LVM_SETTEXTCOLOR, 0, text);
}

void TxListViewWnd::RepaintHeader() {
    // This only marks the header for painting; the work happens later, when its WM_PAINT reaches
    // HeaderProc.
    if (HeaderWnd()) platform::RedrawWindow(HeaderWnd(), nullptr, nullptr, platform::RDW_INVALIDATE);
}

// Turns an absolute slider position into the relative distance LVM_SCROLL wants. In report view
// with rows 18 pixels high, a drag from position 5 to 8 gives 3 rows, so 54 pixels. In views where
// the position is not counted in items, the difference is sent as it is. LastTrackPos is only read
// here.
void TxListViewWnd::ThumbTrack(TMessage& message) {
    const bool vertical = message.Msg == platform::WM_VSCROLL;
    const int pos = message.LParam ? static_cast<int>(message.LParam) : platform::HIWORD(message.WParam);
    const int last = ScrollTrackState().LastTrackPos;
    if (vertical && pos == last) return;
    int delta = pos - last;
    // The list scrolls by pixels; a bar position is a column (list view) or a row (report view).
    const int unitView = vertical ? kReportView : kListView;
    if (ViewStyle() == unitView) {
        // The rectangle's left field carries the request in (which part of the item is wanted);
        // the call then overwrites it with the bounds of item 0, taken as the size of every item.
        platform::RECT item{platform::LVIR_BOUNDS, 0, 0, 0};
        platform::SendMessage(WindowHandle, platform::LVM_GETITEMRECT, 0, reinterpret_cast<platform::LPARAM>(&item));
        delta *= vertical ? item.bottom - item.top : item.right - item.left;
    }
    platform::SendMessage(WindowHandle, platform::LVM_SCROLL, vertical ? 0 : delta, vertical ? delta : 0);
}

void TxListViewWnd::HeaderChildCreated(platform::HWND child) {
    // The zeroed buffer is one longer than the length passed, so the name is terminated even when
    // the call fails; it is then empty and matches no header.
    char name[kListViewWndClassBuffer + 1] = {};
    platform::GetClassName(child, name, kListViewWndClassBuffer);
    if (std::strcmp(name, platform::WC_HEADER) != 0) return;
    // A second header while one is hooked is left alone: which one is the list's is unknown.
    if (HeaderWnd()) headerHook_.Unhook();
    else HookHeader(child);
}

// The DC of WM_PRINT starts at the window's corner, while the header paints from its own. With a
// frame of 2 and the header scrolled 40 to the left, the origin moves to 2 - 40 = -38 and the clip
// cuts off what would cover the frame.
void TxListViewWnd::PrintHeader(TMessage& message) {
    const auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    if (!dc || !HeaderWnd() || !platform::IsWindowVisible(HeaderWnd())) return;
    // Clip and origin are both undone by the one RestoreDC, so the caller gets its DC back as it
    // was.
    const int saved = platform::SaveDC(dc);
    // The header lies in the client area, which starts inside the frame.
    const TRect client = GetClientRectInWindow(WindowHandle);
    platform::POINT at{0, 0};
    platform::MapWindowPoints(HeaderWnd(), WindowHandle, &at, 1);
    // Clipped before the origin moves, because the client rectangle is in window coordinates.
    platform::IntersectClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
    platform::OffsetViewportOrgEx(dc, client.Left + at.x, client.Top + at.y, nullptr);
    PaintHeader(dc);
    platform::RestoreDC(dc, saved);
}

void TxListViewWnd::WndProc(TMessage& message) {
    if (Unhooked || !SkinData || !SkinData->HasSkin()) {
        TxEditWnd::WndProc(message);
        return;
    }
    if (message.Msg == SkinCommandMsg) {
        switch (SkinCommandOf(message.WParam)) {
            case ScRefresh:
                // A refresh from another manager goes to the base like an unknown command, without
                // touching the header.
                if (!ListViewWndOwnManager(*this, message.LParam)) break;
                TxEditWnd::WndProc(message);
                if (HeaderWnd()) platform::SendMessage(HeaderWnd(), platform::WM_PAINT, 0, 0);
                return;
            case ScGetSectionIndex:
                // LParam is the address of the asker's int; with null there is nothing to fill,
                // but the command still ends here.
                if (message.LParam) *reinterpret_cast<int*>(message.LParam) = SkinData->SectionIndex;
                return;
            case ScBeforeScroll: message.Result = 1; return;
            default: break;
        }
        TxEditWnd::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_PAINT: ApplySkinParams(); break;
        case platform::WM_NCHITTEST:
            // The header is a window of its own and gets its own hit tests, so one arriving here
            // means the mouse is over the list and no column can be hot or held any longer.
            if (HoverColumn != -1 || HeldColumn != -1) {
                HoverColumn = HeldColumn = -1;
                RepaintHeader();
            }
            break;
        case platform::WM_NCPAINT: message.Result = 0; break;
        case platform::WM_HSCROLL:
        case platform::WM_VSCROLL:
            // A slider drag is finished here and never reaches the list's own procedure, which
            // would handle the position its own way.
            if (platform::LOWORD(message.WParam) == platform::SB_THUMBTRACK) {
                ThumbTrack(message);
                return;
            }
            // ThumbTrack reads LParam as a position, but to the list a nonzero LParam names a
            // scroll bar control, so it is cleared for its own vertical scrolling. These messages
            // go straight to the previous procedure, past the edit wrapper.
            if (message.Msg == platform::WM_VSCROLL) message.LParam = 0;
            CallPrev(message);
            return;
        default: break;
    }
    TxEditWnd::WndProc(message);
    // The base may have let go of the window while handling the message, as it does on
    // destruction; nothing skinned may follow then.
    if (Unhooked) return;
    switch (message.Msg) {
        case platform::WM_STYLECHANGED:
        case platform::LVM_INSERTITEMA:
        case platform::LVM_ARRANGE:
            // These messages can change the scroll range, so the bars are brought up to date after
            // the list has handled them, unless painting is deferred.
            if (!SkinData->DeferPaint) UpdateScrolls(true);
            break;
        case platform::WM_LBUTTONUP: platform::ReleaseCapture(); break;
        case platform::WM_PARENTNOTIFY:
            if (platform::LOWORD(message.WParam) == platform::WM_CREATE)
                HeaderChildCreated(reinterpret_cast<platform::HWND>(message.LParam));
            break;
        case platform::WM_PRINT:
            // Comes after the base has printed the list, so the skinned header lies on top of it.
            if (ViewStyle() == kReportView) PrintHeader(message);
            break;
        default: break;
    }
}
