// Every stored property of the skinned controls, looked up by name as form
// data and scripts find it: of the kind they expect, holding after
// construction the value its stored default says, and keeping a value
// other than that default when set by name and when written to a form
// stream and read back.

#include "tests/skin_controls/SkinnedControlFixture.h"
#include "tests/support/PublishedRows.h"

#include "skin/controls/buttons/SkBitBtn.h"
#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/buttons/SkSpeedButton.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/checks/SkRadioButton.h"
#include "skin/controls/comboedit/SkCustomComboEdit.h"
#include "skin/controls/comboex/SkComboBoxEx.h"
#include "skin/controls/combos/SkComboBox.h"
#include "skin/controls/dialogs/SkColorDialog.h"
#include "skin/controls/dialogs/SkFileDialogs.h"
#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/gauges/SkGauge.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/images/SkAlphaImageList.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/lists/SkListView.h"
#include "skin/controls/maskedit/SkMaskEdit.h"
#include "skin/controls/numedits/SkCurrencyEdit.h"
#include "skin/controls/panels/SkColorsPanel.h"
#include "skin/controls/panels/SkDragBar.h"
#include "skin/controls/progress/SkProgressBar.h"
#include "skin/controls/scrollbox/SkScrollBox.h"
#include "skin/controls/shell/ShellChangeNotifier.h"
#include "skin/controls/shell/ShellComboBox.h"
#include "skin/controls/shell/ShellListView.h"
#include "skin/controls/shell/ShellTreeView.h"
#include "skin/controls/shell/SkPathDialog.h"
#include "skin/controls/spinedits/SkDecimalSpinEdit.h"
#include "skin/controls/spinedits/SkSpinButton.h"
#include "skin/controls/spinedits/SkSpinEdit.h"
#include "skin/controls/trees/SkTreeView.h"
#include "skin/controls/updown/SkUpDown.h"

#include "ui/core/MemoryStream.h"
#include "ui/core/TypeInfo.h"
#include "ui/graphics/ImageList.h"
#include "ui/menus/PopupMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace {

using namespace published_rows;

// A class and its list. `make` puts a new instance named "Probe" on the host
// form the way the program's forms do; `streamed` says whether a stream
// carries it on its own (the arrow pair and an image list's item belong to
// another component).
struct ClassList {
    // Must equal what the instance answers as its ClassName; it is also the key HasPlainSkinData
    // looks up.
    const char* className;
    // The instance belongs to the form or to a component on it, so callers keep a bare pointer
    // that is good only while the form lives.
    std::function<TPersistent*(TForm&)> make;
    // When false, the round trip stops once the value has been set by name, and the test of zero
    // and empty values leaves the class out.
    bool streamed;
    std::vector<Prop> props;
};

template <class T>
std::function<TPersistent*(TForm&)> OnForm() {
    // Captures nothing, so one factory can fill any number of forms; the tests call it once for
    // the form that is written and again for the one that is read.
    return [](TForm& host) -> TPersistent* {
        auto* c = new T(&host);
        // The writing form and the reading form each hold a "Probe". The values read have to land
        // in the one already there, because that is the instance examined afterwards.
        c->SetName("Probe");
        // Dialogs and image lists have no parent or bounds, so these calls must not even be
        // compiled for them.
        if constexpr (std::is_base_of_v<TControl, T>) {
            c->SetParent(&host);
            c->SetBounds(10, 10, 120, 40);
        }
        return c;
    };
}

// Sets are compared as ordinals with one bit for each element: 1 is the first element alone, 16 is
// bit 4 alone.
constexpr std::int64_t kBlended = 1;      // [dkBlended], [dgBlended]
constexpr std::int64_t kGlobalDef = 16;   // [aeGlobalDef]
constexpr std::int64_t kLeft = 0, kRight = 1, kCenter = 2;  // TAlignment

// The caption label beside an edit-type control, reached through the control.
std::vector<Prop> BoundLabelRows() {
    // These rows are joined to the lists of the edits, the two combo boxes, the list view and the
    // tree view, so a change here reaches all of those classes.
    return Within("BoundLabel", {Bool("Active", false), Text("Caption", ""), Ord("Indent", TTK::tkInteger, 0),
                                 Part("Font"), Ord("Layout", TTK::tkEnumeration, 0),
                                 Ord("MaxWidth", TTK::tkInteger, 0),
                                 // Only a made label keeps it: written while inactive it is dropped.
                                 LookedUpOnly(Bool("UseSkinColor", true))});
}

// Shared by TSkEdit, TSkMemo and TSkMaskEdit. The combo edit and the currency edit spell out their
// own rows and do not take these.
std::vector<Prop> SkinnedEditParts() {
    return Join({Part("SkinData"), Ord("DisabledKind", TTK::tkSet, kBlended), Part("BoundLabel")}, BoundLabelRows());
}

