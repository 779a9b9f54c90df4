// The event-marker window and the kinds it shows: its composition,
// [EasyMarker] of settings.ini, and the header page's settings snapshot
// shown on it, also when the window is made after them.

#include "viewer/eventmarkers/EventMarkerForm.h"

#include "platform/display/Display.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "ui/core/Exceptions.h"
#include "ui/core/IniFiles.h"
#include "viewer/eventmarkers/EventMarkerKinds.h"
#include "viewer/eventmarkers/HeaderSettingsFields.h"
#include "viewer/log/PagedLogDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {

// Sets a group of event-marker kinds beside a window that shows them. No call here joins the two:
// the window finds the kinds by itself. Tests change one side and read the other, loading settings
// or a header page through the kinds and then looking at the form's controls. The window is not
// shown in advance, so the ten-kind limit, which starts with the first show, does not stop
// CheckAllKinds.
struct EventMarkerWindow : ::testing::Test {
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }

    // Members are made in the order they are declared and destroyed in reverse. The kinds must
    // come before the form, so that they exist when the window looks for them and outlive it at
    // teardown.
    std::unique_ptr<TEventMarkerKinds> ownKinds = std::make_unique<TEventMarkerKinds>(nullptr);
    TEventMarkerKinds& kinds = *ownKinds;
    std::unique_ptr<TForm4> form = std::make_unique<TForm4>(nullptr);
    TempFolder folder;
    std::string settings = (folder.Path() / "settings.ini").string();

    // Goes through the check boxes, so the click handler runs as it does for a user. That raises
    // KindsModified, which is cleared last so that a later true comes from the step under test.
    void CheckAllKinds() {
        for (int n = 1; n <= kMarkerKindCount; ++n) form->MarkerText(n)->SetChecked(true);
        kinds.KindsModified = false;
    }
};

// A header page whose every flag is on, with some bytes changed.
LogHeaderPage HeaderWith(std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
    LogPage page{};
    for (const HeaderFlagField& flag : HeaderFlagFields()) page[flag.PageByte] = 1;
    // Comes after the flag loop so that a test can turn a flag off, as {52, 0} does. A byte that
    // is neither a flag nor listed stays 0.
    for (auto [byte, value] : bytes) page[byte] = value;
    return LogHeaderPage(page);
}

}  // namespace

TEST_F(EventMarkerWindow, KindsByEventCodeWithTheirControlsAndCaptions) {
    EXPECT_EQ(form->Caption(), "Настройка вертикальных маркеров");
    // Event codes and control numbers are different numberings: code 2 sits on control 4 and code
    // 11 on control 3. Captions are compared exactly, and only the trailing space tells code 18
    // from code 19.
    const struct {
        int code;
        const char* checkBox;
        const char* panel;
        const char* caption;
    } cases[] = {
        {1, "MarkerText1", "ColorPanel1", "Старт по ускорению"},
        {2, "MarkerText4", "ColorPanel4", "Старт по датчику давления"},
        {3, "MarkerText6", "ColorPanel6", "Окончание работы двигателя по ускорению"},
        {4, "MarkerText5", "ColorPanel5", "Окончание работы двигателя по таймеру"},
        {6, "MarkerText2", "ColorPanel2", "Апогей по таймеру имитации апогея"},
        {11, "MarkerText3", "ColorPanel3", "Приземление по таймеру имитации конца спуска ракеты"},
        {18, "MarkerText7", "ColorPanel7", "Барометр разблокирован "},
        {19, "MarkerText19", "ColorPanel19", "Барометр разблокирован"},
        {20, "MarkerText20", "ColorPanel20", "Окончание работы двигателя по таймеру (ускорение)"},
        {21, "MarkerText21", "ColorPanel21", "Зафиксирован внештатный старт"},
    };
    for (const auto& c : cases) {
        const TForm4::MarkerKind& kind = form->KindOfCode(c.code);
        EXPECT_EQ(kind.CheckBox, form->FindComponent(c.checkBox)) << c.code;
        EXPECT_EQ(kind.ColorPanel, form->FindComponent(c.panel)) << c.code;
        EXPECT_EQ(kind.CheckBox->Caption(), c.caption) << c.code;
    }
    // Every code has its own pair of controls.
    for (int a = 1; a <= kMarkerKindCount; ++a)
        for (int b = a + 1; b <= kMarkerKindCount; ++b) EXPECT_NE(form->KindOfCode(a).CheckBox, form->KindOfCode(b).CheckBox);
}

