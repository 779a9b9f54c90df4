/*
 * Draws one line of text and keeps what depends on it in step. ExtTextOutA fills and clips the
 * rectangle first, then decodes the text into a glyph run, because the alignment needs the run's
 * width. From the reference point it works out where the baseline starts, paints there, tells the
 * context's listener and, under TA_UPDATECP, moves the current position. TextOutA is the same path
 * without rectangle or advances.
 */
#include "platform/text/TextOut.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/system/LastError.h"
#include "platform/text/TextRecording.h"
#include "platform/text/Utf8Text.h"
#include "platform/text/detail/DeviceFont.h"
#include "platform/text/detail/GlyphRun.h"

#include <climits>
#include <cmath>
#include <vector>

namespace platform {
BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count) {
    // A negative count is refused here, although Utf8Argument would read it as "up to the
    // terminating zero".
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ExtTextOutA(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                 const INT* dx) {
    auto dc = DcOrFail(hdc);
    if (!dc) return FALSE;
    // The count is cast to int further down; one above INT_MAX could turn negative there and be
    // taken for zero-terminated text.
    if ((!text && count > 0) || count > static_cast<UINT>(INT_MAX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto font = SelectedDeviceFont(*dc);
    if (!font) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    const DeviceContextAttributes& state = dc->state;
    TextPainter painter(*dc);
    if (rect && (options & ETO_OPAQUE)) painter.FillRect(dc->ToSurfaceRect(*rect), state.bkColor);
    if (rect && (options & ETO_CLIPPED)) painter.Restrict(dc->ToSurfaceRect(*rect));

    std::u32string characters = DecodeUtf8(Utf8Argument(text, static_cast<int>(count)));
    std::vector<int> advances;
    if (dx) {
        // In pairs only the x advances are used: {7, 0, 8, 0} gives 7 and 8.
        int step = (options & ETO_PDY) ? 2 : 1;
        for (std::size_t i = 0; i < characters.size(); ++i) advances.push_back(dx[i * step]);
    }
    GlyphRun run = MakeGlyphRun(*font, std::move(characters), dx ? advances.data() : nullptr);

    UINT align = state.textAlign;
    POINT reference = (align & TA_UPDATECP) ? state.currentPosition : POINT{x, y};
    POINT surface = dc->ToSurface(reference);
    const FontMetrics& metrics = font->font->Metrics();
    double along = 0;
    // TA_CENTER contains the bit of TA_RIGHT, so the whole mask is compared and tested first;
    // otherwise centred text would pass for right-aligned. TA_BASELINE and TA_BOTTOM below are
    // related in the same way.
    if ((align & TA_CENTER) == TA_CENTER) {
        along = -(run.width / 2);
    } else if (align & TA_RIGHT) {
        along = -run.width;
    }
    double down = 0;
    if ((align & TA_BASELINE) == TA_BASELINE) {
        down = 0;
    } else if (align & TA_BOTTOM) {
        down = -metrics.descent;
    } else {
        down = metrics.ascent;
    }
    double angle = font->font->AngleRadians();
    double c = std::cos(angle), s = std::sin(angle);
    // Turns the offset (along, down) by the font's angle; y grows downwards, hence the minus.
    // Top-aligned text with an ascent of 12 at 90 degrees has c = 0 and s = 1, so its baseline
    // starts 12 to the right of the point.
    PointF origin{surface.x + along * c + down * s, surface.y - along * s + down * c};

    RunStyle style;
    style.color = state.textColor;
    if (state.bkMode == OPAQUE) style.background = state.bkColor;
    PaintGlyphRun(painter, *font, run, origin, style);
    {
        // Taking off the context's origin turns surface coordinates into device ones. The angle is
        // left out, so the cell is that of level text.
        const double left = surface.x + along - dc->origin.x;
        const double top = surface.y + down - metrics.ascent - dc->origin.y;
        TellTextListener(hdc, Utf8Argument(text, static_cast<int>(count)),
                         RECT{static_cast<LONG>(std::lround(left)), static_cast<LONG>(std::lround(top)),
                              static_cast<LONG>(std::lround(left + run.width)),
                              static_cast<LONG>(std::lround(top + metrics.ascent + metrics.descent))});
    }

    if (align & TA_UPDATECP) {
        // The current position moves to the far end of the text; centred
        // text leaves it where it was.
        double move = (align & TA_CENTER) == TA_CENTER ? 0 : (align & TA_RIGHT) ? -run.width : run.width;
        // The move follows the baseline, so slanted text advances both coordinates. Right-aligned
        // text of width 40 moves back by 40, and the next piece ends where this one began.
        POINT device{static_cast<LONG>(std::lround(surface.x + move * c)) - dc->origin.x,
                     static_cast<LONG>(std::lround(surface.y - move * s)) - dc->origin.y};
        dc->state.currentPosition = dc->state.mapping.ToLogical(device);
    }
    return TRUE;
}

}  // namespace platform