// The standard combo box's names a skinned combo publishes again (those the
// platform has no counterpart for stand in docs/departures.md).
std::vector<Prop> StandardComboRows() {
    std::vector<Prop> rows = {
        Named("Color", TTK::tkInteger), Part("Constraints"), Bool("Enabled", true), Part("Font"),
        Named("ParentColor", TTK::tkEnumeration), Named("ParentFont", TTK::tkEnumeration),
        Named("ParentShowHint", TTK::tkEnumeration), Bool("ShowHint", false), Named("TabOrder", TTK::tkInteger),
        Named("TabStop", TTK::tkEnumeration), Bool("Visible", true)};
    // A row that states neither an ordinal nor a text, such as Color or TabOrder, has no value to
    // hold the control to, so it is only looked up. Class rows such as Font state no value either,
    // but they are kept, as their check is that the part exists.
    for (Prop& row : rows)
        if (row.kind != TTK::tkClass && !row.ordinal && !row.text) row = LookedUpOnly(row);
    return Join(rows, BoundLabelRows());
}

// A control's drag mode, kind and cursor, and the drop target's events.
std::vector<Prop> DragRows() {
    // Joined to the lists of the speed button and the combo box.
    return {Ord("DragCursor", TTK::tkInteger, crDrag), Ord("DragKind", TTK::tkEnumeration, 0),
            Ord("DragMode", TTK::tkEnumeration, 0), Event<TDragDropEvent>("OnDragDrop"),
            Event<TDragOverEvent>("OnDragOver")};
}

// A control's pop-up menu: a reference to a menu on the form, none at first.
Prop PopupMenuRow() {
    Prop row = Ref<TPopupMenu>("PopupMenu");
    // Changes what the row made by Ref says about the value held after construction; the gauge and
    // the combo box share the result.
    row.holds = Holds::none;
    return row;
}

// Serves two opposite checks: Lists adds these rows where the skin data must publish them, and the
// test of plain skin data looks the same names up where they must be absent.
std::vector<Prop> ColourChangeRows() {
    return {Ord("SkinData.HUEOffset", TTK::tkInteger, 0), Ord("SkinData.Saturation", TTK::tkInteger, 0)};
}

// Controls whose skin data is the plain kind, without colour changes of its own.
bool HasPlainSkinData(const std::string& className) {
    // The test of plain skin data expects exactly seven such classes, so a name added or removed
    // here needs that number changed as well. Each name also needs a list with a SkinData row, or
    // it is not counted.
    static const std::set<std::string> plain = {"TSkCheckBox", "TSkRadioButton", "TSkGroupBox", "TSkScrollBox",
                                                "TSkGauge",    "TSkListView",    "TSkProgressBar"};
    return plain.contains(className);
}