TEST_F(EventMarkerWindow, SheetHoldsTheValueRowsAndHidesTheExtraKey) {
    for (const HeaderValueField& field : HeaderValueFields()) {
        const SheetRow& row = form->Row(field.LabelNumber);
        EXPECT_EQ(row.Value, form->FindComponent("Label" + std::to_string(field.LabelNumber)));
        EXPECT_EQ(row.Caption->Caption(), field.Caption);
        EXPECT_EQ(row.Unit->Caption(), field.Unit);
        EXPECT_EQ(row.Caption->Parent(), row.Value->Parent());
        // Sign is null for a field that is not signed, so code that uses it must check first. Row
        // 29 below is a signed one.
        EXPECT_EQ(row.Sign != nullptr, field.Signed) << field.LabelNumber;
    }
    EXPECT_EQ(form->Row(29).Sign->Caption(), "-");
    EXPECT_EQ(form->SwitchCaption(52)->Caption(), "Защищенный ключ 1");
    EXPECT_EQ(form->SwitchCaption(55)->Caption(), "Защищенный ключ 2");
    // Kinds 16 and 17 still have check boxes and state. Only the group around them is hidden, so
    // loops over all codes include them.
    for (int code : {16, 17}) {
        EXPECT_FALSE(form->KindOfCode(code).CheckBox->Parent()->Visible()) << code;
        EXPECT_EQ(form->KindOfCode(code).CheckBox->Parent()->Caption(), " Дополнительный ключ ");
    }
    // Four sections, one below the other, none overlapping.
    std::vector<TControl*> sections;
    for (int i = 0; i < form->ScrollBox1->ControlCount(); ++i) sections.push_back(form->ScrollBox1->Controls(i));
    ASSERT_EQ(sections.size(), 4u);
    // Sections may touch but not overlap. One at top 0 with height 100 ends on pixel row 99, so
    // the next may start at 100 but not at 99.
    for (std::size_t i = 1; i < sections.size(); ++i)
        EXPECT_GT(sections[i]->Top(), sections[i - 1]->Top() + sections[i - 1]->Height() - 1);
    // The sheet fits the width the window keeps: it scrolls only up and down.
    form->Show();
    EXPECT_TRUE(form->ScrollBox1->VertScrollBar()->IsScrollBarVisible());
    EXPECT_FALSE(form->ScrollBox1->HorzScrollBar()->IsScrollBarVisible());
}

TEST_F(EventMarkerWindow, WithoutSettingsTheKindsTakeTheirDefaultColoursUnselected) {
    // Without this the boxes would be unchecked already, and the test could not tell whether
    // loading had cleared them.
    CheckAllKinds();
    ASSERT_EQ(kinds.CheckedKindCount(), kMarkerKindCount) << "the boxes choose the kinds";
    kinds.LoadMarkerSettings(settings);
    // Ordered by control number, as the keys of the file are, not by event code: entry n - 1
    // belongs to ColorPanel n.
    const TColor defaults[] = {128,   32768,    8388608,  8421376,  65535,    0,     8388736, 8421376, 8421504, 255,
                               65280, 65535, 16711680, 16711935, 12639424, 32768, 8388736, 16711680, 16776960, 255};
    for (int n = 1; n <= kStoredMarkerControls; ++n) {
        EXPECT_EQ(form->ColorPanel(n)->Color(), defaults[n - 1]) << n;
        EXPECT_FALSE(form->MarkerText(n)->Checked()) << n;
    }
    // Loading goes over the stored controls only, so this box keeps the check that CheckAllKinds
    // gave it.
    EXPECT_TRUE(form->MarkerText(21)->Checked()) << "the 21st kind has no keys";
    EXPECT_TRUE(kinds.KindsModified) << "unchecking runs the click handler";
}

TEST_F(EventMarkerWindow, SettingsAreWrittenInKeyOrderAndReadBack) {
    for (int n = 1; n <= kStoredMarkerControls; ++n) {
        // The kinds are addressed by event code and the keys by control number, hence the
        // conversion. For control 4 this sets the colour of code 2 to 1004, which is saved as
        // ColorMarker4=1004.
        kinds.SetColor(MarkerCodeOfControl(n), 1000 + n);
        form->MarkerText(n)->SetChecked(n % 3 == 0);
    }
    kinds.SaveMarkerSettings(settings);

    std::string expected = "[EasyMarker]\n";
    for (int n = 1; n <= kStoredMarkerControls; ++n)
        expected += "ColorMarker" + std::to_string(n) + "=" + std::to_string(1000 + n) + "\nSelectMarker" +
                    std::to_string(n) + "=" + (n % 3 == 0 ? "1" : "0") + "\n";
    std::string written = ReadFileBytes(settings);
    // Dropping carriage returns lets the comparison hold for either style of line ending.
    written.erase(std::remove(written.begin(), written.end(), '\r'), written.end());
    EXPECT_EQ(written, expected);

    // A separate object reads the file, so values still held by the first one cannot make the
    // check pass.
    TEventMarkerKinds other(nullptr);
    other.LoadMarkerSettings(settings);
    for (int n = 1; n <= kStoredMarkerControls; ++n) {
        EXPECT_EQ(other.KindOfCode(MarkerCodeOfControl(n)).Color, 1000 + n) << n;
        EXPECT_EQ(other.KindOfCode(MarkerCodeOfControl(n)).Checked, n % 3 == 0) << n;
    }
}

