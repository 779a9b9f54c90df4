/*
 * Puts a skin wrapper on a live check box or radio button and compares the pixels read back from
 * its window with the skin's own mark pictures. Each test gets its box from Wrapped, which builds
 * the control, its skin data and the wrapper on the form shown in SetUp. ExpectMark then checks
 * the mark, while window shots are scanned for the caption's ink. The fixture holds one wrapper
 * and one data object, so tests that go through several boxes drop the wrapper and delete the box
 * before asking for the next.
 */
#include "tests/skin_forms/EditedSkinFixture.h"
#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/wrappers/CheckBoxWnd.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/controls/CheckBox.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/Input.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"
#include "tests/support/WindowShot.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kBoxWidth = 140, kBoxHeight = 24;
// Mark pixels of this colour count as transparent: ExpectMark skips them, as the box's background
// shows there.
constexpr std::uint32_t kKeyRgb = 0xFF00FF;

class CheckBoxWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        form = &ShownForm(TFormBorderStyle::bsSingle, 300, 200);
    }
    // The wrapper was given a bare pointer to the data, so it goes first; both go before the base
    // fixture takes its own state down.
    void TearDown() override {
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    // Returns a box already painted through the wrapper. Reset the wrapper before a second call in
    // the same test: assigning the new data destroys the old object, to which the earlier wrapper
    // was given a pointer.
    template <class Box>
    Box* Wrapped(const std::string& caption, TAlignment alignment = TAlignment::taRightJustify) {
        auto* box = new Box(form);
        box->Alignment = alignment;
        box->SetBounds(20, 20, kBoxWidth, kBoxHeight);
        box->SetCaption(caption);
        box->SetParent(form);
        Settle();
        data = std::make_unique<TSkCommonData>(box, true);
        wrapper = MakeWrapper<TxCheckBoxWnd>(false, box->Handle(), "", &manager, data.get());
        // The Settle above may have painted the box before it had a wrapper, so it is painted once
        // more; otherwise the first pixels compared could be the plain control's.
        box->Invalidate();
        Settle();
        return box;
    }
    // The top byte is masked off so that the value compares directly with a 0xRRGGBB colour.
    static std::uint32_t Pixel(TWinControl* c, int x, int y) {
        return platform::testing::WindowPixel(c->Handle(), x, y) & 0xFFFFFFu;
    }
    // Every opaque pixel of the mark's frame appears where the mark sits; the count of those compared.
    int ExpectMark(TWinControl* c, const std::string& name, int frame, int left) {
        // Stops at the first pixel that differs, so a wrong mark gives one failure here instead of
        // hundreds. Callers require a count above 20, because a picture made up of transparent
        // pixels alone would otherwise pass with nothing compared.
        const TSkMaskData& mask = GlobalMask(name);
        const TBitmap* picture = manager.Skin().PictureOf(mask);
        // A mark stored without a frame count is one frame.
        const int w = platform::RectWidth(mask.SourceRect) / std::max<int>(1, mask.FrameCount);
        const int h = platform::RectHeight(mask.SourceRect);
        // The mark is expected centred in height, rounded down: one 15 pixels high in the 24-pixel
        // box starts at row (24 - 15) / 2 = 4.
        const int top = (kBoxHeight - h) / 2;
        int compared = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Frames lie side by side in the picture, so frame 2 of a 15-pixel mark starts 30
                // pixels right of the source rectangle's left edge.
                const std::uint32_t want = Rgb(*picture, mask.SourceRect.left + frame * w + x, mask.SourceRect.top + y);
                if (want == kKeyRgb) continue;
                ++compared;
                if (Pixel(c, left + x, top + y) != want) {
                    ADD_FAILURE() << name << " frame " << frame << " differs at " << x << "," << y;
                    return compared;
                }
            }
        return compared;
    }

    TForm* form = nullptr;
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxCheckBoxWnd> wrapper;
};

