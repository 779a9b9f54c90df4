// The MDI client's wrapper keeps the rules of the wrappers of windows the
// skin paints whole: what changes the frame or the bars repaints them at
// once, a rebuild command remakes its cache, and a reflected key-down never
// reaches the client.

#include "tests/skin_forms/MdiSkinFixture.h"

#include "skin/forms/scrollbars/detail/BarBackground.h"


#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowProcedures.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr std::uint32_t kScribble = 0x13579B;

// Paints one colour straight into a rectangle of the window's own pixels
// (window coordinates), as a stale picture left there would look.
void Scribble(platform::HWND window, const platform::RECT& r) {
    platform::HDC dc = platform::GetWindowDC(window);
    platform::HBRUSH brush = platform::CreateSolidBrush(0x9B5713);  // kScribble as a COLORREF
    platform::FillRect(dc, &r, brush);
    platform::DeleteObject(brush);
    platform::ReleaseDC(window, dc);
}

class MdiClientWrapperTest : public MdiSkinTest {
protected:
    // A document reaching past the client's bottom: the client shows its vertical bar.
    TForm& DocumentPastTheEdge() {
        TForm& doc = Document("Один", 10, 10);
        platform::RECT area{};
        platform::GetClientRect(frame->ClientHandle(), &area);
        doc.SetBounds(10, area.bottom - 40, 220, 160);
        Settle();
        return doc;
    }
    // The vertical bar's rectangle and the top frame strip, in the client's window coordinates.
    platform::RECT BarInWindow() const {
        platform::RECT window{};
        platform::GetWindowRect(frame->ClientHandle(), &window);
        const TRect bar = ClientWrapper()->VertBarRect();
        return {bar.Left - window.left, bar.Top - window.top, bar.Right - window.left, bar.Bottom - window.top};
    }
    platform::RECT TopFrameStrip() const {
        platform::RECT window{};
        platform::GetWindowRect(frame->ClientHandle(), &window);
        return {0, 0, window.right - window.left, 2};
    }
    int ScribbledLeft(const platform::RECT& r) const {
        const WindowShot shot(frame->ClientHandle());
        int left = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) left += shot(x, y) == kScribble ? 1 : 0;
        return left;
    }
};

TEST_F(MdiClientWrapperTest, WhatChangesTheFrameOrTheBarsRepaintsThemAtOnce) {
    DocumentPastTheEdge();
    const platform::HWND client = frame->ClientHandle();
    TxMDIWnd* wrapper = ClientWrapper();
    ASSERT_NE(wrapper, nullptr);
    ASSERT_TRUE(wrapper->VertBar && wrapper->VertBar->BarVisible);
    platform::RECT area{};
    platform::GetClientRect(client, &area);
    struct Case {
        const char* name;
        bool bar;  // the bar is scribbled over, else the frame
        std::function<void()> act;
    };
    const Case cases[] = {
        {"size", true,
         [&] { platform::SendMessage(client, platform::WM_SIZE, 0, platform::MAKELPARAM(area.right, area.bottom)); }},
        {"line scroll", true, [&] { platform::SendMessage(client, platform::WM_VSCROLL, platform::SB_LINEUP, 0); }},
        {"disabled", false, [&] { platform::EnableWindow(client, platform::FALSE); }},
        {"enabled", false, [&] { platform::EnableWindow(client, platform::TRUE); }},
        {"refresh", false,
         [&] {
             platform::SendMessage(client, SkinCommandMsg, MakeSkinWParam(ScRefresh),
                                   reinterpret_cast<platform::LPARAM>(&manager));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::RECT r = c.bar ? BarInWindow() : TopFrameStrip();
        Scribble(client, r);
        ASSERT_EQ(ScribbledLeft(r), (r.right - r.left) * (r.bottom - r.top));
        c.act();
        // Before any queued paint: the wrapper itself painted it.
        EXPECT_EQ(ScribbledLeft(r), 0);
        Settle();
    }
}

TEST_F(MdiClientWrapperTest, ARebuildCommandRemakesTheClientsOwnCache) {
    const platform::HWND client = frame->ClientHandle();
    TxMDIWnd* wrapper = ClientWrapper();
    ASSERT_NE(wrapper, nullptr);
    platform::RECT window{};
    platform::GetWindowRect(client, &window);
    wrapper->SkinData->CacheBitmap->SetSize(0, 0);
    wrapper->SkinData->BgDirty = true;
    platform::SendMessage(client, SkinCommandMsg, MakeSkinWParam(ScRebuildFrame), 0);
    EXPECT_EQ(wrapper->SkinData->CacheBitmap->Width(), window.right - window.left);
    EXPECT_EQ(wrapper->SkinData->CacheBitmap->Height(), window.bottom - window.top);
}

TEST_F(MdiClientWrapperTest, TheBarsBackgroundIsTheFormsAtTheClientsPlaceInTheFormsWindow) {
    TxMDIWnd* wrapper = ClientWrapper();
    ASSERT_NE(wrapper, nullptr);
    const platform::HWND client = frame->ClientHandle();
    platform::RECT area{};
    platform::GetClientRect(client, &area);
    // Rows: the client filling the form's client area, then lowered and narrowed from the left.
    for (const int moved : {0, 40}) {
        SCOPED_TRACE(moved);
        platform::SetWindowPos(client, nullptr, moved, moved, area.right - moved, area.bottom - moved,
                               platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
        Settle();
        platform::RECT formWindow{}, clientWindow{};
        platform::GetWindowRect(frame->Handle(), &formWindow);
        platform::GetWindowRect(client, &clientWindow);
        const TSkParentCache background = BarBackground(*wrapper);
        EXPECT_EQ(background.OffsetX, clientWindow.left - formWindow.left);
        EXPECT_EQ(background.OffsetY, clientWindow.top - formWindow.top);
    }
}

// Put under the wrapper: what the client's own procedure is given.
platform::WNDPROC clientProcedure = nullptr;
std::vector<platform::UINT> clientSaw;
platform::LRESULT RecordingClientProc(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                      platform::LPARAM lParam) {
    clientSaw.push_back(msg);
    return platform::CallWindowProc(clientProcedure, window, msg, wParam, lParam);
}

TEST_F(MdiClientWrapperTest, AReflectedKeyDownStopsAtTheWrapperAndTheCursorIsTheClientsChoice) {
    const platform::HWND client = frame->ClientHandle();
    // The skin off and on again: the new wrapper goes on top of the recorder.
    manager.SetActive(false);
    Settle();
    ASSERT_EQ(ClientWrapper(), nullptr);
    clientProcedure = reinterpret_cast<platform::WNDPROC>(platform::SetWindowLongPtr(
        client, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&RecordingClientProc)));
    manager.SetActive(true);
    Settle();
    ASSERT_NE(ClientWrapper(), nullptr);
    constexpr platform::UINT kReflectedKeyDown = 0x2000 + platform::WM_KEYDOWN;
    struct Case {
        platform::UINT msg;
        bool reachesClient;
    };
    for (const Case c : {Case{kReflectedKeyDown, false}, Case{platform::WM_SETCURSOR, true}}) {
        clientSaw.clear();
        platform::SendMessage(client, c.msg, reinterpret_cast<platform::WPARAM>(client),
                              platform::MAKELPARAM(platform::HTCLIENT, platform::WM_MOUSEMOVE));
        EXPECT_EQ(std::count(clientSaw.begin(), clientSaw.end(), c.msg), c.reachesClient ? 1 : 0) << c.msg;
    }
    manager.SetActive(false);
    Settle();
    platform::SetWindowLongPtr(client, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(clientProcedure));
}

}  // namespace
