/*
 * Covers three ways into the skin engine from outside: command line switches, the skin editor's
 * messages and the hook on the application's main window. Switches are passed in as a list, and
 * the message box is replaced so that its texts can be read. The preview tests play the editor
 * with a window of their own, while the record tests build the editor's block in memory and hand
 * it directly to the receiver. Switch state, EditorSkinMode and the hooks belong to the process,
 * so fixtures and scope guards put them back for the next test.
 */
#include "EffectsSkinFixture.h"

#include "skin/core/manager/SkinCommands.h"
#include "skin/core/startup/MainWindowHook.h"
#include "skin/core/startup/StartupSwitches.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/window/CopyData.h"
#include "platform/window/MessageQueue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Runs without a real display and collects the texts that would have been shown in message boxes.
class StartupSwitches : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    StartupSwitches() {
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            shown.push_back(text);
            return 1;
        });
    }
    // The replaced function holds a pointer to this fixture and has to be removed before the
    // fixture is gone. The switches and the editor mode would otherwise carry over into the next
    // test.
    ~StartupSwitches() override {
        Application->SetMessageBoxFunction(nullptr);
        ResetStartupSwitches();
        EditorSkinMode = 0;
    }
    std::vector<std::string> shown;
};

TEST_F(StartupSwitches, VersionInAnyCaseOncePreviewOnlyExactlyFirst) {
    struct Case {
        std::vector<std::string> parameters;
        std::size_t versions;
        bool preview;
    };
    // Two spellings of the version switch still give one message. The preview switch counts only
    // in small letters and in first place.
    for (const Case& c : {Case{{"/SKVER", "/skver"}, 1, false}, Case{{"/skpreview"}, 0, true},
                          Case{{"/SKPREVIEW"}, 0, false}, Case{{"x", "/skpreview"}, 0, false}, Case{{}, 0, false}}) {
        shown.clear();
        // There is no reset between the cases: the request set by the second case must be gone
        // after the third, so each call decides the preview state anew.
        ApplyStartupSwitches(c.parameters);
        EXPECT_EQ(shown.size(), c.versions) << c.parameters.size();
        if (c.versions) {
            EXPECT_EQ(shown.front(), "Skin engine v1.0");
        }
        EXPECT_EQ(PreviewRequested(), c.preview);
    }
}

// The editor's window as this program finds it: it takes the offered window on the given try.
class TEditorWindow : public TForm {
public:
    // The sender gets no reference to this window, so caption and window handle must both exist
    // before SendPreviewHandle is called.
    TEditorWindow(int acceptOnTry) : TForm(nullptr), acceptOnTry_(acceptOnTry) {
        SetCaption("Skin Editor");
        HandleNeeded();
    }
    std::vector<platform::LPARAM> offers;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == kEditorMessage && message.WParam == kEditorOffersWindow) {
            offers.push_back(message.LParam);
            // Answers 1 on the chosen try and 0 on the others. The offer is stored before the
            // comparison, so the count is at least 1 and an acceptOnTry of 0 never accepts.
            message.Result = static_cast<int>(offers.size()) == acceptOnTry_ ? 1 : 0;
            return;
        }
        TForm::WndProc(message);
    }

private:
    int acceptOnTry_;
};

TEST_F(StartupSwitches, PreviewOffersTheWindowUntilTheEditorTakesItAndOnlyOnce) {
    TForm main(nullptr);
    ApplyStartupSwitches({"/skpreview"});
    {
        // The inner block destroys this editor before the stubborn one is created, so there are
        // never two windows with the same caption to choose from.
        TEditorWindow editor(3);
        SendPreviewHandle(main.Handle());
        // The answers are 0, 0, 1, which makes three offers, each carrying the main window's
        // handle.
        EXPECT_EQ(editor.offers, std::vector<platform::LPARAM>(3, reinterpret_cast<platform::LPARAM>(main.Handle())));
        EXPECT_EQ(PreviewWindow(), main.Handle());
        // Once an editor has taken the window, a further call sends nothing, so the count stays at
        // 3.
        SendPreviewHandle(main.Handle());
        EXPECT_EQ(editor.offers.size(), 3u);
    }
    // Forgets that the window was already taken; without this the next call would offer nothing.
    ResetStartupSwitches();
    ApplyStartupSwitches({"/skpreview"});
    TEditorWindow stubborn(0);
    SendPreviewHandle(main.Handle());
    EXPECT_EQ(stubborn.offers.size(), 101u) << "at most 101 tries";
}

