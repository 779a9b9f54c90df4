/*
 * Builds the calculator window in code and ties its parts to calc_, which does the arithmetic.
 * Typed keys, pad buttons and most menu items end in calls on calc_; it answers through callbacks
 * that refresh the display, hand a result to LinkedEdit or cancel. LinkedEdit is read when the
 * form shows and written on a result, so it should be set before showing. Closing only hides the
 * form, which keeps the calculator's memory for the next time.
 */
#include "skin/controls/numedits/SkCalcForm.h"

#include "skin/controls/buttons/SkSpeedButton.h"
#include "skin/controls/numedits/SkCustomNumEdit.h"
#include "skin/controls/panels/SkDragBar.h"
#include "skin/controls/panels/SkPanel.h"

#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/controls/ClipboardText.h"
#include "ui/forms/Application.h"
#include "ui/core/PublishedProperties.h"
#include "ui/menus/PopupMenu.h"

#include "platform/window/Input.h"
#include "platform/window/MessageBeep.h"
#include "platform/window/WindowStyles.h"

#include <vector>

namespace {

// Positions are in pixels within the main panel, not the form: the panel is the parent of the
// display, the memory indicator and the pad buttons.
constexpr int kCalcMargin = 8, kCalcKeyWidth = 30, kCalcKeyHeight = 20, kCalcKeyGap = 3, kCalcRowGap = 2;
constexpr int kCalcDisplayTop = 6, kCalcDisplayHeight = 22, kCalcFirstRowTop = 32;
constexpr int kCalcMemoryWidth = 81, kCalcMemoryHeight = 19;
constexpr char32_t kCalcBackKey = 8;
constexpr const char* kCalcKeySection = "SPEEDBUTTON_SMALL";
constexpr const char* kCalcToolSection = "TOOLBUTTON";
// The drag bar's tool buttons, square, from its right edge.
constexpr int kCalcToolSize = 18, kCalcToolGap = 2;

// A key of the pad: its caption, the key it sends or a memory action.
struct TCalcPadKey {
    const char* caption;
    // What TSkCalculator::Key understands, which may differ from the caption: 'Q' is the square
    // root, 'R' the reciprocal and '_' the change of sign. It is 0 for the memory keys, which
    // don't go through Key.
    char32_t key;
    int memory;  // -1: a calculator key
};

constexpr int kNoMemory = -1;

// Rows 2 to 5, six keys each.
const TCalcPadKey kCalcRows[4][6] = {
    {{"MC", 0, static_cast<int>(TCalcMemoryKey::mkClear)}, {"7", U'7', kNoMemory}, {"8", U'8', kNoMemory},
     {"9", U'9', kNoMemory}, {"/", U'/', kNoMemory}, {"sqrt", U'Q', kNoMemory}},
    {{"MR", 0, static_cast<int>(TCalcMemoryKey::mkRecall)}, {"4", U'4', kNoMemory}, {"5", U'5', kNoMemory},
     {"6", U'6', kNoMemory}, {"*", U'*', kNoMemory}, {"%", U'%', kNoMemory}},
    {{"MS", 0, static_cast<int>(TCalcMemoryKey::mkStore)}, {"1", U'1', kNoMemory}, {"2", U'2', kNoMemory},
     {"3", U'3', kNoMemory}, {"-", U'-', kNoMemory}, {TSkCalcForm::ReciprocalCaption, U'R', kNoMemory}},
    {{"MP", 0, static_cast<int>(TCalcMemoryKey::mkAdd)}, {"0", U'0', kNoMemory}, {"±", U'_', kNoMemory},
     {".", U'.', kNoMemory}, {"+", U'+', kNoMemory}, {"=", U'=', kNoMemory}},
};

// Columns are 33 pixels apart: column 0 starts at 8, column 4 at 140 and column 5 at 173.
int CalcKeyLeft(int column) { return kCalcMargin + column * (kCalcKeyWidth + kCalcKeyGap); }

}  // namespace

const TClassInfo& TSkCalcForm::StaticClass() {
    static const TClassInfo info = TPublished<TSkCalcForm>("TSkCalcForm", TForm::StaticClass()).Build();
    return info;
}

