/*
 * Checks the drawing layer from colours, pens and brushes up to bitmaps, canvases, icons and
 * pictures. Most tests work in memory: they draw on a bitmap's canvas or load bytes from a stream,
 * then read pixels back. Damaged and oversized input has to end in an exception that leaves the
 * target as it was. The last tests write BMP files with huge declared sizes and watch the
 * process's resident memory, so they depend on Linux status values and on the peak mark being
 * reset before each load.
 */
#include "bench/PeakResident.h"
#include "tests/support/TempFolder.h"
#include "ui/core/Exceptions.h"
#include "ui/core/LittleEndian.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"
#include "ui/graphics/GraphicsObjects.h"
#include "ui/graphics/Icon.h"
#include "ui/graphics/Picture.h"

#include "platform/gdi/SystemColors.h"
#include "platform/window/Icons.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

TEST(Colors, SystemColoursNamesAndNumbers) {
    EXPECT_EQ(ColorToRGB(clBtnFace), platform::GetSysColor(platform::COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(clInfoBk), platform::GetSysColor(platform::COLOR_INFOBK));
    // A value that is not a system colour passes through unchanged, with blue in the high byte and
    // red in the low one.
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0xB3B3FF)), 0xB3B3FFu);
    const struct {
        TColor color;
        const char* text;
    } named[] = {{clRed, "clRed"}, {clBtnFace, "clBtnFace"}, {clNone, "clNone"}, {0x123456, "$00123456"}};
    for (const auto& c : named) {
        EXPECT_EQ(ColorToString(c.color), c.text);
        EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
    }
    // Names are matched without regard to case.
    EXPECT_EQ(StringToColor("CLWINDOW"), clWindow);
    // Plain decimal numbers are read too; 255 fills the low byte, which is red.
    EXPECT_EQ(StringToColor("255"), clRed);
    EXPECT_THROW(StringToColor("clPurpleish"), EConvertError);
}

TEST(GraphicsObjects, ChangesAreToldOnceAndOnlyForRealChanges) {
    TFont font;
    TPen pen;
    TBrush brush;
    int changes = 0;
    for (TGraphicsObject* o : std::initializer_list<TGraphicsObject*>{&font, &pen, &brush})
        o->OnChange = [&](TObject*) { ++changes; };
    font.SetSize(12);
    font.SetSize(12);
    font.SetStyle({TFontStyle::fsBold});
    pen.SetWidth(3);
    pen.SetWidth(3);
    brush.SetColor(clRed);
    brush.SetStyle(TBrushStyle::bsClear);
    // Font size, font style, pen width, brush colour and brush style make five. The repeated
    // SetSize(12) and SetWidth(3) change nothing and are not told.
    EXPECT_EQ(changes, 5);
    // 12 * 96 / 72 = 16, negative because GDI takes a negative height as that of the characters
    // without internal leading.
    EXPECT_EQ(font.Height(), -16);  // 12 points at 96 dpi
    EXPECT_EQ(font.Size(), 12);

    TFont copy;
    int copyChanges = 0;
    copy.OnChange = [&](TObject*) { ++copyChanges; };
    copy.Assign(&font);
    copy.Assign(&font);  // the same values: no change
    EXPECT_EQ(copyChanges, 1);
    EXPECT_TRUE(copy.Style().Contains(TFontStyle::fsBold));
    // Assigning between different kinds of graphics object is an error, not a partial copy.
    EXPECT_THROW(copy.Assign(&pen), EConvertError);
    EXPECT_NE(font.Handle(), nullptr);
    EXPECT_NE(pen.Handle(), nullptr);
    EXPECT_NE(brush.Handle(), nullptr);
}

