#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/ComposeCache.h"
#include "platform/display/DesktopAlpha.h"
#include "platform/display/DesktopEchoes.h"
#include "platform/display/DesktopIcon.h"
#include "platform/display/DesktopRestacks.h"
#include "platform/display/DesktopShape.h"
#include "platform/display/SdlKeys.h"
#include "platform/display/Display.h"
#include "platform/display/X11Errors.h"
#include "platform/display/X11Messages.h"
#include "platform/display/X11TypedText.h"
#include "platform/display/X11Wait.h"
#include "platform/display/X11WindowProperties.h"
#include "platform/system/Clock.h"
#include "platform/system/Geometry.h"
#include "platform/system/ThreadId.h"
#include "platform/window/CopyData.h"
#include "platform/window/Cursors.h"
#include "platform/window/DesktopPlacement.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/UnmanagedWindows.h"
#include "platform/window/WindowTree.h"
#include "platform/window/detail/PaintState.h"
#include "platform/window/detail/WindowObject.h"
#include "platform/window/detail/WindowSurface.h"

namespace platform {
namespace {

// The longest a window just shown waits for its paint before it shows
// whatever its pixels hold.
constexpr DWORD kFirstPaintWait = 500;
// A window just shown keeps its place: the desktop may map it elsewhere
// first (a shaped one off screen) before it takes the place asked for.
constexpr DWORD kShowSettleTime = 500;

// No system cursor has this number.
constexpr WORD kMadeCursorShown = 0xFFFE;

// A colour cursor of the planes' picture; null when the library refuses it.
SDL_Cursor* MakePictureCursor(const CursorPlanes& planes) {
    std::vector<std::uint32_t> pixels = CursorPicture(planes);
    if (pixels.empty()) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), planes.width, planes.height, 32, planes.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // The library refuses a hot spot off the picture.
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, std::clamp(planes.hotX, 0, planes.width - 1),
                                               std::clamp(planes.hotY, 0, planes.height - 1));
    SDL_FreeSurface(surface);
    return cursor;
}

SDL_SystemCursor SdlCursorOf(WORD id) {
    switch (id) {
        case 32513: return SDL_SYSTEM_CURSOR_IBEAM;
        case 32514: return SDL_SYSTEM_CURSOR_WAIT;
        case 32515: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case 32642: return SDL_SYSTEM_CURSOR_SIZENWSE;
        case 32643: return SDL_SYSTEM_CURSOR_SIZENESW;
        case 32644: return SDL_SYSTEM_CURSOR_SIZEWE;
        case 32645: return SDL_SYSTEM_CURSOR_SIZENS;
        case 32646: return SDL_SYSTEM_CURSOR_SIZEALL;
        case 32648: return SDL_SYSTEM_CURSOR_NO;
        case 32649: return SDL_SYSTEM_CURSOR_HAND;
        case 32650: return SDL_SYSTEM_CURSOR_WAITARROW;
        default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// A layered window with a picture of its own or a colour key takes its
// shape from its pixels, since the desktop offers no per-pixel blending of
// windows (its opacity stays constant); any other window from its region.
bool ShapedByPixels(const Window& window) {
    if (!(window.exStyle & WS_EX_LAYERED) || !window.layered) return false;
    return window.layered->picture || (window.layered->attributeFlags & LWA_COLORKEY);
}

// The usable part of the screen, panels and docks left out.
void ReadScreen() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) SetScreenSize(mode.w, mode.h);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        SetWorkArea(RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h});
}