TEST_F(EventMarkerWindow, BadValuesReadAsDefaultsOrAsTheLibraryReadsThem) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // load. The word blue and the empty value fall back to the default colour, while -1 is a
    // number and is kept. For the selections, 7 reads as true and x as unchecked.
    std::ofstream(settings) << "[EasyMarker]\nColorMarker3=blue\nSelectMarker3=7\nColorMarker4=-1\nSelectMarker4=x\n"
                               "ColorMarker5=\nSelectMarker5=0\n";
    kinds.LoadMarkerSettings(settings);
    EXPECT_EQ(form->ColorPanel(3)->Color(), DefaultMarkerColor(3));
    EXPECT_TRUE(form->MarkerText(3)->Checked());
    EXPECT_EQ(form->ColorPanel(4)->Color(), -1);
    EXPECT_FALSE(form->MarkerText(4)->Checked());
    EXPECT_EQ(form->ColorPanel(5)->Color(), DefaultMarkerColor(5));
    form->Show();  // an odd colour value paints without harm
    form->Repaint();
}

TEST_F(EventMarkerWindow, SavingWhereNothingCanBeWrittenRaisesAndLeavesTheKinds) {
    form->MarkerText(2)->SetChecked(true);
    // The folder named missing is never made, so the file cannot be created. The error must reach
    // the caller, and the choice must survive it.
    const std::string nowhere = (folder.Path() / "missing" / "settings.ini").string();
    EXPECT_THROW(kinds.SaveMarkerSettings(nowhere), EIniFileException);
    EXPECT_TRUE(form->MarkerText(2)->Checked());
}

TEST_F(EventMarkerWindow, HeaderValuesGoIntoTheirLabelsWithTheUnitJustRight) {
    // Values are two bytes, high byte first. Bytes 64 and 65 give 65535, shown in tenths and
    // rounded up from 6553,5 to 6554. Bytes 40 and 41 give 0xFF00, which is -256 as a signed
    // number and shows as -0,50. The bytes for label 7 are left at zero.
    kinds.ShowHeaderSettings(HeaderWith({{11, 0x08}, {12, 0x00}, {40, 0xFF}, {41, 0x00}, {64, 0xFF}, {65, 0xFF}}));
    EXPECT_EQ(form->ValueLabel(6)->Caption(), "3,0");
    EXPECT_EQ(form->ValueLabel(29)->Caption(), "-0,50");
    EXPECT_EQ(form->ValueLabel(40)->Caption(), "6554");
    EXPECT_EQ(form->ValueLabel(7)->Caption(), "0,0");
    for (int label : {6, 29, 40, 7}) {
        const SheetRow& row = form->Row(label);
        // The unit is placed from the value's current width, three pixels past its right edge: a
        // value at 100 that is 40 wide puts the unit at 143.
        EXPECT_EQ(row.Unit->Left(), row.Value->Left() + row.Value->Width() + 3) << label;
    }
    EXPECT_LT(form->Row(29).Sign->Left() + form->Row(29).Sign->Width(), form->ValueLabel(29)->Left() + 1)
        << "the minus caption stands before the value";
    // The unit's position beside the four-digit 6554, taken before the value shrinks to a single
    // digit.
    const int narrow = form->Row(40).Unit->Left();
    kinds.ShowHeaderSettings(HeaderWith({}));
    EXPECT_EQ(form->ValueLabel(40)->Caption(), "0");
    EXPECT_LT(form->Row(40).Unit->Left(), narrow) << "the unit follows a shorter value back";
}

