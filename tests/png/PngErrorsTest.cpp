// Damaged files end in the codec's error with its exact text, never in a
// crash or a loop.
#include "SampleImages.h"

#include "png/codec/PngExceptions.h"

#include <functional>
#include <gtest/gtest.h>

using namespace fixture;

namespace {

// Defined ahead of DamagedFiles because the table copies this text and ZlibPrefix while it is
// initialized, and objects in one source file are initialized in order of definition.
const std::string CrcText =
    "Изображение PNG повреждено: контрольная сумма одного из его блоков не сходится.";
const std::string ZlibPrefix = "Сжатые данные изображения PNG не обработаны.\r\n Причина: ";

std::string GoodData() { return Chunk("IDAT", Deflate(Bytes({0, 1, 2, 3}))); }  // one 1 × 1 RGB row

// Flipping one bit guarantees a changed byte, whatever it was. The file is taken by value, so the
// caller's string stays whole; the position must lie inside it.
std::string WithCorruptByte(std::string file, std::size_t at) {
    file[at] = char(file[at] ^ 0x40);
    return file;
}

// A zlib stream that asks for a preset dictionary.
std::string DictionaryStream() {
    // Zeroed allocator fields make zlib use its own memory functions.
    z_stream z{};
    deflateInit(&z, 6);
    const char dict[] = "dictionary";
    // The dictionary has to be set after deflateInit and before the first deflate call. The
    // stream's header then announces it, and inflate stops with Z_NEED_DICT, the 2 in the expected
    // text.
    deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dict), sizeof dict);
    std::string raw = Bytes({0, 1, 2, 3});
    std::string out(64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(raw.data());
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    // One call finishes the stream, since 64 bytes are ample for four bytes of input; the unused
    // room is then cut off.
    deflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

// Make is a function so that each file is built when its test runs. Name also becomes the test's
// name, so two names must still differ once their punctuation turns into underscores.
struct DamagedFile {
    const char* Name;
    std::function<std::string()> Make;
    std::string Message;
};

// Several rows depend on which check comes first. The corrupted header byte sits at 8 + 8 + 3,
// past the signature, length and type: it is the low byte of the width, and 1 becomes 65, a valid
// width that only the checksum betrays. The largest single sides expect "no image data", which
// proves that the size tests let them through. At 65535 × 65535 even one bit per pixel needs 8192
// bytes a row, about 512 MB, twice the limit. A palette of 257 entries is 771 bytes.
const DamagedFile DamagedFiles[] = {
    {"bad signature", [] { return "\x89PNG\r\n\x1A\x0B" + Ihdr(1, 1, 8, 2) + GoodData() + Iend(); },
     "Файл не прочитан как изображение PNG: его заголовок неверен. "
    "Файл, возможно, повреждён; попробуйте получить его снова."},
    {"shorter than the signature", [] { return std::string("\x89PNG"); },
     "Файл не прочитан как изображение PNG: его заголовок неверен. "
    "Файл, возможно, повреждён; попробуйте получить его снова."},
    {"ends after the header", [] { return File({Ihdr(1, 1, 8, 2)}); },
     "Изображение PNG повреждено: файл обрывается раньше времени."},
    {"ends inside a length field", [] { return File({Ihdr(1, 1, 8, 2)}) + Bytes({0, 0}); },
     "Изображение PNG повреждено: файл обрывается раньше времени."},
    {"palette first", [] { return File({Chunk("PLTE", Bytes({1, 2, 3})), Ihdr(1, 1, 8, 3), GoodData(), Iend()}); },
     "Изображение PNG не поддерживается или повреждено.\r\n(Его первый блок не IHDR.)"},
    {"unknown critical chunk", [] { return File({Ihdr(1, 1, 8, 2), Chunk("ABCD", "x"), GoodData(), Iend()}); },
     "Изображение PNG не прочитано: в нём есть неизвестный обязательный блок."},
    {"header CRC", [] { return WithCorruptByte(File({Ihdr(1, 1, 8, 2), GoodData(), Iend()}), 8 + 8 + 3); }, CrcText},
    {"chunk data cut short", [] { return File({Ihdr(1, 1, 8, 2)}) + Be32(100) + "tEXtabc"; }, CrcText},
    {"no image data", [] { return File({Ihdr(1, 1, 8, 2), Iend()}); },
     "В изображении PNG нет данных изображения."},
    {"largest width passes the size test", [] { return File({Ihdr(65535, 16, 8, 6), Iend()}); },
     "В изображении PNG нет данных изображения."},
    {"largest height passes the size test", [] { return File({Ihdr(16, 65535, 16, 6), Iend()}); },
     "В изображении PNG нет данных изображения."},
    {"largest width and height pass the size test but not the memory limit",
     [] { return File({Ihdr(65535, 65535, 1, 0), Iend()}); },
     "Изображение PNG не поддерживается: в нём 65535 × 65535 точек, а открываются изображения не больше 256 МБ "
     "в памяти."},
    {"header of 12 bytes", [] { return File({Chunk("IHDR", Be32(1) + Be32(1) + Bytes({8, 2, 0, 0})), GoodData(), Iend()}); },
     "Изображение PNG не прочитано: его главный блок (IHDR) повреждён."},
    // Found by fuzzing: a later header of 46 341 × 65 283 pixels made the loader allocate 9 GB.
    {"second header", [] { return File({Ihdr(5, 4, 8, 6), Chunk("tEXt", "note"), Ihdr(46341, 65283, 8, 6), Iend()}); },
     "Изображение PNG не прочитано: его главный блок (IHDR) повреждён."},
    {"width 0", [] { return File({Ihdr(0, 1, 8, 2), GoodData(), Iend()}); },
     "Изображение PNG не прочитано: его главный блок (IHDR) повреждён."},
    {"RGB of 4 bits", [] { return File({Ihdr(1, 1, 4, 2), GoodData(), Iend()}); },
     "Изображение PNG не прочитано: его главный блок (IHDR) повреждён."},
    {"colour type 5", [] { return File({Ihdr(1, 1, 8, 5), GoodData(), Iend()}); },
     "Изображение PNG не прочитано: его главный блок (IHDR) повреждён."},
    {"width 65536", [] { return File({Ihdr(65536, 1, 8, 2), GoodData(), Iend()}); },
     "Изображение PNG не поддерживается: его ширина или высота больше 65535 точек."},
    {"height 0xFFFFFFFF", [] { return File({Ihdr(1, 0xFFFFFFFF, 8, 2), GoodData(), Iend()}); },
     "Изображение PNG не поддерживается: его ширина или высота больше 65535 точек."},
    {"compression method 1", [] { return File({Ihdr(1, 1, 8, 2, 0, 1), GoodData(), Iend()}); },
     "Изображение PNG не прочитано: оно сжато неизвестным способом."},
    {"interlace method 2", [] { return File({Ihdr(1, 1, 8, 2, 2), GoodData(), Iend()}); },
     "Изображение PNG не прочитано: его строки чередуются неизвестным способом."},
    {"palette of 5 bytes", [] { return File({Ihdr(1, 1, 8, 3), Chunk("PLTE", "12345"), GoodData(), Iend()}); },
     "Изображение PNG повреждено: его палитра неверна."},
    {"palette of 257 entries", [] { return File({Ihdr(1, 1, 8, 3), Chunk("PLTE", std::string(771, 'p')), GoodData(), Iend()}); },
     "Изображение PNG повреждено: его палитра неверна."},
    {"transparency of 257 bytes", [] { return File({Ihdr(1, 1, 8, 3), Chunk("tRNS", std::string(257, 'a')), GoodData(), Iend()}); },
     "Изображение PNG повреждено: его палитра неверна."},
    {"text inside the image data",
     [] {
         // Four bytes hold the two-byte zlib header and only the start of the compressed rows, so
         // the decoder still needs data when it meets the text chunk.
         std::string z = Deflate(Bytes({0, 1, 2, 3, 0, 4, 5, 6}));
         return File({Ihdr(1, 2, 8, 2), Chunk("IDAT", z.substr(0, 4)), Chunk("tEXt", "note"), Chunk("IDAT", z.substr(4)), Iend()});
     },
     "Изображение PNG повреждено: в нём недостаёт частей изображения."},
    {"damaged zlib data", [] { return File({Ihdr(1, 1, 8, 2), Chunk("IDAT", Bytes({0x78, 0x9C, 0xFF, 0xFF, 0xFF})), Iend()}); },
     ZlibPrefix + "данные повреждены (-3)"},
    {"zlib stream wants a dictionary", [] { return File({Ihdr(1, 1, 8, 2), Chunk("IDAT", DictionaryStream()), Iend()}); },
     ZlibPrefix + "нужен словарь (2)"},
    {"zlib stream ends before the last row",
     [] { return File({Ihdr(1, 2, 8, 2), Chunk("IDAT", Deflate(Bytes({0, 1, 2, 3})) + "more"), Iend()}); },
     ZlibPrefix + "поток кончился раньше (1)"},
    {"second of three data chunks corrupted",
     [] {
         // The stream is cut in three, the last part taking the remainder of the division. Byte 20
         // of the middle chunk lies past its length and type, twelve bytes into the data, and its
         // checksum is left as it was, so the error must be the checksum's.
         std::string z = Deflate(TSampleImage{40, 40, 2, 8}.ImageData(false), 0);
         std::size_t third = z.size() / 3;
         std::string second = Chunk("IDAT", z.substr(third, third));
         second[20] = char(second[20] ^ 1);
         return File({Ihdr(40, 40, 8, 2), Chunk("IDAT", z.substr(0, third)), second, Chunk("IDAT", z.substr(2 * third)), Iend()});
     },
     CrcText},
    {"file cut inside the image data",
     [] {
         // Half of the file ends within the pixel data, so the chunk is shorter than its length
         // field claims. That is reported as a checksum error, not as an early end.
         std::string file = TSampleImage{40, 40, 6, 8}.File(false);
         return file.substr(0, file.size() / 2);
     },
     CrcText},
    {"file cut inside a data chunk's CRC",
     [] {
         // Dropping two bytes leaves half of the four-byte checksum after complete chunk data, and
         // this too counts as a mismatch.
         std::string z = Deflate(TSampleImage{4, 4, 2, 8}.ImageData(false));
         std::string file = File({Ihdr(4, 4, 8, 2), Chunk("IDAT", z.substr(0, 10))});
         return file.substr(0, file.size() - 2);
     },
     CrcText},
    {"data continues into a chunk cut short",
     [] {
         // Here the first data chunk is whole, and the file stops after a length and two of the
         // four type letters. A cut inside a chunk's head gives the early-end text, unlike the
         // cuts in data or checksum above.
         std::string z = Deflate(TSampleImage{4, 4, 2, 8}.ImageData(false));
         return File({Ihdr(4, 4, 8, 2), Chunk("IDAT", z.substr(0, 10))}) + Be32(5) + "ID";
     },
     "Изображение PNG повреждено: файл обрывается раньше времени."},
};

class LoadDamagedFile : public testing::TestWithParam<DamagedFile> {};

// The message is compared whole, so any change of wording in the codec shows up here. An exception
// of an unrelated type passes the handler and gtest reports it as a failure.
TEST_P(LoadDamagedFile, RaisesTheCodecErrorWithItsText) {
    const DamagedFile& damaged = GetParam();
    try {
        Load(damaged.Make());
        ADD_FAILURE() << "loaded without an error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), damaged.Message);
    }
}

// gtest wants unique names of letters, digits and underscores, so "width 0" becomes width_0.
INSTANTIATE_TEST_SUITE_P(Files, LoadDamagedFile, testing::ValuesIn(DamagedFiles), [](const auto& info) {
    std::string name;
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold.
    for (char c : std::string(info.param.Name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// The parameterized tests run under the suite name Files/LoadDamagedFile, so these plain tests can
// use the same name without a clash of fixtures.
TEST(LoadDamagedFile, ErrorsHaveTheirOwnClasses) {
    EXPECT_THROW(Load(File({Ihdr(1, 1, 8, 2), Iend()})), EPNGNoImageData);
    EXPECT_THROW(Load(File({Ihdr(1, 1, 8, 2)})), EPngUnexpectedEnd);
    EXPECT_THROW(Load(File({Chunk("PLTE", "abc")})), EPNGIHDRNotFirst);
    // Read as a zlib header, "xx" is 0x7878, which is not a multiple of 31 as the format demands,
    // so decompression fails at once.
    EXPECT_THROW(Load(File({Ihdr(1, 1, 8, 2), Chunk("IDAT", "xx"), Iend()})), EPNGZLIBError);
}

// One picture object goes through both failures, so the second load also shows that a failed load
// does not prevent another.
TEST(LoadDamagedFile, KeepsTheChunksReadBeforeTheFailure) {
    TPngPicture picture;
    TStringStream palette(File({Chunk("PLTE", "abc"), Ihdr(1, 1, 8, 2)}));
    EXPECT_THROW(picture.LoadFromStream(palette), EPNGIHDRNotFirst);
    EXPECT_TRUE(picture.Empty());

    TStringStream badPalette(File({Ihdr(1, 1, 8, 3), Chunk("tEXt", "note"), Chunk("PLTE", "12345")}));
    EXPECT_THROW(picture.LoadFromStream(badPalette), EPNGInvalidPalette);
    // The three are IHDR, tEXt and the refused PLTE itself: a chunk is already in the list when
    // its contents are rejected. The width from the header stays readable too.
    EXPECT_EQ(picture.ChunkList.Count(), 3u);
    EXPECT_EQ(picture.Width(), 1);
}

}  // namespace
