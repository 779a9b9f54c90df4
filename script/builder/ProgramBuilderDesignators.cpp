/*
 * Turns the parser's XML tree into designators, expressions and sets. BuildDesignator resolves a
 * chain of names and indexes link by link, and the type of one link decides where the next is
 * looked up. Arguments go through BuildExpression, which comes back to BuildDesignator for the
 * names inside them. Where a Variant's content is known only at run time, the XML itself is kept
 * in a deferred designator, and BuildDeferredDesignator resolves it later with a builder of its
 * own. The methods share errorPos_, which has to be right before Fail is called.
 */
#include "script/builder/ProgramBuilder.h"

#include "script/component/Script.h"
#include "script/core/Declarations.h"
#include "script/core/ProcVariable.h"
#include "script/designators/Designator.h"
#include "script/expressions/Expression.h"
#include "script/members/ClassVariable.h"
#include "script/members/CustomHelper.h"
#include "script/members/OLEHelper.h"
#include "script/messages/ScriptMessages.h"
#include "script/parser/ILParser.h"
#include "script/xml/XMLItem.h"
#include "ui/core/Component.h"
#include "ui/core/Exceptions.h"
#include "ui/core/TextCase.h"

#include <charconv>
#include <string>

namespace {

// The tree gives an index as a "node" with this text, followed by the "expr" children that are its
// arguments.
constexpr std::string_view kIndexText = "[";

// "line:column" into both numbers; false for anything else.
bool LineAndColumn(const std::string& position, int& line, int& column) {
    const std::size_t colon = position.find(':');
    if (colon == std::string::npos) return false;
    const char* text = position.data();
    // from_chars reports failure through ec and throws nothing. For "12:5" the colon is at 2, so
    // the first call reads "12" and the second "5"; with no digits on one side the result is
    // false.
    const auto lineRead = std::from_chars(text, text + colon, line);
    const auto columnRead = std::from_chars(text + colon + 1, text + position.size(), column);
    return lineRead.ec == std::errc() && columnRead.ec == std::errc();
}

}  // namespace

// For the helper entries the builder itself relies on, such as "__ArrayHelper". Fail has to leave
// by an exception, here and in the methods below, since the code after it uses what was just found
// missing.
TscCustomVariable& TscProgramBuilder::SystemEntry(const std::string& name, TscScript& scope) const {
    TscCustomVariable* entry = scope.Find(name);
    if (!entry) Fail(SIdUndeclared + "'" + name + "'");
    return *entry;
}

// An unknown name is an error only when the parser demands declarations; otherwise it becomes a
// new Variant variable.
TscCustomVariable& TscProgramBuilder::FindName(const std::string& name, TscScript& scope) {
    if (TscCustomVariable* entry = scope.Find(name)) return *entry;
    if (parser_.DeclareVars()) Fail(SIdUndeclared + "'" + name + "'");
    auto variable = std::make_unique<TscVariable>(name, "Variant", fvtVariant);
    // Null marks the content as not known yet: BuildDesignator defers a member access on such a
    // Variant to run time.
    variable->SetValue(Variant::Null());
    variable->OnGetValue = program_.OnGetVarValue;
    TscCustomVariable& added = *variable;
    // The variable goes into the program and not into the scope that used it, so a name first met
    // inside a procedure belongs to the whole program from then on.
    program_.Add(name, std::move(variable));
    return added;
}

// The callback given to Defer: builds the kept XML against the values the variables hold by then.
// Parser and builder are made for the topmost script, whose compile target and syntax apply, while
// names are still looked up from the original scope.
std::unique_ptr<TscDesignator> TscProgramBuilder::BuildDeferredDesignator(const TscXMLItem& source, TscScript& scope) {
    TscScript* top = &scope;
    while (top->Parent) top = top->Parent;
    TscILParser parser(top->CompileTarget());
    parser.SelectLanguage(top->SyntaxType);
    TscProgramBuilder builder(*top, parser);
    // This build has to settle the matter. If it could defer again, a Variant that is still Null
    // would give another deferred designator instead of an error.
    builder.mayDefer_ = false;
    return builder.BuildDesignator(source, scope, TscDesignatorPurpose::Plain);
}

