/*
 * Runs the second-stage settings window: it builds menu and panels, switches between the start
 * panel and the six groups, and moves values between controls and settings files. Controls are
 * found by component name, so the handlers depend on the names in the layout table. Opening reads
 * the whole file before touching the window; saving collects the values through Settings and
 * writes them in WriteFile. Both set Stage2FileName on success, which decides whether a later save
 * asks for a name. A device read runs on a worker that logs back through view_.
 */
#include "settings/secondstage/SecondStageSettingsForm.h"

#include "device/forms/LogMemoLine.h"
#include "settings/dialogs/WarningForm.h"
#include "settings/files/SecondStageSettingsFile.h"
#include "settings/files/SettingsFileCommands.h"
#include "settings/layout/ControlValues.h"
#include "settings/layout/StageWindowParts.h"
#include "settings/singlestage/EasyFormLayout.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/core/animation/CoverWindows.h"
#include "skin/controls/combos/SkComboBox.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "skin/controls/dialogs/SkFileDialogs.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"
#include "ui/menus/Menus.h"

// Starts null, and the constructor does not set it.
TForm6* Form6 = nullptr;

namespace {

// Panels show one by one, the animations' pause apart, which tests may skip.
constexpr unsigned kGroupPauseMs = 50;
// Taken off the window height for both the scroll box and the memo column, so their lower edges
// move together; the scroll box gets 683 - 84 = 599.
constexpr int kSecondScrollBoxBelow = 84;
const char* const kSecondFileFilter = "Settings|*.cfg";
// A name typed without extension is saved as a settings file, which the open
// dialog's filter lists.
const char* const kSecondFileExt = "cfg";

}  // namespace

const TClassInfo& TForm6::StaticClass() {
    static const TClassInfo info = TPublished<TForm6>("TForm6", TForm::StaticClass()).Build();
    return info;
}

// The no-op deleter makes view_ a lifetime token, not an owner: the worker can hold a weak pointer
// to the window, and dropping the last reference never deletes it. The sheet is created before the
// body runs because MakeLayout needs it.
TForm6::TForm6(TComponent* owner)
    : TForm(owner), sheet_(std::make_unique<TSettingsSheet>(this)), view_(static_cast<TStage2View*>(this), [](TStage2View*) {}) {
    SetName("Form6");
    SetCaption(kSecondStageCaption);
    SetPosition(TPosition::poScreenCenter);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetBorderIcons({TBorderIcon::biSystemMenu, TBorderIcon::biMinimize});
    SetBounds(Left(), Top(), kSecondStageWidth, kSecondStageHeight);
    MakeMenu();
    MakeLayout();
    OnShow = [this](TObject*) { FormShow(); };
    OnMouseWheel = [this](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        FormMouseWheel(delta);
        handled = true;
    };
}

// Expires the worker's weak pointer before any member or base is destroyed, so a log line that
// arrives later finds no view and is dropped.
TForm6::~TForm6() { view_.reset(); }

void TForm6::MakeMenu() {
    MainMenu1 = new TMainMenu(this);
    TMainMenu& menu = *MainMenu1;
    TMenuItem* file = AddMenuItem(menu, nullptr, "   Файл   ");
    N2 = AddMenuItem(menu, file, "Создать", [this](TObject* s) { N2Click(s); });
    N3 = AddMenuItem(menu, file, "Открыть", [this](TObject* s) { N3Click(s); });
    N7 = AddMenuItem(menu, file, "Сохранить", [this](TObject* s) { N7Click(s); });
    N8 = AddMenuItem(menu, file, "Сохранить как", [this](TObject* s) { N8Click(s); });
    N13 = AddMenuItem(menu, file, "Закрыть файл", [this](TObject* s) { N13Click(s); });
    N11 = AddMenuItem(menu, file, "Выход", [this](TObject*) { Close(); });
    // The two hidden items share the handlers of "Сохранить как" and "Открыть", so a change to
    // those handlers reaches them too.
    SaveToFileItem = AddMenuItem(menu, file, "Сохранить настройки в файл", [this](TObject* s) { N8Click(s); });
    LoadFromFileItem = AddMenuItem(menu, file, "Загрузить настройки с файла", [this](TObject* s) { N3Click(s); });
    SaveToFileItem->SetVisible(false);
    LoadFromFileItem->SetVisible(false);
    TMenuItem* device = AddMenuItem(menu, nullptr, "   Устройство   ");
    btnReadSettings = AddMenuItem(menu, device, "Прочитать параметры", [this](TObject* s) { btnReadSettingsClick(s); });
    btnWriteSettings = AddMenuItem(menu, device, "Записать параметры", [this](TObject* s) { btnWriteSettingsClick(s); });
    SetMenu(MainMenu1);
}

