/*
 * Teaches a script the report engine's vocabulary: constants, enumerations, classes with their
 * members, one shared object and a few free functions. Constructing the module does the whole
 * registration, with declarations handed over as text in Pascal syntax. Nothing is carried out at
 * that point: methods are tied to a handler that forwards to CallMethod, plain properties to
 * GetProp and SetProp, and indexed ones to CallMethod. The name is what tells the members of a
 * class apart there, so a declaration and its handling have to change together. Ancestors are
 * given by name and are registered before their descendants.
 */
#include "report/script/ReportBinding.h"

#include "png/PngPicture.h"
#include "report/bands/DataBand.h"
#include "report/bands/Subreport.h"
#include "report/data/UserDataSet.h"
#include "report/dialogs/DialogComponent.h"
#include "report/dialogs/DialogControl.h"
#include "report/engine/CustomOutline.h"
#include "report/engine/Engine.h"
#include "report/library/ReportCursors.h"
#include "report/objects/DotMatrix.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/PictureView.h"
#include "report/objects/Report.h"
#include "report/objects/ShapeView.h"
#include "report/options/EngineOptions.h"
#include "report/options/PreviewOptions.h"
#include "report/options/PrintOptions.h"
#include "report/options/ReportOptions.h"
#include "report/options/Styles.h"
#include "report/prepared/Outline.h"
#include "report/text/WideStrings.h"
#include "report/utils/ReportUnits.h"
#include "report/variables/Variables.h"
#include "script/component/Script.h"
#include "script/members/ClassVariable.h"
#include "script/members/MethodHelper.h"
#include "ui/graphics/JpegImage.h"

#include <array>

namespace {

// The value is held as a double whatever the script type; RegisterTypes turns it into an integer
// where the type text says "Integer".
struct Constant {
    const char* name;
    const char* type;
    double value;
};

// The inch constants follow from this: a tenth of an inch is 9.6 and a whole inch 96.
constexpr double kPixelsPerInch = 96;
constexpr std::array kConstants = {
    Constant{"fr01cm", "Extended", fr01cm},
    Constant{"fr1cm", "Extended", fr01cm * 10},
    Constant{"fr01in", "Extended", kPixelsPerInch / 10},
    Constant{"fr1in", "Extended", kPixelsPerInch},
    Constant{"fr1CharX", "Extended", kDotMatrixCellWidth},
    Constant{"fr1CharY", "Extended", kDotMatrixCellHeight},
    Constant{"clTransparent", "Integer", clNone},
    Constant{"crHand", "Integer", crHand},
    Constant{"crZoom", "Integer", crZoom},
    Constant{"crFormat", "Integer", crFormat},
};

// The names form one comma-separated text that is passed on as it stands. isSet picks the set
// registration, for types whose values can be combined, such as the four frame sides.
struct Enumeration {
    const char* type;
    const char* names;
    bool isSet;
};

// Long name lists are split into adjacent literals that the compiler joins, so a piece followed by
// another must end with its comma and space. Without them "pbEdit" and "pbNavigator" would run
// together into one name.
constexpr std::array kEnumerations = {
    Enumeration{"TrpStretchMode", "smDontStretch, smActualHeight, smMaxHeight", false},
    Enumeration{"TrpShiftMode", "smDontShift, smAlways, smWhenOverlapped", false},
    Enumeration{"TrpDuplexMode", "dmNone, dmVertical, dmHorizontal, dmSimplex", false},
    Enumeration{"TrpAlign", "baNone, baLeft, baRight, baCenter, baWidth, baBottom", false},
    Enumeration{"TrpFrameStyle", "fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble", false},
    Enumeration{"TrpFrameTypes", "ftLeft, ftRight, ftTop, ftBottom", true},
    Enumeration{"TrpHAlign", "haLeft, haRight, haCenter, haBlock", false},
    Enumeration{"TrpVAlign", "vaTop, vaBottom, vaCenter", false},
    Enumeration{"TrpRestrictions", "rfDontModify, rfDontSize, rfDontMove, rfDontDelete", true},
    Enumeration{"TrpShapeKind", "skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond, skDiagonal1, skDiagonal2",
                false},
    Enumeration{"TrpPreviewButtons",
                "pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbFind, pbTree, pbPageSetup, pbRefresh, pbTools, pbEdit, "
                "pbNavigator, pbExportQuick",
                true},
    Enumeration{"TrpZoomMode", "zmDefault, zmWholePage, zmPageWidth, zmManyPages", false},
    Enumeration{"TrpPrintPages", "ppAll, ppOdd, ppEven", false},
    Enumeration{"TrpDMPFontStyles",
                "fsxBold, fsxItalic, fsxUnderline, fsxSuperScript, fsxSubScript, fsxCondensed, fsxWide, fsx12cpi, "
                "fsx15cpi",
                true},
    Enumeration{"TrpRangeBegin", "rbFirst, rbCurrent", false},
    Enumeration{"TrpRangeEnd", "reLast, reCurrent, reCount", false},
    Enumeration{"TrpFieldType", "fftNumeric, fftString, fftBoolean", false},
    Enumeration{"TrpFormatKind", "fkText, fkNumeric, fkDateTime, fkBoolean", false},
};

}  // namespace