// The table that the tests below walk through. Groups of rows shared by several classes come
// first, then one entry for each class, and a final pass adds the rows that lie inside the skin
// data. A class or property added here is picked up by those tests without further code. The table
// is built anew on each call, so a caller may hold references into it only while its own result
// lives.
std::vector<ClassList> Lists() {
    // Common to the two spin edits. MinValue, MaxValue, Increment and Value are not here because
    // they are integers in one class and floating-point numbers in the other.
    const std::vector<Prop> spinEdit = {
        Bool("EditorEnabled", true), Ord("Alignment", TTK::tkEnumeration, kLeft), Bool("ShowSpinButtons", true),
        Bool("AllowNegative", true), Ref<TSkEdit>("PrevTabControl"), Ref<TSkEdit>("NextTabControl"),
        Event("OnUpClick"), Event("OnDownClick")};
    // Common to TSkBitBtn and TSkSpeedButton. The rows on which the two differ, such as Glyph or
    // ButtonStyle, are joined to it in their entries.
    const std::vector<Prop> glyphButton = {
        Part("SkinData"), Event<TBmpPaintEvent>("OnPaint"), Event("OnMouseEnter"), Event("OnMouseLeave"),
        Ord("AnimatEvents", TTK::tkSet, kGlobalDef), Ord("Alignment", TTK::tkEnumeration, kCenter),
        Ord("Blend", TTK::tkInteger, 0), Ord("DisabledGlyphKind", TTK::tkSet, kBlended),
        Ord("DisabledKind", TTK::tkSet, kBlended), Bool("Grayed", false), Ord("ImageIndex", TTK::tkInteger, -1),
        Ref<TImageList>("Images"), Bool("Reflected", false), Bool("ShowCaption", true), Bool("DrawOverBorder", true),
        Ord("TextOffset", TTK::tkInteger, 0), Ord("TextAlignment", TTK::tkEnumeration, kCenter)};
    // Common to the check box and the radio button; the check box adds its image list and the two
    // image indexes.
    const std::vector<Prop> switches = {
        Part("SkinData"), Ord("AnimatEvents", TTK::tkSet, kGlobalDef), Ord("DisabledKind", TTK::tkSet, kBlended),
        Part("GlyphChecked"), Part("GlyphUnChecked"), Ord("Margin", TTK::tkInteger, 2), Bool("ReadOnly", false),
        Bool("ShowFocus", true), Ord("TextIndent", TTK::tkInteger, 0),
        Ord("VerticalAlign", TTK::tkEnumeration, 1), Bool("WordWrap", false), Bool("AutoSize", true),
        Event("OnValueChanged")};
    // An auto-sized radio button turns WordWrap off at its next repaint.
    std::vector<Prop> radioSwitches = switches;
    // Only the copy is changed, so the check box still has its WordWrap set and streamed.
    for (Prop& row : radioSwitches)
        if (row.name == "WordWrap") row = LookedUpOnly(row);
    // The value in a row is the one expected right after construction, for example 47 for the
    // gauge's Progress. A row without one, such as Value of TSkSpinEdit, ties down only the name
    // and the kind. The shell classes give "/" as the sample text to be set for Root.
    std::vector<ClassList> lists = {
        {"TSkEdit", OnForm<TSkEdit>(), true, Join(SkinnedEditParts(), {Ord("Align", TTK::tkEnumeration, 0)})},
        {"TSkMemo", OnForm<TSkMemo>(), true,
         Join(SkinnedEditParts(), {Event("OnVScroll"), Event("OnScrollCaret"), Text("Text", ""),
                                   Ord("CharCase", TTK::tkEnumeration, 0)})},
        {"TSkSpinEdit", OnForm<TSkSpinEdit>(), true,
         Join(spinEdit, {Ord("MinValue", TTK::tkInteger, 0), Ord("MaxValue", TTK::tkInteger, 0),
                         Ord("Increment", TTK::tkInteger, 1), Ord("Value", TTK::tkInteger)})},
        {"TSkDecimalSpinEdit", OnForm<TSkDecimalSpinEdit>(), true,
         Join(spinEdit, {Number("MinValue", 0), Number("MaxValue", 0), Number("Increment", 1), Number("Value", 0),
                         Ord("DecimalPlaces", TTK::tkInteger, 2), Bool("UseSystemDecSeparator", true)})},
        {"TSkSpinButton",
         [](TForm& host) -> TPersistent* {
             // The cast holds because this factory makes a TSkSpinEdit. The spin edit stays on the
             // form, and the probe is the arrow pair belonging to it.
             return static_cast<TSkSpinEdit*>(OnForm<TSkSpinEdit>()(host))->SpinButtons();
         },
         false,
         {Ref<TSkEdit>("FocusControl"), Part("UpGlyph"), Part("DownGlyph"), Event("OnUpClick"), Event("OnDownClick"),
          Ord("Align", TTK::tkEnumeration, 0), Ord("Anchors", TTK::tkSet, 3), Bool("Enabled", true),
          Bool("TabStop", false)}},
        {"TSkMaskEdit", OnForm<TSkMaskEdit>(), true, Join(SkinnedEditParts(), {Ord("Align", TTK::tkEnumeration, 0)})},
        {"TSkCustomComboEdit", OnForm<TSkCustomComboEdit>(), true,
         {Bool("ShowButton", true), Ord("ClickKey", TTK::tkInteger, 32808), Bool("DirectInput", true),
          Bool("ReadOnly", false), Ord("DisabledKind", TTK::tkSet, kBlended), Part("GlyphMode"),
          Event("OnButtonClick"), Ref<TImageList>("GlyphMode.Images"), Ord("GlyphMode.ImageIndex", TTK::tkInteger, -1),
          Ord("GlyphMode.ImageIndexHot", TTK::tkInteger, -1), Ord("GlyphMode.ImageIndexPressed", TTK::tkInteger, -1),
          // the button's, which drops what comes while the form loads
          LookedUpOnly(Ord("GlyphMode.Blend", TTK::tkInteger, 0)), LookedUpOnly(Bool("GlyphMode.Grayed", false)),
          Text("GlyphMode.Hint", "")}},
        {"TSkCurrencyEdit", OnForm<TSkCurrencyEdit>(), true,
         {Number("Value", 0), Number("MinValue", 0), Number("MaxValue", 0), Text("Text", std::nullopt),
          Text("DisplayFormat", "### ### ##0.00;-### ### ##0.00;0"), Ord("DecimalPlaces", TTK::tkInteger, 2),
          Ord("Alignment", TTK::tkEnumeration, kRight), Bool("BeepOnError", true), Bool("CheckOnExit", false),
          Bool("ReadOnly", false), Bool("AutoSelect", true), Ord("MaxLength", TTK::tkInteger, 0),
          Ord("CharCase", TTK::tkEnumeration, 0), Bool("AutoSize", false)}},
        {"TSkUpDown", OnForm<TSkUpDown>(), true,
         {Text("ButtonSkin", ""), Ord("DisabledKind", TTK::tkSet, kBlended), Bool("ShowInaccessibility", true)}},
        {"TSkButton", OnForm<TSkButton>(), true,
         {Part("SkinData"), Event("OnMouseEnter"), Event("OnMouseLeave"), Ord("AnimatEvents", TTK::tkSet, kGlobalDef),
          Bool("ShowFocus", true), Ord("DisabledKind", TTK::tkSet, kBlended), Bool("Down", false),
          Ord("FocusMargin", TTK::tkInteger, 1), Text("CommandLinkHint", ""),
          Ord("DisabledImageIndex", TTK::tkInteger, -1), Ref<TPopupMenu>("DropDownMenu"),
          Ord("HotImageIndex", TTK::tkInteger, -1), Ref<TImageList>("Images"),
          Ord("ImageAlignment", TTK::tkEnumeration, 0), Ord("ImageIndex", TTK::tkInteger, -1), Part("ImageMargins"),
          Ord("ImageMargins.Left", TTK::tkInteger, 0), Ord("ImageMargins.Top", TTK::tkInteger, 0),
          Ord("ImageMargins.Right", TTK::tkInteger, 0), Ord("ImageMargins.Bottom", TTK::tkInteger, 0),
          Ord("PressedImageIndex", TTK::tkInteger, -1), Ord("SelectedImageIndex", TTK::tkInteger, -1),
          Ord("ContentMargin", TTK::tkInteger, 6), Ord("Style", TTK::tkEnumeration, 0), Bool("Reflected", false),
          Bool("WordWrap", true)}},
        {"TSkBitBtn", OnForm<TSkBitBtn>(), true,
         Join(glyphButton, {Bool("Down", false), Ord("FocusMargin", TTK::tkInteger, 1), Bool("ShowFocus", true),
                            Bool("WordWrap", true), Part("Glyph")})},
        {"TSkSpeedButton", OnForm<TSkSpeedButton>(), true,
         Join(Join(glyphButton, DragRows()), {Ord("ButtonStyle", TTK::tkEnumeration, 0),
                                              Ref<TPopupMenu>("DropdownMenu"), Ord("Align", TTK::tkEnumeration, 0)})},
        {"TSkAlphaImageList", OnForm<TSkAlphaImageList>(), true,
         {Part("Items"), Ord("BkColor", TTK::tkInteger, clNone), Bool("UseCache", true),
          Ord("Width", TTK::tkInteger, 16), Ord("Height", TTK::tkInteger, 16), Ord("AllocBy", TTK::tkInteger, 4),
          Bool("Masked", true), Bool("ShareImages", false), Ord("BlendColor", TTK::tkInteger, clNone),
          Ord("DrawingStyle", TTK::tkEnumeration, 2), Ord("ImageType", TTK::tkEnumeration, 0), Event("OnChange")}},
        {"TSkImgListItem",
         [](TForm& host) -> TPersistent* {
             // The image list stays on the form as the owner, and the probe is a new item of it,
             // so it lives as long as that list does.
             return static_cast<TSkAlphaImageList*>(OnForm<TSkAlphaImageList>()(host))->Items()->AddItem();
         },
         false, {Ord("ImageFormat", TTK::tkEnumeration), Ord("PixelFormat", TTK::tkEnumeration, 7)}},
        {"TSkCheckBox", OnForm<TSkCheckBox>(), true,
         Join(switches, {Ref<TImageList>("Images"), Ord("ImgChecked", TTK::tkInteger, 0),
                         Ord("ImgUnchecked", TTK::tkInteger, 0)})},
        {"TSkRadioButton", OnForm<TSkRadioButton>(), true, radioSwitches},
        {"TSkGroupBox", OnForm<TSkGroupBox>(), true,
         {Ord("CaptionLayout", TTK::tkEnumeration, 0), Part("CaptionMargin"),
          Ord("CaptionMargin.Left", TTK::tkInteger, 2), Ord("CaptionMargin.Top", TTK::tkInteger, 0),
          Ord("CaptionMargin.Right", TTK::tkInteger, 2), Ord("CaptionMargin.Bottom", TTK::tkInteger, 0),
          Ord("CaptionYOffset", TTK::tkInteger, 0), Text("CaptionSkin", ""), Ord("CaptionWidth", TTK::tkInteger, 0),
          Part("SkinData")}},
        {"TSkDragBar", OnForm<TSkDragBar>(), true,
         {Ord("Align", TTK::tkEnumeration, 1), Ord("Alignment", TTK::tkEnumeration, kCenter),
          Ord("Color", TTK::tkInteger, clActiveCaption)}},
        {"TSkColorsPanel", OnForm<TSkColorsPanel>(), true,
         {Part("Colors"), Ord("ColCount", TTK::tkInteger, 5), Ord("RowCount", TTK::tkInteger, 2),
          Ord("ItemWidth", TTK::tkInteger, 21), Ord("ItemHeight", TTK::tkInteger, 21),
          Ord("ItemMargin", TTK::tkInteger, 6), Ord("ItemIndex", TTK::tkInteger, -1), Event("OnChange")}},
        {"TSkLabel", OnForm<TSkLabel>(), true,
         {Text("SkinSection", ""), Bool("Transparent", true), Ord("Layout", TTK::tkEnumeration, 0),
          Bool("AutoSize", true), Bool("UseSkinColor", true)}},
        {"TSkScrollBox", OnForm<TSkScrollBox>(), true,
         {Part("SkinData"), Ord("BorderStyle", TTK::tkEnumeration, 1), Bool("AutoScroll", true),
          Bool("AutoMouseWheel", false), Part("Canvas"), Event<TSkPaintEvent>("OnPaint"), Event("OnBeforeScroll"),
          Event("OnAfterScroll"), Event("OnMouseEnter"), Event("OnMouseLeave")}},
        {"TSkGauge", OnForm<TSkGauge>(), true,
         {Ord("Kind", TTK::tkEnumeration, 1), Ord("MinValue", TTK::tkInteger, 0),
          Ord("MaxValue", TTK::tkInteger, 100), Ord("Progress", TTK::tkInteger, 47), Bool("ShowText", true),
          Bool("CalcPercents", true), Text("Suffix", "%"), Ord("ForeColor", TTK::tkInteger, 0),
          Ord("BackColor", TTK::tkInteger, 0xFFFFFF), Ord("BorderStyle", TTK::tkEnumeration, 1),
          Bool("Animated", true), Text("ProgressSkin", ""), Part("SkinData"), Event("OnChange"),
          Event<TPrintTextEvent>("OnPaintText"),
          // inherited, and in force on a windowless control too
          Part("Font"), Bool("Enabled", true), Bool("Visible", true), Ord("Align", TTK::tkEnumeration, 0),
          Ord("Anchors", TTK::tkSet, 3), Part("Constraints"), LookedUpOnly(Bool("ParentFont", true)),
          PopupMenuRow(), Bool("ShowHint", false), LookedUpOnly(Bool("ParentShowHint", true))}},
        {"TSkComboBox", OnForm<TSkComboBox>(), true,
         Join(Join(StandardComboRows(), {Ord("Align", TTK::tkEnumeration, 0), Ord("Anchors", TTK::tkSet, 3),
          Ord("Alignment", TTK::tkEnumeration, kLeft), Part("BoundLabel"), Ord("DisabledKind", TTK::tkSet, kBlended),
          Ord("DropDownCount", TTK::tkInteger, 16), Part("SkinData"), Bool("ReadOnly", false),
          Ord("Style", TTK::tkEnumeration, 0), Bool("AutoComplete", true), Bool("AutoDropDown", false),
          Ord("BiDiMode", TTK::tkEnumeration, 0), Ord("CharCase", TTK::tkEnumeration, 0),
          Bool("ParentBiDiMode", true), Bool("Ctl3D", true), LookedUpOnly(Bool("ParentCtl3D", true)),
          Ord("ImeMode", TTK::tkEnumeration, 3), Text("ImeName", ""),
          Ord("ItemHeight", TTK::tkInteger), Part("Items"), LookedUpOnly(Ord("ItemIndex", TTK::tkInteger, -1)),
          Ord("MaxLength", TTK::tkInteger, 0),
          PopupMenuRow(), Bool("Sorted", false), Text("Text", ""),
          Event("OnChange"), Event("OnClick"), Event("OnCloseUp"),
          Event<TContextPopupEvent>("OnContextPopup"), Event("OnDblClick"), Event<TDrawItemEvent>("OnDrawItem"), Event("OnDropDown"), Event("OnEnter"), Event("OnExit"),
          Event<TKeyEvent>("OnKeyDown"), Event<TKeyPressEvent>("OnKeyPress"), Event<TKeyEvent>("OnKeyUp"),
          Event<TMeasureItemEvent>("OnMeasureItem"), Event("OnSelect"),
          Event<TEndDragEvent>("OnEndDock"), Event<TEndDragEvent>("OnEndDrag"),
          Event<TStartDockEvent>("OnStartDock"), Event<TStartDragEvent>("OnStartDrag")}), DragRows())},
        {"TSkComboBoxEx", OnForm<TSkComboBoxEx>(), true,
         Join({Ord("DisabledKind", TTK::tkSet, kBlended), Part("SkinData"), Part("BoundLabel"), Bool("ReadOnly", false),
               Bool("ShowButton", true)},
              BoundLabelRows())},
        {"TSkListView", OnForm<TSkListView>(), true,
         Join({Part("BoundLabel"), Part("SkinData"), Bool("HighlightHeaders", true), Event("OnMouseEnter"),
               Event("OnMouseLeave"), Event<TMeasureItemEvent>("OnMeasureItem"),
               Event<TColumnResizeEvent>("OnBeginColumnResize"), Event<TColumnResizeEvent>("OnEndColumnResize"),
               Event<TColumnResizeEvent>("OnColumnResize")},
              BoundLabelRows())},
        {"TSkTreeView", OnForm<TSkTreeView>(), true, Join({Part("SkinData"), Part("BoundLabel")}, BoundLabelRows())},
        {"TSkProgressBar", OnForm<TSkProgressBar>(), true,
         {Part("SkinData"), Text("ProgressSkin", ""), Ord("Style", TTK::tkEnumeration, 0),
          Ord("MarqueeInterval", TTK::tkInteger, 10)}},
        {"TSkOpenDialog", OnForm<TSkOpenDialog>(), true, {Ord("ZipShowing", TTK::tkEnumeration, 0)}},
        {"TSkColorDialog", OnForm<TSkColorDialog>(), true,
         {Ord("Options", TTK::tkSet, 1), Part("MainColors"), Bool("StandardDlg", false),
          Ord("Color", TTK::tkInteger, 0), Part("CustomColors"), Ord("HelpContext", TTK::tkInteger, 0)}},
        {"TxShellChangeNotifier", OnForm<TxShellChangeNotifier>(), true,
         {Text("Root", std::nullopt, "/"), Bool("WatchSubTree", true), Ord("NotifyFilters", TTK::tkSet, 3),
          Event<TThreadMethod>("OnChange")}},
        {"TSkShellTreeView", OnForm<TSkShellTreeView>(), true,
         {Text("Root", "rfDesktop", "/"), Ord("ObjectTypes", TTK::tkSet, 1), Ord("ShowExt", TTK::tkEnumeration, 0),
          Bool("UseShellImages", true), Bool("AutoContextMenus", true), Bool("AutoRefresh", false),
          Bool("RightClickSelect", true),
          Ref<TSkShellComboBox>("ShellComboBox"), Ref<TSkShellListView>("ShellListView"),
          Event<TxAddFolderEvent>("OnAddFolder"), Event<TTVExpandedEvent>("OnGetImageIndex"),
          Event<TTVExpandedEvent>("OnGetSelectedIndex")}},
        {"TSkPathDialog", OnForm<TSkPathDialog>(), true,
         {Text("Path", ""), Text("Root", "rfDesktop", "/"), Text("Caption", ""), Bool("NoChangeDir", false), Bool("ShowRootBtns", false),
          Ord("DialogOptions", TTK::tkSet, 7)}},
    };
    // A control's skin data: its own manager, and the colour changes where
    // the control's skin data is the controls' own kind.
    for (ClassList& list : lists)
        if (std::any_of(list.props.begin(), list.props.end(), [](const Prop& p) { return p.name == "SkinData"; }))
            list.props = Join(list.props, HasPlainSkinData(list.className)
                                              ? std::vector<Prop>{Part("SkinData.SkinManager")}
                                              : Join({Part("SkinData.SkinManager")}, ColourChangeRows()));
    // By now each list with a SkinData row also has SkinData.SkinManager, and those whose class is
    // not plain have the two colour changes as well. Lists without a SkinData row are left as
    // written above.
    return lists;
}

