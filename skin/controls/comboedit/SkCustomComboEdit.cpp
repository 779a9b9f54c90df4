/*
 * Runs an edit with a button at its right and a drop-down control it opens and closes. Invalidate
 * and SetBounds keep the button's width, its place and the text area in step. A click or the
 * shortcut goes through ClickButton to DropDown or CloseUp, while focus changes, cancel messages
 * and a mouse press in the edit also close the drop-down. The edit's cache does not draw the
 * button, so the paint methods add it afterwards. WndProc answers two skin commands itself and
 * passes skin changes on to the button.
 */
#include "skin/controls/comboedit/SkCustomComboEdit.h"

#include "skin/controls/comboedit/DropDownPlacement.h"
#include "skin/controls/comboedit/SkEditButton.h"
#include "skin/controls/comboedit/SkGlyphMode.h"

#include "skin/core/ctrlutils/ControlWindowDC.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/text/SectionText.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/Bitmap.h"

#include "platform/text/DrawText.h"
#include "platform/text/Utf8Text.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"

#include <optional>

namespace {

constexpr char32_t kComboEnter = 13;
// Room beside the glyph.
constexpr int kGlyphButtonPadding = 2;

}  // namespace

const TClassInfo& TSkCustomComboEdit::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkCustomComboEdit>("TSkCustomComboEdit", TSkMaskEdit::StaticClass())
            .Boolean("ShowButton", &TSkCustomComboEdit::ShowButton, &TSkCustomComboEdit::SetShowButton, true)
            .Integer("ClickKey", &TSkCustomComboEdit::ClickKey, &TSkCustomComboEdit::ClickKey,
                     scAlt | platform::VK_DOWN)
            .Boolean("DirectInput", &TSkCustomComboEdit::DirectInput, &TSkCustomComboEdit::SetDirectInput, true)
            .Boolean("ReadOnly", &TSkCustomComboEdit::ReadOnly, &TSkCustomComboEdit::SetReadOnly, false)
            .Object("GlyphMode", &TSkGlyphMode::StaticClass, &TSkCustomComboEdit::GlyphMode, nullptr)
            .Event("OnButtonClick", &TSkCustomComboEdit::OnButtonClick, &TSkCustomComboEdit::OnButtonClick)
            .Build();
    return info;
}

// glyphMode_ is created in the initializer list, ahead of button_, because Invalidate takes a
// non-null button_ as leave to ask glyphMode_ for its width.
TSkCustomComboEdit::TSkCustomComboEdit(TComponent* owner)
    : TSkMaskEdit(owner, Kind), glyphMode_(std::make_unique<TSkGlyphMode>(*this)) {
    button_ = new TSkEditButton(*this);
    button_->SetParent(this);
    SetAutoSize(false);
    SetBounds(Left(), Top(), Width(), DefaultHeight);
    Invalidate();
}

TSkCustomComboEdit::~TSkCustomComboEdit() {
    OnKeyDown = nullptr;
    button_->OnClick = nullptr;
}

void TSkCustomComboEdit::Notification(TComponent* component, TOperation operation) {
    TSkMaskEdit::Notification(component, operation);
    // Lets go of an image list that is being removed, so glyphMode_ does not keep a pointer to it.
    if (operation == TOperation::opRemove && glyphMode_ && component == glyphMode_->Images()) glyphMode_->SetImages(nullptr);
}

// A flat border leaves the button no inset at all.
int TSkCustomComboEdit::ButtonInset() const { return BorderStyle() == TBorderStyle::bsSingle && Ctl3D() ? 2 : 0; }

int TSkCustomComboEdit::ShownButtonWidth() const { return showButton_ && button_ ? button_->Width() : 0; }

void TSkCustomComboEdit::SetShowButton(bool value) {
    if (value == showButton_) return;
    showButton_ = value;
    Invalidate();
}