TEST(GraphicsObjects, ABrushBitmapFillsAsARepeatedPattern) {
    TBrush brush;
    int changes = 0;
    brush.OnChange = [&](TObject*) { ++changes; };
    {
        // a 2 x 2 checker, gone once the brush has it
        TBitmap checker(2, 2);
        checker.Canvas()->SetPixel(0, 0, clRed);
        checker.Canvas()->SetPixel(1, 1, clRed);
        checker.Canvas()->SetPixel(1, 0, clBlue);
        checker.Canvas()->SetPixel(0, 1, clBlue);
        brush.SetBitmap(&checker);
    }
    // One assignment of a bitmap is told once, and the brush still has a pattern although the
    // checker has been destroyed.
    EXPECT_EQ(changes, 1);
    ASSERT_NE(brush.Bitmap(), nullptr);
    TBitmap target(6, 4);
    target.Canvas()->Brush()->Assign(&brush);
    EXPECT_EQ(target.Canvas()->Brush()->Bitmap(), brush.Bitmap());  // assigned brushes share the copy
    brush.SetColor(clLime);  // a bitmap fills whatever the colour
    // Assigned again so that the target's brush has both the lime colour and the bitmap, and the
    // bitmap has to win.
    target.Canvas()->Brush()->Assign(&brush);
    target.Canvas()->FillRect(TRect{0, 0, 6, 4});
    // The pattern repeats from the target's corner, so pixels with an even x + y are red: (2, 0)
    // repeats (0, 0) of the checker.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(target.Canvas()->Pixels(x, y), (x + y) % 2 == 0 ? clRed : clBlue) << x << "," << y;

    brush.SetBitmap(nullptr);
    EXPECT_EQ(brush.Bitmap(), nullptr);
    brush.SetBitmap(nullptr);  // nothing to drop: no change
    // Setting the bitmap, setting the colour and dropping the bitmap make three; the second drop
    // adds none.
    EXPECT_EQ(changes, 3);
    target.Canvas()->Brush()->Assign(&brush);
    target.Canvas()->FillRect(TRect{0, 0, 6, 4});
    // With the pattern gone, the colour set while it was there shows.
    EXPECT_EQ(target.Canvas()->Pixels(3, 2), clLime);
}

TEST(Bitmap, ScanLinesPixelFormatsAndSizes) {
    TBitmap bitmap(3, 2, TPixelFormat::pf24bit);
    // Three pixels of three bytes are 9, rounded up to 12.
    EXPECT_EQ(bitmap.BytesPerRow(), 12);  // rows padded to four bytes
    auto* row = static_cast<std::uint8_t*>(bitmap.ScanLine(1));
    row[0] = 0x30, row[1] = 0x20, row[2] = 0x10;  // blue, green, red of (0, 1)
    // The same three bytes read as a TColor have blue on top: 0x302010. In the 32-bit row below
    // they read as 0x102030, red on top.
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 1), 0x302010);
    EXPECT_EQ(bitmap.Canvas()->Pixels(2, 0), 0xFFFFFF);  // new bitmaps are white
    // A height of 2 has rows 0 and 1; the row just past either end must throw and not give a
    // pointer outside the pixels.
    EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphicOperation);
    EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphicOperation);

    bitmap.SetPixelFormat(TPixelFormat::pf32bit);
    // Three pixels of four bytes fill 12 exactly, the same figure as before but without padding.
    EXPECT_EQ(bitmap.BytesPerRow(), 12);
    // The fourth byte of the pixel carries no colour and is masked off.
    EXPECT_EQ(static_cast<std::uint32_t*>(bitmap.ScanLine(1))[0] & 0xFFFFFF, 0x102030u);
    bitmap.SetSize(5, 4);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 1), 0x302010);  // kept where it fits
    EXPECT_EQ(bitmap.Canvas()->Pixels(4, 3), 0xFFFFFF);
    // A zero size is allowed and leaves the bitmap empty.
    bitmap.SetSize(0, 0);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, EveryPixelIsKeptWhenAPictureIsMade32Bit) {
    for (TPixelFormat format : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit,
                                TPixelFormat::pf16bit, TPixelFormat::pf24bit}) {
        // Rows differ from each other and from their mirror, so a row read
        // from the wrong end or a shifted one shows.
        TBitmap bitmap(9, 5, format);
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                bitmap.Canvas()->SetPixel(x, y, (x + 2 * y) % 3 == 0 ? clBlack : y == 1 ? clRed : clWhite);
        // The pixels are read back before the conversion, because a format with few colours may
        // not have kept what was set. A 1-bit bitmap cannot hold black, red and white together.
        std::vector<TColor> before;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) before.push_back(bitmap.Canvas()->Pixels(x, y));
        bitmap.SetPixelFormat(TPixelFormat::pf32bit);
        ASSERT_EQ(bitmap.Width(), 9);
        ASSERT_EQ(bitmap.Height(), 5);
        std::size_t i = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x, ++i)
                EXPECT_EQ(bitmap.Canvas()->Pixels(x, y), before[i]) << static_cast<int>(format) << " at " << x << "," << y;
    }
}

