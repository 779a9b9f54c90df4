#include "ui/forms/DataModule.h"

#include "ui/core/TypeInfo.h"

const TClassInfo& TDataModule::StaticClass() {
    // Made by its virtual constructor, as scripts make one.
    static const TClassInfo info = [] {
        TClassInfo c("TDataModule", &TComponent::StaticClass());
        c.SetConstructor([](TObject* owner) -> TPersistent* { return new TDataModule(dynamic_cast<TComponent*>(owner)); });
        return c;
    }();
    return info;
}