// The order matters. The types come first because members declared later use them, as the data
// set's FieldType uses TrpFieldType. The object classes come before the report classes because
// TrpReport descends from TrpComponent, which the former step registers.
TrpReportFunctions::TrpReportFunctions(TscScript& script) : TscRTTIModule(script) {
    RegisterTypes();
    RegisterObjectClasses();
    RegisterReportClasses();
    RegisterFunctions();
}

void TrpReportFunctions::RegisterTypes() {
    for (const Constant& c : kConstants) {
        // The string_view makes this a comparison of the characters; comparing the bare pointers
        // would compare addresses. An integer constant such as crHand is then stored as an int
        // Variant, while fr1in stays a double.
        const bool integer = std::string_view(c.type) == "Integer";
        Script.AddConst(c.name, c.type, integer ? Variant(static_cast<int>(c.value)) : Variant(c.value));
    }
    for (const Enumeration& e : kEnumerations) {
        if (e.isSet) Script.AddEnumSet(e.type, e.names);
        else Script.AddEnum(e.type, e.names);
    }
}

// One closure serves the methods, constructors and indexed properties of the different classes;
// the instance, class and name it receives tell CallMethod which is meant. It captures this module
// by pointer, so the module must live as long as the script can still call a registered member.
TscMethodCall TrpReportFunctions::MethodHandler() {
    return [this](TObject* instance, const TClassInfo* classRef, const std::string& name, TscMethodHelper& method) {
        return CallMethod(instance, classRef, name, method);
    };
}

// Serves the plain properties. Indexed properties do not pass through here, because their
// registration takes the method handler.
TscPropertyGet TrpReportFunctions::GetterHandler() {
    return [this](TObject* instance, const TClassInfo* classRef, const std::string& name) {
        return GetProp(instance, classRef, name);
    };
}

// Given at registration to the properties a script may assign. A property registered with the
// getter alone has no path to SetProp.
TscPropertySet TrpReportFunctions::SetterHandler() {
    return [this](TObject* instance, const TClassInfo* classRef, const std::string& name, const Variant& value) {
        SetProp(instance, classRef, name, value);
    };
}

