// An opaque graphic control invalidates its place on a skinned form without
// an erase; the form's paint must draw it again all the same, whether the
// form's background is a skin picture or one plain colour.

#include "FormSkinFixture.h"

#include "ui/forms/CustomControl.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"
#include "platform/window/Painting.h"

namespace {

// A grey and pure green read the same as colour values and as pixels.
constexpr TColor kFirstColour = static_cast<TColor>(0x404040);
constexpr TColor kSecondColour = static_cast<TColor>(0x00FF00);

// A graphic control that covers its whole box with one colour.
class TOpaqueSwatch : public TGraphicControl {
public:
    explicit TOpaqueSwatch(TComponent* owner) : TGraphicControl(owner) {
        ControlStyle.Include(TControlStyleItem::csOpaque);
    }
    void SetColour(TColor value) {
        colour_ = value;
        Invalidate();
    }

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(colour_);
        Canvas()->FillRect(TRect(0, 0, Width(), Height()));
    }

private:
    TColor colour_ = kFirstColour;
};

class OpaqueGraphicRepaint : public FormSkinTest {
protected:
    // The colour the screen shows at the swatch's middle.
    static std::uint32_t ShownAtSwatch(TForm& form, const TOpaqueSwatch& swatch) {
        TSkinProvider& provider = Provider(form);
        auto pixels = platform::testing::WindowPixels(form.Handle());
        EXPECT_NE(pixels, nullptr);
        if (!pixels) return 0;
        return pixels->Get(provider.ClientOffsetX() + swatch.Left() + swatch.Width() / 2,
                           provider.ClientOffsetY() + swatch.Top() + swatch.Height() / 2) &
               0xFFFFFF;
    }
};

TEST_F(OpaqueGraphicRepaint, ANewLookInvalidatedWithoutAnEraseReachesTheScreen) {
    for (const bool plain : {false, true}) {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 220, "Образец");
        auto* swatch = new TOpaqueSwatch(&form);
        swatch->SetBounds(30, 40, 60, 30);
        swatch->SetParent(&form);
        form.Show();
        Settle();
        TSkCommonData& data = Provider(form).SkinData();
        if (plain) data.PaintState |= kPlainBackgroundBit;
        else data.PaintState &= static_cast<std::uint16_t>(~kPlainBackgroundBit);
        platform::InvalidateRect(form.Handle(), nullptr, true);
        Settle();
        ASSERT_EQ(ShownAtSwatch(form, *swatch), static_cast<std::uint32_t>(ColorToRGB(kFirstColour)))
            << (plain ? "plain" : "skinned");

        swatch->SetColour(kSecondColour);
        Settle();
        EXPECT_EQ(ShownAtSwatch(form, *swatch), static_cast<std::uint32_t>(ColorToRGB(kSecondColour)))
            << (plain ? "plain" : "skinned");
        forms.clear();
    }
}

}  // namespace
