/*
 * Holds the legend's heading: a chart shape with lines of text and an alignment added. It doesn't
 * place itself, as the legend's drawing code sets its rectangle and writes the lines. Changes to
 * the text or alignment repaint the parent, and the class table publishes the shape's properties
 * together with its own.
 */
#include "chart/legend/LegendTitle.h"

#include "chart/core/ChartCustomShapePosition.h"
#include "chart/core/StoreIfChanged.h"
#include "chart/panel/CustomChartPanel.h"
#include "chart/text/TextRoutines.h"
#include "ui/core/PublishedProperties.h"

TLegendTitle::TLegendTitle(TCustomChartPanel* panel) : TChartShape(panel) {
    // Watches the list itself, so lines edited through Text() repaint as well as those set by
    // SetText.
    text_.OnChange = [this](TObject*) { RepaintParent(); };
    SetTransparent(true);
    TransparentDefault = true;
    Font().SetStyle(TFontStyles{TFontStyle::fsBold});
    // Read back after the style is set, so that bold counts as this font's default.
    // TransparentDefault above is likewise kept equal to the value just set.
    Font().StyleDefault = Font().Style();
    Shadow().SetDefaults(0xC0C0C0, 2);
}

void TLegendTitle::Assign(const TPersistent* source) {
    // The cast gives null for a null source or another class, and the base class then deals with
    // it.
    if (const auto* title = dynamic_cast<const TLegendTitle*>(source))
        Assign(*title);
    else
        TPersistent::Assign(source);
}

// Copies the title's own two settings here and leaves the rest to the shape's Assign.
void TLegendTitle::Assign(const TLegendTitle& s) {
    text_.Assign(&s.text_);
    textAlignment_ = s.textAlignment_;
    TChartShape::Assign(s);
}

void TLegendTitle::SetText(const std::vector<std::string>& lines) {
    ReplaceLines(text_, lines);
}

void TLegendTitle::SetTextAlignment(TAlignment v) {
    // An unchanged alignment causes no repaint.
    if (StoreIfChanged(textAlignment_, v)) RepaintParent();
}

const TClassInfo& TLegendTitle::StaticClass() {
    using T = TLegendTitle;
    // The table names TPersistent as its parent, so the shape's properties are listed here one by
    // one. A Stored condition belongs to the property just before it, so the order of these calls
    // matters. The pen is published under the name Frame.
    static const TClassInfo info =
        TPublished<T>("TLegendTitle", TPersistent::StaticClass())
            .Enumeration("Bevel", PanelBevelInfo(), &T::Bevel, &T::SetBevel, static_cast<int>(TPanelBevel::bvNone))
            .Integer("BevelWidth", &T::BevelWidth, &T::SetBevelWidth, 2)
            .Object("Brush", &TBrush::StaticClass, [](T& t) { return &t.Brush(); }, nullptr)
            .Integer("Color", &T::Color, &T::SetColor, static_cast<std::int64_t>(clWhite))
            .Object("Font", &TFont::StaticClass, [](T& t) { return &t.Font(); }, nullptr)
            .Object("Frame", &TPen::StaticClass, [](T& t) { return &t.Pen(); }, nullptr)
            .Object("Gradient", &TChartGradient::StaticClass, [](T& t) { return &t.Gradient(); }, nullptr)
            .Stored([](const T& t) { return t.HasGradient(); })
            .Object("Picture", &TPicture::StaticClass, [](T& t) { return &t.Picture(); }, nullptr)
            .Stored([](const T& t) { return t.PictureStored(); })
            .Integer("RoundSize", &T::RoundSize, &T::SetRoundSize, 16)
            .Object("Shadow", &TChartShadow::StaticClass, [](T& t) { return &t.Shadow(); }, nullptr)
            .Stored([](const T& t) { return t.HasShadow(); })
            .Enumeration("ShapeStyle", ChartObjectShapeStyleInfo(), &T::ShapeStyle, &T::SetShapeStyle, fosRectangle)
            .Object("Text", &TStrings::StaticClass, [](T& t) { return &t.Text(); }, nullptr)
            .Stored([](const T& t) { return t.Text().Count() > 0; })
            .Enumeration("TextAlignment", AlignmentInfo(), &T::TextAlignment, &T::SetTextAlignment,
                         static_cast<int>(TAlignment::taLeftJustify))
            .Boolean("Transparent", &T::Transparent, &T::SetTransparent)
            .Stored(&T::TransparentStored)
            .Boolean("Visible", &T::Visible, &T::SetVisible, true)
            .Build();
    return info;
}