// Each shown top-level window is a borderless desktop window of its size;
// frames, captions and the dragging of windows are the window system's own.
class SdlDisplay final : public DisplayBackend {
public:
    SdlDisplay() {
        ReadScreen();
        SDL_StartTextInput();
        // The desktop's own pointer events carry screen positions.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }

    ~SdlDisplay() override {
        for (auto& [window, desktop] : windows_) SDL_DestroyWindow(desktop);
        for (auto& [id, cursor] : cursors_) SDL_FreeCursor(cursor);
        madeCursor_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    const char* Name() const override { return "sdl"; }

    void WindowChanged(HWND topLevel) override {
        Window* object = FindWindowQuietly(topLevel);
        if (!object) return;
        bool show = IsWindowVisible(topLevel);
        auto found = windows_.find(topLevel);
        // A minimized window goes to the desktop's own minimized state, from
        // which the desktop may bring it back (SDL_WINDOWEVENT_RESTORED).
        if (show && (object->style & WS_MINIMIZE)) {
            if (found != windows_.end()) SDL_MinimizeWindow(found->second);
            return;
        }
        RECT rect = object->rect;
        int width = std::max<LONG>(RectWidth(rect), 1), height = std::max<LONG>(RectHeight(rect), 1);
        if (!show) {
            if (found != windows_.end()) SDL_HideWindow(found->second);
            return;
        }
        // The desktop learns of an owner only as a window is made: a new owner
        // makes the window anew.
        bool ownerChanged = found != windows_.end() && owners_[topLevel] != object->owner;
        if (ownerChanged) {
            WindowDestroyed(topLevel);
            found = windows_.end();
        }
        SDL_Window* desktop;
        const DWORD now = GetTickCount();
        echoes_.Record(topLevel, RECT{rect.left, rect.top, rect.left + width, rect.top + height}, now);
        if (found == windows_.end()) {
            Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
            if (object->exStyle & WS_EX_TOOLWINDOW || object->style & WS_POPUP) flags |= SDL_WINDOW_SKIP_TASKBAR;
            // Made override-redirect: the window manager never maps it with
            // focus nor takes the keyboard from the active window for it.
            const bool unmanaged = IsUnmanagedWindow(topLevel);
            if (unmanaged)
                flags |= (IsPopupMenuWindow(topLevel) ? SDL_WINDOW_POPUP_MENU : SDL_WINDOW_TOOLTIP) | SDL_WINDOW_SKIP_TASKBAR;
            // The desktop may size (tile, maximize) a window with a sizing frame.
            if (object->style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
            desktop = CreateDesktopWindow(*object, rect, width, height, flags);
            if (!desktop) return;
            windows_[topLevel] = desktop;
            WaitOn(desktop);
            // A window transparent to the mouse (a glow) lets the pointer through.
            if (object->exStyle & WS_EX_TRANSPARENT) SetX11PassThrough(desktop);
            awaitingPaint_[topLevel] = GetTickCount();
            handles_[SDL_GetWindowID(desktop)] = topLevel;
            owners_[topLevel] = object->owner;
            // The window manager keeps an owned window (a dialog) above its owner.
            auto owner = windows_.find(object->owner);
            if (owner != windows_.end() && !unmanaged) SDL_SetWindowModalFor(desktop, owner->second);
        } else {
            desktop = found->second;
            // Our own restore ends a maximize the desktop made.
            if ((SDL_GetWindowFlags(desktop) & SDL_WINDOW_MAXIMIZED) && !(object->style & WS_MAXIMIZE))
                SDL_RestoreWindow(desktop);
            SDL_SetWindowPosition(desktop, rect.left, rect.top);
            int w, h;
            SDL_GetWindowSize(desktop, &w, &h);
            if (w != width || h != height) SDL_SetWindowSize(desktop, width, height);
        }
        // Shaped and given its icon before it first shows.
        if (!ShapedByPixels(*object))
            ApplyShape(topLevel, desktop,
                       object->shape ? ShapeOfRegion(*object->shape, width, height) : DesktopShape{});
        else if (auto picture = found == windows_.end() && !perPixel_.count(topLevel) ? ComposedPicture(topLevel)
                                                                                      : nullptr)
            ApplyShape(topLevel, desktop, CutAtAlpha(*picture));
        ApplyIcon(topLevel, desktop);
        SetTitle(desktop, object->text);
        SDL_SetWindowAlwaysOnTop(desktop, (object->exStyle & WS_EX_TOPMOST) ? SDL_TRUE : SDL_FALSE);
        const bool appearing = SDL_GetWindowFlags(desktop) & SDL_WINDOW_HIDDEN;
        if (appearing) {
            shownAt_[topLevel] = now;
            // Mapped by us: the library's wait for a window manager that
            // leaves the request unread never ends.
            MapX11Window(desktop);
        }
        SDL_ShowWindow(desktop);
        if (appearing) SettleKeyboardOnShow(topLevel, desktop);
        ShowWhole(topLevel);
    }

    void SurfaceChanged(HWND topLevel, const RECT& area) override {
        dirty_.insert(topLevel);
        RECT& painted = painted_[topLevel];
        UnionRect(&painted, &painted, &area);
    }

    void TitleChanged(HWND topLevel) override {
        Window* object = FindWindowQuietly(topLevel);
        auto found = windows_.find(topLevel);
        if (object && found != windows_.end()) SetTitle(found->second, object->text);
    }

    // Composed text comes in unless the focused window turned the input
    // method off; keys then type the layout's characters, read from the
    // desktop's key events (ReadTypedText). The composition window goes to
    // the caret, in the coordinates of the window holding the keyboard.
    void InputMethodChanged(const InputMethodFocus& focus) override {
        const bool composes = focus.TakesComposedText();
        if (composes != static_cast<bool>(SDL_IsTextInputActive())) {
            if (composes)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        }
        if (!composes || !focus.caret) return;
        RECT topLevel{};
        GetWindowRect(GetAncestor(focus.window, GA_ROOT), &topLevel);
        SDL_Rect at{focus.caret->left - topLevel.left, focus.caret->top - topLevel.top, RectWidth(*focus.caret),
                    RectHeight(*focus.caret)};
        SDL_SetTextInputRect(&at);
    }

    bool CompositorRunning() override { return DesktopAlphaSupport().compositorRunning; }
    // The visual a layered window is made on decides, as CreateDesktopWindow makes it.
    bool BlendsLayeredWindows() override { return !AlphaVisual().empty(); }

    bool TaskbarButton(HWND topLevel, RECT& button) override {
        auto found = windows_.find(topLevel);
        return found != windows_.end() && X11IconGeometry(found->second, button);
    }

    ForeignWindow ForeignWindowOf(HWND topLevel) override {
        auto found = windows_.find(topLevel);
        return found == windows_.end() ? 0 : X11WindowOf(found->second);
    }

    ForeignWindow FindForeignWindow(const std::string& title) override {
        X11MessageLink* link = Link();
        return link ? link->FindTopLevel(title) : 0;
    }

    std::optional<LRESULT> SendForeignMessage(ForeignWindow target, UINT message, WPARAM wParam, LPARAM lParam,
                                              int timeoutMs) override {
        X11MessageLink* link = Link();
        if (!link) return std::nullopt;
        return link->Send(target, message, wParam, lParam, timeoutMs);
    }

    void WindowDestroyed(HWND topLevel) override {
        auto found = windows_.find(topLevel);
        if (found == windows_.end()) return;
        handles_.erase(SDL_GetWindowID(found->second));
        SDL_DestroyWindow(found->second);
        windows_.erase(found);
        dirty_.erase(topLevel);
        whole_.erase(topLevel);
        painted_.erase(topLevel);
        awaitingPaint_.erase(topLevel);
        shapes_.Forget(topLevel);
        icons_.erase(topLevel);
        owners_.erase(topLevel);
        echoes_.Forget(topLevel);
        shownAt_.erase(topLevel);
        perPixel_.erase(topLevel);
        direct_.erase(topLevel);
        if (keyboardWindow_ == topLevel) keyboardWindow_ = nullptr;
        keyboardAsked_.erase(topLevel);
        desktopStacking_.erase(std::remove(desktopStacking_.begin(), desktopStacking_.end(), topLevel),
                               desktopStacking_.end());
    }

    void Pump() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
        ReportTypedText();
        ReportUnansweredButton();
        ShowAgainWhatStayedOpen();
        FollowActivation();
        FollowDesktopStacking();
        UpdateCursor();
        // Presented after the events: what they uncovered shows now, not
        // whenever the desktop next sends something. The loop comes back
        // rather than sleeping while a window waits for its paint: the paint
        // may be done or given up before anything else arrives.
        if (Present()) Wake();
    }

    // Sleeps on the desktop connection (or a wake) until the next timer is
    // due; events already read (by the library's own calls meanwhile) are
    // left for Pump at once.
    bool Wait(DWORD timeout) override {
        X11Wait* wait = wait_.load(std::memory_order_acquire);
        if (!wait) return false;
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || wait->EventsQueued()) return true;
        wait->Sleep(timeout == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(timeout, INT32_MAX)));
        return true;
    }

