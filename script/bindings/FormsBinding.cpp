/*
 * Exposes controls, forms and the application object to scripts. The constructor registers
 * constants, then types, then classes, and publishes the global Application object last. Methods,
 * indexed properties and plain properties all lead back to three bound dispatchers, CallMethod,
 * GetProp and SetProp, which first pick a branch by the class a member was registered on and then,
 * where that class has several members, by its upper-case name. Events bypass the dispatchers:
 * each is registered with an adapter class and the control field it belongs to. A new member
 * therefore needs both a registration in AddClasses and a matching branch in a dispatcher.
 */
#include "script/bindings/FormsBinding.h"
#include "script/bindings/BoundObjects.h"

#include "common/SystemText.h"
#include "common/TreeRing.h"
#include "script/component/Script.h"
#include "script/core/ScriptErrors.h"
#include "script/events/EventAdapters.h"
#include "script/members/ClassVariable.h"
#include "script/members/MethodHelper.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Panels.h"
#include "ui/controls/ScrollBox.h"
#include "ui/forms/Application.h"
#include "ui/forms/CustomControl.h"
#include "ui/forms/DataModule.h"
#include "ui/forms/Form.h"

#include <functional>
#include <utility>

namespace {

// One script constant: the name scripts write and the integer it stands for. The tables below are
// built from it and registered by AddConstants.
struct NamedValue {
    const char* name;
    int value;
};

// The values are taken from the class library's own constants, so a number returned by ShowModal
// compares equal to the name a script uses.
constexpr NamedValue kModalResults[] = {{"mrNone", mrNone},   {"mrOk", mrOk},         {"mrCancel", mrCancel},
                                        {"mrAbort", mrAbort}, {"mrRetry", mrRetry},   {"mrIgnore", mrIgnore},
                                        {"mrYes", mrYes},     {"mrNo", mrNo},         {"mrAll", mrAll},
                                        {"mrNoToAll", mrNoToAll}, {"mrYesToAll", mrYesToAll}};

constexpr NamedValue kCursors[] = {
    {"crDefault", crDefault},     {"crNone", crNone},         {"crArrow", crArrow},       {"crCross", crCross},
    {"crIBeam", crIBeam},         {"crSize", crSize},         {"crSizeNESW", crSizeNESW}, {"crSizeNS", crSizeNS},
    {"crSizeNWSE", crSizeNWSE},   {"crSizeWE", crSizeWE},     {"crUpArrow", crUpArrow},   {"crHourGlass", crHourGlass},
    {"crDrag", crDrag},           {"crNoDrop", crNoDrop},     {"crHSplit", crHSplit},     {"crVSplit", crVSplit},
    {"crMultiDrag", crMultiDrag}, {"crSQLWait", crSQLWait},   {"crNo", crNo},             {"crAppStart", crAppStart},
    {"crHelp", crHelp},           {"crHandPoint", crHandPoint}, {"crSizeAll", crSizeAll}};

// Plain numbers, because TFormBorderStyle is registered in AddTypes as an integer type rather than
// as an enum; these constants give scripts the names for it.
constexpr NamedValue kBorderStyles[] = {{"bsNone", 0},   {"bsSingle", 1},     {"bsSizeable", 2},
                                        {"bsDialog", 3}, {"bsToolWindow", 4}, {"bsSizeToolWin", 5}};

// Virtual key codes as Windows numbers them. The numeric pad digits and the function keys are left
// out, since they run in unbroken sequences and AddConstants computes them.
constexpr NamedValue kKeys[] = {
    {"VK_RBUTTON", 2},    {"VK_CANCEL", 3},   {"VK_MBUTTON", 4},  {"VK_BACK", 8},       {"VK_TAB", 9},
    {"VK_RETURN", 13},    {"VK_SHIFT", 16},   {"VK_CONTROL", 17}, {"VK_MENU", 18},      {"VK_PAUSE", 19},
    {"VK_CAPITAL", 20},   {"VK_ESCAPE", 27},  {"VK_SPACE", 32},   {"VK_PRIOR", 33},     {"VK_NEXT", 34},
    {"VK_END", 35},       {"VK_HOME", 36},    {"VK_LEFT", 37},    {"VK_UP", 38},        {"VK_RIGHT", 39},
    {"VK_DOWN", 40},      {"VK_INSERT", 45},  {"VK_DELETE", 46},  {"VK_HELP", 47},      {"VK_LWIN", 91},
    {"VK_RWIN", 92},      {"VK_APPS", 93},    {"VK_MULTIPLY", 106}, {"VK_ADD", 107},    {"VK_SEPARATOR", 108},
    {"VK_SUBTRACT", 109}, {"VK_DECIMAL", 110}, {"VK_DIVIDE", 111}, {"VK_NUMLOCK", 144}, {"VK_SCROLL", 145}};
// The ten digits take 96 to 105, ending just before VK_MULTIPLY at 106 in the table above.
constexpr int kNumpad0 = 96, kNumpadKeys = 10;
// Twelve keys from 112 to 123, so F12 is 112 + 11.
constexpr int kF1 = 112, kFunctionKeys = 12;

// Right is 1 and centre is 2, which is not the left-to-right order one might expect. TAlignment is
// an integer type for scripts, so these numbers are what they pass.
constexpr NamedValue kAlignments[] = {{"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2}};

// Reads one argument as an integer. Positions count from zero in the order of the registered
// declaration, so ALeft of SetBounds is 0 and AHeight is 3.
int IntParam(TscMethodHelper& method, int index) { return method.GetParam(index).AsInteger(); }

}  // namespace

// The object goes in last, after AddClasses has registered TApplication, the class through which
// scripts reach its members.
FormsBinding::TFunctions::TFunctions(TscScript& script) : TscRTTIModule(script) {
    AddConstants();
    AddTypes();
    AddClasses();
    script.AddObject("Application", Application);
}

void FormsBinding::TFunctions::AddConstants() {
    // The parameter is a generic array reference, so the length of each table stays part of its
    // type and the range loop works for tables of different sizes without a count or end marker.
    auto add = [this](const auto& table) {
        for (const NamedValue& entry : table) Script.AddConst(entry.name, "Integer", Variant(entry.value));
    };
    add(kModalResults);
    add(kCursors);
    add(kBorderStyles);
    add(kKeys);
    // The digit is also the offset: i = 5 gives VK_NUMPAD5 with the value 101.
    for (int i = 0; i < kNumpadKeys; ++i) Script.AddConst("VK_NUMPAD" + std::to_string(i), "Integer", Variant(kNumpad0 + i));
    // Key names start at 1 while the loop starts at 0, hence the i + 1 in the name only: i = 0
    // gives VK_F1 = 112 and i = 11 gives VK_F12 = 123.
    for (int i = 0; i < kFunctionKeys; ++i) Script.AddConst("VK_F" + std::to_string(i + 1), "Integer", Variant(kF1 + i));
    add(kAlignments);
}

void FormsBinding::TFunctions::AddTypes() {
    // These types are bare integers to the script. For border styles and alignment the names come
    // from the constants that AddConstants registers, so no enum list is given here.
    for (const char* type : {"TFormBorderStyle", "TBorderStyle", "TAlignment", "TLeftRight"}) Script.AddType(type, fvtInt);
    // In this and the following lists a name's position matters, so new names must follow the
    // order of the matching library type. AddEnumSet is used where several names may be combined,
    // AddEnum where just one value is chosen.
    Script.AddEnumSet("TShiftState", "ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble");
    Script.AddEnum("TAlign", "alNone, alTop, alBottom, alLeft, alRight, alClient");
    Script.AddEnum("TMouseButton", "mbLeft, mbRight, mbMiddle");
    Script.AddEnumSet("TAnchors", "akLeft, akTop, akRight, akBottom");
    Script.AddEnum("TBevelCut", "bvNone, bvLowered, bvRaised, bvSpace");
    Script.AddEnum("TTextLayout", "tlTop, tlCenter, tlBottom");
    Script.AddEnum("TEditCharCase", "ecNormal, ecUpperCase, ecLowerCase");
    Script.AddEnum("TScrollStyle", "ssNone, ssHorizontal, ssVertical, ssBoth");
    Script.AddEnum("TComboBoxStyle", "csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable");
    Script.AddEnum("TCheckBoxState", "cbUnchecked, cbChecked, cbGrayed");
    Script.AddEnum("TListBoxStyle", "lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable");
    Script.AddEnum("TWindowState", "wsNormal, wsMinimized, wsMaximized");
    Script.AddEnum("TFormStyle", "fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop");
    Script.AddEnumSet("TBorderIcons", "biSystemMenu, biMinimize, biMaximize, biHelp");
    Script.AddEnum("TPosition", "poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter");
    Script.AddEnum("TCloseAction", "caNone, caHide, caFree, caMinimize");
}

void FormsBinding::TFunctions::AddClasses() {
    // The same three callbacks serve every class below, which is why the dispatchers need the
    // class reference to tell members apart. They hold a bare this, so the module has to outlive
    // the script's use of them.
    const TscMethodCall call = std::bind_front(&TFunctions::CallMethod, this);
    const TscPropertyGet get = std::bind_front(&TFunctions::GetProp, this);
    const TscPropertySet set = std::bind_front(&TFunctions::SetProp, this);
    // Shared by the events that carry no arguments beyond the sender; events with further
    // arguments name their own adapter class.
    const auto notify = EventClassOf<TscNotifyEvent>();
    // AddClass can yield null, and then the members are skipped. The parent is given by name, so
    // base classes are registered ahead of those that derive from them.
    if (TscClassVariable* control = Script.AddClass(TControl::StaticClass(), "TComponent")) {
        control->AddMethod("procedure Hide", call);
        control->AddMethod("procedure Show", call);
        control->AddMethod("procedure SetBounds(ALeft, ATop, AWidth, AHeight: Integer)", call);
        // The one plain property of TControl. GetProp and SetProp rely on that and do not look at
        // the name in their TControl branches, so a second property here would need name checks
        // there.
        control->AddProperty("Parent", "TWinControl", get, set);
        // EventField receives a pointer to the member, not to an object, so a single registration
        // covers the event for any control of the class.
        control->AddEvent("OnCanResize", EventClassOf<TscCanResizeEvent>(), EventField(&TControl::OnCanResize));
        control->AddEvent("OnClick", notify, EventField(&TControl::OnClick));
        control->AddEvent("OnDblClick", notify, EventField(&TControl::OnDblClick));
        control->AddEvent("OnMouseDown", EventClassOf<TscMouseEvent>(), EventField(&TControl::OnMouseDown));
        control->AddEvent("OnMouseMove", EventClassOf<TscMouseMoveEvent>(), EventField(&TControl::OnMouseMove));
        control->AddEvent("OnMouseUp", EventClassOf<TscMouseEvent>(), EventField(&TControl::OnMouseUp));
        control->AddEvent("OnResize", notify, EventField(&TControl::OnResize));
    }
    if (TscClassVariable* control = Script.AddClass(TWinControl::StaticClass(), "TControl")) {
        // CallMethod calls SetFocus for the TWinControl class without testing the name; adding
        // another method here means adding that test.
        control->AddMethod("procedure SetFocus", call);
        control->AddEvent("OnEnter", notify, EventField(&TWinControl::OnEnter));
        control->AddEvent("OnExit", notify, EventField(&TWinControl::OnExit));
        control->AddEvent("OnKeyDown", EventClassOf<TscKeyEvent>(), EventField(&TWinControl::OnKeyDown));
        control->AddEvent("OnKeyPress", EventClassOf<TscKeyPressEvent>(), EventField(&TWinControl::OnKeyPress));
        control->AddEvent("OnKeyUp", EventClassOf<TscKeyEvent>(), EventField(&TWinControl::OnKeyUp));
    }
    // Classes registered without members still matter: they give scripts the type name and link it
    // to its parent, from which the members are inherited.
    Script.AddClass(TCustomControl::StaticClass(), "TWinControl");
    Script.AddClass(TGraphicControl::StaticClass(), "TControl");
    Script.AddClass(TGroupBox::StaticClass(), "TWinControl");
    Script.AddClass(TLabel::StaticClass(), "TControl");
    Script.AddClass(TEdit::StaticClass(), "TWinControl");
    Script.AddClass(TMemo::StaticClass(), "TWinControl");
    // Members are put on the custom class, and TComboBox below merely names it as parent. The
    // dispatchers accordingly compare with TCustomComboBox, not TComboBox.
    if (TscClassVariable* combo = Script.AddClass(TCustomComboBox::StaticClass(), "TWinControl")) {
        combo->AddProperty("DroppedDown", "Boolean", get, set);
        combo->AddProperty("ItemIndex", "Integer", get, set);
        combo->AddEvent("OnChange", notify, EventField(&TCustomComboBox::OnChange));
        combo->AddEvent("OnDropDown", notify, EventField(&TCustomComboBox::OnDropDown));
        combo->AddEvent("OnCloseUp", notify, EventField(&TCustomComboBox::OnCloseUp));
    }
    Script.AddClass(TComboBox::StaticClass(), "TCustomComboBox");
    Script.AddClass(TButton::StaticClass(), "TWinControl");
    Script.AddClass(TCheckBox::StaticClass(), "TWinControl");
    Script.AddClass(TRadioButton::StaticClass(), "TWinControl");
    if (TscClassVariable* list = Script.AddClass(TCustomListBox::StaticClass(), "TWinControl")) {
        list->AddProperty("ItemIndex", "Integer", get, set);
        // Registered without a setter, so the number of selected rows is read-only for scripts.
        list->AddProperty("SelCount", "Integer", get);
        // An indexed property goes through the method callback, not through get and set. It
        // reaches CallMethod as SELECTED.GET with the index, or as SELECTED.SET with the index
        // followed by the new value.
        list->AddIndexProperty("Selected", "Integer", "Boolean", call);
    }
    Script.AddClass(TListBox::StaticClass(), "TCustomListBox");
    Script.AddClass(TControlScrollBar::StaticClass(), "TPersistent");
    Script.AddClass(TScrollingWinControl::StaticClass(), "TWinControl");
    Script.AddClass(TScrollBox::StaticClass(), "TScrollingWinControl");
    if (TscClassVariable* form = Script.AddClass(TCustomForm::StaticClass(), "TScrollingWinControl")) {
        form->AddMethod("procedure Close", call);
        // Hide and Show are declared again although TControl has them, so that calls on a form
        // arrive with the form class and are made through TCustomForm.
        form->AddMethod("procedure Hide", call);
        form->AddMethod("procedure Show", call);
        form->AddMethod("function ShowModal: Integer", call);
        // The canvas has no setter: a script draws on the form's canvas but cannot replace it.
        form->AddProperty("Canvas", "TCanvas", get);
        form->AddProperty("ModalResult", "Integer", get, set);
        form->AddEvent("OnActivate", notify, EventField(&TCustomForm::OnActivate));
        form->AddEvent("OnClose", EventClassOf<TscCloseEvent>(), EventField(&TCustomForm::OnClose));
        form->AddEvent("OnCloseQuery", EventClassOf<TscCloseQueryEvent>(), EventField(&TCustomForm::OnCloseQuery));
        form->AddEvent("OnCreate", notify, EventField(&TCustomForm::OnCreate));
        form->AddEvent("OnDestroy", notify, EventField(&TCustomForm::OnDestroy));
        form->AddEvent("OnDeactivate", notify, EventField(&TCustomForm::OnDeactivate));
        form->AddEvent("OnHide", notify, EventField(&TCustomForm::OnHide));
        form->AddEvent("OnPaint", notify, EventField(&TCustomForm::OnPaint));
        form->AddEvent("OnShow", notify, EventField(&TCustomForm::OnShow));
    }
    Script.AddClass(TForm::StaticClass(), "TCustomForm");
    Script.AddClass(TDataModule::StaticClass(), "TComponent");
    if (TscClassVariable* application = Script.AddClass(TApplication::StaticClass(), "TComponent")) {
        application->AddMethod("procedure Minimize", call);
        application->AddMethod("procedure ProcessMessages", call);
        application->AddMethod("procedure Restore", call);
        // Answered in GetProp from the command line rather than from the application object.
        application->AddProperty("ExeName", "String", get);
    }
}

// Runs a script's method call or indexed property access. classRef is compared by address and
// names the class the member was registered on, not the object's own class: Hide on a button comes
// in with TControl. Members that return nothing fall through to the zero at the end.
Variant FormsBinding::TFunctions::CallMethod(TObject* instance, const TClassInfo* classRef, const std::string& name,
                                      TscMethodHelper& method) {
    if (classRef == &TControl::StaticClass()) {
        TControl& control = BoundObject<TControl>(instance, name);
        if (name == "HIDE") control.Hide();
        if (name == "SHOW") control.Show();
        if (name == "SETBOUNDS") control.SetBounds(IntParam(method, 0), IntParam(method, 1), IntParam(method, 2), IntParam(method, 3));
    } else if (classRef == &TWinControl::StaticClass()) {
        BoundObject<TWinControl>(instance, name).SetFocus();
    } else if (classRef == &TCustomListBox::StaticClass()) {
        TCustomListBox& list = BoundObject<TCustomListBox>(instance, name);
        // Reading asks the list box itself, while writing goes through its Items; both take the
        // row number as argument 0.
        if (name == "SELECTED.GET") return Variant(list.Selected(IntParam(method, 0)));
        if (name == "SELECTED.SET") list.Items().SetSelected(IntParam(method, 0), method.GetParam(1).AsBoolean());
    } else if (classRef == &TCustomForm::StaticClass()) {
        TCustomForm& form = BoundObject<TCustomForm>(instance, name);
        if (name == "CLOSE") form.Close();
        if (name == "HIDE") form.Hide();
        if (name == "SHOW") form.Show();
        // Returns at once because the modal result is the value of the call; falling through would
        // give the script zero, whatever the user chose.
        if (name == "SHOWMODAL") return Variant(form.ShowModal());
    } else if (classRef == &TApplication::StaticClass()) {
        TApplication& application = BoundObject<TApplication>(instance, name);
        // Handled before the main form is looked up, so messages can be processed when there is no
        // main form. Minimize and Restore do nothing in that case.
        if (name == "PROCESSMESSAGES") application.ProcessMessages();
        // The program's windows go down and come back with its main form.
        if (TCustomForm* main = application.MainForm()) {
            if (name == "MINIMIZE") main->SetWindowState(TWindowState::wsMinimized);
            if (name == "RESTORE") main->SetWindowState(TWindowState::wsNormal);
        }
    }
    return Variant(0);
}

// Reads a plain property. Classes with a single readable property answer without checking the
// name; an unmatched name yields zero.
Variant FormsBinding::TFunctions::GetProp(TObject* instance, const TClassInfo* classRef, const std::string& name) {
    if (classRef == &TControl::StaticClass()) return ObjectToVariant(BoundObject<TControl>(instance, name).Parent());
    if (classRef == &TCustomComboBox::StaticClass()) {
        TCustomComboBox& combo = BoundObject<TCustomComboBox>(instance, name);
        if (name == "DROPPEDDOWN") return Variant(combo.DroppedDown());
        if (name == "ITEMINDEX") return Variant(combo.ItemIndex());
    } else if (classRef == &TCustomListBox::StaticClass()) {
        TCustomListBox& list = BoundObject<TCustomListBox>(instance, name);
        if (name == "ITEMINDEX") return Variant(list.ItemIndex());
        if (name == "SELCOUNT") return Variant(list.SelCount());
    } else if (classRef == &TCustomForm::StaticClass()) {
        TCustomForm& form = BoundObject<TCustomForm>(instance, name);
        if (name == "CANVAS") return ObjectToVariant(form.Canvas());
        if (name == "MODALRESULT") return Variant(form.ModalResult);
    } else if (classRef == &TApplication::StaticClass()) {
        // Argument 0 of the command line is the program itself, which serves as ExeName. The
        // instance is not needed for it.
        return Variant(CommandLineParam(0));
    }
    return Variant(0);
}

// Writes a plain property. Only properties registered with a setter need a branch here, and a name
// that matches nothing leaves the object unchanged.
void FormsBinding::TFunctions::SetProp(TObject* instance, const TClassInfo* classRef, const std::string& name, const Variant& value) {
    if (classRef == &TControl::StaticClass()) {
        TObject* parent = VariantToObject(value);
        // The cast gives null both for nil and for an object that is no windowed control. Testing
        // parent as well separates the two: nil passes and clears the parent, while a TLabel, for
        // instance, raises the error.
        auto* windowed = dynamic_cast<TWinControl*>(parent);
        if (parent && !windowed) throw EScriptError("«Parent»: родителем может быть только оконный элемент");
        TControl& control = BoundObject<TControl>(instance, name);
        // Parents must form a tree. If panel A holds panel B, setting A.Parent to B would close a
        // loop, and so would setting it to A itself. The test comes before SetParent, so a refused
        // assignment leaves the control where it was.
        if (WouldMakeRing(control, windowed))
            throw EScriptError("«Parent»: элемент нельзя вложить в него самого или в его вложенный элемент");
        control.SetParent(windowed);
    } else if (classRef == &TCustomComboBox::StaticClass()) {
        TCustomComboBox& combo = BoundObject<TCustomComboBox>(instance, name);
        if (name == "DROPPEDDOWN") combo.SetDroppedDown(value.AsBoolean());
        if (name == "ITEMINDEX") combo.SetItemIndex(value.AsInteger());
    } else if (classRef == &TCustomListBox::StaticClass()) {
        // ItemIndex is the one list box property with a setter, so the name needs no check;
        // SelCount never gets here.
        BoundObject<TCustomListBox>(instance, name).SetItemIndex(value.AsInteger());
    } else if (classRef == &TCustomForm::StaticClass()) {
        // ModalResult is a public field of the form and is assigned directly, likewise without a
        // name check because Canvas is read-only.
        BoundObject<TCustomForm>(instance, name).ModalResult = value.AsInteger();
    }
}
