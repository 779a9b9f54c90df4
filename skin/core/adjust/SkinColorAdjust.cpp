/*
 * Recolours a loaded skin in place. Hue and saturation take the same path: the master bitmap, then
 * each distinct picture the records hold, then the section colours through one callback. The hue
 * turn also protects title glyphs: those cut from the master bitmap are copied out before and
 * written back after, and those with a picture of their own are left out of the turn. Nothing of
 * the old colours is stored, so a second call works on the result of the first.
 */
#include "skin/core/adjust/SkinColorAdjust.h"

#include "skin/core/colors/BitmapColors.h"
#include "skin/core/colors/ColorOps.h"
#include "skin/core/options/SkinOptions.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/graphics/Bitmap.h"

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::int32_t kNoColor = -1;
constexpr int kSaturationRange = 101;
constexpr int kKeepCloseOnly = 1;  // BIKEEPHUE 1 keeps every title glyph; 2 and more the close glyphs
constexpr std::size_t kColorFields = 5;
constexpr std::size_t kColorGroupSize = 5;

using TColorChange = std::function<std::int32_t(std::int32_t)>;

// A glyph of the master bitmap copied out before the hue turn.
struct TSavedGlyph {
    // Index into the skin's Masks; that record's SourceRect says where the pixels go back.
    int MaskIndex;
    std::unique_ptr<TBitmap> Pixels;
};

// The two close keys are listed for every value; 1 adds seven more, nine in total.
std::vector<std::string> KeptGlyphKeys(int keepHue) {
    std::vector<std::string> keys{"BICONCLOSE", "SICONCLOSE"};
    if (keepHue == kKeepCloseOnly)
        for (const char* k : {"BICONMAX", "BICONMIN", "BICONNORM", "BICONHELP", "SICONMAX", "SICONMIN", "SICONNORM"})
            keys.push_back(k);
    return keys;
}

// Copies whole 32-bit pixels, alpha included. It does no clipping of its own, so callers pass
// rectangles lying within both bitmaps.
void CopyRect(TBitmap& from, const TRect& fromRect, TBitmap& to, int toX, int toY) {
    for (int y = 0; y < fromRect.Height(); ++y)
        for (int x = 0; x < fromRect.Width(); ++x)
            WritePixel32(to, toX + x, toY + y, ReadPixel32(from, fromRect.Left + x, fromRect.Top + y));
}

// Sorts the protected glyphs by where their pixels live: glyphs in the master bitmap go to `saved`
// with a copy of their pixels, the others to `kept` as an index.
void SaveGlyphs(const TSkinContent& skin, int keepHue, std::vector<TSavedGlyph>& saved, std::vector<int>& kept) {
    for (const std::string& key : KeptGlyphKeys(keepHue)) {
        int index = skin.FindOwnMaskIndex(kGlobalInfoSection, key);
        if (skin.MaskIndexValid(index) && !skin.Masks[std::size_t(index)].Image) {
            const TRect r = skin.Masks[std::size_t(index)].SourceRect;
            if (skin.MasterBitmap && !r.IsEmpty()) {
                auto copy = NewBitmap32(r.Width(), r.Height());
                CopyRect(*skin.MasterBitmap, r, *copy, 0, 0);
                saved.push_back({index, std::move(copy)});
            }
        } else {
            // A key the skin lacks ends up here too, with an invalid index. SeparateKeptPictures
            // therefore checks each index, and the search in ApplyHueOffset only looks for real
            // ones.
            kept.push_back(index);
        }
        int glow = skin.FindOwnMaskIndex(kGlobalInfoSection, key + "GLOW0");
        if (skin.MaskIndexValid(glow) && skin.Masks[std::size_t(glow)].Image) kept.push_back(glow);
    }
}

// Count of ';'-separated numbers in a gradient text (runs of ';' count as one).
std::size_t GradientNumbers(const std::string& text) {
    // A number is counted at its first character, so "1;;2;" gives 2.
    std::size_t count = 0;
    bool inField = false;
    for (char c : text) {
        if (c == ';') {
            inField = false;
        } else if (!inField) {
            inField = true;
            ++count;
        }
    }
    return count;
}

// -1 marks a colour that is not set. It has to stay -1, as the change would make a real colour of
// it.
void ChangeIfSet(std::int32_t& color, const TColorChange& change) {
    if (color != kNoColor) color = change(color);
}

// `count` comes from the skin's text and may exceed the array, so the smaller of the two limits
// the loop.
void ChangeSteps(TSkGradArray& steps, std::size_t count, const TColorChange& change) {
    for (std::size_t i = 0; i < std::min(count, steps.size()); ++i) {
        steps[i].Color1 = change(steps[i].Color1);
        steps[i].Color2 = change(steps[i].Color2);
    }
}

