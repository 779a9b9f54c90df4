/*
 * Keeps a number and its text in step while the user types, pastes, leaves the field or opens the
 * calculator. The stored number is numValue_; TextToValue() carries text into it and
 * UpdateEditText() writes it back, and typed text is not stored until something reads it. Keys are
 * tested before they enter the text, pastes afterwards with the old text at hand, and leaving the
 * field tests once more. Without the focus the edit draws a formatted copy, while the edit text
 * itself stays a plain number. The calculator is made at the first drop-down and gets its settings
 * and the current text at each opening.
 */
#include "skin/controls/numedits/SkCustomNumEdit.h"

#include "skin/controls/numedits/NumberText.h"
#include "skin/controls/numedits/SkCalcForm.h"

#include "skin/controls/panels/SkDragBar.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/effects/FadeTimers.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/text/SectionText.h"

#include "ui/core/Exceptions.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/FloatFormatting.h"
#include "ui/graphics/Bitmap.h"

#include "platform/text/DrawText.h"
#include "platform/text/Utf8Text.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBeep.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowMessages.h"

#include <cmath>

namespace {

// Control characters as the keyboard sends them: Ctrl with a letter gives the letter's place in
// the alphabet, so C is 3 and V is 22.
constexpr char32_t kNumCopyKey = 3, kNumBackKey = 8, kNumPasteKey = 22, kNumEscapeKey = 27;
constexpr int kNumDropDownWidth = 213, kNumDropDownHeight = 149;
constexpr int kCalculatorPrecision = 16;
// 2 to the 63rd: the first whole number past the 64-bit integers.
constexpr double kPastInt64 = 9223372036854775808.0;

}  // namespace

const TClassInfo& TSkCustomNumEdit::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkCustomNumEdit>("TSkCustomNumEdit", TSkCustomComboEdit::StaticClass())
            .Integer("DecimalPlaces", &TSkCustomNumEdit::DecimalPlaces, &TSkCustomNumEdit::SetDecimalPlaces, 2)
            .String("DisplayFormat", &TSkCustomNumEdit::DisplayFormat, &TSkCustomNumEdit::SetDisplayFormat)
            .Build();
    return info;
}

TSkCustomNumEdit::TSkCustomNumEdit(TComponent* owner) : TSkCustomComboEdit(owner) {
    // A virtual call made in a constructor stays in this class, so a descendant with its own
    // default format has to assign it in its own constructor.
    displayFormat_ = DefaultDisplayFormat();
    SetMaxLength(0);
    // The base's setter is named in full because this class's SetAlignment() changes just the
    // alignment used without the focus. The text being edited stands left.
    TSkCustomComboEdit::SetAlignment(TAlignment::taLeftJustify);
    // Goes past this class's SetText(), which would parse the empty text as a number.
    // UpdateEditText() then writes the initial 0.
    TControl::SetText("");
    UpdateEditText();
    DropDownWidth = kNumDropDownWidth;
    DropDownHeight = kNumDropDownHeight;
}

// The calculator is destroyed with the members, after this body and before the base destructors,
// so the base must not be left holding a pointer to it.
TSkCustomNumEdit::~TSkCustomNumEdit() { DropDownControl = nullptr; }

double TSkCustomNumEdit::CheckValue(double value) const { return CheckNumValue(value, minValue_, maxValue_); }

std::string TSkCustomNumEdit::Text() const {
    std::string text = TSkCustomComboEdit::Text();
    std::erase_if(text, [](char c) { return c == '?' || c == '\r' || c == '\n'; });
    return text;
}

bool TSkCustomNumEdit::TextToValue() {
    const auto value = NumberTextValue(Text());
    if (!value) return false;
    // The limits apply to the stored number; the text stays as typed until UpdateEditText() runs.
    // A text that does not parse leaves numValue_ untouched, and PasteChecked() relies on that.
    numValue_ = CheckValue(*value);
    return true;
}

double TSkCustomNumEdit::Value() {
    // Not a plain getter: outside design time it stores what the text says, or MinValue when the
    // text is no number. In the designer the stored number is returned without a look at the text.
    if (!Designing(*this) && !TextToValue()) numValue_ = minValue_;
    return numValue_;
}