// Goes from the general classes to the special ones: lists and data sets, the component base,
// views, bands and pages. A class added without members still gives scripts its name and its place
// below its ancestor, whose members it inherits. A new class belongs below the line that registers
// its ancestor.
void TrpReportFunctions::RegisterObjectClasses() {
    const TscMethodCall call = MethodHandler();
    const TscPropertyGet get = GetterHandler();
    const TscPropertySet set = SetterHandler();
    TscScript& s = Script;
    s.AddClass(TJPEGImage::StaticClass(), "TGraphic");
    s.AddClass(TPngPicture::StaticClass(), "TGraphic");
    // The list needs its ancestor known to scripts.
    if (s.FindClass("TPersistent")) {
        // AddClass returns a pointer that is tested before members are added, here and wherever
        // members follow, so a null result skips them.
        if (TscClassVariable* c = s.AddClass(TWideStrings::StaticClass(), "TPersistent")) {
            // The constructor is declared like a method and reaches CallMethod under the name
            // Create.
            c->AddConstructor("constructor Create", call);
            c->AddMethod("function Add(const S: string): Integer", call);
            c->AddMethod("function AddObject(const S: string; AObject: TObject): Integer", call);
            c->AddMethod("procedure Clear", call);
            c->AddMethod("procedure Delete(Index: Integer)", call);
            c->AddMethod("function IndexOf(const S: string): Integer", call);
            c->AddMethod("procedure Insert(Index: Integer; const S: string)", call);
            c->AddMethod("procedure LoadFromFile(const FileName: string)", call);
            c->AddMethod("procedure LoadFromStream(Stream: TStream)", call);
            c->AddMethod("procedure SaveToFile(const FileName: string)", call);
            c->AddMethod("procedure SaveToStream(Stream: TStream)", call);
            // Registered with a getter and no setter: a script reads the count and changes it only
            // through members such as Add, Delete and Clear.
            c->AddProperty("Count", "Integer", get);
            c->AddIndexProperty("Objects", "Integer", "TObject", call);
            // Being the default property, it lets a script write List[0] for List.Strings[0].
            c->AddDefaultProperty("Strings", "Integer", "string", call);
            c->AddProperty("Text", "string", get, set);
        }
    }
    if (TscClassVariable* c = s.AddClass(TrpDataSet::StaticClass(), "TComponent")) {
        // These declarations differ only in their text and share one handler, so a further method
        // needs just another string here, along with its case in CallMethod.
        for (const char* declaration : {"procedure Open", "procedure Close", "procedure First", "procedure Next",
                                        "procedure Prior", "function Eof: Boolean", "function FieldsCount: Integer",
                                        "function HasField(const fName: String): Boolean",
                                        "function IsBlobField(const fName: String): Boolean",
                                        "function RecordCount: Integer", "procedure GetFieldList(List: TStrings)"})
            c->AddMethod(declaration, call);
        c->AddProperty("RecNo", "Integer", get);
        // This property and the three after it take a string as their index, unlike Objects and
        // Strings of the list above, which take an integer.
        c->AddIndexProperty("DisplayText", "String", "String", call, true);
        c->AddIndexProperty("DisplayWidth", "String", "Integer", call, true);
        c->AddIndexProperty("FieldType", "String", "TrpFieldType", call, true);
        c->AddIndexProperty("Value", "String", "Variant", call, true);
    }
    // Both data set classes add no members of their own. Open, Next, Value and the rest come from
    // TrpDataSet, which is why it has to be registered first.
    s.AddClass(TrpUserDataSet::StaticClass(), "TrpDataSet");
    s.AddClass(TrpCustomDBDataSet::StaticClass(), "TrpDataSet");
    // The base of the report's objects for scripts: what is declared here is open to views, bands,
    // pages, dialog controls and the report itself, so a change of a declaration reaches them as
    // well.
    if (TscClassVariable* c = s.AddClass(TrpComponent::StaticClass(), "TComponent")) {
        c->AddMethod("procedure Clear", call);
        c->AddMethod("function FindObject(s: String): TrpComponent", call);
        c->AddMethod("procedure LoadFromStream(Stream: TStream)", call);
        // The default value lets a script pass the stream alone, which means the same as passing
        // True for the second argument.
        c->AddMethod("procedure SaveToStream(Stream: TStream; SaveChildren: Boolean = True)", call);
        c->AddMethod("procedure SetBounds(ALeft, ATop, AWidth, AHeight: Extended)", call);
        c->AddProperty("Objects", "TList", get);
        c->AddProperty("AllObjects", "TList", get);
        c->AddProperty("Parent", "TrpComponent", get, set);
        // TrpPage is named here as a property's type although the class is added further down.
        // Unlike an ancestor, a property's type is given ahead of its registration.
        c->AddProperty("Page", "TrpPage", get);
        c->AddProperty("AbsLeft", "Extended", get);
        c->AddProperty("AbsTop", "Extended", get);
    }
    s.AddClass(TrpReportComponent::StaticClass(), "TrpComponent");
    s.AddClass(TrpDialogComponent::StaticClass(), "TrpReportComponent");
    if (TscClassVariable* c = s.AddClass(TrpDialogControl::StaticClass(), "TrpReportComponent"))
        c->AddMethod("procedure SetFocus", call);
    s.AddClass(TrpFrameLine::StaticClass(), "TPersistent");
    s.AddClass(TrpFrame::StaticClass(), "TPersistent");
    if (TscClassVariable* c = s.AddClass(TrpView::StaticClass(), "TrpReportComponent"))
        c->AddProperty("TagStr", "String", get, set);
    s.AddClass(TrpShapeView::StaticClass(), "TrpView");
    if (TscClassVariable* c = s.AddClass(TrpStretcheable::StaticClass(), "TrpView"))
        c->AddMethod("function CalcHeight: Extended", call);
    s.AddClass(TrpHighlight::StaticClass(), "TPersistent");
    s.AddClass(TrpFormat::StaticClass(), "TPersistent");
    // The members common to the text objects sit on this class, so the plain, system and
    // dot-matrix memos registered below need no declarations of their own.
    if (TscClassVariable* c = s.AddClass(TrpCustomMemoView::StaticClass(), "TrpStretcheable")) {
        c->AddMethod("function CalcWidth: Extended", call);
        c->AddProperty("Text", "String", get, set);
        c->AddProperty("AnsiText", "String", get, set);
        // Its type is the string list registered at the top of this method. Assigning the property
        // goes to SetProp, while a change made through the list's own members does not.
        c->AddProperty("Lines", "TWideStrings", get, set);
        c->AddProperty("Value", "Variant", get);
    }
    s.AddClass(TrpMemoView::StaticClass(), "TrpCustomMemoView");
    s.AddClass(TrpSysMemoView::StaticClass(), "TrpCustomMemoView");
    s.AddClass(TrpDMPMemoView::StaticClass(), "TrpCustomMemoView");
    s.AddClass(TrpCustomLineView::StaticClass(), "TrpStretcheable");
    s.AddClass(TrpLineView::StaticClass(), "TrpCustomLineView");
    s.AddClass(TrpDMPLineView::StaticClass(), "TrpCustomLineView");
    s.AddClass(TrpDMPCommand::StaticClass(), "TrpView");
    if (TscClassVariable* c = s.AddClass(TrpPictureView::StaticClass(), "TrpView"))
        c->AddMethod("procedure LoadFromFile(filename: String)", call);
    s.AddClass(TrpSubreport::StaticClass(), "TrpView");
    if (TscClassVariable* c = s.AddClass(TrpBand::StaticClass(), "TrpReportComponent"))
        c->AddProperty("Overflow", "Boolean", get);
    // The loops go over pointers because an initializer list cannot hold references; each is
    // dereferenced again for AddClass.
    for (const TClassInfo* band : {&TrpDataBand::StaticClass(), &TrpHeader::StaticClass(), &TrpFooter::StaticClass()})
        s.AddClass(*band, "TrpBand");
    // These name TrpDataBand as their ancestor, so this loop has to follow the one above, which
    // registers it.
    for (const TClassInfo* band : {&TrpMasterData::StaticClass(), &TrpDetailData::StaticClass(),
                                   &TrpSubdetailData::StaticClass(), &TrpDataBand4::StaticClass(),
                                   &TrpDataBand5::StaticClass(), &TrpDataBand6::StaticClass()})
        s.AddClass(*band, "TrpDataBand");
    // These bands hang directly below TrpBand, so they have its Overflow but nothing a script
    // might find on TrpDataBand.
    for (const TClassInfo* band :
         {&TrpPageHeader::StaticClass(), &TrpPageFooter::StaticClass(), &TrpColumnHeader::StaticClass(),
          &TrpColumnFooter::StaticClass(), &TrpGroupHeader::StaticClass(), &TrpGroupFooter::StaticClass(),
          &TrpReportTitle::StaticClass(), &TrpReportSummary::StaticClass(), &TrpChild::StaticClass(),
          &TrpOverlay::StaticClass()})
        s.AddClass(*band, "TrpBand");
    s.AddClass(TrpPage::StaticClass(), "TrpComponent");
    s.AddClass(TrpReportPage::StaticClass(), "TrpPage");
    if (TscClassVariable* c = s.AddClass(TrpDialogPage::StaticClass(), "TrpPage")) {
        c->AddMethod("function ShowModal: Integer", call);
        // Readable and assignable, so an event of the dialog can set the result as well as examine
        // it.
        c->AddProperty("ModalResult", "Integer", get, set);
    }
    // Descends from the report page rather than from TrpPage, so it has to stay below the line
    // that adds TrpReportPage.
    s.AddClass(TrpDMPPage::StaticClass(), "TrpReportPage");
    s.AddClass(TrpDataPage::StaticClass(), "TrpPage");
}

