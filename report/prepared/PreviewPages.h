#pragma once
// The store of prepared pages: one XML tree (root "preparedreport") with the
// pages, their logical numbers, the outline, the anchors, the source pages
// the pages refer to and the dictionary of short object names. Objects are
// written as the attributes that differ from their source object; page
// elements beyond the memory limit are swapped to a temporary file; the
// pictures live in the picture cache, each distinct picture once.

#include "report/engine/CustomPreviewPages.h"
#include "report/prepared/Dictionary.h"
#include "report/prepared/PreparedFileError.h"
#include "report/prepared/PictureCache.h"
#include "report/xml/XmlDocument.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class TrpPage;
class TrpPreviewTarget;
class TStringList;
class TClassInfo;

class TrpPreviewPages : public TrpCustomPreviewPages {
    DECLARE_CLASS_INFO
public:
    explicit TrpPreviewPages(TrpReport* report);
    ~TrpPreviewPages() override;

    int PageCount() override;
    TrpReportPage* PageAt(int index) override;
    std::shared_ptr<TrpReportPage> HoldPage(int index) override;
    TrpPageSize PageSizeAt(int index) override;
    void ClearPages() override;
    void StartPreparing() override;
    void PutOnPage(TrpComponent* object) override;
    void OpenPage(TrpReportPage* templatePage) override;
    void RegisterSourcePage(TrpReportPage* templatePage) override;
    void RegisterSourceObject(TrpComponent* object) override;
    void NotePassStart() override;
    void DropPassPages() override;
    void CutFrom(int index) override;
    void FinishPreparing() override;
    void CountLogicalPage() override;
    void EndLogicalNumbering() override;
    double PasteCut(double y, double x) override;
    void PasteCutBy(double dx, double dy) override;
    int ObjectCountAt(int index) override;
    void MoveAnchorsFrom(int index, double top, int pages) override;
    bool PageHasBand(TrpBand* band) override;
    int ObjectPosition() override;
    int LastAnchorIndex() override;
    double BottomOfBands(double x) override;
    int LogicalPageNumber() override;
    int LogicalPageTotal() override;
    void InsertBlankPage(int index) override;
    void RemovePage(int index) override;
    void ReplacePage(int index, TrpReportPage* page) override;
    // A page written against a source page gets a copy of that source page
    // of the new size, so it keeps its compact form; a page stored whole is
    // written again.
    void SetPageSize(int index, double paperWidth, double paperHeight) override;
    // On a printer canvas only printable views are drawn; elsewhere the
    // drawing is clipped to the paper.
    void PaintPage(int index, TCanvas* canvas, double scaleX, double scaleY, double offsetX,
                   double offsetY) override;
    // Draws a page the caller built for place `index` and holds, as PaintPage
    // draws that place: a printed page is drawn as its print handler left it,
    // though the handler's reading of other pages let the cache drop it.
    void PaintBuiltPage(TrpReportPage& page, int index, TCanvas* canvas, double scaleX, double scaleY,
                        double offsetX, double offsetY);
    // The copy being printed (0 outside printing) and the scale of a scaled
    // print, handed to memos as they draw.
    int CopyNo = 0;
    double PrintScale = 1;

    // The cursor for the pointer over a page of the preview; a click follows
    // the object's URL (another page, an anchor, or the desktop's handler)
    // and runs the report's click events; a drill-down header toggles.
    TCursor HandlePointer(const TrpPointerInput& pointer) override;
    // The other report's pages, anchors and outline after this store's.
    void AppendReport(TrpReport* report) override;
    // Through the report's print options on the process's printers.
    bool Print() override;
    // True when every chosen page went through the filter without an error.
    bool ExportTo(TrpExportFilter* filter) override;
    // The preview showing these pages, or none.
    TrpPreviewTarget* Preview = nullptr;

    // The view's picture goes into the picture cache; the view keeps its
    // number in ImageIndex. Any view publishing "Picture" and "ImageIndex"
    // takes part, and gets its picture back when its page is built.
    void CachePicture(TrpView* picture) override;
    TrpPictureCache& Pictures() { return pictures_; }
    void SetSourcePageSize(TrpReportPage* templatePage, double height, double width) override;

    // A damaged text raises TrpPreparedFileError and leaves the store empty.
    void LoadFromStream(TStream* stream, bool partialLoading) override;
    void SaveToStream(TStream* stream) override;
    bool LoadFromFile(const std::string& fileName, bool failWhenMissing) override;
    // Written beside the file first, so a failed save leaves the old file whole.
    void SaveToFile(const std::string& fileName) override;

    void AddAnchor(const std::string& text);
    // 1 when no anchor has the text (compared without regard to case).
    int GetAnchorPage(const std::string& text);

