/*
 * Places two arrow buttons one above the other and passes their clicks on as OnUpClick and
 * OnDownClick. A press also runs ArrowMouseDown, which sees to the focus. Painting leans on the
 * edit: the arrows take their background from its cache bitmap through AnswerBackground, and for a
 * disabled skinned edit the pair paints nothing. The edit passed to the constructor has to stay
 * alive while the pair is in use, as the pair keeps a reference to it.
 */
#include "skin/controls/spinedits/SkSpinButton.h"

#include "skin/controls/common/SkinnedControl.h"
#include "skin/controls/spinedits/SkBaseSpinEdit.h"
#include "skin/controls/spinedits/SkTimerSpeedButton.h"

#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/Painting.h"

#include <algorithm>

const TClassInfo& TSkSpinButton::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkSpinButton>("TSkSpinButton", TWinControl::StaticClass())
            .Object("FocusControl", &TWinControl::StaticClass, &TSkSpinButton::FocusControl,
                    &TSkSpinButton::SetFocusControl)
            .Object("UpGlyph", &TBitmap::StaticClass, &TSkSpinButton::UpGlyph, &TSkSpinButton::SetUpGlyph)
            .Object("DownGlyph", &TBitmap::StaticClass, &TSkSpinButton::DownGlyph, &TSkSpinButton::SetDownGlyph)
            .Event("OnUpClick", &TSkSpinButton::OnUpClick, &TSkSpinButton::OnUpClick)
            .Event("OnDownClick", &TSkSpinButton::OnDownClick, &TSkSpinButton::OnDownClick)
            .Build();
    return info;
}

TSkSpinButton::TSkSpinButton(TComponent* owner, TSkBaseSpinEdit& edit) : TWinControl(owner), edit_(edit) {
    ControlStyle.Exclude(TControlStyleItem::csAcceptsControls);
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
    up_ = MakeArrowButton(true);
    down_ = MakeArrowButton(false);
    focused_ = up_;
    SetFocusControl(&edit);
    // Comes after both arrows exist, since SetBounds lays them out and LayoutArrowButtons does
    // nothing without them.
    SetBounds(Left(), Top(), DefaultWidth, Height());
}

void TSkSpinButton::SetFocusControl(TWinControl* value) {
    if (value == focusControl_) return;
    // Withdraws the old request first, so a control no longer used does not report to the pair.
    if (focusControl_) focusControl_->RemoveFreeNotification(this);
    focusControl_ = value;
    if (focusControl_) focusControl_->FreeNotification(this);
}

void TSkSpinButton::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == focusControl_) focusControl_ = nullptr;
}

TBitmap* TSkSpinButton::UpGlyph() const { return up_->Glyph(); }

void TSkSpinButton::SetUpGlyph(const TBitmap* value) { up_->SetGlyph(value); }

TBitmap* TSkSpinButton::DownGlyph() const { return down_->Glyph(); }

void TSkSpinButton::SetDownGlyph(const TBitmap* value) { down_->SetGlyph(value); }

void TSkSpinButton::ClearGlyphs() {
    SetUpGlyph(nullptr);
    SetDownGlyph(nullptr);
}

TSkTimerSpeedButton* TSkSpinButton::MakeArrowButton(bool up) {
    auto* button = new TSkTimerSpeedButton(this, edit_, up);
    button->SetParent(this);
    // The event is looked up at the click, not now, so handlers the edit sets after construction
    // are found. The edit is passed as the sender, not the arrow.
    button->OnClick = [this, up](TObject*) { FireEvent(up ? OnUpClick : OnDownClick, &edit_); };
    button->OnMouseDown = [this, button](TObject*, TMouseButton mouseButton, TShiftState, int, int) {
        ArrowMouseDown(*button, mouseButton);
    };
    return button;
}

void TSkSpinButton::SetBounds(int left, int top, int width, int height) {
    TWinControl::SetBounds(left, top, width, height);
    LayoutArrowButtons();
}

void TSkSpinButton::LayoutArrowButtons() {
    if (!up_ || !down_ || Height() == 0 || ComponentState().Contains(TComponentStateItem::csLoading)) return;
    const int width = std::max(Width(), LeastWidth);
    // An odd pixel goes to the lower arrow: a height of 21 gives 10 above and 11 below.
    const int upper = Height() / 2;
    up_->SetBounds(0, 0, width, upper);
    down_->SetBounds(0, upper, width, Height() - upper);
}

void TSkSpinButton::FocusArrowButton(TSkTimerSpeedButton* button) {
    if (button == focused_) return;
    focused_->ShowFocusRect = false;
    button->ShowFocusRect = true;
    focused_ = button;
    if (Focused()) Invalidate();
}

void TSkSpinButton::ArrowMouseDown(TSkTimerSpeedButton& button, TMouseButton mouseButton) {
    if (mouseButton != TMouseButton::mbLeft) return;
    if (TabStop() && CanFocus()) FocusArrowButton(&button);
    if (focusControl_ && focusControl_->TabStop() && focusControl_->CanFocus() && !focusControl_->Focused())
        focusControl_->SetFocus();
    else if (TabStop() && CanFocus() && !Focused())
        SetFocus();
}

void TSkSpinButton::AnswerBackground(TMessage& m) const {
    if (!m.LParam) return;
    auto& info = *reinterpret_cast<TSkParentBgInfo*>(m.LParam);
    info.Kind = bgBitmap;
    // The bitmap is lent, not copied, and stays the edit's. The offsets tell where the pair's top
    // left corner lies in it.
    info.Bitmap = edit_.SkinData()->CacheBitmap.get();
    info.Color = static_cast<std::uint32_t>(SendSkinCommandTo(&edit_, ScGetBackgroundColor));
    const TPoint origin = edit_.ArrowPairOrigin();
    info.OffsetX = origin.X;
    info.OffsetY = origin.Y;
}

void TSkSpinButton::WndProc(TMessage& m) {
    switch (SkinCommandIn(m)) {
        case ScParentUpdated: return;  // the spin edit repaints its arrows itself
        case ScIsPaintDeferred: m.Result = edit_.SkinData()->DeferPaint ? 1 : 0; return;
        case ScGetParentBackground: AnswerBackground(m); return;
        default: break;
    }
    switch (m.Msg) {
        // Arrow keys then come to the pair instead of moving the focus in a dialog.
        case platform::WM_GETDLGCODE: m.Result = DLGC_WANTARROWS; return;
        case platform::WM_PAINT:
            // The edit's cached image already shows the disabled arrows. The empty BeginPaint and
            // EndPaint still have to run: they validate the window, and without them Windows would
            // keep sending WM_PAINT.
            if (edit_.SkinData()->HasSkin() && !edit_.Enabled()) {
                platform::PAINTSTRUCT ps;
                platform::BeginPaint(Handle(), &ps);
                platform::EndPaint(Handle(), &ps);
                return;
            }
            break;
        case platform::WM_ERASEBKGND:
            if (!edit_.Enabled()) {
                // A result of 1 reports the background as erased, so nothing is filled in under
                // the arrows.
                m.Result = 1;
                return;
            }
            break;
        default: break;
    }
    TWinControl::WndProc(m);
    if (m.Msg == CM_ENABLEDCHANGED) ClearGlyphs();
}
