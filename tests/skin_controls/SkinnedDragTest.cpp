// Skinned controls dragged by the mouse onto a target on a skinned form: the
// press starts the drag whatever the control does with presses of its own.

#include "SkinnedControlFixture.h"

#include "skin/controls/buttons/SkSpeedButton.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/combos/SkComboBox.h"

#include "ui/controls/Panels.h"

#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowProcedures.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class SkinnedDragTest : public SkinnedControlTest {
protected:
    // A panel at the form's right that takes every drop and notes the source.
    TPanel* AddTarget() {
        auto* target = Add<TPanel>(220, 20, 120, 150);
        target->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; };
        target->OnDragDrop = [this](TObject*, TObject* source, int, int) {
            auto* component = dynamic_cast<TComponent*>(source);
            dropped.push_back(component ? component->Name() : "?");
        };
        return target;
    }
    // Pressed at 5, 5 inside the source, moved in steps into the target's middle, let go.
    void DragOnto(TControl* source, TControl* target) {
        const TPoint from = source->ClientToScreen({5, 5});
        const TPoint to = target->ClientToScreen({target->Width() / 2, target->Height() / 2});
        platform::testing::MoveMouse(from.X, from.Y);
        Settle();
        platform::testing::PressMouse(0);
        Settle();
        for (int step = 1; step <= 4; ++step) {
            platform::testing::MoveMouse(from.X + (to.X - from.X) * step / 4, from.Y + (to.Y - from.Y) * step / 4);
            Settle();
        }
        platform::testing::ReleaseMouse(0);
        Settle();
    }
    std::vector<std::string> dropped;
};

template <class T>
T* Place(TForm& form, int left, int top, int width, int height) {
    auto* c = new T(&form);
    c->SetParent(&form);
    c->SetBounds(left, top, width, height);
    return c;
}

struct SourceCase {
    const char* name;
    std::function<TControl*(TForm&)> make;
};

TEST_F(SkinnedDragTest, AnAutomaticSkinnedControlIsDroppedOnTheTarget) {
    const SourceCase cases[] = {
        {"speed button", [](TForm& f) -> TControl* { return Place<TSkSpeedButton>(f, 20, 20, 60, 24); }},
        {"combo box", [](TForm& f) -> TControl* { return Place<TSkComboBox>(f, 20, 60, 120, 24); }},
        // A read-only box swallows its presses, but not one that starts a drag.
        {"read-only check box",
         [](TForm& f) -> TControl* {
             auto* box = Place<TSkCheckBox>(f, 20, 100, 120, 24);
             box->ReadOnly = true;
             return box;
         }},
    };
    TPanel* target = AddTarget();
    ShowForm();
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TControl* source = c.make(*form);
        source->SetName("Source");
        source->SetDragMode(TDragMode::dmAutomatic);
        std::vector<std::string> ended;
        source->OnEndDrag = [&ended](TObject*, TObject* to, int, int) {
            auto* component = dynamic_cast<TComponent*>(to);
            ended.push_back(component ? component->Name() : "nil");
        };
        target->SetName("Target");
        Settle();
        dropped.clear();
        DragOnto(source, target);
        EXPECT_EQ(dropped, std::vector<std::string>{"Source"});
        EXPECT_EQ(ended, std::vector<std::string>{"Target"});
        delete source;
        Settle();
    }
}

// A manual skinned box keeps its press and its click: nothing is dragged.
TEST_F(SkinnedDragTest, APressOnAManualCheckBoxStartsNoDrag) {
    TPanel* target = AddTarget();
    auto* box = Add<TSkCheckBox>(20, 100, 120, 24);
    ShowForm();
    DragOnto(box, target);
    EXPECT_TRUE(dropped.empty());
    EXPECT_FALSE(box->Dragging());
}

// The press that starts an automatic drag is no press of the box: it shows
// no pressed look, where a manual box's press does.
TEST_F(SkinnedDragTest, APressThatStartsADragLeavesTheBoxLookAsItWas) {
    const auto picture = [](TWinControl& c) {
        const Shot shot(c.Handle());
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) pixels.push_back(shot(x, y));
        return pixels;
    };
    struct Row {
        TDragMode mode;
        bool looksPressed;
    };
    for (const Row& row : {Row{TDragMode::dmManual, true}, Row{TDragMode::dmAutomatic, false}}) {
        SCOPED_TRACE(row.looksPressed ? "manual" : "automatic");
        auto* box = Add<TSkCheckBox>(20, 100, 120, 24);
        box->SetCaption("Запись");
        box->SetDragMode(row.mode);
        ShowForm();
        const std::vector<std::uint32_t> before = picture(*box);
        platform::SendMessage(box->Handle(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, (5 << 16) | 5);
        Settle();
        EXPECT_EQ(picture(*box) != before, row.looksPressed);
        box->EndDrag(false);
        platform::ReleaseCapture();
        delete box;
        Settle();
    }
}

}  // namespace
