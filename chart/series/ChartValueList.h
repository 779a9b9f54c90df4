#pragma once
// One dimension of a series' points: a growable array of doubles with its
// order, date-time flag, name and lazily kept statistics. The capacity grows
// in steps and Clear empties it, but the memory behind it stays reserved, so
// a list filled again after Clear neither allocates nor copies. While every
// value equals its index, as a series' X values mostly do, none is stored:
// a long list of them costs neither memory nor writes.

#include "platform/system/GrowingBlock.h"
#include "ui/core/Persistent.h"
#include "ui/core/TypeInfo.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TChartSeries;

// A list's lowest and highest value, as a pass over its values leaves them.
struct ValueExtremes {
    double Lowest;
    double Highest;
};

enum TChartListOrder { loNone, loAscending, loDescending };
const TEnumInfo& ChartListOrderInfo();

class TChartValueList : public TPersistent {
    DECLARE_CLASS_INFO
public:
    // Joins the owner's list of value lists when an owner is given.
    TChartValueList(TChartSeries* owner, const std::string& name);
    virtual ~TChartValueList();
    TChartValueList(const TChartValueList&) = delete;
    TChartValueList& operator=(const TChartValueList&) = delete;

    // Copies the settings (order, date-time flag, value source), not the values or the name.
    virtual void Assign(const TChartValueList& source);
    // Another value list's settings; any other source as every persistent takes it.
    void Assign(const TPersistent* source) override;
    // Older data's "Multiplier": read, a value other than 1 reported, never written.
    void DefineProperties(TFiler& filer) override;

    virtual int AddValue(double value);
    int AddPendingValue();
    // Whether AddPendingValue puts `value` after the last value.
    bool TakesAtEnd(double value) const {
        if (count_ == 0 || order_ == loNone) return true;
        const double last = GetValue(count_ - 1);
        return order_ == loAscending ? !(value < last) : !(value > last);
    }
    // Puts `value` after the last value, as InsertValue(Count(), value) does,
    // with nothing to move.
    void AppendValue(double value) {
        if (!AppendsItsIndex(count_, value)) StoreIndexes();
        GrowWhenFull(count_ + 1);
        if (!holdsIndexes_) values_[count_] = value;
        ++count_;
        Changed();
    }
    // AppendValue of each value in turn, the capacity taking the same steps.
    void AppendValues(std::span<const double> values);
    // AppendValue of the next `n` indexes, Count() first.
    void AppendIndexes(int n);
    // Values written where the list keeps them rather than copied in:
    // RoomToAppend(n) is where the next `n` go, Count() first (the indexes
    // the list held written out), and AppendWritten(n, ...) counts them in,
    // leaving the values, capacity and extremes AppendValues would. Nothing
    // else may change the list in between.
    double* RoomToAppend(int n);
    // Where a writer's pass over the values it appends starts: the present
    // extremes, or, before the first value, +inf and -inf, which any value
    // but NaN replaces.
    ValueExtremes ExtremesToExtend() const;
    // `extremes` is ExtremesToExtend() with each written value x taken in
    // turn, a lowest replaced where x < lowest, a highest where x > highest.
    void AppendWritten(int n, ValueExtremes extremes);
    virtual void Clear();
    virtual void InsertValue(int index, double value);
    virtual void DeleteValue(int index);
    void DeleteRange(int firstIndex, int n);
    // Makes room for `count` values without changing Count or Capacity, so
    // appending up to that many costs no reallocation.
    void Reserve(int count);

    // Index arguments are not checked; callers keep them inside 0..Count-1.
    double GetValue(int index) const { return holdsIndexes_ ? index : values_[index]; }
    double operator[](int index) const { return GetValue(index); }
    double FirstValue() const { return GetValue(0); }
    double LastValue() const { return GetValue(count_ - 1); }

    double HighestValue();
    double LowestValue();
    double Total();
    double AbsoluteSum();
    double ValueRange();

