#pragma once
// The page settings dialog: paper from the printer's list or a size of
// one's own, orientation, margins, and whether the settings go to this
// page or to all. Sizes show in centimetres or inches, as the report's
// settings store says.

#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Image.h"
#include "ui/controls/Label.h"
#include "ui/controls/Panels.h"
#include "ui/forms/Form.h"

#include <map>
#include <string>

class TrpPrinters;
class TrpReport;
class TrpReportPage;

class TrpPageSettingsForm : public TForm {
    DECLARE_CLASS_INFO
public:
    static constexpr int UnitsCentimetres = 0;
    static constexpr int UnitsInches = 1;

    explicit TrpPageSettingsForm(TComponent* owner);
    TrpPageSettingsForm(TComponent* owner, TrpPrinters& printers);

    TButton* OKB;
    TButton* CancelB;
    TGroupBox* SizeL;
    TLabel *WidthL, *HeightL, *UnitL1, *UnitL2;
    TEdit *WidthE, *HeightE;
    TComboBox* SizeCB;
    TGroupBox* OrientationL;
    TImage *PortraitImg, *LandscapeImg;
    TRadioButton *PortraitRB, *LandscapeRB;
    TGroupBox* MarginsL;
    TLabel *LeftL, *TopL, *RightL, *BottomL;
    TLabel *UnitL3, *UnitL4, *UnitL5, *UnitL6;
    TEdit *MarginLeftE, *MarginTopE, *MarginRightE, *MarginBottomE;
    TGroupBox* OtherL;
    TRadioButton *ApplyToCurRB, *ApplyToAllRB;

    TrpReportPage* Page = nullptr;
    TrpReport* Report = nullptr;
    int Units() const { return units_; }

    // Shown modally; on OK the page holds the settings.
    bool Execute();

    // Millimetres as shown in the unit, and back (0 for an unknown unit).
    static double ToDisplay(double mm, int units);
    static double FromDisplay(double value, int units);
    // A whole number as such, else two decimals.
    static std::string DisplayText(double value);

    void FormShow(TObject* Sender);
    void FormHide();
    void OrientationClick(TObject* Sender);
    void SizeCBClick(TObject* Sender);
    void OKBClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, platform::WORD& Key, TShiftState Shift);

private:
    void Build();
    void ShowPaperSize();
    double Entered(TEdit* edit) const;
    void Show(TEdit* edit, double mm);

    TrpPrinters& printers_;
    int units_ = UnitsCentimetres;
    bool updating_ = false;
    // What each edit was last given, in millimetres and as shown: an edit
    // left as shown keeps its exact value, not the rounded text's.
    std::map<const TEdit*, std::pair<std::string, double>> shown_;
};
