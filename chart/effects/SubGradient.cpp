/*
 * Publishes a gradient's shared colour settings plus its own transparency and visibility, and
 * limits the transparency to 0 to 100.
 */
#include "chart/effects/SubGradient.h"

#include "chart/core/StoreIfChanged.h"
#include "chart/effects/detail/GradientColours.h"
#include "ui/core/PublishedProperties.h"

#include <algorithm>

const TClassInfo& TSubGradient::StaticClass() {
    static const TClassInfo info = [] {
        TPublished<TSubGradient> p("TSubGradient", TCustomChartGradient::StaticClass());
        PublishColours(p)
            .Integer("Transparency", &TSubGradient::Transparency, &TSubGradient::SetTransparency, 50)
            .Boolean("Visible", &TSubGradient::Visible, &TSubGradient::SetVisible, false);
        return p.Build();
    }();
    return info;
}

void TSubGradient::SetTransparency(int v) {
    // The clamp comes before the comparison, so setting 150 when 100 is already stored does not
    // call Changed.
    if (StoreIfChanged(transparency_, std::clamp(v, 0, 100))) Changed();
}