// A value other than the given one, as a script would set it: the stored
// default first, which a stream leaves out.
std::int64_t OtherOrdinal(const TPropInfo& p, std::int64_t now) {
    // Applies only where the object holds something other than its stored default: with a stored 0
    // and a present 3 the answer is 0.
    if (p.Default && *p.Default != now) return *p.Default;
    // A set with elements becomes empty, and an empty one gets its first element: Anchors goes
    // from 3 to 0, and 0 would go to 1.
    if (p.Kind == TTK::tkSet) return now != 0 ? 0 : 1;
    // Wraps round, so the result is always a value of the type: of three values the last, 2, gives
    // (2 + 1) % 3 = 0.
    if (p.Kind == TTK::tkEnumeration) return (now + 1) % p.EnumType->Count();
    // One more than now, so an ImageIndex of -1 becomes 0 and the gauge's Progress goes from 47 to
    // 48.
    return now + 1;
}

// Sets the property to a value other than the constructor's; answers a
// reader of that value from an instance, or nothing for kinds a stream
// does not carry.
using Reading = std::function<void(TPersistent& instance)>;

// The kind the property itself declares picks the branch, not the one in the row. The checks of
// setting by name run here at once; the reader keeps its dotted name and expected value by copy,
// because it is run later on a different instance.
std::optional<Reading> SetOther(TPersistent& probe, const Prop& row, TForm& host) {
    // For a dotted name such as SkinData.HUEOffset the object is the inner part and the name is
    // the last piece. Both are used without a null check, so the caller must already have made
    // sure that the property exists.
    auto [object, name] = Resolve(probe, row.name);
    const TPropInfo& p = PropInfoOf(*object, name);
    const std::string dotted = row.name;
    switch (p.Kind) {
        case TTK::tkInteger:
        case TTK::tkInt64:
        case TTK::tkChar:
        case TTK::tkEnumeration:
        case TTK::tkSet: {
            const std::int64_t want = OtherOrdinal(p, GetOrdProp(*object, name));
            SetOrdProp(*object, name, want);
            // Read back immediately, so a setter that clamps or ignores the value fails here and
            // not only after the stream.
            EXPECT_EQ(GetOrdProp(*object, name), want) << "set by name";
            return [dotted, want](TPersistent& i) {
                // The path is walked again from the instance given, since the object found before
                // belongs to the first probe.
                auto [o, n] = Resolve(i, dotted);
                EXPECT_EQ(GetOrdProp(*o, n), want) << "read back from the stream";
            };
        }
        case TTK::tkFloat: {
            // A step of 1.5 gives a fractional value that binary floating point holds exactly: an
            // Increment of 1 becomes 2.5. A property that kept only whole numbers would fail.
            const double want = GetFloatProp(*object, name) + 1.5;
            SetFloatProp(*object, name, want);
            EXPECT_DOUBLE_EQ(GetFloatProp(*object, name), want) << "set by name";
            return [dotted, want](TPersistent& i) {
                auto [o, n] = Resolve(i, dotted);
                EXPECT_DOUBLE_EQ(GetFloatProp(*o, n), want) << "read back from the stream";
            };
        }
        case TTK::tkString: {
            SetStrProp(*object, name, row.sample);
            // The expected text is what the property answers, not the sample, so a control may
            // rewrite the text it is given. The stream then has to reproduce that answer.
            const std::string want = GetStrProp(*object, name);
            // Asks only that the sample's first character is somewhere in the answer, which allows
            // for such rewriting but catches a setter that drops the text.
            EXPECT_NE(want.find(row.sample.substr(0, 1)), std::string::npos) << "set by name: " << want;
            return [dotted, want](TPersistent& i) {
                auto [o, n] = Resolve(i, dotted);
                EXPECT_EQ(GetStrProp(*o, n), want) << "read back from the stream";
            };
        }
        case TTK::tkMethod: {
            // The row names the handler type it expects, so an event declared with another
            // signature is reported apart from the setting itself.
            EXPECT_EQ(*p.MethodType, *row.handlerType) << "handler type";
            SetMethodProp(*object, name, row.handler());
            EXPECT_TRUE(GetMethodProp(*object, name).Assigned()) << "set by name";
            // An empty method must clear the event again. No reader is returned, so events are not
            // followed through the stream.
            SetMethodProp(*object, name, TMethod());
            EXPECT_FALSE(GetMethodProp(*object, name).Assigned()) << "cleared by name";
            return std::nullopt;
        }
        case TTK::tkClass: {
            // A class row without a target is a part the control owns. Nothing is assigned to it;
            // it only has to exist and be of the declared class.
            if (!row.target) {
                TObject* part = GetObjectProp(*object, name);
                EXPECT_NE(part, nullptr) << "an owned part";
                // The class is compared only when there is a part and the property names a class,
                // as either may be null.
                if (part && p.PropClass) {
                    EXPECT_TRUE(part->ClassType().InheritsFrom(p.PropClass()));
                }
                return std::nullopt;
            }
            // Makes the component to refer to on the same form, so the reference can be written to
            // the stream along with it.
            TComponent* target = row.target(host);
            SetObjectProp(*object, name, target);
            EXPECT_EQ(GetObjectProp(*object, name), target) << "set by name";
            return [dotted](TPersistent& i) {
                auto [o, n] = Resolve(i, dotted);
                TObject* read = GetObjectProp(*o, n);
                // The pointer cannot be compared with the first form's target, since the reading
                // form has one of its own, so the component is recognised by its name. The cast
                // gives null if the reference was not restored, and the check fails.
                auto* component = dynamic_cast<TComponent*>(read);
                EXPECT_TRUE(component && component->Name() == "Target") << "read back from the stream";
            };
        }
        // Variants are neither set nor followed through the stream.
        case TTK::tkVariant: return std::nullopt;
    }
    return std::nullopt;
}

