// The speed-button handler: the button's skin commands and its painting
// from the skin into its parent's DC.

#include "skin/forms/wrappers/SpeedButtonHandler.h"

#include "skin/core/alpha/BorderCorners.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/glyphs/GlyphFrame.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/DisabledLook.h"
#include "skin/core/pixels/ImageBlend.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/text/SectionText.h"

#include "ui/controls/SpeedButton.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"

#include <algorithm>

namespace {

// Measuring and drawing share the word break and tab flags, so the measured size fits the drawn
// text.
constexpr unsigned kSpeedMeasureFlags = platform::DT_CALCRECT | platform::DT_WORDBREAK | platform::DT_EXPANDTABS;
constexpr unsigned kSpeedCaptionFlags = platform::DT_CENTER | platform::DT_WORDBREAK | platform::DT_EXPANDTABS;
// Captions wrap at this width when measured, whatever the width of the button.
constexpr int kSpeedMeasureWidth = 255;
// A margin of -1 means that glyph and caption are centred together; other values are a distance
// from the edge.
constexpr int kSpeedMarginCentred = -1;

// LParam of a skin command carries the manager that sent it. With several managers about, the
// handler must react only to its own.
bool FromHandlerManager(const TxSpeedButtonHandler& handler, platform::LPARAM lParam) {
    return reinterpret_cast<TSkinManager*>(lParam) == handler.SkinManager;
}

// Free notifications go only to components, which the handler is not, so this small component
// receives them for it. The handler owns it, so the reference stays valid for as long as the watch
// exists.
class TxSpeedButtonWatch : public TComponent {
public:
    TxSpeedButtonWatch(TControl* control, TxSpeedButtonHandler& handler) : TComponent(nullptr), handler_(handler) {
        control->FreeNotification(this);
    }

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == TOperation::opRemove && component == handler_.ButtonControl) handler_.ReleaseControl();
    }

private:
    TxSpeedButtonHandler& handler_;
};

}  // namespace

// The skin data must not be null: it supplies the manager when none is given and is used
// throughout.
TxSpeedButtonHandler::TxSpeedButtonHandler(TControl* control, const std::string& sectionName, TSkinManager* manager,
                                           TSkCommonData* skinData)
    : ButtonControl(control), SkinManager(manager ? manager : skinData->SkinManager()), SkinData(skinData) {
    // A section already set in the skin data wins over the one passed in.
    if (SkinData->SkinSection().empty()) SkinData->SetSkinSection(sectionName);
    // The old procedure is kept before the handler's own takes its place; CallOldProc and the
    // give-back both depend on it.
    OldWindowProc = control->WindowProc;
    control->WindowProc = [this](TMessage& message) { WndProc(message); };
    buttonWatch_ = std::make_unique<TxSpeedButtonWatch>(control, *this);
}

TxSpeedButtonHandler::~TxSpeedButtonHandler() {
    // Skipped when the button is already gone or has its procedure back. Otherwise the button
    // would go on calling into a destroyed handler.
    if (ButtonControl && !Detached) ButtonControl->WindowProc = OldWindowProc;
    SkinManager = nullptr;
}

// Called by the watch when the button is freed first. The null pointer keeps the destructor away
// from the dead control.
void TxSpeedButtonHandler::ReleaseControl() { ButtonControl = nullptr; }

void TxSpeedButtonHandler::GiveBackWindowProc() {
    if (ButtonControl) ButtonControl->WindowProc = OldWindowProc;
    // Set even without a button, so Disconnected reports true and the destructor leaves the
    // procedure alone.
    Detached = true;
}

TSpeedButton* TxSpeedButtonHandler::Speed() const { return dynamic_cast<TSpeedButton*>(ButtonControl); }

// The old procedure works on a copy, and only LParam and Result come back, so the caller can still
// rely on Msg and WParam afterwards.
platform::LRESULT TxSpeedButtonHandler::CallOldProc(TMessage& message) {
    if (!OldWindowProc) return 0;
    TMessage copy = message;
    OldWindowProc(copy);
    message.LParam = copy.LParam;
    return message.Result = copy.Result;
}

