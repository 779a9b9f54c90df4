// module: png
// Undoing each row filter over a noisy 1920 × 1080 picture, RGB and RGBA:
// the decoder's cost once the deflate stream is inflated.
#include "png/image/PngRowFilters.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t Width = 1920;
constexpr std::size_t Height = 1080;

std::vector<std::uint8_t> NoisyRows(std::size_t rowBytes) {
    std::vector<std::uint8_t> bytes(rowBytes * Height);
    std::uint32_t grain = 7;
    for (auto& b : bytes) {
        grain = grain * 1664525u + 1013904223u;
        b = std::uint8_t(grain >> 24);
    }
    return bytes;
}

// Arguments: the filter type, then bytes a pixel (3 or 4).
void BM_UndoRowFilter(benchmark::State& state) {
    const auto filter = std::uint8_t(state.range(0));
    const auto stride = std::size_t(state.range(1));
    const std::size_t rowBytes = Width * stride;
    const auto filtered = NoisyRows(rowBytes);
    std::vector<std::uint8_t> rows(filtered.size());
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    for (auto _ : state) {
        rows = filtered;
        for (std::size_t y = 0; y < Height; ++y)
            UndoRowFilter(filter, &rows[y * rowBytes], y ? &rows[(y - 1) * rowBytes] : zeros.data(), rowBytes, stride);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * filtered.size()));
}
BENCHMARK(BM_UndoRowFilter)
    ->ArgNames({"filter", "stride"})
    ->ArgsProduct({{pfSub, pfUp, pfAverage, pfPaeth}, {3, 4}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
