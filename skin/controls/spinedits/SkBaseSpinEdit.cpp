/*
 * Joins a text edit and a child pair of arrow buttons and gives them one set of rules. Arrow
 * clicks and the Up and Down keys meet in StepUp and StepDown, while the wheel goes straight to
 * the subclass's Step. Typed characters pass AcceptKey, and the ways to paste end in PasteChecked.
 * Enabled state, skin and ShowSpinButtons are brought to the arrows by FollowEnabled, which has to
 * run after a change to one of them. When skinned, DrawTextToCache composes text and arrows into
 * the cache bitmap in window coordinates.
 */
#include "skin/controls/spinedits/SkBaseSpinEdit.h"

#include "skin/controls/spinedits/SkSpinButton.h"
#include "skin/controls/spinedits/SkTimerSpeedButton.h"
#include "skin/controls/spinedits/SpinValueRules.h"

#include "skin/controls/common/SkinnedControl.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/text/SectionText.h"

#include "ui/controls/TextAlignment.h"
#include "ui/core/PublishedProperties.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"

#include "platform/text/DrawText.h"
#include "platform/text/Utf8Text.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBeep.h"
#include "platform/window/MessageQueue.h"

#include <cstdint>

namespace {

constexpr int kSpinWheelNotch = 120;
// Ctrl+V and Ctrl+X reach EditChar as control characters, numbered by the letter's place in the
// alphabet: V is the 22nd, X the 24th.
constexpr char32_t kSpinPasteKey = 22, kSpinCutKey = 24;
constexpr unsigned kSpinTextFormat = platform::DT_SINGLELINE | platform::DT_NOPREFIX;

}  // namespace

const TClassInfo& TSkBaseSpinEdit::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkBaseSpinEdit>("TSkBaseSpinEdit", TSkEdit::StaticClass())
            .Boolean("EditorEnabled", &TSkBaseSpinEdit::EditorEnabled, &TSkBaseSpinEdit::EditorEnabled, true)
            .Enumeration("Alignment", AlignmentInfo(), &TSkBaseSpinEdit::Alignment, &TSkBaseSpinEdit::SetAlignment,
                         static_cast<std::int64_t>(TAlignment::taLeftJustify))
            .Boolean("ShowSpinButtons", &TSkBaseSpinEdit::ShowSpinButtons, &TSkBaseSpinEdit::SetShowSpinButtons, true)
            .Boolean("AllowNegative", &TSkBaseSpinEdit::AllowNegative, &TSkBaseSpinEdit::AllowNegative, true)
            .Object("PrevTabControl", &TWinControl::StaticClass, &TSkBaseSpinEdit::PrevTabControl,
                    &TSkBaseSpinEdit::SetPrevTabControl)
            .Object("NextTabControl", &TWinControl::StaticClass, &TSkBaseSpinEdit::NextTabControl,
                    &TSkBaseSpinEdit::SetNextTabControl)
            .Event("OnUpClick", &TSkBaseSpinEdit::OnUpClick, &TSkBaseSpinEdit::OnUpClick)
            .Event("OnDownClick", &TSkBaseSpinEdit::OnDownClick, &TSkBaseSpinEdit::OnDownClick)
            .Build();
    return info;
}

TSkBaseSpinEdit::TSkBaseSpinEdit(TComponent* owner) : TSkEdit(owner) {
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
    spinButtons_ = new TSkSpinButton(this, *this);
    spinButtons_->SetParent(this);
    spinButtons_->OnUpClick = [this](TObject*) { StepUp(); };
    spinButtons_->OnDownClick = [this](TObject*) { StepDown(); };
    LayoutSpinButtons();
}

void TSkBaseSpinEdit::SetShowSpinButtons(bool value) {
    showSpinButtons_ = value;
    FollowEnabled();
    Invalidate();
}

void TSkBaseSpinEdit::StepUp() {
    if (ReadOnly())
        platform::MessageBeep(0);
    else if (OnUpClick)
        OnUpClick(this);
    else
        Step(1);
}