void ChangeSectionColors(TSkinContent& skin, TSkinData& data, const TColorChange& change) {
    for (TSkGeneralData& s : skin.GeneralData) {
        for (std::int32_t* c : {&s.Color, &s.HotColor, &s.TextGlowColor, &s.HotTextGlowColor}) *c = change(*c);
        for (std::size_t i = 0; i < kColorFields; ++i) {
            ChangeIfSet(s.FontColor[i], change);
            ChangeIfSet(s.HotFontColor[i], change);
        }
        // The normal state's steps are the flat ones: each step changes once.
        std::size_t steps = GradientNumbers(s.GradientData) / kColorGroupSize;
        // Five numbers make one step and an incomplete group is dropped: 12 numbers give 2 steps.
        // The hot array below has no such count and is changed over its whole length.
        ChangeSteps(s.GradientArray, steps, change);
        ChangeSteps(s.HotGradientArray, s.HotGradientArray.size(), change);
        // The states share their steps with the flat copy: a section without a
        // hot state shows its normal steps there.
        s.StateProps[NormalState].GradientArray = s.GradientArray;
        s.StateProps[HotState].GradientArray = s.StateCount > 1 ? s.HotGradientArray : s.GradientArray;
        // The gradient arrays just copied are already changed. This loop leaves them alone,
        // otherwise their steps would be changed twice.
        for (TSkGenState& state : s.StateProps) {
            ChangeIfSet(state.Color, change);
            ChangeIfSet(state.TextGlowColor, change);
            for (std::int32_t& c : state.FontColor) ChangeIfSet(c, change);
        }
    }
    data.Shadow1Color = change(data.Shadow1Color);
    data.BorderColor = change(data.BorderColor);
}

// A skin's pictures are shared by every record that names the same file,
// and the master bitmap's file may be named too: a kept glyph's own
// picture that anything else uses becomes a copy of its own, out of the
// turn's reach.
void SeparateKeptPictures(TSkinContent& skin, const std::vector<int>& kept) {
    // Users of each picture, counted by address over the master bitmap and all records.
    std::unordered_map<const TBitmap*, int> users;
    if (skin.MasterBitmap) ++users[skin.MasterBitmap.get()];
    for (const TSkMaskData& mask : skin.Masks)
        if (mask.Image) ++users[mask.Image.get()];
    for (int index : kept) {
        if (!skin.MaskIndexValid(index)) continue;
        std::shared_ptr<TBitmap>& image = skin.Masks[std::size_t(index)].Image;
        if (!image || users[image.get()] < 2) continue;
        // The glyph leaves the shared picture, which may free it for the next one: if two kept
        // glyphs alone share a picture, the count drops from 2 to 1, the first gets a copy and the
        // second keeps the original. An index listed twice finds its new copy with a count of 0
        // and is passed over.
        --users[image.get()];
        auto copy = std::make_shared<TBitmap>();
        copy->Assign(image.get());
        image = std::move(copy);
    }
}

}  // namespace

void ApplyHueOffset(TSkinContent& skin, TSkinData& data, int amount) {
    if (amount == 0) return;
    std::vector<TSavedGlyph> saved;
    std::vector<int> kept;
    // Saving and separating must both come before the first turn, while the glyphs still have
    // their own colours and shared pictures can still be split.
    if (data.TitleIconKeepHue != 0) SaveGlyphs(skin, data.TitleIconKeepHue, saved, kept);
    SeparateKeptPictures(skin, kept);
    ShiftBitmapHue(skin.MasterBitmap.get(), amount);
    for (TSavedGlyph& glyph : saved) {
        if (!skin.MaskIndexValid(glyph.MaskIndex) || !skin.MasterBitmap) continue;
        const TRect r = skin.Masks[std::size_t(glyph.MaskIndex)].SourceRect;
        // Writes the glyph over its turned pixels, at the same SourceRect it was saved from.
        CopyRect(*glyph.Pixels, TRect(0, 0, r.Width(), r.Height()), *skin.MasterBitmap, r.Left, r.Top);
    }
    // Records may share one picture, the master bitmap's among them: each turns once.
    std::set<TBitmap*> turned{skin.MasterBitmap.get()};
    for (std::size_t i = 0; i < skin.Masks.size(); ++i) {
        TSkMaskData& mask = skin.Masks[i];
        if (!mask.Image) continue;
        bool keep = data.TitleIconKeepHue != 0 && std::find(kept.begin(), kept.end(), int(i)) != kept.end();
        // insert() reports true only the first time a picture is seen, so later records sharing it
        // skip the turn. Starting the set with the master bitmap covers a record that points at
        // that one.
        if (!keep && turned.insert(mask.Image.get()).second) ShiftBitmapHue(mask.Image.get(), amount);
    }
    ChangeSectionColors(skin, data, [amount](std::int32_t c) {
        return static_cast<std::int32_t>(ShiftColorHue(amount, static_cast<std::uint32_t>(c)));
    });
}

// Title glyphs get no exception here: BIKEEPHUE is not consulted and every picture changes.
void ApplySaturation(TSkinContent& skin, TSkinData& data, int amount) {
    if (amount == 0) return;
    // The remainder keeps the sign: 150 becomes 49 and -150 becomes -49. Multiples of 101 become 0
    // and end the call below.
    int used = amount % kSaturationRange;
    if (used == 0) return;
    ChangeBitmapSaturation(skin.MasterBitmap.get(), used);
    std::set<TBitmap*> changed{skin.MasterBitmap.get()};
    for (TSkMaskData& mask : skin.Masks)
        if (mask.Image && changed.insert(mask.Image.get()).second) ChangeBitmapSaturation(mask.Image.get(), used);
    // Takes the reduced amount, as the pictures do, so that colours and pictures change alike.
    ChangeSectionColors(skin, data, [used](std::int32_t c) {
        return static_cast<std::int32_t>(ChangeColorSaturation(static_cast<std::uint32_t>(c), used));
    });
}
