#pragma once
// The dialogs binding: the class library's common dialogs and the message
// box routine as scripts see them.

#include "script/bindings/RTTIModule.h"
#include "ui/variant/Variant.h"

#include <string>

class TscMethodHelper;
class TClassInfo;

namespace DialogsBinding {

class TFunctions : public TscRTTIModule {
public:
    explicit TFunctions(TscScript& script);

private:
    Variant CallMethod(TObject* instance, const TClassInfo* classRef, const std::string& name, TscMethodHelper& method);
};

}  // namespace DialogsBinding
