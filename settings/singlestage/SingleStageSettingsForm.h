#pragma once
// The single-stage controller's settings window: the spin edits and option
// check boxes of both settings blocks in four panels of a scroll box, the
// defaults boxes of each group, the rules between parameters and the full
// check, the log, the balloons, the device buttons that read and write the
// blocks, and the settings-file commands with the close question.

#include "settings/files/EasySettingsFile.h"
#include "settings/ranges/SettingsBalloons.h"
#include "settings/rules/EasyRules.h"
#include "settings/singlestage/EasyBlocks.h"
#include "settings/singlestage/EasyThread.h"
#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/controls/scrollbox/SkScrollBox.h"
#include "skin/controls/spinedits/SkDecimalSpinEdit.h"
#include "ui/controls/Label.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TMainMenu;
class TMenuItem;
class TSkOpenDialog;
class TSkSaveDialog;
class TSkAlphaHints;
class TTimer;

class TForm14 : public TForm, public TEasySettingsView {
    DECLARE_CLASS_INFO
public:
    explicit TForm14(TComponent* owner);
    ~TForm14() override;

    TSkScrollBox* ScrollBox1;
    TSkPanel *pnlBlock1, *pnlBlock2, *pnlBlock3, *pnlBlock4;
    TSkPanel* Panel3;  // the start panel
    TSkButton* btnCreate;
    TSkButton* btnOpen;
    TSkGroupBox* GroupBox9;  // " Подключение по USB "
    TSkButton* btnWriteSett;
    TSkButton* btnReadSett;
    TSkButton* Button4;  // "Настройки по умолчанию"
    TSkButton* Button6;  // "Закрыть"
    TSkButton* Button1;  // "Контроль ошибок"
    TSkMemo* Memo1;
    TMainMenu* MainMenu1;
    TMenuItem *N1, *N12, *N17, *N18, *N19, *N21, *N11;  // file menu: create, open, save, save as, close file, exit
    TMenuItem *N2, *N3;                                 // hidden: the older file pair
    TMenuItem *N6, *N7, *N8;                            // hidden device menu: read, write
    TMenuItem* N5;                                      // "Печать  "
    TSkOpenDialog* OpenDialog1;
    TSkSaveDialog* SaveDialog1;
    // 200 ms, disabled; nothing enables it.
    TTimer* Timer2;

    TSkAlphaHints* skAlphaHints1() const { return balloons_->Hints(); }
    TTimer* Timer1() const { return balloons_->Timer(); }
    TSettingsBalloons& Balloons() const { return *balloons_; }

    // A control of the window by its name: the block fields' edits and
    // check boxes, and the defaults boxes.
    TSkDecimalSpinEdit* SpinEdit(const char* name) const;
    TSkCheckBox* CheckBox(const char* name) const;
    std::vector<TSkDecimalSpinEdit*> SpinEdits() const;

    // The window differs from its file.
    bool SettingsModified = false;
    // The full path of the file in use; empty when none.
    std::string EasySettingsFileName;

    void EnableDeviceSettingsButtons();
    void DisableDeviceSettingsButtons();
    void btnReadSettClick(TObject* Sender);
    void btnWriteSettClick(TObject* Sender);

    void SpinEditUp(TObject* Sender);
    void SpinEditDown(TObject* Sender);
    void SpinEditKeyUp(TObject* Sender, platform::WORD& Key, TShiftState Shift);
    void skAlphaHints1ShowHint(std::string& HintStr, bool& CanShow, THintInfo& HintInfo);
    // Controls whose option box is off are disabled.
    void ApplyEnablingRules();
    // A click into edit 11 logs where the edit stands on the screen.
    void skDecimalSpinEdit11Click(TObject* Sender);
    void OptionClick(TSkCheckBox* box);
    void DefaultsBoxClick(TSkCheckBox* box);
    void CheckParameterDependencies();
    void Button1Click(TObject* Sender);  // the full check
    void LoadDefaultSettings();
    void ClearRangeMarks();
    void ShowSettingsPanels();
    void HideSettingsPanels(bool paced);

