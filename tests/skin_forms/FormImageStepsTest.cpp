// Steps of the form image's rebuild that depend on the skin's options and
// on the form's kind: the frame of a one-colour form and what a rebuild
// that waits for a maximized document leaves behind.

#include "FormSkinFixture.h"

#include "skin/core/data/SkinRecords.h"

#include "ui/core/ScopeGuards.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"

namespace {

// The same read as a colour value and as a pixel.
constexpr std::uint32_t kMarker = 0x3A003A;

class FormImageSteps : public FormSkinTest {
protected:
    // The image rebuilt over a marker colour, so only what the rebuild
    // draws is left of the old pixels.
    static void RebuildOverMarker(TSkinProvider& provider) {
        TBitmap& image = *provider.SkinData().CacheBitmap;
        const platform::RECT all{0, 0, image.Width(), image.Height()};
        const platform::HBRUSH brush = platform::CreateSolidBrush(kMarker);
        platform::FillRect(image.Canvas()->Handle(), &all, brush);
        platform::DeleteObject(brush);
        provider.SkinData().BgDirty = true;
        ASSERT_TRUE(provider.PaintFormCache());
    }
};

// A one-colour form without a border window has only its border mask for
// a frame, whatever the skin's border mode: the whole-window mode draws the
// frame from the shadow picture, which only a border window shows.
TEST_F(FormImageSteps, AOneColourFormKeepsItsBorderMaskInEveryBorderMode) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 220, "Рамка");
    TSkinProvider& provider = Provider(form);
    ASSERT_GE(provider.SkinData().BorderMaskIndex, 0);
    provider.SkinData().PaintState |= kPlainBackgroundBit;
    auto& look = const_cast<TSkinData&>(manager.SkinData());
    const TSkinData saved = look;
    ScopeExit restore([&look, saved] { look = saved; });
    std::uint32_t masked = 0;
    for (const int mode : {0, 1}) {
        look.BorderMode = mode;
        RebuildOverMarker(provider);
        const TBitmap& image = *provider.SkinData().CacheBitmap;
        const std::uint32_t side = Rgb(image, 0, image.Height() / 2);
        EXPECT_NE(side, kMarker) << "mode " << mode;
        if (mode == 0) masked = side;
        else EXPECT_EQ(side, masked) << "mode " << mode;
    }
}


// A skin with a caption plate writes the caption 2 pixels further right
// than one without, in the same colours: the plate here is the title
// section itself, see-through, so only the text's place can differ.
TEST_F(FormImageSteps, ACaptionOnAPlateStartsTwoPixelsFurtherRight) {
    auto& sections = const_cast<TSkGeneralDataArray&>(manager.Skin().GeneralData);
    const std::size_t count = sections.size();
    int inkLeft[2] = {};
    std::string titleName;
    for (const bool plate : {false, true}) {
        if (plate) {
            TSkGeneralData caption = sections.at(static_cast<std::size_t>(manager.FindSectionIndex(titleName)));
            caption.SectionName = "CAPTION";
            caption.Transparency = caption.HotTransparency = 100;
            for (TSkGenState& state : caption.StateProps) state.Transparency = 100;
            caption.BorderMaskIndex = -1;
            caption.CornerImages = {-1, -1, -1, -1};
            sections.push_back(caption);
        }
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 200, "Заголовок");
        titleName = Provider(form).TitleSectionName();
        ASSERT_EQ(Provider(form).CaptionSkinIndex >= 0, plate);
        const auto [left, right] = CaptionInkColumns(form);
        ASSERT_LE(left, right) << plate;
        inkLeft[plate ? 1 : 0] = left;
    }
    // The forms go before the section they point at.
    forms.clear();
    sections.resize(count);
    EXPECT_EQ(inkLeft[1] - inkLeft[0], 2);
}


// A frame paint of a form whose background owes nothing to a parent goes
// through the image painter though nothing is out of date: the paint put
// off is let go, and a frameless form's graphic children are marked for
// repaint only while it has not been painted.
TEST_F(FormImageSteps, AFramePaintOfAFormOfItsOwnBackgroundLetsAPutOffPaintGo) {
    for (const TFormBorderStyle style : {TFormBorderStyle::bsSizeable, TFormBorderStyle::bsNone}) {
        TForm& form = ShownForm(style, 320, 200, "Кадр");
        TSkinProvider& p = Provider(form);
        ASSERT_FALSE(p.SkinData().BackgroundFollowsParent());
        ASSERT_FALSE(p.SkinData().BgDirty);
        ASSERT_TRUE(p.Painted);
        p.SkinData().DeferPaint = true;
        p.ControlsDirty = true;
        const platform::HDC dc = platform::GetWindowDC(form.Handle());
        p.PaintFormFrame(dc);
        platform::ReleaseDC(form.Handle(), dc);
        EXPECT_FALSE(p.SkinData().DeferPaint) << static_cast<int>(style);
        EXPECT_EQ(p.ControlsDirty, style != TFormBorderStyle::bsNone) << static_cast<int>(style);
        EXPECT_FALSE(p.SkinData().BgDirty);
    }
}

}  // namespace
