// An MDI form skinned by its provider: the client window is wrapped and
// continues the form's skin; the documents are coordinated with the parent.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/mdi/MDIForm.h"
#include "skin/forms/mdi/MDIProviders.h"
#include "skin/forms/mdi/MDIWnd.h"

#include "ui/menus/Menus.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"

#include "platform/gdi/SystemColors.h"
#include "platform/window/MdiClient.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"
#include "tests/support/WindowShot.h"

namespace {

class MdiSkinTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 460, 340, "Рамка");
        form.SetFormStyle(TFormStyle::fsMDIForm);
        menu = std::make_unique<TMainMenu>(nullptr);
        auto* item = new TMenuItem(menu.get());
        item->SetCaption("Файл");
        menu->Items()->Add(item);
        form.SetMenu(menu.get());
        frame = &form;
        frameProvider = lastProvider;
        form.Show();
        Settle();
    }
    void TearDown() override {
        documents.clear();
        FormSkinTest::TearDown();
        menu.reset();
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

    // The window's pixels inside a rectangle of window coordinates.
    static std::vector<std::uint32_t> Pixels(platform::HWND window, const TRect& r) {
        std::vector<std::uint32_t> out;
        const WindowShot shot(window);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) out.push_back(shot(x, y));
        return out;
    }
    platform::POINT ScreenCentre(const TRect& inForm) const {
        platform::RECT w{};
        platform::GetWindowRect(frame->Handle(), &w);
        return {w.left + (inForm.Left + inForm.Right) / 2, w.top + (inForm.Top + inForm.Bottom) / 2};
    }
    platform::LRESULT HitAt(platform::POINT p) const {
        return platform::SendMessage(frame->Handle(), platform::WM_NCHITTEST, 0, platform::MAKELPARAM(p.x, p.y));
    }
    static void Command(TForm& form, platform::WPARAM command) {
        platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, command, 0);
        Settle();
    }

    std::unique_ptr<TMainMenu> menu;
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
    constexpr platform::UINT kAll = platform::RDW_FRAME | platform::RDW_INVALIDATE | platform::RDW_ERASE;
    platform::RedrawWindow(frame->ClientHandle(), nullptr, nullptr, kAll | platform::RDW_UPDATENOW);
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

TEST_F(MdiSkinTest, MaximizedDocumentPutsItsButtonsOnTheMenuLine) {
    Document("Один", 10, 10);
    TForm& b = Document("Два", 50, 40);
    EXPECT_FALSE(frameProvider->ShowsMDIButtons());
    Command(b, platform::SC_MAXIMIZE);
    ASSERT_TRUE(platform::IsZoomed(b.Handle()));
    EXPECT_EQ(ActiveMDIChildProvider, ProviderOf(&b));
    ASSERT_TRUE(frameProvider->ShowsMDIButtons());

    const int lineTop = frameProvider->TitleBottom;
    const int lineBottom = lineTop + frameProvider->MenuLineCount() * frameProvider->MenuLineHeight() + 1;
    struct Case {
        const TitleButtonData* button;
        int code;
    };
    const Case cases[] = {{&frameProvider->MDICloseButton, kHitMDIClose},
                          {&frameProvider->MDIMaxButton, kHitMDIRestore},
                          {&frameProvider->MDIMinButton, kHitMDIMinimize}};
    std::vector<std::vector<std::uint32_t>> shown;
    int previousLeft = frame->Width();
    for (const Case& c : cases) {
        const TRect& r = c.button->Rect;
        ASSERT_FALSE(r.IsEmpty()) << c.code;
        EXPECT_GE(r.Top, lineTop) << c.code;
        EXPECT_LE(r.Bottom, lineBottom) << c.code;
        EXPECT_LT(r.Right, previousLeft) << c.code;
        previousLeft = r.Left;
        EXPECT_EQ(HitAt(ScreenCentre(r)), c.code);
        shown.push_back(Pixels(frame->Handle(), r));
    }

    // Restored, the document's buttons leave the menu line.
    Command(b, platform::SC_RESTORE);
    EXPECT_FALSE(platform::IsZoomed(b.Handle()));
    EXPECT_FALSE(frameProvider->ShowsMDIButtons());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TRect& r = cases[i].button->Rect;
        EXPECT_EQ(HitAt(ScreenCentre(r)), platform::HTMENU) << cases[i].code;
        EXPECT_NE(Pixels(frame->Handle(), r), shown[i]) << cases[i].code;
    }
}