void TForm6::MakeLayout() {
    ScrollBox1 = new TScrollBox(this);
    ScrollBox1->SetName("ScrollBox1");
    ScrollBox1->SetParent(this);
    ScrollBox1->SetBounds(4, 4, kStageScrollBoxWidth, kSecondStageHeight - kSecondScrollBoxBelow);

    static const char* const kGroupNames[kSecondStageGroupCount] = {"grpLaunch",  "grpBurnout",      "grpApogee",
                                                                    "grpDescent", "grpLandingBaro", "grpLandingTilt"};
    // The slot number from the layout table indexes kGroupNames, so a slot must stay below
    // kSecondStageGroupCount and the names must keep the slot order.
    const std::vector<TSkPanel*> groups = sheet_->AddGroups(SecondStageGroups(), [this](int slot, int top) {
        auto* group = new TSkPanel(this);
        group->SetName(kGroupNames[slot]);
        group->SetParent(ScrollBox1);
        group->SetCaption("");
        group->SetBounds(0, top, kSheetPanelWidth, 0);
        return group;
    });
    // at() throws if the sheet returned fewer panels than there are slots, instead of leaving a
    // bad pointer in Groups.
    for (std::size_t slot = 0; slot < Groups.size(); ++slot) Groups[slot] = groups.at(slot);
    // Has to follow AddGroups, which creates the controls that FindComponent looks for.
    for (const char* name : SecondStageDisabledAtStart()) sheet_->SetRowEnabled(static_cast<TControl*>(FindComponent(name)), false);
    CheckBox("CheckBox1")->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    for (const char* name : {"skCheckBox8", "skCheckBox9", "skCheckBox10"})
        CheckBox(name)->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    CheckBox("CheckBox3")->OnClick = [this](TObject* s) { CheckBox3Click(s); };
    CheckBox("skCheckBox3")->OnClick = [this](TObject* s) { CheckBox3Click(s); };
    CheckBox("CheckBox2")->OnClick = [this](TObject* s) { CheckBox2Click(s); };
    // CheckBox1 starts off, so its two rows must be disabled by hand here. CheckBox2 and CheckBox3
    // start on and need no such call; if their start value in the layout changes to 0, add one for
    // each.
    CheckBox1Click(nullptr);

    const TStageStartPanel start = AddStageStartPanel(*this, ScrollBox1, kSecondStageHeight,
                                                      [this](TObject* s) { btnCreateClick(s); },
                                                      [this](TObject* s) { N3Click(s); });
    Panel3 = start.Panel, btnCreate = start.Create, btnOpen = start.Open;

    const TStageSideColumn side = AddStageSideColumn(*this, kSecondStageHeight - kStageMemoTop - kSecondScrollBoxBelow);
    Button1 = side.Close, Memo1 = side.Memo;
    StatusBar1 = AddStageStatusBar(*this);
    ColorDialog1 = AddStageColorDialog(*this);

    OpenDialog1 = new TSkOpenDialog(this);
    OpenDialog1->Filter = kSecondFileFilter;
    SaveDialog1 = new TSkSaveDialog(this);
    SaveDialog1->Filter = kSecondFileFilter;
    SaveDialog1->SetDefaultExt(kSecondFileExt);
    SaveDialog1->FileName = "Settings";
}

// Null when the name is unknown or belongs to a control of another class. The same holds for the
// two lookups below, and the handlers dereference switches directly, so their names must exist in
// the layout.
TSkDecimalSpinEdit* TForm6::SpinEdit(const char* name) const { return dynamic_cast<TSkDecimalSpinEdit*>(FindComponent(name)); }

TSkCheckBox* TForm6::CheckBox(const char* name) const { return dynamic_cast<TSkCheckBox*>(FindComponent(name)); }

TSkComboBox* TForm6::ComboBox(const char* name) const { return dynamic_cast<TSkComboBox*>(FindComponent(name)); }

// The leading :: is needed because the member of the same name hides the free function.
void TForm6::AddLogLine(const std::string& line) { ::AddLogLine(*Memo1, line); }

// The worker receives only a weak pointer. While an earlier job is still running StartStage2Job
// refuses, and the click has no effect.
void TForm6::btnReadSettingsClick(TObject*) { StartStage2Job(s2Read, view_); }

void TForm6::btnWriteSettingsClick(TObject*) {
    // Where the window's values stand in block 9 is not known, and a block
    // the window did not fill must never reach the controller.
    Application->MessageBox(kStage2WriteUnavailableText, "Внимание!", MB_OK | MB_ICONWARNING);
}

