#include "skin/controls/checks/SkSwitch.h"
#include "skin/controls/checks/SwitchProperties.h"

#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/Events.h"
#include "ui/forms/Messages.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"

namespace {

bool IsSpace(const TMessage& m) { return m.WParam == platform::VK_SPACE; }

// The fade's frames were made at the cache's size: a control resized since
// would show them stretched or cut.
bool CacheOfAnotherWidth(const TSkCommonData& data, const TControl& control) {
    return data.CacheBitmap && data.CacheBitmap->Width() != control.Width();
}

}  // namespace

TSkSwitch::TSkSwitch(TCustomCheckBox& control, int kind) : Parts(control, kind, false, true), control_(control) {}

TSkSwitch::~TSkSwitch() { StopFadeTimer(ActiveFade); }

std::string TSkSwitch::MaskName(bool measuring) const {
    if (dynamic_cast<const TRadioButton*>(&control_)) return control_.Checked() ? "RADIOCHECKED" : "RADIOUNCHECKED";
    if (measuring) return "BOXCHECKED";
    switch (control_.State()) {
        case TCheckBoxState::cbChecked: return "BOXCHECKED";
        case TCheckBoxState::cbGrayed: return "BOXGRAYED";
        default: return "BOXUNCHECKED";
    }
}

bool TSkSwitch::Hot() const { return Data().InHotState() && !control_.IsReadOnly(); }

bool TSkSwitch::Pressed() const { return control_.Pushed(); }

int TSkSwitch::GlyphFrame() const {
    if (Pressed()) return 2;
    return Hot() ? 1 : 0;
}

void TSkSwitch::StateChanged() {
    // From the old look still in the cache to the new one, in half the steps;
    // BM_SETCHECK only sets a check box's mark.
    if (quietChange_)
        RepaintLook();
    else
        FadeTo(true, TxAnimatEvent::aeMouseUp);
    if (OnValueChanged) OnValueChanged(&control_);
}

bool TSkSwitch::Fading() const { return ActiveFade && ActiveFade->Enabled(); }

void TSkSwitch::RepaintLook() {
    Data().BgDirty = true;
    control_.Invalidate();
}

void TSkSwitch::FadeTo(bool quick, TxAnimatEvent event) {
    ChangeStateWithFade(ActiveFade, Data(), quick, 1, AnimEventAllowed(event, AnimatEvents, nullptr));
}

void TSkSwitch::StopFade() {
    if (!ActiveFade) return;
    StopFadeTimer(ActiveFade);
    RepaintLook();
}

void TSkSwitch::AdjustSize() {
    if (!AutoSize || control_.ComponentState().Contains(TComponentStateItem::csLoading)) return;
    const TPoint size = AutoSizeExtent();
    if (size.X != control_.Width() || size.Y != control_.Height())
        control_.SetBounds(control_.Left(), control_.Top(), size.X, size.Y);
}

bool TSkSwitch::SkinCommand(TMessage& m) {
    TSkCommonData& data = Data();
    if (IsOwnManagerCommand(m, data)) {
        const std::uint16_t command = SkinCommandIn(m);
        StopFadeTimer(ActiveFade);
        HandleCommonMessage(m, &data);
        if (command == ScRefresh || command == ScNewSkin) AdjustSize();
        data.BgDirty = true;
        control_.Repaint();
        return true;
    }
    if (AnswerCommonSkinQuery(m)) return true;
    if (SkinCommandIn(m) == ScRebuildFrame) RebuildCache();
    if (SkinCommandIn(m) == ScStopFading) StopFade();
    return false;
}

