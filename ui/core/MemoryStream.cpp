/*
 * Keeps both memory streams on one byte vector and one position, which Read, Write and Seek share
 * and which SetSize, Clear and loading keep in step. The position may stand past the end: Read
 * then gives nothing, and Write first fills the gap. Loading replaces the whole block and rewinds,
 * while saving puts out the whole block wherever the position is. TStringStream adds text in and
 * out through the same Read and Write.
 */
#include "ui/core/MemoryStream.h"

#include "ui/core/Exceptions.h"
#include "ui/core/FileReplacement.h"
#include "ui/core/HandleStream.h"
#include "ui/core/TypeInfo.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

const TClassInfo& TMemoryStream::StaticClass() {
    static const TClassInfo info("TMemoryStream", &TStream::StaticClass());
    return info;
}

const TClassInfo& TStringStream::StaticClass() {
    static const TClassInfo info("TStringStream", &TMemoryStream::StaticClass());
    return info;
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
    std::int64_t available = Size() - position_;
    // Past the end `available` is negative, so it is raised to 0 before it serves as the upper
    // bound; a negative count gives 0 as well.
    std::int64_t n = std::clamp<std::int64_t>(count, 0, std::max<std::int64_t>(available, 0));
    if (n > 0) std::memcpy(buffer, data_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

// Bytes past the end are appended rather than zeroed first and then
// overwritten, so a large file written piece by piece is not written twice.
std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0) return 0;
    const auto* bytes = static_cast<const char*>(buffer);
    const auto at = static_cast<std::size_t>(position_);
    if (at > data_.size()) data_.resize(at);  // the gap reads as zeros
    // With 10 bytes held, the position at 8 and a count of 5, 2 bytes are overwritten, 3 appended
    // and the position ends at 13.
    const std::size_t overwritten = std::min(data_.size() - at, static_cast<std::size_t>(count));
    std::copy_n(bytes, overwritten, data_.begin() + static_cast<std::ptrdiff_t>(at));
    data_.insert(data_.end(), bytes + overwritten, bytes + count);
    position_ += count;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position_ : Size();
    position_ = std::max<std::int64_t>(base + offset, 0);
    return position_;
}

void TMemoryStream::SetSize(std::int64_t size) {
    data_.resize(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
    // Shrinking pulls the position back to the new end; growing leaves it.
    position_ = std::min(position_, Size());
}

void TMemoryStream::Clear() {
    data_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
    stream.SetPosition(0);
    std::int64_t size = stream.Size();
    // The block must have its full size before the read, which writes straight into it.
    SetSize(size);
    stream.ReadBuffer(data_.data(), size);
    position_ = 0;
}

void TMemoryStream::SaveToStream(TStream& stream) { stream.WriteBuffer(data_.data(), Size()); }

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string& fileName) {
    const FileReplacement saved = ReplaceFileContents(fileName, Bytes());
    if (!saved.Written()) throw EFCreateError(saved.FailureText(fileName));
}

TStringStream::TStringStream(const std::string& data) {
    WriteString(data);
    // Writing left the position at the end; rewinding lets the first read start at the text.
    SetPosition(0);
}

std::string TStringStream::ReadString(std::int64_t count) {
    std::string text(static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, Size() - Position())), '\0');
    Read(text.data(), static_cast<std::int64_t>(text.size()));
    return text;
}

void TStringStream::WriteString(const std::string& text) {
    Write(text.data(), static_cast<std::int64_t>(text.size()));
}
