// The tree view wrapper erases the tree's background in the skin's colour,
// unless the tree draws itself whole through its own handler.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/wrappers/TreeWnd.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/controls/TreeView.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/window/Painting.h"

namespace {

class TreeWrapperTest : public FormSkinTest {
protected:
    void TearDown() override {
        // The wrapper was given a pointer to the data, so it is freed before it.
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxTreeViewWnd> wrapper;
};

TEST_F(TreeWrapperTest, ATreeWithAWholeTreeDrawHandlerErasesItsOwnBackground) {
    TForm& form = ShownForm(TFormBorderStyle::bsSingle, 300, 200);
    for (const bool handler : {false, true}) {
        auto* tree = new TTreeView(&form);
        tree->SetBounds(10, 10, 150, 120);
        tree->SetParent(&form);
        if (handler) tree->OnAdvancedCustomDraw = [](TCustomTreeView*, const TRect&, TCustomDrawStage, bool&) {};
        int erasesSeen = 0;
        auto inner = tree->WindowProc;
        // The counter is put in before the wrapper, so it sits beneath it and sees only erase
        // messages the wrapper passes on. A count of 0 means the wrapper did the erasing itself, 1
        // that the tree was left to do it.
        tree->WindowProc = [&erasesSeen, inner](TMessage& m) {
            if (m.Msg == platform::WM_ERASEBKGND) ++erasesSeen;
            inner(m);
        };
        Settle();
        data = std::make_unique<TSkCommonData>(tree, true);
        data->SetSkinSection("EDIT");
        wrapper = MakeWrapper<TxTreeViewWnd>(false, tree->Handle(), "EDIT", &manager, data.get());
        // Earlier painting may have erased too, so counting starts afresh for the one message sent
        // below.
        erasesSeen = 0;
        const platform::HDC dc = platform::GetDC(tree->Handle());
        platform::SendMessage(tree->Handle(), platform::WM_ERASEBKGND, reinterpret_cast<platform::WPARAM>(dc), 0);
        platform::ReleaseDC(tree->Handle(), dc);
        EXPECT_EQ(erasesSeen, handler ? 1 : 0) << handler;
        // Taken down in reverse order of making. The tree must go within this round, because its
        // window procedure holds a reference to the round's counter.
        wrapper.reset();
        data.reset();
        delete tree;
    }
}

}  // namespace
