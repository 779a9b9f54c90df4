/*
 * Tests speed buttons and bitmap buttons, from clicks and group behaviour down to single pixels
 * and layout arithmetic. Speed buttons in a group share one down state, so clicking or setting one
 * can raise another. Drawing is checked by reading pixels from the form's window after the
 * messages have been pumped. Bitmap buttons are checked through what their kind presets and
 * through how a form closes or answers when they are used.
 */
#include "ControlFixture.h"

#include "ui/controls/BitBtn.h"
#include "ui/controls/SpeedButton.h"

namespace {

// Adds three grouped buttons and their click counters to the fixture. Index i in b and in clicks
// belongs to the same button, and both stay empty until MakeGroup runs.
struct SpeedButtons : ControlFixture {
    // Three buttons side by side in group 1, each counting its clicks.
    void MakeGroup() {
        for (int i = 0; i < 3; ++i) {
            b[i] = Add<TSpeedButton>(10 + 30 * i, 10);
            b[i]->SetGroupIndex(1);
            b[i]->OnClick = [this, i](TObject*) { ++clicks[i]; };
        }
        ShowForm();
    }
    // One letter per button from left to right, so "--D" means that only the third is down.
    std::string Downs() const {
        std::string s;
        for (auto* button : b) s += button->Down() ? 'D' : '-';
        return s;
    }
    // A pixel of a graphic control as its parent form shows it.
    std::uint32_t Pixel(TControl* c, int x, int y) {
        // Goes through screen coordinates to a point in the form's window. The mask keeps the 24
        // colour bits, so the result can be compared with Rgb.
        TPoint p = c->ClientToScreen({x, y});
        return platform::testing::WindowPixel(form->Handle(), p.X - form->Left(), p.Y - form->Top()) & 0xFFFFFF;
    }
    TSpeedButton* b[3] = {};
    int clicks[3] = {};
};

TEST_F(SpeedButtons, AGroupKeepsOneButtonDown) {
    // The rows run in order on the same three buttons, so each starts from the state the one
    // before left.
    const struct {
        bool allowAllUp;
        int clickOn;
        const char* downs;
    } steps[] = {
        {false, 0, "D--"},
        {false, 2, "--D"},
        {false, 2, "--D"},  // the down button stays down
        {true, 2, "---"},   // unless all may be up
        {true, 1, "-D-"},
    };
    MakeGroup();
    for (const auto& s : steps) {
        // Set on the first button even when another is clicked: the setting reaches the whole
        // group.
        b[0]->SetAllowAllUp(s.allowAllUp);
        ClickAt(b[s.clickOn], 5, 5);
        EXPECT_EQ(Downs(), s.downs) << "click on " << s.clickOn;
    }
    // Every click counted, the ones that changed nothing too.
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 5);
    EXPECT_TRUE(b[2]->AllowAllUp());  // shared by the group
}

TEST_F(SpeedButtons, DownFromCodeRaisesTheOthersAndNeedsAGroup) {
    MakeGroup();
    b[0]->SetDown(true);
    b[1]->SetDown(true);
    EXPECT_EQ(Downs(), "-D-");
    // A button held down by its group is bsExclusive; one merely pressed by the mouse is bsDown.
    EXPECT_EQ(b[1]->State(), TButtonState::bsExclusive);
    EXPECT_EQ(b[0]->State(), TButtonState::bsUp);
    // Without a group nothing stays down.
    auto* plain = Add<TSpeedButton>(200, 10);
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
    // Leaving the group lets the button come up.
    b[1]->SetGroupIndex(0);
    EXPECT_FALSE(b[1]->Down());
}

TEST_F(SpeedButtons, APressDraggedOffTheButtonIsNoClick) {
    MakeGroup();
    TPoint inside = b[0]->ClientToScreen({5, 5});
    TPoint outside = b[0]->ClientToScreen({5, 100});
    platform::testing::MoveMouse(inside.X, inside.Y);
    platform::testing::PressMouse(0);
    Pump();
    EXPECT_EQ(b[0]->State(), TButtonState::bsDown);
    platform::testing::MoveMouse(outside.X, outside.Y);
    Pump();
    // The mouse button is still held here: leaving the button raises it before the release, and
    // the release outside then counts as no click.
    EXPECT_EQ(b[0]->State(), TButtonState::bsUp);
    platform::testing::ReleaseMouse(0);
    Pump();
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(Downs(), "---");
}