// Ignores its sender and reads the switch afresh, so it can serve several switches and be called
// with nullptr to bring the rows into line.
void TForm6::CheckBox1Click(TObject*) {
    const bool on = CheckBox("CheckBox1")->Checked();
    for (const char* name : {"skDecimalSpinEdit5", "skDecimalSpinEdit6"}) sheet_->SetRowEnabled(SpinEdit(name), on);
}

void TForm6::CheckBox2Click(TObject*) { sheet_->SetRowEnabled(SpinEdit("skDecimalSpinEdit2"), CheckBox("CheckBox2")->Checked()); }

void TForm6::CheckBox3Click(TObject*) {
    const bool on = CheckBox("CheckBox3")->Checked();
    for (const char* name : {"skDecimalSpinEdit3", "skDecimalSpinEdit4"}) sheet_->SetRowEnabled(SpinEdit(name), on);
}

// Does the same as HideStage2Groups but without pauses or message processing, so the window opens
// straight on the start panel.
void TForm6::FormShow() {
    for (auto group = Groups.rbegin(); group != Groups.rend(); ++group) (*group)->SetVisible(false);
    Panel3->SetVisible(true);
}

void TForm6::ShowStage2Groups() {
    for (TSkPanel* group : Groups) {
        group->SetVisible(true);
        // Lets the panel paint before the pause. It also dispatches waiting input, so another
        // handler may run between two panels. The last panel has no pause after it: six panels
        // take 5 x 50 = 250 ms.
        Application->ProcessMessages();
        if (group != Groups.back()) AnimationPause(kGroupPauseMs);
    }
}

void TForm6::HideStage2Groups() {
    for (auto group = Groups.rbegin(); group != Groups.rend(); ++group) {
        (*group)->SetVisible(false);
        Application->ProcessMessages();
        AnimationPause(kGroupPauseMs);
    }
    Panel3->SetVisible(true);
}

void TForm6::btnCreateClick(TObject* Sender) {
    // N2Click does not touch the start panel, so it is hidden here first.
    Panel3->SetVisible(false);
    N2Click(Sender);
}

void TForm6::N2Click(TObject*) {
    // A new file: "Сохранить" asks for its name.
    Stage2FileName.clear();
    // Lets the window repaint before the modal warning holds up this handler.
    Application->ProcessMessages();
    WarningForm().ShowModal();
    ShowStage2Groups();
}

void TForm6::N13Click(TObject*) { HideStage2Groups(); }

void TForm6::FormMouseWheel(int delta) {
    ScrollByWheel(*ScrollBox1, delta);
}

TSettingsValues TForm6::Settings() const { return ReadControlValues(*this, SecondStageFileKeys()); }

void TForm6::LoadSettings(const TSettingsValues& values) {
    LoadControlValues(*this, values);
    // Each switch now has its loaded state, and these calls carry it over to edits 5 and 6, 2, and
    // 3 and 4. Rows disabled from the start are not among them.
    CheckBox1Click(nullptr);
    CheckBox2Click(nullptr);
    CheckBox3Click(nullptr);
}

void TForm6::N3Click(TObject*) {
    if (!OpenDialog1->Execute()) return;
    const std::string path = OpenDialog1->FileName;
    const TSettingsFileRead read = ReadSecondStageSettingsFile(path);
    // Nothing has been changed up to here, so after a failed read the previous file name, caption
    // and values all stand.
    if (!read.Ok()) {
        Application->MessageBox(read.Error, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    Stage2FileName = path;
    SetCaption(std::string(kSecondStageCaption) + " (Файл: " + SettingsFileShownName(path) + ")");
    LoadSettings(read.Values);
    Panel3->SetVisible(false);
    ShowStage2Groups();
    // Comes last, so the loaded values are already on screen when the warnings appear.
    ShowSettingsReadWarnings(read.Warnings, TSettingsCheckBefore::FileSave);
}

// Name and caption change only after the write succeeded, so a failed "save as" leaves the earlier
// file as the target of the next save. Only EIniFileException is turned into a message and false;
// other exceptions pass on to the caller.
bool TForm6::WriteFile(const std::string& path) {
    try {
        WriteSecondStageSettingsFile(path, Settings());
    } catch (const EIniFileException&) {
        ShowSettingsWriteFailure(path);
        return false;
    }
    Stage2FileName = path;
    SetCaption(std::string(kSecondStageCaption) + " (Файл: " + SettingsFileShownName(path) + ")");
    return true;
}

bool TForm6::N7Click(TObject* Sender) {
    if (!Stage2FileName.empty()) return WriteFile(Stage2FileName);
    return N8Click(Sender);
}

bool TForm6::N8Click(TObject*) {
    const std::string path = ChooseSettingsSaveName(*SaveDialog1);
    // An empty path means no name was chosen; the result is then false and nothing is written.
    return !path.empty() && WriteFile(path);
}