void TSkBaseSpinEdit::StepDown() {
    if (ReadOnly())
        platform::MessageBeep(0);
    else if (OnDownClick)
        OnDownClick(this);
    else
        Step(-1);
}

// The pair's Left and Top count from the client area, the cached image from the window's corner,
// so the frame is added: with a frame of 2 and the pair at client 78, X is 80.
TPoint TSkBaseSpinEdit::ArrowPairOrigin() const {
    const int frame = FrameWidth();
    return {frame + spinButtons_->Left(), frame + spinButtons_->Top()};
}

// Goes by the setting, not by the pair's Visible: a disabled skinned edit hides the pair's window
// but still draws the arrows, and they need their room.
int TSkBaseSpinEdit::ShownPairWidth() const { return showSpinButtons_ ? spinButtons_->Width() : 0; }

void TSkBaseSpinEdit::Loaded() {
    TSkEdit::Loaded();
    FollowEnabled();
    spinButtons_->ClearGlyphs();
    UpdateTextArea();
}

void TSkBaseSpinEdit::SetBounds(int left, int top, int width, int height) {
    TSkEdit::SetBounds(left, top, width, height);
    if (spinButtons_) LayoutSpinButtons();
}

// The pair fills the client area's right edge, inside the frame.
void TSkBaseSpinEdit::LayoutSpinButtons() {
    const int width = spinButtons_->Width();
    spinButtons_->SetBounds(ClientWidth() - width, 0, width, ClientHeight());
    UpdateTextArea();
}

void TSkBaseSpinEdit::UpdateTextArea() {
    // One pixel is left free on each side, and the arrows' width on the right, so the text does
    // not run under them: a client width of 96 and a pair of 18 end it at 77. The message sets the
    // rectangle without a repaint.
    const platform::RECT area{1, 1, ClientWidth() - ShownPairWidth() - 1, ClientHeight() - 1};
    Perform(platform::EM_SETRECTNP, 0, reinterpret_cast<platform::LPARAM>(&area));
}

// Skinned, a disabled edit shows its arrows in its own disabled image.
void TSkBaseSpinEdit::FollowEnabled() {
    const bool skinned = SkinData()->HasSkin();
    spinButtons_->SetEnabled(Enabled());
    spinButtons_->UpArrowButton()->SetEnabled(Enabled());
    spinButtons_->DownArrowButton()->SetEnabled(Enabled());
    // Skinned and disabled, the pair's window is hidden and DrawTextToCache supplies the arrows;
    // unskinned there is no such image, so the window stays.
    spinButtons_->SetVisible(showSpinButtons_ && (Enabled() || !skinned));
    UpdateTextArea();
}

TSpinKeyContext TSkBaseSpinEdit::KeyContext() const {
    return TSpinKeyContext{Text(), SelStart(), SelLength(), EditorEnabled, AllowNegative};
}

void TSkBaseSpinEdit::WndProc(TMessage& m) {
    switch (SkinCommandIn(m)) {
        case ScGetBackgroundColor:
            m.Result = static_cast<platform::LRESULT>(SkinData()->GetStateColor(0, HandleAllocated() ? Handle() : nullptr));
            return;
        case ScGetParentBackground:
            if (m.LParam)
                SkinData()->FillParentBgInfo(*reinterpret_cast<TSkParentBgInfo*>(m.LParam), 0,
                                             HandleAllocated() ? Handle() : nullptr);
            return;
        default: break;
    }
    const bool ownCommand = IsOwnManagerCommand(m, *SkinData());
    // Entering or leaving the edit itself, not one of its arrows.
    const bool ownMouseMove = (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) &&
                              (m.LParam == 0 || m.LParam == reinterpret_cast<platform::LPARAM>(this));
    // The base goes first, so the skin data and enabled state that FollowEnabled reads below are
    // those after the message.
    TSkEdit::WndProc(m);
    if (ownCommand) {
        FollowEnabled();
        spinButtons_->ClearGlyphs();
        spinButtons_->Invalidate();
        return;
    }
    if (ownMouseMove) {
        spinButtons_->UpArrowButton()->ShowResting();
        spinButtons_->DownArrowButton()->ShowResting();
        return;
    }
    switch (m.Msg) {
        case CM_ENABLEDCHANGED: FollowEnabled(); return;
        case platform::WM_PAINT:
            // The arrows follow the edit's repaint from its new cache.
            if (SkinData()->HasSkin() && spinButtons_->Visible()) spinButtons_->Invalidate();
            return;
        default: return;
    }
}

