/*
 * Runs a combo box whose face comes from a cached skin bitmap, while the platform control goes on
 * handling text, selection and list. WndProc leads a message through stages: skin commands, the
 * read-only filters, the skinned handling, then the inherited procedure and the work that follows
 * it; a stage that returns true ends the trip. Changes of focus, mouse, font or selection set
 * BgDirty, the shared sign that the cache no longer fits, and mostly ask for a repaint. The class
 * tables at the top publish the properties and events.
 */
#include "skin/controls/combos/SkComboBox.h"

#include "skin/controls/combos/ComboReadOnlyKeys.h"

#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/controldata/GlowLink.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/DragProperties.h"
#include "ui/graphics/Bitmap.h"
#include "ui/menus/PopupMenu.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Mapping.h"
#include "platform/system/Geometry.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <string>

namespace {

const TEnumInfo& ComboStyleInfo() {
    static const TEnumInfo info(
        "TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"});
    return info;
}

const TEnumInfo& ComboBiDiModeInfo() {
    static const TEnumInfo info("TBiDiMode",
                                {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"});
    return info;
}

}  // namespace

// The table is a local static, built on the first call after the parent class's own. BoundLabel
// and SkinData have no setter, as the combo owns these objects. The default of 16 for
// DropDownCount repeats the constructor's value, so change the two together.
const TClassInfo& TSkCustomComboBox::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkCustomComboBox>("TSkCustomComboBox", TCustomComboBox::StaticClass())
            .Enumeration("Alignment", AlignmentInfo(), &TSkCustomComboBox::Alignment, &TSkCustomComboBox::SetAlignment,
                         static_cast<std::int64_t>(TAlignment::taLeftJustify))
            .Object("BoundLabel", &TSkBoundLabel::StaticClass, &TSkCustomComboBox::BoundLabel, nullptr)
            .Set("DisabledKind", DisabledKindInfo(), &TSkCustomComboBox::DisabledKind,
                 &TSkCustomComboBox::SetDisabledKind, kDefaultDisabledKind)
            .Integer("DropDownCount", &TSkCustomComboBox::DropDownCount, &TSkCustomComboBox::DropDownCount, 16)
            .Object("SkinData", &TSkCtrlSkinData::StaticClass, &TSkCustomComboBox::SkinData, nullptr)
            .Boolean("ReadOnly", &TSkCustomComboBox::ReadOnly, &TSkCustomComboBox::SetReadOnly, false)
            .Build();
    return info;
}