class EditorSkin : public StartupSwitches {
protected:
    // The editor's record; the options say 9 fading steps, the folder's own file 5.
    std::vector<char> Record(std::int32_t id, const std::string& options, const std::string& name = "Fx") {
        // The block is a 4-byte id, then name, folder and options in fields of fixed size. Zero
        // filling ends each text, and the texts must be shorter than their fields, as they are
        // copied whole. The 16 bytes at the end make the block longer than a record needs to be.
        std::vector<char> bytes(kEditorRecordSize + 16, '\0');
        std::memcpy(bytes.data(), &id, sizeof id);
        std::memcpy(bytes.data() + 4, name.data(), name.size());
        const std::string folder = skin_.Folder();
        std::memcpy(bytes.data() + 4 + kEditorNameSize, folder.data(), folder.size());
        std::memcpy(bytes.data() + 4 + kEditorNameSize + kEditorFolderSize, options.data(), options.size());
        return bytes;
    }
    // Calls the receiver directly, with no window in between. The size is given apart from the
    // buffer so that a test can announce a shorter block. The result starts at 0, so 0 means that
    // the message was not taken.
    platform::LRESULT Deliver(std::vector<char>& bytes, platform::WPARAM wParam, std::size_t size) {
        platform::COPYDATASTRUCT data{0, static_cast<platform::DWORD>(size), bytes.data()};
        TMessage message{platform::WM_COPYDATA, wParam, reinterpret_cast<platform::LPARAM>(&data), 0};
        ReceiveEditorSkin(message, manager_);
        return message.Result;
    }
    int Iterations() const {
        // The general data is indexed by section number. Should the section be missing with a
        // negative index, the cast makes it huge and at() throws instead of reading outside the
        // list.
        return manager_.Skin().GeneralData.at(std::size_t(manager_.FindSectionIndex("BUTTON"))).FadingIterations;
    }
    static std::string Options(int iterations) {
        return "[GLOBALINFO]\r\nVERSION=7.50\r\nMASTERBITMAP=MASTER.BMP\r\n[BUTTON]\r\nFADINGITERATIONS=" +
               std::to_string(iterations) + "\r\n";
    }

    // Declared before skin_, which refers to it, so it is destroyed after it.
    TSkinManager manager_{nullptr};
    TEffectsSkin skin_{manager_};
};

TEST_F(EditorSkin, AppliesTheSkinItCarriesFromItsFolderBeforeAPackedFile) {
    // Three sources give three values: the packed file 3, the folder 5 and the record 9. The
    // number read afterwards tells which one was used.
    skin_.WritePackage("Fx.skz", Options(3));
    ASSERT_EQ(Iterations(), 5);
    std::vector<char> bytes = Record(kEditorRecordId, Options(9));
    EXPECT_EQ(Deliver(bytes, kEditorSendsSkin, bytes.size()), 1);
    EXPECT_EQ(EditorSkinMode, 1);
    EXPECT_EQ(Iterations(), 9);
    EXPECT_EQ(EditorOptionsText(), nullptr) << "kept only while the skin is applied";
    bytes = Record(kEditorRecordId, Options(7));
    // The second record replaces the first. Its announced size is exactly the minimum, so the 16
    // extra bytes are not required.
    EXPECT_EQ(Deliver(bytes, kEditorSendsSkin, kEditorRecordSize), 1);
    EXPECT_EQ(Iterations(), 7);
    EXPECT_EQ(EditorSkinMode, 1);
    EXPECT_EQ(skin_.errors, "");
}

// The editor may name a skin that has neither a folder nor a packed file yet.
TEST_F(EditorSkin, AppliesTheSkinItCarriesWithoutAFolderOfItsName) {
    // Nothing exists under the name Draft, so the 9 can come only from the options inside the
    // record.
    std::vector<char> bytes = Record(kEditorRecordId, Options(9), "Draft");
    EXPECT_EQ(Deliver(bytes, kEditorSendsSkin, bytes.size()), 1);
    EXPECT_TRUE(manager_.Active());
    EXPECT_EQ(manager_.SkinName(), "Draft");
    EXPECT_EQ(Iterations(), 9);
    EXPECT_EQ(skin_.errors, "");
}

