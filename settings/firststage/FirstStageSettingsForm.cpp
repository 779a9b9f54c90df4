/*
 * Builds the settings window and keeps its layout in step with its size. The constructor makes the
 * menu, then the panels and side controls from the layout tables, applies the enabling rules and
 * only then attaches the window's own handlers. Edits and switches are not members: they are found
 * by component name whenever they are needed. Changes made through them set FirstStageModified,
 * which the file commands and the close question consult. Showing the window leads to the start
 * panel, with the settings panels hidden.
 */
#include "settings/firststage/FirstStageSettingsForm.h"

#include "settings/firststage/FirstStageLayout.h"
#include "settings/layout/StageWindowParts.h"
#include "settings/ranges/EditFocusRelease.h"
#include "settings/singlestage/EasyFormLayout.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/panels/SkPanel.h"
#include "ui/core/PublishedProperties.h"
#include "skin/controls/dialogs/SkFileDialogs.h"
#include "ui/forms/Application.h"
#include "ui/menus/Menus.h"

TForm18* Form18 = nullptr;

namespace {

constexpr int kFixedWidth = 848;
// MakeLayout and FormResize subtract the same two numbers, so the first layout and a later resize
// agree: at height 723 the scroll box gets 639 and the memo 423.
constexpr int kFirstScrollBoxBelow = 84;
constexpr int kMemoBelow = 300;
const char* const kFileFilter = "Settings|*.cfg";
const char* const kFileExt = "*.cfg";
const char* const kFileOffered = "Settings";

}  // namespace

const TClassInfo& TForm18::StaticClass() {
    // Built once, on the first call; the parent's class info is asked for as an argument and so
    // exists before this one.
    static const TClassInfo info = TPublished<TForm18>("TForm18", TForm::StaticClass()).Build();
    return info;
}

TForm18::TForm18(TComponent* owner) : TForm(owner), sheet_(std::make_unique<TSettingsSheet>(this)) {
    SetName("Form18");
    SetCaption(kFirstStageCaption);
    SetPosition(TPosition::poScreenCenter);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetBorderIcons({TBorderIcon::biSystemMenu});
    SetBounds(Left(), Top(), kFirstStageWidth, kFirstStageHeight);
    MakeMenu();
    MakeLayout();
    // Needs the switches MakeLayout has just created, as it looks them up by name.
    ApplyEnablingRules();
    // Building the controls may have run their change handlers, so the flag is cleared after the
    // layout.
    FirstStageModified = false;

    OnShow = [this](TObject*) { FormShow(); };
    OnCloseQuery = [this](TObject*, bool& canClose) { FormCloseQuery(canClose); };
    OnClose = [this](TObject*, TCloseAction&) { UnregisterEditFocusRelease(this); };
    // Attached after MakeLayout because FormResize uses ScrollBox1, Memo1 and Panel3, which are
    // not set before it.
    OnResize = [this](TObject*) { FormResize(); };
    OnMouseWheel = [this](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        FormMouseWheel(delta);
        handled = true;
    };
}

TForm18::~TForm18() {
    // Taking the menu away resizes the window while its controls go.
    OnResize = nullptr;
    // OnClose does this too, but a window destroyed without being closed passes only through here.
    UnregisterEditFocusRelease(this);
}

void TForm18::MakeMenu() {
    MainMenu1 = new TMainMenu(this);
    TMainMenu& menu = *MainMenu1;
    N1 = AddMenuItem(menu, nullptr, "   Файл   ");
    N2 = AddMenuItem(menu, N1, "Создать", [this](TObject* s) { btnCreateClick(s); });
    N3 = AddMenuItem(menu, N1, "Открыть", [this](TObject* s) { N3Click(s); });
    N7 = AddMenuItem(menu, N1, "Сохранить", [this](TObject* s) { N7Click(s); });
    N8 = AddMenuItem(menu, N1, "Сохранить как", [this](TObject* s) { N8Click(s); });
    N13 = AddMenuItem(menu, N1, "Закрыть файл", [this](TObject* s) { N13Click(s); });
    // Goes through Close, so leaving by the menu asks the same question about changed settings as
    // closing the window.
    N11 = AddMenuItem(menu, N1, "Выход", [this](TObject*) { Close(); });
    for (const char* hidden : kEasyHiddenFileItems) AddMenuItem(menu, N1, hidden)->SetVisible(false);
    TMenuItem* device = AddMenuItem(menu, nullptr, "   Устройство   ");
    AddMenuItem(menu, device, "Прочитать параметры");
    AddMenuItem(menu, device, "Записать параметры");
    AddMenuItem(menu, nullptr, "Печать   ");
    AddMenuItem(menu, nullptr, "Помощь   ");
    SetMenu(MainMenu1);
}

