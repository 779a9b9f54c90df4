// The skinned menu line of an MDI form whose active document's main menu is
// merged into its bar: every item of the bar drawn in its place in the
// form's skin, and the line counted as shown while only merged items show.

#include "tests/skin_forms/MdiSkinFixture.h"
#include "tests/support/MenuItemTable.h"
#include "tests/skin_forms/MenuSkinningReset.h"

#include "skin/forms/menus/MenuSkinningRegistration.h"
#include "skin/forms/menus/MnuWnd.h"
#include "skin/forms/menus/SkinableMenus.h"
#include "skin/forms/services/MenuSkinning.h"

#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/SectionPaint.h"

#include "platform/gdi/Blits.h"
#include "platform/menus/MenuTracking.h"
#include "platform/window/Icons.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Adds menu skinning to the shown MDI form and two views of its bar to compare: BarPlaces asks the
// window system where the shown items lie, while RecordDrawing notes what the skin draws and
// where. Look and Shows then compare the pixels themselves.
class MdiMergedMenuLine : public MdiSkinTest {
protected:
    void SetUp() override {
        MdiSkinTest::SetUp();
        RegisterMenuSkinning();
        // The base SetUp has shown the form before menu skinning was registered, so the flag is
        // cleared and the form painted again for its provider to take up the menus.
        frameProvider->MenusReady = false;
        Repaint();
    }
    void TearDown() override {
        // The recording handlers capture this fixture and `recorded` holds bare item pointers, so
        // the handlers go back first, while the documents that own some of the items are still
        // there.
        for (auto& [item, paint] : recorded) item->OnAdvancedDrawItem = paint;
        ClearMenuInfos();
        UnregisterMenuSkinning();
        MdiSkinTest::TearDown();
    }
    // A document whose own main menu holds `items`, made as the program makes one.
    TForm& MenuDocument(const char* caption, const std::vector<MenuItemRow>& items) {
        // Capturing `items` by reference is sound because Document runs the callback before it
        // returns and does not keep it.
        return Document(caption, 10, 10, [&items](TForm& doc) {
            auto* own = new TMainMenu(&doc);
            FillMenu(*own, items);
            doc.SetMenu(own);
        });
    }
    void Repaint() {
        frameProvider->SkinData().BgDirty = true;
        // A count of -1 has the menu lines counted again. Without it a changed bar would be
        // painted with the old number of lines.
        frameProvider->MenuLines = -1;
        // RDW_UPDATENOW paints within this call, and Settle then handles whatever that painting
        // queued.
        platform::RedrawWindow(frame->Handle(), nullptr, nullptr,
                               platform::RDW_FRAME | platform::RDW_INVALIDATE | platform::RDW_UPDATENOW);
        Settle();
    }
    // The bar's shown items and their places in the window, as the window system lays them out.
    std::vector<std::pair<TMenuItem*, TRect>> BarPlaces() const {
        std::vector<std::pair<TMenuItem*, TRect>> places;
        platform::RECT window{};
        platform::GetWindowRect(frame->Handle(), &window);
        int index = 0;
        for (TMenuItem* item : menu->BarItems()) {
            // The system's positions count the shown items only, so `index` moves on only past
            // this check. With a hidden item between "Файл" and "Окно", "Окно" is asked for at
            // position 1, not 2.
            if (!item->Shown()) continue;
            platform::RECT r{};
            EXPECT_TRUE(platform::GetMenuItemRect(frame->Handle(), menu->Handle(), static_cast<platform::UINT>(index++), &r));
            // The system answers in screen coordinates. Taking off the window's corner gives the
            // coordinates in which the menu line hands out its rectangles.
            places.emplace_back(item, TRect(r.left - window.left, r.top - window.top, r.right - window.left,
                                            r.bottom - window.top));
        }
        return places;
    }
    // The items the menu line draws from now on, and where.
    void RecordDrawing() {
        // Wraps the draw handler of each bar item, hidden ones included. The handlers must be in
        // place already, so a repaint has to come after any change of the bar and before this
        // call. A second call without putting the handlers back would record each drawing twice.
        for (TMenuItem* item : menu->BarItems()) {
            ASSERT_TRUE(static_cast<bool>(item->OnAdvancedDrawItem)) << item->Caption();
            recorded.emplace_back(item, item->OnAdvancedDrawItem);
            // The capture copies the old handler before the assignment replaces it, so `paint`
            // calls the skin's drawing and not this lambda again.
            item->OnAdvancedDrawItem = [this, item, paint = item->OnAdvancedDrawItem](
                                           TObject* sender, TCanvas* canvas, TRect rect, TOwnerDrawState state) {
                drawn.emplace_back(item, rect);
                paint(sender, canvas, rect, state);
            };
        }
    }
    // An item's look in the frame's menu line: the line's picture, "MENUITEM" over it when hot.
    std::unique_ptr<TBitmap> Look(const TRect& place, bool hot) {
        // Turns a window point into one of the line's picture, which starts one row more than the
        // height of all its lines above the client area. With a client offset of 50 and one line
        // of 20, the picture starts at window row 29, so an item at row 30 is at row 1 of it.
        const TPoint inLine{place.Left - frameProvider->ClientOffsetX(),
                            place.Top - frameProvider->ClientOffsetY() +
                                frameProvider->MenuLineCount() * frameProvider->MenuLineHeight() + 1};
        auto bitmap = NewBitmap32(place.Width(), place.Height());
        platform::BitBlt(bitmap->Canvas()->Handle(), 0, 0, place.Width(), place.Height(),
                         frameProvider->MenuLineBitmap->Canvas()->Handle(), inLine.X, inLine.Y, platform::SRCCOPY);
        // The hot section is painted over the copy with the line's own picture as its background,
        // so parts that let the background through match what the window shows.
        if (hot)
            PaintSection(manager.FindSectionIndex("MENUITEM"), "MENUITEM",
                         MakeParentCache(frameProvider->MenuLineBitmap.get(), 0, 0), -1, -1, &manager, *bitmap, inLine,
                         TRect(0, 0, place.Width(), place.Height()), 1, true);
        return bitmap;
    }
    // The item's top rows in the window, clear of its text, show `look`.
    bool Shows(const TRect& place, const TBitmap& look) const {
        // Only the top rows are compared, because the caption drawn further down is not part of
        // `look`. The picture must have been made for a place of the same size.
        constexpr int kRowsAboveText = 4;
        for (int y = 0; y < kRowsAboveText; ++y)
            for (int x = 0; x < place.Width(); ++x)
                if (platform::testing::WindowPixel(frame->Handle(), place.Left + x, place.Top + y) != Rgb(look, x, y))
                    return false;
        return true;
    }
    static std::vector<std::string> Captions(const std::vector<std::pair<TMenuItem*, TRect>>& items) {
        std::vector<std::string> captions;
        for (const auto& [item, rect] : items) captions.push_back(item->Caption());
        return captions;
    }
    // "caption left,top,right,bottom" of each item.
    static std::vector<std::string> Described(const std::vector<std::pair<TMenuItem*, TRect>>& items) {
        // Text rather than rectangles, so that a failed comparison prints the captions and
        // coordinates that differ.
        std::vector<std::string> out;
        for (const auto& [item, r] : items)
            out.push_back(item->Caption() + " " + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                          std::to_string(r.Right) + "," + std::to_string(r.Bottom));
        return out;
    }

