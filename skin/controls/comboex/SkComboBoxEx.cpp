/*
 * Runs the messages of a skinned extended combo box, which is two windows: the box itself and the
 * inner combo it hosts. WndProc serves the outer window in stages, ComboWndProc the inner one,
 * which covers the box and therefore does the visible painting and passes its mouse messages
 * outward. Both share one cached picture: a change of state sets BgDirty, then RedrawInner makes
 * the inner combo paint again from the cache. The dropped list's wrapper is attached when the list
 * first asks for its colours and is removed when the style changes or the inner combo is
 * destroyed.
 */
#include "skin/controls/comboex/SkComboBoxEx.h"

#include "skin/controls/buttons/NoRedraw.h"
#include "skin/controls/combos/ComboReadOnlyKeys.h"
#include "skin/forms/wrappers/EditWnd.h"

#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/controldata/GlowLink.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/system/Geometry.h"
#include "platform/window/ComboBoxEditMessages.h"
#include "platform/window/ComboBoxRowMessages.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/Painting.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

const TClassInfo& TSkCustomComboBoxEx::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkCustomComboBoxEx>("TSkCustomComboBoxEx", TCustomComboBoxEx::StaticClass())
            .Set("DisabledKind", DisabledKindInfo(), &TSkCustomComboBoxEx::DisabledKind,
                 &TSkCustomComboBoxEx::SetDisabledKind, kDefaultDisabledKind)
            .Object("SkinData", &TSkCtrlSkinData::StaticClass, &TSkCustomComboBoxEx::SkinData, nullptr)
            .Object("BoundLabel", &TSkBoundLabel::StaticClass, &TSkCustomComboBoxEx::BoundLabel, nullptr)
            .Boolean("ReadOnly", &TSkCustomComboBoxEx::ReadOnly, &TSkCustomComboBoxEx::SetReadOnly, false)
            .Boolean("ShowButton", &TSkCustomComboBoxEx::ShowButton, &TSkCustomComboBoxEx::SetShowButton, true)
            .Build();
    return info;
}

const TClassInfo& TSkComboBoxEx::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkComboBoxEx>("TSkComboBoxEx", TSkCustomComboBoxEx::StaticClass()).Build();
    return info;
}

namespace {

constexpr const char* kComboExSection = "COMBOBOX";
// The cache's edit-area text reaches this far left of its place.
constexpr int kComboExTextWiden = 2;
constexpr platform::UINT kComboExRedraw = platform::RDW_INVALIDATE | platform::RDW_UPDATENOW;
constexpr platform::UINT kComboExRedrawAll = kComboExRedraw | platform::RDW_ALLCHILDREN;

// A command message carries the notice in the high word and the control's id in the low one:
// 0x00080001 gives 8, which is CBN_CLOSEUP.
platform::WORD SkComboExNotice(const TMessage& m) { return platform::HIWORD(static_cast<platform::DWORD>(m.WParam)); }

}  // namespace

TSkCustomComboBoxEx::TSkCustomComboBoxEx(TComponent* owner) : TCustomComboBoxEx(owner), parts_(*this, Kind, true) {
    // The default section is set only when none is there yet, so a section chosen earlier stays.
    if (SkinData()->SkinSection().empty()) SkinData()->SetSkinSection(kComboExSection);
    SkinData()->AfterOwnerLoaded();
}

void TSkCustomComboBoxEx::SetShowButton(bool value) {
    if (value == showButton_) return;
    showButton_ = value;
    // EditLineRect is built from ButtonRect, so showing or hiding the button also moves the edit
    // line.
    Combo().EditLineMoved();
    SkinData()->InvalidateOwner(false);
}

void TSkCustomComboBoxEx::SetReadOnly(bool value) {
    readOnly_ = value;
    // Cutting, pasting, clearing and undoing in the edit line do nothing either.
    Combo().SetEditReadOnly(value);
}

// For a box 200 by 24 with a 17 pixel scroll bar width, left is 200 - 17 - 2 = 181 and the result
// {181, 2, 198, 22}. A hidden button or the simple style gives width 0, so left is 198 and the
// rectangle is empty but still marks where the edit area ends.
TRect TSkCustomComboBoxEx::ButtonRect() const {
    const int width = Style() != TComboBoxExStyle::csExSimple && showButton_
                          ? platform::GetSystemMetrics(platform::SM_CXVSCROLL)
                          : 0;
    const int left = UseRightToLeftAlignment() ? ComboBorderWidth : Width() - width - ComboBorderWidth;
    return {left, ComboBorderWidth, left + width, Height() - ComboBorderWidth};
}

