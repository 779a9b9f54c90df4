/*
 * Writes the running report into the XML tree of the prepared document. Template pages are first
 * registered as source copies with dictionary names; OpenPage then adds a page element, and
 * PutOnPage stores objects in it, mostly as differences from their copies. Other methods move
 * written bands to another page, keep logical page numbers and anchors, and mark and drop what a
 * pass wrote. Most of them work on the page that CurrentPage() selects, so that index must be
 * right before they are called. StartPreparing and FinishPreparing enclose a run.
 */
#include "report/prepared/PreviewPages.h"

#include "ui/core/TypeInfo.h"

#include "report/bands/Band.h"
#include "report/engine/CustomEngine.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/prepared/Outline.h"
#include "report/storage/XmlSerializer.h"
#include "report/utils/Conversions.h"
#include "report/xml/XmlText.h"
#include "ui/core/Rounding.h"
#include "ui/core/TextCase.h"
#include "ui/core/TypeInfo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int64_t kBytesPerMegabyte = 1048576;
// What the store counts for one element besides its name and attributes.
constexpr std::int64_t kElementOverhead = static_cast<std::int64_t>(sizeof(TrpXMLItem)) + 16;
// Compared with the count after adding, so the third page is the first one marked as unloadable.
constexpr int kFirstSwappablePage = 2;
// Positions are read back from text, so lefts this close count as the same column.
constexpr double kLeftTolerance = 0.001;

// An attribute that was not written, or is empty, yields the fallback, which callers take from the
// source object where there is one.
double Attribute(const TrpXMLItem& item, const char* name, double fallback) {
    std::string text = item.Prop(name);
    return text.empty() ? fallback : rpTextToFloat(text);
}

}  // namespace

const TClassInfo& TrpPreviewPages::StaticClass() {
    static const TClassInfo info("TrpPreviewPages", &TrpCustomPreviewPages::StaticClass());
    return info;
}

TrpPreviewPages::TrpPreviewPages(TrpReport* report) : TrpCustomPreviewPages(report) {
    document_.Root().Name = "preparedreport";
    // The outline works directly on an element of the document, so that element is made first.
    SetOutline(std::make_unique<TrpOutline>(this, &OutlineElement()));
}

TrpXMLItem& TrpPreviewPages::OutlineElement() {
    // In a new document the pages and their numbers are created first, so they stand ahead of the
    // outline.
    if (document_.Root().Find("outline") < 0) {
        Element("previewpages");
        Element("logicalpagenumbers");
    }
    return Element("outline");
}

TrpPreviewPages::~TrpPreviewPages() = default;

// Null means the object was not registered, or FinishPreparing has already cleared the links;
// WriteObject then writes it in full.
TrpComponent* TrpPreviewPages::SourceOf(const TrpComponent* templateObject) const {
    auto it = sources_.find(templateObject);
    return it == sources_.end() ? nullptr : it->second;
}

// Not the opposite of InFinalPassOfTwo: with a single pass or no engine both are false.
bool TrpPreviewPages::InFirstPassOfTwo() const {
    return Engine() && Engine()->DoublePass() && !Engine()->FinalPass();
}

bool TrpPreviewPages::InFinalPassOfTwo() const {
    return Engine() && Engine()->DoublePass() && Engine()->FinalPass();
}

void TrpPreviewPages::StartPreparing() {
    if (!Report()) return;
    document_.TempDir = Report()->EngineOptions().TempDir;
    pictures_.SetFileCache(Report()->PreviewOptions().PictureCacheInFile);
    pictures_.SetTempDir(Report()->EngineOptions().TempDir);
    Report()->DoProgressStart(TrpReport::TrpProgressType::ptRunning);
}

// A child without the style flag is left out with everything below it. LinkSources relies on the
// same filter and the same order, so the two must change together.
void TrpPreviewPages::CopyChildren(const TrpComponent& from, TrpComponent& to) {
    for (TrpComponent* child : from.Objects()) {
        if (!(child->ObjectStyleFlags() & kStyleToPreparedPages)) continue;
        auto* copy = dynamic_cast<TrpComponent*>(child->ClassType().Create(&to));
        copy->Assign(child);
        copy->SetName(child->Name());
        DropSourcePicture(*copy);
        CopyChildren(*child, *copy);
    }
}

