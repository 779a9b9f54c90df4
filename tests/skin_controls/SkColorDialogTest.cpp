// The skinned colour window: every part follows a change made in one, the
// editors hold their numbers to their ranges, the field and the strip, the
// user palette, the screen picker, and the dialog that shows the window.

#include "SkinnedControlFixture.h"

#include "skin/controls/buttons/SkBitBtn.h"
#include "skin/controls/buttons/SkSpeedButton.h"
#include "skin/controls/dialogs/SkColorDialog.h"
#include "skin/controls/dialogs/SkColorDialogForm.h"
#include "skin/controls/maskedit/SkMaskEdit.h"
#include "skin/controls/numedits/SkCurrencyEdit.h"
#include "skin/controls/panels/SkColorsPanel.h"
#include "skin/controls/panels/SkPanel.h"

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/colors/ColorOps.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinColors.h"

#include "ui/controls/ClipboardText.h"
#include "ui/controls/Panels.h"
#include "ui/controls/Shape.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Application.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/FontTextHeight.h"

#include "platform/window/Painting.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/Input.h"
#include "platform/window/Placement.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ScreenReadBack.h"
#include "platform/window/SystemMetrics.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

// Drives a live colour window through its editors, palettes, buttons and mouse messages, then
// reads back its colour, its editors or its painted pixels. The tests on this fixture start with
// the window already shown and settled. Setting an editor's text is enough to make the window
// recompute, so checks can follow at once, while posted or simulated input needs Settle before it
// is read. Tests that open a modal loop first leave a message in the host form's queue, because
// the call that opens the loop doesn't return until something inside it closes it. The second
// fixture has no ready window and goes through the dialog's Execute instead.
class SkColorDialogFormTest : public SkinnedControlTest {
protected:
    void SetUp() override {
        SkinnedControlTest::SetUp();
        // No owner is given, so this pointer alone decides when the window is destroyed.
        window = std::make_unique<TSkColorDialogForm>(nullptr);
        window->SetTexts();
        window->Show();
        Settle();
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down, the reverse of SetUp, as it was
        // built on what that fixture had set up.
        window.reset();
        SkinnedControlTest::TearDown();
    }
    // Value is a floating number; rounding to the nearest whole one keeps a result such as 99.9999
    // from being read as 99.
    static int Shown(TSkCurrencyEdit* edit) { return static_cast<int>(std::lround(edit->Value())); }
    // Red is in the low byte and blue in the third, the order the window's colours use: Rgb(0xC0,
    // 0x80, 0x40) is 0x4080C0, though the hex editor writes the same colour as C08040.
    std::uint32_t Rgb(int r, int g, int b) const { return static_cast<std::uint32_t>(r | (g << 8) | (b << 16)); }
    // The three texts are set one after another, so the window passes through two mixed colours on
    // the way; only the state after blue is the wanted one.
    void TypeRgb(int r, int g, int b) {
        window->skREdit->SetText(std::to_string(r));
        window->skGEdit->SetText(std::to_string(g));
        window->skBEdit->SetText(std::to_string(b));
    }
    // Runs `inside` once the next modal loop runs.
    void WhenModal(std::function<void()> inside) {
        // The wrapper holds the earlier procedure by value and passes it each message except its
        // own. It stays installed after the call, so a second call in the same test would wrap the
        // first.
        auto inner = form->WindowProc;
        form->WindowProc = [inner, inside](TMessage& m) {
            if (m.Msg == platform::WM_APP + 7) {
                inside();
                return;
            }
            inner(m);
        };
        ShowForm();
        // Posted, not sent: the message waits in the queue until a loop fetches it, and by then
        // the caller should be inside its modal call. Pumping messages between this helper and
        // that call would run the action too early, with no modal form to act on.
        platform::PostMessage(form->Handle(), platform::WM_APP + 7, 0, 0);
    }

    std::unique_ptr<TSkColorDialogForm> window;
};

// The window's number fields keep the 19 pixels it gives them: the combo
// edit under them has AutoSize off. Switched on by name, as form data or a
// script would, a field is one line of its font tall plus its frame (a
// sunken edge of two pixels and a margin of two above and below), also after
// its font changes; switched off again it keeps what it has.
TEST_F(SkColorDialogFormTest, NumberFieldsKeepTheirHeightUntilAutoSizeIsSwitchedOn) {
    // The frame is two pixels of edge and two of margin, at the top and again at the bottom: (2 +
    // 2) * 2 = 8. A font whose text is 16 pixels tall would thus give a field of 24.
    constexpr int kGiven = 19, kFrame = 8;
    TSkColorDialogForm& w = *window;
    for (TSkCurrencyEdit* edit : {w.skEditDecimal, w.skHEdit, w.skSEdit, w.skVEdit, w.skREdit, w.skGEdit, w.skBEdit}) {
        EXPECT_FALSE(edit->AutoSize()) << edit->Name();
        EXPECT_EQ(edit->Height(), kGiven) << edit->Name();
    }
    TSkCurrencyEdit* red = w.skREdit;
    // One change and the height it must lead to: fitted means the text height plus the frame,
    // otherwise the 19 pixels given.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool fitted;
    };
    // The steps build on each other and can't be reordered. The font enlarged in the first is
    // still there when AutoSize goes on in the second, so that step checks that switching on fits
    // the field at once, without a font change.
    const std::vector<Step> steps{
        {"a bigger font while off", [&] { red->Font()->SetHeight(-20); }, false},
        {"AutoSize on", [&] { SetOrdProp(*red, "AutoSize", 1); }, true},
        {"a smaller font", [&] { red->Font()->SetHeight(-11); }, true},
        {"AutoSize off, then a bigger font", [&] {
             SetOrdProp(*red, "AutoSize", 0);
             // Switching off leaves the height fitted to the small font, so 19 is put back by
             // hand; the larger font after it would then show up as a changed height if the field
             // were still fitting itself.
             red->SetHeight(kGiven);
             red->Font()->SetHeight(-20);
         }, false},
    };
    for (const Step& step : steps) {
        step.change();
        Settle();
        EXPECT_EQ(red->Height(), step.fitted ? FontTextHeight(*red->Font()) + kFrame : kGiven) << step.what;
    }
    // A neighbouring field that was never touched shows that the changes stayed with the one
    // editor.
    EXPECT_EQ(w.skGEdit->Height(), kGiven);
}