TSkCalcForm::TSkCalcForm(TComponent* owner) : TForm(owner) {
    SetBorderStyle(TFormBorderStyle::bsNone);
    // Lets the form see typed characters before the focused control does; the OnKeyPress handler
    // below depends on it.
    KeyPreview = true;
    SetTag(-98);
    SetClientSize(FormClientWidth, FormClientHeight);
    skDragBar1 = new TSkDragBar(this);
    skDragBar1->SetParent(this);
    skDragBar1->SetBounds(0, 0, FormClientWidth, DragBarHeight);
    skDragBar1->SetCaption("Calculator");
    skDragBar1->SetDraggedControl(this);
    // Comes after the drag bar, which is the parent of these buttons. In the same way BuildKeyPad
    // needs FMainPanel and BuildMenu needs FDisplayPanel.
    BuildToolButtons();
    FMainPanel = new TSkPanel(this);
    FMainPanel->SetParent(this);
    FMainPanel->SetAlign(TAlign::alClient);
    FDisplayPanel = new TSkPanel(this);
    FDisplayPanel->SetParent(FMainPanel);
    FDisplayPanel->SkinData()->SetSkinSection("EDIT");
    FDisplayPanel->SetAlignment(TAlignment::taRightJustify);
    FDisplayPanel->SetColor(clWhite);
    FDisplayPanel->SetBounds(kCalcMargin, kCalcDisplayTop, FormClientWidth - 2 * kCalcMargin, kCalcDisplayHeight);
    FCalcPanel = new TSkPanel(this);
    FCalcPanel->SetParent(FMainPanel);
    FCalcPanel->SetBevelOuter(TPanelBevel::bvLowered);
    FCalcPanel->SetBounds(kCalcMargin, kCalcFirstRowTop, kCalcMemoryWidth, kCalcMemoryHeight);
    FCalcPanel->SetCaption("");
    BuildKeyPad();
    BuildMenu();
    // The callbacks capture this form, which owns calc_ as a member, so they can't be called after
    // the form is gone.
    calc_.OnDisplayChanged = [this] { ShowCalcText(); };
    calc_.OnResult = [this](double value) { HandOver(value); };
    // Leaves the linked edit's value as it was and only gives the focus back before closing.
    calc_.OnCancel = [this] {
        if (LinkedEdit && LinkedEdit->CanFocus()) LinkedEdit->SetFocus();
        Close();
    };
    OnKeyPress = [this](TObject*, char32_t& key) {
        calc_.Key(key);
        // Zero marks the character as handled, so a focused control doesn't act on it as well.
        key = 0;
    };
    OnShow = [this](TObject*) { FormShow(); };
    // Makes the form behave as a drop-down: going to another window closes it.
    OnDeactivate = [this](TObject*) { Close(); };
    // Hiding rather than freeing keeps the form and its controls valid for whoever still points at
    // them.
    OnClose = [](TObject*, TCloseAction& action) { action = TCloseAction::caHide; };
    // Gives the panels their first texts, as nothing has called OnDisplayChanged yet.
    ShowCalcText();
}

void TSkCalcForm::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    // Added after the inherited call, which fills in the style first.
    params.Style |= platform::WS_POPUP;
}

void TSkCalcForm::BuildKeyPad() {
    // Makes one pad button owned by the form and placed on the main panel. The action is moved
    // into the button's OnClick, so it lives as long as the button.
    auto addKey = [this](const char* caption, int left, int top, std::function<void()> press) {
        auto* button = new TSkSpeedButton(this);
        button->SetParent(FMainPanel);
        button->SkinData()->SetSkinSection(kCalcKeySection);
        button->SetCaption(caption);
        button->SetBounds(left, top, kCalcKeyWidth, kCalcKeyHeight);
        button->OnClick = [press = std::move(press)](TObject*) { press(); };
    };
    // The first row holds only these two, over columns 4 and 5; the memory indicator takes the
    // left of that row.
    addKey("<-", CalcKeyLeft(4), kCalcFirstRowTop, [this] { calc_.Key(kCalcBackKey); });
    addKey("C", CalcKeyLeft(5), kCalcFirstRowTop, [this] { calc_.Key(U'C'); });
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 6; ++column) {
            const TCalcPadKey& pad = kCalcRows[row][column];
            // Rows are 22 pixels apart with 2 more below the first one: row 0 lies at 32 + 22 + 2
            // = 56 and row 3 at 122.
            const int top = kCalcFirstRowTop + (row + 1) * (kCalcKeyHeight + kCalcRowGap) + kCalcRowGap;
            // The pad entry is captured by value, so the button keeps its own key once the loop
            // has moved on.
            addKey(pad.caption, CalcKeyLeft(column), top, [this, pad] {
                if (pad.memory == kNoMemory)
                    calc_.Key(pad.key);
                else
                    calc_.Memory(static_cast<TCalcMemoryKey>(pad.memory));
            });
        }
}