TEST_F(SpeedButtons, AFlatButtonShowsItsEdgeWhileTheMouseIsOver) {
    auto* flat = Add<TSpeedButton>(10, 10);
    flat->SetFlat(true);
    ShowForm();
    // With the mouse elsewhere, a flat button's corner has the plain face colour.
    EXPECT_EQ(Pixel(flat, 0, 0), Rgb(clBtnFace));
    TPoint over = flat->ClientToScreen({5, 5});
    platform::testing::MoveMouse(over.X, over.Y);
    Pump();
    EXPECT_TRUE(flat->MouseInControl());
    // A raised edge: light at the top left, dark at the bottom right.
    EXPECT_EQ(Pixel(flat, 0, 0), Rgb(clBtnHighlight));
    EXPECT_EQ(Pixel(flat, flat->Width() - 1, flat->Height() - 1), Rgb(clBtnShadow));
    platform::testing::MoveMouse(over.X + 100, over.Y + 100);
    Pump();
    EXPECT_FALSE(flat->MouseInControl());
    EXPECT_EQ(Pixel(flat, 0, 0), Rgb(clBtnFace));
}

// A glyph of `frames` 8x8 frames: frame i filled with colours[i], bottom-left pixel magenta.
void Glyph(TBitmap& g, std::initializer_list<TColor> colours) {
    g.SetPixelFormat(TPixelFormat::pf24bit);
    // The frames lie side by side in one strip, so four of them make a 32x8 bitmap.
    g.SetSize(8 * static_cast<int>(colours.size()), 8);
    int x = 0;
    for (TColor c : colours) {
        g.Canvas()->Brush()->SetColor(c);
        g.Canvas()->FillRect({x, 0, x + 8, 8});
        x += 8;
    }
    // Only the first frame gets the magenta pixel.
    g.Canvas()->SetPixel(0, 7, clFuchsia);
}

TEST_F(SpeedButtons, TheGlyphFrameFollowsTheState) {
    // Frames are in the order up, disabled, pressed, held down. With three frames a held button
    // falls back to the third; with four it takes its own.
    const struct {
        std::initializer_list<TColor> frames;
        bool enabled;
        bool down;
        TColor expected;
    } cases[] = {
        {{clRed, clBlue}, true, false, clRed},
        {{clRed, clBlue}, false, false, clBlue},
        {{clRed}, false, false, clBtnShadow},  // no disabled frame: made from the first
        {{clRed, clBlue, clGreen}, true, true, clGreen},
        {{clRed, clBlue, clGreen, clYellow}, true, true, clYellow},  // held down in a group
    };
    ShowForm();
    for (const auto& c : cases) {
        auto* button = Add<TSpeedButton>(10, 10, 30, 30);
        TBitmap glyph;
        Glyph(glyph, c.frames);
        glyph.SetTransparentColor(clFuchsia);
        glyph.SetTransparentMode(TTransparentMode::tmFixed);
        button->SetGlyph(&glyph);
        // The group comes before SetDown, because a button without a group does not stay down.
        button->SetGroupIndex(c.down ? 1 : 0);
        button->SetDown(c.down);
        button->SetEnabled(c.enabled);
        // The count is never set here: the button must find it from the bitmap it was given.
        EXPECT_EQ(button->NumGlyphs(), static_cast<int>(c.frames.size()));
        Pump();
        // An 8x8 glyph alone is centred in the 26x26 face; pressed looks move it by one.
        int x0 = 2 + 9 + (c.down ? 1 : 0), y0 = 2 + 9 + (c.down ? 1 : 0);
        EXPECT_EQ(Pixel(button, x0 + 4, y0 + 3), Rgb(c.expected));
        // The bottom-left colour is left out.
        if (c.enabled) {
            EXPECT_NE(Pixel(button, x0, y0 + 7), Rgb(clFuchsia));
        }
        // Every case puts its button in the same place, so the old one has to go before the next
        // is drawn.
        delete button;
    }
}

