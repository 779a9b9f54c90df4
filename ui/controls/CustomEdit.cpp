/*
 * Implements the single-line edit and the memo on top of a text editor object that holds the text,
 * the selection, the caret and the undo state. The control turns keys, characters and mouse
 * positions into calls on editor_, and does the measuring, scrolling and painting itself. When the
 * editor reports a changed text, Change refreshes the layout, scrolls, repaints and fires the
 * event; after a mere move of caret or selection the calling method has to repaint. The memo adds
 * wrapped rows, scroll bars and a list of lines that works directly on the same editor.
 */
#include "ui/controls/CustomEdit.h"
#include "ui/controls/WheelScroll.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/Form.h"
#include "ui/graphics/FontTextHeight.h"

#include "platform/text/Utf8Text.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Input.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"
#include "ui/core/Exceptions.h"

#include <algorithm>

// Static inside the function, so it is built at the first call and is ready for any class table
// that asks for it, whatever the order of start-up.
const TEnumInfo& ControlBorderStyleInfo() {
    static const TEnumInfo info("TBorderStyle", {"bsNone", "bsSingle"});
    return info;
}

const TEnumInfo& EditCharCaseInfo() {
    static const TEnumInfo info("TEditCharCase", {"ecNormal", "ecUpperCase", "ecLowerCase"});
    return info;
}

namespace {

// Above and below a line of text: the border (a sunken edge of two pixels,
// a flat line of one) and a margin of two.
constexpr int kAutoSizeMargin = 2;
constexpr int kSunkenEdge = 2, kFlatEdge = 1;

}  // namespace

// The parent's class info is fetched while this one is built, so the chain is complete whichever
// class is asked first.
const TClassInfo& TCustomEdit::StaticClass() {
    static const TClassInfo info =
        TPublished<TCustomEdit>("TCustomEdit", TCustomControl::StaticClass())
            .Enumeration("CharCase", EditCharCaseInfo(), &TCustomEdit::CharCase, &TCustomEdit::SetCharCase,
                         static_cast<std::int64_t>(TEditCharCase::ecNormal))
            .Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0)
            .Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false)
            // For scripts: form data keeps the text as the caption already.
            .String("Text", &TCustomEdit::Text, &TCustomEdit::SetText)
            .Stored([](const TCustomEdit&) { return false; })
            .Build();
    return info;
}

const TClassInfo& TEdit::StaticClass() {
    static const TClassInfo info = TPublished<TEdit>("TEdit", TCustomEdit::StaticClass()).Build();
    return info;
}

