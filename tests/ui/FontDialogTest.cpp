// The font dialog driven by keys: the family, style, size and effects
// chosen come back only with OK, and a size that is no point size is refused.
#include "ModalSteps.h"

#include "ui/controls/ListBox.h"
#include "ui/dialogs/FontDialog.h"

#include "platform/text/FontMatching.h"

namespace {

// Holds one dialog per test. The seen members are filled from the dialog's controls while Execute
// runs, so they mean something only after Answer and Execute have both been called.
struct FontDialogTest : ModalDialogFixture {
    TFontDialog dialog{nullptr};
    std::string seenFace;
    bool seenHelp = false, seenEffects = false;

    void Answer(std::vector<ModalStep> steps) {
        AnswerWith(std::move(steps), [this](TCustomForm& d) {
            auto* faces = dynamic_cast<TListBox*>(d.FindComponent("Faces"));
            // An index below zero means no family is selected, which is recorded as an empty name.
            seenFace = faces->ItemIndex() >= 0 ? faces->Items().Item(faces->ItemIndex()) : "";
            // The controls are found by component name and used straight away, so the dialog must
            // keep "Faces", "Help" and "Effects" under these names.
            seenHelp = dynamic_cast<TControl*>(d.FindComponent("Help"))->Visible();
            seenEffects = dynamic_cast<TControl*>(d.FindComponent("Effects"))->Visible();
        });
    }
    // The size typed over what the edit holds.
    static void TypeSize(std::vector<ModalStep>& steps, const char* text) {
        // The caret goes to the end first, because Backspace deletes to its left. Four presses
        // clear a size of up to four digits, enough for the sizes used here; a longer one would
        // leave digits in front of the new text.
        steps.push_back(FocusStep("Size"));
        steps.push_back(KeyStep(platform::VK_END));
        for (int i = 0; i < 4; ++i) steps.push_back(KeyStep(platform::VK_BACK));
        // Empty text adds no typing step, which leaves the edit blank: that is the case of a
        // missing size.
        if (*text) steps.push_back(TypeStep(text));
    }
};

TEST_F(FontDialogTest, KeysPickFamilyStyleSizeAndEffectsAndOkTakesThem) {
    // Home and then Down select the second family, so the test needs at least two installed.
    ASSERT_GE(Screen->Fonts()->Count(), 2);
    dialog.Font()->SetName("Liberation Serif");
    dialog.Font()->SetSize(10);
    dialog.Options.Include(TFontDialogOption::fdShowHelp);
    // The order matters: each key goes to the control focused before it, and the closing Return
    // accepts everything at once. End picks the last style, expected below to be bold italic, and
    // Space ticks the underline box.
    std::vector<ModalStep> steps{FocusStep("Faces"), KeyStep(platform::VK_HOME), KeyStep(platform::VK_DOWN),
                                 FocusStep("Styles"), KeyStep(platform::VK_END)};
    TypeSize(steps, "14");
    steps.push_back(FocusStep("Underline"));
    steps.push_back(KeyStep(platform::VK_SPACE));
    steps.push_back(KeyStep(platform::VK_RETURN));
    Answer(steps);
    ASSERT_TRUE(dialog.Execute());

    EXPECT_EQ(seenFace, "Liberation Serif");  // the dialog opens at the font
    EXPECT_TRUE(seenHelp);
    EXPECT_TRUE(seenEffects);
    const TFont& font = *dialog.Font();
    // Index 1 is the family reached by Home and one Down.
    EXPECT_EQ(font.Name(), Screen->Fonts()->Strings(1));
    EXPECT_EQ(font.Size(), 14);
    EXPECT_EQ(font.Style(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline}));
}

TEST_F(FontDialogTest, CancelKeepsTheFont) {
    // With no options set, the effects and help controls must both be hidden.
    dialog.Options = {};
    dialog.Font()->SetName("Liberation Mono");
    dialog.Font()->SetStyle(TFontStyles{TFontStyle::fsStrikeOut});
    // Family and size are really changed in the dialog, so that Escape has something to discard.
    std::vector<ModalStep> steps{FocusStep("Faces"), KeyStep(platform::VK_HOME)};
    TypeSize(steps, "30");
    steps.push_back(KeyStep(platform::VK_ESCAPE));
    Answer(steps);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_FALSE(seenEffects);
    EXPECT_FALSE(seenHelp);
    EXPECT_EQ(dialog.Font()->Name(), "Liberation Mono");
    EXPECT_EQ(dialog.Font()->Style(), TFontStyles{TFontStyle::fsStrikeOut});
    // The test never sets a size, so 8 is what a new dialog's font starts with.
    EXPECT_EQ(dialog.Font()->Size(), 8);
}

TEST_F(FontDialogTest, ANameThatIsNoFamilyOpensAtTheFamilyItIsDrawnWith) {
    dialog.Font()->SetName("MS Sans Serif");
    // Nothing is changed before OK, yet the font's name is replaced by the family the dialog
    // selected for it.
    Answer({KeyStep(platform::VK_RETURN)});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(seenFace, platform::InstalledFamilyFor("MS Sans Serif"));
    EXPECT_EQ(dialog.Font()->Name(), seenFace);
}

TEST_F(FontDialogTest, ASizeThatIsNoPointSizeIsRefusedAndTheDialogStaysOpen) {
    // The accepted range is tested at both ends: 1 and 1638 pass, 0 and 1639 do not, nor does an
    // empty edit.
    const struct {
        const char* size;
        bool taken;
    } cases[] = {{"0", false}, {"", false}, {"1639", false}, {"1638", true}, {"1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // All rows share one dialog, so the size is reset to tell a refused value from one left by
        // an earlier row.
        dialog.Font()->SetSize(9);
        std::vector<ModalStep> steps;
        TypeSize(steps, c.size);
        steps.push_back(KeyStep(platform::VK_RETURN));  // refused: the message box takes the next Return
        steps.push_back(KeyStep(platform::VK_RETURN));
        steps.push_back(KeyStep(platform::VK_ESCAPE));
        Answer(steps);
        EXPECT_EQ(dialog.Execute(), c.taken);
        // The text is converted only for accepted rows; std::stoi would throw on the empty one.
        EXPECT_EQ(dialog.Font()->Size(), c.taken ? std::stoi(c.size) : 9);
    }
}

}  // namespace