    void Wake() override {
        if (X11Wait* wait = wait_.load(std::memory_order_acquire)) wait->Wake();
    }

private:
    static void SetTitle(SDL_Window* desktop, const std::string& title) {
        SDL_SetWindowTitle(desktop, title.c_str());
        SetX11Title(desktop, title);
    }

    // Opened when first needed: most runs never talk to another program.
    X11MessageLink* Link() {
        if (!linkOpened_) {
            linkOpened_ = true;
            link_ = X11MessageLink::Open();
        }
        return link_.get();
    }

    // Another program sent one of our windows a message: it is delivered
    // when allowed and answered in any case.
    void DeliverForeignMessage(const X11WindowMessage& message, unsigned long x11Window) {
        X11MessageLink* link = Link();
        if (!link) return;
        LRESULT result = 0;
        HWND target = nullptr;
        for (auto& [topLevel, desktop] : windows_)
            if (X11WindowOf(desktop) == x11Window) target = topLevel;
        if (target && ForeignMessageAllowed(message.message)) {
            if (message.message != WM_COPYDATA) {
                result = SendMessage(target, message.message, message.wParam, message.lParam);
            } else if (std::optional<std::vector<char>> block = link->DataBlockOf(message)) {
                COPYDATASTRUCT data{0, static_cast<DWORD>(block->size()), block->data()};
                result = SendMessage(target, WM_COPYDATA, message.wParam, reinterpret_cast<LPARAM>(&data));
            }
        }
        link->Answer(message, result);
    }

