// The wrapper of another family's data trees recolours them through what
// they publish, paints their header through their header events, and
// gives back what it changed, taking out only its own handlers.

#include "tests/skin_forms/FormSkinFixture.h"
#include "tests/skin_forms/EditedSkinFixture.h"

#include "skin/forms/wrappers/OwnerDataTreeWnd.h"

#include "skin/core/data/SkinColors.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/CustomControl.h"
#include "ui/graphics/Bitmap.h"

#include "platform/display/DisplayTesting.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Three text colours kept as plain ints, because they are published as Integer properties. Each
// starts with a different value, so a restore that mixed the properties up or wrote one colour to
// all three would show.
class TTreeColorsForTest : public TPersistent {
    DECLARE_CLASS_INFO
public:
    int CompressedTextColor = static_cast<int>(clBlue);
    int FileTextColor = static_cast<int>(clMaroon);
    int FolderTextColor = static_cast<int>(clGreen);
};

// The class info is built once, on the first call, and shared by every instance. Each property
// names the same field for reading and for writing, so a write by name lands straight in the field
// and sets off nothing else.
const TClassInfo& TTreeColorsForTest::StaticClass() {
    static const TClassInfo info =
        TPublished<TTreeColorsForTest>("TTreeColorsForTest", TPersistent::StaticClass())
            .Integer("CompressedTextColor", &TTreeColorsForTest::CompressedTextColor,
                     &TTreeColorsForTest::CompressedTextColor)
            .Integer("FileTextColor", &TTreeColorsForTest::FileTextColor, &TTreeColorsForTest::FileTextColor)
            .Integer("FolderTextColor", &TTreeColorsForTest::FolderTextColor, &TTreeColorsForTest::FolderTextColor)
            .Build();
    return info;
}

// The order of the names gives the bits: hoVisible is bit 0 (value 1) and hoOwnerDraw bit 1 (value
// 2). The tree's tests of Options & 1 and the fixture's OwnerDraw rely on this order.
const TEnumInfo& HeaderOptionsForTest() {
    static const TEnumInfo info("THeaderOption", {"hoVisible", "hoOwnerDraw"});
    return info;
}

// The header's settings are bare fields, so changing one neither repaints the tree nor
// recalculates its frame. Code that alters Height or the visible bit must ask for a frame change
// itself, as the printing test does.
class TTreeHeaderForTest : public TPersistent {
    DECLARE_CLASS_INFO
public:
    TTreeHeaderForTest() { font.SetColor(clBlack); }
    int Color = static_cast<int>(clBtnFace);
    int SortDirection = 0;  // 0 ascending, 1 descending
    int Height = 20;
    // The owner-draw bit starts clear, which lets a test see the wrapper set it on attach and
    // clear it again on letting go.
    std::int64_t Options = 1;  // hoVisible
    TFont font;
};

// The Font getter hands out the address of the member itself: whoever reads the property works on
// the header's own font, which lives and dies with the header and must not be freed.
const TClassInfo& TTreeHeaderForTest::StaticClass() {
    static const TClassInfo info =
        TPublished<TTreeHeaderForTest>("TTreeHeaderForTest", TPersistent::StaticClass())
            .Integer("Color", &TTreeHeaderForTest::Color, &TTreeHeaderForTest::Color)
            .Integer("SortDirection", &TTreeHeaderForTest::SortDirection, &TTreeHeaderForTest::SortDirection)
            .Integer("Height", &TTreeHeaderForTest::Height, &TTreeHeaderForTest::Height)
            .Set("Options", HeaderOptionsForTest(), &TTreeHeaderForTest::Options, &TTreeHeaderForTest::Options)
            .Object("Font", &TFont::StaticClass, [](TTreeHeaderForTest& h) { return &h.font; }, nullptr)
            .Build();
    return info;
}

// Pixels as the display shows them (0xRRGGBB) and the same colours as the tree paints them.
constexpr std::uint32_t kTreeHeaderShown = 0x00FF00, kTreeMarkShown = 0xFF0000, kTreeRowsShown = 0x404040,
                        kTreeOriginShown = 0xFFFF00;
