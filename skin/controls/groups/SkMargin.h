#pragma once
// The room kept around a skinned group box's caption inside its caption
// rectangle; every change repaints the owning box.

#include "ui/core/Persistent.h"

class TSkGroupBox;

class TSkMargin : public TPersistent {
    DECLARE_CLASS_INFO
public:
    static constexpr int kDefaultSide = 2;

    explicit TSkMargin(TSkGroupBox& owner) : owner_(owner) {}

    int Left() const { return left_; }
    void SetLeft(int value) { Set(left_, value); }
    int Top() const { return top_; }
    void SetTop(int value) { Set(top_, value); }
    int Right() const { return right_; }
    void SetRight(int value) { Set(right_, value); }
    int Bottom() const { return bottom_; }
    void SetBottom(int value) { Set(bottom_, value); }

private:
    void Set(int& field, int value);

    TSkGroupBox& owner_;
    int left_ = kDefaultSide;
    int top_ = 0;
    int right_ = kDefaultSide;
    int bottom_ = 0;
};
