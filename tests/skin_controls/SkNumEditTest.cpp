// The number and currency edits: value, limits and the two texts, the key
// filter, leaving, pasting and setting a text that is no number (no error
// reaches the application), and the calculator drop-down.

#include "SkinnedEditFixture.h"

#include "skin/controls/buttons/SkSpeedButton.h"
#include "skin/controls/comboedit/SkEditButton.h"
#include "skin/controls/numedits/SkCalcForm.h"
#include "skin/controls/numedits/SkCurrencyEdit.h"
#include "skin/controls/panels/SkDragBar.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/effects/FadeTimers.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/core/Exceptions.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/regions/BitmapRegions.h"

#include "ui/controls/ClipboardText.h"
#include "ui/controls/SpeedButton.h"
#include "ui/forms/Application.h"
#include "ui/core/ScopeGuards.h"

#include "platform/window/Input.h"
#include "platform/window/MessageBeep.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowRegions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"

namespace {

class NumEditClipboard : public TClipboardText {
public:
    std::string GetText() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
    std::string text;
};

class SkNumEditTest : public SkinnedEditTest {
protected:
    TSkCurrencyEdit* Currency(double min, double max, int decimals) {
        auto* edit = Add<TSkCurrencyEdit>(20, 20, 100, 21);
        edit->SetMinValue(min);
        edit->SetMaxValue(max);
        edit->SetDecimalPlaces(decimals);
        return edit;
    }

    // Drops the edit's calculator as a click on its button does.
    TSkCalcForm* DropCalculator(TSkCurrencyEdit* edit) {
        edit->ClickButton();
        Settle();
        return edit->Calculator();
    }
};

}  // namespace

// The value as a whole number is cut toward zero; a value no 64-bit
// integer holds is an error, not some other number.
TEST_F(SkNumEditTest, TheValueAsAnIntegerIsCutTowardZeroOrRefused) {
    const struct {
        double value;
        bool fits;
        std::int64_t integer;
    } cases[] = {
        {1234.9, true, 1234}, {-7.8, true, -7}, {0.4, true, 0}, {9.0e15, true, 9000000000000000},
        {1.0e30, false, 0},   {-1.0e30, false, 0},
    };
    TSkCurrencyEdit* edit = Currency(0, 0, 2);
    for (const auto& c : cases) {
        edit->SetValue(c.value);
        if (c.fits)
            EXPECT_EQ(edit->ValueAsInteger(), c.integer) << c.value;
        else
            EXPECT_THROW(edit->ValueAsInteger(), EConvertError) << c.value;
    }
}

TEST_F(SkNumEditTest, ValueClampAndTheTwoTexts) {
    const struct {
        double min, max;
        int decimals;
        double set, value;
        const char* editText;
        const char* display;
    } cases[] = {
        {0, 255, 0, 300, 255, "255", "255"},
        {0, 255, 0, -4, 0, "0", "0"},
        {5, 0, 2, 3, 5, "5", "5,00"},       // only the lower limit
        {5, 0, 2, 1000, 1000, "1000", "1000,00"},
        {0, -5, 2, -2, -5, "-5", "-5,00"},  // only the upper limit
        {0, 0, 2, 12.345, 12.35, "12,35", "12,35"},  // the value reads its text
    };
    for (const auto& c : cases) {
        TSkCurrencyEdit* edit = Currency(c.min, c.max, c.decimals);
        edit->SetDisplayFormat(c.decimals == 0 ? "0" : "0.00");
        edit->SetValue(c.set);
        EXPECT_DOUBLE_EQ(edit->Value(), c.value) << c.set;
        EXPECT_EQ(edit->EditText(), c.editText) << c.set;
        EXPECT_EQ(edit->DisplayText(), c.display) << c.set;
        delete edit;
    }
}

TEST_F(SkNumEditTest, EditedPlainShownFormattedWithoutFocus) {
    TSkCurrencyEdit* edit = Currency(0, 0, 2);
    auto* other = Add<TSkCurrencyEdit>(20, 60, 100, 21);
    edit->SetDisplayFormat("0.00 'р.'");
    edit->SetValue(1234.5);
    ShowForm();
    Focus(other);
    EXPECT_EQ(edit->DisplayText(), "1234,50 р.");
    Focus(edit);
    EXPECT_TRUE(edit->Editing());
    EXPECT_EQ(edit->DisplayText(), "1234,5");
}

