/*
 * Collects the aggregate calls written in a page's memos and keeps a total for each while the
 * report prints. CollectPage walks the bands and CollectMemo turns each call into an item tied to
 * the band that feeds it (DataBand) and the band that shows it (MemoBand). AddValue then feeds
 * items by DataBand, while GetValue and ResetFor pick them by MemoBand, so a band's totals must be
 * read before its reset. An item keeps its plain total, a total held during StartKeep and EndKeep,
 * and its column totals apart.
 */
#include "report/engine/Aggregates.h"

#include "report/bands/DataBand.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/text/Utf16Text.h"
#include "report/utils/Conversions.h"
#include "report/variables/Variables.h"
#include "ui/core/Exceptions.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/TextCase.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

// Bits of a call's flags argument, which can be combined: 3 sets both.
constexpr int kCountInvisibleFlag = 1;
constexpr int kRunningTotalFlag = 2;

Variant Empty() { return Variant(); }

bool IsEmptyValue(const Variant& v) { return v.IsEmpty() || v.IsNull(); }

}  // namespace

// AVG gathers a plain sum here and is divided in Value. Empty and null values change nothing, and
// the first real value is taken as it is, so MIN over 5 and 8 starts from 5 and not from 0.
void TrpAggregateItem::Combine(Variant& into, const Variant& value) const {
    if (IsEmptyValue(value)) return;
    if (IsEmptyValue(into)) {
        into = value;
        return;
    }
    switch (Kind) {
    case TrpAggregateKind::Sum:
    case TrpAggregateKind::Avg: into = into + value; break;
    case TrpAggregateKind::Min: if (value < into) into = value; break;
    case TrpAggregateKind::Max: if (value > into) into = value; break;
    case TrpAggregateKind::Count: break;
    }
}

// AVG leaves empty values out of its count, while the other kinds count them: 10, empty and 20
// give AVG a sum of 30 and a count of 2, so 15, but COUNT gives 3.
void TrpAggregateItem::Grow(int& count, Variant& into, const Variant& value) const {
    if (!(Kind == TrpAggregateKind::Avg && IsEmptyValue(value))) ++count;
    Combine(into, value);
}

void TrpAggregateItem::Add(const Variant& given, int column) {
    // True counts as 1 (not the truth value's -1); false stays as it is.
    Variant value = given.VarType() == varBoolean && given.AsBoolean() ? Variant(1) : given;
    if (column >= 1) {
        if (column > kMaxColumn)
            throw Exception("Слишком много вертикальных колонок для итога \"" + Text + "\": " + std::to_string(column) +
                            " (не больше " + std::to_string(kMaxColumn) + ")");
        if (columnValues_.empty()) {
            // One slot more than kMaxColumn, so a column number is its own index and slot 0 stays
            // unused.
            columnValues_.assign(kMaxColumn + 1, Empty());
            columnCounts_.assign(kMaxColumn + 1, 0);
        }
        Grow(columnCounts_[static_cast<std::size_t>(column)], columnValues_[static_cast<std::size_t>(column)], value);
    } else if (keeping_) {
        Grow(keepCount_, keepValue_, value);
    } else {
        // Taken before each plain add, so Restore undoes the last one. Held and column values
        // leave this copy alone.
        savedCount_ = count_;
        savedValue_ = value_;
        Grow(count_, value_, value);
    }
}

Variant TrpAggregateItem::Value(int column) const {
    // Without column values, or with a column outside 1 to kMaxColumn, the whole-band total is
    // read instead.
    const bool byColumn = !columnValues_.empty() && column >= 1 && column <= kMaxColumn;
    const Variant& value = byColumn ? columnValues_[static_cast<std::size_t>(column)] : value_;
    const int count = byColumn ? columnCounts_[static_cast<std::size_t>(column)] : count_;
    Variant result;
    switch (Kind) {
    case TrpAggregateKind::Avg: result = count && !IsEmptyValue(value) ? value / Variant(count) : Empty(); break;
    case TrpAggregateKind::Count: result = Variant(count); break;
    default: result = value;
    }
    return IsEmptyValue(result) ? Variant(0) : result;
}

void TrpAggregateItem::Reset(bool ignoreRunningTotal) {
    if (RunningTotal && count_ > 0 && !ignoreRunningTotal) return;
    // Held values are left alone, so a block being kept outlasts the reset and joins the fresh
    // total in EndKeep.
    count_ = 0;
    value_ = Empty();
    columnValues_.clear();
    columnCounts_.clear();
}

void TrpAggregateItem::Restore() {
    count_ = savedCount_;
    value_ = savedValue_;
}

// From here Add feeds the held total, and Value goes on showing the total without it. With 100
// counted and 30 held, a SUM in a page footer printed now shows 100; after its reset, EndKeep
// starts the next page's total at 30. A second call while holding must not clear what is held.
void TrpAggregateItem::StartKeep() {
    if (keeping_) return;
    keeping_ = true;
    keepCount_ = 0;
    keepValue_ = Empty();
}

