/*
 * Turns rows of data into the controls of a settings window. AddGroups walks the groups, has the
 * callback make a panel for each new slot and passes every group to AddGroup, which stacks its
 * rows downwards. Heights are settled from the inside out: the group box first, then its outer
 * box, then the panel. AddGroup also records the labels of edits and key lists in labels_, which
 * SetRowEnabled reads through RowLabels. FindSheetRow and SheetRowCaption work on the data alone
 * and need no controls.
 */
#include "settings/layout/SettingsSheet.h"

#include "common/TextFormatting.h"
#include "settings/files/SettingsFileChecks.h"
#include "settings/singlestage/EasyFormLayout.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/combos/SkComboBox.h"
#include "skin/controls/labels/SkLabel.h"

#include <stdexcept>

namespace {

constexpr int kNoteHeight = 16;
// Room between a caption's end and its edit.
constexpr int kCaptionGap = 6;
// The size comes from kSheetLastOutputKey, so the two change together: a larger constant without a
// new text here would leave a null pointer for the loop that fills the key list.
const char* const kOutputKeys[kSheetLastOutputKey + 1] = {"Защ. ключ 1", "Защ. ключ 2", "Защ. ключ 3"};

// The empty caption is the only sign of such an edit, and it is read through the pointer, so an
// edit's Caption must not be null.
bool StandsBesideSwitch(const TSheetRow& row) { return row.Kind == TSheetRowKind::Edit && !*row.Caption; }

// A height of 0 leaves no gap for a hidden switch, and lets an edit share the line that the switch
// before it has already paid for. A note counts as one line or two: with a line break it gets 16 *
// 2 = 32, however many breaks it holds.
int RowHeight(const TSheetRow& row) {
    if (row.Kind == TSheetRowKind::HiddenSwitch || StandsBesideSwitch(row)) return 0;
    if (row.Kind == TSheetRowKind::Note) return kNoteHeight * (1 + int(std::string(row.Caption).find('\n') != std::string::npos));
    return kEasyRowHeight;
}

}  // namespace

// The panel starts only as tall as its header. AddGroups reads that height to place the first
// group under the strip, then makes the panel taller.
TSkPanel* TSettingsSheet::AddPanel(TWinControl* parent, const std::string& name, int top, const std::string& caption,
                                   TColor color) {
    auto* panel = new TSkPanel(owner_);
    panel->SetName(name);
    panel->SetParent(parent);
    panel->SetCaption("");
    panel->SetBounds(0, top, kSheetPanelWidth, kEasyPanelHeader);
    AddCaptionStrip(owner_, panel, caption, color, kSheetPanelWidth)->Font()->SetStyle({TFontStyle::fsBold});
    return panel;
}

// The strip is returned so that the caller can style it further, as AddPanel does with the bold
// font.
TSkPanel* AddCaptionStrip(TComponent* owner, TWinControl* panel, const std::string& caption, TColor color, int width) {
    auto* strip = new TSkPanel(owner);
    strip->SetParent(panel);
    // The skin's panel section draws the frame; the colour and ink stay the strip's own.
    strip->SkinData()->SetCustomColor(true);
    strip->SkinData()->SetCustomFont(true);
    strip->SetCaption(caption);
    strip->SetColor(color);
    strip->SetBounds(0, 0, width, kEasyPanelHeader);
    return strip;
}

