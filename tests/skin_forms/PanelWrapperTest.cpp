/*
 * Checks how wrappers skin a panel, and a bare child window with a child of its own, by comparing
 * the pixels a window shows with the cache bitmap of its skin data. The fixture puts one panel on
 * a shown form, gives it skin data and then a wrapper, and keeps them in members that the tests
 * and pixel helpers share. Settle comes between a change and the reading of pixels, so that the
 * painting the change calls for is done by then. A wrapper holds a plain pointer to its skin data
 * and so has to go first.
 */
#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/wrappers/PanelWnd.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/controls/Panels.h"

#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <string>

namespace {

constexpr int kPanelWidth = 150, kPanelHeight = 60;

class PanelWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        form = &ShownForm(TFormBorderStyle::bsSingle, 300, 200);
    }
    void TearDown() override {
        // The wrapper goes before the data it points to, and both before the fixture's teardown.
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    // A second call in one test needs wrapper and data reset first: assigning data frees the old
    // object while the old wrapper would still point to it.
    TPanel* Wrapped(const std::string& caption, bool acceptsControls = true) {
        panel = new TPanel(form);
        panel->SetBounds(20, 20, kPanelWidth, kPanelHeight);
        panel->SetCaption(caption);
        panel->SetParent(form);
        // Excluded before the wrapper is made, so the wrapper meets the panel with the style
        // already gone.
        if (!acceptsControls) panel->ControlStyle.Exclude(TControlStyleItem::csAcceptsControls);
        Settle();
        data = std::make_unique<TSkCommonData>(panel, true);
        wrapper = MakeWrapper<TxPanelWnd>(false, panel->Handle(), "", &manager, data.get());
        panel->Invalidate();
        Settle();
        return panel;
    }
    // The mask drops the top byte, so only the colour is compared.
    static std::uint32_t Pixel(platform::HWND window, int x, int y) {
        return platform::testing::WindowPixel(window, x, y) & 0xFFFFFFu;
    }
    // Window pixels that differ from the cache.
    int DifferFromCache() {
        const TBitmap& cache = *data->CacheBitmap;
        // A cache of another size, an empty one included, gives -1, so it cannot pass for a match
        // of 0 differing pixels.
        if (cache.Width() != kPanelWidth || cache.Height() != kPanelHeight) return -1;
        const auto shown = platform::testing::WindowPixels(panel->Handle());
        int n = 0;
        for (int y = 0; y < kPanelHeight; ++y)
            for (int x = 0; x < kPanelWidth; ++x) n += (shown->Get(x, y) & 0xFFFFFFu) != Rgb(cache, x, y) ? 1 : 0;
        return n;
    }

    TForm* form = nullptr;
    TPanel* panel = nullptr;
    // Declared before the wrapper, so that implicit destruction also drops the wrapper first.
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxPanelWnd> wrapper;
};

TEST_F(PanelWrapperTest, APanelTakesTheSectionOfItsBevelsAndBorder) {
    using enum TBevelCut;
    using enum TBorderStyle;
    // A lowered or raised outer bevel decides the section, and an inner bevel cut the opposite way
    // turns it into GROUPBOX. With an outer bevel of bvNone or bvSpace the border decides:
    // PANEL_LOW with one, CHECKBOX without, even when the inner bevel is raised.
    struct Case {
        TPanelBevel outer, inner;
        TBorderStyle border;
        const char* section;
    } cases[] = {
        {bvLowered, bvRaised, bsNone, "GROUPBOX"},  {bvLowered, bvNone, bsNone, "PANEL_LOW"},
        {bvLowered, bvNone, bsSingle, "PANEL_LOW"}, {bvRaised, bvLowered, bsSingle, "GROUPBOX"},
        {bvRaised, bvSpace, bsNone, "PANEL"},       {bvRaised, bvNone, bsSingle, "PANEL"},
        {bvNone, bvRaised, bsNone, "CHECKBOX"},     {bvSpace, bvNone, bsNone, "CHECKBOX"},
        {bvNone, bvNone, bsSingle, "PANEL_LOW"},    {bvSpace, bvRaised, bsSingle, "PANEL_LOW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + (c.border == bsSingle ? " bordered" : ""));
        auto* p = new TPanel(form);
        p->SetBevelOuter(c.outer);
        p->SetBevelInner(c.inner);
        p->SetBorderStyle(c.border);
        p->SetParent(form);
        Settle();
        TSkCommonData skinData(p, true);
        {
            // The inner block ends the wrapper while its panel and skin data still exist.
            auto made = MakeWrapper<TxPanelWnd>(false, p->Handle(), "", &manager, &skinData);
            EXPECT_EQ(skinData.SkinSection(), c.section);
            EXPECT_EQ(made->PanelControl, p);
        }
        delete p;
        Settle();
    }
}

TEST_F(PanelWrapperTest, APanelIsPaintedFromItsCacheWithItsCaptionInTheMiddle) {
    Wrapped("");
    EXPECT_EQ(DifferFromCache(), 0);
    TBitmap blank;
    // A copy, because the cache itself is repainted once the caption is set; pixels that differ
    // from it are the caption's ink.
    blank.Assign(data->CacheBitmap.get());
    panel->SetCaption("Готов");
    Settle();
    EXPECT_EQ(DifferFromCache(), 0);
    const TBitmap& cache = *data->CacheBitmap;
    // The middle is x 41 to 109 and y 16 to 44; a changed pixel outside it counts as inkAway.
    int ink = 0, inkAway = 0;
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x) {
            if (Rgb(cache, x, y) == Rgb(blank, x, y)) continue;
            (x > 40 && x < kPanelWidth - 40 && y > 15 && y < kPanelHeight - 15 ? ink : inkAway) += 1;
        }
    EXPECT_GT(ink, 15);
    EXPECT_EQ(inkAway, 0);
}

