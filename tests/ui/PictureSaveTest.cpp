// Saving a picture writes a new file beside the chosen one and renames it
// over: a full disk leaves the old picture whole and says why in Russian, and
// a name that is a pipe or a device is refused at once instead of filling it.
#include "tests/support/SmallVolume.h"
#include "tests/support/TempFolder.h"
#include "ui/core/Exceptions.h"
#include "ui/core/HandleStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/JpegImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kOldPicture = "the picture saved before";
constexpr int kPictureSaveSide = 300;

// Noise does not compress: every format needs far more room than is left.
std::unique_ptr<TBitmap> NoisyBitmap() {
    // The pixels alone take 300 * 300 * 4 = 360000 bytes. The 32-bit format also lets each row be
    // filled as an array of uint32_t below.
    auto bitmap = std::make_unique<TBitmap>(kPictureSaveSide, kPictureSaveSide, TPixelFormat::pf32bit);
    std::uint32_t state = 12345;
    for (int y = 0; y < kPictureSaveSide; ++y) {
        auto* row = static_cast<std::uint32_t*>(bitmap->ScanLine(y));
        for (int x = 0; x < kPictureSaveSide; ++x) {
            // Unsigned arithmetic wraps modulo 2^32, and the fixed seed gives the same picture on
            // each run. The shift drops the low bits, which repeat soonest in a generator of this
            // kind.
            state = state * 1664525u + 1013904223u;
            row[x] = state >> 8;
        }
    }
    return bitmap;
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Directory iteration skips "." and "..", so a folder holding just the picture counts 1 and a
// temporary file left behind makes it 2.
std::size_t PictureSaveEntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

struct PictureFormat {
    const char* name;
    std::function<void(TBitmap&, const std::string&)> save;
};

// The name also serves as the file's extension and as the trace label in the full-disk test, which
// runs once for each row.
const PictureFormat kFormats[] = {
    {"bmp", [](TBitmap& bitmap, const std::string& file) { bitmap.SaveToFile(file); }},
    {"jpeg",
     [](TBitmap& bitmap, const std::string& file) {
         TJPEGImage jpeg;
         jpeg.Assign(&bitmap);
         jpeg.SaveToFile(file);
     }},
};

}  // namespace

TEST(PictureSave, AFullDiskLeavesTheOldPictureWholeAndSaysWhyInRussian) {
    std::unique_ptr<TBitmap> bitmap = NoisyBitmap();
    for (const PictureFormat& format : kFormats) {
        SCOPED_TRACE(format.name);
        // A new volume for each format keeps the entry count below at 1, with no picture from the
        // previous round.
        SmallVolume volume;
        const std::filesystem::path file = volume.Path() / (std::string("chart.") + format.name);
        // The unnamed stream is destroyed at the end of this statement, so the old picture is
        // flushed and closed before the volume fills up.
        std::ofstream(file, std::ios::binary) << kOldPicture;
        std::string message;
        volume.WhileFull([&] {
            try {
                format.save(*bitmap, file.string());
            } catch (const EFCreateError& error) {
                message = error.Message();
            }
        });
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // If nothing was thrown, the message is still empty and the check fails.
        EXPECT_EQ(message.rfind("Не удалось записать файл \"" + file.string() + "\": ", 0), 0u) << message;
        // The disk-full wording is expected only when the volume is really mounted; otherwise the
        // prefix above is all that is checked.
        if (volume.Mounted()) {
            EXPECT_NE(message.find("Недостаточно места на диске"), std::string::npos) << message;
        }
        EXPECT_EQ(Contents(file), kOldPicture);
        EXPECT_EQ(PictureSaveEntriesIn(volume.Path()), 1u);
    }
}

TEST(PictureSave, ReplacesThePictureAndKeepsItsPermissions) {
    TempFolder folder;
    const std::string file = folder.Write("chart.bmp", kOldPicture);
    // 0640 is neither the usual 0644 of a new file nor the 0600 of a private temporary one, so a
    // mode that was not carried over shows up.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    std::unique_ptr<TBitmap> bitmap = NoisyBitmap();
    bitmap->SaveToFile(file);
    TBitmap read;
    read.LoadFromFile(file);
    EXPECT_EQ(read.Width(), kPictureSaveSide);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(PictureSaveEntriesIn(folder.Path()), 1u);
}

// A picture small enough to fit a pipe's buffer used to be "saved" into it,
// and a reader waiting on the pipe then hung the program.
TEST(PictureSave, APipeIsRefusedAndGetsNothing) {
    TempFolder folder;
    const std::filesystem::path pipe = folder.Path() / "chart.bmp";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // With O_NONBLOCK the read end opens at once, without waiting for a writer. Holding it open
    // also means a save that did open the pipe would not block, and the test would fail instead of
    // hanging.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ScopeExit closeReader([reader] { ::close(reader); });
    TBitmap small(4, 4, TPixelFormat::pf24bit);
    try {
        small.SaveToFile(pipe.string());
        ADD_FAILURE() << "saved into a pipe";
    } catch (const EFCreateError& error) {
        EXPECT_NE(error.Message().find(kNotARegularFile), std::string::npos) << error.Message();
    }
    char byte;
    // A read gives 0 when no writer has the pipe open and -1 when one has but sent nothing; 1
    // would mean that picture data got in.
    EXPECT_LT(::read(reader, &byte, 1), 1);
    EXPECT_EQ(PictureSaveEntriesIn(folder.Path()), 1u);
}

TEST(PictureSave, AFileStreamRefusesAPipeForReadingAndWriting) {
    TempFolder folder;
    const std::filesystem::path pipe = folder.Path() / "picture.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Nothing holds the other end here, so a plain blocking open for reading or for writing alone
    // would wait forever; the refusal has to come without such a wait.
    EXPECT_THROW(TFileStream(pipe.string(), fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(pipe.string(), fmCreate), EFCreateError);
    EXPECT_THROW(TFileStream(pipe.string(), fmOpenReadWrite), EFOpenError);
}