TEST_F(SkColorDialogFormTest, SixHexDigitsSetEveryPart) {
    // The text is read as red, green, blue, while the colour keeps red in its low byte. FF0000
    // therefore becomes 0x0000FF, and the decimal editor, which shows the packed number, says 255
    // and not 16711680.
    window->skEditHex->SetText("FF0000");
    EXPECT_EQ(window->CurrentColor(), 0x0000FFu);
    EXPECT_EQ(Shown(window->skREdit), 255);
    EXPECT_EQ(Shown(window->skGEdit), 0);
    EXPECT_EQ(Shown(window->skBEdit), 0);
    EXPECT_EQ(Shown(window->skEditDecimal), 255);
    EXPECT_EQ(Shown(window->skHEdit), 0);
    EXPECT_EQ(Shown(window->skSEdit), 100);
    EXPECT_EQ(Shown(window->skVEdit), 100);
    // Digits it cannot read give black.
    window->skEditHex->SetText("XYZ");
    EXPECT_EQ(window->CurrentColor(), 0u);
}

// The hex editor is a six-place mask: places not typed yet show as blanks.
TEST_F(SkColorDialogFormTest, TheHexEditorShowsItsSixPlaces) {
    TSkMaskEdit& hex = *window->skEditHex;
    hex.SetFocus();
    // With the whole text selected, the typing replaces what the editor held and starts at the
    // first place.
    hex.SelectAll();
    platform::testing::TypeText("A1B");
    Settle();
    EXPECT_EQ(hex.EditText(), "A1B   ");
}

TEST_F(SkColorDialogFormTest, AChannelBeyondItsRangeIsCutToItsLowByteAndShownAsTyped) {
    // The colour takes the typed number modulo 256: 300 is 0x12C and leaves 0x2C, 256 leaves 0,
    // and -5 leaves 0xFB. The editor's own number isn't changed to match. Member pointers let one
    // table name different editors of the window.
    const struct {
        TSkCurrencyEdit* TSkColorDialogForm::*edit;
        const char* typed;
        std::uint32_t color;
        int shown;
    } cases[] = {
        {&TSkColorDialogForm::skREdit, "300", 0x00002C, 300},
        {&TSkColorDialogForm::skGEdit, "300", 0x002C00, 300},
        {&TSkColorDialogForm::skBEdit, "300", 0x2C0000, 300},
        {&TSkColorDialogForm::skREdit, "256", 0x000000, 256},
        {&TSkColorDialogForm::skREdit, "-5", 0x0000FB, -5},
        {&TSkColorDialogForm::skGEdit, "128", 0x008000, 128},
        {&TSkColorDialogForm::skBEdit, "1E300", 0x000000, 0},
    };
    for (const auto& c : cases) {
        // Starting from black keeps the other two channels at zero, so the expected colour holds
        // the typed channel alone.
        window->SetCurrentColor(0);
        (window.get()->*c.edit)->SetText(c.typed);
        EXPECT_EQ(window->CurrentColor(), c.color) << c.typed;
        // Zero marks a row whose shown number isn't compared: 1E300 is far beyond what an int can
        // hold, so only its colour is checked.
        if (c.shown) {
            EXPECT_EQ(Shown(window.get()->*c.edit), c.shown) << c.typed;
        }
    }
}

