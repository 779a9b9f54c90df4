/*
 * Builds the cursors from character pictures and hands them to the screen. MakeCursor turns each
 * picture into the two one-bit masks that the platform combines with the pixels below, and
 * RegisterReportCursors pairs each picture with its number and hot spot.
 */
#include "report/library/ReportCursors.h"

#include "ui/forms/Screen.h"

#include "platform/window/Cursors.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

constexpr int kSide = 16;
using CursorArt = std::array<std::string_view, kSide>;

// '#' black, 'o' white, anything else lets the screen show.
constexpr CursorArt kHandArt = {
    "     ##         ", "    #oo#        ", "    #oo#        ", "    #oo#        ",
    "    #oo###      ", "    #oo#oo###   ", "    #oo#oo#oo## ", " ## #oo#oo#oo#o#",
    "#oo##oooooooo#o#", "#ooo#oooooooooo#", " #oo#ooooooooo# ", "  #oooooooooooo#",
    "  #ooooooooooo# ", "   #oooooooooo# ", "    #oooooooo#  ", "    ##########  ",
};
constexpr CursorArt kZoomArt = {
    "   #####        ", "  #ooooo#       ", " #oo###oo#      ", "#oo#   #oo#     ",
    "#o#     #o#     ", "#o#     #o#     ", "#o#     #o#     ", "#oo#   #oo#     ",
    " #oo###oo#      ", "  #oooooo#      ", "   ######o#     ", "        #oo#    ",
    "         #oo#   ", "          #oo#  ", "           #o#  ", "            #   ",
};
constexpr CursorArt kFormatArt = {
    " ############   ", " #oooooooooo#   ", " #oooooooooo### ", " #oooooooooo#o# ",
    " ############o# ", "       #oooooo# ", "       #o###### ", "       #o#      ",
    "      #####     ", "      #ooo#     ", "      #ooo#     ", "      #ooo#     ",
    "      #ooo#     ", "      #ooo#     ", "      #ooo#     ", "      #####     ",
};

platform::HCURSOR MakeCursor(const CursorArt& art, int hotX, int hotY) {
    constexpr int kRowBytes = kSide / 8;
    // Starts wholly transparent: an AND bit of 1 with an XOR bit of 0 keeps the screen's pixel.
    // Black clears the AND bit, and white also sets the XOR bit.
    std::vector<std::uint8_t> andPlane(kRowBytes * kSide, 0xFF), xorPlane(kRowBytes * kSide, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide && x < static_cast<int>(art[y].size()); ++x) {
            const char c = art[y][static_cast<std::size_t>(x)];
            if (c != '#' && c != 'o') continue;
            // The leftmost pixel is the highest bit of its byte. For x = 10 and y = 3 the bit is
            // 0x20 in byte 7.
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            const int at = y * kRowBytes + x / 8;
            andPlane[at] &= static_cast<std::uint8_t>(~bit);
            if (c == 'o') xorPlane[at] |= bit;
        }
    return platform::CreateCursor(nullptr, hotX, hotY, kSide, kSide, andPlane.data(), xorPlane.data());
}

}  // namespace

void RegisterReportCursors() {
    // Without a screen object there is no table to fill, and no cursor is made.
    if (!Screen) return;
    // The hot spots follow the pictures: the fingertip, the middle of the lens and the lower end
    // of the handle. Changing a picture means checking its pair of numbers.
    Screen->SetCursors(crHand, MakeCursor(kHandArt, 5, 0));
    Screen->SetCursors(crZoom, MakeCursor(kZoomArt, 5, 5));
    Screen->SetCursors(crFormat, MakeCursor(kFormatArt, 8, 15));
}
