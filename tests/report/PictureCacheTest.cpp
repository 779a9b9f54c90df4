/*
 * Prepares small reports whose view gets a new picture for every page, then reads the pictures
 * back through the prepared pages and through a saved and reloaded store. The picture bytes pass
 * from the view into the cache, which returns a number, and the page written afterwards carries
 * that number. Reading a page turns the number back into a picture. Two tests drive the cache
 * directly, in memory or with files, and another edits the saved text to see how broken entries
 * are reported. The fixture keeps the needed order of register, open, cache, put and finish.
 */
#include "report/bands/Band.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/objects/View.h"
#include "report/prepared/PictureCache.h"
#include "report/prepared/PreviewPages.h"
#include "report/xml/XmlDocument.h"
#include "report/xml/XmlText.h"
#include "tests/support/TempFolder.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/TypeInfo.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Picture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A view holding a picture as the report's picture view does: the picture
// goes to the cache and only its number is written on the prepared page.
class TTestPictureView : public TrpView {
    DECLARE_CLASS_INFO
public:
    explicit TTestPictureView(TComponent* owner) : TrpView(owner) { RemoveStyleFlag(kStyleFullPreparedForm); }
    TPicture* Picture() { return &picture_; }
    void SetPicture(TPicture* value) { picture_.Assign(value); }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value) { imageIndex_ = value; }
    // The number is appended without comparing it with the reference, so it stands in the text
    // even when both views hold the same one.
    std::string DifferenceText(const TrpComponent& reference) const override {
        return TrpView::DifferenceText(reference) + AttributeText("ImageIndex", std::to_string(imageIndex_));
    }

private:
    TPicture picture_;
    int imageIndex_ = 0;
};

const TClassInfo& TTestPictureView::StaticClass() {
    using V = TTestPictureView;
    // Built on the first call and the same object ever after. The last argument of ImageIndex, 0,
    // agrees with the field's initial value.
    static const TClassInfo info = TPublished<V>("TTestPictureView", TrpView::StaticClass())
                                       .Object("Picture", &TPicture::StaticClass, &V::Picture, &V::SetPicture)
                                       .Integer("ImageIndex", &V::ImageIndex, &V::SetImageIndex, 0)
                                       .Build();
    return info;
}

// Gives a whole saved bitmap, not bare pixels. The pixel format is fixed so that equal arguments
// give equal bytes, which the tests compare directly.
std::string BitmapBytes(TColor color, int size) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(size, size);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect(TRect(0, 0, size, size));
    TMemoryStream out;
    bitmap.SaveToStream(out);
    return std::string(out.Bytes());
}

void LoadPicture(TPicture& picture, const std::string& bytes) {
    TBitmap bitmap;
    TStringStream in(bytes);
    bitmap.LoadFromStream(in);
    // The bitmap dies when this function returns, so the picture has to keep a copy of its own.
    picture.SetGraphic(&bitmap);
}

std::string PictureCacheSaved(TrpPreviewPages& store) {
    TMemoryStream out;
    store.SaveToStream(&out);
    return std::string(out.Bytes());
}

// Returns the first match in the order of AllObjects, or null when the page has no such view;
// callers that expect a view check for null first.
TTestPictureView* PictureOn(TrpReportPage& page) {
    for (TrpComponent* object : page.AllObjects())
        if (auto* view = dynamic_cast<TTestPictureView*>(object)) return view;
    return nullptr;
}

// A page with a title band holding one picture view.
struct PictureReport {
    // Declared first, the report is also destroyed last. The raw pointers below are not deleted
    // here: the page is given the report as owner, the band the page and the view the band.
    TrpReport report{nullptr};
    TrpReportPage* page;
    TrpBand* band;
    TTestPictureView* view;

    PictureReport() {
        RegisterReportClasses();
        // The test's view is not one of the report's own classes and is registered apart. Each
        // fixture registers again, so repeating it must do no harm.
        RegisterClass(TTestPictureView::StaticClass());
        page = new TrpReportPage(&report);
        page->SetName("Page1");
        band = new TrpReportTitle(page);
        band->SetName("Title");
        band->SetBounds(0, 0, 700, 40);
        view = new TTestPictureView(band);
        view->SetName("Logo");
        view->SetBounds(10, 5, 30, 30);
    }