TEST_F(SkColorDialogFormTest, RedGreenBlueRoundTripThroughHueSaturationAndBrightness) {
    // For 51, 102, 153 the largest channel is 153 and the spread 102. Saturation is 102 / 153,
    // shown as 67; brightness is 153 / 255, or 60; the hue is 240 + 60 * (51 - 102) / 102 = 210.
    // Going back, 67 instead of 66.67 percent gives a red of about 50.5, hence the tolerance of 2.
    // Rows with exact percentages allow no difference.
    const struct {
        int r, g, b;
        int h, s, v;
        int tolerance;  // percents lose up to 1.3 of a channel
    } cases[] = {
        {255, 0, 0, 0, 100, 100, 0},     {0, 255, 0, 120, 100, 100, 0}, {0, 0, 255, 240, 100, 100, 0},
        {255, 255, 0, 60, 100, 100, 0},  {255, 255, 255, 0, 0, 100, 0}, {0, 0, 0, 0, 0, 0, 0},
        {51, 102, 153, 210, 67, 60, 2}, {192, 128, 64, 30, 67, 75, 2},
    };
    for (const auto& c : cases) {
        TypeRgb(c.r, c.g, c.b);
        EXPECT_EQ(Shown(window->skHEdit), c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(Shown(window->skSEdit), c.s);
        EXPECT_EQ(Shown(window->skVEdit), c.v);
        // The three numbers are taken before the next line replaces the colour, since that
        // rewrites the editors as well.
        const int h = Shown(window->skHEdit), s = Shown(window->skSEdit), v = Shown(window->skVEdit);
        // A dark grey matches none of the rows, so the colour found at the end can only come from
        // the three numbers typed next.
        window->SetCurrentColor(Rgb(7, 7, 7));
        window->skHEdit->SetText(std::to_string(h));
        window->skSEdit->SetText(std::to_string(s));
        window->skVEdit->SetText(std::to_string(v));
        EXPECT_LE(std::abs(Shown(window->skREdit) - c.r), c.tolerance) << c.r << "," << c.g << "," << c.b;
        EXPECT_LE(std::abs(Shown(window->skGEdit) - c.g), c.tolerance);
        EXPECT_LE(std::abs(Shown(window->skBEdit) - c.b), c.tolerance);
    }
    // Out of range, hue and percents are held too.
    window->skHEdit->SetText("400");
    window->skSEdit->SetText("150");
    window->skVEdit->SetText("150");
    EXPECT_EQ(window->CurrentColor(), HsvToColor(359, 1, 1));
}

TEST_F(SkColorDialogFormTest, TheFieldCornerAndTheStripRows) {
    window->SetCurrentColor(Rgb(0, 0, 255));
    // The field's left column is hue 0 and its top row full saturation, so its corner replaces the
    // blue hue of 240 set just before.
    window->SetFromSpectrum(0, 0);
    EXPECT_EQ(window->Hue, 0);
    EXPECT_DOUBLE_EQ(window->Saturation, 1.0);
    // The strip runs from white through pure red to black.
    const int height = window->GradPanel->Height();
    // The first row is one step short of white: red 255 with green and blue at 253. Exact white
    // comes only from places past the strip's ends, as checked below.
    EXPECT_EQ(window->StripColor(0), 0xFDFDFFu);
    EXPECT_EQ(window->StripColor((height - 1) / 2 - 1), 0x0000FFu);
    EXPECT_EQ(window->StripColor(height - 1), 0u);
    // A choice in the field recolours the strip and then takes the colour at the strip's marked
    // row.
    EXPECT_EQ(window->CurrentColor(), window->StripColor(window->StripRow));

    window->SetFromStrip(height - 1);
    EXPECT_EQ(window->CurrentColor(), 0u);
    // Dragged below the strip: white.
    window->SetFromStrip(height + 10);
    EXPECT_EQ(window->CurrentColor(), 0xFFFFFFu);
    EXPECT_EQ(Shown(window->skREdit), 255);
}

TEST_F(SkColorDialogFormTest, AddedColoursFillTheUserCellsInTurnAndThenTheLastOneAgain) {
    const char* added[] = {"112233", "445566", "778899"};
    for (const char* hex : added) {
        window->skEditHex->SetText(hex);
        window->skBitBtn3->Click();
    }
    // The palette's texts are RRGGBB, the same form as the hex editor, so they can be compared
    // with what was typed.
    TStrings& cells = *window->AddPal->Colors();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cells.Strings(i), added[i]);
    // A cell not filled yet reads as white.
    EXPECT_EQ(cells.Strings(3), "FFFFFF");
    // Rounds 3 to 15 fill the remaining cells of the sixteen. Rounds 16 to 19 find no free cell
    // and overwrite the last one, so cell 15 ends with the text of round 19, while cell 14 keeps
    // its own and cell 0 isn't reused.
    for (int i = 3; i < 20; ++i) {
        window->skEditHex->SetText(i == 19 ? "ABCDEF" : "010101");
        window->skBitBtn3->Click();
    }
    EXPECT_EQ(cells.Strings(15), "ABCDEF");
    EXPECT_EQ(cells.Strings(14), "010101");
    EXPECT_EQ(cells.Strings(0), "112233");
}

TEST_F(SkColorDialogFormTest, AnEmptyUserCellChangesNothingAFilledOneSetsItsColour) {
    window->SetCurrentColor(Rgb(10, 20, 30));
    // Nothing was added here, so the cell only has its white filler; selecting it must not turn
    // the colour white.
    window->AddPal->SetItemIndex(4);
    EXPECT_EQ(window->CurrentColor(), Rgb(10, 20, 30));
    // The text is written straight into the list, past the add button, so UpdateColors is called
    // before the cell is selected.
    window->AddPal->Colors()->SetString(5, "C08040");
    window->AddPal->UpdateColors();
    window->AddPal->SetItemIndex(5);
    EXPECT_EQ(window->CurrentColor(), Rgb(0xC0, 0x80, 0x40));
    // A main palette cell too.
    window->MainPal->SetItemIndex(28);  // FF0000
    EXPECT_EQ(window->CurrentColor(), Rgb(255, 0, 0));
}