TEST(Bitmap, BmpRoundTripInEveryFormat) {
    for (TPixelFormat format : {TPixelFormat::pf1bit, TPixelFormat::pf4bit, TPixelFormat::pf8bit,
                                TPixelFormat::pf15bit, TPixelFormat::pf16bit, TPixelFormat::pf24bit,
                                TPixelFormat::pf32bit}) {
        // Seven pixels leave rows that need padding: 21 bytes of pixels become 24 at 24 bits, and
        // a 4-bit row ends in half a byte.
        TBitmap source(7, 5, format);
        source.Canvas()->Brush()->SetColor(clBlack);
        // Covers columns 1 to 3 and rows 1 to 2, off centre, so that a flipped or shifted picture
        // would not match.
        source.Canvas()->FillRect(Rect(1, 1, 4, 3));
        TMemoryStream stream;
        source.SaveToStream(stream);
        // Loading reads from the current position, which saving left at the end.
        stream.SetPosition(0);
        TBitmap loaded;
        loaded.LoadFromStream(stream);
        // The loaded bitmap was made without a format and has to take the one in the data.
        EXPECT_EQ(loaded.PixelFormat(), format);
        EXPECT_EQ(loaded.Width(), 7);
        EXPECT_EQ(loaded.Height(), 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(loaded.Canvas()->Pixels(x, y), source.Canvas()->Pixels(x, y))
                    << static_cast<int>(format) << " at " << x << "," << y;
        EXPECT_EQ(loaded.Canvas()->Pixels(2, 2), 0);
        EXPECT_EQ(loaded.Canvas()->Pixels(0, 0), 0xFFFFFF);
    }
}

TEST(Bitmap, DamagedBmpDataIsRefused) {
    TBitmap source(4, 4, TPixelFormat::pf24bit);
    TMemoryStream stream;
    source.SaveToStream(stream);
    std::string bytes(stream.Bytes());
    // Overwrites bytes of a copy in place and keeps its length, so the one field is all that is
    // wrong with it.
    auto damaged = [&](std::size_t at, std::string_view with) {
        std::string copy = bytes;
        copy.replace(at, with.size(), with);
        return copy;
    };
    // The first three are a wrong signature, data cut inside the headers, and pixels one byte
    // short. The explicit lengths below keep the zero bytes, at which a plain literal would end.
    for (const std::string& bad : {std::string("XX") + bytes.substr(2), bytes.substr(0, 20), bytes.substr(0, bytes.size() - 1),
                                   damaged(28, std::string("\x07\x00", 2)),             // 7 bits a pixel
                                   damaged(30, std::string("\x01\x00\x00\x00", 4)),     // run-length coded
                                   damaged(18, std::string("\xFF\xFF\xFF\x7F", 4))}) {  // absurd width
        TStringStream in(bad);
        TBitmap target;
        EXPECT_THROW(target.LoadFromStream(in), EInvalidGraphic);
        // A refused load must not leave a half-made bitmap behind.
        EXPECT_TRUE(target.Empty());
    }
}

TEST(Canvas, DrawsWithItsPenBrushAndFontAndMeasuresText) {
    TBitmap bitmap(60, 30, TPixelFormat::pf32bit);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clYellow);
    canvas.Pen()->SetColor(clBlue);
    canvas.Rectangle(0, 0, 20, 10);  // right and bottom edges are outside
    EXPECT_EQ(canvas.Pixels(0, 0), clBlue);
    EXPECT_EQ(canvas.Pixels(19, 9), clBlue);
    EXPECT_EQ(canvas.Pixels(20, 10), clWhite);
    EXPECT_EQ(canvas.Pixels(5, 5), clYellow);
    canvas.Pen()->SetColor(clRed);  // a change after selection is selected again
    // The line's last point is not drawn, so pixel 10 stays white although the pen position moves
    // there.
    canvas.MoveTo(0, 20);
    canvas.LineTo(10, 20);
    EXPECT_EQ(canvas.Pixels(9, 20), clRed);
    EXPECT_EQ(canvas.Pixels(10, 20), clWhite);
    EXPECT_EQ(canvas.PenPos(), Point(10, 20));

    canvas.Font()->SetColor(clBlack);
    // Without this the text would get a yellow background, and the count below would take those
    // pixels for ink.
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    EXPECT_GT(canvas.TextWidth("Высота, м"), canvas.TextWidth("Высота"));
    EXPECT_GT(canvas.TextHeight("W"), 5);
    canvas.TextOut(25, 5, "Ж");
    int inked = 0;  // antialiased: any pixel the glyph touched
    // The rectangle ends before column 20 and the line before column 10, so whatever is not white
    // from column 25 on comes from the letter.
    for (int y = 0; y < 30; ++y)
        for (int x = 25; x < 60; ++x) inked += canvas.Pixels(x, y) != clWhite;
    EXPECT_GT(inked, 10);
}