// Walks template and copy side by side; the copy's iterator moves only for children that were
// copied. With A, B and C where B lacks the flag, C is paired with the second copy.
void TrpPreviewPages::LinkSources(const TrpComponent& templateObject, TrpComponent& copy) {
    sources_[&templateObject] = &copy;
    auto copies = copy.Objects().begin();
    for (TrpComponent* child : templateObject.Objects()) {
        if (!(child->ObjectStyleFlags() & kStyleToPreparedPages)) continue;
        LinkSources(*child, **copies++);
    }
}

// Gives each object of a source page a short dictionary name standing for a full one such as
// "Page0.Memo1". Bands get the prefix "b", others the first letter of their base name in lower
// case.
void TrpPreviewPages::NameSourceObjects(TrpComponent& copy, int sourceIndex) {
    TrpXMLSerializer serializer(nullptr);
    for (TrpComponent* object : copy.AllObjects()) {
        std::string prefix = dynamic_cast<TrpBand*>(object) ? "b" : AnsiLowerCase(object->BaseName().substr(0, 1));
        SourceInfo& info = sourceInfo_[object];
        info.dictName = dictionary_.AddUnique(prefix, "Page" + std::to_string(sourceIndex) + "." + object->Name(), object);
        // BuildObjects puts this text before the written attributes. An object with the full form
        // needs only its class name here, since its element carries the rest.
        info.sourceProps = object->ObjectStyleFlags() & kStyleFullPreparedForm ? object->ClassName()
                                                                              : serializer.ClassNameAndXML(*object);
    }
}

void TrpPreviewPages::RegisterSourcePage(TrpReportPage* templatePage) {
    auto page = std::unique_ptr<TrpReportPage>(
        dynamic_cast<TrpReportPage*>(templatePage->ClassType().Create(nullptr)));
    page->Assign(templatePage);
    page->SetName(templatePage->Name());
    page->SetBounds(templatePage->Left(), templatePage->Top(), templatePage->Width(), templatePage->Height());
    CopyChildren(*templatePage, *page);
    LinkSources(*templatePage, *page);
    // Taken before the page is added, so the number is the index the page is about to get, the
    // same one OpenPage writes into element names.
    NameSourceObjects(*page, static_cast<int>(sourcePages_.size()));
    sourcePages_.push_back(std::move(page));
}

// Registers an object that came up after its page was registered. The copy joins the newest source
// page; without one nothing is registered.
void TrpPreviewPages::RegisterSourceObject(TrpComponent* object) {
    if (sourcePages_.empty()) return;
    TrpReportPage& page = *sourcePages_.back();
    auto* copy = dynamic_cast<TrpComponent*>(object->ClassType().Create(&page));
    copy->Assign(object);
    copy->SetName(object->Name());
    DropSourcePicture(*copy);
    sources_[object] = copy;
    TrpXMLSerializer serializer(nullptr);
    std::string prefix = dynamic_cast<TrpBand*>(copy) ? "b" : AnsiLowerCase(copy->BaseName().substr(0, 1));
    SourceInfo& info = sourceInfo_[copy];
    // The page is already in the list here, hence the size less one, unlike in RegisterSourcePage.
    info.dictName = dictionary_.AddUnique(
        prefix, "Page" + std::to_string(sourcePages_.size() - 1) + "." + copy->Name(), copy);
    info.sourceProps = serializer.ClassNameAndXML(*copy);
}

TrpXMLItem* TrpPreviewPages::CurrentPageElement() {
    TrpXMLItem& pages = Pages();
    if (CurrentPage() < 0 || CurrentPage() >= pages.Count()) return nullptr;
    TrpXMLItem* page = pages.Items(CurrentPage());
    // A page swapped out to the file is read back first, since callers count and change its
    // children.
    if (!page->Loaded) document_.LoadItem(*page);
    return page;
}

