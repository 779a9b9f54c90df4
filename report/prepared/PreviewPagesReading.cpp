#include "report/prepared/PreviewPages.h"

#include "report/engine/CustomEngine.h"
#include "report/objects/DotMatrix.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/storage/XmlSerializer.h"
#include "report/utils/Conversions.h"
#include "ui/core/Exceptions.h"
#include "ui/core/TextCase.h"
#include "ui/core/TypeInfo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// A page element that names its source page: this prefix, then the index.
constexpr std::string_view kPagePrefix = "page";
// The attributes a prepared page gives for position and size.
constexpr const char* kGeometry[] = {"l", "t", "w", "h"};

// The attribute text without the position and size, which the store applies itself.
std::string WithoutGeometry(const TrpXMLItem& item) {
    std::string text = " " + item.Text;
    for (const char* name : kGeometry) {
        const std::string key = std::string(" ") + name + "=\"";
        std::size_t at = text.find(key);
        if (at == std::string::npos) continue;
        std::size_t end = text.find('"', at + key.size());
        text.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    }
    return text;
}

void ApplyGeometry(const TrpXMLItem& item, TrpComponent& object) {
    if (std::string l = item.Prop("l"); !l.empty()) object.TrpComponent::SetLeft(rpTextToFloat(l));
    if (std::string t = item.Prop("t"); !t.empty()) object.TrpComponent::SetTop(rpTextToFloat(t));
    if (std::string w = item.Prop("w"); !w.empty()) object.TrpComponent::SetWidth(rpTextToFloat(w));
    if (std::string h = item.Prop("h"); !h.empty()) object.TrpComponent::SetHeight(rpTextToFloat(h));
}

}  // namespace

int TrpPreviewPages::PageCount() { return Pages().Count(); }

long TrpPreviewPages::SourceIndexOf(const std::string& elementName) const {
    const std::string digits = elementName.size() > kPagePrefix.size() ? elementName.substr(kPagePrefix.size()) : "";
    char* end = nullptr;
    const long index = std::strtol(digits.c_str(), &end, 10);
    if (digits.empty() || *end || index < 0 || index >= static_cast<long>(sourcePages_.size())) return -1;
    return index;
}

void TrpPreviewPages::BuildObjects(TrpXMLItem& element, TrpComponent& parent, bool dictionaryOnly) {
    TrpXMLSerializer serializer(nullptr);
    for (int i = 0; i < element.Count(); ++i) {
        TrpXMLItem& item = *element.Items(i);
        TrpComponent* source = dictionary_.ObjectOf(item.Name);
        if (dictionaryOnly && !source) continue;
        std::string text = source ? sourceInfo_[source].sourceProps + WithoutGeometry(item)
                                  : item.Name + WithoutGeometry(item);
        // No owner: a built page repeats names (a band once per record); the parent frees its children.
        // Held until the parent takes it, so a damaged attribute leaves nothing behind.
        std::unique_ptr<TrpComponent> made;
        try {
            made.reset(serializer.ReadComponentStr(nullptr, text, true));
        } catch (const Exception& e) {
            // An element of no known class is left out with its children; the rest of the page is shown.
            if (Report()) Report()->Errors().Add(e.Message());
            continue;
        }
        if (!made) continue;
        if (source) made->SetName(source->Name());
        ApplyGeometry(item, *made);
        if (made->Parent() != &parent) made->SetParent(&parent);
        TrpComponent* object = made.release();
        FetchPictures(*object);
        BuildObjects(item, *object);
    }
}

std::unique_ptr<TrpReportPage> TrpPreviewPages::MakeWholePage(const std::string& elementName) {
    if (AnsiSameText(elementName, "TrpReportPage")) return std::make_unique<TrpReportPage>(nullptr);
    if (AnsiSameText(elementName, "TrpDMPPage")) return std::make_unique<TrpDMPPage>(nullptr);
    return nullptr;
}

