/*
 * Measures and paints the push button's caption, image, command link hint and split strip.
 * RebuildCache builds the skinned picture from back to front: background, border mask, image,
 * caption, then the strip. PaintContent draws the content on the button's own canvas instead. Both
 * take their places from Layout, and the caption is measured on the cache bitmap's canvas
 * whichever canvas it is drawn on.
 */
#include "skin/controls/buttons/SkButton.h"

#include "skin/controls/images/ImageListDrawing.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinRecords.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/text/SectionText.h"

#include "ui/graphics/Bitmap.h"

#include "platform/text/DrawText.h"

namespace {

constexpr unsigned kMeasureFormat = platform::DT_CALCRECT | platform::DT_EXPANDTABS | platform::DT_CENTER;
constexpr unsigned kCommandLinkFormat = platform::DT_WORDBREAK | platform::DT_EXPANDTABS;
constexpr unsigned kPushFormat = platform::DT_CENTER | platform::DT_VCENTER | platform::DT_EXPANDTABS;
// A command link's caption is bold and this many points larger.
constexpr int kCommandLinkGrowth = 2;
// The split strip's divider leaves this much at its ends.
constexpr int kSplitLineInset = 4;

// Bold and larger for a command link's caption, back as it was afterwards.
class TCaptionFont {
public:
    TCaptionFont(TFont& font, bool commandLink) : font_(font), active_(commandLink) {
        if (!active_) return;
        TFontStyles style = font_.Style();
        style.Include(TFontStyle::fsBold);
        font_.SetStyle(style);
        // A caption of size 9 is measured and drawn at 11, and the destructor takes the same 2 off
        // again.
        font_.SetSize(font_.Size() + kCommandLinkGrowth);
    }
    ~TCaptionFont() {
        if (!active_) return;
        TFontStyles style = font_.Style();
        style.Exclude(TFontStyle::fsBold);
        font_.SetStyle(style);
        font_.SetSize(font_.Size() - kCommandLinkGrowth);
    }
    // A copy would run the destructor a second time and shrink the font by 2 too much.
    TCaptionFont(const TCaptionFont&) = delete;
    TCaptionFont& operator=(const TCaptionFont&) = delete;

private:
    TFont& font_;
    bool active_;
};

TPoint MeasureText(TCanvas& canvas, const std::string& text, int width, unsigned format) {
    if (text.empty()) return {};
    canvas.TextExtent("");  // the caption's font into the context, not the one an earlier paint left
    // The height can start at 0, since DT_CALCRECT only measures and moves the bottom edge down to
    // fit the text.
    platform::RECT r{0, 0, width, 0};
    platform::DrawTextA(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &r, format);
    return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

TPoint TSkButton::CaptionSize() {
    TCanvas& canvas = *SkinData()->CacheBitmap->Canvas();
    canvas.SetFont(Font());
    // The same enlarged font as in DrawCaption; measured in the plain one, a command link's box
    // would be too small for its text.
    const TCaptionFont font(*canvas.Font(), style_ == TButtonStyle::bsCommandLink);
    const TSkButtonLayout layout = Layout();
    // A push button's caption is measured against the whole width, while the other styles get the
    // width the layout leaves them.
    const int width = style_ == TButtonStyle::bsPushButton ? Width() : layout.CaptionMeasureWidth();
    return MeasureText(canvas, Caption(), width,
                       kMeasureFormat | (wordWrap_ ? platform::DT_WORDBREAK : platform::DT_SINGLELINE));
}

TRect TSkButton::CaptionBounds() {
    const TPoint size = CaptionSize();
    return Layout().CaptionBounds(size.X, size.Y);
}

void TSkButton::DrawGlyph() {
    // Has to come first, because CurrentImageIndex reads images_ without testing it.
    if (!HasImage()) return;
    const TRect r = GlyphRect();
    DrawImageListItem(images_, *SkinData()->CacheBitmap, r.Left, r.Top, CurrentImageIndex(), 0, kNoKeyColor, 0, 1,
                      reflected_);
}

// WordWrap counts only for the push and split styles. A command link breaks its lines in either
// case and, lacking DT_CENTER, is aligned left.
unsigned TSkButton::CaptionFormat() const {
    const unsigned format = style_ == TButtonStyle::bsCommandLink
                                ? kCommandLinkFormat
                                : kPushFormat | (wordWrap_ ? platform::DT_WORDBREAK : 0u);
    return format | (UseRightToLeftReading() ? platform::DT_RTLREADING : 0u);
}

void TSkButton::DrawCaption(TCanvas* target) {
    TSkCtrlSkinData& data = *SkinData();
    TCanvas& canvas = target ? *target : *data.CacheBitmap->Canvas();
    // Taken before the font is set below, because measuring sets the font of the cache's canvas,
    // which may be this very canvas.
    const TRect r = CaptionBounds();
    canvas.SetFont(Font());
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    const bool link = style_ == TButtonStyle::bsCommandLink;
    const unsigned format = CaptionFormat();
    const bool hot = CurrentState() != lkNormal;
    // With a skin even a disabled button's caption is drawn as enabled; EndRebuild puts the
    // disabled look on the whole picture later.
    const bool enabled = Enabled() || data.HasSkin();
    {
        // The block ends this object before the hint is drawn, so the hint gets the plain font and
        // not the bold, larger one.
        const TCaptionFont font(*canvas.Font(), link);
        DrawControlText(canvas, Caption(), enabled, hot, data, format, r);
    }
    if (link && !commandLinkHint_.empty())
        DrawControlText(canvas, commandLinkHint_, enabled, hot, data, format,
                        TRect(r.Left, r.Bottom + kCommandLinkGap, r.Right, Height() - contentMargin_));
    DrawFocusFrame(canvas, r);
}

void TSkButton::DrawSplitMark(TCanvas& canvas, TColor color) {
    const int x = Width() - kSplitStripWidth + 1;
    canvas.Pen()->SetColor(color);
    canvas.MoveTo(x, kSplitLineInset);
    // LineTo leaves out its end point, so with Height 30 the divider covers y from 4 to 25.
    canvas.LineTo(x, Height() - kSplitLineInset);
    DrawPixelArrow(canvas, color, TRect(Width() - kSplitStripWidth, 0, Width(), Height()), kArrowDown);
}

bool TSkButton::RebuildCache() {
    TSkParentCache behind;
    if (!BeginRebuild(behind)) return false;
    const int look = CurrentState();
    const int state = SectionState(look);
    PaintSectionBackground(behind, state);
    PaintFrame(behind, state);
    ShiftColours();
    // The image goes down before the caption, so the text stays on top where the two overlap.
    DrawGlyph();
    DrawCaption(nullptr);
    if (style_ == TButtonStyle::bsSplitButton) {
        const TSkGeneralData* section = SectionData();
        // Any look but the normal one takes the hot colour; without a section the mark is black.
        const std::int32_t color = section ? (look == lkNormal ? section->FontColor[0] : section->HotFontColor[0]) : 0;
        DrawSplitMark(*SkinData()->CacheBitmap->Canvas(), static_cast<TColor>(ColorToRGB(color)));
    }
    // Comes after the strip is drawn, so the disabled look covers the divider and arrow too.
    EndRebuild(behind);
    return true;
}

TSkPictureKey TSkButton::PictureKey() const {
    return {CurrentState(), Focused(), Enabled()};
}

// Without a skin the plain button's frame stays; the content follows the same layout.
void TSkButton::PaintContent(const TRect&) {
    TCanvas& canvas = *Canvas();
    DrawCaption(&canvas);
    if (HasImage()) {
        const TRect r = GlyphRect();
        images_->Draw(&canvas, r.Left, r.Top, CurrentImageIndex(), Enabled());
    }
    // Without a skin there is no section to take a colour from, so the system's window frame
    // colour is used.
    if (style_ == TButtonStyle::bsSplitButton) DrawSplitMark(canvas, clWindowFrame);
}
