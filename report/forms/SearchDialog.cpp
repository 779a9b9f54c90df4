/*
 * Builds the text search dialog in code and remembers the last confirmed search text. The
 * constructor lays out the controls and connects the events; Execute then shows the dialog modally
 * and reports whether it was confirmed. On the way in the edit box is filled from the remembered
 * text and selected, and on OK its content is stored back. The case and first page check boxes are
 * left for the caller to read.
 */
#include "report/forms/SearchDialog.h"

#include "report/resources/Resources.h"

#include "ui/core/PublishedProperties.h"
#include "ui/dialogs/PlaceControl.h"

#include "platform/window/Input.h"

namespace {

constexpr int SearchFormWidth = 252, SearchFormHeight = 206;
constexpr int PanelHeight = 48;
constexpr int SearchButtonWidth = 75, SearchButtonHeight = 25;

}  // namespace

const TClassInfo& TrpSearchDialog::StaticClass() {
    static const TClassInfo info = TPublished<TrpSearchDialog>("TrpSearchDialog", TForm::StaticClass()).Build();
    return info;
}

std::string& TrpSearchDialog::LastText() {
    // One string shared by all instances, so a newly created dialog still offers the previous
    // search.
    static std::string text;
    return text;
}

TrpSearchDialog::TrpSearchDialog(TComponent* owner) : TForm(owner) {
    SetName("rpSearchDialog");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(SearchFormWidth, SearchFormHeight);
    // The form sees keys before the focused edit box does, which lets F1 work while the user is
    // typing.
    KeyPreview = true;

    ReplacePanel = PlaceControl<TPanel>(this, "ReplacePanel", 0, 0, SearchFormWidth, PanelHeight);
    ReplacePanel->SetAlign(TAlign::alTop);
    // Hidden, it takes no room at the top, so the sizes below count only one panel of 48 pixels
    // above Panel3.
    ReplacePanel->SetVisible(false);
    ReplaceL = PlaceControl<TLabel>(ReplacePanel, this, "ReplaceL", 8, 4);
    ReplaceE = PlaceControl<TEdit>(ReplacePanel, this, "ReplaceE", 8, 20, SearchFormWidth - 16);
    Panel2 = PlaceControl<TPanel>(this, "Panel2", 0, 0, SearchFormWidth, PanelHeight);
    Panel2->SetAlign(TAlign::alTop);
    Panel2->SetBevelOuter(TPanelBevel::bvNone);
    TextL = PlaceControl<TLabel>(Panel2, this, "TextL", 8, 6);
    TextE = PlaceControl<TEdit>(Panel2, this, "TextE", 8, 22, SearchFormWidth - 16);
    // The client alignment gives this panel what is left below the text panel: 206 - 48 = 158
    // pixels.
    Panel3 = PlaceControl<TPanel>(this, "Panel3", 0, PanelHeight, SearchFormWidth, SearchFormHeight - PanelHeight);
    Panel3->SetAlign(TAlign::alClient);
    Panel3->SetBevelOuter(TPanelBevel::bvNone);
    SearchL = PlaceControl<TGroupBox>(Panel3, this, "SearchL", 8, 4, SearchFormWidth - 16, 70);
    CaseCB = PlaceControl<TCheckBox>(SearchL, this, "CaseCB", 10, 20, SearchFormWidth - 40);
    TopCB = PlaceControl<TCheckBox>(SearchL, this, "TopCB", 10, 44, SearchFormWidth - 40);
    // Measured inside Panel3, not the form: 206 - 48 - 25 - 12 = 121, which leaves 12 pixels under
    // the buttons. OK starts at 86 and Cancel at 169, 8 pixels apart.
    int buttonTop = SearchFormHeight - PanelHeight - SearchButtonHeight - 12;
    OkB = PlaceControl<TButton>(Panel3, this, "OkB", SearchFormWidth - 2 * SearchButtonWidth - 16, buttonTop, SearchButtonWidth,
                                SearchButtonHeight);
    OkB->SetDefault(true);
    // A modal result on the button closes the dialog without a click handler, and Execute tests
    // for this value.
    OkB->ModalResult = mrOk;
    CancelB = PlaceControl<TButton>(Panel3, this, "CancelB", SearchFormWidth - SearchButtonWidth - 8, buttonTop, SearchButtonWidth,
                                    SearchButtonHeight);
    CancelB->Cancel = true;
    CancelB->ModalResult = mrCancel;

    SetCaption(rpTextById(300));
    TextL->SetCaption(rpTextById(301));
    SearchL->SetCaption(rpTextById(302));
    // The table's 303 is the case choice's text, 304 the first page's.
    CaseCB->SetCaption(rpTextById(303));
    TopCB->SetCaption(rpTextById(304));
    OkB->SetCaption(rpTextById(1));
    CancelB->SetCaption(rpTextById(2));

    OnShow = [this](TObject* s) { FormShow(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnKeyDown = [this](TObject* s, platform::WORD& key, TShiftState shift) { FormKeyDown(s, key, shift); };
}

bool TrpSearchDialog::Execute() {
    if (ShowModal() != mrOk) return false;
    // Reached only after OK, so a cancelled dialog leaves the remembered text alone.
    LastText() = TextE->Text();
    return true;
}

void TrpSearchDialog::FormShow(TObject*) { TextE->SetText(LastText()); }

void TrpSearchDialog::FormActivate(TObject*) {
    // Giving the focus to a control that cannot take it is an error, so this is checked first.
    if (!TextE->CanFocus()) return;
    TextE->SetFocus();
    // With the old text selected, typing replaces it straight away.
    TextE->SelectAll();
}

void TrpSearchDialog::FormKeyDown(TObject*, platform::WORD& Key, TShiftState) {
    // The class name serves as the help topic, so renaming the class changes which topic is asked
    // for.
    if (Key == platform::VK_F1) rpResourceManager().Help(ClassName());
}