    // One page for each picture, the view's picture loaded anew each time as
    // a data-bound view's would be.
    void Prepare(TrpPreviewPages& store, const std::vector<std::string>& pictures) {
        store.RegisterSourcePage(page);
        for (const std::string& bytes : pictures) {
            store.OpenPage(page);
            LoadPicture(*view->Picture(), bytes);
            // Must come before PutOnPage: the band writes the view's ImageIndex with it, so the
            // number of this page's picture has to be in the view by then.
            store.CachePicture(view);
            store.PutOnPage(band);
        }
        store.FinishPreparing();
    }
};

TEST(PictureCacheTest, EveryPictureWrittenGetsTheNextNumberAndComesBackOnItsPage) {
    PictureReport r;
    TrpPreviewPages store(&r.report);
    const std::string red = BitmapBytes(clRed, 8), blue = BitmapBytes(clBlue, 8);
    std::vector<std::string> pictures(3, red);
    pictures[1] = blue;
    r.Prepare(store, pictures);

    // The same picture on two pages is written twice.
    EXPECT_EQ(store.Pictures().Count(), 3);
    // A cache that joined equal pictures would hold only red and blue here, one picture's size
    // less than this sum.
    EXPECT_EQ(store.Pictures().StoredSize(), static_cast<std::int64_t>(2 * red.size() + blue.size()));
    for (int index : {0, 1, 2}) {
        TTestPictureView* view = PictureOn(*store.PageAt(index));
        ASSERT_NE(view, nullptr);
        // Pages count from 0 but pictures from 1, so page 0 shows number 1 and page 2 number 3.
        EXPECT_EQ(view->ImageIndex(), index + 1) << index;
        ASSERT_NE(view->Picture()->Graphic(), nullptr) << index;
        EXPECT_EQ(view->Picture()->Bitmap()->Canvas()->Pixels(3, 3), index == 1 ? clBlue : clRed) << index;
    }

    // Saved and loaded, the numbers and bytes stay and nothing is added.
    const std::string first = PictureCacheSaved(store);
    TrpPreviewPages loaded(&r.report);
    TStringStream in(first);
    loaded.LoadFromStream(&in, false);
    EXPECT_EQ(loaded.Pictures().Count(), 3);
    EXPECT_EQ(loaded.Pictures().Bytes(1), red);
    EXPECT_EQ(loaded.Pictures().Bytes(2), blue);
    EXPECT_EQ(loaded.Pictures().Bytes(3), red);
    EXPECT_EQ(PictureOn(*loaded.PageAt(1))->Picture()->Bitmap()->Canvas()->Pixels(3, 3), clBlue);
    // Only the swap marks of pages written during the run differ.
    std::string unmarked = first;
    // The mark with its leading space is 7 characters long. Each pass searches again from the
    // start and the loop ends when none is left.
    for (std::size_t at; (at = unmarked.find(" ld=\"0\"")) != std::string::npos;) unmarked.erase(at, 7);
    EXPECT_TRUE(PictureCacheSaved(loaded) == unmarked);
}

TEST(PictureCacheTest, PicturesFollowingEachOtherAreFetchedApart) {
    TrpPictureCache cache;
    // The two sizes give streams of different length, so a wrong start or length for the middle
    // picture would show in the byte comparison.
    const std::string small = BitmapBytes(clRed, 4), large = BitmapBytes(clGreen, 12);
    EXPECT_EQ(cache.StoreBytes(small), 1);
    EXPECT_EQ(cache.StoreBytes(large), 2);
    EXPECT_EQ(cache.StoreBytes(small), 3);
    EXPECT_EQ(cache.Bytes(1), small);
    EXPECT_EQ(cache.Bytes(2), large);
    EXPECT_EQ(cache.Bytes(3), small);

    TPicture picture;
    cache.Fetch(1, picture);
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 4);
    // Valid numbers are 1 to 3. When 0 is asked for, the picture still holds number 1, so a fetch
    // out of range has to empty it and not just return.
    for (int outside : {0, -1, 4}) {
        cache.Fetch(outside, picture);
        EXPECT_EQ(picture.Graphic(), nullptr) << outside;
    }
    // A bitmap never given a size counts as no picture, like null: both get 0, a number no stored
    // picture has, and the count stays at 3.
    TBitmap empty;
    EXPECT_EQ(cache.Store(&empty), 0);
    EXPECT_EQ(cache.Store(nullptr), 0);
    EXPECT_EQ(cache.Count(), 3);
}