TEST(Canvas, TransparentBitmapsLeaveTheirBackgroundOut) {
    TBitmap sprite(4, 4, TPixelFormat::pf24bit);
    sprite.Canvas()->Brush()->SetColor(clLime);
    sprite.Canvas()->FillRect(Rect(0, 0, 4, 4));
    sprite.Canvas()->Brush()->SetColor(clRed);
    sprite.Canvas()->FillRect(Rect(1, 1, 3, 3));
    sprite.SetTransparent(true);
    EXPECT_EQ(sprite.TransparentColor(), clLime);  // the bottom-left pixel
    TBitmap target(8, 8, TPixelFormat::pf32bit);
    // The sprite's lime corner falls on (2, 2), where the white stays; its red pixel (1, 1) falls
    // on (3, 3).
    target.Canvas()->Draw(2, 2, &sprite);
    EXPECT_EQ(target.Canvas()->Pixels(2, 2), clWhite);
    EXPECT_EQ(target.Canvas()->Pixels(3, 3), clRed);
    sprite.SetTransparent(false);
    // Drawn at twice its size, the red square 1..2 covers 2..5, so (4, 4) is red. The lime is
    // drawn now that transparency is off.
    target.Canvas()->StretchDraw(Rect(0, 0, 8, 8), &sprite);
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clLime);
    EXPECT_EQ(target.Canvas()->Pixels(4, 4), clRed);
}

TEST(Canvas, LockKeepsOtherThreadsOut) {
    TBitmap bitmap(4, 4);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Lock();
    // Starts as true, so that a false can come only from the other thread's attempt.
    std::atomic<bool> got{true};
    std::thread other([&] { got = canvas.TryLock(); });
    other.join();
    EXPECT_FALSE(got);
    EXPECT_TRUE(canvas.TryLock());  // the owner may lock again
    // The count goes up with each nested lock, so two calls of Unlock() are needed before another
    // thread can get in.
    EXPECT_EQ(canvas.LockCount(), 2);
    canvas.Unlock();
    canvas.Unlock();
    std::thread again([&] {
        got = canvas.TryLock();
        // The lock belongs to the thread that took it, so that thread must give it back before it
        // ends.
        if (got) canvas.Unlock();
    });
    again.join();
    EXPECT_TRUE(got);
}

