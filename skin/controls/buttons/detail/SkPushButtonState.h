/*
 * Turns property changes, action updates and mouse messages into a repaint or a fade of the
 * button. CurrentState picks the look from the window's pushed flag, the button's own flags and
 * the hot state, and SectionState fits that look to the states the skin section has. Property
 * setters end in Changed, while presses and releases go through FadeTo and share the one fade in
 * activeFade_. MouseDown and MouseUp are paired by pressSeen_, and a left press or release reaches
 * Base before its fade starts.
 */
#pragma once
// The shared button's state, properties and mouse handling; compiled once, in SkPushButton.cpp.

#include "skin/controls/buttons/SkPushButton.h"

#include "skin/controls/buttons/HintsOff.h"

#include "skin/core/data/SkinRecords.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/actions/BasicAction.h"
#include "ui/actions/ControlAction.h"
#include "ui/core/ScopeGuards.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/system/Clock.h"

#include <algorithm>

template <class Base>
TSkPushButton<Base>::TSkPushButton(TComponent* owner, int kind) : Base(owner), parts_(*this, kind, false) {
    imagesLink_.OnChange = [this](TObject*) { ImagesChanged(); };
    actionLink_.OnChange = [this](TObject* sender) {
        // A report from any sender but the current action is ignored.
        if (sender == static_cast<TObject*>(Action())) ActionChange(sender, false);
    };
}

template <class Base>
void TSkPushButton<Base>::SetAction(TBasicAction* action) {
    if (Action() == action) return;
    actionLink_.SetAction(action);
    if (action) ActionChange(action, action->IsLoading());
}

template <class Base>
void TSkPushButton<Base>::ActionChange(TObject* sender, bool checkDefaults) {
    ApplyActionToControl(*this, dynamic_cast<TBasicAction*>(sender), checkDefaults);
}

template <class Base>
void TSkPushButton<Base>::Click() {
    // Read before Base::Click, because the handler may change OnClick while it runs; the action
    // runs only if no handler was set when the click began.
    const bool byAction = !this->OnClick;
    Base::Click();
    if (byAction) actionLink_.Execute(this);
}

template <class Base>
TSkPushButton<Base>::~TSkPushButton() {
    // The list was given the address of a member of this button, so it has to let go of it before
    // the members are destroyed.
    if (images_) images_->UnRegisterChanges(&imagesLink_);
    StopFade();
    DropPendingRegion();
}

template <class Base>
void TSkPushButton<Base>::Notification(TComponent* component, TOperation operation) {
    Base::Notification(component, operation);
    if (operation == TOperation::opRemove && component == images_) SetImages(nullptr);
}

template <class Base>
void TSkPushButton<Base>::Changed() {
    SkinData()->InvalidateOwner(false);
}

template <class Base>
void TSkPushButton<Base>::ImagesChanged() {
    if (images_) Changed();
}

template <class Base>
void TSkPushButton<Base>::SetDisabledKind(TSkDisabledKind value) {
    if (value == parts_.DisabledKind) return;
    parts_.DisabledKind = value;
    // While loading, the value is only stored and no repaint is asked for.
    if (!this->ComponentState().Contains(TComponentStateItem::csLoading)) Changed();
}

template <class Base>
void TSkPushButton<Base>::SetDown(bool value) {
    if (value == down_) return;
    down_ = value;
    // Marked even while loading, when the repaint below is skipped, so the region is still known
    // to be out of date.
    regionDirty_ = true;
    if (!this->ComponentState().Contains(TComponentStateItem::csLoading)) Changed();
}

template <class Base>
void TSkPushButton<Base>::SetShowFocus(bool value) {
    if (showFocus_ == value) return;
    showFocus_ = value;
    Changed();
}

template <class Base>
void TSkPushButton<Base>::SetReflected(bool value) {
    if (reflected_ == value) return;
    reflected_ = value;
    Changed();
}

template <class Base>
void TSkPushButton<Base>::SetImages(TCustomImageList* value) {
    // There is no test for an equal value: setting the same list again unregisters it, registers
    // it once more and repaints.
    if (images_) images_->UnRegisterChanges(&imagesLink_);
    images_ = value;
    if (images_) {
        images_->RegisterChanges(&imagesLink_);
        images_->FreeNotification(this);
    }
    Changed();
}