// Rewrites a name used inside a with statement as a member access on the hidden variable: Foo(1)
// is kept as hidden.Foo(1), to be resolved when the program runs.
std::unique_ptr<TscDesignator> TscProgramBuilder::DeferThroughWith(const TscXMLItem& element, const TscXMLItem& node,
                                                                    const std::string& hiddenName, TscScript& scope) {
    TscXMLItem source;
    source.CopyFrom(&element);
    TscXMLItem* hidden = source.Add();
    // The hidden name has to be the first child, because BuildDesignator takes the first node as
    // the start of the chain and looks up the next one in it.
    source.InsertItem(0, hidden);
    hidden->SetName(node.Name());
    hidden->SetProp("pos", node.Prop("pos"));
    hidden->SetProp("text", hiddenName);
    auto deferred = std::make_unique<TscDesignator>(scope);
    deferred->SourcePos = element.Prop("pos");
    deferred->SourceUnit = unitName_;
    deferred->Defer(source, &TscProgramBuilder::BuildDeferredDesignator);
    return deferred;
}

// For A.B[1] the first node is found through the with-objects or the scope, B in the class of A,
// and the argument 1 goes to the step added last. Construction adds a Create step after the class,
// and Destruction a Free step at the end. The result may be a deferred designator that has no
// steps yet.
std::unique_ptr<TscDesignator> TscProgramBuilder::BuildDesignator(const TscXMLItem& element, TscScript& scope,
                                                                  TscDesignatorPurpose purpose) {
    At(element);
    auto designator = std::make_unique<TscDesignator>(scope);
    designator->SourcePos = element.Prop("pos");
    designator->SourceUnit = unitName_;
    TscDesignatorItem* last = nullptr;
    // An index method takes the arguments of the "[" that follows it.
    bool indexPending = false;
    if (element.Count() > 0 && AnsiSameText(element.Items(0)->Name(), "addr")) {
        // @Proc: the routine's name as text, which an event takes as its handler.
        if (element.Count() != 2) Fail(SVarRequired);
        auto name = std::make_unique<TscStringVariable>("", "", fvtString);
        name->SetValue(Variant(element.Items(1)->Prop("text")));
        name->IsReadOnly = true;
        TscCustomVariable& text = *name;
        // The scope owns the unnamed variable, since the step refers to it and does not hold it.
        scope.Add("", std::move(name));
        designator->AddStep(text);
        designator->Finish();
        return TscDesignator::ShortPath(std::move(designator));
    }
    for (int i = 0; i < element.Count(); ++i) {
        const TscXMLItem& child = *element.Items(i);
        At(child);
        const std::string kind = AnsiLowerCase(child.Name());
        // Arguments belong to the step added last, so an "expr" before the first name has nothing
        // to go to.
        if (kind == "expr") {
            if (!last) Fail(SVarRequired);
            last->AddArgument(BuildExpression(child, scope));
            continue;
        }
        if (kind == "addr") Fail(SVarRequired);
        if (kind != "node") continue;
        const std::string text = child.Prop("text");
        if (!last) {
            // With statements: the name may be a member of a with-object.
            TscCustomVariable* entry = nullptr;
            // The innermost with statement is asked first, so its members hide those of the outer
            // ones. An object counts only if its hidden variable is in this very scope, not in a
            // parent.
            for (auto with = withList_.rbegin(); with != withList_.rend() && !entry; ++with) {
                if (!scope.FindLocal(with->name)) continue;
                if (with->variable->Type == fvtVariant) {
                    // What the Variant holds is known only when the program runs: a name the
                    // scope lacks is taken as its member, through the hidden variable.
                    if (scope.Find(text)) break;
                    // Construction, destruction and the run-time build do not defer: for them the
                    // name goes on to FindName below.
                    if (purpose == TscDesignatorPurpose::Plain && mayDefer_)
                        return DeferThroughWith(element, child, with->name, scope);
                    break;
                }
                const TscClassVariable* classEntry = program_.FindClass(with->variable->TypeName);
                if (!classEntry) Fail(SUnknownType + "'" + with->variable->TypeName + "'");
                entry = classEntry->FindMember(text);
                // The member needs its object before it, so a name found here makes two steps: the
                // hidden variable, then the member.
                if (entry) designator->AddStep(*with->variable).SourcePos = errorPos_;
            }
            if (!entry) entry = &FindName(text, scope);
            last = &designator->AddStep(*entry);
            last->SourcePos = errorPos_;
            // The constructor's step is added at once and becomes the last one, so the arguments
            // that follow go to it: a construction of TFoo with 1 gives the steps TFoo and
            // Create(1).
            if (purpose == TscDesignatorPurpose::Construction) {
                auto* classEntry = dynamic_cast<TscClassVariable*>(entry);
                if (!classEntry) Fail(SClassRequired);
                TscCustomVariable* create = classEntry->FindMember("Create");
                if (!create) Fail(SIdUndeclared + "'Create'");
                last = &designator->AddStep(*create);
            }
            continue;
        }
        TscCustomVariable& previous = *last->Ref;
        auto* previousMethod = dynamic_cast<TscMethodHelper*>(&previous);
        // The method's own step is already there, so the "[" adds none, and the arguments after it
        // go to the method: Grid.Cells[1] gives Grid and Cells(1).
        if (indexPending && previousMethod && previousMethod->IsIndexMethod) {
            indexPending = false;
            if (text != kIndexText) Fail(SIndexRequired);
            continue;
        }
        TscCustomVariable* entry = nullptr;
        TscVarType previousType = previous.Type;
        std::string className = previous.TypeName;
        if (previousType == fvtVariant) {
            // This is the value held while building, not the one the finished program will see. It
            // is used as a hint to the type.
            const Variant value = previous.StoredValue();
            if (value.IsString()) {
                previousType = fvtString;
            } else if (text == kIndexText) {
                // An array held in a Variant (a Null one included) is indexed at run time.
                entry = &SystemEntry("__ArrayHelper", scope);
            } else if ((value.IsNull() || value.IsEmpty()) && purpose == TscDesignatorPurpose::Plain && mayDefer_) {
                // What the Variant will hold is known only when the program runs.
                auto deferred = std::make_unique<TscDesignator>(scope);
                deferred->SourcePos = designator->SourcePos;
                deferred->SourceUnit = designator->SourceUnit;
                // The whole element is deferred, not just the rest of it: the steps made so far
                // are dropped and built anew at run time.
                deferred->Defer(element, &TscProgramBuilder::BuildDeferredDesignator);
                return deferred;
            } else {
                // Null and Empty get this far only where deferring is ruled out, and they fail
                // like a value that is no object.
                TObject* object = value.IsNull() || value.IsEmpty() ? nullptr : VariantToObject(value);
                if (!object) Fail(SClassRequired + ": '" + previous.Name() + "'");
                if (dynamic_cast<IScriptDispatch*>(object)) {
                    // Its members are known only to the object: they are looked up by name when called.
                    AddAutomationSteps(element, i, scope, *designator);
                    // AddAutomationSteps has taken all the remaining children, arguments included.
                    break;
                }
                // From here on the object is treated like a variable declared with its actual
                // class.
                previousType = fvtClass;
                className = object->ClassName();
            }
        }
        // A string has no members, only characters by index: S[2] gives the steps S and
        // __StringHelper(2).
        if (!entry && previousType == fvtString) {
            if (text != kIndexText) Fail(SStringError);
            entry = &SystemEntry("__StringHelper", scope);
        } else if (!entry && (previousType == fvtClass || previousType == fvtConstructor)) {
            // A constructor's result has the class named one step earlier: in TFoo.Create.Bar the
            // last step is Create, the one before it is TFoo, and Bar is looked up in TFoo.
            if (previousType == fvtConstructor && designator->Count() >= 2)
                className = designator->Step(designator->Count() - 2)->Ref->Name();
            TscClassVariable* classEntry = program_.FindClass(className);
            // Members known to the registered class come first; the dispatch interface is asked
            // only for a name the class lacks, or when the class is not registered at all.
            if (previousType == fvtClass && text != kIndexText && !(classEntry && classEntry->FindMember(text)) &&
                dynamic_cast<IScriptDispatch*>(VariantToObject(previous.StoredValue()))) {
                // A host object reached through its dispatch interface: the members it has beyond its class's.
                AddAutomationSteps(element, i, scope, *designator);
                break;
            }
            if (!classEntry) Fail(SUnknownType + "'" + className + "'");
            // An index directly on an object means its default property. indexPending stays false,
            // because this "[" is already used up by the property's step.
            if (text == kIndexText) {
                if (!classEntry->DefaultProperty) Fail(ScriptMessageWith(SClassError, className));
                entry = classEntry->DefaultProperty;
            } else {
                entry = classEntry->FindMember(text);
                if (!entry) {
                    // A component its owner holds, found when the program is built.
                    auto* owner = dynamic_cast<TComponent*>(VariantToObject(previous.StoredValue()));
                    TComponent* component = owner ? owner->FindComponent(text) : nullptr;
                    if (component) {
                        auto helper = std::make_unique<TscComponentHelper>(*component);
                        entry = helper.get();
                        // The scope takes ownership of the helper, so that it outlives this
                        // method; entry was set before the move.
                        scope.Add("", std::move(helper));
                    }
                }
                if (!entry) Fail(SIdUndeclared + "'" + text + "'");
                // The next node has to be "[", or the build fails with SIndexRequired.
                if (auto* method = dynamic_cast<TscMethodHelper*>(entry); method && method->IsIndexMethod) indexPending = true;
            }
        } else if (!entry && previousType == fvtArray) {
            // RefItem is the entry that stands for what the array leads to, and the next link is
            // resolved from its type.
            if (!previous.RefItem) Fail(SArrayRequired);
            entry = previous.RefItem;
        } else if (!entry) {
            Fail(SArrayRequired);
        }
        last = &designator->AddStep(*entry);
        last->SourcePos = errorPos_;
    }
    if (designator->Count() == 0) Fail(SVarRequired);
    if (purpose == TscDesignatorPurpose::Destruction) {
        const TscCustomVariable& freed = *designator->Step(designator->Count() - 1)->Ref;
        // A Variant is let through because the object in it may be known only at run time. For the
        // same reason Free is taken from TObject, whatever the class of the variable.
        if (freed.Type != fvtClass && freed.Type != fvtVariant) Fail(SClassRequired);
        TscClassVariable* root = program_.FindClass("TObject");
        TscCustomVariable* free = root ? root->FindMember("Free") : nullptr;
        if (!free) Fail(SIdUndeclared + "'Free'");
        designator->AddStep(*free);
    }
    designator->Finish();
    designator = TscDesignator::ShortPath(std::move(designator));
    // Runs last and on what ShortPath returned, so the added Create and Free steps are checked and
    // filled up as well.
    CheckArguments(*designator, scope);
    return designator;
}

