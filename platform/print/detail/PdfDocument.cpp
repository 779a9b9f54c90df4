/*
 * Plays recorded pages into a cairo PDF surface whose output goes to a file descriptor. AddPage
 * sets the paper size, scales device pixels to points and draws each record through the Draw
 * overload for its type; Finish ends the document after the last page. Bytes leave through Write,
 * which keeps the errno of a failed write so that Failed can turn it into the last error. Font
 * faces live as long as the document, picture surfaces only until their page is out.
 */
#include "platform/print/detail/PdfDocument.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/system/LastError.h"

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <memory>
#include <string>
#include <unistd.h>
#include <variant>

namespace platform {
namespace {

constexpr double PointsPerInch = 72.0;
// The first page's size is set again before anything is drawn on it.
constexpr double AnyPageSize = 1.0;
constexpr double kFullChannel = 255.0;

// Any other style, PS_ENDCAP_ROUND included, gives a round cap; LineJoin falls back to round in
// the same way.
cairo_line_cap_t LineCap(int endCap) {
    if (endCap == PS_ENDCAP_FLAT) return CAIRO_LINE_CAP_BUTT;
    if (endCap == PS_ENDCAP_SQUARE) return CAIRO_LINE_CAP_SQUARE;
    return CAIRO_LINE_CAP_ROUND;
}

cairo_line_join_t LineJoin(int join) {
    if (join == PS_JOIN_MITER) return CAIRO_LINE_JOIN_MITER;
    if (join == PS_JOIN_BEVEL) return CAIRO_LINE_JOIN_BEVEL;
    return CAIRO_LINE_JOIN_ROUND;
}

}  // namespace

// Without the library surface_ stays null, which AddPage and Finish check before they call through
// cairo_. Cairo keeps this pointer as the closure for Write, so the object must not move while the
// surface lives.
PdfDocument::PdfDocument(int fd) : fd_(fd), cairo_(Cairo()) {
    if (cairo_)
        surface_ = cairo_->cairo_pdf_surface_create_for_stream(&PdfDocument::Write, this, AnyPageSize, AnyPageSize);
}

PdfDocument::~PdfDocument() {
    // Unless Finish has run, destroying the surface finishes it and can still call Write, so the
    // caller's descriptor has to stay open until here.
    if (surface_) cairo_->cairo_surface_destroy(surface_);
    for (auto& [source, face] : faces_)
        if (face) cairo_->cairo_font_face_destroy(face);
}

// A face that cannot be made is stored as null too, so it is tried once and not again for each
// run; Draw then leaves out that run's text.
cairo_font_face_t* PdfDocument::Face(const FaceSource& source) {
    auto found = faces_.find(source);
    if (found != faces_.end()) return found->second;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), &FcPatternDestroy);
    cairo_font_face_t* face = nullptr;
    if (pattern && FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8*>(source.path.c_str())) &&
        FcPatternAddInteger(pattern.get(), FC_INDEX, source.index)) {
        face = cairo_->cairo_ft_font_face_create_for_pattern(pattern.get());
        // Cairo reports a failure as a face in an error state, not as null, so the status decides.
        if (face && cairo_->cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
            cairo_->cairo_font_face_destroy(face);
            face = nullptr;
        }
    }
    // The style the face lacks is made the way the screen makes it.
    unsigned synthesis = (source.embolden ? static_cast<unsigned>(CAIRO_FT_SYNTHESIZE_BOLD) : 0u) |
                         (source.slant ? static_cast<unsigned>(CAIRO_FT_SYNTHESIZE_OBLIQUE) : 0u);
    if (face && synthesis) cairo_->cairo_ft_font_face_set_synthesize(face, synthesis);
    faces_.emplace(source, face);
    return face;
}

// Cairo intersects a new clip with the current one, so callers save the state before this and
// restore it after drawing. An empty list leaves an empty path, and nothing shows through.
void PdfDocument::ClipTo(cairo_t* cr, const std::vector<RECT>& rects) {
    cairo_->cairo_new_path(cr);
    for (const RECT& r : rects) cairo_->cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_->cairo_clip(cr);
}

