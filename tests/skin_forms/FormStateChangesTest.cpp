// A skinned form's procedure following what happens to its window: a size
// change during a blended move, a form placed inside a control shown again
// or refreshed by its skin, the size grip under the mouse, and the frame of
// a form that leaves its frame to the system.

#include "FormSkinFixture.h"
#include "BackgroundMoveCases.h"
#include "MenuSkinningReset.h"

#include "skin/forms/menus/MenuSkinningRegistration.h"
#include "skin/forms/services/MenuSkinning.h"
#include "skin/forms/states/FormFlags.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/controls/Label.h"
#include "ui/core/ScopeGuards.h"
#include "ui/menus/Menus.h"

#include "platform/window/Input.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

#include <functional>
#include <vector>

namespace {

class FormStateChanges : public FormSkinTest {
protected:
    // A borderless form placed on a shown form, as the program docks one,
    // skinned by a section of one colour.
    TForm& FormInsideAForm() {
        auto& sections = const_cast<TSkGeneralDataArray&>(manager.Skin().GeneralData);
        if (manager.FindSectionIndex(kOneColourSection) < 0) {
            TSkGeneralData plain;
            plain.SectionName = kOneColourSection;
            plain.StateCount = 1;
            plain.Color = 0x00C0D0E0;
            sections.push_back(plain);
        }
        TForm& host = ShownForm(TFormBorderStyle::bsSizeable, 420, 300, "Хозяин");
        TForm& inner = NewForm(TFormBorderStyle::bsNone, 200, 120, "");
        lastProvider->SkinData().SetSkinSection(kOneColourSection);
        inner.SetParent(&host);
        inner.Show();
        Settle();
        return inner;
    }
    static constexpr const char* kOneColourSection = "ONECOLOURFORM";
    static bool Plain(TForm& form) { return Provider(form).SkinData().PaintState & kPlainBackgroundBit; }
};

// A size change that comes while the form is dragged translucent ends the
// blend: the form is opaque again at its new size.
TEST_F(FormStateChanges, ASizeChangeEndsARunningMoveBlend) {
    manager.AnimEffects().BlendOnMoving()->Active = true;
    manager.AnimEffects().BlendOnMoving()->BlendValue = 170;
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Перенос");
    TSkinProvider& provider = Provider(form);
    bool blendingBeforeSize = false, blendingAfterSize = true;
    auto inner = form.WindowProc;
    form.WindowProc = [&, inner](TMessage& m) {
        inner(m);
        if (m.Msg != platform::WM_ENTERSIZEMOVE) return;
        blendingBeforeSize = provider.FormFlags & form_flags::kMovingBlend;
        platform::SendMessage(form.Handle(), platform::WM_SIZE, platform::SIZE_RESTORED,
                              platform::MakePointParam(form.ClientWidth(), form.ClientHeight()));
        blendingAfterSize = provider.FormFlags & form_flags::kMovingBlend;
    };
    const TPoint origin = provider.FormOrigin();
    const int x = origin.X + form.Width() / 2, y = origin.Y + provider.TitleCenterY;
    platform::testing::MoveMouse(x, y);
    platform::testing::PressMouse(0);
    platform::testing::MoveMouse(x + 10, y + 5);
    platform::testing::ReleaseMouse(0);
    Settle();
    form.WindowProc = inner;
    EXPECT_TRUE(blendingBeforeSize) << "the drag blends the form";
    EXPECT_FALSE(blendingAfterSize);
    const auto exStyle = static_cast<platform::DWORD>(platform::GetWindowLong(form.Handle(), platform::GWL_EXSTYLE));
    EXPECT_FALSE(exStyle & platform::WS_EX_LAYERED);
}

// A form inside a control takes its background from its parent: shown
// again, or refreshed by its skin, it is never one plain colour, and the
// image painted after the refresh leaves it so.
// The children hear that their background moved only when the form's
// background follows the side that changed.
TEST_F(FormStateChanges, AGradientAcrossTheChangedSideTellsTheChildrenTheirBackgroundMoved) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Градиент");
    // A child without a window of its own hears the form's skin commands.
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetBounds(10, 10, 60, 30);
    Settle();
    std::vector<platform::WPARAM> heard;
    const auto inner = label->WindowProc;
    label->WindowProc = [&heard, inner](TMessage& m) {
        if (m.Msg == SkinCommandMsg && SkinCommandOf(m.WParam) == ScBackgroundChanged) heard.push_back(m.WParam);
        inner(m);
    };
    for (const BackgroundMoveCase& c : kBackgroundMoveCases) {
        heard.clear();
        Provider(form).SkinData().BackKind = c.backKind;
        platform::SetWindowPos(form.Handle(), nullptr, 0, 0, form.Width() + c.dw, form.Height() + c.dh,
                               platform::SWP_NOMOVE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
        Settle();
        EXPECT_EQ(heard.size(), c.heard ? 1u : 0u) << c.name;
    }
}

TEST_F(FormStateChanges, AFormInsideAControlLosesThePlainBackgroundWhenShownOrRefreshed) {
    struct Case {
        const char* what;
        std::function<void(TForm&)> act;
    };
    const std::vector<Case> cases = {
        {"shown again",
         [](TForm& inner) {
             inner.Hide();
             Settle();
             inner.Show();
         }},
        {"refreshed by its skin",
         [this](TForm& inner) {
             platform::SendMessage(inner.Handle(), SkinCommandMsg, MakeSkinWParam(ScRefresh),
                                   reinterpret_cast<platform::LPARAM>(&manager));
         }},
    };
    for (const Case& c : cases) {
        TForm& inner = FormInsideAForm();
        ASSERT_TRUE(Plain(inner)) << c.what << ": its section is one colour";
        c.act(inner);
        Settle();
        EXPECT_FALSE(Plain(inner)) << c.what;
        platform::RedrawWindow(inner.Handle(), nullptr, nullptr,
                               platform::RDW_FRAME | platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
        Settle();
        EXPECT_FALSE(Plain(inner)) << c.what << ", painted again";
    }
}

// Without a border window the skin's size grip sizes the form: the mouse
// over it answers the bottom-right corner, not the client.
TEST_F(FormStateChanges, TheSizeGripIsASizingHandle) {
    TForm& form = ShownFormWithSizeGrip();
    TSkinProvider& provider = Provider(form);
    ASSERT_EQ(provider.BorderWindow(), nullptr);
    const int grip = manager.Skin().StdIndexes.GlobalMask("GRIPIMAGE");
    ASSERT_TRUE(manager.Skin().MaskIndexValid(grip)) << "the skin has a grip";
    const TPoint corner = provider.GripPosition(grip);
    const TPoint origin = provider.FormOrigin();
    struct Case {
        const char* where;
        TPoint at;  // form coordinates
        platform::LRESULT hit;
    };
    const int frame = provider.FrameWidth(true);
    const std::vector<Case> cases = {
        {"on the grip", {corner.X + 2, corner.Y + 2}, platform::HTBOTTOMRIGHT},
        {"at the grip's inner corner", {corner.X + 1, corner.Y + 1}, platform::HTBOTTOMRIGHT},
        {"left of the grip", {corner.X - 3, form.Height() - frame - 2}, platform::HTCLIENT},
        {"above the grip", {form.Width() - frame - 2, corner.Y - 3}, platform::HTCLIENT},
    };
    for (const Case& c : cases) {
        const platform::LPARAM at = platform::MakePointParam(origin.X + c.at.X, origin.Y + c.at.Y);
        EXPECT_EQ(platform::SendMessage(form.Handle(), platform::WM_NCHITTEST, 0, at), c.hit) << c.where;
        EXPECT_EQ(provider.HitTest(TMessage{platform::WM_NCHITTEST, 0, at, 0}), c.hit) << c.where;
    }
}

// A form that leaves its frame to the system still has its menu line
// painted after a client paint.
TEST_F(FormStateChanges, AClientPaintWithoutTheSkinnedFrameRepaintsTheMenuLine) {
    TMainMenu menu(nullptr);
    auto* item = new TMenuItem(&menu);
    item->SetCaption("Файл");
    menu.Items()->Add(item);
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Меню");
    form.SetMenu(&menu);
    TSkinProvider& provider = *lastProvider;
    provider.SetDrawNonClientArea(false);
    form.Show();
    Settle();
    std::vector<platform::UINT> seen;
    auto previous = provider.PreviousWindowProc;
    provider.PreviousWindowProc = [&seen, previous](TMessage& m) {
        if (m.Msg == platform::WM_PAINT || m.Msg == platform::WM_NCPAINT) seen.push_back(m.Msg);
        previous(m);
    };
    platform::InvalidateRect(form.Handle(), nullptr, true);
    Settle();
    provider.PreviousWindowProc = previous;
    form.SetMenu(nullptr);
    const std::vector<platform::UINT> painted{platform::WM_NCPAINT};
    EXPECT_EQ(seen, painted) << "the client painted by the skin, then the frame by the system";
}

// Leaving the frame to the system leaves it the main menu's drawing too;
// taking the frame back hooks the menu line's painter again.
TEST_F(FormStateChanges, TheMainMenuIsDrawnByTheSkinOnlyWithTheSkinnedFrame) {
    RegisterMenuSkinning();
    ScopeExit unregister([] { UnregisterMenuSkinning(); });
    TMainMenu menu(nullptr);
    auto* item = new TMenuItem(&menu);
    item->SetCaption("Файл");
    menu.Items()->Add(item);
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Меню");
    form.SetMenu(&menu);
    TSkinProvider& provider = *lastProvider;
    form.Show();
    Settle();
    ASSERT_TRUE(static_cast<bool>(item->OnAdvancedDrawItem)) << "the skin draws the menu line";
    ASSERT_TRUE(menu.OwnerDraw());
    provider.SetDrawNonClientArea(false);
    Settle();
    EXPECT_FALSE(static_cast<bool>(item->OnAdvancedDrawItem));
    EXPECT_FALSE(menu.OwnerDraw());
    provider.SetDrawNonClientArea(true);
    Settle();
    EXPECT_TRUE(static_cast<bool>(item->OnAdvancedDrawItem));
    EXPECT_TRUE(menu.OwnerDraw());
    form.SetMenu(nullptr);
}

}  // namespace
