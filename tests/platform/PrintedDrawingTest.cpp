// A printed page is the same drawing code as the screen: the same calls on
// a memory bitmap and on the file-only printer give the same pixels once
// the PDF is rendered at the printer's resolution, and the PDF holds
// pictures only for what has no outline (bitmaps, raster operations,
// hatches), drawn in their place among the outlines.
#include "../support/KeptFiles.h"
#include "../support/PdfPages.h"
#include "../support/TempFolder.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/print/PrintJobs.h"
#include "platform/print/PrinterContexts.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextOut.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

constexpr int kDpi = 300;
constexpr int kArea = 900;  // the drawn square, device pixels from the page's corner
// Rendering rounds edges and antialiases outlines differently from our
// raster, and resamples pictures (a one-pixel hatch comes out smeared over
// two): both sides are compared softened by a 3 x 3 box, and a pixel counts
// as unlike when nothing within kReach pixels comes within kTolerance of
// its brightness (measured: under 0.05 % on every case).
constexpr int kReach = 2;
constexpr int kTolerance = 96;
constexpr double kMostUnlike = 0.002;

struct Objects {
    std::vector<HGDIOBJ> made;
    ~Objects() {
        for (HGDIOBJ o : made) DeleteObject(o);
    }
    template <typename H>
    H Keep(H object) {
        made.push_back(object);
        return object;
    }
};

void PrintedDrawingLines(HDC dc, Objects& o) {
    const POINT zigzag[] = {{50, 50}, {400, 120}, {80, 300}, {420, 380}};
    Polyline(dc, zigzag, 4);
    SelectObject(dc, o.Keep(CreatePen(PS_SOLID, 9, RGB(200, 0, 0))));
    const POINT wide[] = {{500, 60}, {850, 200}, {560, 380}};
    Polyline(dc, wide, 3);
    SelectObject(dc, o.Keep(CreatePen(PS_DASH, 1, RGB(0, 0, 160))));
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, 50, 450, nullptr);
    LineTo(dc, 850, 520);
}

void Shapes(HDC dc, Objects& o) {
    SelectObject(dc, o.Keep(CreateSolidBrush(RGB(250, 200, 40))));
    Rectangle(dc, 40, 40, 400, 300);
    SelectObject(dc, o.Keep(CreatePen(PS_SOLID, 7, RGB(0, 120, 0))));
    Ellipse(dc, 450, 40, 860, 360);
    RoundRect(dc, 40, 420, 400, 700, 120, 80);
    SetPolyFillMode(dc, WINDING);
    const POINT star[] = {{640, 420}, {720, 860}, {460, 560}, {840, 560}, {560, 860}};
    Polygon(dc, star, 5);
    const RECT bar{40, 760, 400, 860};
    FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
}

// A bitmap, then outlines over part of it: they stay on top.
void BitmapUnderShapes(HDC dc, Objects& o) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP checks = o.Keep(CreateCompatibleBitmap(dc, 64, 64));
    HGDIOBJ old = SelectObject(memory, checks);
    for (int y = 0; y < 64; y += 16)
        for (int x = 0; x < 64; x += 16) {
            const RECT cell{x, y, x + 16, y + 16};
            FillRect(memory, &cell,
                     static_cast<HBRUSH>(GetStockObject(((x + y) / 16) % 2 ? BLACK_BRUSH : LTGRAY_BRUSH)));
        }
    StretchBlt(dc, 100, 100, 512, 512, memory, 0, 0, 64, 64, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    SelectObject(dc, o.Keep(CreatePen(PS_SOLID, 12, RGB(0, 0, 255))));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 300, 300, 800, 800);
}

// What only pixels can show: an inverted block over a fill, a not-xor line,
// a hatch; an outline drawn after them stays over them.
void RasterOperations(HDC dc, Objects& o) {
    const RECT fill{50, 50, 500, 400};
    FillRect(dc, &fill, o.Keep(CreateSolidBrush(RGB(30, 160, 220))));
    PatBlt(dc, 200, 150, 500, 400, DSTINVERT);
    SetROP2(dc, R2_NOTXORPEN);
    SelectObject(dc, o.Keep(CreatePen(PS_SOLID, 5, RGB(255, 0, 0))));
    MoveToEx(dc, 20, 600, nullptr);
    LineTo(dc, 880, 100);
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, o.Keep(CreateHatchBrush(HS_DIAGCROSS, RGB(0, 100, 0))));
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 100, 600, 800, 880);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, 100, 740, nullptr);
    LineTo(dc, 800, 740);
}

