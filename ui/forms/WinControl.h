#pragma once
// Controls with a window of their own: the window made from CreateParams,
// child controls (windowed and graphic) with alignment and anchors, tab
// order and focus, painting of the graphic children and their mouse and
// context menus, keyboard handling with dialog keys, messages of child
// windows reflected to their controls as CN_* messages, and docking (a dock
// site takes the controls dragged onto it).

#include "ui/forms/Control.h"

#include "platform/window/WindowMessages.h"

#include <string>
#include <vector>

class TEnumInfo;

// The cut of a bevel's line: none, sunk, raised, or its room left empty.
enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
// How a window draws a bevel of its own inside its frame.
enum class TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
enum class TBevelEdge { beLeft, beTop, beRight, beBottom };
using TBevelEdges = TSet<TBevelEdge>;
const TEnumInfo& BevelCutInfo();
const TEnumInfo& BevelKindInfo();
const TEnumInfo& BevelEdgeInfo();

// How a control uses the desktop's input method while it has the focus:
// none, closed, open, left as it is, or open in one of its conversions.
enum class TImeMode {
    imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese, imSHanguel,
    imHanguel
};
const TEnumInfo& ImeModeInfo();

struct TCreateParams {
    std::string Caption;
    platform::DWORD Style = 0;
    platform::DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    platform::HWND WndParent = nullptr;
    std::string WinClassName;
    platform::UINT ClassStyle = 0;
};

class TWinControl : public TControl {
    DECLARE_CLASS_INFO
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // Makes the window (and the parents' windows) when there is none yet.
    platform::HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    void HandleNeeded() { Handle(); }
    // Destroys the window and makes a new one from CreateParams (when it had one).
    void RecreateWnd();

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // The visible, enabled child (graphic children first, the topmost one)
    // at a point of the client area; nothing when none is there.
    TControl* ControlAtPos(TPoint p, bool allowDisabled = false, bool allowWinControls = false) const;
    bool ContainsControl(const TControl* control) const;
    // Children and their children, in a form's tab order.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    // A single border drawn sunken (two pixels, the client edge) or flat (one
    // pixel); setting it by hand ends ParentCtl3D.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool value);
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool value);
    // The input method while the control has the focus: told to the
    // platform as the control gets the focus and when set while it has it.
    // ImeName is kept only (docs/departures.md).
    TImeMode ImeMode() const { return imeMode_; }
    void SetImeMode(TImeMode value);
    const std::string& ImeName() const { return imeName_; }
    void SetImeName(const std::string& value) { imeName_ = value; }
    // Gives `window`, this control's own or one of its parts, the control's
    // use of the input method.
    void SetImeOf(platform::HWND window) const;
    // The next control in tab order after `current` (wrapping), or nothing.
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();

    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    void SetBounds(int left, int top, int width, int height) override;
    // Places the aligned children and moves the anchored ones.
    virtual void AlignControls();
    void InvalidateRect(const TRect& r, bool erase);
    void Invalidate() override;
    void Update() override;
    bool IsShowing() const override { return showing_; }
    // Paints the graphic children into a context of this window.
    void PaintControls(platform::HDC dc, TControl* first);
    // The control of a window, when the window belongs to a control.
    static TWinControl* FindControl(platform::HWND window);
    // Forgets a control that goes away (as the control under the mouse or
    // holding the mouse capture).
    static void ForgetControl(TControl* control);

    // A window's own bevel, inside its frame on the edges asked (nothing
    // with bkNone), and a band BorderWidth pixels wide inside both: the
    // client area is what they leave (a control that keeps its border width
    // inside its client says so through FrameBorderWidth).
    TBevelKind BevelKind() const { return bevelKind_; }
    void SetBevelKind(TBevelKind value);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);
    TBevelEdges BevelEdges() const { return bevelEdges_; }
    void SetBevelEdges(TBevelEdges value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);

    // A dock site takes controls dragged with DragKind dkDock: dropped on it
    // they become its children where the drop puts them.
    bool DockSite() const { return dockSite_; }
    void SetDockSite(bool value);
    // The dock site that takes `client` at a screen point: of the showing
    // sites (neither the client nor inside it) whose influence rectangle
    // holds the point and that can dock it, the one of the smallest rectangle.
    static TWinControl* FindDockSite(TControl* client, TPoint screen);
    // Asks OnGetSiteInfo; false when the site does not take `client`.
    virtual bool GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos);
    // Takes what is dragged over it unless OnDockOver refuses (client point).
    virtual void DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept);
    // Makes the client its child at the dock rectangle, then OnDockDrop.
    virtual void DockDrop(TDragDockObject* source, int x, int y);
    // Asks OnUnDock whether `client` may leave for `newTarget`.
    virtual bool DoUnDock(TWinControl* newTarget, TControl* client);
    TDockOverEvent OnDockOver;
    TDockDropEvent OnDockDrop;
    TUnDockEvent OnUnDock;
    TGetSiteInfoEvent OnGetSiteInfo;

    TBrush* Brush() { return &brush_; }
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TMouseWheelEvent OnMouseWheel;

    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