// The limit is in megabytes: a MaxMemSize of 10 lets the estimate in treeSize_ reach 10485760
// bytes before pages are swapped out.
void TrpPreviewPages::SwapOutIfTooLarge() {
    if (!Report() || !Report()->EngineOptions().UseFileCache) return;
    if (treeSize_ <= static_cast<std::int64_t>(Report()->EngineOptions().MaxMemSize) * kBytesPerMegabyte) return;
    TrpXMLItem& pages = Pages();
    // Starts at the last page but one, so the newest stays in memory. It stops at the first page
    // already out, as those before it were dealt with by an earlier swap.
    for (int i = pages.Count() - 2; i >= 0; --i) {
        TrpXMLItem& page = *pages.Items(i);
        if (page.Unloadable && !page.Loaded) break;
        document_.UnloadItem(page);
    }
    // Counting starts again, so the next swap comes only after that much more has been written.
    treeSize_ = 0;
}

void TrpPreviewPages::OpenPage(TrpReportPage* templatePage) {
    SwapOutIfTooLarge();
    SetCurrentPage(CurrentPage() + 1);
    // Unless pages are being appended, an existing next page is simply made current and nothing is
    // added.
    if (CurrentPage() < PageCount() && !AppendPages()) return;
    int sourceIndex = -1;
    for (std::size_t i = 0; i < sourcePages_.size(); ++i)
        if (SourceOf(templatePage) == sourcePages_[i].get()) sourceIndex = static_cast<int>(i);
    TrpXMLItem* page = Pages().Add();
    // The number ties the element to its source page; BuildPage reads it back through
    // SourceIndexOf.
    page->Name = "page" + std::to_string(sourceIndex);
    page->Unloadable = Pages().Count() > kFirstSwappablePage;
    if (Report()) Report()->DoProgress(TrpReport::TrpProgressType::ptRunning, CurrentPage() + 1);
    SetAppendPages(false);
    // The new page is at the end even when an appending run started from a page further back.
    SetCurrentPage(PageCount() - 1);
    CountLogicalPage();
}

// An object that is invisible or lacks the style flag is skipped with its children. The element's
// name tells the reader how to build the object: a dictionary name leads to a source copy, a class
// name stands for an object written in full.
void TrpPreviewPages::WriteObject(TrpComponent& object, TrpXMLItem& parent) {
    if (!object.Visible() || !(object.ObjectStyleFlags() & kStyleToPreparedPages)) return;
    TrpXMLItem* element = parent.Add();
    TrpComponent* source = SourceOf(&object);
    if (source) {
        element->Name = sourceInfo_[source].dictName;
        // The qualified call bypasses overrides, so the first of two passes writes only the
        // differences the base class knows.
        if (InFirstPassOfTwo()) element->Text = object.TrpComponent::DifferenceText(*source);
        else if (object.ObjectStyleFlags() & kStyleFullPreparedForm) element->Text = object.FullText(source);
        else element->Text = object.DifferenceText(*source);
    } else {
        element->Name = object.ClassName();
        element->Text = object.FullText(nullptr);
        // Written under the short names that ApplyGeometry reads when the page is built.
        if (dynamic_cast<TrpNullBand*>(&object))
            element->Text += AttributeText("l", rpFloatToText(object.Left())) +
                             AttributeText("t", rpFloatToText(object.Top()));
    }
    // Covers this element only; each child adds its own share in the recursive call.
    treeSize_ += static_cast<std::int64_t>(element->Name.size() + element->Text.size()) + kElementOverhead;
    for (TrpComponent* child : object.Objects()) WriteObject(*child, *element);
}

void TrpPreviewPages::PutOnPage(TrpComponent* object) {
    if (TrpXMLItem* page = CurrentPageElement()) WriteObject(*object, *page);
}

// Handed to CutFrom later, this count cuts whatever was put on the page after the call.
int TrpPreviewPages::ObjectPosition() {
    TrpXMLItem* page = CurrentPageElement();
    return page ? page->Count() : 0;
}

