#pragma once
// The wrapper of a list view: the edit wrapper's frame, colours and
// skinned bars, plus the report view's column header, whose procedure it
// takes over to paint every column from the skin ("COLHEADER", else
// "BUTTON") with its text, image and sort arrow, hot under the mouse and
// pressed while held. A slider drag scrolls the list by whole items, which
// a list view does not do by itself on the dragged positions.

#include "skin/forms/wrappers/EditWnd.h"
#include "skin/forms/wrappers/HeaderHook.h"

class TxListViewWnd : public TxEditWnd {
public:
    static constexpr int kControlKind = 10;
    static constexpr int kIconView = 0, kSmallIconView = 1, kListView = 2, kReportView = 3;

    TxListViewWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager, TSkCommonData* skinData);

    void SaveControlParams() override;
    ~TxListViewWnd() override;
    void RestoreControlParams() override;
    void ApplySkinParams() override;
    void WndProc(TMessage& message) override;

    // 0 icon, 1 small icon, 2 list, 3 report.
    int ViewStyle() const;
    platform::HWND HeaderWnd() const { return headerHook_.Header(); }
    // The header's procedure while hooked (ListViewWndHeader.cpp).
    void HeaderProc(TMessage& message);
    // Every column and the strip after them, into dc or the header's own painting.
    void PaintHeader(platform::HDC dc);
    void PaintHeaderSection(const TRect& rect, int column, platform::HDC dc);
    // The section state of a column: 2 held, 1 hot, 0 else.
    int HeaderSectionState(int column) const;

    int HeldColumn = -1;
    int HoverColumn = -1;
    int HeaderHeight = 0;

private:
    void HookHeader(platform::HWND header);
    void RepaintHeader();
    void ThumbTrack(TMessage& message);
    void HeaderChildCreated(platform::HWND child);
    void PrintHeader(TMessage& message);
    void PaintHeaderItems(platform::HDC dc);

    THeaderHook headerHook_;
};
