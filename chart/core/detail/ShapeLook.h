#pragma once

#include "chart/core/ChartCustomShapePosition.h"
#include "chart/effects/ChartGradient.h"
#include "chart/effects/ChartShadow.h"
#include "chart/panel/CustomChartPanel.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Picture.h"

// The box look the marks and the axis and mark items share, in the order
// form data lists it.
template <class S>
TPublished<S>& ShapeLook(TPublished<S>& p) {
    return p.Enumeration("Bevel", PanelBevelInfo(), &S::Bevel, &S::SetBevel, static_cast<int>(TPanelBevel::bvNone))
        .Integer("BevelWidth", &S::BevelWidth, &S::SetBevelWidth, 2);
}

// An item's box (a mark's or an axis label's): the look above, then its
// colour, font, fills, shadow and shape, before the item's own names.
template <class S>
TPublished<S>& ItemBoxLook(TPublished<S>& p, TColor color) {
    return ShapeLook(p)
        .Integer("Color", &S::Color, &S::SetColor, color)
        .Object("Font", &TFont::StaticClass, [](S& i) { return &i.Font(); }, nullptr)
        .Object("Gradient", &TChartGradient::StaticClass, [](S& i) { return &i.Gradient(); }, nullptr)
        .Stored([](const S& i) { return i.HasGradient(); })
        .Object("Picture", &TPicture::StaticClass, [](S& i) { return &i.Picture(); }, nullptr)
        .Stored([](const S& i) { return i.PictureStored(); })
        .Object("Shadow", &TChartShadow::StaticClass, [](S& i) { return &i.Shadow(); }, nullptr)
        .Enumeration("ShapeStyle", ChartObjectShapeStyleInfo(), &S::ShapeStyle, &S::SetShapeStyle, fosRectangle);
}
