// The preview hand-shake with a skin editor that is another program on the
// desktop: a private X server, this program's windows on it, and the
// editor's own connection with its own window titled "Skin Editor".

#include "EffectsSkinFixture.h"

#include "skin/core/startup/StartupSwitches.h"

#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/display/X11Messages.h"
#include "platform/window/CopyData.h"

// GoogleTest first: the X headers define names it uses.
#include "tests/support/DesktopDisplayTest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using platform::ForeignWindow;
using platform::LRESULT;
using platform::X11MessageLink;
using platform::X11WindowMessage;

// The main form as the provider hands the editor's skin on.
class TPreviewedForm : public TForm {
public:
    TPreviewedForm(TSkinManager& manager) : TForm(nullptr), manager_(manager) {
        SetCaption("Velzar preview");
        SetBounds(10, 10, 200, 120);
    }

protected:
    void WndProc(TMessage& message) override {
        TForm::WndProc(message);
        if (message.Msg == platform::WM_COPYDATA) ReceiveEditorSkin(message, manager_);
    }

private:
    TSkinManager& manager_;
};

// The editor: another program with a window titled "Skin Editor".
class TOtherProgramsEditor {
public:
    explicit TOtherProgramsEditor(const std::string& display) : link_(X11MessageLink::Open(display.c_str())) {
        if (!link_) return;
        window_ = XCreateSimpleWindow(X(), DefaultRootWindow(X()), 0, 0, 50, 50, 0, 0, 0);
        XStoreName(X(), window_, "Skin Editor");
        XMapWindow(X(), window_);
        XSync(X(), False);
    }
    ~TOtherProgramsEditor() {
        if (link_) XDestroyWindow(X(), window_);
    }
    explicit operator bool() const { return link_ != nullptr; }

    // The next offer of a window within `ms`, answered with `answer`.
    std::optional<X11WindowMessage> TakeOffer(LRESULT answer, int ms = 10000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            while (XPending(X())) {
                XEvent event;
                XNextEvent(X(), &event);
                if (auto message = platform::X11WindowMessageOf(X(), event)) {
                    link_->Answer(*message, answer);
                    return message;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }
    std::optional<std::string> TitleOf(ForeignWindow window) {
        char* name = nullptr;
        if (!XFetchName(X(), window, &name) || !name) return std::nullopt;
        std::string title(name);
        XFree(name);
        return title;
    }
    X11MessageLink& Link() { return *link_; }

private:
    ::Display* X() const { return static_cast<::Display*>(link_->Connection()); }

    std::unique_ptr<X11MessageLink> link_;
    ::Window window_ = 0;
};

class EditorOnTheDesktop : public DesktopDisplayTest {
protected:
    void TearDown() override {
        ResetStartupSwitches();
        EditorSkinMode = 0;
        DesktopDisplayTest::TearDown();
    }

    // Runs the message loop until `done` is set or 10 s have passed.
    static void ServeUntil(const std::atomic<bool>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < until) {
            Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

};

// The editor's record; the options say 9 fading steps, the folder's own file 5.
std::vector<char> EditorRecord(const std::string& folder) {
    const std::string options =
        "[GLOBALINFO]\r\nVERSION=7.50\r\nMASTERBITMAP=MASTER.BMP\r\n[BUTTON]\r\nFADINGITERATIONS=9\r\n";
    std::vector<char> bytes(kEditorRecordSize, '\0');
    std::memcpy(bytes.data(), &kEditorRecordId, sizeof kEditorRecordId);
    std::memcpy(bytes.data() + 4, "Fx", 2);
    std::memcpy(bytes.data() + 4 + kEditorNameSize, folder.data(), folder.size());
    std::memcpy(bytes.data() + 4 + kEditorNameSize + kEditorFolderSize, options.data(), options.size());
    return bytes;
}

TEST_F(EditorOnTheDesktop, OffersTheMainFormsDesktopWindowAndTakesTheSkinSentBack) {
    TSkinManager manager(nullptr);
    TEffectsSkin skin(manager);
    const auto iterations = [&] {
        return manager.Skin().GeneralData.at(std::size_t(manager.FindSectionIndex("BUTTON"))).FadingIterations;
    };
    ASSERT_EQ(iterations(), 5);
    TPreviewedForm main(manager);
    TOtherProgramsEditor editor(server_->Name());
    ASSERT_TRUE(editor);

    std::vector<X11WindowMessage> offers;
    std::optional<LRESULT> skinAnswer, closeAnswer;
    std::atomic<bool> done = false;
    std::thread other([&] {
        // Declined once, taken the second time.
        for (LRESULT answer : {LRESULT(0), LRESULT(1)})
            if (auto offer = editor.TakeOffer(answer)) offers.push_back(*offer);
        if (offers.size() == 2) {
            const ForeignWindow offered = static_cast<ForeignWindow>(offers.back().lParam);
            std::vector<char> record = EditorRecord(skin.Folder());
            skinAnswer = editor.Link().Send(offered, platform::WM_COPYDATA, kEditorSendsSkin, 0, 10000, &record);
            // Not one of the messages another program may send.
            closeAnswer = editor.Link().Send(offered, platform::WM_CLOSE, 0, 0, 10000);
        }
        done = true;
    });
    // As the main form's provider offers it: while it turns showing, before
    // it reaches the desktop.
    ApplyStartupSwitches({"/skpreview"});
    SendPreviewHandle(main.Handle());
    main.Show();
    ServeUntil(done);
    other.join();

    ASSERT_EQ(offers.size(), 2u) << "offered until the editor takes the window";
    for (const X11WindowMessage& offer : offers) {
        EXPECT_EQ(offer.message, kEditorMessage);
        EXPECT_EQ(offer.wParam, kEditorOffersWindow);
    }
    const ForeignWindow offered = static_cast<ForeignWindow>(offers.back().lParam);
    EXPECT_EQ(offered, platform::DisplayForeignWindowOf(main.Handle()));
    EXPECT_EQ(editor.TitleOf(offered), "Velzar preview") << "the editor knows the main form's desktop window";
    EXPECT_EQ(PreviewWindow(), main.Handle());
    EXPECT_EQ(skinAnswer, LRESULT(1));
    EXPECT_EQ(iterations(), 9);
    EXPECT_EQ(EditorSkinMode, 1);
    EXPECT_EQ(closeAnswer, LRESULT(0));
    EXPECT_TRUE(main.Visible()) << "another program's WM_CLOSE never reaches the form";
    EXPECT_EQ(skin.errors, "");
}

}  // namespace
