/*
 * Calls a member by name on an object that implements IScriptDispatch. GetValue and SetValue
 * collect the parameter values, and Invoke checks their number, finds the target, resolves the
 * name to an id and makes the call. A failure code at either step becomes an Exception with the
 * text from OLEErrorText.
 */
#include "script/members/OLEHelper.h"

#include "common/SystemText.h"
#include "script/members/MethodHelper.h"
#include "ui/core/Exceptions.h"

#include <cstdio>
#include <utility>

namespace {

// A code the system has no text for reads as an unspecified failure.
std::string CodeText(std::int32_t code) {
    const std::string text = SysErrorText(static_cast<std::uint32_t>(code));
    return text.empty() ? SysErrorText(platform::E_FAIL) : text;
}

// A nil parent and an object without the dispatch interface both end as "member not found"; an
// address of no live object raises earlier, in VariantToObject.
IScriptDispatch& DispatchOf(const Variant& parent, const std::string& member) {
    auto* target = dynamic_cast<IScriptDispatch*>(VariantToObject(parent));
    if (!target) throw Exception(OLEErrorText(kDispatchMemberNotFound, member, {}));
    return *target;
}

}  // namespace

std::string OLEErrorText(std::int32_t code, const std::string& member, const TDispatchException& error) {
    // Eight hex digits and the terminating zero; the cast to unsigned keeps a negative code at
    // eight digits, so -1 prints as FFFFFFFF.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(code));
    std::string text = "OLE error " + std::string(hex) + ": " + member + ": " + CodeText(code);
    if (!error.Source.empty()) text += "\r\nSource        ::  " + error.Source;
    if (!error.Description.empty()) text += "\r\nDescription ::  " + error.Description;
    if (!error.HelpFile.empty()) text += "\r\nHelp File     ::  " + error.HelpFile;
    return text;
}

TscOLEHelper::TscOLEHelper(std::string name) : TscCustomHelper(std::move(name), "Variant", fvtVariant) {}

Variant TscOLEHelper::GetValue() {
    std::vector<Variant> args;
    for (int i = 0; i < ParamCount(); ++i) args.push_back(GetParam(i)->GetValue());
    return Invoke(args, TDispatchKind::Method);
}

void TscOLEHelper::SetValue(const Variant& value) {
    std::vector<Variant> args;
    for (int i = 0; i < ParamCount(); ++i) args.push_back(GetParam(i)->GetValue());
    // The value goes last here so that the reversal in Invoke makes it Args[0].
    args.push_back(value);
    Invoke(args, TDispatchKind::PropertyPut);
}

Variant TscOLEHelper::Invoke(const std::vector<Variant>& args, TDispatchKind kind) {
    // The argument block is fixed in size: more arguments are refused, never written past it.
    if (static_cast<int>(args.size()) > kMaxDispatchArgs)
        throw Exception(OLEErrorText(kDispatchBadParamCount, Name(), {}) + " (" + std::to_string(args.size()) +
                        " > " + std::to_string(kMaxDispatchArgs) + ")");
    IScriptDispatch& target = DispatchOf(ParentValue, Name());
    std::int32_t dispId = 0;
    std::int32_t code = target.GetIDsOfNames(Name(), dispId);
    if (code != kDispatchOk) throw Exception(OLEErrorText(code, Name(), {}));
    TDispatchParams params;
    // Indexes 1, 2 and value 9 arrive as 1, 2, 9 and are passed as 9, 2, 1.
    params.Args.assign(args.rbegin(), args.rend());
    if (kind == TDispatchKind::PropertyPut) params.NamedArgs.push_back(kDispIdPropertyPut);
    const bool wantsResult = NeedResult && kind != TDispatchKind::PropertyPut;
    Variant result = Variant::Null();
    TDispatchException error;
    // A read whose result is wanted may be a method or a property, so both kinds are offered.
    // Without a wanted result the target gets a null pointer and the caller gets Null.
    code = target.Invoke(dispId, wantsResult ? TDispatchKind::MethodOrGet : kind, params, wantsResult ? &result : nullptr, error);
    if (code != kDispatchOk) throw Exception(OLEErrorText(code, Name(), error));
    return result;
}
