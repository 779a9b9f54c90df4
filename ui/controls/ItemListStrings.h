#pragma once
// A list box's or combo box's items as a string list, for code that takes
// any TStrings (a script's Items.Add among it): reads and changes go to the
// items, and the control is told after each change so it shows them.

#include "ui/controls/ItemListModel.h"
#include "ui/core/StringList.h"

#include <functional>
#include <string>

class TItemListStrings : public TStrings {
public:
    TItemListStrings(TItemListModel& items, std::function<void()> changed)
        : items_(items), changed_(std::move(changed)) {}

    int Count() const override { return items_.Count(); }
    std::string Strings(int index) const override;
    TObject* Objects(int index) const override;
    void SetObject(int index, TObject* object) override;
    void Insert(int index, const std::string& value) override;
    void Delete(int index) override;
    void Clear() override;
    int Add(const std::string& value) override;

private:
    void CheckIndex(int index, int last) const;
    void Changed() const;

    TItemListModel& items_;
    std::function<void()> changed_;
};