const TClassInfo& TCustomMemo::StaticClass() {
    static const TClassInfo info = TPublished<TCustomMemo>("TCustomMemo", TCustomEdit::StaticClass())
                                       .Boolean("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap, true)
                                       // For scripts: form data keeps the lines as the caption already.
                                       .Object("Lines", &TStrings::StaticClass, &TCustomMemo::Lines,
                                               [](TCustomMemo& memo, TObject* lines) { memo.Lines()->Assign(dynamic_cast<TStrings*>(lines)); })
                                       .Stored([](const TCustomMemo&) { return false; })
                                       .Build();
    return info;
}

const TClassInfo& TMemo::StaticClass() {
    static const TClassInfo info = TPublished<TMemo>("TMemo", TCustomMemo::StaticClass()).Build();
    return info;
}

TCustomEdit::TCustomEdit(TComponent* owner) : TCustomControl(owner) {
    SetBounds(Left(), Top(), 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
    SetCursor(crIBeam);
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
    // The handler holds a bare `this`. That works because editor_ is a member and ends with the
    // control.
    editor_.OnChange = [this] { Change(); };
}

// The order matters: the layout is marked as changed before ScrollCaretIntoView reads the rows,
// and OnChange comes last, so its handler meets a control that is already up to date.
void TCustomEdit::Change() {
    Modified = true;
    LayoutChanged();
    ScrollCaretIntoView();
    Invalidate();
    FireEvent(OnChange, this);
}

void TCustomEdit::SetReadOnly(bool value) {
    editor_.SetReadOnly(value);
    Invalidate();
}

void TCustomEdit::SetPasswordChar(char32_t c) {
    editor_.SetPasswordChar(c);
    Invalidate();
}

void TCustomEdit::SetAlignment(TAlignment value) {
    alignment_ = value;
    Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    AdjustHeight();
    // The border is part of the window's creation parameters (see CreateParams), so an existing
    // window has to be made again.
    if (HandleAllocated()) RecreateWnd();
}

void TCustomEdit::SetAutoSize(bool value) {
    if (value == autoSize_) return;
    autoSize_ = value;
    AdjustHeight();
}

// Fits the height to one line of text. With text 13 pixels high, a sunken border gives 13 + 2 * (2
// + 2) = 21 and a flat one 13 + 2 * (1 + 2) = 19. While loading, and without a border, the height
// stays as it was set.
void TCustomEdit::AdjustHeight() {
    if (!autoSize_ || borderStyle_ != TBorderStyle::bsSingle) return;
    if (IsLoading()) return;
    const int frame = (Ctl3D() ? kSunkenEdge : kFlatEdge) + kAutoSizeMargin;
    SetHeight(FontTextHeight(*Font()) + 2 * frame);
}

void TCustomEdit::CreateWnd() {
    TCustomControl::CreateWnd();
    AdjustHeight();
}

void TCustomEdit::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (borderStyle_ == TBorderStyle::bsSingle) AddSingleBorder(params);
}

// Collapses the selection to a caret at `value`, so SelStart has to be set before SelLength.
void TCustomEdit::SetSelStart(int value) {
    editor_.SetSel(value, 0);
    ScrollCaretIntoView();
    Invalidate();
}

void TCustomEdit::SetSelLength(int value) {
    editor_.SetSel(editor_.SelStart(), value);
    Invalidate();
}

// No repaint here or in the cut, paste and undo calls below: a changed text comes back through
// editor_.OnChange to Change.
void TCustomEdit::SetSelText(const std::string& text) { editor_.ReplaceSel(text); }

void TCustomEdit::SelectAll() {
    editor_.SelectAll();
    Invalidate();
}

void TCustomEdit::ClearSelection() {
    // Tested first, because without a selection the same call serves the Delete key and would take
    // the character beside the caret.
    if (editor_.SelLength() > 0) editor_.Delete();
}

void TCustomEdit::CutToClipboard() { editor_.Cut(); }
void TCustomEdit::PasteFromClipboard() { editor_.Paste(); }
void TCustomEdit::Undo() { editor_.Undo(); }

TRect TCustomEdit::FormattingRect() const {
    // A rectangle set from outside replaces the computed one, which leaves a pixel free on each
    // side.
    if (ownFormattingRect_) return formattingRect_;
    TRect r = ClientRect();
    return {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

void TCustomEdit::Dispatch(TMessage& m) {
    // EditMessage has the first pick, ahead of the cases below and of the inherited handling.
    if (EditMessage(m)) return;
    switch (m.Msg) {
        case platform::WM_GETDLGCODE:
            // Asks a dialog to leave the arrow keys and characters to the edit instead of using
            // them for moving between controls.
            m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
            return;
        case platform::WM_SETFOCUS:
            TCustomControl::Dispatch(m);
            // Focus gained by a click does not select everything: MouseDown sets mouseSelecting_
            // before it calls SetFocus, and the click then places the caret.
            if (AutoSelect && !editor_.Multiline() && !mouseSelecting_) editor_.SelectAll();
            Invalidate();
            return;
        case platform::WM_KILLFOCUS:
            TCustomControl::Dispatch(m);
            mouseSelecting_ = false;
            Invalidate();
            return;
        case CM_FONTCHANGED:
            // The cached widths belong to the old font. They and the layout go before the
            // inherited handling, so nothing called from there measures with them.
            charWidths_.clear();
            LayoutChanged();
            TCustomControl::Dispatch(m);
            AdjustHeight();
            UpdateScrollBars();
            return;
        case CM_CTL3DCHANGED:
            TCustomControl::Dispatch(m);
            AdjustHeight();
            return;
        default: TCustomControl::Dispatch(m);
    }
}

// Keys get here after the control's own dispatch. A key that EditKeyDown does not use goes on to
// the inherited handler, while a character ends here in any case; 0 stands for no character.
void TCustomEdit::DefaultHandler(TMessage& m) {
    if (m.Msg == platform::WM_KEYDOWN) {
        if (EditKeyDown(static_cast<platform::WORD>(m.WParam), KeyboardShiftState())) {
            ScrollCaretIntoView();
            Invalidate();
            return;
        }
    } else if (m.Msg == platform::WM_CHAR) {
        if (m.WParam != 0) EditChar(static_cast<char32_t>(m.WParam));
        return;
    }
    TCustomControl::DefaultHandler(m);
}

// True means the key belongs to the edit, even if the caret could not move. Up and Down in a
// single line give false and so stay free for others.
bool TCustomEdit::EditKeyDown(platform::WORD key, TShiftState shift) {
    bool extend = shift.Contains(TShiftStateItem::ssShift);
    bool ctrl = shift.Contains(TShiftStateItem::ssCtrl);
    switch (key) {
        case platform::VK_LEFT: editor_.Move(ctrl ? TCaretMove::WordLeft : TCaretMove::CharLeft, extend); return true;
        case platform::VK_RIGHT: editor_.Move(ctrl ? TCaretMove::WordRight : TCaretMove::CharRight, extend); return true;
        case platform::VK_HOME: editor_.Move(ctrl ? TCaretMove::TextStart : TCaretMove::LineStart, extend); return true;
        case platform::VK_END: editor_.Move(ctrl ? TCaretMove::TextEnd : TCaretMove::LineEnd, extend); return true;
        case platform::VK_UP:
            if (!editor_.Multiline()) return false;
            editor_.Move(TCaretMove::LineUp, extend);
            return true;
        case platform::VK_DOWN:
            if (!editor_.Multiline()) return false;
            editor_.Move(TCaretMove::LineDown, extend);
            return true;
        case platform::VK_DELETE:
            if (extend) editor_.Cut();
            else editor_.Delete(ctrl);
            return true;
        case platform::VK_INSERT:
            // Ctrl+Insert copies and Shift+Insert pastes; with both held Ctrl wins, and Insert
            // alone is not used.
            if (ctrl) editor_.Copy();
            else if (extend) editor_.Paste();
            return ctrl || extend;
        default: return false;
    }
}

// Ctrl with a letter arrives as the letter's place in the alphabet, so Ctrl+V is 22. Other codes
// below the space are refused, Enter (13) and Tab (9) among them; the memo takes those two before
// it calls this.
bool TCustomEdit::EditChar(char32_t c) {
    switch (c) {
        case 1: SelectAll(); return true;             // Ctrl+A
        case 3: editor_.Copy(); return true;          // Ctrl+C
        case 8: return editor_.Backspace();
        case 22: return editor_.Paste();              // Ctrl+V
        case 24: return editor_.Cut();                // Ctrl+X
        case 26: return editor_.Undo();               // Ctrl+Z
        default: break;
    }
    if (c < U' ') return false;
    return editor_.TypeChar(c);
}

int TCustomEdit::LineHeight() {
    measure_.SetFont(Font());
    // At least 1, because CharAtPoint and VisibleLines divide by it.
    return std::max(1, measure_.TextHeight("Ay"));
}

int TCustomEdit::TextWidthOf(std::u32string_view text) {
    if (text.empty()) return 0;
    measure_.SetFont(Font());
    return measure_.TextWidth(platform::EncodeUtf8(text));
}

// Measures each character once and keeps the width until the font changes; the row layout asks for
// widths character by character.
int TCustomEdit::CharWidth(char32_t c) {
    auto found = charWidths_.find(c);
    if (found != charWidths_.end()) return found->second;
    int width = TextWidthOf(std::u32string_view(&c, 1));
    charWidths_.emplace(c, width);
    return width;
}

// Lays the rows out only when they are asked for, and again when the text is stale or the wrap
// width differs, so a resize needs no mark of its own. The reference shows the last layout: do not
// hold it across a change of text.
const TTextRows& TCustomEdit::Rows() {
    int wrap = WrapWidth();
    if (rowsStale_ || wrap != rowsWrapWidth_) {
        rows_.LayOut(ShownText(), wrap, [this](char32_t c) { return CharWidth(c); });
        rowsWrapWidth_ = wrap;
        rowsStale_ = false;
    }
    return rows_;
}

int TCustomEdit::CharAtPoint(int x, int y) {
    TRect area = FormattingRect();
    std::u32string shown = ShownText();
    int start = 0, end = static_cast<int>(shown.size());
    if (editor_.Multiline()) {
        const TTextRows& rows = Rows();
        // A point above the area gives a negative step, so a drag can reach rows scrolled out of
        // view: with topLine_ 5, lines of 15 pixels and a point 30 above, row 3 is taken. The
        // clamp keeps to rows that exist.
        const TTextRow& row = rows.Row(std::clamp(topLine_ + (y - area.Top) / LineHeight(), 0, rows.Count() - 1));
        start = row.start;
        end = row.end;
    }
    std::u32string_view text = std::u32string_view(shown).substr(static_cast<std::size_t>(start),
                                                                 static_cast<std::size_t>(end - start));
    int origin = area.Left - scrollX_;
    // The nearest gap between characters.
    int best = 0, bestDistance = std::abs(x - origin);
    // Compares x with the end of each prefix. With characters 8 wide and x at 13, the gaps at 0, 8
    // and 16 are 13, 5 and 3 away, so the result is 2. On a tie the earlier gap stays.
    for (std::size_t i = 1; i <= text.size(); ++i) {
        int d = std::abs(x - (origin + TextWidthOf(text.substr(0, i))));
        if (d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return start + best;
}

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        // Set before SetFocus, whose WM_SETFOCUS handler would otherwise select the whole text.
        mouseSelecting_ = true;
        if (CanFocus() && !Focused()) SetFocus();
        int at = CharAtPoint(x, y);
        if (shift.Contains(TShiftStateItem::ssShift)) editor_.SetSel(editor_.SelStart(), at - editor_.SelStart());
        else editor_.SetSel(at, 0);
        Invalidate();
    }
    TCustomControl::MouseDown(button, shift, x, y);
    // Read after the inherited call: if the press ended in there, for instance in an event
    // handler, no drag goes on.
    if (button == TMouseButton::mbLeft) mouseSelecting_ = ControlState.Contains(TControlStateItem::csLButtonDown);
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y) {
    if (mouseSelecting_ && shift.Contains(TShiftStateItem::ssLeft)) {
        // The anchor is the end of the selection where the caret is not. For a selection from 4 to
        // 9 with the caret at 4, it is 9.
        int anchor = editor_.CaretPos() == editor_.SelStart() ? editor_.SelStart() + editor_.SelLength()
                                                              : editor_.SelStart();
        int at = CharAtPoint(x, y);
        editor_.SetSel(anchor, at - anchor);
        // To leave the caret at the left end, the selection is emptied at the anchor and then
        // extended one character at a time. With the anchor at 9 and the mouse at 6, three moves
        // select 6 to 9 with the caret at 6.
        if (at < anchor) {  // keep the caret at the mouse
            editor_.SetSel(anchor, 0);
            for (int i = anchor; i > at; --i) editor_.Move(TCaretMove::CharLeft, true);
        }
        Invalidate();
    } else {
        // The button is no longer down, so the drag is over even if its release was not seen here.
        mouseSelecting_ = false;
    }
    TCustomControl::MouseMove(shift, x, y);
}

// Counts whole lines only, but at least one: 40 pixels with lines of 15 give 2.
int TCustomEdit::VisibleLines() { return std::max(1, FormattingRect().Height() / LineHeight()); }

void TCustomEdit::SetTopLine(int line) {
    // The last page stays full: with a ScrollCount of 10 and 4 visible lines, the top goes no
    // further than 6. The inner max keeps the upper limit from falling below 0 when everything
    // fits.
    int top = std::clamp(line, 0, std::max(0, Rows().ScrollCount() - VisibleLines()));
    if (top == topLine_) return;
    topLine_ = top;
    Invalidate();
    UpdateScrollBars();
}

void TCustomEdit::SetScrollX(int x) {
    // Limited only to the left here; ScrollMessage sets the right limit for the scroll bar.
    x = std::max(0, x);
    if (x == scrollX_) return;
    scrollX_ = x;
    Invalidate();
    UpdateScrollBars();
}

// Moves topLine_ and scrollX_ by as little as brings the caret into view, then updates the bars.
// It does not repaint, and it does nothing before the window exists.
void TCustomEdit::ScrollCaretIntoView() {
    if (!HandleAllocated()) return;
    TRect area = FormattingRect();
    std::u32string shown = ShownText();
    int rowStart = 0;
    if (editor_.Multiline()) {
        const TTextRows& rows = Rows();
        int row = rows.RowOf(ShownCaret());
        int visible = VisibleLines();
        // A row above the view becomes the top one, a row below it the last visible one: with top
        // 0 and 4 visible lines, row 6 gives top 3.
        if (row < topLine_) topLine_ = row;
        else if (row >= topLine_ + visible) topLine_ = row - visible + 1;
        topLine_ = std::clamp(topLine_, 0, std::max(0, rows.Count() - visible));
        rowStart = rows.Row(row).start;
    }
    if (!editor_.Multiline() || WrapWidth() <= 0) {
        std::u32string_view beforeCaret = std::u32string_view(shown).substr(
            static_cast<std::size_t>(rowStart), static_cast<std::size_t>(ShownCaret() - rowStart));
        int caretX = TextWidthOf(beforeCaret);
        // Leaves the last pixel column for the caret: at 130 in an area 100 wide, scrollX_ becomes
        // 31 and the caret stands at 99.
        if (caretX - scrollX_ > area.Width() - 1) scrollX_ = caretX - area.Width() + 1;
        if (caretX < scrollX_) scrollX_ = caretX;
    } else {
        scrollX_ = 0;
    }
    UpdateScrollBars();
}

void TCustomEdit::PaintLine(const std::u32string& line, int lineStart, int y, const TRect& area) {
    TCanvas& c = *Canvas();
    int x = area.Left - scrollX_;
    int width = TextWidthOf(line);
    // Alignment counts only for a single line that fits; a longer one is placed by scrollX_, so it
    // can be scrolled.
    if (!editor_.Multiline() && alignment_ != TAlignment::taLeftJustify && width < area.Width())
        x = alignment_ == TAlignment::taRightJustify ? area.Right - width : area.Left + (area.Width() - width) / 2;
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    const TColor textColor = Enabled() ? Font()->Color() : clGrayText;
    c.Font()->SetColor(textColor);
    c.TextOut(x, y, platform::EncodeUtf8(line));

    // The selection relative to this row. For a row starting at 10 and a selection from 8 to 12
    // this gives -2 to 2, which the clamps below cut to 0 to 2.
    int selStart = SelStart() - lineStart, selEnd = SelStart() + SelLength() - lineStart;
    bool showSelection = SelLength() > 0 && (Focused() || !HideSelection);
    if (showSelection && selEnd > 0 && selStart < static_cast<int>(line.size())) {
        int from = std::clamp(selStart, 0, static_cast<int>(line.size()));
        int to = std::clamp(selEnd, 0, static_cast<int>(line.size()));
        std::u32string_view v(line);
        int left = x + TextWidthOf(v.substr(0, static_cast<std::size_t>(from)));
        int right = x + TextWidthOf(v.substr(0, static_cast<std::size_t>(to)));
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        c.Brush()->SetColor(clHighlight);
        c.Font()->SetColor(clHighlightText);
        // The selected part is painted again over the plain text, at places measured from the
        // row's start.
        c.TextRect({left, y, right, y + LineHeight()}, left,  y,
                   platform::EncodeUtf8(v.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from))));
    }
    int caret = ShownCaret() - lineStart;
    // The caret is drawn here as a line, so it needs a repaint after each move and shows only with
    // the focus.
    if (Focused() && caret >= 0 && caret <= static_cast<int>(line.size())) {
        int cx = x + TextWidthOf(std::u32string_view(line).substr(0, static_cast<std::size_t>(caret)));
        // As the text: a field of the skin's colours may be dark.
        c.Pen()->SetColor(textColor);
        c.MoveTo(cx, y);
        c.LineTo(cx, y + LineHeight());
    }
}

void TCustomEdit::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    // A disabled or read-only edit turns to the button face colour, but only if it has the
    // standard window colour; a colour of its own stays.
    c.Brush()->SetColor(Enabled() && !ReadOnly() ? Color() : (Color() == clWindow ? clBtnFace : Color()));
    c.FillRect(r);
    c.SetFont(Font());
    TRect area = FormattingRect();
    std::u32string shown = ShownText();
    int h = LineHeight();
    if (!editor_.Multiline()) {
        // Centred in the height; a line taller than the area starts at its top.
        PaintLine(shown, 0, area.Top + std::max(0, (area.Height() - h) / 2), area);
        return;
    }
    const TTextRows& rows = Rows();
    // Goes on while a row starts inside the area, so the last one may show only in part.
    for (int index = topLine_, y = area.Top; index < rows.Count() && y < area.Bottom; ++index, y += h) {
        const TTextRow& row = rows.Row(index);
        PaintLine(shown.substr(static_cast<std::size_t>(row.start), static_cast<std::size_t>(row.end - row.start)),
                  row.start, y, area);
    }
}

