#pragma once
// The property editors an object inspector would choose from: by the
// property's type name, the class it is limited to (none: any) and the
// property's name (empty: any property of the type).

#include "ui/core/Collection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TClassInfo;
class TrpPropertyEditor;

// An editor kind: its class name and how one is made for a designer.
struct TrpPropertyEditorClass {
    std::string Name;
    std::function<std::unique_ptr<TrpPropertyEditor>(TObject* designer)> Create;
};

class TrpPropertyEditorItem : public TCollectionItem {
    DECLARE_CLASS_INFO
public:
    using TCollectionItem::TCollectionItem;
    std::string PropertyType;
    const TClassInfo* TargetClass = nullptr;
    std::string PropertyName;
    TrpPropertyEditorClass EditorType;
};

class TrpPropertyEditorCollection : public TCollection {
public:
    TrpPropertyEditorCollection();
    TrpPropertyEditorItem* Items(int index) const {
        return static_cast<TrpPropertyEditorItem*>(TCollection::Items(index));
    }
    void Register(const std::string& propertyType, const TClassInfo* targetClass, const std::string& propertyName,
                  TrpPropertyEditorClass editorType);
    std::int32_t EventEditorSlot = -1;
};

TrpPropertyEditorCollection& rpEditorRegistry();
// The eleven standard editors, in their order; once.
void RegisterStandardPropertyEditors();
