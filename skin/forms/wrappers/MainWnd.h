#pragma once
// The base of every window wrapper: an object put in front of one window's
// procedure (a control's WindowProc, or the procedure of a bare window),
// which answers the skin commands, paints the window from the skin through
// its cache and hands everything else to the procedure it replaced. A
// window carries at most one wrapper, found through its "ACSBSC" property.

#include "ui/core/Types.h"
#include "ui/forms/Control.h"
#include "ui/forms/Messages.h"

#include "platform/window/WindowMessages.h"

#include <functional>
#include <memory>
#include <string>

class TBitmap;
class TCanvas;
struct TSkParentCache;
class TSkCommonData;
class TSkinManager;

inline constexpr const char* kWrapperProperty = "ACSBSC";

// Set while the children of a system dialog are being wrapped.
extern bool DialogWrapping;
// Set while a control adapter frees all its wrappers at once: those leave
// the controls' look to the going form, unless the skin itself goes.
extern bool AdapterClearing;
// Library option (off): every wrapped window keeps its own font, as a
// skin data with CustomFont does.
extern bool WrappedWindowsKeepFonts;

class TxMainWnd {
public:
    // The wrapper is made, then attached by Open (virtual calls are not
    // possible in a constructor); MakeWrapper does both.
    TxMainWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager, TSkCommonData* skinData);
    virtual ~TxMainWnd();
    TxMainWnd(const TxMainWnd&) = delete;
    TxMainWnd& operator=(const TxMainWnd&) = delete;

    // Saves the control's look, reads the caption, attaches and, where the
    // wrapper paints it whole, makes the owner control opaque.
    void Open(bool repaint);

    virtual void SaveControlParams() {}
    virtual void RestoreControlParams() {}
    virtual void ApplySkinParams() { ParamsApplied = true; }
    virtual void WndProc(TMessage& message);
    // WndProc as the window system and the control call it: a wrapper
    // released during the message is freed when the outermost one returns.
    void Deliver(TMessage& message);
    // Frees the wrapper now, or, while one of its own messages still runs,
    // once that message returns.
    static void Release(std::unique_ptr<TxMainWnd> wrapper);

    // The replaced procedure's answer; it may change lParam.
    platform::LRESULT CallPrevWndProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM& lParam);
    platform::LRESULT CallPrev(TMessage& message) {
        return message.Result = CallPrevWndProc(message.Msg, message.WParam, message.LParam);
    }
    void AttachWndProc();
    // Gives the window its procedure back; false when another procedure
    // was put above this wrapper's on a bare window.
    bool RestoreWndProc();
    void DetachWndProc(bool frameChange);

    TControl* OwnerControl() const;
    // The skin data is there and the manager has an active skin.
    bool SkinActive() const;

    bool InDialog = false;
    std::string Caption;
    TRect ScreenRect;
    TPoint WindowSize;
    TPoint PosInParent;
    TRect ParentScreenRect;
    platform::HWND ParentHandle = nullptr;
    TControlStyle SavedControlStyle;
    bool StyleSaved = false;
    std::function<void(TMessage&)> OldWindowProc;
    platform::WNDPROC SavedWndProc = nullptr;
    platform::HWND WindowHandle = nullptr;
    TSkinManager* SkinManager = nullptr;
    TSkCommonData* SkinData = nullptr;
    bool Scrolling = false;
    bool ParamsApplied = false;
    TColor SavedColor = clNone;
    TColor SavedFontColor = clNone;
    bool Unhooked = false;
    bool OwnsSkinData = false;
    platform::WNDPROC WndProcThunk = nullptr;

protected:
    // What freeing a wrapper that is still attached does: the control's
    // style, the window's procedure and property, and the control's look
    // given back. Every class with a RestoreControlParams of its own calls it
    // from its destructor, while that override is still the one that runs.
    void LetGoOfWindow();
    // The scrolling wrappers attach with their bars first and detach with them.
    virtual void Attach(bool /*repaint*/) { AttachWndProc(); }
    virtual void Detach(bool frameChange) { DetachWndProc(frameChange); }
    // Whether Open makes the owner control opaque.
    virtual bool MakesOwnerOpaque() const { return true; }
    // Skin commands the base answers; false passes the message on.
    bool HandleBaseSkinCommand(TMessage& message);
    void HandleDestroy(TMessage& message);
    void ReadGeometry();

private:
    // One per message running in Deliver, innermost first; the destructor
    // marks them all, so a wrapper its owner frees outright during one of
    // its own messages is not touched again as the messages return.
    struct Delivery {
        bool destroyed = false;
        Delivery* outer = nullptr;
    };
    std::unique_ptr<TSkCommonData> ownedSkinData_;
    int messageDepth_ = 0;
    bool releasePending_ = false;
    Delivery* delivery_ = nullptr;
};

// Lets go of a wrapper of any kind as TxMainWnd::Release does; empties the pointer.
template <class Wrapper>
void ReleaseWrapper(std::unique_ptr<Wrapper>& wrapper) {
    TxMainWnd::Release(std::unique_ptr<TxMainWnd>(wrapper.release()));
}

template <class Wrapper, class... Args>
std::unique_ptr<Wrapper> MakeWrapper(bool repaint, Args&&... args) {
    auto wrapper = std::make_unique<Wrapper>(std::forward<Args>(args)...);
    wrapper->Open(repaint);
    return wrapper;
}

TxMainWnd* GetWndWrapper(platform::HWND handle);
void RefreshFrame(platform::HWND handle, bool frameChange);
// The window's rectangles: its own and its parent's on the screen, its
// top-left in the parent's client area and its size (never negative).
void ReadWindowGeometry(platform::HWND handle, platform::HWND& parentHandle, TRect& screenRect, TPoint& posInParent,
                        TPoint& windowSize, TRect& parentScreenRect);
std::string GetWndText(platform::HWND handle);
// The system fonts SetCanvasSystemFont can give a canvas.
constexpr int kCaptionFont = 1, kSmallCaptionFont = 2, kMenuFont = 3, kStatusFont = 4, kMessageFont = 5;
void SetCanvasSystemFont(TCanvas& canvas, int kind);
// A skin command on to the owner control's children, else to the window's.
void NotifyOwnerOrBroadcast(TControl* ownerControl, platform::HWND handle, TMessage& message);
// Rebuilds the skin data's cache (parent background and section) when its
// background is dirty; `framed` draws a one-colour frame where the skin has one.
void PaintWindowCache(TSkCommonData& skinData, platform::HWND handle, bool framed);
// The disabled look of a cache: 40 % of it over the parent background at
// `position`, or over the parent's colour when there is no parent picture.
void FadeDisabledCache(TBitmap& cache, const TSkParentCache& parent, TPoint position);
