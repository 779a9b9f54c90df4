#pragma once
// The two 1920 × 1080 pictures the PNG benchmarks encode and decode: a
// screen-like RGBA one (picture:0) and an RGB one with a camera photo's
// noise (picture:1), as rows of 8-bit samples from the top.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace png_bench {

constexpr int Width = 1920;
constexpr int Height = 1080;

enum PictureKind { kScreen, kPhoto };
constexpr int kPictureKinds = 2;

inline int ChannelsOf(PictureKind kind) { return kind == kScreen ? 4 : 3; }

// A screen-like picture: smooth gradients, flat areas and some grain.
// A photo-like one as hard as a camera's: soft shapes and fine texture
// under the sensor's noise, independent in each channel with a spread of
// about 6 of 255, so that most bytes of a filtered row lie far from zero.
constexpr double kNoiseSpread = 6.0;

// Near-normal noise of spread 1: four uniform numbers summed.
class SensorNoise {
public:
    double Next() {
        constexpr double kMean = 2.0, kSpread = 0.57735;  // sqrt(4 / 12)
        double sum = 0;
        for (int i = 0; i < 4; ++i) {
            state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
            sum += double(state_ >> 11) / double(1ull << 53);
        }
        return (sum - kMean) / kSpread;
    }

private:
    std::uint64_t state_ = 1;
};

inline std::uint8_t PhotoChannel(double scene, double noise) {
    return std::uint8_t(std::clamp(int(std::lround(scene + noise * kNoiseSpread)), 0, 255));
}

inline std::vector<std::uint8_t> MakePixels(PictureKind kind) {
    const int channels = ChannelsOf(kind);
    std::vector<std::uint8_t> pixels(std::size_t(Width) * Height * std::size_t(channels));
    std::uint32_t grain = 1;
    SensorNoise noise;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            std::uint8_t* p = &pixels[(std::size_t(y) * Width + x) * std::size_t(channels)];
            grain = grain * 1664525u + 1013904223u;
            if (kind == kPhoto) {
                const double light = 90 + 60 * std::sin(x / 310.0) * std::cos(y / 170.0) + x * 40.0 / Width;
                const double texture = 14 * std::sin(x / 3.1 + 2 * std::sin(y / 7.3)) * std::sin(y / 4.7);
                p[0] = PhotoChannel(light + texture + 25, noise.Next());
                p[1] = PhotoChannel(light * 0.9 + texture + 10, noise.Next());
                p[2] = PhotoChannel(light * 0.7 + texture * 0.8 + y * 30.0 / Height, noise.Next());
                continue;
            }
            bool flat = (x / 240 + y / 135) % 3 == 0;
            p[0] = flat ? 40 : std::uint8_t(x * 255 / Width);
            p[1] = flat ? 90 : std::uint8_t(y * 255 / Height);
            p[2] = flat ? 160 : std::uint8_t((x + y) / 12 + (grain >> 29));
            p[3] = std::uint8_t(x < 960 ? 255 : 128 + y % 128);
        }
    return pixels;
}

inline const std::vector<std::uint8_t>& Pixels(PictureKind kind) {
    static const std::array<std::vector<std::uint8_t>, kPictureKinds> pixels{MakePixels(kScreen), MakePixels(kPhoto)};
    return pixels[kind];
}

}  // namespace png_bench
