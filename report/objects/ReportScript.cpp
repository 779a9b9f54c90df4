/*
 * Joins the report to its script: it registers the report's objects and routines, works out
 * expressions and names, and calls the event handlers. PrepareScript must come first in a run,
 * since it fills the script and finds the variables that SetScriptValue and SetScriptSelf write
 * to. Calc and ResolveName call each other: an expression may be a plain name, and a report
 * variable may hold an expression. Script and expression runs are held to one time cap, and errors
 * collect in errors_ for the end of the run.
 */
#include "report/objects/Report.h"

#include "common/TextFormatting.h"
#include "report/data/DataSet.h"
#include "report/engine/CustomEngine.h"
#include "report/engine/CustomOutline.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/objects/PictureView.h"
#include "report/resources/Resources.h"
#include "report/script/ExpressionCache.h"
#include "report/script/ScriptTimeCap.h"
#include "script/component/Script.h"
#include "script/members/LiveObjects.h"
#include "script/members/MethodHelper.h"
#include "ui/core/Exceptions.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TextCase.h"

#include <array>
#include <cstdint>

namespace {

// A report variable whose expression needs its own value, at once or
// through other variables, would be worked out without end.
constexpr const char* kVariableOfItselfText = "Переменная отчёта «%s» вычисляется через саму себя";

// ResolveName passes a position in systemVariableNames_ as this value, so both must keep the same
// order.
enum SystemVariable { svDate, svTime, svPage, svPageNo, svTotalPages, svTotalPagesNo, svLine, svLineNo, svCopyName };

// The routines every report script has; the macro ones get their
// arguments as source texts.
constexpr std::array kScriptRoutines = {
    "function Get(Name: String): Variant",
    "procedure Set(Name: String; Value: Variant)",
    "macrofunction IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant",
    "macrofunction SUM(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
    "macrofunction AVG(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
    "macrofunction MIN(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
    "macrofunction MAX(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
    "macrofunction COUNT(Band: Variant = 0; Flags: Integer = 0): Variant",
};

// Counts from the array's own bounds: 0 to 2 gives 3. A value that is no array has no parameters.
int ParamCount(const Variant& params) {
    return params.IsArray() ? params.ArrayHighBound(1) - params.ArrayLowBound(1) + 1 : 0;
}

// A missing argument reads as an empty text. The index counts from 0, whatever the array's low
// bound is.
std::string ParamText(const Variant& params, int index) {
    if (index >= ParamCount(params)) return {};
    return VarToStr(params.GetElement({params.ArrayLowBound(1) + index}));
}

}  // namespace

