/*
 * Paints sections of the internal skin in several states and sizes and checks the result by
 * counting pixels, with no stored pictures to compare against. Sheet draws the controls over a
 * checkerboard and keeps an equal, unpainted one in the fixture. That one is both the parent the
 * controls show through and the reference Changed compares with, so Sheet has to run before
 * Changed. A count of 0 means the parent is seen there untouched.
 */
#include "PixelFixtures.h"

#include "skin/internal/InternalSkin.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/utils/SkinSystem.h"

#include "tests/support/TempFolder.h"
#include "tests/support/InternalSkinSetUp.h"

#include "png/PngPicture.h"
#include "ui/core/MemoryStream.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Two greys in 8-pixel squares, so what shows through a control is plain to see.
constexpr std::uint32_t kCheckerLight = 0xFFE0E4EA, kCheckerDark = 0xFFB8BEC8;
constexpr int kSquare = 8;

std::unique_ptr<TBitmap> Checker(int w, int h) {
    auto bitmap = SolidBitmap32(w, h, kCheckerLight);
    // A square is dark when its column and row numbers add up to an odd number: pixel (9, 3) lies
    // in square (1, 0) and is dark, (9, 10) in (1, 1) and stays light.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x / kSquare + y / kSquare) % 2) WritePixel32(*bitmap, x, y, kCheckerDark);
    return bitmap;
}

struct Placed {
    const char* section;
    int state;
    TRect rect;
};

class InternalSkinSections : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        UseClassicInternalSkin(manager, folder);
        // A fatal failure in SetUp keeps the test body from running, so nothing is painted with
        // the index of a missing section.
        ASSERT_GE(manager.FindSectionIndex("BUTTON"), 0);
    }
    void TearDown() override { SetSkinMessageBoxFunction(nullptr); }

    // Every control painted into one sheet over a checkered parent.
    std::unique_ptr<TBitmap> Sheet(const std::vector<Placed>& placed, int w, int h) {
        auto sheet = Checker(w, h);
        // Kept in the fixture because the parent cache is made from its pointer and Changed reads
        // it after Sheet has returned. The zero offsets line it up with the sheet, pixel for
        // pixel.
        background = Checker(w, h);
        for (const Placed& p : placed)
            PaintSection(manager.FindSectionIndex(p.section), p.section, MakeParentCache(background.get(), 0, 0), -1,
                         -1, &manager, *sheet, TPoint{0, 0}, p.rect, p.state, true);
        return sheet;
    }
    // With VELZAR_SKIN_PICTURES set, the sheet is written there as a PNG to be looked at.
    static void Keep(TBitmap& sheet, const std::string& name) {
        const char* folder = std::getenv("VELZAR_SKIN_PICTURES");
        if (!folder) return;
        TBitmap opaque;
        opaque.Assign(&sheet);
        // The 24-bit copy has no alpha, so the picture looks the same whatever alpha the painting
        // left in the sheet.
        opaque.SetPixelFormat(TPixelFormat::pf24bit);
        TPngPicture picture;
        picture.AssignBitmapHandle(opaque.Handle(), false, 0);
        TMemoryStream stream;
        picture.SaveToStream(stream);
        std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary)
            .write(stream.Memory(), static_cast<std::streamsize>(stream.Size()));
    }
    // How many pixels of the rectangle differ from the parent.
    int Changed(TBitmap& sheet, const TRect& r) {
        int count = 0;
        // Right and bottom are exclusive. A painted pixel that happens to have the parent's colour
        // counts as unchanged, which is why the tests ask for more than half of a control and not
        // for all of it.
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) count += ReadPixel32(sheet, x, y) != ReadPixel32(*background, x, y);
        return count;
    }

    TempFolder folder;
    TSkinManager manager{nullptr};
    std::unique_ptr<TBitmap> background;
};

}  // namespace

TEST_F(InternalSkinSections, ButtonsInEachStateAndSize) {
    std::vector<Placed> placed;
    // Each state gets a row 50 pixels below the last, with buttons of 75 × 25, 200 × 30 and 20 ×
    // 10, the smallest leaving little room between its corners.
    for (int state = 0; state < 3; ++state) {
        placed.push_back({"BUTTON", state, TRect(10, 10 + 50 * state, 85, 35 + 50 * state)});
        placed.push_back({"BUTTON", state, TRect(100, 10 + 50 * state, 300, 40 + 50 * state)});
        placed.push_back({"BUTTON", state, TRect(320, 5 + 50 * state, 340, 15 + 50 * state)});
    }
    auto sheet = Sheet(placed, 360, 160);
    Keep(*sheet, "button");
    for (const Placed& p : placed) {
        // For the 75 × 25 button that is more than 937 of its 1875 pixels.
        EXPECT_GT(Changed(*sheet, p.rect), p.rect.Width() * p.rect.Height() / 2);
        // The rounded corners show the checkered parent.
        EXPECT_EQ(Changed(*sheet, TRect(p.rect.Left, p.rect.Top, p.rect.Left + 1, p.rect.Top + 1)), 0);
        // The last pixel inside the rectangle is one less than its right and bottom, so this looks
        // at the corner opposite the one above.
        EXPECT_EQ(Changed(*sheet, TRect(p.rect.Right - 1, p.rect.Bottom - 1, p.rect.Right, p.rect.Bottom)), 0);
    }
}

TEST_F(InternalSkinSections, EditPanelAndGroupBox) {
    // The rectangles do not overlap, so a control's count is not mixed with its neighbour's. The
    // 10 × 50 edit and the 50 × 20 group box try unusual proportions.
    const std::vector<Placed> placed{{"EDIT", 0, TRect(10, 10, 130, 32)},    {"EDIT", 1, TRect(150, 10, 270, 32)},
                                     {"EDIT", 0, TRect(290, 10, 300, 60)},   {"PANEL", 0, TRect(10, 50, 170, 110)},
                                     {"PANEL", 1, TRect(190, 50, 260, 150)}, {"GROUPBOX", 0, TRect(10, 130, 170, 210)},
                                     {"GROUPBOX", 0, TRect(190, 170, 240, 190)}};
    auto sheet = Sheet(placed, 320, 220);
    Keep(*sheet, "edit-panel-groupbox");
    // Every control covers its rectangle and, framed, leaves its rounded corners to the parent.
    for (const Placed& p : placed) {
        EXPECT_GT(Changed(*sheet, p.rect), p.rect.Width() * p.rect.Height() / 2) << p.section;
        EXPECT_EQ(Changed(*sheet, TRect(p.rect.Left, p.rect.Top, p.rect.Left + 1, p.rect.Top + 1)), 0) << p.section;
    }
    // Nothing is painted outside the rectangles.
    EXPECT_EQ(Changed(*sheet, TRect(0, 0, 320, 8)), 0);
    // No frame lets its key colour through.
    for (std::uint32_t pixel : PixelsOf(*sheet)) ASSERT_NE(pixel & 0xFFFFFF, 0xFF00FFu);
}
