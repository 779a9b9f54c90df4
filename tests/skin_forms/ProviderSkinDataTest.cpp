// The skin data of a form's provider takes the form as its owner control:
// what it does to a control's look it does to the form.

#include "FormSkinFixture.h"

#include "skin/core/manager/SkinCommands.h"

#include "platform/window/WindowMessages.h"

#include <vector>

namespace {

class ProviderSkinData : public FormSkinTest {
protected:
    // Records the update brackets and frame paints that reach the form's
    // window (in front of its provider).
    void Watch(TForm& form) {
        const auto inner = form.WindowProc;
        form.WindowProc = [this, inner](TMessage& message) {
            if (message.Msg == SkinCommandMsg && (SkinCommandOf(message.WParam) == ScBeginSkinUpdate ||
                                                  SkinCommandOf(message.WParam) == ScEndSkinUpdate))
                commands.push_back(SkinCommandOf(message.WParam));
            if (message.Msg == platform::WM_NCPAINT) ++framePaints;
            inner(message);
        };
    }
    std::vector<int> commands;
    int framePaints = 0;
};

TEST_F(ProviderSkinData, RepaintingTheOwnerRepaintsTheFormsFrame) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Владелец");
    Watch(form);
    TSkCommonData& data = Provider(form).SkinData();
    data.BgDirty = false;
    data.InvalidateOwner(false);
    EXPECT_TRUE(data.BgDirty);
    Settle();
    EXPECT_GE(framePaints, 1);
    EXPECT_FALSE(data.BgDirty) << "the frame was painted from a new image";
}

TEST_F(ProviderSkinData, AnUpdateBracketIsToldToTheFormWindow) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Владелец");
    Watch(form);
    TSkCommonData& data = Provider(form).SkinData();
    data.BeginSkinUpdate();
    data.BeginSkinUpdate();
    data.EndSkinUpdate(false);
    EXPECT_EQ(commands, (std::vector<int>{ScBeginSkinUpdate, ScBeginSkinUpdate})) << "the inner end tells nothing";
    data.EndSkinUpdate(false);
    EXPECT_EQ(commands, (std::vector<int>{ScBeginSkinUpdate, ScBeginSkinUpdate, ScEndSkinUpdate}));
}

// Without a skin the form's colour is the colour of every state.
TEST_F(ProviderSkinData, WithoutASkinTheStateColourIsTheFormsColour) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Владелец");
    form.SetColor(0x00336699);
    TSkCommonData& data = Provider(form).SkinData();
    data.SetSkinSection("НЕТ ТАКОЙ");
    ASSERT_FALSE(data.HasSkin(false));
    EXPECT_EQ(data.GetStateColor(0), 0x00336699u);
    EXPECT_EQ(data.GetStateColor(1), 0x00336699u);
}

// A form placed on another waits with its painting while its parent does.
TEST_F(ProviderSkinData, AFormOnAParentWaitsWhileTheParentsPaintingWaits) {
    TForm& host = ShownForm(TFormBorderStyle::bsSizeable, 420, 300, "Хозяин");
    TForm& inner = NewForm(TFormBorderStyle::bsNone, 200, 120, "");
    inner.SetParent(&host);
    inner.Show();
    Settle();
    TSkCommonData& data = Provider(inner).SkinData();
    data.DeferPaint = false;
    data.PaintState &= static_cast<std::uint16_t>(~kPlainBackgroundBit);
    TSkCommonData& parent = Provider(host).SkinData();
    struct Case {
        const char* what;
        bool parentWaits;
        bool waits;
    } cases[] = {{"the parent paints", false, false}, {"the parent waits", true, true}};
    for (const Case& c : cases) {
        parent.DeferPaint = c.parentWaits;
        parent.BgDirty = false;
        EXPECT_EQ(data.CalcDeferPaint(), c.waits) << c.what;
    }
    parent.DeferPaint = false;
}

}  // namespace
