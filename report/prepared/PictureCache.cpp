/*
 * Packs pictures end to end into a few large streams, in memory or in temporary files, and finds
 * them again by a running number. Storing goes through StoreBytes to Append, which asks StreamFor
 * for a stream with room and records stream, offset and size in entries_. Reading goes the other
 * way: Bytes cuts the range out, and Fetch recognises the format from the bytes and builds a
 * graphic of the matching class. Save and Load carry the same bytes as hex, in number order, so
 * numbers held by the views still fit after a reload.
 */
#include "report/prepared/PictureCache.h"

#include "report/prepared/PreparedFileError.h"
#include "report/utils/Conversions.h"
#include "report/xml/XmlDocument.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/TypeInfo.h"
#include "ui/graphics/Graphic.h"
#include "ui/graphics/Picture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <functional>

namespace {

// A stream never grows past this before the next picture goes to a new one.
constexpr std::int64_t kMaxStreamSize = 1789569705;
constexpr const char* kDamagedPicture = "Подготовленный отчёт повреждён: картинка ";

// Low byte first: the bytes 01 00 give 1. The unsigned casts keep a byte of 0x80 or more from
// being sign-extended over the other. The caller must make sure that at + 1 is inside the bytes.
std::uint16_t WordAt(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The format's extension in the picture registry, recognised by the first bytes.
const char* FormatOf(std::string_view bytes) {
    constexpr std::size_t kBitmapHeader = 14, kPngSignatureSize = 8, kIconHeader = 6;
    static constexpr std::array<unsigned char, kPngSignatureSize> kPngSignature = {0x89, 'P', 'N', 'G',
                                                                                    0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= kBitmapHeader && bytes.substr(0, 2) == "BM") return "bmp";
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8)
        return "jpg";
    if (bytes.size() >= kPngSignatureSize && std::memcmp(bytes.data(), kPngSignature.data(), kPngSignatureSize) == 0)
        return "png";
    // An icon has no distinct signature, so this weak test comes last: 00 00 01 00 passes, with
    // words 0 and 1. The size check also covers both WordAt calls.
    if (bytes.size() >= kIconHeader && WordAt(bytes, 0) == 0 && WordAt(bytes, 2) < 2) return "ico";
    return nullptr;
}

// The cast matters because isxdigit is undefined for negative values, which a plain char from a
// damaged file may hold.
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

TrpPictureCache::TrpPictureCache() = default;

// Defined here because the header only forward-declares TStream, and destroying the unique_ptr
// members needs the full type.
TrpPictureCache::~TrpPictureCache() = default;

// Ignored without an error once a stream exists; Clear makes the setting changeable again.
void TrpPictureCache::SetFileCache(bool value) {
    if (streams_.empty()) fileCache_ = value;
}

void TrpPictureCache::SetTempDir(const std::string& folder) {
    if (streams_.empty()) tempDir_ = folder;
}

std::int64_t TrpPictureCache::StoredSize() const {
    std::int64_t size = 0;
    for (TStream* stream : streams_) size += stream->Size();
    return size;
}

TStream& TrpPictureCache::StreamFor(std::int64_t size) {
    // With 1789569700 bytes held, 10 more would make 1789569710, past the limit, so a new stream
    // is opened. A picture larger than the limit still gets a fresh stream to itself, as pictures
    // are not split.
    if (streams_.empty() || streams_.back()->Size() + size > kMaxStreamSize) {
        if (fileCache_) {
            fileStreams_.push_back(std::make_unique<TrpTempFile>(tempDir_));
            streams_.push_back(&fileStreams_.back()->Stream());
        } else {
            memoryStreams_.push_back(std::make_unique<TMemoryStream>());
            streams_.push_back(memoryStreams_.back().get());
        }
    }
    return *streams_.back();
}

int TrpPictureCache::Append(std::string_view bytes) {
    const auto size = static_cast<std::int64_t>(bytes.size());
    TStream& stream = StreamFor(size);
    const std::int64_t offset = stream.Size();
    stream.Seek(0, TSeekOrigin::soEnd);
    stream.WriteBuffer(bytes.data(), size);
    // StreamFor returns the last stream, hence the index. The entry is added only after the write,
    // so a write that throws leaves the numbering as it was. The new count is the picture's
    // number: the first one gets 1.
    entries_.push_back({static_cast<int>(streams_.size()) - 1, offset, size});
    return Count();
}

int TrpPictureCache::StoreBytes(std::string_view bytes) {
    if (bytes.empty()) return 0;
    return Append(bytes);
}

int TrpPictureCache::Store(TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return 0;
    TMemoryStream bytes;
    graphic->SaveToStream(bytes);
    return StoreBytes(bytes.Bytes());
}

std::string TrpPictureCache::Bytes(int number) {
    if (number < 1 || number > Count()) return {};
    const Entry& entry = entries_[static_cast<std::size_t>(number - 1)];
    TStream& stream = *streams_[static_cast<std::size_t>(entry.stream)];
    std::string bytes(static_cast<std::size_t>(entry.size), '\0');
    stream.SetPosition(entry.offset);
    stream.ReadBuffer(bytes.data(), entry.size);
    return bytes;
}

void TrpPictureCache::Fetch(int number, TPicture& picture) {
    const std::string bytes = Bytes(number);
    if (bytes.empty()) {
        picture.SetGraphic(nullptr);
        return;
    }
    const char* format = FormatOf(bytes);
    const TClassInfo* graphicClass = format ? TPicture::GraphicClassOf(format) : nullptr;
    if (!graphicClass)
        throw TrpPreparedFileError(kDamagedPicture + std::to_string(number) + " в неизвестном формате");
    std::unique_ptr<TPersistent> made(graphicClass->Create(nullptr));
    auto* graphic = dynamic_cast<TGraphic*>(made.get());
    if (!graphic) throw TrpPreparedFileError(kDamagedPicture + std::to_string(number) + " в неизвестном формате");
    TStringStream in(bytes);
    try {
        graphic->LoadFromStream(in);
    } catch (const Exception& e) {
        throw TrpPreparedFileError(kDamagedPicture + std::to_string(number) + " не читается: " + e.Message());
    }
    // The graphic still belongs to `made` and is destroyed on return.
    picture.SetGraphic(graphic);
}

void TrpPictureCache::Save(TrpXMLItem& element) {
    // Saving again replaces the earlier items instead of adding a second set.
    element.Clear();
    for (int number = 1; number <= Count(); ++number) {
        TMemoryStream bytes;
        const std::string data = Bytes(number);
        bytes.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
        TrpXMLItem* item = element.Add();
        item->Name = "item";
        item->SetProp("stream", rpStreamToHex(bytes));
    }
}

void TrpPictureCache::Load(const TrpXMLItem& element) {
    Clear();
    for (int i = 0; i < element.Count(); ++i) {
        const std::string hex = element.Items(i)->Prop("stream");
        // Checked before decoding, for an odd length or a stray character. An empty text passes as
        // well.
        const bool wellFormed = hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), IsHexDigit);
        if (!wellFormed) {
            Clear();
            throw TrpPreparedFileError(kDamagedPicture + std::to_string(i + 1) +
                                       " записана неверно (ожидались пары шестнадцатеричных цифр)");
        }
        TMemoryStream bytes;
        rpHexToStream(hex, bytes);
        // Append, not StoreBytes: an empty picture must still take up a number, or those after it
        // would all move down by one.
        Append(bytes.Bytes());
    }
}

// Numbering starts again at 1, so numbers given out earlier no longer hold.
void TrpPictureCache::Clear() {
    entries_.clear();
    streams_.clear();
    memoryStreams_.clear();
    fileStreams_.clear();
}
