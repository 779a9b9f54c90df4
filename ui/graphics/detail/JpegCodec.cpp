#include "ui/graphics/detail/JpegCodec.h"

#include "platform/system/LazyLibrary.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
// The library's header needs the standard types first.
#include <jpeglib.h>
#include <jerror.h>

namespace jpegcodec {

namespace {

// The library is opened when a JPEG picture is first read or written: no
// window made at start shows one, so it stays out of the program's start.
constexpr const char* kJpegLibraryFile = "libjpeg.so.62";
static_assert(JPEG_LIB_VERSION == 62, "the library file must offer the interface the header describes");

#define VELZAR_JPEG_CALLS(CALL)                                                                                   \
    CALL(jpeg_std_error) CALL(jpeg_CreateCompress) CALL(jpeg_destroy_compress) CALL(jpeg_mem_dest)               \
    CALL(jpeg_set_defaults) CALL(jpeg_set_quality) CALL(jpeg_start_compress) CALL(jpeg_write_scanlines)         \
    CALL(jpeg_finish_compress) CALL(jpeg_CreateDecompress) CALL(jpeg_destroy_decompress) CALL(jpeg_mem_src)     \
    CALL(jpeg_read_header) CALL(jpeg_start_decompress) CALL(jpeg_read_scanlines) CALL(jpeg_finish_decompress)

struct JpegCalls {
#define VELZAR_JPEG_MEMBER(name) decltype(&::name) name = nullptr;
    VELZAR_JPEG_CALLS(VELZAR_JPEG_MEMBER)
#undef VELZAR_JPEG_MEMBER
};

const JpegCalls* LoadJpeg() {
    static platform::LazyLibrary library(kJpegLibraryFile);
    static JpegCalls calls;
    bool complete = true;
#define VELZAR_JPEG_RESOLVE(name)                                                 \
    calls.name = reinterpret_cast<decltype(&::name)>(library.Entry(#name)); \
    complete = complete && calls.name != nullptr;
    VELZAR_JPEG_CALLS(VELZAR_JPEG_RESOLVE)
#undef VELZAR_JPEG_RESOLVE
    return complete ? &calls : nullptr;
}

// The table, the library opened on the first call; null, with the reason in
// `error`, when the library or any of its calls is missing.
const JpegCalls* Jpeg(std::string& error) {
    static const JpegCalls* const calls = LoadJpeg();
    if (!calls) error = std::string("библиотека ") + kJpegLibraryFile + " не открывается";
    return calls;
}

// The library reports a failure by calling error_exit, which must not
// return: it jumps back to the call that set `back`, the failure's code
// kept in `base`. Only the library's own C frames lie between the two, so
// nothing of ours is skipped.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf back;
};

void Fail(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->back, 1); }

// Warnings (corrupt data, a premature end of the file) fail as well: a
// picture with made-up parts is not read as if it were whole.
void Message(j_common_ptr info, int level) {
    if (level < 0) Fail(info);
}

std::string SideTooLong() { return "его ширина или высота больше " + std::to_string(JPEG_MAX_DIMENSION) + " точек"; }

// What is wrong with a file the library refused, in the user's words: its
// own text is English and names its internals.
std::string JpegReadFailure(int code) {
    switch (code) {
        case JERR_NO_SOI:
        case JERR_INPUT_EMPTY: return "это не JPEG";
        case JERR_IMAGE_TOO_BIG: return SideTooLong();
        case JERR_INPUT_EOF:
        case JWRN_JPEG_EOF: return "файл обрывается раньше конца изображения";
        default: return "файл повреждён";
    }
}

// Why a picture could not be written, the same way.
std::string JpegWriteFailure(int code) {
    switch (code) {
        case JERR_IMAGE_TOO_BIG: return SideTooLong();
        case JERR_OUT_OF_MEMORY: return "для него не хватило памяти";
        default: return "кодировщик JPEG отказал (ошибка " + std::to_string(code) + ")";
    }
}

void InitErrors(const JpegCalls& jpeg, ErrorManager& manager) {
    jpeg.jpeg_std_error(&manager.base);
    manager.base.error_exit = Fail;
    manager.base.emit_message = Message;
}

}  // namespace

bool Compress(const RgbImage& image, int quality, std::vector<std::uint8_t>& out, std::string& error) {
    const JpegCalls* const jpeg = Jpeg(error);
    if (!jpeg) return false;
    jpeg_compress_struct info{};
    ErrorManager manager;
    InitErrors(*jpeg, manager);
    info.err = &manager.base;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(manager.back)) {
        jpeg->jpeg_destroy_compress(&info);
        std::free(buffer);
        error = JpegWriteFailure(manager.base.msg_code);
        return false;
    }
    jpeg->jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof info);
    jpeg->jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg->jpeg_set_defaults(&info);
    jpeg->jpeg_set_quality(&info, quality, TRUE);
    jpeg->jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(image.pixels.data() + info.next_scanline * stride);
        jpeg->jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg->jpeg_finish_compress(&info);
    out.assign(buffer, buffer + size);
    jpeg->jpeg_destroy_compress(&info);
    std::free(buffer);
    return true;
}

bool Decompress(const std::uint8_t* data, std::size_t size, RgbRowSink& into, std::string& error) {
    const JpegCalls* const jpeg = Jpeg(error);
    if (!jpeg) return false;
    jpeg_decompress_struct info{};
    ErrorManager manager;
    InitErrors(*jpeg, manager);
    info.err = &manager.base;
    if (setjmp(manager.back)) {
        jpeg->jpeg_destroy_decompress(&info);
        error = JpegReadFailure(manager.base.msg_code);
        return false;
    }
    jpeg->jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
    jpeg->jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg->jpeg_read_header(&info, TRUE);
    if (std::uint64_t(info.image_width) * info.image_height > kMaxPixels) {
        jpeg->jpeg_destroy_decompress(&info);
        error = "в нём " + std::to_string(info.image_width) + " × " + std::to_string(info.image_height) +
                " точек, а открываются изображения не больше " + std::to_string(kMaxPixels) + " точек";
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg->jpeg_start_decompress(&info);
    // A jump back out of the library must pass no guard object, so what the
    // sink throws is caught here to free the library's memory on its way out.
    try {
        into.Start(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
        while (info.output_scanline < info.output_height) {
            const int y = static_cast<int>(info.output_scanline);
            JSAMPROW row = into.Row(y);
            jpeg->jpeg_read_scanlines(&info, &row, 1);
            into.Decoded(y);
        }
    } catch (...) {
        jpeg->jpeg_destroy_decompress(&info);
        throw;
    }
    jpeg->jpeg_finish_decompress(&info);
    jpeg->jpeg_destroy_decompress(&info);
    return true;
}

bool Decompress(const std::uint8_t* data, std::size_t size, RgbImage& out, std::string& error) {
    class IntoImage final : public RgbRowSink {
    public:
        explicit IntoImage(RgbImage& image) : image_(image) {}
        void Start(int width, int height) override {
            image_.width = width;
            image_.height = height;
            image_.pixels.assign(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height), 0);
        }
        std::uint8_t* Row(int y) override {
            return image_.pixels.data() + static_cast<std::size_t>(y) * 3 * static_cast<std::size_t>(image_.width);
        }

    private:
        RgbImage& image_;
    } sink(out);
    return Decompress(data, size, sink, error);
}

}  // namespace jpegcodec
