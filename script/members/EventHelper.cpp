/*
 * Connects a script procedure to a host object's event, or disconnects it. SetValue looks the
 * procedure up in the program, wraps it in an adapter and checks its parameters. Then it stores
 * the adapter's method in the object and last hands the adapter to the program.
 */
#include "script/members/EventHelper.h"

#include "script/component/Script.h"
#include "script/core/ProcVariable.h"
#include "script/core/ScriptErrors.h"
#include "script/members/MethodHelper.h"
#include "script/messages/ScriptMessages.h"
#include "ui/core/Object.h"

namespace {

// What a script assigns to remove a handler: nil, 0 or Null.
constexpr std::string_view kNoHandler = "0";

}  // namespace

TscEventHelper::TscEventHelper(const std::string& name, const TClassInfo& classRef, TscEventClass adapterClass,
                               TscEventStore store)
    : TscCustomHelper(name, "", fvtString), ClassRef(&classRef), AdapterClass(std::move(adapterClass)), Store(std::move(store)) {}

bool TscEventHelper::StoreHandler(TObject& instance, const TMethod& handler) const {
    if (Store) return Store(instance, handler);
    const TPropInfo* property = instance.ClassType().FindProperty(Name());
    if (!property || property->Kind != TTypeKind::tkMethod || !property->SetMethod) return false;
    property->SetMethod(instance, handler);
    return true;
}

Variant TscEventHelper::GetValue() { return Variant(std::string()); }

void TscEventHelper::SetValue(const Variant& value) {
    TObject* instance = VariantToObject(ParentValue);
    if (!instance) throw EScriptError("«" + Name() + "»: нет объекта (nil)");
    const std::string text = value.IsNull() ? std::string(kNoHandler) : value.AsString();
    if (text == kNoHandler) {
        StoreHandler(*instance, TMethod());
        return;
    }
    auto* handler = Program ? dynamic_cast<TscProcVariable*>(Program->Find(text)) : nullptr;
    if (!handler) throw EScriptError(SEventError);
    std::unique_ptr<TscCustomEvent> adapter = AdapterClass(*instance, *handler);
    // Checked before storing, so a procedure that does not fit leaves the current handler in
    // place.
    CheckHandlerParams(*handler, adapter->ArgumentCount());
    if (!StoreHandler(*instance, adapter->GetMethod())) return;
    // The object now holds a method of this adapter, so the adapter has to outlive this call. Had
    // StoreHandler returned false, the adapter would be destroyed on return.
    Program->Add("", std::move(adapter));
}
