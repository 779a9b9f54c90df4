// The library's own folder chooser and colour dialog carry providers set
// up as those windows are designed: the dialog section, the folder
// chooser with a size grip, both without the program's icon, the colour
// dialog's caption centred and its window snapping to the screen's edges.

#include "SkinnedControlFixture.h"

#include "skin/controls/dialogs/SkColorDialogForm.h"
#include "skin/controls/shell/PathDialogForm.h"

#include "skin/core/controldata/SkCommonData.h"

namespace {

struct DesignedProvider {
    const char* window;
    TGripMode grip;
    TCaptionAlignment alignment;
    bool screenSnap;
};

void ExpectDesigned(const TSkinProvider& provider, const DesignedProvider& designed) {
    EXPECT_EQ(provider.SkinData().SkinSection(), "DIALOG") << designed.window;
    EXPECT_EQ(provider.GripMode, designed.grip) << designed.window;
    EXPECT_FALSE(provider.ShowAppIcon()) << designed.window;
    EXPECT_EQ(provider.CaptionAlignment(), designed.alignment) << designed.window;
    EXPECT_EQ(provider.ScreenSnap, designed.screenSnap) << designed.window;
}

class DialogFormProviders : public SkinnedControlTest {};

TEST_F(DialogFormProviders, EachWindowsProviderIsSetUpAsItsWindowIsDesigned) {
    TPathDialogForm chooser(nullptr);
    ExpectDesigned(*chooser.skSkinProvider1,
                   {"folder chooser", TGripMode::gmRightBottom, TCaptionAlignment::taLeftJustify, false});
    TSkColorDialogForm colours(nullptr);
    ExpectDesigned(*colours.skSkinProvider1, {"colour dialog", TGripMode::gmNone, TCaptionAlignment::taCenter, true});
}

}  // namespace
