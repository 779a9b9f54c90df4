#pragma once
// The objects a binding's handler works on: the instance a member is called
// on and the object arguments it is given. A nil or one of another class is
// a script error, not a crash.

#include "script/core/ScriptErrors.h"
#include "script/members/MethodHelper.h"
#include "ui/core/Object.h"

#include <string>

template <class T>
T& BoundObject(TObject* instance, const std::string& name) {
    auto* object = dynamic_cast<T*>(instance);
    if (!object) throw EScriptError("«" + name + "»: нет объекта (nil)");
    return *object;
}

template <class T>
T& BoundArgument(const TscMethodHelper& method, int index, const std::string& name) {
    return BoundObject<T>(VariantToObject(method.GetParam(index)), name);
}
