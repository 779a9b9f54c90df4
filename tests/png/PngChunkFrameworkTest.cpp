// The chunk loop: which chunks are kept, dropped or skipped, the order of
// saving, the CRC and the zlib checksum, the chunk-class registry and the chunk list.
#include "SampleImages.h"

#include "png/chunks/PngChunkRegistry.h"
#include "png/chunks/PngHeaderChunk.h"
#include "png/chunks/PngImageDataChunk.h"
#include "png/chunks/PngTextChunks.h"
#include "png/codec/PngAdler32.h"
#include "png/codec/PngCrc.h"
#include "png/codec/PngExceptions.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// Checks how a picture's chunks are read, stored and saved, along with the checksums and the class
// lookup behind that. Files assembled in memory are loaded into a picture, whose chunk list is
// then inspected or edited directly, and the type sequence of the saved file shows what was kept
// and in which order. The list owns its chunks, so the tests that cut or replace items also depend
// on which pointers are still alive. The checksum tests stand apart and compare results with known
// values or with zlib.
std::vector<std::string> PngChunkFrameworkTypesOf(const std::string& file) {
    std::vector<std::string> types;
    for (const auto& c : Chunks(file)) types.push_back(c.Type);
    return types;
}

TEST(PngCrc, MatchesTheFormatsCrc) {
    // The usual check value of CRC-32 for these nine digits.
    EXPECT_EQ(PngCrc("123456789", 9), 0xCBF43926u);
    // The running form leaves out the final inversion so that calls can be chained; the caller
    // inverts once at the end. The expected value is the CRC that closes an empty IEND chunk.
    std::uint32_t running = UpdatePngCrc(PngCrcStart, "IE", 2);
    EXPECT_EQ(~UpdatePngCrc(running, "ND", 2), 0xAE426082u);
}

// Lengths around the vector runs, the blocks of runs summed by place and
// the reduction step, all ones (the sums' largest) and noise, whole and in
// two parts.
TEST(PngAdler32, MatchesZlibsOverEveryLengthAndSplit) {
    // 5552 is the longest run of bytes whose Adler sums fit in 32 bits before they must be
    // reduced, so lengths next to it catch an overflow or a missed reduction.
    constexpr std::size_t kReductionStep = 5552;
    constexpr std::size_t kRunBlock = 2048;
    std::vector<std::size_t> lengths;
    // Every short length is tried, so each possible remainder after a vector run occurs.
    for (std::size_t n = 0; n <= 80; ++n) lengths.push_back(n);
    for (std::size_t n : {kRunBlock - 17, kRunBlock - 16, kRunBlock - 1, kRunBlock, kRunBlock + 1, kRunBlock + 16,
                          kRunBlock + 31, kReductionStep - 1, kReductionStep, kReductionStep + 1,
                          3 * kReductionStep + 17, std::size_t(200000)})
        lengths.push_back(n);
    // A fixed seed makes a failure repeatable. The state runs on from one length to the next, and
    // the top byte is used because the low bits of such a generator repeat quickly.
    std::uint32_t grain = 99;
    for (std::size_t n : lengths)
        for (bool noise : {false, true}) {
            std::vector<std::uint8_t> bytes(n, 0xFF);
            if (noise)
                for (auto& b : bytes) b = std::uint8_t((grain = grain * 1664525u + 1013904223u) >> 24);
            const auto expected = std::uint32_t(adler32(1, bytes.data(), uInt(n)));
            SCOPED_TRACE(std::to_string(n) + (noise ? " noisy" : " full") + " bytes");
            EXPECT_EQ(UpdateAdler32(Adler32Start, bytes.data(), n), expected);
            // The split falls just past the middle, so 80 bytes become 41 and 39 and the second
            // call starts at an uneven offset. Up to two bytes the first part takes everything and
            // the second is empty.
            const std::size_t half = n / 2 + 1 < n ? n / 2 + 1 : n;
            EXPECT_EQ(UpdateAdler32(UpdateAdler32(Adler32Start, bytes.data(), half), bytes.data() + half, n - half),
                      expected);
        }
}

