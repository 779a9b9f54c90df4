#pragma once
// Text kept as text: a device context with a sink hands it the glyphs of
// each line written (face, size, turn, colour, where each glyph's pen
// stands, the clip) as well as putting them into its pixels, so a printed
// page can carry real text. Glyphs that have no font file (our own symbol
// shapes) go only into the pixels.

#include "platform/gdi/GdiTypes.h"

#include <string>
#include <vector>

namespace platform {

struct FaceSource {
    std::string path;
    int index = 0;
    bool embolden = false;  // made bold or slanted by us, the face having no such style
    bool slant = false;
    auto operator<=>(const FaceSource&) const = default;
};

struct PlacedGlyph {
    unsigned index = 0;  // in the face
    double x = 0, y = 0;  // the pen on the baseline, surface pixels
    std::string text;     // the character it shows, UTF-8
};

struct SinkTextRun {
    FaceSource face;
    double emX = 0, emY = 0;  // the em in device pixels
    double angle = 0;         // radians, counter-clockwise
    COLORREF color = 0;
    std::vector<PlacedGlyph> glyphs;
    std::vector<RECT> clip;  // surface rectangles the run may touch
};

class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void Add(SinkTextRun run) = 0;
};

}  // namespace platform