void TSkCustomNumEdit::SetValue(double value) {
    numValue_ = CheckValue(value);
    UpdateEditText();
    SkinData()->InvalidateOwner(false);
}

void TSkCustomNumEdit::SetMinValue(double value) {
    if (value == minValue_) return;
    minValue_ = value;
    // Passing the stored number through SetValue() applies the new limit at once. The text is
    // rewritten from that number, so typing not yet read by Value() is lost.
    SetValue(numValue_);
}

void TSkCustomNumEdit::SetMaxValue(double value) {
    if (value == maxValue_) return;
    maxValue_ = value;
    SetValue(numValue_);
}

void TSkCustomNumEdit::SetDecimalPlaces(int value) {
    if (value == decimalPlaces_) return;
    // Negative counts are stored as 0: a call with -3 gives no decimals.
    decimalPlaces_ = std::max(0, value);
    UpdateEditText();
    SkinData()->InvalidateOwner(false);
}

void TSkCustomNumEdit::SetDisplayFormat(const std::string& value) {
    if (value == displayFormat_) return;
    displayFormat_ = value;
    SkinData()->InvalidateOwner(false);
    UpdateEditText();
}

void TSkCustomNumEdit::SetAlignment(TAlignment value) {
    if (value == displayAlignment_) return;
    displayAlignment_ = value;
    SkinData()->InvalidateOwner(false);
}

void TSkCustomNumEdit::RefuseText() {
    if (BeepOnError) platform::MessageBeep(0);
    SelectAllText();
    if (CanFocus() && !Focused()) SetFocus();
}

void TSkCustomNumEdit::SetText(const std::string& text) {
    // While a form is being read the number comes from the stored Value, so a stored text must not
    // replace it.
    if (ComponentState().Contains(TComponentStateItem::csReading)) return;
    const auto value = NumberTextValue(text);
    // Raised before anything is assigned, so a refused text leaves both the number and the shown
    // text as they were.
    if (!value) RaiseNotANumber(text);
    numValue_ = CheckValue(*value);
    UpdateEditText();
    SkinData()->InvalidateOwner(false);
}

void TSkCustomNumEdit::Clear() { SetText(""); }

void TSkCustomNumEdit::Reset() {
    UpdateEditText();
    SelectAllText();
}

void TSkCustomNumEdit::UpdateEditText() {
    // With a mask the text is left alone; a plain number written over it would drop the mask's
    // layout.
    if (!EditMask().empty()) return;
    SetEditText(NumberEditText(numValue_, decimalPlaces_));
}

std::string TSkCustomNumEdit::DisplayText() {
    if (Focused()) return EditText();
    // Formats what the text says now, without storing it, so drawing never changes the value. The
    // stored number stands in when the text does not parse.
    const auto value = NumberTextValue(Text());
    return NumberDisplayText(value ? *value : numValue_, displayFormat_);
}

void TSkCustomNumEdit::SetEditing(bool value) {
    if (value == editing_) return;
    editing_ = value;
    if (!(Focused() && AutoSelect)) SkinData()->InvalidateOwner(false);
    // Rewriting the text on entering or leaving is no change by the user, so Change() keeps silent
    // while the flag is up. The guard lowers it even if the rewriting throws; left up, it would
    // silence every later change.
    reformatting_ = true;
    ScopeExit done([this] { reformatting_ = false; });
    UpdateEditText();
}

std::int64_t TSkCustomNumEdit::ValueAsInteger() {
    const double whole = std::trunc(Value());
    // The test is turned round so that NaN, which fails every comparison, is refused too. It must
    // come before the cast, which is undefined for a value outside the range. Within the range
    // -2.7 gives -2.
    if (!(std::fabs(whole) < kPastInt64)) throw EConvertError("Значение вне диапазона целых чисел");
    return static_cast<std::int64_t>(whole);
}

void TSkCustomNumEdit::Change() {
    if (reformatting_) return;
    TSkCustomComboEdit::Change();
}

