// The parts of a form's skinning that come later reach the provider through
// registered services; fakes stand in for them here and show when the
// provider calls each.

#include "FormSkinFixture.h"

#include "skin/forms/services/ControlAdapter.h"
#include "skin/forms/services/MenuSkinning.h"
#include "skin/forms/services/TitleIconPainter.h"

#include "ui/controls/Label.h"
#include "ui/controls/Panels.h"
#include "ui/menus/Menus.h"

#include "platform/window/Painting.h"
#include "platform/window/SystemMetrics.h"

#include <algorithm>

namespace {

struct AdapterLog {
    int made = 0;
    int addAll = 0;
    std::vector<TRect> updates;
    bool accepts = true;
    std::vector<TControl*> offered;
    std::vector<TWinControl*> added;
};

class FakeAdapter : public TSkControlAdapter {
public:
    explicit FakeAdapter(AdapterLog& log) : log_(log) { ++log_.made; }
    void AddAllItems(TWinControl*) override { ++log_.addAll; }
    bool CanAdd(TControl* control) override {
        log_.offered.push_back(control);
        return log_.accepts;
    }
    void AddNewItem(TWinControl* control) override { log_.added.push_back(control); }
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

// The menus are hooked, then built again; a main menu without items cannot
// be built, so it is hooked again at the next paint until it has some.
TEST_F(FormServices, MenuSkinningIsAskedUntilTheMenuIsReady) {
    std::vector<std::string> steps;
    TSkMenuSkinning skinning;
    TMainMenu* hooked = nullptr;
    // Hooking gives every item of the menu its painter and measurer.
    skinning.HookMainMenu = [&](TSkinProvider&) {
        steps.push_back("hook");
        for (int i = 0; hooked && i < hooked->Items()->Count(); ++i) {
            hooked->Items()->Items(i)->OnAdvancedDrawItem = [](TObject*, TCanvas*, TRect, TOwnerDrawState) {};
            hooked->Items()->Items(i)->OnMeasureItem = [](TObject*, TCanvas*, int&, int&) {};
        }
    };
    SetMenuSkinning(skinning);
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 400, 200);
    TMainMenu menu(&form);
    hooked = &menu;
    form.SetMenu(&menu);
    form.Show();
    Settle();
    TSkinProvider& p = Provider(form);
    EXPECT_FALSE(steps.empty());
    EXPECT_FALSE(p.MenusReady);
    auto* item = new TMenuItem(&menu);
    item->SetCaption("Файл");
    menu.Items()->Add(item);
    menu.OnChange = [&] { steps.push_back("rebuild"); };
    steps.clear();
    p.InvalidateNonClient();
    Settle();
    EXPECT_TRUE(p.MenusReady);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], "hook");
    EXPECT_EQ(steps[1], "rebuild");
    steps.clear();
    p.InvalidateNonClient();
    Settle();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "hook"), 0);
    menu.OnChange = nullptr;
    form.SetMenu(nullptr);
}

// A windowed control the form takes among its components is offered to the
// adapter, which skins it when it accepts it; a graphic control or one going is not offered.
TEST_F(FormServices, AWindowedControlTheFormTakesIsOfferedToTheAdapter) {
    AdapterLog log;
    SetControlAdapterMaker([&log](TSkinProvider&) { return std::make_unique<FakeAdapter>(log); });
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
    ASSERT_EQ(log.made, 1);
    auto* taken = new TPanel(nullptr);
    form.InsertComponent(taken);
    EXPECT_EQ(log.offered, std::vector<TControl*>{taken});
    EXPECT_EQ(log.added, std::vector<TWinControl*>{taken});
    log.accepts = false;
    auto* refused = new TPanel(nullptr);
    form.InsertComponent(refused);
    EXPECT_EQ(log.offered.size(), 2u);
    EXPECT_EQ(log.added.size(), 1u);
    auto* label = new TLabel(nullptr);
    form.InsertComponent(label);
    form.RemoveComponent(taken);
    delete taken;
    EXPECT_EQ(log.offered.size(), 2u);
}

}  // namespace
