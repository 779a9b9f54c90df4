/*
 * Saves, loads and copies components through the XML serializer, and gives the attribute texts
 * that describe one component. Assign and AssignAll have no field-by-field copy: they save the
 * source to memory and load that into the target, so what the serializer writes decides what is
 * copied. DifferenceText lists chosen properties that differ from a reference, and FullText takes
 * the attributes out of a complete written element.
 */
#include "report/objects/ReportComponent.h"

#include "report/library/ReportLibrary.h"
#include "report/objects/Report.h"
#include "report/options/EngineOptions.h"
#include "report/storage/XmlSerializer.h"
#include "report/xml/XmlText.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TextCase.h"

#include <cmath>
#include <mutex>

namespace {

constexpr double kGeometryTolerance = 0.0001;

std::string Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

void TrpComponent::LoadFromStream(TStream& stream) {
    Clear();
    TrpReport* report = Report();
    TrpXMLSerializer serializer(&stream);
    // Without a report, the component being read acts as the owner itself.
    serializer.Owner = report ? static_cast<TComponent*>(report) : this;
    if (report) report->SetCurrentReader(&serializer);
    // Runs on every way out, exceptions included, so the report never keeps a pointer to this
    // local serializer.
    ScopeExit forget([report] {
        if (report) report->SetCurrentReader(nullptr);
    });
    // A report read beside other threads reads under the library's lock.
    std::unique_lock<std::recursive_mutex> lock(rpGlobalLock(), std::defer_lock);
    // Held until the function returns, so it covers the read and the copying of the errors. As the
    // lock is recursive, a nested load on the same thread does not block itself.
    if (report && report->EngineOptions().ThreadSafeMode) lock.lock();
    serializer.ReadRootComponent(*this);
    // The serializer and its error list end with this call, so the messages are copied to the
    // report, where there is one.
    if (report)
        for (int i = 0; i < serializer.Errors.Count(); ++i) report->Errors().Add(serializer.Errors.Strings(i));
}

void TrpComponent::SaveToStream(TStream& stream, bool saveChildren, bool saveDefaultValues, bool alwaysClassNames) {
    TrpReport* report = Report();
    TrpXMLSerializer serializer(&stream);
    serializer.Owner = report ? static_cast<TComponent*>(report) : this;
    serializer.WriteDefaults = saveDefaultValues;
    // An inheriting template writes only what differs from its ancestor's
    // objects; any one object alone (a copy made by Assign) is written whole.
    if (TrpReport* ancestor = report == this ? report->ParentReportObject() : nullptr)
        serializer.OnGetAncestor = [report, ancestor](const std::string& name, TPersistent*& found) {
            // The report's own name leads to the ancestor report itself, other names to the object
            // of that name inside it. An empty name leaves found as it was.
            if (AnsiSameText(name, report->Name())) found = ancestor;
            else if (!name.empty()) found = ancestor->FindObject(name);
        };
    serializer.WriteRootComponent(*this, saveChildren, nullptr, alwaysClassNames);
}

void TrpComponent::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TrpComponent*>(source);
    if (!other) {
        TComponent::Assign(source);
        return;
    }
    // The source is written out in full before LoadFromStream clears the target. This copy leaves
    // the children out, unlike AssignAll.
    TMemoryStream stream;
    const_cast<TrpComponent*>(other)->SaveToStream(stream, false, true);
    // Writing leaves the stream at its end, so it must be rewound before the read.
    stream.SetPosition(0);
    LoadFromStream(stream);
}

void TrpComponent::AssignAll(const TrpComponent& source, bool alwaysClassNames) {
    TMemoryStream stream;
    const_cast<TrpComponent&>(source).SaveToStream(stream, true, true, alwaysClassNames);
    stream.SetPosition(0);
    LoadFromStream(stream);
}

std::string TrpComponent::DifferenceText(const TrpComponent& r) const {
    std::string text;
    // Differences up to the tolerance count as equal, so 10 against 10.00005 writes nothing.
    auto differs = [](double a, double b) { return std::fabs(a - b) > kGeometryTolerance; };
    if (differs(left_, r.left_)) text += AttributeText("l", FloatToStr(left_));
    // A component may ask for its top to be written even when it equals the reference's, and may
    // also suppress its width.
    if (AlwaysGivesTop() || differs(top_, r.top_)) text += AttributeText("t", FloatToStr(top_));
    if (GivesWidth() && differs(width_, r.width_)) text += AttributeText("w", FloatToStr(width_));
    if (differs(height_, r.height_)) text += AttributeText("h", FloatToStr(height_));
    if (visible_ != r.visible_) text += AttributeText("Visible", Flag(visible_));
    // The font's properties are compared only while the component does not use its parent's font.
    if (!parentFont_) {
        const TFont& f = font_;
        const TFont& g = r.font_;
        if (f.Name() != g.Name()) text += AttributeText("Font.Name", EscapeAttrText(f.Name()));
        if (f.Size() != g.Size()) text += AttributeText("Font.Size", std::to_string(f.Size()));
        if (f.Color() != g.Color()) text += AttributeText("Font.Color", std::to_string(f.Color()));
        if (f.Style() != g.Style()) text += AttributeText("Font.Style", std::to_string(f.Style().Mask()));
        if (f.Charset() != g.Charset()) text += AttributeText("Font.Charset", std::to_string(f.Charset()));
    }
    if (parentFont_ != r.parentFont_) text += AttributeText("ParentFont", Flag(parentFont_));
    if (Tag() != r.Tag()) text += AttributeText("Tag", std::to_string(Tag()));
    return text;
}

std::string TrpComponent::FullText(const TrpComponent* reference) {
    TMemoryStream stream;
    TrpXMLSerializer serializer(&stream);
    serializer.Owner = Report();
    serializer.WriteComponent(*this);
    std::string element(stream.Bytes());
    std::size_t blank = element.find(' ');
    // Keeps the part from the first blank up to the two closing characters: of ten characters with
    // the blank at index 2, six remain. The result starts with that blank, and an element without
    // attributes gives an empty text.
    std::string text = blank == std::string::npos || element.size() < 2 ? std::string()
                                                                        : element.substr(blank, element.size() - 2 - blank);
    // The qualified name picks this class's version, whatever a derived class declares.
    if (reference) text += " " + TrpComponent::DifferenceText(*reference);
    return text;
}
