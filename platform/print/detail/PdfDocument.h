#pragma once
// A PDF document written page by page to an open file: each page is what
// was drawn on it played in order onto its paper, shapes and fills as
// outlines, text as text in the faces the page used (embedded), pictures
// where the page kept pixels; written out when the page is added, so the
// document never stays in memory.

#include "platform/print/detail/CairoLibrary.h"
#include "platform/print/detail/PageRecording.h"
#include "platform/print/detail/PrinterPageLayout.h"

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

    // The records (in the printable area's pixels) at the layout's
    // resolution and offset on a paper of the layout's size. False, with the
    // last error set, when the document cannot be written.
    bool AddPage(const std::vector<PageRecord>& records, const PrinterPageLayout& layout);
    // Writes the end of the document; false, with the last error set, when
    // any of it could not be written.
    bool Finish();

private:
    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);
    bool Failed();
    void Draw(cairo_t* cr, const SinkTextRun& run);
    void Draw(cairo_t* cr, const VectorShape& shape);
    void Draw(cairo_t* cr, const PageFill& fill);
    void Draw(cairo_t* cr, const PagePicture& picture);
    void SetColor(cairo_t* cr, Pixel color);
    void ClipTo(cairo_t* cr, const std::vector<RECT>& rects);
    // Made once per face for the whole document; null when it cannot be.
    cairo_font_face_t* Face(const FaceSource& source);

    int fd_;
    int writeErrno_ = 0;
    const CairoCalls* cairo_;
    cairo_surface_t* surface_ = nullptr;
    std::map<FaceSource, cairo_font_face_t*> faces_;
    // The page's pictures, kept until the page is written.
    std::vector<cairo_surface_t*> pictures_;
};

}  // namespace platform
