// An MDI form skinned by its provider: the client window is wrapped and
// continues the form's skin; the documents are coordinated with the parent.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/mdi/MDIForm.h"
#include "skin/forms/mdi/MDIProviders.h"
#include "skin/forms/mdi/MDIWnd.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"

#include "platform/gdi/SystemColors.h"
#include "platform/window/MdiClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

namespace {

class MdiSkinTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 460, 340, "Рамка");
        form.SetFormStyle(TFormStyle::fsMDIForm);
        frame = &form;
        frameProvider = lastProvider;
        form.Show();
        Settle();
    }
    void TearDown() override {
        documents.clear();
        FormSkinTest::TearDown();
    }
    TForm& Document(const char* caption, int x, int y) {
        documents.push_back(std::make_unique<TForm>(nullptr));
        TForm& doc = *documents.back();
        doc.SetFormStyle(TFormStyle::fsMDIChild);
        doc.SetCaption(caption);
        doc.SetBounds(x, y, 220, 160);
        new TSkinProvider(&doc);
        doc.Show();
        Settle();
        return doc;
    }
    TxMDIWnd* ClientWrapper() const { return dynamic_cast<TxMDIWnd*>(GetWndWrapper(frame->ClientHandle())); }
    // A pixel of a window, 0x00RRGGBB, at a point of its window rectangle.
    static std::uint32_t Pixel(platform::HWND window, int x, int y) {
        return platform::testing::WindowPixel(window, x, y) & 0xFFFFFFu;
    }
    static std::uint32_t AsPixel(std::uint32_t colorRef) {
        return ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
    }

    TForm* frame = nullptr;
    TSkinProvider* frameProvider = nullptr;
    std::vector<std::unique_ptr<TForm>> documents;
};

TEST_F(MdiSkinTest, ClientIsWrappedAndContinuesTheFormImage) {
    platform::HWND client = frame->ClientHandle();
    ASSERT_NE(client, nullptr);
    ASSERT_NE(frameProvider->MDIClientSkinner(), nullptr);
    TxMDIWnd* wrapper = ClientWrapper();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper, frameProvider->MDIClientSkinner()->Wrapper());
    EXPECT_EQ(wrapper->ParentForm, frame);
    EXPECT_EQ(wrapper->FormProvider, frameProvider);
    EXPECT_EQ(MDIParentProvider, frameProvider);
    EXPECT_TRUE(SkinCommandAnswered(client, ScIsSkinned));

    // The form's background is not plain: the client, its edge included,
    // shows the form image where it lies, not the system's workspace colour.
    ASSERT_TRUE(frameProvider->SkinData().NeedsParentState());
    const TRect inForm = wrapper->ClientRectInForm();
    platform::RECT r{}, formRect{};
    platform::GetWindowRect(client, &r);
    platform::GetWindowRect(frame->Handle(), &formRect);
    EXPECT_EQ(inForm.Left, r.left - formRect.left);
    EXPECT_EQ(inForm.Top, r.top - formRect.top);
    const int w = r.right - r.left, h = r.bottom - r.top;
    EXPECT_EQ(inForm.Width(), w);
    const TBitmap& image = *frameProvider->SkinData().CacheBitmap;
    const std::pair<int, int> points[] = {{0, 0}, {1, h / 2}, {w - 1, h - 1}, {w / 2, h / 2}, {w - 3, 3}, {5, h - 6}};
    for (auto [x, y] : points)
        EXPECT_EQ(Pixel(client, x, y), Rgb(image, inForm.Left + x, inForm.Top + y)) << x << "," << y;
    EXPECT_NE(Pixel(client, w / 2, h / 2), AsPixel(platform::GetSysColor(platform::COLOR_APPWORKSPACE)));
}

TEST_F(MdiSkinTest, CompanionKeepsOrReplacesItsOneWrapper) {
    TSkMDIForm& skinner = *frameProvider->MDIClientSkinner();
    TxMDIWnd* first = skinner.Wrapper();
    ASSERT_NE(first, nullptr);
    skinner.ConnectClient();
    EXPECT_EQ(skinner.Wrapper(), first);
    skinner.HookClient();
    ASSERT_NE(skinner.Wrapper(), nullptr);
    EXPECT_EQ(GetWndWrapper(frame->ClientHandle()), skinner.Wrapper());
    // The replaced wrapper let the window go: messages reach the new one only.
    platform::RedrawWindow(frame->ClientHandle(), nullptr, nullptr,
                           platform::RDW_FRAME | platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW);
    const TRect inForm = ClientWrapper()->ClientRectInForm();
    EXPECT_EQ(Pixel(frame->ClientHandle(), 0, 0), Rgb(*frameProvider->SkinData().CacheBitmap, inForm.Left, inForm.Top));

    manager.SetActive(false);
    Settle();
    EXPECT_EQ(frameProvider->MDIClientSkinner(), nullptr);
    EXPECT_EQ(GetWndWrapper(frame->ClientHandle()), nullptr);
    EXPECT_FALSE(SkinCommandAnswered(frame->ClientHandle(), ScIsSkinned));

    // An unskinned provider's companion makes no wrapper, and drops one it had.
    TSkMDIForm lone(frameProvider);
    lone.HookClient();
    EXPECT_EQ(lone.Wrapper(), nullptr);

    manager.SetActive(true);
    Settle();
    ASSERT_NE(frameProvider->MDIClientSkinner(), nullptr);
    EXPECT_NE(ClientWrapper(), nullptr);
}

TEST_F(MdiSkinTest, DocumentsMadeInTheClientAreSkinnedAndTheParentReferenceGoesWithItsProvider) {
    TForm& a = Document("Один", 10, 10);
    TForm& b = Document("Два", 50, 40);
    EXPECT_EQ(frame->MDIChildCount(), 2);
    EXPECT_EQ(frame->ActiveMDIChild(), &b);
    EXPECT_NE(ProviderOf(&a), nullptr);
    EXPECT_TRUE(SkinCommandAnswered(a.Handle(), ScIsSkinned));
    documents.clear();
    Settle();
    EXPECT_EQ(frame->MDIChildCount(), 0);
    EXPECT_EQ(ActiveMDIChildProvider, nullptr);
    forms.clear();
    EXPECT_EQ(MDIParentProvider, nullptr);
}

}  // namespace