TEST(PictureCacheTest, TheFileCacheKeepsItsFilesInTheFolderUntilCleared) {
    // Declared before the cache, so it is destroyed after it and the cache never outlives its
    // folder.
    TempFolder folder;
    TrpPictureCache cache;
    // The mode and the folder are set before the first picture, because the mode can't be changed
    // once one is stored.
    cache.SetFileCache(true);
    cache.SetTempDir(folder.Path().string());
    const std::string bytes = BitmapBytes(clRed, 4);
    ASSERT_EQ(cache.StoreBytes(bytes), 1);
    EXPECT_EQ(cache.Bytes(1), bytes);
    // Counts the folder's entries anew on each call; a default-made iterator is the end mark.
    const auto files = [&] {
        return std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator());
    };
    EXPECT_EQ(files(), 1);
    // Fixed while it holds pictures.
    cache.SetFileCache(false);
    EXPECT_TRUE(cache.FileCache());
    cache.Clear();
    EXPECT_EQ(files(), 0);
    EXPECT_EQ(cache.Count(), 0);
}

TEST(PictureCacheTest, DamagedPictureEntriesGiveAClearError) {
    PictureReport r;
    TrpPreviewPages store(&r.report);
    r.Prepare(store, {BitmapBytes(clRed, 4)});
    const std::string good = PictureCacheSaved(store);
    // The 8 is the length of the searched text, so this is the first hex digit. If the search
    // failed, npos + 8 wraps round to 7, and the check below compares with that same wrapped
    // value.
    const std::size_t at = good.find("stream=\"") + 8;
    ASSERT_NE(at, std::string::npos + 8);
    const std::size_t end = good.find('"', at);

    struct Case {
        const char* what;
        std::string hex;
        bool failsOnPage;  // the text reads; building the page fails
    };
    // The first case drops one digit. The second swaps two digits for ZZ and keeps the length
    // even, so only the letters are at fault. The third is 20 proper digits, ten bytes that no
    // picture begins with, so the error comes only when the page is built.
    const Case cases[] = {{"odd number of digits", good.substr(at, end - at - 1), false},
                          {"not hexadecimal", "ZZ" + good.substr(at + 2, end - at - 2), false},
                          {"no picture format", "00112233445566778899", true}};
    for (const Case& c : cases) {
        std::string text = good;
        text.replace(at, end - at, c.hex);
        TrpPreviewPages loaded(&r.report);
        TStringStream in(text);
        try {
            loaded.LoadFromStream(&in, false);
            if (c.failsOnPage) loaded.PageAt(0);
            // Reached only when nothing was thrown, so a silent success fails the test.
            ADD_FAILURE() << c.what << ": read without an error";
        } catch (const TrpPreparedFileError& e) {
            // Searching backwards from position 0 can match only at the very start, so 0 means the
            // message begins with these words and names picture 1.
            EXPECT_EQ(std::string(e.what()).rfind("Подготовленный отчёт повреждён: картинка 1", 0), 0u)
                << c.what << ": " << e.what();
        }
        if (!c.failsOnPage) {
            // A load that fails must leave no half-read picture in the cache. The third case is
            // left out because its bytes were read before the page failed.
            EXPECT_EQ(loaded.Pictures().Count(), 0) << c.what;
        }
    }
}

TEST(PictureCacheTest, SourcePagesHoldNoPicture) {
    PictureReport r;
    // The template has its picture before Prepare registers the page, so there is something the
    // store's copy must leave behind.
    LoadPicture(*r.view->Picture(), BitmapBytes(clRed, 4));
    TrpPreviewPages store(&r.report);
    r.Prepare(store, {BitmapBytes(clRed, 4)});
    auto* copy = dynamic_cast<TTestPictureView*>(store.SourcePages()[0]->FindObject("Logo"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Picture()->Graphic(), nullptr);
    // The template keeps its own.
    EXPECT_NE(r.view->Picture()->Graphic(), nullptr);
}

}  // namespace
