/*
 * Unpacks a packed skin into memory and builds such packages. Loading checks the file's magic and
 * size, reads it whole, then walks its entries in order, each size passing the per-entry and
 * running-total limits before its data is inflated. The options entry goes to a stream of its own
 * and the others to a list that is searched by upper-cased name. Entries share one source stream,
 * so each must be inflated to its very end before the next header can be read. A failed read frees
 * the caller's reader, leaving no half-filled one.
 */
#include "skin/core/package/SkinPackage.h"

#include "skin/core/package/ZStreams.h"

#include "png/codec/PngZlib.h"

#include "ui/core/Exceptions.h"
#include "ui/core/HandleStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TextCase.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr char kMagic[4] = {'S', 'K', 'z', 'f'};
constexpr const char* kOptionsName = "OPTIONS.DAT";
constexpr const char* kNotAPackage = "Это не упакованный файл скина";
constexpr const char* kDamaged = "Файл скина повреждён: данные обрываются раньше, чем обещают его заголовки";
// The smallest zlib stream: a 2-byte header, an empty block and the 4-byte checksum.
constexpr std::int64_t kSmallestZlibStream = 8;
// Deflate cannot shrink data by more than about 1032 times.
constexpr std::int64_t kMostInflation = 1032;
constexpr int kBestCompression = 9;
constexpr std::int64_t kInflateChunk = 256 * 1024;

std::int64_t Remaining(TStream& s) { return s.Size() - s.Position(); }

// Little-endian: bytes 10 27 00 00 (hex) give 10000. The top byte is made unsigned before its
// shift, so a set high bit yields a negative number, which callers reject.
std::int32_t ReadInt32(TStream& s) {
    if (Remaining(s) < 4) throw Exception(kDamaged);
    std::uint8_t b[4];
    s.ReadBuffer(b, 4);
    return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

void AppendInt32(std::string& out, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The claimed size only bounds the entry: memory grows with the bytes that
// really inflate, so a claim far beyond them costs nothing before it fails.
// The bytes inflate straight into the entry's stream: a buffer between them
// was fresh memory touched for every entry.
std::unique_ptr<TMemoryStream> Inflated(TStream& source, std::int32_t size) {
    auto out = std::make_unique<TMemoryStream>();
    TZDecompressionStream entry(source);
    std::int64_t filled = 0;
    while (filled < size) {
        const std::int64_t want = std::min<std::int64_t>(size - filled, kInflateChunk);
        // The stream grows a chunk at a time: 600000 bytes arrive as 262144, 262144 and 75712.
        // Memory() is asked again each round because growing may move the block.
        out->SetSize(filled + want);
        const std::int64_t got = entry.Read(out->Memory() + filled, want);
        if (got <= 0) throw Exception(kDamaged);
        filled += got;
    }
    // An entry of size 0 still has its zlib stream to step over.
    std::uint8_t probe;
    // This read also matters for a well-formed entry: it drives inflation through the checksum and
    // makes the stream hand back unused input, so the source stands at the next entry's header.
    if (entry.Read(&probe, 1) != 0) throw Exception(kDamaged);  // inflates to more than it says
    // All its bytes may be out while the stream, cut short, never reached its end (nor its checksum).
    if (!entry.Ended()) throw Exception(kDamaged);
    out->SetPosition(0);
    return out;
}

bool HasBitmapExtension(const std::string& name) {
    constexpr std::size_t kExtension = 4;
    return name.size() >= kExtension && AnsiUpperCase(name.substr(name.size() - kExtension)) == ".BMP";
}

// On success the position is left just past the magic, where ReadEntries goes on to read the
// count.
bool StartsWithMagic(TStream& s) {
    char magic[4] = {};
    return Remaining(s) >= 4 && s.Read(magic, 4) == 4 && std::memcmp(magic, kMagic, 4) == 0;
}

void ReadEntries(TxSkinConvertor& r) {
    TStream& s = *r.SourceStream;
    s.SetPosition(0);
    if (!StartsWithMagic(s)) throw Exception(kNotAPackage);
    std::int64_t inflatedTotal = 0;
    std::int32_t count = ReadInt32(s);
    if (count < 0) throw Exception(kDamaged);
    if (count > kMostSkinEntries)
        throw Exception("Скин слишком велик: в нём " + std::to_string(count) + " файлов, а ни одному скину не нужно больше " +
                        std::to_string(kMostSkinEntries) + ".");
    r.ItemCount = count - 1;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t nameLength = ReadInt32(s);
        // Checked before the string is made, so a false length cannot ask for more memory than the
        // package has bytes.
        if (nameLength < 0 || nameLength > Remaining(s)) throw Exception(kDamaged);
        std::string name(static_cast<std::size_t>(nameLength), '\0');
        s.ReadBuffer(name.data(), nameLength);
        std::int32_t size = ReadInt32(s);
        std::int64_t left = Remaining(s);
        // With 1000 bytes left, a claim above 1032000 is refused. `left` covers the whole rest of
        // the package, so this is only an upper bound; the exact size is proved by inflating.
        if (size < 0 || left < kSmallestZlibStream || size > left * kMostInflation) throw Exception(kDamaged);
        CheckSkinEntrySize(name, size);
        CountSkinBytes(inflatedTotal, size);
        std::unique_ptr<TMemoryStream> bytes = Inflated(s, size);
        // The options entry is known by name in any letter case; if several carry it, the last one
        // read is kept.
        if (AnsiUpperCase(name) == kOptionsName) {
            r.OptionsStream = std::move(bytes);
        } else {
            r.ImageItems.push_back(TxImageItem{name, HasBitmapExtension(name), std::move(bytes)});
        }
    }
}

}  // namespace