TRect TSkCustomComboBoxEx::EditLineRect(const TRect& standard) const {
    if (!SkinData()->HasSkin()) return TCustomComboBoxEx::EditLineRect(standard);
    // Beside the skin's button (none without it), inside the frame.
    const TRect button = ButtonRect();
    // With the 200 wide box and 17 pixel button, left-to-right text ends at 181 - 1 = 180.
    // Right-to-left, the button spans 2 to 19 and the line runs from 22 to 197.
    TRect line = UseRightToLeftAlignment() ? TRect{button.Right + 3, standard.Top, Width() - 3, standard.Bottom}
                                           : TRect{standard.Left, standard.Top, button.Left - 1, standard.Bottom};
    line = TCustomComboBoxEx::EditLineRect(line);
    // Over the cache's text, which starts two pixels nearer the image.
    if (Images()) line.Left -= kComboExTextWiden;
    return line;
}

void TSkCustomComboBoxEx::Loaded() {
    TCustomComboBoxEx::Loaded();
    SkinData()->AfterOwnerLoaded();
}

void TSkCustomComboBoxEx::CreateWnd() {
    TCustomComboBoxEx::CreateWnd();
    SkinData()->AfterOwnerLoaded();
    // The inherited call has to come first, since it makes the child window looked up here. The
    // handle is read again each time the window is remade.
    innerCombo_ = platform::GetWindow(Handle(), platform::GW_CHILD);
    if (HandleAllocated() && SkinData()->HasSkin()) SkinData()->ApplySkinColors(false);
}

void TSkCustomComboBoxEx::AttachListWrapper(platform::HWND list) {
    list_.Attach(list, Style() == TComboBoxExStyle::csExSimple, SkinData()->SkinManager());
    RefreshListWrapper();
}

void TSkCustomComboBoxEx::RefreshListWrapper() {
    auto* list = dynamic_cast<TxEditWnd*>(list_.Wrapper());
    // Nothing is attached until the list has asked for its colours, and the cast also gives null
    // for another kind of wrapper; both cases end here.
    if (!list || !list->SkinData) return;
    list->SkinData->SetCustomColor(true);
    TSkinManager* manager = SkinData()->SkinManager();
    // The box's own colour also serves when there is no skin manager to ask.
    list->BackColor = SkinData()->CustomColor() || !manager ? Color()
                                                            : static_cast<TColor>(GlobalHotColor(manager->Skin()));
}

void TSkCustomComboBoxEx::RedrawInner(platform::UINT flags) {
    // The stored handle can outlive its window while the box is being remade, hence the IsWindow
    // test.
    if (innerCombo_ && platform::IsWindow(innerCombo_)) platform::RedrawWindow(innerCombo_, nullptr, nullptr, flags);
}

void TSkCustomComboBoxEx::RedrawWhole() {
    if (HandleAllocated()) platform::RedrawWindow(Handle(), nullptr, nullptr, kComboExRedrawAll);
}

// Each stage may end the message. One ended in FirstStage, SkinnedStage or the common handling
// reaches neither AfterInherited nor the bound label. Without a ready skin the message goes
// straight from FirstStage to the inherited handling.
void TSkCustomComboBoxEx::WndProc(TMessage& m) {
    if (FirstStage(m)) return;
    TSkCommonData& data = *SkinData();
    if (SkinnedAndReady(data)) {
        if (SkinnedStage(m)) return;
        // The extended box leaves the application query unanswered, skinned or not.
        if (SkinCommandIn(m) != ScGetApplication && HandleCommonMessage(m, &data)) return;
        TCustomComboBoxEx::WndProc(m);
        AfterInherited(m);
    } else {
        TCustomComboBoxEx::WndProc(m);
    }
    FollowWithBoundLabel(m, *this, parts_);
}

bool TSkCustomComboBoxEx::FirstStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    if (IsOwnManagerCommand(m, data)) {
        HandleCommonMessage(m, &data);
        // The list may end the skin change by itself; the colours and the redraw below are then
        // skipped.
        if (list_.FollowSkinChange(m, *this, data)) return true;
        if (data.HasSkin()) {
            data.ApplySkinColors(false);
            RefreshListWrapper();
        }
        RedrawWhole();
        return true;
    }
    switch (SkinCommandIn(m)) {
        // The application query is left to the skinned handling below.
        case ScIsSkinned: m.Result = 1; return true;
        case ScParentUpdated:
            // Painting put off until the parent was ready is made up for here. If nothing was put
            // off, the message goes on to the later stages.
            if (!data.DeferPaint) break;
            data.DeferPaint = false;
            RedrawWhole();
            return true;
        case ScRedrawNow:
            // Marked dirty before the redraw, because RDW_UPDATENOW paints before RedrawWhole
            // returns and would otherwise show the old picture.
            data.BgDirty = true;
            RedrawWhole();
            break;
        case ScMouseLeave: Perform(CM_MOUSELEAVE, 0, 0); break;
        default: break;
    }
    if (readOnly_ && ReadOnlySwallows(m)) {
        // Swallowed commands are answered with 1; swallowed keys keep the result they came with.
        if (m.Msg == platform::WM_COMMAND || m.Msg == CN_COMMAND) m.Result = 1;
        return true;
    }
    if (m.Msg == platform::WM_DRAWITEM && DrawItemMessage(m)) return true;
    return false;
}

