// Font files as the text drawing opens them: read through a descriptor as
// the face needs them, never mapped whole, and let go of with the face.

#include "platform/text/FontMatching.h"
#include "platform/text/detail/FontFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {
namespace {

// How many of this process's mappings are of `path`.
int MappingsOfFontFile(const std::string& path) {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);)
        if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0) ++count;
    return count;
}

int OpenDescriptorsOfFontTest() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

std::string FontFileTestSansPath() {
    const std::optional<FontFileMatch> match = MatchFontFile("Arial", 400, false);
    return match ? match->path : std::string();
}

TEST(FontFile, AFaceReadsItsFileWithoutMappingIt) {
    const std::string path = FontFileTestSansPath();
    ASSERT_FALSE(path.empty());
    const int descriptors = OpenDescriptorsOfFontTest();
    {
        std::shared_ptr<FontFile> file = FontFile::Open(path, 0);
        ASSERT_NE(file, nullptr);
        std::lock_guard guard(FreeTypeLock());
        FT_Face face = file->Face();
        ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 13), 0);
        const FT_UInt letter = FT_Get_Char_Index(face, 0x0416);  // Cyrillic Zhe
        ASSERT_NE(letter, 0u);
        ASSERT_EQ(FT_Load_Glyph(face, letter, FT_LOAD_RENDER), 0);
        EXPECT_GT(face->glyph->bitmap.rows, 0u);
        EXPECT_GT(file->Design().winAscent, 0);
        EXPECT_EQ(MappingsOfFontFile(path), 0);
    }
    EXPECT_EQ(OpenDescriptorsOfFontTest(), descriptors) << "the last holder's release closes the file";
}

// Files that are not fonts, or not there, give no face and keep nothing open.
TEST(FontFile, WhatIsNotAFontOpensNothingAndKeepsNothingOpen) {
    TempFolder folder;
    const std::string notAFont = folder.Write("not-a-font.ttf", "these bytes are no font");
    const std::string empty = folder.Write("empty.ttf", "");
    const int descriptors = OpenDescriptorsOfFontTest();
    for (const std::string& path : {notAFont, empty, folder.Path().string(), (folder.Path() / "missing.ttf").string()}) {
        EXPECT_EQ(FontFile::Open(path, 0), nullptr) << path;
        EXPECT_EQ(OpenDescriptorsOfFontTest(), descriptors) << path;
    }
    const std::string path = FontFileTestSansPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(FontFile::Open(path, 99), nullptr) << "a face index past the file's faces";
    EXPECT_EQ(OpenDescriptorsOfFontTest(), descriptors);
}

}  // namespace
}  // namespace platform