// Text, then a block inverted over half of it: the picture of the inverted
// pixels carries the text it covers.
void TextUnderARasterOperation(HDC dc, Objects& o) {
    SelectObject(dc, o.Keep(CreateFontA(-160, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial")));
    SetBkMode(dc, TRANSPARENT);
    const std::string word = "ЖУК";
    TextOutA(dc, 80, 200, word.c_str(), static_cast<int>(word.size()));
    PatBlt(dc, 300, 150, 500, 300, DSTINVERT);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
}

struct DrawingCase {
    const char* name;
    std::function<void(HDC, Objects&)> draw;
    bool pictures;  // whether the PDF needs any picture for it
};

class PrintedDrawingTest : public ::testing::TestWithParam<DrawingCase> {
protected:
    TempFolder folder;
    std::string file = (folder.Path() / "drawing.pdf").string();
};

// The drawing on a white 32-bit bitmap of the area, as the screen would get it.
pdfpages::Pixels OnABitmap(const DrawingCase& c) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kArea;
    info.bmiHeader.biHeight = -kArea;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, kArea, kArea};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    {
        Objects objects;
        c.draw(dc, objects);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
    }
    pdfpages::Pixels pixels;
    pixels.width = pixels.height = kArea;
    const auto* words = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < kArea * kArea; ++i)
        for (int shift : {16, 8, 0}) pixels.rgb.push_back(static_cast<unsigned char>(words[i] >> shift));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

pdfpages::Pixels Softened(const pdfpages::Pixels& in) {
    pdfpages::Pixels out = in;
    for (int y = 1; y + 1 < in.height; ++y)
        for (int x = 1; x + 1 < in.width; ++x)
            for (int channel = 0; channel < 3; ++channel) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += in.rgb[(static_cast<std::size_t>(y + dy) * in.width + x + dx) * 3 + channel];
                out.rgb[(static_cast<std::size_t>(y) * in.width + x) * 3 + channel] = static_cast<unsigned char>(sum / 9);
            }
    return out;
}

TEST_P(PrintedDrawingTest, ThePrintedPageShowsWhatTheScreenDrawsWithPicturesOnlyWhereNeeded) {
    const DrawingCase& c = GetParam();
    DEVMODEA mode;
    mode.dmFields = DM_PAPERSIZE | DM_PRINTQUALITY;
    mode.dmPaperSize = DMPAPER_A4;
    mode.dmPrintQuality = kDpi;
    HDC dc = CreateDCA(nullptr, FILE_ONLY_PRINTER, nullptr, &mode);
    ASSERT_TRUE(dc);
    DOCINFOA doc;
    doc.lpszOutput = file.c_str();
    ASSERT_GT(StartDocA(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    {
        Objects objects;
        c.draw(dc, objects);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
    }
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    KeepForAPerson(file);

    const pdfpages::Pixels printed = Softened(pdfpages::RenderPage(file, 1, kDpi, kArea, kArea));
    const pdfpages::Pixels screen = Softened(OnABitmap(c));
    ASSERT_EQ(printed.width, kArea);
    ASSERT_EQ(printed.height, kArea);
    const double unlike = std::max(pdfpages::UnmatchedShare(printed, screen, kReach, kTolerance),
                                   pdfpages::UnmatchedShare(screen, printed, kReach, kTolerance));
    EXPECT_LT(unlike, kMostUnlike) << c.name;
    const int pictures = pdfpages::PictureCount(file);
    if (c.pictures) EXPECT_GT(pictures, 0) << c.name;
    else EXPECT_EQ(pictures, 0) << c.name;
    std::cout << c.name << ": " << std::filesystem::file_size(file) << " bytes, " << pictures << " pictures, "
              << unlike * 100 << " % of the pixels unlike the screen's\n";
}

INSTANTIATE_TEST_SUITE_P(Drawings, PrintedDrawingTest,
                         ::testing::Values(DrawingCase{"lines", PrintedDrawingLines, false}, DrawingCase{"shapes", Shapes, false},
                                           DrawingCase{"bitmap under shapes", BitmapUnderShapes, true},
                                           DrawingCase{"raster operations", RasterOperations, true},
                                           DrawingCase{"text under a raster operation", TextUnderARasterOperation,
                                                       true}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

}  // namespace
