// The tool bar's window side: painting through the custom-draw stages, the
// button records and texts it answers, and the notices it sends.

#include "ui/controls/ToolBar.h"

#include "ui/core/ScopeGuards.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstring>

namespace {

// Button state crosses the notice as CDIS bits and ToolButtonDrawState turns it back, so the two
// must map the same four items. An item added here alone would not reach
// OnAdvancedCustomDrawButton.
platform::UINT ToolButtonStateBits(TCustomDrawState state) {
    platform::UINT bits = 0;
    if (state.Contains(TCustomDrawStateItem::cdsSelected)) bits |= platform::CDIS_SELECTED;
    if (state.Contains(TCustomDrawStateItem::cdsDisabled)) bits |= platform::CDIS_DISABLED;
    if (state.Contains(TCustomDrawStateItem::cdsChecked)) bits |= platform::CDIS_CHECKED;
    if (state.Contains(TCustomDrawStateItem::cdsHot)) bits |= platform::CDIS_HOT;
    return bits;
}

TCustomDrawState ToolButtonDrawState(platform::UINT bits) {
    TCustomDrawState state;
    if (bits & platform::CDIS_SELECTED) state.Include(TCustomDrawStateItem::cdsSelected);
    if (bits & platform::CDIS_DISABLED) state.Include(TCustomDrawStateItem::cdsDisabled);
    if (bits & platform::CDIS_CHECKED) state.Include(TCustomDrawStateItem::cdsChecked);
    if (bits & platform::CDIS_HOT) state.Include(TCustomDrawStateItem::cdsHot);
    return state;
}

// Clearing the item bit lets one test serve both the bar and its buttons: CDDS_ITEMPOSTPAINT
// becomes CDDS_POSTPAINT. Any stage that is not a post-paint counts as pre-paint.
TCustomDrawStage ToolBarStage(platform::DWORD stage) {
    return (stage & ~platform::CDDS_ITEM) == platform::CDDS_POSTPAINT ? TCustomDrawStage::cdPostPaint
                                                                      : TCustomDrawStage::cdPrePaint;
}

}  // namespace

// Searches the bar's list on each call, so the result follows the list as it changes. AnswerButton
// uses the same numbering for command ids and text indexes, so a stored index is good only until
// the list changes.
int TToolButton::Index() const {
    TToolBar* bar = ToolBar();
    if (!bar) return -1;
    auto it = std::find(bar->buttons_.begin(), bar->buttons_.end(), this);
    return it == bar->buttons_.end() ? -1 : static_cast<int>(it - bar->buttons_.begin());
}

// An open drop-down menu counts as selected just as a mouse press does, and AnswerButton takes its
// pressed bit from here too. The items can combine: a check button that is down and being pressed
// is both selected and checked.
TCustomDrawState TToolButton::DrawState() const {
    TCustomDrawState state;
    if (pressed_ || dropped_) state.Include(TCustomDrawStateItem::cdsSelected);
    if (down_) state.Include(TCustomDrawStateItem::cdsChecked);
    if (!Enabled()) state.Include(TCustomDrawStateItem::cdsDisabled);
    // Only a flat bar tracks the hot button itself.
    TToolBar* bar = ToolBar();
    if (hot_ && Enabled() && bar && bar->Flat()) state.Include(TCustomDrawStateItem::cdsHot);
    return state;
}

void TToolButton::SetMarked(bool value) {
    marked_ = value;
    Invalidate();
}

// The field is set first so that the new window and the layout both see the new value. The buttons
// are laid out again even when there is no window yet.
void TToolBar::SetList(bool value) {
    list_ = value;
    if (HandleAllocated()) RecreateWnd();
    ArrangeButtons();
}

