#pragma once
// Track bars of dialogs: the section, the channel, the ticks and the thumb
// all painted from the skin's "TRACKBAR" section into the cache; the control
// itself never paints. The section and the thumb take their second state
// while the left button is down on the bar.

#include "skin/forms/wrappers/MainWnd.h"

#include <vector>

class TxTrackWnd : public TxMainWnd {
public:
    TxTrackWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager, TSkCommonData* skinData);
    void WndProc(TMessage& message) override;
    // The style has TBS_VERT.
    virtual bool IsVertical() const;

    bool LeftButtonDown = false;
    int TrackSectionIndex = -1;
    int TickLength = 4;
    // The distance between ticks of the last layout.
    double TickStep = 0;

    // The control's channel, with a vertical bar's answer turned back.
    TRect ChannelRect() const;
    TRect ThumbRect() const;
    // Along the bar (x for a horizontal one, y for a vertical one); none below two ticks.
    std::vector<int> TickPositions();

private:
    // 1 ticks above or left, 2 on both sides, 0 below or right.
    int TickSide() const;
    bool TicksShown() const;
    int TrackMask(const char* name) const;
    void PaintTrack(TMessage& message);
    void PrepareTrackCache();
    void DrawChannel();
    void DrawTicks();
    void DrawTick(TPoint at);
    void DrawThumb();
};
