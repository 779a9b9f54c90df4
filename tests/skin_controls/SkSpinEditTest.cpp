// The skinned spin edits on a skinned form: values, clamping and the text
// shown, typing (also what is no number yet), pasting, leaving the field,
// the arrows' auto-repeat on the virtual clock, the wheel and the arrows
// drawn in the skin.

#include "SkinnedEditFixture.h"

#include "skin/controls/spinedits/SkDecimalSpinEdit.h"
#include "skin/controls/spinedits/SkSpinButton.h"
#include "skin/controls/spinedits/SkSpinEdit.h"
#include "skin/controls/spinedits/SkTimerSpeedButton.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/controls/ClipboardText.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Application.h"
#include "ui/forms/Timer.h"

#include "platform/system/Clock.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBeep.h"

namespace {

// Adds to the base fixture what these tests repeat: a decimal edit with its limits already set,
// and a control's middle as a screen point, the form in which the simulated mouse is moved.
class SkSpinEditTest : public SkinnedEditTest {
protected:
    // Places the edit at the same spot on each call, so further controls in a test need another
    // position, and a test that builds several edits frees one before making the next. The value
    // is left alone: tests set it afterwards, when limits and decimals already hold. Equal limits
    // such as 0, 0 mean no limits at all.
    TSkDecimalSpinEdit* Decimal(double min, double max, int decimals) {
        auto* edit = Add<TSkDecimalSpinEdit>(20, 20, 90, 24);
        edit->MinValue = min;
        edit->MaxValue = max;
        edit->SetDecimalPlaces(decimals);
        return edit;
    }
    // Halves are whole numbers: a 90 by 24 edit gives the client point (45, 12), which is then
    // turned into screen coordinates.
    static TPoint CentreOnScreen(TControl& c) { return c.ClientToScreen({c.Width() / 2, c.Height() / 2}); }
};

// Clipboard text held in memory, so the paste tests neither read nor change the system's
// clipboard. The edit is handed the address of a local object, which is why those tests set the
// clipboard back to nullptr before that object ends.
class TestClipboard : public TClipboardText {
public:
    explicit TestClipboard(std::string text) : text_(std::move(text)) {}
    std::string GetText() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

}  // namespace

TEST_F(SkSpinEditTest, DecimalValueIsClampedAndShownByOneRule) {
    // Each row is a fresh edit. Limits change the value itself: 25 within 0.1 to 9.9 becomes 9.9.
    // Decimals change only the text: -12.345 with two places stays -12.345 but reads "-12,35",
    // rounded away from zero, and 7.4 with none stays 7.4 but reads "7". A minimum above the
    // maximum, as in 2 and 0, clamps nothing.
    const struct {
        double min, max;
        int decimals;
        bool allowNegative;
        double set, value;
        const char* text;
    } cases[] = {
        {0.1, 9.9, 1, true, 25, 9.9, "9,9"},
        {0.1, 9.9, 1, false, -3, 0.1, "0,1"},
        {2, 0, 2, true, 1, 1, "1,00"},  // no limits: the text shows what the value holds
        {0, 0, 2, true, -12.345, -12.345, "-12,35"},
        {0.01, 9.99, 2, true, 0.3, 0.3, "0,30"},
        {0, 0, 0, true, 7.4, 7.4, "7"},
    };
    for (const auto& c : cases) {
        TSkDecimalSpinEdit* edit = Decimal(c.min, c.max, c.decimals);
        edit->AllowNegative = c.allowNegative;
        int changes = 0;
        // Attached after the limits and decimals are set, so the count covers SetValue alone. One
        // call must raise one change, although it alters both the value and the text.
        edit->OnChange = [&](TObject*) { ++changes; };
        edit->SetValue(c.set);
        EXPECT_DOUBLE_EQ(edit->Value(), c.value) << c.set;
        EXPECT_EQ(edit->Text(), c.text) << c.set;
        EXPECT_EQ(changes, 1) << c.set;
        delete edit;
    }
}

TEST_F(SkSpinEditTest, FewerDecimalPlacesReformatTheText) {
    TSkDecimalSpinEdit* edit = Decimal(0, 0, 2);
    edit->SetValue(5);
    ASSERT_EQ(edit->Text(), "5,00");
    // No SetValue follows, so the text must be rebuilt from the stored value by the change of
    // decimal places itself.
    edit->SetDecimalPlaces(1);
    EXPECT_EQ(edit->Text(), "5,0");
}

TEST_F(SkSpinEditTest, TypedTextSetsTheClampedValueAndLeavingRewritesIt) {
    TSkDecimalSpinEdit* edit = Decimal(0.1, 9.9, 1);
    auto* other = Add<TSkEdit>(20, 80, 90, 24);
    ShowForm();
    Focus(edit);
    // Lies outside 0.1 to 9.9, so a handler that never ran can't be mistaken for one that saw a
    // valid value.
    double seenInOnChange = -1;
    // Reads the value from within the event: it must be updated before OnChange is raised, or a
    // handler would work with the previous one. After several keys the value seen last remains.
    edit->OnChange = [&](TObject*) { seenInOnChange = edit->Value(); };
    edit->SelectAll();
    // The first key replaces the selected text. "2" is within the limits, and the second key makes
    // it 25, which exceeds the maximum of 9.9.
    Type("25");
    // Value and text differ on purpose while the field has the focus: the value is clamped at
    // once, the text stays as typed so that it can still be edited. Rewriting it here would
    // disturb the typing.
    EXPECT_EQ(edit->Text(), "25");
    EXPECT_DOUBLE_EQ(edit->Value(), 9.9);
    EXPECT_DOUBLE_EQ(seenInOnChange, 9.9);
    Focus(other);
    EXPECT_EQ(edit->Text(), "9,9");
}

TEST_F(SkSpinEditTest, ALoneSignOrSeparatorIsNoValueYetAndRaisesNothing) {
    TSkDecimalSpinEdit* edit = Decimal(0, 0, 2);
    auto* other = Add<TSkEdit>(20, 80, 90, 24);
    edit->SetValue(3.5);
    ShowForm();
    // Both strings are accepted beginnings of a number, so they stay in the field, yet they can't
    // be converted. The value keeps its 3.5 meanwhile, and losing the focus writes that value back
    // with two places, which also resets the text for the next pass.
    for (const char* typed : {"+", ","}) {
        Focus(edit);
        edit->SelectAll();
        Type(typed);
        EXPECT_EQ(edit->Text(), typed[0] == '+' ? "+" : ",") << typed;
        EXPECT_DOUBLE_EQ(edit->Value(), 3.5) << typed;
        Focus(other);
        EXPECT_EQ(edit->Text(), "3,50") << typed;
    }
    // With the system's separator alone a typed point is refused; with
    // either, it stays as typed and reads as the decimal comma.
    for (const bool systemSeparatorOnly : {true, false}) {
        edit->UseSystemDecSeparator = systemSeparatorOnly;
        Focus(edit);
        edit->SelectAll();
        // The keys arrive one by one, so a refused point costs only itself: "1", "2" and "5" still
        // go in and make 125.
        Type("1.25");
        EXPECT_EQ(edit->Text(), systemSeparatorOnly ? "125" : "1.25");
        EXPECT_DOUBLE_EQ(edit->Value(), systemSeparatorOnly ? 125 : 1.25);
    }
}

TEST_F(SkSpinEditTest, RefusedKeysBeepAndLeaveTheText) {
    // Both edits get a value their limits allow before any key is typed, so the text compared
    // below is already in its final form.
    TSkDecimalSpinEdit* decimal = Decimal(0, 100, 2);
    TSkSpinEdit* integer = Add<TSkSpinEdit>(20, 80, 90, 24);
    integer->MinValue = 5;
    integer->SetValue(7);
    decimal->SetValue(1.25);
    decimal->AllowNegative = false;
    ShowForm();
    // The table holds the common base type, so one loop can drive the decimal and the integer edit
    // alike.
    const struct {
        TSkBaseSpinEdit* edit;
        const char* typed;
    } cases[] = {{decimal, "-"}, {decimal, "x"}, {integer, "-"}, {integer, "a"}};
    for (const auto& c : cases) {
        Focus(c.edit);
        // A minus is typed at the very start, the one place where a sign belongs, so its refusal
        // can't be due to the caret's position. The letters go to the end of the text.
        c.edit->SetSelStart(c.typed[0] == '-' ? 0 : static_cast<int>(c.edit->Text().size()));
        // With nothing selected, a key that slipped through would add a character, which the
        // comparison with the earlier text shows.
        c.edit->SetSelLength(0);
        const std::string before = c.edit->Text();
        // The beep counter runs on through the test, so each case compares against its own
        // starting count: exactly one beep for one refused key.
        const unsigned beeps = Beeps();
        Type(c.typed);
        EXPECT_EQ(c.edit->Text(), before) << c.typed;
        EXPECT_EQ(Beeps() - beeps, 1u) << c.typed;
    }
}

TEST_F(SkSpinEditTest, IntegerEditClampsPastesAndLeaves) {
    TSkSpinEdit* edit = Add<TSkSpinEdit>(20, 20, 90, 24);
    auto* other = Add<TSkEdit>(20, 80, 90, 24);
    edit->MinValue = 1;
    edit->MaxValue = 3;
    // Above the maximum of 3, so the edit holds 3, which is also what the failed paste below must
    // restore.
    edit->SetValue(7);
    EXPECT_EQ(edit->Text(), "3");
    ShowForm();

    TestClipboard clipboard("x");
    edit->SetClipboard(&clipboard);
    Focus(edit);
    edit->SelectAll();
    // The message goes straight to the edit, so the test covers the paste handling itself,
    // whatever key or menu command would lead to it.
    edit->Perform(platform::WM_PASTE, 0, 0);
    EXPECT_EQ(edit->Text(), "3");  // the value before the paste
    clipboard.SetText("2");
    // The failed paste has rewritten the text, so it is selected anew; otherwise "2" would be
    // inserted beside the "3" and not replace it.
    edit->SelectAll();
    edit->Perform(platform::WM_PASTE, 0, 0);
    EXPECT_EQ(edit->Value(), 2);

    // Set through SetText, not typed, so the filter on keys plays no part. Neither text is an
    // error on leaving: both count as zero, which the minimum of 1 then raises.
    for (const char* text : {"-", "-0"}) {
        Focus(edit);
        edit->SetText(text);
        Focus(other);
        EXPECT_EQ(edit->Text(), "1") << text;  // "0", then the minimum
    }
    // The clipboard object is local to the test, so the edit must let go of its address first.
    edit->SetClipboard(nullptr);
}

TEST_F(SkSpinEditTest, DecimalPasteOfNoNumberPutsTheValueBack) {
    TSkDecimalSpinEdit* edit = Decimal(0, 0, 1);
    edit->SetValue(2.5);
    ShowForm();
    // A lone plus may stand in the field while it is being typed, but a paste is judged as a
    // whole: as it gives no number, the text returns to the value at once, without waiting for the
    // focus to leave.
    TestClipboard clipboard("+");
    edit->SetClipboard(&clipboard);
    Focus(edit);
    edit->SelectAll();
    edit->Perform(platform::WM_PASTE, 0, 0);
    EXPECT_EQ(edit->Text(), "2,5");
    EXPECT_DOUBLE_EQ(edit->Value(), 2.5);
    edit->SetClipboard(nullptr);
}

TEST_F(SkSpinEditTest, KeysAndTheWheelStepReadOnlyBeeps) {
    TSkDecimalSpinEdit* edit = Decimal(0, 10, 1);
    edit->Increment = 0.5;
    edit->SetValue(2);
    ShowForm();
    Focus(edit);
    Key(platform::VK_UP);
    EXPECT_DOUBLE_EQ(edit->Value(), 2.5);
    // Two steps of 0.5 down from 2.5 give 1.5, which leaves room within 0 to 10 for the wheel
    // steps that follow.
    Key(platform::VK_DOWN);
    Key(platform::VK_DOWN);
    EXPECT_DOUBLE_EQ(edit->Value(), 1.5);
    const TPoint over = CentreOnScreen(*edit);
    platform::testing::MoveMouse(over.X, over.Y);
    // A wheel notch is 120 units, so 240 is two steps: 1.5 + 2 * 0.5 = 2.5.
    platform::testing::TurnWheel(240);
    Settle();
    EXPECT_DOUBLE_EQ(edit->Value(), 2.5);
    // Half a notch is not enough for a step, so the value must not move.
    platform::testing::TurnWheel(60);
    Settle();
    EXPECT_DOUBLE_EQ(edit->Value(), 2.5);

    int replaced = 0;
    // A handler takes the place of the built-in step: it is called once with the edit as sender,
    // and the value stays at 2.5. A form that sets OnUpClick must therefore change the value
    // itself.
    edit->OnUpClick = [&](TObject* sender) {
        EXPECT_EQ(sender, edit);
        ++replaced;
    };
    Key(platform::VK_UP);
    EXPECT_EQ(replaced, 1);
    EXPECT_DOUBLE_EQ(edit->Value(), 2.5);

    edit->SetReadOnly(true);
    const unsigned beeps = Beeps();
    // Down is used because Up still has its handler, which would hide whether read-only stops the
    // step. The refusal beeps once, as a refused character does.
    Key(platform::VK_DOWN);
    EXPECT_EQ(Beeps() - beeps, 1u);
    EXPECT_DOUBLE_EQ(edit->Value(), 2.5);
}

TEST_F(SkSpinEditTest, HoldingAnArrowRepeatsAfter400ThenEvery100Ms) {
    // Created before the edit, so that the repeat timer runs on virtual time from the start and no
    // real waiting is needed.
    platform::testing::VirtualClockScope clock;
    TSkSpinEdit* edit = Add<TSkSpinEdit>(20, 20, 90, 24);
    ShowForm();
    TSkTimerSpeedButton& up = *edit->SpinButtons()->UpArrowButton();
    const TPoint at = CentreOnScreen(up);
    platform::testing::MoveMouse(at.X, at.Y);
    // Pressing alone must not step yet. The first step comes from the repeat delay or from the
    // release, whichever is first.
    platform::testing::PressMouse(0);
    Settle();
    EXPECT_EQ(edit->Value(), 0);
    // Time passed since the press, added up: 399 gives 0, 400 gives 1, 499 still 1, 500 gives 2,
    // 600 gives 3 and 700 gives 4. The rows with 399 and 99 stop one millisecond short, to pin
    // both intervals exactly.
    const struct {
        platform::DWORD pass;
        int value;
    } steps[] = {{399, 0}, {1, 1}, {99, 1}, {1, 2}, {100, 3}, {100, 4}};
    for (const auto& s : steps) {
        platform::testing::AdvanceClock(s.pass);
        Settle();
        EXPECT_EQ(edit->Value(), s.value) << "after " << s.pass;
    }
    platform::testing::ReleaseMouse(0);
    Settle();
    EXPECT_EQ(edit->Value(), 5);  // one more on release over the button
    // Checked before the pointer is used. After the release the timer object still exists but must
    // be stopped, or the value would run on with no button held.
    ASSERT_NE(up.AutoRepeatTimer(), nullptr);
    EXPECT_FALSE(up.AutoRepeatTimer()->Enabled());

    // A short click: exactly one step, on release.
    TSkTimerSpeedButton& down = *edit->SpinButtons()->DownArrowButton();
    const TPoint below = CentreOnScreen(down);
    platform::testing::MoveMouse(below.X, below.Y);
    platform::testing::PressMouse(0);
    Settle();
    EXPECT_EQ(edit->Value(), 5);
    // Well below the 400 ms delay, so no repeat adds to the single step from 5 to 4.
    platform::testing::AdvanceClock(50);
    platform::testing::ReleaseMouse(0);
    Settle();
    EXPECT_EQ(edit->Value(), 4);
    // Long enough for several repeats, had the release left the timer running.
    platform::testing::AdvanceClock(1000);
    Settle();
    EXPECT_EQ(edit->Value(), 4);
}

TEST_F(SkSpinEditTest, ArrowsAreDrawnInTheEditSectionsFontColour) {
    TSkDecimalSpinEdit* edit = Decimal(0, 0, 1);
    auto* other = Add<TSkEdit>(20, 80, 90, 24);
    ShowForm();
    // Takes the focus off the edit, so it is painted in its resting state, whose colour is entry 0
    // of the section's FontColor.
    Focus(other);
    const TSkinContent& skin = manager.Skin();
    const int section = skin.FindSectionIndex("EDIT");
    const std::uint32_t bgr = static_cast<std::uint32_t>(skin.GeneralData.at(static_cast<std::size_t>(section)).FontColor[0]);
    // A TColor holds red in its lowest byte, a pixel holds blue there, so the outer bytes change
    // places and green stays: 0x3366CC becomes 0xCC6633.
    const std::uint32_t font = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    const Shot shot(edit->Handle());
    for (TSkTimerSpeedButton* button : {edit->SpinButtons()->UpArrowButton(), edit->SpinButtons()->DownArrowButton()}) {
        const TPoint origin = edit->ArrowPairOrigin();
        // The arrow is drawn in a box of 9 by 5 pixels centred on its button. A button's position
        // counts from the pair, and the pair's origin from the edit, so the two are added to find
        // the pixel in the edit's picture.
        const int x0 = origin.X + button->Left() + (button->Width() - 9) / 2;
        const int y0 = origin.Y + button->Top() + (button->Height() - 5) / 2;
        // Rows within the box: the up arrow has its tip in row 1 and its base in row 4, the down
        // arrow the reverse. The tip is the middle column, 4, and the base spans columns 1 to 7.
        const int tipRow = button->IsUpButton() ? 1 : 4, baseRow = button->IsUpButton() ? 4 : 1;
        EXPECT_EQ(shot(x0 + 4, y0 + tipRow), font) << "tip, up " << button->IsUpButton();
        for (int x = x0 + 1; x <= x0 + 7; ++x) EXPECT_EQ(shot(x, y0 + baseRow), font) << x;
        // Beside the tip lies the button, not the arrow.
        EXPECT_NE(shot(x0 + 1, y0 + tipRow), font);
    }
}

TEST_F(SkSpinEditTest, TabAndEnterGoToTheChosenNeighbours) {
    TSkDecimalSpinEdit* edit = Decimal(0, 0, 1);
    auto* first = Add<TSkEdit>(20, 60, 90, 24);
    auto* second = Add<TSkEdit>(20, 100, 90, 24);
    ShowForm();
    // The tab order follows creation: edit, first, second. Choosing second as the next control
    // therefore shows that the chosen neighbour wins over the order. With Shift, both Enter and
    // Tab go to the previous one.
    const struct {
        TWinControl* next;
        TWinControl* prev;
        platform::UINT key;
        bool shift;
        TWinControl* focused;
    } cases[] = {
        {second, first, platform::VK_RETURN, false, second},
        {second, first, platform::VK_TAB, false, second},
        {second, first, platform::VK_TAB, true, first},
        {second, first, platform::VK_RETURN, true, first},
        {nullptr, nullptr, platform::VK_TAB, false, first},  // on in the tab order
    };
    for (const auto& c : cases) {
        // Both neighbours are set on each pass, nullptr included, so nothing chosen for an earlier
        // case remains.
        edit->SetNextTabControl(c.next);
        edit->SetPrevTabControl(c.prev);
        Focus(edit);
        // Shift is held around the key and let go before the check, so it can't leak into the next
        // case.
        if (c.shift) platform::testing::PressKey(platform::VK_SHIFT);
        Key(c.key);
        if (c.shift) platform::testing::ReleaseKey(platform::VK_SHIFT);
        Settle();
        EXPECT_TRUE(c.focused->Focused()) << "key " << c.key << " shift " << c.shift << " next " << (c.next != nullptr);
    }
}

TEST_F(SkSpinEditTest, AFreedNeighbourIsForgottenAndTabGoesOnInTheTabOrder) {
    TSkDecimalSpinEdit* edit = Decimal(0, 0, 1);
    auto* first = Add<TSkEdit>(20, 60, 90, 24);
    auto* gone = Add<TSkEdit>(20, 100, 90, 24);
    ShowForm();
    edit->SetNextTabControl(gone);
    // Freed while the edit still refers to it. The edit must drop the reference by itself, since
    // the Tab below would otherwise go to a control that no longer exists.
    delete gone;
    EXPECT_EQ(edit->NextTabControl(), nullptr);
    Focus(edit);
    Key(platform::VK_TAB);
    Settle();
    EXPECT_TRUE(first->Focused());
}

TEST_F(SkSpinEditTest, TheArrowsStandOnTheEditsImage) {
    TSkDecimalSpinEdit* edit = Decimal(0, 0, 1);
    auto* other = Add<TSkEdit>(20, 80, 90, 24);
    ShowForm();
    Focus(other);
    // The colour is asked for by skin command and must match state 0, the resting one, which holds
    // because the other edit has the focus.
    const auto colour = static_cast<std::uint32_t>(SendSkinCommandTo(edit, ScGetBackgroundColor));
    EXPECT_EQ(colour, edit->SkinData()->GetStateColor(0, edit->Handle()));
    TSkParentBgInfo own;
    ASSERT_TRUE(QueryControlBackground(own, edit, false));
    TSkParentBgInfo pair;
    // The pair is asked what lies behind its contents. It must name the edit's own cached bitmap,
    // the same object and not merely an equal picture, with an offset that puts the pair's corner
    // at its place in that bitmap. A wrong offset would show a shifted piece of the edit behind
    // the arrows.
    ASSERT_TRUE(QueryControlBackground(pair, edit->SpinButtons(), false));
    EXPECT_EQ(pair.Kind, bgBitmap);
    EXPECT_EQ(pair.Bitmap, edit->SkinData()->CacheBitmap.get());
    EXPECT_EQ(pair.Color, colour);
    EXPECT_EQ(pair.OffsetX, edit->ArrowPairOrigin().X);
    EXPECT_EQ(pair.OffsetY, edit->ArrowPairOrigin().Y);
}

TEST_F(SkSpinEditTest, OverTheEditItsFrameIsHotAndNoArrowStaysHot) {
    UseClassicSkinWithStates("EDIT", 2);  // the mouse shows in the frame
    TSkSpinEdit* edit = Add<TSkSpinEdit>(20, 20, 90, 24);
    auto* other = Add<TSkEdit>(20, 80, 90, 24);
    ShowForm();
    Focus(other);
    // A point in the top frame, halfway along and one pixel down, away from text and arrows, so a
    // change there can only come from the frame.
    const TPoint edge{edit->Width() / 2, 1};
    const std::uint32_t restingFrame = Shot(edit->Handle())(edge.X, edge.Y);
    TSkTimerSpeedButton& up = *edit->SpinButtons()->UpArrowButton();
    // Takes a new picture of the pair's window on each call and keeps the part covered by the up
    // button, read from the window's corner. Comparing whole pictures needs no knowledge of how a
    // hot arrow looks.
    auto upArrowPicture = [&] {
        const Shot shot(edit->SpinButtons()->Handle());
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < up.Height(); ++y)
            for (int x = 0; x < up.Width(); ++x) pixels.push_back(shot(x, y));
        return pixels;
    };
    const std::vector<std::uint32_t> resting = upArrowPicture();
    const TPoint onArrow = CentreOnScreen(up);
    platform::testing::MoveMouse(onArrow.X, onArrow.Y);
    Settle();
    EXPECT_TRUE(up.MouseInControl());
    EXPECT_NE(upArrowPicture(), resting);  // the arrow shows the mouse
    // The pair lies within the edit, so moving onto an arrow must not count as leaving the edit.
    EXPECT_TRUE(edit->SkinData()->InHotState());
    // Goes directly from the arrow to the text. The edit stays hot throughout, so the arrow has to
    // notice by itself that the mouse has gone.
    const TPoint onText = edit->ClientToScreen({10, edit->ClientHeight() / 2});
    platform::testing::MoveMouse(onText.X, onText.Y);
    Settle();
    EXPECT_FALSE(up.MouseInControl());
    EXPECT_FALSE(edit->SpinButtons()->DownArrowButton()->MouseInControl());
    EXPECT_EQ(upArrowPicture(), resting);
    EXPECT_TRUE(edit->SkinData()->InHotState());
    EXPECT_NE(Shot(edit->Handle())(edge.X, edge.Y), restingFrame);
    // Over another control the edit must cool down, and its frame must return to exactly the pixel
    // recorded at the start.
    const TPoint away = other->ClientToScreen({5, 5});
    platform::testing::MoveMouse(away.X, away.Y);
    Settle();
    EXPECT_FALSE(edit->SkinData()->InHotState());
    EXPECT_EQ(Shot(edit->Handle())(edge.X, edge.Y), restingFrame);
}

