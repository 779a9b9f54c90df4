// Whether a skinned form tells its children that its background is one flat
// colour: never when the form paints itself, never for an MDI frame, whose
// client area its documents cover.

#include "SkinnedControlFixture.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"

#include <algorithm>

namespace {

struct PlainCase {
    const char* name;
    TFormStyle style;
    bool paintsItself;
    int plain;
    std::uint16_t bit;
};

class FormPlainBackground : public SkinnedControlTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(FormPlainBackground, IsToldToTheChildrenOnlyWhenNothingDrawsOverIt) {
    const PlainCase& c = GetParam();
    // The form's section one flat colour: its frame leaves the middle alone.
    UseClassicSkinWithOptions("FORM", {{"BORDERSMASK", "^0104^0000^0136^0016^0004^0004^0004^0004^2^0^1^0"}});
    form->SetFormStyle(c.style);
    if (c.paintsItself) form->OnPaint = [](TObject*) {};
    ShowForm();
    const TSkCommonData& data = ProviderOf(form.get())->SkinData();
    EXPECT_EQ(data.PlainBackground(), c.plain);
    EXPECT_EQ(data.PaintState & kPlainBackgroundBit, c.bit);
    // What a see-through child hears when it asks, also after the form is
    // asked to look again.
    EXPECT_EQ(SendSkinCommandToWnd(form->Handle(), ScPlainBackground, 0) & kPlainBackgroundBit, c.bit);
    SendSkinCommandToWnd(form->Handle(), ScPlainBackground, 1);
    EXPECT_EQ(SendSkinCommandToWnd(form->Handle(), ScPlainBackground, 0) & kPlainBackgroundBit, c.bit);
}

INSTANTIATE_TEST_SUITE_P(Forms, FormPlainBackground,
                         ::testing::Values(PlainCase{"flat", TFormStyle::fsNormal, false, 1, kPlainBackgroundBit},
                                           PlainCase{"paints itself", TFormStyle::fsNormal, true, 0, 0},
                                           PlainCase{"MDI frame", TFormStyle::fsMDIForm, false, 1, 0}),
                         [](const ::testing::TestParamInfo<PlainCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
