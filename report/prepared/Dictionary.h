#pragma once
// Short names of the objects on prepared pages ("m1", "b3"...), each with
// the source name ("Page0.Memo1") and the source object it stands for.

#include <map>
#include <string>
#include <vector>

class TrpComponent;

class TrpDictionary {
public:
    void Add(const std::string& name, const std::string& sourceName, TrpComponent* object);
    // prefix + the first free number found from 10000 down by halving, then up: "m1" for a new prefix.
    std::string AddUnique(const std::string& prefix, const std::string& sourceName, TrpComponent* object);
    bool Contains(const std::string& name) const { return entries_.count(name) != 0; }
    // None for a missing name.
    TrpComponent* ObjectOf(const std::string& name) const;
    // Empty for a missing name.
    std::string SourceNameOf(const std::string& name) const;
    // In sorted order.
    std::vector<std::string> Names() const;
    void Clear();

private:
    struct Entry {
        std::string sourceName;
        TrpComponent* object;
    };
    // The numbers taken after one prefix, kept as runs of consecutive numbers
    // (first -> last), so the first free number from n up is found at once
    // rather than by asking the names one by one.
    class TakenNumbers {
    public:
        bool Has(int n) const;
        int FirstFreeFrom(int n) const;
        void Take(int n);

    private:
        std::map<int, int> runs_;
    };
    TakenNumbers& NumbersAfter(const std::string& prefix);
    void TakeNumberOf(const std::string& name);

    std::map<std::string, Entry> entries_;
    // Made for a prefix at its first AddUnique, kept up to date by every Add after.
    std::map<std::string, TakenNumbers> numbersByPrefix_;
};
