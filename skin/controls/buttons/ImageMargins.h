#pragma once
// The room a skinned button keeps around its image, side by side.

#include "ui/core/Events.h"
#include "ui/core/Persistent.h"

#include <array>
#include <cstdint>

class TImageMargins : public TPersistent {
    DECLARE_CLASS_INFO
public:
    static constexpr int kLeft = 0, kTop = 1, kRight = 2, kBottom = 3;

    int Left() const { return values_[kLeft]; }
    int Top() const { return values_[kTop]; }
    int Right() const { return values_[kRight]; }
    int Bottom() const { return values_[kBottom]; }
    // One side, by its index; a changed value is told through Change.
    void SetMargin(int side, int value);

    void Assign(const TPersistent* source) override;
    virtual void Change();

    TNotifyEvent OnChange;

private:
    std::array<std::int32_t, 4> values_{};
};
