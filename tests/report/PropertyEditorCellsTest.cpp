// Property editors as an inspector shows them: value cells and list rows
// drawn with their text after the picture space (colours with a swatch),
// and the colour and font dialogs writing the choice back to every object.
#include "tests/support/WindowShot.h"
#include "tests/ui/ModalSteps.h"

#include "report/design/PropertyEditor.h"
#include "report/objects/MemoView.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Panels.h"
#include "ui/controls/Shape.h"
#include "ui/core/TypeInfo.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"

#include <functional>
#include <memory>
#include <optional>

namespace {

// An editor of the given kind over each object's property of that name.
template <class Editor>
std::unique_ptr<Editor> EditorOver(const char* property, std::initializer_list<TObject*> objects) {
    // The property is looked up in the class of each object, so objects of different classes can
    // share one editor as long as both have a property of that name.
    auto editor = std::make_unique<Editor>(nullptr);
    for (TObject* object : objects) editor->AddTarget(object, object->ClassType().FindProperty(property));
    return editor;
}

constexpr int kSheetWidth = 200, kSheetHeight = 40;

// A blank bitmap for an editor to draw on without any window. Whatever is not pure white
// afterwards counts as ink.
struct WhiteSheet {
    TBitmap bitmap;
    WhiteSheet() {
        bitmap.SetPixelFormat(TPixelFormat::pf24bit);
        bitmap.SetSize(kSheetWidth, kSheetHeight);
        Canvas().Brush()->SetColor(clWhite);
        Canvas().FillRect(TRect(0, 0, kSheetWidth, kSheetHeight));
    }
    TCanvas& Canvas() { return *bitmap.Canvas(); }
    // The top byte of a colour value is masked off, leaving just red, green and blue to compare.
    bool Ink(int x, int y) { return (Canvas().Pixels(x, y) & 0xFFFFFF) != 0xFFFFFF; }
    // The first column from `from` with any ink between the rows; none when blank.
    std::optional<int> FirstInkColumn(int from, int top, int bottom) {
        // Goes column by column, so the first hit is the leftmost ink whichever row it is in.
        for (int x = from; x < kSheetWidth; ++x)
            for (int y = top; y < bottom; ++y)
                if (Ink(x, y)) return x;
        // An empty result keeps a blank area apart from ink in column 0, which is also what lets
        // the tests check that an area is blank.
        return std::nullopt;
    }
};

using ValueDrawer = std::function<std::unique_ptr<TrpPropertyEditor>(TrpMemoView&)>;

TEST(PropertyEditorCells, AValueIsWrittenAfterThePictureSpace) {
    const struct {
        const char* name;
        ValueDrawer editor;
    } cases[] = {
        {"number", [](TrpMemoView& m) { return EditorOver<TrpIntegerProperty>("Color", {&m}); }},
        {"modal result", [](TrpMemoView& m) { return EditorOver<TrpModalResultProperty>("Color", {&m}); }},
        {"cursor", [](TrpMemoView& m) { return EditorOver<TrpCursorProperty>("Color", {&m}); }},
        {"name", [](TrpMemoView& m) { return EditorOver<TrpNameProperty>("Name", {&m}); }},
    };
    constexpr int kLeft = 10, kTop = 10, kPictureSpace = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrpMemoView memo(nullptr);
        memo.SetName("Memo1");
        // An ordinary small number, which the number, modal result and cursor editors can all show
        // as a value; the fourth editor shows the memo's name instead.
        memo.SetColor(2);
        std::optional<int> starts[2];
        // The same value is drawn twice, first with no picture space and then with 20 pixels of
        // it; RowHeight serves as the width of that space.
        for (int row : {0, 1}) {
            WhiteSheet sheet;
            auto editor = c.editor(memo);
            editor->RowHeight = row * kPictureSpace;
            editor->DrawValue(sheet.Canvas(), TRect(kLeft, kTop, kSheetWidth, kTop + 20));
            EXPECT_EQ(sheet.Canvas().Pen()->Color(), clGray);
            starts[row] = sheet.FirstInkColumn(0, 0, kSheetHeight);
            ASSERT_TRUE(starts[row]);
            // Two pixels before the space's end, give or take the first glyph's bearing.
            EXPECT_GE(*starts[row], kLeft + editor->RowHeight - 2);
            EXPECT_LE(*starts[row], kLeft + editor->RowHeight + 1);
            EXPECT_FALSE(sheet.FirstInkColumn(0, 0, kTop)) << "nothing above the cell";
        }
        // Both drawings begin with the same glyph, so its bearing cancels out and the shift must
        // be exactly the picture space.
        EXPECT_EQ(*starts[1] - *starts[0], kPictureSpace);
    }
}

