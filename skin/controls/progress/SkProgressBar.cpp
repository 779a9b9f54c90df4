/*
 * Handles the progress bar's messages, style changes and marquee timer around a cached picture.
 * lastBlockCount_ links them: a change of size, skin, border width or style sets it to -1, which
 * marks the picture for rebuilding. WndProc tries the skin commands first; without a ready skin
 * the standard control does the rest, otherwise PaintingStage answers the painting messages and
 * lets others go on to the inherited handling.
 */
#include "skin/controls/progress/SkProgressBar.h"

#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/core/PublishedProperties.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"

namespace {

// The names stand in the order of the enumeration's values, so the default 0 given in StaticClass
// is pbstNormal.
const TEnumInfo& ProgressBarStyleInfo() {
    static const TEnumInfo info("TProgressBarStyle", {"pbstNormal", "pbstMarquee"});
    return info;
}

}  // namespace

const TClassInfo& TSkProgressBar::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkProgressBar>("TSkProgressBar", TProgressBar::StaticClass())
            .Object("SkinData", &TSkCommonData::StaticClass, &TSkProgressBar::SkinData, nullptr)
            .String("ProgressSkin", &TSkProgressBar::ProgressSkin, &TSkProgressBar::SetProgressSkin)
            .Enumeration("Style", ProgressBarStyleInfo(), &TSkProgressBar::Style, &TSkProgressBar::SetStyle, 0)
            .Integer("MarqueeInterval", &TSkProgressBar::MarqueeInterval, &TSkProgressBar::SetMarqueeInterval, 10)
            .Build();
    return info;
}

TSkProgressBar::TSkProgressBar(TComponent* owner)
    : TProgressBar(owner), parts_(*this, Kind, false, true), marqueeTimer_(std::make_unique<TTimer>(nullptr)) {
    ControlStyle.Include(TControlStyleItem::csOpaque);
    marqueeTimer_->SetEnabled(false);
    marqueeTimer_->SetInterval(MarqueeTimerInterval);
    // The handler uses this, so the timer must not outlive the bar; it has no owner component and
    // belongs to marqueeTimer_ alone.
    marqueeTimer_->OnTimer = [this](TObject* sender) { MarqueeStep(sender); };
    SkinData()->AfterOwnerLoaded();
}

TSkProgressBar::~TSkProgressBar() = default;

void TSkProgressBar::Loaded() {
    TProgressBar::Loaded();
    SkinData()->AfterOwnerLoaded();
    // By now the streamed style is in place. In the designer the marquee is not started here.
    if (!Designing(*this) && style_ == TProgressBarStyle::pbstMarquee && !marqueeTimer_->Enabled())
        marqueeTimer_->SetEnabled(true);
}

void TSkProgressBar::SetProgressSkin(const std::string& value) {
    if (value == progressSkin_) return;
    progressSkin_ = value;
    SkinData()->InvalidateOwner(false);
}

void TSkProgressBar::BorderWidthChanged() {
    // The area for the fill changes with the border width, so the cached blocks no longer fit.
    lastBlockCount_ = -1;
    SkinData()->InvalidateOwner(false);
}

void TSkProgressBar::SetStyle(TProgressBarStyle value) {
    if (value == style_) return;
    style_ = value;
    // Taken on entry to the marquee and put back on leaving it: a bar at 40 that goes to marquee
    // and back stands at 40 again.
    if (style_ == TProgressBarStyle::pbstMarquee) savedPosition_ = Position();
    RunMarqueeWhileSkinned();
    lastBlockCount_ = -1;
    if (HandleAllocated()) RecreateWnd();
    // Has to come last. style_ is already pbstNormal, so PaintingStage does not suppress the
    // redraw, and a window recreated above receives the position.
    if (style_ == TProgressBarStyle::pbstNormal) SetPosition(savedPosition_);
}

// The standard control's own marquee is never shown: the skinned look comes
// from the timer alone, so the interval only changes how fast it moves.
void TSkProgressBar::SetMarqueeInterval(int value) { marqueeInterval_ = value; }