// Takes 0x00RRGGBB: 0x00FF8000 gives red 1.0, green 128 / 255, about 0.5, and blue 0.
void PdfDocument::SetColor(cairo_t* cr, Pixel color) {
    cairo_->cairo_set_source_rgb(cr, ((color >> 16) & 0xFF) / kFullChannel, ((color >> 8) & 0xFF) / kFullChannel,
                                 (color & 0xFF) / kFullChannel);
}

void PdfDocument::Draw(cairo_t* cr, const SinkTextRun& run) {
    cairo_font_face_t* face = Face(run.face);
    if (!face || run.glyphs.empty()) return;
    cairo_->cairo_save(cr);
    ClipTo(cr, run.clip);
    // The run's colour is a COLORREF with red in the low byte, so SetColor, which expects red in
    // the high one, would swap red and blue.
    cairo_->cairo_set_source_rgb(cr, GetRValue(run.color) / kFullChannel, GetGValue(run.color) / kFullChannel,
                                 GetBValue(run.color) / kFullChannel);
    cairo_->cairo_set_font_face(cr, face);
    // Sized as the face was for the page's pixels, then turned (counter-clockwise on the page).
    cairo_matrix_t size;
    // With y running down the page cairo turns clockwise for a positive angle, hence the minus.
    // The scale added next acts before the turn, so emX and emY stretch the glyph along its own
    // axes.
    cairo_->cairo_matrix_init_rotate(&size, -run.angle);
    cairo_->cairo_matrix_scale(&size, run.emX, run.emY);
    cairo_->cairo_set_font_matrix(cr, &size);
    std::string text;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    // Each glyph forms one cluster with the bytes of text it stands for, which lets the PDF give
    // the text back on copy or search. The cluster sizes must add up to the whole text: a glyph
    // for a two-byte letter adds {2, 1}.
    for (const PlacedGlyph& g : run.glyphs) {
        glyphs.push_back({g.index, g.x, g.y});
        clusters.push_back({static_cast<int>(g.text.size()), 1});
        text += g.text;
    }
    cairo_->cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs.data(),
                                   static_cast<int>(glyphs.size()), clusters.data(),
                                   static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
    cairo_->cairo_restore(cr);
}

void PdfDocument::Draw(cairo_t* cr, const VectorShape& shape) {
    cairo_->cairo_save(cr);
    ClipTo(cr, shape.clip);
    SetColor(cr, shape.color);
    cairo_->cairo_new_path(cr);
    for (const VectorFigure& figure : shape.figures) {
        if (figure.points.empty()) continue;
        cairo_->cairo_move_to(cr, figure.points.front().x, figure.points.front().y);
        for (std::size_t i = 1; i < figure.points.size(); ++i)
            cairo_->cairo_line_to(cr, figure.points[i].x, figure.points[i].y);
        // This matters to a stroke, which gets the last side and a proper join; a fill closes each
        // figure by itself.
        if (figure.closed) cairo_->cairo_close_path(cr);
    }
    if (shape.stroke) {
        cairo_->cairo_set_line_width(cr, shape.width);
        cairo_->cairo_set_line_cap(cr, LineCap(shape.endCap));
        cairo_->cairo_set_line_join(cr, LineJoin(shape.join));
        // With no dashes in the list the line is solid.
        cairo_->cairo_set_dash(cr, shape.dashes.data(), static_cast<int>(shape.dashes.size()), 0);
        cairo_->cairo_stroke(cr);
    } else {
        cairo_->cairo_set_fill_rule(cr, shape.fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_->cairo_fill(cr);
    }
    cairo_->cairo_restore(cr);
}

// The fill rule here is cairo's default, winding, because the shape overload restores the one it
// sets; rectangles that overlap therefore stay filled.
void PdfDocument::Draw(cairo_t* cr, const PageFill& fill) {
    cairo_->cairo_new_path(cr);
    for (const RECT& r : fill.rects) cairo_->cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    SetColor(cr, fill.color);
    cairo_->cairo_fill(cr);
}

void PdfDocument::Draw(cairo_t* cr, const PagePicture& picture) {
    const int width = picture.bounds.right - picture.bounds.left;
    const int height = picture.bounds.bottom - picture.bounds.top;
    // The kept pixels are 0x00RRGGBB words as cairo's own, read where they lie.
    cairo_surface_t* image = cairo_->cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<Pixel*>(picture.pixels.data())), CAIRO_FORMAT_RGB24, width, height,
        width * static_cast<int>(sizeof(Pixel)));
    cairo_->cairo_save(cr);
    ClipTo(cr, picture.clip);
    // The picture's corner is put at the corner of its bounds, so each kept pixel covers one page
    // pixel; the nearest filter keeps neighbours from blending.
    cairo_->cairo_set_source_surface(cr, image, picture.bounds.left, picture.bounds.top);
    cairo_->cairo_pattern_set_filter(cairo_->cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_->cairo_paint(cr);
    cairo_->cairo_restore(cr);
    // The document copies the picture when the page is written: until then
    // the pixels must stay, so the surface is finished only then (AddPage).
    pictures_.push_back(image);
}

