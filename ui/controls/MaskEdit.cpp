/*
 * Lets one edit work with either of two text holders: the base class's editor_ while no mask is
 * set, and masked_ once there is one. The text, selection and keyboard overrides first test
 * IsMasked and hand the unmasked case to editor_ or TCustomEdit. Masked input changes masked_,
 * then MaskChanged repaints and reports the change, while plain caret moves only repaint. Leaving
 * the control validates the text, and a failure brings the focus back with the caret on the empty
 * position.
 */
#include "ui/controls/MaskEdit.h"

#include "ui/core/PublishedProperties.h"

#include "platform/text/Utf8Text.h"
#include "platform/window/Input.h"

const TClassInfo& TCustomMaskEdit::StaticClass() {
    static const TClassInfo info =
        TPublished<TCustomMaskEdit>("TCustomMaskEdit", TCustomEdit::StaticClass())
            .String("EditMask", &TCustomMaskEdit::EditMask, &TCustomMaskEdit::SetEditMask)
            .Build();
    return info;
}

const TClassInfo& TMaskEdit::StaticClass() {
    static const TClassInfo info = TPublished<TMaskEdit>("TMaskEdit", TCustomMaskEdit::StaticClass()).Build();
    return info;
}

TCustomMaskEdit::TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

void TCustomMaskEdit::SetEditMask(const std::string& mask) {
    if (mask == editMask_) return;
    // Read before the mask changes, because GetText picks its source through IsMasked.
    std::string text = GetText();
    editMask_ = mask;
    masked_.SetMask(TEditMask(mask));
    // When the mask is removed, the text read under the old one moves into editor_, which is the
    // source from here on.
    if (!IsMasked()) editor_.SetText(text);
    MaskChanged();
}

void TCustomMaskEdit::MaskChanged() {
    Invalidate();
    Change();
}

std::string TCustomMaskEdit::EditText() const { return IsMasked() ? masked_.EditText() : editor_.Text(); }

void TCustomMaskEdit::SetEditText(const std::string& text) {
    if (!IsMasked()) {
        editor_.SetText(text);
        return;
    }
    masked_.SetEditText(text);
    MaskChanged();
}

std::string TCustomMaskEdit::GetText() const { return IsMasked() ? masked_.Text() : editor_.Text(); }

void TCustomMaskEdit::SetTextBuffer(const std::string& text) {
    if (!IsMasked()) {
        editor_.SetText(text);
        return;
    }
    masked_.SetText(text);
    MaskChanged();
}

int TCustomMaskEdit::SelStart() const { return IsMasked() ? masked_.SelStart() : TCustomEdit::SelStart(); }
int TCustomMaskEdit::SelLength() const { return IsMasked() ? masked_.SelLength() : TCustomEdit::SelLength(); }
std::string TCustomMaskEdit::SelText() const { return IsMasked() ? masked_.SelText() : TCustomEdit::SelText(); }

void TCustomMaskEdit::SetSelStart(int value) {
    if (!IsMasked()) return TCustomEdit::SetSelStart(value);
    masked_.SetCaret(value);
    Invalidate();
}

void TCustomMaskEdit::SetSelLength(int value) {
    if (!IsMasked()) return TCustomEdit::SetSelLength(value);
    masked_.SetSel(masked_.SelStart(), value);
    Invalidate();
}

std::u32string TCustomMaskEdit::ShownText() const {
    if (!IsMasked()) return TCustomEdit::ShownText();
    std::u32string shown = platform::DecodeUtf8(masked_.EditText());
    // The literals are covered too, so the string keeps one character per position and ShownCaret
    // still fits it.
    if (PasswordChar()) shown.assign(shown.size(), PasswordChar());
    return shown;
}

int TCustomMaskEdit::ShownCaret() const { return IsMasked() ? masked_.SelStart() : TCustomEdit::ShownCaret(); }

bool TCustomMaskEdit::EditKeyDown(platform::WORD key, TShiftState shift) {
    if (!IsMasked()) return TCustomEdit::EditKeyDown(key, shift);
    int n = masked_.Mask().Length();
    int caret = masked_.SelStart();
    switch (key) {
        case platform::VK_LEFT: masked_.SetCaret(caret - 1); return true;
        // With a selection, Right goes to its end: start 2 and length 3 give caret 5. SetCaret
        // clamps the result, so the arrows stop at 0 and n.
        case platform::VK_RIGHT: masked_.SetCaret(masked_.SelLength() > 0 ? caret + masked_.SelLength() : caret + 1); return true;
        case platform::VK_HOME: masked_.SetCaret(0); return true;
        case platform::VK_END: masked_.SetCaret(n); return true;
        case platform::VK_DELETE:
            // A read-only edit still reports the key as handled, but its text stays as it was.
            if (ReadOnly()) return true;
            masked_.Delete();
            MaskChanged();
            return true;
        default: return false;
    }
}

bool TCustomMaskEdit::EditChar(char32_t c) {
    if (!IsMasked()) return TCustomEdit::EditChar(c);
    // These are control characters: 1 is Ctrl+A, 8 Backspace and 22 Ctrl+V. Selecting comes before
    // the read-only test because it changes no text.
    if (c == 1) {
        masked_.SetSel(0, masked_.Mask().Length());
        Invalidate();
        return true;
    }
    if (ReadOnly()) return false;
    std::string before = masked_.EditText();
    bool used = false;
    if (c == 8) {
        masked_.Backspace();
        used = true;
    } else if (c == 22) {
        used = masked_.Paste(ProgramClipboard().GetText());
    } else if (c >= U' ') {
        used = masked_.TypeChar(c);
    }
    // Stepping over a literal is accepted input that leaves the text alone, so Change depends on
    // comparing the text and not on `used`.
    if (masked_.EditText() != before) MaskChanged();
    else Invalidate();  // the caret may have moved
    return used;
}

void TCustomMaskEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomEdit::MouseDown(button, shift, x, y);
    if (IsMasked() && button == TMouseButton::mbLeft) {
        masked_.SetCaret(CharAtPoint(x, y));
        Invalidate();
    }
}

void TCustomMaskEdit::ValidateEdit() {
    if (!IsMasked()) return;
    int bad = masked_.FirstInvalidPosition();
    if (bad < 0) return;
    // The caret is set before the throw, so it already marks the position to fill when the exit
    // handler restores the focus.
    masked_.SetCaret(bad);
    Invalidate();
    throw EDBEditError(MaskIncompleteMessage);
}

void TCustomMaskEdit::Dispatch(TMessage& m) {
    if (m.Msg == CM_EXIT && IsMasked()) {
        try {
            ValidateEdit();
        } catch (...) {
            // Set before SetFocus, since the WM_SETFOCUS branch below reads the flag and would
            // otherwise move the caret to 0. The exception then goes on to whoever sent CM_EXIT.
            keepCaret_ = true;  // back to the position to fill
            SetFocus();
            throw;
        }
    }
    if (m.Msg == platform::WM_SETFOCUS && IsMasked()) {
        TCustomControl::Dispatch(m);  // no select-all: the caret starts on the first position
        if (!keepCaret_) masked_.SetCaret(0);
        // The flag serves one focus change; the next ordinary entry starts at 0 again.
        keepCaret_ = false;
        Invalidate();
        return;
    }
    TCustomEdit::Dispatch(m);
}