// A COLORREF keeps red in its lowest byte, a shown pixel in its third. So the red mark is 0x0000FF
// when painted and 0xFF0000 when read back, and the yellow origin 0x00FFFF and 0xFFFF00; green and
// grey are the same either way.
constexpr platform::COLORREF kTreeHeaderPaint = 0x00FF00, kTreeMarkPaint = 0x0000FF, kTreeRowsPaint = 0x404040,
                             kTreeOriginPaint = 0x00FFFF;
// Where the header's mark sits before any horizontal scrolling, from the header's left.
constexpr int kTreeMarkAt = 60;

// The right and bottom edges are not painted, as usual with FillRect. The brush belongs to this
// function and is deleted on each call, or repeated painting would use up GDI objects.
void FillForTreeTest(platform::HDC dc, platform::RECT r, platform::COLORREF color) {
    platform::HBRUSH brush = platform::CreateSolidBrush(color);
    platform::FillRect(dc, &r, brush);
    platform::DeleteObject(brush);
}

// A data tree of another family: colours, a header and its drawing events.
// As such trees do, it keeps its header in its non-client area, between
// its border and its rows, paints it there itself (also when printed with
// no flags), and scrolls to the place its scroll information gives.
class TDataTreeForTest : public TCustomControl {
    DECLARE_CLASS_INFO
public:
    using TCustomControl::TCustomControl;
    TTreeColorsForTest Colors;
    TTreeHeaderForTest Header;
    // The tree itself never fires these two events: PaintHeader takes no notice of them or of the
    // owner-draw bit. Tests look at what the wrapper put here and call the handlers directly.
    TxAdvancedHeaderDrawEvent OnAdvancedHeaderDraw;
    TxHeaderQueryElementsEvent OnHeaderDrawQueryElements;
    // The offset taken from the scroll information at the last WM_HSCROLL. PaintHeader subtracts
    // it, so the mark's place on the screen tells whether the header was repainted after a scroll.
    int ScrollX = 0;
    // Width of the frame's left edge, measured in WM_NCCALCSIZE; PaintHeader uses it for the top
    // and right edges too. It follows whatever the frame calculation gives, so it stays right when
    // a skin changes the frame.
    int Border = 0;

    // In the three frame and print cases the inherited handling runs first and the header comes
    // after it; the other way round, the inherited frame painting could cover the header, and the
    // border could not be measured apart from it.
    void WndProc(TMessage& m) override {
        switch (m.Msg) {
            case platform::WM_NCCALCSIZE: {
                // LParam points either to a plain rectangle or to a structure that begins with
                // one, depending on WParam, so this cast serves both forms. The rectangle is the
                // window's on entry and the client area's on return.
                auto* r = reinterpret_cast<platform::RECT*>(m.LParam);
                const int before = r->left;
                TCustomControl::WndProc(m);
                // If the left edge goes from 100 to 102, the border is 2. This has to be taken
                // before the header is cut off the top.
                Border = r->left - before;
                // With a border of 2 and a height of 20 the rows start 22 pixels below the
                // window's top. A hidden header reserves nothing.
                if (Header.Options & 1) r->top += Header.Height;
                return;
            }
            case platform::WM_NCPAINT: {
                TCustomControl::WndProc(m);
                // The header lies outside the client area, so it needs the whole window's DC,
                // whose origin is the window's corner and not the first row.
                platform::HDC dc = platform::GetWindowDC(Handle());
                PaintHeader(dc);
                platform::ReleaseDC(Handle(), dc);
                return;
            }
            case platform::WM_PRINT:
                TCustomControl::WndProc(m);
                // WParam carries the DC to print into. LParam's flags are not looked at, so the
                // header appears whatever parts the caller asked for.
                PaintHeader(reinterpret_cast<platform::HDC>(m.WParam));
                return;
            // The position comes from the scroll information and not from the message, so a sender
            // must store the new position before sending. The inherited handling is not called.
            case platform::WM_HSCROLL: {
                platform::SCROLLINFO info;
                info.fMask = platform::SIF_POS;
                platform::GetScrollInfo(Handle(), platform::SB_HORZ, &info);
                ScrollX = info.nPos;
                Invalidate();  // the rows only: the header is in the frame
                return;
            }
            default: TCustomControl::WndProc(m);
        }
    }

protected:
    // The client edge gives the tree a border to measure, and the scroll style gives it a
    // horizontal bar. Both are added to what the inherited method chose, so they must come after
    // it.
    void CreateParams(TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        params.ExStyle |= platform::WS_EX_CLIENTEDGE;
        params.Style |= platform::WS_HSCROLL;
    }
    void PaintWindow(platform::HDC dc) override {
        platform::RECT client{};
        platform::GetClientRect(Handle(), &client);
        FillForTreeTest(dc, client, kTreeRowsPaint);
        // A 3 by 3 mark in the client area's corner, painted over the rows. It shows exactly where
        // the rows begin, which their single colour could not.
        FillForTreeTest(dc, {0, 0, 3, 3}, kTreeOriginPaint);
    }

private:
    // Works in window coordinates, from the inner side of the border. A null DC or a hidden header
    // leaves everything untouched.
    void PaintHeader(platform::HDC dc) {
        if (!dc || !(Header.Options & 1)) return;
        platform::RECT window{};
        platform::GetWindowRect(Handle(), &window);
        const int right = window.right - window.left - Border;
        FillForTreeTest(dc, {Border, Border, right, Border + Header.Height}, kTreeHeaderPaint);
        // With a border of 2 and a scroll of 40 the mark starts at 2 + 60 - 40 = 22.
        const int mark = Border + kTreeMarkAt - ScrollX;
        FillForTreeTest(dc, {mark, Border, mark + 4, Border + Header.Height}, kTreeMarkPaint);
    }
};