    // Another program destroyed one of our desktop windows: the window is
    // closed as if its close box was clicked.
    void DesktopWindowDestroyedOutside(unsigned long x11Window) {
        for (auto& [topLevel, desktop] : windows_) {
            if (X11WindowOf(desktop) != x11Window) continue;
            const HWND closed = topLevel;
            ReadyX11WindowGone(desktop);
            WindowDestroyed(closed);
            PostMessage(closed, WM_SYSCOMMAND, SC_CLOSE, 0);
            closedOutside_.insert(closed);
            return;
        }
    }

    // A window the close left shown (its form refused, or asks first) gets a
    // desktop window anew.
    void ShowAgainWhatStayedOpen() {
        if (closedOutside_.empty() || HasPostedMessage(WM_SYSCOMMAND, WM_SYSCOMMAND)) return;
        for (HWND closed : std::exchange(closedOutside_, {}))
            if (IsWindow(closed) && IsWindowVisible(closed)) WindowChanged(closed);
    }

    // The desktop's keyboard goes to the window the window system activated,
    // so that it comes back to the owner when a dialog closes, with or
    // without a window manager to hand it back.
    void FollowActivation() {
        HWND active = GetActiveWindow();
        if (active == keyboardWindow_) return;
        auto found = windows_.find(active);
        if (found == windows_.end() || !IsWindowVisible(active)) return;
        keyboardWindow_ = active;
        SDL_RaiseWindow(found->second);
        AskKeyboardFor(active, found->second);
    }

    // Our own asking for the keyboard, remembered: a window manager may hand
    // a window the keyboard we asked for once we have asked for another.
    void AskKeyboardFor(HWND topLevel, SDL_Window* desktop) {
        SDL_SetWindowInputFocus(desktop);
        keyboardAsked_[topLevel] = GetTickCount();
    }

    // The window manager gave one of our windows the keyboard (Alt+Tab, a
    // taskbar's or a pager's activation): the window system activates it as
    // a click would, so its title lights and its keys and clicks reach it.
    // Left alone: a window that is never activated, one that takes no input
    // (its modal window stays active), one just shown (the manager focuses
    // what it maps, and the window system decides that itself), one we asked
    // the keyboard for a moment ago (the manager answering late), and one
    // the keyboard has left again (an old word).
    bool FollowDesktopFocus(HWND focused) {
        if (focused == keyboardWindow_) return true;
        if (IsUnmanagedWindow(focused) || !IsWindowVisible(focused) || !IsWindowEnabled(focused) || IsIconic(focused))
            return false;
        const DWORD now = GetTickCount();
        auto shown = shownAt_.find(focused);
        if (shown != shownAt_.end() && now - shown->second < kShowSettleTime) return false;
        auto asked = keyboardAsked_.find(focused);
        if (asked != keyboardAsked_.end() && now - asked->second < kShowSettleTime) return false;
        auto found = windows_.find(focused);
        if (found == windows_.end() || !X11HoldsKeyboard(found->second)) return false;
        keyboardWindow_ = focused;
        SetActiveWindow(focused);
        return true;
    }

