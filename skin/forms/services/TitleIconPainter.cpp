/*
 * Draws a form's title icon into a 32-bit form image while keeping that image's alpha usable. The
 * registered painter is held here, and PaintFormTitleIcon is the function meant for it: a glyph
 * set on the provider comes first and is blended by its alpha, otherwise an icon is chosen and
 * drawn through the image's canvas. Icon drawing cannot be relied on for alpha, so the pixels are
 * saved before it and compared afterwards.
 */
#include "skin/forms/services/TitleIconPainter.h"

#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/provider/TitleIcon.h"

#include "skin/core/library/SkinConstants.h"
#include "skin/core/pixels/ImageBlend.h"

#include "skin/core/startup/SkinEngineStart.h"

#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Icon.h"

#include "platform/window/Icons.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

TSkTitleIconPainter& Painter() {
    static TSkTitleIconPainter painter;
    return painter;
}

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
constexpr std::uint32_t kOpaquePixel = 0xFF000000u;
// The key colour 0xFF00FF in pixel order (the same either way round).
constexpr std::uint32_t kKeyPixel = 0x00FF00FFu;
// Above this height the large default picture reads better than the small one.
constexpr int kSmallIconLimit = 16;

platform::HICON ApplicationSmallIcon() {
    const auto answer = platform::SendMessage(Application->Handle(), platform::WM_GETICON, platform::ICON_SMALL2, 0);
    return reinterpret_cast<platform::HICON>(answer);
}

// Heights up to 16 take the small picture; from 17 the large one is tried first. A missing or
// empty large picture falls back to the small one, and then to the system icon.
platform::HICON DefaultIcon(int height) {
    TIcon* large = ProgramLargeIcon();
    if (height > kSmallIconLimit && large && !large->Empty()) return large->Handle();
    TIcon* small = ProgramSmallIcon();
    if (small && !small->Empty()) return small->Handle();
    return platform::LoadIcon(nullptr, platform::IDI_APPLICATION);
}

platform::HICON TitleIcon(TCustomForm& form, int height) {
    if (!form.Icon()->Empty()) return form.Icon()->Handle();
    // The application's answer is taken as it is, even when it has none.
    if (Application && !Application->Icon()->Empty()) return ApplicationSmallIcon();
    return DefaultIcon(height);
}

// The part of the bounds inside the image.
TRect AreaInImage(const TBitmap& image, const TRect& bounds) {
    return {std::max(bounds.Left, 0), std::max(bounds.Top, 0), std::min(bounds.Right, image.Width()),
            std::min(bounds.Bottom, image.Height())};
}

std::uint32_t* Row(TBitmap& image, int y) { return static_cast<std::uint32_t*>(image.ScanLine(y)); }

// A glyph of its own: a plain one shows all but its key colour, opaque.
void PaintTitleGlyph(TBitmap& glyph, TBitmap& image, const TRect& bounds) {
    TBitmap picture;
    picture.Assign(&glyph);
    // A 32-bit glyph keeps its own alpha. Others are converted first, and the key test masks the
    // top byte: 0x00FF00FF becomes 0, 0x00102030 becomes 0xFF102030.
    if (glyph.PixelFormat() != TPixelFormat::pf32bit) {
        picture.SetPixelFormat(TPixelFormat::pf32bit);
        for (int y = 0; y < picture.Height(); ++y) {
            std::uint32_t* row = Row(picture, y);
            for (int x = 0; x < picture.Width(); ++x)
                row[x] = (row[x] & kColourBits) == kKeyPixel ? 0 : (row[x] | kOpaquePixel);
        }
    }
    const TRect source(0, 0, picture.Width(), picture.Height());
    // The glyph is drawn at its own size from the top-left of the bounds, not stretched to them.
    OverlayAlphaImage(TRect(bounds.Left, bounds.Top, bounds.Left + picture.Width(), bounds.Top + picture.Height()),
                      source, image, false, DefaultParentCache, picture);
}

}  // namespace

void SetTitleIconPainter(TSkTitleIconPainter painter) { Painter() = std::move(painter); }
const TSkTitleIconPainter& TitleIconPainter() { return Painter(); }

platform::HICON FormIconOrDefault(TCustomForm& form, int height) {
    return form.Icon()->Empty() ? DefaultIcon(height) : form.Icon()->Handle();
}

void PaintIconIntoImage(TBitmap& image, const TRect& bounds, platform::HICON icon) {
    // Only the visible part is saved and compared, while the icon is still drawn at the full
    // bounds. With Left at -4 the area starts at 0 and the icon is cut, not squeezed.
    const TRect area = AreaInImage(image, bounds);
    // A null icon, which the application may have answered, draws nothing. The format test is
    // needed because the rows are read as 32-bit pixels.
    if (!icon || area.IsEmpty() || image.PixelFormat() != TPixelFormat::pf32bit) return;
    std::vector<std::uint32_t> saved;
    saved.reserve(static_cast<std::size_t>(area.Width() * area.Height()));
    for (int y = area.Top; y < area.Bottom; ++y)
        saved.insert(saved.end(), Row(image, y) + area.Left, Row(image, y) + area.Right);
    platform::DrawIconEx(image.Canvas()->Handle(), bounds.Left, bounds.Top, icon, bounds.Width(), bounds.Height(), 0,
                         nullptr, platform::DI_NORMAL);
    // Walks the saved pixels in the order they were stored, row by row over the same area; both
    // loops must keep the same bounds.
    auto before = saved.cbegin();
    for (int y = area.Top; y < area.Bottom; ++y) {
        std::uint32_t* row = Row(image, y);
        // Only colour decides whether a pixel was covered. A saved 0x80112233 found as 0x00112233
        // gets its old value back; found as 0x00445566 it becomes 0xFF445566. An icon pixel of
        // exactly the background's colour therefore counts as untouched.
        for (int x = area.Left; x < area.Right; ++x, ++before)
            row[x] = (row[x] & kColourBits) == (*before & kColourBits) ? *before : (row[x] | kOpaquePixel);
    }
}

void PaintFormTitleIcon(TSkinProvider& provider, TBitmap& image, const TRect& bounds) {
    if (AreaInImage(image, bounds).IsEmpty() || image.PixelFormat() != TPixelFormat::pf32bit) return;
    if (TBitmap* glyph = provider.TitleIcon().Glyph(); !glyph->Empty()) {
        PaintTitleGlyph(*glyph, image, bounds);
        return;
    }
    PaintIconIntoImage(image, bounds, TitleIcon(*provider.Form(), bounds.Height()));
}
