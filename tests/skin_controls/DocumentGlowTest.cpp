// The glow of a control under the mouse stands just above the window that
// hosts it. A control on an MDI document glows over the application's main
// form, or its frame without one: the document is a child window, which no
// glow can stand above.

#include "SkinnedControlFixture.h"

#include "skin/controls/edits/SkEdit.h"
#include "skin/core/controldata/GlowLink.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"

namespace {

std::vector<platform::HWND> glowHosts;

using DocumentGlow = SkinnedControlTest;

TEST_F(DocumentGlow, IsHostedByATopLevelForm) {
    UseClassicSkinWithOptions("EDIT", {{"GLOW", "1"}});
    const TSkGlowFunctions effects = SkinGlowFunctions();
    ScopeExit restore([&] { SetSkinGlowFunctions(effects); });
    glowHosts.clear();
    SetSkinGlowFunctions({[](const TRect&, const TRect&, const std::string&, TSkinManager*, platform::HWND host, int,
                             const std::string&) {
                              glowHosts.push_back(host);
                              return 3;
                          },
                          [](std::int32_t& index) { index = -1; }, nullptr, nullptr});
    form->SetFormStyle(TFormStyle::fsMDIForm);
    ShowForm();

    struct Case {
        const char* name;
        TFormStyle style;
        // The program's main form, made as the program makes it, is there.
        bool mainForm;
    };
    for (const Case& c : {Case{"MDI document beside the main form", TFormStyle::fsMDIChild, true},
                          Case{"MDI document alone", TFormStyle::fsMDIChild, false},
                          Case{"form of its own", TFormStyle::fsNormal, true}}) {
        TForm* main = nullptr;
        if (c.mainForm) {
            Application->CreateForm(main);
            new TSkinProvider(main);
            main->SetBounds(400, 40, 200, 120);
            main->Show();
        }
        ScopeExit dropMain([main] { delete main; });
        TForm other(nullptr);
        other.SetFormStyle(c.style);
        other.SetBounds(20, 20, 240, 160);
        new TSkinProvider(&other);
        auto* edit = new TSkEdit(&other);
        edit->SetParent(&other);
        edit->SetBounds(10, 10, 120, 24);
        other.Show();
        Settle();
        glowHosts.clear();
        edit->Perform(CM_MOUSEENTER, 0, 0);
        Settle();
        EXPECT_EQ(edit->SkinData()->GlowIndex, 3) << c.name;
        // A document's glow stands above the main form, else above its frame.
        const platform::HWND expected = c.style == TFormStyle::fsNormal ? other.Handle()
                                        : main                          ? main->Handle()
                                                                        : form->Handle();
        EXPECT_EQ(glowHosts, std::vector<platform::HWND>{expected}) << c.name;
        edit->Perform(CM_MOUSELEAVE, 0, 0);
        Settle();
    }
}

}  // namespace
