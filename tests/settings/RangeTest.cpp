// Ranges carried in spin-edit hints: parsing, the tolerant checks, the arrow
// steps that may pass an end by one increment, typed values with their red
// balloon, hover hints, and the balloon component under them.

#include "settings/ranges/ErrorBalloon.h"
#include "settings/ranges/MinMaxHint.h"
#include "settings/ranges/RangeSteps.h"
#include "settings/ranges/SettingsBalloons.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "skin/forms/hints/PngHintWindow.h"
#include "skin/forms/hints/SkAlphaHints.h"
#include "ui/forms/HintWindow.h"
#include "ui/forms/Timer.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

#include <memory>

// Each row gives the whole result expected of ParseMinMaxHint. A rejected hint returns zeros and
// empty texts, even where one end could be read, as in "5/". In the row "0,123/1,006" the numbers
// are rounded to 0.12 and 1.01, while the texts keep the digits as written, because balloons quote
// the texts and comparisons use the numbers.
TEST(MinMaxHint, ParsesCommaRangesOnly) {
    const struct {
        const char* hint;
        bool ok;
        double min, max;
        const char* minText;
        const char* maxText;
    } cases[] = {
        {"0,5/9,9", true, 0.5, 9.9, "0,5", "9,9"},
        {"5/99", true, 5, 99, "5", "99"},
        {"0,01/0,99", true, 0.01, 0.99, "0,01", "0,99"},
        {"100/999", true, 100, 999, "100", "999"},
        {"0,123/1,006", true, 0.12, 1.01, "0,123", "1,006"},  // two decimals
        {"0.5/9.9", false, 0, 0, "", ""},                    // a point is not this program's separator
        {"", false, 0, 0, "", ""},
        {"5", false, 0, 0, "", ""},                          // no slash: no maximum
        {"5/", false, 0, 0, "", ""},
        {"/5", false, 0, 0, "", ""},
        {"1/2/3", false, 0, 0, "", ""},                      // the maximum is "2/3"
        {"a/5", false, 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        TMinMax range = ParseMinMaxHint(c.hint);
        EXPECT_EQ(range.Ok, c.ok) << c.hint;
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so a parsed and rounded 0.12 need
        // not match the literal bit for bit.
        EXPECT_DOUBLE_EQ(range.Min, c.min) << c.hint;
        EXPECT_DOUBLE_EQ(range.Max, c.max) << c.hint;
        EXPECT_EQ(range.MinText, c.minText) << c.hint;
        EXPECT_EQ(range.MaxText, c.maxText) << c.hint;
    }
}

TEST(MinMaxHint, ComparisonsAllowAHundredth) {
    EXPECT_TRUE(TolerantEqual(3.0, 3.01));
    EXPECT_FALSE(TolerantEqual(3.0, 3.02));
    EXPECT_FALSE(TolerantLess(2.995, 3.0));
    EXPECT_TRUE(TolerantLess(2.98, 3.0));
    EXPECT_FALSE(TolerantGreater(3.005, 3.0));
    EXPECT_TRUE(TolerantGreater(3.02, 3.0));

    TSkDecimalSpinEdit edit(nullptr);
    edit.SetHint("0,5/9,9");
    const struct {
        double value;
        bool in;
    } cases[] = {{0.49, true}, {0.48, false}, {9.91, true}, {9.92, false}, {5, true}};
    for (const auto& c : cases) {
        edit.SetValue(c.value);
        EXPECT_EQ(IsInHintRange(edit), c.in) << c.value;
    }
    // A hint that does not parse puts every value out of range here, even 5, which lies between
    // the two written ends. A caller that wants to leave such an edit alone has to look at the
    // parse result, not just at this answer.
    edit.SetHint("0.5/9.9");
    edit.SetValue(5);
    EXPECT_FALSE(IsInHintRange(edit));
}

namespace {

// Each test gets its own shown TForm14, so colours, hints and balloons left by one test do not
// reach the next.
class RangeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        // Set before the form is made, so a message box raised while it is built is answered at
        // once too, instead of waiting for a user.
        Application->SetMessageBoxFunction([](const std::string&, const std::string&, unsigned) { return 1; });
        form = std::make_unique<TForm14>(nullptr);
        // The status balloon test computes its positions from this width and height, so the
        // numbers have to change together.
        form->SetBounds(100, 100, 845, 674);
        form->Show();
        platform::testing::PumpMessages();
    }
    // The form goes first, then the messages it left are handled while boxes are still answered
    // automatically. Only after that is the box function taken away.
    void TearDown() override {
        form.reset();
        platform::testing::PumpMessages();
        Application->SetMessageBoxFunction(nullptr);
    }
    // The tests use the returned pointer unchecked, so the name has to be one the form has.
    TSkDecimalSpinEdit* Edit(const char* name) { return form->SpinEdit(name); }
    TSkAlphaHints& Hints() { return *form->skAlphaHints1(); }
    // Puts a value in as a user types it: the text, then the key release.
    void TypeValue(TSkDecimalSpinEdit* edit, const std::string& text) {
        // The text has to be in place before the handler runs, because the key release is what
        // starts the range check. Setting the text is not relied on to check anything.
        edit->SetText(text);
        platform::WORD key = '0';
        edit->OnKeyUp(edit, key, {});
    }
    std::unique_ptr<TForm14> form;
};

}  // namespace

