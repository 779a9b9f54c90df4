/*
 * Clears, saves and loads the store as one XML document, optionally compressed. While the store is
 * in use, source pages, dictionary and pictures live as objects; saving turns them into elements
 * of the document, and loading builds the objects from those elements. The loading order matters,
 * because dictionary names are resolved against source pages that must exist already. A load
 * begins by clearing the store and clears it again unless it reaches its end.
 */
#include "report/prepared/PreviewPages.h"

#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/options/PreviewOptions.h"
#include "report/options/ReportOptions.h"
#include "report/prepared/Outline.h"
#include "report/resources/Resources.h"
#include "report/storage/TemplateBounds.h"
#include "report/storage/TemplateStreamHooks.h"
#include "report/storage/XmlSerializer.h"
#include "report/utils/ErrorReporting.h"
#include "report/xml/XmlText.h"
#include "ui/core/Exceptions.h"
#include "ui/core/HandleStream.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TextCase.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr std::size_t kNameAttributeStart = 6;  // name="
// The root's "version": files before the second held anchor and outline
// texts escaped twice, and no version.
constexpr const char* kVersionAttribute = "version";
constexpr int kFileVersion = 2;
constexpr const char* kDamaged = "Подготовленный отчёт повреждён: ";
const std::string kNotOpened = "Подготовленный отчёт не открыт. ";

std::string PreparedFlag(bool value) { return value ? "1" : "0"; }

// The "text" of the items and of the items inside them, once escaped.
void UnescapeTextsOnce(TrpXMLItem& items) {
    for (int i = 0; i < items.Count(); ++i) {
        TrpXMLItem& item = *items.Items(i);
        if (const std::string text = item.Prop("text"); !text.empty()) item.SetProp("text", UnescapeAttrText(text));
        UnescapeTextsOnce(item);
    }
}

}  // namespace

void TrpPreviewPages::ClearPages() {
    cache_.clear();
    sourcePages_.clear();
    sources_.clear();
    sourceInfo_.clear();
    document_.Clear();
    document_.Root().Name = "preparedreport";
    // The outline keeps raw pointers into the tree that was just cleared, so it must be given the
    // new root before anyone walks it.
    static_cast<TrpOutline*>(Outline())->SetRoot(&OutlineElement());
    dictionary_.Clear();
    pictures_.Clear();
    // No current page; the first page has index 0.
    SetCurrentPage(-1);
    treeSize_ = 0;
    logicalCounter_ = 0;
    passPage_ = -1;
    SetAppendPages(false);
}

void TrpPreviewPages::WriteReportElement() {
    TrpXMLItem& holder = Element("report");
    holder.Clear();
    TrpXMLItem* element = holder.Add();
    TrpReport* report = Report();
    const TrpPreviewOptions defaults;
    // Without a report the default options are written, so the element has the same attributes
    // either way.
    const TrpPreviewOptions& preview = report ? report->PreviewOptions() : defaults;
    element->Name = report ? report->ClassName() : "TrpReport";
    // Written by hand as attribute text, which ReadReportElement applies to the report as property
    // paths. Only the name is free text and needs escaping.
    element->Text = "DotMatrixReport=\"" + PreparedFlag(report && report->DotMatrixReport()) +
                    "\" PreviewOptions.OutlineVisible=\"" + PreparedFlag(preview.OutlineVisible) +
                    "\" PreviewOptions.OutlineWidth=\"" + std::to_string(preview.OutlineWidth) +
                    "\" ReportOptions.Name=\"" + EscapeAttrText(report ? report->ReportOptions().Name : std::string()) +
                    "\"";
}

void TrpPreviewPages::ReadReportElement() {
    TrpXMLItem& holder = Element("report");
    // A store without a report, or a file without this element, leaves nothing to apply.
    if (!Report() || holder.Count() == 0) return;
    TrpXMLSerializer serializer(nullptr);
    serializer.ApplyPropertiesText(holder.Items(0)->Text, *Report());
    if (serializer.Errors.Count()) throw TrpPreparedFileError(std::string(kDamaged) + serializer.Errors.Strings(0));
}