// Adds a host form that tests create as often as they need, in place of the single form of a
// fixture.
class PublishedPropertiesTest : public SkinnedControlTest {
public:
    // Public and static so that ExpectKeptThroughAFormStream, a plain function, can make forms
    // too. The caller owns the form, and deleting it takes the components on it along.
    static std::unique_ptr<TForm> Host() {
        auto host = std::make_unique<TForm>(nullptr);
        // The written and the read form carry the same name and differ only in what is set on the
        // probe.
        host->SetName("Host");
        host->SetBounds(40, 30, 360, 240);
        return host;
    }
};

// Each class's list: found by name, of its kind, with the constructor's value as stored default.
TEST_F(PublishedPropertiesTest, EveryListedPropertyIsFoundByNameWithTheConstructorsValueAsDefault) {
    int missing = 0, total = 0;
    for (const ClassList& list : Lists()) {
        // A new form for each class, because each probe is called "Probe" and two of them on one
        // form would clash.
        auto host = Host();
        TPersistent* probe = list.make(*host);
        // Stops the test on a wrong class, as checking the rows against it would only add
        // misleading failures.
        ASSERT_EQ(probe->ClassName(), list.className);
        // Adds up the properties that could not be found, so the last line gives one figure beside
        // the single failures; total serves only its message.
        missing += ExpectRowsPublished(*probe, list.className, list.props);
        total += static_cast<int>(list.props.size());
    }
    EXPECT_EQ(missing, 0) << "of " << total;
}