// Two steps are taken from each start. From 9.8 with a maximum of 9.9 the first step lands on the
// end and stays unmarked, and the second goes one increment past it to 10.0 and is marked. From 99
// with a maximum of 99 the first step gives 100 and the second stays there. A start outside the
// range first jumps to the nearest end and then steps normally, as 1 to 5 to 6.
TEST_F(RangeTest, ArrowsPassAnEndByOneIncrementAndNoFurther) {
    const struct {
        const char* name;
        const char* hint;
        double start;
        bool up;
        double first, second;
    } cases[] = {
        {"skDecimalSpinEdit14", "5/99", 99, true, 100, 100},
        {"skDecimalSpinEdit13", "0,1/2,0", 0.1, false, 0.0, 0.0},
        {"skDecimalSpinEdit12", "0,5/9,9", 9.8, true, 9.9, 10.0},
        {"skDecimalSpinEdit14", "5/99", 1, true, 5, 6},         // lifted to the minimum
        {"skDecimalSpinEdit14", "5/99", 150, false, 99, 98},    // lowered to the maximum
    };
    for (const auto& c : cases) {
        TSkDecimalSpinEdit* edit = Edit(c.name);
        edit->SetEnabled(true);
        edit->SetHint(c.hint);
        edit->SetValue(c.start);
        // An earlier row can leave the same edit red, as the first row does by ending on 100, so
        // the colour is reset before this row's steps.
        edit->SetColor(NormalEditColor);
        const double values[] = {c.first, c.second};
        for (double expected : values) {
            c.up ? edit->StepUp() : edit->StepDown();
            // Steps add increments in floating point, where 9.8 plus 0.1 need not be exactly 9.9.
            EXPECT_NEAR(edit->Value(), expected, 1e-9) << c.name << " " << c.start;
            // A plain comparison without the hundredth is enough here, because each expected value
            // is either within the range or a whole increment of 0.1 or 1 past its end.
            const bool outside = expected > ParseMinMaxHint(c.hint).Max || expected < ParseMinMaxHint(c.hint).Min;
            EXPECT_EQ(edit->Color(), outside ? RangeMarkColor : NormalEditColor) << c.name << " " << expected;
        }
    }
}

// The mark after an arrow compares with the windows' hundredth of tolerance:
// sums of increments that miss an end by a rounding error are in range.
TEST_F(RangeTest, TheArrowsMarkAllowsAHundredthPastAnEnd) {
    // The first value is the next double above 2.0, and the fourth lies just under 0.1. Each end
    // gets a rounding error, an overshoot of 0.009 and a clear miss of 0.02.
    const struct {
        double value;
        bool marked;
    } cases[] = {{2.0000000000000004, false}, {2.009, false}, {2.02, true},
                 {0.09999999999999998, false}, {0.091, false}, {0.08, true}};
    TSkDecimalSpinEdit* edit = Edit("skDecimalSpinEdit13");
    // The test uses the form's own hint, and its values mean something only for this range, so it
    // stops here if the hint differs.
    ASSERT_EQ(edit->Hint(), "0,1/2,0");
    for (const auto& c : cases) {
        edit->SetValue(c.value);
        // MarkRange has to clear a mark as well as set one: the row after 2.02 is in range and
        // starts with a red edit.
        MarkRange(*edit, form->Balloons());
        EXPECT_EQ(edit->Color(), c.marked ? RangeMarkColor : NormalEditColor) << c.value;
    }
}