TEST_F(SkSpinEditTest, ACustomColourFillsTheInsideOfTheFrame) {
    // A colour no skin section has, as the pixels hold it.
    constexpr TColor kOwnColour = static_cast<TColor>(0x3366CC);
    // The same colour with red and blue exchanged.
    constexpr std::uint32_t kOwnPixels = 0xCC6633;
    // A flat edit's frame is one pixel, a sunken one's two.
    for (const bool ctl3D : {true, false}) {
        SCOPED_TRACE(ctl3D ? "sunken" : "flat");
        TSkDecimalSpinEdit* edit = Decimal(0, 0, 1);
        auto* other = Add<TSkEdit>(20, 80, 90, 24);
        edit->SetCtl3D(ctl3D);
        edit->SkinData()->SetCustomColor(true);
        edit->SetColor(kOwnColour);
        ShowForm();
        Focus(other);
        const Shot shot(edit->Handle());
        // The checks lie on both sides of this width: the first pixels inside must have the custom
        // colour, the last one of the frame must not.
        const int frame = ctl3D ? 2 : 1;
        // Inside the frame, left of the arrows and below the text's line.
        EXPECT_EQ(shot(frame, edit->Height() - frame - 1), kOwnPixels);
        EXPECT_EQ(shot(frame + 1, frame), kOwnPixels);
        // The frame itself stays the section's.
        EXPECT_NE(shot(frame - 1, edit->Height() / 2), kOwnPixels);
        // The next pass puts its controls at the same positions, so both are removed first and
        // can't cover or take the focus from the new ones.
        delete edit;
        delete other;
    }
}

