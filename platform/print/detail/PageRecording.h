#pragma once
// The page being printed kept as what was drawn on it, in drawing order:
// shapes and fills as outlines, text as text, and the pixels of whatever
// has no such form (bitmaps, raster operations, patterns) as small pictures
// read from the page's raster right after they were painted. It is both
// sinks of the printer DC while a page is open.

#include "platform/gdi/detail/DrawingSink.h"
#include "platform/text/detail/TextSink.h"

#include <variant>
#include <vector>

namespace platform {

struct PageFill {
    std::vector<RECT> rects;
    Pixel color = 0;
};

// Pixels of `bounds` (rows top-down, 0x00RRGGBB) shown only inside `clip`.
struct PagePicture {
    RECT bounds;
    std::vector<RECT> clip;
    std::vector<Pixel> pixels;
};

using PageRecord = std::variant<VectorShape, PageFill, PagePicture, SinkTextRun>;

class PageRecording : public TextSink, public DrawingSink {
public:
    void Add(SinkTextRun run) override { records_.emplace_back(std::move(run)); }
    void Shape(VectorShape shape) override { records_.emplace_back(std::move(shape)); }
    void Fill(const Region& pixels, Pixel color) override;
    void Painted(const BitmapSurface& surface, const Region& pixels) override;

    const std::vector<PageRecord>& Records() const { return records_; }
    void Clear() { records_.clear(); }

private:
    std::vector<PageRecord> records_;
};

}  // namespace platform
