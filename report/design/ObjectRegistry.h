#pragma once
// The process-wide registries through which optional parts of the report
// engine announce themselves: report object classes with their tool
// pictures and categories, and export filters. Each is made on first use.

#include "ui/core/Collection.h"

#include <cstdint>
#include <memory>
#include <string>

class TBitmap;
class TClassInfo;

// Category bits of a registered object.
inline constexpr std::uint8_t kCategoryDataAccess = 1;
inline constexpr std::uint8_t kCategoryReportObject = 2;
inline constexpr std::uint8_t kCategoryDialogObject = 4;

class TrpObjectItem : public TCollectionItem {
    DECLARE_CLASS_INFO
public:
    explicit TrpObjectItem(TCollection* collection);
    ~TrpObjectItem() override;

    // None for a pure tool-button entry.
    const TClassInfo* ObjectClass = nullptr;
    std::unique_ptr<TBitmap> ToolBitmap;
    int ToolImageIndex = -1;
    std::string GroupName;
    std::string ToolHint;
    // Part of the entry's identity, with the class.
    std::uint16_t Flags = 0;
    std::uint8_t Category = 0;
};

class TrpObjectCollection : public TCollection {
public:
    TrpObjectCollection();

    TrpObjectItem* Items(int index) const { return static_cast<TrpObjectItem*>(TCollection::Items(index)); }
    // Nothing when the class is there already with the same flags. The class
    // becomes known to the streaming registry by name; a category of 0 is
    // filled in from the class's kind. The bitmap is copied.
    void RegisterObject(const TClassInfo* objectClass, TBitmap* bitmap, std::uint8_t category, int imageIndex,
                        std::uint16_t flags = 0, const std::string& hint = {}, const std::string& groupName = {});
    // Every entry of the class.
    void Unregister(const TClassInfo& objectClass);
    // The image index of the class's first entry, or -1.
    int ImageIndexOf(const TClassInfo& objectClass) const;
};

// An export filter announced to the preview; this program registers none.
class TrpExportFilterItem : public TCollectionItem {
    DECLARE_CLASS_INFO
public:
    using TCollectionItem::TCollectionItem;
    TObject* Filter = nullptr;
};

class TrpExportFilterCollection : public TCollection {
public:
    TrpExportFilterCollection() : TCollection(TrpExportFilterItem::StaticClass()) {}
    TrpExportFilterItem* Items(int index) const { return static_cast<TrpExportFilterItem*>(TCollection::Items(index)); }
};

TrpObjectCollection& rpObjectRegistry();
TrpExportFilterCollection& rpFilterRegistry();