// Turns the children from `first` on into steps called by name. No declaration exists, so each
// argument adds a Variant parameter to its helper: Move(1, 2) ends with two parameters and two
// arguments, and CheckArguments finds the counts equal.
void TscProgramBuilder::AddAutomationSteps(const TscXMLItem& element, int first, TscScript& scope,
                                           TscDesignator& designator) {
    TscDesignatorItem* last = nullptr;
    TscOLEHelper* member = nullptr;
    for (int i = first; i < element.Count(); ++i) {
        const TscXMLItem& child = *element.Items(i);
        At(child);
        const std::string kind = AnsiLowerCase(child.Name());
        if (kind == "node") {
            auto helper = std::make_unique<TscOLEHelper>(child.Prop("text"));
            member = helper.get();
            scope.Add("", std::move(helper));
            last = &designator.AddStep(*member);
            last->SourcePos = errorPos_;
        } else if (kind == "expr" && member) {
            // The argument block is fixed in size: a longer call is refused here, not cut or overrun.
            if (member->ParamCount() >= kMaxDispatchArgs)
                Fail(STooManyParams + " (" + std::to_string(kMaxDispatchArgs) + "): '" + member->Name() + "'");
            member->Add(std::make_unique<TscParamItem>("", fvtVariant, "Variant", false, false));
            last->AddArgument(BuildExpression(child, scope));
        }
    }
}