void TrpPreviewPages::CutFrom(int index) {
    TrpXMLItem* page = CurrentPageElement();
    if (!page) return;
    // Adding an item here takes it off the page, so the loop reads the same index until the count
    // falls to it. With five objects and index 3, the last two move in their order.
    TrpXMLItem& cut = Element("cutted");
    while (page->Count() > index) cut.AddItem(page->Items(index));
}

int TrpPreviewPages::ObjectCountAt(int index) {
    if (index < 0 || index >= PageCount()) return 0;
    TrpXMLItem& page = *Pages().Items(index);
    if (!page.Loaded) document_.LoadItem(page);
    return page.Count();
}

// A place the element does not write is its source object's place.
double TrpPreviewPages::LeftOf(const TrpXMLItem& item) {
    const TrpComponent* source = dictionary_.ObjectOf(item.Name);
    return Attribute(item, "l", source ? source->Left() : 0);
}

double TrpPreviewPages::TopOf(const TrpXMLItem& item) {
    const TrpComponent* source = dictionary_.ObjectOf(item.Name);
    return Attribute(item, "t", source ? source->Top() : 0);
}

// Shifts the cut objects together so that the first lands at x, y and the rest keep their
// distances. Tops 700 and 750 with y 100 give a shift of -600, so they become 100 and 150. Returns
// the vertical shift.
double TrpPreviewPages::PasteCut(double y, double x) {
    TrpXMLItem& root = document_.Root();
    const int at = root.Find("cutted");
    if (at < 0 || !root.Items(at)->Count()) {
        // Called even with nothing to paste, because it also removes an empty "cutted" element.
        PasteCutBy(0, 0);
        return 0;
    }
    const TrpXMLItem& first = *root.Items(at)->Items(0);
    const double dy = y - TopOf(first);
    PasteCutBy(x - LeftOf(first), dy);
    return dy;
}

void TrpPreviewPages::PasteCutBy(double dx, double dy) {
    TrpXMLItem& root = document_.Root();
    const int at = root.Find("cutted");
    if (at < 0) return;
    TrpXMLItem* cut = root.Items(at);
    if (TrpXMLItem* page = CurrentPageElement())
        while (cut->Count()) {
            // AddItem moves the item out of the cut, so the next one becomes the first and the
            // order is kept. Both coordinates are written out, as the source's place no longer
            // applies.
            TrpXMLItem* item = cut->Items(0);
            item->SetProp("l", rpFloatToText(LeftOf(*item) + dx));
            item->SetProp("t", rpFloatToText(TopOf(*item) + dy));
            page->AddItem(item);
        }
    // Removing the element lets the next CutFrom start with an empty one.
    delete cut;
}

// Reads a band's place without building it. Elements with a dictionary name use the short
// attributes and fall back to the source; those named by class use the full property names and
// fall back to 0. Anything but a band gives no value.
std::optional<TrpPreviewPages::BandPlace> TrpPreviewPages::BandPlaceOf(const TrpXMLItem& item) const {
    if (const TrpComponent* source = dictionary_.ObjectOf(item.Name)) {
        if (!dynamic_cast<const TrpBand*>(source)) return std::nullopt;
        return BandPlace{source, &source->ClassType(), Attribute(item, "l", source->Left()),
                         Attribute(item, "t", source->Top()), Attribute(item, "h", source->Height())};
    }
    const TClassInfo* type = GetClass(item.Name);
    if (!type || !type->InheritsFrom(TrpBand::StaticClass())) return std::nullopt;
    return BandPlace{nullptr, type, Attribute(item, "Left", 0), Attribute(item, "Top", 0), Attribute(item, "Height", 0)};
}

