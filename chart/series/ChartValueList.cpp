/*
 * Keeps one dimension of a series' points and answers for its extremes and sums without a pass
 * over the values where it can. A list starts by holding only a count, each value being its index;
 * the first change that breaks this calls StoreIndexes, and from then on the values are in memory.
 * Changes end in Changed(), which marks the statistics stale, and the getters recompute them on
 * demand. Bulk appends instead extend known extremes, so they save that knowledge before calling
 * Changed(). Code that touches values_ directly must first be sure that the indexes have been
 * written out.
 */
#include "chart/series/ChartValueList.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/Reader.h"

#include "chart/core/ChartConst.h"
#include "chart/core/EngineError.h"
#include "chart/series/ChartSeries.h"
#include "chart/series/SortRange.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <emmintrin.h>
#include <limits>

TChartValueList::TChartValueList(TChartSeries* owner, const std::string& name) : name_(name), owner_(owner) {
    // The owner's list wraps this pointer in a unique_ptr, so a list given an owner must come from
    // new and must not be deleted elsewhere.
    if (owner_) owner_->ValueLists().Add(this);
    Clear();
}

TChartValueList::~TChartValueList() = default;

const TEnumInfo& ChartListOrderInfo() {
    static const TEnumInfo info("TChartListOrder", {"loNone", "loAscending", "loDescending"});
    return info;
}

const TClassInfo& TChartValueList::StaticClass() {
    using L = TChartValueList;
    static const TClassInfo info = TPublished<L>("TChartValueList", TPersistent::StaticClass())
        .Boolean("DateTime", &L::DateTime, &L::SetDateTime)
        .Stored(&L::DateTimeStored)
        .String("Name", &L::Name, [](L& list, const std::string& name) { list.name_ = name; })
        .Enumeration("Order", ChartListOrderInfo(), &L::Order, &L::SetOrder)
        .String("ValueSource", &L::ValueSource, &L::SetValueSource)
        .Build();
    return info;
}

void TChartValueList::DefineProperties(TFiler& filer) {
    TPersistent::DefineProperties(filer);
    filer.DefineProperty(
        "Multiplier",
        [](TReader& reader) {
            // Scaled values are no longer kept: the loaded chart would show other numbers.
            if (reader.ReadFloat() != 1)
                ShowEngineError(ChartConst::MultiplierObsolete + '\r' + ChartConst::MultiplierObsoleteHelp);
        },
        nullptr, false);
}

void TChartValueList::Assign(const TPersistent* source) {
    if (auto* list = dynamic_cast<const TChartValueList*>(source))
        Assign(*list);
    else
        TPersistent::Assign(source);
}

// Sets the fields directly, so unlike SetDateTime and SetValueSource it neither repaints nor
// refreshes the owner. It does not sort by the new order either.
void TChartValueList::Assign(const TChartValueList& source) {
    order_ = source.order_;
    dateTime_ = source.dateTime_;
    valueSource_ = source.valueSource_;
}

void TChartValueList::GrowByStep() {
    const int grown = capacity_ + ValueListGrowth;
    // Indexes take no memory; the step is counted all the same.
    if (!holdsIndexes_) {
        // Past the reserve the memory doubles, so a long list is copied a few times, not once per step.
        if (grown > reserved_) ReallocateTo(std::max(grown, 2 * reserved_));
        std::fill(values_.get() + capacity_, values_.get() + grown, 0.0);
    }
    capacity_ = grown;
}

int TChartValueList::StepsToHold(int needed) const {
    if (capacity_ >= needed) return capacity_;
    // Rounds up to whole steps: from capacity 0, 1001 values need (1001 + 999) / 1000 = 2 steps,
    // so 2000.
    const int steps = (needed - capacity_ + ValueListGrowth - 1) / ValueListGrowth;
    return capacity_ + steps * ValueListGrowth;
}

// Replays the doubling of GrowByStep without touching memory, then reallocates once. From 1000
// reserved and a capacity of 1000, growing to 5000 passes 2000 and 4000 and ends at 8000.
void TChartValueList::ReserveForCapacity(int grown) {
    int reserved = reserved_;
    for (int step = capacity_ + ValueListGrowth; step <= grown; step += ValueListGrowth)
        if (step > reserved) reserved = std::max(step, 2 * reserved);
    if (reserved > reserved_) ReallocateTo(reserved);
}

