/*
 * Follows a parent and a child panel through changes of the skin: the same skin set again,
 * skinning switched off and on, a changed background, and the loss of a control's own manager. The
 * panels sit on a form of the application, through which the manager's change reaches them, and
 * the tests read the section index and the dirty flag in their data.
 */
#include "SkinControlFixtures.h"

#include "skin/core/controldata/GlowLink.h"

#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

namespace {

// The panels on a form of the application, as the skin change finds them.
class SkinChange : public SkinControlData {
protected:
    void SetUp() override {
        SkinControlData::SetUp();
        parent.SetParent(form.get());
        form->HandleNeeded();
        child.HandleNeeded();
    }
    void TearDown() override {
        // The form is a member of this class and is destroyed before the members of the base.
        // Detaching the parent first keeps it out of the form's teardown.
        parent.SetParent(nullptr);
        SkinControlData::TearDown();
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(Application);
};

TEST_F(SkinChange, ControlsKeepTheirSectionsThroughAChangeAndOffOn) {
    const int panel = manager.FindSectionIndex("PANEL");
    ASSERT_GE(panel, 0);
    ASSERT_EQ(parent.Data.SectionIndex, panel);
    manager.SetSkinName(manager.SkinName());
    EXPECT_EQ(parent.Data.SectionIndex, panel) << "a new skin keeps the control skinned";
    manager.SetActive(false);
    EXPECT_EQ(parent.Data.SectionIndex, -1);
    manager.SetActive(true);
    EXPECT_EQ(parent.Data.SectionIndex, panel) << "switched on again, the control is skinned again";
}

TEST_F(SkinChange, ASeeThroughChildTakesCommand20AndItsGradientParentsResize) {
    child.Data.SetSkinSection("GROUPBOX");
    ASSERT_TRUE(child.Data.BackgroundFollowsParent());
    child.Data.BgDirty = false;
    Command(child, ScBackgroundChanged);
    EXPECT_TRUE(child.Data.BgDirty);
    // Cleared again, so that only the resize can set it.
    child.Data.BgDirty = false;
    parent.SetBounds(0, 0, 240, 120);
    EXPECT_TRUE(child.Data.BgDirty) << "the gradient behind it moved";
    // An opaque child keeps its look.
    child.Data.SetSkinSection("EDIT");
    child.Data.BgDirty = false;
    Command(child, ScBackgroundChanged);
    EXPECT_FALSE(child.Data.BgDirty);
}

TEST_F(SkinChange, AControlOfAnOwnManagerFallsBackWhenThatManagerGoes) {
    auto own = std::make_unique<TSkinManager>(nullptr);
    AddClassicInternalSkin(*own);
    own->SetSkinName("Classic (внутренний)");
    parent.Data.SetSkinManager(own.get());
    // Makes sure the control really has left the fixture's manager, otherwise the fallback below
    // would show nothing.
    ASSERT_EQ(parent.Data.SkinManager(), own.get());
    ASSERT_GE(parent.Data.SectionIndex, 0);
    own.reset();
    EXPECT_EQ(parent.Data.SkinManager(), &manager) << "no destroyed manager is left referenced";
    EXPECT_EQ(parent.Data.SectionIndex, -1);
}

}  // namespace