namespace {

// A bitmap under a class of its own, so that a file format can be registered for it and removed
// without touching the built-in ones.
class TStubGraphic : public TBitmap {
    DECLARE_CLASS_INFO
};

const TClassInfo& TStubGraphic::StaticClass() {
    // Built on the first call and kept for the whole run, so its address stays the same; the
    // registration test compares addresses.
    static const TClassInfo info = TPublished<TStubGraphic>("TStubGraphic", TBitmap::StaticClass()).Build();
    return info;
}

}  // namespace

TEST(Picture, FormatsAreChosenByExtension) {
    TempFolder folder;
    TBitmap bitmap(3, 3, TPixelFormat::pf24bit);
    // The extension is in capitals to show that the lookup ignores case.
    std::string name = (folder.Path() / "shot.BMP").string();
    bitmap.SaveToFile(name);
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](TObject*) { ++changes; };
    picture.LoadFromFile(name);
    ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_GE(changes, 1);
    try {
        // No such file was made, yet the message speaks of the extension: the format is chosen
        // before the file matters.
        picture.LoadFromFile((folder.Path() / "x.xyz").string());
        FAIL();
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "Картинки с расширением .xyz не читаются");
    }
    EXPECT_EQ(picture.Width(), 3);  // still the old picture

    TPicture::RegisterFileFormat("stub", "Stub pictures", TStubGraphic::StaticClass());
    EXPECT_EQ(TPicture::GraphicClassOf("STUB"), &TStubGraphic::StaticClass());
    // The formats found are listed in a fixed order with the newly registered one last. An
    // extension has its own entry even when two share a description.
    EXPECT_EQ(TPicture::GraphicFilter(TGraphic::StaticClass()),
              "Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|JPEG Image File (*.jpg)|*.jpg|"
              "JPEG Image File (*.jpeg)|*.jpeg|Stub pictures (*.stub)|*.stub");
    // Registration goes through static functions and outlives this test's pictures, so it is taken
    // back here for the tests that follow.
    TPicture::UnregisterGraphicClass(TStubGraphic::StaticClass());
    EXPECT_EQ(TPicture::GraphicClassOf("stub"), nullptr);

    TPicture copy;
    copy.Assign(&picture);
    // Assign makes a graphic of its own for the copy, so changing one picture leaves the other
    // alone.
    EXPECT_NE(copy.Graphic(), picture.Graphic());
    EXPECT_EQ(copy.Height(), 3);
    // Assigning null empties the picture.
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Graphic(), nullptr);
}

namespace {

// A 2x2 icon of 24 bits: red, green / blue, and a see-through corner.
std::string TinyIcon() {
    std::string b("\0\0\1\0\1\0", 6);
    std::string image;
    // Appends the low bytes of the value, lowest first, as the icon format stores its numbers.
    auto put = [](std::string& s, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i));
    };
    // The height is 4 for a 2 x 2 icon because the header counts the colour rows and the mask rows
    // together. These fields take 16 bytes, and the six zeros after them fill the header up to 40.
    put(image, 40, 4), put(image, 2, 4), put(image, 4, 4), put(image, 1, 2), put(image, 24, 2);
    for (int i = 0; i < 6; ++i) put(image, 0, 4);
    // Rows from the bottom, 8 bytes each (6 of pixels, padded).
    // Pixels as 0x00RRGGBB, stored blue first.
    put(image, 0x0000FF, 3), put(image, 0x000000, 3), put(image, 0, 2);  // bottom: blue, (masked)
    put(image, 0xFF0000, 3), put(image, 0x00FF00, 3), put(image, 0, 2);  // top: red, green
    // 0x40 is 01000000 in binary. The highest bit belongs to the first pixel, so the bit that is
    // set marks the second.
    put(image, 0x40, 4);  // AND mask, bottom row: the second pixel is see-through
    put(image, 0x00, 4);
    put(b, 2, 1), put(b, 2, 1), put(b, 0, 1), put(b, 0, 1), put(b, 1, 2), put(b, 24, 2);
    // The entry needs the size of the image, so the image is put together first: 40 + 16 + 8 = 64
    // bytes. It starts at 22, after the 6-byte header and this 16-byte entry.
    put(b, static_cast<std::uint32_t>(image.size()), 4), put(b, 22, 4);
    return b + image;
}

}  // namespace