// The colours are published as ExplorerColors although the field is Colors; code that looks them
// up by name depends on the published one. Both objects are members of the tree, so the pointers
// handed out last only as long as it does.
const TClassInfo& TDataTreeForTest::StaticClass() {
    static const TClassInfo info =
        TPublished<TDataTreeForTest>("TDataTreeForTest", TCustomControl::StaticClass())
            .Object("ExplorerColors", &TTreeColorsForTest::StaticClass, [](TDataTreeForTest& t) { return &t.Colors; },
                    nullptr)
            .Object("Header", &TTreeHeaderForTest::StaticClass, [](TDataTreeForTest& t) { return &t.Header; }, nullptr)
            .Event("OnAdvancedHeaderDraw", &TDataTreeForTest::OnAdvancedHeaderDraw,
                   &TDataTreeForTest::OnAdvancedHeaderDraw)
            .Event("OnHeaderDrawQueryElements", &TDataTreeForTest::OnHeaderDrawQueryElements,
                   &TDataTreeForTest::OnHeaderDrawQueryElements)
            .Build();
    return info;
}

// As with the header's options, the order gives the bits: coWrapCaption is value 2, which the
// layout test sets by number.
const TEnumInfo& ColumnOptionsForTest() {
    static const TEnumInfo info("TColumnOption", {"coVisible", "coWrapCaption"});
    return info;
}

// A header column as such a tree publishes it.
class TTreeColumnForTest : public TPersistent {
    DECLARE_CLASS_INFO
public:
    std::string Text = "Имя";
    std::int64_t Options = 1;  // coVisible
};

const TClassInfo& TTreeColumnForTest::StaticClass() {
    static const TClassInfo info = TPublished<TTreeColumnForTest>("TTreeColumnForTest", TPersistent::StaticClass())
                                       .String("Text", &TTreeColumnForTest::Text, &TTreeColumnForTest::Text)
                                       .Set("Options", ColumnOptionsForTest(), &TTreeColumnForTest::Options,
                                            &TTreeColumnForTest::Options)
                                       .Build();
    return info;
}

