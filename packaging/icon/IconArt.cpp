/*
 * Renders the icon by point sampling and saves it as a PNG. DrawVelzarIcon walks the pixels and
 * asks SampleAt for the colour at a grid of points inside each one; SampleAt tests the shapes from
 * front to back, first the badge outline, then the rocket, the curve and the background gradient.
 * Coordinates run from 0 to 1 with y pointing down, so the shape constants are fractions of the
 * icon's side and hold for any size. WriteIconPng takes the finished image and builds the PNG
 * chunks around it.
 */
#include "packaging/icon/IconArt.h"

#include "png/PngPicture.h"
#include "png/chunks/PngHeaderChunk.h"
#include "png/chunks/PngImageDataChunk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// Samples form an 8 by 8 grid, 64 per pixel, so an edge pixel's alpha moves in steps of 1/64.
constexpr int kSamplesPerSide = 8;

// Channels run from 0 to 1 and become bytes only in ToByte, after averaging.
struct Colour {
    double Red, Green, Blue;
};

constexpr Colour kBadgeTop{0.10, 0.16, 0.30};
constexpr Colour kBadgeBottom{0.18, 0.32, 0.56};
constexpr Colour kCurve{0.96, 0.60, 0.16};
constexpr Colour kFlame{0.93, 0.30, 0.12};
constexpr Colour kHull{0.97, 0.97, 0.97};
constexpr Colour kPorthole{0.18, 0.32, 0.56};

// Badge: a square with rounded corners.
constexpr double kBadgeMargin = 0.04;
constexpr double kBadgeCorner = 0.18;

// The climb: altitude rising fast, then levelling off, drawn as a thick line.
constexpr double kCurveStartX = 0.12, kCurveEndX = 0.86;
constexpr double kCurveBaseY = 0.86, kCurveRise = 0.66;
constexpr double kCurveHalfWidth = 0.032;
constexpr int kCurveSegments = 48;

// The rocket in its own frame: u along the axis (nose forward), v across.
constexpr double kRocketX = 0.56, kRocketY = 0.44, kRocketAngle = -0.85;  // radians, y down
// Positions along u are measured from the rocket's centre: tail -0.17, end of the straight hull
// 0.10, tip 0.27. The flame starts where the tail ends.
constexpr double kBodyHalfWidth = 0.075, kBodyTail = -0.17, kBodyHead = 0.10, kNoseTip = 0.27;
constexpr double kFinRoot = -0.05, kFinSpan = 0.075;
constexpr double kFlameEnd = -0.31, kFlameHalfWidth = 0.055;
constexpr double kPortholeU = 0.025, kPortholeRadius = 0.036;

// Measures how far the point lies outside the inner square from 0.22 to 0.78, which is the badge
// less margin and corner radius. Along a straight side one distance is 0; near a corner both
// count, which gives the round arc. For (0.05, 0.05) both are 0.17, and 0.0578 exceeds 0.0324, so
// the point is outside.
bool InBadge(double x, double y) {
    const double inner0 = kBadgeMargin + kBadgeCorner, inner1 = 1.0 - kBadgeMargin - kBadgeCorner;
    const double dx = std::max({inner0 - x, 0.0, x - inner1});
    const double dy = std::max({inner0 - y, 0.0, y - inner1});
    return x >= kBadgeMargin && x <= 1.0 - kBadgeMargin && y >= kBadgeMargin && y <= 1.0 - kBadgeMargin &&
           dx * dx + dy * dy <= kBadgeCorner * kBadgeCorner;
}

double CurveY(double t) { return kCurveBaseY - kCurveRise * (1.0 - (1.0 - t) * (1.0 - t)); }