void TSkCustomComboEdit::SetDirectInput(bool value) {
    directInput_ = value;
    // The base edit refuses typing if either flag asks for it. With DirectInput off, ReadOnly()
    // can still be false, and then the button and shortcut keep working.
    TSkMaskEdit::SetReadOnly(readOnly_ || !directInput_);
}

void TSkCustomComboEdit::SetReadOnly(bool value) {
    if (value == readOnly_) return;
    readOnly_ = value;
    TSkMaskEdit::SetReadOnly(readOnly_ || !directInput_);
}

void TSkCustomComboEdit::LayoutButton() {
    if (!button_) return;
    if (showButton_) {
        if (!button_->Parent()) button_->SetParent(this);
        // Uses the width the button already has, so Invalidate must set a new width before it
        // calls this. A client area 100 wide and a button of 18 put it at 82.
        button_->SetBounds(ClientWidth() - button_->Width(), 0, button_->Width(), ClientHeight());
        button_->SetVisible(true);
    } else {
        button_->SetVisible(false);
        // A hidden button also loses its parent and its width; showing it again restores the
        // parent here and the width in Invalidate.
        button_->SetParent(nullptr);
        button_->SetBounds(0, 0, 0, ClientHeight());
    }
}

void TSkCustomComboEdit::Invalidate() {
    TSkMaskEdit::Invalidate();
    // Covers calls that come before the button exists and those made while it is still loading.
    if (!button_ || button_->ComponentState().Contains(TComponentStateItem::csLoading)) return;
    SkinData()->BgDirty = true;
    if (showButton_) {
        // A glyph 16 wide makes a button 18 wide. Bounds are set only on a difference, and
        // LayoutButton then moves the button to the right edge.
        const int width = glyphMode_->GlyphWidth() + kGlyphButtonPadding;
        if (button_->Width() != width) button_->SetBounds(button_->Left(), 0, width, ClientHeight());
    }
    LayoutButton();
    UpdateTextArea();
}

void TSkCustomComboEdit::SetBounds(int left, int top, int width, int height) {
    TSkMaskEdit::SetBounds(left, top, width, height);
    // The base class may resize the edit before the button has been made.
    if (!button_) return;
    LayoutButton();
    UpdateTextArea();
}

void TSkCustomComboEdit::UpdateTextArea() {
    const platform::RECT area{0, 0, ClientWidth() - ShownButtonWidth(), ClientHeight()};
    // EM_SETRECTNP sets the text rectangle without a redraw. With a client width of 100 and a
    // button of 18, text keeps to 0 through 82 and does not run under the button.
    Perform(platform::EM_SETRECTNP, 0, reinterpret_cast<platform::LPARAM>(&area));
}

void TSkCustomComboEdit::Loaded() {
    TSkMaskEdit::Loaded();
    SkinData()->AfterOwnerLoaded();
    UpdateTextArea();
}

bool TSkCustomComboEdit::DropDownVisible() const { return DropDownControl && DropDownControl->Visible(); }

void TSkCustomComboEdit::DropDown() {
    // Opening is refused for a read-only edit, and does nothing when the drop-down is already
    // showing.
    if (!DropDownControl || ReadOnly() || DropDownVisible()) return;
    DropDownControl->SetVisible(false);
    DropDownControl->SetBounds(DropDownControl->Left(), DropDownControl->Top(), DropDownWidth, DropDownHeight);
    const TPoint corner = ClientToScreen({0, 0});
    const int frame = ButtonInset();
    // DropDownPlace wants the outer edges on the screen, so the border is taken off the client
    // corner: a client corner at 102, 52 with an inset of 2 gives 100, 50.
    const TRect edit(corner.X - frame, corner.Y - frame, corner.X - frame + Width(), corner.Y - frame + Height());
    const TPoint at = DropDownPlace(edit, DropDownWidth, DropDownHeight,
                                    TRect(0, 0, Screen->Width(), Screen->Height()), DropDownAlign);
    if (CanFocus()) SetFocus();
    if (TCustomForm* form = ParentForm()) {
        if (auto* dropForm = dynamic_cast<TCustomForm*>(DropDownControl);
            dropForm && form->FormStyle() == TFormStyle::fsStayOnTop)
            dropForm->SetFormStyle(TFormStyle::fsStayOnTop);
        DropDownControl->SetBounds(at.X, at.Y, DropDownWidth, DropDownHeight);
    }
    // Shown only after it has been sized and placed, so it does not appear at its old position
    // first.
    DropDownControl->SetVisible(true);
}

