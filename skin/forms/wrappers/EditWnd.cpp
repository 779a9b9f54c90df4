// The edit wrapper's life: what it takes from the control and gives back,
// the skin's colours while wrapped, and the routing of its messages.

#include "skin/forms/wrappers/EditWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/forms/scrollbars/SkinnedWrapperUpdate.h"

#include "ui/controls/CustomEdit.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/ListView.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/WinControl.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr int kEditControlKind = 231;
constexpr const char* kFocusColorProperty = "FocusColor";

bool EditOwnerDestroying(const TControl* owner) {
    return owner->ComponentState().Contains(TComponentStateItem::csDestroying);
}

bool HasLeftScrollBar(platform::HWND handle) {
    return (platform::GetWindowLongPtr(handle, platform::GWL_EXSTYLE) & platform::WS_EX_LEFTSCROLLBAR) != 0;
}

}  // namespace

// An empty section name falls back to "EDIT" for the base class. The skin data is checked
// separately, and a section already set there is kept.
TxEditWnd::TxEditWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                     TSkCommonData* skinData)
    : TxBaseWnd(handle, sectionName.empty() ? std::string("EDIT") : sectionName, manager, skinData) {
    SkinData->ControlKind = kEditControlKind;
    if (SkinData->SkinSection().empty()) SkinData->SetSkinSection("EDIT");
    if (TControl* owner = OwnerControl()) {
        const auto style = platform::GetWindowLongPtr(handle, platform::GWL_STYLE);
        // The style is read once, here. A list, or a window without an owning control, stays false
        // and so is not shown from the cache when disabled.
        SingleLine = dynamic_cast<TCustomEdit*>(owner) && !(style & platform::ES_MULTILINE);
    }
}

// A window without an owner gives true as well, since the cast of a null pointer is null.
bool TxEditWnd::MakesOwnerOpaque() const { return !dynamic_cast<const TCustomListView*>(OwnerControl()); }

// The property is looked up by name through type information, so controls need no common base
// class to offer a focus colour.
bool TxEditWnd::OwnerHasFocusColor() const {
    const TControl* owner = OwnerControl();
    return owner && GetPropInfo(*owner, kFocusColorProperty);
}

// Has to run before ApplySkinParams writes the skin's colours into the control; otherwise
// RestoreControlParams would hand back skin colours as if they were the control's own.
void TxEditWnd::SaveControlParams() {
    TControl* owner = OwnerControl();
    if (!owner) return;
    SavedColor = owner->Color();
    SavedFontColor = owner->Font()->Color();
    if (OwnerHasFocusColor()) SavedFocusColor = static_cast<TColor>(GetOrdProp(*owner, kFocusColorProperty));
}

// Called here because, once the base destructor runs, virtual calls no longer reach this class and
// the saved colours would not be restored.
TxEditWnd::~TxEditWnd() { LetGoOfWindow(); }

void TxEditWnd::RestoreControlParams() {
    // SWP_FRAMECHANGED makes the system recalculate the non-client area while the other flags keep
    // size, place and order. It comes before the owner test, so windows without a control get
    // their plain frame back too.
    if (platform::IsWindowVisible(WindowHandle))
        platform::SetWindowPos(WindowHandle, nullptr, 0, 0, 0, 0,
                               platform::SWP_NOSIZE | platform::SWP_NOMOVE | platform::SWP_NOZORDER |
                                   platform::SWP_FRAMECHANGED | platform::SWP_NOOWNERZORDER);
    TControl* owner = OwnerControl();
    // A control being destroyed is left alone: setting its colour or font would start change
    // handling on an object that is going away.
    if (!owner || EditOwnerDestroying(owner)) return;
    owner->SetColor(SavedColor);
    owner->Font()->SetColor(SavedFontColor);
    if (OwnerHasFocusColor()) SetOrdProp(*owner, kFocusColorProperty, static_cast<std::int64_t>(SavedFocusColor));
}

