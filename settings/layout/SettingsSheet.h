#pragma once
// The parameter groups of the first- and second-stage settings windows,
// built from rows of data: a spin edit with its caption and unit, a switch,
// a list of output keys, a note. Each control remembers the labels of its
// row, so that enabling a control enables what describes it.

#include "settings/ranges/SettingsBalloons.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/controls/spinedits/SkDecimalSpinEdit.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class TComponent;
class TControl;
class TWinControl;

enum class TSheetRowKind { Edit, Switch, HiddenSwitch, KeyList, Note };

struct TSheetRow {
    TSheetRowKind Kind;
    const char* Name;  // the control's name; a note's may be empty
    // The caption before an edit, a switch's text, a note's text. An edit
    // without one stands beside the switch of the row before, whose text
    // names it.
    const char* Caption;
    const char* Unit = "";
    double Start = 0;  // an edit's value; a switch's 1 or 0
    double Step = 0;
    int Decimals = 0;
    const char* Hint = "";  // "min/max"
};

struct TSheetGroup {
    int Panel;  // which parameter panel (or group slot) holds it
    const char* Caption;
    std::vector<TSheetRow> Rows;
    // The caption of the group box around it and the groups after it that
    // name the same one; nullptr: it stands alone in its panel.
    const char* Outer = nullptr;
};

constexpr int kSheetPanelWidth = 530;
constexpr int kSheetGroupGap = 6;

class TSettingsSheet {
public:
    explicit TSettingsSheet(TComponent* owner) : owner_(owner) {}

    // The group box with its rows, `width` wide at (left, top) of `parent`,
    // as tall as its rows (a wrapped caption makes its row taller).
    TSkGroupBox* AddGroup(TWinControl* parent, int left, int top, int width, const TSheetGroup& group);
    // The groups in their panels, one under another: a group's panel is
    // made by `makePanel(slot, top)` when the slot's first group comes (the
    // panels stacked in slot order, a gap apart), its groups start below
    // what the new panel holds, and it grows to hold them; groups that name
    // an outer group stand in one box of that caption, which grows to hold
    // them. The panels in slot order; the groups of a slot follow one
    // another in `groups`.
    std::vector<TSkPanel*> AddGroups(const std::vector<TSheetGroup>& groups,
                                     const std::function<TSkPanel*(int slot, int top)>& makePanel);
    // A panel headed by a coloured caption strip, in the scroll box.
    TSkPanel* AddPanel(TWinControl* parent, const std::string& name, int top, const std::string& caption, TColor color);

    // The control and the labels of its row together.
    void SetRowEnabled(TControl* control, bool enabled) const;
    const std::vector<TControl*>& RowLabels(TControl* control) const;

private:
    TComponent* owner_;
    std::map<const TControl*, std::vector<TControl*>> labels_;
};

// The coloured caption strip heading a panel, `width` wide at its top: its
// own colour and ink inside the frame the skin gives a panel, so it is
// framed as the panel under it is in any skin.
TSkPanel* AddCaptionStrip(TComponent* owner, TWinControl* panel, const std::string& caption, TColor color, int width);

// The row of `control` among the groups, and its group; nullptr when none.
const TSheetRow* FindSheetRow(const std::vector<TSheetGroup>& groups, const std::string& control,
                              const TSheetGroup** group = nullptr);
// What messages call a row's control: an edit's caption; a switch's or key
// list's own text after its group's, since several read "Включить"; an edit
// beside a switch as that switch.
std::string SheetRowCaption(const std::vector<TSheetGroup>& groups, const std::string& control);
// A key list's choices run from 0 to this.
constexpr int kSheetLastOutputKey = 2;
