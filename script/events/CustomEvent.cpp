/*
 * Runs a script procedure for a host event: CallHandler copies the arguments into its parameters
 * and executes it, then ReadBack fetches what the parameters hold. Adapters supply the event
 * signature through GetMethod.
 */
#include "script/events/CustomEvent.h"

#include "script/core/ProcVariable.h"
#include "script/core/ScriptErrors.h"
#include "script/members/LiveObjects.h"
#include "script/members/MethodHelper.h"
#include "ui/core/Events.h"

#include <string>

// The one strong reference: destroying the adapter expires the weak copies held by bound routines.
TscCustomEvent::TscCustomEvent(TObject& instance, TscProcVariable& handler)
    : instance_(&instance), handler_(&handler), alive_(std::make_shared<const bool>(true)) {}

TscCustomEvent::~TscCustomEvent() = default;

void CheckHandlerParams(const TscProcVariable& handler, int argumentCount) {
    if (handler.ParamCount() <= argumentCount) return;
    throw EScriptError("Обработчик «" + handler.Name() + "» объявляет параметров: " +
                       std::to_string(handler.ParamCount()) + ", а событие передаёт: " + std::to_string(argumentCount));
}

bool TscCustomEvent::CallHandler(const std::vector<Variant>& arguments) {
    // The arguments live in the procedure's own parameters, so a nested event would overwrite
    // those of the running call.
    if (handler_->Executing) return false;
    CheckHandlerParams(*handler_, static_cast<int>(arguments.size()));
    for (int i = 0; i < handler_->ParamCount(); ++i) handler_->GetParam(i)->SetValue(arguments[static_cast<std::size_t>(i)]);
    const TObjectEventScope inEvent(*instance_);
    handler_->GetValue();
    return true;
}

bool TscCustomEvent::ReadBack(int index, Variant& value) const {
    if (index < 0 || index >= handler_->ParamCount()) return false;
    value = handler_->GetParam(index)->GetValue();
    return true;
}

TMethod TscNotifyEvent::GetMethod() {
    return TNotifyEvent(Bind<TObject*>([this](TObject* sender) { CallHandler({ObjectToVariant(sender)}); }));
}
