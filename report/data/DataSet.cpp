/*
 * Supplies the base behaviour of a report's data set: a record counter, two range rules and events
 * through which a host moves over its own records. First resets the counter, Next and Prior move
 * it before their events fire, and Eof combines the count rule with the handler's answer. The
 * constructor enters the object in the process-wide list and the destructor takes it out.
 */
#include "report/data/DataSet.h"

#include "report/data/DataSetList.h"
#include "report/resources/Resources.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/StringList.h"
#include "ui/core/TextCase.h"

#include <algorithm>

namespace {

constexpr int kDefaultDisplayWidth = 10;

// Nothing but characters up to the space: control characters are blanks too.
bool IsBlank(const std::string& text) {
    // An empty text counts as blank too, since all_of holds for no characters. The cast keeps
    // UTF-8 bytes above 127 from turning negative, and so blank, where char is signed.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace

const TEnumInfo& TrpRangeBeginInfo() {
    static const TEnumInfo info("TrpRangeBegin", {"rbFirst", "rbCurrent"});
    return info;
}

const TEnumInfo& TrpRangeEndInfo() {
    static const TEnumInfo info("TrpRangeEnd", {"reLast", "reCurrent", "reCount"});
    return info;
}

const TClassInfo& TrpDataSet::StaticClass() {
    // The defaults given here match the initial values of the fields in the header; change both
    // together.
    static const TClassInfo info =
        TPublished<TrpDataSet>("TrpDataSet", TrpDialogComponent::StaticClass())
            .Boolean("Enabled", &TrpDataSet::Enabled, &TrpDataSet::SetEnabled, true)
            .Enumeration("RangeBegin", TrpRangeBeginInfo(), &TrpDataSet::RangeBegin, &TrpDataSet::SetRangeBegin, 0)
            .Enumeration("RangeEnd", TrpRangeEndInfo(), &TrpDataSet::RangeEnd, &TrpDataSet::SetRangeEnd, 0)
            .Integer("RangeEndCount", &TrpDataSet::RangeEndCount, &TrpDataSet::SetRangeEndCount, 0)
            .String("UserName", &TrpDataSet::UserName, &TrpDataSet::SetUserName)
            .Event("OnCheckEOF", &TrpDataSet::OnCheckEOF, &TrpDataSet::OnCheckEOF)
            .Event("OnFirst", &TrpDataSet::OnFirst, &TrpDataSet::OnFirst)
            .Event("OnNext", &TrpDataSet::OnNext, &TrpDataSet::OnNext)
            .Event("OnPrior", &TrpDataSet::OnPrior, &TrpDataSet::OnPrior)
            .Build();
    return info;
}

TrpDataSet::TrpDataSet(TComponent* owner) : TrpDialogComponent(owner) {
    // Not a printed object: nothing of it goes to prepared pages.
    RemoveStyleFlag(kStyleToPreparedPages);
    rp_data_sets::Add(this);
}

TrpDataSet::~TrpDataSet() { rp_data_sets::Remove(this); }

void TrpDataSet::SetUserName(const std::string& value) {
    // Checked before the assignment, so a refused name leaves the old one in place.
    if (IsBlank(value)) throw Exception(rpResourceManager().Get("prInvProp"));
    userName_ = value;
}

void TrpDataSet::SetName(const std::string& name) {
    TrpComponent::SetName(name);
    if (!name.empty() && (userName_.empty() || userName_ == name)) userName_ = name;
}

std::u16string TrpDataSet::DisplayText(const std::string&) { return {}; }
int TrpDataSet::DisplayWidth(const std::string&) { return kDefaultDisplayWidth; }
TrpFieldType TrpDataSet::FieldType(const std::string&) { return TrpFieldType::fftNumeric; }
Variant TrpDataSet::Value(const std::string&) { return Variant::Null(); }

void TrpDataSet::Open() { FireEvent(OnOpen, this); }
void TrpDataSet::Close() { FireEvent(OnClose, this); }

void TrpDataSet::First() {
    recNo_ = 0;
    atEnd_ = false;
    FireEvent(OnFirst, this);
}

void TrpDataSet::Next() {
    atEnd_ = false;
    ++recNo_;
    // With a count of 3, First gives 0 and two calls reach 2; the third makes 3, is set back to 2
    // and raises atEnd_. OnNext is not fired then, so the handler is not asked to step past the
    // last record.
    if (rangeEnd_ == TrpRangeEnd::reCount && recNo_ >= rangeEndCount_) {
        recNo_ = rangeEndCount_ - 1;
        atEnd_ = true;
        return;
    }
    FireEvent(OnNext, this);
}

void TrpDataSet::Prior() {
    --recNo_;
    FireEvent(OnPrior, this);
}

bool TrpDataSet::Eof() {
    // atEnd_ is needed because Next has put the counter back below the count. Without reCount the
    // answer starts as false, and the handler, which takes eof by reference, can change it.
    bool eof = rangeEnd_ == TrpRangeEnd::reCount && (recNo_ >= rangeEndCount_ || atEnd_);
    FireEvent(OnCheckEOF, this, eof);
    return eof;
}

int TrpDataSet::RecordCount() {
    return rangeBegin_ == TrpRangeBegin::rbFirst && rangeEnd_ == TrpRangeEnd::reCount ? rangeEndCount_ : 0;
}

void TrpDataSet::GetFieldList(TStrings& list) { list.Clear(); }

bool TrpDataSet::HasField(std::string_view field) {
    TStringList names;
    // A virtual call, so a descendant's fields are searched; the base's own list is empty.
    GetFieldList(names);
    for (int i = 0; i < names.Count(); ++i)
        if (AnsiSameText(names.Strings(i), field)) return true;
    return false;
}