// Registers the classes around the report: its options, variables, styles, engine and outline. The
// collections come before TrpReport, whose Variables and Styles properties have them as types.
void TrpReportFunctions::RegisterReportClasses() {
    const TscMethodCall call = MethodHandler();
    const TscPropertyGet get = GetterHandler();
    const TscPropertySet set = SetterHandler();
    TscScript& s = Script;
    if (TscClassVariable* c = s.AddClass(TrpEngineOptions::StaticClass(), "TPersistent"))
        c->AddProperty("DestroyForms", "Boolean", get, set);
    s.AddClass(TrpPrintOptions::StaticClass(), "TPersistent");
    s.AddClass(TrpPreviewOptions::StaticClass(), "TPersistent");
    s.AddClass(TrpReportOptions::StaticClass(), "TPersistent");
    s.AddClass(TrpVariable::StaticClass(), "TCollectionItem");
    if (TscClassVariable* c = s.AddClass(TrpVariables::StaticClass(), "TCollection")) {
        c->AddConstructor("constructor Create", call);
        // Indexed by name: with the report's own Variables property, a script writes
        // Report.Variables['Total'], where the brackets use this default property.
        c->AddDefaultProperty("Variables", "String", "Variant", call);
    }
    s.AddClass(TrpStyleItem::StaticClass(), "TCollectionItem");
    if (TscClassVariable* c = s.AddClass(TrpStyles::StaticClass(), "TCollection")) {
        // Unlike the other collections' constructors here, this one takes the report as an
        // argument, so a script has to supply it.
        c->AddConstructor("constructor Create(AReport: TrpReport)", call);
        c->AddDefaultProperty("Items", "Integer", "TrpStyleItem", call);
        c->AddMethod("function Add: TrpStyleItem", call);
        c->AddMethod("function Find(const Name: String): TrpStyleItem", call);
        c->AddMethod("procedure Apply", call);
        c->AddMethod("procedure GetList(List: TStrings)", call);
        c->AddMethod("procedure LoadFromFile(const FileName: String)", call);
        c->AddMethod("procedure LoadFromStream(Stream: TStream)", call);
        c->AddMethod("procedure SaveToFile(const FileName: String)", call);
        c->AddMethod("procedure SaveToStream(Stream: TStream)", call);
    }
    if (TscClassVariable* c = s.AddClass(TrpArray::StaticClass(), "TCollection")) {
        c->AddConstructor("constructor Create", call);
        // The index is declared as a Variant, so a script can use a number or a text as the key,
        // where TrpVariables takes a string.
        c->AddDefaultProperty("Variables", "Variant", "Variant", call);
    }
    // Passed by address under a fixed name, so the object has to stay alive while the script may
    // use it.
    s.AddObject("rpGlobalVariables", &rpGlobalVariables());
    if (TscClassVariable* c = s.AddClass(TrpReport::StaticClass(), "TrpComponent")) {
        c->AddMethod("function Calc(const Expr: String): Variant", call);
        c->AddMethod("function GetDataset(const Alias: String): TrpDataset", call);
        c->AddMethod("function LoadFromFile(const FileName: String): Boolean", call);
        c->AddMethod("procedure SaveToFile(const FileName: String)", call);
        c->AddMethod("procedure ShowReport", call);
        c->AddProperty("Terminated", "Boolean", get, set);
        // A getter alone keeps a script from replacing the collection. Its contents can still be
        // changed through the members registered for TrpVariables.
        c->AddProperty("Variables", "TrpVariables", get);
        c->AddProperty("Styles", "TrpStyles", get);
    }
    // The methods are declared on the base class, so TrpEngine, added right after it, needs only
    // its name and ancestor.
    if (TscClassVariable* c = s.AddClass(TrpCustomEngine::StaticClass(), "TPersistent")) {
        c->AddMethod("procedure AddAnchor(const Text: String)", call);
        c->AddMethod("procedure NewPage", call);
        c->AddMethod("procedure NewColumn", call);
        c->AddMethod("procedure ShowBand(Band: TrpBand)", call);
        c->AddMethod("procedure StopReport", call);
        c->AddMethod("function FreeSpace: Extended", call);
        c->AddMethod("function GetAnchorPage(const Text: String): Integer", call);
    }
    s.AddClass(TrpEngine::StaticClass(), "TrpCustomEngine");
    // Follows the same pattern as the engine: the methods stand on the base and TrpOutline
    // inherits them.
    if (TscClassVariable* c = s.AddClass(TrpCustomOutline::StaticClass(), "TPersistent")) {
        c->AddMethod("procedure AddItem(const Text: String)", call);
        c->AddMethod("procedure LevelRoot", call);
        c->AddMethod("procedure LevelUp", call);
    }
    s.AddClass(TrpOutline::StaticClass(), "TrpCustomOutline");
}

// These belong to no class, so scripts call them without an object. The last argument names the
// category each is listed under.
void TrpReportFunctions::RegisterFunctions() {
    const TscMethodCall call = MethodHandler();
    Script.AddMethod("function DayOf(Date: TDateTime): Integer", call, "ctDate");
    Script.AddMethod("function MonthOf(Date: TDateTime): Integer", call, "ctDate");
    Script.AddMethod("function YearOf(Date: TDateTime): Integer", call, "ctDate");
    Script.AddMethod("function IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant", call, "ctOther");
    // The first pass builds "function SUM(Expr: Variant; Band: Variant = 0; Flags: Integer = 0):
    // Variant". The defaults let a script write SUM(x) with the expression alone, and the other
    // three differ only in name.
    for (const char* aggregate : {"SUM", "AVG", "MIN", "MAX"})
        Script.AddMethod(std::string("function ") + aggregate + "(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
                         call, "ctAggregate");
    // Kept out of the loop because it has no expression: its first argument is the band, so
    // COUNT() with no arguments is valid too.
    Script.AddMethod("function COUNT(Band: Variant = 0; Flags: Integer = 0): Variant", call, "ctAggregate");
}
