#include "skin/forms/hints/BalloonPictures.h"

#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// The body covers the top-left 26 x 26 pixels; the shadow, offset by 3,
// fills the rest of the right and bottom borders.
constexpr double kBodySide = 26.0;
constexpr double kCornerRadius = 5.0;
constexpr double kOutline = 1.25;
constexpr double kShadowOffset = 3.0;
constexpr double kShadowSoftness = 3.5;
constexpr double kShadowAlpha = 80.0;

constexpr int kBorderLeft = 7, kBorderTop = 7, kBorderRight = 15, kBorderBottom = 15;
constexpr int kMarginLeft = 11, kMarginTop = 7, kMarginRight = 15, kMarginBottom = 14;

const TColor kDefaultFill = 0xE1FFFF;  // the pale yellow of plain hints
const TColor kDefaultEdge = 0x5A7A8A;

// Distance from (x, y) to the rounded square at `origin`, negative inside.
double RoundedSquareDistance(double x, double y, double origin) {
    const double half = kBodySide / 2, centre = origin + half;
    const double qx = std::abs(x - centre) - (half - kCornerRadius);
    const double qy = std::abs(y - centre) - (half - kCornerRadius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - kCornerRadius;
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

std::uint32_t Channel(TColor color, int shift) { return (static_cast<std::uint32_t>(color) >> shift) & 0xFF; }

// What a pixel of the balloon is made of, whatever its colours: how much of
// the body's colour it shows against the edge's, and how opaque it is.
struct BalloonPixelShape {
    double outline = 0.0;    // the edge's share of the body colour
    double bodyShare = 0.0;  // the body's share of the pixel, straight alpha
    double alpha = 0.0;
};

using BalloonShape = std::array<BalloonPixelShape, kBalloonPictureSide * kBalloonPictureSide>;

// Worked out once: the program colours the same shape for each of its templates.
const BalloonShape& TheBalloonShape() {
    static const BalloonShape shape = [] {
        BalloonShape made;
        for (int y = 0; y < kBalloonPictureSide; ++y) {
            for (int x = 0; x < kBalloonPictureSide; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double body = RoundedSquareDistance(px, py, 0.0);
                const double coverage = Clamp01(0.5 - body);
                const double shadow =
                    kShadowAlpha * Clamp01(-RoundedSquareDistance(px - kShadowOffset, py - kShadowOffset, 0.0) /
                                               kShadowSoftness + 0.5);
                BalloonPixelShape& pixel = made[y * kBalloonPictureSide + x];
                pixel.outline = Clamp01(body + kOutline + 0.5);
                // The body over its shadow.
                pixel.alpha = coverage * 255.0 + (1.0 - coverage) * shadow;
                if (pixel.alpha > 0.0) pixel.bodyShare = coverage * 255.0 / pixel.alpha;
            }
        }
        return made;
    }();
    return shape;
}

}  // namespace

std::unique_ptr<TBitmap> DrawBalloonPicture(TColor fill, TColor edge) {
    const BalloonShape& shape = TheBalloonShape();
    auto picture = NewBitmap32(kBalloonPictureSide, kBalloonPictureSide);
    for (int y = 0; y < kBalloonPictureSide; ++y) {
        std::uint32_t* row = PixelRow(*picture, y);
        for (int x = 0; x < kBalloonPictureSide; ++x) {
            const BalloonPixelShape& shaped = shape[y * kBalloonPictureSide + x];
            std::uint32_t pixel = 0;
            if (shaped.alpha > 0.0) {
                std::uint32_t rgb = 0;
                for (int shift : {0, 8, 16}) {
                    const double own =
                        Channel(fill, shift) * (1.0 - shaped.outline) + Channel(edge, shift) * shaped.outline;
                    const auto value = static_cast<std::uint32_t>(std::lround(own * shaped.bodyShare));
                    // TColor keeps red lowest; a pixel keeps it at bits 16..23.
                    rgb |= value << (16 - shift);
                }
                pixel = (static_cast<std::uint32_t>(std::lround(shaped.alpha)) << 24) | rgb;
            }
            row[x] = pixel;
        }
    }
    return picture;
}

TxHintTemplate MakeBalloonTemplate(const std::string& name, TColor fill, TColor edge, TColor text) {
    TxHintTemplate made(name);
    made.ImageDefault.SetImage(*DrawBalloonPicture(fill, edge));
    TxHintImage& image = made.ImageDefault;
    image.SetBorder(TxBordersSizes::Left, kBorderLeft);
    image.SetBorder(TxBordersSizes::Top, kBorderTop);
    image.SetBorder(TxBordersSizes::Right, kBorderRight);
    image.SetBorder(TxBordersSizes::Bottom, kBorderBottom);
    image.SetMargin(TxBordersSizes::Left, kMarginLeft);
    image.SetMargin(TxBordersSizes::Top, kMarginTop);
    image.SetMargin(TxBordersSizes::Right, kMarginRight);
    image.SetMargin(TxBordersSizes::Bottom, kMarginBottom);
    made.Font.SetColor(text);
    return made;
}

const TxHintTemplate& DefaultHintTemplate() {
    static const TxHintTemplate made = MakeBalloonTemplate("", kDefaultFill, kDefaultEdge, clInfoText);
    return made;
}