void TrpAggregateItem::EndKeep() {
    if (!keeping_) return;
    keeping_ = false;
    // Added before the empty check, because AddValue gives COUNT items no value and their held
    // count would otherwise be lost.
    count_ += keepCount_;
    if (IsEmptyValue(keepValue_)) return;
    if (IsEmptyValue(value_)) value_ = keepValue_;
    else if (Kind == TrpAggregateKind::Count) value_ = value_ + keepValue_;
    else Combine(value_, keepValue_);
}

void TrpAggregateList::CollectMemo(TrpCustomMemoView& memo, TrpBand* dataBand) {
    if (!memo.AllowExpressions) return;
    const std::string& delimiters = memo.ExpressionDelimiters;
    const std::size_t comma = delimiters.find(',');
    const std::string open = delimiters.substr(0, comma);
    const std::string close = comma == std::string::npos ? std::string() : delimiters.substr(comma + 1);
    if (open.empty() || close.empty()) return;
    const std::string text = Utf16ToUtf8(memo.Memo()->Text());
    // Found as the memo finds what it prints: brackets nest, and those in quotes do not count.
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        std::size_t end = at;
        const std::string expression = rpFindBracketed(text, open, close, at, end);
        for (TrpAggregateCall& call :
             FindAggregateCalls(expression, [this](std::string_view name) { return VariableExpression(name); })) {
            auto item = std::make_unique<TrpAggregateItem>();
            item->Kind = call.kind;
            item->Text = call.text;
            item->MemoName = memo.Name();
            item->MemoBand = dynamic_cast<TrpBand*>(memo.Parent());
            // A total in a cell crossing a vertical band shows with the footer it came from.
            if (TrpBand* origin = CellOrigin ? CellOrigin(&memo) : nullptr;
                origin && (dynamic_cast<TrpReportSummary*>(origin) || dynamic_cast<TrpPageFooter*>(origin) ||
                           dynamic_cast<TrpFooter*>(origin) || dynamic_cast<TrpGroupFooter*>(origin)))
                item->MemoBand = origin;
            item->InPageFooter = dynamic_cast<TrpPageFooter*>(item->MemoBand) != nullptr;
            // COUNT takes no expression, so its band and flags stand one place earlier: in SUM(x,
            // Band1, 2) they are arguments 1 and 2, in COUNT(Band1, 2) arguments 0 and 1.
            const std::size_t bandArgument = call.kind == TrpAggregateKind::Count ? 0 : 1;
            if (call.kind != TrpAggregateKind::Count) item->Expression = call.arguments[0];
            item->DataBand = dataBand;
            // A name that finds no band leaves the data band passed in. CollectPage passes none
            // for page footers, column footers and the summary, so calls there must name a band to
            // be fed.
            if (call.arguments.size() > bandArgument && report_)
                if (auto* named = dynamic_cast<TrpBand*>(report_->FindObject(call.arguments[bandArgument])))
                    item->DataBand = named;
            const int flags = call.arguments.size() > bandArgument + 1 ? StrToInt(call.arguments[bandArgument + 1]) : 0;
            item->CountInvisible = flags & kCountInvisibleFlag;
            item->RunningTotal = flags & kRunningTotalFlag;
            items_.push_back(std::move(item));
        }
        at = end + 1;
    }
}

std::optional<std::string> TrpAggregateList::VariableExpression(std::string_view name) const {
    if (!report_) return std::nullopt;
    const TrpVariables& variables = report_->Variables();
    if (variables.IndexOf(name) < 0) return std::nullopt;
    const TrpValue value = variables.Variables(name);
    const std::string* text = std::get_if<std::string>(&value);
    // A text such as Orders."Total" is taken for a data field because of its dot and quote, and is
    // not searched for calls.
    if (!text || text->find("\r\n") != std::string::npos || text->find(".\"") != std::string::npos) return std::nullopt;
    return *text;
}

void TrpAggregateList::CollectBandMemos(TrpBand* band, TrpBand* dataBand) {
    for (TrpBand* b = band; b; b = b->Child())
        for (TrpComponent* object : b->Objects())
            if (auto* memo = dynamic_cast<TrpCustomMemoView*>(object)) CollectMemo(*memo, dataBand);
}