bool TSkCustomComboEdit::CancelComesFromElsewhere(TControl* sender) const {
    // A cancel without a sender counts as not coming from elsewhere, so it leaves the drop-down
    // open.
    if (!sender || sender == this || sender == button_ || !DropDownControl) return false;
    return sender != DropDownControl && !DropDownControl->ContainsControl(sender);
}

void TSkCustomComboEdit::CloseUp() {
    if (!DropDownVisible()) return;
    // A form goes through its own Close, while any other control is simply hidden.
    if (auto* form = dynamic_cast<TCustomForm*>(DropDownControl))
        form->Close();
    else
        DropDownControl->SetVisible(false);
}

void TSkCustomComboEdit::SelectAllText() {
    if (!Text().empty()) SelectAll();
}

void TSkCustomComboEdit::ClickButton() {
    if (ReadOnly()) return;
    FireEvent(OnButtonClick, this);
    // Visibility is read after the handler has run, so whatever the handler did to the drop-down
    // decides between closing and opening.
    if (DropDownVisible())
        CloseUp();
    else
        DropDown();
}

void TSkCustomComboEdit::Change() {
    // While the drop-down is open the base Change is skipped, so text set during that time is not
    // reported through it.
    if (DropDownVisible()) return;
    TSkMaskEdit::Change();
}

bool TSkCustomComboEdit::DoKeyDown(platform::WORD& key, TShiftState shift) {
    if (TSkMaskEdit::DoKeyDown(key, shift)) return true;
    UpdateTextArea();
    // The shortcut needs a glyph of some width; without one the key is left unhandled for others.
    if (ShortCut(key, shift) != ClickKey || glyphMode_->GlyphWidth() <= 0) return false;
    ClickButton();
    // Clearing the key, together with the true result, marks it as used.
    key = 0;
    return true;
}

// Enter has reached the form as a dialog key already (its default button);
// it does not reach the text.
bool TSkCustomComboEdit::DoKeyPress(char32_t& key) {
    if (TSkMaskEdit::DoKeyPress(key)) return true;
    if (key != kComboEnter) return false;
    key = 0;
    return true;
}

void TSkCustomComboEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    SkinData()->BgDirty = true;
    TSkMaskEdit::MouseDown(button, shift, x, y);
    CloseUp();
    UpdateTextArea();
}

bool TSkCustomComboEdit::IsHot() const {
    // The pointer over the button counts as being over the edit, so both share the hot look.
    return TSkMaskEdit::IsHot() || (button_ && button_->Visible() && button_->MouseInControl());
}

void TSkCustomComboEdit::PaintButtonInto(platform::HDC dc) {
    if (!showButton_ || !button_->Visible()) return;
    const int inset = ButtonInset();
    // The DC covers the whole window while the button's position is in client coordinates, so the
    // inset is added: 82 becomes 84 with an inset of 2.
    button_->PaintTo(dc, {inset + button_->Left(), inset + button_->Top()});
}

void TSkCustomComboEdit::PaintWindowFromCache(platform::HDC dc) {
    TSkMaskEdit::PaintWindowFromCache(dc);
    // No button is drawn while the paint is deferred, nor over a focused edit unless the DC is the
    // print target.
    if (SkinData()->DeferPaint || (Focused() && dc != SkinData()->PrintTarget)) return;
    // Filled only when the caller gave no DC; it then lasts until the method returns, after the
    // button is drawn.
    std::optional<TControlWindowDC> windowDC;
    if (!dc) dc = windowDC.emplace(Handle()).Handle();
    PaintButtonInto(dc);
}

