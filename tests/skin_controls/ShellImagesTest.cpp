/*
 * Checks the image lists that shell views draw from, one list for each icon size asked for here.
 * At a size without theme icons the built-in folder and page must fill their indexes, which is
 * judged by the colour of one drawn pixel. At the small size the items must hold the theme's PNG
 * files byte for byte.
 */
#include "skin/controls/shell/ShellImages.h"
#include "tests/support/FileBytes.h"
#include "platform/shell/ShellIcons.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>


namespace {

// The own art's colours (0xAARRGGBB) at the middle of its picture.
constexpr std::uint32_t kShellImagesFolderFill = 0xFFE8B84A;
constexpr std::uint32_t kShellImagesPageFill = 0xFFFFFFFF;
// No theme draws icons this size: the own art stands in.
constexpr int kShellImagesOddSize = 13;

// Draws the image and reads the pixel at its middle: size 13 gives row 6, column 6. A result of 0
// means no bitmap came back; it equals neither fill colour, since both have full alpha.
std::uint32_t ShellImagesTestMiddle(TSkAlphaImageList& list, int index, int size) {
    auto bitmap = list.CreateItemBitmap(index, size, size, false);
    if (!bitmap) return 0;
    return static_cast<const std::uint32_t*>(bitmap->ScanLine(size / 2))[size / 2];
}

}  // namespace

TEST(ShellImages, IndexesTheThemeLacksGetTheOwnFolderAndPage) {
    TSkAlphaImageList& list = TxShellImages::List(kShellImagesOddSize);
    EXPECT_EQ(TxShellImages::Ensure(list, kShellImagesOddSize, platform::shell::kFolderIconIndex),
              platform::shell::kFolderIconIndex);
    // Stops the test when the list is too short, because the next line takes the item at this
    // index.
    ASSERT_GT(list.Items()->Count(), platform::shell::kFolderIconIndex);
    EXPECT_EQ(list.Items()->Item(platform::shell::kFolderIconIndex)->ImageFormat, TSkImageFormat::ifBMP32);
    EXPECT_EQ(ShellImagesTestMiddle(list, platform::shell::kFolderIconIndex, kShellImagesOddSize), kShellImagesFolderFill);
    EXPECT_EQ(ShellImagesTestMiddle(list, platform::shell::kFileIconIndex, kShellImagesOddSize), kShellImagesPageFill);
    // Asking again for the same size must give the same list object, not a second one.
    EXPECT_EQ(&TxShellImages::List(kShellImagesOddSize), &list);
}

TEST(ShellImages, ThemeIconsAreTheThemesPngFiles) {
    const std::string file = platform::shell::SystemIconFile(platform::shell::kFolderIconIndex, platform::shell::kSmallIconSize);
    if (file.empty()) GTEST_SKIP() << "no icon theme installed";
    TSkAlphaImageList& list = TxShellImages::List(platform::shell::kSmallIconSize);
    // Ensure is asked for the open folder, while the item checked below is the closed folder's.
    TxShellImages::Ensure(list, platform::shell::kSmallIconSize, platform::shell::kOpenFolderIconIndex);
    TSkImgListItem* item = list.Items()->Item(platform::shell::kFolderIconIndex);
    EXPECT_EQ(item->ImageFormat, TSkImageFormat::ifPNG);
    EXPECT_EQ(std::string(item->ImgData().Bytes()), ReadFileBytes(file));
    EXPECT_EQ(list.Count(), list.Items()->Count());
}