protected:
    friend class TControl;
    friend class TCustomForm;
    friend class TDragSession;
    // How much of BorderWidth the frame takes, and what a new BorderWidth
    // changes: by default all of it, so the frame is measured again.
    virtual int FrameBorderWidth() const { return borderWidth_; }
    virtual void BorderWidthChanged() { FrameChanged(); }
    // What the form takes of a key press before or whatever the control
    // does with it: a menu shortcut; a dialog key (Tab, Enter, Escape, the
    // arrows) this control does not want. True when taken.
    bool FormTakesShortCut(platform::WORD key, TShiftState shift);
    bool FormTakesDialogKey(platform::WORD key);
    // The children first, then the control itself.
    void ChangeScale(int m, int d) override;
    // The input method's use for the control's window as it gets the
    // focus; a part of another control takes that control's.
    virtual void SetIme();
    // The window within the control whose use SetImeMode changes at once:
    // the focused one, none while the focus is elsewhere.
    virtual platform::HWND ImeFocusWindow() const { return Focused() ? handle_ : nullptr; }
    virtual void CreateParams(TCreateParams& params);
    // The window style of a single border as Ctl3D draws it.
    void AddSingleBorder(TCreateParams& params) const;
    virtual void CreateWnd();
    // Makes the window CreateWnd asked for; a document form asks its MDI client.
    virtual platform::HWND CreateWindowHandle(const TCreateParams& params, platform::HMENU id);
    virtual void DestroyWnd();
    // Everything after the window exists: children's windows, text, state.
    virtual void CreateHandle();
    void DestroyHandle();
    // Paints the client area (a custom control paints its canvas).
    virtual void PaintWindow(platform::HDC dc);
    bool IsWindowed() const override { return true; }
    std::string GetText() const override;
    void SetTextBuffer(const std::string& text) override;
    void SetChildZOrder(TControl* control, bool top);
    // Key handling; true when the key is used up.
    virtual bool DoKeyDown(platform::WORD& key, TShiftState shift);
    virtual bool DoKeyUp(platform::WORD& key, TShiftState shift);
    virtual bool DoKeyPress(char32_t& key);
    virtual bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos);
    // Runs in the message loop before a message is dispatched; the form
    // hands keys to its own handlers first when KeyPreview is set.
    void UpdateShowing();
    void NotifyControls(platform::UINT msg);

    int aligning_ = 0;

private:
    static platform::LRESULT WindowProcedureOf(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                               platform::LPARAM lParam);
    void PaintHandler(TMessage& m);
    // The frame's own bevel and border band: taken from the client area, and painted.
    void BevelCalcSize(TMessage& m);
    void BevelPaint();
    int BevelSize() const;
    // The window's frame is measured and painted again.
    void FrameChanged();
    void TakeParentCtl3D();
    void HandleMouse(TMessage& m);
    void HandleKey(TMessage& m);
    void FocusMessage(TMessage& m);
    bool IsDialogKey(platform::WORD key) const;
    void SetMouseControl(TControl* control);
    void ApplyAnchors(TControl* control, int width, int height);
    // A message about a child window goes back to that child's control as
    // its CN_ message; false when no other control of ours has the window.
    bool ReflectToChild(TMessage& m, platform::HWND window);

    platform::HWND handle_ = nullptr;
    TBevelKind bevelKind_ = TBevelKind::bkNone;
    TBevelCut bevelInner_ = TBevelCut::bvRaised, bevelOuter_ = TBevelCut::bvLowered;
    TBevelEdges bevelEdges_{TBevelEdge::beLeft, TBevelEdge::beTop, TBevelEdge::beRight, TBevelEdge::beBottom};
    int bevelWidth_ = 1, borderWidth_ = 0;
    std::vector<TControl*> controls_;  // in z-order, the bottom first
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;
    bool ctl3D_ = true, parentCtl3D_ = true;
    TImeMode imeMode_ = TImeMode::imDontCare;
    std::string imeName_;
    bool dockSite_ = false;
    bool showing_ = false;
    bool tracking_ = false;
    TControl* captureControl_ = nullptr;
    TBrush brush_;
    int lastClientWidth_ = -1, lastClientHeight_ = -1;
    platform::WNDPROC defWndProc_ = nullptr;
};