bool TSkCustomComboBoxEx::ReadOnlySwallows(const TMessage& m) const {
    switch (m.Msg) {
        case platform::WM_COMMAND:
        case CN_COMMAND: {
            const platform::WORD notice = SkComboExNotice(m);
            // Other notices, such as CBN_CLOSEUP, still pass, so the pressed state of the button
            // is cleared as usual.
            return notice == platform::CBN_SELCHANGE || notice == platform::CBN_EDITCHANGE ||
                   notice == platform::CBN_DROPDOWN;
        }
        default: return ComboReadOnlySwallowsKey(m, TComboF4::PassesOn);
    }
}

bool TSkCustomComboBoxEx::DrawItemMessage(TMessage& m) {
    if (!SkinData()->HasSkin()) return false;
    const auto* request = reinterpret_cast<const platform::DRAWITEMSTRUCT*>(m.LParam);
    if (!request) return false;
    TOwnerDrawState state;
    if (request->itemState & platform::ODS_COMBOBOXEDIT) state.Include(TOwnerDrawStateItem::odComboBoxEdit);
    if (request->itemState & platform::ODS_FOCUS) state.Include(TOwnerDrawStateItem::odFocused);
    // A hot-lit item counts as selected: ODS_HOTLIGHT with ODS_FOCUS gives odSelected and
    // odFocused.
    if (request->itemState & (platform::ODS_SELECTED | platform::ODS_HOTLIGHT))
        state.Include(TOwnerDrawStateItem::odSelected);
    if (request->itemState & platform::ODS_DISABLED) state.Include(TOwnerDrawStateItem::odDisabled);
    // The item id is unsigned, so the cast turns 0xFFFFFFFF, which Windows sends when there is no
    // item, into -1.
    m.Result = DrawSkinnedItem(static_cast<int>(request->itemID), TRect(request->rcItem), request->hDC, state) ? 1 : 0;
    return m.Result == 1;
}

// True ends the message here. Cases that only mark the cache dirty return false, so the inherited
// handling still does the real work.
bool TSkCustomComboBoxEx::SkinnedStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    switch (m.Msg) {
        case platform::WM_SETFOCUS:
        case CM_ENTER:
        case platform::WM_KILLFOCUS:
        case CM_EXIT: return FocusChange(m);
        case platform::WM_PAINT: TCustomComboBoxEx::WndProc(m); return true;
        case platform::WM_ERASEBKGND: m.Result = 1; return true;
        case platform::WM_NCPAINT:
            data.DeferPaint = data.CalcDeferPaint();
            m.Result = 0;
            return true;
        case platform::WM_DRAWITEM: return !data.DeferPaint && DrawItemMessage(m);
        case platform::WM_PRINT:
            // The caller wants the picture in its own device context now, so a pending delay is
            // dropped.
            data.DeferPaint = false;
            PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
            return true;
        // A new style can mean a new list window, so the wrapper is let go; the next colour
        // request attaches another.
        case platform::WM_STYLECHANGED: list_.Remove(); return false;
        case platform::WM_COMMAND:
            if (SkComboExNotice(m) == platform::CBN_CLOSEUP) {
                dropDownShown_ = false;
                data.BgDirty = true;
                RedrawInner(kComboExRedraw);
            }
            return false;
        case CN_COMMAND:
            switch (SkComboExNotice(m)) {
                case platform::CBN_DROPDOWN:
                    dropDownShown_ = true;
                    // Only the flags change here; the dirty cache is rebuilt with the button
                    // pressed at a later paint.
                    data.BgDirty = true;
                    break;
                case platform::CBN_CLOSEUP:
                    data.BgDirty = true;
                    dropDownShown_ = false;
                    // HotChange passes over a leave while the list is open, so one is sent again
                    // now. With the cursor still over the box it changes nothing.
                    Perform(CM_MOUSELEAVE, 0, 0);
                    RedrawInner(kComboExRedraw);
                    break;
                default: break;
            }
            return false;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE: HotChange(m); return true;
        case platform::WM_SETFONT:
        case platform::CB_SETITEMHEIGHT:
        case CM_VISIBLECHANGED:
        case CM_ENABLEDCHANGED:
        case CM_COLORCHANGED:
        case CM_MOUSEWHEEL: data.BgDirty = true; return false;
        default: return false;
    }
}