TEST_F(SkColorDialogFormTest, EscapeInThePickerKeepsTheColourItStartedWith) {
    window->SetCurrentColor(Rgb(1, 2, 3));
    WhenModal([this] {
        // Inside the picker's modal loop the active form is the picker; the second assertion makes
        // sure it isn't the colour window itself.
        auto* picker = dynamic_cast<TForm*>(Screen->ActiveForm());
        ASSERT_NE(picker, nullptr);
        ASSERT_NE(picker, window.get());
        // Moving over the picture colours the picker's swatch, not the window's colour.
        platform::SendMessage(picker->Handle(), platform::WM_MOUSEMOVE, 0, (30 << 16) | 30);
        auto* swatch = dynamic_cast<TPanel*>(picker->FindComponent("PickSwatch"));
        ASSERT_NE(swatch, nullptr);
        EXPECT_NE(swatch->Color(), static_cast<TColor>(Rgb(1, 2, 3)));
        // Escape ends the modal loop. Without it PickFromScreen wouldn't return and the checks
        // after it wouldn't be reached.
        platform::testing::PressKey(platform::VK_ESCAPE);
        platform::testing::ReleaseKey(platform::VK_ESCAPE);
    });
    window->PickFromScreen();
    EXPECT_EQ(window->CurrentColor(), Rgb(1, 2, 3));
    EXPECT_EQ(Shown(window->skREdit), 1);
}

// The picker's swatch stands out from the screen picture by a one-pixel line
// round it, and shows its colour inside that line.
TEST_F(SkColorDialogFormTest, ThePickersSwatchHasASingleBorder) {
    window->SetCurrentColor(Rgb(0, 0, 255));
    WhenModal([] {
        TCustomForm* picker = Screen->ActiveForm();
        ASSERT_NE(picker, nullptr);
        auto* swatch = dynamic_cast<TPanel*>(picker->FindComponent("PickSwatch"));
        ASSERT_NE(swatch, nullptr);
        EXPECT_EQ(swatch->BorderStyle(), TBorderStyle::bsSingle);
        EXPECT_EQ(swatch->BevelOuter(), TPanelBevel::bvNone);
        // The client area is smaller by one pixel on each of two sides, which makes 2 across and 2
        // down; a thicker border would make the difference larger.
        EXPECT_EQ(swatch->Width() - swatch->ClientWidth(), 2);
        EXPECT_EQ(swatch->Height() - swatch->ClientHeight(), 2);
        platform::testing::PressKey(platform::VK_ESCAPE);
        platform::testing::ReleaseKey(platform::VK_ESCAPE);
    });
    window->PickFromScreen();
}

TEST_F(SkColorDialogFormTest, AClickInThePickerTakesThePixelOfOurWindowsThere) {
    window->SetCurrentColor(Rgb(1, 2, 3));
    // The host form must be on the screen before the picture is read, as the expected pixel is
    // taken from it. The helper below shows it again, which leaves it in place.
    ShowForm();
    platform::MONITORINFO monitor;
    platform::GetMonitorInfo(platform::MonitorFromWindow(window->Handle(), platform::MONITOR_DEFAULTTONEAREST), &monitor);
    auto screen = platform::ReadBackScreen(monitor.rcMonitor);
    ASSERT_TRUE(screen);
    // The point is 20 right and 60 down from the form's corner, counted from the monitor's corner.
    // The same pair serves as an index into the picture and as the place clicked in the picker.
    const int x = form->Left() + 20 - monitor.rcMonitor.left, y = form->Top() + 60 - monitor.rcMonitor.top;
    const platform::Pixel p = screen->Row32(y)[x];
    // Screen pixels have blue in the low byte and window colours have red there, so the outer
    // bytes change places: 0x112233 becomes 0x332211.
    const std::uint32_t expected = ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
    WhenModal([x, y] {
        TCustomForm* picker = Screen->ActiveForm();
        platform::SendMessage(picker->Handle(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, (y << 16) | x);
    });
    window->PickFromScreen();
    EXPECT_EQ(window->CurrentColor(), expected);
}

TEST_F(SkColorDialogFormTest, TheMouseInTheBandBesideTheStripActsAsOnTheStrip) {
    const int right = window->GradPanel->Left() + window->GradPanel->Width();
    const int top = window->GradPanel->Top();
    ASSERT_LT(right + 4, window->ClientWidth());
    // Both numbers are cut to 16 bits before packing; otherwise the sign bits of a negative x
    // would spill into the half that holds y.
    auto at = [](int x, int y) { return static_cast<platform::LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16)); };
    const platform::HWND form = window->Handle();
    // The message goes to the form itself, not to the strip panel, at a point four pixels right of
    // it. The row is counted from the strip's top, so top + 100 gives row 100.
    platform::SendMessage(form, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at(right + 4, top + 100));
    EXPECT_TRUE(window->StripDragging);
    EXPECT_EQ(window->StripRow, 100);
    EXPECT_EQ(window->CurrentColor(), window->StripColor(100));
    platform::SendMessage(form, platform::WM_MOUSEMOVE, platform::MK_LBUTTON, at(right + 4, top + 150));
    EXPECT_EQ(window->StripRow, 150);
    platform::SendMessage(form, platform::WM_LBUTTONUP, 0, at(right + 4, top + 150));
    EXPECT_FALSE(window->StripDragging);

    // Above the strip's top the form's own press does nothing.
    platform::SendMessage(form, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at(right + 4, top - 3));
    EXPECT_FALSE(window->StripDragging);
    EXPECT_EQ(window->StripRow, 150);
    platform::SendMessage(form, platform::WM_LBUTTONUP, 0, at(right + 4, top - 3));
}

