/*
 * Answers a report script's method calls and property reads and writes by passing them on to the
 * report objects. CallMethod, GetProp and SetProp first match classRef, the class the member
 * belongs to, and then the member's name in capitals; classes with many methods have a helper
 * function of their own. BoundObject turns the plain TObject instance into the class needed, and
 * arguments and results are converted between script values and the engine's types on the way. A
 * name that matches nothing returns 0 or writes nothing. The lists behind Objects and AllObjects
 * are state the module keeps between calls.
 */
#include "report/script/ReportBinding.h"

#include "common/TreeRing.h"
#include "report/bands/Band.h"
#include "report/data/DataSet.h"
#include "report/dialogs/DialogControl.h"
#include "report/engine/CustomEngine.h"
#include "report/engine/CustomOutline.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/PictureView.h"
#include "report/objects/Report.h"
#include "report/options/EngineOptions.h"
#include "report/options/ReportDataSets.h"
#include "report/options/Styles.h"
#include "report/prepared/PreviewPages.h"
#include "report/text/Utf16Text.h"
#include "report/text/WideStrings.h"
#include "report/variables/ReportValue.h"
#include "report/variables/Variables.h"
#include "script/bindings/BoundObjects.h"
#include "script/component/Script.h"
#include "script/core/ScriptErrors.h"
#include "script/members/LiveObjects.h"
#include "script/members/MethodHelper.h"
#include "ui/core/CalendarDates.h"
#include "ui/core/Rounding.h"
#include "ui/core/Stream.h"
#include "ui/core/StringList.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

std::string Text(TscMethodHelper& method, int index) { return method.GetParam(index).AsString(); }

