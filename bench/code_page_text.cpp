// module: report
// Every line a report memo draws in a font with a character set other than
// the default goes through that set's code page and back (what the font
// would show), and memo texts of older templates are read from 1251 bytes.
#include "platform/text/CodePageText.h"
#include "report/text/CodePages.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint8_t kRussianCharset = 204;
constexpr std::uint8_t kEasternEuropeCharset = 238;

const std::u16string kMemoLine = u"Высота раскрытия парашюта, м: 150";

}  // namespace

static void BM_ThroughRussianCodePage(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ThroughCharsetCodePage(kMemoLine, kRussianCharset));
}
BENCHMARK(BM_ThroughRussianCodePage);

// Cyrillic has no place in 1250: every letter is replaced.
static void BM_ThroughEasternEuropeCodePage(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ThroughCharsetCodePage(kMemoLine, kEasternEuropeCharset));
}
BENCHMARK(BM_ThroughEasternEuropeCodePage);

static void BM_Cp1251LineToUtf8(benchmark::State& state) {
    const std::string bytes = "\xC2\xFB\xF1\xEE\xF2\xE0 \xF0\xE0\xF1\xEA\xF0\xFB\xF2\xE8\xFF, \xEC: 150";
    for (auto _ : state) benchmark::DoNotOptimize(platform::CodePageToUtf8(1251, bytes));
}
BENCHMARK(BM_Cp1251LineToUtf8);

// Bytes 80-9F a page leaves undefined come back as control characters.
static void BM_Cp1252ControlBytesToUtf8(benchmark::State& state) {
    const std::string bytes = "a\x81" "b\x8D" "c\x8F" "d\x90" "e\x9D";
    for (auto _ : state) benchmark::DoNotOptimize(platform::CodePageToUtf8(1252, bytes));
}
BENCHMARK(BM_Cp1252ControlBytesToUtf8);

static void BM_Utf8ControlsToCp1252(benchmark::State& state) {
    const std::string text = "a\u0081b\u008Dc\u008Fd\u0090e\u009D";
    for (auto _ : state) benchmark::DoNotOptimize(platform::Utf8ToCodePage(1252, text));
}
BENCHMARK(BM_Utf8ControlsToCp1252);
