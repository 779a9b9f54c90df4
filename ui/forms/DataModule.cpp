#include "ui/forms/DataModule.h"

#include "ui/core/TypeInfo.h"

const TClassInfo& TDataModule::StaticClass() {
    static const TClassInfo info("TDataModule", &TComponent::StaticClass());
    return info;
}