// The hosted window's own focus handling may send the focus messages
// again; those go on as if unskinned.
bool TSkCustomComboBoxEx::FocusChange(TMessage& m) {
    TSkCommonData& data = *SkinData();
    const bool gaining = m.Msg == platform::WM_SETFOCUS || m.Msg == CM_ENTER;
    // Returning false sends the message on to the common and inherited handling. The flag stops a
    // focus message raised by the inherited call below from starting a second change.
    if (focusChanging_ || (gaining && !CanFocus())) return false;
    focusChanging_ = true;
    ScopeExit done([this] { focusChanging_ = false; });
    if (!gaining) SetDroppedDown(false);
    data.HasFocus = gaining;
    // HotChange ignores an enter while MouseInside is set; clearing it lets the next enter count.
    data.MouseInside = false;
    // State and dirty mark are set before the redraw, which paints at once and has to find the new
    // values.
    data.BgDirty = true;
    TCustomComboBoxEx::WndProc(m);
    RedrawInner(kComboExRedraw);
    return true;
}

void TSkCustomComboBoxEx::HotChange(TMessage& m) {
    TSkCommonData& data = *SkinData();
    const bool enter = m.Msg == CM_MOUSEENTER;
    // In the designer or with the list open, the hot look stays as it is and only the inherited
    // handling runs.
    if (Designing(*this) || DroppedDown()) {
        TCustomComboBoxEx::WndProc(m);
        return;
    }
    if (enter && data.MouseInside) return;
    if (!enter) {
        // Still over the box: the mouse only moved between its own windows.
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        platform::RECT window{};
        platform::GetWindowRect(Handle(), &window);
        // GetCursorPos and GetWindowRect both use screen coordinates, so they compare directly.
        // Moving from the inner combo onto its edit line, for example, ends here and the box stays
        // hot.
        if (platform::PtInRect(&window, cursor)) return;
    } else if (TSkinManager* manager = data.SkinManager()) {
        // The inner combo is the window named as hot, matching the comparison made on WM_MOUSEMOVE
        // in ComboWndProc.
        manager->SetHotWindow(innerCombo_ ? innerCombo_ : Handle());
    }
    data.MouseInside = enter;
    data.BgDirty = true;
    RedrawInner(kComboExRedraw);
    TCustomComboBoxEx::WndProc(m);
    // The glow is made anew for the place the box has now; leaving puts out only its own.
    if (enter) {
        FreeSkinGlow(data.GlowIndex);
        data.RefreshGlow(false, nullptr);
    } else if (data.GlowIndex >= 0) {
        FreeSkinGlow(data.GlowIndex);
    }
}

// Runs after the inherited handling, so the picture is rebuilt from the new size, selection or
// text and not from the old one.
void TSkCustomComboBoxEx::AfterInherited(TMessage& m) {
    TSkCommonData& data = *SkinData();
    switch (m.Msg) {
        case platform::WM_SIZE:
        case platform::CB_SETCURSEL:
        case CM_TEXTCHANGED:
        case CM_CHANGED:
            data.BgDirty = true;
            RedrawInner(kComboExRedraw);
            return;
        case CM_ENABLEDCHANGED:
            data.BgDirty = true;
            // Leaves out RDW_UPDATENOW, so the paint comes later with the queue. The children are
            // included because EditLinePaints depends on the enabled state.
            RedrawInner(platform::RDW_INVALIDATE | platform::RDW_ALLCHILDREN);
            return;
        case SkinCommandMsg:
            // Command 14 asks whether the list is open.
            if (SkinCommandIn(m) == ScMenuBorderDrawn) m.Result = DroppedDown() ? 1 : 0;
            return;
        default: return;
    }
}

bool TSkCustomComboBoxEx::ReadOnlyInnerMessage(TMessage& m) {
    if (ComboReadOnlyEditSwallows(m)) return true;
    switch (m.Msg) {
        case platform::WM_LBUTTONDOWN:
        case platform::WM_LBUTTONDBLCLK:
            // A click only focuses the box: the list does not open.
            if (!Focused() && CanFocus()) SetFocus();
            return true;
        default: return false;
    }
}

