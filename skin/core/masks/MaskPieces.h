#pragma once
// Copying one piece of a border mask or masked texture. A pixel blends
// through its mask per colour channel: D' = (S * (256 - M) + D * M) shr 8,
// so mask 0 gives the source and 255 almost keeps the destination. Every
// routine clips both rectangles to both bitmaps, so a piece that reaches
// past the picture reads nothing outside it.

#include "skin/core/library/SkinConstants.h"

#include "skin/core/resample/SkinResample.h"

#include "ui/core/Types.h"

#include <memory>

class TBitmap;
class TSkSizedPieces;
struct TSkMaskData;

// Every pixel of a piece of an image over its mask blended through the
// mask, key-coloured ones too, the destination's alpha kept.
void BlendPieceThroughMask(const TRect& destRect, const TRect& sourceRect, TBitmap& destination, int maskOffset,
                           TBitmap& source);
// A piece of an image over its mask; the mask of source row y lies
// `maskOffset` rows lower. With a ready cache and parentFill, key pixels
// show the parent's pixel; every painted pixel then gets alpha 255.
void CopyMaskedPiece(const TRect& destRect, const TRect& sourceRect, TBitmap& destination, int maskOffset,
                     bool parentFill, const TSkParentCache& cache, TBitmap& source);
// A corner of a keyed image: key pixels stay transparent, show the parent's
// pixel (parentFill with a ready cache) or take the cache's colour (no cache).
void CopyKeyedPiece(TBitmap& destination, TBitmap& source, int x, bool parentFill, const TSkParentCache& cache,
                    const TRect& sourceRect, int y);
// A piece of the picture brought to width x height: resampled with
// `filter`, or stretched by nearest pixel; taken from `kept` (a mask's
// record) when it was made before, and kept there.
std::shared_ptr<TBitmap> SizedMaskPiece(TBitmap& source, const TRect& piece, int width, int height, bool resample,
                                        TSkResampleFilter filter, TSkSizedPieces* kept);
// A side or the centre brought to the destination size: keyed images
// stretch opaque; masked ones are resampled (or stretched) with their mask,
// a 1 x 1 centre fills by its single mask value. The sized pieces are kept
// in `kept` when given.
void StretchMaskedPiece(const TRect& destRect, bool centre, int maskOffset, TBitmap& source, TBitmap& destination,
                        const TRect& sourceRect, TSkSizedPieces* kept = nullptr);
