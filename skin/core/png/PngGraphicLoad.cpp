// Decoding a PNG stream into the picture's own pixels, row by row.
#include "skin/core/png/PngGraphic.h"

#include "skin/core/png/SkinPngErrors.h"

#include "png/codec/PngCrc.h"
#include "png/codec/PngZlib.h"
#include "png/image/PngRowFilters.h"
#include "png/image/PngRowLayout.h"

#include "platform/gdi/Bitmaps.h"
#include "ui/core/BigEndian.h"
#include "ui/core/Exceptions.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/Stream.h"
#include "ui/graphics/Canvas.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t kHeaderBodySize = 13;
constexpr double kGammaScale = 100000;
constexpr float kDisplayGamma = 2.2f;
// The bit that tells small from capital ASCII letters. In the first letter of a chunk type it
// marks the chunk as one a decoder may skip.
constexpr std::uint8_t kCaseBit = 0x20;
// A number of this program, not the file's: ReadHeaderInfo turns the header's method 0 into it and
// any other method into 0, which Run refuses.
constexpr std::uint8_t kCompressionDeflate = 2;
constexpr std::uint8_t kAdam7 = 1;
// Columns each Adam7 pass fills in a group of eight, leftmost at 0x80. The fourth, 0x22, covers
// columns 2 and 6. The entries must stay in step with Adam7Passes, since one index serves both.
constexpr std::array<std::uint8_t, 7> kPassMasks{0x80, 0x08, 0x88, 0x22, 0xAA, 0x55, 0xFF};
constexpr std::uint8_t kAllPositions = 0xFF;

constexpr const char* kInvalidFormat = "Картинка PNG не читается: это не PNG или её заголовок повреждён.";
constexpr const char* kTooLarge = "Картинка PNG не читается: она слишком велика.";
constexpr const char* kUnsupportedCompression =
    "Картинка PNG не читается: её способ сжатия не поддерживается.";
constexpr const char* kInvalidPalette = "Картинка PNG не читается: её палитра повреждена.";
constexpr const char* kCrcError = "Картинка PNG не читается: контрольная сумма не сходится, файл повреждён.";
constexpr const char* kCompressionError = "Картинка PNG не читается: её сжатые данные повреждены.";
constexpr const char* kExtraData = "Картинка PNG не читается: после сжатых данных лишние байты.";
constexpr const char* kInvalidColorFormat = "Картинка PNG не читается: такой формат цвета не поддерживается.";
constexpr const char* kCriticalChunk = "Картинка PNG не читается: в ней неизвестный обязательный блок.";
constexpr const char* kLz77Error = "Картинка PNG не читается: распаковка не запускается.";
// The stages a load reports to the picture's progress handler.
constexpr const char* kPreparing = "Preparing...";
constexpr const char* kTransfering = "Transfering...";

TColor Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); }

// A sample of a bKGD or tRNS chunk at the image's depth, as 8 bits.
std::uint32_t Sample8(const std::uint8_t* p, int depth) {
    // Each sample takes two bytes at every depth, so at 8 bits or fewer the value is in the second
    // one.
    return depth == 16 ? std::uint32_t(ReadBigEndian16(p)) * 255 / 65535 : p[1];
}

}  // namespace

// One load of one picture. The stream is walked twice: ReadHeaderInfo collects the properties,
// then Run goes back behind the signature and ChunkLoop decodes. NextChunkHeader leaves length_,
// type_ and crc_ describing a chunk whose body is still unread; one ReadChunkBody or SkipChunkBody
// must follow before the next header.
class TPNGGraphic::TLoad {
public:
    TLoad(TPNGGraphic& picture, TStream& stream)
        : picture_(picture), stream_(stream), manager_(*picture.colorManager_), properties_(picture.properties_) {}