// The first match wins: pushed or forced, then held down or showing a menu, then hot, then default
// or normal. The second test does not ask where the mouse is, so a button that is down keeps its
// pressed look when the mouse leaves.
template <class Base>
int TSkPushButton<Base>::CurrentState() const {
    auto* self = const_cast<TSkPushButton*>(this);
    // Without a window the button counts as not pushed, so asking for the look does not create
    // one.
    const auto state = this->HandleAllocated() ? platform::SendMessage(self->Handle(), platform::BM_GETSTATE, 0, 0) : 0;
    // A press made with the mouse looks pressed only while the mouse is over the button; one made
    // from the keyboard while the left mouse button is held elsewhere does not.
    const bool pressedHere = SkinData()->MouseInside || !(platform::GetAsyncKeyState(platform::VK_LBUTTON) & 0x8000);
    if (((state & platform::BST_PUSHED) || ForcePressedLook) && pressedHere) return lkPressed;
    if (down_ || menuShowing_) return lkPressed;
    if (!this->ComponentState().Contains(TComponentStateItem::csDesigning) && SkinData()->InHotState()) return lkHot;
    return this->Default() ? lkDefault : lkNormal;
}

// Null when there is no skin or the section index is not valid, so callers must test the result;
// SectionState then assumes a single state.
template <class Base>
const TSkGeneralData* TSkPushButton<Base>::SectionData() const {
    const TSkCtrlSkinData& data = *SkinData();
    if (!data.HasSkin() || !data.SkinManager()->Skin().SectionIndexValid(data.SectionIndex)) return nullptr;
    return &data.SkinManager()->Skin().GeneralData[static_cast<std::size_t>(data.SectionIndex)];
}

template <class Base>
int TSkPushButton<Base>::SectionState(int look) const {
    const TSkGeneralData* section = SectionData();
    const int states = section ? section->StateCount : 1;
    // With fewer than four states the default look borrows the hot one, held to the last index.
    // Other looks are clamped below: look 2 with two states gives min(2, 1) = 1.
    if (look == lkDefault && states < 4) return std::min(int{lkHot}, states - 1);
    return std::max(0, std::min(look, states - 1));
}

template <class Base>
void TSkPushButton<Base>::FadeTo(bool quick, TxAnimatEvent event) {
    ChangeStateWithFade(activeFade_, *SkinData(), quick, 1, AnimEventAllowed(event, AnimatEvents, nullptr));
}

template <class Base>
void TSkPushButton<Base>::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TSkCtrlSkinData& data = *SkinData();
    if (data.HasSkin() && this->Enabled() && !Designing(*this)) {
        data.DeferPaint = false;
        // Set for every mouse button, since MouseUp takes a release without this flag for a stray
        // one.
        pressSeen_ = true;
        if (button == TMouseButton::mbLeft && !down_) {
            // Hints stay off while the press repaints, and come back even when that throws.
            THintsOff hints;
            regionDirty_ = true;
            // The platform's press comes first (it may move the focus here, which dirties the
            // cache); the fade then starts from the look shown before the press.
            Base::MouseDown(button, shift, x, y);
            data.DeferPaint = data.CalcDeferPaint();
            data.BgDirty = false;
            FadeTo(true, TxAnimatEvent::aeMouseDown);
            return;
        }
    }
    Base::MouseDown(button, shift, x, y);
}

template <class Base>
void TSkPushButton<Base>::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (this->ComponentState().Contains(TComponentStateItem::csDestroying)) return;
    TSkCtrlSkinData& data = *SkinData();
    if (data.HasSkin() && this->Enabled() && !Designing(*this)) {
        if (!pressSeen_) {
            // A release without its press (the press went to another window).
            if (!PassesStrayRelease()) return;
            StopFade();
        } else {
            pressSeen_ = false;
            if (button == TMouseButton::mbLeft) {
                // Must run before StopFade, because it tells a quick press by the steps left in
                // activeFade_.
                ShowPressedLookOfQuickPress();
                StopFade();
                Base::MouseUp(button, shift, x, y);
                // Handlers run by the base call may have begun destroying the button, so no fade
                // may be started on it.
                if (this->ComponentState().Contains(TComponentStateItem::csDestroying)) return;
                data.DeferPaint = false;
                regionDirty_ = true;
                data.BgDirty = false;
                FadeTo(true, TxAnimatEvent::aeMouseUp);
                return;
            }
        }
    }
    Base::MouseUp(button, shift, x, y);
}

template <class Base>
void TSkPushButton<Base>::ShowPressedLookOfQuickPress() {
    // A fade at step 3 of 10 goes on to show the pressed look; one at 10 of 10 has already shown
    // it.
    if (!activeFade_ || activeFade_->StepIndex >= activeFade_->TotalSteps) return;
    // The press fade had no time to reach the pressed look: it shows whole for a moment.
    StopFade();
    SkinData()->BgDirty = true;
    {
        ForcePressedLook = true;
        // The flag is not held per button, so it is cleared on leaving the block, even by an
        // exception, before another button could paint with it.
        ScopeExit unforce([] { ForcePressedLook = false; });
        // RDW_UPDATENOW paints before the call returns, while the flag is still set; a paint left
        // in the queue would come too late.
        platform::RedrawWindow(this->Handle(), nullptr, nullptr, platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
    }
    platform::Sleep(kQuickPressShowMs);
}