// A value other than the constructor's, set by name, stays; written with the
// form and read into a new form it comes back.
void ExpectKeptThroughAFormStream(const ClassList& list, const Prop& row) {
    // The failures inside SetOther and the reader name neither class nor property, so the trace
    // supplies both.
    SCOPED_TRACE(std::string(list.className) + "." + row.name);
    auto host = PublishedPropertiesTest::Host();
    TPersistent* probe = list.make(*host);
    auto [object, name] = Resolve(*probe, row.name);
    // Tested before SetOther, which relies on the property being there. The function returns after
    // the failure, so the remaining rows still run.
    if (!object || !object->ClassType().FindProperty(name)) {
        ADD_FAILURE() << "not published";
        return;
    }
    std::optional<Reading> check = SetOther(*probe, row, *host);
    // Events, owned parts and variants have no reader, and some classes are not streamed by
    // themselves. For these the checks made while setting are all there is.
    if (!check || !list.streamed) return;
    auto* control = dynamic_cast<TControl*>(probe);
    // A control is written as part of its form, so the form is the root. An image list or a dialog
    // is no control and is written as the root itself: for TSkEdit the stream starts with the
    // host, for TSkOpenDialog with the dialog.
    TComponent* root = control ? static_cast<TComponent*>(host.get()) : dynamic_cast<TComponent*>(probe);
    TMemoryStream stream;
    stream.WriteComponent(root);
    stream.SetPosition(0);
    auto copy = PublishedPropertiesTest::Host();
    // The new probe starts with the constructor's value, which differs from the one set, so
    // finding the set value later proves that the stream carried it.
    TPersistent* fresh = list.make(*copy);
    // A reference is found again by name, so the reading form needs its own target before the
    // stream is read.
    if (row.target) row.target(*copy);
    // Reads into objects that already exist. The root chosen here must match the one written, the
    // form for a control and the component itself otherwise.
    stream.ReadComponent(control ? static_cast<TComponent*>(copy.get()) : dynamic_cast<TComponent*>(fresh));
    (*check)(*fresh);
}