TEST_F(SkColorDialogFormTest, TheMarkerIsPaintedOverTheSkinsBackgroundNotOverWhatWasThere) {
    TSkCommonData& skin = window->skSkinProvider1->SkinData();
    ASSERT_TRUE(skin.CacheBitmap && !skin.CacheBitmap->Empty());
    // The cached background must be up to date here, because the painted band is compared with it
    // pixel by pixel further down.
    ASSERT_FALSE(skin.BgDirty);
    // Two positions, each followed by Settle, so a marker is really painted at row 40 before it
    // moves to row 120.
    window->SetFromStrip(40);
    Settle();
    window->SetFromStrip(120);
    Settle();
    const int right = window->GradPanel->Left() + window->GradPanel->Width();
    const int top = window->GradPanel->Top();
    // Something else left in the band, as the old marker would be.
    const platform::HWND handle = window->Handle();
    platform::HDC dc = platform::GetDC(handle);
    platform::HBRUSH magenta = platform::CreateSolidBrush(0xFF00FF);
    // The band is ten pixels wide and runs five rows past both ends of the strip, giving the
    // marker room when it points at the first or last row.
    const platform::RECT band{right, top - 5, right + 10, top + window->GradPanel->Height() + 5};
    platform::FillRect(dc, &band, magenta);
    platform::DeleteObject(magenta);
    platform::ReleaseDC(handle, dc);
    // Painted again without an erase first.
    platform::InvalidateRect(handle, &band, false);
    platform::UpdateWindow(handle);

    // Three coordinate systems meet here: client points, the shot, which includes the window's
    // frame, and the skin's cache. The client origin less the window's corner leads into the shot,
    // and the provider's client offsets lead into the cache.
    platform::RECT frame{};
    platform::GetWindowRect(handle, &frame);
    platform::POINT origin{0, 0};
    platform::ClientToScreen(handle, &origin);
    const int ox = origin.x - frame.left, oy = origin.y - frame.top;
    const Shot shot(handle);
    TBitmap& cache = *skin.CacheBitmap;
    const int cx = window->skSkinProvider1->ClientOffsetX(), cy = window->skSkinProvider1->ClientOffsetY();
    // The top byte isn't part of the colour and is masked off, so a difference there doesn't count
    // as a stale pixel.
    auto cachePixel = [&cache](int x, int y) { return static_cast<const std::uint32_t*>(cache.ScanLine(y))[x] & 0xFFFFFFu; };
    // Wrong pixels are counted and checked once, so a failure gives one number instead of a
    // message for each pixel.
    int stale = 0;
    // Past the marker's columns the band is the skin's background on every row.
    for (int y = top - 5; y < top + window->GradPanel->Height() + 5; ++y)
        for (int x = right + 6; x < right + 10; ++x) stale += shot(x + ox, y + oy) != cachePixel(x + cx, y + cy);
    EXPECT_EQ(stale, 0);
    // Where the old marker was, the background too.
    EXPECT_EQ(shot(right + ox, top + 40 + oy), cachePixel(right + cx, top + 40 + cy));
    // The marker's point at its row, in the skin's text colour.
    const std::uint32_t ink = GlobalFontColor(manager.Skin());
    // The skin's colour has red in the low byte and the shot has blue there, so the two are
    // swapped before comparing.
    const std::uint32_t inkRgb = ((ink & 0xFF) << 16) | (ink & 0xFF00) | ((ink >> 16) & 0xFF);
    EXPECT_EQ(shot(right + ox, top + 120 + oy), inkRgb);
}

// A press in the band beside the strip drags on the strip, past its ends
// too; the release ends the drag wherever it comes, so the bare mouse over
// the band changes nothing.
TEST_F(SkColorDialogFormTest, AReleaseAnywhereEndsADragBegunBesideTheStrip) {
    window->SetCurrentColor(Rgb(255, 0, 0));  // a strip from white through red to black
    const int right = window->GradPanel->Left() + window->GradPanel->Width();
    const int top = window->GradPanel->Top();
    // Real mouse moves need screen coordinates, so the client point is converted; Settle lets the
    // window handle the move before the next step.
    auto moveTo = [this](int x, int y) {
        const TPoint at = window->ClientToScreen({x, y});
        platform::testing::MoveMouse(at.X, at.Y);
        Settle();
    };
    moveTo(right + 4, top + 100);
    platform::testing::PressMouse(0);
    Settle();
    ASSERT_TRUE(window->StripDragging);
    moveTo(right + 4, top - 3);  // above the strip: out of the band, white
    EXPECT_EQ(window->CurrentColor(), 0xFFFFFFu);
    platform::testing::ReleaseMouse(0);
    Settle();
    EXPECT_FALSE(window->StripDragging);
    // Row 30 lies beside the strip, where a drag still running would choose a tinted colour; white
    // shows that it has ended.
    moveTo(right + 4, top + 30);
    EXPECT_EQ(window->CurrentColor(), 0xFFFFFFu);
}