    // The X server's stacking of our shown windows, whoever changed it,
    // becomes the window system's: the window a click lands on shows there.
    // Only a change since it was last read counts, so that a raise of ours
    // the window manager has yet to make is not undone meanwhile: another
    // order, or a restack the server reported meanwhile.
    void FollowDesktopStacking() {
        if (!stackingMayHaveChanged_) return;
        stackingMayHaveChanged_ = false;
        std::vector<HWND> shown;
        std::vector<SDL_Window*> desktops;
        for (auto& [topLevel, desktop] : windows_) {
            if (!IsWindowVisible(topLevel) || (SDL_GetWindowFlags(desktop) & SDL_WINDOW_HIDDEN)) continue;
            shown.push_back(topLevel);
            desktops.push_back(desktop);
        }
        const std::vector<X11StackingPlace> places = X11StackingPlaces(desktops);
        std::vector<std::pair<int, HWND>> placed;
        std::map<unsigned long, unsigned long> belowOfHolder;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (places[i].place < 0) continue;
            placed.emplace_back(places[i].place, shown[i]);
            belowOfHolder[places[i].holder] = places[i].below;
        }
        std::sort(placed.begin(), placed.end());
        std::vector<HWND> bottomToTop;
        for (auto& [place, topLevel] : placed) bottomToTop.push_back(topLevel);
        const bool restacked = restacks_.Restacked();
        restacks_.Read(std::move(belowOfHolder));
        if (bottomToTop == desktopStacking_ && !restacked) return;
        desktopStacking_ = bottomToTop;
        AdoptDesktopStacking(bottomToTop);
    }

    // Without a window manager the desktop library hands the keyboard to each
    // window it shows. Where it goes is settled at once, as the window shows:
    // a window that may be activated keeps it, so that a key pressed as it
    // appears reaches it; one that never is (a menu, a hint, a shadow) gives
    // it straight back, before a key can land on it and vanish as it hides.
    // Settled later, from the focus events, it followed moments already past
    // and moved the keyboard back and forth across the windows just shown.
    void SettleKeyboardOnShow(HWND topLevel, SDL_Window* desktop) {
        if (!X11HoldsKeyboard(desktop)) return;
        if (!IsUnmanagedWindow(topLevel)) {
            keyboardWindow_ = topLevel;
            return;
        }
        auto holder = windows_.find(keyboardWindow_);
        if (holder != windows_.end() && IsWindowVisible(keyboardWindow_))
            AskKeyboardFor(keyboardWindow_, holder->second);
    }

    // The keyboard that reaches another of our windows all the same goes
    // back to the one that holds it, which stays where it is in the stacking
    // order.
    void KeepKeyboard(HWND focused) {
        if (focused == keyboardWindow_) return;
        auto found = windows_.find(keyboardWindow_);
        if (found != windows_.end()) AskKeyboardFor(keyboardWindow_, found->second);
    }

    // A window just shown first reaches the desktop painted: its unpainted
    // pixels would only show black, and sending them costs as much as the
    // picture itself.
    bool AwaitsPaint(HWND topLevel) {
        auto waiting = awaitingPaint_.find(topLevel);
        if (waiting == awaitingPaint_.end()) return false;
        if (HasPendingPaint(GetCurrentThreadId()) && GetTickCount() - waiting->second < kFirstPaintWait) return true;
        awaitingPaint_.erase(waiting);
        return false;
    }

    // True when a window waits for its paint.
    bool Present() {
        std::set<HWND> later;
        for (HWND topLevel : dirty_) {
            auto found = windows_.find(topLevel);
            if (found == windows_.end()) continue;
            if (AwaitsPaint(topLevel)) {
                later.insert(topLevel);
                continue;
            }
            Window* object = FindWindowQuietly(topLevel);
            const bool byPixels = object && ShapedByPixels(*object);
            // A window that is not layered shows its own pixels, their unused
            // top byte read as opaque, without the copy composing would make;
            // its region is the desktop window's shape.
            const bool plain = object && !(object->exStyle & WS_EX_LAYERED);
            auto picture = plain ? SurfaceOf(*object).pixels : ComposedPicture(topLevel);
            if (!picture) continue;
            bool blended = false;
            if (plain && ShowsDirectly(topLevel, found->second)) {
                if (byPixels) ApplyShape(topLevel, found->second, CutAtAlpha(*picture));
                int width = 0, height = 0;
                SDL_GetWindowSize(found->second, &width, &height);
                RECT area{0, 0, std::min<int>(picture->Width(), width), std::min<int>(picture->Height(), height)};
                if (!whole_.count(topLevel)) IntersectRect(&area, &area, &painted_[topLevel]);
                PutX11Picture(found->second, *picture, area);
            } else {
                SDL_Surface* target = SDL_GetWindowSurface(found->second);
                if (!target) continue;
                int width = std::min<int>(picture->Width(), target->w);
                int height = std::min<int>(picture->Height(), target->h);
                blended = byPixels && perPixel_.count(topLevel) && target->format->BytesPerPixel == 4;
                if (blended) {
                    // The compositor blends the premultiplied pixels, alpha byte and all.
                    for (int y = 0; y < height; ++y)
                        std::memcpy(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch, picture->Row(y),
                                    static_cast<std::size_t>(width) * 4);
                } else {
                    // Cut before the copy, so that what shows has its own colour, not one darkened by its alpha.
                    if (byPixels) ApplyShape(topLevel, found->second, CutAtAlpha(*picture));
                    SDL_ConvertPixels(width, height, plain ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                      picture->Row(0), picture->Stride(), target->format->format, target->pixels,
                                      target->pitch);
                }
                SDL_UpdateWindowSurface(found->second);
            }
            LayeredState* layered = object && (object->exStyle & WS_EX_LAYERED) ? object->layered.get() : nullptr;
            // Blended, the picture carries the constant alpha already.
            if (blended) layered = nullptr;
            SDL_SetWindowOpacity(found->second, layered ? layered->alpha / 255.0f : 1.0f);
        }
        for (HWND topLevel : dirty_) {
            if (later.count(topLevel)) continue;
            whole_.erase(topLevel);
            painted_.erase(topLevel);
        }
        dirty_ = std::move(later);
        return !dirty_.empty();
    }

    // A move or size the desktop made of a shown window becomes the window's
    // own; what the desktop only reports of ours, or does to a window just
    // shown, is put back as the window system has it.
    void FollowDesktop(HWND topLevel) {
        auto found = windows_.find(topLevel);
        if (found == windows_.end()) return;
        // The desktop's maximized rectangle comes ahead of the maximize
        // itself, which places the window and keeps its normal rectangle.
        if ((SDL_GetWindowFlags(found->second) & SDL_WINDOW_MAXIMIZED) && !IsZoomed(topLevel)) return;
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(found->second, &x, &y);
        SDL_GetWindowSize(found->second, &width, &height);
        const RECT reported{x, y, x + width, y + height};
        const DWORD now = GetTickCount();
        auto shown = shownAt_.find(topLevel);
        const bool settled = shown == shownAt_.end() || now - shown->second >= kShowSettleTime;
        if (settled && !echoes_.IsEcho(topLevel, reported, now) && AdoptDesktopPlacement(topLevel, reported)) return;
        KeepInPlace(topLevel);
    }

    // Only the window system moves windows: a desktop window that turns up
    // elsewhere (a shaped one is mapped off screen first) goes back.
    void KeepInPlace(HWND topLevel) {
        auto found = windows_.find(topLevel);
        Window* object = FindWindowQuietly(topLevel);
        if (found == windows_.end() || !object || (object->style & WS_MINIMIZE)) return;
        int x = 0, y = 0;
        SDL_GetWindowPosition(found->second, &x, &y);
        if (x == object->rect.left && y == object->rect.top) return;
        SDL_SetWindowPosition(found->second, object->rect.left, object->rect.top);
        ShowWhole(topLevel);
    }

    // The whole window shows again: it was shown, moved or uncovered, and the
    // desktop may hold none of its pixels.
    void ShowWhole(HWND topLevel) {
        dirty_.insert(topLevel);
        whole_.insert(topLevel);
    }

    // A plain window on a visual laid out as its pixels are shows them from
    // its own surface: the desktop library's framebuffer would be a second
    // copy of the whole window, a page fault for each of its pages, and a
    // copy of every pixel each time the window shows.
    bool ShowsDirectly(HWND topLevel, SDL_Window* desktop) {
        auto known = direct_.find(topLevel);
        if (known == direct_.end()) known = direct_.emplace(topLevel, X11ShowsPicturesDirectly(desktop)).first;
        return known->second;
    }

    // A window shaped by its pixels goes on the alpha visual when a
    // compositor shows it; should the visual fail, it is cut as without one.
    SDL_Window* CreateDesktopWindow(const Window& object, const RECT& rect, int width, int height, Uint32 flags) {
        if (ShapedByPixels(object) && !AlphaVisual().empty()) {
            SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, AlphaVisual().c_str());
            SDL_Window* made = SDL_CreateWindow(object.text.c_str(), rect.left, rect.top, width, height, flags);
            SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, "");
            if (made) {
                perPixel_.insert(object.handle);
                return made;
            }
        }
        return SDL_CreateWindow(object.text.c_str(), rect.left, rect.top, width, height, flags);
    }

    X11AlphaSupport DesktopAlphaSupport() {
        return windows_.empty() ? ReadX11AlphaSupportAlone()
                                : ReadX11AlphaSupport(X11ConnectionOf(windows_.begin()->second));
    }

    // The alpha visual's id when per-pixel alpha shows, else empty: the X
    // server is asked when a window first needs it.
    const std::string& AlphaVisual() {
        if (!alphaVisual_) {
            const X11AlphaSupport alpha = DesktopAlphaSupport();
            alphaVisual_ = ChooseDesktopAlpha(alpha.compositorRunning, alpha.argbVisual) == DesktopAlpha::PerPixel
                               ? std::to_string(alpha.argbVisual)
                               : std::string();
        }
        return *alphaVisual_;
    }

    // The loop sleeps on the desktop's connection from the first window on:
    // asking for the connection before would take a window of its own.
    void WaitOn(SDL_Window* desktop) {
        if (wait_.load(std::memory_order_relaxed)) return;
        waitOwner_ = X11Wait::On(X11ConnectionOf(desktop));
        if (!waitOwner_) return;
        WatchX11Stacking(desktop);
        wait_.store(waitOwner_.get(), std::memory_order_release);
        // A wake sent while there was no wait reached only the queue: this
        // one keeps the first sleep from missing it.
        waitOwner_->Wake();
    }

    // The desktop window is told only when its shape changes.
    void ApplyShape(HWND topLevel, SDL_Window* desktop, const DesktopShape& shape) {
        if (shapes_.Changes(topLevel, shape)) SetX11Shape(desktop, shape);
    }

    void ApplyIcon(HWND topLevel, SDL_Window* desktop) {
        HICON icon = DesktopIconOf(topLevel);
        auto [shown, added] = icons_.try_emplace(topLevel, icon);
        if (!added && shown->second == icon) return;
        shown->second = icon;
        SetX11Icon(desktop, DesktopIconData(IconImages(icon)));
    }

    // The system's shapes by number; a cursor the program made from its
    // planes as that picture, made again only when other planes come.
    void UpdateCursor() {
        CursorPlanes planes;
        if (GetCursorPlanes(GetCursor(), planes)) {
            if (madePlanes_ == planes) return;
            SDL_Cursor* made = MakePictureCursor(planes);
            if (made) {
                SDL_SetCursor(made);
                // The cursor shown before goes once the new one is in place.
                madeCursor_.reset(made);
                madePlanes_ = std::move(planes);
                shownCursor_ = kMadeCursorShown;
                return;
            }
        }
        WORD id = SystemCursorId(GetCursor());
        if (id == shownCursor_) return;
        shownCursor_ = id;
        SDL_Cursor*& cursor = cursors_[id];
        if (!cursor) cursor = SDL_CreateSystemCursor(SdlCursorOf(id));
        if (cursor) SDL_SetCursor(cursor);
        madeCursor_.reset();
        madePlanes_.reset();
    }

    // The library's global pointer position is a cache that pointer motion
    // does not always refresh; an event's point within its window is exact,
    // and our windows stay where the window system put them.
    // The pointer's screen position as the desktop reported it with the
    // event at hand: a window moved since the event was made (our own move
    // loop moves the window under the pointer) would misplace a position
    // taken from the window.
    void NoteDesktopPointer(const SDL_SysWMmsg& message) {
        int x = 0, y = 0;
        if (!X11PointerScreenPosition(message, x, y)) return;
        rootPointer_ = POINT{x, y};
        rootPointerKnown_ = true;
    }

    // The library answers a button the desktop reports with an event of its
    // own straight after the desktop's, or lets it fall: when the press or
    // release came to a window it no longer knows (a cover or a menu
    // destroyed after the server had sent it), or when it still counts the
    // button down after such a lost release. A button left unanswered once
    // the next desktop event begins is reported here, at its own place, and
    // goes to what lies there now, as a window gone takes no input.
    struct DesktopButton {
        int button = 0;
        bool down = false;
        POINT at{};
    };
    void AwaitButtonAnswer(const SDL_SysWMmsg& message) {
        DesktopButton pressed;
        if (!X11PointerButton(message, pressed.button, pressed.down)) return;
        pressed.at = rootPointer_;
        unansweredButton_ = pressed;
    }
    void ReportUnansweredButton() {
        const std::optional<DesktopButton> unanswered = std::exchange(unansweredButton_, std::nullopt);
        if (!unanswered) return;
        rootPointerKnown_ = false;
        ReportMouseMove(unanswered->at);
        ReportMouseButton(unanswered->button, unanswered->down);
    }

    // With text input stopped the desktop's key press is read for what it
    // types; it goes after the key's own event, which the library sends
    // next, as text input would follow it.
    void ReadTypedText(const SDL_SysWMmsg& message) {
        ReportTypedText();
        if (!SDL_IsTextInputActive()) typedText_ = X11TypedText(message);
    }
    void ReportTypedText() {
        if (!typedText_.empty()) ReportText(std::exchange(typedText_, {}).c_str());
    }

    POINT ScreenPoint(Uint32 windowId, int x, int y) {
        if (rootPointerKnown_) {
            rootPointerKnown_ = false;
            return rootPointer_;
        }
        RECT rect{};
        auto found = handles_.find(windowId);
        if (found != handles_.end())
            GetWindowRect(found->second, &rect);
        else
            SDL_GetGlobalMouseState(&x, &y);
        return POINT{rect.left + x, rect.top + y};
    }

    void Handle(const SDL_Event& event) {
        // Key downs that come straight after a window got the keyboard, with no
        // X event of their own before them, are the keys the desktop found
        // held then (Alt still down after Alt+F4 or Alt+Tab): not pressed here.
        const bool keysFoundHeld = std::exchange(focusJustGained_, false);
        switch (event.type) {
            case SDL_SYSWMEVENT:
                // The desktop event before this one was answered by now, if ever.
                ReportUnansweredButton();
                if (!event.syswm.msg) break;
                ReadTypedText(*event.syswm.msg);
                NoteDesktopPointer(*event.syswm.msg);
                AwaitButtonAnswer(*event.syswm.msg);
                if (X11StackingMayHaveChanged(*event.syswm.msg)) stackingMayHaveChanged_ = true;
                if (unsigned long window = 0, below = 0; X11RestackReport(*event.syswm.msg, window, below))
                    restacks_.Reported(window, below);
                if (unsigned long destroyed = X11DestroyedWindow(*event.syswm.msg))
                    DesktopWindowDestroyedOutside(destroyed);
                else if (unsigned long target = 0; auto message = X11IncomingMessage(*event.syswm.msg, target))
                    DeliverForeignMessage(*message, target);
                break;
            case SDL_MOUSEMOTION:
                ReportMouseMove(ScreenPoint(event.motion.windowID, event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                             : event.button.button == SDL_BUTTON_RIGHT ? 1
                             : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                        : -1;
                unansweredButton_.reset();
                ReportMouseMove(ScreenPoint(event.button.windowID, event.button.x, event.button.y));
                if (button >= 0) ReportMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL: ReportMouseWheel(event.wheel.y * 120); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (UINT key = VirtualKeyOf(event.key.keysym)) ReportKey(key, event.type == SDL_KEYDOWN, keysFoundHeld);
                ReportTypedText();
                focusJustGained_ = keysFoundHeld && event.type == SDL_KEYDOWN;
                break;
            case SDL_TEXTINPUT: ReportText(event.text.text); break;
            // A termination signal or the session ending: leave the message
            // loop so the program closes the ordinary way.
            case SDL_QUIT: PostQuitMessage(0); break;
            case SDL_DISPLAYEVENT: ReadScreen(); break;
            case SDL_WINDOWEVENT: {
                auto found = handles_.find(event.window.windowID);
                if (found == handles_.end()) break;
                if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                    ReportCloseRequest(found->second);
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    if (!FollowDesktopFocus(found->second)) KeepKeyboard(found->second);
                    focusJustGained_ = true;
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                    ShowWhole(found->second);
                else if (event.window.event == SDL_WINDOWEVENT_MOVED ||
                         event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    FollowDesktop(found->second);
                else if (event.window.event == SDL_WINDOWEVENT_SHOWN)
                    KeepInPlace(found->second);
                else if (event.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                    AdoptDesktopMaximize(found->second, true);
                else if (event.window.event == SDL_WINDOWEVENT_RESTORED && IsIconic(found->second))
                    PostMessage(found->second, WM_SYSCOMMAND, SC_RESTORE, 0);
                else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                    AdoptDesktopMaximize(found->second, false);
                break;
            }
            default: break;
        }
    }

    std::map<HWND, SDL_Window*> windows_;
    std::map<Uint32, HWND> handles_;
    std::set<HWND> dirty_;
    std::set<HWND> whole_;            // of dirty_, those to show whole
    std::map<HWND, RECT> painted_;    // of dirty_, where each was painted since it last showed
    std::map<HWND, DWORD> awaitingPaint_;  // shown, not yet presented: since when
    ShapeRecord shapes_;
    std::map<HWND, HICON> icons_;  // as each desktop window was last given
    std::map<HWND, HWND> owners_;  // as each desktop window was made
    std::map<HWND, DWORD> shownAt_;  // when each desktop window was last shown
    DesktopEchoes echoes_;
    std::optional<std::string> alphaVisual_;  // see AlphaVisual
    std::set<HWND> perPixel_;  // desktop windows made on the alpha visual
    std::map<HWND, bool> direct_;  // whether each desktop window shows its surface's pixels as they are
    std::map<WORD, SDL_Cursor*> cursors_;
    WORD shownCursor_ = 0xFFFF;  // a system cursor's number, or kMadeCursorShown
    std::unique_ptr<SDL_Cursor, void (*)(SDL_Cursor*)> madeCursor_{nullptr, SDL_FreeCursor};
    std::optional<CursorPlanes> madePlanes_;  // those of the made cursor shown
    HWND keyboardWindow_ = nullptr;
    std::map<HWND, DWORD> keyboardAsked_;  // when we last asked the desktop to give each the keyboard
    bool stackingMayHaveChanged_ = false;
    std::vector<HWND> desktopStacking_;  // our shown windows as the X server stacked them when last read
    DesktopRestacks restacks_;  // of their holders, since then
    // The last event was a window getting the keyboard, or a key found held then.
    bool focusJustGained_ = false;
    std::set<HWND> closedOutside_;  // desktop windows another program destroyed, their close posted
    POINT rootPointer_{};
    bool rootPointerKnown_ = false;
    std::optional<DesktopButton> unansweredButton_;
    std::string typedText_;  // what the last key press typed, not yet reported
    std::unique_ptr<X11Wait> waitOwner_;
    std::unique_ptr<X11MessageLink> link_;
    bool linkOpened_ = false;
    // Read by other threads' wakes, without the display's lock.
    std::atomic<X11Wait*> wait_{nullptr};
};

}  // namespace

std::unique_ptr<DisplayBackend> MakeSdlDisplay() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return nullptr;
    // Closing the last desktop window is the window system's business (the
    // form may refuse to close), not a reason to quit.
    // The click that brings a window to the front also acts, as it does on
    // this system everywhere.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
#ifdef SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
#endif
    // Windows are painted in memory and copied whole to the desktop's own
    // framebuffer; finding out whether a GL framebuffer would be faster loads
    // a whole GL stack (memory and start-up time) only to copy the same
    // pixels. The environment's SDL_FRAMEBUFFER_ACCELERATION still decides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Window positions and shapes need X (XWayland under Wayland); the
    // environment's SDL_VIDEODRIVER still decides.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    KeepComposeTableCompiled();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    InstallX11ErrorHandlers();
    return std::make_unique<SdlDisplay>();
}

}  // namespace platform