void TSkBaseSpinEdit::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case platform::WM_GETDLGCODE:
            TSkEdit::Dispatch(m);
            m.Result &= ~DLGC_WANTALLKEYS;  // Tab and Enter stay dialog keys
            return;
        case platform::WM_PASTE: PasteChecked(); return;
        case platform::WM_CUT:
            // EditorEnabled belongs to this class, so the base cannot test it; without this check
            // a cut would change text that may not be edited.
            if (CanEditText()) TSkEdit::Dispatch(m);
            return;
        case CM_EXIT:
            TSkEdit::Dispatch(m);
            CheckOnExit();
            return;
        default: TSkEdit::Dispatch(m);
    }
}

void TSkBaseSpinEdit::SetPrevTabControl(TWinControl* control) {
    prevTabControl_ = control;
    // Asks to be told when the neighbour is freed. A former neighbour's request is not withdrawn;
    // Notification compares with the current pointers and so ignores it.
    if (control) control->FreeNotification(this);
}

void TSkBaseSpinEdit::SetNextTabControl(TWinControl* control) {
    nextTabControl_ = control;
    if (control) control->FreeNotification(this);
}

void TSkBaseSpinEdit::Notification(TComponent* component, TOperation operation) {
    TSkEdit::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == prevTabControl_) prevTabControl_ = nullptr;
    if (component == nextTabControl_) nextTabControl_ = nullptr;
}

bool TSkBaseSpinEdit::MoveFocusByKey(platform::WORD key, TShiftState shift) {
    const bool back = shift.Contains(TShiftStateItem::ssShift);
    // A chosen neighbour takes both Tab and Enter. Without one, Enter is reported unused and goes
    // on as an ordinary key, while Tab moves through the dialog.
    if (TWinControl* target = back ? prevTabControl_ : nextTabControl_) {
        target->SetFocus();
        return true;
    }
    if (key != platform::VK_TAB) return false;
    // WM_NEXTDLGCTL with 0 as its last argument moves relative to the present focus, 1 meaning
    // back and 0 on. Tab counts as used even when there is no form to ask.
    if (TCustomForm* form = ParentForm(); form && form->HandleAllocated())
        platform::SendMessage(form->Handle(), platform::WM_NEXTDLGCTL, back ? 1 : 0, 0);
    return true;
}

bool TSkBaseSpinEdit::DoKeyDown(platform::WORD& key, TShiftState shift) {
    if (TSkEdit::DoKeyDown(key, shift)) return true;
    switch (key) {
        case platform::VK_UP: StepUp(); return true;
        case platform::VK_DOWN: StepDown(); return true;
        case platform::VK_TAB:
        case platform::VK_RETURN:
            if (!MoveFocusByKey(key, shift)) break;
            key = 0;
            return true;
        default: break;
    }
    UpdateTextArea();
    return false;
}

bool TSkBaseSpinEdit::DoKeyPress(char32_t& key) {
    // AcceptKey gets the key by reference and may replace it, so the base receives what the filter
    // left, not necessarily what was typed.
    if (!AcceptKey(key)) {
        key = 0;
        platform::MessageBeep(0);
        return true;
    }
    if (key == 0) return true;
    return TSkEdit::DoKeyPress(key);
}