bool TrpReport::PrepareScript() {
    expressionCache_->Clear();
    expressionCache_->ScriptLanguage = scriptLanguage_;
    if (engine_) engine_->NotifyList().Clear();
    const auto marker = reinterpret_cast<TscOwnerMarker>(this);
    // What an earlier run registered under this report's marker goes first; then the marker is set
    // for the items added below. The scope guard takes it off again on every way out.
    script_->ClearItems(marker);
    script_->OwnerMarker = marker;
    script_->IsMainProgram = true;
    ScopeExit unmark([this] { script_->OwnerMarker = kNoOwner; });

    for (TrpComponent* object : AllObjects()) {
        // With designing off, Restrictions no longer stop the moves and sizes that scripts and the
        // engine give the object.
        object->SetDesigning(false);
        object->PrepareForRun();
        // Each run's picture cache starts empty: every picture is stored again.
        if (auto* picture = dynamic_cast<TrpPictureView*>(object)) picture->SetPictureChanged(true);
        script_->AddObject(object->Name(), object);
    }
    // AllObjects leaves out the report itself, so it is added here under a fixed name.
    script_->AddObject("Report", this);
    if (engine_) script_->AddObject("Engine", engine_.get());
    if (previewPages_ && previewPages_->Outline()) script_->AddObject("Outline", previewPages_->Outline());
    script_->AddVariable("Value", "Variant", Variant::Null());
    script_->AddVariable("Self", "TrpView", Variant::Null());

    auto getHandler = [this](TObject*, const TClassInfo*, const std::string&, Variant& params) {
        return ScriptGet(ParamText(params, 0));
    };
    auto setHandler = [this](TObject*, const TClassInfo*, const std::string&, Variant& params) {
        const std::string name = ParamText(params, 0);
        // Set with no second argument stores an unset value.
        const Variant value = ParamCount(params) > 1 ? params.GetElement({params.ArrayLowBound(1) + 1}) : Variant();
        variables_.SetVariables(name, VariantToValue(value));
        return Variant();
    };
    auto functionHandler = [this](TObject*, const TClassInfo*, const std::string& name, Variant& params) {
        return ScriptFunction(name, params);
    };
    script_->AddMethodWithParamArray(kScriptRoutines[0], getHandler);
    script_->AddMethodWithParamArray(kScriptRoutines[1], setHandler);
    // The first two routines have handlers of their own; the rest share one, which tells them
    // apart by name.
    for (std::size_t i = 2; i < kScriptRoutines.size(); ++i)
        script_->AddMethodWithParamArray(kScriptRoutines[i], functionHandler);

    valueVariable_ = script_->Find("Value");
    selfVariable_ = script_->Find("Self");
    script_->SetLines(scriptText_);
    script_->SyntaxType = scriptLanguage_;
    const bool compiled = script_->Compile();
    // The error only goes to errors_; PreparePages then skips the engine and reports it.
    if (!compiled)
        errors_.Add(FormatString(rpResourceManager().Get("clScrError"), {script_->ErrorPosition(), script_->ErrorMessage()}));
    return compiled;
}

// A name the report knows is answered directly; anything else goes through the expression cache. A
// failure throws, and unless the call came from the script's Calc, its message is also added to
// errors_ with the current object's name in front.
Variant TrpReport::Calc(const std::string& expression, TscScript* script, bool fromScriptCalc) {
    Variant value = Variant::Null();
    if (ResolveName(expression, value)) return value;
    std::string errorText;
    {
        TrpScriptTimeCap::Run run(*scriptTimeCap_);
        // The engine goes on with the report's objects after the expression,
        // whose script functions are as free as an event's handler.
        const TObjectEventScope inEvent(*this);
        value = expressionCache_->Calc(expression, errorText, script);
    }
    if (errorText.empty()) return value;
    // With the option on, a division by zero is no error, and what the cache returned is the
    // answer.
    if (expressionCache_->DividedByZero() && engineOptions_.IgnoreDevByZero) return value;
    if (fromScriptCalc) throw Exception("Error in Calc expression: " + errorText);
    const std::string message = CurrentObjectName.empty() ? errorText : CurrentObjectName + ": " + errorText;
    errors_.Add(message);
    throw Exception(message);
}

// Without an engine the date and time are built from 0, while the other values that need an engine
// or pages are Null.
Variant TrpReport::SystemVariable(int index) const {
    TrpCustomEngine* engine = engine_.get();
    TrpCustomPreviewPages* pages = previewPages_.get();
    switch (index) {
    case svDate: return Variant::FromDate(engine ? engine->StartDate() : 0);
    case svTime: return Variant::FromDate(engine ? engine->StartTime() : 0);
    case svPage: return pages ? Variant(pages->LogicalPageNumber()) : Variant::Null();
    // CurrentPage counts from 0, so 0 gives page 1.
    case svPageNo: return pages ? Variant(pages->CurrentPage() + 1) : Variant::Null();
    case svTotalPages: return pages ? Variant(pages->LogicalPageTotal()) : Variant::Null();
    case svTotalPagesNo: return engine ? Variant(engine->TotalPages()) : Variant::Null();
    case svLine: return engine ? Variant(engine->CurLine()) : Variant::Null();
    case svLineNo: return engine ? Variant(engine->CurLineThrough()) : Variant::Null();
    case svCopyName: return ValueToVariant(rpGlobalVariables().Variables("CopyName0"));
    default: return Variant::Null();
    }
}

