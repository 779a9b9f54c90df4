/*
 * Gives the class library's pen its chart-only settings, and makes variants that differ only in
 * their starting values. Each setter stores its value and calls Changed only when the value is
 * new. Assign copies the chart-only settings before the plain ones and leaves the target's
 * defaults alone, so what counts as a stored property still depends on the target pen.
 */
#include "chart/canvas/ChartPen.h"

#include "chart/canvas/detail/PublishedEnum.h"
#include "chart/core/StoreIfChanged.h"
#include "ui/core/PublishedProperties.h"

#include <utility>

namespace {

// The names follow the order of TPenEndStyle, from esRound at 0 to esFlat at 2; a new value has to
// take the same place in both.
const TEnumInfo& PenEndStyleInfo() {
    static const TEnumInfo info("TPenEndStyle", {"esRound", "esSquare", "esFlat"});
    return info;
}

}  // namespace

// Colour, style and width are stored against the pen's own defaults, which
// the pen classes (and owners such as the axis and the zoom) set.
const TClassInfo& TChartPen::StaticClass() {
    using P = TChartPen;
    // Each Stored call belongs to the property just before it, so the pairs must stay together.
    // EnumOf dereferences what it finds, so TPen has to publish a property named Style.
    static const TClassInfo info = TPublished<P>("TChartPen", TPen::StaticClass())
        .Integer("Color", &P::Color, &P::SetColor)
        .Stored(&P::ColorStored)
        .Enumeration("Style", EnumOf(TPen::StaticClass(), "Style"), &P::Style, &P::SetStyle)
        .Stored(&P::StyleStored)
        .Integer("Width", &P::Width, &P::SetWidth)
        .Stored(&P::WidthStored)
        .Enumeration("EndStyle", PenEndStyleInfo(), &P::EndStyle, &P::SetEndStyle)
        .Stored(&P::EndStyleStored)
        .Boolean("SmallDots", &P::SmallDots, &P::SetSmallDots, false)
        .Integer("SmallSpace", &P::SmallSpace, &P::SetSmallSpace, 0)
        .Boolean("Visible", &P::Visible, &P::SetVisible)
        .Stored(&P::VisibleStored)
        .Build();
    return info;
}

TChartPen::TChartPen(TChangeEvent onChange) { OnChange = ChangeCallback(std::move(onChange)); }

void TChartPen::Assign(const TPersistent* source) {
    if (auto* pen = dynamic_cast<const TChartPen*>(source)) {
        bool ownChanged = StoreIfChanged(visible_, pen->visible_);
        // StoreIfChanged stands left of || so that it runs even after an earlier difference; the
        // other way round, a change in visible_ would leave smallDots_ uncopied.
        ownChanged = StoreIfChanged(smallDots_, pen->smallDots_) || ownChanged;
        ownChanged = StoreIfChanged(smallSpace_, pen->smallSpace_) || ownChanged;
        ownChanged = StoreIfChanged(endStyle_, pen->endStyle_) || ownChanged;
        const bool plainSame = Color() == pen->Color() && Width() == pen->Width() && Style() == pen->Style() &&
                               Mode() == pen->Mode();
        // The plain pen's copy tells only of its own settings; a canvas
        // holding this pen must learn of a change in ours too.
        if (ownChanged && plainSame) {
            Changed();
            return;
        }
    }
    TPen::Assign(source);
}

void TChartPen::SetEndStyle(TPenEndStyle v) {
    if (StoreIfChanged(endStyle_, v)) Changed();
}
void TChartPen::SetSmallDots(bool v) {
    if (StoreIfChanged(smallDots_, v)) Changed();
}
void TChartPen::SetSmallSpace(int v) {
    if (StoreIfChanged(smallSpace_, v)) Changed();
}
void TChartPen::SetVisible(bool v) {
    if (StoreIfChanged(visible_, v)) Changed();
}

// Both fields are written directly, which tells nobody. With visible_ alone set, VisibleStored
// would report an untouched hidden pen as changed.
TChartHiddenPen::TChartHiddenPen(TChangeEvent onChange) : TChartPen(std::move(onChange)) {
    visible_ = false;
    defaultVisible_ = false;
}

// The base constructor has already installed the callback, hence Quietly. Gray and dotted become
// this pen's defaults: ColorStored is false at first and turns true once the colour is set to
// black.
TDottedGrayPen::TDottedGrayPen(TChangeEvent onChange) : TChartPen(std::move(onChange)) {
    Quietly([this] {
        SetColor(clGray);
        SetStyle(TPenStyle::psDot);
    });
}

TDarkGrayPen::TDarkGrayPen(TChangeEvent onChange) : TChartPen(std::move(onChange)) {
    Quietly([this] { SetColor(clGray); });
}

TWhitePen::TWhitePen(TChangeEvent onChange) : TChartPen(std::move(onChange)) {
    Quietly([this] { SetColor(clWhite); });
}