TEST_F(MdiSkinTest, ClickOnTheMenuLineButtonsCommandsTheActiveDocument) {
    TForm& a = Document("Один", 10, 10);
    TForm& b = Document("Два", 50, 40);
    Command(b, platform::SC_MAXIMIZE);
    ASSERT_TRUE(frameProvider->ShowsMDIButtons());

    // Restore: the document comes back to its size, the buttons go.
    const platform::POINT restore = ScreenCentre(frameProvider->MDIMaxButton.Rect);
    platform::testing::Click(restore.x, restore.y);
    Settle();
    EXPECT_FALSE(platform::IsZoomed(b.Handle()));
    EXPECT_EQ(b.Width(), 220);
    EXPECT_FALSE(frameProvider->ShowsMDIButtons());

    // Close: the active document goes and the other one, maximized now, takes its place.
    Command(b, platform::SC_MAXIMIZE);
    const platform::POINT close = ScreenCentre(frameProvider->MDICloseButton.Rect);
    platform::testing::Click(close.x, close.y);
    Settle();
    EXPECT_FALSE(b.Visible());
    EXPECT_EQ(frame->ActiveMDIChild(), &a);
    EXPECT_TRUE(platform::IsZoomed(a.Handle()));
    EXPECT_EQ(ActiveMDIChildProvider, ProviderOf(&a));
    EXPECT_TRUE(frameProvider->ShowsMDIButtons());

    // A press let go away from the button does nothing.
    const platform::POINT minimize = ScreenCentre(frameProvider->MDIMinButton.Rect);
    platform::testing::MoveMouse(minimize.x, minimize.y);
    platform::testing::PressMouse(0);
    platform::testing::MoveMouse(minimize.x - 200, minimize.y + 100);
    platform::testing::ReleaseMouse(0);
    Settle();
    EXPECT_FALSE(platform::IsIconic(a.Handle()));
    EXPECT_TRUE(platform::IsZoomed(a.Handle()));

    // Minimize, a few pixels from the last press so it is no double click: the
    // document goes down and the form's painting is not left held back.
    platform::testing::Click(minimize.x + 5, minimize.y);
    Settle();
    EXPECT_TRUE(platform::IsIconic(a.Handle()));
    EXPECT_EQ(frameProvider->SkinData().UpdateDepth, 0);
    EXPECT_FALSE(frameProvider->ShowsMDIButtons());
}

TEST_F(MdiSkinTest, ActivationRepaintsTheTitlesOfBothDocuments) {
    TForm& a = Document("Один", 10, 10);
    TForm& b = Document("Два", 250, 150);
    ASSERT_EQ(frame->ActiveMDIChild(), &b);
    // A strip of each title between its caption and its buttons.
    auto titleStrip = [](TForm& doc) {
        TSkinProvider& p = *ProviderOf(&doc);
        const int y = p.TitleBottom / 2;
        return Pixels(doc.Handle(), TRect(doc.Width() / 2, y, doc.Width() / 2 + 20, y + 1));
    };
    const auto aInactive = titleStrip(a), bActive = titleStrip(b);
    frame->Next();
    Settle();
    ASSERT_EQ(frame->ActiveMDIChild(), &a);
    const auto aActive = titleStrip(a), bInactive = titleStrip(b);
    EXPECT_NE(aActive, aInactive);
    EXPECT_NE(bActive, bInactive);
    EXPECT_TRUE(ProviderOf(&a)->ActiveLook);
    EXPECT_FALSE(ProviderOf(&b)->ActiveLook);
    frame->Next();
    Settle();
    EXPECT_EQ(titleStrip(a), aInactive);
    EXPECT_EQ(titleStrip(b), bActive);
}

TEST_F(MdiSkinTest, FreeingAMaximizedDocumentLeavesNoReferenceToIt) {
    Document("Один", 10, 10);
    TForm& b = Document("Два", 50, 40);
    Command(b, platform::SC_MAXIMIZE);
    TSkinProvider* gone = ProviderOf(&b);
    ASSERT_EQ(ActiveMDIChildProvider, gone);
    documents.pop_back();
    Settle();
    EXPECT_NE(ActiveMDIChildProvider, gone);
    EXPECT_EQ(frame->MDIChildCount(), 1);
    // The frame paints and answers on its menu line with the other document.
    RepaintFormFrame(*frameProvider);
    Settle();
    // The other document took the maximized place and shows its buttons there.
    ASSERT_TRUE(frameProvider->ShowsMDIButtons());
    EXPECT_EQ(HitAt(ScreenCentre(frameProvider->MDICloseButton.Rect)), kHitMDIClose);
    documents.clear();
    Settle();
    EXPECT_EQ(ActiveMDIChildProvider, nullptr);
    EXPECT_FALSE(frameProvider->ShowsMDIButtons());
}

TEST(MdiSkinAlone, DocumentCloseIsIgnoredWithoutASkinnedMdiForm) {
    platform::testing::UseHeadlessDisplay();
    TempFolder folder;
    TSkinManager manager{nullptr};
    UseClassicInternalSkin(manager, folder);
    TForm frame(nullptr);
    frame.SetFormStyle(TFormStyle::fsMDIForm);
    frame.Show();
    TForm doc(nullptr);
    doc.SetFormStyle(TFormStyle::fsMDIChild);
    new TSkinProvider(&doc);
    doc.Show();
    while (platform::testing::PumpMessages() > 0) {
    }
    ASSERT_EQ(MDIParentProvider, nullptr);
    platform::SendMessage(doc.Handle(), platform::WM_SYSCOMMAND, platform::SC_CLOSE, 0);
    EXPECT_TRUE(doc.Visible());
    EXPECT_TRUE(platform::IsWindowVisible(doc.Handle()));
    SetSkinMessageBoxFunction(nullptr);
}

}  // namespace
