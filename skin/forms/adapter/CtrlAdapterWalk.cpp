/*
 * Walks a form's tree and skins what it finds. AddAllItems checks the manager and its rules, drops
 * dead items, then goes over the components root owns and the controls lying on it, since a
 * control may be in only one of the two lists. Both walks call AddAllItems again for each child
 * window that has a handle and a parent. The file-wide `walking` flag keeps other calls out
 * meanwhile, whichever adapter they come from.
 */
#include "skin/forms/adapter/CtrlAdapter.h"

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/ScopeGuards.h"
#include "ui/controls/Label.h"
#include "ui/controls/SpeedButton.h"
#include "ui/forms/Form.h"

namespace {

constexpr std::intptr_t kKeepLookTag = 98;

// Set while a walk runs; each recursive step clears it first.
bool walking = false;

// A plain label shows the skin through it, in the skin's font colour; one
// the program made opaque is that again when the skin goes.
void SeeThroughLabel(TLabel& label, TSkinManager& manager, TSkinProvider& provider) {
    // The label's own state is asked for before csOpaque is taken away, so that it can be put back
    // later.
    if (!label.Transparent()) provider.NoteSeeThroughLabel(label);
    label.ControlStyle.Exclude(TControlStyleItem::csOpaque);
    label.Font()->SetColor(static_cast<TColor>(GlobalFontColor(manager.Skin())));
}

bool IsWalkable(TComponent* component) {
    auto* windowed = dynamic_cast<TWinControl*>(component);
    return windowed && windowed->HandleAllocated() && windowed->Parent();
}

}  // namespace

// Does nothing unless the srThirdParty rule is set. A null root stands for the provider's form.
void TxCtrlAdapter::AddAllItems(TWinControl* root) {
    TSkinManager* manager = Manager();
    if (!manager || !manager->SkinningRules.Contains(TxSkinningRule::srThirdParty) || walking) return;
    if (!root) root = provider_.Form();
    if (!root) return;
    walking = true;
    ScopeExit done([] { walking = false; });
    CleanItems();
    WalkComponents(root);
    WalkControls(root);
}

// Needs a manager, which AddAllItems has checked. The component count is read anew each round, as
// skinning may change the list. Speed buttons that pass CanAdd are not taken here; WalkControls
// takes them from their parent.
void TxCtrlAdapter::WalkComponents(TWinControl* root) {
    TSkinManager& manager = *Manager();
    for (int i = 0; i < root->ComponentCount(); ++i) {
        TComponent* component = root->Components(i);
        auto* control = dynamic_cast<TControl*>(component);
        if (control && CanAdd(control)) {
            if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
                AddItem(windowed, "");
            } else if (auto* label = dynamic_cast<TLabel*>(control);
                       label && label->Tag() != kKeepLookTag && !AnswersSkinned(label)) {
                SeeThroughLabel(*label, manager, provider_);
            }
        }
        if (IsWalkable(component)) {
            // The nested call would return at once with the flag set. Its guard leaves the flag
            // false, so it is set again for the rest of this loop.
            walking = false;
            AddAllItems(static_cast<TWinControl*>(component));
            walking = true;
        }
    }
}

// A windowed control already met in WalkComponents gets no second item: it either answers as
// skinned or is found in the item list by AddItem.
void TxCtrlAdapter::WalkControls(TWinControl* root) {
    TSkinManager& manager = *Manager();
    for (int i = 0; i < root->ControlCount(); ++i) {
        TControl* control = root->Controls(i);
        if (CanAdd(control)) {
            if (auto* windowed = dynamic_cast<TWinControl*>(control)) AddItem(windowed, "");
            else if (auto* label = dynamic_cast<TLabel*>(control); label && !AnswersSkinned(label))
                SeeThroughLabel(*label, manager, provider_);
            else if (dynamic_cast<TSpeedButton*>(control)) AddGraphItem(control);
        }
        if (IsWalkable(control)) {
            walking = false;
            AddAllItems(static_cast<TWinControl*>(control));
            walking = true;
        }
    }
}
