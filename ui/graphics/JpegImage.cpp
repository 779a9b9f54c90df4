/*
 * Loads, saves, copies and draws JPEG pictures, which are held decoded in a bitmap. Loading reads
 * the rest of the stream into memory and has the codec decode it row by row into a new bitmap
 * through TBitmapRows; saving copies the rows into an RGB buffer and compresses that with
 * quality_. The codec and the bitmap order colours differently, so both ways swap red and blue.
 * The constructor makes an empty bitmap, so image_ can be used before anything is loaded.
 */
#include "ui/graphics/JpegImage.h"

#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Stream.h"
#include "ui/graphics/Picture.h"
#include "ui/graphics/detail/JpegCodec.h"

#include "platform/gdi/Blits.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int MinQuality = 1;
constexpr int MaxQuality = 100;
// Bigger files are refused before they are read into memory.
constexpr std::int64_t MaxFileBytes = std::int64_t(256) << 20;

// Adds the closing full stop itself, so reasons are passed without one.
[[noreturn]] void JpegNotValid(const std::string& reason) {
    throw EInvalidGraphic("Изображение JPEG не прочитано: " + reason + ".");
}

// The library's rows are red, green, blue; a 24-bit bitmap's are blue, green, red.
void SwapRedBlue(std::uint8_t* row, int width) {
    for (int x = 0; x < width; ++x) std::swap(row[3 * x], row[3 * x + 2]);
}

// Initialising this constant registers both extensions at program start; its value is not read.
// StaticClass can be called this early because it builds its info on first use.
const bool RegisteredAsPictureFormat = [] {
    TPicture::RegisterFileFormat("jpg", "JPEG Image File", TJPEGImage::StaticClass());
    TPicture::RegisterFileFormat("jpeg", "JPEG Image File", TJPEGImage::StaticClass());
    return true;
}();

}  // namespace

const TClassInfo& TJPEGImage::StaticClass() {
    static const TClassInfo info = TPublished<TJPEGImage>("TJPEGImage", TGraphic::StaticClass()).Build();
    return info;
}

TJPEGImage::TJPEGImage() : image_(std::make_unique<TBitmap>()) { image_->SetPixelFormat(TPixelFormat::pf24bit); }

void TJPEGImage::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the size of a JPEG image"); }
void TJPEGImage::SetHeight(int) { throw EInvalidGraphicOperation("Cannot change the size of a JPEG image"); }

// A quality out of range is moved to the nearest limit, not refused: 0 becomes 1, 150 becomes 100.
void TJPEGImage::SetCompressionQuality(int quality) { quality_ = std::clamp(quality, MinQuality, MaxQuality); }

namespace {

// Rows decoded straight into a 24-bit bitmap made for them: the pixels are
// held once.
class TBitmapRows final : public jpegcodec::RgbRowSink {
public:
    // Has to run before Row and Decoded, which use the bitmap made here.
    void Start(int width, int height) override {
        bitmap_ = std::make_unique<TBitmap>(width, height, TPixelFormat::pf24bit);
    }
    std::uint8_t* Row(int y) override { return static_cast<std::uint8_t*>(bitmap_->ScanLine(y)); }
    // Swaps in place, so it must run once per row; a second call would undo the first.
    void Decoded(int y) override { SwapRedBlue(Row(y), bitmap_->Width()); }
    // Gives the bitmap away; the sink needs another Start before it can take rows again.
    std::unique_ptr<TBitmap> Finish() { return std::move(bitmap_); }

private:
    std::unique_ptr<TBitmap> bitmap_;
};

}  // namespace

void TJPEGImage::LoadFromStream(TStream& stream) {
    // Counted from the current position, so a JPEG may follow other data but must run to the end
    // of the stream.
    const std::int64_t size = stream.Size() - stream.Position();
    if (size <= 0 || size > MaxFileBytes)
        JpegNotValid(size <= 0 ? "файл пуст" : "файл больше " + std::to_string(MaxFileBytes >> 20) + " МБ");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    stream.ReadBuffer(bytes.data(), size);
    // Decoding goes into a bitmap of its own, and image_ is replaced only after success, so a
    // failed load leaves the old picture in place.
    TBitmapRows rows;
    std::string error;
    if (!jpegcodec::Decompress(bytes.data(), bytes.size(), rows, error)) JpegNotValid(error);
    image_ = rows.Finish();
    Changed();
}

void TJPEGImage::SaveToStream(TStream& stream) {
    if (Empty()) throw EInvalidGraphic("Пустое изображение JPEG не сохраняется.");
    jpegcodec::RgbImage rgb;
    rgb.width = Width();
    rgb.height = Height();
    // Buffer rows are packed, 15 bytes for 5 pixels, while bitmap rows may be padded, so they are
    // copied one at a time.
    const std::size_t stride = static_cast<std::size_t>(rgb.width) * 3;
    rgb.pixels.resize(stride * static_cast<std::size_t>(rgb.height));
    for (int y = 0; y < rgb.height; ++y) {
        std::uint8_t* row = rgb.pixels.data() + static_cast<std::size_t>(y) * stride;
        std::memcpy(row, image_->ScanLine(y), stride);
        // Swapped in the copy; the picture keeps its own colour order.
        SwapRedBlue(row, rgb.width);
    }
    // Compression finishes before the stream is touched, so a failure writes nothing.
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!jpegcodec::Compress(rgb, quality_, bytes, error))
        throw EInvalidGraphic("Изображение JPEG не записано: " + error + ".");
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TJPEGImage::Assign(const TPersistent* source) {
    if (auto* jpeg = dynamic_cast<const TJPEGImage*>(source)) {
        if (jpeg == this) return;
        // The decoded pixels are copied without compressing again. The quality comes along here,
        // whereas a bitmap source leaves it unchanged.
        image_->Assign(jpeg->image_.get());
        quality_ = jpeg->quality_;
    } else if (auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        // The source is const and keeps its format. The copy is brought to 24 bits because
        // SaveToStream counts on three bytes per pixel.
        TBitmap copy;
        copy.Assign(bitmap);
        copy.SetPixelFormat(TPixelFormat::pf24bit);
        image_->Assign(&copy);
    } else {
        TGraphic::Assign(source);
        // Leaves before Changed, since nothing was altered here.
        return;
    }
    Changed();
}

void TJPEGImage::AssignTo(TPersistent* destination) const {
    if (auto* bitmap = dynamic_cast<TBitmap*>(destination)) {
        bitmap->Assign(image_.get());
        return;
    }
    TGraphic::AssignTo(destination);
}

// Stretches the whole picture over the rectangle, combining it with the canvas as CopyMode says.
void TJPEGImage::Draw(TCanvas& canvas, const TRect& rect) {
    platform::StretchBlt(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), image_->Canvas()->Handle(),
                         0, 0, Width(), Height(), canvas.CopyMode);
}
