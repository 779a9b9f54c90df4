// module: skin_internal
// A skinned button repaints its cache on every change of state: its section
// (gradient, border mask stretched with its own mask, corners over the
// parent) into a 200 x 30 bitmap. One run paints it 10,000 times; beside
// it, pixman compositing the same gradient and nine pieces.
#include "ClassicSkin.h"
#include "PixmanImage.h"


#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/MaskPieces.h"
#include "skin/core/masks/NinePieces.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/utils/SkinSystem.h"

#include "ui/graphics/Bitmap.h"

#include "platform/display/Display.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Measures one button face painted by the skin's own section code and by pixman, both into a 200 x
// 30 cache. Each benchmark loads the classic skin into its own manager and looks up the BUTTON
// section there. The first hands the whole job to PaintSection, while the second takes the
// gradient colours and mask pieces out of the skin data beforehand and times only the compositing.
// An iteration is a batch of kPaints paints, so a reported 25 ms would mean 2.5 microseconds a
// paint.
constexpr int kWidth = 200, kHeight = 30, kPaints = 10000;

void BM_PaintButtonSection(benchmark::State& state) {
    TSkinManager manager(nullptr);
    UseClassicSkin(manager);
    const int section = manager.FindSectionIndex("BUTTON");
    // The parent is 20 pixels larger each way and the cache is placed at 10, 10 in it, so the
    // button's area lies wholly inside the parent with a margin of 10 on every side.
    TBitmap parent(kWidth + 20, kHeight + 20, TPixelFormat::pf32bit), cache(kWidth, kHeight, TPixelFormat::pf32bit);
    const TSkParentCache behind = MakeParentCache(&parent, 10, 10);
    const int paintState = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < kPaints; ++i)
            PaintSection(section, "BUTTON", behind, -1, -1, &manager, cache, TPoint{0, 0}, TRect(0, 0, kWidth, kHeight),
                         paintState, true);
        benchmark::DoNotOptimize(PixelRow(cache, kHeight / 2)[kWidth / 2]);
    }
    state.counters["paints"] = kPaints;
    SetSkinMessageBoxFunction(nullptr);
}
BENCHMARK(BM_PaintButtonSection)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

pixman_color_t PixmanColor(std::int32_t color) {
    // The lowest byte is red and the third is blue, so 0xFF0000 comes out as pure blue.
    // Multiplying by 0x101 repeats the byte to fill 16 bits: 0x80 becomes 0x8080 and 0xFF becomes
    // exactly 0xFFFF.
    auto channel = [color](int shift) { return static_cast<std::uint16_t>(((color >> shift) & 0xFF) * 0x101); };
    return {channel(0), channel(8), channel(16), 0xFFFF};
}

// The button's gradient and the nine pieces of its border mask's first frame,
// each laid over through its own mask by channel; the sides and the centre
// come ready sized, as the skin keeps them between paints.
void BM_PixmanButton(benchmark::State& state) {
    TSkinManager manager(nullptr);
    UseClassicSkin(manager);
    const TSkinContent& skin = manager.Skin();
    // The skin must have a BUTTON section with a border mask and at least one gradient step, since
    // the indices and front() below are used directly.
    const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(manager.FindSectionIndex("BUTTON"))];
    const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(section.BorderMaskIndex)];
    TBitmap& picture = *skin.PictureOf(mask);
    const TRect whole(0, 0, kWidth, kHeight);
    const TNinePieces nine(mask, 0, WorkingBorders(MaskBorders(mask), kWidth, kHeight), whole);
    // Members are destroyed in reverse order, so the pixman images go before the bitmaps they were
    // made from. Moving a layer moves only the shared pointers, so the bitmaps stay put when the
    // vector grows.
    struct TLayer {
        std::shared_ptr<TBitmap> Image, Mask;
        TPixmanImage PixmanImage, PixmanMask;
        TRect Dest;
    };
    std::vector<TLayer> layers;
    for (TNinePieces::TPart part : TNinePieces::kDrawOrder) {
        const TNinePieces::TPiece& piece = nine.Piece(part);
        TRect below = piece.Source;
        // The piece's own mask lies one frame height below its image in the same picture, so
        // shifting top and bottom alike selects the matching area.
        below.Top += nine.FrameHeight, below.Bottom += nine.FrameHeight;
        const int w = piece.Dest.Width(), h = piece.Dest.Height();
        TLayer layer{SizedMaskPiece(picture, piece.Source, w, h, true, rfMitchell, nullptr),
                     SizedMaskPiece(picture, below, w, h, true, rfMitchell, nullptr), nullptr, nullptr, piece.Dest};
        layer.PixmanImage = PixmanImageOf(*layer.Image);
        layer.PixmanMask = PixmanImageOf(*layer.Mask);
        // With component alpha, each colour channel of the mask weights the same channel of the
        // image, instead of one alpha weighting all three.
        pixman_image_set_component_alpha(layer.PixmanMask.get(), 1);
        layers.push_back(std::move(layer));
    }
    const TSkGradStep& step = section.GradientArray.front();
    const pixman_gradient_stop_t stops[] = {{0, PixmanColor(step.Color1)}, {pixman_fixed_1, PixmanColor(step.Color2)}};
    // Both points have y = 0, so the colour changes from left to right across the full width.
    const pixman_point_fixed_t from{0, 0}, to{pixman_int_to_fixed(kWidth), 0};
    TPixmanImage gradient(pixman_image_create_linear_gradient(&from, &to, stops, 2));
    TBitmap cache(kWidth, kHeight, TPixelFormat::pf32bit);
    TPixmanImage target = PixmanImageOf(cache);
    for (auto _ : state) {
        for (int i = 0; i < kPaints; ++i) {
            // SRC replaces the target outright, so every paint starts from a fresh gradient and
            // nothing builds up over the batch. The pieces must follow it, in the draw order kept
            // by the vector.
            pixman_image_composite32(PIXMAN_OP_SRC, gradient.get(), nullptr, target.get(), 0, 0, 0, 0, 0, 0, kWidth,
                                     kHeight);
            for (const TLayer& l : layers)
                pixman_image_composite32(PIXMAN_OP_OVER, l.PixmanImage.get(), l.PixmanMask.get(), target.get(), 0, 0,
                                         0, 0, l.Dest.Left, l.Dest.Top, l.Dest.Width(), l.Dest.Height());
        }
        benchmark::DoNotOptimize(PixelRow(cache, kHeight / 2)[kWidth / 2]);
    }
    state.counters["paints"] = kPaints;
    SetSkinMessageBoxFunction(nullptr);
}
BENCHMARK(BM_PixmanButton)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
