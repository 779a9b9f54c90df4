/*
 * Builds the class records of the two frame classes, each once on first use and linked to its
 * parent's record.
 */
#include "ui/controls/Frame.h"

#include "ui/core/PublishedProperties.h"

const TClassInfo& TCustomFrame::StaticClass() {
    static const TClassInfo info = TPublished<TCustomFrame>("TCustomFrame", TScrollingWinControl::StaticClass()).Build();
    return info;
}

const TClassInfo& TFrame::StaticClass() {
    static const TClassInfo info = TPublished<TFrame>("TFrame", TCustomFrame::StaticClass()).Build();
    return info;
}