// Memo

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), lines_(*this) {
    // Off before the size is set: the automatic height would shrink the memo to a single line.
    SetAutoSize(false);
    SetBounds(Left(), Top(), 185, 89);
    editor_.SetMultiline(true);
    AutoSelect = false;
}

void TCustomMemo::SetScrollBars(TScrollStyle value) {
    if (value == scrollBars_) return;
    scrollBars_ = value;
    // The bars are window styles given in CreateParams, hence the new window.
    if (HandleAllocated()) RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    // Wrapped text has no sideways scrolling. The rows need no mark here, as Rows() notices the
    // new wrap width.
    SetScrollX(0);
    ScrollCaretIntoView();
    Invalidate();
}

void TCustomMemo::CreateParams(TCreateParams& params) {
    TCustomEdit::CreateParams(params);
    params.Style |= platform::ES_MULTILINE;
    if (HasBar(TScrollStyle::ssVertical)) params.Style |= platform::WS_VSCROLL;
    if (HasBar(TScrollStyle::ssHorizontal)) params.Style |= platform::WS_HSCROLL;
}

void TCustomMemo::CreateWnd() {
    TCustomEdit::CreateWnd();
    UpdateScrollBars();
}

void TCustomMemo::Resize() {
    TCustomEdit::Resize();
    // A new width wraps the text differently, so the caret may be on another row; this call also
    // updates the scroll bars.
    ScrollCaretIntoView();
}