    // The handlers as they were before RecordDrawing, kept to be put back. The items must outlive
    // their entries here.
    std::vector<std::pair<TMenuItem*, TAdvancedMenuDrawItemEvent>> recorded;
    // Grows with each drawing and is not emptied by a repaint, so a comparison with BarPlaces
    // holds only if each item was drawn once since RecordDrawing.
    std::vector<std::pair<TMenuItem*, TRect>> drawn;
};

// One merged bar: what the frame and the document bring to it, the form's width, and the captions
// expected from left to right and line by line.
struct LineCase {
    const char* name;
    std::vector<MenuItemRow> frame;  // after the frame's "Файл" of group 0
    std::vector<MenuItemRow> document;
    int width;
    std::vector<std::string> bar;
    bool wraps;
};

// In the first row the document's group 1 takes the place of the frame's "Правка" and "Поиск",
// group 5 goes in before group 9, and the hidden item is left out. In the second no group is
// shared, so all items stay in group order, and a width of 150 is too narrow for one line.
const LineCase kLineCases[] = {
    {"merged_in_the_place_of_their_group",
     {{"Сервис", 0}, {"Правка", 1}, {"Поиск", 1}, {"Скрытый", 3, false}, {"Окно", 9}},
     {{"Документ", 1}, {"Вид", 5}},
     460,
     {"Файл", "Сервис", "Документ", "Вид", "Окно"},
     false},
    {"higher_groups_last_on_a_new_line",
     {},
     {{"Таблица", 7}, {"Диаграмма", 8}, {"Справка", 9}},
     150,
     {"Файл", "Таблица", "Диаграмма", "Справка"},
     true},
};

class MdiMergedMenuLineCases : public MdiMergedMenuLine, public ::testing::WithParamInterface<LineCase> {};