// A marked edit (its own light colour and dark text, as an out-of-range
// value is marked) keeps its arrows as the skin draws them: in the
// section's font colour on the arrow buttons' face, with none of the mark's
// colour round them, also on the dark skin's dark buttons.
TEST_F(SkSpinEditTest, AMarkedEditsArrowsKeepTheSkinsLook) {
    UseDarkSkin();
    constexpr TColor kMark = static_cast<TColor>(0xB3B3FF);
    constexpr std::uint32_t kMarkPixels = 0xFFB3B3;
    TSkDecimalSpinEdit* edit = Decimal(0, 0, 1);
    auto* other = Add<TSkEdit>(20, 80, 90, 24);
    edit->SkinData()->SetCustomColor(true);
    // The edit's own text colour is set to black too, so arrows that wrongly followed the edit's
    // font would differ from the section's font colour.
    edit->SkinData()->SetCustomFont(true);
    edit->Font()->SetColor(clBlack);
    edit->SetColor(kMark);
    ShowForm();
    Focus(other);
    const TSkinContent& skin = manager.Skin();
    const int section = skin.FindSectionIndex("EDIT");
    const std::uint32_t bgr = static_cast<std::uint32_t>(skin.GeneralData.at(static_cast<std::size_t>(section)).FontColor[0]);
    const std::uint32_t font = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    const Shot shot(edit->Handle());
    // A check of the setup: if the mark were not painted at all, finding none of its colour round
    // the arrows would prove nothing.
    EXPECT_EQ(shot(SingleBorderWidth(*edit) + 1, SingleBorderWidth(*edit)), kMarkPixels) << "the edit is marked";
    const TPoint origin = edit->ArrowPairOrigin();
    int markPixels = 0;
    for (TSkTimerSpeedButton* button : {edit->SpinButtons()->UpArrowButton(), edit->SpinButtons()->DownArrowButton()}) {
        SCOPED_TRACE(button->IsUpButton() ? "up" : "down");
        const int x0 = origin.X + button->Left() + (button->Width() - 9) / 2;
        const int y0 = origin.Y + button->Top() + (button->Height() - 5) / 2;
        const int baseRow = button->IsUpButton() ? 4 : 1;
        for (int x = x0 + 1; x <= x0 + 7; ++x) EXPECT_EQ(shot(x, y0 + baseRow), font) << x;
        // Each pixel of both buttons is counted, so even a thin rim of the mark's colour makes the
        // test fail.
        for (int y = origin.Y + button->Top(); y < origin.Y + button->Top() + button->Height(); ++y)
            for (int x = origin.X + button->Left(); x < origin.X + button->Left() + button->Width(); ++x)
                markPixels += shot(x, y) == kMarkPixels;
    }
    EXPECT_EQ(markPixels, 0) << "the mark's colour round the arrows";
}

