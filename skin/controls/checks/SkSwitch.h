#pragma once
// What the skinned check box and radio button share: their skin parts and
// look properties, the glyph (frame 2 pressed, 1 hot, 0 normal) taken, in
// this order, from an image list (check box only), from the user's own
// glyph strips, or from the skin's check and radio images; the caption
// beside it, the cache they are painted from, and the messages they answer
// while skinned.

#include "skin/controls/common/SkinnedControl.h"

#include "skin/core/effects/FadeTimers.h"

#include "ui/controls/CheckBox.h"
#include "ui/core/Events.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/GdiTypes.h"

#include <string>

class TCustomImageList;

enum class TvaAlign { vaTop, vaMiddle, vaBottom };

// The glyph's size when the skin has no check image.
constexpr int kDefaultCheckSize = 16;

class TSkSwitch {
public:
    TSkSwitch(TCustomCheckBox& control, int kind);
    ~TSkSwitch();
    TSkSwitch(const TSkSwitch&) = delete;
    TSkSwitch& operator=(const TSkSwitch&) = delete;

    TSkControlParts Parts;
    int Margin = 2;
    int TextIndent = 0;
    bool ShowFocus = true;
    TvaAlign VerticalAlign = TvaAlign::vaMiddle;
    bool WordWrap = false;
    bool AutoSize = true;
    TNotifyEvent OnValueChanged;
    // The user's glyph strips (one frame, or frames side by side); an empty one leaves its state to the skin.
    TBitmap GlyphChecked;
    TBitmap GlyphUnChecked;
    // Image-list glyphs (check box only): used when the list is set and both indexes are at least 0.
    TCustomImageList* Images = nullptr;
    int ImgChecked = 0;
    int ImgUnchecked = 0;
    // Which mouse events fade between looks; the fade under way (owned), none when idle.
    TxAnimatEvents AnimatEvents{TxAnimatEvent::aeGlobalDef};
    TSkFadeTimer* ActiveFade = nullptr;

    TSkCommonData& Data() const { return *Parts.SkinData; }
    // The skin image's name for the current state; `measuring`: the one
    // the glyph's place is measured from.
    std::string MaskName(bool measuring) const;
    // The glyph's rectangle in the control.
    TRect CheckRect() const;
    // Frame 2 while pressed, 1 while hot and not read-only, else 0.
    int GlyphFrame() const;
    // The size the control takes: skinned, glyph, margins and caption; else
    // the platform box beside the caption.
    TPoint AutoSizeExtent() const;
    void AdjustSize();
    // False (painting put off) while the parent's background is not ready.
    bool RebuildCache();
    // Answers the message while skinned; true when it ended there.
    bool SkinnedMessage(TMessage& message);
    // Skin commands answered before anything else; true when it ended there.
    bool SkinCommand(TMessage& message);
    // What follows the platform control's own handling while skinned.
    void AfterInherited(const TMessage& message);
    // Fires OnValueChanged and repaints after the state really changed.
    void StateChanged();

    // Setters' common end: the size follows when AutoSize, the look is repainted.
    void GlyphChanged();

private:
    enum class TGlyphSource { gsImageList, gsCustom, gsSkin };
    TGlyphSource GlyphSource() const;
    // The custom glyph of the present state, null when it is empty.
    TBitmap* CurrentGlyph();
    const TBitmap* CurrentGlyph() const;
    // A strip's frame count: width div height when the width is a multiple of the height, else 1.
    static int FrameCount(int width, int height);
    // The glyph's top-left corner for a glyph of this size.
    TPoint GlyphOrigin(int w, int h) const;
    // Alignment, its sides exchanged right to left.
    TAlignment ControlsAlignment() const;
    void PaintStripFrame(TBitmap& cache, TBitmap& strip, const TRect& at);
    void PaintImageListGlyph(TBitmap& cache, const TRect& at);
    void Paint(platform::HDC dc);
    void PaintCaption(TCanvas& canvas);
    void PaintGlyph(TBitmap& cache);
    bool Hot() const;
    bool Pressed() const;
    void RepaintLook();
    // The new look, cross-faded when the event may fade (`quick`: half the steps).
    void FadeTo(bool quick, TxAnimatEvent event);
    // A fade under way stopped; the look it was going to shown at once.
    void StopFade();
    bool Fading() const;

    TCustomCheckBox& control_;
    // Set while a check box's BM_SETCHECK is handled: its change does not fade.
    bool quietChange_ = false;
};