TEST(Icon, LoadsDrawsBlendedAndRoundTrips) {
    TStringStream in(TinyIcon());
    TIcon icon;
    icon.LoadFromStream(in);
    ASSERT_EQ(icon.Width(), 2);
    TBitmap target(2, 2, TPixelFormat::pf32bit);
    target.Canvas()->Draw(0, 0, &icon);
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(target.Canvas()->Pixels(1, 0), clLime);
    EXPECT_EQ(target.Canvas()->Pixels(0, 1), clBlue);
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clWhite);  // see-through: the white below shows
    TMemoryStream saved;
    icon.SaveToStream(saved);
    saved.SetPosition(0);
    TIcon again;
    again.LoadFromStream(saved);
    TBitmap second(2, 2, TPixelFormat::pf32bit);
    second.Canvas()->Draw(0, 0, &again);
    // Drawn on a fresh white bitmap as before, so the comparison covers the see-through corner as
    // well as the colours.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(second.Canvas()->Pixels(x, y), target.Canvas()->Pixels(x, y));
    // An icon's size comes from its picture and cannot be set.
    EXPECT_THROW(icon.SetWidth(4), EInvalidGraphicOperation);
}

// The picture becomes a system icon that draws the same, and a system icon
// taken back gives the same picture; a new picture drops the old handle.
TEST(Icon, TheSystemIconDrawsThePicture) {
    TStringStream in(TinyIcon());
    TIcon icon;
    EXPECT_EQ(icon.Handle(), nullptr);  // nothing to make one of
    icon.LoadFromStream(in);
    // Loading makes no system icon; the first call of Handle() does, and later calls return the
    // same one.
    EXPECT_FALSE(icon.HandleAllocated());
    platform::HICON handle = icon.Handle();
    ASSERT_TRUE(handle);
    EXPECT_EQ(icon.Handle(), handle);
    TBitmap target(2, 2, TPixelFormat::pf32bit);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(TRect(0, 0, 2, 2));
    // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size, 2 x 2.
    ASSERT_TRUE(platform::DrawIconEx(target.Canvas()->Handle(), 0, 0, handle, 0, 0, 0, nullptr, platform::DI_NORMAL));
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(target.Canvas()->Pixels(0, 1), clBlue);
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clWhite);

    TIcon taken;
    // SetHandle takes the handle over, as the end of this test shows, so it is given a copy. With
    // the same handle in both, two objects would own one icon.
    taken.SetHandle(platform::CopyIcon(handle));
    EXPECT_TRUE(taken.HandleAllocated());
    TBitmap drawn(2, 2, TPixelFormat::pf32bit);
    drawn.Canvas()->Draw(0, 0, &taken);
    EXPECT_EQ(drawn.Canvas()->Pixels(1, 0), clLime);
    EXPECT_EQ(drawn.Canvas()->Pixels(0, 1), clBlue);

    TStringStream again(TinyIcon());
    icon.LoadFromStream(again);
    EXPECT_FALSE(platform::IsIcon(handle));  // the old one is destroyed
    // Noted before the release, since an emptied icon no longer gives it.
    platform::HICON owned = taken.Handle();
    taken.SetHandle(nullptr);
    EXPECT_TRUE(taken.Empty());
    EXPECT_FALSE(platform::IsIcon(owned));
}