// The platform combo box's own properties that forms and scripts set.
const TClassInfo& TSkComboBox::StaticClass() {
    // Ctl3D is stored just while the combo does not follow its parent's setting.
    static const TClassInfo info =
        PublishDragParts(TPublished<TSkComboBox>("TSkComboBox", TSkCustomComboBox::StaticClass()))
            .Enumeration("Style", ComboStyleInfo(), &TSkComboBox::Style, &TSkComboBox::SetStyle,
                         static_cast<std::int64_t>(TComboBoxStyle::csDropDown))
            .Boolean("AutoComplete", &TSkComboBox::AutoComplete, &TSkComboBox::AutoComplete, true)
            .Boolean("AutoDropDown", &TSkComboBox::AutoDropDown, &TSkComboBox::AutoDropDown, false)
            .Enumeration("BiDiMode", ComboBiDiModeInfo(), &TSkComboBox::BiDiMode, &TSkComboBox::SetBiDiMode,
                         static_cast<std::int64_t>(TBiDiMode::bdLeftToRight))
            .Boolean("Ctl3D", &TSkComboBox::Ctl3D, &TSkComboBox::SetCtl3D)
            .Stored([](const TSkComboBox& c) { return !c.ParentCtl3D(); })
            .Enumeration("CharCase", EditCharCaseInfo(), &TSkComboBox::CharCase, &TSkComboBox::SetCharCase,
                         static_cast<std::int64_t>(TEditCharCase::ecNormal))
            .Enumeration("ImeMode", ImeModeInfo(), &TSkComboBox::ImeMode, &TSkComboBox::SetImeMode,
                         static_cast<std::int64_t>(TImeMode::imDontCare))
            .String("ImeName", &TSkComboBox::ImeName, &TSkComboBox::SetImeName)
            .Integer("ItemHeight", &TSkComboBox::ItemHeight, &TSkComboBox::SetItemHeight)
            // Form data carries a skinned combo's items, unlike a plain combo's;
            // they come before the index that picks one of them.
            .Object("Items", &TStrings::StaticClass, &TSkComboBox::ItemStrings, &TSkComboBox::SetItemStrings)
            .Integer("ItemIndex", &TSkComboBox::ItemIndex, &TSkComboBox::SetItemIndex, -1)
            .Integer("MaxLength", &TSkComboBox::MaxLength, &TSkComboBox::SetMaxLength, 0)
            .Boolean("ParentBiDiMode", &TSkComboBox::ParentBiDiMode, &TSkComboBox::SetParentBiDiMode, true)
            .Boolean("ParentCtl3D", &TSkComboBox::ParentCtl3D, &TSkComboBox::SetParentCtl3D, true)
            .Object("PopupMenu", &TPopupMenu::StaticClass, &TSkComboBox::PopupMenu, &TSkComboBox::SetPopupMenu)
            .Boolean("Sorted", &TSkComboBox::Sorted, &TSkComboBox::SetSorted, false)
            .String("Text", &TSkComboBox::Text, [](TSkComboBox& c, const std::string& text) { c.SetText(text); })
            .Event("OnChange", &TSkComboBox::OnChange, &TSkComboBox::OnChange)
            .Event("OnClick", &TSkComboBox::OnClick, &TSkComboBox::OnClick)
            .Event("OnCloseUp", &TSkComboBox::OnCloseUp, &TSkComboBox::OnCloseUp)
            .Event("OnContextPopup", &TSkComboBox::OnContextPopup, &TSkComboBox::OnContextPopup)
            .Event("OnDblClick", &TSkComboBox::OnDblClick, &TSkComboBox::OnDblClick)
            .Event("OnDrawItem", &TSkComboBox::OnDrawItem, &TSkComboBox::OnDrawItem)
            .Event("OnDropDown", &TSkComboBox::OnDropDown, &TSkComboBox::OnDropDown)
            .Event("OnEndDock", &TSkComboBox::OnEndDock, &TSkComboBox::OnEndDock)
            .Event("OnEndDrag", &TSkComboBox::OnEndDrag, &TSkComboBox::OnEndDrag)
            .Event("OnEnter", &TSkComboBox::OnEnter, &TSkComboBox::OnEnter)
            .Event("OnExit", &TSkComboBox::OnExit, &TSkComboBox::OnExit)
            .Event("OnKeyDown", &TSkComboBox::OnKeyDown, &TSkComboBox::OnKeyDown)
            .Event("OnKeyPress", &TSkComboBox::OnKeyPress, &TSkComboBox::OnKeyPress)
            .Event("OnKeyUp", &TSkComboBox::OnKeyUp, &TSkComboBox::OnKeyUp)
            .Event("OnMeasureItem", &TSkComboBox::OnMeasureItem, &TSkComboBox::OnMeasureItem)
            .Event("OnSelect", &TSkComboBox::OnSelect, &TSkComboBox::OnSelect)
            .Event("OnStartDock", &TSkComboBox::OnStartDock, &TSkComboBox::OnStartDock)
            .Event("OnStartDrag", &TSkComboBox::OnStartDrag, &TSkComboBox::OnStartDrag)
            .Build();
    return info;
}

namespace {

constexpr const char* kComboSection = "COMBOBOX";

}  // namespace

TSkCustomComboBox::TSkCustomComboBox(TComponent* owner) : TCustomComboBox(owner), parts_(*this, Kind, true) {
    DropDownCount = 16;
    // A section name that is already set is kept.
    if (SkinData()->SkinSection().empty()) SkinData()->SetSkinSection(kComboSection);
    // As the other skinned edits: the skin's colours once made or loaded, so
    // a colour the program gives the font later is not taken back when the
    // window is made.
    SkinData()->AfterOwnerLoaded();
}