TEST(PropertyEditorCells, AColourValueHasASwatchOfItsColourBeforeItsName) {
    // The cell is 20 high: a 15-pixel square from a pixel below its top-left corner.
    constexpr int kLeft = 10, kTop = 10, kSide = 15, kRowHeight = 20;
    // Includes a system colour, which has to be resolved before it can be compared with a pixel,
    // and a plain value given by its number.
    for (TColor colour : {clRed, clLime, clBtnFace, TColor{0x123456}}) {
        SCOPED_TRACE(ColorToString(colour));
        TrpMemoView memo(nullptr);
        memo.SetColor(colour);
        auto editor = EditorOver<TrpColorProperty>("Color", {&memo});
        editor->RowHeight = kRowHeight;
        WhiteSheet sheet;
        TCanvas& canvas = sheet.Canvas();
        // A colour that the editor is not asked to draw, so a brush left changed is noticed at the
        // end.
        canvas.Brush()->SetColor(clYellow);
        editor->DrawValue(canvas, TRect(kLeft, kTop, kSheetWidth, kTop + kRowHeight));
        const TColor painted = ColorToRGB(colour);
        // The swatch covers columns 10 to 24 and rows 11 to 25 with a black outline one pixel
        // wide. These are the opposite corners of its inside, (11, 12) and (23, 24), and the two
        // checks after them are the corners of the outline.
        EXPECT_EQ(canvas.Pixels(kLeft + 1, kTop + 2), painted);
        EXPECT_EQ(canvas.Pixels(kLeft + kSide - 2, kTop + kSide - 1), painted);
        EXPECT_EQ(canvas.Pixels(kLeft, kTop + 1), clBlack);
        EXPECT_EQ(canvas.Pixels(kLeft + kSide - 1, kTop + kSide), clBlack);
        // These three points lie one pixel outside the outline, to the right, below and above, and
        // would catch a swatch that is a pixel too large or out of place.
        EXPECT_FALSE(sheet.Ink(kLeft + kSide, kTop + 8)) << "right of the swatch";
        EXPECT_FALSE(sheet.Ink(kLeft + 5, kTop + kSide + 1)) << "below the swatch";
        EXPECT_FALSE(sheet.Ink(kLeft + 5, kTop)) << "above the swatch";
        EXPECT_TRUE(sheet.FirstInkColumn(kLeft + kSide + 1, kTop, kTop + kRowHeight)) << "the colour's name";
        EXPECT_EQ(canvas.Brush()->Color(), clYellow) << "the brush is given back";
        EXPECT_EQ(canvas.Pen()->Color(), clGray);
    }
}

// Shows an editor's choices in a real list box and reads the painted pixels back. ShowChoices must
// run first, since the other helpers need the list and its row height.
struct PropertyEditorRows : ControlFixture {
    TListBox* list = nullptr;
    int rowHeight = 0;

    // The editor's choices in an owner-drawn list that the editor draws.
    void ShowChoices(TrpPropertyEditor& editor) {
        list = Add<TListBox>(10, 10, 300, 200);
        list->Style = TListBoxStyle::lbOwnerDrawFixed;
        // The editor fills its choices on request, so this comes before they are copied to the
        // list; the list's row index is then also the index of the choice to draw.
        editor.FillChoices();
        for (int i = 0; i < editor.Choices.Count(); ++i) list->AddItem(editor.Choices.Strings(i));
        rowHeight = list->ItemHeight();
        // The row height and the drawing handler are set before the form is shown, so the first
        // painting already uses them.
        editor.RowHeight = rowHeight;
        list->OnDrawItem = [&editor, this](TWinControl*, int index, TRect rect, TOwnerDrawState) {
            editor.DrawChoice(*list, index, rect);
        };
        ShowForm();
    }
    // The division drops a row that is cut off at the bottom, so the tests look at whole rows
    // only.
    int VisibleRows() const { return list->ClientHeight() / rowHeight; }
    // The list's sunken edge is its frame: rows start at the client's top.
    int RowTop(int row) const { return row * rowHeight; }
    std::uint32_t Pixel(int x, int y) { return ClientPixel(list, x, y); }
};