const char* const kSkinOutOfMemoryText = "Для него не хватило памяти.";

void CheckSkinEntrySize(const std::string& name, std::int64_t size) {
    if (size <= kMostSkinEntryBytes) return;
    throw Exception("Скин слишком велик: «" + name + "» занимает " + std::to_string(size) +
                    " байт, а самой большой картинке скина хватает " + std::to_string(kMostSkinEntryBytes) + ".");
}

void CountSkinBytes(std::int64_t& total, std::int64_t size) {
    total += size;
    if (total <= kMostSkinPackageBytes) return;
    throw Exception("Скин слишком велик: его файлы вместе занимают больше " + std::to_string(kMostSkinPackageBytes) +
                    " байт, а столько не нужно ни одному скину.");
}

void CountDecodedSkinBytes(std::int64_t& total, int width, int height) {
    constexpr std::int64_t kBytesPerPixel = 4;
    // Widened before multiplying, since the product may not fit an int. A negative side counts as
    // 0. Four pictures of 4096 × 1024 take 67108864 bytes, exactly the limit, and still pass.
    total += std::int64_t(std::max(width, 0)) * std::max(height, 0) * kBytesPerPixel;
    if (total <= kMostSkinDecodedBytes) return;
    throw Exception("Скин слишком велик: его картинки вместе занимают в памяти больше " +
                    std::to_string(kMostSkinDecodedBytes) + " байт, а столько не нужно ни одному скину.");
}

void TxSkinConvertor::Clear() {
    ImageItems.clear();
    itemByName_.clear();
    // Must be zeroed with the map: otherwise a reload with the same number of items would look
    // already indexed and find nothing.
    itemsIndexed_ = 0;
    OptionsStream.reset();
    OwnedSource.reset();
    SourceStream = nullptr;
    ItemCount = 0;
}

// A skin's values may name thousands of pictures: each is found without a walk over the items.
TxImageItem* TxSkinConvertor::FindImage(const std::string& upperName) {
    if (itemsIndexed_ != ImageItems.size()) {
        itemByName_.clear();
        // emplace keeps the first of several equal names. The map holds indexes, not pointers,
        // because the vector may move its items as it grows; a returned pointer likewise lasts
        // only until the list changes.
        for (std::size_t i = 0; i < ImageItems.size(); ++i) itemByName_.emplace(AnsiUpperCase(ImageItems[i].FileName), i);
        itemsIndexed_ = ImageItems.size();
    }
    const auto found = itemByName_.find(upperName);
    return found == itemByName_.end() ? nullptr : &ImageItems[found->second];
}

void ReadSkinPackage(std::unique_ptr<TxSkinConvertor>& reader) {
    // Covers every way out by exception, whether translated below or passed through unchanged.
    ScopeExit dropOnFailure([&] { reader.reset(); });
    try {
        ReadEntries(*reader);
    } catch (const std::bad_alloc&) {
        throw Exception(kSkinOutOfMemoryText);
    }
    dropOnFailure.Dismiss();
}

void LoadSkinPackage(const std::string& fileName, std::unique_ptr<TxSkinConvertor>& reader, bool freeSource) {
    std::error_code error;
    // With the error code given, a path that cannot be examined answers false instead of throwing.
    // The return comes before Clear, so an existing reader keeps its contents.
    if (!std::filesystem::is_regular_file(fileName, error)) return;
    if (reader) reader->Clear();
    else reader = std::make_unique<TxSkinConvertor>();
    ScopeExit dropOnFailure([&] { reader.reset(); });
    {
        TFileStream head(fileName, fmOpenRead);
        if (!StartsWithMagic(head)) throw Exception(kNotAPackage);
        if (head.Size() > kMostSkinFileBytes)
            throw Exception("Файл скина слишком велик (" + std::to_string(head.Size()) + " байт): такого скина не бывает");
    }
    auto file = std::make_unique<TMemoryStream>();
    file->LoadFromFile(fileName);
    // From here ReadSkinPackage guards the reader itself.
    dropOnFailure.Dismiss();
    reader->OwnedSource = std::move(file);
    reader->SourceStream = reader->OwnedSource.get();
    ReadSkinPackage(reader);
    if (freeSource) {
        // The entries were inflated into streams of their own, so the packed bytes are no longer
        // needed. The pointer goes first and so never refers to a freed stream.
        reader->SourceStream = nullptr;
        reader->OwnedSource.reset();
    }
}

std::string WriteSkinPackage(const std::vector<TSkPackageEntry>& entries) {
    std::string out(kMagic, sizeof kMagic);
    AppendInt32(out, static_cast<std::int32_t>(entries.size()));
    for (const TSkPackageEntry& e : entries) {
        AppendInt32(out, static_cast<std::int32_t>(e.Name.size()));
        out += e.Name;
        AppendInt32(out, static_cast<std::int32_t>(e.Bytes.size()));
        // The packed length is not written: a reader finds the end of the zlib stream only by
        // inflating it.
        TZlibBlockResult packed = DeflateBuffer(reinterpret_cast<const std::uint8_t*>(e.Bytes.data()),
                                                e.Bytes.size(), kBestCompression);
        if (!packed.Success) throw Exception(packed.ErrorText);
        out.append(reinterpret_cast<const char*>(packed.Output.data()), packed.Output.size());
    }
    return out;
}
