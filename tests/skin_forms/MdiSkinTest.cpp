// An MDI form skinned by its provider: the client window is wrapped and
// continues the form's skin; the documents are coordinated with the parent.

#include "tests/skin_forms/MdiSkinFixture.h"
#include "tests/skin_forms/MenuLoopSteps.h"

#include "skin/forms/metrics/FrameMetrics.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinCommands.h"

namespace {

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

// The form's window made again (a new border style, border icons or form
// style) makes a new client window: that one is skinned, by the companion's
// wrapper, from the form's first paint on.
TEST_F(MdiSkinTest, AClientWindowMadeAgainWithItsFormIsSkinnedAgain) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"border style", [&] { frame->SetBorderStyle(TFormBorderStyle::bsSingle); }},
        {"border icons", [&] { frame->SetBorderIcons({TBorderIcon::biSystemMenu}); }},
        {"form style", [&] {
             frame->SetFormStyle(TFormStyle::fsNormal);
             frame->SetFormStyle(TFormStyle::fsMDIForm);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const platform::HWND before = frame->ClientHandle();
        change();
        Settle();
        const platform::HWND client = frame->ClientHandle();
        ASSERT_NE(client, nullptr);
        ASSERT_NE(client, before) << "the client window was made again";
        EXPECT_TRUE(SkinCommandAnswered(client, ScIsSkinned));
        ASSERT_NE(frameProvider->MDIClientSkinner(), nullptr);
        EXPECT_EQ(ClientWrapper(), frameProvider->MDIClientSkinner()->Wrapper());
    }
}

// A form being designed keeps its client window as it is.
TEST_F(MdiSkinTest, AFormBeingDesignedGetsNoClientWrapper) {
    TSkMDIForm& skinner = *frameProvider->MDIClientSkinner();
    for (const bool designing : {true, false}) {
        skinner.UnhookClient();
        frame->SetComponentStateItem(TComponentStateItem::csDesigning, designing);
        skinner.ConnectClient();
        EXPECT_EQ(skinner.Wrapper() != nullptr, !designing) << (designing ? "designing" : "running");
        EXPECT_EQ(GetWndWrapper(frame->ClientHandle()) != nullptr, !designing);
    }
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

// A press on the maximized document's restore button waits for its release
// either way; it looks pressed only on a form whose own menu may maximize.
TEST_F(MdiSkinTest, TheDocumentsRestoreButtonLooksPressedOnAFormThatMayMaximize) {
    TForm& doc = Document("Один", 10, 10);
    Command(doc, platform::SC_MAXIMIZE);
    ASSERT_TRUE(frameProvider->ShowsMDIButtons());
    struct Row {
        bool frameMaximizes;
        int state;
    };
    for (const Row& row : {Row{true, 2}, Row{false, 1}}) {
        SCOPED_TRACE(row.frameMaximizes ? "frame maximizes" : "frame does not maximize");
        TBorderIcons icons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize};
        if (row.frameMaximizes) icons.Include(TBorderIcon::biMaximize);
        frame->SetBorderIcons(icons);
        Settle();
        ASSERT_EQ(frameProvider->SystemMenuObject()->EnabledMax(), row.frameMaximizes);
        frameProvider->PressElement(kHitMDIRestore);
        EXPECT_EQ(frameProvider->MDIMaxButton.State, row.state);
        EXPECT_TRUE(frameProvider->TitleButtonPressed);
        EXPECT_EQ(frameProvider->HotElement, kHitMDIRestore);
        frameProvider->TitleButtonPressed = false;
        frameProvider->SetHotElement(0, false);
    }
}