TEST(ChunkLoop, UnknownAncillaryChunksAreKeptAndWrittenBack) {
    std::string file = File({Ihdr(1, 1, 8, 2), Chunk("abCd", "private bytes"), Chunk("idat", "not image data"),
                             Chunk("IDAT", Deflate(Bytes({0, 1, 2, 3}))), Iend()});
    auto picture = Load(file);
    const TChunk& unknown = *picture->ChunkList.Item(1);
    // The exact dynamic type is compared, since a cast to TChunk would also succeed for a derived
    // class.
    EXPECT_EQ(typeid(unknown), typeid(TChunk));
    // Starts as false so that the check cannot pass unless Chunks reports on the CRCs.
    bool crcsGood = false;
    auto chunks = Chunks(Save(*picture), &crcsGood);
    EXPECT_TRUE(crcsGood);
    ASSERT_EQ(PngChunkFrameworkTypesOf(Save(*picture)), (std::vector<std::string>{"IHDR", "abCd", "idat", "IDAT", "IEND"}));
    EXPECT_EQ(chunks[1].Data, "private bytes");
    EXPECT_EQ(chunks[2].Data, "not image data");
}

TEST(ChunkLoop, ChromaticityIsDroppedAndLaterImageDataSkipped) {
    std::string file = File({Ihdr(1, 1, 8, 2), Chunk("cHRM", std::string(32, 'c')),
                             Chunk("IDAT", Deflate(Bytes({0, 1, 2, 3}))), Chunk("tEXt", "k\x01t"),
                             Chunk("IDAT", Deflate(Bytes({0, 9, 9, 9}))), Iend()});
    auto picture = Load(file);
    // The second run of image data would have given (9, 9, 9); the text chunk between them ended
    // the run that counts.
    EXPECT_EQ(picture->ReadPixelColor(0, 0), RgbColor(1, 2, 3));
    EXPECT_EQ(PngChunkFrameworkTypesOf(Save(*picture)), (std::vector<std::string>{"IHDR", "IDAT", "tEXt", "IEND"}));
}

TEST(ChunkLoop, BytesAfterTheEndChunkAreNotRead) {
    std::string file = File({Ihdr(1, 1, 8, 2), Chunk("IDAT", Deflate(Bytes({0, 1, 2, 3}))), Iend()});
    // The stream is read directly so that its position can be seen afterwards: it must stop right
    // behind the end chunk, leaving whatever follows to the caller.
    TStringStream stream(file + "trailing garbage");
    TPngPicture picture;
    picture.LoadFromStream(stream);
    EXPECT_EQ(stream.Position(), std::int64_t(file.size()));
}

TEST(ChunkLoop, SavingWritesTheListInOrder) {
    TPngPicture empty;
    // With no chunks in the list, the signature is all that is written.
    EXPECT_EQ(Save(empty), Signature());

    auto picture = Load(File({Ihdr(1, 1, 8, 2), Chunk("IDAT", Deflate(Bytes({0, 1, 2, 3}))), Iend()}));
    // The chunk lands behind IEND and is saved there: saving neither sorts the list nor stops at
    // the end chunk.
    picture->ChunkList.Add(CreateChunkByType(picture.get(), MakeChunkType("teSt")));
    EXPECT_EQ(PngChunkFrameworkTypesOf(Save(*picture)), (std::vector<std::string>{"IHDR", "IDAT", "IEND", "teSt"}));
}

TEST(ChunkRegistry, TypesAreMatchedExactly) {
    TPngPicture picture;
    EXPECT_NE(dynamic_cast<TChunkIDAT*>(CreateChunkByType(&picture, MakeChunkType("IDAT")).get()), nullptr);
    EXPECT_NE(dynamic_cast<TChunkzTXt*>(CreateChunkByType(&picture, MakeChunkType("zTXt")).get()), nullptr);
    // Letter case is part of a chunk type. An unregistered type falls back to the plain TChunk,
    // which keeps the type it was asked for.
    auto lower = CreateChunkByType(&picture, MakeChunkType("idat"));
    const TChunk& lowerChunk = *lower;
    EXPECT_EQ(typeid(lowerChunk), typeid(TChunk));
    EXPECT_TRUE(IsChunkType(lower->Type(), "idat"));
}

// A chunk class registered later is found for its type.
class TChunkviEw : public TChunk {
    VELZAR_CHUNK_CLASS(TChunkviEw, "viEw")
    explicit TChunkviEw(TPngPicture* owner) : TChunk(owner, ChunkTypeName()) {}
};

TEST(ChunkRegistry, RegisteredClassesAreCreatedByType) {
    // Nothing here takes the registration back, so the test uses a type that the other tests in
    // this group do not.
    RegisterChunkClass(ChunkClassOf<TChunkviEw>());
    TPngPicture picture;
    auto chunk = CreateChunkByType(&picture, MakeChunkType("viEw"));
    EXPECT_NE(dynamic_cast<TChunkviEw*>(chunk.get()), nullptr);
    EXPECT_EQ(chunk->Owner(), &picture);
}