void TSkCustomComboEdit::PaintFrame(platform::HDC dc) {
    TSkMaskEdit::PaintFrame(dc);
    if (!HandleAllocated() || !IsHot() || SkinData()->CalcDeferPaint()) return;
    std::optional<TControlWindowDC> windowDC;
    if (!dc) dc = windowDC.emplace(Handle()).Handle();
    PaintButtonInto(dc);
}

void TSkCustomComboEdit::DrawTextToCache() {
    std::string text = EditText();
    // Emptiness is judged by Text, although EditText is what gets drawn.
    if (Text().empty()) return;
    TCanvas& canvas = *SkinData()->CacheBitmap->Canvas();
    canvas.SetFont(Font());
    const int margin = TextMargin();
    // The cache spans the whole window, so the area is measured from Width and Height, less the
    // shown button.
    const TRect area(margin, margin, Width() - margin - ShownButtonWidth(), Height() - margin);
    if (PasswordChar() != 0)
        text = platform::EncodeUtf8(std::u32string(platform::DecodeUtf8(text).size(), PasswordChar()));
    DrawControlText(canvas, text, Enabled() || SkinData()->HasSkin(), SkinData()->InHotState(), *SkinData(),
                    TextAlignFlags(this, Alignment()) | platform::DT_NOPREFIX, area);
}

// In each case the base handles the message first, and the drop-down or the selection is dealt
// with afterwards.
void TSkCustomComboEdit::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case platform::WM_KILLFOCUS:
            TSkMaskEdit::Dispatch(m);
            if (ClosesDropDownOnFocusLoss()) CloseUp();
            return;
        case platform::WM_SETFOCUS:
            TSkMaskEdit::Dispatch(m);
            if (AutoSelect) SelectAllText();
            return;
        case CM_CANCELMODE:
            TSkMaskEdit::Dispatch(m);
            if (CancelComesFromElsewhere(reinterpret_cast<TControl*>(m.LParam))) CloseUp();
            return;
        case CM_FOCUSCHANGED:
            TSkMaskEdit::Dispatch(m);
            if (reinterpret_cast<TControl*>(m.LParam) != this) CloseUp();
            return;
        default: TSkMaskEdit::Dispatch(m);
    }
}

void TSkCustomComboEdit::WndProc(TMessage& m) {
    const bool ownCommand = IsOwnManagerCommand(m, *SkinData());
    // This command and the next return early, so the base class does not overwrite the answers
    // given here.
    if (SkinCommandIn(m) == ScIsPaintDeferred) {
        m.Result = 0;  // the button never waits for the edit
        return;
    }
    if (SkinCommandIn(m) == ScGetParentBackground && m.LParam) {
        // The button lies in the client area, the cache holds the frame too:
        // its background is where the edit paints it.
        auto& info = *reinterpret_cast<TSkParentBgInfo*>(m.LParam);
        SkinData()->FillParentBgInfo(info, 0, HandleAllocated() ? Handle() : nullptr);
        info.OffsetX = ButtonInset();
        info.OffsetY = ButtonInset();
        return;
    }
    TSkMaskEdit::WndProc(m);
    if (ownCommand) {
        // The button finds its section in the new skin.
        BroadcastToChildren(this, m);
        if (button_) button_->Invalidate();
        UpdateTextArea();
        return;
    }
    switch (m.Msg) {
        case CM_ENABLEDCHANGED:
            // The button is a control of its own, so the edit's enabled state has to be copied to
            // it.
            if (button_) button_->SetEnabled(Enabled());
            return;
        case CM_EXIT: Repaint(); return;
        default: return;
    }
}