// Keeps the product of all scalings as a fraction, which TextItemHeight applies to the measured
// text. From 1/1, scaling by 120/96 and then by 96/120 gives 11520/11520, the old size again
// without rounding loss. A factor of zero or less changes nothing.
void TSkCustomComboBox::ChangeScale(int m, int d) {
    if (m <= 0 || d <= 0) return;
    // The factors are widened before they are multiplied, so the products themselves cannot
    // overflow.
    long long numerator = static_cast<long long>(scaleNumerator_) * m;
    long long denominator = static_cast<long long>(scaleDenominator_) * d;
    // Many scalings would pass what the factors can hold: the same ratio in
    // its lowest terms then.
    if (numerator > INT_MAX || denominator > INT_MAX) {
        // For example, 3000000000/2000000000 becomes 3/2. The divisor is at least 1, since both
        // numbers are positive.
        const long long common = std::gcd(numerator, denominator);
        numerator /= common;
        denominator /= common;
    }
    // A ratio too large even in lowest terms is not stored; the earlier one stays.
    if (numerator <= INT_MAX && denominator <= INT_MAX) {
        scaleNumerator_ = static_cast<int>(numerator);
        scaleDenominator_ = static_cast<int>(denominator);
    }
    TCustomComboBox::ChangeScale(m, d);
    // Windows asks a fixed owner-drawn combo for its item height while the window is being made,
    // so a new scale needs a new window. Equal factors change nothing and spare that.
    if (m != d && HandleAllocated()) RecreateWnd();
}

// Measures a letter and applies the scale gathered by ChangeScale, plus 2 pixels of room: a text
// height of 13 at 120/96 gives 16.25, rounded to 16, so 18. The owner-draw styles keep the
// inherited height.
int TSkCustomComboBox::TextItemHeight() const {
    if (IsOwnerDraw()) return TCustomComboBox::TextItemHeight();
    return platform::MulDiv(MeasureCanvas().TextHeight("A"), scaleNumerator_, scaleDenominator_) + 2;
}

void TSkCustomComboBox::SetAlignment(TAlignment value) {
    if (value == alignment_) return;
    alignment_ = value;
    SkinData()->InvalidateOwner(false);
}

// The focus often sits in the edit line or the list, not in the combo's own window, so both are
// compared. HasFocus covers the rest.
bool TSkCustomComboBox::Focused() const {
    if (!HandleAllocated()) return false;
    const platform::HWND focus = platform::GetFocus();
    // A null focus is ruled out first, since it would otherwise equal the handle of a list or edit
    // line that does not exist.
    if (focus && (focus == list_.Handle() || focus == EditHandle())) return true;
    return SkinData()->HasFocus;
}

// Records a focus found in a child window before the repaint is asked for. This can raise HasFocus
// but not clear it; SkinnedStage clears it when the combo is left.
void TSkCustomComboBox::Invalidate() {
    if (Focused()) SkinData()->HasFocus = true;
    TCustomComboBox::Invalidate();
}

// A combo of 200 by 24 with scroll bars 17 wide has a button 18 wide, from 180 to 198 and from 2
// to 22. Right to left it starts at 2. A simple combo has no button: the width is 0, and EditRect
// gains the space.
TRect TSkCustomComboBox::ButtonRect() const {
    const int width = Style() == TComboBoxStyle::csSimple ? 0 : platform::GetSystemMetrics(platform::SM_CXVSCROLL) + 1;
    const int left = UseRightToLeftAlignment() ? 2 : Width() - width - 2;
    return {left, 2, left + width, Height() - 2};
}

// Takes what ButtonRect leaves over. In the same combo of 200 by 24 this is 3 to 179 across and 3
// to 21 down, or 21 to 197 across from right to left.
TRect TSkCustomComboBox::EditRect() const {
    const TRect button = ButtonRect();
    // A simple combo's edit line is as tall as its cache; its list lies below.
    const int bottom = (Style() == TComboBoxStyle::csSimple ? std::min(Height(), SimpleEditHeight()) : Height()) - 3;
    return UseRightToLeftAlignment() ? TRect{button.Right + 1, 3, Width() - 3, bottom}
                                     : TRect{3, 3, button.Left - 1, bottom};
}

// The style alone is not enough: without a handler for OnDrawItem nobody would draw the items.
bool TSkCustomComboBox::UserDrawsItems() const { return IsOwnerDraw() && static_cast<bool>(OnDrawItem); }