void TForm18::MakeLayout() {
    ScrollBox1 = new TSkScrollBox(this);
    ScrollBox1->SetName("ScrollBox1");
    ScrollBox1->SetParent(this);
    ScrollBox1->VertScrollBar()->Tracking = true;
    ScrollBox1->SetBounds(4, 4, kStageScrollBoxWidth, kFirstStageHeight - kFirstScrollBoxBelow);

    const std::vector<TSkPanel*> panels = sheet_->AddGroups(FirstStageGroups(), [this](int slot, int top) {
        return sheet_->AddPanel(ScrollBox1, EasyPanelName(slot), top, EasyPanelCaption(slot), EasyPanelColor(slot));
    });
    // AddGroups must have created a component for each edit and switch row by now: the handlers
    // are attached without a null test.
    for (const TSheetGroup& group : FirstStageGroups())
        for (const TSheetRow& row : group.Rows) {
            if (row.Kind == TSheetRowKind::Edit) {
                TSkDecimalSpinEdit* edit = SpinEdit(row.Name);
                edit->OnUpClick = [this](TObject* s) { SpinEditUp(s); };
                edit->OnDownClick = [this](TObject* s) { SpinEditDown(s); };
                edit->OnKeyUp = [this](TObject* s, platform::WORD& key, TShiftState shift) { SpinEditKeyUp(s, key, shift); };
                // Only records the change; range checks hang on the arrows and on key-up.
                edit->OnChange = [this](TObject*) { FirstStageModified = true; };
            } else if (row.Kind == TSheetRowKind::Switch || row.Kind == TSheetRowKind::HiddenSwitch) {
                TSkCheckBox* box = CheckBox(row.Name);
                const bool defaults = std::string(row.Caption).find("умолчанию") != std::string::npos;
                // The two lambdas have different types, so both are wrapped in TNotifyEvent to
                // give the conditional one type.
                box->OnClick = defaults ? TNotifyEvent([this, box](TObject*) { DefaultsClick(box); })
                                        : TNotifyEvent([this, box](TObject*) { SwitchClick(box); });
            }
        }
    // at() throws if the table yields fewer than four panels, rather than leaving a pointer unset.
    pnlBlock1 = panels.at(0), pnlBlock2 = panels.at(1), pnlBlock3 = panels.at(2), pnlBlock4 = panels.at(3);

    // Open here hides the start panel before the dialog and brings it back if no file is opened;
    // the menu's N3Click hides it only after success.
    const TStageStartPanel start = AddStageStartPanel(*this, ScrollBox1, kFirstStageHeight,
                                                      [this](TObject* s) { btnCreateClick(s); },
                                                      [this](TObject* s) { btnOpenClick(s); });
    Panel3 = start.Panel, btnCreate = start.Create, btnOpen = start.Open;

    const TStageSideColumn side = AddStageSideColumn(*this, kFirstStageHeight - kMemoBelow);
    GroupBox9 = side.Usb, Button6 = side.Close, Memo1 = side.Memo;
    StatusBar1 = AddStageStatusBar(*this);
    ColorDialog1 = AddStageColorDialog(*this);

    OpenDialog1 = new TSkOpenDialog(this);
    OpenDialog1->Filter = kFileFilter;
    OpenDialog1->SetDefaultExt(kFileExt);
    SaveDialog1 = new TSkSaveDialog(this);
    SaveDialog1->Filter = kFileFilter;
    SaveDialog1->FileName = kFileOffered;
    SaveDialog1->SetDefaultExt(kFileExt);
}

// Gives null when the name is unknown or belongs to another kind of control. SetLocks and
// DefaultsClick use the null from CheckBox to tell an edit from a switch.
TSkDecimalSpinEdit* TForm18::SpinEdit(const char* name) const { return dynamic_cast<TSkDecimalSpinEdit*>(FindComponent(name)); }

TSkCheckBox* TForm18::CheckBox(const char* name) const { return dynamic_cast<TSkCheckBox*>(FindComponent(name)); }

std::vector<TSkDecimalSpinEdit*> TForm18::SpinEdits() const {
    std::vector<TSkDecimalSpinEdit*> edits;
    for (const TSheetGroup& group : FirstStageGroups())
        for (const TSheetRow& row : group.Rows)
            if (row.Kind == TSheetRowKind::Edit) edits.push_back(SpinEdit(row.Name));
    return edits;
}

void TForm18::FormShow() {
    HideFirstStageSettings();
    // Cleared after hiding, which lets pending messages run and so could still let a change in.
    FirstStageModified = false;
    RegisterEditFocusRelease(this, ScrollBox1);
}

void TForm18::FormResize() {
    // Relies on the corrected width raising OnResize again; that second call passes this test and
    // sets the heights.
    if (Width() != kFixedWidth) {
        SetWidth(kFixedWidth);
        return;
    }
    // A window lower than the subtracted part would give a negative height, hence the floor of 0.
    ScrollBox1->SetHeight(std::max(0, Height() - kFirstScrollBoxBelow));
    Memo1->SetHeight(std::max(0, Height() - kMemoBelow));
    Panel3->SetTop(Height() / 2 - Panel3->Height());
}

void TForm18::FormMouseWheel(int delta) {
    ScrollByWheel(*ScrollBox1, delta);
}
