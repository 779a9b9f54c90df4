#pragma once
// One prepared page drawn at scale 1 on a bitmap of its own size, with each
// line of text it wrote kept as a text record of a metafile: the record's
// points are the top-left and bottom-right corners of the text's cell.

#include "ui/core/Types.h"
#include "ui/graphics/Metafile.h"

class TrpCustomPreviewPages;

class TrpRecordedPage {
public:
    TrpRecordedPage(TrpCustomPreviewPages& pages, int index);
    int PageIndex() const { return index_; }
    const TMetafile& Records() const { return metafile_; }
    static TRect Bounds(const TMetafileRecord& record);

private:
    int index_;
    TMetafile metafile_;
};