// Gives the skin's colours to the control, or keeps them in the wrapper when no control owns the
// window. Setting a colour or font can send messages back to this window, so SelfChange stops a
// nested call at once and makes WndProc pass paint messages to the base meanwhile.
void TxEditWnd::ApplySkinParams() {
    if (SelfChange) return;
    SkinData->DeferPaint = true;
    SelfChange = true;
    ParamsApplied = true;
    // Clears SelfChange on every way out, early returns and exceptions included; left set, it
    // would block later calls and the skinned painting.
    struct SelfChangeEnd {
        bool& flag;
        ~SelfChangeEnd() { flag = false; }
    } selfChangeEnd{SelfChange};
    TSkinManager* manager = SkinData->SkinManager();
    // Without a manager or a valid section there is nothing to index, so the control's colours
    // stay as they are.
    if (!manager || !manager->Skin().SectionIndexValid(SkinData->SectionIndex)) {
        EdgeColor = 0;
        return;
    }
    const TSkinContent& skin = manager->Skin();
    if (TControl* owner = OwnerControl()) {
        const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(SkinData->SectionIndex)];
        // A focused edit in a section with StateCount 1 still uses state 0; with StateCount 2 it
        // takes state 1 and the hot font colour below.
        const int state = SkinData->InHotState() && section.StateCount > 1 ? 1 : 0;
        if (!SkinData->CustomColor()) {
            const auto value = static_cast<TColor>(SkinData->GetStateColor(state));
            if (OwnerHasFocusColor()) {
                // Setting an unchanged colour is skipped to avoid needless change handling. The
                // focus colour is written regardless, so that it matches the normal colour and
                // focus does not bring back the control's own.
                if (owner->Color() != value) owner->SetColor(value);
                SetOrdProp(*owner, kFocusColorProperty, static_cast<std::int64_t>(value));
            } else if (owner->Color() != value) {
                owner->SetColor(value);
            }
            BackColor = value;
        }
        if (!SkinData->CustomFont()) {
            const auto fontColor = static_cast<TColor>(state ? section.HotFontColor[0] : section.FontColor[0]);
            if (owner->Font()->Color() != fontColor) owner->Font()->SetColor(fontColor);
            // The setters above run the control's change handling, so the hook is tested again
            // before going on.
            if (Unhooked) return;
        }
    } else {
        // No control can hold the colours here, so BackColor and EdgeColor keep them. A dialog's
        // window takes the system window colour in place of the section's.
        if (!SkinData->CustomColor())
            BackColor = InDialog ? clWindow
                                 : static_cast<TColor>(
                                       skin.GeneralData[static_cast<std::size_t>(SkinData->SectionIndex)].Color);
        EdgeColor = static_cast<std::uint32_t>(manager->SkinData().BorderColor);
    }
    SkinData->BgDirty = true;
    SkinData->DeferPaint = false;
}

// A mask of one frame with a section of two states gives true; one frame and one state give false,
// and focus changes then cause no frame repaint. Negative indexes are turned away before any
// lookup.
bool TxEditWnd::HasHotLook(const TSkCommonData& skinData) {
    TSkinManager* manager = skinData.SkinManager();
    if (!manager || skinData.SectionIndex < 0 || skinData.BorderMaskIndex < 0) return false;
    const TSkinContent& skin = manager->Skin();
    if (!skin.SectionIndexValid(skinData.SectionIndex) || !skin.MaskIndexValid(skinData.BorderMaskIndex)) return false;
    return skin.Masks[static_cast<std::size_t>(skinData.BorderMaskIndex)].FrameCount > 1 ||
           skin.GeneralData[static_cast<std::size_t>(skinData.SectionIndex)].StateCount > 1;
}