// Each listed property that is data.
TEST_F(PublishedPropertiesTest, EveryListedPropertyKeepsAValueSetByNameThroughAFormStream) {
    // Each row gets its own pair of forms, so a value set for one property cannot influence the
    // check of the next.
    for (const ClassList& list : Lists())
        for (const Prop& row : list.props)
            if (row.setAndStreamed) ExpectKeptThroughAFormStream(list, row);
}

// The controls with plain skin data publish no colour changes of their
// own; the others' skin data does.
TEST_F(PublishedPropertiesTest, PlainSkinDataControlsPublishNoColourChanges) {
    // Both groups are counted so that the test cannot pass by looking at no class at all.
    int plain = 0, own = 0;
    for (const ClassList& list : Lists()) {
        // Classes without a SkinData row, such as the spin edits, have nothing to look into and
        // are not counted.
        if (std::none_of(list.props.begin(), list.props.end(), [](const Prop& p) { return p.name == "SkinData"; }))
            continue;
        SCOPED_TRACE(list.className);
        auto host = PublishedPropertiesTest::Host();
        TPersistent* probe = list.make(*host);
        const bool isPlain = HasPlainSkinData(list.className);
        for (const Prop& row : ColourChangeRows()) {
            auto [object, name] = Resolve(*probe, row.name);
            // The skin data must be reachable even where the property is not published; otherwise
            // a missing part would pass for a missing property.
            ASSERT_TRUE(object) << row.name;
            // One comparison covers both directions: found on a class that is not plain, not found
            // on a plain one.
            EXPECT_EQ(object->ClassType().FindProperty(name) != nullptr, !isPlain) << row.name;
        }
        // The condition picks the counter to be raised.
        ++(isPlain ? plain : own);
    }
    // Reached only if each name in the plain set has a list with a SkinData row, so a misspelt
    // name there shows up as a smaller count.
    EXPECT_EQ(plain, 7);
    EXPECT_GT(own, 0);
}

}  // namespace

