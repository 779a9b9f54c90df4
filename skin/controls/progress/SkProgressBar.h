#pragma once
// The skinned progress bar: background, frame and filled part painted from
// the skin ("GAUGE" behind, "PROGRESSH" or "PROGRESSV" for the fill) as one
// smooth bar, a row of blocks, or a marquee of five blocks that its own
// timer moves along the bar.

#include "skin/controls/common/SkinnedControl.h"

#include "ui/controls/ProgressBar.h"
#include "ui/forms/Timer.h"

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <string>

class TBitmap;

enum class TProgressBarStyle : std::uint8_t { pbstNormal, pbstMarquee };

class TSkProgressBar : public TProgressBar {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 161;
    static constexpr int MarqueeBlockLength = 40;
    static constexpr int MarqueeStepPixels = 8;
    static constexpr unsigned MarqueeTimerInterval = 30;

    explicit TSkProgressBar(TComponent* owner);
    ~TSkProgressBar() override;

    TSkCommonData* SkinData() const { return parts_.SkinData.get(); }
    // Empty: "PROGRESSH" across, "PROGRESSV" upwards.
    const std::string& ProgressSkin() const { return progressSkin_; }
    void SetProgressSkin(const std::string& value);
    TProgressBarStyle Style() const { return style_; }
    void SetStyle(TProgressBarStyle value);
    int MarqueeInterval() const { return marqueeInterval_; }
    void SetMarqueeInterval(int value);
    double MarqueePos() const { return marqueePos_; }
    TTimer& MarqueeTimer() const { return *marqueeTimer_; }

    // Geometry in control coordinates: inside the one-pixel frame, the
    // filled part, one block's size and the number of filled blocks. The
    // fill and the blocks keep BorderWidth pixels inside the frame.
    TRect InnerRect() const;
    TRect BarRect() const;
    TPoint BlockSize() const;
    int FilledBlocks() const;
    // Blocks the cache shows now; -1 when it must be rebuilt.
    int LastBlockCount() const { return lastBlockCount_; }

    void Loaded() override;
    void WndProc(TMessage& message) override;

protected:
    // The bar paints its border width itself: its client keeps it.
    int FrameBorderWidth() const override { return 0; }
    void BorderWidthChanged() override;

private:
    bool Vertical() const { return Orientation() == TProgressBarOrientation::pbVertical; }
    // The inside less BorderWidth on every side, where the fill runs.
    TRect FillArea() const;
    bool SkinCommandStage(TMessage& message);
    bool PaintingStage(TMessage& message);
    // Places of blocks along the bar and the filled ones among them.
    int BlockPlaces() const;
    void RebuildCache();
    struct TSection {
        int Index;
        std::string Name;
    };
    void PaintBlock(TBitmap& block, const TSection& section, TPoint at);
    void PaintFill(const TSection& section);
    void PaintWindowFromCache(platform::HDC dc);
    void MarqueeStep(TObject* sender);
    void RunMarqueeWhileSkinned();

    TSkControlParts parts_;
    std::unique_ptr<TTimer> marqueeTimer_;
    int lastBlockCount_ = -1;
    double marqueePos_ = 0;
    int savedPosition_ = 0;
    TProgressBarStyle style_ = TProgressBarStyle::pbstNormal;
    int marqueeInterval_ = 10;
    std::string progressSkin_;
};