TEST_F(EditorSkin, IgnoresOtherRecords) {
    struct Case {
        const char* name;
        std::int32_t id;
        platform::WPARAM wParam;
        std::size_t size;
    };
    // Each case breaks one condition and keeps the other two valid, the last by a single byte. The
    // options say 9, so an Iterations value still at 5 shows that the skin was left alone.
    for (const Case& c : {Case{"another id", 0xA401, kEditorSendsSkin, kEditorRecordSize},
                          Case{"another wParam", kEditorRecordId, 6, kEditorRecordSize},
                          Case{"short block", kEditorRecordId, kEditorSendsSkin, kEditorRecordSize - 1}}) {
        std::vector<char> bytes = Record(c.id, Options(9));
        EXPECT_EQ(Deliver(bytes, c.wParam, c.size), 0) << c.name;
        EXPECT_EQ(Iterations(), 5) << c.name;
        EXPECT_EQ(EditorSkinMode, 0) << c.name;
    }
}

TEST(MainWindowHook, SwallowsThemeChangesAndRedrawsFormsOnActivation) {
    platform::testing::UseHeadlessDisplay();
    TSkinManager manager(nullptr);
    TMessage theme{platform::WM_THEMECHANGED, 0, 0, 0};
    // True means that the message is used up and goes no further.
    EXPECT_TRUE(MainWindowHook(manager, theme));
    struct TCountingForm : TForm {
        using TForm::TForm;
        int redraws = 0;
        void WndProc(TMessage& m) override {
            if (m.Msg == SkinCommandMsg && SkinCommandOf(m.WParam) == ScRedrawNow) ++redraws;
            TForm::WndProc(m);
        }
    } form(nullptr);
    form.HandleNeeded();
    TMessage activate{CM_ACTIVATE, 0, 0, 0};
    // False lets the activation continue to the window after the forms were told to redraw.
    EXPECT_FALSE(MainWindowHook(manager, activate));
    EXPECT_EQ(form.redraws, 1);
}

TEST(MainWindowHook, TheFirstManagerHooksTheApplicationWindowUntilItIsFreed) {
    platform::testing::UseHeadlessDisplay();
    // A manager left over from another test would already be the first one, and the checks below
    // would be about the wrong object.
    ASSERT_EQ(DefaultSkinManager, nullptr);
    // Hooked before the skin's handler, so it sees what that one leaves of the
    // two messages sent here (the window gets its icon the first time a form asks).
    std::vector<platform::UINT> passed;
    // Returns false so that it only listens and never stops a message.
    const int probe = Application->HookMainWindow([&](TMessage& m) {
        if (m.Msg == platform::WM_THEMECHANGED || m.Msg == CM_ACTIVATE) passed.push_back(m.Msg);
        return false;
    });
    // The probe writes to passed, so it has to be unhooked while that list still exists. The guard
    // is declared after the list and therefore runs before the list is destroyed.
    ScopeExit unhook([probe] { Application->UnhookMainWindow(probe); });
    struct TCountingForm : TForm {
        using TForm::TForm;
        int redraws = 0;
        void WndProc(TMessage& m) override {
            if (m.Msg == SkinCommandMsg && SkinCommandOf(m.WParam) == ScRedrawNow) ++redraws;
            TForm::WndProc(m);
        }
    } form(nullptr);
    form.HandleNeeded();
    const platform::HWND window = Application->Handle();
    // Held by pointer so that it can be freed in the middle of the test while the second manager
    // lives on.
    auto first = std::make_unique<TSkinManager>(nullptr);
    TSkinManager second(nullptr);
    EXPECT_TRUE(first->ApplicationHooked());
    EXPECT_FALSE(second.ApplicationHooked()) << "only the first manager hooks";
    platform::SendMessage(window, platform::WM_THEMECHANGED, 0, 0);
    platform::SendMessage(window, CM_ACTIVATE, 0, 0);
    EXPECT_EQ(passed, std::vector<platform::UINT>{CM_ACTIVATE}) << "the theme change is swallowed";
    EXPECT_EQ(form.redraws, 1);
    first.reset();
    passed.clear();
    platform::SendMessage(window, platform::WM_THEMECHANGED, 0, 0);
    platform::SendMessage(window, CM_ACTIVATE, 0, 0);
    // Both messages now reach the probe, so the second manager has not taken over the hook from
    // the freed one.
    EXPECT_EQ(passed, (std::vector<platform::UINT>{platform::WM_THEMECHANGED, CM_ACTIVATE}));
    EXPECT_EQ(form.redraws, 1) << "the freed manager's handler is gone";
}

}  // namespace