void TSkCustomComboBox::CreateParams(TCreateParams& p) {
    TCustomComboBox::CreateParams(p);
    // The list's items come back as owner-draw requests and are painted from the skin.
    if (Style() == TComboBoxStyle::csDropDown || Style() == TComboBoxStyle::csDropDownList)
        p.Style |= platform::CBS_OWNERDRAWFIXED;
}

// The constructor's call came before the form's data was read, so the skin settings are applied
// again with the loaded values.
void TSkCustomComboBox::Loaded() {
    TCustomComboBox::Loaded();
    SkinData()->AfterOwnerLoaded();
}

// A WM_CTLCOLORLISTBOX message attaches a list just while list_ has no handle, so the old list has
// to be let go before a new window brings its own. This happens before the inherited call, while
// the windows still exist.
void TSkCustomComboBox::DestroyWnd() {
    // The list window goes with the combo's (a new style makes another).
    list_.Remove();
    TCustomComboBox::DestroyWnd();
}

// The order matters. Skin commands come first, so a read-only combo still follows a change of
// skin; the read-only filters come before anything that could open the list or change the text. A
// message ended by a stage does not reach the bound label.
void TSkCustomComboBox::WndProc(TMessage& m) {
    if (SkinCommandStage(m)) return;
    if (readOnly_ && (ReadOnlySwallows(m) || ReadOnlyClick(m))) return;
    TSkCommonData& data = *SkinData();
    if (SkinnedAndReady(data)) {
        if (SkinnedStage(m)) return;
        HandleCommonMessage(m, &data);
        TCustomComboBox::WndProc(m);
        AfterInherited(m);
    } else {
        TCustomComboBox::WndProc(m);
        // Without a skin nothing else here repaints after a change of font; during loading it is
        // left out.
        if (m.Msg == CM_FONTCHANGED && !IsLoading()) Invalidate();
    }
    FollowWithBoundLabel(m, *this, parts_);
}

// True means that the command is dealt with and WndProc stops.
bool TSkCustomComboBox::SkinCommandStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    if (IsOwnManagerCommand(m, data)) {
        HandleCommonMessage(m, &data);
        // When the list window does not take the change on itself, the combo is repainted.
        if (!list_.FollowSkinChange(m, *this, data)) Repaint();
        return true;
    }
    if (AnswerCommonSkinQuery(m)) return true;
    switch (SkinCommandIn(m)) {
        case ScParentUpdated:
            // A paint that was put off until the parent had drawn itself is made up for now. If
            // none is waiting, the command goes on.
            if (!data.DeferPaint) return false;
            data.DeferPaint = false;
            Repaint();
            return true;
        // The skin's own leave command is turned into the ordinary message, so that HotChange
        // handles both alike; the command itself still goes on.
        case ScMouseLeave: Perform(CM_MOUSELEAVE, 0, 0); return false;
        default: return false;
    }
}

// The edit line draws its own text without a skin, in the simple style, during destruction, or
// while an enabled, writable combo has the focus.
bool TSkCustomComboBox::EditLinePaints() const {
    if (IsDestroying() || !SkinData()->HasSkin() || Style() == TComboBoxStyle::csSimple) return true;
    return (Focused() || SkinData()->HasFocus) && Enabled() && !readOnly_;
}

// The point is the edit line's place in the cache: at 3, 3 a cache of 200 by 24 gives a copy of
// 197 by 21. A dirty cache is not rebuilt here; nothing is drawn until it is current.
void TSkCustomComboBox::PaintEditLine(platform::HDC dc, TPoint at) {
    TSkCommonData& data = *SkinData();
    if (!data.CacheBitmap || data.BgDirty) return;
    TBitmap& cache = *data.CacheBitmap;
    platform::BitBlt(dc, 0, 0, cache.Width() - at.X, cache.Height() - at.Y, cache.Canvas()->Handle(), at.X, at.Y,
                     platform::SRCCOPY);
}

