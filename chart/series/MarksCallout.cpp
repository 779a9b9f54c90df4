/*
 * Moves a mark's box away from its point by a length of its own added to the callout's distance,
 * and publishes that length.
 */
#include "chart/series/MarksCallout.h"

#include "chart/core/StoreIfChanged.h"
#include "ui/core/PublishedProperties.h"

TMarksCallout::TMarksCallout(TChartSeries* series) : TCallout(series) {
    Hide();
    Arrow().SetColor(clWhite);
}

void TMarksCallout::CopyFrom(const TSeriesPointer& source) {
    // Another kind of pointer has no length to give, so the present one stays.
    if (const auto* callout = dynamic_cast<const TMarksCallout*>(&source)) length_ = callout->length_;
    TCallout::CopyFrom(source);
}

void TMarksCallout::SetLength(int value) {
    if (StoreIfChanged(length_, value)) Changed();
}

void TMarksCallout::ApplyLength(TSeriesMarkPosition& position) const {
    // With a length of 8 and a distance of 2, box and arrow end rise 10 pixels and the arrow start
    // 2.
    const int lift = length_ + Distance();
    position.BoxTopLeft.Y -= lift;
    position.ArrowEnd.Y -= lift;
    position.ArrowStart.Y -= Distance();
}

const TClassInfo& TMarksCallout::StaticClass() {
    using M = TMarksCallout;
    static const TClassInfo info = TPublished<M>("TMarksCallout", TCallout::StaticClass())
                                       .Integer("Length", &M::Length, &M::SetLength)
                                       .Stored(&M::LengthStored)
                                       .Boolean("Visible", &M::Visible, &M::SetVisible, false)
                                       .Build();
    return info;
}