TEST_P(MdiMergedMenuLineCases, TheLineDrawsEveryItemOfTheBarInItsPlace) {
    const LineCase& c = GetParam();
    FillMenu(*menu, c.frame);
    frame->SetBounds(frame->Left(), frame->Top(), c.width, frame->Height());
    MenuDocument("Документ", c.document);
    // This paint gives the newly merged items their draw handlers, which RecordDrawing asserts.
    // The repaint after it is the one that gets recorded.
    Repaint();
    ASSERT_EQ(frameProvider->BorderWindow(), nullptr);
    ASSERT_TRUE(frameProvider->HasVisibleMenuItems());
    RecordDrawing();
    Repaint();

    const auto places = BarPlaces();
    EXPECT_EQ(Captions(places), c.bar);
    EXPECT_EQ(Described(drawn), Described(places));
    ASSERT_FALSE(drawn.empty());
    // Wrapping is checked twice: by the rows the items were really drawn in and by the number of
    // lines the provider counted.
    const int lastTop = drawn.back().second.Top, firstTop = drawn.front().second.Top;
    EXPECT_EQ(lastTop > firstTop, c.wraps);
    EXPECT_EQ(frameProvider->MenuLineCount() > 1, c.wraps);
    for (const auto& [item, rect] : drawn) EXPECT_LE(rect.Right, frame->Width()) << item->Caption();
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Bars, MdiMergedMenuLineCases, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(MdiMergedMenuLine, AMergedItemIsDrawnOverTheFramesMenuLineAndLitThere) {
    MenuDocument("Документ", {{"Вид", 5}});
    Repaint();
    const auto places = BarPlaces();
    ASSERT_EQ(Captions(places), (std::vector<std::string>{"Файл", "Вид"}));
    const auto [view, place] = places[1];
    const auto plain = Look(place, false), hot = Look(place, true);
    // Were both looks alike here, the checks below could not tell a lit item from a plain one.
    ASSERT_NE(Rgb(*plain, place.Width() / 2, 1), Rgb(*hot, place.Width() / 2, 1));
    EXPECT_TRUE(Shows(place, *plain));

    // Lit as the menu loop lights it, then plain again.
    frameProvider->RepaintMenuItem(view, place, {TOwnerDrawStateItem::odSelected});
    // Checked without Settle: RepaintMenuItem has to reach the window itself, not through a queued
    // paint.
    EXPECT_TRUE(Shows(place, *hot));
    frameProvider->RepaintMenuItem(view, place, {});
    EXPECT_TRUE(Shows(place, *plain));
}

TEST_F(MdiMergedMenuLine, TheLineShowsWhileOnlyTheActiveDocumentHasVisibleItems) {
    // Hides the frame's only item, so from here on the answer depends on the active document
    // alone.
    menu->Items()->Items(0)->SetVisible(false);
    Repaint();
    EXPECT_FALSE(frameProvider->HasVisibleMenuItems());
    TForm& withMenu = MenuDocument("С меню", {{"Вид", 5}});
    EXPECT_TRUE(frameProvider->HasVisibleMenuItems());
    // Each new document becomes the active one, so its hidden item decides, although the first
    // document still has a visible one.
    MenuDocument("С пустым меню", {{"Скрытый", 5, false}});
    EXPECT_FALSE(frameProvider->HasVisibleMenuItems());
    Document("Без меню", 20, 20);
    EXPECT_FALSE(frameProvider->HasVisibleMenuItems());
    platform::SendMessage(frame->ClientHandle(), platform::WM_MDIACTIVATE,
                          reinterpret_cast<platform::WPARAM>(withMenu.Handle()), 0);
    Settle();
    ASSERT_EQ(frame->ActiveMDIChild(), &withMenu);
    EXPECT_TRUE(frameProvider->HasVisibleMenuItems());
    // A document has no menu line of its own.
    TSkinProvider* document = ProviderOf(&withMenu);
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->HasMainMenu());
    EXPECT_FALSE(document->HasVisibleMenuItems());
}

// The frame's own menu shows nothing, yet its bar shows the document's items:
// the skinned line is there and draws them in the bar's places.
TEST_F(MdiMergedMenuLine, AFrameWhoseOwnMenuShowsNothingDrawsTheDocumentsItems) {
    // The cases build on each other in this order: the first needs item 0 to exist, and the second
    // removes it for good.
    struct Case {
        const char* name;
        std::function<void()> emptyOwnMenu;
    } cases[] = {
        {"own items all hidden", [this] { menu->Items()->Items(0)->SetVisible(false); }},
        {"own menu without items", [this] { menu->Items()->Clear(); }},
    };
    for (const Case& c : cases) {
        c.emptyOwnMenu();
        MenuDocument("Документ", {{"Вид", 5}, {"Окно", 9}});
        Repaint();
        EXPECT_TRUE(frameProvider->HasMainMenu()) << c.name;
        EXPECT_GT(frameProvider->MenuLineHeight(), 0) << c.name;
        RecordDrawing();
        Repaint();
        const auto places = BarPlaces();
        EXPECT_EQ(Captions(places), (std::vector<std::string>{"Вид", "Окно"})) << c.name;
        EXPECT_EQ(Described(drawn), Described(places)) << c.name;
        ASSERT_FALSE(places.empty()) << c.name;
        EXPECT_TRUE(Shows(places[0].second, *Look(places[0].second, false))) << c.name;
        // The document's menu owns the recorded items, so their handlers go back and the list is
        // emptied before the documents are freed. Otherwise TearDown would write to items that are
        // gone.
        for (auto& [item, paint] : recorded) item->OnAdvancedDrawItem = paint;
        recorded.clear();
        drawn.clear();
        documents.clear();
        Settle();
    }
}