// Splits a name of the form Orders."Total": the quote is found at 6, the field starts at 8, and 14
// - 8 - 1 = 5 characters make Total. An unknown dataset or an empty field name gives false, and
// the other sources are tried.
bool TrpReport::ResolveDataField(const std::string& name, Variant& value) {
    const std::size_t quote = name.find(".\"");
    if (quote == std::string::npos) return false;
    const TrpDataSetItem* item = datasets_.Find(std::string_view(name).substr(0, quote));
    TrpDataSet* dataSet = item ? item->DataSet() : nullptr;
    // The field name is what stands between the quotes.
    const std::size_t fieldStart = quote + 2;
    if (!dataSet || name.size() <= fieldStart + 1) return false;
    const std::string field = name.substr(fieldStart, name.size() - fieldStart - 1);
    value = dataSet->Value(field);
    // Turns Null into the zero value of the field's type, so an expression can go on calculating
    // with it.
    if (engineOptions_.ConvertNulls && value.IsNull()) {
        switch (dataSet->FieldType(field)) {
        case TrpFieldType::fftNumeric: value = Variant(0); break;
        case TrpFieldType::fftString: value = Variant(std::string()); break;
        case TrpFieldType::fftBoolean: value = Variant(false); break;
        }
    }
    return true;
}

// The first source that knows the name wins: data field, system variable, the two events, report
// variable, global variable, script variable. A report variable thus hides a global one of the
// same name. When none knows it, value is Null and the result false.
bool TrpReport::ResolveName(const std::string& name, Variant& value) {
    value = Variant::Null();
    if (ResolveDataField(name, value)) return true;
    const int system = systemVariableNames_.IndexOf(name);
    if (system >= 0) {
        value = SystemVariable(system);
        return true;
    }
    for (int pass = 0; pass < 2; ++pass) {
        Variant answer;
        if (pass == 0 && OnGetValue) OnGetValue(name, answer);
        if (pass == 1 && OnNewGetValue) OnNewGetValue(this, name, answer);
        // An unset answer means that the handler does not know the name, and the search goes on.
        if (!answer.IsEmpty()) {
            value = answer;
            return true;
        }
    }
    if (variables_.IndexOf(name) >= 0) {
        // Held as a copy, since the expression may call Set and change variables_ while its text
        // is still in use.
        const TrpValue stored = variables_.Variables(name);
        const auto* text = std::get_if<std::string>(&stored);
        // A one-line text is an expression; a text of several lines is plain text.
        if (!text || text->find("\r\n") != std::string::npos) {
            value = ValueToVariant(stored);
            return true;
        }
        // With A as "B + 1" and B as "A", A and B are open when A is asked for again, and this
        // throws instead of recursing.
        for (const std::string& open : variablesInCalc_)
            if (AnsiSameText(open, name)) throw Exception(FormatString(kVariableOfItselfText, {name}));
        variablesInCalc_.push_back(name);
        ScopeExit close([&] { variablesInCalc_.pop_back(); });
        value = Calc(*text);
        return true;
    }
    if (rpGlobalVariables().IndexOf(name) >= 0) {
        value = ValueToVariant(rpGlobalVariables().Variables(name));
        return true;
    }
    TscCustomVariable* entry = script_->FindLocal(name);
    // Other kinds of entry under that name do not count as a value.
    if (entry && dynamic_cast<TscVariable*>(entry)) {
        value = entry->GetValue();
        return true;
    }
    return false;
}

// Get also takes an aggregate call as text: "sum (x)" is cut at the parenthesis, trimmed and
// upper-cased to SUM, then worked out as an expression. An unknown name does not throw: the script
// goes on with Null, but the error makes PreparePages return false in the end.
Variant TrpReport::ScriptGet(const std::string& name) {
    Variant value;
    if (ResolveName(name, value)) return value;
    const std::size_t parenthesis = name.find('(');
    if (parenthesis != std::string::npos) {
        const std::string function = AnsiUpperCase(TrimText(name.substr(0, parenthesis)));
        for (const char* aggregate : {"SUM", "MIN", "MAX", "AVG", "COUNT"})
            if (function == aggregate) return Calc(name);
    }
    errors_.Add(rpResourceManager().Get("clUnknownVar") + " " + name);
    return Variant::Null();
}