// The height given here is provisional; the real one is set once all rows are placed and y is
// known.
TSkGroupBox* TSettingsSheet::AddGroup(TWinControl* parent, int left, int top, int width, const TSheetGroup& group) {
    auto* box = new TSkGroupBox(owner_);
    box->SetParent(parent);
    box->SetCaption(group.Caption);
    box->SetBounds(left, top, width, kEasyGroupTop);
    const auto addLabel = [this, box](const std::string& text, int x, int y, int w, int h) {
        auto* label = new TSkLabel(owner_);
        label->SetParent(box);
        label->SetCaption(text);
        label->SetBounds(x, y, w, h);
        return label;
    };
    int y = kEasyGroupTop;
    const int captionLeft = kEasyGroupGap + kEasyRowIndent;
    const int editLeft = captionLeft + kEasyCaptionWidth;
    // A caption too long for its room wraps; its row grows by the lines
    // added, and the edit stands beside the caption's last line.
    const auto addCaption = [&](const TSheetRow& row, int& grown) {
        TLabel* caption = addLabel(row.Caption, captionLeft, y + 3, kEasyCaptionWidth, kEasyRowHeight - 4);
        // The label is first fitted to its text to measure it: its height is then that of the
        // unwrapped caption, and its width tells whether the caption fits. One that fits goes back
        // to the standard bounds.
        caption->AdjustBounds();
        const int oneLine = caption->Height();
        if (caption->Width() <= kEasyCaptionWidth - kCaptionGap) {
            caption->SetBounds(captionLeft, y + 3, kEasyCaptionWidth, kEasyRowHeight - 4);
            return caption;
        }
        // The width is fixed before wrapping is turned on, so the text breaks at the caption's
        // room. The height is read straight afterwards: 13 for one line and 26 once wrapped give
        // grown = 13.
        caption->SetWidth(kEasyCaptionWidth - kCaptionGap);
        caption->SetWordWrap(true);
        grown = caption->Height() - oneLine;
        return caption;
    };
    int rowTop = y;
    for (std::size_t index = 0; index < group.Rows.size(); ++index) {
        const TSheetRow& row = group.Rows[index];
        const bool besideSwitch = StandsBesideSwitch(row);
        // For an edit beside a switch, y has already moved past the switch's row, so rowTop keeps
        // the switch's top. A switch at 40 leaves rowTop at 40 for the edit after it.
        if (!besideSwitch) rowTop = y;
        int grown = 0;
        switch (row.Kind) {
            case TSheetRowKind::Edit: {
                TLabel* caption = besideSwitch ? nullptr : addCaption(row, grown);
                auto* edit = new TSkDecimalSpinEdit(owner_);
                edit->SetName(row.Name);
                edit->SetParent(box);
                edit->SetBounds(editLeft, rowTop + grown, kEasyEditWidth, kEasyRowHeight - 2);
                edit->SetDecimalPlaces(row.Decimals);
                edit->Increment = row.Step;
                edit->SetHint(row.Hint);
                edit->SetShowHint(true);
                edit->SetValue(row.Start);
                edit->SetColor(NormalEditColor);
                TLabel* unit = addLabel(row.Unit, editLeft + kEasyEditWidth + 6, rowTop + grown + 3, 40, kEasyRowHeight - 4);
                // The control's pointer is the key. An edit beside a switch has only its unit
                // here, and switches are not entered at all, so RowLabels gives an empty list for
                // them.
                labels_[edit] = caption ? std::vector<TControl*>{caption, unit} : std::vector<TControl*>{unit};
                break;
            }
            case TSheetRowKind::Switch:
            case TSheetRowKind::HiddenSwitch: {
                auto* option = new TSkCheckBox(owner_);
                option->SetName(row.Name);
                option->SetParent(box);
                option->SetCaption(row.Caption);
                // An edit beside it leaves it the caption's room.
                const bool editBeside = index + 1 < group.Rows.size() && StandsBesideSwitch(group.Rows[index + 1]);
                // Counted from kEasyGroupGap, the narrower width ends exactly kCaptionGap before
                // editLeft, so the switch does not cover the edit on its line.
                const int optionWidth = editBeside ? kEasyRowIndent + kEasyCaptionWidth - kCaptionGap
                                                   : kEasyCaptionWidth + kEasyEditWidth;
                option->SetBounds(kEasyGroupGap, y, optionWidth, kEasyRowHeight - 4);
                option->SetChecked(row.Start != 0);
                // A hidden switch is still a real control with a name and a checked state; it just
                // cannot be seen and takes no height.
                option->SetVisible(row.Kind == TSheetRowKind::Switch);
                break;
            }
            case TSheetRowKind::KeyList: {
                TLabel* caption = addCaption(row, grown);
                auto* keys = new TSkComboBox(owner_);
                keys->SetName(row.Name);
                keys->SetParent(box);
                keys->SetStyle(TComboBoxStyle::csDropDownList);
                keys->SetBounds(editLeft, y + grown, kEasyEditWidth + 46, kEasyRowHeight - 2);
                for (const char* key : kOutputKeys) keys->Items().Add(key);
                // A key list opens on its first key; the row's Start is not used for this kind.
                keys->SetItemIndex(0);
                labels_[keys] = {caption};
                break;
            }
            case TSheetRowKind::Note: {
                TLabel* note = addLabel(row.Caption, captionLeft, y + 2, width - 2 * kEasyRowIndent, RowHeight(row) - 2);
                // Notes may come without a name; one that has a name can be found by it like any
                // other control.
                if (*row.Name) note->SetName(row.Name);
                break;
            }
        }
        // The wrapped lines are added on top of the standard height, so the next row clears both a
        // tall caption and the edit beside its last line.
        y += RowHeight(row) + grown;
    }
    box->SetHeight(y + kEasyGroupGap);
    return box;
}

