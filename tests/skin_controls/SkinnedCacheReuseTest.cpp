// A skinned control wholly inside its form paints its cached picture again
// without rebuilding it; one reaching past the form's client area rebuilds
// it on every paint. A mark drawn into the cache tells which happened.

#include "SkinnedControlFixture.h"

#include "skin/controls/combos/SkComboBox.h"
#include "skin/controls/edits/SkEdit.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/window/Painting.h"

#include <functional>

namespace {

constexpr std::uint32_t kCacheMark = 0xFF00FFu;

class SkinnedCacheReuseTest : public SkinnedControlTest {
protected:
    // Paints the control, marks its cache's centre and paints it again:
    // true when the mark is still shown (the cache was not rebuilt).
    bool MarkSurvivesRepaint(TWinControl& control, TSkCtrlSkinData& data) {
        Repaint(control);
        if (!data.CacheBitmap) return false;
        const int x = control.Width() / 2, y = control.Height() / 2;
        data.CacheBitmap->Canvas()->Brush()->SetColor(clFuchsia);
        data.CacheBitmap->Canvas()->FillRect(TRect(x - 2, y - 2, x + 2, y + 2));
        Repaint(control);
        return (platform::testing::WindowPixel(control.Handle(), x, y) & 0xFFFFFFu) == kCacheMark;
    }
    static void Repaint(TWinControl& control) {
        platform::RedrawWindow(control.Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_FRAME | platform::RDW_UPDATENOW);
        Settle();
    }
};

TEST_F(SkinnedCacheReuseTest, AControlInsideItsFormKeepsItsPictureAndOneReachingPastItRebuildsIt) {
    struct Kind {
        const char* name;
        std::function<TWinControl*(int left)> add;
        std::function<TSkCtrlSkinData*(TWinControl*)> data;
    } kinds[] = {
        {"edit", [this](int left) { return Add<TSkEdit>(left, 30, 140, 24); },
         [](TWinControl* c) { return static_cast<TSkEdit*>(c)->SkinData(); }},
        // A list-only combo: an editable one's edit line would cover the mark.
        {"combo box",
         [this](int left) {
             auto* combo = Add<TSkComboBox>(left, 30, 140, 24);
             combo->SetStyle(TComboBoxStyle::csDropDownList);
             return combo;
         },
         [](TWinControl* c) { return static_cast<TSkComboBox*>(c)->SkinData(); }},
    };
    auto* focus = Add<TSkEdit>(40, 150, 140, 24);
    ShowForm();
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TWinControl* inside = kind.add(40);
        TWinControl* past = kind.add(form->ClientWidth() - 60);
        focus->SetFocus();
        Settle();
        EXPECT_TRUE(MarkSurvivesRepaint(*inside, *kind.data(inside)));
        EXPECT_FALSE(MarkSurvivesRepaint(*past, *kind.data(past)));
        delete inside;
        delete past;
        Settle();
    }
}

}  // namespace