TEST(ButtonFaceLayout, GlyphAndCaptionPlaces) {
    const TRect face{0, 0, 100, 30};
    const TPoint glyph{16, 16}, text{40, 14};
    // A margin of -1 centres glyph and text as one block, and a spacing of -1 shares out the free
    // room. Across the layout direction each is centred alone: glyph top (30 - 16) / 2 = 7, text
    // top (30 - 14) / 2 = 8. For blGlyphRight the sums run from the right edge: 100 - 2 - 16 = 82,
    // then 82 - 4 - 40 = 38. For blGlyphBottom the glyph is at 30 - 16 = 14 and the text ends
    // where it starts.
    const struct {
        TButtonLayout layout;
        int margin, spacing;
        TPoint glyphPos;
        int textLeft, textTop;
    } cases[] = {
        // Centred together: (100 - (16 + 4 + 40)) / 2 = 20.
        {TButtonLayout::blGlyphLeft, -1, 4, {20, 7}, 40, 8},
        {TButtonLayout::blGlyphLeft, 2, 4, {2, 7}, 22, 8},
        // Spread evenly: (100 - 56) / 3 = 14 before, between and after.
        {TButtonLayout::blGlyphLeft, -1, -1, {14, 7}, 44, 8},
        // Margin given, spacing spread: (100 - 18 - 40) / 2 = 21.
        {TButtonLayout::blGlyphLeft, 2, -1, {2, 7}, 39, 8},
        {TButtonLayout::blGlyphRight, 2, 4, {82, 7}, 38, 8},
        {TButtonLayout::blGlyphTop, 0, 0, {42, 0}, 30, 16},
        {TButtonLayout::blGlyphBottom, 0, 0, {42, 14}, 30, 0},
    };
    for (const auto& c : cases) {
        TButtonFaceLayout l = LayoutButtonFace(face, glyph, text, c.layout, c.margin, c.spacing);
        EXPECT_EQ(l.GlyphPos.X, c.glyphPos.X) << static_cast<int>(c.layout) << " " << c.margin << " " << c.spacing;
        EXPECT_EQ(l.GlyphPos.Y, c.glyphPos.Y) << static_cast<int>(c.layout);
        EXPECT_EQ(l.TextBounds.Left, c.textLeft) << static_cast<int>(c.layout) << " " << c.margin;
        EXPECT_EQ(l.TextBounds.Top, c.textTop) << static_cast<int>(c.layout);
        EXPECT_EQ(l.TextBounds.Width(), text.X);
    }
    // Without a caption the glyph alone is centred: no spacing counts.
    TButtonFaceLayout alone = LayoutButtonFace(face, glyph, {0, 0}, TButtonLayout::blGlyphLeft, -1, 4);
    // (100 - 16) / 2 = 42; counting the spacing of 4 would give 40.
    EXPECT_EQ(alone.GlyphPos.X, 42);
}

using BitButtons = ControlFixture;

TEST_F(BitButtons, KindsAnswerEnterEscapeAndClose) {
    const struct {
        TBitBtnKind kind;
        const char* caption;
        TModalResult result;
        bool isDefault, isCancel;
    } kinds[] = {
        {TBitBtnKind::bkOK, "OK", mrOk, true, false},
        {TBitBtnKind::bkCancel, "Cancel", mrCancel, false, true},
        {TBitBtnKind::bkYes, "&Yes", mrYes, true, false},
        {TBitBtnKind::bkNo, "&No", mrNo, false, true},
        {TBitBtnKind::bkRetry, "&Retry", mrRetry, false, false},
        {TBitBtnKind::bkClose, "&Close", mrNone, false, false},
    };
    for (const auto& k : kinds) {
        auto* b = Add<TBitBtn>(10, 10);
        // Setting the kind alone must fill in caption, result, key roles and a glyph.
        b->SetKind(k.kind);
        EXPECT_EQ(b->Caption(), k.caption);
        EXPECT_EQ(b->ModalResult, k.result);
        EXPECT_EQ(b->Default(), k.isDefault);
        EXPECT_EQ(b->Cancel, k.isCancel);
        EXPECT_FALSE(b->Glyph()->Empty());
        delete b;
    }
    // A glyph of one's own makes the button a custom one.
    auto* custom = Add<TBitBtn>(10, 10);
    custom->SetKind(TBitBtnKind::bkOK);
    TBitmap own;
    Glyph(own, {clRed});
    custom->SetGlyph(&own);
    EXPECT_EQ(custom->Kind(), TBitBtnKind::bkCustom);
    EXPECT_EQ(custom->Glyph()->Width(), 8);

    // Close closes the form after the click handler ran.
    auto* close = Add<TBitBtn>(100, 10);
    close->SetKind(TBitBtnKind::bkClose);
    bool handled = false;
    // Records whether the form was still visible during the click, which proves the order of
    // handler and closing.
    close->OnClick = [&](TObject*) { handled = form->Visible(); };
    ShowForm();
    ClickAt(close, 5, 5);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(form->Visible());
}

TEST_F(BitButtons, EnterInAModalFormAnswersWithTheOkKind) {
    auto* ok = Add<TBitBtn>(10, 10);
    ok->SetKind(TBitBtnKind::bkOK);
    auto* cancel = Add<TBitBtn>(100, 10);
    cancel->SetKind(TBitBtnKind::bkCancel);
    for (auto [key, result] : {std::pair{platform::VK_RETURN, mrOk}, std::pair{platform::VK_ESCAPE, mrCancel}}) {
        // Before C++20 a lambda cannot capture a structured binding; k is an ordinary variable and
        // can be captured.
        platform::UINT k = key;
        // ShowModal returns only when the form is answered, so the key has to be pressed from
        // inside it. The same form is shown twice, once for each key.
        form->OnShow = [k](TObject*) {
            platform::testing::PressKey(k);
            platform::testing::ReleaseKey(k);
        };
        EXPECT_EQ(form->ShowModal(), result);
    }
}

}  // namespace