TEST_F(MdiMergedMenuLine, AMenuThatMergesIsNoMenuLineOfItsForm) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
    TMainMenu own(&form);
    FillMenu(own, {{"Файл", 0}});
    form.SetMenu(&own);
    form.Show();
    Settle();
    TSkinProvider& p = Provider(form);
    EXPECT_TRUE(p.HasMainMenu());
    EXPECT_TRUE(p.HasVisibleMenuItems());
    // Only this setting changes between the two groups of checks; the menu keeps its visible item.
    own.SetAutoMerge(true);
    EXPECT_FALSE(p.HasMainMenu());
    EXPECT_FALSE(p.HasVisibleMenuItems());
    EXPECT_EQ(p.MenuLineHeight(), 0);
    // `own` lives on the stack and ends before the form does, so the form must let go of it here.
    form.SetMenu(nullptr);
}

// A one-colour picture, opaque.
platform::HICON SolidIcon(std::uint32_t argb) {
    constexpr int kSide = 16;
    return platform::CreateIconFromImage({kSide, kSide, std::vector<std::uint32_t>(kSide * kSide, argb)});
}

// The square of the maximized document's icon at the menu line's start.
TRect DocumentIconSquare(TSkinProvider& p) {
    // The icon keeps one pixel free around it. With a line height of 20, a frame width of 4 and
    // the title ending at 30, the square runs from 5,31 to 23,49.
    const int size = p.MenuLineHeight() - 2;
    const int left = p.FrameWidth(true) + 1;
    return {left, p.TitleBottom + 1, left + size, p.TitleBottom + 1 + size};
}

TEST_F(MdiMergedMenuLine, AMaximizedDocumentsIconStandsFirstOnTheMenuLine) {
    // Without an alpha byte, because Pixel masks it off; the icon itself is made with full alpha.
    constexpr std::uint32_t kIconColour = 0x00C000;
    struct Case {
        const char* name;
        bool systemMenu;
        bool shown;
    } cases[] = {{"with a system menu", true, true}, {"without one", false, false}};
    for (const Case& c : cases) {
        TForm& doc = Document(c.name, 10, 10, [&c](TForm& d) {
            d.Icon()->SetHandle(SolidIcon(0xFF000000u | kIconColour));
            // Empty border icons take the system menu away, and with it the icon on the line.
            if (!c.systemMenu) d.SetBorderIcons({});
        });
        Command(doc, platform::SC_MAXIMIZE);
        Repaint();
        ASSERT_TRUE(platform::IsZoomed(doc.Handle())) << c.name;
        const TRect square = DocumentIconSquare(*frameProvider);
        const std::uint32_t centre = Pixel(frame->Handle(), (square.Left + square.Right) / 2, (square.Top + square.Bottom) / 2);
        EXPECT_EQ(centre == kIconColour, c.shown) << c.name;
        Command(doc, platform::SC_RESTORE);
        Repaint();
        // The same square after restoring: the icon must leave the line along with the maximized
        // state.
        EXPECT_NE(Pixel(frame->Handle(), (square.Left + square.Right) / 2, (square.Top + square.Bottom) / 2),
                  kIconColour)
            << c.name;
        documents.clear();
        Settle();
    }
}

// The bar gives the icon its first place: the walk draws the items right of
// it, each in the place the bar has for it.
TEST_F(MdiMergedMenuLine, TheItemsOfAMaximizedDocumentsFrameAreDrawnRightOfItsIcon) {
    TForm& doc = MenuDocument("Документ", {{"Вид", 5}});
    Command(doc, platform::SC_MAXIMIZE);
    Repaint();
    RecordDrawing();
    Repaint();
    const auto places = BarPlaces();
    ASSERT_EQ(Captions(places), (std::vector<std::string>{"Файл", "Вид"}));
    EXPECT_EQ(Described(drawn), Described(places));
    ASSERT_FALSE(drawn.empty());
    // Agreement with the bar alone would not show that the icon's square stays free, so the first
    // item's left edge is checked against it too.
    EXPECT_GE(drawn.front().second.Left, DocumentIconSquare(*frameProvider).Right);
}

}  // namespace
