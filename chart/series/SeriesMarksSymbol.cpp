/*
 * Gives the general custom shape the starting state of a marks symbol, hidden and opaque, and
 * publishes its appearance as properties. Copying between two symbols goes through the shape's own
 * Assign.
 */
#include "chart/series/SeriesMarksSymbol.h"

#include "chart/core/ChartCustomShapePosition.h"
#include "chart/panel/CustomChartPanel.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Picture.h"

TSeriesMarksSymbol::TSeriesMarksSymbol(TCustomChartPanel* panel) : TChartCustomShape(panel) {
    SetVisible(false);
    SetTransparent(false);
    // The shadow's present colour is handed back to it, so the constructor picks no colour of its
    // own.
    Shadow().SetDefaults(Shadow().Color(), 1);
}

// A source of another class, or null, goes straight to TPersistent and bypasses the shape's
// copying.
void TSeriesMarksSymbol::Assign(const TPersistent* source) {
    if (const auto* symbol = dynamic_cast<const TSeriesMarksSymbol*>(source))
        TChartCustomShape::Assign(*symbol);
    else
        TPersistent::Assign(source);
}

const TClassInfo& TSeriesMarksSymbol::StaticClass() {
    using S = TSeriesMarksSymbol;
    // The parent here is TPersistent and not the shape, so a shape property has to be listed below
    // to be published. Frame and Pen reach the same pen, so a change through one shows in the
    // other.
    static const TClassInfo info =
        TPublished<S>("TSeriesMarksSymbol", TPersistent::StaticClass())
            .Enumeration("Bevel", PanelBevelInfo(), &S::Bevel, &S::SetBevel, static_cast<int>(TPanelBevel::bvNone))
            .Integer("BevelWidth", &S::BevelWidth, &S::SetBevelWidth, 2)
            .Object("Brush", &TBrush::StaticClass, [](S& s) { return &s.Brush(); }, nullptr)
            .Object("Frame", &TPen::StaticClass, [](S& s) { return &s.Pen(); }, nullptr)
            .Object("Gradient", &TChartGradient::StaticClass, [](S& s) { return &s.Gradient(); }, nullptr)
            .Stored([](const S& s) { return s.HasGradient(); })
            // the frame's pen again, under its own name
            .Object("Pen", &TPen::StaticClass, [](S& s) { return &s.Pen(); }, nullptr)
            .Object("Picture", &TPicture::StaticClass, [](S& s) { return &s.Picture(); }, nullptr)
            .Stored([](const S& s) { return s.PictureStored(); })
            .Object("Shadow", &TChartShadow::StaticClass, [](S& s) { return &s.Shadow(); }, nullptr)
            .Enumeration("ShapeStyle", ChartObjectShapeStyleInfo(), &S::ShapeStyle, &S::SetShapeStyle, fosRectangle)
            .Integer("Transparency", &S::Transparency, &S::SetTransparency, 0)
            .Boolean("Visible", &S::Visible, &S::SetVisible, false)
            .Build();
    return info;
}