// Holds a shown form with one tree on it. The tree starts without a wrapper, so a test can first
// give it handlers or a scroll range and then call Wrap to see how the wrapper treats them.
class OwnerDataTreeWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        form = &ShownForm(TFormBorderStyle::bsSingle, 420, 300);
        tree = new TDataTreeForTest(form);
        tree->SetBounds(10, 10, 300, 200);
        tree->SetParent(form);
        Settle();
    }
    // The wrapper was given a bare pointer to data and the tree's handle, so it goes first, then
    // data, and only then does the base fixture clean up.
    void TearDown() override {
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    // Data must exist before the wrapper that points to it. Tests read data->SectionIndex and the
    // wrapper's edges only after this call.
    void Wrap() {
        data = std::make_unique<TSkCommonData>(tree, true);
        wrapper = MakeWrapper<TxOwnerDataTreeWnd>(true, tree->Handle(), "EDIT", &manager, data.get());
        tree->Invalidate();
        Settle();
        wrapper->ApplySkinParams();
    }
    bool OwnerDraw() const { return (tree->Header.Options & 2) != 0; }
    // Coordinates count from the window's corner, frame included, and not from the client area.
    // The mask drops the top byte, so the result compares with 0xRRGGBB values.
    std::uint32_t Shown(int x, int y) const { return platform::testing::WindowPixel(tree->Handle(), x, y) & 0xFFFFFFu; }
    // Left edge of the mark in the header's middle row on the screen; -1 when none shows.
    int ShownMark() const {
        const int y = tree->Border + tree->Header.Height / 2;
        // The mark is one solid block, so the first match from the left is its left edge.
        for (int x = 0; x < tree->Width(); ++x)
            if (Shown(x, y) == kTreeMarkShown) return x;
        return -1;
    }
    // Asks for the frame as well as the rows: the header is painted in WM_NCPAINT, which a plain
    // Invalidate does not bring about.
    void RepaintFrame() {
        platform::RedrawWindow(tree->Handle(), nullptr, nullptr,
                               platform::RDW_FRAME | platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
        Settle();
    }

    TForm* form = nullptr;
    TDataTreeForTest* tree = nullptr;
    // Declared before the wrapper, so that even plain member destruction, which runs in reverse,
    // lets the wrapper go first.
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxOwnerDataTreeWnd> wrapper;
};

}  // namespace

TEST_F(OwnerDataTreeWrapperTest, TheTreeTakesTheSkinsTextColourAndHeaderEventsAndGetsItsOwnBack) {
    Wrap();
    const TSkinContent& skin = manager.Skin();
    // GeneralData is indexed with this value just below, so a missing section has to stop the test
    // here.
    ASSERT_TRUE(skin.SectionIndexValid(data->SectionIndex));
    const auto font = static_cast<int>(skin.GeneralData[static_cast<std::size_t>(data->SectionIndex)].FontColor[0]);
    EXPECT_EQ(tree->Colors.CompressedTextColor, font);
    EXPECT_EQ(tree->Colors.FileTextColor, font);
    EXPECT_EQ(tree->Colors.FolderTextColor, font);
    ASSERT_TRUE(tree->OnHeaderDrawQueryElements);
    ASSERT_TRUE(tree->OnAdvancedHeaderDraw);
    EXPECT_TRUE(OwnerDraw());
    TxHeaderPaintInfo info;
    int elements = 0;
    // The handler answers through the last argument, which it receives by reference.
    tree->OnHeaderDrawQueryElements(tree, info, elements);
    EXPECT_EQ(elements, TxOwnerDataTreeWnd::HeaderElements);

    wrapper->Unhook(true);
    EXPECT_EQ(tree->Colors.CompressedTextColor, static_cast<int>(clBlue));
    EXPECT_EQ(tree->Colors.FileTextColor, static_cast<int>(clMaroon));
    EXPECT_EQ(tree->Colors.FolderTextColor, static_cast<int>(clGreen));
    EXPECT_FALSE(tree->OnAdvancedHeaderDraw);
    EXPECT_FALSE(tree->OnHeaderDrawQueryElements);
    EXPECT_FALSE(OwnerDraw()) << "as it was at attach";
}