// The order matters: the read-only filter works with or without a skin, and the mouse leave
// reaches the box before an unskinned or dying box falls back to the inherited handling.
void TSkCustomComboBoxEx::ComboWndProc(TMessage& m) {
    if (readOnly_ && ReadOnlyInnerMessage(m)) return;
    if (SkinCommandIn(m) == ScMouseLeave && !Designing(*this)) Perform(CM_MOUSELEAVE, 0, 0);
    TSkCommonData& data = *SkinData();
    if (IsDestroying() || !data.HasSkin()) {
        TCustomComboBoxEx::ComboWndProc(m);
        return;
    }
    if (SkinCommandIn(m) == ScIsSkinned) {
        // Painted by this box: the control adapter leaves it alone.
        m.Result = 1;
        return;
    }
    switch (m.Msg) {
        case platform::WM_ERASEBKGND: m.Result = 0; return;
        case platform::WM_SETFOCUS:
        case platform::WM_KILLFOCUS: {
            TNoRedraw quiet(innerCombo_);
            TCustomComboBoxEx::ComboWndProc(m);
            return;
        }
        case platform::WM_PAINT: PaintInner(m); return;
        // The frame is part of the cached picture, so the inner combo draws none of its own.
        case platform::WM_NCPAINT: m.Result = 1; return;
        case platform::WM_DESTROY:
            // Its list window is gone already; a new style makes another.
            list_.Remove();
            break;
        case platform::WM_CTLCOLORLISTBOX:
            // The list asks the combo it belongs to; its wrapper is this box's.
            if (!IsLoading() && !list_.Handle() && m.LParam) AttachListWrapper(reinterpret_cast<platform::HWND>(m.LParam));
            break;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            // The inner combo covers the box: its mouse is the box's.
            TCustomComboBoxEx::ComboWndProc(m);
            // The box's own WndProc gets the message too, which leads to HotChange when skinned.
            Perform(m.Msg, 0, 0);
            return;
        case platform::WM_MOUSEMOVE:
            // Mouse moves arrive constantly, so the manager is told only when the hot window
            // really changes.
            if (TSkinManager* manager = data.SkinManager();
                manager && !Designing(*this) && manager->HotWindow() != innerCombo_)
                manager->SetHotWindow(innerCombo_);
            break;
        default: break;
    }
    TCustomComboBoxEx::ComboWndProc(m);
}

// False in one case: a disabled box with a ready skin that is not being destroyed. Its text then
// comes from the cache.
bool TSkCustomComboBoxEx::EditLinePaints() const {
    return IsDestroying() || !SkinnedAndReady(*SkinData()) || Enabled();
}

void TSkCustomComboBoxEx::PaintEditLine(platform::HDC dc, TPoint at) {
    TSkCommonData& data = *SkinData();
    // A dirty cache would show an outdated look, so nothing is copied until it has been rebuilt.
    if (!data.CacheBitmap || data.BgDirty) return;
    // `at` is in the inner combo's window; the cache is this box's.
    platform::RECT box{}, inner{};
    platform::GetWindowRect(Handle(), &box);
    platform::GetWindowRect(innerCombo_, &inner);
    // The two screen positions turn inner coordinates into cache coordinates: with the box at 100,
    // the inner combo at 101 and at.X = 4, the copy starts at 4 + 101 - 100 = 5. Its size is what
    // remains of the cache from there, so it never reads past the edge.
    const TPoint from{at.X + inner.left - box.left, at.Y + inner.top - box.top};
    TBitmap& cache = *data.CacheBitmap;
    platform::BitBlt(dc, 0, 0, cache.Width() - from.X, cache.Height() - from.Y, cache.Canvas()->Handle(), from.X, from.Y,
                     platform::SRCCOPY);
}

void TSkCustomComboBoxEx::PaintInner(TMessage& m) {
    TSkCommonData& data = *SkinData();
    m.Result = 0;
    // A device context in WParam belongs to the sender, so it is drawn into without BeginPaint and
    // regardless of a delay.
    if (const auto dc = reinterpret_cast<platform::HDC>(m.WParam)) {
        PaintWindowFromCache(dc);
        return;
    }
    platform::PAINTSTRUCT paint{};
    // BeginPaint runs even if the painting is then put off, because it validates the window;
    // otherwise Windows would keep sending WM_PAINT. The guard pairs it with EndPaint on every way
    // out.
    const platform::HDC dc = platform::BeginPaint(innerCombo_, &paint);
    ScopeExit endPaint([&] { platform::EndPaint(innerCombo_, &paint); });
    data.DeferPaint = data.CalcDeferPaint();
    // When put off, the picture follows through the redraw that ScParentUpdated starts in
    // FirstStage.
    if (!data.DeferPaint && !PaintingHeld()) PaintWindowFromCache(dc);
}