// Pressing an arrow gives the focus to the pair's focus control, the spin
// edit unless a form names another; one freed leaves the pair with none,
// and a press then focuses nothing else.
TEST_F(SkSpinEditTest, AnArrowPressFocusesThePairsFocusControlUntilItIsFreed) {
    TSkSpinEdit* edit = Add<TSkSpinEdit>(20, 20, 90, 24);
    auto* other = Add<TSkEdit>(20, 60, 90, 24);
    auto* start = Add<TSkEdit>(20, 100, 90, 24);
    TSkSpinButton& pair = *edit->SpinButtons();
    // Without any setting the pair already points to the edit it belongs to.
    EXPECT_EQ(GetObjectProp(pair, "FocusControl"), edit);
    SetObjectProp(pair, "FocusControl", other);
    ShowForm();
    // The focus is first put on a third control, so each press starts alike and it can be told
    // whether the focus moved to the named control, to the edit or not at all. Press and release
    // together make one click and thus one step.
    const auto pressUp = [&] {
        start->SetFocus();
        Settle();
        const TPoint at = CentreOnScreen(*pair.UpArrowButton());
        platform::testing::MoveMouse(at.X, at.Y);
        platform::testing::PressMouse(0);
        platform::testing::ReleaseMouse(0);
        Settle();
    };
    pressUp();
    EXPECT_TRUE(other->Focused());
    EXPECT_FALSE(edit->Focused());
    // The pair still refers to this control, so freeing it must clear the property before the next
    // press uses it.
    delete other;
    EXPECT_EQ(GetObjectProp(pair, "FocusControl"), nullptr);
    pressUp();
    EXPECT_TRUE(start->Focused());
    // Stepping doesn't depend on the focus: the value goes from 0 to 1 to 2, also when the pair
    // has no focus control.
    EXPECT_EQ(edit->Value(), 2) << "both presses stepped";
}