// One handler of the program's own is enough to keep the wrapper off both events: the query event
// stays empty too.
TEST_F(OwnerDataTreeWrapperTest, ATreeWithItsOwnHeaderHandlerKeepsItThroughAndAfterTheSkin) {
    int calls = 0;
    // The lambda refers to a local of the test while the tree keeps it until TearDown, so nothing
    // may fire the event once the test body has ended.
    tree->OnAdvancedHeaderDraw = [&](TObject*, TxHeaderPaintInfo&, int) { ++calls; };
    Wrap();
    TxHeaderPaintInfo info;
    tree->OnAdvancedHeaderDraw(tree, info, 0);
    EXPECT_EQ(calls, 1) << "the program's own handler stays";
    EXPECT_FALSE(tree->OnHeaderDrawQueryElements);
    wrapper->Unhook(true);
    ASSERT_TRUE(tree->OnAdvancedHeaderDraw) << "letting go takes out only the wrapper's handlers";
    tree->OnAdvancedHeaderDraw(tree, info, 0);
    EXPECT_EQ(calls, 2);
}

TEST_F(OwnerDataTreeWrapperTest, TheHeaderBackgroundIsPaintedFromTheSkinAndTheRestInTheTreesColour) {
    Wrap();
    TBitmap canvas(200, 40, TPixelFormat::pf32bit);
    // Fuchsia marks the pixels nobody drew on. Its value, 0xFF00FF, reads the same in either byte
    // order.
    canvas.Canvas()->Brush()->SetColor(clFuchsia);
    canvas.Canvas()->FillRect({0, 0, 200, 40});
    TTreeColumnForTest column;
    TxHeaderPaintInfo info;
    info.TargetCanvas = canvas.Canvas();
    info.Column = &column;
    info.PaintRectangle = {0, 0, 100, 20};
    info.TextRectangle = {4, 0, 96, 20};
    // The element value 1 asks for the background alone, so no text or arrow can account for the
    // changed pixel.
    tree->OnAdvancedHeaderDraw(tree, info, 1);
    auto pixel = [&](int x, int y) { return static_cast<std::uint32_t*>(canvas.ScanLine(y))[x] & 0xFFFFFFu; };
    const std::uint32_t fuchsia = 0xFF00FF;
    EXPECT_NE(pixel(50, 10), fuchsia) << "the column's background is the skin's";
    EXPECT_EQ(pixel(150, 10), fuchsia) << "nothing outside the column";

    info.Column = nullptr;  // the area after the last column
    info.PaintRectangle = {100, 0, 200, 20};
    // Without a column the area is filled with the section's flat colour, so here an exact value
    // can be expected, where the skinned column could only be checked for having changed.
    tree->OnAdvancedHeaderDraw(tree, info, 1);
    const auto& section = manager.Skin().GeneralData[static_cast<std::size_t>(data->SectionIndex)];
    const auto expected = static_cast<std::uint32_t>(ColorToRGB(static_cast<TColor>(section.Color)));
    const std::uint32_t bgr = pixel(150, 10);
    // Swaps the red and blue bytes to match ColorToRGB, which keeps red lowest: 0x112233 becomes
    // 0x332211.
    EXPECT_EQ(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF), expected);
}

TEST_F(OwnerDataTreeWrapperTest, ASortedColumnShowsTheScrollButtonsArrowOfItsDirection) {
    Wrap();
    // Draws only the sort arrow (element 8) on a fresh canvas, so the two results differ by
    // direction alone. The direction goes into the tree's header because the paint information
    // does not carry it.
    auto glyphOf = [&](int direction) {
        tree->Header.SortDirection = direction;
        TBitmap canvas(100, 20, TPixelFormat::pf32bit);
        canvas.Canvas()->Brush()->SetColor(clFuchsia);
        canvas.Canvas()->FillRect({0, 0, 100, 20});
        TTreeColumnForTest column;
        // With no caption, ink on the canvas can only be the arrow.
        column.Text.clear();
        TxHeaderPaintInfo info;
        info.TargetCanvas = canvas.Canvas();
        info.Column = &column;
        info.PaintRectangle = {0, 0, 100, 20};
        info.ShowSortGlyph = true;
        info.SortGlyphPos = {80, 0};
        tree->OnAdvancedHeaderDraw(tree, info, 8);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 100; ++x) pixels.push_back(static_cast<std::uint32_t*>(canvas.ScanLine(y))[x] & 0xFFFFFFu);
        return pixels;
    };
    const std::vector<std::uint32_t> up = glyphOf(0), down = glyphOf(1);
    // Pixels are stored row by row, 100 to a row, so i % 100 is the column. A limit of 100 counts
    // the whole canvas, a limit of 80 only what strayed left of the glyph's place.
    auto drawnLeftOf = [](const std::vector<std::uint32_t>& pixels, int x0) {
        int drawn = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i] != 0xFF00FFu && static_cast<int>(i % 100) < x0) ++drawn;
        return drawn;
    };
    EXPECT_GT(drawnLeftOf(up, 100), 0) << "an arrow is drawn";
    EXPECT_EQ(drawnLeftOf(up, 80), 0) << "at the glyph's place only";
    EXPECT_NE(up, down) << "each direction its own arrow";
}

