// The log window's file list as the program makes and skins it: dragging
// its skinned slider scrolls the files while the slider moves, and they stay
// where it was let go.

#include "tests/viewer/SkinnedProgramFixture.h"

#include "device/forms/LogFilesForm.h"
#include "skin/forms/scrollbars/ScrollBar.h"
#include "skin/forms/wrappers/EditWnd.h"

#include "platform/display/DisplayTesting.h"
#include "platform/window/ScrollBars.h"

#include <string>

namespace {

// More files than the list shows at once: a controller's log memory holds up to this many.
constexpr int kListedFiles = 33;

class LogFilesListTest : public SkinnedProgramFixture {
protected:
    LogFilesListTest() {
        MakeDeviceWindows();
        Show();
        Form1->N32->Click();  // "Загрузка логов"
        RunMessages();
    }
    // Rows as a listing of the controller's files writes them.
    static void ListFiles(TSkListView& list) {
        for (int i = 0; i < kListedFiles; ++i)
            list.Items().Add()->SetCaption("LOG000" + std::to_string(100 + i) + ".log (1024)       ");
        RunMessages();
    }
    static bool Shown(TSkListView& list, int row) {
        const TRect r = list.ItemRect(row), client = list.ClientRect();
        return r.Left < client.Right && client.Left < r.Right && r.Top < client.Bottom && client.Top < r.Bottom;
    }
    static int FirstShownRow(TSkListView& list) {
        const TListItem* top = list.TopItem();
        return top ? top->Index() : -1;
    }
};

TEST_F(LogFilesListTest, DraggingTheSliderScrollsTheFiles) {
    ASSERT_TRUE(Form5 && Form5->Visible());
    TSkListView& list = *Form5->ListView1;
    ListFiles(list);
    TxEditWnd* wrapper = list.EditWrapper();
    ASSERT_TRUE(wrapper && wrapper->HorzBar && wrapper->HorzBar->BarVisible) << "the skinned bar below the files";
    ASSERT_EQ(FirstShownRow(list), 0);
    ASSERT_FALSE(Shown(list, kListedFiles - 1)) << "the last file is out of sight";

    const TRect bar = wrapper->HorzBarRect();
    int sliderSize = 0, sliderStart = 0;
    CalcSlider(*wrapper->HorzBar, bar, sliderSize, sliderStart);
    const int y = (bar.Top + bar.Bottom) / 2, grab = sliderStart + sliderSize / 2;
    platform::testing::MoveMouse(grab, y);
    platform::testing::PressMouse(0);
    RunMessages();
    // Along the track to its far end, the button still held.
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
        platform::testing::MoveMouse(grab + (bar.Right - grab) * step / kSteps, y);
        RunMessages();
    }
    const int whileHeld = FirstShownRow(list);
    EXPECT_GT(whileHeld, 0) << "the files follow the slider while it is dragged";
    EXPECT_TRUE(Shown(list, kListedFiles - 1))
        << "the slider at the track's end shows the last file";
    platform::testing::ReleaseMouse(0);
    RunMessages();
    EXPECT_EQ(FirstShownRow(list), whileHeld) << "they stay where the slider was let go";
    EXPECT_EQ(wrapper->HorzBar->Info.nPos, platform::GetScrollPos(list.Handle(), platform::SB_HORZ))
        << "the skinned slider stands where the list is";
}

}  // namespace