void TrpPreviewPages::SaveToStream(TStream* stream) {
    WriteReportElement();
    TrpXMLItem& sources = Element("sourcepages");
    sources.Clear();
    TrpXMLSerializer serializer(nullptr);
    for (const auto& page : sourcePages_) {
        TrpXMLItem* element = sources.Add();
        serializer.WriteRootComponent(*page, true, element);
        // The name is put in front by hand, and LoadFromStream reads it back by hand. A space is
        // added only when needed: Width="10" becomes Name="Page1" Width="10", while a text that is
        // empty or already starts with a space gets none.
        element->Text = "Name=\"" + EscapeAttrText(page->Name()) + "\"" +
                        (element->Text.empty() || element->Text[0] == ' ' ? "" : " ") + element->Text;
    }
    TrpXMLItem& dictionary = Element("dictionary");
    dictionary.Clear();
    for (const std::string& name : dictionary_.Names()) {
        TrpXMLItem* entry = dictionary.Add();
        // The short name becomes the element's name, and the source object's full name its only
        // attribute, in the fixed layout that ReadDictionary cuts apart by position.
        entry->Name = name;
        entry->Text = "name=\"" + EscapeAttrText(dictionary_.SourceNameOf(name)) + "\"";
    }
    TrpXMLItem& pictures = Element("picturecache");
    pictures_.Save(pictures);
    document_.Root().SetProp(kVersionAttribute, std::to_string(kFileVersion));
    std::unique_ptr<TrpTemplateCompressor> compressor =
        Report() && Report()->ReportOptions().Compressed ? TrpReport::MakeCompressor(*Report()) : nullptr;
    if (compressor) {
        TMemoryStream plain;
        document_.SaveToStream(plain);
        // Writing left the position at the end, and packing has to read from the start.
        plain.SetPosition(0);
        compressor->Pack(plain, *stream);
    } else {
        document_.SaveToStream(*stream);
    }
    // The source pages, the dictionary and the pictures live as objects; their text was only for the file.
    sources.Clear();
    pictures.Clear();
}

// Needs sourcePages_ filled in file order, because a name refers to its page by index. Names that
// lead to no object are still added, with a null object.
void TrpPreviewPages::ReadDictionary() {
    TrpXMLItem& dictionary = Element("dictionary");
    for (int i = 0; i < dictionary.Count(); ++i) {
        const TrpXMLItem& entry = *dictionary.Items(i);
        const std::string& text = entry.Text;
        // Cuts off the leading name=" and the closing quote: for name="Page0.Memo1", 18 characters
        // long, it takes 18 - 6 - 1 = 11 from position 6, giving Page0.Memo1. A shorter text gives
        // an empty name.
        std::string sourceName =
            text.size() > kNameAttributeStart ? UnescapeAttrText(text.substr(kNameAttributeStart, text.size() - kNameAttributeStart - 1)) : "";
        TrpComponent* object = nullptr;
        std::size_t dot = sourceName.find('.');
        if (dot != std::string::npos && sourceName.compare(0, 4, "Page") == 0) {
            char* end = nullptr;
            long index = std::strtol(sourceName.c_str() + 4, &end, 10);
            // The number must run right up to the dot and lie within the source pages, as it comes
            // from the file. Page0.Memo1 gives index 0 and looks for Memo1 there; Page0x.Memo1
            // stops at the x and finds nothing.
            if (end == sourceName.c_str() + dot && index >= 0 && index < static_cast<long>(sourcePages_.size()))
                object = sourcePages_[static_cast<std::size_t>(index)]->FindObject(sourceName.substr(dot + 1));
        }
        dictionary_.Add(entry.Name, sourceName, object);
        if (object) {
            TrpXMLSerializer serializer(nullptr);
            sourceInfo_[object] = {entry.Name, object->ObjectStyleFlags() & kStyleFullPreparedForm
                                                   ? object->ClassName()
                                                   : serializer.ClassNameAndXML(*object)};
        }
    }
    dictionary.Clear();
}

