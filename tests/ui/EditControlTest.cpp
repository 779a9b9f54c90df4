#include "ControlFixture.h"

#include "ui/controls/CustomEdit.h"
#include "ui/core/Exceptions.h"
#include "ui/graphics/FontTextHeight.h"

#include <functional>

namespace {

class TestClipboard : public TClipboardText {
public:
    std::string GetText() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    std::string text;
};

using EditControl = ControlFixture;

TEST_F(EditControl, TypingAndEditingKeysChangeTheTextAndTellOnChange) {
    auto* edit = Add<TEdit>(10, 10, 150);
    std::vector<std::string> seen;
    edit->OnChange = [&](TObject*) { seen.push_back(edit->Text()); };
    ShowForm();
    Focus(edit);
    Type("Ракета");
    EXPECT_EQ(edit->Text(), "Ракета");
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.back(), "Ракета");
    EXPECT_EQ(edit->SelStart(), 6);

    Key(platform::VK_BACK);
    EXPECT_EQ(edit->Text(), "Ракет");
    Key(platform::VK_HOME);
    KeyWith(platform::VK_SHIFT, platform::VK_RIGHT);
    EXPECT_EQ(edit->SelText(), "Р");
    Type("р");
    EXPECT_EQ(edit->Text(), "ракет");
    EXPECT_TRUE(edit->Modified);

    edit->SetText("из кода");  // a write from code tells too
    EXPECT_EQ(seen.back(), "из кода");
}

TEST_F(EditControl, OnKeyPressMayReplaceOrDropTheKey) {
    auto* edit = Add<TEdit>(10, 10);
    edit->OnKeyPress = [](TObject*, char32_t& key) {
        if (key == U'x') key = 0;
        if (key == U'7') key = U'5';
    };
    ShowForm();
    Focus(edit);
    Type("1x7");
    EXPECT_EQ(edit->Text(), "15");
}

TEST_F(EditControl, ReadOnlyMaxLengthAndClipboardKeys) {
    auto* edit = Add<TEdit>(10, 10);
    TestClipboard clipboard;
    edit->SetClipboard(&clipboard);
    edit->SetMaxLength(4);
    ShowForm();
    Focus(edit);
    Type("123456");
    EXPECT_EQ(edit->Text(), "1234");
    KeyWith(platform::VK_CONTROL, 'A');
    KeyWith(platform::VK_CONTROL, 'C');
    EXPECT_EQ(clipboard.text, "1234");
    Key(platform::VK_END);
    clipboard.text = "xyz";
    KeyWith(platform::VK_CONTROL, 'V');
    EXPECT_EQ(edit->Text(), "1234");  // no room
    edit->SetReadOnly(true);
    Key(platform::VK_BACK);
    Type("9");
    EXPECT_EQ(edit->Text(), "1234");
}

TEST_F(EditControl, AClickPlacesTheCaretBetweenCharacters) {
    auto* edit = Add<TEdit>(10, 10, 200);
    edit->SetText("WWWWWWWW");
    ShowForm();
    ClickAt(edit, 3, 10);  // before the first character
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelStart(), 0);
    ClickAt(edit, 190, 10);  // beyond the text: at its end
    EXPECT_EQ(edit->SelStart(), 8);
    EXPECT_EQ(edit->SelLength(), 0);
}

TEST_F(EditControl, MemoTakesEnterAndItsLinesAreAStringList) {
    auto* memo = Add<TMemo>(10, 10, 200, 100);
    ShowForm();
    Focus(memo);
    Type("один");
    Key(platform::VK_RETURN);
    Type("два");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->Lines()->Strings(1), "два");
    EXPECT_EQ(memo->Text(), "один\r\nдва");

    memo->Lines()->Clear();
    for (int i = 0; i < 50; ++i) memo->Lines()->Add("строка " + std::to_string(i));
    EXPECT_EQ(memo->Lines()->Count(), 50);
    memo->Lines()->Insert(1, "вставка");
    memo->Lines()->Delete(0);
    EXPECT_EQ(memo->Lines()->Strings(0), "вставка");
    EXPECT_EQ(memo->Lines()->Count(), 50);
    EXPECT_THROW(memo->Lines()->Strings(50), EStringListError);

    Key(platform::VK_END);  // keys move within the text; Ctrl+End scrolls to the last line
    KeyWith(platform::VK_CONTROL, platform::VK_END);
    EXPECT_GT(memo->TopLine(), 0);
}