// The clamp keeps the nearest point between the ends, which gives the line round caps and joints.
// The two ends must differ, or the division is by zero.
double DistanceToSegment(double x, double y, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

bool OnCurve(double x, double y) {
    // Only segments within the line's half width across can be that close.
    const double segmentWidth = (kCurveEndX - kCurveStartX) / kCurveSegments;
    // At x = 0.5 this leaves segments 22 to 26 of the 48. Far left or right of the curve first
    // exceeds last and the loop does not run.
    const int first = std::max(0, int(std::floor((x - kCurveHalfWidth - kCurveStartX) / segmentWidth)));
    const int last = std::min(kCurveSegments - 1, int(std::floor((x + kCurveHalfWidth - kCurveStartX) / segmentWidth)));
    for (int i = first; i <= last; ++i) {
        const double t0 = double(i) / kCurveSegments, t1 = double(i + 1) / kCurveSegments;
        const double x0 = kCurveStartX + (kCurveEndX - kCurveStartX) * t0;
        const double x1 = kCurveStartX + (kCurveEndX - kCurveStartX) * t1;
        if (DistanceToSegment(x, y, x0, CurveY(t0), x1, CurveY(t1)) <= kCurveHalfWidth) return true;
    }
    return false;
}

// What part of the rocket, if any, covers the point.
std::optional<Colour> RocketAt(double x, double y) {
    // Turns the point into the rocket's frame. The negative angle aims the nose up and to the
    // right, and the absolute value of v lets one test serve both sides of the axis.
    const double c = std::cos(kRocketAngle), s = std::sin(kRocketAngle);
    const double dx = x - kRocketX, dy = y - kRocketY;
    const double u = dx * c + dy * s, v = std::abs(-dx * s + dy * c);
    // The porthole lies inside the hull, so it has to be tested first.
    if (std::hypot(u - kPortholeU, v) <= kPortholeRadius) return kPorthole;
    if (u >= kBodyTail && u <= kBodyHead && v <= kBodyHalfWidth) return kHull;
    // The nose narrows linearly to a point: halfway, at u = 0.185, the half width is 0.0375.
    if (u > kBodyHead && u <= kNoseTip && v <= kBodyHalfWidth * (kNoseTip - u) / (kNoseTip - kBodyHead)) return kHull;
    // The fins widen towards the tail, from 0.075 at their root to 0.15 at u = -0.17.
    if (u >= kBodyTail && u <= kFinRoot && v <= kBodyHalfWidth + kFinSpan * (kFinRoot - u) / (kFinRoot - kBodyTail))
        return kHull;
    if (u >= kFlameEnd && u < kBodyTail && v <= kFlameHalfWidth * (u - kFlameEnd) / (kBodyTail - kFlameEnd))
        return kFlame;
    return std::nullopt;
}

// Colour of one sample, or none outside the badge.
std::optional<Colour> SampleAt(double x, double y) {
    if (!InBadge(x, y)) return std::nullopt;
    // The rocket goes before the curve, so it hides the line where they cross.
    if (auto rocket = RocketAt(x, y)) return rocket;
    if (OnCurve(x, y)) return kCurve;
    return Colour{kBadgeTop.Red + (kBadgeBottom.Red - kBadgeTop.Red) * y,
                  kBadgeTop.Green + (kBadgeBottom.Green - kBadgeTop.Green) * y,
                  kBadgeTop.Blue + (kBadgeBottom.Blue - kBadgeTop.Blue) * y};
}

std::uint8_t ToByte(double value) { return std::uint8_t(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); }

}  // namespace

TIconImage DrawVelzarIcon(int size) {
    TIconImage image{size, std::vector<TIconPixel>(std::size_t(size) * std::size_t(size))};
    constexpr int kSamples = kSamplesPerSide * kSamplesPerSide;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            double red = 0, green = 0, blue = 0;
            int covered = 0;
            for (int sy = 0; sy < kSamplesPerSide; ++sy)
                for (int sx = 0; sx < kSamplesPerSide; ++sx) {
                    // Samples sit at the centres of their grid cells, hence the 0.5; none falls on
                    // the pixel's border.
                    const double x = (px + (sx + 0.5) / kSamplesPerSide) / size;
                    const double y = (py + (sy + 0.5) / kSamplesPerSide) / size;
                    if (auto colour = SampleAt(x, y)) {
                        red += colour->Red, green += colour->Green, blue += colour->Blue;
                        ++covered;
                    }
                }
            // An untouched pixel keeps its zeros, fully transparent, and the averages below never
            // divide by zero.
            if (covered == 0) continue;
            // Colour averaged over the covered samples only: edges fade out, not darken.
            image.Pixels[std::size_t(py) * std::size_t(size) + std::size_t(px)] = {
                ToByte(red / covered), ToByte(green / covered), ToByte(blue / covered),
                ToByte(double(covered) / kSamples)};
        }
    return image;
}

void WriteIconPng(const TIconImage& image, const std::string& fileName) {
    TPngPicture picture;
    // PNG wants IHDR first and IEND last, so the order of the Add calls matters. The header
    // pointer is empty once it has been moved into the list.
    auto header = std::make_unique<TChunkIHDR>(&picture);
    header->Width = image.Size;
    header->Height = image.Size;
    header->BitDepth = 8;
    header->ColorType = ctRgbAlpha;
    header->AllocateImage();
    picture.ChunkList.Add(std::move(header));
    picture.ChunkList.Add(std::make_unique<TChunkIDAT>(&picture));
    picture.ChunkList.Add(std::make_unique<TChunkIEND>(&picture));
    for (int y = 0; y < image.Size; ++y) {
        // RgbColor carries no alpha, so that channel is written separately, one byte per pixel at
        // this bit depth.
        std::uint8_t* alpha = picture.AlphaRowAddress(y);
        for (int x = 0; x < image.Size; ++x) {
            const TIconPixel& pixel = image.At(x, y);
            picture.WritePixelColor(x, y, RgbColor(pixel.Red, pixel.Green, pixel.Blue));
            alpha[x] = pixel.Alpha;
        }
    }
    picture.SaveToFile(fileName);
}
