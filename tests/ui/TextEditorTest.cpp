/*
 * Exercises the text editing model on its own, with no window. The fixture joins an editor to an
 * in-memory clipboard and counts its change reports, so tests can tell an edit from a refusal.
 * Covered are typing, letter case, limits, deletion, clipboard and undo, caret movement and the
 * line handling of a memo. Positions count characters, not UTF-8 bytes, and a line break takes two
 * of them.
 */
#include "ui/controls/TextEditor.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the system clipboard, so tests can plant a text to paste and read what a cut or
// copy wrote.
class TextEditorTestClipboard : public TClipboardText {
public:
    std::string GetText() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    std::string text;
};

// The editor gets a pointer to the fixture's clipboard, and the counter goes up once for each
// OnChange call.
struct EditorFixture : ::testing::Test {
    EditorFixture() {
        editor.SetClipboard(&clipboard);
        editor.OnChange = [this] { ++changes; };
    }
    // Sends one character at a time, as a keyboard would, so six letters give six change reports.
    void Type(std::u32string_view keys) {
        for (char32_t c : keys) editor.TypeChar(c);
    }
    TTextEditor editor;
    TextEditorTestClipboard clipboard;
    int changes = 0;
};

TEST_F(EditorFixture, TypingInsertsAtTheCaretAndReplacesTheSelection) {
    Type(U"Привет");
    EXPECT_EQ(editor.Text(), "Привет");
    // Six characters, though the text takes twelve bytes in UTF-8.
    EXPECT_EQ(editor.CaretPos(), 6);
    EXPECT_EQ(changes, 6);
    // The arguments are a start and a length, not a start and an end.
    editor.SetSel(0, 3);
    EXPECT_EQ(editor.SelText(), "При");
    Type(U"О");
    EXPECT_EQ(editor.Text(), "Овет");
    EXPECT_EQ(editor.SelLength(), 0);
    EXPECT_EQ(editor.CaretPos(), 1);
}

TEST_F(EditorFixture, ACharCaseKeepsSetTypedAndPastedTextInItsCase) {
    struct Case {
        TEditCharCase charCase;
        const char* held;   // "Высота h1" once the case is set
        const char* final;  // after "Ёж" typed and "Мир" pasted at the end
    };
    const Case cases[] = {
        {TEditCharCase::ecNormal, "Высота h1", "Высота h1ЁжМир"},
        {TEditCharCase::ecUpperCase, "ВЫСОТА H1", "ВЫСОТА H1ЁЖМИР"},
        {TEditCharCase::ecLowerCase, "высота h1", "высота h1ёжмир"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.charCase));
        TTextEditor cased;
        cased.SetClipboard(&clipboard);
        cased.SetText("Высота h1");
        // Setting the case converts the text already held; setting the text again below checks
        // that new text is converted as well.
        cased.SetCharCase(c.charCase);
        EXPECT_EQ(cased.Text(), c.held);
        cased.SetText("Высота h1");
        EXPECT_EQ(cased.Text(), c.held);
        // A selection of length 0 at the end just places the caret there for the typing and the
        // paste.
        cased.SetSel(cased.Length(), 0);
        for (char32_t key : std::u32string_view(U"Ёж")) cased.TypeChar(key);
        clipboard.text = "Мир";
        EXPECT_TRUE(cased.Paste());
        EXPECT_EQ(cased.Text(), c.final);
    }
}

TEST_F(EditorFixture, RefusalsChangeNothingAndReportNothing) {
    editor.SetText("12");
    // The count starts again after the setup, so it holds the edits made below and nothing else.
    changes = 0;
    editor.SetReadOnly(true);
    EXPECT_FALSE(editor.TypeChar(U'3'));
    EXPECT_FALSE(editor.Backspace());
    EXPECT_FALSE(editor.Paste());
    editor.SetReadOnly(false);

    editor.SetMaxLength(3);
    editor.Move(TCaretMove::TextEnd, false);
    EXPECT_TRUE(editor.TypeChar(U'3'));
    EXPECT_FALSE(editor.TypeChar(U'4'));
    editor.SetSel(0, 1);  // over a selection the limit leaves room
    EXPECT_TRUE(editor.TypeChar(U'9'));
    EXPECT_EQ(editor.Text(), "923");

    editor.SetMaxLength(0);
    editor.SetNumbersOnly(true);
    EXPECT_FALSE(editor.TypeChar(U'x'));
    EXPECT_FALSE(editor.TypeChar(U'\r'));  // a single line takes no break
    EXPECT_EQ(editor.Text(), "923");
    // Just the accepted '3' and '9' count: "12" became "123", then "923".
    EXPECT_EQ(changes, 2);
}

TEST_F(EditorFixture, BackspaceDeleteAndWordVariants) {
    editor.SetText("one two  three");
    editor.Move(TCaretMove::TextEnd, false);
    // The word variant takes "three" and leaves both spaces before it.
    editor.Backspace(true);
    EXPECT_EQ(editor.Text(), "one two  ");
    editor.Backspace();
    EXPECT_EQ(editor.Text(), "one two ");
    editor.Move(TCaretMove::TextStart, false);
    // Forwards, the word goes together with the space after it, so the caret stands at the start
    // of "two".
    editor.Delete(true);
    EXPECT_EQ(editor.Text(), "two ");
    editor.Delete();
    EXPECT_EQ(editor.Text(), "wo ");
    editor.Move(TCaretMove::TextEnd, false);
    // At the end of the text there is nothing to delete, and the result says so.
    EXPECT_FALSE(editor.Delete());
}

