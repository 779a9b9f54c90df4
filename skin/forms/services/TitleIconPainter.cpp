#include "skin/forms/services/TitleIconPainter.h"

namespace {
TSkTitleIconPainter& Painter() {
    static TSkTitleIconPainter painter;
    return painter;
}
}  // namespace

void SetTitleIconPainter(TSkTitleIconPainter painter) { Painter() = std::move(painter); }
const TSkTitleIconPainter& TitleIconPainter() { return Painter(); }
