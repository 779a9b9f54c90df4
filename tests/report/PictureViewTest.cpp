/*
 * Feeds bitmap, PNG and JPEG bytes of one two-coloured picture to picture views and checks what
 * comes out: the recognised class or the error, the view's size, and the pixels it draws.
 * Unrecognised data gives a result code, damaged data an exception, and both leave the picture
 * empty. Later tests take whole reports through saving, loading and preparing, where the picture
 * must keep its format. The last one changes the program-wide object icons and clears them when
 * done.
 */
#include "report/objects/Page.h"
#include "report/objects/PictureView.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/prepared/PreviewPages.h"
#include "report/resources/Resources.h"
#include "png/PngPicture.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/ImageList.h"
#include "ui/graphics/JpegImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// 200 x 100: red on the left half, blue on the right.
void TwoHalves(TBitmap& b) {
    b.SetPixelFormat(TPixelFormat::pf24bit);
    b.SetSize(200, 100);
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect(TRect(0, 0, 100, 100));
    b.Canvas()->Brush()->SetColor(clBlue);
    b.Canvas()->FillRect(TRect(100, 0, 200, 100));
}

// The graphic writes its own format, so the same call yields bitmap, PNG or JPEG bytes.
std::string Encoded(TGraphic& graphic) {
    TMemoryStream stream;
    graphic.SaveToStream(stream);
    return std::string(stream.Bytes());
}

std::string PngBytes() {
    TBitmap bitmap;
    TwoHalves(bitmap);
    TPngPicture png;
    png.Assign(&bitmap);
    return Encoded(png);
}

// JPEG loses some colour, so what is drawn from these bytes is compared with Near and not for
// equality.
std::string JpegBytes() {
    TBitmap bitmap;
    TwoHalves(bitmap);
    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    return Encoded(jpeg);
}

std::string PictureViewBitmapBytes() {
    TBitmap bitmap;
    TwoHalves(bitmap);
    return Encoded(bitmap);
}

// The blob wrapper some data sets put before a picture: 1, 0x0100, the length.
std::string Wrapped(const std::string& data, std::uint32_t length) {
    // The low byte of each 16-bit number comes first: 01 00 is 1 and 00 01 is 0x0100.
    std::string head = {1, 0, 0, 1};
    // The length follows as four bytes, lowest first: 300, or 0x12C, is written 2C 01 00 00. The
    // shift binds tighter than the mask, so each turn takes a single byte.
    for (int i = 0; i < 4; ++i) head += static_cast<char>(length >> (8 * i) & 0xFF);
    return head + data;
}

// What one read gave: the view's result code and the class of the graphic it holds, with an empty
// name for no graphic.
struct ReadResult {
    std::uint32_t result;
    std::string graphicClass;
};

ReadResult ReadBytes(TrpPictureView& view, const std::string& bytes, std::int64_t position = 0) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Writing leaves the stream at its end, so it has to be set back, to 0 or past the bytes a
    // case wants skipped.
    stream.SetPosition(position);
    // An exception for damaged data is not caught here; it passes on to the test.
    const std::uint32_t result = view.ReadPictureStream(stream, false);
    TGraphic* graphic = view.Picture()->Graphic();
    return {result, graphic ? graphic->ClassName() : std::string()};
}

// Compares the three colour bytes one at a time, so a drift in one can't be hidden by another:
// 0xF0 against 0xFF differs by 15 and passes, 0xE0 differs by 31 and fails.
bool Near(TColor actual, TColor expected) {
    const int tolerance = 24;  // JPEG's small colour drift
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// A white sheet larger than the views drawn on it, so a picture spilling over a view's edge shows
// up as a colour where white is expected.
struct PictureViewSheet {
    TBitmap bitmap;
    PictureViewSheet() {
        bitmap.SetPixelFormat(TPixelFormat::pf24bit);
        bitmap.SetSize(400, 300);
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect(TRect(0, 0, 400, 300));
    }
    TColor At(int x, int y) { return bitmap.Canvas()->Pixels(x, y); }
};

}  // namespace