std::unique_ptr<TrpReportPage> TrpPreviewPages::BuildPage(TrpXMLItem& element) {
    if (!element.Loaded) document_.LoadItem(element);
    std::unique_ptr<TrpReportPage> page = MakeWholePage(element.Name);
    if (page) {
        TrpXMLSerializer serializer(nullptr);
        // A prepared page repeats its bands' names: each element is an object
        // of its own, never merged into an earlier one found by its name.
        TComponent noNames(nullptr);
        serializer.Owner = &noNames;
        serializer.ReadRootComponent(*page, &element);
        // What an appending run printed on the page since it was written whole.
        BuildObjects(element, *page, true);
    } else {
        const long index = SourceIndexOf(element.Name);
        if (index < 0)
            throw TrpPreparedFileError("Подготовленный отчёт повреждён: страница \"" + element.Name +
                                       "\" ссылается на несуществующую исходную страницу");
        const TrpReportPage& source = *sourcePages_[static_cast<std::size_t>(index)];
        page.reset(dynamic_cast<TrpReportPage*>(source.ClassType().Create(nullptr)));
        page->Assign(&source);
        page->SetName(source.Name());
        BuildObjects(element, *page);
    }
    page->ArrangeChildren();
    return page;
}

namespace {

// What building one object of a page takes beyond its text, measured at
// the bound of objects a page may hold (110 MB for 50,000 small memos).
constexpr std::int64_t kBytesPerBuiltObject = 2300;
// Texts come out of the element as wide strings, the element's bytes kept too.
constexpr std::int64_t kBuiltBytesPerTextByte = 3;

}  // namespace

std::int64_t TrpPreviewPages::BuiltPageBytes(const TrpXMLItem& element) {
    std::int64_t bytes = 0;
    std::vector<const TrpXMLItem*> pending{&element};
    while (!pending.empty()) {
        const TrpXMLItem& item = *pending.back();
        pending.pop_back();
        bytes += kBytesPerBuiltObject + kBuiltBytesPerTextByte * static_cast<std::int64_t>(item.Text.size());
        for (int i = 0; i < item.Count(); ++i) pending.push_back(item.Items(i));
    }
    return bytes;
}

TrpReportPage* TrpPreviewPages::PageAt(int index) { return HoldPage(index).get(); }

