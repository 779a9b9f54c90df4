/*
 * Finds out a picture's format from its first bytes and loads it into the view. ReadPictureStream
 * steps over a blob wrapper if there is one, lets Recognise choose the format, has MakeGraphic
 * create the matching object and fills that from the stream. Only a completely loaded object
 * reaches the view's picture; on the other ways out a scope guard empties it.
 */
#include "report/objects/PictureView.h"

#include "png/PngPicture.h"
#include "ui/core/Exceptions.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/Stream.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Icon.h"
#include "ui/graphics/JpegImage.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

enum class PictureFormat { None, Bitmap, Jpeg, Png, Metafile, Icon };

// The first bytes each test needs.
constexpr std::int64_t kBlobWrapperSize = 8;
constexpr std::int64_t kBitmapHeaderSize = 14;
constexpr std::int64_t kJpegMarkerSize = 2;
constexpr std::int64_t kPngSignatureSize = 8;
constexpr std::int64_t kPlaceableMetafileSize = 22;
constexpr std::int64_t kEnhancedMetafileSize = 100;
constexpr std::int64_t kIconHeaderSize = 6;

constexpr std::uint32_t kPlaceableMetafileKey = 0x9AC6CDD7;
constexpr std::size_t kEnhancedMetafileSignatureOffset = 40;
constexpr std::uint16_t kBlobWrapperMark = 1;
constexpr std::uint16_t kBlobWrapperVersion = 0x0100;
constexpr std::array<unsigned char, kPngSignatureSize> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Low byte first, whatever the machine's own order: the bytes 00 01 give 0x0100. Reading byte by
// byte also needs no alignment.
std::uint16_t Word(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t DoubleWord(const unsigned char* p) {
    return static_cast<std::uint32_t>(Word(p)) | static_cast<std::uint32_t>(Word(p + 2)) << 16;
}

// Up to `count` bytes from the position, which is given back afterwards.
std::vector<unsigned char> Peek(TStream& stream, std::int64_t count) {
    const std::int64_t position = stream.Position();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
    // Cut to what was really read, so a short stream gives a shorter vector.
    bytes.resize(static_cast<std::size_t>(stream.Read(bytes.data(), count)));
    stream.SetPosition(position);
    return bytes;
}

// A data-set blob may come with an 8-byte wrapper that gives its length.
void SkipBlobWrapper(TStream& stream, std::int64_t start) {
    if (stream.Size() - start < kBlobWrapperSize) return;
    const std::vector<unsigned char> head = Peek(stream, kBlobWrapperSize);
    // Both marks and the length must agree before anything is skipped. A wrapped stream of 1008
    // bytes carries 1000 in the last four bytes of its wrapper.
    const bool wrapped = Word(head.data()) == kBlobWrapperMark && Word(head.data() + 2) == kBlobWrapperVersion &&
                         static_cast<std::int64_t>(DoubleWord(head.data() + 4)) + kBlobWrapperSize == stream.Size();
    if (wrapped) stream.SetPosition(start + kBlobWrapperSize);
}

PictureFormat Recognise(TStream& stream) {
    // Counted from the current position, so a skipped wrapper is not included. Each test below
    // checks this count before it looks at the bytes, which keeps short data from being read past
    // its end.
    const std::int64_t left = stream.Size() - stream.Position();
    const std::vector<unsigned char> head = Peek(stream, std::min(left, kEnhancedMetafileSize));
    const unsigned char* b = head.data();
    if (left >= kBitmapHeaderSize && b[0] == 'B' && b[1] == 'M') return PictureFormat::Bitmap;
    if (left >= kJpegMarkerSize && b[0] == 0xFF && b[1] == 0xD8) return PictureFormat::Jpeg;
    if (left >= kPngSignatureSize && std::memcmp(b, kPngSignature.data(), kPngSignature.size()) == 0)
        return PictureFormat::Png;
    if (left >= kPlaceableMetafileSize && DoubleWord(b) == kPlaceableMetafileKey) return PictureFormat::Metafile;
    if (left >= kEnhancedMetafileSize && std::memcmp(b + kEnhancedMetafileSignatureOffset, " EMF", 4) == 0)
        return PictureFormat::Metafile;
    // The weakest test, so it has to stay last. An enhanced metafile starts with the bytes 01 00
    // 00 00 and would pass as an icon if it were not caught above.
    if (left >= kIconHeaderSize && Word(b + 2) < 2) return PictureFormat::Icon;
    return PictureFormat::None;
}

std::unique_ptr<TGraphic> MakeGraphic(PictureFormat format) {
    switch (format) {
    case PictureFormat::Bitmap: return std::make_unique<TBitmap>();
    case PictureFormat::Jpeg: return std::make_unique<TJPEGImage>();
    case PictureFormat::Png: return std::make_unique<TPngPicture>();
    case PictureFormat::Icon: return std::make_unique<TIcon>();
    // Metafiles are refused before this is called, so null tells the caller that the data was not
    // recognised.
    default: return nullptr;
    }
}

}  // namespace

std::uint32_t TrpPictureView::ReadPictureStream(TStream& stream, bool fromStart) {
    const std::int64_t start = fromStart ? 0 : stream.Position();
    stream.SetPosition(start);
    PictureFormat format = PictureFormat::None;
    // An empty stream, or one already at its end, keeps the format None and ends as not
    // recognised.
    if (stream.Size() > start) {
        SkipBlobWrapper(stream, start);
        format = Recognise(stream);
    }
    // Whatever goes wrong below leaves an empty picture, never a half-read one.
    ScopeExit emptied([this] { picture_.SetGraphic(nullptr); });
    // Thrown with the guard already set, so the old picture is gone when the caller sees the
    // error.
    if (format == PictureFormat::Metafile)
        throw EInvalidGraphic("Рисунок «" + Name() + "» в формате метафайла: такие рисунки здесь не читаются.");
    std::unique_ptr<TGraphic> graphic = MakeGraphic(format);
    if (!graphic) return kPictureNotRecognised;
    try {
        graphic->LoadFromStream(stream);
    } catch (const Exception& error) {
        // Loading errors come out as one exception type that names the view, with the original
        // message kept inside.
        throw EInvalidGraphic("Рисунок «" + Name() + "» не прочитан: данные повреждены (" + error.Message() + ").");
    }
    // Dismissed only after loading has succeeded; otherwise the guard would empty the picture set
    // on the next line.
    emptied.Dismiss();
    // The loaded object is still owned here and is freed on return, so SetGraphic is relied on to
    // copy it.
    picture_.SetGraphic(graphic.get());
    return kPictureRead;
}