// Cairo's output callback: it succeeds only when all the bytes are out, going on after a short or
// interrupted write. A write that takes nothing is recorded as ENOSPC, since errno says nothing
// then.
cairo_status_t PdfDocument::Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PdfDocument*>(closure);
    while (length > 0) {
        ssize_t written = ::write(self->fd_, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            self->writeErrno_ = written < 0 ? errno : ENOSPC;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += written;
        length -= static_cast<unsigned int>(written);
    }
    return CAIRO_STATUS_SUCCESS;
}

// Always returns false, so callers can return its result directly. A kept write error wins; any
// other cairo failure is reported as lack of memory.
bool PdfDocument::Failed() {
    if (!cairo_) SetLastError(ERROR_NOT_READY);  // the drawing library could not be loaded
    else SetLastError(writeErrno_ ? ErrorFromErrno(writeErrno_) : ERROR_NOT_ENOUGH_MEMORY);
    return false;
}

bool PdfDocument::AddPage(const std::vector<PageRecord>& records, const PrinterPageLayout& layout) {
    if (!surface_ || cairo_->cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return Failed();
    cairo_->cairo_pdf_surface_set_size(surface_, layout.WidthPoints(), layout.HeightPoints());
    cairo_t* cr = cairo_->cairo_create(surface_);
    DeviceContext::PrinterPage pixels = layout.Pixels();
    // At 600 dpi the scale is 72 / 600 = 0.12, so 300 pixels become 36 points, half an inch. The
    // translation follows the scaling, so the offset is given in pixels.
    double scale = PointsPerInch / layout.dpi;
    cairo_->cairo_scale(cr, scale, scale);
    cairo_->cairo_translate(cr, pixels.offset.x, pixels.offset.y);
    for (const PageRecord& record : records) std::visit([&](const auto& r) { Draw(cr, r); }, record);
    cairo_->cairo_show_page(cr);
    // Drawing errors stick to the context, so one check after the page covers all its records; it
    // must be read before the context is destroyed.
    cairo_status_t status = cairo_->cairo_status(cr);
    cairo_->cairo_destroy(cr);
    // Nothing may read the kept pixels once the page is out: they go with the records.
    for (cairo_surface_t* image : pictures_) {
        // Destroying only drops this reference; finishing first makes cairo let go of the pixels
        // even if another reference remains.
        cairo_->cairo_surface_finish(image);
        cairo_->cairo_surface_destroy(image);
    }
    pictures_.clear();
    if (status != CAIRO_STATUS_SUCCESS || cairo_->cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return Failed();
    return true;
}

bool PdfDocument::Finish() {
    if (!surface_) return Failed();
    // The end of the file goes out through Write during this call, so its errors show only in the
    // status afterwards. No page can be added from here on.
    cairo_->cairo_surface_finish(surface_);
    if (cairo_->cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return Failed();
    return true;
}

}  // namespace platform