TEST_F(EventMarkerWindow, FlagsEnableTheirRowsAndKinds) {
    const struct {
        const char* what;
        std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes;
        std::vector<int> disabledRows;
        std::vector<int> disabledKinds;
        // Disabling a kind and unchecking it are separate effects. The apogee timer going off
        // disables kind 6 but leaves it checked, while the burnout timer going off does both to
        // kind 20.
        std::vector<int> uncheckedKinds;
    } cases[] = {
        {"all on", {}, {}, {}, {}},
        {"apogee timer off", {{15, 0}}, {10}, {6}, {}},
        {"burnout timer off", {{20, 0}}, {9}, {20}, {20}},
        {"barometric start off", {{23, 0}}, {22, 23, 24}, {2, 4}, {2, 4}},
        {"barometric burnout timer off", {{28, 0}}, {24}, {}, {}},
        {"abnormal start off", {{31, 0}}, {25, 26, 27, 28}, {21}, {}},
        {"drogue off", {{52, 0}}, {35}, {7, 12, 13}, {7, 12, 13}},
        {"main chute off by any value but 1", {{55, 2}}, {36, 37, 38, 39}, {8, 9, 14, 15, 19}, {8, 9, 14, 15, 19}},
    };
    auto contains = [](const std::vector<int>& list, int x) { return std::find(list.begin(), list.end(), x) != list.end(); };
    for (const auto& c : cases) {
        // The order matters. Enabled states carry over from the previous case, so they are reset
        // first. Checking all kinds then also clears KindsModified, which this reset may have
        // raised.
        kinds.ShowHeaderSettings(HeaderWith({}));  // everything enabled again
        CheckAllKinds();
        kinds.ShowHeaderSettings(HeaderWith(c.bytes));
        // Goes over all rows, not just the listed ones, so a switch that disables too much fails
        // as well.
        for (const HeaderValueField& field : HeaderValueFields()) {
            const SheetRow& row = form->Row(field.LabelNumber);
            const bool enabled = !contains(c.disabledRows, field.LabelNumber);
            EXPECT_EQ(row.Caption->Enabled(), enabled) << c.what << " Label" << field.LabelNumber;
            EXPECT_EQ(row.Value->Enabled(), enabled) << c.what << " Label" << field.LabelNumber;
            EXPECT_EQ(row.Unit->Enabled(), enabled) << c.what << " Label" << field.LabelNumber;
        }
        for (int code = 1; code <= kMarkerKindCount; ++code) {
            const TForm4::MarkerKind& kind = form->KindOfCode(code);
            EXPECT_EQ(kind.CheckBox->Enabled(), !contains(c.disabledKinds, code)) << c.what << " kind " << code;
            EXPECT_EQ(kind.ColorPanel->Enabled(), !contains(c.disabledKinds, code)) << c.what << " kind " << code;
            EXPECT_EQ(kind.CheckBox->Checked(), !contains(c.uncheckedKinds, code)) << c.what << " kind " << code;
        }
        // Only a box that changes its check counts as a modification. Kinds that are merely
        // disabled, as in the abnormal start case, leave the flag down.
        EXPECT_EQ(kinds.KindsModified, !c.uncheckedKinds.empty()) << c.what;
    }
    kinds.ShowHeaderSettings(HeaderWith({{52, 0}, {55, 0}}));
    EXPECT_FALSE(form->SwitchCaption(52)->Enabled());
    EXPECT_FALSE(form->SwitchCaption(55)->Enabled());
    kinds.ShowHeaderSettings(HeaderWith({}));
    EXPECT_TRUE(form->SwitchCaption(52)->Enabled());
    EXPECT_TRUE(form->SwitchCaption(55)->Enabled());
}

TEST_F(EventMarkerWindow, BarometricStartOffKeepsItsBurnoutTimerRowOff) {
    // Row 24 needs both switches. Byte 28 is on here, yet byte 23 being off keeps the row
    // disabled; once both are on, the row comes back.
    kinds.ShowHeaderSettings(HeaderWith({{23, 0}, {28, 1}}));
    EXPECT_FALSE(form->Row(24).Value->Enabled());
    EXPECT_FALSE(form->KindOfCode(2).CheckBox->Enabled());
    EXPECT_FALSE(form->KindOfCode(4).CheckBox->Enabled());
    kinds.ShowHeaderSettings(HeaderWith({{23, 1}, {28, 1}}));
    EXPECT_TRUE(form->Row(24).Value->Enabled());
}

TEST_F(EventMarkerWindow, BurnoutTimerOnChecksItsKindWhateverWasChosen) {
    form->MarkerText(20)->SetChecked(false);
    // Unchecking the box may itself raise the flag, so it is lowered here. The true at the end
    // then comes from the header page checking kind 20 again.
    kinds.KindsModified = false;
    kinds.ShowHeaderSettings(HeaderWith({{20, 1}}));
    EXPECT_TRUE(form->KindOfCode(20).CheckBox->Checked());
    EXPECT_TRUE(kinds.KindsModified);
}

