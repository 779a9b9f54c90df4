#pragma once
// The names of a report's objects, so that naming an object and finding one
// by name cost the same in a report of ten objects as in one of ten
// thousand. The objects keep it up to date as they are named, move between
// reports and are freed; objects without a name are not in it. Names are
// compared without regard to case.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TrpComponent;

class TrpNameIndex {
public:
    // The object and every object below it, under their names.
    void AddTree(TrpComponent& top);
    void RemoveTree(TrpComponent& top);
    void Add(TrpComponent& object);
    // Taken out under the name the object has now.
    void Remove(TrpComponent& object);
    // The objects of that name, in no order; nullptr when none. More than
    // one only when a subtree brought a name the report already had.
    const std::vector<TrpComponent*>* Named(std::string_view name) const;
    // Base + the first number no object's name is: "Memo2" beside Memo1 and Memo3.
    std::string FreeName(const std::string& base);

private:
    // A name given up may make a smaller number free again.
    void ForgetFreeNumbersFrom(const std::string& key);

    std::unordered_map<std::string, std::vector<TrpComponent*>> byName_;
    // By base name: every number below this one is taken (a lower bound, so
    // that handing out Memo1 ... Memo5000 does not count from 1 each time).
    std::unordered_map<std::string, int> firstFree_;
};
