#pragma once
// Pieces of a mask's picture already brought to a control's size, kept with
// the mask's record: resampling is the dearest step of a paint, and a
// control repaints at one size many times.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TBitmap;

struct TSkSizedPieceKey {
    const TBitmap* Source = nullptr;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width = 0, Height = 0;
    bool Resample = false;
    std::uint8_t Filter = 0;
    friend bool operator==(const TSkSizedPieceKey&, const TSkSizedPieceKey&) = default;
};

class TSkSizedPieces {
public:
    // Sizes a mask is drawn at stay few; past this many the oldest goes.
    static constexpr std::size_t kMaxPieces = 64;

    // The piece kept for `key`, made by `make` and kept when there is none.
    std::shared_ptr<TBitmap> Get(const TSkSizedPieceKey& key, const std::function<std::shared_ptr<TBitmap>()>& make);
    std::size_t Count() const { return pieces_.size(); }

private:
    std::vector<std::pair<TSkSizedPieceKey, std::shared_ptr<TBitmap>>> pieces_;
};
