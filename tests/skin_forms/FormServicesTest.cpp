// The parts of a form's skinning that come later reach the provider through
// registered services; fakes stand in for them here and show when the
// provider calls each.

#include "FormSkinFixture.h"

#include "skin/forms/services/ControlAdapter.h"
#include "skin/forms/services/MenuSkinning.h"
#include "skin/forms/services/TitleIconPainter.h"

#include "ui/menus/Menus.h"

#include "platform/window/Painting.h"
#include "platform/window/SystemMetrics.h"

#include <algorithm>

namespace {

struct AdapterLog {
    int made = 0;
    int addAll = 0;
    std::vector<TRect> updates;
};

class FakeAdapter : public TSkControlAdapter {
public:
    explicit FakeAdapter(AdapterLog& log) : log_(log) { ++log_.made; }
    void AddAllItems(TWinControl*) override { ++log_.addAll; }
    void WndProc(TMessage&) override {}
    void ParentUpdated(const TRect& clientRect) override { log_.updates.push_back(clientRect); }

private:
    AdapterLog& log_;
};

class FormServices : public FormSkinTest {
protected:
    void TearDown() override {
        SetControlAdapterMaker(nullptr);
        SetTitleIconPainter(nullptr);
        SetMenuSkinning({});
        FormSkinTest::TearDown();
    }
};

TEST_F(FormServices, AdapterIsMadeOnceAndToldOfEachClientPaint) {
    AdapterLog log;
    SetControlAdapterMaker([&log](TSkinProvider&) { return std::make_unique<FakeAdapter>(log); });
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
    EXPECT_EQ(log.made, 1);
    EXPECT_EQ(log.addAll, 1) << "a new adapter takes the form's controls";
    ASSERT_FALSE(log.updates.empty());
    EXPECT_EQ(log.updates.back(), TRect(0, 0, form.ClientWidth(), form.ClientHeight()));
    const std::size_t before = log.updates.size();
    platform::RedrawWindow(form.Handle(), nullptr, nullptr, platform::RDW_INVALIDATE | platform::RDW_ERASE);
    Settle();
    EXPECT_GT(log.updates.size(), before);
    EXPECT_EQ(log.made, 1);
}

TEST_F(FormServices, TitleIconPainterGetsTheIconPlace) {
    std::vector<TRect> painted;
    std::vector<TSkinProvider*> painters;
    SetTitleIconPainter([&](TSkinProvider& provider, TBitmap&, const TRect& bounds) {
        painted.push_back(bounds);
        painters.push_back(&provider);
    });
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
    TSkinProvider& p = Provider(form);
    ASSERT_TRUE(p.TitleIconShown());
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.back(), p.TitleIconBounds);
    EXPECT_EQ(painted.back().Width(), platform::GetSystemMetrics(platform::SM_CXSMICON));
    // A dialog frame shows no icon.
    TForm& dialog = ShownForm(TFormBorderStyle::bsDialog, 300, 200);
    EXPECT_EQ(std::count(painters.begin(), painters.end(), &Provider(dialog)), 0);
}

TEST_F(FormServices, MenuSkinningIsAskedUntilTheMenuIsReady) {
    int asked = 0;
    bool ready = false;
    TSkMenuSkinning skinning;
    TMenuItem* item = nullptr;
    skinning.HookMainMenu = [&](TSkinProvider&) {
        ++asked;
        // Ready, the item has its painter and measurer, as hooking gives them.
        if (ready) {
            item->OnAdvancedDrawItem = [](TObject*, TCanvas*, TRect, TOwnerDrawState) {};
            item->OnMeasureItem = [](TObject*, TCanvas*, int&, int&) {};
        }
        return ready;
    };
    SetMenuSkinning(skinning);
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 400, 200);
    TMainMenu menu(&form);
    item = new TMenuItem(&menu);
    item->SetCaption("Файл");
    menu.Items()->Add(item);
    form.SetMenu(&menu);
    form.Show();
    Settle();
    TSkinProvider& p = Provider(form);
    EXPECT_GE(asked, 1);
    EXPECT_FALSE(p.MenusReady);
    ready = true;
    p.InvalidateNonClient();
    Settle();
    EXPECT_TRUE(p.MenusReady);
    const int after = asked;
    p.InvalidateNonClient();
    Settle();
    EXPECT_EQ(asked, after);
    form.SetMenu(nullptr);
}

}  // namespace