    void Run() {
        Reset();
        if (!ReadHeaderInfo()) throw EInvalidGraphic(kInvalidFormat);
        // Back to the header chunk: the property scan has moved on to gAMA or IEND and may have
        // reused chunk_.
        stream_.SetPosition(base_ + std::int64_t(sizeof kSignature));
        progressRect_ = TRect(0, 0, int(width_), 1);
        picture_.Progress(TProgressStage::psStarting, progressRect_, kPreparing);
        // Told whichever way the load ends.
        ScopeExit ended([this] { picture_.Progress(TProgressStage::psEnding, progressRect_, ""); });
        NextChunkHeader();
        manager_.SetSourceOptions(coNeedByteSwap);
        ReadChunkBody();
        TakeHeader();
        if (properties_.Compression != kCompressionDeflate) throw EInvalidGraphic(kUnsupportedCompression);
        try {
            inflater_ = std::make_unique<TInflater>();
        } catch (const Exception&) {
            throw EGraphicCompression(kLz77Error);
        }
        ChunkLoop();
    }

private:
    // A fresh picture and fresh per-load state: nothing of an earlier load
    // (palette, key colour, gamma) carries into this one.
    void Reset() {
        picture_.SetTransparent(false);
        picture_.SetSize(0, 0);
        picture_.SetPixelFormat(TPixelFormat::pfDevice);
        base_ = stream_.Position();
        picture_.backgroundColor_ = 0xFFFFFF;
        picture_.transparentColor_ = clNone;
        // The manager belongs to the picture and outlives this load, so the gamma switch of an
        // earlier file has to be cleared explicitly.
        manager_.SetTargetOptions(manager_.TargetOptions() & ~coApplyGamma);
        // The depths go first, because the gamma table is made for those in force.
        manager_.SetSourceBitsPerSample(8);
        manager_.SetTargetBitsPerSample(8);
        manager_.SetGammaValues(1.0f, kDisplayGamma);
    }

    void NextChunkHeader() {
        std::uint8_t header[8];
        stream_.ReadBuffer(header, sizeof header);
        length_ = ReadBigEndian32(header);
        std::memcpy(type_, header + 4, 4);
        // The checksum covers the type and the body but not the length. It is kept in running
        // form; ReadChunkBody adds the body and inverts it for the comparison.
        crc_ = UpdatePngCrc(PngCrcStart, type_, 4);
    }

    // A length beyond the stream's end fails as the short read it is,
    // before any memory is taken for it.
    void ReadChunkBody() {
        if (std::int64_t(length_) > stream_.Size() - stream_.Position()) throw EReadError("Данные обрываются раньше, чем ожидалось");
        chunk_.resize(length_);
        stream_.ReadBuffer(chunk_.data(), std::int64_t(length_));
        std::uint8_t stored[4];
        stream_.ReadBuffer(stored, sizeof stored);
        crc_ = UpdatePngCrc(crc_, chunk_.data(), chunk_.size());
        if (!PngCrcMatches(ReadBigEndian32(stored), ~crc_)) throw EInvalidGraphic(kCrcError);
    }

    // The 4 extra bytes are the checksum, which goes unchecked for a skipped chunk.
    void SkipChunkBody() { stream_.Seek(std::int64_t(length_) + 4, TSeekOrigin::soCurrent); }

    bool ChunkIs(const char* type) const {
        for (int i = 0; i < 4; ++i)
            if ((std::uint8_t(type_[i]) & ~kCaseBit) != (std::uint8_t(type[i]) & ~kCaseBit)) return false;
        return true;
    }