bool TCustomMemo::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    if (TCustomEdit::DoMouseWheel(shift, delta, mousePos)) return true;
    const int lines = WheelScrollLines(delta);
    if (lines == 0) return false;
    SetTopLine(TopLine() - lines);
    return true;
}

// 0 means no wrapping. A wrapping memo gives at least 1, so that a very narrow one is not taken
// for an unwrapped one.
int TCustomMemo::WrapWidth() { return wordWrap_ ? std::max(1, FormattingRect().Width()) : 0; }

void TCustomMemo::Dispatch(TMessage& m) {
    // A LParam of 0 marks the window's own bars; messages of separate scroll bar controls carry
    // their window there and go on to the inherited handling.
    if ((m.Msg == platform::WM_VSCROLL || m.Msg == platform::WM_HSCROLL) && m.LParam == 0) {
        ScrollMessage(m.Msg == platform::WM_VSCROLL ? platform::SB_VERT : platform::SB_HORZ, platform::LOWORD(m.WParam));
        return;
    }
    if (m.Msg == platform::WM_GETDLGCODE) {
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
        if (WantTabs) m.Result |= DLGC_WANTTAB;
        if (WantReturns) m.Result |= DLGC_WANTALLKEYS;
        return;
    }
    TCustomEdit::Dispatch(m);
}