// A maximized document that may not be minimized still shows its minimize
// button on the menu line, half-blended, as its restore button would be.
TEST_F(MdiSkinTest, ADocumentThatMayNotBeMinimizedShowsItsMinimizeButtonDimmed) {
    TForm& doc = Document("Один", 10, 10);
    doc.SetBorderIcons({TBorderIcon::biSystemMenu, TBorderIcon::biMaximize});
    Command(doc, platform::SC_MAXIMIZE);
    ASSERT_TRUE(frameProvider->ShowsMDIButtons());
    ASSERT_FALSE(ActiveMDIChildProvider->SystemMenuObject()->EnabledMin());
    const auto minimizeLook = [&] {
        frameProvider->SkinData().BgDirty = true;
        EXPECT_TRUE(frameProvider->PaintFormCache());
        const TBitmap& image = *frameProvider->SkinData().CacheBitmap;
        const TRect& r = frameProvider->MDIMinButton.Rect;
        std::vector<std::uint32_t> pixels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) pixels.push_back(Rgb(image, x, y));
        return pixels;
    };
    const auto shown = minimizeLook();
    // The bare menu line where the button stands.
    const int mask = frameProvider->MDIMinButton.ButtonMaskIndex;
    ASSERT_GE(mask, 0);
    frameProvider->MDIMinButton.ButtonMaskIndex = -1;
    const auto bare = minimizeLook();
    frameProvider->MDIMinButton.ButtonMaskIndex = mask;
    EXPECT_NE(shown, bare);
}

// A document's skinned buttons are the only ones under the mouse: a hit on
// one takes away a system menu style that came back to the document, so
// the system's own buttons answer nowhere on its title.
struct DocumentHitRow {
    const char* name;
    bool document;
    TitleButtonData TSkinProvider::*button;  // null: the caption's middle
    platform::LRESULT code;
    bool systemMenuStays;
};

TEST_F(MdiSkinTest, AHitOnADocumentsButtonTakesTheSystemMenuStyleAway) {
    const DocumentHitRow rows[] = {
        {"document caption", true, nullptr, platform::HTCAPTION, true},
        {"form close", false, &TSkinProvider::CloseButton, platform::HTCLOSE, true},
        {"document close", true, &TSkinProvider::CloseButton, platform::HTCLOSE, false},
        {"document maximize", true, &TSkinProvider::MaxButton, platform::HTMAXBUTTON, false},
        {"document minimize", true, &TSkinProvider::MinButton, platform::HTMINBUTTON, false},
    };
    for (const DocumentHitRow& row : rows) {
        SCOPED_TRACE(row.name);
        TForm& form = row.document ? Document("Один", 10, 10) : ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
        TSkinProvider& p = Provider(form);
        const platform::HWND window = form.Handle();
        const auto style = platform::GetWindowLongPtr(window, platform::GWL_STYLE);
        platform::SetWindowLongPtr(window, platform::GWL_STYLE, style | platform::LONG_PTR{platform::WS_SYSMENU});
        // Between the skinned maximize and close buttons the system lays out
        // its own close button while the style stays.
        const platform::RECT system = platform::LayoutCaption(window).closeButton;
        const TRect r = row.button ? (p.*row.button).Rect : TRect{0, p.TitleCenterY, form.Width(), p.TitleCenterY + 1};
        const TPoint origin = p.FormOrigin();
        const platform::LPARAM at =
            platform::MAKELPARAM(origin.X + (r.Left + r.Right) / 2, origin.Y + (r.Top + r.Bottom) / 2);
        EXPECT_EQ(platform::SendMessage(window, platform::WM_NCHITTEST, 0, at), row.code);
        const bool systemMenu = platform::GetWindowLongPtr(window, platform::GWL_STYLE) & platform::WS_SYSMENU;
        EXPECT_EQ(systemMenu, row.systemMenuStays);
        const int gapX = p.CloseButton.Rect.Left - 1;
        ASSERT_GE(gapX, p.MaxButton.Rect.Right);
        ASSERT_TRUE(gapX >= system.left && gapX < system.right);
        const platform::LPARAM gap = platform::MAKELPARAM(origin.X + gapX, origin.Y + p.TitleCenterY);
        EXPECT_EQ(platform::SendMessage(window, platform::WM_NCHITTEST, 0, gap),
                  row.systemMenuStays ? platform::HTCLOSE : platform::HTCAPTION);
    }
}