    bool ReadHeaderInfo() {
        // Cleared before the first read, so a bad file does not leave the last picture's
        // properties behind.
        properties_ = TPngImageProperties{};
        std::uint8_t signature[sizeof kSignature];
        stream_.ReadBuffer(signature, sizeof signature);
        if (std::memcmp(signature, kSignature, sizeof kSignature) != 0) return false;
        NextChunkHeader();
        if (!ChunkIs("IHDR")) return false;
        ReadChunkBody();
        if (chunk_.size() < kHeaderBodySize) return false;
        TakeHeader();
        if (width_ == 0 || height_ == 0) return false;
        // Both sides may pass and the area still fail: 5000 x 5000 is 25000000 pixels, above the
        // limit of 16777216. Tested before a bitmap of that size is made.
        if (width_ > kMaxSide || height_ > kMaxSide || std::uint64_t(width_) * height_ > kMaxPixels)
            throw EInvalidGraphic(kTooLarge);
        // Indexed by the file's colour type. Types 1 and 5 do not exist in PNG, so they give
        // csNone and no samples; ChooseTargetFormat refuses them later.
        static constexpr TColorScheme kSchemes[7] = {csGrey, csNone, csRGB, csIndexed, csGreyAlpha, csNone, csRGBA};
        static constexpr std::uint8_t kSamples[7] = {1, 0, 3, 1, 2, 0, 4};
        properties_.Options |= TPngImageProperties::ipHeaderFound;
        properties_.Width = width_;
        properties_.Height = height_;
        properties_.ColorScheme = colorType_ < 7 ? kSchemes[colorType_] : csNone;
        properties_.BitsPerSample = depth_;
        properties_.SamplesPerPixel = colorType_ < 7 ? kSamples[colorType_] : 0;
        properties_.BitsPerPixel = static_cast<std::uint8_t>(properties_.SamplesPerPixel * depth_);
        properties_.Compression = compression_ == 0 ? kCompressionDeflate : 0;
        properties_.Interlaced = interlace_ != 0;
        properties_.HasAlpha = properties_.ColorScheme == csGreyAlpha || properties_.ColorScheme == csRGBA;
        properties_.FilterMode = filter_;
        // Looks ahead for gamma only, past image data if need be, and stops at the first gAMA or
        // at IEND. The value is just recorded here; TakeGamma applies it on the second walk.
        for (;;) {
            NextChunkHeader();
            if (ChunkIs("gAMA")) {
                ReadChunkBody();
                if (chunk_.size() >= 4) properties_.FileGamma = float(ReadBigEndian32(chunk_.data()) / kGammaScale);
                return true;
            }
            bool end = ChunkIs("IEND");
            SkipChunkBody();
            if (end) return true;
        }
    }

    void TakeHeader() {
        if (chunk_.size() < kHeaderBodySize) throw EInvalidGraphic(kInvalidFormat);
        width_ = ReadBigEndian32(chunk_.data());
        height_ = ReadBigEndian32(chunk_.data() + 4);
        depth_ = chunk_[8];
        colorType_ = chunk_[9];
        compression_ = chunk_[10];
        filter_ = chunk_[11];
        interlace_ = chunk_[12];
    }

    // Branches that continue have consumed their whole chunk. The image branch falls through
    // instead, because ReadImageData stops with the header of the following chunk already read.
    void ChunkLoop() {
        for (;;) {
            NextChunkHeader();
            if (ChunkIs("IDAT")) {
                picture_.Progress(TProgressStage::psEnding, progressRect_, "");
                ReadImageData();
            } else if (ChunkIs("PLTE")) {
                TakePalette();
                continue;
            } else if (ChunkIs("gAMA")) {
                TakeGamma();
                continue;
            } else if (ChunkIs("bKGD")) {
                ReadChunkBody();
                TakeBackground();
                continue;
            } else if (ChunkIs("tRNS")) {
                ReadChunkBody();
                TakeTransparency();
                continue;
            }
            // Any other chunk, and the first one after the image data.
            bool end = ChunkIs("IEND");
            SkipChunkBody();
            if (end) return;
            // A capital first letter means the picture cannot be decoded without the chunk. A tEXt
            // chunk passes, as 0x74 has the bit; an unknown type starting with X, 0x58, is
            // refused.
            if (!(std::uint8_t(type_[0]) & kCaseBit)) throw EInvalidGraphic(kCriticalChunk);
        }
    }

    void TakePalette() {
        if (length_ % 3 != 0) throw EInvalidGraphic(kInvalidPalette);
        ReadChunkBody();
        if (colorType_ != 3) return;
        // Also sets formatChosen_, so PrepareBitmap does not choose again.
        sourceBytesPerPixel_ = ChooseTargetFormat();
        palette_ = manager_.MakeColourPalette({chunk_.data()}, 0, int(length_ / 3), false);
    }

    void TakeGamma() {
        ReadChunkBody();
        if (chunk_.size() < 4) return;
        float gamma = float(ReadBigEndian32(chunk_.data()) / kGammaScale);
        properties_.FileGamma = gamma;
        manager_.SetGammaValues(gamma, kDisplayGamma);
        manager_.SetTargetOptions(manager_.TargetOptions() | coApplyGamma);
        properties_.Options |= TPngImageProperties::ipGammaApplied;
    }