TEST(ChunkList, ItemsRemovalAndSearchByClass) {
    TPngPicture picture;
    TPNGList list;
    list.Add(std::make_unique<TChunkIHDR>(&picture));
    list.Add(std::make_unique<TChunkzTXt>(&picture));
    list.Add(std::make_unique<TChunktEXt>(&picture));
    // An index past the end gives null and does not raise an error.
    EXPECT_EQ(list.Item(3), nullptr);
    // zTXt derives from tEXt, so it is the first text chunk.
    EXPECT_EQ(list.FindChunkOfClass<TChunktEXt>(), list.Item(1));
    EXPECT_EQ(list.FindChunkOfClass<TChunkIDAT>(), nullptr);

    TChunk* text = list.Item(2);
    // Ownership passes to the caller, so the chunk lives on in removed and its address can be used
    // for the second removal, which finds nothing and returns null.
    auto removed = list.RemoveItem(text);
    EXPECT_EQ(removed.get(), text);
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.RemoveItem(text), nullptr);
    // Setting a place past the end does not grow the list; only Add and SetCount do.
    list.SetItem(5, std::make_unique<TChunkIEND>(&picture));
    EXPECT_EQ(list.Count(), 2u);
}

// Cutting the count frees the chunks cut off; places it adds stay empty
// until given a chunk, and saving passes over those still empty.
TEST(ChunkList, ItsCountIsSet) {
    auto picture = Load(File({Ihdr(1, 1, 8, 2), Chunk("IDAT", Deflate(Bytes({0, 1, 2, 3}))), Iend()}));
    TPNGList& list = picture->ChunkList;
    // Cuts off the end chunk, the third of three.
    list.SetCount(2);
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.Item(2), nullptr);
    // Places 2, 3 and 4 are now empty. Filling only place 3 leaves a gap on either side of it for
    // saving to pass over.
    list.SetCount(5);
    EXPECT_EQ(list.Count(), 5u);
    EXPECT_EQ(list.Item(3), nullptr);
    list.SetItem(3, std::make_unique<TChunkIEND>(picture.get()));
    EXPECT_EQ(PngChunkFrameworkTypesOf(Save(*picture)), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    TPngPicture copy;
    copy.Assign(picture.get());
    // Copying keeps the empty places, so indices mean the same in both pictures.
    EXPECT_EQ(copy.ChunkList.Count(), 5u);
    EXPECT_EQ(PngChunkFrameworkTypesOf(Save(copy)), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    list.SetCount(0);
    EXPECT_TRUE(picture->Empty());
}

// A chunk asks its picture for the header: none raises the picture's own
// error, a first chunk of another class the library's cast error.
TEST(ChunkList, TheOwnersHeaderIsItsFirstChunkAsAHeader) {
    auto picture = Load(File({Ihdr(1, 1, 8, 2), Chunk("IDAT", Deflate(Bytes({0, 1, 2, 3}))), Iend()}));
    // The reference stays good while place 0 is replaced, because the list still owns this chunk
    // at place 2.
    TChunk& end = *picture->ChunkList.Item(2);
    EXPECT_EQ(&end.OwnerHeader(), picture->ChunkList.Item(0));
    picture->ChunkList.SetItem(0, std::make_unique<TChunktEXt>(picture.get()));
    EXPECT_THROW(end.OwnerHeader(), EInvalidCast);
    picture->ChunkList.SetCount(0);
    // Clearing the list has freed the chunk used above, so a new one is made outside the list,
    // with the same owner.
    TChunkIEND alone(picture.get());
    EXPECT_THROW(alone.OwnerHeader(), EPNGHeaderNotPresent);
}

}  // namespace

// A file names its header once: a second one is refused before it makes a
// picture of the size it names, wherever it stands.
TEST(ChunkLoop, ASecondHeaderIsRefused) {
    const std::string data = Chunk("IDAT", Deflate(Bytes({0, 1, 2, 3})));
    struct Row {
        std::string file;
        bool refused;
    } rows[] = {{File({Ihdr(1, 1, 8, 2), data, Iend()}), false},
                {File({Ihdr(1, 1, 8, 2), Ihdr(60000, 60000, 8, 6), data, Iend()}), true},
                {File({Ihdr(1, 1, 8, 2), data, Ihdr(2, 2, 8, 2), Iend()}), true}};
    for (const Row& row : rows) {
        TStringStream stream(row.file);
        TPngPicture picture;
        if (row.refused) {
            EXPECT_THROW(picture.LoadFromStream(stream), EPngInvalidIHDR);
        } else {
            picture.LoadFromStream(stream);
            EXPECT_EQ(picture.ReadPixelColor(0, 0), RgbColor(1, 2, 3));
        }
    }
}