TEST_F(CheckBoxWrapperTest, EachCheckStateShowsItsGlobalMark) {
    struct Case {
        bool radio;
        TCheckBoxState state;
        const char* mark;
    } cases[] = {
        {false, TCheckBoxState::cbUnchecked, "BOXUNCHECKED"},
        {false, TCheckBoxState::cbChecked, "BOXCHECKED"},
        {false, TCheckBoxState::cbGrayed, "BOXGRAYED"},
        {true, TCheckBoxState::cbUnchecked, "RADIOUNCHECKED"},
        {true, TCheckBoxState::cbChecked, "RADIOCHECKED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        TCustomCheckBox* box = c.radio ? static_cast<TCustomCheckBox*>(Wrapped<TRadioButton>("Пуск"))
                                       : Wrapped<TCheckBox>("Пуск");
        box->AllowGrayed = true;
        box->SetState(c.state);
        Settle();
        EXPECT_GT(ExpectMark(box, c.mark, 0, 0), 20);
        // The wrapper is let go while the window it was made for still exists; only then is the
        // box deleted.
        wrapper.reset();
        delete box;
        Settle();
    }
}

// Walks one box through frame 0 at rest, frame 2 while pressed and frame 1 while hot. The release
// unchecks the box, which is why the last step looks for the unchecked mark.
TEST_F(CheckBoxWrapperTest, TheMarkTakesTheFrameOfTheButtonState) {
    TCheckBox* box = Wrapped<TCheckBox>("Пуск");
    box->SetChecked(true);
    Settle();
    EXPECT_GT(ExpectMark(box, "BOXCHECKED", 0, 0), 20);
    // Held down: the pressed frame.
    platform::SendMessage(box->Handle(), platform::WM_LBUTTONDOWN, 0, platform::MAKELPARAM(5, 10));
    Settle();
    EXPECT_GT(ExpectMark(box, "BOXCHECKED", 2, 0), 20);
    platform::SendMessage(box->Handle(), platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(5, 10));
    Settle();
    EXPECT_FALSE(box->Checked());
    // The hot window shows the hot frame.
    manager.SetHotWindow(box->Handle());
    // Painting is asked for outright, so the check doesn't depend on the manager repainting a
    // window when it becomes hot.
    platform::SendMessage(box->Handle(), platform::WM_PAINT, 0, 0);
    Settle();
    EXPECT_GT(ExpectMark(box, "BOXUNCHECKED", 1, 0), 20);
}

// The internal skin's checked mark cut to its first frame and stored
// without a frame count: that one frame is drawn, as the unchecked mark of
// the same skin, stored with its three frames, is.
TEST_F(CheckBoxWrapperTest, AMarkStoredWithoutAFrameCountIsDrawnAsOneFrame) {
    // The skin is edited before the box is made, so the wrapper works with the changed mark from
    // its first paint.
    UseEditedInternalSkin(manager, [](const std::string& options) {
        return WithSkinValue(options, "GLOBALINFO", "BOXCHECKED", "@0045@0080@0060@0095@0@0");
    });
    // Confirms that the edit took hold; with a frame count still stored, the test would pass
    // without touching the case it is about.
    ASSERT_EQ(GlobalMask("BOXCHECKED").FrameCount, 0);
    TCheckBox* box = Wrapped<TCheckBox>("Пуск");
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked ? "checked" : "unchecked");
        box->SetChecked(checked);
        Settle();
        EXPECT_GT(ExpectMark(box, checked ? "BOXCHECKED" : "BOXUNCHECKED", 0, 0), 20);
    }
    // Measured as the skin holds it, whatever the box drew.
    EXPECT_EQ(GlobalMask("BOXCHECKED").FrameCount, 0);
}