namespace {

// A number the constructor makes other than 0, set to 0, and a text it
// makes non-empty, set empty: written with the form and read into a new
// form, each comes back as set, not as the constructor made it.
TEST_F(PublishedPropertiesTest, AZeroOrEmptyValueOtherThanTheConstructorsComesBackThroughAFormStream) {
    // Counts the rows that qualified, so that the test fails if the tables no longer hold any.
    int checked = 0;
    for (const ClassList& list : Lists()) {
        if (!list.streamed) continue;
        for (const Prop& row : list.props) {
            // Only floating-point rows have a number here, for example the Increment of 1 in
            // TSkDecimalSpinEdit. Integer rows are left to the general round trip.
            const bool zero = row.number && *row.number != 0;
            // Picks texts such as the gauge's Suffix "%" or the currency edit's DisplayFormat. A
            // row that states no text is passed over.
            const bool empty = row.text && !row.text->empty();
            if (!zero && !empty) continue;
            SCOPED_TRACE(std::string(list.className) + "." + row.name);
            auto host = Host();
            TPersistent* probe = list.make(*host);
            auto [object, name] = Resolve(*probe, row.name);
            ASSERT_NE(object, nullptr);
            if (zero) SetFloatProp(*object, name, 0);
            else SetStrProp(*object, name, "");
            // The same choice of root as in the general round trip: the form for a control, the
            // component itself for anything else.
            auto* control = dynamic_cast<TControl*>(probe);
            TMemoryStream stream;
            stream.WriteComponent(control ? static_cast<TComponent*>(host.get()) : dynamic_cast<TComponent*>(probe));
            stream.SetPosition(0);
            auto copy = Host();
            // Starts with the non-zero number or the non-empty text again. A zero or empty value
            // left out of the stream would leave that in place, and the comparison below would
            // fail.
            TPersistent* fresh = list.make(*copy);
            stream.ReadComponent(control ? static_cast<TComponent*>(copy.get()) : dynamic_cast<TComponent*>(fresh));
            auto [back, backName] = Resolve(*fresh, row.name);
            // The number must be exactly 0. The text is compared with what the first instance
            // answers after being set empty, so a setter that puts something else in its place is
            // allowed as long as both instances agree.
            if (zero) EXPECT_EQ(GetFloatProp(*back, backName), 0);
            else EXPECT_EQ(GetStrProp(*back, backName), GetStrProp(*object, name));
            ++checked;
        }
    }
    // Without this the test would also pass when no row met the conditions.
    EXPECT_GT(checked, 0);
}

}  // namespace
