/*
 * Edits a text held as UTF-32 with "\n" breaks, converting from and to UTF-8 at its edges. A user
 * edit is checked, passed through Fit when it brings text, saved for undo, spliced in by Replace
 * and reported by Changed, in that order. Anchor and caret are indices into the text, so whatever
 * replaces the text must set them as well. The table of line starts is built on demand by
 * EnsureLines, and an edit either extends it or empties it.
 */
#include "ui/controls/TextEditor.h"

#include "ui/controls/EditMask.h"

#include "platform/text/LetterCase.h"
#include "platform/text/Utf8Text.h"

namespace {

// "\r\n" and a lone "\r" become "\n".
std::u32string NormalizeBreaks(std::u32string_view in) {
    std::u32string out;
    out.reserve(in.size());
    // A "\r" writes the break itself and then skips a "\n" behind it, so "a\r\nb\rc" becomes
    // "a\nb\nc" with no empty line added.
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == U'\r') {
            out += U'\n';
            if (i + 1 < in.size() && in[i + 1] == U'\n') ++i;
        } else {
            out += in[i];
        }
    }
    return out;
}

bool IsWordChar(char32_t c) { return IsMaskLetter(c) || IsMaskDigit(c) || c == U'_'; }

// Line breaks as "\r\n" for the world outside.
std::string ExternalText(std::u32string_view text) {
    // Each break grows to two characters here, so positions in the result do not match anchor,
    // caret or line starts. The 16 spare bytes only save a reallocation for short texts.
    std::string out;
    out.reserve(text.size() + 16);
    for (char32_t c : text) {
        if (c == U'\n') out += "\r\n";
        else platform::AppendUtf8(out, c);
    }
    return out;
}

}  // namespace

// The editor keeps a plain pointer and does not own the clipboard; SetClipboard puts the program's
// one back when given null, so the pointer is never null.
TTextEditor::TTextEditor() : clipboard_(&ProgramClipboard()) {}

std::string TTextEditor::Text() const { return ExternalText(text_); }

// Text set from code skips Fit, so the digits filter and the cut at the first break do not apply
// to it. The old undo state goes, and Undo refuses until the next edit saves one.
void TTextEditor::SetText(const std::string& text) {
    text_ = InCharCase(NormalizeBreaks(platform::DecodeUtf8(text)));
    anchor_ = caret_ = 0;
    hasUndo_ = false;
    lineStarts_.clear();
    Changed();
}

std::u32string TTextEditor::DisplayText() const {
    if (!passwordChar_) return text_;
    return std::u32string(text_.size(), passwordChar_);
}

void TTextEditor::SetSel(int start, int length) {
    int n = Length();
    if (start < 0) {  // the platform's "no selection": caret at the end
        anchor_ = caret_ = n;
        return;
    }
    // The anchor is clamped first because it is the caret's lower bound. With 5 characters,
    // SetSel(3, 10) gives anchor 3 and caret 5; a negative length selects to the end.
    anchor_ = std::clamp(start, 0, n);
    caret_ = length < 0 ? n : std::clamp(start + length, anchor_, n);
}

std::string TTextEditor::SelText() const {
    return ExternalText(std::u32string_view(text_).substr(static_cast<std::size_t>(SelStart()),
                                                           static_cast<std::size_t>(SelLength())));
}

std::u32string TTextEditor::InCharCase(std::u32string text) const {
    if (charCase_ == TEditCharCase::ecUpperCase)
        std::transform(text.begin(), text.end(), text.begin(), platform::UpperLetter);
    else if (charCase_ == TEditCharCase::ecLowerCase)
        std::transform(text.begin(), text.end(), text.begin(), platform::LowerLetter);
    return text;
}

void TTextEditor::SetCharCase(TEditCharCase value) {
    if (value == charCase_) return;
    charCase_ = value;
    // Letters are mapped one for one, so the length stays the same and anchor, caret and line
    // starts remain valid. The undo text is still in the former case, so it is dropped.
    std::u32string cased = InCharCase(text_);
    if (cased == text_) return;
    text_ = std::move(cased);
    hasUndo_ = false;
    Changed();
}

// Must run before Replace, since the room depends on the selection about to be replaced. The
// filters come before the limit, so characters they drop use up no room.
std::u32string TTextEditor::Fit(std::u32string text) const {
    text = InCharCase(std::move(text));
    if (!multiline_) {
        // A single line keeps what comes before the first line break.
        std::size_t br = text.find(U'\n');
        if (br != std::u32string::npos) text.resize(br);
    }
    if (numbersOnly_) std::erase_if(text, [](char32_t c) { return !IsMaskDigit(c); });
    if (maxLength_ > 0) {
        // The selected characters will go, so their places count as free: with a limit of 10, 8
        // characters held and 3 selected, room is 10 - (8 - 3) = 5. Text set from code may already
        // pass the limit, which makes room negative, hence the floor at 0.
        int room = maxLength_ - (Length() - SelLength());
        if (room < 0) room = 0;
        if (static_cast<int>(text.size()) > room) text.resize(static_cast<std::size_t>(room));
    }
    return text;
}

