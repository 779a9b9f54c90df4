// The skin library's message box: the style and caption a dialog type and a
// set of buttons give, the system box it asks for, and the skinned box
// opening at the point asked.

#include "SkinnedControlFixture.h"

#include "skin/controls/dialogs/SkinnedMessageBox.h"
#include "skin/forms/dialogs/DialogHook.h"
#include "skin/forms/dialogs/DialogWnd.h"
#include "skin/forms/hook/FormHook.h"
#include "skin/forms/wrappers/BtnWnd.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/controls/Button.h"
#include "ui/forms/Application.h"
#include "ui/controls/Label.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBoxes.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

#include <functional>

namespace {

using B = TMsgDlgBtn;

// Runs a table of dialog types and button sets through the two functions that turn them into a
// system box's flags and title. Sets with no exact system counterpart show the rule: Retry alone
// gives Retry/Cancel, No with Cancel gives Yes/No/Cancel, and an empty set still gives an OK box.
TEST(SkinnedMessageBoxStyle, TheButtonSetIconAndCaptionOfEachCase) {
    const struct {
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        unsigned style;
        const char* caption;
    } cases[] = {
        {TMsgDlgType::mtConfirmation, {B::mbYes, B::mbNo, B::mbCancel}, MB_YESNOCANCEL | MB_ICONQUESTION, "Confirm"},
        {TMsgDlgType::mtWarning, {B::mbOK, B::mbCancel}, MB_OKCANCEL | MB_ICONWARNING, "Warning"},
        {TMsgDlgType::mtError, {B::mbOK}, MB_OK | MB_ICONERROR, "Error"},
        {TMsgDlgType::mtInformation, {B::mbRetry}, MB_RETRYCANCEL | MB_ICONINFORMATION, "Information"},
        {TMsgDlgType::mtCustom, {B::mbYes, B::mbNo}, MB_YESNO, ""},
        {TMsgDlgType::mtCustom, {B::mbIgnore}, MB_ABORTRETRYIGNORE, ""},
        {TMsgDlgType::mtCustom, {B::mbAbort, B::mbRetry}, MB_ABORTRETRYIGNORE, ""},
        // OK comes first: Yes beside it is not asked for.
        {TMsgDlgType::mtCustom, {B::mbOK, B::mbYes, B::mbCancel}, MB_OKCANCEL, ""},
        {TMsgDlgType::mtCustom, {B::mbNo, B::mbCancel}, MB_YESNOCANCEL, ""},
        {TMsgDlgType::mtCustom, {B::mbOK, B::mbHelp}, MB_OK | MB_HELP, ""},
        // All, No to all and Yes to all have no box of their own.
        {TMsgDlgType::mtCustom, {B::mbAll, B::mbYesToAll}, MB_OK, ""},
        {TMsgDlgType::mtCustom, {}, MB_OK, ""},
    };
    for (const auto& c : cases) {
        // The whole style word is compared, so a stray icon or Help bit fails the row. Rows have
        // no names, so the printed button mask tells which one failed.
        EXPECT_EQ(MessageBoxStyle(c.type, c.buttons), c.style) << c.buttons.Mask();
        EXPECT_EQ(MessageBoxCaption(c.type), c.caption);
    }
}

// What the last box request carried. The texts are held as strings of their own, so they can be
// checked after the call that supplied them has returned.
struct AskedBox {
    std::string text, caption;
    unsigned style = 0;
    platform::DWORD_PTR help = 0;
    TPoint position;
};
// Kept at namespace scope because RecordBox is installed as a plain function pointer and can
// capture nothing. Each request overwrites the one before.
AskedBox asked;
platform::MSGBOXCALLBACK askedHelpRoutine = nullptr;

// Takes the place of a real box: it records the request and answers at once. The position is not
// in the parameters, so it is read from NextDialogPos() here, while the call is still under way.
int RecordBox(const platform::MSGBOXPARAMS& params) {
    asked = {params.lpszText, params.lpszCaption, params.dwStyle, params.dwContextHelpId, NextDialogPos()};
    askedHelpRoutine = params.lpfnMsgBoxCallback;
    // Differs from the 0 that stands for "no box", so the tests can tell that the builder's answer
    // is handed back unchanged, even for a box with only an OK button.
    return IDNO;
}

// Follows the requested position through three situations: given, not given, and given when no box
// can be shown. The point is shared state outside the call, so each situation also checks what is
// left in it.
TEST(SkinnedMessageBoxCall, AsksTheSystemBoxWithThePositionForItsTimeOnly) {
    platform::testing::UseHeadlessDisplay();
    platform::SetMessageBoxBuilder(&RecordBox);
    // The empty first argument makes the caption fall back to the type's, here "Confirm". The 7 is
    // the help context, and 150, 90 the point that RecordBox must see.
    EXPECT_EQ(SkinnedMessageDlgPos("", "Сохранить?", TMsgDlgType::mtConfirmation, {B::mbYes, B::mbNo, B::mbCancel}, 7,
                                   150, 90),
              IDNO);
    EXPECT_EQ(asked.text, "Сохранить?");
    EXPECT_EQ(asked.caption, "Confirm");
    EXPECT_EQ(asked.style, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(asked.help, 7u);
    EXPECT_EQ(asked.position, (TPoint{150, 90}));
    // -1, -1 means no point was asked for. If 150, 90 stayed behind, the next box would open there
    // too.
    EXPECT_EQ(NextDialogPos(), (TPoint{-1, -1}));

    EXPECT_EQ(SkinnedMessageDlg("Готово", TMsgDlgType::mtInformation, {B::mbOK}, 0), IDNO);
    EXPECT_EQ(asked.caption, "Information");
    EXPECT_EQ(asked.position, (TPoint{-1, -1}));
    // A given caption wins over the type's.
    SkinnedMessageDlgPos("Загрузчик", "Текст", TMsgDlgType::mtError, {B::mbOK}, 0, -1, -1);
    EXPECT_EQ(asked.caption, "Загрузчик");

    // No box can be shown: 0, and the position is forgotten all the same.
    platform::SetMessageBoxBuilder(nullptr);
    EXPECT_EQ(SkinnedMessageDlgPos("", "Текст", TMsgDlgType::mtError, {B::mbOK}, 0, 5, 5), 0);
    EXPECT_EQ(NextDialogPos(), (TPoint{-1, -1}));
}

TEST(SkinnedMessageBoxCall, TheBoxIsGivenAHelpRoutine) {
    platform::testing::UseHeadlessDisplay();
    platform::SetMessageBoxBuilder(&RecordBox);
    // The pointer outlives a test, so a routine recorded earlier would satisfy the check below
    // without this reset.
    askedHelpRoutine = nullptr;
    SkinnedMessageDlg("Текст", TMsgDlgType::mtError, {B::mbOK, B::mbHelp}, 5);
    // Takes RecordBox out before the check, so no later box in the same run is answered by it.
    platform::SetMessageBoxBuilder(nullptr);
    EXPECT_NE(askedHelpRoutine, nullptr) << "the Help button and F1 would do nothing";
}

// Shows real boxes over the skinned form. A box call does not return until the box is answered, so
// a test first queues its checks as a message to the form, then opens the box, whose own message
// loop delivers them.
class SkinnedMessageBox : public SkinnedControlTest {
protected:
    void SetUp() override {
        SkinnedControlTest::SetUp();
        // The hook is shared by the whole program, so it is kept entire here and put back by
        // TearDown.
        saved = SkinDialogHook();
        // Only the hook's roads: the rest of the form skinning would stay registered for later tests.
        TSkDialogHook hook = saved;
        hook.TryHookWindow = &TryHookWindow;
        SetSkinDialogHook(hook);
        RegisterDialogSkinning();
        InstallMessageBoxes();
        ShowForm();
    }
    // The order matters: closed dialogs are freed through the hook still installed, then the base
    // class destroys the form, and only then does the saved hook return.
    void TearDown() override {
        platform::SetMessageBoxBuilder(nullptr);
        // The boxes' wrappers go while their manager is still there.
        SkinDialogHook().FreeClosedDialogs();
        EXPECT_TRUE(WrappedDialogs().empty());
        SkinnedControlTest::TearDown();
        SetSkinDialogHook(saved);
    }
    // Notes the box's place and whether the skin took it, then answers Enter.
    void WhenShown() {
        // Each call wraps the handler already there. The newest one takes the message and returns
        // without calling the inner one, so a second call in the same test is answered by its own
        // handler alone.
        auto inner = form->WindowProc;
        form->WindowProc = [this, inner](TMessage& m) {
            if (m.Msg == platform::WM_APP + 5) {
                // The message is handled inside the box's loop, when the active window is the box
                // and not the form.
                const platform::HWND box = platform::GetActiveWindow();
                platform::GetWindowRect(box, &shownAt);
                wrapped = DialogWrapperOf(box) != nullptr;
                // Without this key the box would stay open and the call that showed it would not
                // return.
                platform::testing::PressKey(platform::VK_RETURN);
                platform::testing::ReleaseKey(platform::VK_RETURN);
                return;
            }
            // Everything but the private message must go on to the earlier handler, or the form
            // would stop responding.
            inner(m);
        };
        // Posted and not sent: a sent message would run the handler at once, before there is a
        // box. For the same reason the caller must not pump messages between this call and opening
        // the box.
        platform::PostMessage(form->Handle(), platform::WM_APP + 5, 0, 0);
    }
    // Runs `look` on the box once it shows, then presses `key` (0: none).
    void WhileShown(std::function<void(platform::HWND box)> look, platform::UINT key) {
        auto inner = form->WindowProc;
        // Captures by value, since WhileShown has returned by the time the message arrives. What
        // `look` itself refers to must live until the box closes.
        form->WindowProc = [inner, look, key](TMessage& m) {
            if (m.Msg == platform::WM_APP + 6) {
                Settle();  // the box painted
                look(platform::GetActiveWindow());
                // With 0 it is up to `look` to close the box, as the click on No does; otherwise
                // the box call would not return.
                if (key) {
                    platform::testing::PressKey(key);
                    platform::testing::ReleaseKey(key);
                }
                return;
            }
            inner(m);
        };
        platform::PostMessage(form->Handle(), platform::WM_APP + 6, 0, 0);
    }
    // Looks only at the box's direct children and gives an empty list when the handle belongs to
    // no known control. Use the pointers only while the box is up.
    static std::vector<TButton*> ButtonsOf(platform::HWND box) {
        std::vector<TButton*> buttons;
        if (TWinControl* dialog = TWinControl::FindControl(box))
            for (int i = 0; i < dialog->ControlCount(); ++i)
                if (auto* b = dynamic_cast<TButton*>(dialog->Controls(i))) buttons.push_back(b);
        return buttons;
    }
    // Reads the row as 32-bit pixels, so the cache must have that format, and x and y must lie
    // inside it. The top byte is dropped, as Shot does, so that the two compare equal.
    static std::uint32_t CachePixel(TBitmap& cache, int x, int y) {
        return static_cast<const std::uint32_t*>(cache.ScanLine(y))[x] & 0xFFFFFFu;
    }
    TSkDialogHook saved;
    platform::RECT shownAt{};
    bool wrapped = false;
};

TEST_F(SkinnedMessageBox, ItsButtonsAndTextArePaintedInTheSkin) {
    // Counted because the checks sit inside loops: a box in which no button or label was found
    // would otherwise pass with nothing checked.
    int buttonsSeen = 0, labels = 0;
    WhileShown(
        [&](platform::HWND box) {
            TxDialogWnd* dialog = DialogWrapperOf(box);
            // A failed ASSERT leaves only this lambda. WhileShown still presses Escape afterwards,
            // so the box closes and the test goes on.
            ASSERT_NE(dialog, nullptr);
            for (TButton* button : ButtonsOf(box)) {
                ++buttonsSeen;
                auto* wrapper = dynamic_cast<TxBtnWnd*>(GetWndWrapper(button->Handle()));
                ASSERT_NE(wrapper, nullptr) << button->Caption();
                // What the window shows is the wrapper's picture of the button, whole.
                TBitmap& cache = *wrapper->SkinData->CacheBitmap;
                // The loops below read the cache across the button's width, so a narrower cache
                // would be read past its row.
                ASSERT_EQ(cache.Width(), button->Width());
                const Shot shot(button->Handle());
                // Differences are summed and checked once, giving one failure for a button instead
                // of one for each pixel.
                int differing = 0;
                for (int y = 0; y < button->Height(); ++y)
                    for (int x = 0; x < button->Width(); ++x) differing += shot(x, y) != CachePixel(cache, x, y);
                EXPECT_EQ(differing, 0) << button->Caption();
                // Not the plain button: its face colour shows nowhere.
                const std::uint32_t face = ColorToRGB(clBtnFace) & 0xFFFFFFu;
                int plain = 0;
                for (int y = 0; y < button->Height(); ++y)
                    for (int x = 0; x < button->Width(); ++x) plain += shot(x, y) == face;
                EXPECT_EQ(plain, 0) << button->Caption();
            }
            // The text stands on the dialog's skinned background, not on a plain face.
            TWinControl* dialogForm = TWinControl::FindControl(box);
            for (int i = 0; i < dialogForm->ControlCount(); ++i) {
                auto* label = dynamic_cast<TLabel*>(dialogForm->Controls(i));
                if (!label) continue;
                ++labels;
                const Shot boxShot(box);
                TBitmap& back = *dialog->SkinData->CacheBitmap;
                // The label's place counts from the client area, but the shot and the cache count
                // from the window's outer corner. With a frame of 4 and a top of 24, for example,
                // a label pixel at 10, 12 is read at 14, 36.
                const int dx = dialog->FrameWidth(), dy = dialog->NonClientTop();
                int background = 0, plainFace = 0;
                for (int y = label->Top(); y < label->Top() + label->Height(); ++y)
                    for (int x = label->Left(); x < label->Left() + label->Width(); ++x) {
                        const std::uint32_t shown = boxShot(x + dx, y + dy);
                        background += shown == CachePixel(back, x + dx, y + dy);
                        plainFace += shown == (ColorToRGB(clBtnFace) & 0xFFFFFFu);
                    }
                // Checks first that the skin's background differs from the plain face at the
                // label's corner. If the two were the same colour, counting plain pixels would
                // prove nothing.
                ASSERT_NE(CachePixel(back, label->Left() + dx, label->Top() + dy), ColorToRGB(clBtnFace) & 0xFFFFFFu);
                // The letters cover part of the background, so a full match cannot be asked for. A
                // 100 by 14 label must have more than 700 untouched pixels.
                EXPECT_GT(background, label->Width() * label->Height() / 2);
                EXPECT_EQ(plainFace, 0);
            }
        },
        platform::VK_ESCAPE);
    EXPECT_EQ(SkinnedMessageDlg("Сохранить изменения?", TMsgDlgType::mtConfirmation, {B::mbYes, B::mbNo, B::mbCancel}, 0),
              IDCANCEL);
    EXPECT_EQ(buttonsSeen, 3);
    EXPECT_EQ(labels, 1);
}

// Wrapping a button must not cost it its behaviour, so the same box is answered by the default
// key, the cancel key and the mouse, each with its own expected result.
TEST_F(SkinnedMessageBox, KeysAndClicksStillAnswerThroughTheWrappedButtons) {
    const struct {
        const char* name;
        platform::UINT key;
        const char* clicked;
        int expected;
    } cases[] = {
        {"Enter: the default button", platform::VK_RETURN, nullptr, IDYES},
        {"Escape: cancel", platform::VK_ESCAPE, nullptr, IDCANCEL},
        {"a click on No", 0, "No", IDNO},
    };
    for (const auto& c : cases) {
        WhileShown(
            [&c](platform::HWND box) {
                // The keyboard rows have nothing to do here: WhileShown presses their key once
                // this returns.
                if (!c.clicked) return;
                for (TButton* button : ButtonsOf(box)) {
                    if (button->Name() != c.clicked) continue;
                    platform::RECT r{};
                    platform::GetWindowRect(button->Handle(), &r);
                    // The click is aimed in screen coordinates, which is what GetWindowRect gives;
                    // the middle of the button keeps it clear of the edges.
                    platform::testing::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
                }
            },
            c.key);
        EXPECT_EQ(SkinnedMessageDlg("Сохранить изменения?", TMsgDlgType::mtConfirmation,
                                    {B::mbYes, B::mbNo, B::mbCancel}, 0),
                  c.expected)
            << c.name;
        // The box's wrappers, its children's with them, go once its window has.
        SkinDialogHook().FreeClosedDialogs();
        EXPECT_TRUE(WrappedDialogs().empty()) << c.name;
    }
}

// A custom box without a caption has an empty one, not the program's title.
TEST_F(SkinnedMessageBox, ACustomBoxWithoutACaptionHasAnEmptyOne) {
    const std::string title = Application->Title();
    // A title that is not empty makes the check meaningful: a box falling back to it would show
    // this text instead of nothing.
    Application->SetTitle("Велзар");
    const struct {
        TMsgDlgType type;
        const char* caption;
    } cases[] = {{TMsgDlgType::mtCustom, ""}, {TMsgDlgType::mtWarning, "Warning"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Matches neither expected caption, so a handler that did not run cannot pass for an empty
        // caption.
        std::string shown = "-";
        WhileShown(
            [&](platform::HWND box) {
                char text[64] = {};
                platform::GetWindowText(box, text, sizeof text);
                shown = text;
            },
            platform::VK_RETURN);
        EXPECT_EQ(SkinnedMessageDlg("Текст", c.type, {B::mbOK}, 0), IDOK);
        EXPECT_EQ(shown, c.caption);
    }
    // The title belongs to the shared Application object and would otherwise carry over into later
    // tests.
    Application->SetTitle(title);
}

TEST_F(SkinnedMessageBox, OpensSkinnedAtTheGivenPointAndTheNextOneWhereTheSystemPutsIt) {
    WhenShown();
    EXPECT_EQ(SkinnedMessageDlgPos("", "Прошивка записана", TMsgDlgType::mtInformation, {B::mbOK}, 0, 150, 90), IDOK);
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(shownAt.left, 150);
    EXPECT_EQ(shownAt.top, 90);

    // Needed again because each call posts a single message, and the first box has used it up.
    WhenShown();
    EXPECT_EQ(SkinnedMessageDlg("Прошивка записана", TMsgDlgType::mtInformation, {B::mbOK}, 0), IDOK);
    EXPECT_TRUE(wrapped);
    // Only the old point is ruled out, since where a box without a position opens is not this
    // test's concern.
    EXPECT_FALSE(shownAt.left == 150 && shownAt.top == 90);
}

}  // namespace

// Asks for help in both ways, by the button and by F1, while the box is up, and checks that each
// passes on the box's context. The local `asked` hides the recorder of the same name above.
TEST_F(SkinnedMessageBox, TheHelpButtonAndF1AskTheApplicationsHelpWithTheBoxsContext) {
    std::vector<int> asked;
    Application->OnHelp = [&asked](int context) {
        asked.push_back(context);
        return true;
    };
    // Counts modal sessions: exactly one must begin and end, so asking for help may neither open a
    // second one nor end the box's own.
    int modalBegins = 0, modalEnds = 0;
    Application->OnModalBegin = [&](TObject*) { ++modalBegins; };
    Application->OnModalEnd = [&](TObject*) { ++modalEnds; };
    bool helpShown = false;
    WhileShown(
        [&](platform::HWND box) {
            EXPECT_EQ(Application->ModalLevel(), 1);
            for (TButton* button : ButtonsOf(box))
                if (button->Name() == "Help") {
                    helpShown = true;
                    button->Click();
                }
            platform::testing::PressKey(platform::VK_F1);
            platform::testing::ReleaseKey(platform::VK_F1);
            // Handles whatever the click and the key left in the queue, so a box closed by a
            // delayed message would be noticed by the check below.
            Settle();
            EXPECT_TRUE(platform::IsWindow(box)) << "help leaves the box open";
        },
        platform::VK_ESCAPE);
    SkinnedMessageDlg("Нет связи с контроллером", TMsgDlgType::mtError, {B::mbOK, B::mbHelp}, 42);
    // The three handlers refer to locals of this test and Application outlives it, so they are
    // taken off before those locals go.
    Application->OnHelp = nullptr;
    Application->OnModalBegin = nullptr;
    Application->OnModalEnd = nullptr;
    EXPECT_TRUE(helpShown);
    // One 42 comes from the button and one from F1. A missing entry means one of the ways did not
    // reach the handler, and another number that the context was lost.
    EXPECT_EQ(asked, (std::vector<int>{42, 42}));
    EXPECT_EQ(modalBegins, 1);
    EXPECT_EQ(modalEnds, 1);
    EXPECT_EQ(Application->ModalLevel(), 0);
}