    // The window's values by control, and back; loading holds every handler
    // back until all values are in, then applies the enabling rules, so no
    // handler changes a value just loaded; each edit's range mark then
    // follows its value.
    TEasySettings Settings() const;
    void LoadSettings(const TEasySettings& values);
    TEasyBlockValues BlockValues(std::uint8_t block) const;
    void LoadBlockValues(std::uint8_t block, const TEasyBlockValues& values);

    // The file commands. Each save is true only when the file was written;
    // a new name is taken only then.
    void btnCreateClick(TObject* Sender);
    void btnOpenClick(TObject* Sender);
    void N17Click(TObject* Sender);
    bool N18Click(TObject* Sender);
    bool N19Click(TObject* Sender);
    void N21Click(TObject* Sender);
    void NewEasySettingsFile();
    // The defaults as a new, unnamed file, without asking.
    void StartNewSettingsFile();
    bool OpenEasySettingsFile();
    // The settings sheet filled from the window, previewed in the printout
    // window shown modally.
    void N5Click(TObject* Sender);
    // "hh:mm:ss: " and the text.
    void LogWithTime(const std::string& text);

    // Called by no event of the window (see their file's head comment).
    void N2Click(TObject* Sender);
    void N3Click(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    // Out of the edit's own MinValue-MaxValue: set to the nearer limit, with
    // the error balloon 50 pixels left of and 20 below its corner.
    void ValueControl(TSkDecimalSpinEdit* edit);
    // Edits 19 and 20 red and bold when too close to the brake parachute and
    // the igniters, black otherwise.
    void UpdateVosplamValue();
    // Asks whether to go on when neither parachute is on; the answer changes nothing.
    void ControlParashute();
    // The create steps without the question and the warning dialog.
    void N16Click(TObject* Sender);
    void skAlphaHints2ShowHint(std::string& HintStr, bool& CanShow, THintInfo& HintInfo);
    void CheckBox4Click(TObject* Sender);
    void Button2Click(TObject* Sender);

    // TEasySettingsView
    void AddLogLine(const std::string& line) override;
    TEasyEncoding EncodeBlock(std::uint8_t block) override;
    void DecodeBlock(std::uint8_t block, const std::vector<std::uint8_t>& bytes) override;
    void ShowStatusBalloon(bool ok, const std::string& text) override;

private:
    void MakeLayout();
    void MakeMenu();
    void MakeGroups();
    void MakeSideControls();
    TSkButton* AddButton(TWinControl* parent, int left, int top, int width, const std::string& caption,
                         TNotifyEvent onClick);
    void FormShow();
    void FormCloseQuery(bool& canClose);
    void FormResize();
    bool FormMouseWheel(int delta);
    TEasyRuleEdit RuleEditOf(const TSkDecimalSpinEdit* edit) const;
    TEasyRuleState RuleState() const;
    void ApplyMark(TSkDecimalSpinEdit* edit, TEasyMark mark);
    // The control enabled or disabled with the labels of its row and its notes.
    void EnableRow(const char* control, bool enabled);
    // Writes the file; false after telling the user why it failed.
    bool WriteFile(const std::string& path);
    void ShowFileCaption(const std::string& name);

    // The program's balloons; the window's own when it comes first.
    TSettingsBalloons* balloons_;
    // The edits the rules name, found once: hover hints tell them apart by
    // the control itself, never by a name another window might share.
    TSkDecimalSpinEdit *t5_, *t14_, *t22_, *e15_, *e16_, *e17_, *e18_, *e19_;
    // Held only by the window; the worker holds it weakly.
    std::shared_ptr<TEasySettingsView> view_;
    // The labels of a control's row (caption, unit, sign) and the notes below it.
    std::map<const TComponent*, std::vector<TControl*>> followers_;
};

extern TForm14* Form14;