bool TSkSwitch::SkinnedMessage(TMessage& m) {
    TSkCommonData& data = Data();
    const bool userInput = control_.Enabled() && !control_.ComponentState().Contains(TComponentStateItem::csDesigning);
    switch (m.Msg) {
        case platform::WM_PAINT: Paint(reinterpret_cast<platform::HDC>(m.WParam)); return true;
        case platform::WM_PRINT:
            data.DeferPaint = false;
            Paint(reinterpret_cast<platform::HDC>(m.WParam));
            return true;
        case platform::WM_ERASEBKGND: m.Result = 1; return true;
        case platform::WM_NCPAINT: return true;
        case platform::WM_KEYDOWN:
        case platform::WM_KEYUP: return userInput && IsSpace(m) && control_.IsReadOnly();
        // An automatic drag takes the press whole: read-only or not, the switch keeps out of it.
        case platform::WM_LBUTTONDOWN:
        case platform::WM_LBUTTONDBLCLK:
            return userInput && control_.DragMode() == TDragMode::dmManual && control_.IsReadOnly();
        case platform::WM_LBUTTONUP:
            if (!userInput || !control_.IsReadOnly()) return false;
            // A read-only radio button still tells of the release; a check box keeps it to itself.
            if (dynamic_cast<const TRadioButton*>(&control_) && control_.OnMouseUp)
                control_.OnMouseUp(&control_, TMouseButton::mbLeft, ShiftStateFromMouseKeys(m.WParam),
                                   platform::GET_X_LPARAM(m.LParam), platform::GET_Y_LPARAM(m.LParam));
            return true;
        case CM_MOUSEENTER:
            if (userInput && !data.MouseInside) {
                data.MouseInside = true;
                FadeTo(false, TxAnimatEvent::aeMouseEnter);
            }
            return false;
        case CM_MOUSELEAVE:
            if (userInput) {
                data.MouseInside = false;
                control_.CancelSpacePress();
                FadeTo(false, TxAnimatEvent::aeMouseLeave);
            }
            return false;
        case platform::BM_SETCHECK:
            // The state changes under the fade: the new look at once.
            StopFade();
            // A radio button is checked as code checks it: its siblings go off.
            if (auto* radio = dynamic_cast<TRadioButton*>(&control_);
                radio && m.WParam == static_cast<platform::WPARAM>(platform::BST_CHECKED)) {
                radio->SetChecked(true);
                return true;
            }
            quietChange_ = !dynamic_cast<const TRadioButton*>(&control_);
            // A skinned check box grays for any value but 0 and 1.
            if (quietChange_ && m.WParam > static_cast<platform::WPARAM>(platform::BST_CHECKED))
                m.WParam = static_cast<platform::WPARAM>(platform::BST_INDETERMINATE);
            return false;
        case platform::WM_SETFOCUS:
        case CM_ENTER:
            if (!control_.Enabled()) return true;
            data.HasFocus = true;
            return false;
        case platform::WM_KILLFOCUS:
        case CM_EXIT:
            StopFadeTimer(ActiveFade);
            // The platform's own handling paints nothing on the screen.
            if (userInput) platform::SendMessage(control_.Handle(), platform::WM_SETREDRAW, 0, 0);
            return false;
        default: return false;
    }
}

void TSkSwitch::AfterInherited(const TMessage& m) {
    TSkCommonData& data = Data();
    // A check box's release stops a fade left over from another width.
    const auto stopFadeOfAnotherWidth = [this, &data] {
        if (!dynamic_cast<const TRadioButton*>(&control_) && Fading() && CacheOfAnotherWidth(data, control_))
            StopFade();
    };
    switch (m.Msg) {
        case SkinCommandMsg:
            if (SkinCommandIn(m) != ScParentUpdated || !(data.CalcDeferPaint() || data.PartlyHidden)) return;
            data.DeferPaint = false;
            RepaintLook();
            return;
        case platform::WM_SIZE: AdjustSize(); return;
        case platform::BM_SETCHECK: quietChange_ = false; return;
        case platform::WM_SETFOCUS:
        case CM_ENTER:
            // A fade under way moves on by one step; else the focused look at once.
            data.BgDirty = true;
            if (ActiveFade)
                ActiveFade->FadeStep();
            else
                control_.Repaint();
            return;
        case platform::WM_KILLFOCUS:
        case CM_EXIT:
            if (control_.Enabled() && !control_.ComponentState().Contains(TComponentStateItem::csDesigning))
                platform::SendMessage(control_.Handle(), platform::WM_SETREDRAW, 1, 0);
            data.HasFocus = false;
            data.MouseInside = false;
            RepaintLook();
            return;
        case platform::WM_LBUTTONDOWN:
            if (control_.DragMode() == TDragMode::dmManual) FadeTo(true, TxAnimatEvent::aeMouseDown);
            return;
        case platform::WM_LBUTTONDBLCLK:
            if (control_.DragMode() != TDragMode::dmManual) return;
            FadeTo(true, TxAnimatEvent::aeMouseDown);
            // The plain button takes a double click as a press; the skinned one tells of it.
            FireEvent(control_.OnDblClick, &control_);
            return;
        case platform::WM_LBUTTONUP:
            // A release that changed the value already fades to the new look.
            if (!Fading()) FadeTo(true, TxAnimatEvent::aeMouseUp);
            stopFadeOfAnotherWidth();
            return;
        case platform::WM_KEYUP:
            RepaintLook();
            if (IsSpace(m)) stopFadeOfAnotherWidth();
            return;
        case platform::WM_KEYDOWN:
        case CM_ENABLEDCHANGED: RepaintLook(); return;
        case CM_FONTCHANGED:
        case CM_TEXTCHANGED:
            AdjustSize();
            RepaintLook();
            return;
        default: return;
    }
}

const TEnumInfo& VerticalAlignInfo() {
    static const TEnumInfo info("TvaAlign", {"vaTop", "vaMiddle", "vaBottom"});
    return info;
}
