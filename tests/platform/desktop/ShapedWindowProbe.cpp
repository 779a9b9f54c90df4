// A plain blue window with a red shaped window over it, whose top-left
// corner (kCut × kCut) the window region leaves out, on the real desktop.
// Prints "ready" once both show and "click blue|red X Y" for each press, so
// a script can check that the cut corner shows and passes clicks to what
// is below. A right press on the red window cuts a larger corner
// (kLargerCut) and prints "reshaped".

#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/gdi/Regions.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowTree.h"

#include <cstdio>

using namespace platform;

namespace {

constexpr int kCut = 40;
constexpr int kLargerCut = 60;
constexpr RECT kBlue{100, 100, 700, 500};
constexpr RECT kRed{200, 150, 500, 350};
constexpr COLORREF kBlueColor = RGB(0, 0, 255), kRedColor = RGB(255, 0, 0);

HWND blue = nullptr, red = nullptr;

void CutCorner(HWND window, int cut) {
    RECT rect;
    GetWindowRect(window, &rect);
    HRGN shape = CreateRectRgn(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    HRGN corner = CreateRectRgn(0, 0, cut, cut);
    CombineRgn(shape, shape, corner, RGN_DIFF);
    DeleteObject(corner);
    SetWindowRgn(window, shape, TRUE);
}

LRESULT ProbeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC hdc = BeginPaint(window, &paint);
            HBRUSH brush = CreateSolidBrush(window == red ? kRedColor : kBlueColor);
            RECT client;
            GetClientRect(window, &client);
            FillRect(hdc, &client, brush);
            DeleteObject(brush);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN:
            std::printf("click %s %d %d\n", window == red ? "red" : "blue", static_cast<short>(LOWORD(lParam)),
                        static_cast<short>(HIWORD(lParam)));
            std::fflush(stdout);
            return 0;
        case WM_RBUTTONDOWN:
            if (window != red) return 0;
            CutCorner(red, kLargerCut);
            std::printf("reshaped\n");
            std::fflush(stdout);
            return 0;
        case WM_DESTROY:
            if (window == blue) PostQuitMessage(0);
            return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

HWND Make(const RECT& rect, const char* title) {
    return CreateWindowEx(0, "VelzarShapeProbe", title, WS_POPUP, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

int main() {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = ProbeProcedure;
    windowClass.lpszClassName = "VelzarShapeProbe";
    RegisterClass(&windowClass);
    blue = Make(kBlue, "probe-blue");
    red = Make(kRed, "probe-red");
    // The region comes before the window first shows: shaped from the start.
    CutCorner(red, kCut);
    ShowWindow(blue, SW_SHOW);
    ShowWindow(red, SW_SHOW);
    UpdateWindow(blue);
    UpdateWindow(red);
    std::printf("ready\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0) > 0) DispatchMessage(&message);
    return 0;
}