// True means the message is finished, false lets WndProc pass it to the base. A case that calls
// the base itself must therefore return true, or the base would handle the command twice.
bool TxEditWnd::HandleEditSkinCommand(TMessage& message) {
    switch (SkinCommandOf(message.WParam)) {
        case ScRefresh:
            if (!FromOwnManager(*this, message.LParam)) return false;
            // The base handles the refresh first, so the colours are taken from the skin data as
            // it stands afterwards.
            TxBaseWnd::WndProc(message);
            ApplySkinParams();
            return true;
        case ScParentUpdated:
            if (SkinData->DeferPaint) {
                // The parent may now be ready, so the deferral is worked out again. If it has
                // ended, the whole window, frame and children included, is redrawn at once to make
                // up for the skipped paints.
                SkinData->RefreshDeferPaint(true);
                if (!SkinData->DeferPaint)
                    platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                                           platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                                               platform::RDW_UPDATENOW | platform::RDW_FRAME);
            }
            return false;
        case ScIsSkinned: message.Result = 1; return true;
        case ScRebuildFrame:
            ReadGeometry();
            // The frame's ring is drawn in the control's colour: the skin's first.
            if (!ParamsApplied) ApplySkinParams();
            PaintWindowCache(*SkinData, WindowHandle, InDialog);
            FillCornersFromParent(*SkinData, 0, *this);
            return true;
        case ScGetSectionIndex:
            if (message.LParam) *reinterpret_cast<int*>(message.LParam) = SkinData->SectionIndex;
            return true;
        case ScGetParentBackground: {
            // The window's previous procedure is asked first, and an answer it gives stands.
            // LParam must point to a TSkParentBgInfo, since it is read straight after.
            CallPrev(message);
            auto& info = *reinterpret_cast<TSkParentBgInfo*>(message.LParam);
            if (info.Kind != bgNoAnswer) return true;
            if (SkinData->CustomColor()) {
                info.Kind = bgColor;
                const TControl* owner = OwnerControl();
                // Colour constants of the system are turned into plain RGB, so the asker can use
                // the value directly.
                info.Color = static_cast<std::uint32_t>(ColorToRGB(owner ? owner->Color() : BackColor));
            } else {
                SkinData->FillParentBgInfo(info, 0, WindowHandle);
            }
            return true;
        }
        case ScBeforeScroll:
            // With a left scroll bar, redraw stays off from here until ScAfterScroll. The two
            // commands must come in pairs, or the window would stay frozen.
            if (!HasLeftScrollBar(WindowHandle)) return false;
            platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 0, 0);
            return true;
        case ScAfterScroll:
            if (!HasLeftScrollBar(WindowHandle)) return false;
            // Drawing done while redraw was off is lost, so the window is invalidated after it is
            // on again. This message also passes through WndProc, where waiting children get
            // skinned.
            platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 1, 0);
            platform::InvalidateRect(WindowHandle, nullptr, 1);
            return true;
        default: return false;
    }
}

TSelectionColors TxEditWnd::SelectionColors() const {
    // The chosen item is marked as the skinned lists and combos mark theirs.
    TSelectionColors colors;
    // Without a manager the colours keep the defaults of TSelectionColors.
    if (const TSkinManager* manager = SkinData->SkinManager()) {
        colors.Back = static_cast<TColor>(SelectionColor(manager->Skin(), true));
        colors.Text = static_cast<TColor>(SelectionFontColor(manager->Skin(), true));
    }
    return colors;
}

// Skin commands are settled first; then come the messages handled here outright, which return; the
// rest goes to the base and after it to AfterBaseMessage. Work that needs the control's new state
// belongs in that last step.
void TxEditWnd::WndProc(TMessage& message) {
    if (Unhooked || !SkinData || !SkinData->HasSkin()) {
        TxBaseWnd::WndProc(message);
        return;
    }
    if (message.Msg == SkinCommandMsg) {
        if (!HandleEditSkinCommand(message)) TxBaseWnd::WndProc(message);
        return;
    }
    // While the window is hidden or its colours are being set, paint messages take the ordinary
    // path through the base.
    const bool visibleAndSettled = platform::IsWindowVisible(WindowHandle) && !SelfChange;
    switch (message.Msg) {
        case CM_SELECTIONCOLORS:
            if (message.LParam) *reinterpret_cast<TSelectionColors*>(message.LParam) = SelectionColors();
            return;
        case platform::WM_SETFOCUS:
        case platform::WM_KILLFOCUS: {
            // The control takes or loses focus first. BgDirty and HasFocus are then set before
            // WM_NCPAINT is sent, because PaintFrame rebuilds the cache during that call.
            TxBaseWnd::WndProc(message);
            auto* owner = dynamic_cast<TWinControl*>(OwnerControl());
            if (HasHotLook(*SkinData) && owner && owner->CanFocus() && owner->TabStop()) {
                SkinData->BgDirty = true;
                SkinData->HasFocus = message.Msg == platform::WM_SETFOCUS;
                platform::SendMessage(owner->Handle(), platform::WM_NCPAINT, 0, 0);
            }
            return;
        }
        case platform::WM_SETREDRAW:
            // Children noted since the last request are skinned together when redraw is switched
            // on: three list changes lead to one request.
            if (message.WParam == 1 && PendingChildSkinning) {
                RequestChildSkinning(OwnerControl());
                PendingChildSkinning = false;
            }
            break;
        case platform::WM_PAINT:
            if (!visibleAndSettled) break;
            PaintClient(message);
            return;
        case platform::WM_ERASEBKGND:
            if (!visibleAndSettled) break;
            EraseClient(message);
            return;
        case platform::WM_NCPAINT:
            if (!visibleAndSettled) break;
            PaintFrame(message);
            return;
        case platform::WM_PRINT: Print(message); return;
        case CM_ENABLEDCHANGED:
        case CM_FONTCHANGED:
            SkinData->BgDirty = true;
            if (!SkinData->DeferPaint)
                platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                                       platform::RDW_FRAME | platform::RDW_ERASE | platform::RDW_INVALIDATE);
            break;
        default: break;
    }
    TxBaseWnd::WndProc(message);
    // The base call can end with the wrapper unhooked, and the follow-up work must then not run.
    if (!Unhooked) AfterBaseMessage(message);
}