// The groups must come in slot order, starting at 0 with no slot left out: the last panel made is
// taken as the group's own, whatever its number says.
std::vector<TSkPanel*> TSettingsSheet::AddGroups(const std::vector<TSheetGroup>& groups,
                                                  const std::function<TSkPanel*(int slot, int top)>& makePanel) {
    constexpr int kGroupWidth = kSheetPanelWidth - 2 * kEasyGroupGap;
    std::vector<TSkPanel*> panels;
    int panelTop = 0;
    int groupTop = 0;
    TSkGroupBox* outer = nullptr;
    for (const TSheetGroup& group : groups) {
        if (group.Panel >= static_cast<int>(panels.size())) {
            // The previous panel's height is final by now, because all of its groups have been
            // placed. A panel at 0 that grew to 200 puts the next one at 200 + kEasyPanelGap.
            if (!panels.empty()) panelTop += panels.back()->Height() + kEasyPanelGap;
            panels.push_back(makePanel(group.Panel, panelTop));
            groupTop = panels.back()->Height() + kEasyGroupGap;
            outer = nullptr;
        }
        TSkPanel* panel = panels.back();
        // A group without an outer caption closes the open box, so a later group naming the same
        // caption starts a second box.
        if (!group.Outer) {
            outer = nullptr;
        } else if (!outer || outer->Caption() != group.Outer) {
            outer = new TSkGroupBox(owner_);
            outer->SetParent(panel);
            outer->SetCaption(group.Outer);
            outer->SetBounds(kEasyGroupGap, groupTop, kGroupWidth, kEasyGroupTop);
        }
        if (outer) {
            // The outer box's current height is where the next inner group goes: just below the
            // heading at first, later a gap below the group before it. The box then grows around
            // the new group, and groupTop moves below the box.
            const TSkGroupBox* box = AddGroup(outer, kEasyGroupGap, outer->Height(), kGroupWidth - 2 * kEasyGroupGap, group);
            outer->SetHeight(box->Top() + box->Height() + kEasyGroupGap);
            groupTop = outer->Top() + outer->Height() + kEasyGroupGap;
        } else {
            groupTop += AddGroup(panel, kEasyGroupGap, groupTop, kGroupWidth, group)->Height() + kEasyGroupGap;
        }
        // groupTop already includes the gap after the last group, which becomes the panel's bottom
        // margin.
        panel->SetHeight(groupTop);
    }
    return panels;
}

// A control without recorded labels is simply switched by itself.
void TSettingsSheet::SetRowEnabled(TControl* control, bool enabled) const {
    control->SetEnabled(enabled);
    for (TControl* label : RowLabels(control)) label->SetEnabled(enabled);
}

const std::vector<TControl*>& TSettingsSheet::RowLabels(TControl* control) const {
    // The result is a reference, so the empty list has to outlive the call.
    static const std::vector<TControl*> none;
    const auto found = labels_.find(control);
    return found == labels_.end() ? none : found->second;
}

// The first row with the name wins. The pointers returned lead into `groups` and hold only while
// it is unchanged; when nothing is found, *group is left as it was.
const TSheetRow* FindSheetRow(const std::vector<TSheetGroup>& groups, const std::string& control, const TSheetGroup** group) {
    for (const TSheetGroup& candidate : groups)
        for (const TSheetRow& row : candidate.Rows) {
            if (control != row.Name) continue;
            if (group) *group = &candidate;
            return &row;
        }
    return nullptr;
}

std::string SheetRowCaption(const std::vector<TSheetGroup>& groups, const std::string& control) {
    const TSheetGroup* group = nullptr;
    const TSheetRow* row = FindSheetRow(groups, control, &group);
    if (!row) throw std::logic_error("no sheet row " + control);
    if (StandsBesideSwitch(*row)) {
        // The first row of a group has no row before it, so stepping back from it would leave the
        // array.
        if (row == group->Rows.data()) throw std::logic_error("no switch before " + control);
        row = row - 1;
    }
    // After the step back this tests the switch's kind, so an edit beside a switch gets the
    // group's caption in front, while an edit with its own caption does not.
    if (row->Kind == TSheetRowKind::Edit) return CaptionForMessages(row->Caption);
    return TrimText(group->Caption) + ": " + CaptionForMessages(row->Caption);
}
