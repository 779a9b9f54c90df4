// The wrapper of another family's data trees recolours them through what
// they publish, paints their header through their header events, and
// gives back what it changed, taking out only its own handlers.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/wrappers/OwnerDataTreeWnd.h"

#include "skin/core/data/SkinColors.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/CustomControl.h"
#include "ui/graphics/Bitmap.h"

namespace {

class TTreeColorsForTest : public TPersistent {
    DECLARE_CLASS_INFO
public:
    int CompressedTextColor = static_cast<int>(clBlue);
    int FileTextColor = static_cast<int>(clMaroon);
    int FolderTextColor = static_cast<int>(clGreen);
};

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

const TEnumInfo& HeaderOptionsForTest() {
    static const TEnumInfo info("THeaderOption", {"hoVisible", "hoOwnerDraw"});
    return info;
}

class TTreeHeaderForTest : public TPersistent {
    DECLARE_CLASS_INFO
public:
    TTreeHeaderForTest() { font.SetColor(clBlack); }
    int Color = static_cast<int>(clBtnFace);
    int SortDirection = 0;  // 0 ascending, 1 descending
    std::int64_t Options = 1;  // hoVisible
    TFont font;
};

const TClassInfo& TTreeHeaderForTest::StaticClass() {
    static const TClassInfo info =
        TPublished<TTreeHeaderForTest>("TTreeHeaderForTest", TPersistent::StaticClass())
            .Integer("Color", &TTreeHeaderForTest::Color, &TTreeHeaderForTest::Color)
            .Integer("SortDirection", &TTreeHeaderForTest::SortDirection, &TTreeHeaderForTest::SortDirection)
            .Set("Options", HeaderOptionsForTest(), &TTreeHeaderForTest::Options, &TTreeHeaderForTest::Options)
            .Object("Font", &TFont::StaticClass, [](TTreeHeaderForTest& h) { return &h.font; }, nullptr)
            .Build();
    return info;
}

// A data tree of another family: colours, a header and its drawing events.
class TDataTreeForTest : public TCustomControl {
    DECLARE_CLASS_INFO
public:
    using TCustomControl::TCustomControl;
    TTreeColorsForTest Colors;
    TTreeHeaderForTest Header;
    TxAdvancedHeaderDrawEvent OnAdvancedHeaderDraw;
    TxHeaderQueryElementsEvent OnHeaderDrawQueryElements;
};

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

// A header column as such a tree publishes it.
class TTreeColumnForTest : public TPersistent {
    DECLARE_CLASS_INFO
public:
    std::string Text = "Имя";
};

const TClassInfo& TTreeColumnForTest::StaticClass() {
    static const TClassInfo info = TPublished<TTreeColumnForTest>("TTreeColumnForTest", TPersistent::StaticClass())
                                       .String("Text", &TTreeColumnForTest::Text, &TTreeColumnForTest::Text)
                                       .Build();
    return info;
}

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
    void TearDown() override {
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    void Wrap() {
        data = std::make_unique<TSkCommonData>(tree, true);
        wrapper = MakeWrapper<TxOwnerDataTreeWnd>(false, tree->Handle(), "EDIT", &manager, data.get());
        tree->Invalidate();
        Settle();
        wrapper->ApplySkinParams();
    }
    bool OwnerDraw() const { return (tree->Header.Options & 2) != 0; }

    TForm* form = nullptr;
    TDataTreeForTest* tree = nullptr;
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxOwnerDataTreeWnd> wrapper;
};

}  // namespace

TEST_F(OwnerDataTreeWrapperTest, TheTreeTakesTheSkinsTextColourAndHeaderEventsAndGetsItsOwnBack) {
    Wrap();
    const TSkinContent& skin = manager.Skin();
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

TEST_F(OwnerDataTreeWrapperTest, ATreeWithItsOwnHeaderHandlerKeepsItThroughAndAfterTheSkin) {
    int calls = 0;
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
    canvas.Canvas()->Brush()->SetColor(clFuchsia);
    canvas.Canvas()->FillRect({0, 0, 200, 40});
    TTreeColumnForTest column;
    TxHeaderPaintInfo info;
    info.TargetCanvas = canvas.Canvas();
    info.Column = &column;
    info.PaintRectangle = {0, 0, 100, 20};
    info.TextRectangle = {4, 0, 96, 20};
    tree->OnAdvancedHeaderDraw(tree, info, 1);
    auto pixel = [&](int x, int y) { return static_cast<std::uint32_t*>(canvas.ScanLine(y))[x] & 0xFFFFFFu; };
    const std::uint32_t fuchsia = 0xFF00FF;
    EXPECT_NE(pixel(50, 10), fuchsia) << "the column's background is the skin's";
    EXPECT_EQ(pixel(150, 10), fuchsia) << "nothing outside the column";

    info.Column = nullptr;  // the area after the last column
    info.PaintRectangle = {100, 0, 200, 20};
    tree->OnAdvancedHeaderDraw(tree, info, 1);
    const auto& section = manager.Skin().GeneralData[static_cast<std::size_t>(data->SectionIndex)];
    const auto expected = static_cast<std::uint32_t>(ColorToRGB(static_cast<TColor>(section.Color)));
    const std::uint32_t bgr = pixel(150, 10);
    EXPECT_EQ(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF), expected);
}

TEST_F(OwnerDataTreeWrapperTest, ASortedColumnShowsTheScrollButtonsArrowOfItsDirection) {
    Wrap();
    auto glyphOf = [&](int direction) {
        tree->Header.SortDirection = direction;
        TBitmap canvas(100, 20, TPixelFormat::pf32bit);
        canvas.Canvas()->Brush()->SetColor(clFuchsia);
        canvas.Canvas()->FillRect({0, 0, 100, 20});
        TTreeColumnForTest column;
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
