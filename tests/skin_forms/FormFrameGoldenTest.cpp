// A skinned form's frame and title, in its cached image and on the screen,
// against a picture composed here from the skin's FORM and FORMTITLE
// sections and title-button images at the places a standard title has
// them: the right edge inside the frame, each button centred on the title
// line and BISPACE apart when the buttons are big.

#include "FormSkinFixture.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/library/SkinConstants.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionLayers.h"
#include "skin/core/sections/SectionPaint.h"

#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// Draws the expected frame and title of a form from the skin's pieces and compares it, pixel by
// pixel outside the client area, with the provider's image and with the window on the screen. Each
// FrameCase picks a border style and state; Prepare brings a real form into that state and
// repaints it, and Compose builds the picture from system metrics and skin sections. Because
// Compose takes no measurement from the provider, a wrong offset there shows up as differing
// pixels. Only InClient relies on the provider's offsets.
struct FrameCase {
    const char* name;
    TFormBorderStyle style;
    bool active;
    bool maximized;
    bool caption;
};

// The cases cover the branches of Compose: the state index and dimmed buttons, the restore button
// and lowered title line, the small caption with a close button only, the fixed-frame metric, and
// a frame without a title.
const FrameCase kCases[] = {
    {"normal", TFormBorderStyle::bsSizeable, true, false, true},
    {"inactive", TFormBorderStyle::bsSizeable, false, false, true},
    {"maximized", TFormBorderStyle::bsSizeable, true, true, true},
    {"tool window", TFormBorderStyle::bsToolWindow, true, false, true},
    {"single", TFormBorderStyle::bsSingle, true, false, true},
    {"no caption", TFormBorderStyle::bsSizeable, true, false, false},
};

class FormFrameGolden : public FormSkinTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    // The order matters: the window state is set before showing, the style and activation are
    // changed on the live window, and the cached image is marked dirty last, so that the final
    // paint includes all of it.
    TForm& Prepare(const FrameCase& c) {
        TForm& form = NewForm(c.style, 420, 260);
        if (c.maximized) form.SetWindowState(TWindowState::wsMaximized);
        form.Show();
        Settle();
        const platform::HWND window = form.Handle();
        if (!c.caption) {
            // WS_CAPTION includes the WS_BORDER bit, so that bit is taken out of the mask first
            // and the thin border survives. The new style affects the frame's size only after
            // SetWindowPos with SWP_FRAMECHANGED.
            const auto style = platform::GetWindowLongPtr(window, platform::GWL_STYLE);
            platform::SetWindowLongPtr(window, platform::GWL_STYLE,
                                       style & ~static_cast<platform::LONG_PTR>(platform::WS_CAPTION & ~platform::WS_BORDER));
            platform::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                                   platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOZORDER |
                                       platform::SWP_FRAMECHANGED);
        }
        // Sends the deactivation directly, so the inactive look does not depend on which window
        // has the focus.
        if (!c.active) platform::SendMessage(window, platform::WM_NCACTIVATE, 0, 0);
        Provider(form).SkinData().BgDirty = true;
        platform::SendMessage(window, platform::WM_NCPAINT, 0, 0);
        Settle();
        return form;
    }

    // On entry edge is the right side of the button to draw, and on return that of the next one to
    // its left. Calls must therefore run from the close button leftwards.
    void PlaceButton(TBitmap& picture, const TSkMaskData& mask, int& edge, int centre, bool big, bool dim) {
        const int width = MaskFrameWidth(mask), height = MaskFrameHeight(mask);
        const TPoint at{edge - width, centre - height / 2};
        // The picture itself serves as the background, so the button is blended over the title
        // already painted there.
        DrawMaskFrame(picture, at, 0, MakeParentCache(&picture, 0, 0), mask,
                      dim ? kMaskFrameInactive : kMaskFrameNormal);
        // With an edge of 400, a width of 20 and a spacing of 2, the button starts at 380 and the
        // next one ends at 378. Small tool-window buttons get no spacing.
        edge = at.X - (big ? manager.SkinData().TitleIconSpacing : 0);
    }

    // The frame as the skin's pieces make it, independently of the provider.
    std::unique_ptr<TBitmap> Compose(TForm& form, const FrameCase& c) {
        const int w = form.Width(), h = form.Height();
        const bool tool = c.style == TFormBorderStyle::bsToolWindow;
        const bool sizing = c.style == TFormBorderStyle::bsSizeable;
        // Resizable and fixed borders have different system widths, so the metric has to follow
        // the style.
        const int frame = platform::GetSystemMetrics(sizing ? platform::SM_CXFRAME : platform::SM_CXDLGFRAME);
        const int caption = !c.caption ? 0 : platform::GetSystemMetrics(tool ? platform::SM_CYSMCAPTION : platform::SM_CYCAPTION);
        auto picture = std::make_unique<TBitmap>(w, h, TPixelFormat::pf32bit);
        const TSkGeneralData& formSection = Section("FORM");
        // State 1 is the active look, but a section with a single state has only state 0, which
        // then serves for both.
        const int state = c.active && formSection.StateCount >= 2 ? 1 : 0;
        // Only the title band and one row more are filled. The border mask comes next, then the
        // title section and the buttons, each drawn over the one before.
        FillColor(*picture, TRect(0, 0, w, caption + frame + 1),
                  static_cast<std::uint32_t>(state ? formSection.HotColor : formSection.Color));
        DrawBorderMask(*picture, TRect(0, 0, w, h), state,
                       manager.Skin().Masks.at(static_cast<std::size_t>(formSection.BorderMaskIndex)), DefaultParentCache,
                       true);
        if (caption == 0) return picture;
        const int title = manager.FindSectionIndex("FORMTITLE");
        const int titleState = c.active && Section("FORMTITLE").StateCount >= 2 ? 1 : 0;
        PaintSection(title, "FORMTITLE", MakeParentCache(picture.get(), 0, 0), -1, -1, &manager, *picture, {0, 0},
                     TRect(0, 0, w, frame + caption), titleState, true);
        const bool big = !tool;
        const int centre = caption / 2 + frame / 2 + (c.maximized ? 2 : 0);
        int edge = w - manager.SkinData().TitleIconRightMargin - frame;
        const bool dim = !c.active;
        PlaceButton(*picture, GlobalMask("BICONCLOSE"), edge, centre, big, dim);
        if (!tool) {
            PlaceButton(*picture, GlobalMask(c.maximized ? "BICONNORM" : "BICONMAX"), edge, centre, big, dim);
            PlaceButton(*picture, GlobalMask("BICONMIN"), edge, centre, big, dim);
        }
        return picture;
    }

    // Right and bottom are exclusive, so the first frame pixel after the client is still compared.
    static bool InClient(TSkinProvider& provider, TForm& form, int x, int y) {
        const int left = provider.ClientOffsetX(), top = provider.ClientOffsetY();
        return x >= left && x < left + form.ClientWidth() && y >= top && y < top + form.ClientHeight();
    }
};