// The strip keeps the mouse while its button is held: dragged below it, over
// the editors, the colour is white; the release there ends the drag.
TEST_F(SkColorDialogFormTest, TheStripKeepsTheMouseUntilTheRelease) {
    window->SetCurrentColor(Rgb(255, 0, 0));
    TSkPanel& strip = *window->GradPanel;
    auto moveTo = [&strip](int x, int y) {
        const TPoint at = strip.ClientToScreen({x, y});
        platform::testing::MoveMouse(at.X, at.Y);
        Settle();
    };
    moveTo(10, 100);
    platform::testing::PressMouse(0);
    Settle();
    ASSERT_TRUE(window->StripDragging);
    // Eight pixels left of the strip and 60 below its end, so the move reaches the strip only if
    // it holds the mouse.
    moveTo(-8, strip.Height() + 60);  // over the blue editor
    EXPECT_EQ(window->CurrentColor(), 0xFFFFFFu);
    platform::testing::ReleaseMouse(0);
    Settle();
    EXPECT_FALSE(window->StripDragging);
    const std::uint32_t chosen = window->CurrentColor();
    // Back over the strip with no button down: row 40 would give another colour if the drag were
    // still on.
    moveTo(10, 40);
    EXPECT_EQ(window->CurrentColor(), chosen);
}

// Past either end of the strip the colour is white: the percentages say so
// and the marker goes to the strip's white row, where the field's next
// colours then come from.
TEST_F(SkColorDialogFormTest, APlacePastTheStripsEndsIsItsWhiteRow) {
    const int height = window->GradPanel->Height();
    for (int row : {-20, height, height + 40}) {
        SCOPED_TRACE(row);
        // Each round starts again from pure red, so it doesn't inherit the white and the row 0
        // left by the one before.
        window->SetCurrentColor(Rgb(255, 0, 0));
        window->SetFromStrip(row);
        EXPECT_EQ(window->CurrentColor(), 0xFFFFFFu);
        EXPECT_EQ(Shown(window->skSEdit), 0);
        EXPECT_EQ(Shown(window->skVEdit), 100);
        EXPECT_EQ(window->StripRow, 0);
        // After a white from past the ends, the field uses strip row 0. That row is slightly
        // tinted, so the colour is near white but not equal to it, and the brightness stays at
        // 100.
        window->SetFromSpectrum(130, 0);
        EXPECT_EQ(window->CurrentColor(), window->StripColor(0));
        EXPECT_NE(window->CurrentColor(), 0xFFFFFFu);
        EXPECT_EQ(Shown(window->skVEdit), 100);
    }
}

// A hue that rounds up to a full circle is 0 degrees: the H editor never
// shows 360 and the field's marker stays inside the field.
TEST_F(SkColorDialogFormTest, AHueRoundingUpToAFullCircleIsZero) {
    // With red 255 and green 0, the hue is 360 - 60 * blue / 255. Blue 1 gives 359.76 and blue 2
    // gives 359.53, both rounding to 360 and so to 0; blue 3 gives 359.29 and stays 359. The last
    // row comes from the other side, 0.24 rounding down to 0.
    const struct {
        int r, g, b;
        int hue;
    } cases[] = {{255, 0, 1, 0}, {255, 0, 2, 0}, {255, 0, 3, 359}, {255, 1, 0, 0}};
    for (const auto& c : cases) {
        TypeRgb(c.r, c.g, c.b);
        EXPECT_EQ(window->Hue, c.hue) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(Shown(window->skHEdit), c.hue) << c.r << "," << c.g << "," << c.b;
        // The marker's column follows the hue, so a hue of 360 could put it one step past the
        // field's last column.
        EXPECT_GE(window->SpectrumMarker.X, 0);
        EXPECT_LT(window->SpectrumMarker.X, window->ColorPanel->Width());
    }
}

// Typed keys: hexadecimal digits pass, shown in upper case; other letters are dropped.
TEST_F(SkColorDialogFormTest, TheHexEditorTakesOnlyHexadecimalDigitsInUpperCase) {
    TSkMaskEdit& hex = *window->skEditHex;
    hex.SetFocus();
    hex.SelectAll();
    platform::testing::TypeText("a1g2z");
    Settle();
    // The g and the z take no place: the 2 follows the 1 directly, and the three places left are
    // blanks.
    EXPECT_EQ(hex.EditText(), "A12   ");
}

// Pasted digits are shown in upper case too, and the user palette takes them so.
TEST_F(SkColorDialogFormTest, PastedDigitsAreShownInUpperCase) {
    // The clipboard belongs to the whole desktop. Its text is read when the guard is made, before
    // the next line replaces it, and is put back when the test ends, also after a failed
    // assertion.
    const ScopeExit restore([kept = ProgramClipboard().GetText()] { ProgramClipboard().SetText(kept); });
    ProgramClipboard().SetText("abcdef");
    TSkMaskEdit& hex = *window->skEditHex;
    hex.SetFocus();
    hex.SelectAll();
    // Ctrl+V reaches an editor as the control character 22, V being the 22nd letter.
    platform::SendMessage(hex.Handle(), platform::WM_CHAR, 22, 0);  // Ctrl+V
    Settle();
    EXPECT_EQ(hex.Text(), "ABCDEF");
    EXPECT_EQ(window->CurrentColor(), Rgb(0xAB, 0xCD, 0xEF));
    window->skBitBtn3->Click();
    EXPECT_EQ(window->AddPal->Colors()->Strings(0), "ABCDEF");
}

