/*
 * Describes the shape view's published properties and turns the flags of a design tool into a kind
 * of figure. The property table is built on the first call and chained to the base view's class
 * info; later calls return the same object.
 */
#include "report/objects/ShapeView.h"

#include "ui/core/PublishedProperties.h"

namespace {

const TEnumInfo& ShapeKindInfo() {
    // The names stand in the order of the enumerators, so the default 0 given for Shape means
    // skRectangle, the value shape_ starts with.
    static const TEnumInfo info("TrpShapeKind", {"skRectangle", "skRoundRectangle", "skEllipse", "skTriangle",
                                                 "skDiamond", "skDiagonal1", "skDiagonal2"});
    return info;
}

}  // namespace

const TClassInfo& TrpShapeView::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpShapeView>("TrpShapeView", TrpView::StaticClass())
            .Enumeration("BrushStyle", BrushStyleInfo(), &TrpView::BrushStyle, &TrpView::SetBrushStyle, 0)
            .Integer("Color", &TrpView::Color, &TrpView::SetColor, clNone)
            .Integer("Cursor", &TrpView::Cursor, &TrpView::SetCursor, 0)
            .Integer("Curve", &TrpShapeView::Curve, &TrpShapeView::SetCurve, 0)
            .Object("Frame", &TrpFrame::StaticClass, [](TrpShapeView& v) { return v.Frame(); }, &TrpView::SetFrame)
            .Enumeration("Shape", ShapeKindInfo(), &TrpShapeView::Shape, &TrpShapeView::SetShape, 0)
            .String("TagStr", &TrpView::TagStr, &TrpView::SetTagStr)
            .String("URL", &TrpView::URL, &TrpView::SetURL)
            .Build();
    return info;
}

TrpShapeView::TrpShapeView(TComponent* owner) : TrpView(owner) { RemoveStyleFlag(kStyleFullPreparedForm); }

void TrpShapeView::ReadDesignFlags(std::uint16_t flags) {
    // The flags are unsigned, so one upper bound is enough: 6 gives skDiagonal2, 7 leaves shape_
    // as it was.
    if (flags <= static_cast<std::uint16_t>(TrpShapeKind::skDiagonal2)) shape_ = static_cast<TrpShapeKind>(flags);
}
