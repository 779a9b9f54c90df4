#pragma once
// Named text styles of a report (colour, font, frame), kept with the
// template and in style files of their own.

#include "report/objects/Frame.h"
#include "ui/core/Collection.h"
#include "ui/graphics/Colors.h"
#include "ui/graphics/GraphicsObjects.h"

#include <string>
#include <string_view>

class TStream;
class TStrings;
class TrpReport;
class TrpXMLItem;

class TrpStyleItem : public TCollectionItem {
    DECLARE_CLASS_INFO
public:
    static constexpr int kFontSize = 10;

    explicit TrpStyleItem(TCollection* collection);

    const std::string& Name() const { return name_; }
    // Raises Exception "Duplicate name" for a name another style of the
    // collection has (without regard to case), keeping the old one.
    void SetName(const std::string& value);
    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    TFont* Font() { return &font_; }
    void SetFont(TFont* value) { font_.Assign(value); }
    TrpFrame* Frame() { return &frame_; }
    void SetFrame(TrpFrame* value) { frame_.Assign(value); }

    void Assign(const TPersistent* source) override;

private:
    std::string name_;
    TColor color_ = clNone;
    TFont font_;
    TrpFrame frame_;
};

class TrpStyles : public TCollection {
    DECLARE_CLASS_INFO
public:
    explicit TrpStyles(TrpReport* report = nullptr);

    std::string Name;
    TrpReport* Report() const { return report_; }

    TrpStyleItem* Add() { return static_cast<TrpStyleItem*>(TCollection::Add()); }
    TrpStyleItem* Items(int index) const { return static_cast<TrpStyleItem*>(TCollection::Items(index)); }
    // The first style of the name (without regard to case), or none.
    TrpStyleItem* Find(std::string_view name) const;
    // The list gets every style's name in order.
    void GetList(TStrings& list) const;
    // Gives every memo of the report its style again; a memo naming a style
    // that is gone loses the name.
    void Apply();

    // The style file form: a "style" element with one "item" per style.
    // Loading empties the styles first; a root of another name adds none,
    // and a damaged text raises the XML reader's error.
    void LoadFromFile(const std::string& fileName);
    void LoadFromStream(TStream& stream);
    void SaveToFile(const std::string& fileName);
    void SaveToStream(TStream& stream);
    void LoadFromXMLItem(TrpXMLItem& item, bool legacyEncoding);
    void SaveToXMLItem(TrpXMLItem& item);

private:
    TrpReport* report_;
};