// Returns the CDRF answer of whoever handled the notice. The caller must pass a rect in the
// coordinates the DC is set to: Paint and PaintBar give the client rectangle, ButtonDrawn the
// button's bounds after shifting the DC.
platform::LRESULT TToolBar::SendBarDraw(platform::DWORD stage, platform::HDC dc, const TRect& rect,
                                        const TToolButton* button) {
    platform::NMTBCUSTOMDRAW notice;
    notice.nmcd.hdr.hwndFrom = Handle();
    notice.nmcd.hdr.idFrom = static_cast<platform::UINT_PTR>(platform::GetWindowLongPtr(Handle(), platform::GWL_ID));
    notice.nmcd.hdr.code = platform::NM_CUSTOMDRAW;
    notice.nmcd.dwDrawStage = stage;
    notice.nmcd.hdc = dc;
    notice.nmcd.rc = {rect.Left, rect.Top, rect.Right, rect.Bottom};
    if (button) {
        notice.nmcd.dwItemSpec = static_cast<platform::DWORD_PTR>(button->Index());
        notice.nmcd.uItemState = ToolButtonStateBits(button->DrawState());
        // CustomDrawNotice casts this back to reach the button, so the notice must carry the
        // pointer unchanged through the parent.
        notice.nmcd.lItemlParam = reinterpret_cast<platform::LPARAM>(button);
    }
    // The handlers draw on the bar's canvas, which takes the DC meanwhile.
    TCanvas& canvas = *Canvas();
    const platform::HDC previous = canvas.HandleAllocated() ? canvas.Handle() : nullptr;
    // Paint passes the canvas's own DC, and then nothing is swapped. For any other DC the guard
    // puts the former handle back, null included, on every way out, so the canvas does not keep a
    // DC that is valid just for this painting.
    if (previous != dc) canvas.SetHandle(dc);
    ScopeExit restore([&canvas, previous, dc] {
        if (previous != dc) canvas.SetHandle(previous);
    });
    // SendMessage returns after the parent has dealt with the notice, so a notice on the stack is
    // enough and the result is the answer itself. A bar without a parent answers its own notice
    // directly.
    if (platform::HWND parent = platform::GetParent(Handle()))
        return platform::SendMessage(parent, platform::WM_NOTIFY, notice.nmcd.hdr.idFrom,
                                     reinterpret_cast<platform::LPARAM>(&notice));
    return CustomDrawNotice(notice);
}

// Runs the event for a stage and turns its outcome into CDRF bits. The bar's pre-paint answer
// decides which later notices are sent: Paint stores it, ButtonDrawn and PaintBar act on it.
platform::LRESULT TToolBar::CustomDrawNotice(const platform::NMTBCUSTOMDRAW& notice) {
    const platform::DWORD stage = notice.nmcd.dwDrawStage;
    const platform::RECT& rc = notice.nmcd.rc;
    const TRect r{rc.left, rc.top, rc.right, rc.bottom};
    bool defaultDraw = true;
    if (!(stage & platform::CDDS_ITEM)) {
        if (OnAdvancedCustomDraw) OnAdvancedCustomDraw(this, r, ToolBarStage(stage), defaultDraw);
        // After the pre-paint stage there is no default drawing left to call off, so what the
        // handler put in defaultDraw is ignored.
        if (stage != platform::CDDS_PREPAINT) return platform::CDRF_DODEFAULT;
        platform::LRESULT wanted = defaultDraw ? platform::CDRF_DODEFAULT : platform::CDRF_SKIPDEFAULT;
        // These bits are added even when defaultDraw is false: a handler that paints the bar's
        // background itself still gets the button and post-paint notices.
        if (OnAdvancedCustomDrawButton) wanted |= platform::CDRF_NOTIFYITEMDRAW;
        if (OnAdvancedCustomDraw) wanted |= platform::CDRF_NOTIFYPOSTPAINT;
        return wanted;
    }
    auto* button = reinterpret_cast<TToolButton*>(notice.nmcd.lItemlParam);
    if (!OnAdvancedCustomDrawButton || !button) return platform::CDRF_DODEFAULT;
    TTBCustomDrawFlags flags;
    OnAdvancedCustomDrawButton(this, button, ToolButtonDrawState(notice.nmcd.uItemState), ToolBarStage(stage), flags,
                               defaultDraw);
    // The flags and defaultDraw count before the button is drawn. At its post-paint the handler
    // may still draw, but its answer changes nothing.
    if (stage != platform::CDDS_ITEMPREPAINT) return platform::CDRF_DODEFAULT;
    platform::LRESULT answer = (defaultDraw ? platform::CDRF_DODEFAULT : platform::CDRF_SKIPDEFAULT) |
                               platform::CDRF_NOTIFYPOSTPAINT;
    if (flags.Contains(TTBCustomDrawFlag::tbNoEdges)) answer |= platform::TBCDRF_NOEDGES;
    if (flags.Contains(TTBCustomDrawFlag::tbNoOffset)) answer |= platform::TBCDRF_NOOFFSET;
    if (flags.Contains(TTBCustomDrawFlag::tbNoMark)) answer |= platform::TBCDRF_NOMARK;
    if (flags.Contains(TTBCustomDrawFlag::tbNoEtchedEffect)) answer |= platform::TBCDRF_NOETCHEDEFFECT;
    if (flags.Contains(TTBCustomDrawFlag::tbHiliteHotTrack)) answer |= platform::TBCDRF_HILITEHOTTRACK;
    return answer;
}

