#pragma once
// The forms binding: controls, forms and the application object of the
// class library as scripts see them, their events through the event
// adapters, and the windowing constants (modal results, cursors, border
// styles, key codes, alignment).

#include "script/bindings/RTTIModule.h"
#include "ui/variant/Variant.h"

#include <string>

class TscMethodHelper;
class TClassInfo;

namespace FormsBinding {

class TFunctions : public TscRTTIModule {
public:
    explicit TFunctions(TscScript& script);

private:
    void AddConstants();
    void AddTypes();
    void AddClasses();
    Variant CallMethod(TObject* instance, const TClassInfo* classRef, const std::string& name, TscMethodHelper& method);
    Variant GetProp(TObject* instance, const TClassInfo* classRef, const std::string& name);
    void SetProp(TObject* instance, const TClassInfo* classRef, const std::string& name, const Variant& value);
};

}  // namespace FormsBinding