// Handles the messages of the combo's child windows. A writable combo passes everything on; a
// read-only one holds back what ComboReadOnlyEditSwallows names.
void TSkCustomComboBox::ComboWndProc(TMessage& m) {
    if (!readOnly_ || !ComboReadOnlyEditSwallows(m)) {
        TCustomComboBox::ComboWndProc(m);
        return;
    }
    // The form's shortcuts and dialog keys still move on from a read-only
    // combo; none of the combo's own key events tell of the key.
    if (m.Msg != platform::WM_KEYDOWN) return;
    const auto key = static_cast<platform::WORD>(m.WParam);
    // Shortcuts go first, and a key taken as a shortcut is not offered as a dialog key too.
    if (!FormTakesShortCut(key, KeyboardShiftState())) FormTakesDialogKey(key);
}

// The notification code is in the high word of WParam. Just the opening of the list is stopped, so
// other notifications still arrive. F4 is swallowed because it would open the list.
bool TSkCustomComboBox::ReadOnlySwallows(const TMessage& m) const {
    switch (m.Msg) {
        case platform::WM_COMMAND:
        case CN_COMMAND: return platform::HIWORD(static_cast<platform::DWORD>(m.WParam)) == platform::CBN_DROPDOWN;
        default: return ComboReadOnlySwallowsKey(m, TComboF4::Swallowed);
    }
}

// Keeps mouse presses from the platform control, which would open the list. The focus and the
// double-click event, which the control would otherwise see to, are therefore handled here.
bool TSkCustomComboBox::ReadOnlyClick(TMessage& m) {
    if (m.Msg != platform::WM_LBUTTONDOWN && m.Msg != platform::WM_LBUTTONDBLCLK) return false;
    if (CanFocus()) SetFocus();
    if (m.Msg == platform::WM_LBUTTONDBLCLK) FireEvent(OnDblClick, this);
    return true;
}

// True ends the message in WndProc, so a case that returns true but still needs the inherited
// handling calls it itself. False lets the message go on to the inherited procedure and
// AfterInherited.
bool TSkCustomComboBox::SkinnedStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    switch (m.Msg) {
        case platform::WM_SETFOCUS:
        case CM_ENTER:
            // A combo that cannot take the focus must not be drawn as if it had it.
            if (!CanFocus()) return false;
            data.HasFocus = true;
            data.MouseInside = false;
            // The flags are set before the inherited call, so that painting done within it already
            // uses the new state.
            data.BgDirty = true;
            TCustomComboBox::WndProc(m);
            Repaint();
            return true;
        case platform::WM_KILLFOCUS:
        case CM_EXIT:
            // Leaving the combo closes its list first.
            SetDroppedDown(false);
            data.HasFocus = false;
            data.MouseInside = false;
            data.BgDirty = true;
            TCustomComboBox::WndProc(m);
            Repaint();
            return true;
        case platform::WM_PAINT: {
            auto dc = reinterpret_cast<platform::HDC>(m.WParam);
            platform::PAINTSTRUCT paint{};
            // Some callers pass a device context in WParam. BeginPaint and EndPaint are used just
            // when none came, and they run even while painting is held: without them the window
            // would stay invalid and WM_PAINT would keep coming.
            const bool own = !dc;
            if (own) dc = platform::BeginPaint(Handle(), &paint);
            ScopeExit endPaint([&] {
                if (own) platform::EndPaint(Handle(), &paint);
            });
            if (!PaintingHeld()) PaintWindowFromCache(dc);
            return true;
        }
        // Reporting the background as erased stops Windows from filling it before the cache is
        // copied over, which would flicker.
        case platform::WM_ERASEBKGND: m.Result = 1; return true;
        case platform::WM_NCPAINT:
            // While an animation holds WM_PAINT back, the frame still shows the cache.
            if (PaintingHeld()) PaintWindowFromCache(nullptr);
            return true;
        case platform::WM_PRINT:
            // A print request wants its picture now, so it does not wait for the parent.
            data.DeferPaint = false;
            PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
            return true;
        case platform::WM_CTLCOLORLISTBOX:
            // The list's handle arrives with its first request for colours, and this is where it
            // is attached. The test for a handle keeps that to one time per list. The result is
            // false so that the request still gets its colours.
            if (!IsLoading() && !list_.Handle() && m.LParam)
                list_.Attach(reinterpret_cast<platform::HWND>(m.LParam), Style() == TComboBoxStyle::csSimple,
                             SkinData()->SkinManager());
            return false;
        case platform::WM_COMMAND:
            // A read-only combo takes no command of its children.
            if (readOnly_) {
                m.Result = 0;
                return true;
            }
            // A command from a child ends the pressed arrow.
            dropDownShown_ = false;
            data.BgDirty = true;
            PaintWindowFromCache(nullptr);
            return false;
        case CN_COMMAND:
            switch (platform::HIWORD(static_cast<platform::DWORD>(m.WParam))) {
                case platform::CBN_DROPDOWN:
                    // The arrow is drawn pressed while the list is down.
                    dropDownShown_ = true;
                    data.BgDirty = true;
                    break;
                case platform::CBN_CLOSEUP:
                    dropDownShown_ = false;
                    data.BgDirty = true;
                    // The arrow is released at once instead of waiting for the next paint message.
                    PaintWindowFromCache(nullptr);
                    break;
                default: break;
            }
            return false;
        case CM_MOUSEENTER:
        // HotChange calls the inherited procedure itself where it is needed, hence the true.
        case CM_MOUSELEAVE: HotChange(m); return true;
        case platform::WM_SETFONT:
        case CM_VISIBLECHANGED:
        case CM_ENABLEDCHANGED:
        case CM_COLORCHANGED:
        // These just mark the cache. The inherited handling has to take in the new font or state
        // first; for WM_SETFONT and CM_ENABLEDCHANGED, AfterInherited then repaints.
        case CM_MOUSEWHEEL: data.BgDirty = true; return false;
        default: return false;
    }
}