void TSkCustomNumEdit::CommitOnExit() {
    // CheckOnExit tests the edit text as it stands, whereas TextToValue() reads Text(), which
    // drops '?' and line breaks. With "12?" the first sees all three characters and the second
    // just "12".
    const bool checked = !CheckOnExit || Designing(*this) || NumberTextValue(EditText());
    if (checked && TextToValue()) return;
    SelectAllText();
    if (CanFocus() && !Focused()) SetFocus();
    // Raising ends the method, so the selection and the focus are settled beforehand. The message
    // quotes whichever text failed.
    RaiseNotANumber(checked ? Text() : EditText());
}

void TSkCustomNumEdit::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case CM_ENTER:
            SetEditing(true);
            TSkCustomComboEdit::Dispatch(m);
            return;
        case CM_EXIT:
            // When this raises, the rest of the case is skipped: the edit stays in editing mode,
            // keeps its selection, and the base is not told of the exit.
            CommitOnExit();
            SetEditing(false);
            SetSelStart(0);
            SetSelLength(0);
            TSkCustomComboEdit::Dispatch(m);
            return;
        case platform::WM_PASTE: PasteChecked(); return;
        default: TSkCustomComboEdit::Dispatch(m);
    }
}

bool TSkCustomNumEdit::AcceptKey(char32_t key) {
    return NumberKeyFits(EditText(), SelStart(), SelLength(), key, decimalPlaces_, minValue_, maxValue_);
}

bool TSkCustomNumEdit::DoKeyPress(char32_t& key) {
    // Turned before the base and AcceptKey() see the key. With ',' for decimals and a blank for
    // thousands, '.' arrives as ','; a character that is itself the thousand separator is left as
    // it is.
    if ((key == U'.' || key == U',') && static_cast<char>(key) != ThousandSeparator)
        key = static_cast<char32_t>(DecimalSeparator);
    if (TSkCustomComboEdit::DoKeyPress(key)) return true;
    // These pass without AcceptKey(): copying changes nothing, Backspace adds no character, and a
    // paste is tested as a whole in PasteChecked().
    if (key == kNumCopyKey || key == kNumPasteKey || key == kNumBackKey) return false;
    if (key == kNumEscapeKey) {
        // Escape drops the typing and brings back the last stored number. The key is zeroed and
        // reported as handled, so it goes no further.
        Reset();
        key = 0;
        return true;
    }
    // Other control keys too (^X, ^Z, ^A): none leaves a number unchecked.
    if (!AcceptKey(key)) {
        key = 0;
        if (BeepOnError) platform::MessageBeep(0);
        return true;
    }
    return false;
}

bool TSkCustomNumEdit::EditChar(char32_t c) {
    // Ctrl+V arrives here as a character, Shift+Insert in EditKeyDown() and a paste command as
    // WM_PASTE. All three must end in PasteChecked(), or a text that is no number could get in.
    if (c != kNumPasteKey) return TSkCustomComboEdit::EditChar(c);
    PasteChecked();
    return true;
}

bool TSkCustomNumEdit::EditKeyDown(platform::WORD key, TShiftState shift) {
    if (key == platform::VK_INSERT && shift.Contains(TShiftStateItem::ssShift) &&
        !shift.Contains(TShiftStateItem::ssCtrl)) {
        PasteChecked();
        return true;
    }
    return TSkCustomComboEdit::EditKeyDown(key, shift);
}

// A paste that leaves no number puts the text back.
void TSkCustomNumEdit::PasteChecked() {
    if (ReadOnly() || !DirectInput()) return;
    const std::string before = EditText();
    PasteFromClipboard();
    // A good paste is stored at once, with the limits applied, while the text stays as pasted.
    // After a bad one the number is still the old one, so putting the text back is enough.
    if (TextToValue()) return;
    SetEditText(before);
    RefuseText();
}