// A typed value, the arrows' mark and the full check read one range the
// same way: a hundredth past an end is in range for all three.
TEST_F(RangeTest, TypedValuesArrowsAndTheFullCheckAgreeOnTheHundredth) {
    // The maximum is 2.0, so "2,01" is one hundredth past it and in, while "2,02" is out. The same
    // holds at 0.1 with "0,09" and "0,08".
    const struct {
        const char* typed;
        bool in;
    } cases[] = {{"2,005", true}, {"2,01", true}, {"2,02", false}, {"0,09", true},
                 {"0,095", true}, {"0,08", false}, {"1,5", true}, {"0,1", true}};
    TSkDecimalSpinEdit* edit = Edit("skDecimalSpinEdit13");
    ASSERT_EQ(edit->Hint(), "0,1/2,0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeValue(edit, c.typed);
        EXPECT_EQ(edit->Color(), c.in ? NormalEditColor : RangeMarkColor) << "typed";
        EXPECT_EQ(Hints().HintShown(), !c.in) << "the balloon";
        // Typing has already coloured the edit. Going back to normal makes sure that a red seen
        // next comes from MarkRange.
        edit->SetColor(NormalEditColor);
        MarkRange(*edit, form->Balloons());
        EXPECT_EQ(edit->Color(), c.in ? NormalEditColor : RangeMarkColor) << "arrows";
        EXPECT_EQ(IsInHintRange(*edit), c.in) << "full check";
        // A balloon left up would make HintShown true for the next row, whatever that row typed.
        Hints().HideHint();
    }
}

// The hint uses points, so it gives no range. Although 500 and 700 lie beyond the written 99,
// neither arrows nor typing pull the value back, colour the edit or show a balloon.
TEST_F(RangeTest, AnEditWhoseHintIsNoRangeIsLeftAlone) {
    TSkDecimalSpinEdit* edit = Edit("skDecimalSpinEdit14");
    edit->SetEnabled(true);
    edit->SetHint("5.0/99.0");
    edit->SetValue(500);
    edit->StepUp();
    edit->StepDown();
    TypeValue(edit, "700");
    EXPECT_DOUBLE_EQ(edit->Value(), 700);
    EXPECT_EQ(edit->Color(), NormalEditColor);
    EXPECT_FALSE(Hints().HintShown());
}

// Types a good value, a bad one and a good one again, so both the appearance of the mark and
// balloon and their removal by a later valid entry are checked.
TEST_F(RangeTest, ATypedValueOutOfRangeTurnsRedWithABalloonBesideTheEdit) {
    TSkDecimalSpinEdit* edit = Edit("skDecimalSpinEdit11");
    ASSERT_EQ(edit->Hint(), "0,01/0,99");
    TypeValue(edit, "0,5");
    EXPECT_EQ(edit->Color(), NormalEditColor);
    EXPECT_FALSE(Hints().HintShown());

    TypeValue(edit, "1,1");
    EXPECT_EQ(edit->Color(), RangeMarkColor);
    ASSERT_TRUE(Hints().HintShown());
    // The ends are quoted in the hint's own spelling, with its commas.
    EXPECT_EQ(Hints().ShownText(), "*Введено не допустимое значение\rДопустимый диапазон от 0,01 до 0,99");
    // Left and Top are relative to the parent, so the parent converts them to the screen
    // coordinates in which ShownAt is given. The balloon is placed 120 left of that corner and 20
    // below it.
    const TPoint corner = edit->Parent()->ClientToScreen({edit->Left(), edit->Top()});
    EXPECT_EQ(Hints().ShownAt().X, corner.X - 120);
    EXPECT_EQ(Hints().ShownAt().Y, corner.Y + 20);
    // Red applies to this balloon's window alone. The component's own template name is Blue again
    // afterwards, so later hints are not shown in red.
    EXPECT_EQ(Hints().ShownWindow()->ShownTemplate().Name, "Red");
    EXPECT_EQ(Hints().TemplateName(), "Blue");
    // The edit's hover hint is switched off while its balloon is up, and hiding the balloon has to
    // switch it on again.
    EXPECT_FALSE(edit->ShowHint());

    TypeValue(edit, "0,5");
    EXPECT_EQ(edit->Color(), NormalEditColor);
    EXPECT_FALSE(Hints().HintShown());
}