// The header's text elements as the tree asks for them: the text apart from
// the caption element drawn plainly at the top, the caption element on one
// line in the middle, or wrapped for a column that wraps its caption, and
// drawn over the sort glyph.
TEST_F(OwnerDataTreeWrapperTest, EachHeaderTextElementIsDrawnWithItsOwnLayout) {
    // Captions in a colour of their own, apart from the sort glyph's.
    UseEditedInternalSkin(manager, [](const std::string& options) {
        // The value is written as decimal text, "255", which is red. It has to be in the skin
        // before Wrap, and it sets caption pixels apart from the arrow's.
        return WithSkinValue(options, "BUTTON", "FONTCOLOR", std::to_string(0x0000FF));
    });
    // With a header section of its own in the skin, the edited button colour would never reach the
    // captions, and the overlap check at the end would prove nothing.
    ASSERT_LT(manager.FindSectionIndex("COLHEADER"), 0) << "the header takes the button section";
    Wrap();
    constexpr int kWidth = 100, kHeight = 40;
    constexpr std::uint32_t kBehind = 0xFF00FF;
    // Gives back one drawing as a row-by-row list of pixels. A negative glyphX means no sort
    // glyph. Each call starts from a clean canvas, so results can be compared pixel by pixel.
    auto draw = [&](TTreeColumnForTest& column, int elements, TRect text, int glyphX = -1) {
        TBitmap canvas(kWidth, kHeight, TPixelFormat::pf32bit);
        canvas.Canvas()->Brush()->SetColor(clFuchsia);
        canvas.Canvas()->FillRect({0, 0, kWidth, kHeight});
        TxHeaderPaintInfo info;
        info.TargetCanvas = canvas.Canvas();
        info.Column = &column;
        info.PaintRectangle = {0, 0, kWidth, kHeight};
        info.TextRectangle = text;
        info.ShowSortGlyph = glyphX >= 0;
        info.SortGlyphPos = {glyphX, 0};
        tree->OnAdvancedHeaderDraw(tree, info, elements);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(static_cast<std::uint32_t*>(canvas.ScanLine(y))[x] & 0xFFFFFFu);
        return pixels;
    };
    // First and last rows holding ink.
    auto inkRows = [&](const std::vector<std::uint32_t>& pixels) {
        // An untouched canvas comes back as {40, -1}, first above last, which is how the assertion
        // on the first drawing notices that no text appeared.
        int first = kHeight, last = -1;
        for (int i = 0; i < kWidth * kHeight; ++i)
            if (pixels[static_cast<std::size_t>(i)] != kBehind)
                first = std::min(first, i / kWidth), last = std::max(last, i / kWidth);
        return std::pair{first, last};
    };
    TBitmap measure(10, 10);
    // The line height is measured in the header's own font, since the limits below are compared
    // with text drawn for that header.
    measure.Canvas()->SetFont(&tree->Header.font);
    const int line = measure.Canvas()->TextHeight("Имя");
    const TRect whole{4, 0, 96, kHeight};

    TTreeColumnForTest column;
    const auto [apartTop, apartBottom] = inkRows(draw(column, 16, whole));
    ASSERT_LE(apartTop, apartBottom) << "the text is drawn";
    EXPECT_LT(apartBottom, line) << "the text apart lies at the top, unformatted";
    const auto [captionTop, captionBottom] = inkRows(draw(column, 2, whole));
    EXPECT_GT(captionTop, (kHeight - line) / 2 - 2) << "the caption lies in the middle";
    EXPECT_LT(captionBottom, (kHeight + line) / 2 + 2);

    TTreeColumnForTest wrapping;
    wrapping.Text = "Скорость по вертикали";
    const TRect narrow{4, 0, 60, kHeight};
    const auto [oneTop, oneBottom] = inkRows(draw(wrapping, 2, narrow));
    // The ink of a single line is lower than the full line height, while two lines must span more
    // than one. That makes the same measure tell both cases apart.
    EXPECT_LT(oneBottom - oneTop, line) << "one line, cut with an ellipsis";
    wrapping.Options |= 2;  // coWrapCaption
    const auto [wrappedTop, wrappedBottom] = inkRows(draw(wrapping, 2, narrow));
    EXPECT_GT(wrappedBottom - wrappedTop, line) << "wrapped onto a second line";

    // Over the sort glyph, the caption shows where both are drawn.
    const std::vector<std::uint32_t> glyph = draw(column, 8, whole, 6), text = draw(column, 2, whole),
                                     both = draw(column, 2 | 8, whole, 6);
    int overlapping = 0, textOnTop = 0;
    for (std::size_t i = 0; i < both.size(); ++i) {
        // Only places inked by both the arrow alone and the caption alone can say which of them
        // lies on top.
        if (glyph[i] == kBehind || text[i] == kBehind) continue;
        ++overlapping;
        // Adds 1 where the combined drawing no longer shows the arrow's pixel, meaning the caption
        // was drawn after it.
        textOnTop += both[i] != glyph[i];
    }
    ASSERT_GT(overlapping, 0) << "the glyph lies under the caption";
    EXPECT_GT(textOnTop, 0);
}