void TCustomMemo::UpdateScrollBars() {
    if (!HandleAllocated()) return;
    platform::HWND window = Handle();
    platform::SCROLLINFO info;
    if (HasBar(TScrollStyle::ssVertical)) {
        info.fMask = platform::SIF_ALL | platform::SIF_DISABLENOSCROLL;
        info.nMin = 0;
        // nMax is the last line itself. With a ScrollCount of 10 and a page of 4 the bar reaches 9
        // - 4 + 1 = 6, the same limit as in SetTopLine.
        info.nMax = std::max(Rows().ScrollCount() - 1, 0);
        info.nPage = static_cast<platform::UINT>(VisibleLines());
        info.nPos = TopLine();
        platform::SetScrollInfo(window, platform::SB_VERT, &info, true);
    }
    // Unwrapped lines wider than the memo bring the horizontal bar even
    // when ScrollBars did not ask for one.
    int shownWidth = FormattingRect().Width();
    int textWidth = wordWrap_ ? 0 : Rows().WidestRow() + 1;  // the caret after the last character
    bool longLines = textWidth > shownWidth;
    if (!HasBar(TScrollStyle::ssHorizontal)) {
        bool shown = (platform::GetWindowLongPtr(window, platform::GWL_STYLE) & platform::WS_HSCROLL) != 0;
        // Showing or hiding the bar changes the client area, which can lead back here through
        // Resize. Acting only on a difference ends that circle.
        if (shown != longLines) platform::ShowScrollBar(window, platform::SB_HORZ, longLines);
        if (!longLines) return;
    }
    info.fMask = platform::SIF_ALL | platform::SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // With text 250 wide and 100 shown, the range is 0 to 249 and the last position 150. Text that
    // fits makes range and page equal, so nothing can be scrolled.
    info.nMax = std::max(textWidth, shownWidth) - 1;
    info.nPage = static_cast<platform::UINT>(std::max(shownWidth, 1));
    info.nPos = ScrollX();
    platform::SetScrollInfo(window, platform::SB_HORZ, &info, true);
}

