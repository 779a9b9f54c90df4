/*
 * Stacks controls down a sheet by keeping a stack of open containers, each with the position where
 * its next item goes. Opening a section or group pushes a container, the Add methods place items
 * in the innermost one and move its position down, and End pops it, fixes its height and moves the
 * surrounding container on. Each Begin call needs its own End, and the sheet itself, pushed by the
 * constructor, has to stay at the bottom of the stack.
 */
#include "viewer/eventmarkers/SettingsSheetLayout.h"

#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/panels/SkPanel.h"
#include "ui/dialogs/PlaceControl.h"
#include "viewer/eventmarkers/HeaderSettingsFields.h"
#include "viewer/eventmarkers/MarkerKinds.h"

namespace {

constexpr int kMargin = 8;
constexpr int kHeadingHeight = 22;
constexpr int kGroupCaptionHeight = 20;
constexpr int kRowHeight = 20;
constexpr int kRowIndent = 12;
// Where values start, from the left of their group: right of the longest caption.
constexpr int kValueColumn = 330;
constexpr int kSignWidth = 8;
constexpr int kUnitGap = 3;
constexpr int kColorPanelSize = 16;
// 12 + 16 + 6 = 34, so the check box starts 6 pixels right of the colour panel.
constexpr int kCheckBoxLeft = kRowIndent + kColorPanelSize + 6;
constexpr int kCheckBoxWidth = 400;
constexpr TColor kHeadingColor = clNavy;
constexpr TColor kValueColor = clNavy;

TSkLabel* PlaceSheetLabel(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& text,
                          int left, int top) {
    auto* label = PlaceControl<TSkLabel>(parent, owner, name, left, top);
    label->SetCaption(text);
    return label;
}

}  // namespace

void SheetRow::SetEnabled(bool enabled) {
    // Sign stays null in rows without a sign caption, and a default SheetRow has four null labels,
    // hence the check.
    for (TSkLabel* label : {Caption, Sign, Value, Unit})
        if (label) label->SetEnabled(enabled);
}

void SheetRow::ShowValue(const std::string& text) {
    Value->SetCaption(text);
    // Has to follow SetCaption, because it reads the label's width with the new text in it.
    Unit->SetLeft(Value->Left() + Value->Width() + kUnitGap);
}

SettingsSheetLayout::SettingsSheetLayout(TComponent* owner, TWinControl* sheet, int width)
    : owner_(owner), width_(width) {
    open_.push_back({sheet, kMargin, true});
}

// At sheet level the width given to the constructor counts, not the control's own; deeper down it
// is the innermost container's. With 800 given, a section is 784 wide and a group in it 768.
int SettingsSheetLayout::Width() const {
    return (open_.size() == 1 ? width_ : open_.back().Control->Width()) - 2 * kMargin;
}

void SettingsSheetLayout::BeginBlock(TWinControl* block, int contentTop, bool shown) {
    // The height is provisional: End replaces it once the content is known.
    block->SetBounds(kMargin, Current().Top, Width(), contentTop);
    block->SetParent(Current().Control);
    block->SetVisible(shown);
    open_.push_back({block, contentTop, shown});
}

void SettingsSheetLayout::BeginSection(const std::string& caption) {
    auto* section = new TSkPanel(owner_);
    // Content starts at 30, below the 22-pixel strip and a margin. This call also gives the
    // section the width that the heading reads below.
    BeginBlock(section, kHeadingHeight + kMargin, true);
    auto* heading = new TSkPanel(owner_);
    heading->SetParent(section);
    heading->SkinData()->SetSkinSection("UNKNOWN");  // the strip keeps its own colour
    heading->SetBounds(0, 0, section->Width(), kHeadingHeight);
    heading->SetBevelOuter(TPanelBevel::bvNone);
    heading->SetAlignment(TAlignment::taLeftJustify);
    heading->SetColor(kHeadingColor);
    heading->Font()->SetColor(clWhite);
    heading->Font()->SetStyle({TFontStyle::fsBold});
    heading->SetCaption("  " + caption);
}

void SettingsSheetLayout::BeginGroup(const std::string& caption, bool shown) {
    auto* group = new TSkGroupBox(owner_);
    BeginBlock(group, kGroupCaptionHeight, shown);
    group->SetCaption(caption);
}

void SettingsSheetLayout::End() {
    // A copy, since pop_back destroys the entry; after it Current() is the surrounding container.
    const Open closed = Current();
    open_.pop_back();
    // A group with two value rows runs from 20 to 60 and becomes 68 high. In a section whose next
    // position was 30, that position moves to 30 + 68 + 8 = 106.
    closed.Control->SetHeight(closed.Top + kMargin);
    if (closed.Shown) Current().Top += closed.Control->Height() + kMargin;
}

SheetRow SettingsSheetLayout::AddValueRow(int labelNumber) {
    const HeaderValueField& field = HeaderValueFieldOfLabel(labelNumber);
    TWinControl* parent = Current().Control;
    const int top = Current().Top;
    SheetRow row;
    row.Caption = PlaceSheetLabel(owner_, parent, "", field.Caption, kRowIndent, top);
    if (field.Signed) row.Sign = PlaceSheetLabel(owner_, parent, "", "-", kValueColumn - kSignWidth, top);
    row.Value = PlaceSheetLabel(owner_, parent, "Label" + std::to_string(labelNumber), "0", kValueColumn, top);
    row.Value->Font()->SetColor(kValueColor);
    row.Value->Font()->SetStyle({TFontStyle::fsBold});
    // The left of 0 is temporary; ShowValue below moves the unit beside the value.
    row.Unit = PlaceSheetLabel(owner_, parent, "", field.Unit, 0, top);
    row.ShowValue("0");
    Current().Top += kRowHeight;
    return row;
}

TSkLabel* SettingsSheetLayout::AddCaption(const std::string& text) {
    TSkLabel* label = PlaceSheetLabel(owner_, Current().Control, "", text, kRowIndent, Current().Top);
    Current().Top += kRowHeight;
    return label;
}

SheetKind SettingsSheetLayout::AddKind(int controlNumber) {
    TWinControl* parent = Current().Control;
    const int top = Current().Top;
    const std::string number = std::to_string(controlNumber);
    SheetKind kind;
    // The 16-pixel panel sits 2 pixels down, which centres it in the 20-pixel row.
    kind.ColorPanel = PlaceControl<TSkPanel>(parent, owner_, "ColorPanel" + number, kRowIndent, top + 2,
                                             kColorPanelSize, kColorPanelSize);
    kind.ColorPanel->SkinData()->SetSkinSection("UNKNOWN");  // shows the marker colour
    kind.ColorPanel->SetBevelOuter(TPanelBevel::bvLowered);
    kind.ColorPanel->SetCaption("");
    kind.ColorPanel->SetColor(DefaultMarkerColor(controlNumber));
    kind.CheckBox = PlaceControl<TSkCheckBox>(parent, owner_, "MarkerText" + number, kCheckBoxLeft, top,
                                              kCheckBoxWidth, kRowHeight);
    kind.CheckBox->SetCaption(MarkerCaption(controlNumber));
    Current().Top += kRowHeight;
    return kind;
}