    void TakeBackground() {
        if ((colorType_ == 2 || colorType_ == 6) && chunk_.size() >= 6) {
            const std::uint8_t* p = chunk_.data();
            picture_.backgroundColor_ = Rgb(Sample8(p, depth_), Sample8(p + 2, depth_), Sample8(p + 4, depth_));
        }
    }

    // Grey samples of any depth are taken as the grey ramp shows them.
    void TakeTransparency() {
        const std::uint8_t* p = chunk_.data();
        // The range test on the depth also keeps the divisor below from being 0, as it would be at
        // depth 0.
        if (colorType_ == 0 && chunk_.size() >= 2 && depth_ >= 1 && depth_ <= 16) {
            // At depth 2, sample 1 becomes 1 * 255 / 3 = 85. A value too large for the depth is
            // cut to the highest one, here 3.
            std::uint32_t v = depth_ == 16 ? Sample8(p, 16)
                                           : std::min<std::uint32_t>(p[1], (1u << depth_) - 1) * 255 /
                                                 ((1u << depth_) - 1);
            picture_.transparentColor_ = Rgb(v, v, v);
        } else if (colorType_ == 2 && chunk_.size() >= 6) {
            picture_.transparentColor_ = Rgb(Sample8(p, depth_), Sample8(p + 2, depth_), Sample8(p + 4, depth_));
        }
    }

    void Configure(TColorScheme source, TColorScheme target, int samples, int sourceBits, int targetBits) {
        manager_.SetSourceColorScheme(source);
        manager_.SetTargetColorScheme(target);
        manager_.SetSourceSamplesPerPixel(samples);
        manager_.SetTargetSamplesPerPixel(samples);
        manager_.SetSourceBitsPerSample(sourceBits);
        manager_.SetTargetBitsPerSample(targetBits);
    }

    // Sets up the manager and the bitmap format, and the grey palette where one is needed. Returns
    // the whole bytes of a source pixel, at least 1, which the row filters use as their reach to
    // the left. Depths the colour type does not allow fall out of the switch to the throw.
    int ChooseTargetFormat() {
        int d = depth_;
        auto oneOf = [d](std::initializer_list<int> depths) { return std::find(depths.begin(), depths.end(), d) != depths.end(); };
        formatChosen_ = true;
        switch (colorType_) {
            case 0:
                if (!oneOf({1, 2, 4, 8, 16})) break;
                // A bitmap has no 2-bit format, so 2 bits widen to 4; 16 bits narrow to 8.
                Configure(csGrey, csGrey, 1, d, d == 2 ? 4 : (d == 16 ? 8 : d));
                picture_.SetPixelFormat(manager_.PixelFormatFor(true));
                palette_ = manager_.MakeGreyPalette(false);
                return (d + 7) / 8;
            case 2:
                if (!oneOf({8, 16})) break;
                Configure(csRGB, csBGR, 3, d, 8);
                picture_.SetPixelFormat(TPixelFormat::pf24bit);
                palette_.clear();
                return d * 3 / 8;
            case 3:
                if (!oneOf({1, 2, 4, 8})) break;
                Configure(csIndexed, csIndexed, 1, d, d == 2 ? 4 : d);
                picture_.SetPixelFormat(manager_.PixelFormatFor(true));
                // Indexed pixels have at most 8 bits here. palette_ is left alone, since
                // TakePalette fills it right after this call.
                return 1;
            case 4:
                if (!oneOf({8, 16})) break;
                // Alpha has no place in the 8-bit target, but the returned size counts both
                // samples: 16 * 2 / 8 = 4.
                Configure(csGreyAlpha, csIndexed, 1, d, 8);
                picture_.SetPixelFormat(TPixelFormat::pf8bit);
                palette_ = manager_.MakeGreyPalette(false);
                return d * 2 / 8;
            case 6:
                if (!oneOf({8, 16})) break;
                Configure(csRGBA, csBGRA, 4, d, 8);
                picture_.SetPixelFormat(TPixelFormat::pf32bit);
                palette_.clear();
                return d * 4 / 8;
            default: break;
        }
        throw EInvalidGraphic(kInvalidColorFormat);
    }