void TCustomMemo::ScrollMessage(int bar, platform::WORD code) {
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    if (code == platform::SB_ENDSCROLL || !platform::GetScrollInfo(Handle(), bar, &info)) return;
    if (bar == platform::SB_VERT) {
        // The dragged position comes from GetScrollInfo, since the message itself has room for
        // only 16 bits.
        SetTopLine(platform::ScrollPosAfter(info, code, 1, VisibleLines(), info.nTrackPos));
    } else {
        int step = std::max(1, CharWidth(U'0'));
        SetScrollX(std::min(platform::ScrollPosAfter(info, code, step, FormattingRect().Width(), info.nTrackPos),
                            platform::MaxScrollPos(info)));
    }
    // Also needed when the setters returned early because nothing moved: the bar's thumb is then
    // set back to the real position.
    UpdateScrollBars();
}

bool TCustomMemo::EditChar(char32_t c) {
    // Enter arrives as a carriage return, but the editor is given a line feed. When the memo does
    // not want it, nothing is typed and the result is false.
    if (c == U'\r') return WantReturns && editor_.TypeChar(U'\n');
    if (c == U'\t') return WantTabs && editor_.TypeChar(U'\t');
    return TCustomEdit::EditChar(c);
}

// The list stores nothing: its count and texts are read from the editor at each call, and changes
// go straight into it.
int TMemoLines::Count() const { return memo_.editor_.LineCount(); }