void TrpAggregateList::CollectDataBand(TrpDataBand& top) {
    // Depth first in the order the bands stand, without recursion: a chain of details may be long.
    std::vector<TrpDataBand*> pending{&top};
    while (!pending.empty()) {
        TrpDataBand& band = *pending.back();
        pending.pop_back();
        CollectBandMemos(band.FooterBand, &band);
        if (band.GroupBand)
            for (TrpGroupHeader* header : band.GroupBand->GroupChain) CollectBandMemos(header->FooterBand, &band);
        if (band.Vertical())
            for (TrpComponent* object : band.Objects())
                if (auto* memo = dynamic_cast<TrpCustomMemoView*>(object)) CollectMemo(*memo, &band);
        // Pushed in reverse so that the first detail is popped first: with details A and B, A and
        // everything below it are collected before B.
        pending.insert(pending.end(), band.DetailBands.rbegin(), band.DetailBands.rend());
    }
}

// Master bands with a data set start the walk, and detail bands are reached through them.
// Horizontal ones go first, which fixes the order of items_ and so which of two equal calls
// GetValue finds.
void TrpAggregateList::CollectPage(TrpReportPage& page) {
    std::vector<TrpDataBand*> horizontal, vertical;
    for (TrpComponent* object : page.Objects())
        if (auto* band = dynamic_cast<TrpMasterData*>(object); band && band->DataSet())
            (band->Vertical() ? vertical : horizontal).push_back(band);
    for (TrpDataBand* band : horizontal) CollectDataBand(*band);
    for (TrpDataBand* band : vertical) CollectDataBand(*band);
    if (horizontal.empty()) return;
    for (TrpComponent* object : page.Objects())
        if (dynamic_cast<TrpPageFooter*>(object) || dynamic_cast<TrpColumnFooter*>(object) ||
            dynamic_cast<TrpReportSummary*>(object))
            CollectBandMemos(static_cast<TrpBand*>(object), nullptr);
}

// An invisible band feeds just the items flagged to count it. For COUNT no expression is
// calculated: the empty value passed on still raises the count in Grow.
void TrpAggregateList::AddValue(TrpBand* band, int column) {
    for (auto& item : items_) {
        if (item->DataBand != band) continue;
        if (!band->Visible() && !item->CountInvisible) continue;
        Variant value;
        if (item->Kind != TrpAggregateKind::Count && report_) {
            // An expression error names the memo that shows the total.
            report_->CurrentObjectName = item->MemoName;
            value = report_->Calc(item->Expression);
        }
        item->Add(value, column);
    }
}

void TrpAggregateList::ResetFor(TrpBand* band) {
    for (auto& item : items_)
        if (item->MemoBand == band) item->Reset();
}

void TrpAggregateList::RestoreValuesOf(TrpBand* band) {
    for (auto& item : items_)
        if (item->DataBand == band) item->Restore();
}

std::vector<TrpAggregateItem> TrpAggregateList::SavedValues() const {
    std::vector<TrpAggregateItem> saved;
    for (const auto& item : items_) saved.push_back(*item);
    return saved;
}

// Matched by position, so the items must not be cleared or collected again after SavedValues.
// Whole items are copied back, held totals and undo copies included.
void TrpAggregateList::RestoreValues(const std::vector<TrpAggregateItem>& saved) {
    for (std::size_t i = 0; i < saved.size() && i < items_.size(); ++i) *items_[i] = saved[i];
}

void TrpAggregateList::StartKeep() {
    for (auto& item : items_)
        if (item->InPageFooter) item->StartKeep();
}

void TrpAggregateList::EndKeep() {
    for (auto& item : items_)
        if (item->InPageFooter) item->EndKeep();
}

void TrpAggregateList::ClearValues() {
    for (auto& item : items_) item->Reset(true);
}

// A function name other than the four compared here is taken as COUNT. COUNT items have an empty
// Expression, so the expression asked for must be blank to find them.
Variant TrpAggregateList::GetValue(TrpBand* memoBand, int column, int flags, TrpBand* dataBand,
                                   const std::string& expression, const std::string& function) const {
    const std::string upper = AnsiUpperCase(function);
    const TrpAggregateKind kind = upper == "SUM"   ? TrpAggregateKind::Sum
                                  : upper == "AVG" ? TrpAggregateKind::Avg
                                  : upper == "MIN" ? TrpAggregateKind::Min
                                  : upper == "MAX" ? TrpAggregateKind::Max
                                                   : TrpAggregateKind::Count;
    std::string wanted = expression;
    wanted.erase(0, wanted.find_first_not_of(" \t"));
    wanted.erase(wanted.find_last_not_of(" \t") + 1);
    for (const auto& item : items_) {
        if (item->MemoBand != memoBand || item->Kind != kind || !AnsiSameText(item->Expression, wanted)) continue;
        if (dataBand && item->DataBand != dataBand) continue;
        // Both flags must agree with the call as written, so a plain SUM and a running SUM of one
        // expression are told apart.
        if (item->CountInvisible != bool(flags & kCountInvisibleFlag) || item->RunningTotal != bool(flags & kRunningTotalFlag))
            continue;
        return item->Value(column);
    }
    return Variant();
}