void TChartValueList::GrowToHold(int needed) {
    if (capacity_ >= needed) return;
    const int grown = StepsToHold(needed);
    if (!holdsIndexes_) {
        ReserveForCapacity(grown);
        // Zeroes only what lies past needed. The slots from the old count up to needed are the
        // caller's to write, and hold leftovers until it does.
        std::fill(values_.get() + needed, values_.get() + grown, 0.0);
    }
    capacity_ = grown;
}

void TChartValueList::ReallocateTo(int reserved) {
    // Uninitialised: the steps zero their tail as they are taken.
    values_.Resize(static_cast<std::size_t>(reserved), holdsIndexes_ ? 0 : static_cast<std::size_t>(capacity_));
    reserved_ = reserved;
}

void TChartValueList::Reserve(int count) {
    if (count > reserved_) ReallocateTo(count);
}

void TChartValueList::StoreIndexes() {
    if (!holdsIndexes_) return;
    holdsIndexes_ = false;
    // Steps taken while the list held indexes raised capacity_ without memory, so the reserve may
    // lag behind. Nothing stored has to survive the resize.
    if (reserved_ < capacity_) {
        values_.Resize(static_cast<std::size_t>(capacity_), 0);
        reserved_ = capacity_;
    }
    for (int i = 0; i < count_; ++i) values_[i] = i;
    std::fill(values_.get() + count_, values_.get() + capacity_, 0.0);
}

void TChartValueList::AppendValues(std::span<const double> values) {
    // Both flags are read before the append, since Changed() marks the extremes stale and count_
    // moves on.
    const bool extremesKnown = !extremesStale_;
    const bool first = count_ == 0;
    std::size_t at = 0;
    // Takes the leading values that continue the indexes without storing them. An empty list given
    // 0, 1, 5 counts the first two, then writes them out and copies only the 5.
    while (at < values.size() && AppendsItsIndex(count_, values[at])) {
        GrowWhenFull(count_ + 1);
        ++count_;
        ++at;
    }
    if (at < values.size()) {
        StoreIndexes();
        const int end = count_ + static_cast<int>(values.size() - at);
        GrowToHold(end);
        std::copy(values.begin() + static_cast<std::ptrdiff_t>(at), values.end(), values_.get() + count_);
        count_ = end;
    }
    Changed();
    if (extremesKnown && !values.empty()) {
        TakeIntoExtremes(values, first);
        extremesStale_ = false;
    }
}

void TChartValueList::AppendIndexes(int n) {
    const int end = count_ + n;
    GrowToHold(end);
    // A list still holding indexes only moves its count, and its extremes later come from that
    // count without a pass.
    if (!holdsIndexes_)
        for (int i = count_; i < end; ++i) values_[i] = i;
    count_ = end;
    Changed();
}

double* TChartValueList::RoomToAppend(int n) {
    StoreIndexes();
    // Reserves what GrowToHold will want for the same n. AppendWritten then finds the memory in
    // place; a reallocation there would keep only the values within the old capacity.
    ReserveForCapacity(StepsToHold(count_ + n));
    return values_.get() + count_;
}

