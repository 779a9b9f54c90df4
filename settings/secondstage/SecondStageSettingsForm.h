#pragma once
// The second-stage controller's settings window: six groups of values the
// user lays out, a start panel, and a device menu that sends the read
// request of block 9 on a worker (Stage2Thread.h), logging the answers. The
// values do not travel to the device: the write command says so and sends
// nothing. The file menu and the start panel keep them in settings files of
// the second stage's own variant.

#include "settings/files/SettingsFileFormat.h"
#include "settings/layout/SettingsSheet.h"
#include "settings/secondstage/SecondStageLayout.h"
#include "settings/secondstage/Stage2Thread.h"
#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/controls/spinedits/SkDecimalSpinEdit.h"
#include "ui/controls/ScrollBox.h"
#include "ui/forms/Form.h"

#include <array>
#include <memory>

class TColorDialog;
class TSkComboBox;
class TStatusBar;
class TMainMenu;
class TMenuItem;
class TSkOpenDialog;
class TSkSaveDialog;

inline constexpr const char* kStage2WriteUnavailableText =
    "Запись параметров в контроллер второй ступени недоступна.\rВ контроллер ничего не отправлено.";

class TForm6 : public TForm, public TStage2View {
    DECLARE_CLASS_INFO
public:
    explicit TForm6(TComponent* owner);
    ~TForm6() override;

    TScrollBox* ScrollBox1;
    // Launch detection, burnout, apogee, descent, landing by barometer, landing by tilt.
    std::array<TSkPanel*, kSecondStageGroupCount> Groups{};
    TSkPanel* Panel3;  // the start panel
    TSkButton* btnCreate;
    TSkButton* btnOpen;  // "Открыть файл настроек": as the menu's "Открыть"
    TSkButton* Button1;  // "Закрыть"
    TSkMemo* Memo1;
    TStatusBar* StatusBar1;      // without panels
    TColorDialog* ColorDialog1;  // nothing opens it
    TMainMenu* MainMenu1;
    TMenuItem *N2, *N3, *N7, *N8, *N13, *N11;  // "Создать", "Открыть", "Сохранить", "Сохранить как", "Закрыть файл", "Выход"
    TMenuItem *btnReadSettings, *btnWriteSettings;          // the device menu
    TMenuItem *SaveToFileItem, *LoadFromFileItem;           // hidden
    TSkOpenDialog* OpenDialog1;
    TSkSaveDialog* SaveDialog1;

    TSkDecimalSpinEdit* SpinEdit(const char* name) const;
    TSkCheckBox* CheckBox(const char* name) const;
    TSkComboBox* ComboBox(const char* name) const;

    // The full path of the file in use; empty when none.
    std::string Stage2FileName;
    // The window's values by control, and back; switches' handlers wait
    // until every value is in, then the controls follow their switches.
    TSettingsValues Settings() const;
    void LoadSettings(const TSettingsValues& values);
    // The file commands; each save is true only when the file was written.
    void N3Click(TObject* Sender);
    bool N7Click(TObject* Sender);
    bool N8Click(TObject* Sender);

    void btnReadSettingsClick(TObject* Sender);
    // Tells the user the write is not available; sends nothing.
    void btnWriteSettingsClick(TObject* Sender);
    void btnCreateClick(TObject* Sender);
    void N2Click(TObject* Sender);
    void N13Click(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void CheckBox2Click(TObject* Sender);
    void CheckBox3Click(TObject* Sender);
    void ShowStage2Groups();
    void HideStage2Groups();

    // TStage2View
    void AddLogLine(const std::string& line) override;

private:
    void MakeMenu();
    void MakeLayout();
    void FormShow();
    void FormMouseWheel(int delta);
    bool WriteFile(const std::string& path);

    std::unique_ptr<TSettingsSheet> sheet_;
    // Held only by the window; the worker holds it weakly.
    std::shared_ptr<TStage2View> view_;
};

extern TForm6* Form6;
