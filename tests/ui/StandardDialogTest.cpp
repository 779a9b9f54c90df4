// The platform's dialogs are standard dialogs ("#32770"), whatever shows
// them, and the system message box is one of them.

#include "ControlFixture.h"

#include "ui/controls/Button.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/dialogs/PathDialog.h"

#include "platform/window/Focus.h"
#include "platform/window/MessageBoxes.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowTree.h"

#include <functional>

namespace {

// Lets a test act inside a modal dialog, although the call that shows the dialog does not return
// until the dialog closes.
struct StandardDialogs : ControlFixture {
    // Runs `inside` once the modal loop of the next dialog runs, on the dialog's window.
    void WhenShown(std::function<void(platform::HWND)> inside) {
        ShowForm();
        auto inner = form->WindowProc;
        // Wraps the form's window procedure. A second call wraps the first wrapper, but the newest
        // one answers the message and returns, so an older `inside` does not run again.
        form->WindowProc = [inner, inside](TMessage& m) {
            if (m.Msg == platform::WM_APP + 2) {
                inside(platform::GetActiveWindow());
                return;
            }
            inner(m);
        };
        // Posted rather than sent: the message waits in the queue until the dialog's own loop
        // fetches it, and by then the dialog is the active window. WhenShown must therefore come
        // before the call that shows the dialog.
        platform::PostMessage(form->Handle(), platform::WM_APP + 2, 0, 0);
    }
    static void Press(platform::UINT key) {
        platform::testing::PressKey(key);
        platform::testing::ReleaseKey(key);
    }
    static std::string ClassOf(platform::HWND window) {
        char name[64] = {};
        platform::GetClassName(window, name, sizeof name);
        return name;
    }
    static std::string TextOf(platform::HWND window) {
        char text[128] = {};
        platform::GetWindowText(window, text, sizeof text);
        return text;
    }
    void TearDown() override {
        // The builder outlives a test, and one test expects MessageBoxIndirect to answer 0 before
        // InstallMessageBoxes is called, so it is taken away after each test.
        platform::SetMessageBoxBuilder(nullptr);
        ControlFixture::TearDown();
    }
    // Static, so that handlers without a captured `this` can write to them; tests clear them
    // before use because the values carry over.
    static inline std::string seenClass;
    static inline std::string seenCaption;
};

TEST_F(StandardDialogs, EveryPlatformDialogIsMadeInTheStandardDialogClass) {
    const std::function<void()> shows[] = {
        [] { MessageBoxForm("Текст", "Заголовок", MB_OK); },
        [] { MessageDlg("Текст", TMsgDlgType::mtWarning, {TMsgDlgBtn::mbOK}); },
        [this] {
            TOpenDialog open(form.get());
            open.Execute();
        },
        [this] {
            TSaveDialog save(form.get());
            save.Execute();
        },
        [this] {
            TPathDialog path(form.get());
            path.Execute();
        },
    };
    for (const auto& show : shows) {
        // If no dialog runs the handler, the string stays empty and the comparison fails instead
        // of passing on the previous dialog's class.
        seenClass.clear();
        WhenShown([](platform::HWND dialog) {
            seenClass = ClassOf(dialog);
            // Escape ends the modal loop; without it show() would not return.
            Press(platform::VK_ESCAPE);
        });
        show();
        EXPECT_EQ(seenClass, "#32770");
    }
}

TEST_F(StandardDialogs, TheSystemMessageBoxAnswersTheButtonPressed) {
    platform::MSGBOXPARAMS params;
    params.lpszText = "Сохранить изменения?";
    params.lpszCaption = "Запрос";
    params.dwStyle = MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
    // No box can be shown before the class library gives one.
    EXPECT_EQ(platform::MessageBoxIndirect(&params), 0);

    InstallMessageBoxes();
    const struct {
        platform::UINT key;
        // MB_DEFBUTTON2 makes the second of Yes, No and Cancel the default, so Return answers
        // IDNO, while Escape answers IDCANCEL.
        int answer;
    } cases[] = {{platform::VK_RETURN, IDNO}, {platform::VK_ESCAPE, IDCANCEL}};
    for (const auto& c : cases) {
        seenCaption.clear();
        WhenShown([key = c.key](platform::HWND dialog) {
            seenCaption = ClassOf(dialog) + " " + TextOf(dialog);
            Press(key);
        });
        EXPECT_EQ(platform::MessageBoxIndirect(&params), c.answer);
        EXPECT_EQ(seenCaption, "#32770 Запрос");
    }
    EXPECT_EQ(platform::MessageBoxIndirect(nullptr), 0);
}

TEST_F(StandardDialogs, TheHelpButtonCallsTheHelpRoutineWithTheContextAndKeepsTheBoxOpen) {
    // The callback is a plain function pointer and its lambda can capture nothing, so the results
    // go into statics. They are reset below in case the test runs more than once in the same
    // process.
    static platform::DWORD_PTR askedContext = 0;
    static int helpCalls = 0;
    askedContext = 0;
    helpCalls = 0;
    platform::MSGBOXPARAMS params;
    params.lpszText = "Ошибка";
    params.dwStyle = MB_OK | MB_HELP;
    params.dwContextHelpId = 4711;
    params.lpfnMsgBoxCallback = [](platform::HELPINFO* info) {
        ++helpCalls;
        askedContext = info->dwContextId;
    };
    InstallMessageBoxes();
    WhenShown([](platform::HWND dialog) {
        // Goes from the window handle back to the form object, so that the help button can be
        // found by its component name.
        auto* box = dynamic_cast<TForm*>(TWinControl::FindControl(dialog));
        ASSERT_NE(box, nullptr);
        dynamic_cast<TButton*>(box->FindComponent("Help"))->Click();
        // A result still at mrNone means the click did not ask the box to close. Return then
        // presses OK, which gives the IDOK expected below.
        EXPECT_EQ(box->ModalResult, mrNone);
        Press(platform::VK_RETURN);
    });
    EXPECT_EQ(platform::MessageBoxIndirect(&params), IDOK);
    EXPECT_EQ(helpCalls, 1);
    EXPECT_EQ(askedContext, 4711u);
}

}  // namespace
