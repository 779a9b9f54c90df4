/*
 * Fills the image lists that the shell views share, one list per size. Ensure appends items until
 * the wanted index exists, taking each picture from the theme's file or, failing that, drawing it
 * pixel by pixel into a 32-bit bitmap stored as BMP bytes. An item's position in the list is its
 * system icon index, so items must be appended in order, without gaps.
 */
#include "skin/controls/shell/ShellImages.h"

#include "platform/shell/ShellIcons.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

namespace {

constexpr std::uint32_t kShellArtFolderFill = 0xFFE8B84A;  // 0xAARRGGBB
constexpr std::uint32_t kShellArtFolderEdge = 0xFFB8862B;
constexpr std::uint32_t kShellArtPageFill = 0xFFFFFFFF;
constexpr std::uint32_t kShellArtPageEdge = 0xFF7F7F7F;
constexpr std::uint32_t kShellArtEmblemFill = 0xFFFFFFFF;
constexpr std::uint32_t kShellArtEmblemEdge = 0xFF202020;
constexpr std::uint32_t kShellArtLinkArrow = 0xFF1F5FBF;
constexpr std::uint32_t kShellArtSharedMark = 0xFF2F8F2F;

void ShellArtPut(TBitmap& bitmap, int x, int y, std::uint32_t pixel) {
    // Writes the row as 32-bit pixels without a range check: the bitmap must be pf32bit and x and
    // y must lie inside it.
    static_cast<std::uint32_t*>(bitmap.ScanLine(y))[x] = pixel;
}

// A box filled with `fill`, its outline in `edge`; everything else stays transparent.
void ShellArtBox(TBitmap& bitmap, int left, int top, int right, int bottom, std::uint32_t fill, std::uint32_t edge) {
    // `right` and `bottom` are exclusive: from left 0 to right 8, columns 0 to 7 are painted and
    // column 7 is outline.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            ShellArtPut(bitmap, x, y, y == top || y == bottom - 1 || x == left || x == right - 1 ? edge : fill);
}

std::string ShellArtFile(TBitmap& bitmap) {
    TMemoryStream out;
    bitmap.SaveToStream(out);
    return std::string(out.Bytes());
}

void ShellArtClear(TBitmap& bitmap, int size) {
    // Zero has alpha 0. The drawing that follows covers only part of the square, so the rest must
    // be made transparent first.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) ShellArtPut(bitmap, x, y, 0);
}

// Item `index` of the list shrunk to half its size in the bottom-left corner; empty when it cannot be read.
std::string ShellArtEmblemInCorner(TSkAlphaImageList& list, int index, int size) {
    const int half = std::max(1, size / 2);
    const std::unique_ptr<TBitmap> emblem = list.CreateItemBitmap(index, half, half, false);
    if (!emblem) return {};
    TBitmap bitmap(size, size, TPixelFormat::pf32bit);
    ShellArtClear(bitmap, size);
    // Emblem row y lands on row size - half + y: at size 32, its rows 0 to 15 fill rows 16 to 31
    // of columns 0 to 15.
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            ShellArtPut(bitmap, x, size - half + y, static_cast<const std::uint32_t*>(emblem->ScanLine(y))[x]);
    return ShellArtFile(bitmap);
}

}  // namespace

TSkAlphaImageList& TxShellImages::List(int size) {
    static std::map<int, std::unique_ptr<TSkAlphaImageList>> lists;
    // A new size gets a null entry here and is set up once below. The map holds pointers, so a
    // returned reference stays valid when lists of other sizes are added.
    auto& list = lists[size];
    if (!list) {
        list = std::make_unique<TSkAlphaImageList>(nullptr);
        list->SetSize(size, size);
        // Only ties overlay numbers to icon indexes; the pictures exist once Ensure has reached
        // those indexes.
        list->Overlay(platform::shell::kSharedOverlayIconIndex, SharedOverlay);
        list->Overlay(platform::shell::kLinkOverlayIconIndex, LinkOverlay);
    }
    return *list;
}

