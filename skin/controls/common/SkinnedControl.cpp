/*
 * Holds the groundwork that skinned windowed controls build on: reading skin commands out of
 * messages, answering the common queries, and owning the skin data and bound label. A control's
 * window procedure can pass a message through these helpers, which either report whether it was
 * answered or leave it for later stages. TSkControlParts ties the label to the skin data, and
 * FollowWithBoundLabel then keeps the label in step with the control.
 */
#include "skin/controls/common/SkinnedControl.h"

#include "skin/controls/labels/SkEditLabel.h"

#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/forms/Application.h"
#include "ui/forms/WinControl.h"

const TEnumInfo& DisabledKindInfo() {
    static const TEnumInfo info("TSkDisabledKindItem", {"dkBlended", "dkGrayed"});
    return info;
}

const TEnumInfo& AnimatEventsInfo() {
    static const TEnumInfo info("TxAnimatEvent",
                                {"aeMouseEnter", "aeMouseLeave", "aeMouseDown", "aeMouseUp", "aeGlobalDef"});
    return info;
}

const TEnumInfo& DisabledGlyphKindInfo() {
    static const TEnumInfo info("TSkDisabledGlyphKindItem", {"dgBlended", "dgGrayed"});
    return info;
}

int SingleBorderWidth(const TWinControl& control) { return control.Ctl3D() ? 2 : 1; }

std::uint16_t SkinCommandIn(const TMessage& message) {
    return message.Msg == SkinCommandMsg ? SkinCommandOf(message.WParam) : 0;
}

// The sender's manager travels in LParam, so a command from another manager is not taken for the
// control's own.
bool IsOwnManagerCommand(const TMessage& message, const TSkCommonData& data) {
    const std::uint16_t command = SkinCommandIn(message);
    return (command == ScNewSkin || command == ScRemoveSkin || command == ScRefresh) &&
           reinterpret_cast<TSkinManager*>(message.LParam) == data.SkinManager();
}

bool AnswerCommonSkinQuery(TMessage& message) {
    switch (SkinCommandIn(message)) {
        case ScIsSkinned: message.Result = 1; return true;
        case ScGetApplication: message.Result = reinterpret_cast<platform::LRESULT>(Application); return true;
        default: return false;
    }
}

bool PaintingHeld() { return AnimationRunning; }

bool Designing(const TComponent& control) {
    return control.ComponentState().Contains(TComponentStateItem::csDesigning);
}

bool SkinnedAndReady(const TSkCommonData& data) { return ControlIsReady(data.OwnerCtrl) && data.HasSkin(); }

// Background and font colour are judged separately: a control with only a custom font colour still
// gets clWindow back.
void RestoreWindowColors(TControl& control, const TSkCommonData& data) {
    if (!data.CustomColor()) control.SetColor(clWindow);
    if (!data.CustomFont()) control.Font()->SetColor(clWindowText);
}

// With plainSkinData the object is a bare TSkCommonData, and CtrlSkinData(), an unchecked cast,
// must not be used on these parts.
TSkControlParts::TSkControlParts(TWinControl& control, int controlKind, bool withBoundLabel, bool plainSkinData)
    : SkinData(plainSkinData ? std::make_unique<TSkCommonData>(&control, true)
                             : std::make_unique<TSkCtrlSkinData>(&control, true)) {
    SkinData->ControlKind = controlKind;
    if (!withBoundLabel) return;
    UseSkinnedEditLabels();
    // The label gets a bare pointer to the skin data, which therefore has to be made first and
    // outlive it.
    BoundLabel = std::make_unique<TSkBoundLabel>(SkinData.get());
}

// The bound label goes before the skin data it reads.
TSkControlParts::~TSkControlParts() { BoundLabel.reset(); }

// An unchanged value returns early and causes no repaint.
void TSkControlParts::SetDisabledKind(TSkDisabledKind value) {
    if (value == DisabledKind) return;
    DisabledKind = value;
    SkinData->InvalidateOwner(false);
}

void FollowWithBoundLabel(const TMessage& message, TWinControl& control, TSkControlParts& parts) {
    TSkBoundLabel* bound = parts.BoundLabel.get();
    if (!bound || !bound->Active()) return;
    TLabel* label = bound->LabelControl();
    switch (message.Msg) {
        case platform::WM_SIZE:
        case platform::WM_WINDOWPOSCHANGED: bound->AlignLabel(); return;
        case CM_VISIBLECHANGED:
            label->SetVisible(control.Visible());
            bound->AlignLabel();
            return;
        case CM_ENABLEDCHANGED:
            if (!parts.LabelFollowsEnabled) return;
            // The label is greyed only when the control is disabled and its look includes
            // dkBlended; with dkGrayed alone it stays enabled.
            label->SetEnabled(control.Enabled() || !(parts.DisabledKind & dkBlended));
            bound->AlignLabel();
            return;
        case CM_BIDIMODECHANGED:
            label->SetBiDiMode(control.BiDiMode());
            bound->AlignLabel();
            return;
        default: return;
    }
}