void TSkProgressBar::RunMarqueeWhileSkinned() {
    marqueeTimer_->SetEnabled(SkinData()->HasSkin() && style_ == TProgressBarStyle::pbstMarquee);
}

void TSkProgressBar::WndProc(TMessage& m) {
    // Comes before the check for a ready skin, since ScNewSkin must also reach a bar that has none
    // yet.
    if (SkinCommandStage(m)) return;
    TSkCommonData& data = *SkinData();
    if (!SkinnedAndReady(data)) {
        TProgressBar::WndProc(m);
        return;
    }
    if (PaintingStage(m)) return;
    HandleCommonMessage(m, &data);
    TProgressBar::WndProc(m);
}

bool TSkProgressBar::SkinCommandStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    if (IsOwnManagerCommand(m, data)) {
        switch (SkinCommandIn(m)) {
            case ScNewSkin:
                HandleCommonMessage(m, &data);
                if (!Designing(*this) && style_ == TProgressBarStyle::pbstMarquee) marqueeTimer_->SetEnabled(true);
                // The cached blocks were painted from the previous skin. -1 has them rebuilt even
                // if their number stays the same.
                lastBlockCount_ = -1;
                return true;
            case ScRemoveSkin:
                if (style_ == TProgressBarStyle::pbstMarquee) marqueeTimer_->SetEnabled(false);
                HandleCommonMessage(m, &data);
                // From here on the standard control does the painting, so frame and background are
                // redrawn at once to replace the skinned picture.
                if (HandleAllocated())
                    platform::RedrawWindow(Handle(), nullptr, nullptr,
                                           platform::RDW_FRAME | platform::RDW_UPDATENOW | platform::RDW_ERASE |
                                               platform::RDW_INVALIDATE);
                return true;
            default:
                HandleCommonMessage(m, &data);
                Repaint();
                lastBlockCount_ = -1;
                return true;
        }
    }
    if (AnswerCommonSkinQuery(m)) return true;
    switch (SkinCommandIn(m)) {
        case ScParentUpdated:
            if (!data.CalcDeferPaint()) return false;
            data.DeferPaint = false;
            Repaint();
            return true;
        case ScGetParentBackground: {
            auto& info = *reinterpret_cast<TSkParentBgInfo*>(m.LParam);
            // The asker merely borrows the bitmap, which the skin data goes on owning. The offsets
            // are zero because the cache starts at the bar's own corner.
            info.Bitmap = data.CacheBitmap.get();
            info.OffsetX = 0;
            info.OffsetY = 0;
            info.Kind = bgBitmap;
            return true;
        }
        default: return false;
    }
}

bool TSkProgressBar::PaintingStage(TMessage& m) {
    switch (m.Msg) {
        case platform::WM_MOVE:
        case platform::WM_SIZE:
        // False passes these on to the inherited handling after the cached picture has been given
        // up.
        case platform::WM_WINDOWPOSCHANGED: lastBlockCount_ = -1; return false;
        case platform::WM_PAINT: {
            platform::PAINTSTRUCT ps;
            // Its context is not used for drawing, but the call validates the update region;
            // without it Windows would keep sending WM_PAINT.
            platform::BeginPaint(Handle(), &ps);
            PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
            platform::EndPaint(Handle(), &ps);
            m.Result = 0;
            return true;
        }
        case platform::WM_NCPAINT: m.Result = 0; return true;
        // 1 tells Windows that the background is done, so the bar is not wiped before its picture
        // is copied, which would flicker.
        case platform::WM_ERASEBKGND: m.Result = 1; return true;
        case platform::WM_PRINT:
            SkinData()->DeferPaint = false;
            PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
            return true;
        case platform::PBM_SETPOS:
            // A moving marquee is not redrawn for a new position.
            if (style_ != TProgressBarStyle::pbstMarquee) return false;
            // Redrawing is off while the standard control stores the position. It must be turned
            // on again afterwards, or later changes would not show either.
            platform::SendMessage(Handle(), platform::WM_SETREDRAW, 0, 0);
            TProgressBar::WndProc(m);
            platform::SendMessage(Handle(), platform::WM_SETREDRAW, 1, 0);
            return true;
        default: return false;
    }
}