void TrpPreviewPages::LoadFromStream(TStream* stream, bool partialLoading) {
    ClearPages();
    // Nothing half-read stays behind a failed load.
    ScopeExit empty([&] { ClearPages(); });
    // The caller keeps its stream, so pages are read whole even when partial loading is asked for.
    static_cast<void>(partialLoading);
    // Declared outside the compressor block because `source` may point to it until the document
    // has been parsed.
    TMemoryStream unpacked;
    TStream* source = stream;
    // The report's Compressed option is not asked here, unlike in saving: Unpack's result tells
    // whether the stream was packed.
    if (std::unique_ptr<TrpTemplateCompressor> compressor = Report() ? TrpReport::MakeCompressor(*Report()) : nullptr) {
        // Unpack may have read some bytes before finding the stream is not packed; the position is
        // then put back so the parser sees the text from its start.
        const std::int64_t start = stream->Position();
        switch (compressor->Unpack(*stream, unpacked)) {
        case TrpStreamHookResult::Failed:
            // Reported through the report instead of thrown; the return still runs the guard, so
            // the store ends up empty.
            Report()->Errors().Add(rpResourceManager().Get("clDecompressError"));
            rpReportError(*Report(), rpResourceManager().Get("clErrors") + "\r\n" + Report()->Errors().Text());
            return;
        case TrpStreamHookResult::Done:
            unpacked.SetPosition(0);
            source = &unpacked;
            break;
        case TrpStreamHookResult::Untouched: stream->SetPosition(start); break;
        }
    }
    try {
        document_.LoadFromStream(*source);
    } catch (const TrpXMLTooLargeException& e) {
        throw TrpPreparedFileError(kNotOpened + e.Described());
    } catch (const TrpInvalidXMLException& e) {
        // Lower case because the description continues the sentence begun by kDamaged.
        throw TrpPreparedFileError(std::string(kDamaged) + AnsiLowerCase(e.Described()));
    }
    if (!AnsiSameText(document_.Root().Name, "preparedreport"))
        throw TrpPreparedFileError(std::string(kDamaged) + "это не подготовленный отчёт");
    // A missing version counts as 0 and so as an older file. This runs before the outline is given
    // its root and the anchors are used.
    if (std::atoi(document_.Root().Prop(kVersionAttribute).c_str()) < kFileVersion) {
        UnescapeTextsOnce(Element("anchors"));
        UnescapeTextsOnce(OutlineElement());
    }
    TrpXMLItem& sources = Element("sourcepages");
    TrpXMLSerializer serializer(nullptr);
    try {
        // Both checks come before any page object is built, so a file past the bounds is refused
        // early. That is told as "not opened" rather than as damage.
        RefuseSourcePagesPastTheBounds(sources);
        RefusePreparedPagesPastTheBounds(Element("previewpages"));
        for (int i = 0; i < sources.Count(); ++i) {
            TrpXMLItem& element = *sources.Items(i);
            std::unique_ptr<TrpReportPage> page = MakeWholePage(element.Name);
            // An element of another name is still read, as an ordinary report page.
            if (!page) page = std::make_unique<TrpReportPage>(nullptr);
            serializer.ReadRootComponent(*page, &element);
            if (std::string name = element.Prop("Name"); !name.empty()) page->SetName(name);
            sourcePages_.push_back(std::move(page));
        }
    } catch (const TrpTemplateTooLargeException& e) {
        throw TrpPreparedFileError(kNotOpened + e.Message());
    }
    // The serializer gathers errors over all source pages; the first one is enough to refuse the
    // file.
    if (serializer.Errors.Count())
        throw TrpPreparedFileError(std::string(kDamaged) + serializer.Errors.Strings(0));
    sources.Clear();
    ReadReportElement();
    ReadDictionary();
    TrpXMLItem& pictures = Element("picturecache");
    pictures_.Load(pictures);
    // The hex text would otherwise stay in memory beside the decoded pictures.
    pictures.Clear();
    // Parsing replaced the tree, so the root set by ClearPages can no longer be used.
    static_cast<TrpOutline*>(Outline())->SetRoot(&OutlineElement());
    // The last page, or -1 when the file has none.
    SetCurrentPage(PageCount() - 1);
    // Must stay last: an exception before this point empties the store.
    empty.Dismiss();
}

bool TrpPreviewPages::LoadFromFile(const std::string& fileName, bool failWhenMissing) {
    const bool exists = std::filesystem::exists(fileName);
    // A missing file is an ordinary false result unless failWhenMissing is set; then opening it
    // below is left to fail.
    if (!exists && !failWhenMissing) return false;
    // Others may read the file during the load but not write to it.
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&file, false);
    return exists;
}

void TrpPreviewPages::SaveToFile(const std::string& fileName) {
    TMemoryStream bytes;  // a failed save leaves no half-written file behind
    SaveToStream(&bytes);
    bytes.SaveToFile(fileName);
}