// The hot look follows the mouse, but not while the list is open and not
// when the mouse only moved between the combo's own parts.
void TSkCustomComboBox::HotChange(TMessage& m) {
    TSkCommonData& data = *SkinData();
    const bool enter = m.Msg == CM_MOUSEENTER;
    // In the designer and with an open list the look stays as it is, but the inherited handling
    // still runs.
    if (Designing(*this) || DroppedDown()) {
        TCustomComboBox::WndProc(m);
        return;
    }
    // Coming back from a child window brings another enter message, which must not start the glow
    // again.
    if (enter && data.MouseInside) return;
    if (!enter) {
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        platform::RECT window{};
        platform::GetWindowRect(Handle(), &window);
        // A leave message also comes when the mouse moves onto the edit line. If the cursor is
        // inside the combo's rectangle and over one of its children, the combo stays hot. Cursor
        // and rectangle are both in screen coordinates.
        if (platform::PtInRect(&window, cursor) && platform::WindowFromPoint(cursor) != Handle() &&
            platform::IsChild(Handle(), platform::WindowFromPoint(cursor)))
            return;
    } else if (TSkinManager* manager = data.SkinManager()) {
        manager->SetHotWindow(Handle());
    }
    // The new state has to be in place before Repaint, which draws from it.
    data.MouseInside = enter;
    data.BgDirty = true;
    Repaint();
    TCustomComboBox::WndProc(m);
    // The glow is made anew for the place the combo has now, and none outlives the mouse.
    FreeSkinGlow(data.GlowIndex);
    // Entering makes a new glow; leaving frees all of them, if the skin offers a function for it.
    if (enter)
        data.RefreshGlow(false, nullptr);
    else if (const auto freeAll = SkinGlowFunctions().FreeAll)
        freeAll();
}

// Does what needs the inherited handling to be finished: a repaint made earlier would still show
// the old selection, text or font.
void TSkCustomComboBox::AfterInherited(TMessage& m) {
    TSkCommonData& data = *SkinData();
    switch (m.Msg) {
        case platform::WM_SETFONT:
        // SkinnedStage has already marked the cache dirty for these two.
        case CM_ENABLEDCHANGED: Repaint(); return;
        case platform::CB_SETCURSEL:
        case CM_TEXTCHANGED:
        case CM_CHANGED:
            // A new selection or text is part of the cached picture, and SkinnedStage does not
            // mark these messages, so it is done here.
            data.BgDirty = true;
            Repaint();
            return;
        // This goes through the class's own Invalidate, which also brings HasFocus up to date.
        case CM_FONTCHANGED: Invalidate(); return;
        case SkinCommandMsg:
            // Command 14 asks whether the list is open.
            if (SkinCommandIn(m) == ScMenuBorderDrawn) m.Result = DroppedDown() ? 1 : 0;
            return;
        default: return;
    }
}
