#pragma once
// The column header a list view shows in report view: its own child window
// of class "SysHeader32" that keeps the items (text, width, format, image,
// display order), paints them as buttons, hit-tests dividers and items, and
// turns the mouse into notifications to its parent: a divider dragged
// (HDN_BEGINTRACKA, HDN_TRACKA per step, HDN_ENDTRACKA), an item clicked
// (HDN_ITEMCLICKA, with HDS_BUTTONS) or dragged to another place
// (HDN_BEGINDRAG, HDN_ENDDRAG, with HDS_DRAGDROP). Other windows may take
// over its procedure and pass messages on; the state stays with the window.

#include "platform/window/HeaderMessages.h"

#include <string>
#include <vector>

class THeaderWindow {
public:
    // A visible child of `parent` at the given place.
    static platform::HWND Create(platform::HWND parent, platform::DWORD style, const platform::RECT& place);
    // The item held down by the mouse (an item click in progress), or -1.
    static int PressedItem(platform::HWND header);
    // The item whose divider is being dragged, or -1.
    static int TrackedItem(platform::HWND header);

    // How far either side of a divider the mouse catches it.
    static constexpr int DividerGripLeft = 4;
    static constexpr int DividerGripRight = 3;

private:
    struct Item {
        std::string text;
        int width = 0;
        int format = platform::HDF_LEFT | platform::HDF_STRING;
        int image = -1;
        platform::LPARAM data = 0;
    };

    static platform::LRESULT Procedure(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                       platform::LPARAM lParam);
    static THeaderWindow* Of(platform::HWND window);
    explicit THeaderWindow(platform::HWND window) : window_(window) {}
    platform::LRESULT Handle(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam);

    int Count() const { return static_cast<int>(items_.size()); }
    bool Valid(int item) const { return item >= 0 && item < Count(); }
    platform::RECT ItemRect(int item) const;
    int PositionOf(int item) const;
    int HitTest(platform::HDHITTESTINFO& info) const;
    int InsertItem(int index, const platform::HDITEMA& fields);
    bool DeleteItem(int item);
    bool GetItem(int item, platform::HDITEMA& fields) const;
    bool SetItem(int item, const platform::HDITEMA& fields);
    bool SetOrder(const int* order, int count);
    void MoveToPosition(int item, int position);
    platform::LRESULT Notify(platform::UINT code, int item, platform::HDITEMA* fields);
    bool HasStyle(platform::DWORD bits) const;

    void Paint();
    // The items drawn into a device context: the window's own, or one it is printed into.
    void PaintInto(platform::HDC dc);
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    void CancelMouse();

    platform::HWND window_;
    std::vector<Item> items_;
    std::vector<int> order_;  // item indexes in display order
    platform::HFONT font_ = nullptr;
    int pressed_ = -1;
    int tracked_ = -1;
    int trackGrip_ = 0;  // the mouse's distance from the tracked divider when caught
    bool dragging_ = false;
    bool dragAsked_ = false;
    int pressX_ = 0;
};
