/*
 * Gives the framed box a position of its own and describes its settings as published properties.
 * SetLeft and SetTop move ShapeRect without resizing it and switch the custom position on, and
 * that flag decides whether Left and Top are stored and copied. DefineProperties adds the older
 * shadow settings to the ones listed in StaticClass.
 */
#include "chart/core/ChartCustomShapePosition.h"

#include "chart/core/StoreIfChanged.h"
#include "chart/panel/CustomChartPanel.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/GraphicsObjects.h"
#include "ui/graphics/Picture.h"

// The names stand in the order of the enum's values and must be kept in step with it.
const TEnumInfo& ChartObjectShapeStyleInfo() {
    static const TEnumInfo info("TChartObjectShapeStyle", {"fosRectangle", "fosRoundRectangle", "fosEllipse"});
    return info;
}

const TEnumInfo& TextFormatInfo() {
    static const TEnumInfo info("TTextFormat", {"ttfNormal", "ttfHtml"});
    return info;
}

// Builds the property table once, on the first call. A Stored entry qualifies the property just
// before it, so the order of the chain matters. Gradient and Picture are tested with HasGradient
// and PictureStored because their getters would create the object. The defaults repeat the field
// initialisers, such as 2 for BevelWidth, and the two should change together.
const TClassInfo& TChartCustomShapePosition::StaticClass() {
    using S = TChartCustomShapePosition;
    static const TClassInfo info =
        TPublished<S>("TChartCustomShapePosition", TPersistent::StaticClass())
            .Enumeration("Bevel", PanelBevelInfo(), &S::Bevel, &S::SetBevel, static_cast<int>(TPanelBevel::bvNone))
            .Integer("BevelWidth", &S::BevelWidth, &S::SetBevelWidth, 2)
            .Object("Brush", &TBrush::StaticClass, [](S& s) { return &s.Brush(); }, nullptr)
            .Integer("Color", &S::Color, &S::SetColor, static_cast<std::int64_t>(clWhite))
            .Boolean("CustomPosition", &S::CustomPosition, &S::SetCustomPosition)
            .Stored(&S::CustomPositionStored)
            .Object("Font", &TFont::StaticClass, [](S& s) { return &s.Font(); }, nullptr)
            .Object("Frame", &TPen::StaticClass, [](S& s) { return &s.Pen(); }, nullptr)
            .Object("Gradient", &TChartGradient::StaticClass, [](S& s) { return &s.Gradient(); },
                    nullptr)
            .Stored([](const S& s) { return s.HasGradient(); })
            .Integer("Left", &S::Left, &S::SetLeft)
            .Stored(&S::CustomPosition)
            .Object("Picture", &TPicture::StaticClass, [](S& s) { return &s.Picture(); }, nullptr)
            .Stored([](const S& s) { return s.PictureStored(); })
            .Object("Shadow", &TChartShadow::StaticClass, [](S& s) { return &s.Shadow(); }, nullptr)
            .Stored([](const S& s) { return s.HasShadow(); })
            .Enumeration("ShapeStyle", ChartObjectShapeStyleInfo(), &S::ShapeStyle, &S::SetShapeStyle, fosRectangle)
            .Enumeration("TextFormat", TextFormatInfo(), &S::TextFormat, &S::SetTextFormat, ttfNormal)
            .Integer("Top", &S::Top, &S::SetTop)
            .Stored(&S::CustomPosition)
            .Integer("Transparency", &S::Transparency, &S::SetTransparency, 0)
            .Boolean("Transparent", &S::Transparent, &S::SetTransparent)
            .Stored(&S::TransparentStored)
            .Boolean("Visible", &S::Visible, &S::SetVisible, true)
            .Build();
    return info;
}

TChartCustomShapePosition::TChartCustomShapePosition(TCustomChartPanel* panel) : TChartCustomShape(panel) {}

void TChartCustomShapePosition::Assign(const TPersistent* source) {
    if (const auto* shape = dynamic_cast<const TChartCustomShapePosition*>(source))
        Assign(*shape);
    else
        TPersistent::Assign(source);
}

// The flag is copied first, as it decides whether the place is taken over. The setters keep this
// box's own size: a source at Left 30 moves a box spanning 10 to 60 to 30 to 80. Without a custom
// position ShapeRect stays untouched.
void TChartCustomShapePosition::Assign(const TChartCustomShapePosition& source) {
    customPosition_ = source.customPosition_;
    if (customPosition_) {
        SetLeft(source.Left());
        SetTop(source.Top());
    }
    TChartCustomShape::Assign(source);
}

// Switching the flag off leaves ShapeRect where it was.
void TChartCustomShapePosition::SetCustomPosition(bool value) {
    if (StoreIfChanged(customPosition_, value)) RepaintParent();
}

void TChartCustomShapePosition::SetLeft(int value) {
    customPosition_ = true;
    // Taken before Left changes. This is the plain difference, one less than ShapeWidth: a box
    // from 10 to 59 moved to 30 ends at 79 and is still 50 wide.
    const int width = ShapeRect.Right - ShapeRect.Left;
    ShapeRect.Left = value;
    ShapeRect.Right = value + width;
    RepaintParent();
}

void TChartCustomShapePosition::SetTop(int value) {
    customPosition_ = true;
    const int height = ShapeRect.Bottom - ShapeRect.Top;
    ShapeRect.Top = value;
    ShapeRect.Bottom = value + height;
    RepaintParent();
}

void TChartCustomShapePosition::DefineProperties(TFiler& filer) {
    TPersistent::DefineProperties(filer);
    DefineShapeProperties(filer);
}
