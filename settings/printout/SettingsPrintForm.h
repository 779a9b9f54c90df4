#pragma once
// The settings printout window: the single-stage settings sheet, a report
// template read from the program's resources when the window is made, filled
// from the single-stage window, shown in the embedded preview and printed on
// request.

#include "ui/forms/Form.h"

#include <string>
#include <string_view>

class TSkButton;
class TForm14;
class TSkLabel;
class TStream;
class TTimer;
class TrpPreview;
class TrpReport;

class TForm15 : public TForm {
    DECLARE_CLASS_INFO
public:
    static constexpr std::string_view kTemplateResource = "SettingsPrintout";

    explicit TForm15(TComponent* owner);

    TrpPreview* rpPreview1;
    TSkButton* Button1;  // "Печать"
    TrpReport* rpReport1;
    // Never shown: measures a value's text so its unit can follow it.
    TSkLabel* Label1;

    // Reads the template; false, with the reason kept for the user, when
    // it is missing, damaged or lacks an object the sheet fills.
    bool LoadTemplate(std::string_view resourceName);
    bool LoadTemplate(TStream& stream);
    bool TemplateLoaded() const { return templateError_.empty(); }
    // False after telling the user why there is nothing to print.
    bool CheckTemplate() const;

    // Copies the window's values as shown, greys the rows of options that
    // are off and hides their check marks, and moves each unit next to its
    // value.
    void FillSettingsReport(const TForm14& window);
    // Prepares the filled sheet again and prints it through the print
    // dialog. A click taken while the report is busy (the message loop runs
    // inside its preparation and its print) waits until it is free.
    void Button1Click(TObject* Sender);

private:
    void FormResize();
    std::string templateError_;
    // Armed by a click that waits; the click goes with the window closed.
    TTimer* printWait_;
};

extern TForm15* Form15;

// The printout window, made by the application on first use and kept until
// the program ends: with its report engine it is the costliest window to
// make, and nothing shows it before the first print command.
TForm15& SettingsPrintForm();