// Down wins over hot: a pressed button under the mouse gives 2. A control that is no speed button
// can only reach 0 or 1.
int TxSpeedButtonHandler::ButtonState() const {
    if (TSpeedButton* speed = Speed();
        speed && (speed->State() == TButtonState::bsDown || speed->State() == TButtonState::bsExclusive))
        return 2;
    return SkinData->InHotState() ? 1 : 0;
}

// In the command switch a break hands the command to the button's old procedure and a return keeps
// it here. Commands from another manager take the first way.
void TxSpeedButtonHandler::WndProc(TMessage& message) {
    if (message.Msg == SkinCommandMsg) {
        const bool own = FromHandlerManager(*this, message.LParam);
        // Read before the command is handled, so that the repaint decision rests on the state the
        // button had when the command arrived.
        const bool visible = ButtonControl->Visible();
        switch (SkinCommandOf(message.WParam)) {
            case ScNewSkin:
                if (!own) break;
                HandleCommonMessage(message, SkinData);
                return;
            case ScRemoveSkin:
                // A button under destruction must not be repainted or changed; its old procedure
                // gets the command instead.
                if (!own || ButtonControl->ComponentState().Contains(TComponentStateItem::csDestroying)) break;
                HandleCommonMessage(message, SkinData);
                // The procedure goes back before the repaint, so the button already paints itself
                // without the skin.
                GiveBackWindowProc();
                if (visible) ButtonControl->Repaint();
                return;
            case ScRefresh:
                if (!own) break;
                HandleCommonMessage(message, SkinData);
                if (visible) ButtonControl->Repaint();
                return;
            case ScParentUpdated:
                // Only a button that waited for its parent's background needs this.
                // PrepareSpeedCache sets the deferral, and here it is lifted and the painting
                // tried again.
                if (!SkinData->CalcDeferPaint()) break;
                SkinData->DeferPaint = false;
                ButtonControl->Repaint();
                return;
            case ScIsSkinned: message.Result = 1; return;
            case ScRedrawNow:
                SkinData->DeferPaint = false;
                SkinData->BgDirty = true;
                ButtonControl->Repaint();
                break;
            default: break;
        }
        CallOldProc(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_PAINT: PaintSpeedButton(message); return;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            SkinData->MouseInside = message.Msg == CM_MOUSEENTER;
            SkinData->BgDirty = true;
            CallOldProc(message);
            // The old procedure may run event code that frees the button. The watch then clears
            // the pointer, so it is tested again.
            if (ButtonControl) ButtonControl->Repaint();
            return;
        default: CallOldProc(message); return;
    }
}

void TxSpeedButtonHandler::PaintSpeedButton(TMessage& message) {
    const auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    // The button has no window of its own to fetch a DC from, so without one from the parent
    // nothing is painted.
    if (!dc) return;
    const int saved = platform::SaveDC(dc);
    // When the parent's background is not ready, nothing is copied and the parent's DC keeps its
    // pixels until ScParentUpdated brings a repaint.
    if (PrepareSpeedCache()) {
        PaintBorderCorners(*SkinData, 0, kAllCornerSet);
        TBitmap& cache = *SkinData->CacheBitmap;
        platform::BitBlt(dc, 0, 0, ButtonControl->Width(), ButtonControl->Height(), cache.Canvas()->Handle(), 0, 0,
                         platform::SRCCOPY);
    }
    platform::RestoreDC(dc, saved);
}

// The order is that of the layers: background and section, corners, caption, glyph. The disabled
// look comes last because it has to cover all of them.
bool TxSpeedButtonHandler::PrepareSpeedCache() {
    SkinData->SizeCacheBitmap();
    TBitmap& cache = *SkinData->CacheBitmap;
    const int W = ButtonControl->Width(), H = ButtonControl->Height();
    cache.SetSize(W, H);
    // TextSize measures on this canvas, so the button's font must be set before a caption or glyph
    // position is worked out.
    cache.Canvas()->Font()->Assign(ButtonControl->Font());
    TSkParentBgInfo info;
    QueryControlBackground(info, ButtonControl->Parent(), false);
    // A bitmap background that is missing or has no width counts as not ready too. The deferral
    // set here is what ScParentUpdated looks for later.
    if (info.Kind == bgNotReady || (info.Kind == bgBitmap && (!info.Bitmap || info.Bitmap->Width() == 0))) {
        SkinData->DeferPaint = true;
        return false;
    }
    const int state = ButtonState();
    PaintControlSkin(*SkinData, ParentCacheFromBgInfo(info), state, true, cache,
                     TPoint{ButtonControl->Left(), ButtonControl->Top()}, TRect(0, 0, W, H));
    PaintBorderCorners(*SkinData, state, kAllCornerSet);
    DrawSpeedCaption();
    DrawSpeedGlyph();
    if (!ButtonControl->Enabled())
        ApplyDisabledKind(cache, dkBlended, static_cast<std::uint32_t>(ColorToRGB(ButtonControl->Color())),
                          TPoint{ButtonControl->Left(), ButtonControl->Top()}, SkinData->QueryParentCache());
    SkinData->BgDirty = false;
    return true;
}

// Gives 0, 0 for an empty caption or while there is no cache to measure on. DT_CALCRECT only
// resizes the rectangle and draws nothing.
TPoint TxSpeedButtonHandler::TextSize() const {
    const std::string caption = ButtonControl->Caption();
    if (caption.empty() || !SkinData->CacheBitmap) return TPoint{0, 0};
    platform::RECT r{0, 0, kSpeedMeasureWidth, 0};
    platform::DrawTextA(SkinData->CacheBitmap->Canvas()->Handle(), caption.c_str(), static_cast<int>(caption.size()),
                        &r, kSpeedMeasureFlags);
    return TPoint{r.right - r.left, r.bottom - r.top};
}

TPoint TxSpeedButtonHandler::GlyphSize() const {
    TSpeedButton* speed = Speed();
    if (!speed || !speed->Glyph() || speed->Glyph()->Empty()) return TPoint{0, 0};
    // The glyph bitmap holds its frames side by side: 32 pixels with 2 glyphs make 16 for one. The
    // lower bound of 1 prevents a division by zero.
    return TPoint{speed->Glyph()->Width() / std::max(1, speed->NumGlyphs()), speed->Glyph()->Height()};
}

// Places the glyph along the layout's axis by margin or centring and centres it on the other axis.
// SpeedCaptionRect builds on the result, so both must use the same sizes and spacing.
TRect TxSpeedButtonHandler::SpeedGlyphRect() const {
    TSpeedButton* speed = Speed();
    if (!speed) return TRect();
    const TPoint text = TextSize(), glyph = GlyphSize();
    const bool caption = !ButtonControl->Caption().empty();
    const int W = ButtonControl->Width(), H = ButtonControl->Height();
    // Spacing counts only between two things, so a glyph without a caption is centred by itself.
    const int sx = glyph.X > 0 && caption ? speed->Spacing() : 0;
    const int sy = glyph.Y > 0 && caption ? speed->Spacing() : 0;
    // Centres glyph, spacing and text as one block: width 100, glyph 16, spacing 4 and text 40
    // give 20. With the glyph on the left it covers 20 to 36 and the caption 40 to 80, which
    // leaves 20 on both sides.
    const int x0 = (W - glyph.X - sx - text.X) / 2, y0 = (H - glyph.Y - sy - text.Y) / 2;
    const int m = speed->Margin();
    // A pressed button moves its content one pixel right and down.
    const int p = ButtonState() == 2 ? 1 : 0;
    TPoint at;
    switch (speed->Layout()) {
        case TButtonLayout::blGlyphLeft: at = {m == kSpeedMarginCentred ? x0 : m, (H - glyph.Y) / 2}; break;
        case TButtonLayout::blGlyphRight: at = {W - (m == kSpeedMarginCentred ? x0 : m) - glyph.X, (H - glyph.Y) / 2}; break;
        case TButtonLayout::blGlyphTop: at = {(W - glyph.X) / 2, m == kSpeedMarginCentred ? y0 : m}; break;
        case TButtonLayout::blGlyphBottom: at = {(W - glyph.X) / 2, H - (m == kSpeedMarginCentred ? y0 : m) - glyph.Y}; break;
    }
    return TRect(at.X + p, at.Y + p, at.X + p + glyph.X, at.Y + p + glyph.Y);
}

TRect TxSpeedButtonHandler::SpeedCaptionRect() const {
    const TPoint text = TextSize();
    const int W = ButtonControl->Width(), H = ButtonControl->Height();
    const int p = ButtonState() == 2 ? 1 : 0;
    TSpeedButton* speed = Speed();
    const int m = speed ? speed->Margin() : kSpeedMarginCentred;
    const TButtonLayout layout = speed ? speed->Layout() : TButtonLayout::blGlyphLeft;
    const int middleLeft = p + (W - text.X) / 2, middleTop = p + (H - text.Y) / 2;
    int left = middleLeft, top = middleTop;
    // Without a glyph the margin applies to the caption itself, on the side the layout names.
    if (GlyphSize().X == 0 || GlyphSize().Y == 0) {
        if (m != kSpeedMarginCentred) {
            switch (layout) {
                case TButtonLayout::blGlyphLeft: left = m; break;
                case TButtonLayout::blGlyphRight: left = W - m - text.X; break;
                case TButtonLayout::blGlyphTop: top = m; break;
                case TButtonLayout::blGlyphBottom: top = H - m - text.Y; break;
            }
        }
    } else {
        // A glyph with a size exists only for a speed button, so speed is not null here. The glyph
        // rectangle already contains the pressed shift, so it is not added again along this axis.
        const TRect g = SpeedGlyphRect();
        const int spacing = speed->Spacing();
        switch (layout) {
            case TButtonLayout::blGlyphLeft: left = g.Right + spacing; break;
            case TButtonLayout::blGlyphRight: left = g.Left - spacing - text.X; break;
            case TButtonLayout::blGlyphTop: top = g.Bottom + spacing; break;
            case TButtonLayout::blGlyphBottom: top = g.Top - spacing - text.Y; break;
        }
    }
    return TRect(left, top, left + text.X, top + text.Y);
}

void TxSpeedButtonHandler::DrawSpeedCaption() {
    const std::string caption = ButtonControl->Caption();
    if (caption.empty()) return;
    TCanvas& canvas = *SkinData->CacheBitmap->Canvas();
    canvas.Font()->Assign(ButtonControl->Font());
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    // DT_SINGLELINE would switch off the word break that the size was measured with.
    const unsigned flags = ButtonControl->DrawTextBiDiModeFlags(kSpeedCaptionFlags) & ~platform::DT_SINGLELINE;
    // Hot and pressed share the second text state. The text is drawn as enabled even on a disabled
    // button, because PrepareSpeedCache treats the finished picture as a whole.
    DrawSectionText(canvas, caption, true, SkinData->SkinManager(), ButtonState() != 0 ? 1 : 0, SkinData->SectionIndex,
                    flags, SpeedCaptionRect());
}

void TxSpeedButtonHandler::DrawSpeedGlyph() {
    TSpeedButton* speed = Speed();
    if (!speed || !speed->Glyph() || speed->Glyph()->Empty()) return;
    TBitmap& glyph = *speed->Glyph();
    // This converts the button's own bitmap, not a copy, so the format is changed once and later
    // paints find it ready.
    if (glyph.PixelFormat() == TPixelFormat::pfDevice) glyph.SetPixelFormat(TPixelFormat::pf24bit);
    TBitmap& cache = *SkinData->CacheBitmap;
    const TRect rect = SpeedGlyphRect();
    // Only a single 32-bit image is laid over with its alpha. Several frames or fewer bits per
    // pixel go through the frame drawing, which gets the button's state and the number of frames.
    if (speed->NumGlyphs() != 1 || !IsBitmap32(&glyph)) {
        DrawGlyphBitmapFrame(glyph, cache, rect, speed->Down(), 0, static_cast<int>(speed->State()), kGlyphBlended,
                             speed->Enabled(), speed->NumGlyphs());
        return;
    }
    OverlayAlphaImage(rect, TRect(0, 0, glyph.Width(), glyph.Height()), cache, false, DefaultParentCache, glyph);
}

TSkGraphHandlerMaker SpeedButtonHandlerMaker() {
    return [](TControl& control, TSkCommonData& skinData) -> std::unique_ptr<TSkGraphHandler> {
        // The empty section and null manager make the handler take both from the skin data.
        return std::make_unique<TxSpeedButtonHandler>(&control, "", nullptr, &skinData);
    };
}