TEST(PictureViewTest, FormatsAreRecognisedByTheirFirstBytes) {
    const std::string png = PngBytes(), jpeg = JpegBytes(), bmp = PictureViewBitmapBytes();
    // The position is where reading begins: the third byte offset skips "xyz", and the PNG must be
    // recognised from there and not from the start of the stream. The expected class is empty
    // wherever nothing is recognised.
    const struct {
        const char* name;
        std::string bytes;
        std::int64_t position;
        std::uint32_t result;
        const char* graphicClass;
    } cases[] = {
        {"bitmap", bmp, 0, TrpPictureView::kPictureRead, "TBitmap"},
        {"jpeg", jpeg, 0, TrpPictureView::kPictureRead, "TJPEGImage"},
        {"png", png, 0, TrpPictureView::kPictureRead, "TPngPicture"},
        {"png after other data", "xyz" + png, 3, TrpPictureView::kPictureRead, "TPngPicture"},
        {"wrapped jpeg", Wrapped(jpeg, static_cast<std::uint32_t>(jpeg.size())), 0, TrpPictureView::kPictureRead,
         "TJPEGImage"},
        {"one byte", "\xFF", 0, TrpPictureView::kPictureNotRecognised, ""},
        {"text", "just some words", 0, TrpPictureView::kPictureNotRecognised, ""},
        {"empty", "", 0, TrpPictureView::kPictureNotRecognised, ""},
        // "BM" needs a whole file header behind it.
        {"short BM", "BM12345", 0, TrpPictureView::kPictureNotRecognised, ""},
    };
    for (const auto& c : cases) {
        TrpPictureView view(nullptr);
        // A picture there before must not survive an unrecognised stream.
        ReadBytes(view, png);
        const ReadResult read = ReadBytes(view, c.bytes, c.position);
        EXPECT_EQ(read.result, c.result) << c.name;
        EXPECT_EQ(read.graphicClass, c.graphicClass) << c.name;
    }
}

TEST(PictureViewTest, AWrapperOfTheWrongLengthIsTakenAsPictureData) {
    const std::string jpeg = JpegBytes();
    TrpPictureView view(nullptr);
    // The length says one byte more than follows, so the eight leading bytes are not skipped. The
    // data then begins with 01 00, which is the start of no known picture.
    const ReadResult read = ReadBytes(view, Wrapped(jpeg, static_cast<std::uint32_t>(jpeg.size() + 1)));
    EXPECT_EQ(read.result, TrpPictureView::kPictureNotRecognised);
    EXPECT_EQ(view.Picture()->Graphic(), nullptr);
}

TEST(PictureViewTest, DamagedAndMetafileDataAreRefusedWithAnEmptyPicture) {
    std::string cutPng = PngBytes();
    // The signature survives the cut, so the data is still taken for a PNG and fails only while it
    // is being decoded.
    cutPng.resize(cutPng.size() / 2);
    // Just the 22-byte header of a placeable metafile, its four-byte mark and zeros; the mark
    // alone must be enough to refuse it.
    std::string metafile(22, '\0');
    metafile.replace(0, 4, "\xD7\xCD\xC6\x9A");
    const struct {
        const char* name;
        std::string bytes;
        const char* words;
    } cases[] = {
        {"five jpeg bytes", "\xFF\xD8\xFF\xE0\x00", "повреждены"},
        {"cut png", cutPng, "повреждены"},
        {"png with a broken header", std::string("\x89PNG\r\n\x1A\n", 8) + "garbage!garbage!", "повреждены"},
        {"placeable metafile", metafile, "метафайл"},
    };
    for (const auto& c : cases) {
        TrpPictureView view(nullptr);
        view.SetName("Picture1");
        // A good picture goes in first, so the check for an empty one at the end shows that the
        // failed read removed it.
        ReadBytes(view, PngBytes());
        try {
            ReadBytes(view, c.bytes);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EInvalidGraphic& error) {
            // The message has to name the view, so that the bad picture can be found in a report
            // with many, and then give the reason in the case's words.
            EXPECT_NE(error.Message().find("Рисунок «Picture1»"), std::string::npos) << c.name << ": " << error.Message();
            EXPECT_NE(error.Message().find(c.words), std::string::npos) << c.name << ": " << error.Message();
        }
        EXPECT_EQ(view.Picture()->Graphic(), nullptr) << c.name;
    }
}

TEST(PictureViewTest, AutoSizeTakesThePicturesPixelSize) {
    TrpPictureView view(nullptr);
    view.SetBounds(0, 0, 10, 10);
    view.SetAutoSize(true);
    EXPECT_EQ(view.Width(), 10);  // nothing to size by yet
    ReadBytes(view, PngBytes());
    // The picture arrives after AutoSize was switched on, so the reading itself has to resize the
    // view.
    EXPECT_EQ(view.Width(), 200);
    EXPECT_EQ(view.Height(), 100);
    EXPECT_TRUE(view.PictureChanged());
}