TEST(Icon, DamagedIconsAreRefused) {
    std::string good = TinyIcon();
    // Cut inside the file header, inside the image header at 30 (the image starts at 22), and
    // inside the last mask row. Then a directory with no entries, and a valid entry whose image
    // data begins with a PNG signature.
    for (const std::string& bad : {good.substr(0, 5), good.substr(0, 30), good.substr(0, good.size() - 3),
                                   std::string("\0\0\1\0\0\0", 6), std::string("\0\0\1\0\1\0", 6) +
                                   good.substr(6, 16) + "\x89PNG\r\n\x1a\n" + std::string(40, '\0')}) {
        TStringStream in(bad);
        TIcon icon;
        EXPECT_THROW(icon.LoadFromStream(in), EInvalidGraphic);
        EXPECT_TRUE(icon.Empty());
    }
}

namespace {

// A BMP file header and information header for rows of `bits` bits; the
// file is as long as its pixels need, all of them a hole that costs no disk,
// or only the headers when `withPixels` is false.
std::string WriteBmpHeaders(const TempFolder& folder, std::int32_t width, std::int32_t height, std::uint16_t bits,
                            bool withPixels) {
    constexpr std::uint32_t kHeadersBytes = 14 + 40;
    unsigned char headers[kHeadersBytes] = {'B', 'M'};
    // Pixels start after the headers and the palette. Up to 8 bits the palette has 2^bits entries
    // of 4 bytes, so 8 bits give 4 << 8 = 1024; deeper formats have none.
    WriteLittleEndian<std::uint32_t>(headers + 10, kHeadersBytes + (bits <= 8 ? 4u << bits : 0u));
    WriteLittleEndian<std::uint32_t>(headers + 14, 40);
    WriteLittleEndian<std::int32_t>(headers + 18, width);
    // A negative height means that the rows are stored from the top, so the sign is written as
    // given.
    WriteLittleEndian<std::int32_t>(headers + 22, height);
    WriteLittleEndian<std::uint16_t>(headers + 26, 1);
    WriteLittleEndian<std::uint16_t>(headers + 28, bits);
    const std::string name = (folder.Path() / ("big" + std::to_string(width) + "x" + std::to_string(height) + ".bmp")).string();
    // The stream is a temporary, closed at the end of this statement, so the headers are in the
    // file before its size is changed below.
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(headers), kHeadersBytes);
    // Rounds a row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, 12 bytes. The arithmetic is in 64 bits because 32768 x 32768 at 32 bits is 2^32
    // bytes, one more than 32 bits can hold.
    const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
    const std::uint64_t colors = bits <= 8 ? 4u << bits : 0u;
    // The part added by growing the file reads as zeros, so these pixels are black.
    std::filesystem::resize_file(name, kHeadersBytes + colors + (withPixels ? stride * std::uint64_t(std::abs(height)) : 0));
    return name;
}

// The program's pixel size limit, as the refusal names it.
std::string TooLargeBmp(int width, int height, int bits) {
    return "Картинка BMP слишком велика: " + std::to_string(width) + " × " + std::to_string(height) + " точек по " +
           std::to_string(bits) + " бит, больше 1024 МБ";
}

// All are past 1024 MB. The closest, 16385 x 16384 x 4 bytes, is over by 65536 bytes, and the
// 16-bit one is 2 GiB. Its negative height must count by its absolute value, or the product would
// seem small.
const struct BmpSizeCase {
    std::int32_t width, height;
    std::uint16_t bits;
} kOversizedBmps[] = {
    {32768, 32768, 32},  // 4 GiB
    {32768, 32768, 24},  // 3 GiB
    {16385, 16384, 32},  // one column past 1 GiB
    {32768, -32768, 16}, // rows from the top
};

}  // namespace