// Called while a button paints, with the answer telling it what to leave out. itemNotices_ is set
// just during a bar painting whose pre-paint answer asked for button notices; at other times the
// button gets the default answer and no event runs.
platform::LRESULT TToolBar::ButtonDrawn(TToolButton& button, platform::DWORD stage, platform::HDC dc) {
    if (!itemNotices_) return platform::CDRF_DODEFAULT;
    // The button paints with the origin at its corner; the notice speaks of the bar.
    const int saved = platform::SaveDC(dc);
    ScopeExit restore([dc, saved] { platform::RestoreDC(dc, saved); });
    // With a button at Left 23, bar coordinate 23 must land where the button has 0, so the origin
    // moves back by 23. RestoreDC then undoes this along with whatever DC settings the handler
    // changed.
    platform::OffsetViewportOrgEx(dc, -button.Left(), -button.Top(), nullptr);
    return SendBarDraw(stage, dc, button.BoundsRect(), &button);
}

// Has to run before the buttons paint, since ButtonDrawn relies on the flags stored here.
void TToolBar::Paint() {
    const platform::LRESULT answer = SendBarDraw(platform::CDDS_PREPAINT, Canvas()->Handle(), ClientRect(), nullptr);
    itemNotices_ = (answer & platform::CDRF_NOTIFYITEMDRAW) != 0;
    postNotice_ = (answer & platform::CDRF_NOTIFYPOSTPAINT) != 0;
    // The flags are already stored, so skipping the background does not silence the later notices.
    if (answer & platform::CDRF_SKIPDEFAULT) return;
    TCanvas& c = *Canvas();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(ClientRect());
}

// Paints in the order the stages promise: background, buttons, then the bar's post-paint on top of
// both.
void TToolBar::PaintBar(TMessage& m) {
    platform::PAINTSTRUCT ps{};
    // A DC in WParam belongs to the sender and is painted on as it is. Without one, BeginPaint
    // supplies it and the guard calls EndPaint after the last notice has drawn.
    auto dc = reinterpret_cast<platform::HDC>(m.WParam);
    const bool own = dc == nullptr;
    if (own) dc = platform::BeginPaint(Handle(), &ps);
    ScopeExit endPaint([this, own, &ps] {
        if (own) platform::EndPaint(Handle(), &ps);
    });
    PaintWindow(dc);
    PaintControls(dc, nullptr);
    if (postNotice_) SendBarDraw(platform::CDDS_POSTPAINT, dc, ClientRect(), nullptr);
    // Cleared so that a button painted later, outside a bar painting, does not send notices on the
    // strength of an old answer.
    itemNotices_ = postNotice_ = false;
}