// There is one balloon and one timer for the whole form, and the component remembers which
// control's hint it switched off. Both ways of ending a balloon, replacement and time-out, have to
// restore that control.
TEST_F(RangeTest, TheBalloonTimerHidesTheBalloonAndGivesTheHintBack) {
    TSkDecimalSpinEdit* edit = Edit("skDecimalSpinEdit11");
    TSkDecimalSpinEdit* other = Edit("skDecimalSpinEdit3");
    ShowErrorBalloon(edit, 10, 20, "первое");
    EXPECT_TRUE(form->Timer1()->Enabled());
    EXPECT_EQ(form->Timer1()->Interval(), kErrorBalloonMs);
    EXPECT_EQ(Hints().ShownText(), "*первое");
    EXPECT_FALSE(edit->ShowHint());
    // Another control's balloon takes over: the first control gets its hint back.
    ShowErrorBalloon(other, 30, 40, "второе");
    EXPECT_TRUE(edit->ShowHint());
    EXPECT_FALSE(other->ShowHint());
    EXPECT_EQ(Hints().ShownText(), "*второе");
    EXPECT_EQ(Hints().ShownAt().X, 30);
    // Calling the handler directly ends the balloon without waiting kErrorBalloonMs.
    form->Timer1()->OnTimer(form->Timer1());
    EXPECT_FALSE(Hints().HintShown());
    EXPECT_FALSE(form->Timer1()->Enabled());
    EXPECT_TRUE(other->ShowHint());
}

// The component keeps a pointer to the balloon's control. It has to drop it when the control is
// freed, or the timer would switch the hint back on in a deleted object.
TEST_F(RangeTest, ABalloonControlFreedFirstIsForgotten) {
    auto* edit = new TSkDecimalSpinEdit(form.get());
    ShowErrorBalloon(edit, 0, 0, "текст");
    EXPECT_EQ(form->Balloons().BalloonControl(), edit);
    delete edit;
    EXPECT_EQ(form->Balloons().BalloonControl(), nullptr);
    // With no control left to restore, the timer still has to take the balloon down.
    form->Timer1()->OnTimer(form->Timer1());
    EXPECT_FALSE(Hints().HintShown());
}

TEST_F(RangeTest, StatusBalloonsStandInTheMiddleWithTheirTemplate) {
    form->ShowStatusBalloon(true, "Готово");
    EXPECT_EQ(Hints().ShownText(), "Готово");
    // Integer halves of the size are used: with the form at 100, 100 this gives 422 + 100 - 100 =
    // 422 across and 337 + 100 - 20 = 417 down.
    EXPECT_EQ(Hints().ShownAt().X, 845 / 2 + form->Left() - 100);
    EXPECT_EQ(Hints().ShownAt().Y, 674 / 2 + form->Top() - 20);
    EXPECT_EQ(form->Timer1()->Interval(), kStatusBalloonMs);
    EXPECT_TRUE(form->Timer1()->Enabled());
    EXPECT_EQ(Hints().TemplateName(), "Blue");
    form->ShowStatusBalloon(false, "*Ошибка");
    EXPECT_EQ(Hints().ShownText(), "*Ошибка") << "a balloon at a point keeps its text whole";
}

// RangeHoverHint edits the text and canShow in place. Over a spin edit a range becomes a sentence
// and a text between stars loses them. Otherwise canShow turns false and the text stays untouched,
// as for a button, a null control, an empty hint or a range written with points.
TEST_F(RangeTest, HoverHintsShowTheRangeOverSpinEditsOnly) {
    TSkDecimalSpinEdit* edit = Edit("skDecimalSpinEdit12");
    const struct {
        TControl* control;
        const char* hint;
        bool shown;
        const char* text;
    } cases[] = {
        {edit, "0,5/9,9", true, "Допустимое значение от 0,5 до 9,9"},
        {edit, "*Ошибка*", true, "Ошибка"},
        {edit, "0.5/9.9", false, "0.5/9.9"},
        {edit, "", false, ""},
        {form->btnReadSett, "0,5/9,9", false, "0,5/9,9"},
        {nullptr, "*текст", false, "*текст"},
    };
    for (const auto& c : cases) {
        std::string text = c.hint;
        // Starts true, so a false afterwards was set by the function.
        bool canShow = true;
        THintInfo info;
        info.HintControl = c.control;
        RangeHoverHint(text, canShow, info);
        EXPECT_EQ(canShow, c.shown) << c.hint;
        EXPECT_EQ(text, c.text) << c.hint;
        if (c.shown) {
            EXPECT_EQ(info.HintColor, BalloonTextColor);
        }
    }
}

// Making the form is enough to install the application's hover handler. The test calls that
// handler as the application would, and the raw range "5/99" comes back as a sentence.
TEST_F(RangeTest, TheHintComponentDecidesTheApplicationsHoverHints) {
    ASSERT_TRUE(Application->OnShowHint);
    EXPECT_EQ(Application->HintHidePause, 3000);
    std::string text = "5/99";
    bool canShow = true;
    THintInfo info;
    info.HintControl = Edit("skDecimalSpinEdit14");
    Application->OnShowHint(text, canShow, info);
    EXPECT_TRUE(canShow);
    EXPECT_EQ(text, "Допустимое значение от 5 до 99");
    EXPECT_EQ(ActiveHints(), &Hints()) << "hover hints come in its alpha hint window";
}