// Messages go straight to the window, so the space key toggles the box without giving it the focus
// and frame 0 stays, whereas a click leaves frame 1. A read-only box keeps its unchecked mark but
// still takes the focus from a click, hence frame 1 there too.
TEST_F(CheckBoxWrapperTest, ClicksSpaceAndReadOnlyRepaintTheMark) {
    struct Case {
        const char* what;
        bool readOnly;
        bool space;
        const char* mark;
        int frame;  // a click gives the box the focus
    } cases[] = {
        {"click", false, false, "BOXCHECKED", 1},
        {"space", false, true, "BOXCHECKED", 0},
        {"click on a read-only box", true, false, "BOXUNCHECKED", 1},
        {"space on a read-only box", true, true, "BOXUNCHECKED", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCheckBox* box = Wrapped<TCheckBox>("Пуск");
        box->ReadOnly = c.readOnly;
        if (c.space) {
            platform::SendMessage(box->Handle(), platform::WM_KEYDOWN, platform::VK_SPACE, 0);
            platform::SendMessage(box->Handle(), platform::WM_KEYUP, platform::VK_SPACE, 0);
        } else {
            platform::SendMessage(box->Handle(), platform::WM_LBUTTONDOWN, 0, platform::MAKELPARAM(5, 10));
            platform::SendMessage(box->Handle(), platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(5, 10));
        }
        Settle();
        // With no hot window, frame 1 can come only from the focus and not from hovering.
        manager.SetHotWindow(nullptr);
        platform::SendMessage(box->Handle(), platform::WM_PAINT, 0, 0);
        EXPECT_GT(ExpectMark(box, c.mark, c.frame, 0), 20);
        wrapper.reset();
        delete box;
        Settle();
    }
}

// A right-justified caption has the mark at column 0 and its ink in columns 19 to 79. A
// left-justified one has the mark at 140 - 15 = 125 and its ink in columns 0 to 59.
TEST_F(CheckBoxWrapperTest, TheCaptionSitsBesideTheMarkOnTheSideTheStyleSays) {
    struct Case {
        TAlignment alignment;
        int markLeft;
        int textFrom, textTo;
    } cases[] = {
        {TAlignment::taRightJustify, 0, 19, 80},
        {TAlignment::taLeftJustify, kBoxWidth - 15, 0, 60},
    };
    for (const Case& c : cases) {
        TCheckBox* box = Wrapped<TCheckBox>("ЖЖЖЖЖ", c.alignment);
        EXPECT_GT(ExpectMark(box, "BOXUNCHECKED", 0, c.markLeft), 20);
        // Column 100 of row 1 lies outside the mark and both caption ranges, so it gives the plain
        // background.
        const std::uint32_t background = Pixel(box, kBoxWidth / 2 + 30, 1);
        int ink = 0, inkOutside = 0;
        const WindowShot shot(box->Handle());
        for (int x = 0; x < kBoxWidth; ++x)
            for (int y = 0; y < kBoxHeight; ++y) {
                const bool inMark = x >= c.markLeft && x < c.markLeft + 15;
                if (inMark || shot(x, y) == background) continue;
                (x >= c.textFrom && x < c.textTo ? ink : inkOutside) += 1;
            }
        EXPECT_GT(ink, 20);
        // A few stray pixels are tolerated: with 200 inside the range, up to 19 may fall outside
        // it.
        EXPECT_LT(inkOutside, ink / 10);
        wrapper.reset();
        delete box;
        Settle();
    }
}

// A box with its caption before the mark, read right to left, ends its
// caption 6 pixels short of the mark (right-aligned); read left to right
// the caption starts 2 pixels in from the left edge.
TEST_F(CheckBoxWrapperTest, ACaptionBeforeTheMarkFollowsTheReadingOrder) {
    TCheckBox* box = Wrapped<TCheckBox>("ЖЖЖЖЖ", TAlignment::taLeftJustify);
    const platform::HWND window = box->Handle();
    const auto exStyle = platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE);
    constexpr int kMark = 15;
    // 140 - 15 - 6 = 119. The right-to-left caption must have its last inked column between 115
    // and 119, while the left-to-right one must end before 109.
    const int textEnd = kBoxWidth - kMark - 6;
    struct Row {
        const char* name;
        bool rightToLeft;
    };
    const Row rows[] = {{"left to right", false}, {"right to left", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The style is built from the saved value each time, so no row inherits the reading order
        // of the one before. The paint message then redraws the caption under the new style.
        platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE,
                                   row.rightToLeft ? exStyle | platform::WS_EX_RTLREADING : exStyle);
        platform::SendMessage(window, platform::WM_PAINT, 0, 0);
        Settle();
        const std::uint32_t background = Pixel(box, kBoxWidth / 2 + 30, 1);
        const WindowShot shot(window);
        // Both stay -1 if no column holds ink, and the assertion below then ends the test before
        // the limits are compared.
        int first = -1, last = -1;
        for (int x = 0; x < kBoxWidth - kMark; ++x)
            for (int y = 0; y < kBoxHeight; ++y)
                if (shot(x, y) != background) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        ASSERT_GE(first, 0);
        if (row.rightToLeft) {
            EXPECT_LE(last, textEnd);
            EXPECT_GE(last, textEnd - 4);
            EXPECT_GT(first, 10);
        } else {
            EXPECT_GE(first, 2);
            EXPECT_LE(first, 5);
            EXPECT_LT(last, textEnd - 10);
        }
    }
    platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE, exStyle);
}

