/*
 * Keeps the process-wide tables of report object classes and export filters. Registering an object
 * files an entry with its tool picture, hint and category, and makes the class known by name as
 * well. Entries are told apart by class and flags together, so one class may have several; removal
 * takes them all, while the image lookup stops at the first.
 */
#include "report/design/ObjectRegistry.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/TypeInfo.h"
#include "ui/graphics/Bitmap.h"

#include <initializer_list>
#include <string_view>

namespace {

// By name, so the registry needs no knowledge of the classes it files.
bool DescendsFrom(const TClassInfo& info, std::initializer_list<std::string_view> ancestors) {
    // The walk starts at the class itself, so a listed ancestor counts as its own descendant.
    for (const TClassInfo* c = &info; c; c = c->Parent())
        for (std::string_view name : ancestors)
            if (c->Name() == name) return true;
    return false;
}

std::uint8_t CategoryOf(const TClassInfo& info) {
    // This test must come first: TrpDataSet itself descends from TrpDialogComponent and would
    // otherwise be filed as a dialog object. TrpUserDataSet, for example, reaches TrpDataSet
    // through its parent and gets 1.
    if (DescendsFrom(info, {"TrpDataSet", "TrpCustomDatabase"})) return kCategoryDataAccess;
    if (DescendsFrom(info, {"TrpDialogControl", "TrpDialogComponent"})) return kCategoryDialogObject;
    return kCategoryReportObject;
}

}  // namespace

const TClassInfo& TrpObjectItem::StaticClass() {
    static const TClassInfo info = TPublished<TrpObjectItem>("TrpObjectItem", TCollectionItem::StaticClass()).Build();
    return info;
}

TrpObjectItem::TrpObjectItem(TCollection* collection) : TCollectionItem(collection) {}
// Defined here, where TBitmap is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete the picture.
TrpObjectItem::~TrpObjectItem() = default;

const TClassInfo& TrpExportFilterItem::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpExportFilterItem>("TrpExportFilterItem", TCollectionItem::StaticClass()).Build();
    return info;
}

TrpObjectCollection::TrpObjectCollection() : TCollection(TrpObjectItem::StaticClass()) {}

void TrpObjectCollection::RegisterObject(const TClassInfo* objectClass, TBitmap* bitmap, std::uint8_t category,
                                         int imageIndex, std::uint16_t flags, const std::string& hint,
                                         const std::string& groupName) {
    // The first registration wins and a repeat changes nothing, not even hint or picture. Entries
    // without a class are compared too, so two tool buttons need different flags.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ObjectClass == objectClass && Items(i)->Flags == flags) return;
    if (objectClass) {
        RegisterClass(*objectClass);
        if (category == 0) category = CategoryOf(*objectClass);
    }
    auto* item = static_cast<TrpObjectItem*>(Add());
    item->ObjectClass = objectClass;
    item->Category = category;
    item->ToolImageIndex = imageIndex;
    item->Flags = flags;
    item->ToolHint = hint;
    item->GroupName = groupName;
    if (bitmap) {
        item->ToolBitmap = std::make_unique<TBitmap>();
        item->ToolBitmap->Assign(bitmap);
    }
}

void TrpObjectCollection::Unregister(const TClassInfo& objectClass) {
    // Runs backwards because Delete moves later entries down; going forwards, the second of two
    // neighbouring entries would be skipped.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->ObjectClass == &objectClass) Delete(i);
}

int TrpObjectCollection::ImageIndexOf(const TClassInfo& objectClass) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ObjectClass == &objectClass) return Items(i)->ToolImageIndex;
    // An entry filed with image index -1 gives the same answer as a class that is not registered.
    return -1;
}

TrpObjectCollection& rpObjectRegistry() {
    static TrpObjectCollection registry;
    return registry;
}

TrpExportFilterCollection& rpFilterRegistry() {
    static TrpExportFilterCollection registry;
    return registry;
}