std::string TxShellImages::OwnOverlayArt(int size, bool link) {
    TBitmap bitmap(size, size, TPixelFormat::pf32bit);
    ShellArtClear(bitmap, size);
    // At size 16 the box is 8 wide and starts at row 8. The minimum of 3 leaves one pixel inside
    // the outline.
    const int box = std::max(3, size / 2);
    const int top = size - box;
    ShellArtBox(bitmap, 0, top, box, size, kShellArtEmblemFill, kShellArtEmblemEdge);
    if (link) {
        // An arrow up and to the right, inside the box.
        for (int k = 1; k < box - 1; ++k) ShellArtPut(bitmap, k, size - 1 - k, kShellArtLinkArrow);
        // The two strokes of the arrow's head meet at the shaft's tip. At size 16 the shaft runs
        // from (1, 14) to (6, 9), and the strokes go left to (4, 9) and down to (6, 11).
        for (int k = 1; k < box / 2; ++k) {
            ShellArtPut(bitmap, box - 1 - k, top + 1, kShellArtLinkArrow);
            ShellArtPut(bitmap, box - 2, top + k, kShellArtLinkArrow);
        }
    } else {
        ShellArtBox(bitmap, 1, top + 1, box - 1, size - 1, kShellArtSharedMark, kShellArtSharedMark);
    }
    return ShellArtFile(bitmap);
}

std::string TxShellImages::OwnArt(int size, bool folder) {
    TBitmap bitmap(size, size, TPixelFormat::pf32bit);
    ShellArtClear(bitmap, size);
    // All measures scale with an eighth of the size: 2 at 16, 4 at 32, and never 0.
    const int unit = std::max(1, size / 8);
    if (folder) {
        ShellArtBox(bitmap, unit / 2, unit, size / 2, 3 * unit, kShellArtFolderFill, kShellArtFolderEdge);  // the tab
        // Drawn after the tab so that its top edge covers the tab's lower rows: at size 16 the tab
        // takes rows 2 to 5 and the body starts at row 4.
        ShellArtBox(bitmap, unit / 2, 2 * unit, size - unit / 2, size - unit, kShellArtFolderFill, kShellArtFolderEdge);
    } else {
        ShellArtBox(bitmap, 2 * unit, unit / 2, size - 2 * unit, size - unit / 2, kShellArtPageFill, kShellArtPageEdge);
    }
    return ShellArtFile(bitmap);
}

int TxShellImages::Ensure(TSkAlphaImageList& list, int size, int index) {
    // A negative index passes through unchanged and adds nothing.
    if (index < 0) return index;
    bool added = false;
    // The count is also the next item's index. With 3 items and index 5, items 3, 4 and 5 are
    // made.
    while (list.Items()->Count() <= index) {
        const int k = list.Items()->Count();
        TSkImgListItem* item = list.Items()->AddItem();
        const std::string file = platform::shell::SystemIconFile(k, size);
        if (!file.empty()) {
            item->ImageFormat = TSkImageFormat::ifPNG;
            try {
                item->ImgData().LoadFromFile(file);
            } catch (const Exception&) {
                item->ImgData().Clear();  // unreadable: the own art takes its place
            }
        }
        if (item->ImgData().Size() != 0 && platform::shell::SystemIconIsOverlay(k)) {
            // A theme's emblem fills its square: over an icon it takes the bottom-left quarter.
            list.GenerateStdList();  // the list reads its items back only once they are its images
            // When the emblem cannot be read back this is empty, the item ends up with no data,
            // and the test below gives it the drawn emblem.
            const std::string corner = ShellArtEmblemInCorner(list, k, size);
            item->ImageFormat = TSkImageFormat::ifBMP32;
            item->ImgData().Clear();
            item->ImgData().WriteBuffer(corner.data(), static_cast<std::int64_t>(corner.size()));
        }
        // Catches a missing file, an unreadable one and a failed emblem alike, so no item is left
        // without a picture.
        if (item->ImgData().Size() == 0) {
            const std::string art = platform::shell::SystemIconIsOverlay(k)
                                        ? OwnOverlayArt(size, k == platform::shell::kLinkOverlayIconIndex)
                                        : OwnArt(size, platform::shell::SystemIconIsFolder(k));
            item->ImageFormat = TSkImageFormat::ifBMP32;
            item->ImgData().Clear();
            item->ImgData().WriteBuffer(art.data(), static_cast<std::int64_t>(art.size()));
        }
        added = true;
    }
    // Done once after the loop, so the new items become images together; a call that added nothing
    // skips it.
    if (added) list.GenerateStdList();
    return index;
}