std::shared_ptr<TrpReportPage> TrpPreviewPages::HoldPage(int index) {
    if (index < 0 || index >= PageCount()) return nullptr;
    // While the engine writes, a page built earlier may lack what came since: it is built anew.
    const bool preparing = Engine() && Engine()->Running();
    for (std::size_t i = 0; i < cache_.size(); ++i) {
        if (cache_[i].index != index) continue;
        if (preparing) {
            cache_.erase(cache_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        std::swap(cache_[i], cache_[0]);
        return cache_[0].page;
    }
    TrpXMLItem& built = *Pages().Items(index);
    std::shared_ptr<TrpReportPage> page = BuildPage(built);
    cache_.insert(cache_.begin(), {index, page, BuiltPageBytes(built)});
    const int kept = Report() ? Report()->PreviewOptions().PagesInCache : TrpPreviewOptions::kDefaultPagesInCache;
    std::int64_t held = 0;
    for (const CachedPage& cached : cache_) held += cached.bytes;
    // The page just built stays, whatever it holds.
    while (cache_.size() > 1 && (static_cast<int>(cache_.size()) > kept || held > PageCacheBytes)) {
        held -= cache_.back().bytes;
        TrpXMLItem& element = *Pages().Items(cache_.back().index);
        cache_.pop_back();
        if (Report() && Report()->EngineOptions().UseFileCache) document_.UnloadItem(element);
    }
    return page;
}

TrpPageSize TrpPreviewPages::PageSizeAt(int index) {
    if (index < 0 || index >= PageCount()) return {};
    TrpXMLItem& element = *Pages().Items(index);
    const TrpComponent* page = nullptr;
    std::unique_ptr<TrpReportPage> built;
    if (MakeWholePage(element.Name)) {
        built = BuildPage(element);
        page = built.get();
    } else {
        if (const long source = SourceIndexOf(element.Name); source >= 0)
            page = sourcePages_[static_cast<std::size_t>(source)].get();
    }
    if (!page) return {};
    return {static_cast<int>(std::lround(page->Width())), static_cast<int>(std::lround(page->Height()))};
}

void TrpPreviewPages::InsertBlankPage(int index) {
    if (index < 0 || index >= PageCount()) return;
    auto* page = new TrpXMLItem;
    page->Name = Pages().Items(index)->Name;
    Pages().InsertItem(index, page);
    cache_.clear();
}

void TrpPreviewPages::RemovePage(int index) {
    if (PageCount() < 2 || index < 0 || index >= PageCount()) return;
    delete Pages().Items(index);
    cache_.clear();
    const bool preparing = Engine() && Engine()->Running();
    // The final pass of two keeps the first pass's numbers, which lost the page then.
    if (!preparing || !InFinalPassOfTwo()) ForgetLogicalPage(index);
    // While preparing, the engine places the anchors of what it moves itself.
    if (!preparing) ForgetAnchorPage(index);
}

void TrpPreviewPages::ForgetAnchorPage(int index) {
    TrpXMLItem& anchors = Element("anchors");
    for (int i = 0; i < anchors.Count(); ++i) {
        TrpXMLItem& anchor = *anchors.Items(i);
        const int page = std::atoi(anchor.Prop("page").c_str());
        if (page > index) anchor.SetProp("page", std::to_string(page - 1));
    }
}

void TrpPreviewPages::ForgetLogicalPage(int index) {
    TrpXMLItem& numbers = Element("logicalpagenumbers");
    if (index >= numbers.Count()) return;
    TrpXMLItem* removed = numbers.Items(index);
    const bool counting = removed->Prop("t").empty();
    // Its numbering run: back to the run's first page, on to the next run's.
    int first = index;
    while (first > 0 && numbers.Items(first)->Prop("n") != "1") --first;
    delete removed;
    int end = index;
    while (end < numbers.Count() && numbers.Items(end)->Prop("n") != "1") ++end;
    for (int i = first; i < end; ++i) {
        TrpXMLItem& page = *numbers.Items(i);
        if (i >= index) page.SetProp("n", std::to_string(std::atoi(page.Prop("n").c_str()) - 1));
        if (!page.Prop("t").empty()) page.SetProp("t", std::to_string(std::atoi(page.Prop("t").c_str()) - 1));
    }
    if (counting && logicalCounter_ > 0) --logicalCounter_;
}

void TrpPreviewPages::ReplacePage(int index, TrpReportPage* page) {
    if (index < 0 || index >= PageCount()) return;
    TrpXMLItem& element = *Pages().Items(index);
    if (!element.Loaded) document_.LoadItem(element);
    element.Clear();
    element.Unloadable = false;
    TrpXMLSerializer serializer(nullptr);
    serializer.WriteRootComponent(*page, true, &element);
    cache_.clear();
}

void TrpPreviewPages::SetPageSize(int index, double paperWidth, double paperHeight) {
    if (index < 0 || index >= PageCount()) return;
    TrpXMLItem& element = *Pages().Items(index);
    const auto resize = [&](TrpReportPage& page) {
        page.SetPaperSize(TrpReportPage::kCustomPaper);
        page.SetPaperWidth(paperWidth);
        page.SetPaperHeight(paperHeight);
    };
    if (MakeWholePage(element.Name)) {
        const std::shared_ptr<TrpReportPage> page = HoldPage(index);
        resize(*page);
        ReplacePage(index, page.get());
        return;
    }
    const long sourceIndex = SourceIndexOf(element.Name);
    if (sourceIndex < 0) return;
    const TrpReportPage& source = *sourcePages_[static_cast<std::size_t>(sourceIndex)];
    std::unique_ptr<TrpReportPage> sized(dynamic_cast<TrpReportPage*>(source.ClassType().Create(nullptr)));
    sized->Assign(&source);
    sized->SetName(source.Name());
    resize(*sized);
    element.Name = std::string(kPagePrefix) + std::to_string(sourcePages_.size());
    sourcePages_.push_back(std::move(sized));
    std::erase_if(cache_, [index](const CachedPage& entry) { return entry.index == index; });
}
