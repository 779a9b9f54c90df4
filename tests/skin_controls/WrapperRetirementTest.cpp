// Removing the skin reaches a wrapped control through its wrapper, and the
// control lets that wrapper go from inside the wrapper's own message: the
// wrapper comes off the window at once and is freed only as the message
// returns (the sanitizer build reports any use after it is freed).

#include "SkinnedControlFixture.h"

#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/lists/SkListView.h"
#include "skin/controls/scrollbox/SkScrollBox.h"
#include "skin/controls/trees/SkTreeView.h"

#include "skin/forms/scrollbars/ScrollWnd.h"
#include "skin/forms/wrappers/EditWnd.h"
#include "skin/forms/wrappers/TreeWnd.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"

namespace {

TxMainWnd* RetiredWrapperOf(const TSkCustomListView& list) { return list.EditWrapper(); }
TxMainWnd* RetiredWrapperOf(const TSkScrollBox& box) { return box.ScrollWrapper.get(); }
TxMainWnd* RetiredWrapperOf(const TSkMemo& memo) { return memo.EditWrapper(); }
TxMainWnd* RetiredWrapperOf(const TSkTreeView& tree) { return tree.TreeWrapper(); }

template <class Control>
class WrapperRetirementTest : public SkinnedControlTest {};

using WrappedControls = ::testing::Types<TSkListView, TSkScrollBox, TSkMemo, TSkTreeView>;
TYPED_TEST_SUITE(WrapperRetirementTest, WrappedControls);

TYPED_TEST(WrapperRetirementTest, TheSkinsRemovalLetsTheWrapperGoFromItsOwnMessage) {
    auto* control = this->template Add<TypeParam>(10, 10, 200, 120);
    this->ShowForm();
    TxMainWnd* wrapper = RetiredWrapperOf(*control);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_EQ(GetWndWrapper(control->Handle()), wrapper) << "the removal must come through the wrapper";

    this->manager.SetActive(false);
    this->Settle();
    EXPECT_EQ(RetiredWrapperOf(*control), nullptr);
    EXPECT_EQ(GetWndWrapper(control->Handle()), nullptr);
    // The window goes on with its own procedure.
    control->Invalidate();
    platform::UpdateWindow(control->Handle());
    this->Settle();

    this->manager.SetActive(true);
    this->Settle();
    ASSERT_NE(RetiredWrapperOf(*control), nullptr);
    EXPECT_EQ(GetWndWrapper(control->Handle()), RetiredWrapperOf(*control));
}

}  // namespace