TEST_F(SkNumEditTest, TypedKeysKeepTheTextANumber) {
    TSkCurrencyEdit* edit = Currency(0, 100, 2);
    ShowForm();
    Focus(edit);
    edit->SelectAll();
    const struct {
        const char* typed;
        const char* editText;
        unsigned beeps;
    } steps[] = {
        {"12", "12", 0}, {".", "12,", 0},  // a point is the decimal comma
        {"34", "12,34", 0}, {"5", "12,34", 1},  // a third decimal
        {"x", "12,34", 1},
    };
    for (const auto& s : steps) {
        const unsigned before = Beeps();
        Type(s.typed);
        EXPECT_EQ(edit->EditText(), s.editText) << s.typed;
        EXPECT_EQ(Beeps() - before, s.beeps) << s.typed;
    }
    edit->SetSelStart(0);
    edit->SetSelLength(0);
    const unsigned before = Beeps();
    Type("-");  // no negatives within 0..100
    EXPECT_EQ(edit->EditText(), "12,34");
    EXPECT_EQ(Beeps() - before, 1u);
}

// Of the control keys only ^C, ^V and Backspace pass unchecked; the others
// are typed keys like any, and none makes a number.
TEST_F(SkNumEditTest, ControlKeysOtherThanCopyPasteAndBackspaceAreRefused) {
    TSkCurrencyEdit* edit = Currency(0, 100, 2);
    edit->SetValue(12);
    ShowForm();
    Focus(edit);
    edit->SelectAll();
    const struct {
        const char* what;
        const char* typed;
        const char* editText;
        unsigned beeps;
    } steps[] = {
        {"^X", "\x18", "12", 1}, {"^Z", "\x1A", "12", 1}, {"^A", "\x01", "12", 1},
        {"^C", "\x03", "12", 0}, {"Backspace", "\b", "", 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        const unsigned before = Beeps();
        Type(s.typed);
        EXPECT_EQ(edit->EditText(), s.editText);
        EXPECT_EQ(Beeps() - before, s.beeps);
    }
}

TEST_F(SkNumEditTest, EscapeRestoresTheTextWithoutABeep) {
    TSkCurrencyEdit* edit = Currency(0, 0, 2);
    edit->SetValue(7);
    ShowForm();
    Focus(edit);
    edit->SelectAll();
    Type("55");
    const unsigned before = Beeps();
    Key(platform::VK_ESCAPE);
    EXPECT_EQ(edit->EditText(), "7");
    EXPECT_EQ(Beeps(), before);
}

// A text that is no number: setting it raises the conversion error and
// keeps the value; pasting it beeps and puts the old text back; leaving
// with it keeps the focus, selects it and raises the error on.
TEST_F(SkNumEditTest, ANonNumberIsRefusedSetOrPastedOrLeftWith) {
    TSkCurrencyEdit* edit = Currency(0, 0, 2);
    auto* other = Add<TSkCurrencyEdit>(20, 60, 100, 21);
    edit->SetValue(3);
    ShowForm();

    // Setting: the caller is told.
    EXPECT_THROW(edit->SetText("abc"), EConvertError);
    EXPECT_EQ(edit->EditText(), "3");
    EXPECT_DOUBLE_EQ(edit->Value(), 3);
    edit->SetText("4.5");
    EXPECT_DOUBLE_EQ(edit->Value(), 4.5);

    // Pasting: the text before comes back.
    NumEditClipboard clipboard;
    clipboard.text = "x1";
    edit->SetClipboard(&clipboard);
    Focus(edit);
    edit->SelectAll();
    unsigned before = Beeps();
    edit->Perform(platform::WM_PASTE, 0, 0);
    EXPECT_EQ(edit->EditText(), "4,5");
    EXPECT_EQ(Beeps() - before, 1u);
    edit->SetClipboard(nullptr);

    // Leaving by Tab with a text written past the filter: the error goes on
    // to the application, which shows it; the focus stays, the text selected.
    edit->TControl::SetText("1,2,3");
    Key(platform::VK_TAB);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), "«1,2,3» — не число");
    messages.clear();
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelLength(), static_cast<int>(edit->Text().size()));
    edit->SelectAll();
    Type("8");
    Focus(other);
    EXPECT_TRUE(other->Focused());
    EXPECT_DOUBLE_EQ(edit->Value(), 8);
}

TEST_F(SkNumEditTest, TheCalculatorHandsItsResultToTheEdit) {
    TSkCurrencyEdit* edit = Currency(0, 0, 0);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    ShowForm();
    TSkCalcForm* calc = DropCalculator(edit);
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(calc->Visible());
    EXPECT_EQ(calc->Width(), edit->DropDownWidth);
    EXPECT_EQ(calc->Height(), edit->DropDownHeight);
    EXPECT_FALSE(calc->skDragBar1->Visible());
    // The reciprocal key reads "1/x".
    auto* reciprocal = calc->KeyButton(TSkCalcForm::ReciprocalCaption);
    ASSERT_NE(reciprocal, nullptr);
    EXPECT_EQ(calc->KeyButton("1/%"), nullptr);
    for (char32_t key : std::u32string(U"7+8=")) calc->Calculator().Key(key);
    EXPECT_DOUBLE_EQ(edit->Value(), 15);
    EXPECT_EQ(edit->EditText(), "15");
    EXPECT_GT(changes, 0);
    EXPECT_FALSE(calc->Visible());

    DropCalculator(edit);
    EXPECT_EQ(calc->Calculator().CalcText(), "15");  // the calculator starts from the edit's value
    calc->Calculator().Key(U'4');
    reciprocal->Click();
    EXPECT_EQ(calc->Calculator().CalcText(), "0,25");
}