TEST_F(EditControl, TabLeavesAMemoUnlessItAsksForTabs) {
    struct Case {
        bool wantReturns, wantTabs;
        bool tabStays;  // a tab typed in the memo, else the next edit focused
    } cases[] = {{true, false, false}, {false, false, false}, {true, true, true}, {false, true, true}};
    for (const Case& c : cases) {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 400, 300);
        auto* memo = Add<TMemo>(10, 10, 200, 100);
        auto* next = Add<TEdit>(10, 120);
        memo->WantReturns = c.wantReturns;
        memo->WantTabs = c.wantTabs;
        ShowForm();
        Focus(memo);
        Type("а");
        Key(platform::VK_TAB);
        EXPECT_EQ(memo->Focused(), c.tabStays) << c.wantReturns << c.wantTabs;
        EXPECT_EQ(next->Focused(), !c.tabStays) << c.wantReturns << c.wantTabs;
        EXPECT_EQ(memo->Text(), c.tabStays ? "а\t" : "а") << c.wantReturns << c.wantTabs;
        // Enter stays in a memo that wants it.
        Focus(memo);
        Key(platform::VK_RETURN);
        Type("б");
        EXPECT_EQ(memo->Lines()->Count(), c.wantReturns ? 2 : 1) << c.wantReturns << c.wantTabs;
    }
}

}  // namespace

#include "ui/controls/Label.h"

namespace {

TEST_F(EditControl, ALabelsAcceleratorFocusesItsControlAndAutoSizeFitsTheText) {
    auto* label = Add<TLabel>(10, 10);
    label->SetCaption("&Time:");
    int narrow = label->Width();
    label->SetCaption("&Time of the flight:");
    EXPECT_GT(label->Width(), narrow);
    auto* other = Add<TEdit>(10, 60);
    auto* edit = Add<TEdit>(100, 10);
    label->FocusControl = edit;
    ShowForm();
    Focus(other);
    KeyWith(platform::VK_MENU, 'T');
    EXPECT_TRUE(edit->Focused());
    Focus(other);
    KeyWith(platform::VK_MENU, 'X');  // no such accelerator
    EXPECT_TRUE(other->Focused());
}

}  // namespace

namespace {

// The caret is drawn in the field's text colour, so it shows on a dark
// field as the text does; nothing in the field is drawn in the system's
// window-text colour.
TEST_F(EditControl, TheCaretTakesTheFieldsTextColour) {
    auto* edit = Add<TEdit>(10, 10, 150);
    edit->SetColor(clNavy);
    edit->Font()->SetColor(clYellow);
    ShowForm();
    Focus(edit);
    int caret = 0, windowText = 0;
    for (int y = 0; y < edit->ClientHeight(); ++y)
        for (int x = 0; x < edit->ClientWidth(); ++x) {
            const std::uint32_t p = ClientPixel(edit, x, y);
            caret += p == PixelColor(clYellow) ? 1 : 0;
            windowText += p == PixelColor(clWindowText) ? 1 : 0;
        }
    EXPECT_GT(caret, 0);
    EXPECT_EQ(windowText, 0);
}

// With AutoSize an edit with a single border is one line of its font tall
// plus its frame: above and below, the border (a sunken edge of two pixels,
// a flat line of one) and a margin of two. Each step changes the edit on
// from the one before.
TEST_F(EditControl, AutoSizeFitsTheHeightToTheFontAndTheBorder) {
    constexpr int kGiven = 40;
    auto* edit = Add<TEdit>(10, 10, 120, kGiven);
    EXPECT_EQ(edit->Height(), kGiven);  // no window yet
    auto* memo = Add<TMemo>(10, 60, 120, kGiven);
    ShowForm();
    struct Step {
        const char* what;
        std::function<void()> change;
        int frame;  // 0: the height set in the step stays
    };
    const std::vector<Step> steps{
        {"its window made", [] {}, 8},
        {"a bigger font", [&] { edit->Font()->SetHeight(-24); }, 8},
        {"a flat border", [&] { edit->SetCtl3D(false); }, 6},
        {"a sunken border again", [&] { edit->SetCtl3D(true); }, 8},
        {"AutoSize off, then a smaller font",
         [&] {
             edit->SetAutoSize(false);
             edit->SetHeight(kGiven);
             edit->Font()->SetHeight(-11);
         },
         0},
        {"AutoSize on again", [&] { edit->SetAutoSize(true); }, 8},
        {"no border, then a bigger font",
         [&] {
             edit->SetBorderStyle(TBorderStyle::bsNone);
             edit->SetHeight(kGiven);
             edit->Font()->SetHeight(-24);
         },
         0},
        {"the border back", [&] { edit->SetBorderStyle(TBorderStyle::bsSingle); }, 8},
    };
    for (const Step& step : steps) {
        step.change();
        Pump();
        EXPECT_EQ(edit->Height(), step.frame ? FontTextHeight(*edit->Font()) + step.frame : kGiven) << step.what;
    }
    EXPECT_GT(FontTextHeight(*edit->Font()), FontTextHeight(*memo->Font()));
    EXPECT_FALSE(memo->AutoSize());
    EXPECT_EQ(memo->Height(), kGiven);
}

}  // namespace
