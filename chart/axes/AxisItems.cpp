/*
 * Holds the labels of an axis, each a value with its text and box. AddValue and AddText mark the
 * list as made by hand, while Record adds a label without touching that flag. The list owns its
 * items, so a reference it hands out lasts until the list is emptied or copied over.
 */
#include "chart/axes/AxisItems.h"

#include "chart/core/detail/ShapeLook.h"
#include "chart/panel/CustomChartPanel.h"

const TClassInfo& TAxisItem::StaticClass() {
    using I = TAxisItem;
    TPublished<I> p("TAxisItem", TPersistent::StaticClass());
    static const TClassInfo info =
        ItemBoxLook(p, clWhite)
            .String("Text", &I::Text, &I::SetText)
            .Integer("Transparency", &I::Transparency, &I::SetTransparency, 0)
            .Boolean("Transparent", &I::Transparent, &I::SetTransparent, true)
            .Float("Value", &I::Value, &I::SetValue)
            .Build();
    return info;
}

TAxisItem::TAxisItem(TCustomChartPanel* panel, double value, const std::string& text)
    : TChartCustomShape(panel), value_(value), text_(text) {
    // the axis records its labels as items while it paints
    StartTransparent();
}

void TAxisItem::SetValue(double value) {
    if (value_ == value) return;
    value_ = value;
    RepaintParent();
}

void TAxisItem::SetText(const std::string& value) {
    if (text_ == value) return;
    text_ = value;
    RepaintParent();
}

TAxisItem& TAxisItems::AddValue(double value) { return AddText(value, std::string()); }

TAxisItem& TAxisItems::AddText(double value, const std::string& text) {
    automatic_ = false;
    return Record(value, text);
}

TAxisItem& TAxisItems::Record(double value, const std::string& text) {
    items_.push_back(std::make_unique<TAxisItem>(panel_, value, text));
    return *items_.back();
}

void TAxisItems::CopyFrom(const TAxisItems& other) {
    font_.Assign(&other.font_);
    // Copying a list onto itself would empty it here, so the caller has to rule that out.
    items_.clear();
    for (const auto& item : other.items_) AddText(item->Value(), item->Text());
    // Set last, because AddText clears the flag for each item copied.
    automatic_ = other.automatic_;
}

void TAxisItems::Clear() {
    // automatic_ keeps its value, so a list made by hand stays so when empty.
    items_.clear();
    if (panel_) panel_->Invalidate();
}