TEST_F(EventMarkerWindow, AttachedToALogLoadItShowsTheHeaderPage) {
    LogPage page = HeaderWith({{13, 0x01}, {14, 0x2C}, {23, 0}}).Bytes();
    FlightTables tables;
    PagedLogDecoder decoder(tables);
    // The kinds must be attached before decoding, since the header page reaches them during
    // DecodeLog. Bytes 13 and 14 give 0x012C, or 300, shown as 3,0, and byte 23 being off unchecks
    // kind 2.
    decoder.Attach(kinds);
    CheckAllKinds();
    decoder.DecodeLog(page.data(), page.size());
    EXPECT_EQ(form->ValueLabel(7)->Caption(), "3,0");
    EXPECT_FALSE(form->KindOfCode(2).CheckBox->Checked());
}

TEST_F(EventMarkerWindow, ResizeKeepsTheWidthAndFitsTheScrollBoxAboveTheButtons) {
    // Raised beforehand so that the resize can be seen to clear it. Of the bounds asked for, the
    // height is taken and the width goes back to 796.
    kinds.KindsModified = true;
    form->SetBounds(form->Left(), form->Top(), 1000, 500);
    EXPECT_EQ(form->Width(), 796);
    EXPECT_EQ(form->ScrollBox1->Height(), 500 - 80);
    EXPECT_EQ(form->Memo1->Height(), 500 - 80);
    for (TButton* button : {form->Button1, form->Button2, form->Button3}) EXPECT_EQ(button->Top(), 500 - 70);
    EXPECT_FALSE(kinds.KindsModified);
}

TEST_F(EventMarkerWindow, AWindowMadeAfterTheKindsChangedShowsThemAndFeedsThemBack) {
    // With no window present, everything that follows changes the kinds alone, and the new window
    // has to pick up the result. The file selects controls 8 and 9; the header page then unchecks
    // control 9's kind, code 7, through byte 52.
    form.reset();
    std::ofstream(settings) << "[EasyMarker]\nColorMarker8=4660\nSelectMarker8=1\nSelectMarker9=1\n";
    kinds.LoadMarkerSettings(settings);
    kinds.ShowHeaderSettings(HeaderWith({{11, 0x08}, {12, 0x00}, {52, 0}}));
    ASSERT_TRUE(kinds.KindsModified);
    ASSERT_FALSE(kinds.KindOfCode(7).Checked) << "the drogue's switch being off unchecks its kind";

    form = std::make_unique<TForm4>(nullptr);
    const int apogee = MarkerCodeOfControl(8), drogue = MarkerCodeOfControl(9);
    EXPECT_EQ(form->KindOfCode(apogee).ColorPanel->Color(), 4660);
    EXPECT_TRUE(form->KindOfCode(apogee).CheckBox->Checked());
    EXPECT_FALSE(form->KindOfCode(drogue).CheckBox->Checked());
    for (int code : {7, 12, 13}) {
        EXPECT_FALSE(form->KindOfCode(code).CheckBox->Enabled()) << code;
        EXPECT_FALSE(form->KindOfCode(code).ColorPanel->Enabled()) << code;
    }
    EXPECT_TRUE(form->KindOfCode(1).CheckBox->Enabled());
    EXPECT_EQ(form->ValueLabel(6)->Caption(), "3,0");
    EXPECT_EQ(form->Row(6).Unit->Left(), form->ValueLabel(6)->Left() + form->ValueLabel(6)->Width() + 3);
    EXPECT_FALSE(form->Row(35).Value->Enabled());
    EXPECT_TRUE(form->Row(36).Value->Enabled());
    EXPECT_FALSE(form->SwitchCaption(52)->Enabled());
    EXPECT_TRUE(kinds.KindsModified) << "making the window is no resize";

    // Checks both directions after the late start: a click in the window reaches the kinds, and a
    // change to the kinds reaches the window.
    kinds.KindsModified = false;
    form->KindOfCode(3).CheckBox->SetChecked(true);
    EXPECT_TRUE(kinds.KindOfCode(3).Checked);
    EXPECT_TRUE(kinds.KindsModified);
    kinds.SetChecked(3, false);
    EXPECT_FALSE(form->KindOfCode(3).CheckBox->Checked());

    // Gone, the window hears of nothing more.
    form.reset();
    // The kinds outlive the window here, so a destroyed window must no longer be told of changes;
    // otherwise these calls would reach a freed object.
    kinds.SetChecked(3, true);
    kinds.ShowHeaderSettings(HeaderWith({}));
    EXPECT_TRUE(kinds.KindOfCode(7).Enabled);
}
