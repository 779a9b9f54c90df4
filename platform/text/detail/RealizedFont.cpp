/*
 * Turns a font request into a sized FreeType face or a set of drawn symbol shapes, then serves
 * advances and coverage masks by character. Get looks through a short list of recent fonts and
 * otherwise calls Build, which picks the file, works out the em, shrinks it where the cell is too
 * tall, and fills in the metrics. After that, only the glyph map and the fallback face change,
 * both filled on demand. The font's own lock is taken before FreeType's, so code holding
 * FreeType's must not call Entry or FaceFor.
 */
#include "platform/text/detail/RealizedFont.h"

#include "platform/system/Angles.h"
#include "platform/text/FontMatching.h"
#include "platform/text/detail/FontChoiceCache.h"
#include "platform/text/detail/FontFile.h"

#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace platform {
namespace {

constexpr double kDefaultCellHeight = 16;
constexpr double kMaxEmPixels = 2048;  // larger asks are drawn at this size
constexpr double kSlantShear = 0.2;    // synthetic italic
constexpr std::size_t kCachedFonts = 64;
constexpr std::string_view kFallbackFamily = "DejaVu Sans";

// size must be freed with FT_Done_Size, under FreeType's lock, by whoever ends up holding the
// struct: it has no destructor, and a copy shares the same pointer. file keeps the face that size
// belongs to.
struct SizedFace {
    std::shared_ptr<FontFile> file;
    FT_Size size = nullptr;
    bool embolden = false;
    bool slant = false;
};

struct GlyphEntry {
    int advance = 0;
    bool exists = false;
    bool rendered = false;
    CoverageMask mask;
};

FT_Fixed ToFixed(double value) { return static_cast<FT_Fixed>(std::lround(value * 65536.0)); }

int RoundPixels(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

struct RealizedFont::Impl {
    SymbolGlyphSet symbols = SymbolGlyphSet::None;
    SizedFace primary;
    // Letters the primary face lacks come from the fallback family, opened
    // when the first such letter is asked for: most fonts never need it.
    bool fallbackWanted = false;
    int weight = 400;
    bool italic = false;
    mutable std::once_flag fallbackOpened;
    mutable std::optional<SizedFace> fallback;
    double emX = 0;
    double emY = 0;
    double angle = 0;
    mutable std::mutex lock;
    mutable std::unordered_map<char32_t, GlyphEntry> glyphs;

    ~Impl() {
        // This body runs before the members are destroyed, so each size is freed while its file is
        // still held.
        std::lock_guard guard(FreeTypeLock());
        if (primary.size) FT_Done_Size(primary.size);
        if (fallback && fallback->size) FT_Done_Size(fallback->size);
    }

    int LoadFlags() const;
    void Resize();
    std::pair<int, int> InkExtremes() const;
    std::pair<int, int> MeasureInkExtremes() const;
    GlyphEntry& Entry(char32_t code) const;
    void Render(char32_t code, GlyphEntry& entry) const;
    void RenderSymbol(char32_t code, GlyphEntry& entry) const;
    const SizedFace* Fallback() const;
    const SizedFace* FaceFor(char32_t code, FT_UInt& index) const;
    bool antialias = true;
};

namespace {

// Sets the face's own size object to the font's size (made on first use);
// false when FreeType refuses.
bool SizeFace(SizedFace& face, double emX, double emY) {
    std::lock_guard guard(FreeTypeLock());
    FT_Face ftFace = face.file->Face();
    if (!face.size && FT_New_Size(ftFace, &face.size) != 0) {
        face.size = nullptr;
        return false;
    }
    // FT_Set_Char_Size changes whichever size is active on the face, so the font's own is
    // activated first. Sizes are 26.6 fixed point, and at 72 dpi a point is a pixel: an em of 12.5
    // is passed as 800.
    FT_Activate_Size(face.size);
    return FT_Set_Char_Size(ftFace, static_cast<FT_F26Dot6>(std::lround(emX * 64)),
                            static_cast<FT_F26Dot6>(std::lround(emY * 64)), 72, 72) == 0;
}

std::optional<SizedFace> OpenSized(const FontFileMatch& match, double emX, double emY) {
    SizedFace face;
    face.file = FontFile::Open(match.path, match.faceIndex);
    if (!face.file) return std::nullopt;
    face.embolden = match.embolden;
    face.slant = match.slant;
    if (!SizeFace(face, emX, emY)) {
        if (face.size) {
            std::lock_guard guard(FreeTypeLock());
            FT_Done_Size(face.size);
        }
        return std::nullopt;
    }
    return face;
}

}  // namespace

// Embedded bitmaps are skipped so that scalable faces give outlines, which emboldening, slanting
// and turning need.
int RealizedFont::Impl::LoadFlags() const {
    return FT_LOAD_NO_BITMAP | (antialias ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
}

// Only while the font is built: the fallback is opened at the final size.
void RealizedFont::Impl::Resize() {
    if (primary.size) SizeFace(primary, emX, emY);
}

// Fonts differing in underline, strike-out or turn share the extremes;
// measuring hints letters of the font.
std::pair<int, int> RealizedFont::Impl::InkExtremes() const {
    // Needs a primary file, so it is not for symbol fonts. Synthetic bold and slant are absent
    // from the key because the letters are measured without them.
    const InkExtremesKey key{primary.file->Path(), primary.file->Face()->face_index, emX, emY, LoadFlags()};
    FontChoiceCache& known = FontChoiceCache::Shared();
    if (auto found = known.InkExtremes(key)) return *found;
    auto measured = MeasureInkExtremes();
    known.RememberInkExtremes(key, measured);
    return measured;
}

std::pair<int, int> RealizedFont::Impl::MeasureInkExtremes() const {
    std::lock_guard guard(FreeTypeLock());
    FT_Activate_Size(primary.size);
    FT_Set_Transform(primary.file->Face(), nullptr, nullptr);
    return primary.file->Letters().Extremes(primary.file->Face(), LoadFlags());
}

// Opening takes the font files' lock and then FreeType's: never called with
// FreeType's lock held.
const SizedFace* RealizedFont::Impl::Fallback() const {
    // Tried once per font: a failed match or open leaves fallback empty, and later calls return
    // null without trying again.
    std::call_once(fallbackOpened, [this] {
        if (!fallbackWanted) return;
        if (auto match = MatchFontFile(kFallbackFamily, weight, italic)) fallback = OpenSized(*match, emX, emY);
    });
    return fallback ? &*fallback : nullptr;
}

// Takes FreeType's lock itself, so callers must not hold it.
const SizedFace* RealizedFont::Impl::FaceFor(char32_t code, FT_UInt& index) const {
    {
        std::lock_guard guard(FreeTypeLock());
        index = FT_Get_Char_Index(primary.file->Face(), code);
    }
    if (index != 0) return &primary;
    const SizedFace* other = Fallback();
    if (!other) return &primary;
    std::lock_guard guard(FreeTypeLock());
    FT_UInt fallbackIndex = FT_Get_Char_Index(other->file->Face(), code);
    if (fallbackIndex == 0) return &primary;  // the primary face's missing-glyph box
    index = fallbackIndex;
    return other;
}

// Finds or makes the character's entry, measuring its advance but not drawing it. The caller holds
// the font's lock, since the map may grow here; growth leaves references to existing entries
// valid.
GlyphEntry& RealizedFont::Impl::Entry(char32_t code) const {
    auto found = glyphs.find(code);
    if (found != glyphs.end()) return found->second;
    GlyphEntry entry;
    if (code < 0x20 || code == 0x7F) {
        entry.rendered = true;  // control characters take no room and show nothing
    } else if (symbols != SymbolGlyphSet::None) {
        entry.advance = RoundPixels(emX);
        entry.exists = !SymbolGlyphShape(symbols, code).empty();
    } else {
        FT_UInt index = 0;
        const SizedFace* face = FaceFor(code, index);
        std::lock_guard guard(FreeTypeLock());
        entry.exists = index != 0;
        FT_Face ftFace = face->file->Face();
        FT_Activate_Size(face->size);
        // Loading applies the face's transform to the advance as well, so it is cleared: advances
        // run along the baseline, whatever the font's turn.
        FT_Set_Transform(ftFace, nullptr, nullptr);
        if (FT_Load_Glyph(ftFace, index, LoadFlags()) == 0) {
            // Rounds 26.6 to whole pixels: 415 gives 6 and 416 gives 7. Synthetic bold adds the
            // pixel by which Render widens the outline. A failed load leaves the advance 0.
            entry.advance = static_cast<int>((ftFace->glyph->advance.x + 32) >> 6) + (face->embolden ? 1 : 0);
        }
    }
    return glyphs.emplace(code, std::move(entry)).first->second;
}

void RealizedFont::Impl::RenderSymbol(char32_t code, GlyphEntry& entry) const {
    double c = std::cos(angle), s = std::sin(angle);
    std::vector<std::vector<PointF>> polygons;
    for (const auto& shape : SymbolGlyphShape(symbols, code)) {
        std::vector<PointF> polygon;
        for (PointF p : shape) {
            // Subtracting kSymbolAscent puts the baseline at 0. y runs down here, so the signs of
            // the turn differ from those in Render's matrix: at 90 degrees the point (10, 0) goes
            // to (0, -10), up the surface.
            double x = p.x * emX, y = (p.y - kSymbolAscent) * emY;
            polygon.push_back({x * c + y * s, -x * s + y * c});
        }
        polygons.push_back(std::move(polygon));
    }
    entry.mask = RasterisePolygons(polygons, antialias);
}

void RealizedFont::Impl::Render(char32_t code, GlyphEntry& entry) const {
    // Set before anything can fail, so a glyph that cannot be loaded or rendered keeps its empty
    // mask and is not tried again at each drawing.
    entry.rendered = true;
    if (code < 0x20 || code == 0x7F) return;
    if (symbols != SymbolGlyphSet::None) {
        RenderSymbol(code, entry);
        return;
    }
    FT_UInt index = 0;
    const SizedFace* face = FaceFor(code, index);
    std::lock_guard guard(FreeTypeLock());
    FT_Face ftFace = face->file->Face();
    FT_Activate_Size(face->size);
    FT_Set_Transform(ftFace, nullptr, nullptr);
    if (FT_Load_Glyph(ftFace, index, LoadFlags()) != 0) return;
    FT_GlyphSlot slot = ftFace->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // One pixel across and none up, done while the outline still lies along the x axis; after
        // a turn the widening would no longer follow the baseline.
        if (face->embolden) FT_Outline_EmboldenXY(&slot->outline, 64, 0);
        double c = std::cos(angle), s = std::sin(angle);
        // With a slant and no turn the matrix is 1, 0.2, 0, 1: a point 10 pixels above the
        // baseline moves 2 to the right.
        double shear = face->slant ? kSlantShear : 0;
        // Slant first, then turn (font space: y up, counter-clockwise).
        FT_Matrix matrix{ToFixed(c), ToFixed(c * shear - s), ToFixed(s), ToFixed(s * shear + c)};
        if (angle != 0 || shear != 0) FT_Outline_Transform(&slot->outline, &matrix);
    }
    if (FT_Render_Glyph(slot, antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return;
    const FT_Bitmap& bitmap = slot->bitmap;
    CoverageMask& mask = entry.mask;
    mask.left = slot->bitmap_left;
    mask.top = -slot->bitmap_top;
    mask.width = static_cast<int>(bitmap.width);
    mask.height = static_cast<int>(bitmap.rows);
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
    for (int y = 0; y < mask.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < mask.width; ++x) {
            std::uint8_t value = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Mono rows hold eight pixels a byte, leftmost in the high bit: x = 10 is bit 5 of
                // byte 1.
                value = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
            } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                value = static_cast<std::uint8_t>(row[x] * 255 / std::max(1, bitmap.num_grays - 1));
            }
            mask.coverage[static_cast<std::size_t>(y) * mask.width + x] = value;
        }
    }
}

RealizedFont::RealizedFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

RealizedFont::~RealizedFont() = default;

const std::string& RealizedFont::FilePath() const {
    static const std::string none;
    return impl_->primary.file ? impl_->primary.file->Path() : none;
}

int RealizedFont::Advance(char32_t code) const {
    std::lock_guard guard(impl_->lock);
    return impl_->Entry(code).advance;
}

const CoverageMask& RealizedFont::Glyph(char32_t code) const {
    std::lock_guard guard(impl_->lock);
    GlyphEntry& entry = impl_->Entry(code);
    if (!entry.rendered) impl_->Render(code, entry);
    return entry.mask;  // entries are never removed while the font lives
}

bool RealizedFont::HasGlyph(char32_t code) const {
    std::lock_guard guard(impl_->lock);
    return impl_->Entry(code).exists;
}

// Reports the face and glyph index that draw the character, fallback included. A letter that
// neither face has yields the primary with index 0, and still true.
bool RealizedFont::GlyphSource(char32_t code, FaceSource& face, unsigned& index) const {
    if (impl_->symbols != SymbolGlyphSet::None) return false;
    FT_UInt glyph = 0;
    const SizedFace* sized = impl_->FaceFor(code, glyph);
    std::lock_guard guard(FreeTypeLock());
    face = {sized->file->Path(), static_cast<int>(sized->file->Face()->face_index), sized->embolden, sized->slant};
    index = glyph;
    return true;
}

double RealizedFont::EmX() const { return impl_->emX; }
double RealizedFont::EmY() const { return impl_->emY; }

std::shared_ptr<const RealizedFont> RealizedFont::Get(const FontSpec& spec) {
    static std::mutex lock;
    static std::list<std::pair<FontSpec, std::shared_ptr<const RealizedFont>>> recent;  // most recent first
    {
        std::lock_guard guard(lock);
        for (auto it = recent.begin(); it != recent.end(); ++it) {
            if (it->first == spec) {
                recent.splice(recent.begin(), recent, it);
                return recent.front().second;
            }
        }
    }
    // Built with the list unlocked, so matching and measuring hold up no other lookup; two threads
    // asking for the same new font may each build one.
    auto made = Build(spec);
    if (!made) return nullptr;
    std::lock_guard guard(lock);
    recent.emplace_front(spec, made);
    // Drops only the list's reference: callers still holding the font keep it alive.
    if (recent.size() > kCachedFonts) recent.pop_back();
    return made;
}

std::shared_ptr<const RealizedFont> RealizedFont::Build(const FontSpec& spec) {
    auto impl = std::make_unique<Impl>();
    impl->symbols = SymbolGlyphSetFor(spec.faceName);
    impl->antialias = spec.antialias;
    int weight = spec.weight <= 0 ? 400 : std::clamp(spec.weight, 1, 1000);

    // Design metrics of the cell, in units of the em.
    double ascentUnits = kSymbolAscent, descentUnits = 1 - kSymbolAscent, gapUnits = 0;
    double averageUnits = 1, maxUnits = 1;
    double underlineUnits = 0.1, underlineThicknessUnits = 0.05, strikeUnits = 0.3, strikeSizeUnits = 0.05;
    FontMetrics metrics;
    std::optional<FontFileMatch> match;
    if (impl->symbols == SymbolGlyphSet::None) {
        match = MatchFontFile(spec.faceName, weight, spec.italic);
        if (!match) return nullptr;
        // Opened first without a size, because the em depends on its design metrics; OpenSized
        // opens it again once the em is known.
        impl->primary.file = FontFile::Open(match->path, match->faceIndex);
        if (!impl->primary.file) return nullptr;
        const FontDesignMetrics& design = impl->primary.file->Design();
        double em = design.unitsPerEm;
        ascentUnits = design.winAscent / em;
        descentUnits = design.winDescent / em;
        gapUnits = design.lineGap / em;
        averageUnits = design.averageCharWidth / em;
        maxUnits = design.maxCharWidth / em;
        // Font units count up from the baseline and this value counts down, so -100 of 1000
        // becomes 0.1.
        underlineUnits = -design.underlinePosition / em;
        underlineThicknessUnits = design.underlineThickness / em;
        strikeUnits = (design.strikeoutPosition - design.strikeoutSize / 2.0) / em;
        strikeSizeUnits = design.strikeoutSize / em;
        metrics.unitsPerEm = design.unitsPerEm;
        metrics.fixedPitch = design.fixedPitch;
        metrics.serif = design.serif;
    }

    // A negative height is the em itself, a positive one the whole cell, and 0 takes the default
    // cell. With ascent 1 and descent 0.25, height 20 gives an em of 16, and -20 gives 20.
    double emY = spec.height < 0 ? -spec.height
                 : spec.height > 0 ? spec.height / (ascentUnits + descentUnits)
                                   : kDefaultCellHeight / (ascentUnits + descentUnits);
    emY = std::clamp(emY, 1.0, kMaxEmPixels);
    // width asks for an average character width: 6, with an average of 0.5 em and an em of 16,
    // gives 6 / 8 = 0.75 and so an emX of 12.
    double stretch = spec.width > 0 && averageUnits > 0 ? spec.width / (averageUnits * emY) : 1.0;
    stretch = std::clamp(stretch, 0.05, 20.0);
    impl->emY = emY;
    impl->emX = std::clamp(emY * stretch, 1.0, kMaxEmPixels);
    // % keeps the sign in C++, so a full turn is added: -900 becomes 2700, that is 270 degrees.
    int tenths = ((spec.escapement % 3600) + 3600) % 3600;
    impl->angle = DegreesToRadians(tenths / 10.0);

    if (impl->primary.file) {
        auto sized = OpenSized(*match, impl->emX, impl->emY);
        if (!sized) return nullptr;
        impl->primary = std::move(*sized);
        impl->fallbackWanted = match->family != kFallbackFamily;
        impl->weight = weight;
        impl->italic = spec.italic;
    }

    auto designCell = [&] {
        return std::make_pair(RoundPixels(ascentUnits * impl->emY), RoundPixels(descentUnits * impl->emY));
    };
    auto cell = [&] {
        auto [ascent, descent] = designCell();
        if (impl->primary.file) {
            // As the system does with its per-size tables, the cell grows to
            // hold every letter the program writes (accented Cyrillic
            // capitals reach above the design ascent at small sizes).
            auto [top, bottom] = impl->InkExtremes();
            ascent = std::max(ascent, top);
            descent = std::max(descent, bottom);
        }
        return std::make_pair(ascent, descent);
    };
    // A cell height is a limit: the largest em whose cell fits in it.
    double wantedCell = spec.height > 0 ? spec.height : spec.height == 0 ? kDefaultCellHeight : 0;
    // The letters only ever make the cell taller than the design's: where
    // that alone is too tall, they need no measuring.
    auto designCellTooTall = [&] {
        const auto [ascent, descent] = designCell();
        // wantedCell is 0 when the height named the em itself, which turns the limit off.
        return wantedCell > 0 && ascent + descent > wantedCell;
    };
    int ascent = 0, descent = 0;
    bool tooTall = designCellTooTall();
    if (!tooTall) {
        std::tie(ascent, descent) = cell();
        tooTall = wantedCell > 0 && ascent + descent > wantedCell;
    }
    if (tooTall) {
        // The search halves the range between an em taken to fit and one known to be too tall,
        // holding this ratio so that the stretch survives.
        double ratio = impl->emX / impl->emY;
        double fits = 1, tooLarge = impl->emY;
        auto setEm = [&](double em) {
            impl->emY = em;
            impl->emX = std::max(1.0, em * ratio);
        };
        auto tryEm = [&](double em) {
            setEm(em);
            // Returns before Resize when the design cell alone settles it, so the face may still
            // be at an earlier size.
            if (designCellTooTall()) return false;
            impl->Resize();
            std::tie(ascent, descent) = cell();
            return ascent + descent <= wantedCell;
        };
        // From an em of 7 the range of 6 falls to 0.047 after seven halvings; from 17 the eighth
        // leaves 0.0625, and the count ends it.
        for (int step = 0; step < 8 && tooLarge - fits > 0.05; ++step) {
            double middle = (fits + tooLarge) / 2;
            (tryEm(middle) ? fits : tooLarge) = middle;
        }
        // The last em tried may have been too large, so the best one is set again and the face
        // resized before its letters are measured. If none fitted, this is the starting 1.
        setEm(fits);
        impl->Resize();
        std::tie(ascent, descent) = cell();
    }
    emY = impl->emY;
    metrics.emPixels = emY;
    metrics.ascent = ascent;
    metrics.descent = descent;
    metrics.height = metrics.ascent + metrics.descent;
    metrics.internalLeading = std::max(0, metrics.height - RoundPixels(emY));
    metrics.externalLeading = RoundPixels(gapUnits * emY);
    metrics.aveCharWidth = std::max(1, RoundPixels(averageUnits * impl->emX));
    metrics.maxCharWidth = std::max(1, RoundPixels(maxUnits * impl->emX));
    metrics.weight = weight;
    // Thicknesses and the underline's distance are at least one pixel, so that at small sizes the
    // lines still show and the underline stays off the baseline.
    metrics.underlineThickness = std::max(1, RoundPixels(underlineThicknessUnits * emY));
    metrics.underlinePosition = std::max(1, RoundPixels(underlineUnits * emY));
    metrics.strikeoutThickness = std::max(1, RoundPixels(strikeSizeUnits * emY));
    metrics.strikeoutPosition = RoundPixels(strikeUnits * emY);

    std::shared_ptr<RealizedFont> font(new RealizedFont(std::move(impl)));
    font->spec_ = spec;
    font->metrics_ = metrics;
    // impl has been moved from by now, so the angle is read through the font.
    font->angle_ = font->impl_->angle;
    font->family_ = match ? match->family : spec.faceName;
    return font;
}

}  // namespace platform