// The one place where edits splice the text. It neither saves undo nor reports the change, and it
// leaves the caret behind the new text with nothing selected. The range must lie within the text.
void TTextEditor::Replace(int start, int length, const std::u32string& with) {
    bool appendsAtEnd = length == 0 && start == Length() && !lineStarts_.empty();
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), with);
    // Appending moves no existing line, so the table only gains the new starts. Adding "b\n" to
    // "a\n" begins at 2 with its break at i = 1, so the next line starts at 2 + 1 + 1 = 4.
    if (appendsAtEnd) {
        for (std::size_t i = 0; i < with.size(); ++i)
            if (with[i] == U'\n') lineStarts_.push_back(start + static_cast<int>(i) + 1);
    } else {
        lineStarts_.clear();
    }
    anchor_ = caret_ = start + static_cast<int>(with.size());
}

// Must be called before the text or the selection changes; each call overwrites the one saved
// state.
void TTextEditor::SaveUndo() {
    undoText_ = text_;
    undoAnchor_ = anchor_;
    undoCaret_ = caret_;
    hasUndo_ = true;
}

void TTextEditor::Changed() {
    if (OnChange) OnChange();
}

void TTextEditor::ReplaceSel(const std::string& text) {
    std::u32string with = Fit(NormalizeBreaks(platform::DecodeUtf8(text)));
    // Undo is saved even when Fit left nothing, because the selection is still removed.
    SaveUndo();
    Replace(SelStart(), SelLength(), with);
    Changed();
}

bool TTextEditor::TypeChar(char32_t c) {
    if (!Editable()) return false;
    // Enter arrives as "\r" and is stored as "\n"; other control characters except tab are
    // refused.
    if (c == U'\r') c = U'\n';
    if (c == U'\n' && !multiline_) return false;
    if (c < U' ' && c != U'\n' && c != U'\t') return false;
    std::u32string with = Fit(std::u32string(1, c));
    // A character that Fit drops leaves the selection in place, unlike an empty ReplaceSel.
    if (with.empty()) return false;
    SaveUndo();
    Replace(SelStart(), SelLength(), with);
    Changed();
    return true;
}

bool TTextEditor::Backspace(bool word) {
    if (!Editable()) return false;
    int start = SelStart(), length = SelLength();
    // With a selection, that alone is removed and `word` plays no part.
    if (length == 0) {
        if (caret_ == 0) return false;
        start = word ? WordLeftOf(caret_) : caret_ - 1;
        length = caret_ - start;
    }
    SaveUndo();
    Replace(start, length, {});
    Changed();
    return true;
}

bool TTextEditor::Delete(bool word) {
    if (!Editable()) return false;
    int start = SelStart(), length = SelLength();
    if (length == 0) {
        if (caret_ >= Length()) return false;
        // Without a selection start equals the caret, so the difference is the number of
        // characters to remove.
        length = (word ? WordRightOf(caret_) : caret_ + 1) - start;
    }
    SaveUndo();
    Replace(start, length, {});
    Changed();
    return true;
}

bool TTextEditor::Copy() const {
    if (passwordChar_ || SelLength() == 0) return false;  // a password is never handed out
    clipboard_->SetText(SelText());
    return true;
}

bool TTextEditor::Cut() {
    // Copy refuses an empty selection or a password, and then nothing is deleted. Otherwise Delete
    // removes the selection and saves the undo.
    if (!Editable() || !Copy()) return false;
    return Delete();
}

bool TTextEditor::Paste() {
    if (!Editable()) return false;
    std::u32string with = Fit(NormalizeBreaks(platform::DecodeUtf8(clipboard_->GetText())));
    // Nothing to insert and nothing selected is no edit, so the saved undo survives. With a
    // selection, an empty paste deletes it.
    if (with.empty() && SelLength() == 0) return false;
    SaveUndo();
    Replace(SelStart(), SelLength(), with);
    Changed();
    return true;
}

bool TTextEditor::Undo() {
    if (!hasUndo_ || readOnly_) return false;
    // Undoing twice redoes, as the platform's one-level undo does.
    std::swap(text_, undoText_);
    std::swap(anchor_, undoAnchor_);
    std::swap(caret_, undoCaret_);
    lineStarts_.clear();
    Changed();
    return true;
}

// Skips marks and spaces first, then the word before them: in "ab, cd" position 4 goes to 2 and
// then to 0.
int TTextEditor::WordLeftOf(int position) const {
    int p = position;
    while (p > 0 && !IsWordChar(text_[static_cast<std::size_t>(p - 1)])) --p;
    while (p > 0 && IsWordChar(text_[static_cast<std::size_t>(p - 1)])) --p;
    return p;
}