// A document made ready for the skin may bring its menu to the form's menu
// line: the form's image is painted again and its menu lines counted again.
TEST_F(MdiSkinTest, ADocumentMadeReadyForTheSkinHasItsFormsMenuLineCountedAgain) {
    TForm& doc = Document("Один", 10, 10);
    frameProvider->SkinData().BgDirty = false;
    frameProvider->MenuLines = 1;
    ProviderOf(&doc)->PrepareForm();
    EXPECT_TRUE(frameProvider->SkinData().BgDirty);
    EXPECT_EQ(frameProvider->MenuLines, -1);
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

// A document's own maximize button: the document it maximizes is the
// active one after it; its restore button, on a maximized document, leaves
// none active until a document is activated again.
TEST_F(MdiSkinTest, ADocumentsMaximizeButtonSetsTheActiveDocumentOnlyByMaximizing) {
    TForm& a = Document("Один", 10, 10);
    TForm& b = Document("Два", 50, 40);
    ASSERT_EQ(ActiveMDIChildProvider, ProviderOf(&b));
    auto clickTitleButton = [](TForm& doc, const TitleButtonData& button) {
        const TPoint origin = ProviderOf(&doc)->FormOrigin();
        const platform::LPARAM at = platform::MAKELPARAM((origin.X + (button.Rect.Left + button.Rect.Right) / 2),
                                                         (origin.Y + (button.Rect.Top + button.Rect.Bottom) / 2));
        platform::SendMessage(doc.Handle(), platform::WM_NCLBUTTONDOWN, kHitMaximize, at);
        platform::SendMessage(doc.Handle(), platform::WM_NCLBUTTONUP, kHitMaximize, at);
        Settle();
    };
    clickTitleButton(a, ProviderOf(&a)->MaxButton);
    ASSERT_TRUE(platform::IsZoomed(a.Handle()));
    EXPECT_EQ(ActiveMDIChildProvider, ProviderOf(&a));
    EXPECT_TRUE(frameProvider->ShowsMDIButtons());

    clickTitleButton(a, ProviderOf(&a)->MaxButton);
    EXPECT_FALSE(platform::IsZoomed(a.Handle()));
    EXPECT_EQ(ActiveMDIChildProvider, nullptr);
    EXPECT_FALSE(frameProvider->ShowsMDIButtons());
    platform::SendMessage(frame->ClientHandle(), platform::WM_MDIACTIVATE, reinterpret_cast<platform::WPARAM>(b.Handle()), 0);
    Settle();
    EXPECT_EQ(ActiveMDIChildProvider, ProviderOf(&b));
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

TEST_F(MdiSkinTest, TheWindowMenuListsTheShownDocumentsAsItOpens) {
    auto* windows = new TMenuItem(menu.get());
    windows->SetCaption("Окна");
    auto* cascade = new TMenuItem(menu.get());
    cascade->SetCaption("Каскад");
    windows->Add(cascade);
    menu->Items()->Add(windows);
    frame->SetWindowMenu(windows);
    auto* file = new TMenuItem(menu.get());
    file->SetCaption("Файл");
    auto* quit = new TMenuItem(menu.get());
    quit->SetCaption("Выход");
    file->Add(quit);
    menu->Items()->Add(file);
    int windowsClicks = 0, fileClicks = 0;
    windows->OnClick = [&windowsClicks](TObject*) { ++windowsClicks; };
    file->OnClick = [&fileClicks](TObject*) { ++fileClicks; };
    TForm& a = Document("Один", 10, 10);
    TForm& hidden = Document("Скрытый", 30, 20);
    Document("Два", 50, 40);
    hidden.Hide();
    Settle();
    ASSERT_TRUE(manager.SkinnedPopups());
    auto open = [&] {
        platform::SendMessage(frame->Handle(), platform::WM_INITMENUPOPUP,
                              reinterpret_cast<platform::WPARAM>(windows->Handle()), platform::MAKELPARAM(1, 0));
    };
    // (caption, checked, tagged) of the window menu's items.
    using Items = std::vector<std::tuple<std::string, bool, bool>>;
    auto items = [&] {
        Items out;
        for (int i = 0; i < windows->Count(); ++i) {
            TMenuItem* item = windows->Items(i);
            out.emplace_back(item->Caption(), item->Checked(), (item->Tag() & 0x200) != 0);
        }
        return out;
    };
    open();
    const Items listed{{"Каскад", false, false}, {"-", false, false}, {"Два", true, true}, {"Один", false, true}};
    EXPECT_EQ(items(), listed);
    // The open menu shows these items only: the client's own list went.
    EXPECT_EQ(platform::GetMenuItemCount(windows->Handle()), windows->Count());
    // The listed window menu ends there; another popup reaches the form's own procedure.
    platform::SendMessage(frame->Handle(), platform::WM_INITMENUPOPUP,
                          reinterpret_cast<platform::WPARAM>(file->Handle()), platform::MAKELPARAM(0, 0));
    EXPECT_EQ(windowsClicks, 0);
    EXPECT_EQ(fileClicks, 1);

    // Opened again, the list is made anew, not added to.
    open();
    EXPECT_EQ(items(), listed);

    // Choosing a document brings it to the front.
    windows->Items(3)->Click();
    Settle();
    EXPECT_EQ(frame->ActiveMDIChild(), &a);
    open();
    EXPECT_EQ(items(), (Items{{"Каскад", false, false}, {"-", false, false}, {"Один", true, true}, {"Два", false, true}}));

    // Without skinned popups the list is left to the client.
    manager.SetSkinnedPopups(false);
    windows->Delete(3);
    windows->Delete(2);
    open();
    EXPECT_EQ(windows->Count(), 2);
    manager.SetSkinnedPopups(true);
}

TEST_F(MdiSkinTest, TheMenuLoopCoversTheDocumentButtonsWithTheirPicture) {
    Document("Один", 10, 10);
    TForm& b = Document("Два", 50, 40);
    // No maximized document: no cover.
    platform::SendMessage(frame->Handle(), platform::WM_ENTERMENULOOP, 0, 0);
    EXPECT_EQ(ExistingMDIIconsCover(), nullptr);
    platform::SendMessage(frame->Handle(), platform::WM_EXITMENULOOP, 0, 0);

    Command(b, platform::SC_MAXIMIZE);
    ASSERT_TRUE(frameProvider->ShowsMDIButtons());
    platform::RECT formRect{};
    platform::GetWindowRect(frame->Handle(), &formRect);
    platform::SendMessage(frame->Handle(), platform::WM_ENTERMENULOOP, 0, 0);
    TSkMDIIconsCover* cover = ExistingMDIIconsCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(frameProvider->InMenuLoop);
    EXPECT_EQ(cover->Name(), "skMDIIcons");
    EXPECT_EQ(cover->Tag(), -98);
    EXPECT_EQ(ProviderOf(cover), nullptr);
    EXPECT_TRUE(platform::IsWindowVisible(cover->Handle()));
    EXPECT_TRUE(platform::GetWindowLongPtr(cover->Handle(), platform::GWL_EXSTYLE) & platform::WS_EX_NOACTIVATE);
    platform::RECT r{};
    platform::GetWindowRect(cover->Handle(), &r);
    const int frameWidth = frameProvider->FrameWidth(false);
    EXPECT_EQ(r.right, formRect.right - frameWidth);
    EXPECT_EQ(r.right - r.left, kMDIIconsCoverWidth);
    EXPECT_EQ(r.top, formRect.top + frameWidth + platform::GetSystemMetrics(platform::SM_CYCAPTION));
    EXPECT_EQ(r.bottom - r.top, platform::GetSystemMetrics(platform::SM_CYMENU) + 3);
    // Shown, it already shows what the menu line shows there: the document buttons among it.
    const TRect close = frameProvider->MDICloseButton.Rect;
    int compared = 0;
    for (int y = r.top; y < r.bottom; y += 3)
        for (int x = r.left; x < r.right; x += 3) {
            EXPECT_EQ(Pixel(cover->Handle(), x - r.left, y - r.top), Pixel(frame->Handle(), x - formRect.left, y - formRect.top))
                << x - formRect.left << "," << y - formRect.top;
            ++compared;
        }
    EXPECT_GT(compared, 100);
    EXPECT_TRUE(close.Left >= r.left - formRect.left && close.Right <= r.right - formRect.left) << close.Left;

    platform::SendMessage(frame->Handle(), platform::WM_EXITMENULOOP, 0, 0);
    EXPECT_EQ(ExistingMDIIconsCover(), nullptr);
    EXPECT_FALSE(frameProvider->InMenuLoop);
}

TEST_F(MdiSkinTest, FramesAreNotPaintedBehindOrOverAMaximizedDocument) {
    TForm& a = Document("Один", 10, 10);
    TForm& b = Document("Два", 50, 40);
    Command(b, platform::SC_MAXIMIZE);
    ASSERT_TRUE(platform::IsZoomed(b.Handle()));
    struct Case {
        TForm* doc;
        bool madeOverMaximized;
        bool painted;
    };
    const Case cases[] = {{&a, false, false}, {&b, false, true}, {&b, true, false}};
    for (const Case& c : cases) {
        TSkinProvider& p = *ProviderOf(c.doc);
        MDIChildMaximized = c.madeOverMaximized;
        p.SkinData().BgDirty = true;
        platform::SendMessage(c.doc->Handle(), platform::WM_NCPAINT, 1, 0);
        EXPECT_EQ(p.SkinData().BgDirty, !c.painted) << c.doc->Caption() << " " << c.madeOverMaximized;
    }
    MDIChildMaximized = false;
}

// A document behind a maximized one leaves its background alone; the
// maximized one paints its own.
TEST_F(MdiSkinTest, ADocumentBehindAMaximizedOnePaintsNoBackground) {
    TForm& a = Document("Один", 10, 10);
    TForm& b = Document("Два", 50, 40);
    Command(b, platform::SC_MAXIMIZE);
    ASSERT_TRUE(platform::IsZoomed(b.Handle()));
    constexpr std::uint32_t kMarker = 0x123456;
    for (const auto& [doc, painted] : {std::pair<TForm*, bool>{&a, false}, std::pair<TForm*, bool>{&b, true}}) {
        TBitmap target;
        target.SetPixelFormat(TPixelFormat::pf32bit);
        target.SetSize(64, 48);
        FillColor(target, TRect(0, 0, 64, 48), kMarker);
        const std::uint32_t before = Rgb(target, 20, 20);
        platform::SendMessage(doc->Handle(), platform::WM_ERASEBKGND,
                              reinterpret_cast<platform::WPARAM>(target.Canvas()->Handle()), 0);
        EXPECT_EQ(Rgb(target, 20, 20) != before, painted) << doc->Caption();
    }
}

TEST_F(MdiSkinTest, TheParentsRefreshLetsItsCaptionGlowGo) {
    auto& title = const_cast<TSkGeneralData&>(Section(frameProvider->TitleSectionName()));
    const auto keep = std::make_tuple(title.TextGlowSize, title.HotTextGlowSize);
    title.TextGlowSize = title.HotTextGlowSize = 4;
    frameProvider->InvalidateNonClient();
    Settle();
    ASSERT_TRUE(frameProvider->CaptionGlowsMade());
    ASSERT_EQ(MDIParentProvider, frameProvider);
    RefreshMDIParent(false);
    EXPECT_FALSE(frameProvider->CaptionGlowsMade());
    std::tie(title.TextGlowSize, title.HotTextGlowSize) = keep;
}

TEST_F(MdiSkinTest, ADocumentPastTheEdgeGivesTheClientASkinnedBarThatScrollsIt) {
    TForm& doc = Document("Один", 10, 10);
    const platform::HWND client = frame->ClientHandle();
    platform::RECT area{};
    platform::GetClientRect(client, &area);
    doc.SetBounds(10, area.bottom - 40, 220, 160);
    Settle();
    ASSERT_TRUE(platform::GetWindowLongPtr(client, platform::GWL_STYLE) & platform::WS_VSCROLL);
    TxMDIWnd* wrapper = ClientWrapper();
    ASSERT_NE(wrapper, nullptr);
    ASSERT_NE(wrapper->VertBar, nullptr);
    EXPECT_TRUE(wrapper->VertBar->BarVisible);

    // The bar on the screen is what the skin paints there, and not one flat colour.
    platform::RECT window{};
    platform::GetWindowRect(client, &window);
    const TRect bar = wrapper->VertBarRect();
    ASSERT_FALSE(bar.IsEmpty());
    TBitmap painted(window.right - window.left, window.bottom - window.top, TPixelFormat::pf32bit);
    wrapper->PaintScrollBars(painted.Canvas()->Handle());
    std::vector<std::uint32_t> seen;
    for (int y = bar.Top; y < bar.Bottom; y += 2)
        for (int x = bar.Left; x < bar.Right; x += 2) {
            const int wx = x - window.left, wy = y - window.top;
            EXPECT_EQ(Pixel(client, wx, wy), Rgb(painted, wx, wy)) << wx << "," << wy;
            seen.push_back(Rgb(painted, wx, wy));
        }
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 2);

    // A click on the bar's lower arrow moves the document up one step.
    auto top = [&] {
        platform::RECT r{};
        platform::GetWindowRect(doc.Handle(), &r);
        return r.top;
    };
    const int before = top();
    platform::testing::Click((bar.Left + bar.Right) / 2, bar.Bottom - 3);
    Settle();
    EXPECT_EQ(top(), before - platform::MdiScrollUnit);
}

// A maximized document shows its icon and buttons on its MDI form's frame:
// what makes it repaint its own frame repaints the form's at once.
TEST_F(MdiSkinTest, AMaximizedDocumentRepaintsItsFormsFrameInItsPlace) {
    Document("Один", 10, 10);
    TForm& doc = Document("Два", 50, 40);
    Command(doc, platform::SC_MAXIMIZE);
    ASSERT_TRUE(platform::IsZoomed(doc.Handle()));
    const platform::HWND window = frame->Handle();
    platform::RECT formRect{};
    platform::GetWindowRect(window, &formRect);
    // Spoil the form's title and menu line on the screen, then change the document's icon.
    const platform::RECT strip{0, 0, formRect.right - formRect.left, frameProvider->TitleBottom};
    platform::HDC dc = platform::GetWindowDC(window);
    platform::HBRUSH brush = platform::CreateSolidBrush(0x9B5713);
    platform::FillRect(dc, &strip, brush);
    platform::DeleteObject(brush);
    platform::ReleaseDC(window, dc);
    const auto spoiled = [&] {
        const WindowShot shot(window);
        int n = 0;
        for (int y = strip.top; y < strip.bottom; ++y)
            for (int x = strip.left; x < strip.right; ++x) n += shot(x, y) == 0x13579Bu ? 1 : 0;
        return n;
    };
    // The window's region leaves out the title's corners.
    ASSERT_GT(spoiled(), (strip.right - strip.left) * (strip.bottom - strip.top) * 9 / 10);
    platform::SendMessage(doc.Handle(), platform::WM_SETICON, platform::ICON_SMALL,
                          reinterpret_cast<platform::LPARAM>(platform::LoadIcon(nullptr, platform::IDI_APPLICATION)));
    // Before any queued paint: the form's frame was painted in the document's place.
    EXPECT_EQ(spoiled(), 0);
    EXPECT_EQ(Pixel(window, strip.right / 2, strip.bottom / 2),
              Rgb(*frameProvider->SkinData().CacheBitmap, strip.right / 2, strip.bottom / 2));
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

TEST_F(MdiSkinTest, AChangedMenuLineOverAMaximizedDocumentWaitsForTheDocumentsPaint) {
    TForm& doc = Document("Один", 10, 10);
    Command(doc, platform::SC_MAXIMIZE);
    ASSERT_TRUE(platform::IsZoomed(doc.Handle()));
    // The document's menu merges into the line: the line waits until the
    // document paints, so it is drawn once, merged.
    platform::SendMessage(frame->Handle(), CM_MENUCHANGED, 0, 0);
    ASSERT_TRUE(frameProvider->MenuLineDirty);
    platform::SendMessage(frame->Handle(), platform::WM_NCPAINT, 0, 0);
    EXPECT_TRUE(frameProvider->SkinData().BgDirty);
    EXPECT_TRUE(frameProvider->MenuLineDirty);

    platform::InvalidateRect(doc.Handle(), nullptr, true);
    Settle();
    EXPECT_FALSE(frameProvider->SkinData().BgDirty);
    EXPECT_FALSE(frameProvider->MenuLineDirty);

    // Restored, the line no longer waits.
    Command(doc, platform::SC_RESTORE);
    platform::SendMessage(frame->Handle(), CM_MENUCHANGED, 0, 0);
    platform::SendMessage(frame->Handle(), platform::WM_NCPAINT, 0, 0);
    EXPECT_FALSE(frameProvider->SkinData().BgDirty);
    EXPECT_FALSE(frameProvider->MenuLineDirty);
}

// A frame's rebuild that waits for its maximized document still ends the
// frame's deferred painting, as every rebuild that is not refused by a
// parent does: its children are not held back behind it.
TEST_F(MdiSkinTest, ARebuildWaitingForTheMaximizedDocumentEndsTheDeferredPaint) {
    TForm& doc = Document("Один", 10, 10);
    for (const bool maximized : {false, true}) {
        Command(doc, maximized ? platform::SC_MAXIMIZE : platform::SC_RESTORE);
        ASSERT_EQ(platform::IsZoomed(doc.Handle()) != 0, maximized);
        platform::SendMessage(frame->Handle(), CM_MENUCHANGED, 0, 0);
        frameProvider->SkinData().BgDirty = true;
        frameProvider->SkinData().DeferPaint = true;
        EXPECT_EQ(frameProvider->PaintFormCache(), !maximized) << (maximized ? "maximized" : "restored");
        // What a child of the frame is told when it asks whether to wait.
        EXPECT_EQ(SendSkinCommandTo(frame, ScIsPaintDeferred), 0) << (maximized ? "maximized" : "restored");
        Settle();
    }
}

TEST_F(MdiSkinTest, ADocumentWithAPlainBackgroundIsTheActiveOneFromItsFirstEraseOnly) {
    Document("Первый", 80, 70);
    documents.push_back(std::make_unique<TForm>(nullptr));
    TForm& plain = *documents.back();
    plain.SetFormStyle(TFormStyle::fsMDIChild);
    plain.SetCaption("Ровный");
    plain.SetBounds(10, 10, 220, 160);
    auto* plainProvider = new TSkinProvider(&plain);
    // A section without picture or wide border: a plain background.
    plainProvider->SkinData().SetSkinSection("PANEL_LOW");
    plain.Show();
    Settle();
    ASSERT_TRUE(plainProvider->SkinData().PaintState & kPlainBackgroundBit);
    EXPECT_EQ(ActiveMDIChildProvider, plainProvider);
    // Its image keeps only the title: the plain client needs none of it.
    const TSkCommonData& data = plainProvider->SkinData();
    platform::InvalidateRect(plain.Handle(), nullptr, true);
    Settle();
    ASSERT_NE(data.CacheBitmap, nullptr);
    EXPECT_EQ(data.CacheBitmap->Height(),
              plainProvider->SysBorderWidth(true) + plainProvider->CaptionHeight(true) + 1);
    EXPECT_TRUE(data.BgDirty);
    // The next frame paint makes it whole again.
    platform::SendMessage(plain.Handle(), platform::WM_NCPAINT, 0, 0);
    EXPECT_EQ(data.CacheBitmap->Height(), plain.Height());

    // Another document shows over it; repainting, it stays behind.
    TForm& other = Document("Другой", 60, 50);
    ASSERT_EQ(ActiveMDIChildProvider, ProviderOf(&other));
    platform::InvalidateRect(plain.Handle(), nullptr, true);
    Settle();
    EXPECT_EQ(ActiveMDIChildProvider, ProviderOf(&other));
}

}  // namespace

// A press and release on a minimized document's caption drops the
// document's own system menu where the mouse was let go; a document that
// is not minimized, or a minimized one dragged away, drops none.
TEST_F(MdiSkinTest, AClickOnAMinimizedDocumentDropsItsSystemMenuWhereItWasLetGo) {
    struct Row {
        const char* what;
        bool minimized;
        int drag;
        bool releaseOnly;  // the release alone, with no press before it
        bool drops;
    };
    const Row rows[] = {
        {"minimized, clicked", true, 0, false, true},
        {"minimized, released", true, 0, true, true},
        {"not minimized, clicked", false, 0, false, false},
        {"not minimized, released", false, 0, true, false},
        {"minimized, dragged away", true, 40, false, false},
    };
    for (const Row& row : rows) {
        TForm& doc = Document(row.what, 10, 10);
        if (row.minimized) Command(doc, platform::SC_MINIMIZE);
        ASSERT_EQ(platform::IsIconic(doc.Handle()) != 0, row.minimized) << row.what;
        TSkinProvider& provider = *ProviderOf(&doc);
        platform::RECT box{};
        platform::GetWindowRect(doc.Handle(), &box);
        const platform::POINT press{box.left + 30, box.top + provider.SysBorderWidth(true) + 4};
        ASSERT_EQ(platform::SendMessage(doc.Handle(), platform::WM_NCHITTEST, 0,
                                        platform::MakePointParam(press.x, press.y)),
                  platform::HTCAPTION)
            << row.what;
        const platform::POINT release{press.x + row.drag, press.y + row.drag};
        MenuLoopSteps loop;
        bool ours = false;
        platform::RECT shown{};
        loop.steps.push_back([&] {
            platform::HWND window = PopupWindowAt(release.x + 4, release.y + 4);
            if (!window) return;
            platform::GetWindowRect(window, &shown);
            platform::RECT item{};
            ours = platform::GetMenuItemRect(nullptr, provider.SystemMenuObject()->Handle(), 0, &item) &&
                   item.top >= shown.top && item.bottom <= shown.bottom;
        });
        platform::testing::MoveMouse(press.x, press.y);
        if (row.releaseOnly) {
            Settle();
            platform::PostMessage(doc.Handle(), platform::WM_NCLBUTTONUP, platform::HTCAPTION,
                                  platform::MakePointParam(release.x, release.y));
        } else {
            platform::testing::PressMouse(0);
            if (row.drag) platform::testing::MoveMouse(release.x, release.y);
            platform::testing::ReleaseMouse(0);
        }
        Settle();
        EXPECT_EQ(ours, row.drops) << row.what;
        if (row.drops) {
            EXPECT_EQ(shown.left, release.x) << row.what;
            EXPECT_EQ(shown.top, release.y) << row.what;
        }
        // Far from the last press, so the next row's press is no double click.
        platform::testing::MoveMouse(box.right + 200, box.bottom + 200);
        Settle();
        doc.Close();
        Settle();
    }
}

// A document's title icon drops the document's skinned system menu at the
// document's left edge, the system caption's height and 4 pixels below its
// top; a document that leaves its frame to the system counts its own caption.
TEST_F(MdiSkinTest, ADocumentsIconDropsItsSystemMenuBelowItsCaption) {
    const struct {
        const char* what;
        bool document;
        bool skinnedFrame;
        bool minimized;
    } rows[] = {
        {"document, skinned frame", true, true, false},
        {"document, the system's frame", true, false, false},
        {"minimized document, 16 pixels higher", true, true, true},
        {"the MDI form itself", false, true, false},
    };
    for (const auto& row : rows) {
        TForm& doc = row.document ? Document(row.what, 10, 10) : *frame;
        TSkinProvider& provider = *ProviderOf(&doc);
        provider.SetDrawNonClientArea(row.skinnedFrame);
        if (row.minimized) Command(doc, platform::SC_MINIMIZE);
        Settle();
        platform::RECT box{};
        platform::GetWindowRect(doc.Handle(), &box);
        platform::POINT icon{-1, -1};
        for (int y = box.top; y < box.top + 40 && icon.x < 0; ++y)
            for (int x = box.left; x < box.left + 60 && icon.x < 0; ++x)
                if (platform::SendMessage(doc.Handle(), platform::WM_NCHITTEST, 0, platform::MakePointParam(x, y)) ==
                    platform::HTSYSMENU)
                    icon = {x, y};
        ASSERT_GE(icon.x, 0) << row.what;
        const TPoint origin = provider.FormOrigin();
        const int below = row.skinnedFrame ? SysCaptionHeight(&doc) : provider.CaptionHeight(true);
        // A form that is no document drops it under its icon, at the frame's inner edge.
        const platform::POINT expected =
            row.document ? platform::POINT{origin.X, origin.Y + below + 4 - (row.minimized ? 16 : 0)}
                         : platform::POINT{origin.X + provider.FrameWidth(false),
                                           origin.Y + provider.SysBorderWidth(true) +
                                               provider.TitleIconBounds.Height() + provider.SysBorderWidth(false)};
        MenuLoopSteps loop;
        bool ours = false;
        platform::RECT shown{};
        loop.steps.push_back([&] {
            platform::HWND window = PopupWindowAt(expected.x + 4, expected.y + 4);
            if (!window) return;
            platform::GetWindowRect(window, &shown);
            platform::RECT item{};
            ours = platform::GetMenuItemRect(nullptr, provider.SystemMenuObject()->Handle(), 0, &item) &&
                   item.top >= shown.top && item.bottom <= shown.bottom;
        });
        platform::testing::Click(icon.x, icon.y);
        Settle();
        EXPECT_TRUE(ours) << row.what;
        EXPECT_EQ(shown.left, expected.x) << row.what;
        EXPECT_EQ(shown.top, expected.y) << row.what;
        platform::testing::MoveMouse(box.right + 200, box.bottom + 200);
        Settle();
        if (row.document) doc.Close();
        Settle();
    }
}
