#pragma once
// The script's TList: the library's plain list behind an object a script
// can hold; its items are object references. Host bindings hand their own
// lists to scripts in it.

#include "ui/core/List.h"
#include "ui/core/Object.h"

class TClassInfo;

const TClassInfo& ScriptListClass();

class TscObjectList : public TObject {
public:
    const TClassInfo& ClassType() const override { return ScriptListClass(); }
    TList List;
};
