#pragma once
// The drawing library's calls the PDF writer makes, reached through a table
// filled when a document is first written: the library stays out of the
// program's start.

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

namespace platform {

#define VELZAR_CAIRO_CALLS(CALL)                                                                                 \
    CALL(cairo_create) CALL(cairo_destroy) CALL(cairo_get_source) CALL(cairo_image_surface_create_for_data)      \
    CALL(cairo_paint) CALL(cairo_pattern_set_filter) CALL(cairo_pdf_surface_create_for_stream)                    \
    CALL(cairo_pdf_surface_set_size) CALL(cairo_scale) CALL(cairo_set_source_surface) CALL(cairo_show_page)       \
    CALL(cairo_status) CALL(cairo_surface_destroy) CALL(cairo_surface_finish) CALL(cairo_surface_status)          \
    CALL(cairo_save) CALL(cairo_restore) CALL(cairo_new_path) CALL(cairo_rectangle) CALL(cairo_clip)              \
    CALL(cairo_set_source_rgb) CALL(cairo_set_font_face) CALL(cairo_set_font_matrix) CALL(cairo_matrix_init_rotate) \
    CALL(cairo_matrix_scale) CALL(cairo_show_text_glyphs) CALL(cairo_ft_font_face_create_for_pattern)            \
    CALL(cairo_ft_font_face_set_synthesize) CALL(cairo_font_face_destroy) CALL(cairo_font_face_status)             \
    CALL(cairo_translate) CALL(cairo_move_to) CALL(cairo_line_to) CALL(cairo_close_path) CALL(cairo_fill)           \
    CALL(cairo_stroke) CALL(cairo_set_line_width) CALL(cairo_set_line_cap) CALL(cairo_set_line_join)               \
    CALL(cairo_set_dash) CALL(cairo_set_fill_rule)

struct CairoCalls {
#define VELZAR_CAIRO_MEMBER(name) decltype(&::name) name = nullptr;
    VELZAR_CAIRO_CALLS(VELZAR_CAIRO_MEMBER)
#undef VELZAR_CAIRO_MEMBER
};

// The table, the library opened on the first call; null when the library or
// any of its calls is missing.
const CairoCalls* Cairo();

}  // namespace platform