// The arguments come as source texts, so each is worked out only when needed, against the program
// of the running procedure.
Variant TrpReport::ScriptFunction(const std::string& name, Variant& params) {
    TscScript* running = script_->RunningProcProgram;
    if (AnsiSameText(name, "IIF")) {
        try {
            const Variant condition = Calc(ParamText(params, 0), running);
            // Only the chosen branch is calculated: IIF(x = 0, 0, 1 / x) does not divide when x is
            // 0.
            return Calc(ParamText(params, condition == Variant(true) ? 1 : 2), running);
        } catch (const Exception&) {
            // The script gets Null, but a message that Calc has added to errors_ stays there.
            return Variant::Null();
        }
    }
    const bool count = AnsiSameText(name, "COUNT");
    if (!count && !AnsiSameText(name, "SUM") && !AnsiSameText(name, "AVG") && !AnsiSameText(name, "MIN") &&
        !AnsiSameText(name, "MAX"))
        return Variant();
    // COUNT has no expression, so its band is argument 0 and its flags argument 1; for the others
    // they are 1 and 2.
    const int first = count ? 0 : 1;
    // A band comes as its object reference, a number like the flags.
    auto integerOf = [&](int index) -> std::int64_t {
        const std::string text = TrimText(ParamText(params, index));
        // An argument left empty counts as 0, which for the band means a null pointer below.
        return text.empty() ? 0 : Calc(text, running).AsInt64();
    };
    const std::int64_t band = integerOf(first);
    const auto flags = static_cast<int>(integerOf(first + 1));
    if (!engine_) return Variant::Null();
    auto* bandObject = reinterpret_cast<TrpBand*>(static_cast<std::intptr_t>(band));
    // The expression is passed on as text, not as a value.
    return engine_->AggregateValue(AnsiUpperCase(name), count ? std::string() : ParamText(params, 0), bandObject, flags);
}

// An empty name means no handler is set. Without runAlways the handler is called only while the
// engine is running.
void TrpReport::DoNotifyEvent(TObject* object, const std::string& eventName, bool runAlways) {
    if (eventName.empty() || !(runAlways || (engine_ && engine_->Running()))) return;
    TrpScriptTimeCap::Run run(*scriptTimeCap_);
    // The engine goes on with the report's objects after the event.
    const TObjectEventScope inEvent(*this);
    script_->CallFunction(eventName, VarArrayOf({ObjectToVariant(object)}));
}

// Works under the same conditions as DoNotifyEvent, but params goes in by reference, so the caller
// can read what the handler changed, as RunPreviewClick does.
void TrpReport::DoParamEvent(const std::string& eventName, Variant& params, bool runAlways) {
    if (eventName.empty() || !(runAlways || (engine_ && engine_->Running()))) return;
    TrpScriptTimeCap::Run run(*scriptTimeCap_);
    // The engine goes on with the report's objects after the event.
    const TObjectEventScope inEvent(*this);
    script_->CallFunctionVar(eventName, params);
}

// The program's own handler comes before the script's, and it is called even when the engine is
// not running.
void TrpReport::DoBeforePrint(TrpReportComponent* object, const std::string& eventName) {
    if (OnBeforePrint) OnBeforePrint(object);
    DoNotifyEvent(object, eventName);
}

void TrpReport::DoAfterPrint(TrpReportComponent* object, const std::string& eventName) {
    if (OnAfterPrint) OnAfterPrint(object);
    DoNotifyEvent(object, eventName);
}

// Does nothing while there is no variable to write to, as when the script has not been prepared.
void TrpReport::SetScriptValue(const Variant& value) {
    if (valueVariable_) valueVariable_->SetValue(value);
}

void TrpReport::SetScriptSelf(TObject* object) {
    if (selfVariable_) selfVariable_->SetValue(ObjectToVariant(object));
}
