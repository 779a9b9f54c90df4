#pragma once
// The report classes as report scripts see them: the engine's constants,
// enumerations and classes with the members their published properties do
// not give, the process-wide variables, and the date and report functions.
// Registered with the script engine's binding modules when the report
// library starts, so every report's script has it.

#include "script/bindings/RTTIModule.h"
#include "ui/variant/Variant.h"

#include <string>

class TClassInfo;
class TscMethodHelper;

class TrpReportFunctions : public TscRTTIModule {
public:
    explicit TrpReportFunctions(TscScript& script);

private:
    void RegisterTypes();
    void RegisterObjectClasses();
    void RegisterReportClasses();
    void RegisterFunctions();

    Variant CallMethod(TObject* instance, const TClassInfo* classRef, const std::string& name, TscMethodHelper& method);
    Variant GetProp(TObject* instance, const TClassInfo* classRef, const std::string& name);
    void SetProp(TObject* instance, const TClassInfo* classRef, const std::string& name, const Variant& value);
};

// Adds the module to the binding modules (again harmless).
void RegisterReportBinding();