ValueExtremes TChartValueList::ExtremesToExtend() const {
    if (count_ == 0 || extremesStale_)
        return {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    return {lowest_, highest_};
}

void TChartValueList::AppendWritten(int n, ValueExtremes extremes) {
    const bool extremesKnown = !extremesStale_;
    const bool first = count_ == 0;
    // The capacity's steps zero only the tail after the written values.
    GrowToHold(count_ + n);
    count_ += n;
    Changed();
    if (!extremesKnown || n == 0) return;
    // A NaN first value stays both extremes, as nothing compares to it; the
    // writer's start of infinities let it by.
    if (first && std::isnan(values_[0])) extremes = {values_[0], values_[0]};
    lowest_ = extremes.Lowest;
    highest_ = extremes.Highest;
    extremesStale_ = false;
}

int TChartValueList::AddValue(double value) {
    pendingValue_ = value;
    return AddPendingValue();
}

int TChartValueList::AddPendingValue() {
    const double v = pendingValue_;
    const int n = count_;
    // Descending order puts a value above the last before it, not after it.
    if ((order_ != loDescending || n == 0) && AppendsItsIndex(n, v)) {
        GrowWhenFull(n + 1);
        ++count_;
        Changed();
        return n;
    }
    // The code below reads values_ directly, so held indexes must be in memory first.
    StoreIndexes();
    int index = n;
    // Scans back from the end and stops at the first value not above v, so equal values keep their
    // order of arrival: 3 added to 1, 3, 3, 7 goes to index 3.
    if (order_ == loAscending && n > 0 && v < values_[n - 1]) {
        int k = n - 1;
        while (k >= 0 && values_[k] > v) --k;
        index = k + 1;
    } else if (order_ == loDescending && n > 0 && v > values_[n - 1]) {
        int k = n - 1;
        while (k >= 0 && values_[k] < v) --k;
        index = k + 1;
    }
    GrowWhenFull(n + 1);
    if (index < n) std::move_backward(values_.get() + index, values_.get() + n, values_.get() + n + 1);
    values_[index] = v;
    ++count_;
    Changed();
    return index;
}

void TChartValueList::Clear() {
    count_ = 0;
    capacity_ = 0;
    holdsIndexes_ = true;
    // Has to precede the lines below, which declare the extremes of an empty list known again;
    // AppendValues and AppendWritten rely on that to extend them from the first value on. The sums
    // stay stale.
    Changed();
    // Those of no values, as a pass gives them: appended runs keep them up.
    highest_ = lowest_ = 0;
    extremesStale_ = false;
}

void TChartValueList::InsertValue(int index, double value) {
    // Held indexes survive only an insert at the end of the value equal to its place. The list's
    // order is not consulted here.
    if (!AppendsItsIndex(index, value)) StoreIndexes();
    GrowWhenFull(count_ + 1);
    if (holdsIndexes_) {
        ++count_;
        Changed();
        return;
    }
    std::move_backward(values_.get() + index, values_.get() + count_, values_.get() + count_ + 1);
    values_[index] = value;
    ++count_;
    Changed();
}

void TChartValueList::DeleteValue(int index) {
    // Only the last value goes without moving the others down.
    if (index < count_ - 1) StoreIndexes();
    --count_;
    // count_ is already reduced, so count_ + 1 is the old end: deleting index 1 of 5 moves values
    // 2 to 4 down to 1 to 3.
    if (index < count_) std::move(values_.get() + index + 1, values_.get() + count_ + 1, values_.get() + index);
    Changed();
}

void TChartValueList::DeleteRange(int firstIndex, int n) {
    if (firstIndex + n < count_) StoreIndexes();
    // Reduced first, so count_ + n below is the old end: removing 3 from index 2 of 10 moves
    // values 5 to 9 down to 2 to 6.
    count_ -= n;
    if (firstIndex < count_)
        std::move(values_.get() + firstIndex + n, values_.get() + count_ + n, values_.get() + firstIndex);
    Changed();
}

void TChartValueList::RecomputeExtremes() {
    if (Capacity() < count_) count_ = Capacity();
    if (count_ <= 0) {
        highest_ = lowest_ = 0;
    } else if (holdsIndexes_) {
        lowest_ = 0;
        highest_ = count_ - 1;
    } else {
        TakeIntoExtremes({values_.get(), static_cast<std::size_t>(count_)}, true);
    }
    extremesStale_ = false;
}

void TChartValueList::TakeIntoExtremes(std::span<const double> values, bool first) {
    std::size_t at = 0;
    if (first) highest_ = lowest_ = values[at++];
    at = TakeIntoExtremesInPairs(values, at);
    for (; at < values.size(); ++at) {
        const double x = values[at];
        if (x < lowest_)
            lowest_ = x;
        else if (x > highest_)
            highest_ = x;
    }
}

// Two lanes, each the pass over every other value: min_pd(x, low) is
// x < low ? x : low, as the pass takes a value, and max_pd alike. Of equal
// values every lane keeps the first; they differ in their bits only as
// signed zeros, so when an extreme is a zero the pass is made value by value.
std::size_t TChartValueList::TakeIntoExtremesInPairs(std::span<const double> values, std::size_t at) {
    constexpr std::size_t kLeastForPairs = 16;
    // NaN as the first value stays both extremes: nothing compares to it.
    if (values.size() - at < kLeastForPairs || !(lowest_ <= highest_)) return at;
    __m128d low = _mm_set1_pd(lowest_), high = _mm_set1_pd(highest_);
    std::size_t end = at;
    for (; end + 2 <= values.size(); end += 2) {
        // The unaligned load is needed because at is 1 after a first value, which leaves the pairs
        // off a 16-byte boundary.
        const __m128d x = _mm_loadu_pd(&values[end]);
        // The operand order matters: when x is NaN, min_pd and max_pd return the second operand,
        // so the extreme so far is kept, as in the loop by single values.
        low = _mm_min_pd(x, low);
        high = _mm_max_pd(x, high);
    }
    const double lowest = std::min(_mm_cvtsd_f64(low), _mm_cvtsd_f64(_mm_unpackhi_pd(low, low)));
    const double highest = std::max(_mm_cvtsd_f64(high), _mm_cvtsd_f64(_mm_unpackhi_pd(high, high)));
    // Returns before the fields are written, so the caller's loop starts again from the same
    // extremes. On success an odd last value is left to that loop: of 20 values with the first
    // taken, 9 pairs end at index 19.
    if (lowest == 0 || highest == 0) return at;
    lowest_ = lowest;
    highest_ = highest;
    return end;
}

// Held indexes are summed by formula: 5 values, 0 to 4, give 5 * 4 / 2 = 10 for both sums, as none
// is negative.
void TChartValueList::RecomputeSums() {
    if (Capacity() < count_) count_ = Capacity();
    if (count_ <= 0) {
        sum_ = absoluteSum_ = 0;
    } else if (holdsIndexes_) {
        // Whole numbers below 2^53: the sum is exact, as the loop's would be.
        sum_ = absoluteSum_ = static_cast<double>(count_) * (count_ - 1) / 2;
    } else {
        sum_ = values_[0];
        absoluteSum_ = std::fabs(values_[0]);
        for (int i = 1; i < count_; ++i) {
            sum_ += values_[i];
            absoluteSum_ += std::fabs(values_[i]);
        }
    }
    sumsStale_ = false;
}

double TChartValueList::HighestValue() {
    if (extremesStale_) RecomputeExtremes();
    return highest_;
}

double TChartValueList::LowestValue() {
    if (extremesStale_) RecomputeExtremes();
    return lowest_;
}

double TChartValueList::Total() {
    if (sumsStale_) RecomputeSums();
    return sum_;
}

double TChartValueList::AbsoluteSum() {
    if (sumsStale_) RecomputeSums();
    return absoluteSum_;
}

double TChartValueList::ValueRange() {
    if (extremesStale_) RecomputeExtremes();
    return highest_ - lowest_;
}

void TChartValueList::SwapValues(int a, int b) {
    // A list of its indexes keeps no values to swap one with itself.
    if (a != b) {
        StoreIndexes();
        std::swap(values_[a], values_[b]);
    }
    Changed();
    if (owner_) owner_->NotifyLinkedSeries(scModify, a);
}

void TChartValueList::SetToIndexes() {
    // A stored list is rewritten in place and does not go back to holding indexes; one that holds
    // them already has the right values.
    if (!holdsIndexes_)
        for (int i = 0; i < count_; ++i) values_[i] = i;
    Changed();
    if (owner_) owner_->NotifyLinkedSeries(scModify, 0);
}

int TChartValueList::CompareValues(int a, int b) const {
    const double va = GetValue(a);
    const double vb = GetValue(b);
    const int result = va < vb ? -1 : (va > vb ? 1 : 0);
    // Negated for descending order, so a negative result means that a belongs before b in either
    // order: 3 against 5 gives 1. With loNone the comparison is ascending.
    return order_ == loDescending ? -result : result;
}

void TChartValueList::SortPoints() {
    if (order_ == loNone) return;
    auto compare = [this](int a, int b) { return CompareValues(a, b); };
    // With an owner each swap goes through SwapPointsAt, so the series exchanges points, not just
    // this list's values.
    if (owner_)
        SortRange(0, count_ - 1, compare, [this](int a, int b) { owner_->SwapPointsAt(a, b); });
    else
        SortRange(0, count_ - 1, compare, [this](int a, int b) { SwapValues(a, b); });
}

void TChartValueList::Rotate() {
    // Rotated values no longer equal their indexes, so they are written out first; a single value
    // has nowhere to move. 5, 7, 9 becomes 7, 9, 5.
    if (count_ > 1) StoreIndexes();
    if (count_ > 0) std::rotate(values_.get(), values_.get() + 1, values_.get() + count_);
}

void TChartValueList::SetDateTime(bool value) {
    if (dateTime_ == value) return;
    dateTime_ = value;
    if (owner_) owner_->Repaint();
}

void TChartValueList::SetValueSource(const std::string& value) {
    if (valueSource_ == value) return;
    valueSource_ = value;
    // The owner has to fetch its points again, since the name decides where this list's values
    // come from; setting the same name costs nothing.
    if (owner_) owner_->RefreshFromSource();
}
