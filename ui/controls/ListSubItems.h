#pragma once
// The texts of a list item's further columns, each with the index of an
// image drawn before it (-1 for none). The image indices follow the texts
// as they are added, inserted, deleted, exchanged or moved.

#include "ui/core/StringList.h"

#include <vector>

class TListSubItems : public TStringList {
public:
    void Insert(int index, const std::string& value) override;
    int Add(const std::string& value) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int a, int b) override;
    void Move(int from, int to) override;

    // Raise EStringListError for a bad index, as the texts do.
    int ImageIndex(int index) const;
    void SetImageIndex(int index, int value);

private:
    std::vector<int> images_;
};