bool TSkBaseSpinEdit::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    if (TSkEdit::DoMouseWheel(shift, delta, mousePos)) return true;
    // Read-only gives the wheel back unused and without a beep, unlike the arrows and keys.
    if (ReadOnly()) return false;
    // Whole notches count: 240 steps 2, -120 steps -1, and 60 steps nothing yet is still reported
    // as used. OnUpClick and OnDownClick do not see the wheel.
    if (delta / kSpinWheelNotch != 0) Step(delta / kSpinWheelNotch);
    return true;
}

bool TSkBaseSpinEdit::EditKeyDown(platform::WORD key, TShiftState shift) {
    const bool shifted = shift.Contains(TShiftStateItem::ssShift);
    // Shift+Insert pastes and Shift+Delete cuts, so both have to meet the same rules as WM_PASTE
    // and WM_CUT. Plain Delete passes to the base.
    if (key == platform::VK_INSERT && shifted && !shift.Contains(TShiftStateItem::ssCtrl)) {
        PasteChecked();
        return true;
    }
    if (key == platform::VK_DELETE && shifted && !CanEditText()) return true;
    return TSkEdit::EditKeyDown(key, shift);
}

bool TSkBaseSpinEdit::EditChar(char32_t c) {
    if (c == kSpinPasteKey) {
        PasteChecked();
        return true;
    }
    if (c == kSpinCutKey && !CanEditText()) return true;
    return TSkEdit::EditChar(c);
}

// A paste that leaves no value puts back the value held before it.
void TSkBaseSpinEdit::PasteChecked() {
    if (!CanEditText()) return;
    // Read before the paste, which may change the value. Pasting "abc" after "12" in an integer
    // edit gives "12abc", which does not read, and "12" is put back; a readable value beyond the
    // limits stays in the text until CheckOnExit.
    const std::string before = ValueText();
    PasteFromClipboard();
    const std::string restored = TextAfterBadPaste(before);
    if (!restored.empty()) SetText(restored);
}

void TSkBaseSpinEdit::ClipChildWindows(platform::HDC) {
    // The arrow pair is part of the cached image: nothing is kept out.
}

void TSkBaseSpinEdit::DrawTextToCache() {
    TCanvas& canvas = *SkinData()->CacheBitmap->Canvas();
    if (SkinData()->CustomColor() && SkinData()->HasSkin()) {
        // The user's colour inside the frame the section painted, beside
        // the arrows: their buttons' corners show the section's face.
        const int inset = FrameWidth();
        canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(TRect(inset, inset, Width() - inset - ShownPairWidth(), Height() - inset));
    }
    canvas.SetFont(Font());
    const std::u32string shown = ShownText();
    if (!shown.empty()) {
        const int inset = FrameWidth();
        // The cache covers the whole window, so the frame is added; left and top then match the
        // rectangle UpdateTextArea gives the edit: with a frame of 2, client 1 becomes 3.
        const TRect area(inset + 1, inset + 1, Width() - inset - ShownPairWidth(), Height() - inset);
        // DT_VCENTER is masked out so that the text starts at the top of the area.
        DrawControlText(canvas, platform::EncodeUtf8(shown), true, SkinData()->InHotState(), *SkinData(),
                        kSpinTextFormat | (TextAlignFlags(this, Alignment()) & ~platform::DT_VCENTER), area);
    }
    // While hot the pair paints itself over the standard client painting.
    if (showSpinButtons_ && (!Enabled() || !SkinData()->InHotState())) {
        // Comes last, as RenderTo takes what the cache already holds under an arrow as its
        // background.
        TBitmap& cache = *SkinData()->CacheBitmap;
        const TPoint at = ArrowPairOrigin();
        // The upper arrow's Top and the lower one's Left are left out because the pair's layout
        // sets both to 0.
        spinButtons_->UpArrowButton()->RenderTo(cache, {at.X + spinButtons_->UpArrowButton()->Left(), at.Y});
        spinButtons_->DownArrowButton()->RenderTo(cache,
                                                  {at.X, at.Y + spinButtons_->DownArrowButton()->Top()});
    }
}