// The picture's size is taken as it is, also by a designed view whose
// restrictions refuse sizing by hand.
TEST(PictureViewTest, AutoSizeHoldsAlsoForAViewThatMayNotBeSized) {
    for (const bool designing : {false, true}) {
        TrpPictureView view(nullptr);
        // The bounds are set before the restriction, which would otherwise refuse them in the
        // designing case.
        view.SetBounds(0, 0, 10, 10);
        view.SetDesigning(designing);
        view.SetRestrictions(TrpRestrictions{TrpRestriction::rfDontSize});
        view.SetAutoSize(true);
        ReadBytes(view, PngBytes());
        EXPECT_EQ(view.Width(), 200) << designing;
        EXPECT_EQ(view.Height(), 100) << designing;
        // The restriction counts only while designing: there the width stays 200. Otherwise 50 is
        // taken, and AutoSize does not pull it back to the picture's width at once.
        view.SetWidth(50);
        EXPECT_EQ(view.Width(), designing ? 200 : 50) << "sizing by hand is still refused";
    }
}

TEST(PictureViewTest, StretchingKeepsTheProportionsAndCentres) {
    // Centring the unstretched picture moves it by (100 - 200) / 2 = -50 across and 0 down, so
    // view column 25 shows picture column 75, red, and 75 shows 125, blue. Kept in proportion, the
    // 50 high picture is centred from row 25, which leaves row 10 white.
    const struct {
        const char* name;
        bool stretched, keepAspect, center;
        TRect red, blue, white;  // one sample point each, as a 1-pixel rectangle's corner
    } cases[] = {
        // 200 x 100 into 100 x 100: 100 x 50 at the top...
        {"keep aspect", true, true, false, {25, 25, 0, 0}, {75, 25, 0, 0}, {50, 75, 0, 0}},
        // ... or in the middle.
        {"keep aspect, centred", true, true, true, {25, 50, 0, 0}, {75, 50, 0, 0}, {50, 10, 0, 0}},
        // The whole view, the picture squeezed.
        {"fill", true, false, false, {25, 90, 0, 0}, {75, 90, 0, 0}, {150, 50, 0, 0}},
        // Its own size, cut at the view's edge: the blue half is outside.
        {"own size", false, true, false, {50, 50, 0, 0}, {-1, -1, 0, 0}, {150, 50, 0, 0}},
        // Its own size centred: the middle of the picture in the view.
        {"own size, centred", false, true, true, {25, 50, 0, 0}, {75, 50, 0, 0}, {50, 120, 0, 0}},
    };
    const std::string png = PngBytes();
    for (const auto& c : cases) {
        TrpPictureView view(nullptr);
        view.SetBounds(0, 0, 100, 100);
        view.Stretched = c.stretched;
        view.KeepAspectRatio = c.keepAspect;
        view.Center = c.center;
        ReadBytes(view, png);
        PictureViewSheet sheet;
        // With these arguments one view unit is one sheet pixel, so the samples can be read as
        // view coordinates.
        view.Draw(*sheet.bitmap.Canvas(), 1, 1, 0, 0);
        EXPECT_EQ(sheet.At(c.red.Left, c.red.Top), clRed) << c.name;
        // A left of -1 marks a case where no blue can be seen.
        if (c.blue.Left >= 0) {
            EXPECT_EQ(sheet.At(c.blue.Left, c.blue.Top), clBlue) << c.name;
        }
        EXPECT_EQ(sheet.At(c.white.Left, c.white.Top), clWhite) << c.name;
    }
}