// An x of 0 means any column. With one band ending at 400 at left 0 and another ending at 250 at
// left 300, x 300 gives 250 and x 0 gives 400. An empty page gives 0.
double TrpPreviewPages::BottomOfBands(double x) {
    TrpXMLItem* page = CurrentPageElement();
    double bottom = 0;
    if (!page) return bottom;
    for (int i = 0; i < page->Count(); ++i) {
        const std::optional<BandPlace> band = BandPlaceOf(*page->Items(i));
        // The null band only carries the page's own objects, over the whole page: it takes no room.
        if (!band || band->type->InheritsFrom(TrpPageFooter::StaticClass()) ||
            band->type->InheritsFrom(TrpOverlay::StaticClass()) || band->type->InheritsFrom(TrpNullBand::StaticClass()))
            continue;
        // Page headers and report titles count for every column, whatever their left.
        const bool anyColumn = x == 0 || band->type->InheritsFrom(TrpPageHeader::StaticClass()) ||
                               band->type->InheritsFrom(TrpReportTitle::StaticClass());
        if (!anyColumn && std::fabs(band->left - x) > kLeftTolerance) continue;
        bottom = std::max(bottom, band->top + band->height);
    }
    return bottom;
}

bool TrpPreviewPages::PageHasBand(TrpBand* band) {
    TrpXMLItem* page = CurrentPageElement();
    if (!page) return false;
    TrpComponent* source = SourceOf(band);
    for (int i = 0; i < page->Count(); ++i) {
        const std::optional<BandPlace> found = BandPlaceOf(*page->Items(i));
        if (!found) continue;
        // Other bands match only by their own source, while for page and column footers below any
        // band of the same kind is enough.
        if (source && found->source == source) return true;
        if (dynamic_cast<TrpPageFooter*>(band) && found->type->InheritsFrom(TrpPageFooter::StaticClass())) return true;
        if (dynamic_cast<TrpColumnFooter*>(band) && found->type->InheritsFrom(TrpColumnFooter::StaticClass()))
            return true;
    }
    return false;
}

void TrpPreviewPages::CountLogicalPage() {
    // The final pass keeps the numbers and totals of the first; counting again would add a second
    // set.
    if (InFinalPassOfTwo()) return;
    ++logicalCounter_;
    TrpXMLItem* page = Element("logicalpagenumbers").Add();
    page->Name = "page";
    page->SetProp("n", std::to_string(logicalCounter_));
}

// Closes a numbering run by writing its length back into its pages, from the current one to the
// page numbered 1. Three pages numbered 1, 2, 3 each get a total of 3, and the next page starts at
// 1 again. Pages from before the pass are left alone.
void TrpPreviewPages::EndLogicalNumbering() {
    if (InFinalPassOfTwo()) return;
    TrpXMLItem& numbers = Element("logicalpagenumbers");
    for (int i = std::min(CurrentPage(), numbers.Count() - 1); i > passPage_ && i >= 0; --i) {
        TrpXMLItem& page = *numbers.Items(i);
        page.SetProp("t", std::to_string(logicalCounter_));
        if (page.Prop("n") == "1") break;
    }
    logicalCounter_ = 0;
}

int TrpPreviewPages::LogicalPageNumber() {
    TrpXMLItem& numbers = Element("logicalpagenumbers");
    if (CurrentPage() >= 0 && CurrentPage() < numbers.Count()) {
        std::string n = numbers.Items(CurrentPage())->Prop("n");
        if (!n.empty()) return std::atoi(n.c_str());
    }
    // Without a stored number, counts from the run's first page: page index 7 in a run starting at
    // 5 gives 3.
    return CurrentPage() - RunFirstPage() + 1;
}

// Until EndLogicalNumbering has closed the run, its pages have no stored total and this gives 0.
int TrpPreviewPages::LogicalPageTotal() {
    TrpXMLItem& numbers = Element("logicalpagenumbers");
    if (CurrentPage() >= 0 && CurrentPage() < numbers.Count())
        return std::atoi(numbers.Items(CurrentPage())->Prop("t").c_str());
    return (Engine() ? Engine()->TotalPages() : 0) - RunFirstPage();
}

void TrpPreviewPages::AddAnchor(const std::string& text) {
    TrpXMLItem* anchor = Element("anchors").Add();
    anchor->Name = "item";
    anchor->SetProp("text", text);
    // Stored from 0; GetAnchorPage and FollowUrl add 1 when reading.
    anchor->SetProp("page", std::to_string(CurrentPage()));
    anchor->SetProp("top", std::to_string(Engine() ? Round(Engine()->CurY()) : 0));
}

