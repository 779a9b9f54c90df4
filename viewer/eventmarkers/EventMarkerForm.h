#pragma once
// The event-marker window "Настройка вертикальных маркеров": the 21 marker
// kinds, each a check box MarkerText<n> with a colour panel ColorPanel<n>,
// laid out in the scroll box like the controller's settings sheet beside
// the values of the log's header page that concern them. What it shows is
// held by the program's event-marker kinds, which outlive it: the window is
// made when first shown.

#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/panels/SkPanel.h"
#include "ui/controls/ScrollBox.h"
#include "skin/controls/dialogs/SkColorDialog.h"
#include "ui/forms/Form.h"
#include "ui/forms/Timer.h"
#include "viewer/eventmarkers/EventMarkerKinds.h"
#include "viewer/eventmarkers/MarkerKinds.h"
#include "viewer/eventmarkers/SettingsSheetLayout.h"

#include <array>
#include <map>
#include <string>

class TForm4 : public TForm, public EventMarkerKindsView {
    DECLARE_CLASS_INFO
public:
    // Shows the program's event-marker kinds (made when there are none).
    explicit TForm4(TComponent* owner);
    ~TForm4() override;

    TEventMarkerKinds& Kinds() const { return *kinds_; }

    TScrollBox* ScrollBox1;
    TSkButton* Button1;  // "Выйти"
    TSkButton* Button2;  // "Применить"
    TSkButton* Button3;  // "Очистить"
    TSkColorDialog* skColorDialog1;
    TSkMemo* Memo1;
    // Tells once a show that no log is loaded yet.
    TTimer* Timer1;
    // By control number 1 to 21.
    TSkCheckBox* MarkerText(int number) const { return markerTexts_.at(static_cast<std::size_t>(number - 1)); }
    TSkPanel* ColorPanel(int number) const { return colorPanels_.at(static_cast<std::size_t>(number - 1)); }
    // The value label Label<number> (6 to 42, where the sheet has one).
    TSkLabel* ValueLabel(int number) const { return Row(number).Value; }
    const SheetRow& Row(int labelNumber) const { return rows_.at(labelNumber); }
    // The caption standing for the switch of a header flag, by page byte.
    TSkLabel* SwitchCaption(std::size_t pageByte) const { return switchCaptions_.at(pageByte); }

    // By event code 1 to 21: the kind's controls.
    struct MarkerKind {
        TSkPanel* ColorPanel;
        TSkCheckBox* CheckBox;
    };
    std::array<MarkerKind, kMarkerKindCount> MarkerKindTable{};
    const MarkerKind& KindOfCode(int code) const { return MarkerKindTable.at(static_cast<std::size_t>(code - 1)); }

    void ShowKind(int code) override;
    void ShowSheetValues() override;
    void WarnKindRefused(int code) override;

    void ControlChecked(TObject* Sender);
    void ColorPanelClick(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);
    void Timer1Timer(TObject* Sender);
    // "Выйти": asks whether to apply what changed, then closes.
    void Button1Click(TObject* Sender);
    // "Применить": the chosen kinds onto the chart and into settings.ini.
    void Button2Click(TObject* Sender);
    // "Очистить": after a question, no kind chosen and no event marker drawn.
    void Button3Click(TObject* Sender);

protected:
    void CreateParams(TCreateParams& params) override;

private:
    void BuildSettingsSheet();
    void AddKinds(SettingsSheetLayout& sheet, std::initializer_list<int> codes);
    void AddRows(SettingsSheetLayout& sheet, std::initializer_list<int> labelNumbers);
    void BuildMarkerKindTable();
    void BuildButtons();
    void LayOut();
    void ApplyKinds();
    int CodeOf(const TObject* control) const;

    TEventMarkerKinds* kinds_;

    std::array<TSkCheckBox*, kMarkerKindCount> markerTexts_{};
    std::array<TSkPanel*, kMarkerKindCount> colorPanels_{};
    std::map<int, SheetRow> rows_;
    std::map<std::size_t, TSkLabel*> switchCaptions_;
};

// The one event-marker window, made when first shown.
extern TForm4* Form4;