TEST_F(PropertyEditorRows, ColourRowsShowTheirColourAndEveryRowItsOwnBackground) {
    TrpMemoView memo(nullptr);
    auto editor = EditorOver<TrpColorProperty>("Color", {&memo});
    ShowChoices(*editor);
    const std::uint32_t background = PixelColor(list->Color());
    // Several rows are needed, because a colour carried over from the row before can show from the
    // second row on.
    ASSERT_GE(VisibleRows(), 4);
    for (int row = 0; row < VisibleRows(); ++row) {
        const std::string name = list->Items().Item(row);
        SCOPED_TRACE(name);
        TColor colour = clNone;
        ASSERT_TRUE(IdentToColor(name, colour));
        const int top = RowTop(row);
        // In a list the swatch stands two pixels in from the row's edges: with rows 16 high it is
        // 12 wide and its middle is sampled at 8.
        const int side = rowHeight - 4;
        EXPECT_EQ(Pixel(2 + side / 2, top + 2 + side / 2), PixelColor(colour));
        // Between the swatch and the text: filled as the list fills, not in the row before's colour.
        EXPECT_EQ(Pixel(rowHeight + 1, top + rowHeight / 2), background);
        bool text = false;
        // Stops at the first pixel that differs from the background. The scan starts past the
        // picture space, so the swatch cannot be taken for text.
        for (int x = rowHeight + 4; x < list->ClientWidth() && !text; ++x)
            for (int y = top + 1; y < top + rowHeight && !text; ++y) text = Pixel(x, y) != background;
        EXPECT_TRUE(text) << "the name after the picture space";
    }
}

TEST_F(PropertyEditorRows, RowsWithoutAPictureLeaveItsSpaceEmpty) {
    TrpMemoView memo(nullptr);
    auto editor = EditorOver<TrpModalResultProperty>("Color", {&memo});
    ShowChoices(*editor);
    const std::uint32_t background = PixelColor(list->Color());
    // One picture of the whole client area is taken and then scanned, as the search below looks at
    // many pixels.
    const WindowShot shot = WindowShot::OfClientArea(list->Handle());
    ASSERT_GE(VisibleRows(), 4);
    // The list may have fewer choices than would fit, so both limits are needed.
    for (int row = 0; row < VisibleRows() && row < list->Items().Count(); ++row) {
        SCOPED_TRACE(list->Items().Item(row));
        const int top = RowTop(row);
        // Stays at -1 if the row is blank, which then fails the lower limit below.
        int firstInk = -1;
        // Inside the focus mark a focused list draws round its current row.
        for (int x = 1; x < list->ClientWidth() - 1 && firstInk < 0; ++x)
            for (int y = top + 1; y < top + rowHeight - 1 && firstInk < 0; ++y)
                if (shot(x, y) != background) firstInk = x;
        // The text at the row's left + RowHeight + 4, give or take the first glyph's bearing.
        EXPECT_GE(firstInk, rowHeight + 4);
        EXPECT_LE(firstInk, rowHeight + 7);
    }
}

struct PropertyEditorDialogs : ModalDialogFixture {};

// The colour dialog's hexadecimal editor cleared and `digits` typed, then OK.
std::vector<ModalStep> TypeHexColour(const char* digits) {
    // The cursor goes to the start of the field and six deletions clear its six digits, so the
    // typed ones do not mix with the colour shown on opening.
    std::vector<ModalStep> steps{FocusStep("Hex"), KeyStep(platform::VK_HOME)};
    for (int i = 0; i < 6; ++i) steps.push_back(KeyStep(platform::VK_DELETE));
    steps.push_back(TypeStep(digits));
    // Kept as the last step: the cancelling test replaces exactly this one with Escape.
    steps.push_back(KeyStep(platform::VK_RETURN));
    return steps;
}

