/*
 * Splits copying into two halves: Assign hands the work to the source's AssignTo, so either class
 * can override its half to supply the copy. If neither does, AssignTo raises with both class
 * names; a null source raises in Assign itself.
 */
#include "ui/core/Persistent.h"

#include "ui/core/Exceptions.h"
#include "ui/core/TypeInfo.h"

const TClassInfo& TPersistent::StaticClass() {
    // A whole object of its own: scripts make plain ones.
    static const TClassInfo info = [] {
        TClassInfo c("TPersistent", &TObject::StaticClass());
        c.SetConstructor([](TObject*) { return new TPersistent(); });
        return c;
    }();
    return info;
}

void TPersistent::Assign(const TPersistent* source) {
    if (source) {
        source->AssignTo(this);
        return;
    }
    throw EConvertError("Cannot assign a nil to a " + ClassName());
}

void TPersistent::DefineProperties(TFiler&) {}

std::string TPersistent::GetNamePath() const { return ClassName(); }

void TPersistent::AssignTo(TPersistent* dest) const {
    throw EConvertError("Cannot assign a " + ClassName() + " to a " + dest->ClassName());
}