// A left-aligned caption starts inside the bevels and the panel's border width.
TEST_F(PanelWrapperTest, TheCaptionKeepsClearOfThePanelsBorderWidth) {
    const auto firstInk = [&](int borderWidth) {
        // One panel at a time in the same place.
        wrapper.reset();
        data.reset();
        // On the first call panel is still null, and deleting null does nothing.
        delete panel;
        Wrapped("");
        panel->SetAlignment(TAlignment::taLeftJustify);
        panel->SetBorderWidth(borderWidth);
        Settle();
        TBitmap blank;
        blank.Assign(data->CacheBitmap.get());
        panel->SetCaption("Готов");
        Settle();
        EXPECT_EQ(DifferFromCache(), 0) << borderWidth;
        const TBitmap& cache = *data->CacheBitmap;
        // Columns form the outer loop, so the first difference found is the leftmost one, whatever
        // its row.
        for (int x = 0; x < kPanelWidth; ++x)
            for (int y = 0; y < kPanelHeight; ++y)
                if (Rgb(cache, x, y) != Rgb(blank, x, y)) return x;
        return -1;
    };
    const int plain = firstInk(0);
    // Rules out both -1, no ink at all, and 0, ink on the panel's very edge.
    ASSERT_GT(plain, 0);
    // The border width moves the caption by exactly its own size: if plain were 3, widths 4 and 12
    // would give 7 and 15.
    for (const int width : {4, 12}) EXPECT_EQ(firstInk(width), plain + width) << width;
}

TEST_F(PanelWrapperTest, APanelThatTakesNoChildrenIsLeftToItsOwnPainting) {
    Wrapped("Готов", false);
    EXPECT_EQ(data->CacheBitmap->Width(), 0);  // never painted from the skin
}

TEST_F(PanelWrapperTest, ATextChangeRepaintsTheCaption) {
    Wrapped("Готов");
    const int before = DifferFromCache();
    ASSERT_EQ(before, 0);
    std::vector<std::uint32_t> old;
    // The middle row is sampled because the centred caption crosses it.
    for (int x = 0; x < kPanelWidth; ++x) old.push_back(Pixel(panel->Handle(), x, kPanelHeight / 2));
    panel->SetCaption("Ошибка связи");
    Settle();
    EXPECT_EQ(DifferFromCache(), 0);
    int changed = 0;
    for (int x = 0; x < kPanelWidth; ++x) changed += Pixel(panel->Handle(), x, kPanelHeight / 2) != old[x] ? 1 : 0;
    EXPECT_GT(changed, 5);
}

TEST_F(PanelWrapperTest, AChildDialogShowsTheSkinBehindItsChildren) {
    // A static local registers the class once per process, so a repeated run does not register the
    // same name again.
    static const bool registered = [] {
        platform::WNDCLASS windowClass;
        windowClass.lpfnWndProc = &platform::DefWindowProc;
        windowClass.lpszClassName = "VelzarChildDialogProbe";
        return platform::RegisterClass(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    platform::HWND dialog =
        platform::CreateWindowEx(0, "VelzarChildDialogProbe", "", platform::WS_CHILD | platform::WS_VISIBLE, 20, 20,
                                 kPanelWidth, kPanelHeight, form->Handle(), nullptr, nullptr, nullptr);
    platform::HWND child =
        platform::CreateWindowEx(0, "VelzarChildDialogProbe", "", platform::WS_CHILD | platform::WS_VISIBLE, 10, 10, 30,
                                 20, dialog, nullptr, nullptr, nullptr);
    Settle();
    // The window has no control behind it, so the skin data gets a null owner.
    TSkCommonData skinData(nullptr, true);
    auto trans = MakeWrapper<TxTransPanelWnd>(false, dialog, "CHECKBOX", &manager, &skinData);
    platform::InvalidateRect(dialog, nullptr, platform::TRUE);
    Settle();
    const TBitmap& cache = *skinData.CacheBitmap;
    ASSERT_EQ(cache.Width(), kPanelWidth);
    const auto shown = platform::testing::WindowPixels(dialog);
    // The child covers 30 by 20 pixels, so 9000 - 600 = 8400 are compared.
    int differ = 0, checked = 0;
    for (int y = 0; y < kPanelHeight; ++y)
        for (int x = 0; x < kPanelWidth; ++x) {
            if (x >= 10 && x < 40 && y >= 10 && y < 30) continue;  // the child's own place
            ++checked;
            differ += (shown->Get(x, y) & 0xFFFFFFu) != Rgb(cache, x, y) ? 1 : 0;
        }
    EXPECT_EQ(differ, 0) << "of " << checked;
    trans.reset();
    platform::DestroyWindow(child);
    platform::DestroyWindow(dialog);
}

}  // namespace