// Passes the rest of the word and then the gap after it, so in "ab, cd" position 0 goes to 4. The
// gap ends at a line break.
int TTextEditor::WordRightOf(int position) const {
    int p = position, n = Length();
    while (p < n && IsWordChar(text_[static_cast<std::size_t>(p)])) ++p;
    while (p < n && !IsWordChar(text_[static_cast<std::size_t>(p)]) && text_[static_cast<std::size_t>(p)] != U'\n') ++p;
    if (p == position && p < n) ++p;  // a line break or lone mark: step over it
    return p;
}

void TTextEditor::Move(TCaretMove move, bool extend) {
    int p = caret_;
    // A collapsing arrow key lands on the selection's edge.
    if (!extend && SelLength() > 0 && (move == TCaretMove::CharLeft || move == TCaretMove::CharRight)) {
        p = move == TCaretMove::CharLeft ? SelStart() : SelStart() + SelLength();
        anchor_ = caret_ = p;
        return;
    }
    // LineFromChar also fills the table of line starts, which the LineEnd case reads directly.
    int line = LineFromChar(p);
    int column = p - LineStart(line);
    switch (move) {
    case TCaretMove::CharLeft: p = std::max(0, p - 1); break;
    case TCaretMove::CharRight: p = std::min(Length(), p + 1); break;
    case TCaretMove::WordLeft: p = WordLeftOf(p); break;
    case TCaretMove::WordRight: p = WordRightOf(p); break;
    case TCaretMove::LineStart: p = LineStart(line); break;
    case TCaretMove::LineEnd: {
        // The next line's start less one is the position of this line's break, so the caret stops
        // before it; the last line ends at the text's end.
        int next = line + 1 < static_cast<int>(lineStarts_.size()) ? lineStarts_[static_cast<std::size_t>(line + 1)] - 1
                                                                   : Length();
        p = next;
        break;
    }
    case TCaretMove::LineUp:
    case TCaretMove::LineDown: {
        int target = line + (move == TCaretMove::LineUp ? -1 : 1);
        EnsureLines();
        if (target < 0 || target >= static_cast<int>(lineStarts_.size())) break;
        int start = lineStarts_[static_cast<std::size_t>(target)];
        int end = target + 1 < static_cast<int>(lineStarts_.size()) ? lineStarts_[static_cast<std::size_t>(target + 1)] - 1
                                                                    : Length();
        // The column counts characters and is cut to the target line: from column 5 onto a line of
        // 3 characters the caret lands behind the third. The column is not remembered for the next
        // move.
        p = std::min(start + column, end);
        break;
    }
    case TCaretMove::TextStart: p = 0; break;
    case TCaretMove::TextEnd: p = Length(); break;
    }
    caret_ = p;
    if (!extend) anchor_ = p;
}

void TTextEditor::EnsureLines() const {
    if (!lineStarts_.empty()) return;
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text_.size(); ++i)
        if (text_[i] == U'\n') lineStarts_.push_back(static_cast<int>(i) + 1);
}

int TTextEditor::LineCount() const {
    EnsureLines();
    // "a\nb\n" has starts 0, 2 and 4; the last equals the length and is not counted, which leaves
    // 2. An empty text has the single start 0 but counts as no lines.
    int n = static_cast<int>(lineStarts_.size());
    // A text ending in a line break has no further line.
    if (n > 1 && lineStarts_.back() == Length()) --n;
    if (text_.empty()) return 0;
    return n;
}

std::string TTextEditor::Line(int index) const {
    EnsureLines();
    if (index < 0 || index >= static_cast<int>(lineStarts_.size())) return {};
    int start = lineStarts_[static_cast<std::size_t>(index)];
    int end = index + 1 < static_cast<int>(lineStarts_.size()) ? lineStarts_[static_cast<std::size_t>(index + 1)] - 1
                                                               : Length();
    return platform::EncodeUtf8(std::u32string_view(text_).substr(static_cast<std::size_t>(start),
                                                             static_cast<std::size_t>(end - start)));
}

int TTextEditor::LineStart(int index) const {
    EnsureLines();
    if (index < 0 || index >= static_cast<int>(lineStarts_.size())) return -1;
    return lineStarts_[static_cast<std::size_t>(index)];
}

int TTextEditor::LineFromChar(int position) const {
    EnsureLines();
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return static_cast<int>(it - lineStarts_.begin()) - 1;
}

void TTextEditor::AppendLine(const std::string& line) {
    // The table must be filled beforehand, or Replace would not take its append path and would
    // leave the whole text to be scanned again.
    EnsureLines();
    std::u32string with;
    if (!text_.empty() && text_.back() != U'\n') with += U'\n';
    with += NormalizeBreaks(platform::DecodeUtf8(line));
    with += U'\n';
    // Replace moves the caret to the end; putting both back lets a reader's selection stay where
    // it was while lines arrive.
    int keepAnchor = anchor_, keepCaret = caret_;
    Replace(Length(), 0, with);
    anchor_ = keepAnchor;
    caret_ = keepCaret;
    Changed();
}

void TTextEditor::Clear() {
    text_.clear();
    anchor_ = caret_ = 0;
    hasUndo_ = false;
    lineStarts_.clear();
    Changed();
}