TEST_F(SkNumEditTest, TheCalculatorsKeysAreTheSkinsSmallSpeedButtons) {
    TSkCurrencyEdit* edit = Currency(0, 0, 0);
    ShowForm();
    TSkCalcForm* calc = DropCalculator(edit);
    ASSERT_NE(calc, nullptr);
    int keys = 0;
    for (int i = 0; i < calc->FMainPanel->ControlCount(); ++i) {
        TControl* child = calc->FMainPanel->Controls(i);
        if (!dynamic_cast<TSpeedButton*>(child)) continue;
        ++keys;
        auto* key = dynamic_cast<TSkSpeedButton*>(child);
        ASSERT_NE(key, nullptr) << "a plain key: " << child->Caption();
        EXPECT_EQ(key->SkinData()->SkinSection(), "SPEEDBUTTON_SMALL") << key->Caption();
        EXPECT_TRUE(key->SkinData()->HasSkin()) << key->Caption();
    }
    EXPECT_EQ(keys, 26);
    // A key still works through its click.
    calc->KeyButton("9")->Click();
    EXPECT_EQ(calc->Calculator().CalcText(), "9");
}

TEST_F(SkNumEditTest, TheCalculatorsDragBarHasItsMinimizeAndCloseButtons) {
    TSkCalcForm calc(nullptr);
    ASSERT_NE(calc.skToolButton3, nullptr);
    ASSERT_NE(calc.skToolButton1, nullptr);
    EXPECT_EQ(calc.skToolButton3->Caption(), "_");
    EXPECT_EQ(calc.skToolButton1->Caption(), "X");
    for (TSkSpeedButton* tool : {calc.skToolButton3, calc.skToolButton1}) {
        EXPECT_EQ(tool->Parent(), calc.skDragBar1);
        EXPECT_EQ(tool->SkinData()->SkinSection(), "TOOLBUTTON");
    }
    calc.Show();
    Settle();
    ASSERT_TRUE(calc.Visible());
    calc.skToolButton1->Click();
    Settle();
    EXPECT_FALSE(calc.Visible());
}

TEST_F(SkNumEditTest, FadingWaitsWhileTheCalculatorDropsDownAndSkinCommandsReachItsKeys) {
    TSkCurrencyEdit* edit = Currency(0, 0, 0);
    ShowForm();
    TSkCalcForm* calc = DropCalculator(edit);
    ASSERT_NE(calc, nullptr);
    calc->Close();
    Settle();
    bool suspendedWhileShowing = false;
    auto show = calc->OnShow;
    calc->OnShow = [&](TObject* sender) {
        suspendedWhileShowing = FadingSuspended;
        show(sender);
    };
    DropCalculator(edit);
    EXPECT_TRUE(suspendedWhileShowing);
    EXPECT_FALSE(FadingSuspended);

    // A refresh of the edit's skin reaches the calculator's keys.
    TSkSpeedButton* key = calc->KeyButton("5");
    ASSERT_NE(key, nullptr);
    std::vector<std::uint16_t> seen;
    auto inner = key->WindowProc;
    key->WindowProc = [&seen, inner](TMessage& m) {
        if (m.Msg == SkinCommandMsg) seen.push_back(SkinCommandIn(m));
        inner(m);
    };
    SendSkinCommandToWnd(edit->Handle(), ScRefresh, reinterpret_cast<platform::LPARAM>(&manager));
    key->WindowProc = inner;
    EXPECT_NE(std::find(seen.begin(), seen.end(), ScRefresh), seen.end());
}