TEST(PictureViewTest, AReportKeepsItsPngAndJpegPicturesAndDrawsThem) {
    RegisterReportClasses();
    TMemoryStream stream;
    {
        // This report is gone before the second is loaded, so whatever the second shows must have
        // come from the stream.
        TrpReport report(nullptr);
        auto* page = new TrpReportPage(&report);
        page->SetParent(&report);
        const std::string pictures[] = {PngBytes(), JpegBytes()};
        for (int i = 0; i < 2; ++i) {
            auto* view = new TrpPictureView(&report);
            view->SetParent(page);
            view->GiveUniqueName();
            // The views take columns 10 to 129 and 160 to 279, so both can be drawn on one sheet
            // without touching.
            view->SetBounds(10 + 150 * i, 20, 120, 60);
            TMemoryStream data;
            data.WriteBuffer(pictures[i].data(), static_cast<std::int64_t>(pictures[i].size()));
            ASSERT_EQ(view->ReadPictureStream(data, true), TrpPictureView::kPictureRead);
        }
        report.SaveToStream(stream);
    }
    // Saving left the stream at its end; loading has to begin at the start.
    stream.SetPosition(0);
    TrpReport report(nullptr);
    report.LoadFromStream(stream);
    EXPECT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
    auto* page = dynamic_cast<TrpReportPage*>(report.Objects().back());
    ASSERT_TRUE(page);
    // Stops the test here on a wrong count, since the loop below indexes both objects.
    ASSERT_EQ(page->Objects().size(), 2u);
    const char* classes[] = {"TPngPicture", "TJPEGImage"};
    PictureViewSheet sheet;
    for (int i = 0; i < 2; ++i) {
        auto* view = dynamic_cast<TrpPictureView*>(page->Objects()[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(view);
        ASSERT_TRUE(view->Picture()->Graphic());
        // The pictures must come back in their own formats and not as plain bitmaps.
        EXPECT_EQ(view->Picture()->Graphic()->ClassName(), classes[i]);
        EXPECT_EQ(view->Picture()->Width(), 200);
        view->Draw(*sheet.bitmap.Canvas(), 1, 1, 0, 0);
    }
    // Each 120 x 60 view shows its picture whole: red left, blue right.
    for (int i = 0; i < 2; ++i) {
        // The 200 x 100 picture fits the view at 0.6, so view column 20 is picture column 33, red,
        // and 100 is 166, blue. Sheet row 10 lies above the views, which begin at row 20.
        const int left = 10 + 150 * i;
        EXPECT_TRUE(Near(sheet.At(left + 20, 50), clRed)) << classes[i] << std::hex << sheet.At(left + 20, 50);
        EXPECT_TRUE(Near(sheet.At(left + 100, 50), clBlue)) << classes[i] << std::hex << sheet.At(left + 100, 50);
        EXPECT_EQ(sheet.At(left + 60, 10), clWhite) << classes[i];
    }
}

TEST(PictureViewTest, AFileLinkThatNamesNoFileEmptiesThePicture) {
    TrpPictureView view(nullptr);
    ReadBytes(view, PngBytes());
    // Setting the link loads nothing by itself; FetchData does. A missing file raises no error
    // here, but the picture held before must not stay.
    view.FileLink = "/nonexistent/picture.png";
    view.FetchData();
    EXPECT_EQ(view.Picture()->Graphic(), nullptr);
}

// The engine and the prepared-page store the library gives every report: the
// picture reaches each prepared page and the store keeps its bytes once.
TEST(PictureViewTest, APreparedReportKeepsItsPictureOnceAndShowsItOnEveryPage) {
    // Kept between preparations or read back after each, the template's
    // picture reaches the emptied picture cache again on the second.
    for (bool destroyForms : {true, false}) {
        SCOPED_TRACE(destroyForms);
        RegisterReportClasses();
        TrpReport report(nullptr);
        report.EngineOptions().NewSilentMode = TrpSilentMode::simSilent;
        auto* page = new TrpReportPage(&report);
        page->SetParent(&report);
        page->SetName("Page1");
        constexpr int kPages = 3;
        // One template page gives three prepared pages, all showing the same view.
        page->SetPageCount(kPages);
        auto* view = new TrpPictureView(&report);
        view->SetParent(page);
        view->SetName("Logo");
        view->SetBounds(10, 20, 120, 60);
        const std::string png = PngBytes();
        TMemoryStream data;
        data.WriteBuffer(png.data(), static_cast<std::int64_t>(png.size()));
        ASSERT_EQ(view->ReadPictureStream(data, true), TrpPictureView::kPictureRead);

        report.EngineOptions().DestroyForms = destroyForms;
        ASSERT_TRUE(report.PreparePages()) << report.Errors().Text();
        // Prepared twice on purpose: the count of 1 below then means that the first run's picture
        // is gone from the cache and the second run stored its own.
        ASSERT_TRUE(report.PreparePages()) << report.Errors().Text();
        auto* store = dynamic_cast<TrpPreviewPages*>(report.PreviewPages());
        ASSERT_NE(store, nullptr);
        ASSERT_EQ(store->PageCount(), kPages);
        EXPECT_EQ(store->Pictures().Count(), 1);
        // The same size as the PNG that was read in: one copy for three pages, not one for each.
        EXPECT_EQ(store->Pictures().StoredSize(), static_cast<std::int64_t>(png.size()));
        for (int index = 0; index < kPages; ++index) {
            TrpPictureView* shown = nullptr;
            // Keeps the last picture view found; the template has just one.
            for (TrpComponent* object : store->PageAt(index)->AllObjects())
                if (auto* picture = dynamic_cast<TrpPictureView*>(object)) shown = picture;
            ASSERT_NE(shown, nullptr) << index;
            ASSERT_NE(shown->Picture()->Graphic(), nullptr) << index;
            EXPECT_EQ(shown->Picture()->Graphic()->ClassName(), "TPngPicture") << index;
            EXPECT_EQ(shown->Picture()->Width(), 200) << index;
        }
    }
}

// A designed picture view with no picture shows the picture object's icon
// (picture 3 of the object pictures) at its corner; with no object pictures
// in the program it shows its frame alone.
TEST(PictureViewTest, ADesignedEmptyViewShowsThePictureIcon) {
    constexpr int kIcon = 16;
    // Loading any strip gives the manager an object list, which is then emptied. Asking for a list
    // that was never loaded would throw in a program without embedded object pictures.
    TBitmap none(kIcon, kIcon, TPixelFormat::pf24bit);
    rpResourceManager().LoadObjectIcons(none, true);
    rpResourceManager().ObjectIcons().Clear();
    TrpPictureView view(nullptr);
    view.SetDesigning(true);
    view.SetBounds(10, 20, 60, 40);
    view.Frame()->SetTyp({TrpFrameType::ftLeft});
    TBitmap sheet(100, 100, TPixelFormat::pf24bit);
    // Clears the sheet between drawings, so an icon left from the designing case can't be taken
    // for one drawn in the next.
    auto blank = [&sheet] {
        sheet.Canvas()->Brush()->SetColor(clWhite);
        sheet.Canvas()->FillRect(TRect(0, 0, 100, 100));
    };
    blank();
    EXPECT_NO_THROW(view.Draw(*sheet.Canvas(), 1, 1, 0, 0));
    // Only the left frame line is switched on: column 10 is the view's left edge and row 30 lies
    // within its 20 to 60.
    EXPECT_EQ(sheet.Canvas()->Pixels(10, 30), clBlack) << "the frame";

    // Five pictures, the fourth red, each with a white corner that the list takes as transparent.
    TBitmap strip(5 * kIcon, kIcon, TPixelFormat::pf24bit);
    for (int i = 0; i < 5; ++i) {
        strip.Canvas()->Brush()->SetColor(i == 3 ? clRed : clBlue);
        strip.Canvas()->FillRect(TRect(i * kIcon, 0, (i + 1) * kIcon, kIcon));
        // Set after the fill, which would cover it. Without it the tile's own colour would be the
        // transparent one and the icon would not show.
        strip.Canvas()->SetPixel(i * kIcon, kIcon - 1, clWhite);
    }
    rpResourceManager().LoadObjectIcons(strip, true);
    struct Case {
        bool designing;
        TColor atIcon;
    };
    for (const Case& c : {Case{true, clRed}, Case{false, clWhite}}) {
        view.SetDesigning(c.designing);
        blank();
        view.Draw(*sheet.Canvas(), 1, 1, 0, 0);
        // The icon begins 1 pixel right and 2 down from the view's corner, so it covers columns 11
        // to 26. Column 16 falls inside it; column 28 is past it, where a second tile would show
        // if the strip were not cut.
        EXPECT_EQ(sheet.Canvas()->Pixels(10 + 1 + 5, 20 + 2 + 5), c.atIcon) << c.designing;
        EXPECT_EQ(sheet.Canvas()->Pixels(10 + 1 + 17, 20 + 2 + 5), clWhite) << "no wider than one picture";
    }
    // The manager is shared by the whole program, so the test's coloured tiles must not stay for
    // whatever draws a designed view next.
    rpResourceManager().ObjectIcons().Clear();
}