    void PrepareBitmap() {
        if (!formatChosen_) sourceBytesPerPixel_ = ChooseTargetFormat();
        picture_.SetSize(int(width_), int(height_));
        if (!palette_.empty()) {
            int bits = manager_.TargetBitsPerSample() == 16 ? 8 : manager_.TargetBitsPerSample();
            // No more entries than the target depth can address: a 4-bit bitmap takes 16 of a
            // 256-entry palette.
            auto room = static_cast<platform::UINT>(std::min<std::size_t>(palette_.size(), std::size_t(1) << bits));
            platform::SetDIBColorTable(picture_.Canvas()->Handle(), 0, room, palette_.data());
        }
        // Rows the data never reaches (a load that fails half way) show the background.
        TCanvas& canvas = *picture_.Canvas();
        canvas.Lock();
        ScopeExit unlock([&canvas] { canvas.Unlock(); });
        canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
        canvas.Brush()->SetColor(picture_.backgroundColor_);
        canvas.FillRect(TRect(0, 0, int(width_), int(height_)));
        if (picture_.transparentColor_ != clNone) {
            picture_.SetTransparentColor(picture_.transparentColor_);
            picture_.SetTransparent(true);
        }
    }

    // Every row of the picture is written: decoded rows and, where the
    // compressed data ends early, rows of zeros, never an older row again.
    void ReadImageData() {
        picture_.Progress(TProgressStage::psStarting, progressRect_, kTransfering);
        PrepareBitmap();
        std::size_t rowBytes = PngRowLength(colorType_, depth_, width_);
        // One byte more than the pixels, for the filter type in front. The row above the first
        // counts as zeros, which is how both buffers start.
        std::vector<std::uint8_t> current(rowBytes + 1), previous(rowBytes + 1);
        auto stride = static_cast<std::size_t>(std::max(sourceBytesPerPixel_, 1));
        // The order is fixed: inflate, undo the filter against the already restored row above,
        // convert, then swap so that this row becomes the one above. Converting gets the full
        // width even in an interlace pass; the mask picks the columns, so in a picture 10 wide the
        // first pass takes two source pixels, for columns 0 and 8.
        auto decodeRow = [&](std::size_t bytes, int y, std::uint8_t mask) {
            InflateRow(current.data(), bytes + 1);
            UndoRowFilter(current[0], current.data() + 1, previous.data() + 1, bytes, stride);
            manager_.ConvertRow({current.data() + 1}, picture_.ScanLine(y), width_, mask);
            std::swap(current, previous);
        };
        auto rowDone = [this] {
            ++progressRect_.Top;
            ++progressRect_.Bottom;
        };
        if (interlace_ != kAdam7) {
            for (std::uint32_t y = 0; y < height_; ++y) {
                decodeRow(rowBytes, int(y), kAllPositions);
                rowDone();
            }
        } else {
            for (std::size_t pass = 0; pass < Adam7Passes.size(); ++pass) {
                const TAdam7Pass& p = Adam7Passes[pass];
                // A pass without columns has no bytes in the stream, not even filter bytes. In a
                // picture 3 wide the second pass, starting at column 4, is such a one.
                if (std::uint32_t(p.FirstColumn) >= width_) continue;
                std::size_t passBytes = PngRowLength(colorType_, depth_, p.Width(width_));
                // Each pass is filtered as a picture of its own, so its first row must not see the
                // last row of the pass before.
                std::fill(previous.begin(), previous.end(), 0);
                // Only the last pass, the odd rows, moves the rectangle on.
                const bool lastPass = pass + 1 == Adam7Passes.size();
                for (std::uint32_t y = std::uint32_t(p.FirstRow); y < height_; y += std::uint32_t(p.RowStep)) {
                    decodeRow(passBytes, int(y), kPassMasks[pass]);
                    if (lastPass) rowDone();
                }
            }
        }
        // IDAT chunks left over after the last row are read, their checksums tested, and dropped.
        // ChunkLoop then finds type_ at the first chunk of another kind.
        while (ChunkIs("IDAT")) {
            ReadChunkBody();
            NextChunkHeader();
        }
    }