// Afterwards a checked step has as many arguments as its entry has parameters. With three
// parameters, one of them required, a call with one argument passes and gets two constants from
// the default values; none or four are refused.
void TscProgramBuilder::CheckArguments(TscDesignator& designator, TscScript& scope) {
    for (int s = 0; s < designator.Count(); ++s) {
        TscDesignatorItem& step = *designator.Step(s);
        if (step.SubDesignator) continue;
        TscCustomVariable& entry = *step.Ref;
        // By now errorPos_ stands wherever the build ended, so an error has to be moved back to
        // the step it concerns.
        if (!step.SourcePos.empty()) errorPos_ = step.SourcePos;
        if (step.Count() < entry.RequiredParamCount()) Fail(SNotEnoughParams);
        if (step.Count() > entry.ParamCount()) Fail(STooManyParams);
        for (int a = 0; a < step.Count(); ++a) {
            TscParamItem& param = *entry.GetParam(a);
            const TscCustomExpression& argument = *step.Argument(a);
            // A var parameter writes back to its argument, which a read-only expression cannot
            // take.
            if (param.IsVarParam && argument.IsReadOnly) Fail(SVarRequired);
            CheckAssignable(param, argument);
        }
        for (int a = step.Count(); a < entry.ParamCount(); ++a) {
            auto constant = std::make_unique<TscExpression>(scope);
            constant->AddConst(entry.GetParam(a)->DefaultValue);
            constant->Complete();
            step.AddArgument(std::move(constant));
        }
    }
}