    TrpXMLDocument& Document() { return document_; }
    TrpDictionary& Dictionary() { return dictionary_; }
    const std::vector<std::unique_ptr<TrpReportPage>>& SourcePages() const { return sourcePages_; }
    // Built pages are kept up to the report's PagesInCache and, whatever
    // that is, up to this many bytes reckoned from what they hold: at the
    // bound of objects a page may hold, one built page takes about 110 MB.
    static constexpr std::int64_t kPageCacheBytes = std::int64_t{256} << 20;
    std::int64_t PageCacheBytes = kPageCacheBytes;
    // Page elements built into page objects, most recent first.
    int CachedPageCount() const { return static_cast<int>(cache_.size()); }
    void EmptyPageCache() { cache_.clear(); }
    // The copy a template object was registered as, or none.
    TrpComponent* SourceOf(const TrpComponent* templateObject) const;

    // The page elements, in page order.
    TrpXMLItem& Pages() { return Element("previewpages"); }

protected:
    TrpXMLItem& Element(const char* name) { return *document_.Root().FindItem(name); }
    // Made after the pages and their logical numbers when missing: the order
    // a run first uses them in.
    TrpXMLItem& OutlineElement();

private:
    // The logical page number of a removed page goes; the later pages of
    // its numbering run count one less.
    void ForgetLogicalPage(int index);
    // Anchors on later pages come one page back.
    void ForgetAnchorPage(int index);
    struct SourceInfo {
        std::string dictName;
        std::string sourceProps;
    };
    TrpXMLItem* CurrentPageElement();
    // A band element's class and place without building it: a dictionary
    // element's from its source band and its own attributes, an element of
    // a page written whole from the serializer's. None for no band.
    struct BandPlace {
        const TrpComponent* source;  // none on a page written whole
        const TClassInfo* type;
        double left, top, height;
    };
    std::optional<BandPlace> BandPlaceOf(const TrpXMLItem& item) const;
    double LeftOf(const TrpXMLItem& item);
    double TopOf(const TrpXMLItem& item);
    void SwapOutIfTooLarge();
    void WriteObject(TrpComponent& object, TrpXMLItem& parent);
    bool InFirstPassOfTwo() const;
    bool InFinalPassOfTwo() const;
    void NameSourceObjects(TrpComponent& copy, int sourceIndex);
    void CopyChildren(const TrpComponent& from, TrpComponent& to);
    void LinkSources(const TrpComponent& templateObject, TrpComponent& copy);
    // A page stored whole ("TrpReportPage" or "TrpDMPPage") as a new empty
    // page of its class; none for a page written against a source page.
    static std::unique_ptr<TrpReportPage> MakeWholePage(const std::string& elementName);
    // The source page a page element is written against ("page" and its
    // index), -1 when it names none.
    long SourceIndexOf(const std::string& elementName) const;
    std::unique_ptr<TrpReportPage> BuildPage(TrpXMLItem& element);
    // What the page built from the element is reckoned to hold in memory.
    static std::int64_t BuiltPageBytes(const TrpXMLItem& element);
    // Only the elements the dictionary names, with `dictionaryOnly`: those
    // an appending run added to a page written whole.
    void BuildObjects(TrpXMLItem& element, TrpComponent& parent, bool dictionaryOnly = false);
    void ReadDictionary();
    void WriteReportElement();
    // The report takes back its name and outline settings from the file.
    void ReadReportElement();
    void FetchPictures(TrpComponent& object);
    void DropSourcePicture(TrpComponent& copy);
    // A page number after '@', an anchor after '#', else the desktop's handler.
    void FollowUrl(const std::string& url);
    void ExportPages(TrpExportFilter& filter, const TStringList& chosen, int pageCount);
    void ExportPage(TrpExportFilter& filter, int index, int pageCount);
    void AppendOutline(TrpCustomOutline& from, int base);

    TrpXMLDocument document_;
    TrpDictionary dictionary_;
    TrpPictureCache pictures_;
    std::vector<std::unique_ptr<TrpReportPage>> sourcePages_;
    std::unordered_map<const TrpComponent*, TrpComponent*> sources_;   // template object → copy
    std::unordered_map<const TrpComponent*, SourceInfo> sourceInfo_;  // copy → its names
    // A built page with what it is reckoned to hold in memory.
    struct CachedPage {
        int index;
        std::shared_ptr<TrpReportPage> page;
        std::int64_t bytes;
    };
    // Most recent first.
    std::vector<CachedPage> cache_;
    int passPage_ = -1, passObjects_ = 0, passOutlineItems_ = 0;
    int logicalCounter_ = 0;
    std::int64_t treeSize_ = 0;
};