// Does nothing before the window exists. The index goes out as iItem, matching the idCommand
// AnswerButton reports. Without a parent, the bar performs the CN_NOTIFY that a parent would
// otherwise hand back.
void TToolBar::NotifyButton(platform::UINT code, int index) {
    if (!HandleAllocated()) return;
    platform::NMTOOLBARA notice;
    notice.hdr.hwndFrom = Handle();
    notice.hdr.idFrom = static_cast<platform::UINT_PTR>(platform::GetWindowLongPtr(Handle(), platform::GWL_ID));
    notice.hdr.code = code;
    notice.iItem = index;
    if (platform::HWND parent = platform::GetParent(Handle()))
        platform::SendMessage(parent, platform::WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<platform::LPARAM>(&notice));
    else
        Perform(CN_NOTIFY, notice.hdr.idFrom, reinterpret_cast<platform::LPARAM>(&notice));
}

// Fills the caller's TBBUTTON from the button's present state. A bad index or a null record gives
// 0 and writes nothing; the record is built locally and copied once complete.
void TToolBar::AnswerButton(TMessage& m) {
    const auto index = static_cast<int>(m.WParam);
    auto* out = reinterpret_cast<platform::TBBUTTON*>(m.LParam);
    m.Result = 0;
    if (index < 0 || index >= ButtonCount() || !out) return;
    const TToolButton& b = *Buttons(index);
    platform::TBBUTTON record;
    record.iBitmap = b.ImageIndex() < 0 ? platform::I_IMAGENONE : b.ImageIndex();
    record.idCommand = index;  // our buttons have no command ids: their place stands for one
    if (b.Enabled()) record.fsState |= platform::TBSTATE_ENABLED;
    if (b.Down()) record.fsState |= platform::TBSTATE_CHECKED;
    if (b.DrawState().Contains(TCustomDrawStateItem::cdsSelected)) record.fsState |= platform::TBSTATE_PRESSED;
    if (!b.Visible()) record.fsState |= platform::TBSTATE_HIDDEN;
    if (b.Indeterminate()) record.fsState |= platform::TBSTATE_INDETERMINATE;
    if (b.Marked()) record.fsState |= platform::TBSTATE_MARKED;
    if (b.Wrap) record.fsState |= platform::TBSTATE_WRAP;
    switch (b.Style()) {
        case TToolButtonStyle::tbsSeparator:
        case TToolButtonStyle::tbsDivider: record.fsStyle = platform::TBSTYLE_SEP; break;
        case TToolButtonStyle::tbsCheck:
            record.fsStyle = platform::BTNS_CHECK | (b.Grouped ? platform::BTNS_GROUP : 0);
            break;
        case TToolButtonStyle::tbsDropDown:
            // Without OnClick the whole button drops its menu.
            record.fsStyle = b.OnClick ? platform::BTNS_DROPDOWN : platform::BTNS_WHOLEDROPDOWN;
            break;
        case TToolButtonStyle::tbsButton: break;
    }
    // Lends the button's address without handing over ownership; it is good for as long as the
    // button lives.
    record.dwData = reinterpret_cast<platform::DWORD_PTR>(&b);
    record.iString = index;
    *out = record;
    m.Result = platform::TRUE;
}

// Gives the caption's length without the terminator, or -1 for a bad index. A null LParam just
// asks for the length, so a caller can measure first. The message carries no buffer size: for the
// caption "Open" the result is 4, and the buffer must hold 5 bytes.
void TToolBar::AnswerButtonText(TMessage& m) {
    const auto index = static_cast<int>(m.WParam);
    if (index < 0 || index >= ButtonCount()) {
        m.Result = -1;
        return;
    }
    const std::string text = Buttons(index)->Caption();
    if (auto* out = reinterpret_cast<char*>(m.LParam)) {
        std::memcpy(out, text.data(), text.size());
        out[text.size()] = '\0';
    }
    m.Result = static_cast<platform::LRESULT>(text.size());
}
