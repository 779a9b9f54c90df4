#pragma once
// The first-stage controller's settings window: settings files only, no
// device exchange. A start panel offers a new file or an open one; then four
// panels of spin edits and switches with the range scheme, the "По
// умолчанию" switches that set and lock their groups, and the cross-check
// of the imitation timers. The file commands and the close question are in
// FirstStageSettingsFormFiles.cpp.

#include "settings/files/SettingsFileFormat.h"
#include "settings/layout/SettingsSheet.h"
#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/controls/scrollbox/SkScrollBox.h"
#include "skin/controls/spinedits/SkDecimalSpinEdit.h"
#include "ui/controls/StatusBar.h"
#include "ui/forms/Form.h"

#include <memory>
#include <string>
#include <vector>

class TColorDialog;
class TMainMenu;
class TMenuItem;
class TSkOpenDialog;
class TSkSaveDialog;

class TForm18 : public TForm {
    DECLARE_CLASS_INFO
public:
    explicit TForm18(TComponent* owner);
    ~TForm18() override;

    TSkScrollBox* ScrollBox1;
    TSkPanel *pnlBlock1, *pnlBlock2, *pnlBlock3, *pnlBlock4;
    TSkPanel* Panel3;  // the start panel
    TSkButton* btnCreate;
    TSkButton* btnOpen;
    TSkGroupBox* GroupBox9;  // " Подключение по USB ", without action
    TSkButton* Button6;      // "Закрыть"
    TSkMemo* Memo1;
    TStatusBar* StatusBar1;      // without panels
    TColorDialog* ColorDialog1;  // nothing opens it
    TMainMenu* MainMenu1;
    // File menu: create, open, save, save as, close file, exit; then four hidden items without a command.
    TMenuItem *N1, *N2, *N3, *N7, *N8, *N13, *N11;
    TSkOpenDialog* OpenDialog1;
    TSkSaveDialog* SaveDialog1;

    TSkDecimalSpinEdit* SpinEdit(const char* name) const;
    TSkCheckBox* CheckBox(const char* name) const;
    std::vector<TSkDecimalSpinEdit*> SpinEdits() const;

    bool FirstStageModified = false;
    // The full path of the file in use; empty when none.
    std::string FirstStageFileName;

    void SpinEditUp(TObject* Sender);
    void SpinEditDown(TObject* Sender);
    void SpinEditKeyUp(TObject* Sender, platform::WORD& Key, TShiftState Shift);
    void SwitchClick(TSkCheckBox* box);
    void DefaultsClick(TSkCheckBox* box);
    // Controls follow the switches that govern them.
    void ApplyEnablingRules();
    void CheckFirstStageTimers();
    // The timer check for a change of its three timers; no edit calls them.
    void skDecimalSpinEdit18Change(TObject* Sender);
    void skDecimalSpinEdit19Change(TObject* Sender);
    void skDecimalSpinEdit22Change(TObject* Sender);

    // The window's values by control, and back; loading holds every handler
    // back until all values are in, so no "По умолчанию" switch puts its
    // group's defaults over the values just loaded; the switches then lock
    // their groups, the controls follow their switches and each edit's range
    // mark follows its value.
    TSettingsValues Settings() const;
    void LoadSettings(const TSettingsValues& values);

    // Asks before changed settings are dropped, then starts a new unnamed
    // file from the window's start values.
    void btnCreateClick(TObject* Sender);
    void LoadStartValues();
    void btnOpenClick(TObject* Sender);
    bool OpenFirstStageFile();
    void N3Click(TObject* Sender);
    // Each save is true only when the file was written; a new name is taken only then.
    bool N7Click(TObject* Sender);
    bool N8Click(TObject* Sender);
    void N13Click(TObject* Sender);
    void ShowFirstStageSettings();
    void HideFirstStageSettings();

private:
    void MakeMenu();
    void MakeLayout();
    void MakeSideControls();
    void FormShow();
    void FormCloseQuery(bool& canClose);
    void FormResize();
    void FormMouseWheel(int delta);
    void MarkTimer(TSkDecimalSpinEdit* edit, bool marked);
    void SetLocks(const char* defaultsSwitch, bool locked);
    bool WriteFile(const std::string& path);

    std::unique_ptr<TSettingsSheet> sheet_;
};

extern TForm18* Form18;
