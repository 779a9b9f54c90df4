/*
 * Keeps per-point overrides of a mark's look and text in a sparse list indexed by point. Get grows
 * the list and fills an entry, while At only looks and may return null. Deleting an entry shifts
 * the later ones down, so they keep matching their points. An item's own lines are made on first
 * use through Lines().
 */
#include "chart/marks/MarksItems.h"

#include "chart/core/ChartCustomShapePosition.h"
#include "chart/core/detail/ShapeLook.h"
#include "chart/marks/SeriesMarks.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Picture.h"

#include <algorithm>

TMarksItem::TMarksItem(TCustomChartPanel* panel) : TChartCustomShape(panel) {
    SetColor(clInfoBk);
    Shadow().SetDefaults(clGray, 3);
}

TStrings& TMarksItem::Lines() {
    if (!text_) {
        text_ = std::make_unique<TStringList>();
        // The handler captures this. That holds because the item owns the list, and TMarksItems
        // keeps items behind pointers, so growing the vector does not move them.
        text_->OnChange = [this](TObject*) { RepaintParent(); };
    }
    return *text_;
}

void TMarksItem::SetText(const TStrings* lines) {
    if (!lines)
        text_.reset();
    else
        Lines().Assign(lines);
    RepaintParent();
}

void TMarksItem::Assign(const TPersistent* source) {
    const auto* item = dynamic_cast<const TMarksItem*>(source);
    if (!item) {
        TPersistent::Assign(source);
        return;
    }
    TChartCustomShape::Assign(*item);
    // A source without lines passes null here, which frees the lines of this item too.
    SetText(item->text_.get());
}

TMarksItem* TMarksItems::At(int index) const {
    return index >= 0 && index < Count() ? items_[index].get() : nullptr;
}

TMarksItem& TMarksItems::Get(int index) {
    // The index must not be negative. Get(5) on a list of 2 resizes it to 6 and leaves entries 2
    // to 4 null.
    if (index >= Count()) items_.resize(index + 1);
    if (!items_[index]) items_[index] = std::make_unique<TMarksItem>(marks_.ParentPanel());
    return *items_[index];
}

void TMarksItems::Clear() {
    items_.clear();
    marks_.RepaintParent();
}

void TMarksItems::Delete(int index) {
    if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

void TMarksItems::DeleteRange(int first, int count) {
    if (first < 0 || first >= Count() || count < 1) return;
    // The end is clipped to the list: with 5 entries, first 3 and count 10 remove entries 3 and 4.
    items_.erase(items_.begin() + first, items_.begin() + std::min(first + count, Count()));
}

const TClassInfo& TMarksItem::StaticClass() {
    using I = TMarksItem;
    TPublished<I> p("TMarksItem", TPersistent::StaticClass());
    static const TClassInfo info =
        ItemBoxLook(p, clInfoBk)
            .Object("Text", &TStrings::StaticClass, [](I& i) { return &i.Lines(); }, nullptr)
            .Stored([](const I& i) { return i.Text() != nullptr; })
            .Integer("Transparency", &I::Transparency, &I::SetTransparency, 0)
            .Boolean("Transparent", &I::Transparent, &I::SetTransparent, false)
            .Build();
    return info;
}
