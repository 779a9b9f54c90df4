// The system's and the skin's frame and caption sizes of a window, with and
// without a border window drawing extended borders.

#include "FormSkinFixture.h"

#include "skin/forms/metrics/FrameMetrics.h"
#include "skin/forms/services/BorderWindow.h"

#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// Gives fixed answers in place of a real border window, so the metrics can be checked without
// drawing one. The caption heights are arbitrary numbers chosen by the test, and the manager is
// only borrowed and may be null.
class FakeBorderWindow : public TxBorderForm {
public:
    FakeBorderWindow(platform::HWND owner, TSkinManager* manager, int extCaption, int sysCaption)
        : owner_(owner), manager_(manager), extCaption_(extCaption), sysCaption_(sysCaption) {}
    platform::HWND OwnerHandle() const override { return owner_; }
    int OwnerCaptionHeight(bool useExt) const override { return useExt ? extCaption_ : sysCaption_; }
    TSkinManager* SkinManager() const override { return manager_; }
    void UpdateBorderWindow(bool, int) override {}

private:
    platform::HWND owner_;
    TSkinManager* manager_;
    int extCaption_, sysCaption_;
};

struct StyleCase {
    const char* name;
    platform::DWORD style;
    int metric;  // 0: no frame
};

// The sizing frame wins when both it and a border are present. WS_CAPTION is WS_BORDER and
// WS_DLGFRAME together, and the third row shows that the border bit is the one that counts: the
// dialog frame bit alone gives no width.
const StyleCase kStyles[] = {
    {"sizing frame", platform::WS_CAPTION | platform::WS_THICKFRAME, platform::SM_CXFRAME},
    {"border", platform::WS_BORDER, platform::SM_CXDLGFRAME},
    {"dialog frame without border", platform::WS_DLGFRAME, 0},
    {"no frame", 0, 0},
};

class FrameMetrics : public FormSkinTest {
protected:
    // Makes a new form and swaps its frame bits for the given ones. A sizeable form starts with a
    // caption and a thick frame, so these are cleared first; otherwise each row would measure as a
    // sizing frame.
    platform::HWND WindowWithStyle(platform::DWORD style) {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 200, 150);
        const platform::HWND window = form.Handle();
        const auto kept = platform::GetWindowLongPtr(window, platform::GWL_STYLE) &
                          ~static_cast<platform::LONG_PTR>(platform::WS_CAPTION | platform::WS_THICKFRAME);
        platform::SetWindowLongPtr(window, platform::GWL_STYLE, kept | static_cast<platform::LONG_PTR>(style));
        return window;
    }
};

TEST_F(FrameMetrics, SystemFrameByStyle) {
    for (const StyleCase& c : kStyles) {
        const platform::HWND window = WindowWithStyle(c.style);
        // Metric 0 is SM_CXSCREEN, so a row without a frame must not ask the system, or it would
        // expect the width of the screen.
        const int expected = c.metric ? platform::GetSystemMetrics(c.metric) : 0;
        EXPECT_EQ(GetFrameWidth(window, nullptr, true), expected) << c.name;
        EXPECT_EQ(GetFrameWidth(window, nullptr, false), expected) << c.name;
        EXPECT_EQ(SysFrameWidth(window, nullptr, true), expected) << c.name;
        FakeBorderWindow border(window, &manager, 30, 18);
        // The border window draws the frame: the system has none left.
        EXPECT_EQ(SysFrameWidth(window, &border, false), 0) << c.name;
        // Unlike SysFrameWidth, this still reports the window's frame when a border window is
        // present but extended sizes are not asked for.
        EXPECT_EQ(GetFrameWidth(window, &border, false), expected) << c.name;
    }
}

TEST_F(FrameMetrics, ExtendedSizesComeFromTheSkin) {
    // A bordered window: its system frame differs from the skin's width.
    const platform::HWND window = WindowWithStyle(platform::WS_CAPTION);
    const int system = platform::GetSystemMetrics(platform::SM_CXDLGFRAME);
    const TSkinData& data = manager.SkinData();
    // The widths have to differ, or a result taken from the system by mistake would look like the
    // skin's.
    ASSERT_NE(data.FormBorderWidth, system);
    FakeBorderWindow border(window, &manager, 30, 18);
    EXPECT_EQ(GetExtBorderWidth(&border), data.FormBorderWidth);
    EXPECT_EQ(GetExtTitleHeight(&border), data.TitleHeight);
    EXPECT_EQ(GetFrameWidth(window, &border, true), data.FormBorderWidth);
    EXPECT_EQ(ExtBorderDelta(&border), data.FormBorderWidth - system);
    // Extended caption less system caption less the system frame: with a frame of 3 that is 30 -
    // 18 - 3 = 9.
    EXPECT_EQ(ExtTitleDelta(&border), 30 - 18 - system);
    // Without a border window nothing is extended, so each size and each difference is 0.
    EXPECT_EQ(GetExtBorderWidth(nullptr), 0);
    EXPECT_EQ(GetExtTitleHeight(nullptr), 0);
    EXPECT_EQ(ExtBorderDelta(nullptr), 0);
    EXPECT_EQ(ExtTitleDelta(nullptr), 0);
    // A border window that lost its manager has no skin width: the system's stands.
    FakeBorderWindow orphan(window, nullptr, 30, 18);
    EXPECT_EQ(GetExtBorderWidth(&orphan), 0);
    EXPECT_EQ(GetFrameWidth(window, &orphan, true), system);
}

TEST_F(FrameMetrics, ToolWindowsHaveTheSmallCaptionUnlessMinimized) {
    TForm& tool = NewForm(TFormBorderStyle::bsToolWindow, 200, 120);
    TForm& plain = NewForm(TFormBorderStyle::bsSizeable, 200, 120);
    tool.Show();
    plain.Show();
    Settle();
    EXPECT_EQ(SysCaptionHeight(&tool), platform::GetSystemMetrics(platform::SM_CYSMCAPTION));
    EXPECT_EQ(SysCaptionHeight(&plain), platform::GetSystemMetrics(platform::SM_CYCAPTION));
    // With no form to look at, the normal caption height is the answer.
    EXPECT_EQ(SysCaptionHeight(nullptr), platform::GetSystemMetrics(platform::SM_CYCAPTION));
    // Minimizing changes the answer for the same form, so the height depends on the window's
    // current state as well as its border style.
    tool.SetWindowState(TWindowState::wsMinimized);
    Settle();
    EXPECT_EQ(SysCaptionHeight(&tool), platform::GetSystemMetrics(platform::SM_CYCAPTION));
}

TEST_F(FrameMetrics, SingleStateMasks) {
    const int formMask = Section("FORM").BorderMaskIndex;
    // A negative index means no mask, which counts as single-state below. Checking this first
    // makes sure the false answer comes from a real mask.
    ASSERT_GE(formMask, 0);
    EXPECT_FALSE(IsSingleStateMask(formMask, &manager));
    EXPECT_TRUE(IsSingleStateMask(-1, &manager));
    EXPECT_TRUE(IsSingleStateMask(Section("STATUSBAR").BorderMaskIndex, &manager));
}

}  // namespace