// The calculator keeps the focus with the edit, so losing the focus does not
// close it; the form's focus moving to another control, or a cancel from any
// other control, does.
TEST_F(SkNumEditTest, TheCalculatorClosesWhenTheFocusMovesOnOrAnotherControlCancels) {
    TSkCurrencyEdit* edit = Currency(0, 0, 0);
    auto* other = Add<TSkCurrencyEdit>(20, 60, 100, 21);
    ShowForm();
    Focus(edit);
    TSkCalcForm* calc = DropCalculator(edit);
    ASSERT_NE(calc, nullptr);
    ASSERT_TRUE(calc->Visible());
    Focus(other);
    EXPECT_FALSE(calc->Visible());

    Focus(edit);
    DropCalculator(edit);
    ASSERT_TRUE(calc->Visible());
    // A cancel from the edit itself, its button or the calculator's own keys leaves it open.
    for (TControl* sender : {static_cast<TControl*>(edit), static_cast<TControl*>(edit->EditButton()),
                             static_cast<TControl*>(calc->KeyButton("5"))}) {
        edit->Perform(CM_CANCELMODE, 0, reinterpret_cast<platform::LPARAM>(sender));
        EXPECT_TRUE(calc->Visible()) << sender->ClassName();
    }
    edit->Perform(CM_CANCELMODE, 0, reinterpret_cast<platform::LPARAM>(other));
    Settle();
    EXPECT_FALSE(calc->Visible());
}

// Under a skin the calculator's panels leave their frames to the skin and
// the window takes the shape of its main panel's border: the transparent
// corners of the mask are cut away. Without a skin the panels are framed.
TEST_F(SkNumEditTest, TheSkinnedCalculatorIsShapedByItsPanelsBorderAndItsPanelsLoseTheirFrames) {
    TSkCurrencyEdit* edit = Currency(0, 0, 0);
    ShowForm();
    TSkCalcForm* calc = DropCalculator(edit);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->FMainPanel->BorderStyle(), TBorderStyle::bsNone);
    EXPECT_EQ(calc->FDisplayPanel->BorderStyle(), TBorderStyle::bsNone);
    const TSkinContent& skin = manager.Skin();
    const int maskIndex = calc->FMainPanel->SkinData()->BorderMaskIndex;
    ASSERT_TRUE(skin.MaskIndexValid(maskIndex));
    TAOR corners;
    AddCornerRegionRects(corners, calc->Width(), skin.Masks[static_cast<std::size_t>(maskIndex)], false, 0);
    AddCornerRegionRects(corners, calc->Width(), skin.Masks[static_cast<std::size_t>(maskIndex)], true,
                         calc->Height() - skin.MaskBottomWidth(maskIndex));
    ASSERT_FALSE(corners.empty()) << "the panel's mask has no transparent corner";
    const platform::HRGN shape = platform::CreateRectRgn(0, 0, 0, 0);
    ScopeExit freeShape([shape] { platform::DeleteObject(shape); });
    ASSERT_NE(platform::GetWindowRgn(calc->Handle(), shape), platform::ERROR) << "no shape";
    for (const TRect& run : corners)
        EXPECT_FALSE(platform::PtInRegion(shape, run.Left, run.Top)) << run.Left << "," << run.Top;
    EXPECT_TRUE(platform::PtInRegion(shape, calc->Width() / 2, calc->Height() / 2));
    calc->Close();
    Settle();

    manager.SetActive(false);
    Settle();
    DropCalculator(edit);
    EXPECT_EQ(calc->FMainPanel->BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_EQ(calc->FDisplayPanel->BorderStyle(), TBorderStyle::bsSingle);
}

// The mouse coming onto a skinned number edit makes it the hot window and
// repaints its frame from a rebuilt picture, whatever states its section has.
TEST_F(SkNumEditTest, TheMouseComingOnRepaintsTheFrameFromANewPicture) {
    TSkCurrencyEdit* edit = Currency(0, 0, 0);
    auto* other = Currency(0, 0, 0);
    other->SetTop(60);
    ShowForm();
    Focus(other);
    int framePaints = 0;
    auto inner = edit->WindowProc;
    edit->WindowProc = [&framePaints, inner](TMessage& m) {
        if (m.Msg == platform::WM_NCPAINT) ++framePaints;
        inner(m);
    };
    ScopeExit restore([&] { edit->WindowProc = inner; });
    edit->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(edit->SkinData()->MouseInside);
    EXPECT_EQ(manager.HotWindow(), edit->Handle());
    EXPECT_GE(framePaints, 1);
    EXPECT_FALSE(edit->SkinData()->BgDirty) << "the frame was painted from the old picture";
}

// Read back, the edit's text leaves out the mask's blanks ('?') and line
// breaks, so its value is the number they break up.
TEST_F(SkNumEditTest, TheTextReadsWithoutMaskBlanksAndLineBreaks) {
    TSkCurrencyEdit* edit = Currency(0, 1000, 0);
    ShowForm();
    const struct {
        const char* shown;
        const char* text;
        double value;
    } cases[] = {{"1?2\r\n", "12", 12}, {"\n3?4?", "34", 34}, {"56", "56", 56}, {"??", "", 0}};
    for (const auto& c : cases) {
        edit->SetEditText(c.shown);
        EXPECT_EQ(edit->Text(), c.text) << c.text;
        EXPECT_EQ(edit->Value(), c.value) << c.text;
    }
}
