#pragma once
// The report classes as report scripts see them: the engine's constants,
// enumerations and classes with the members their published properties do
// not give, the process-wide variables, and the date and report functions.
// Registered with the script engine's binding modules when the report
// library starts, so every report's script has it.

#include "script/bindings/ObjectList.h"
#include "script/bindings/RTTIModule.h"
#include "script/members/ClassVariable.h"
#include "script/members/MethodHelper.h"
#include "ui/variant/Variant.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TClassInfo;
class TrpComponent;

class TrpReportFunctions : public TscRTTIModule {
public:
    explicit TrpReportFunctions(TscScript& script);

private:
    void RegisterTypes();
    void RegisterObjectClasses();
    void RegisterReportClasses();
    void RegisterFunctions();

    // The handlers the registered members call, bound to this module.
    TscMethodCall MethodHandler();
    TscPropertyGet GetterHandler();
    TscPropertySet SetterHandler();

    Variant CallMethod(TObject* instance, const TClassInfo* classRef, const std::string& name, TscMethodHelper& method);
    Variant GetProp(TObject* instance, const TClassInfo* classRef, const std::string& name);
    void SetProp(TObject* instance, const TClassInfo* classRef, const std::string& name, const Variant& value);

    // A component's Objects or AllObjects as a script list, filled afresh
    // at each read; one list a component and kind, kept while the script lives.
    TscObjectList& ListOf(const TrpComponent& owner, bool all, const std::vector<TrpComponent*>& items);
    std::map<std::pair<const TrpComponent*, bool>, std::unique_ptr<TscObjectList>> lists_;
};

// Adds the module to the binding modules (again harmless).
void RegisterReportBinding();