// The source between two positions, the end not included. An unreadable or reversed pair gives an
// empty text and no error.
std::string TscProgramBuilder::SourceText(const std::string& from, const std::string& to) const {
    int line = 0, column = 0, endLine = 0, endColumn = 0;
    if (!LineAndColumn(from, line, column) || !LineAndColumn(to, endLine, endColumn)) return {};
    TscParser& parser = parser_.Parser();
    const int start = parser.LineColumnToPosition(column, line);
    const int end = parser.LineColumnToPosition(endColumn, endLine);
    if (start < 1 || end < start) return {};
    // Parser positions count from 1 and the text from 0: start 5 and end 9 give offset 4 and a
    // length of 4.
    const auto offset = static_cast<std::size_t>(start - 1);
    // substr throws for an offset beyond the end, but cuts a length that is too long by itself.
    if (offset >= text_.size()) return {};
    return text_.substr(offset, static_cast<std::size_t>(end - start));
}

// Feeds the parts to one expression in source order. A nested "expr" goes into that same
// expression, so grouping has to come from the bracket operators.
void TscProgramBuilder::AddExpressionParts(const TscXMLItem& element, TscScript& scope, TscExpression& expression) {
    for (int i = 0; i < element.Count(); ++i) {
        const TscXMLItem& child = *element.Items(i);
        At(child);
        // Set before the part is added, so that the expression has the position of the part it is
        // being given.
        expression.SourcePos = child.Prop("pos");
        const std::string kind = AnsiLowerCase(child.Name());
        if (kind == "op") {
            const std::string text = AnsiLowerCase(child.Prop("text"));
            // An operator at the very end has no right operand and is left out; a closing bracket
            // needs none.
            if (text != ")" && i == element.Count() - 1) continue;
            expression.AddOperator(text);
        } else if (kind == "number" || kind == "string") {
            expression.AddConst(ConvertLiteral(child.Prop("text")));
        } else if (kind == "dsgn") {
            expression.AddDesignator(BuildDesignator(child, scope, TscDesignatorPurpose::Plain));
        } else if (kind == "new") {
            if (child.Count() > 0) expression.AddDesignator(BuildDesignator(*child.Items(0), scope, TscDesignatorPurpose::Construction));
        } else if (kind == "set") {
            expression.AddSet(BuildSet(child, scope));
        } else if (kind == "expr") {
            AddExpressionParts(child, scope, expression);
        }
    }
}

std::unique_ptr<TscExpression> TscProgramBuilder::BuildExpression(const TscXMLItem& element, TscScript& scope) {
    At(element);
    auto expression = std::make_unique<TscExpression>(scope);
    AddExpressionParts(element, scope, *expression);
    expression->SourceText = SourceText(element.Prop("pos"), element.Prop("pos1"));
    // Complete returns the position of a type mismatch, not a message, and an empty text when all
    // is well. The position has to be in errorPos_ before Fail.
    const std::string typeError = expression->Complete();
    if (!typeError.empty()) {
        errorPos_ = typeError;
        Fail(SIncompatibleTypes);
    }
    return expression;
}

// The order of the children matters: a range marker joins the expressions on either side of it, so
// 1, 3..5 is passed on as 1, 3, marker, 5.
std::unique_ptr<TscSetExpression> TscProgramBuilder::BuildSet(const TscXMLItem& element, TscScript& scope) {
    auto set = std::make_unique<TscSetExpression>();
    for (int i = 0; i < element.Count(); ++i) {
        const TscXMLItem& child = *element.Items(i);
        if (AnsiSameText(child.Name(), "expr")) set->AddElement(BuildExpression(child, scope));
        else if (AnsiSameText(child.Name(), "range")) set->AddRangeMarker();
    }
    return set;
}
