#include "settings/printout/SettingsPrintForm.h"

#include "report/objects/MemoView.h"
#include "report/objects/Report.h"
#include "report/objects/ShapeView.h"
#include "report/text/Utf16Text.h"
#include "settings/printout/SettingsSheetRows.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "skin/controls/labels/SkLabel.h"
#include "ui/controls/Label.h"

namespace {

// Room between a value and its unit, in pixels.
constexpr int kUnitGap = 4;
constexpr TColor kOnColor = clBlack;
// The system's scroll-bar colour: a light grey on paper.
constexpr TColor kOffColor = clScrollBar;

}  // namespace

void TForm15::FillSettingsReport(const TForm14& window) {
    // A template lacking an object is refused when loaded, so every name is found.
    const auto object = [this](const char* name) { return rpReport1->FindObject(name); };
    const auto colour = [&](const std::vector<const char*>& names, bool on) {
        for (const char* name : names) object(name)->Font()->SetColor(on ? kOnColor : kOffColor);
    };

    for (const TSheetValueRow& row : SheetValueRows()) {
        const std::string text = window.SpinEdit(row.Edit)->Text();
        auto* value = static_cast<TrpMemoView*>(object(row.Value));
        value->Memo()->SetText(Utf8ToUtf16(text));
        Label1->SetCaption(text);
        object(row.Unit)->SetLeft(value->Left() + Label1->Width() + kUnitGap);
    }
    for (const TSheetOption& option : SheetOptions()) {
        const bool on = window.CheckBox(option.Box)->Checked();
        object(option.Mark)->SetVisible(on);
        colour(option.Follow, on);
        if (option.Also) colour(option.FollowBoth, on && window.CheckBox(option.Also)->Checked());
        if (!on) colour(option.GreyWhenOff, false);
    }
}
