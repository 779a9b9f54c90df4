// An entry's claimed size is only a claim: a package that could inflate to it
// by the numbers, but holds far less, is refused without the claimed memory
// being taken first.
#include "skin/core/package/SkinPackage.h"

#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr const char* kName = "Big.bmp";
// Large enough that the claim passes the bound deflate puts on inflation.
constexpr std::size_t kEntryBytes = 2300 * 1024;
constexpr long kMostGrowthKiB = 128 * 1024;

// Bytes that do not compress, so the package is as large as its entry.
std::string Noise(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 2463534242u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state);
    }
    return bytes;
}

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

TEST(SkinPackageClaim, AnEntryClaimingTwoGigabytesIsRefusedWithoutAllocatingThem) {
    std::string package = WriteSkinPackage({{kName, Noise(kEntryBytes)}});
    const std::size_t sizeAt = 4 + 4 + 4 + std::string(kName).size();
    const auto claim = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    for (int i = 0; i < 4; ++i) package[sizeAt + i] = static_cast<char>(claim >> (8 * i));

    TMemoryStream source;
    source.WriteBuffer(package.data(), static_cast<std::int64_t>(package.size()));
    auto reader = std::make_unique<TxSkinConvertor>();
    reader->SourceStream = &source;
    const long before = PeakResidentKiB();
    EXPECT_THROW(ReadSkinPackage(reader), Exception);
    EXPECT_FALSE(reader);
    EXPECT_LT(PeakResidentKiB() - before, kMostGrowthKiB);
}

namespace {

std::string BombMessage(const std::vector<TSkPackageEntry>& entries) {
    const std::string package = WriteSkinPackage(entries);
    TMemoryStream source;
    source.WriteBuffer(package.data(), static_cast<std::int64_t>(package.size()));
    auto reader = std::make_unique<TxSkinConvertor>();
    reader->SourceStream = &source;
    try {
        ReadSkinPackage(reader);
    } catch (const Exception& e) {
        EXPECT_FALSE(reader);
        return e.Message();
    }
    return "read";
}

}  // namespace

// Zeros that deflate a thousandfold: one entry larger than any skin picture,
// or entries that together are, are refused before they are all inflated,
// and said to be too large: nothing in them is damaged.
TEST(SkinPackageClaim, ADecompressionBombIsRefusedWithItsRussianMessage) {
    const std::string tooLarge = "Скин слишком велик: ";
    const std::string one = BombMessage({{"Huge.bmp", std::string(kMostSkinEntryBytes + 1, '\0')}});
    EXPECT_EQ(one.rfind(tooLarge, 0), 0u) << one;
    EXPECT_NE(one.find("«Huge.bmp»"), std::string::npos) << one;
    std::vector<TSkPackageEntry> many;
    for (std::size_t i = 0; i * kMostSkinEntryBytes <= kMostSkinPackageBytes; ++i)
        many.push_back({"Part" + std::to_string(i) + ".bmp", std::string(kMostSkinEntryBytes, '\0')});
    const std::string all = BombMessage(many);
    EXPECT_EQ(all.rfind(tooLarge, 0), 0u) << all;
    for (const std::string& message : {one, all}) EXPECT_EQ(message.find("повреждён"), std::string::npos) << message;
    EXPECT_EQ(BombMessage({{"Fits.bmp", std::string(kMostSkinEntryBytes, '\0')}}), "read");
}

// The largest picture a skin holds, as the BMP file a skin carries it in,
// headers and all.
TEST(SkinPackageClaim, AnIntactPackageWithTheLargestSkinPictureIsRead) {
    constexpr int kWidth = 4096, kHeight = 1024;
    TBitmap picture(kWidth, kHeight, TPixelFormat::pf32bit);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = static_cast<std::uint32_t*>(picture.ScanLine(y));
        for (int x = 0; x < kWidth; ++x) row[x] = std::uint32_t(x * 7 + y * 13) * 0x01010101u;
    }
    TMemoryStream file;
    picture.SaveToStream(file);
    ASSERT_GT(file.Size(), std::int64_t(kWidth) * kHeight * 4);
    const std::string bmp(reinterpret_cast<const char*>(file.Memory()), std::size_t(file.Size()));
    EXPECT_EQ(BombMessage({{"Options.dat", "[GLOBALINFO]"}, {"Back.bmp", bmp}}), "read");
}

// Entries of a few bytes each pass any bound on size; their number is bounded.
TEST(SkinPackageClaim, MoreEntriesThanAnySkinHasAreRefusedAsTooLarge) {
    const struct {
        std::int32_t entries;
        bool read;
    } cases[] = {{kMostSkinEntries, true}, {kMostSkinEntries + 1, false}};
    for (const auto& c : cases) {
        std::vector<TSkPackageEntry> tiny;
        for (std::int32_t i = 0; i < c.entries; ++i) tiny.push_back({std::to_string(i) + ".bmp", "x"});
        const std::string message = BombMessage(tiny);
        if (c.read) {
            EXPECT_EQ(message, "read") << c.entries;
        } else {
            EXPECT_EQ(message.rfind("Скин слишком велик: ", 0), 0u) << c.entries << ": " << message;
        }
    }
}
