// A skinned control shown disabled takes a new disabled look at once.

#include "SkinnedControlFixture.h"

#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/combos/SkComboBox.h"
#include "skin/controls/comboex/SkComboBoxEx.h"
#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/maskedit/SkMaskEdit.h"

#include "platform/window/Placement.h"

#include <cstdint>
#include <vector>

namespace {

template <class Control>
class DisabledKindTest : public SkinnedControlTest {
protected:
    // Takes one picture of the window before the loops, so the pixels all belong to the same
    // moment, and lists them row by row. The window rectangle is in screen coordinates, so only
    // its differences are used, as width and height.
    std::vector<std::uint32_t> DisabledKindPixels(platform::HWND window) {
        platform::RECT r{};
        platform::GetWindowRect(window, &r);
        const Shot shot(window);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < r.bottom - r.top; ++y)
            for (int x = 0; x < r.right - r.left; ++x) pixels.push_back(shot(x, y));
        return pixels;
    }
};

using DisabledKindControls = ::testing::Types<TSkEdit, TSkMaskEdit, TSkComboBox, TSkComboBoxEx, TSkCheckBox>;
TYPED_TEST_SUITE(DisabledKindTest, DisabledKindControls);

TYPED_TEST(DisabledKindTest, ANewKindRepaintsTheDisabledControl) {
    auto* control = this->template Add<TypeParam>(20, 20, 150, 40);
    // Disabled before the form is shown, so the first picture already has the disabled look.
    control->SetEnabled(false);
    this->ShowForm();
    // The picture taken next is the default look only if this holds.
    ASSERT_EQ(control->DisabledKind(), kDefaultDisabledKind);
    const std::vector<std::uint32_t> blended = this->DisabledKindPixels(control->Handle());

    // Nothing else invalidates the control between the two pictures, so the setter itself has to
    // bring about the repaint.
    control->SetDisabledKind(dkGrayed);
    this->Settle();
    EXPECT_EQ(control->DisabledKind(), dkGrayed);
    EXPECT_NE(this->DisabledKindPixels(control->Handle()), blended) << "shown without another change";
}

}  // namespace
