/*
 * Draws a border mask into a 32-bit bitmap as nine pieces. Corners are copied at their own size,
 * while the edges and, if the mask asks for it, the centre are stretched or tiled to fill the
 * rest. Only the corners are given the caller's parent cache; masked tiles get the default one.
 */
#include "skin/core/alpha/MaskPieces32.h"
#include "skin/core/alpha/Section32.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/masks/MaskPieces.h"
#include "skin/core/masks/NinePieces.h"
#include "skin/core/masks/PieceCopies.h"
#include "skin/core/pixels/AlphaPixels.h"

#include "ui/graphics/Bitmap.h"

#include <algorithm>

void DrawBorderMask32(TBitmap& bitmap, const TRect& rect, const TSkinContent& skin, int state, const TSkMaskData& mask,
                      const TSkParentCache& cache) {
    if ((state == 0 && (mask.DrawFlags & kMaskNoNormalState)) || rect.Width() < 2 || rect.Height() < 2) return;
    TBitmap* picture = skin.PictureOf(mask);
    if (!picture || !IsBitmap32(&bitmap) || mask.FrameCount < 1) return;
    const TSkBorderWidths w = WorkingBorders(MaskBorders(mask), rect.Width(), rect.Height());
    // A state past the last frame draws the last one: state 5 of a three-frame mask uses frame 2.
    const TNinePieces pieces(mask, std::clamp(state, 0, mask.FrameCount - 1), w, rect);
    if (!pieces.Valid()) return;
    const bool masked = mask.MaskMode != 0;
    // Distance from a picture row down to its mask row; 0 tells the stretch that there is no mask.
    const int maskOffset = masked ? pieces.FrameHeight : 0;
    for (TNinePieces::TPart part : TNinePieces::kDrawOrder) {
        const TNinePieces::TPiece& piece = pieces.Piece(part);
        if (TNinePieces::IsCorner(part)) {
            if (masked) CopyMaskedPiece32(piece.Dest, piece.Source, bitmap, mask, cache, *picture);
            else CopyKeyedPiece(bitmap, *picture, piece.Dest.Left, true, cache, piece.Source, piece.Dest.Top);
            continue;
        }
        const bool centre = part == TNinePieces::Centre;
        // Without this flag the centre of the target keeps what was there.
        if (centre && !(mask.DrawFlags & kMaskPaintCentre)) continue;
        if (mask.DrawFlags & kMaskStretch) {
            StretchMaskedPiece32(piece.Dest, centre, maskOffset, *picture, bitmap, piece.Source,
                                 mask.SizedPieces.get());
            continue;
        }
        RepeatTiles(piece.Dest, piece.Source.Width(), piece.Source.Height(), [&](const TRect& d) {
            // The source is cut to the tile's size, so pixels are never scaled: a last tile 5 wide
            // takes the left 5 columns of a piece 10 wide.
            const TRect s(piece.Source.Left, piece.Source.Top, piece.Source.Left + d.Width(),
                          piece.Source.Top + d.Height());
            if (masked) CopyMaskedPiece32(d, s, bitmap, mask, DefaultParentCache, *picture);
            else CopyPiece(bitmap, d.Left, d.Top, *picture, s);
        });
    }
}