TEST_F(PropertyEditorDialogs, TheColourDialogOpensAtTheValueAndOkSetsEveryObject) {
    TrpMemoView first(nullptr), second(nullptr);
    // The two objects start with different colours, so it shows which of them the dialog opens
    // with: the first.
    first.SetColor(clNavy);
    second.SetColor(clYellow);
    auto editor = EditorOver<TrpColorProperty>("Color", {&first, &second});
    TColor opened = clNone;
    // The answer is arranged before Edit, which runs the dialog and does not return until it is
    // closed. The swatch is read as the dialog opened, before the typing changes it.
    AnswerWith(TypeHexColour("ff0000"), [&](TCustomForm& dialog) {
        opened = dynamic_cast<TShape*>(dialog.FindComponent("Swatch"))->Brush()->Color();
    });
    EXPECT_TRUE(editor->Edit());
    EXPECT_EQ(opened, clNavy);
    // The digits are read with red first, so ff0000 is pure red, although a TColor keeps red in
    // its lowest byte.
    EXPECT_EQ(first.Color(), clRed);
    EXPECT_EQ(second.Color(), clRed);
    EXPECT_EQ(editor->ValueText(), "clRed");
}

TEST_F(PropertyEditorDialogs, ACancelledColourDialogChangesNothing) {
    TrpMemoView memo(nullptr);
    memo.SetColor(clNavy);
    auto editor = EditorOver<TrpColorProperty>("Color", {&memo});
    std::vector<ModalStep> steps = TypeHexColour("ff0000");
    // The same colour is typed as in the test above, so the untouched value is due to Escape and
    // not to a lack of input.
    steps.back() = KeyStep(platform::VK_ESCAPE);
    AnswerWith(steps);
    // Edit reports whether a choice was made, and on Cancel nothing is written to the object.
    EXPECT_FALSE(editor->Edit());
    EXPECT_EQ(memo.Color(), clNavy);
}

// The second family, 14 points, then OK or Cancel.
std::vector<ModalStep> PickFont(platform::UINT answer) {
    // Home and Down select the second family whatever was selected before. The size is cleared
    // from its end with four deletions, enough for a size of up to four characters.
    std::vector<ModalStep> steps{FocusStep("Faces"), KeyStep(platform::VK_HOME), KeyStep(platform::VK_DOWN),
                                 FocusStep("Size"), KeyStep(platform::VK_END)};
    for (int i = 0; i < 4; ++i) steps.push_back(KeyStep(platform::VK_BACK));
    steps.push_back(TypeStep("14"));
    steps.push_back(KeyStep(answer));
    return steps;
}

TEST_F(PropertyEditorDialogs, TheFontDialogOpensAtTheFirstFontAndOkSetsEveryObject) {
    // The second family is picked, so there must be one.
    ASSERT_GE(Screen->Fonts()->Count(), 2);
    TrpMemoView memo(nullptr);
    memo.Font()->SetName("Liberation Serif");
    memo.Font()->SetSize(10);
    // Turned on so that the end of the test can tell whether the memo got its font through its
    // setter, which turns it off.
    memo.SetParentFont(true);
    TPanel panel(nullptr);  // a control's font has no setter: it is assigned in place
    auto editor = EditorOver<TrpFontProperty>("Font", {&memo, &panel});
    std::string opened;
    AnswerWith(PickFont(platform::VK_RETURN), [&](TCustomForm& dialog) {
        auto* faces = dynamic_cast<TListBox*>(dialog.FindComponent("Faces"));
        opened = faces->Items().Item(faces->ItemIndex());
    });
    EXPECT_TRUE(editor->Edit());
    EXPECT_EQ(opened, "Liberation Serif");
    // Index 1 in the screen's font list is the family that Home and Down arrive at in the dialog.
    const std::string chosen = Screen->Fonts()->Strings(1);
    for (TFont* font : {memo.Font(), panel.Font()}) {
        EXPECT_EQ(font->Name(), chosen);
        EXPECT_EQ(font->Size(), 14);
    }
    EXPECT_FALSE(memo.ParentFont()) << "a font set through the setter is the memo's own";
}

TEST_F(PropertyEditorDialogs, ACancelledFontDialogChangesNothing) {
    TrpMemoView memo(nullptr);
    memo.Font()->SetName("Liberation Mono");
    memo.Font()->SetSize(9);
    // Still being on at the end shows that cancelling did not even write the old font back through
    // the setter.
    memo.SetParentFont(true);
    auto editor = EditorOver<TrpFontProperty>("Font", {&memo});
    AnswerWith(PickFont(platform::VK_ESCAPE));
    EXPECT_FALSE(editor->Edit());
    EXPECT_EQ(memo.Font()->Name(), "Liberation Mono");
    EXPECT_EQ(memo.Font()->Size(), 9);
    EXPECT_TRUE(memo.ParentFont());
}

}  // namespace
