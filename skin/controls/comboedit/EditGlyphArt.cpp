/*
 * Turns text art into 32-bit pictures and builds the shared list of standard edit glyphs from it.
 * ArtRows splits the text into rows, ReadGlyphArt maps each character to a pixel, and
 * DefaultEditGlyphs reads every named resource through them and stores the result as an image list
 * item.
 */
#include "skin/controls/comboedit/EditGlyphArt.h"

#include "skin/controls/images/SkAlphaImageList.h"
#include "skin/core/pixels/AlphaPixels.h"

#include "ui/core/ResourceStream.h"
#include "ui/graphics/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

void RegisterEditGlyphResources();

namespace {

constexpr int kGlyphListWidth = 48, kGlyphListHeight = 16;
// The order fixes each picture's index in the list, so it has to stay in step with
// TSkDefaultEditGlyph.
constexpr const char* kGlyphResources[kDefaultEditGlyphCount] = {"SF", "SR", "SD", "SE", "SC"};

// Straight 0xAARRGGBB.
std::uint32_t GlyphArtColor(char c) {
    switch (c) {
        case 'o': return 0xFFFFFFFFu;  // paper
        case 'l': return 0xFFC8CDD2u;  // light grey
        case 'b': return 0xFF3C78D8u;  // blue
        case 'g': return 0xFF2EA043u;  // green
        case 'G': return 0xFFB8E0B0u;  // pale green display
        case 'y': return 0xFFF2C14Eu;  // folder yellow
        case 'Y': return 0xFFFFE08Au;  // folder highlight
        case 'r': return 0xFFD9534Fu;  // red
        default: return 0xFF303438u;   // outline
    }
}

// The rows are views into the art, not copies, so the text must outlive them. Blank lines are
// dropped wherever they stand and add no height.
std::vector<std::string_view> ArtRows(std::string_view art) {
    std::vector<std::string_view> rows;
    bool header = true;
    while (!art.empty()) {
        const std::size_t end = art.find('\n');
        std::string_view line = art.substr(0, end);
        art = end == std::string_view::npos ? std::string_view() : art.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (header && line.starts_with("# ")) continue;
        // Any line that is not a comment ends the header, even a blank one; after that a line
        // starting "# " is read as pixels.
        header = false;
        if (!line.empty()) rows.push_back(line);
    }
    return rows;
}

}  // namespace

std::unique_ptr<TBitmap> ReadGlyphArt(std::string_view art) {
    const std::vector<std::string_view> rows = ArtRows(art);
    std::size_t width = 0;
    for (std::string_view row : rows) width = std::max(width, row.size());
    auto picture = std::make_unique<TBitmap>(static_cast<int>(width), static_cast<int>(rows.size()),
                                             TPixelFormat::pf32bit);
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < width; ++x) {
            // Short rows are filled up with transparent pixels to the longest row's width.
            const char c = x < rows[y].size() ? rows[y][x] : '.';
            WritePixel32(*picture, static_cast<int>(x), static_cast<int>(y), c == '.' ? 0u : GlyphArtColor(c));
        }
    return picture;
}

TSkAlphaImageList& DefaultEditGlyphs() {
    // The static initializer runs once, on the first call, and later calls return the same list.
    // The resources are registered first because the loop opens them by name.
    static const std::unique_ptr<TSkAlphaImageList> list = [] {
        RegisterEditGlyphResources();
        auto made = std::make_unique<TSkAlphaImageList>(nullptr);
        made->SetWidth(kGlyphListWidth);
        made->SetHeight(kGlyphListHeight);
        for (const char* name : kGlyphResources) {
            TResourceStream art(name, RT_RCDATA);
            const std::unique_ptr<TBitmap> picture = ReadGlyphArt(art.Bytes());
            TSkImgListItem* item = made->Items()->AddItem();
            item->ImageFormat = TSkImageFormat::ifBMP32;
            item->PixelFormat = TPixelFormat::pf32bit;
            // The item holds the picture as stream data, so the bitmap can go at the end of each
            // turn.
            picture->SaveToStream(item->ImgData());
        }
        // Called once all the items are in, so that the list is generated from the full set.
        made->GenerateStdList();
        return made;
    }();
    return *list;
}
