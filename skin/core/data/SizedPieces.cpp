/*
 * Keeps finished pieces in a short list in the order they were made, searched from the front.
 */
#include "skin/core/data/SizedPieces.h"

#include <algorithm>

std::shared_ptr<TBitmap> TSkSizedPieces::Get(const TSkSizedPieceKey& key,
                                             const std::function<std::shared_ptr<TBitmap>()>& make) {
    const auto found = std::find_if(pieces_.begin(), pieces_.end(), [&](const auto& p) { return p.first == key; });
    if (found != pieces_.end()) return found->second;
    // Made before the list is touched, so a `make` that throws leaves it unchanged.
    std::shared_ptr<TBitmap> piece = make();
    // A hit does not move its piece, so the one dropped is the first made, not the least used;
    // callers holding it keep it alive.
    if (pieces_.size() >= kMaxPieces) pieces_.erase(pieces_.begin());
    pieces_.emplace_back(key, piece);
    return piece;
}
