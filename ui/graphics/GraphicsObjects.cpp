/*
 * Fonts, pens and brushes here hold plain attribute values and turn them into a system object only
 * when Handle() is called. Setters write through Store, which ends in Changed() when a value
 * really differs; Changed() drops the system object and raises OnChange, and the next Handle()
 * builds a new one from the current fields. Assign copies the attributes in one go and reports
 * once. The class tables publish the properties by name, with enumerations described by lists of
 * names.
 */
#include "ui/graphics/GraphicsObjects.h"

#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/text/Fonts.h"

#include <algorithm>
#include <cstring>

namespace {

// The names carry no values of their own, so they have to stand in the order of the enumerators;
// the same goes for the other lists here.
const TEnumInfo& FontStyleInfo() {
    static const TEnumInfo info("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, "TFontStyles");
    return info;
}
const TEnumInfo& FontPitchInfo() {
    static const TEnumInfo info("TFontPitch", {"fpDefault", "fpVariable", "fpFixed"});
    return info;
}
const TEnumInfo& PenStyleInfo() {
    static const TEnumInfo info("TPenStyle",
                                {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
    return info;
}
const TEnumInfo& PenModeInfo() {
    static const TEnumInfo info("TPenMode", {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                                             "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen",
                                             "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"});
    return info;
}

// An equal value ends here, so the system object survives and OnChange stays silent. The field is
// written before `changed` runs, so handlers read the new value.
template <class T>
void Store(T& field, const T& value, const std::function<void()>& changed) {
    if (field == value) return;
    field = value;
    changed();
}

}  // namespace

const TEnumInfo& BrushStyleInfo() {
    static const TEnumInfo info("TBrushStyle", {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                                                "bsBDiagonal", "bsCross", "bsDiagCross"});
    return info;
}

// TGraphicsObject

const TClassInfo& TGraphicsObject::StaticClass() {
    static const TClassInfo info("TGraphicsObject", &TPersistent::StaticClass());
    return info;
}

TGraphicsObject::~TGraphicsObject() { ReleaseHandle(); }

void TGraphicsObject::ReleaseHandle() {
    if (handle_) platform::DeleteObject(handle_);
    // Handle() takes null as the sign to build again, and a second release finds nothing to
    // delete.
    handle_ = nullptr;
}

void TGraphicsObject::Changed() {
    // Released before the event, so a handler that calls Handle() gets an object made from the new
    // values. A handle fetched earlier is gone after this and must not be kept across a change.
    ReleaseHandle();
    FireEvent(OnChange, this);
}

// TFont

const TClassInfo& TFont::StaticClass() {
    // The defaults given here repeat the fields' initial values in the class, so the two have to
    // change together.
    static const TClassInfo info =
        TPublished<TFont>("TFont", TGraphicsObject::StaticClass())
            .Integer("Charset", &TFont::Charset, &TFont::SetCharset, 1)
            .Integer("Color", &TFont::Color, &TFont::SetColor, clWindowText)
            .Integer("Height", &TFont::Height, &TFont::SetHeight)
            .String("Name", &TFont::Name, &TFont::SetName)
            .Enumeration("Pitch", FontPitchInfo(), &TFont::Pitch, &TFont::SetPitch, 0)
            .Integer("Size", &TFont::Size, &TFont::SetSize)
            .Stored([](const TFont&) { return false; })  // Height says it
            .Set("Style", FontStyleInfo(), &TFont::Style, &TFont::SetStyle, 0)
            .Build();
    return info;
}

TFont::TFont() = default;

void TFont::SetName(const std::string& name) {
    // An empty name is ignored and the font keeps the one it had.
    if (!name.empty()) Store(name_, name, [this] { Changed(); });
}
void TFont::SetHeight(int height) { Store(height_, height, [this] { Changed(); }); }
// A height of -11 at 96 pixels per inch gives 11 * 72 / 96 = 8.25, rounded to 8 points. A positive
// (cell) height comes out as a negative size.
int TFont::Size() const { return -platform::MulDiv(height_, 72, PixelsPerInch); }
// 8 points at 96 pixels per inch are 10.67 pixels, rounded and stored as -11. Only the height is
// kept, so changing PixelsPerInch later alters what Size() reports, not the height.
void TFont::SetSize(int points) { SetHeight(-platform::MulDiv(points, PixelsPerInch, 72)); }
void TFont::SetColor(TColor color) { Store(color_, color, [this] { Changed(); }); }
void TFont::SetStyle(TFontStyles style) { Store(style_, style, [this] { Changed(); }); }
void TFont::SetCharset(int charset) { Store(charset_, charset, [this] { Changed(); }); }
void TFont::SetPitch(TFontPitch pitch) { Store(pitch_, pitch, [this] { Changed(); }); }
void TFont::SetOrientation(int orientation) { Store(orientation_, orientation, [this] { Changed(); }); }
void TFont::SetQuality(TFontQuality quality) { Store(quality_, quality, [this] { Changed(); }); }

platform::HFONT TFont::Handle() {
    if (!handle_) {
        platform::LOGFONTA lf;
        lf.lfHeight = height_;
        // Both angles get the same value, so the letters turn together with their baseline.
        lf.lfEscapement = orientation_;
        lf.lfOrientation = orientation_;
        lf.lfWeight = style_.Contains(TFontStyle::fsBold) ? platform::FW_BOLD : platform::FW_NORMAL;
        lf.lfItalic = style_.Contains(TFontStyle::fsItalic);
        lf.lfUnderline = style_.Contains(TFontStyle::fsUnderline);
        lf.lfStrikeOut = style_.Contains(TFontStyle::fsStrikeOut);
        lf.lfCharSet = static_cast<platform::BYTE>(charset_);
        // TFontQuality follows the order of the system's quality constants, so the cast needs no
        // table.
        lf.lfQuality = static_cast<platform::BYTE>(quality_);
        lf.lfPitchAndFamily = static_cast<platform::BYTE>(pitch_);
        std::strncpy(lf.lfFaceName, name_.c_str(), platform::LF_FACESIZE - 1);
        handle_ = platform::CreateFontIndirectA(&lf);
    }
    return static_cast<platform::HFONT>(handle_);
}

void TFont::Assign(const TPersistent* source) {
    auto* font = dynamic_cast<const TFont*>(source);
    // A null source fails the cast too and goes to the base class like any other foreign object.
    if (!font) {
        TGraphicsObject::Assign(source);
        return;
    }
    // Equal fonts keep their system object. Comparing and copying the fields directly, not through
    // the setters, gives one OnChange for the whole assignment where the setters could raise
    // eight. PixelsPerInch is not copied.
    if (name_ == font->name_ && height_ == font->height_ && color_ == font->color_ && style_ == font->style_ &&
        charset_ == font->charset_ && pitch_ == font->pitch_ && orientation_ == font->orientation_ &&
        quality_ == font->quality_)
        return;
    name_ = font->name_;
    height_ = font->height_;
    color_ = font->color_;
    style_ = font->style_;
    charset_ = font->charset_;
    pitch_ = font->pitch_;
    orientation_ = font->orientation_;
    quality_ = font->quality_;
    Changed();
}

// TPen

int PenModeToRop2(TPenMode mode) {
    // Indexed by TPenMode, so the order must match the enumeration: pmCopy is 4 and gives 13
    // (R2_COPYPEN), pmXor is 14 and gives 7 (R2_XORPEN).
    static constexpr int kRop2[] = {1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10};
    return kRop2[static_cast<int>(mode)];
}

const TClassInfo& TPen::StaticClass() {
    static const TClassInfo info =
        TPublished<TPen>("TPen", TGraphicsObject::StaticClass())
            .Integer("Color", &TPen::Color, &TPen::SetColor, clBlack)
            .Enumeration("Mode", PenModeInfo(), &TPen::Mode, &TPen::SetMode, static_cast<int>(TPenMode::pmCopy))
            .Enumeration("Style", PenStyleInfo(), &TPen::Style, &TPen::SetStyle, 0)
            .Integer("Width", &TPen::Width, &TPen::SetWidth, 1)
            .Build();
    return info;
}

void TPen::SetColor(TColor color) { Store(color_, color, [this] { Changed(); }); }
// Negative widths become 0 before the comparison, so setting -3 on a pen of width 0 changes
// nothing.
void TPen::SetWidth(int width) { Store(width_, std::max(width, 0), [this] { Changed(); }); }
void TPen::SetStyle(TPenStyle style) { Store(style_, style, [this] { Changed(); }); }
void TPen::SetMode(TPenMode mode) { Store(mode_, mode, [this] { Changed(); }); }

platform::HPEN TPen::Handle() {
    if (!handle_) {
        // In the order of TPenStyle; psClear becomes PS_NULL, a pen that draws nothing. The mode
        // has no part in the system pen, it is translated by PenModeToRop2.
        static constexpr int kStyles[] = {platform::PS_SOLID, platform::PS_DASH, platform::PS_DOT,
                                          platform::PS_DASHDOT, platform::PS_DASHDOTDOT, platform::PS_NULL,
                                          platform::PS_INSIDEFRAME};
        handle_ = platform::CreatePen(kStyles[static_cast<int>(style_)], width_, ColorToRGB(color_));
    }
    return static_cast<platform::HPEN>(handle_);
}

void TPen::Assign(const TPersistent* source) {
    auto* pen = dynamic_cast<const TPen*>(source);
    if (!pen) {
        TGraphicsObject::Assign(source);
        return;
    }
    if (color_ == pen->color_ && width_ == pen->width_ && style_ == pen->style_ && mode_ == pen->mode_) return;
    color_ = pen->color_;
    width_ = pen->width_;
    style_ = pen->style_;
    mode_ = pen->mode_;
    Changed();
}

// TBrush

const TClassInfo& TBrush::StaticClass() {
    static const TClassInfo info =
        TPublished<TBrush>("TBrush", TGraphicsObject::StaticClass())
            .Integer("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
            .Enumeration("Style", BrushStyleInfo(), &TBrush::Style, &TBrush::SetStyle, 0)
            .Build();
    return info;
}

void TBrush::SetColor(TColor color) {
    Store(color_, color, [this] {
        // Store has already written the new colour when this runs. Giving a clear brush a real
        // colour makes it solid, while clNone leaves it clear. The style is set directly, as
        // SetStyle would raise a second OnChange.
        if (style_ == TBrushStyle::bsClear && color_ != clNone) style_ = TBrushStyle::bsSolid;
        Changed();
    });
}
void TBrush::SetStyle(TBrushStyle style) { Store(style_, style, [this] { Changed(); }); }

void TBrush::SetBitmap(const TBitmap* bitmap) {
    if (!bitmap && !bitmap_) return;
    if (bitmap) {
        // A new object each time, since the one held now may be shared with other brushes through
        // Assign and must not change under them.
        auto copy = std::make_shared<TBitmap>();
        copy->Assign(bitmap);
        bitmap_ = std::move(copy);
    } else {
        bitmap_.reset();
    }
    Changed();
}

platform::HBRUSH TBrush::Handle() {
    if (!handle_) {
        platform::COLORREF rgb = ColorToRGB(color_);
        // The pattern comes first and overrides colour and style; an empty bitmap counts as none,
        // and the style decides.
        if (bitmap_ && !bitmap_->Empty()) {
            handle_ = platform::CreatePatternBrush(bitmap_->Handle());
        } else if (style_ == TBrushStyle::bsClear) {
            platform::LOGBRUSH lb;
            lb.lbStyle = platform::BS_NULL;
            handle_ = platform::CreateBrushIndirect(&lb);
        } else if (style_ == TBrushStyle::bsSolid) {
            handle_ = platform::CreateSolidBrush(rgb);
        } else {
            // The hatch styles start at bsHorizontal, 2, and the system's at 0: bsHorizontal gives
            // 0 (HS_HORIZONTAL), bsDiagCross 7 - 2 = 5 (HS_DIAGCROSS).
            handle_ = platform::CreateHatchBrush(static_cast<int>(style_) - 2, rgb);
        }
    }
    return static_cast<platform::HBRUSH>(handle_);
}

void TBrush::Assign(const TPersistent* source) {
    auto* brush = dynamic_cast<const TBrush*>(source);
    if (!brush) {
        TGraphicsObject::Assign(source);
        return;
    }
    // Bitmaps are compared by pointer, not by pixels: brushes that share one copy are equal, while
    // separate copies of the same picture count as a change.
    if (color_ == brush->color_ && style_ == brush->style_ && bitmap_ == brush->bitmap_) return;
    color_ = brush->color_;
    style_ = brush->style_;
    bitmap_ = brush->bitmap_;
    Changed();
}