TEST_F(OwnerDataTreeWrapperTest, TheTreesOwnHeaderShowsBetweenTheSkinnedFrameAndTheRows) {
    Wrap();
    RepaintFrame();
    const int b = wrapper->LeftEdge, header = tree->Header.Height;
    ASSERT_GT(b, 0);
    // The wrapper's frame width and the one the tree measured must agree, or the header would be
    // painted at one place and looked for at another.
    ASSERT_EQ(b, tree->Border);
    EXPECT_EQ(Shown(b + 5, b + header / 2), kTreeHeaderShown) << "the header the tree paints itself";
    EXPECT_EQ(ShownMark(), b + kTreeMarkAt);
    EXPECT_EQ(Shown(b + 5, b + header + 5), kTreeRowsShown);
    const TBitmap& cache = *data->CacheBitmap;
    // One row beside the header, one beside the first rows and one halfway down: the header's
    // painting must leave the skinned left edge alone at each height.
    for (const int y : {b + header / 2, b + header + 5, tree->Height() / 2})
        EXPECT_EQ(Shown(0, y), Rgb(cache, 0, y)) << "the skinned frame at row " << y;
}

TEST_F(OwnerDataTreeWrapperTest, APrintedTreeHasItsHeaderAndItsRowsBelowItInsideTheSkinnedFrame) {
    Wrap();
    const int b = wrapper->LeftEdge, header = tree->Header.Height;
    ASSERT_GT(b, 0);
    // The wrapper prints the rows itself: also for a print asking for the frame only.
    const platform::LPARAM whole = platform::PRF_NONCLIENT | platform::PRF_CLIENT | platform::PRF_ERASEBKGND;
    // The header is shown and hidden in turn, so each case also has to undo the frame left by the
    // one before.
    const struct {
        bool visible;
        platform::LPARAM flags;
        const char* name;
    } cases[] = {{true, whole, "header shown"},
                 {false, whole, "header hidden"},
                 {true, platform::PRF_NONCLIENT, "header shown, frame asked for"},
                 {false, platform::PRF_NONCLIENT, "header hidden, frame asked for"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the visible bit changes; the owner-draw bit set by the wrapper must survive.
        tree->Header.Options = c.visible ? (tree->Header.Options | 1) : (tree->Header.Options & ~std::int64_t{1});
        // Nothing moves or resizes here. The frame-changed flag makes the system send
        // WM_NCCALCSIZE, without which the rows would keep the place they had before the option
        // changed.
        platform::SetWindowPos(tree->Handle(), nullptr, 0, 0, 0, 0,
                               platform::SWP_NOSIZE | platform::SWP_NOMOVE | platform::SWP_NOZORDER |
                                   platform::SWP_FRAMECHANGED);
        Settle();
        TBitmap picture(tree->Width(), tree->Height(), TPixelFormat::pf32bit);
        picture.Canvas()->Brush()->SetColor(clFuchsia);
        picture.Canvas()->FillRect({0, 0, tree->Width(), tree->Height()});
        platform::SendMessage(tree->Handle(), platform::WM_PRINT,
                              reinterpret_cast<platform::WPARAM>(picture.Canvas()->Handle()), c.flags);
        // With a border of 2 and a header of 20 the rows start at 22, or at 2 when the header is
        // hidden.
        const int top = b + (c.visible ? header : 0);
        EXPECT_EQ(Rgb(picture, b + 1, top + 1), kTreeOriginShown) << "the rows start below the header";
        // The row just above is the header's last one or, with no header, the skinned frame's.
        EXPECT_EQ(Rgb(picture, b + 1, top - 1), c.visible ? kTreeHeaderShown : Rgb(*data->CacheBitmap, b + 1, top - 1));
        // Five pixels in is clear of the 3 by 3 origin mark, so this is the plain row colour.
        EXPECT_EQ(Rgb(picture, b + 5, top + 5), kTreeRowsShown);
        for (const int y : {b + 5, top + 5, tree->Height() / 2})
            EXPECT_EQ(Rgb(picture, 0, y), Rgb(*data->CacheBitmap, 0, y)) << "the skinned frame at row " << y;
    }
}

TEST_F(OwnerDataTreeWrapperTest, DraggingTheSkinnedSliderMovesTheHeaderWithTheRows) {
    platform::SCROLLINFO range;
    range.fMask = platform::SIF_RANGE | platform::SIF_PAGE;
    range.nMin = 0;
    range.nMax = 200;
    range.nPage = 50;
    // Set before Wrap, so the bar has somewhere to go when the wrapper builds its own. With a
    // range of 0 to 200 and a page of 50 the last position is 151.
    platform::SetScrollInfo(tree->Handle(), platform::SB_HORZ, &range, platform::TRUE);
    Wrap();
    RepaintFrame();
    ASSERT_TRUE(wrapper->HorzBar);
    const TRect bar = wrapper->HorzBarRect();
    ASSERT_GT(bar.Width(), 0);
    // The slider at position 0 begins right after the arrow button, so pressing 3 pixels beyond
    // the button grips the slider.
    const int arrow = GetScrollMetric(*wrapper->HorzBar, false, true);
    const int y = (bar.Top + bar.Bottom) / 2;
    platform::testing::MoveMouse(bar.Left + arrow + 3, y);
    platform::testing::PressMouse(0);
    Settle();
    platform::testing::MoveMouse(bar.Left + arrow + 43, y);
    Settle();
    ASSERT_GT(tree->ScrollX, 0) << "the tree scrolled to the dragged place";
    // Checked while the button is still down: the header must keep up during the drag, not catch
    // up on release. The tree invalidates only its rows when scrolling, so the header's repaint
    // has to come from elsewhere.
    EXPECT_EQ(ShownMark(), tree->Border + kTreeMarkAt - tree->ScrollX) << "the header followed at once";
    platform::testing::ReleaseMouse(0);
    Settle();
}

// Repainting the frame after a scroll must not bring a hidden window back. The message is sent,
// not posted, so the scroll is fully handled before the second check.
TEST_F(OwnerDataTreeWrapperTest, AHiddenTreeStaysHiddenWhenItScrolls) {
    Wrap();
    tree->SetVisible(false);
    Settle();
    ASSERT_FALSE(platform::IsWindowVisible(tree->Handle()));
    platform::SendMessage(tree->Handle(), platform::WM_HSCROLL, platform::SB_LINEDOWN, 0);
    EXPECT_FALSE(platform::IsWindowVisible(tree->Handle()));
}