TEST_F(EditorFixture, ClipboardAndUndo) {
    editor.SetText("abcdef");
    editor.SetSel(1, 2);
    EXPECT_TRUE(editor.Cut());
    EXPECT_EQ(clipboard.text, "bc");
    EXPECT_EQ(editor.Text(), "adef");
    editor.Move(TCaretMove::TextEnd, false);
    EXPECT_TRUE(editor.Paste());
    EXPECT_EQ(editor.Text(), "adefbc");
    EXPECT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Text(), "adef");
    EXPECT_TRUE(editor.Undo());  // one level: undo again redoes
    EXPECT_EQ(editor.Text(), "adefbc");

    clipboard.text = "x\r\ny";  // a single line keeps the first line of a paste
    editor.SelectAll();
    editor.Paste();
    EXPECT_EQ(editor.Text(), "x");

    // The text is now the single "x", shown as one mask character. Copy must refuse, or the hidden
    // text would reach the clipboard.
    editor.SetPasswordChar(U'*');
    editor.SelectAll();
    clipboard.text = "kept";
    EXPECT_FALSE(editor.Copy());
    EXPECT_EQ(clipboard.text, "kept");
    EXPECT_EQ(editor.DisplayText(), U"*");
}

TEST_F(EditorFixture, MaxLengthCutsAPaste) {
    editor.SetMaxLength(5);
    editor.SetText("abc");
    editor.Move(TCaretMove::TextEnd, false);
    clipboard.text = "12345";
    // A paste that is cut short still counts as done: with 3 of 5 characters used, "12" goes in
    // and "345" is dropped.
    EXPECT_TRUE(editor.Paste());
    EXPECT_EQ(editor.Text(), "abc12");
}

TEST_F(EditorFixture, CaretMovesAndSelectionExtension) {
    editor.SetMultiline(true);
    editor.SetText("first line\r\nab\r\nthird");
    EXPECT_EQ(editor.LineCount(), 3);
    editor.SetSel(8, 0);
    editor.Move(TCaretMove::LineDown, false);  // column kept but clipped to the short line
    EXPECT_EQ(editor.CaretPos(), editor.LineStart(1) + 2);
    editor.Move(TCaretMove::LineDown, true);
    // The column is now 2, not the earlier 8, which would have been clipped to the end of "third"
    // at 5.
    EXPECT_EQ(editor.CaretPos(), editor.LineStart(2) + 2);
    EXPECT_EQ(editor.SelText(), "\r\nth");
    editor.Move(TCaretMove::CharLeft, false);  // collapses to the selection's start
    EXPECT_EQ(editor.CaretPos(), editor.LineStart(1) + 2);
    // The caret stands at the end of "ab", so extending to the line's start selects the whole
    // line.
    editor.Move(TCaretMove::LineStart, true);
    EXPECT_EQ(editor.SelText(), "ab");
    editor.Move(TCaretMove::LineEnd, false);
    editor.Move(TCaretMove::WordLeft, false);
    EXPECT_EQ(editor.CaretPos(), editor.LineStart(1));
    editor.Move(TCaretMove::LineUp, false);
    EXPECT_EQ(editor.CaretPos(), 0);
    editor.Move(TCaretMove::WordRight, false);
    // The move passes the space and stops at the start of "line".
    EXPECT_EQ(editor.CaretPos(), 6);
}

TEST_F(EditorFixture, MemoLinesAndAppending) {
    editor.SetMultiline(true);
    EXPECT_EQ(editor.LineCount(), 0);
    editor.AppendLine("Подключение...");
    editor.AppendLine("готово");
    EXPECT_EQ(editor.Text(), "Подключение...\r\nготово\r\n");
    // The break at the end closes the second line and does not count as a third.
    EXPECT_EQ(editor.LineCount(), 2);
    EXPECT_EQ(editor.Line(1), "готово");
    EXPECT_EQ(editor.LineFromChar(editor.LineStart(1)), 1);
    EXPECT_EQ(changes, 2);

    Type(U"x");  // the caret stayed where it was
    EXPECT_EQ(editor.Line(0), "xПодключение...");

    TTextEditor log;
    log.SetMultiline(true);
    // Enough lines to make an append that goes through the whole text again noticeably slow.
    for (int i = 0; i < 20000; ++i) log.AppendLine("строка " + std::to_string(i));
    EXPECT_EQ(log.LineCount(), 20000);
    EXPECT_EQ(log.Line(19999), "строка 19999");
    EXPECT_EQ(log.LineFromChar(log.Length()), 20000);  // the empty place after the last break
}

TEST_F(EditorFixture, EnterBreaksLinesOnlyInAMemo) {
    editor.SetMultiline(true);
    // The typed carriage return is stored as the pair "\r\n".
    Type(U"a\rb");
    EXPECT_EQ(editor.Text(), "a\r\nb");
    EXPECT_EQ(editor.LineCount(), 2);
}

}  // namespace