// The program makes its balloons at start and the single-stage window, made
// later, borrows them: its status balloons stand in its own middle, and once
// it goes the balloons decide hover hints without its rules.
TEST(ProgramBalloons, TheSingleStageWindowBorrowsThemAndTheyOutliveIt) {
    platform::testing::UseHeadlessDisplay();
    // Shared returns balloons that already exist, so none may be left over from an earlier test.
    ASSERT_EQ(TSettingsBalloons::Active(), nullptr);
    // Made with a null owner, the balloons belong to this pointer. It is declared before the
    // window and the edit, so it is destroyed after both.
    const std::unique_ptr<TSettingsBalloons> balloons(&TSettingsBalloons::Shared(nullptr));
    EXPECT_EQ(&TSettingsBalloons::Shared(nullptr), balloons.get()) << "asked again: the same balloons";
    auto window = std::make_unique<TForm14>(nullptr);
    EXPECT_EQ(&window->Balloons(), balloons.get());
    window->SetBounds(200, 150, 845, 674);
    window->ShowStatusBalloon(true, "Готово");
    // Halves again, now with the window at 200, 150: 422 + 200 - 100 = 522 across and 337 + 150 -
    // 20 = 467 down.
    EXPECT_EQ(balloons->Hints()->ShownAt().X, 845 / 2 + 200 - 100);
    EXPECT_EQ(balloons->Hints()->ShownAt().Y, 674 / 2 + 150 - 20);

    window.reset();
    platform::testing::PumpMessages();
    ASSERT_EQ(TSettingsBalloons::Active(), balloons.get());
    ASSERT_TRUE(Application->OnShowHint);
    // This edit has no owner or parent and belongs to no settings window, so the range sentence
    // must come from the balloons themselves.
    TSkDecimalSpinEdit edit(nullptr);
    edit.SetName("skDecimalSpinEdit19");
    std::string text = "1,0/20,0";
    // Starts false, so the handler itself has to allow the hint.
    bool canShow = false;
    THintInfo info;
    info.HintControl = &edit;
    Application->OnShowHint(text, canShow, info);
    EXPECT_TRUE(canShow);
    EXPECT_EQ(text, "Допустимое значение от 1,0 до 20,0");
    ShowErrorBalloon(&edit, 10, 20, "текст");
    EXPECT_EQ(balloons->Hints()->ShownText(), "*текст");
    // The edit is destroyed before the balloons, so its balloon is taken down while the control
    // still exists.
    balloons->HideBalloon();
}

// The name is stored as given even when no template matches. SelectedTemplate is then null, which
// callers have to expect.
TEST(SkAlphaHints, TemplatesAreChosenByNameWithoutRegardToCase) {
    TSkAlphaHints hints(nullptr);
    hints.Templates = {TxHintTemplate("Blue"), TxHintTemplate("Red3")};
    hints.SetTemplateName("red3");
    ASSERT_NE(hints.SelectedTemplate(), nullptr);
    EXPECT_EQ(hints.SelectedTemplate()->Name, "Red3");
    hints.SetTemplateName("Green");
    EXPECT_EQ(hints.TemplateName(), "Green");
    EXPECT_EQ(hints.SelectedTemplate(), nullptr);
}

// The handler may change the text and position, and both changes are used: 10 plus 5 puts the hint
// at 15. Its canShow is ignored, unlike in the application's hover hints, where false keeps the
// hint away.
TEST(SkAlphaHints, ShowHintAtAsksTheHandlerButShowsWhateverItSays) {
    platform::testing::UseHeadlessDisplay();
    TSkAlphaHints hints(nullptr);
    int asked = 0;
    hints.OnShowHint = [&](std::string& text, bool& canShow, THintInfo& info, TFrame*&) {
        ++asked;
        // A hint shown at a point belongs to no control, so handlers must cope with null here.
        EXPECT_EQ(info.HintControl, nullptr);
        EXPECT_TRUE(canShow);
        canShow = false;
        text += "!";
        info.HintPos.X += 5;
    };
    hints.HideHint();  // nothing shown yet
    hints.ShowHintAt({10, 10}, "текст");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(hints.HintShown());
    EXPECT_EQ(hints.ShownText(), "текст!");
    EXPECT_EQ(hints.ShownAt().X, 15);
    hints.HideHint();
    EXPECT_FALSE(hints.HintShown());
    // The window pointer is null once the hint is hidden, so it can be read only while HintShown
    // is true.
    EXPECT_EQ(hints.ShownWindow(), nullptr);
}