// A double click on either palette is a click on OK.
TEST_F(SkColorDialogFormTest, ADoubleClickOnAPaletteIsOk) {
    for (TSkColorsPanel* palette : {window->MainPal, window->AddPal}) {
        // Cleared for each palette, since the first one leaves mrOk behind and the second would
        // seem to pass without acting.
        window->ModalResult = mrNone;
        const platform::HWND handle = palette->Handle();
        constexpr platform::LPARAM kCell = (10 << 16) | 10;
        // Windows reports a double click as press, release, double click, release, and the same
        // order is sent here. The check after the first pair makes sure a single click only
        // selects.
        platform::SendMessage(handle, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, kCell);
        platform::SendMessage(handle, platform::WM_LBUTTONUP, 0, kCell);
        EXPECT_EQ(window->ModalResult, mrNone) << palette->Name();
        platform::SendMessage(handle, platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, kCell);
        platform::SendMessage(handle, platform::WM_LBUTTONUP, 0, kCell);
        EXPECT_EQ(window->ModalResult, mrOk) << palette->Name();
    }
}

TEST_F(SkColorDialogFormTest, DefineColorsWidensTheWindowToItsMostAndIsDisabled) {
    // The narrow state is set by hand, with the button enabled, so both the new width and the
    // disabling must come from the click.
    window->SetWidth(TSkColorDialog::kNarrowWidth);
    window->skBitBtn4->SetEnabled(true);
    window->skBitBtn4->Click();
    EXPECT_EQ(window->Width(), 541);
    EXPECT_FALSE(window->skBitBtn4->Enabled());
}

// The window as designed: sections, editors, bound labels, palettes and the tab order.
TEST_F(SkColorDialogFormTest, TheControlsAreSetUpAsTheWindowIsDesigned) {
    EXPECT_EQ(window->Caption(), "Цвет");
    EXPECT_EQ(window->ClientWidth(), 532);
    EXPECT_EQ(window->Height(), 416);
    EXPECT_EQ(window->skSpeedButton1->SkinData()->SkinSection(), "SPEEDBUTTON");
    EXPECT_TRUE(window->skSpeedButton1->Flat());
    // The two palettes are cast to their base class because the braced list needs one common
    // pointer type.
    for (TSkPanel* panel : {static_cast<TSkPanel*>(window->MainPal), static_cast<TSkPanel*>(window->AddPal),
                            window->ColorPanel, window->GradPanel})
        EXPECT_EQ(panel->SkinData()->SkinSection(), "CHECKBOX") << panel->Name();
    // Six places, and a blank as the character shown where nothing has been typed.
    EXPECT_EQ(window->skEditHex->EditMask(), "AAAAAA;1; ");
    EXPECT_EQ(window->skEditHex->BoundLabel()->Layout(), TSkCaptionLayout::sclLeft);
    const struct {
        TSkCurrencyEdit* edit;
        const char* label;
    } editors[] = {{window->skEditDecimal, "Десятичное - "}, {window->skHEdit, "H :"}, {window->skSEdit, "S :"},
                   {window->skVEdit, "B :"}, {window->skREdit, "Красный :"}, {window->skGEdit, "Зеленый :"},
                   {window->skBEdit, "Синий :"}};
    for (const auto& e : editors) {
        EXPECT_EQ(e.edit->DecimalPlaces(), 0) << e.label;
        EXPECT_EQ(e.edit->DisplayFormat(), "0") << e.label;
        EXPECT_TRUE(e.edit->BoundLabel()->Active()) << e.label;
        EXPECT_EQ(e.edit->BoundLabel()->Caption(), e.label);
    }
    const TStrings& main = *window->MainPal->Colors();
    // The count is asserted first because the cells are then read by index, up to 47.
    ASSERT_EQ(main.Count(), 48);
    EXPECT_EQ(main.Strings(0), "8080FF");
    EXPECT_EQ(main.Strings(28), "FF0000");
    EXPECT_EQ(main.Strings(47), "FFFFFF");
    EXPECT_EQ(window->AddPal->Colors()->Count(), 16);
    TWinControl* order[] = {window->skEditHex, window->skEditDecimal, window->skHEdit,   window->skSEdit,
                            window->skVEdit,   window->skREdit,       window->skGEdit,   window->skBEdit,
                            window->skBitBtn1, window->skBitBtn2,     window->skBitBtn5, window->skBitBtn3,
                            window->skBitBtn4, window->MainPal,       window->AddPal,    window->ColorPanel,
                            window->GradPanel};
    // The position in the array is the expected tab order, so a control moved in the window's
    // design must be moved in this list too.
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i) EXPECT_EQ(order[i]->TabOrder(), i) << order[i]->Name();
}

// Starts without a colour window: each test fills in a dialog, lets Execute build and show the
// window, and acts on it from inside the modal loop.
class SkColorDialogTest : public SkinnedControlTest {};