// A multi-line box breaks its caption into lines beside the mark; a plain
// one keeps it on one line.
TEST_F(CheckBoxWrapperTest, AMultiLineBoxBreaksItsCaptionIntoLines) {
    constexpr int kNarrow = 70, kTall = 48, kMark = 15;
    TCheckBox* box = Wrapped<TCheckBox>("Пуск двигателя");
    box->SetBounds(20, 20, kNarrow, kTall);
    const platform::HWND window = box->Handle();
    const auto style = platform::GetWindowLongPtr(window, platform::GWL_STYLE);
    // Gives the height from the first to the last inked row, gaps between lines included. The scan
    // starts at column 16, past the mark, whose own height would otherwise hide the difference. A
    // blank caption gives -1 - 48 + 1 = -48, which fails the check on the single line.
    const auto inkRows = [&] {
        platform::SendMessage(window, platform::WM_PAINT, 0, 0);
        Settle();
        const WindowShot shot(window);
        const std::uint32_t background = shot(kNarrow - 1, 0) & 0xFFFFFFu;
        int top = kTall, bottom = -1;
        for (int y = 0; y < kTall; ++y)
            for (int x = kMark + 1; x < kNarrow; ++x)
                if ((shot(x, y) & 0xFFFFFFu) != background) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    const int oneLine = inkRows();
    platform::SetWindowLongPtr(window, platform::GWL_STYLE, style | platform::BS_MULTILINE);
    const int lines = inkRows();
    platform::SetWindowLongPtr(window, platform::GWL_STYLE, style);
    EXPECT_GT(oneLine, 4);
    // A second line must add more than half the height of the first: if one line measures 10 rows,
    // the broken caption needs at least 16.
    EXPECT_GT(lines, oneLine * 3 / 2);
}

TEST_F(CheckBoxWrapperTest, ADisabledBoxKeepsFortyPercentOverItsBackground) {
    TCheckBox* box = Wrapped<TCheckBox>("Пуск");
    box->SetChecked(true);
    Settle();
    const TSkMaskData& mask = GlobalMask("BOXCHECKED");
    const int w = platform::RectWidth(mask.SourceRect) / mask.FrameCount;
    // The mark is taken as square, its width standing in for its height; a 15-pixel mark is
    // sampled at its centre, column 7 and row 11.
    const int top = (kBoxHeight - w) / 2;
    const std::uint32_t enabledMark = Pixel(box, w / 2, top + w / 2);
    const std::uint32_t enabledBack = Pixel(box, kBoxWidth - 2, kBoxHeight / 2);
    box->SetEnabled(false);
    Settle();
    const std::uint32_t disabledMark = Pixel(box, w / 2, top + w / 2);
    // Also rules out a sample where mark and background have the same colour, since the blend
    // below would hold there whether or not the box was dimmed.
    EXPECT_NE(disabledMark, enabledMark);
    // Over a flat background the channels move 60 % of the way to it.
    for (int shift : {0, 8, 16}) {
        const int m = static_cast<int>((enabledMark >> shift) & 0xFF), b = static_cast<int>((enabledBack >> shift) & 0xFF);
        const int d = static_cast<int>((disabledMark >> shift) & 0xFF);
        // For a mark channel of 200 over a background of 240, the disabled value should be 240 +
        // 0.4 * (200 - 240) = 224, give or take 2 for rounding.
        EXPECT_NEAR(d, b + 0.4 * (m - b), 2.0) << "channel shift " << shift;
    }
}

}  // namespace