void TSkCustomNumEdit::DrawTextToCache() {
    TCanvas& canvas = *SkinData()->CacheBitmap->Canvas();
    canvas.SetFont(Font());
    const int margin = TextMargin();
    const TRect area(margin, margin, Width() - margin - ShownButtonWidth(), Height() - margin);
    const TAlignment alignment = Focused() ? TAlignment::taLeftJustify : displayAlignment_;
    std::string text;
    // Without DT_NOPREFIX an '&' in the text would be swallowed and underline the character after
    // it.
    unsigned format = TextAlignFlags(this, alignment) | platform::DT_NOPREFIX;
    if (PasswordChar() != 0) {
        // Counts characters, not bytes: the UTF-8 text is decoded first, so "12,50" gives five
        // password characters and a character of several bytes gives one.
        text = platform::EncodeUtf8(std::u32string(platform::DecodeUtf8(EditText()).size(), PasswordChar()));
        format |= platform::DT_SINGLELINE | platform::DT_WORDBREAK;
    } else {
        text = DisplayText();
    }
    DrawControlText(canvas, text, true, SkinData()->InHotState(), *SkinData(), format, area);
}

void TSkCustomNumEdit::WndProc(TMessage& m) {
    if (m.Msg == CM_MOUSEENTER && SkinData()->HasSkin() &&
        !ComponentState().Contains(TComponentStateItem::csDesigning)) {
        // With a skin the base does not see this message; MouseCame() does all that entering
        // needs.
        MouseCame();
        return;
    }
    // Asked before the base acts on the message, so the test sees the skin data as they were when
    // it came.
    const bool ownCommand = IsOwnManagerCommand(m, *SkinData());
    TSkCustomComboEdit::WndProc(m);
    // The calculator is no child of the edit: a new skin and a refresh reach its controls from here.
    if (ownCommand && calculator_ && (SkinCommandIn(m) == ScNewSkin || SkinCommandIn(m) == ScRefresh)) {
        TMessage command{SkinCommandMsg, m.WParam, m.LParam, 0};
        BroadcastToChildren(calculator_.get(), command);
    }
}

void TSkCustomNumEdit::MouseCame() {
    TSkCtrlSkinData& data = *SkinData();
    data.MouseInside = true;
    if (DefaultSkinManager && HandleAllocated()) DefaultSkinManager->SetHotWindow(Handle());
    data.RefreshGlow(false, nullptr);
    data.BgDirty = true;
    // The frame follows at once, whatever states the section has.
    if (HandleAllocated()) platform::SendMessage(Handle(), platform::WM_NCPAINT, 0, 0);
}

void TSkCustomNumEdit::DropDown() {
    // No fade starts while the calculator opens over the edit.
    const bool fadingWasSuspended = std::exchange(FadingSuspended, true);
    // Puts back the earlier value instead of plain false, so a suspension already in force
    // outlasts the drop-down, and an exception cannot leave fading off.
    ScopeExit resumeFading([fadingWasSuspended] { FadingSuspended = fadingWasSuspended; });
    if (!calculator_) {
        calculator_ = std::make_unique<TSkCalcForm>(nullptr);
        // Takes off the height of the drag bar, which is hidden below. This belongs to the
        // creation alone; done at each opening it would shrink the calculator every time.
        calculator_->SetBounds(calculator_->Left(), calculator_->Top(), calculator_->Width(),
                               calculator_->Height() - TSkCalcForm::DragBarHeight);
        DropDownControl = calculator_.get();
    }
    calculator_->SetPosition(TPosition::poDefault);
    calculator_->skDragBar1->SetVisible(false);
    calculator_->Calculator().Precision = kCalculatorPrecision;
    calculator_->Calculator().BeepOnError = BeepOnError;
    calculator_->LinkedEdit = this;
    // The skin draws the panels' edges.
    const TBorderStyle frame = SkinData()->HasSkin() ? TBorderStyle::bsNone : TBorderStyle::bsSingle;
    calculator_->FMainPanel->SetBorderStyle(frame);
    calculator_->FDisplayPanel->SetBorderStyle(frame);
    // Comes after Precision is set, since the calculator formats the number it shows with that
    // many digits. The base then opens the window with the display already filled.
    calculator_->Calculator().PasteText(Text());
    TSkCustomComboEdit::DropDown();
}