// The engine's row as an outline item's top: a row a script set past the
// 32-bit range stops at its end instead of wrapping round.
int OutlineTopOfRow(double curY) {
    // The clamp works on the rounded value in 64 bits, before the cast narrows it. A row of 99.6
    // gives 100, and a row of 3,000,000,000 gives 2,147,483,647; cast first, it could come out
    // negative.
    return static_cast<int>(std::clamp<std::int64_t>(Round(curY), std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

// Splits the date once and picks one part: 'd' gives the day, 'm' the month and any other letter
// the year. For 15 March 2024, 'm' gives 3. The time of day plays no part, since the value is read
// with AsDate.
int DatePart(const Variant& date, char part) {
    int year = 0, month = 0, day = 0;
    DaysToCalendarDate(date.AsDate(), year, month, day);
    return part == 'd' ? day : part == 'm' ? month : year;
}

// Script strings are UTF-8 and the list holds UTF-16, so text is converted on the way in and again
// on the way out. An action such as CLEAR has no return of its own: it runs, fails the remaining
// comparisons and ends at the final 0. A new branch therefore needs a return only when it has a
// result to give.
Variant WideStringsCall(TWideStrings& list, const std::string& name, TscMethodHelper& method) {
    auto text = [&method](int index) { return Utf8ToUtf16(method.GetParam(index).AsString()); };
    if (name == "ADD") return Variant(list.Add(text(0)));
    // The object travels with the text as a plain pointer taken from the second argument; INSERT
    // and STRINGS.SET below take a position first and the text second.
    if (name == "ADDOBJECT") return Variant(list.AddObject(text(0), VariantToObject(method.GetParam(1))));
    if (name == "CLEAR") list.Clear();
    if (name == "DELETE") list.Delete(method.GetParam(0).AsInteger());
    if (name == "INDEXOF") return Variant(list.IndexOf(text(0)));
    if (name == "INSERT") list.Insert(method.GetParam(0).AsInteger(), text(1));
    if (name == "LOADFROMFILE") list.LoadFromFile(Text(method, 0));
    if (name == "LOADFROMSTREAM") list.LoadFromStream(BoundArgument<TStream>(method, 0, name));
    if (name == "SAVETOFILE") list.SaveToFile(Text(method, 0));
    if (name == "SAVETOSTREAM") list.SaveToStream(BoundArgument<TStream>(method, 0, name));
    if (name == "OBJECTS.GET") return ReferenceToVariant(list.GetObject(method.GetParam(0).AsInteger()));
    if (name == "OBJECTS.SET") list.StoreObject(method.GetParam(0).AsInteger(), VariantToObject(method.GetParam(1)));
    if (name == "STRINGS.GET") return Variant(Utf16ToUtf8(list.Get(method.GetParam(0).AsInteger())));
    if (name == "STRINGS.SET") list.Put(method.GetParam(0).AsInteger(), text(1));
    return Variant(0);
}

// Works like WideStringsCall: moves such as NEXT run and end at the final 0, while questions
// return at once. Field names are passed to the data set as the script wrote them, without a
// change of case here.
Variant DataSetCall(TrpDataSet& data, const std::string& name, TscMethodHelper& method) {
    if (name == "OPEN") data.Open();
    if (name == "CLOSE") data.Close();
    if (name == "FIRST") data.First();
    if (name == "NEXT") data.Next();
    if (name == "PRIOR") data.Prior();
    if (name == "EOF") return Variant(data.Eof());
    if (name == "FIELDSCOUNT") return Variant(data.FieldsCount());
    if (name == "RECORDCOUNT") return Variant(data.RecordCount());
    if (name == "HASFIELD") return Variant(data.HasField(Text(method, 0)));
    if (name == "ISBLOBFIELD") return Variant(data.IsBlobField(Text(method, 0)));
    if (name == "GETFIELDLIST") data.GetFieldList(BoundArgument<TStrings>(method, 0, name));
    if (name == "DISPLAYTEXT.GET") return Variant(Utf16ToUtf8(data.DisplayText(Text(method, 0))));
    if (name == "DISPLAYWIDTH.GET") return Variant(data.DisplayWidth(Text(method, 0)));
    // The script receives the field type as the enumeration's number, so reordering the
    // enumeration would change what existing scripts compare against.
    if (name == "FIELDTYPE.GET") return Variant(static_cast<int>(data.FieldType(Text(method, 0))));
    // The value goes back as the data set gives it, with its own type; DISPLAYTEXT.GET above
    // returns text instead.
    if (name == "VALUE.GET") return data.Value(Text(method, 0));
    return Variant(0);
}

// The engine walks a band's objects around its print events; a report's
// run, its main block included, goes on with its pages, bands and script.
void RequireNotInUse(const TObject& object, std::string_view action) {
    // Two separate grounds for refusal: a running event counts for every kind of object, while
    // Busy is asked of reports alone, the cast giving null for the rest. The action is a Russian
    // infinitive that completes the message, so a new caller must pass one that fits the sentence.
    RequireNoEventRunning(object, action);
    const auto* report = dynamic_cast<const TrpReport*>(&object);
    if (report && report->Busy())
        throw EScriptError("Объект «" + object.ClassName() + "» занят построением: " + std::string(action) +
                           " его сейчас нельзя");
}

// Clearing and loading replace what the object holds, so both ask RequireNotInUse first; a refusal
// throws before anything has changed. The object may be of a derived class, a report included,
// which is why the check looks for a report itself.
Variant ComponentCall(TrpComponent& object, const std::string& name, TscMethodHelper& method) {
    if (name == "CLEAR") {
        RequireNotInUse(object, "очистить");
        object.Clear();
    }
    if (name == "FINDOBJECT") return ObjectToVariant(object.FindObject(Text(method, 0)));
    if (name == "LOADFROMSTREAM") {
        RequireNotInUse(object, "загрузить");
        object.LoadFromStream(BoundArgument<TStream>(method, 0, name));
    }
    if (name == "SAVETOSTREAM")
        object.SaveToStream(BoundArgument<TStream>(method, 0, name), method.GetParam(1).AsBoolean());
    if (name == "SETBOUNDS")
        object.SetBounds(method.GetParam(0).AsDouble(), method.GetParam(1).AsDouble(), method.GetParam(2).AsDouble(),
                         method.GetParam(3).AsDouble());
    return Variant(0);
}

Variant StylesCall(TrpStyles& styles, const std::string& name, TscMethodHelper& method) {
    if (name == "ITEMS.GET") {
        const int index = method.GetParam(0).AsInteger();
        // Valid positions run from 0 to Count() - 1. With three styles, 2 is accepted, while 3 and
        // -1 raise a script range error before Items is reached; an empty list refuses every
        // index.
        if (index < 0 || index >= styles.Count())
            throw EScriptRangeError("Items: индекс " + std::to_string(index) + " вне списка");
        return ObjectToVariant(styles.Items(index));
    }
    if (name == "ADD") return ObjectToVariant(styles.Add());
    // The result of Find goes straight to the script, so a script that may ask for an unknown
    // style has to test what it gets.
    if (name == "FIND") return ObjectToVariant(styles.Find(Text(method, 0)));
    if (name == "APPLY") {
        // Styles a script made for a report of its own outlive that report.
        RequireLiveObject(styles.Report());
        styles.Apply();
    }
    if (name == "GETLIST") styles.GetList(BoundArgument<TStrings>(method, 0, name));
    if (name == "LOADFROMFILE") styles.LoadFromFile(Text(method, 0));
    if (name == "LOADFROMSTREAM") styles.LoadFromStream(BoundArgument<TStream>(method, 0, name));
    if (name == "SAVETOFILE") styles.SaveToFile(Text(method, 0));
    if (name == "SAVETOSTREAM") styles.SaveToStream(BoundArgument<TStream>(method, 0, name));
    return Variant(0);
}

// Loading and building need a report that is not in use, so they pass through RequireNotInUse; a
// script that calls ShowReport on the report now running it gets an error instead of a second run
// inside the first.
Variant ReportCall(TrpReport& report, const std::string& name, TscMethodHelper& method, TscScript& script) {
    // The program handed to Calc comes from the script this module serves, whichever report the
    // call is made on.
    if (name == "CALC") return report.Calc(Text(method, 0), script.RunningProcProgram, true);
    if (name == "GETDATASET") {
        // Find gives null for a name the report does not list. The script then receives an empty
        // reference and no error is raised.
        const TrpDataSetItem* item = report.Datasets().Find(Text(method, 0));
        return ObjectToVariant(item ? item->DataSet() : nullptr);
    }
    if (name == "LOADFROMFILE") {
        RequireNotInUse(report, "загрузить");
        return Variant(report.LoadFromFile(Text(method, 0)));
    }
    if (name == "SAVETOFILE") report.SaveToFile(Text(method, 0));
    if (name == "SHOWREPORT") {
        RequireNotInUse(report, "построить");
        report.ShowReport(true);
    }
    return Variant(0);
}

Variant EngineCall(TrpCustomEngine& engine, const std::string& name, TscMethodHelper& method) {
    // Anchors need the concrete prepared pages. When the engine has no pages, or pages of another
    // class, the cast gives null: ADDANCHOR then does nothing and GETANCHORPAGE answers 0.
    auto* pages = dynamic_cast<TrpPreviewPages*>(engine.PreviewPages());
    if (name == "ADDANCHOR" && pages) pages->AddAnchor(Text(method, 0));
    if (name == "GETANCHORPAGE") return Variant(pages ? pages->GetAnchorPage(Text(method, 0)) : 0);
    if (name == "NEWPAGE") engine.NewPage();
    if (name == "NEWCOLUMN") engine.NewColumn();
    // ShowBand takes a pointer, but the argument is first resolved to a TrpBand reference, so an
    // object of another class is not passed on as a band.
    if (name == "SHOWBAND") engine.ShowBand(&BoundArgument<TrpBand>(method, 0, name));
    if (name == "FREESPACE") return Variant(engine.FreeSpace());
    if (name == "STOPREPORT") engine.StopReport();
    return Variant(0);
}

}  // namespace

// classRef is compared by address with exact classes, so inheritance plays no part in the choice:
// a member of TrpComponent arrives with that class even when the instance is a band or a report. A
// member moved to another class in the registration must have its branch moved here too. Blocks
// whose last branch has no return fall through to the final 0.
Variant TrpReportFunctions::CallMethod(TObject* instance, const TClassInfo* classRef, const std::string& name,
                                       TscMethodHelper& method) {
    if (classRef == &TWideStrings::StaticClass()) {
        // CREATE has no instance to work on yet, so it must be answered before BoundObject looks
        // at one. The new object is handed to the script and no pointer to it is kept here. The
        // other classes with a CREATE follow the same order.
        if (name == "CREATE") return ObjectToVariant(new TWideStrings());
        return WideStringsCall(BoundObject<TWideStrings>(instance, name), name, method);
    }
    if (classRef == &TrpDataSet::StaticClass()) return DataSetCall(BoundObject<TrpDataSet>(instance, name), name, method);
    if (classRef == &TrpComponent::StaticClass()) return ComponentCall(BoundObject<TrpComponent>(instance, name), name, method);
    if (classRef == &TrpStretcheable::StaticClass() && name == "CALCHEIGHT")
        return Variant(BoundObject<TrpStretcheable>(instance, name).CalcHeight());
    if (classRef == &TrpCustomMemoView::StaticClass() && name == "CALCWIDTH")
        return Variant(BoundObject<TrpCustomMemoView>(instance, name).CalcWidth());
    if (classRef == &TrpDialogControl::StaticClass() && name == "SETFOCUS") BoundObject<TrpDialogControl>(instance, name).SetFocus();
    if (classRef == &TrpDialogPage::StaticClass() && name == "SHOWMODAL")
        return Variant(BoundObject<TrpDialogPage>(instance, name).ShowModal());
    if (classRef == &TrpPictureView::StaticClass() && name == "LOADFROMFILE")
        BoundObject<TrpPictureView>(instance, name).LoadFromFile(Text(method, 0));
    if (classRef == &TrpVariables::StaticClass()) {
        if (name == "CREATE") return ObjectToVariant(new TrpVariables());
        TrpVariables& variables = BoundObject<TrpVariables>(instance, name);
        // Variables are looked up by text here, while TrpArray below converts the key with
        // VariantToValue, so its keys may be numbers as well as strings.
        if (name == "VARIABLES.GET") return ValueToVariant(variables.Variables(Text(method, 0)));
        if (name == "VARIABLES.SET") variables.SetVariables(Text(method, 0), VariantToValue(method.GetParam(1)));
    }
    if (classRef == &TrpArray::StaticClass()) {
        if (name == "CREATE") return ObjectToVariant(new TrpArray());
        TrpArray& array = BoundObject<TrpArray>(instance, name);
        if (name == "VARIABLES.GET") return ValueToVariant(array.Variables(VariantToValue(method.GetParam(0))));
        if (name == "VARIABLES.SET") array.SetVariables(VariantToValue(method.GetParam(0)), VariantToValue(method.GetParam(1)));
    }
    if (classRef == &TrpStyles::StaticClass()) {
        // The cast gives null when the argument is empty or is not a report, and the styles are
        // then made without a report.
        if (name == "CREATE") return ObjectToVariant(new TrpStyles(dynamic_cast<TrpReport*>(VariantToObject(method.GetParam(0)))));
        return StylesCall(BoundObject<TrpStyles>(instance, name), name, method);
    }
    if (classRef == &TrpReport::StaticClass()) return ReportCall(BoundObject<TrpReport>(instance, name), name, method, Script);
    if (classRef == &TrpCustomEngine::StaticClass())
        return EngineCall(BoundObject<TrpCustomEngine>(instance, name), name, method);
    if (classRef == &TrpCustomOutline::StaticClass()) {
        TrpCustomOutline& outline = BoundObject<TrpCustomOutline>(instance, name);
        if (name == "ADDITEM") {
            // The new item points at the row where the engine stands now. The engine is reached
            // through the outline's pages and their report; if any of these is absent, the item is
            // still added, with a top of 0.
            TrpCustomPreviewPages* pages = outline.PreviewPages();
            TrpCustomEngine* engine = pages && pages->Report() ? pages->Report()->Engine() : nullptr;
            outline.AddItem(Text(method, 0), engine ? OutlineTopOfRow(engine->CurY()) : 0);
        }
        if (name == "LEVELROOT") outline.LevelRoot();
        if (name == "LEVELUP") outline.LevelUp();
    }
    if (!instance) {
        // The global routines. IIF and the aggregates compute only in a
        // report's preparation, where the report's own entries come first.
        if (name == "DAYOF") return Variant(DatePart(method.GetParam(0), 'd'));
        if (name == "MONTHOF") return Variant(DatePart(method.GetParam(0), 'm'));
        if (name == "YEAROF") return Variant(DatePart(method.GetParam(0), 'y'));
    }
    return Variant(0);
}

// Reads follow the same choice by class and then name as CallMethod. Objects that belong to the
// instance, such as a memo's lines or a report's variables, are returned as references, so a
// script that changes them changes the report itself.
Variant TrpReportFunctions::GetProp(TObject* instance, const TClassInfo* classRef, const std::string& name) {
    if (classRef == &TWideStrings::StaticClass()) {
        TWideStrings& list = BoundObject<TWideStrings>(instance, name);
        if (name == "COUNT") return Variant(list.Count());
        if (name == "TEXT") return Variant(Utf16ToUtf8(list.Text()));
    }
    if (classRef == &TrpDataSet::StaticClass() && name == "RECNO") return Variant(BoundObject<TrpDataSet>(instance, name).RecNo());
    if (classRef == &TrpComponent::StaticClass()) {
        TrpComponent& object = BoundObject<TrpComponent>(instance, name);
        // The script gets the address of a list the module owns, not a list of its own. Direct
        // children and the full set are kept under separate keys, so reading AllObjects leaves a
        // list obtained from Objects as it was.
        if (name == "OBJECTS") return ObjectToVariant(&ListOf(object, false, object.Objects()));
        if (name == "ALLOBJECTS") return ObjectToVariant(&ListOf(object, true, object.AllObjects()));
        if (name == "PARENT") return ObjectToVariant(object.Parent());
        if (name == "PAGE") return ObjectToVariant(object.Page());
        if (name == "ABSLEFT") return Variant(object.AbsLeft());
        if (name == "ABSTOP") return Variant(object.AbsTop());
    }
    if (classRef == &TrpView::StaticClass() && name == "TAGSTR") return Variant(BoundObject<TrpView>(instance, name).TagStr());
    if (classRef == &TrpCustomMemoView::StaticClass()) {
        TrpCustomMemoView& memo = BoundObject<TrpCustomMemoView>(instance, name);
        if (name == "TEXT") return Variant(Utf16ToUtf8(memo.Memo()->Text()));
        if (name == "ANSITEXT") return Variant(memo.ScriptAnsiText());
        if (name == "LINES") return ObjectToVariant(memo.Memo());
        if (name == "VALUE") return memo.Value();
    }
    if (classRef == &TrpBand::StaticClass() && name == "OVERFLOW") return Variant(BoundObject<TrpBand>(instance, name).Overflow());
    if (classRef == &TrpDialogPage::StaticClass() && name == "MODALRESULT")
        return Variant(BoundObject<TrpDialogPage>(instance, name).ModalResult());
    if (classRef == &TrpReport::StaticClass()) {
        TrpReport& report = BoundObject<TrpReport>(instance, name);
        if (name == "TERMINATED") return Variant(report.Terminated());
        if (name == "VARIABLES") return ObjectToVariant(&report.Variables());
        if (name == "STYLES") return ObjectToVariant(&report.Styles());
    }
    if (classRef == &TrpEngineOptions::StaticClass() && name == "DESTROYFORMS")
        return Variant(BoundObject<TrpEngineOptions>(instance, name).DestroyForms);
    return Variant(0);
}

// Takes the writable members alone: an unmatched name, such as RECNO or COUNT, passes through
// every test and changes nothing.
void TrpReportFunctions::SetProp(TObject* instance, const TClassInfo* classRef, const std::string& name,
                                 const Variant& value) {
    if (classRef == &TWideStrings::StaticClass() && name == "TEXT")
        BoundObject<TWideStrings>(instance, name).SetText(Utf8ToUtf16(value.AsString()));
    if (classRef == &TrpComponent::StaticClass() && name == "PARENT") {
        TrpComponent& object = BoundObject<TrpComponent>(instance, name);
        // An empty value, or an object that is not a component, gives a null parent. The ring test
        // must come before SetParent: if a page holds a band, making the band the page's parent
        // would leave a loop that no walk over the tree could finish.
        auto* parent = dynamic_cast<TrpComponent*>(VariantToObject(value));
        if (WouldMakeRing(object, parent))
            throw EScriptError("«Parent»: объект нельзя вложить в него самого или в его вложенный объект");
        object.SetParent(parent);
    }
    if (classRef == &TrpView::StaticClass() && name == "TAGSTR") BoundObject<TrpView>(instance, name).SetTagStr(value.AsString());
    if (classRef == &TrpCustomMemoView::StaticClass()) {
        TrpCustomMemoView& memo = BoundObject<TrpCustomMemoView>(instance, name);
        // Script strings are UTF-8 already: no 8-bit code page to convert from.
        if (name == "TEXT") memo.Memo()->SetText(Utf8ToUtf16(value.AsString()));
        if (name == "ANSITEXT") memo.SetScriptAnsiText(value.AsString());
        // The assigned value must itself be a TWideStrings; it is resolved as one before the memo
        // receives it.
        if (name == "LINES") memo.SetMemo(&BoundObject<TWideStrings>(VariantToObject(value), name));
    }
    if (classRef == &TrpDialogPage::StaticClass() && name == "MODALRESULT")
        BoundObject<TrpDialogPage>(instance, name).SetModalResult(value.AsInteger());
    if (classRef == &TrpReport::StaticClass() && name == "TERMINATED")
        BoundObject<TrpReport>(instance, name).SetTerminated(value.AsBoolean());
    if (classRef == &TrpEngineOptions::StaticClass() && name == "DESTROYFORMS")
        BoundObject<TrpEngineOptions>(instance, name).DestroyForms = value.AsBoolean();
}

TscObjectList& TrpReportFunctions::ListOf(const TrpComponent& owner, bool all, const std::vector<TrpComponent*>& items) {
    // The first read for an owner and kind creates an empty entry, which is then given its list.
    // The map holds the list by pointer, so its address stays the same when other entries are
    // added.
    std::unique_ptr<TscObjectList>& list = lists_[{&owner, all}];
    if (!list) list = std::make_unique<TscObjectList>();
    // Emptying comes first because the same list serves every read. A script that kept the result
    // of an earlier read sees the new contents too, so it should not read Objects again while
    // walking that list.
    list->List.Clear();
    // The list's items are live now; a list kept across a freeing holds a
    // reference that its next use refuses.
    for (TrpComponent* item : items) {
        RememberLiveObject(item);
        list->List.Add(static_cast<TObject*>(item));
    }
    return *list;
}

// Registers a factory rather than a module: each script gets an instance of its own, and with it
// its own set of lists.
void RegisterReportBinding() {
    RegisterRTTIModule({"TrpReportFunctions", [](TscScript& script) -> std::unique_ptr<TscRTTIModule> {
                            return std::make_unique<TrpReportFunctions>(script);
                        }});
}