TEST_P(FormFrameGolden, ImageMatchesTheSkinPieces) {
    const FrameCase& c = GetParam();
    // The skin gives no strip behind the buttons and no small buttons: the
    // composed picture leaves nothing out.
    ASSERT_LT(manager.Skin().FindMaskIndex(manager.FindSectionIndex("FORM"), "FORM", "TITLEBAR"), 0);
    ASSERT_LT(manager.Skin().StdIndexes.GlobalMask("SICONCLOSE"), 0);
    TForm& form = Prepare(c);
    TSkinProvider& provider = Provider(form);
    const std::unique_ptr<TBitmap> whole = provider.WholeFormImage();
    const TBitmap* image = whole.get();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->Width(), form.Width());
    ASSERT_EQ(image->Height(), form.Height());
    const auto expected = Compose(form, c);
    int compared = 0, differing = 0;
    for (int y = 0; y < form.Height(); ++y)
        for (int x = 0; x < form.Width(); ++x) {
            if (InClient(provider, form, x, y)) continue;
            ++compared;
            if (Rgb(*image, x, y) != Rgb(*expected, x, y)) {
                // Only the first five differences are printed, but the count goes on, so the total
                // at the end is complete.
                if (differing++ < 5)
                    ADD_FAILURE() << c.name << ": image pixel (" << x << ", " << y << ") " << std::hex
                                  << Rgb(*image, x, y) << " expected " << Rgb(*expected, x, y);
            }
        }
    // Guards against an empty comparison: if InClient covered nearly everything, no pixel would
    // differ and the test would pass for nothing.
    EXPECT_GT(compared, 2 * form.Width());
    EXPECT_EQ(differing, 0) << c.name;
}

// Looks at the window's own pixels, so it also catches a correct image that is put on the screen
// wrongly or not at all.
TEST_P(FormFrameGolden, ScreenShowsTheImageInsideTheRegion) {
    const FrameCase& c = GetParam();
    TForm& form = Prepare(c);
    TSkinProvider& provider = Provider(form);
    const auto expected = Compose(form, c);
    const auto screen = platform::testing::WindowPixels(form.Handle());
    ASSERT_NE(screen, nullptr);
    platform::RECT box{};
    platform::GetWindowRect(form.Handle(), &box);
    int differing = 0, compared = 0;
    for (int y = 0; y < form.Height(); ++y)
        for (int x = 0; x < form.Width(); ++x) {
            if (InClient(provider, form, x, y)) continue;
            // Pixels outside the window's region, such as cut corners, belong to another window at
            // that point and are left out.
            if (platform::WindowFromPoint({box.left + x, box.top + y}) != form.Handle()) continue;
            ++compared;
            // The top byte is not part of the colour and is masked off, so that the value can be
            // compared with Rgb.
            const std::uint32_t shown = screen->Get(x, y) & 0xFFFFFFu;
            if (shown != Rgb(*expected, x, y) && differing++ < 5)
                ADD_FAILURE() << c.name << ": screen pixel (" << x << ", " << y << ") " << std::hex << shown
                              << " expected " << Rgb(*expected, x, y);
        }
    EXPECT_GT(compared, 2 * form.Width());
    EXPECT_EQ(differing, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Looks, FormFrameGolden, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "tool window" becomes "tool_window".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

}  // namespace
