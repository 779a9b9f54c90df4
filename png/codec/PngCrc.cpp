#include "png/codec/PngCrc.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

// zlib's CRC-32 is the same one, works many bytes a step where a table
// lookup a byte was a tenth of decoding an image, and takes and gives the
// finished value: the running value is complemented on the way in and out.
std::uint32_t UpdatePngCrc(std::uint32_t crc, const void* bytes, std::size_t count) {
    auto* at = static_cast<const Bytef*>(bytes);
    uLong finished = ~crc;
    while (count > 0) {
        const auto step = static_cast<uInt>(std::min<std::size_t>(count, std::numeric_limits<uInt>::max()));
        finished = crc32(finished, at, step);
        at += step;
        count -= step;
    }
    return ~static_cast<std::uint32_t>(finished);
}
