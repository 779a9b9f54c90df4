/*
 * Wraps zlib in two ways. The holder classes open a stream and leave the feeding to their user;
 * the buffer functions run a whole block through one loop that grows the output until the stream
 * ends. Holders report a failed start by throwing, while the buffer functions return a result with
 * zlib's error as text and no output. Both take their wording from ZlibErrorFor, though a message
 * set by zlib itself comes first in the loop.
 */
#include "png/codec/PngZlib.h"

#include "png/codec/PngExceptions.h"

EPNGZLIBError ZlibErrorFor(int code) {
    const char* text;
    switch (code) {
        case Z_NEED_DICT: text = "нужен словарь (2)"; break;
        case Z_STREAM_END: text = "поток кончился раньше (1)"; break;
        case Z_ERRNO: text = "ошибка файла (-1)"; break;
        case Z_STREAM_ERROR: text = "ошибка потока (-2)"; break;
        case Z_DATA_ERROR: text = "данные повреждены (-3)"; break;
        case Z_MEM_ERROR: text = "не хватило памяти (-4)"; break;
        case Z_BUF_ERROR: text = "ошибка буфера (-5)"; break;
        case Z_VERSION_ERROR: text = "несовместимая версия (-6)"; break;
        default: text = "неизвестная ошибка"; break;
    }
    // The default message ends at the label for the cause, so Z_DATA_ERROR gives that sentence
    // followed by its own text and (-3).
    return EPNGZLIBError(EPNGZLIBError().Message() + text);
}

TInflater::TInflater() {
    int result = inflateInit(&stream_);
    // Throwing from the constructor skips the destructor, so inflateEnd is not called on a stream
    // that never opened.
    if (result != Z_OK) throw ZlibErrorFor(result);
}

namespace {

// zlib's defaults: its largest window and its usual hash table.
constexpr int kWindowBits = MAX_WBITS;
constexpr int kMemoryLevel = 8;

}  // namespace

TDeflater::TDeflater(int level) : level_(level) {
    // Negative window bits: the stream without zlib's frame.
    int result = deflateInit2(&stream_, level, Z_DEFLATED, -kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
    if (result != Z_OK) throw ZlibErrorFor(result);
}

// The method and window size, then the level's class (fastest, fast,
// default, slowest, as zlib counts them), with the check bits that make the
// pair a multiple of 31.
std::array<std::uint8_t, 2> TDeflater::StreamHeader() const {
    constexpr unsigned kFastLevel = 2, kDefaultLevel = 6;
    constexpr unsigned kLevelShift = 6;
    constexpr unsigned kCheck = 31;
    const unsigned level = unsigned(level_);
    const unsigned levelClass = level < kFastLevel ? 0 : level < kDefaultLevel ? 1 : level == kDefaultLevel ? 2 : 3;
    unsigned header = (Z_DEFLATED + ((kWindowBits - 8) << 4)) << 8 | levelClass << kLevelShift;
    // Level 6 starts from 0x7880, which leaves 3 after dividing by 31, so 28 is added to give
    // 0x789C. The addition is at most 31 and fits the five low bits, which are still 0.
    header += kCheck - header % kCheck;
    return {std::uint8_t(header >> 8), std::uint8_t(header)};
}

namespace {

constexpr std::size_t BlockStep = 256;

std::string ZlibMessage(const z_stream& stream, int code) {
    return stream.msg ? stream.msg : ZlibErrorFor(code).Message();
}

}  // namespace

namespace {

constexpr const char* kTooLargeText = "Сжатые данные распаковываются в слишком большой объём";

TZlibBlockResult StartFailed(int code) {
    TZlibBlockResult result;
    result.ErrorText = ZlibErrorFor(code).Message();
    return result;
}

// Runs the whole input through `step` until the stream ends; `release`
// frees the stream on every path.
template <class Step, class Release>
TZlibBlockResult RunWholeBuffer(z_stream& stream, const std::uint8_t* bytes, std::size_t count, Step step,
                                Release release, std::size_t mostBytes = std::numeric_limits<std::size_t>::max()) {
    TZlibBlockResult result;
    stream.next_in = const_cast<Bytef*>(bytes);
    stream.avail_in = uInt(count);
    for (;;) {
        std::size_t used = result.Output.size();
        // Tested before each growth, so the output buffer never reaches more than one step past
        // the cap.
        if (used > mostBytes) {
            result.ErrorText = kTooLargeText;
            result.Output.clear();
            result.Output.shrink_to_fit();
            release(stream);
            return result;
        }
        result.Output.resize(used + BlockStep);
        stream.next_out = result.Output.data() + used;
        stream.avail_out = BlockStep;
        // A cut stream ends the loop as well: with no progress possible, zlib answers Z_BUF_ERROR,
        // not Z_OK.
        int code = step(stream);
        // Cuts the unfilled tail, since the next round takes its start from the size: 256 used
        // with 56 free afterwards makes 456.
        result.Output.resize(used + BlockStep - stream.avail_out);
        if (code == Z_STREAM_END) break;
        // A dictionary request cannot be met, so it ends the inflating like an error.
        if (code != Z_OK) {
            result.ErrorText = ZlibMessage(stream, code);
            result.Output.clear();
            release(stream);
            return result;
        }
    }
    release(stream);
    result.Success = true;
    return result;
}

}  // namespace

TZlibBlockResult InflateBuffer(const std::uint8_t* bytes, std::size_t count, std::size_t mostBytes) {
    z_stream stream{};
    if (int code = inflateInit(&stream); code != Z_OK) return StartFailed(code);
    return RunWholeBuffer(
        stream, bytes, count, [](z_stream& s) { return inflate(&s, Z_NO_FLUSH); }, [](z_stream& s) { inflateEnd(&s); },
        mostBytes);
}

TZlibBlockResult DeflateBuffer(const std::uint8_t* bytes, std::size_t count, int level) {
    z_stream stream{};
    // Unlike TDeflater, this stream keeps zlib's own header and checksum, so the output is
    // complete as it stands.
    if (int code = deflateInit(&stream, level); code != Z_OK) return StartFailed(code);
    // Z_FINISH is repeated each round: zlib answers Z_OK while output remains and Z_STREAM_END
    // once all is written.
    return RunWholeBuffer(
        stream, bytes, count, [](z_stream& s) { return deflate(&s, Z_FINISH); }, [](z_stream& s) { deflateEnd(&s); });
}
