/*
 * Holds the form all plain chunks share in the file: a big-endian length, the type, the data and a
 * CRC. ReadFromStream starts once the length and type have been taken from the stream, while
 * WriteChunkBytes puts out all four parts. Classes such as the header and the palette call the
 * base read first and then parse Data(); on saving they rebuild Data() before calling
 * WriteChunkBytes.
 */
#include "png/chunks/PngChunk.h"

#include "png/PngPicture.h"
#include "png/chunks/PngHeaderChunk.h"
#include "png/codec/PngCrc.h"
#include "png/codec/PngExceptions.h"
#include "png/codec/PngStreamRead.h"
#include "ui/core/BigEndian.h"
#include "ui/core/Stream.h"

#include <algorithm>

TChunkType MakeChunkType(std::string_view name) {
    TChunkType type{};
    // A name of any other length leaves the type as four zero bytes.
    if (name.size() == 4) std::copy(name.begin(), name.end(), type.begin());
    return type;
}

TChunk::TChunk(TPngPicture* owner, std::string_view typeName) : owner_(owner), type_(MakeChunkType(typeName)) {}

std::unique_ptr<TChunk> TChunk::CreateSameClass(TPngPicture* owner) const {
    return std::make_unique<TChunk>(owner);
}

void TChunk::CopyFrom(const TChunk& source) {
    type_ = source.type_;
    data_ = source.data_;
}

bool TChunk::ReadFromStream(TStream& stream, const TChunkType& type, std::uint32_t length) {
    // The data is read in blocks, so a length the stream cannot back costs no memory.
    constexpr std::size_t Block = 1 << 16;
    data_.clear();
    bool complete = true;
    while (data_.size() < length) {
        std::size_t want = std::min<std::size_t>(Block, length - data_.size());
        std::size_t start = data_.size();
        data_.resize(start + want);
        std::size_t got = ReadAvailable(stream, data_.data() + start, want);
        if (got < want) {
            // Only the bytes that arrived are kept; the cut-off chunk is then reported as a CRC
            // error below.
            data_.resize(start + got);
            complete = false;
            break;
        }
    }
    std::uint8_t stored[4];
    if (!complete || ReadAvailable(stream, stored, 4) != 4) throw EPngInvalidCRC();
    // The CRC runs over the type and then the data, not the length, and is inverted at the end. It
    // uses the type passed in, since this method does not set type_.
    std::uint32_t crc = UpdatePngCrc(PngCrcStart, type.data(), 4);
    crc = ~UpdatePngCrc(crc, data_.data(), data_.size());
    if (!PngCrcMatches(ReadBigEndian32(stored), crc)) throw EPngInvalidCRC();
    return true;
}

bool TChunk::WriteToStream(TStream& stream) { return WriteChunkBytes(stream); }

void TChunk::ResizeData(std::size_t length) { data_.resize(length); }

TChunkIHDR& TChunk::OwnerHeader() const {
    // Item gives null both for an empty list and for an empty first place, so either one counts as
    // a missing header.
    TChunk* first = owner_->ChunkList.Item(0);
    if (!first) throw EPNGHeaderNotPresent();
    auto* header = dynamic_cast<TChunkIHDR*>(first);
    if (!header) throw EInvalidCast(InvalidCastText);
    return *header;
}

bool TChunk::WriteChunkBytes(TStream& stream) const {
    std::uint8_t word[4];
    WriteBigEndian32(word, std::uint32_t(data_.size()));
    stream.WriteBuffer(word, 4);
    stream.WriteBuffer(type_.data(), 4);
    if (!data_.empty()) stream.WriteBuffer(data_.data(), std::int64_t(data_.size()));
    std::uint32_t crc = UpdatePngCrc(PngCrcStart, type_.data(), 4);
    WriteBigEndian32(word, ~UpdatePngCrc(crc, data_.data(), data_.size()));
    stream.WriteBuffer(word, 4);
    return true;
}
