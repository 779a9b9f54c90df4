/*
 * Gives report lines their published properties and turns a stored number into the diagonal and
 * arrow settings. The common base publishes just the tag text; the arrows, frame and diagonal are
 * added by the plain line, so other descendants do not publish them by inheritance.
 */
#include "report/objects/LineView.h"

#include "ui/core/PublishedProperties.h"

const TClassInfo& TrpCustomLineView::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpCustomLineView>("TrpCustomLineView", TrpStretcheable::StaticClass())
            .String("TagStr", &TrpView::TagStr, &TrpView::SetTagStr)
            .Build();
    return info;
}

TrpCustomLineView::TrpCustomLineView(TComponent* owner) : TrpStretcheable(owner) {
    // Done in the shared constructor, so every kind of line starts without this flag.
    RemoveStyleFlag(kStyleFullPreparedForm);
}

void TrpCustomLineView::ReadDesignFlags(std::uint16_t flags) {
    // 0 is a straight line without arrows, and every other value makes it diagonal. 2 adds the end
    // arrow, 3 the start arrow and 4 both; 1 or anything above 4 gives no arrow. All three
    // settings are overwritten.
    diagonal_ = flags != 0;
    arrowEnd_ = flags == 2 || flags == 4;
    arrowStart_ = flags == 3 || flags == 4;
}

const TClassInfo& TrpLineView::StaticClass() {
    using L = TrpCustomLineView;
    static const TClassInfo info = TPublished<TrpLineView>("TrpLineView", TrpCustomLineView::StaticClass())
                                       .Boolean("ArrowEnd", &L::ArrowEnd, &L::SetArrowEnd, false)
                                       .Integer("ArrowLength", &L::ArrowLength, &L::SetArrowLength, L::kDefaultArrowLength)
                                       .Boolean("ArrowSolid", &L::ArrowSolid, &L::SetArrowSolid, false)
                                       .Boolean("ArrowStart", &L::ArrowStart, &L::SetArrowStart, false)
                                       .Integer("ArrowWidth", &L::ArrowWidth, &L::SetArrowWidth, L::kDefaultArrowWidth)
                                       .Object("Frame", &TrpFrame::StaticClass,
                                               [](TrpLineView& v) { return v.Frame(); }, &TrpView::SetFrame)
                                       .Boolean("Diagonal", &L::Diagonal, &L::SetDiagonal, false)
                                       .Build();
    return info;
}