// Compares captions exactly and looks only at the main panel's direct children, so "X" and "_" on
// the drag bar aren't found. A changed caption in kCalcRows changes what callers must ask for.
TSkSpeedButton* TSkCalcForm::KeyButton(const std::string& caption) const {
    for (int i = 0; i < FMainPanel->ControlCount(); ++i)
        if (auto* button = dynamic_cast<TSkSpeedButton*>(FMainPanel->Controls(i)); button && button->Caption() == caption)
            return button;
    return nullptr;
}

void TSkCalcForm::BuildToolButtons() {
    auto addTool = [this](const char* name, const char* caption, int fromRight, std::function<void()> press) {
        auto* button = new TSkSpeedButton(this);
        button->SetName(name);
        button->SetParent(skDragBar1);
        button->SkinData()->SetSkinSection(kCalcToolSection);
        button->SetCaption(caption);
        // Counts places from the right edge, 20 pixels each: place 1 starts at 214 - 20 = 194 and
        // place 2 at 174, both 3 pixels from the top. The anchors keep them at that edge when the
        // bar changes its width.
        button->SetBounds(FormClientWidth - fromRight * (kCalcToolSize + kCalcToolGap), (DragBarHeight - kCalcToolSize) / 2,
                          kCalcToolSize, kCalcToolSize);
        button->SetAnchors({TAnchorKind::akTop, TAnchorKind::akRight});
        button->OnClick = [press = std::move(press)](TObject*) { press(); };
        return button;
    };
    skToolButton3 = addTool("skToolButton3", "_", 2, [] { Application->Minimize(); });
    skToolButton1 = addTool("skToolButton1", "X", 1, [this] { Close(); });
}

void TSkCalcForm::BuildMenu() {
    PopupMenu1 = new TPopupMenu(this);
    auto add = [this](const char* caption, TShortCut shortCut, std::function<void()> action) {
        auto* item = new TMenuItem(this);
        item->SetCaption(caption);
        item->SetShortCut(shortCut);
        item->OnClick = [action = std::move(action)](TObject*) { action(); };
        PopupMenu1->Items()->Add(item);
        return item;
    };
    // Sends the copy character, so the calculator does the copying and refuses it while it shows
    // an error.
    add("&Copy", scCtrl | platform::VK_INSERT, [this] { calc_.Key(3); });
    // Calls PasteText directly, not through Key, so pasting also works in the error state and ends
    // it. The item is kept for the OnPopup handler below.
    TMenuItem* paste = add("&Paste", scShift | platform::VK_INSERT,
                           [this] { calc_.PasteText(ProgramClipboard().GetText()); });
    add("OK", platform::VK_RETURN, [this] {
        if (calc_.CalcState() == TCalcState::csError) {
            if (calc_.BeepOnError) platform::MessageBeep(0);
        } else {
            calc_.SetDisplayValue(calc_.DisplayValue());
        }
    });
    add("Cancel", platform::VK_ESCAPE, [] {});
    // The clipboard can change between two openings, so the item is enabled or disabled each time
    // the menu opens.
    PopupMenu1->OnPopup = [paste](TObject*) { paste->SetEnabled(!ProgramClipboard().GetText().empty()); };
    FDisplayPanel->SetPopupMenu(PopupMenu1);
}

void TSkCalcForm::ShowCalcText() {
    // The blank at the end keeps the right-justified digits off the panel's edge; it isn't part of
    // the calculator's text.
    FDisplayPanel->SetCaption(calc_.CalcText() + " ");
    // The display is painted from a cached picture, which has to be marked stale for the new
    // caption to show.
    FDisplayPanel->SkinData()->BgDirty = true;
    // A stored 0 can't be told from an empty memory, so neither shows the "M".
    FCalcPanel->SetCaption(calc_.MemoryValue() != 0 ? "M" : "");
}

void TSkCalcForm::FormShow() {
    // Starts from the edit's current value; without a linked edit the calculator keeps what it
    // last showed.
    if (LinkedEdit) calc_.SetDisplayValue(LinkedEdit->Value());
    SetColor(DefaultSkinManager && DefaultSkinManager->Active()
                 ? static_cast<TColor>(GlobalBackColor(DefaultSkinManager->Skin()))
                 : clBtnFace);
}

// Without a linked edit a result stays on the display and the form stays open. Otherwise the value
// is set before the text is selected and OnChange is fired, so the selection covers the new text
// and the handler reads the new number.
void TSkCalcForm::HandOver(double value) {
    if (!LinkedEdit) return;
    LinkedEdit->SetValue(value);
    if (LinkedEdit->CanFocus()) LinkedEdit->SetFocus();
    if (LinkedEdit->AutoSelect) LinkedEdit->SelectAllText();
    FireEvent(LinkedEdit->OnChange, LinkedEdit);
    Close();
}