    void SwapValues(int a, int b);
    void SetToIndexes();
    int CompareValues(int a, int b) const;
    void SortPoints();
    void Rotate();

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    // True while value i is i for every i < Count and nothing is stored.
    bool HoldsIndexes() const { return holdsIndexes_; }
    // The values in memory, the indexes written out first when the list held them.
    const double* Data() {
        StoreIndexes();
        return values_.get();
    }

    TChartSeries* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    TChartListOrder Order() const { return order_; }
    void SetOrder(TChartListOrder order) { order_ = order; }
    bool DateTime() const { return dateTime_; }
    void SetDateTime(bool value);
    // The form data holds DateTime only when it differs from the default (False).
    bool DateTimeStored() const { return dateTime_ != defaultDateTime_; }
    const std::string& ValueSource() const { return valueSource_; }
    void SetValueSource(const std::string& value);
    double PendingValue() const { return pendingValue_; }
    void SetPendingValue(double value) { pendingValue_ = value; }

private:
    void GrowWhenFull(int needed) {
        if (capacity_ < needed) GrowByStep();
    }
    void GrowByStep();
    // The steps GrowWhenFull takes for `needed` values, without zeroing
    // what the caller is about to write.
    void GrowToHold(int needed);
    // The memory for a capacity grown by steps to `grown`: past the
    // reserve it doubles, so a long list is copied a few times, not once
    // per step.
    void ReserveForCapacity(int grown);
    // The capacity the steps from the present one reach to hold `needed`.
    int StepsToHold(int needed) const;
    void ReallocateTo(int reserved);
    // Whether appending `value` keeps every value equal to its index; bit
    // for bit, so that -0 is not taken for index 0.
    bool AppendsItsIndex(int index, double value) const {
        return holdsIndexes_ && index == count_ &&
               std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(static_cast<double>(index));
    }
    // Writes the indexes the list holds, before a change that breaks them.
    void StoreIndexes();
    // The extremes and the sums are kept apart: an axis fitted to a long
    // list asks for its extremes only, and a pass without the sums' chains
    // of additions takes a fraction of the time.
    void RecomputeExtremes();
    // Takes `values`, which follow those the extremes were worked out from,
    // into them, the first of all when `first`: the extremes of a list filled
    // run by run are then known with no pass over it, and are those a pass
    // gives, value by value in the same order.
    void TakeIntoExtremes(std::span<const double> values, bool first);
    // Takes a long run from `at` on two values at a time where that gives
    // the same extremes; returns where the rest starts.
    std::size_t TakeIntoExtremesInPairs(std::span<const double> values, std::size_t at);
    void RecomputeSums();
    void Changed() { extremesStale_ = sumsStale_ = true; }

    int count_ = 0;
    bool dateTime_ = false;
    double highest_ = 0;
    double lowest_ = 0;
    std::string name_;
    TChartListOrder order_ = loNone;
    TChartSeries* owner_ = nullptr;
    double pendingValue_ = 0;
    double sum_ = 0;
    double absoluteSum_ = 0;
    std::string valueSource_;
    bool defaultDateTime_ = false;
    bool extremesStale_ = true;
    bool sumsStale_ = true;
    int capacity_ = 0;
    int reserved_ = 0;  // the values' memory; kept through Clear
    bool holdsIndexes_ = true;
    // A long list's values lie on huge pages and grow without a copy.
    platform::GrowingArray<double> values_;
};

// Every value list of a series, in creation order; frees the lists it holds.
class TChartValueLists {
public:
    void Add(TChartValueList* list) { lists_.emplace_back(list); }
    int Count() const { return static_cast<int>(lists_.size()); }
    TChartValueList* operator[](int index) const { return lists_[index].get(); }

private:
    std::vector<std::unique_ptr<TChartValueList>> lists_;
};

// Chart-wide step by which value arrays grow.
constexpr int ValueListGrowth = 1000;
