/*
 * Gives a graphic control whose painting is left entirely to the OnPaint handler, published as an
 * event.
 */
#include "ui/controls/PaintBox.h"

#include "ui/core/PublishedProperties.h"

namespace {

constexpr int kPaintBoxStartSize = 105;

}  // namespace

const TClassInfo& TPaintBox::StaticClass() {
    static const TClassInfo info = TPublished<TPaintBox>("TPaintBox", TGraphicControl::StaticClass())
                                       .Event("OnPaint", &TPaintBox::OnPaint, &TPaintBox::OnPaint)
                                       .Build();
    return info;
}

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
    // Only the size is set here; the position stays as the base class left it.
    SetBounds(Left(), Top(), kPaintBoxStartSize, kPaintBoxStartSize);
}

void TPaintBox::Paint() {
    // Without a handler nothing is drawn.
    if (OnPaint) OnPaint(this);
}