    // Fills exactly size bytes, filter byte included. Input the row does not need stays pending in
    // the inflater for the next call, so a row may span chunks and a chunk may hold many rows.
    void InflateRow(std::uint8_t* row, std::size_t size) {
        z_stream& z = inflater_->Stream();
        std::size_t filled = 0;
        for (;;) {
            if (z.avail_in == 0) {
                std::uint32_t available = 0;
                while (available == 0) {
                    if (!ChunkIs("IDAT")) {
                        // When nothing was decoded for the row, the zeros include its filter byte,
                        // and filter 0 leaves a row as it is.
                        std::fill(row + filled, row + size, 0);
                        return;
                    }
                    ReadChunkBody();
                    // Taken now, since NextChunkHeader overwrites length_ with that of the
                    // following chunk.
                    available = length_;
                    NextChunkHeader();
                }
                z.next_in = chunk_.data();
                z.avail_in = available;
            }
            z.next_out = row + filled;
            z.avail_out = static_cast<uInt>(size - filled);
            int result = inflate(&z, Z_PARTIAL_FLUSH);
            filled = size - z.avail_out;
            if (result == Z_STREAM_END) {
                // The compressed stream may end only at a full row with the chunk's input used up.
                if (filled < size || z.avail_in > 0) throw EInvalidGraphic(kExtraData);
                return;
            }
            if (result != Z_OK) throw EInvalidGraphic(kCompressionError);
            if (filled == size) return;
        }
    }

    TPNGGraphic& picture_;
    TStream& stream_;
    TColorManager& manager_;
    TPngImageProperties& properties_;
    std::int64_t base_ = 0;
    // The inflater reads straight from this buffer, so it must not be refilled while avail_in is
    // above 0.
    std::vector<std::uint8_t> chunk_;
    std::uint32_t length_ = 0;
    char type_[4] = {};
    std::uint32_t crc_ = 0;
    std::uint32_t width_ = 0, height_ = 0;
    std::uint8_t depth_ = 0, colorType_ = 0, compression_ = 0, filter_ = 0, interlace_ = 0;
    int sourceBytesPerPixel_ = 1;
    bool formatChosen_ = false;
    TColorTable palette_;
    std::unique_ptr<TInflater> inflater_;
    TRect progressRect_;
};

std::optional<TPNGGraphic::TPngSize> TPNGGraphic::HeaderSize(TStream& stream) {
    // Signature, the header chunk (length, type, body, CRC); its body begins with width and height.
    constexpr std::size_t kLengthAndType = 8, kCrc = 4;
    // 8 bytes of signature, then 8 of length and type, put the width at offset 16 and the height
    // at 20; with body and checksum 33 bytes are read.
    constexpr std::size_t kBody = sizeof kSignature + kLengthAndType;
    std::uint8_t head[kBody + kHeaderBodySize + kCrc];
    const std::int64_t start = stream.Position();
    const std::int64_t read = stream.Read(head, sizeof head);
    // Put back before the checks, so a refused header keeps the position as well.
    stream.SetPosition(start);
    // A damaged header is the decoder's to refuse, with its own reason.
    if (read != std::int64_t(sizeof head) || std::memcmp(head, kSignature, sizeof kSignature) != 0 ||
        ReadBigEndian32(head + sizeof kSignature) != kHeaderBodySize ||
        !PngCrcMatches(ReadBigEndian32(head + kBody + kHeaderBodySize),
                       PngCrc(head + sizeof kSignature + 4, 4 + kHeaderBodySize)) ||
        std::memcmp(head + sizeof kSignature + 4, "IHDR", 4) != 0)
        return std::nullopt;
    return TPngSize{ReadBigEndian32(head + kBody), ReadBigEndian32(head + kBody + 4)};
}

void TPNGGraphic::LoadFromStream(TStream& stream) {
    // An exception passes Changed by, so only a finished load gets to that call.
    TLoad(*this, stream).Run();
    Changed();
}
