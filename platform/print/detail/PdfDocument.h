#pragma once
// A PDF document written page by page to an open file: each page is its
// raster placed on its paper with the page's text drawn over it as text
// (the faces the page used, embedded), written out when the page is added,
// so the document never stays in memory.

#include "platform/gdi/BitmapSurface.h"
#include "platform/print/detail/CairoLibrary.h"
#include "platform/print/detail/PrinterPageLayout.h"
#include "platform/text/detail/TextSink.h"

#include <map>
#include <vector>

namespace platform {

class PdfDocument {
public:
    // The descriptor stays the caller's to close.
    explicit PdfDocument(int fd);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // The raster (32-bit, the printable area) and the text (its surface
    // pixels) at the layout's resolution and offset on a paper of the
    // layout's size. False, with the last error set, when the document
    // cannot be written.
    bool AddPage(const BitmapSurface& raster, const std::vector<SinkTextRun>& text, const PrinterPageLayout& layout);
    // Writes the end of the document; false, with the last error set, when
    // any of it could not be written.
    bool Finish();

private:
    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);
    bool Failed();
    void DrawText(cairo_t* cr, const SinkTextRun& run, POINT offset);
    // Made once per face for the whole document; null when it cannot be.
    cairo_font_face_t* Face(const FaceSource& source);

    int fd_;
    int writeErrno_ = 0;
    const CairoCalls* cairo_;
    cairo_surface_t* surface_ = nullptr;
    std::map<FaceSource, cairo_font_face_t*> faces_;
};

}  // namespace platform