// The pair's glyphs, set and read by name, are its arrow buttons' own.
TEST_F(SkSpinEditTest, ThePairsGlyphsAreItsArrowButtonsGlyphs) {
    TSkSpinEdit* edit = Add<TSkSpinEdit>(20, 20, 90, 24);
    TSkSpinButton& pair = *edit->SpinButtons();
    TBitmap picture(9, 5, TPixelFormat::pf32bit);
    // Only the up glyph is set, so the width of 0 on the down button shows that the two are kept
    // apart.
    SetObjectProp(pair, "UpGlyph", &picture);
    EXPECT_EQ(pair.UpArrowButton()->Glyph()->Width(), 9);
    EXPECT_EQ(pair.UpArrowButton()->Glyph()->Height(), 5);
    EXPECT_EQ(pair.DownArrowButton()->Glyph()->Width(), 0);
    // Compares addresses: the property hands out the button's own bitmap, so there is no second
    // copy in the pair that could get out of step.
    EXPECT_EQ(GetObjectProp(pair, "UpGlyph"), pair.UpArrowButton()->Glyph());
    EXPECT_EQ(GetObjectProp(pair, "DownGlyph"), pair.DownArrowButton()->Glyph());
}

// An arrow with a glyph of its own shows the glyph, not the triangle, with
// or without the skin, until the edit's enabled state or its skin changes.
TEST_F(SkSpinEditTest, AnArrowGlyphReplacesTheTriangleUntilTheEnabledStateOrTheSkinChanges) {
    TBitmap glyph(9, 5, TPixelFormat::pf24bit);
    glyph.Canvas()->Brush()->SetColor(clLime);
    glyph.Canvas()->FillRect(TRect(0, 0, 9, 5));
    glyph.Canvas()->SetPixel(0, 4, clFuchsia);  // the see-through corner
    constexpr std::uint32_t kLime = 0x00FF00u;
    // All 45 pixels but the see-through corner, that is 44.
    constexpr int kGlyphPixels = 9 * 5 - 1;
    enum class Then { Nothing, Reenabled, SkinRefreshed };
    const struct {
        const char* name;
        bool withGlyph;
        Then then;
        bool glyphShown;
    } cases[] = {
        {"no glyph", false, Then::Nothing, false},
        {"a glyph", true, Then::Nothing, true},
        {"a glyph, the edit disabled and enabled again", true, Then::Reenabled, false},
        {"a glyph, the skin refreshed", true, Then::SkinRefreshed, false},
    };
    for (const bool skinned : {true, false})
        for (const auto& c : cases) {
            const std::string name = std::string(skinned ? "skinned, " : "plain, ") + c.name;
            // Set before the edit is made, so each edit starts out in the mode under test.
            manager.SetActive(skinned);
            TSkSpinEdit* edit = Add<TSkSpinEdit>(20, 20, 90, 24);
            TSkSpinButton& pair = *edit->SpinButtons();
            if (c.withGlyph) pair.SetUpGlyph(&glyph);
            ShowForm();
            if (c.then == Then::Reenabled) {
                edit->SetEnabled(false);
                // Lets the disabled state take effect before it is undone, so that two real
                // changes happen.
                Settle();
                edit->SetEnabled(true);
            }
            if (c.then == Then::SkinRefreshed)
                edit->Perform(SkinCommandMsg, MakeSkinWParam(ScRefresh), reinterpret_cast<platform::LPARAM>(&manager));
            Settle();
            TSkTimerSpeedButton& up = *pair.UpArrowButton();
            // The arrow is located through screen coordinates: the button's corner less the edit
            // window's corner gives its place in the edit's picture, in skinned and plain mode
            // alike.
            const TPoint corner = up.ClientToScreen({0, 0});
            platform::RECT window{};
            platform::GetWindowRect(edit->Handle(), &window);
            const Shot shot(edit->Handle());
            const auto at = [&](int x, int y) { return shot(corner.X - window.left + x, corner.Y - window.top + y); };
            // Inside the triangle's box, where its middle lies.
            const std::uint32_t middle = at((up.Width() - 9) / 2 + 4, (up.Height() - 5) / 2 + 3);
            int lime = 0, likeMiddle = 0;
            for (int y = 0; y < up.Height(); ++y)
                for (int x = 0; x < up.Width(); ++x) {
                    lime += at(x, y) == kLime;
                    likeMiddle += at(x, y) == middle;
                }
            if (c.glyphShown) {
                // An exact count: a glyph that was cut off, stretched or drawn with its corner
                // filled would give another number.
                EXPECT_EQ(lime, kGlyphPixels) << name;
            } else {
                EXPECT_EQ(lime, 0) << name;
                // The triangle: a few pixels of its own colour, not the button's face.
                EXPECT_GT(likeMiddle, 10) << name;
                EXPECT_LT(likeMiddle, 30) << name;
            }
            delete edit;
        }
}