// Refused from what the header says, before the pixels are looked for.
// A size past what a bitmap may be (a script's, a picture's) is refused in
// the user's words, and the bitmap keeps what it was.
TEST(Bitmap, ASizeLargerThanABitmapMayBeIsRefusedSayingSo) {
    const struct {
        int width, height;
        TPixelFormat format;
        // At 1 bit a row of 100000 pixels is 12500 bytes, so 100000 rows make 1.25 billion bytes,
        // over the limit of 1073741824. The limit is on bytes, not on pixels.
        const char* message;
    } cases[] = {
        {40000, 40000, TPixelFormat::pf32bit, "Картинка 40000 × 40000 точек слишком велика: больше 1024 МБ"},
        {100000, 100000, TPixelFormat::pf1bit, "Картинка 100000 × 100000 точек слишком велика: больше 1024 МБ"},
    };
    for (const auto& c : cases) {
        TBitmap bitmap(10, 10, c.format);
        try {
            bitmap.SetSize(c.width, c.height);
            // Records the failure and goes on, so that the remaining cases still run.
            ADD_FAILURE() << c.message << ": made";
        } catch (const EOutOfResources& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(bitmap.Width(), 10);
        EXPECT_EQ(bitmap.Height(), 10);
    }
}

TEST(Bitmap, ABmpLargerThanABitmapMayBeIsRefusedFromItsHeader) {
    TempFolder folder;
    for (const auto& c : kOversizedBmps) {
        // The file has headers and no pixels, so a loader that went for the pixels first would
        // report something else than the size.
        const std::string name = WriteBmpHeaders(folder, c.width, c.height, c.bits, false);
        TPicture picture;
        try {
            picture.LoadFromFile(name);
            ADD_FAILURE() << name << " was read";
        } catch (const EInvalidGraphic& e) {
            // The exact text is compared because missing pixels are also an EInvalidGraphic and
            // would pass a check of the type alone.
            EXPECT_EQ(e.Message(), TooLargeBmp(c.width, std::abs(c.height), c.bits));
        }
        EXPECT_EQ(picture.Graphic(), nullptr);
    }
}

// A file that does hold the pixels of such a picture (a sparse one of 54
// bytes on disk) is refused as fast, without reading or holding them.
TEST(Bitmap, ABmpLargerThanABitmapMayBeIsRefusedWithoutReadingIt) {
    TempFolder folder;
    for (const auto& c : kOversizedBmps) {
        const std::string name = WriteBmpHeaders(folder, c.width, c.height, c.bits, true);
        // The peak mark is for the whole process, so without a reset an earlier test's memory
        // would count here.
        ASSERT_TRUE(RestartPeakResident());
        const double residentBefore = StatusMiB("VmRSS");
        TPicture picture;
        EXPECT_THROW(picture.LoadFromFile(name), EInvalidGraphic);
        // VmHWM is the highest resident size since the reset. The pixels would take 1 GiB or more,
        // so 16 MiB leaves room for small allocations and still shows any attempt to hold them.
        EXPECT_LT(StatusMiB("VmHWM") - residentBefore, 16.0) << name;
    }
}

// The rows are read into the bitmap itself: loading holds the pixels once.
TEST(Bitmap, ALargeBmpIsReadIntoTheBitmapWithoutASecondCopy) {
    TempFolder folder;
    constexpr int kWidth = 4096, kHeight = 2048;  // 32 MiB at 32 bits
    const std::string name = WriteBmpHeaders(folder, kWidth, kHeight, 32, true);
    ASSERT_TRUE(RestartPeakResident());
    const double residentBefore = StatusMiB("VmRSS");
    TPicture picture;
    picture.LoadFromFile(name);
    // Taken right after loading, before the checks below can use memory of their own.
    const double peakGrowth = StatusMiB("VmHWM") - residentBefore;
    ASSERT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), kWidth);
    EXPECT_EQ(picture.Height(), kHeight);
    // A new bitmap is white, so black here shows that the zeros of the file have reached the
    // bitmap.
    EXPECT_EQ(picture.Bitmap()->Canvas()->Pixels(kWidth - 1, kHeight - 1), 0);
    // One copy of the pixels is 32 MiB and two would be 64, so 48 tells them apart.
    EXPECT_LT(peakGrowth, 48.0) << "MiB for 32 MiB of pixels";
    EXPECT_GE(peakGrowth, 28.0) << "MiB: the measure must see the pixels held";
}