std::string TMemoLines::Strings(int index) const {
    if (index < 0 || index >= Count()) throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    return memo_.editor_.Line(index);
}

int TMemoLines::Add(const std::string& value) {
    memo_.editor_.AppendLine(value);
    return Count() - 1;
}

void TMemoLines::Insert(int index, const std::string& value) {
    TTextEditor& e = memo_.editor_;
    if (index < 0 || index > Count()) throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    // The place after the last line has no line start to insert at, so the line is appended.
    if (index == Count()) {
        Add(value);
        return;
    }
    // An empty selection at the line's start makes ReplaceSel a plain insertion; the added break
    // pushes the old line down.
    e.SetSel(e.LineStart(index), 0);
    e.ReplaceSel(value + "\r\n");
}

void TMemoLines::Delete(int index) {
    TTextEditor& e = memo_.editor_;
    if (index < 0 || index >= Count()) throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    int start = e.LineStart(index);
    int next = e.LineStart(index + 1);
    // Reaches to the start of the next line, so the break goes too: with starts at 20 and 27,
    // seven characters are removed.
    e.SetSel(start, (next < 0 ? e.Length() : next) - start);
    e.ReplaceSel("");
}

void TMemoLines::Clear() { memo_.editor_.Clear(); }

void TMemoLines::SetText(std::string_view text) { memo_.editor_.SetText(std::string(text)); }