void TxEditWnd::AfterBaseMessage(TMessage& message) {
    switch (message.Msg) {
        case platform::WM_SIZE:
            // The measured client rectangle no longer fits the new size; -1 makes
            // MeasuredClientRect measure it again, in time for the frame repaint sent next.
            ClientRectInWnd.Top = -1;
            if (platform::IsWindowVisible(WindowHandle)) platform::SendMessage(WindowHandle, platform::WM_NCPAINT, 0, 0);
            break;
        case platform::WM_SETFONT:
        case platform::WM_KEYDOWN:
        case platform::WM_KEYUP:
        case platform::WM_LBUTTONDOWN:
        case CN_KEYDOWN:
        case CN_KEYUP:
            // Typing and clicks can move the view without a scroll message, so the bars are
            // brought in step here, except while a scroll is already under way.
            if (!Scrolling) UpdateScrolls(true);
            break;
        case platform::EM_REPLACESEL:
        case platform::LB_ADDSTRING:
        case platform::LB_INSERTSTRING:
        case platform::LB_SETCURSEL:
        case platform::LB_SETTOPINDEX: UpdateScrolls(true); break;
        case platform::LB_GETTOPINDEX:
            // An empty list has no top item.
            if (auto* list = dynamic_cast<TCustomListBox*>(OwnerControl());
                list && message.Result == 0 && list->Items().Count() == 0)
                message.Result = -1;
            break;
        case platform::WM_SETTEXT:
        case CM_TEXTCHANGED:
            // The cache a disabled one-line edit is shown from holds its text.
            if (ShownFromCache()) {
                SkinData->BgDirty = true;
                platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                                       platform::RDW_FRAME | platform::RDW_INVALIDATE);
            }
            break;
        case platform::WM_MOUSEMOVE:
            if (DefaultSkinManager && !DefaultSkinManager->ComponentState().Contains(TComponentStateItem::csDesigning) &&
                platform::IsWindowEnabled(WindowHandle)) {
                // The hot window is set once on entry, not on each move. A move with the mouse
                // captured may be a drag that scrolls the text, so the bars follow it.
                if (DefaultSkinManager->HotWindow() != WindowHandle) DefaultSkinManager->SetHotWindow(WindowHandle);
                if (!SkinData->DeferPaint && platform::GetCapture()) UpdateScrolls(true);
            }
            break;
        case platform::WM_PARENTNOTIFY:
            // The low word holds the event and the high word the child's identifier: 0x00050001
            // masks to 1, which is WM_CREATE. The child is just noted here and skinned at the next
            // WM_SETREDRAW that turns redraw on.
            if ((message.WParam & 0xFFFF) == platform::WM_CREATE && SkinManager &&
                SkinManager->SkinningRules.Contains(TxSkinningRule::srThirdParty))
                PendingChildSkinning = true;
            break;
        case CM_CONTROLLISTCHANGE: PendingChildSkinning = true; break;
        default: break;
    }
}

void UpdateEditWnd(TSkCommonData& skinData, std::unique_ptr<TxEditWnd>& wrapper) {
    UpdateSkinnedWrapper(skinData, wrapper);
}