int TrpPreviewPages::GetAnchorPage(const std::string& text) {
    TrpXMLItem& anchors = Element("anchors");
    for (int i = anchors.Count() - 1; i >= 0; --i)
        if (AnsiSameText(anchors.Items(i)->Prop("text"), text))
            return std::atoi(anchors.Items(i)->Prop("page").c_str()) + 1;
    // An unknown text gives the first page.
    return 1;
}

// Marks the place for MoveAnchorsFrom, which moves the anchors after it. With no anchors it is -1,
// so that call starts at the first one.
int TrpPreviewPages::LastAnchorIndex() { return Element("anchors").Count() - 1; }

void TrpPreviewPages::MoveAnchorsFrom(int index, double top, int pages) {
    TrpXMLItem& anchors = Element("anchors");
    if (index + 1 >= anchors.Count() || index + 1 < 0) return;
    // Worked out before the loop overwrites the first anchor. Tops 900 and 950 with a new top of
    // 40 give a correction of -860, so they become 40 and 90.
    const double corr = top - Attribute(*anchors.Items(index + 1), "top", 0);
    for (int i = index + 1; i < anchors.Count(); ++i) {
        TrpXMLItem& anchor = *anchors.Items(i);
        anchor.SetProp("page", std::to_string(std::atoi(anchor.Prop("page").c_str()) + pages));
        anchor.SetProp("top", std::to_string(Round(Attribute(anchor, "top", 0) + corr)));
    }
}

// Remembers the last page, its object count and the outline size, so DropPassPages can return to
// this point. An empty document gives page -1. Ending the numbering makes the pass start at
// logical page 1.
void TrpPreviewPages::NotePassStart() {
    passPage_ = PageCount() - 1;
    TrpXMLItem* page = passPage_ >= 0 ? Pages().Items(passPage_) : nullptr;
    passObjects_ = page ? page->Count() : 0;
    passOutlineItems_ = static_cast<TrpOutline*>(Outline())->TotalCount();
    EndLogicalNumbering();
}

void TrpPreviewPages::DropPassPages() {
    cache_.clear();
    // Nothing existed before the pass, so whole elements are emptied; anchors and logical numbers
    // stay for the next pass to read.
    if (passPage_ < 0) {
        TrpXMLItem& root = document_.Root();
        for (int i = 0; i < root.Count(); ++i) {
            TrpXMLItem& child = *root.Items(i);
            if (!AnsiSameText(child.Name, "anchors") && !AnsiSameText(child.Name, "logicalpagenumbers")) child.Clear();
        }
    } else {
        // Pages from an earlier run remain: only later pages, and the objects added to the last
        // old page, are deleted.
        TrpXMLItem& pages = Pages();
        while (pages.Count() > passPage_ + 1) delete pages.Items(pages.Count() - 1);
        TrpXMLItem& page = *pages.Items(passPage_);
        while (page.Count() > passObjects_) delete page.Items(page.Count() - 1);
        TrpXMLItem& outline = Element("outline");
        // Top-level entries go from the end until the total is back to the mark; the second test
        // ends the loop once none are left.
        while (static_cast<TrpOutline*>(Outline())->TotalCount() > passOutlineItems_ && outline.Count())
            delete outline.Items(outline.Count() - 1);
    }
    // Back to the top level, so new entries are not added under an item just deleted.
    static_cast<TrpOutline*>(Outline())->LevelRoot();
    // Must run before the current page is set back: it writes totals from that page down to the
    // pass start, and would otherwise find no pages to fill.
    EndLogicalNumbering();
    SetCurrentPage(passPage_);
    treeSize_ = 0;
}

void TrpPreviewPages::FinishPreparing() {
    cache_.clear();
    // The keys point at template objects and matter only while writing. The data kept for each
    // source copy stays, because BuildObjects needs it to show pages.
    sources_.clear();
    if (Report()) Report()->DoProgressStop(TrpReport::TrpProgressType::ptRunning);
}