TEST_F(SkColorDialogTest, WidthAndDefineColorsFollowTheOptionsAndCancelKeepsColorButStoresCustomColours) {
    // Full open gives the wide window and, with nothing left to widen, a disabled button. With no
    // options the window is narrow and can be widened; when opening in full is prevented it is
    // narrow and the button is disabled.
    const struct {
        TColorDialogOptions options;
        int width;
        bool defineEnabled;
    } cases[] = {
        {{TColorDialogOption::cdFullOpen}, 541, false},
        {{}, 235, true},
        {{TColorDialogOption::cdPreventFullOpen}, 235, false},
    };
    for (const auto& c : cases) {
        TSkColorDialog dialog(form.get());
        dialog.Options = c.options;
        dialog.Color = static_cast<TColor>(0x123456);
        int width = 0;
        bool define = false;
        auto inner = form->WindowProc;
        // The locals are captured by reference, which holds because Execute returns before they go
        // out of scope; the procedure is put back right after it for the same reason.
        form->WindowProc = [&, inner](TMessage& m) {
            if (m.Msg == platform::WM_APP + 8) {
                auto* shown = dynamic_cast<TSkColorDialogForm*>(Screen->ActiveForm());
                ASSERT_NE(shown, nullptr);
                width = shown->Width();
                define = shown->skBitBtn4->Enabled();
                shown->skEditHex->SetText("ABCDEF");
                // The colour is added to the user palette and the window is then cancelled, so the
                // two results can be told apart: the palette is kept, the chosen colour isn't.
                shown->skBitBtn3->Click();
                shown->skBitBtn2->Click();
                return;
            }
            inner(m);
        };
        ShowForm();
        platform::PostMessage(form->Handle(), platform::WM_APP + 8, 0, 0);
        EXPECT_FALSE(dialog.Execute());
        // Without this the next round would wrap this round's handler, whose references would
        // point to variables that no longer exist.
        form->WindowProc = inner;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(define, c.defineEnabled);
        EXPECT_EQ(dialog.Color, static_cast<TColor>(0x123456));
        ASSERT_GT(dialog.CustomColors()->Count(), 0);
        EXPECT_EQ(dialog.CustomColors()->Strings(0), "ABCDEF");
    }
}

TEST_F(SkColorDialogTest, OkGivesTheChosenColour) {
    TSkColorDialog dialog(form.get());
    dialog.Color = static_cast<TColor>(0x0000FF);
    auto inner = form->WindowProc;
    int shownRed = -1;
    form->WindowProc = [&, inner](TMessage& m) {
        if (m.Msg == platform::WM_APP + 9) {
            auto* shown = dynamic_cast<TSkColorDialogForm*>(Screen->ActiveForm());
            ASSERT_NE(shown, nullptr);
            // Read before the text is changed, this shows that the window opened with the dialog's
            // colour: 0x0000FF is pure red, so the editor says 255.
            shownRed = static_cast<int>(std::lround(shown->skREdit->Value()));
            // Green is the one channel at the same place in both orders, so the hex text 00FF00
            // and the colour 0x00FF00 look alike.
            shown->skEditHex->SetText("00FF00");
            shown->skBitBtn1->Click();
            return;
        }
        inner(m);
    };
    ShowForm();
    platform::PostMessage(form->Handle(), platform::WM_APP + 9, 0, 0);
    EXPECT_TRUE(dialog.Execute());
    form->WindowProc = inner;
    EXPECT_EQ(shownRed, 255);
    EXPECT_EQ(dialog.Color, static_cast<TColor>(0x00FF00));
}

}  // namespace

namespace {

// Help asks the application's help with the dialog's context.
TEST_F(SkColorDialogFormTest, HelpAsksTheApplicationsHelpWithTheDialogsContext) {
    // The dialog is never executed; it only lends its help context to the window that is already
    // open.
    TSkColorDialog dialog(nullptr);
    dialog.HelpContext = 42;
    window->ColorDialog = &dialog;
    std::vector<int> asked;
    Application->OnHelp = [&](int context) {
        asked.push_back(context);
        return true;
    };
    // The handler refers to the local list, so it is removed when the test ends. The guard is
    // declared after the list and therefore runs before the list is destroyed.
    const ScopeExit restore([] { Application->OnHelp = nullptr; });
    window->skBitBtn5->Click();
    EXPECT_EQ(asked, std::vector<int>{42});
}

// While the button is held after a press in the colour field, the cursor is
// kept inside the field; the release lets it go.
TEST_F(SkColorDialogFormTest, APressInTheFieldKeepsTheCursorThereUntilTheRelease) {
    // The clip area before the press is kept for comparison, since its size depends on the desktop
    // the test runs on.
    platform::RECT free{};
    platform::GetClipCursor(&free);
    const TPoint at = window->ColorPanel->ClientToScreen({30, 40});
    platform::testing::MoveMouse(at.X, at.Y);
    platform::testing::PressMouse(0);
    Settle();
    platform::RECT held{};
    platform::GetClipCursor(&held);
    const TPoint origin = window->ColorPanel->ClientToScreen({0, 0});
    EXPECT_EQ(held.left, origin.X);
    EXPECT_EQ(held.top, origin.Y);
    // A rectangle's right and bottom edges lie just outside it, so the full width and height are
    // added without taking one off.
    EXPECT_EQ(held.right, origin.X + window->ColorPanel->Width());
    EXPECT_EQ(held.bottom, origin.Y + window->ColorPanel->Height());
    platform::testing::ReleaseMouse(0);
    Settle();
    platform::RECT after{};
    platform::GetClipCursor(&after);
    // The release must bring back the area measured at the start, not merely a larger one.
    EXPECT_EQ(after.left, free.left);
    EXPECT_EQ(after.right, free.right);
    EXPECT_EQ(after.bottom, free.bottom);
}

}  // namespace
