#pragma once
// The wrapper of a system dialog ("#32770": message boxes, the open, save,
// print and folder dialogs): it paints the dialog's whole frame from the
// skin's "DIALOG" section into one cache (border, title with icon, caption
// and title buttons), shapes the window after the border mask, paints the
// client background from the same cache, and answers the non-client mouse
// itself: hot and pressed title buttons, the system commands they send and
// its own system menu on the title icon.

#include "skin/forms/animations/TitleButtonGlow.h"
#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/scrollbars/ScrollWnd.h"
#include "skin/forms/states/FormFlags.h"

#include "skin/core/animation/DialogSkinState.h"
#include "skin/core/regions/BitmapRegions.h"

#include "ui/core/Types.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"
// The animations' state keeps a cover form.
#include "ui/forms/Form.h"

#include "platform/gdi/GdiTypes.h"
#include "platform/window/WindowClasses.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TComponent;
class TControl;
class TCustomPanel;
class TLabel;
class TSpeedButton;
struct TSkParentBgInfo;
class TSkCommonData;
class TWinControl;
class TxSystemMenu;
class TxDialogMoveTimer;
class TxSpeedButtonHandler;

// A child window's wrapper and the skin data that names the class-library
// control it paints; the wrapper goes first.
struct TxDialogChild {
    std::unique_ptr<TSkCommonData> SkinData;
    std::unique_ptr<TxMainWnd> Wrapper;
    TxDialogChild(std::unique_ptr<TSkCommonData> data, std::unique_ptr<TxMainWnd> wrapper);
    TxDialogChild(TxDialogChild&&) noexcept;
    TxDialogChild& operator=(TxDialogChild&&) noexcept;
    ~TxDialogChild();
};

// A label of the dialog as it was before the skin coloured it.
struct TxDialogLabel {
    TLabel* Label = nullptr;
    TColor FontColor = clNone;
    bool ParentFont = false;
    bool Transparent = false;
};

// A panel of the dialog and its colour and text before the skin took them.
struct TxDialogPanel {
    TControl* Panel = nullptr;
    TColor Color = clNone;
    // Only a panel whose caption the skin took.
    std::optional<std::string> Text;
};

// A speed button of the dialog, which has no window of its own: its
// handler paints it from the skin; the handler goes first.
struct TxDialogSpeedButton {
    TControl* Button = nullptr;
    std::unique_ptr<TSkCommonData> SkinData;
    std::unique_ptr<TxSpeedButtonHandler> Handler;
    TxDialogSpeedButton(TControl* button, std::unique_ptr<TSkCommonData> data,
                        std::unique_ptr<TxSpeedButtonHandler> handler);
    TxDialogSpeedButton(TxDialogSpeedButton&&) noexcept;
    TxDialogSpeedButton& operator=(TxDialogSpeedButton&&) noexcept;
    ~TxDialogSpeedButton();
};

// The dialog's border kinds.
enum class TxDialogBorder : std::uint8_t { dbsDialog, dbsSingle, dbsNone, dbsSizeable, dbsToolWindow, dbsSizeToolWin };

// One title button of a skinned dialog: a form's title button (its State
// is also the frame drawn, its Rect lies in the cache, which is the
// window's own coordinates) that may follow the skin's top alignment.
struct TxDialogButton : TitleButtonData {
    bool Aligned = false;
};

class TxDialogWnd : public TxScrollWnd, public TSkDialogSkinState, public TxGlowHost {
public:
    TxDialogWnd(platform::HWND handle, TSkinManager* manager);
    ~TxDialogWnd() override;

    void WndProc(TMessage& message) override;

    // Styles, border kind, icon, title buttons and caption font; takes
    // WS_SYSMENU off the window so the system draws no buttons of its own.
    void InitDialog();
    // Once, as the dialog shows (or when it is taken shown): InitDialog and
    // the move to PlaceAt.
    void Start();
    void PaintFormCache();
    void UpdateRegion(bool redraw);
    void RepaintAll();
    // A drag by the title with the manager's BlendOnMoving: the dialog
    // (or its border window, which then shows all of it) fades while it
    // moves; the drag's loop runs inside.
    void StartBlendMoving();
    void StopBlendMoving();
    std::unique_ptr<TxDialogMoveTimer> BlendTimer;

    // Wraps every child window below `parent` (depth first) that has no
    // wrapper yet, and gives the labels the skin's text colour on a
    // transparent back; wrappers of children gone are dropped.
    void WrapChildren(platform::HWND parent);
    // The children's wrappers go, the labels get their own look back.
    void UnwrapChildren();
    // A control, label or the dialog's form is being freed: nothing here
    // reaches it again (its wrapper is left out of every chain).
    void ForgetComponent(TComponent* component);

    // With useExt and extended borders, the skin's title height and frame
    // width; else the window's own.
    int CaptionHeight(bool useExt = true) const;
    int FrameWidth(bool useExt = true) const;
    // The window's own frame, 0 while the border window draws it.
    int SysFrameWidth() const;
    int NonClientTop() const { return CaptionHeight() + SysFrameWidth(); }
    // Where the client area starts in the cache.
    int ClientOffsetX() const;
    int ClientOffsetY() const;
    // The shadow round the image with extended borders; none without.
    TRect ShadowSize() const;
    // Where the window's top-left corner lies in the cache.
    TPoint WindowOffsetInImage() const;
    // The animations place the cache as the border window shows it.
    TPoint WindowOffsetInCache() const override { return WindowOffsetInImage(); }
    // The screen point of the cache's top-left corner.
    TPoint CacheOrigin() const;

    // The skin's border and shadow window round the dialog, on or off.
    void SetExtendedBorders(bool on);
    std::unique_ptr<TxBorderForm> ShadowBorder;
    // Border windows that went while answering a press, freed once it is over.
    std::vector<std::unique_ptr<TxBorderForm>> RetiredBorders;

    // Title buttons and the non-client mouse.
    void InitTitleButtons();
    // The restore picture: GLOBALINFO's, else the dialog section's; -1 without either.
    int RestoreButtonMask() const;
    int ButtonsWidth() const;
    platform::LRESULT HitTest(platform::POINT screenPoint, platform::LRESULT current);
    void SetHotButton(int code, bool repaint = true);
    void PressButton(int code);
    void ShowSystemMenu(int x, int y);
    // The glows of the title buttons go (hidden, closed or unwrapped dialog).
    void FreeButtonAnimations();

    // The animations show their pictures on the border window when there is one.
    TForm* BorderCover() override;
    void BorderCoverShown() override;
    std::unique_ptr<TForm> TakeBorderCover() override;
    // The border window shows the whole picture of a show until the dialog paints.
    bool BorderCoverPending = false;
    // Cancel or Yes kept the dialog's look with its controls in Cache: the
    // hide animation shows that, not a new picture.
    bool ClosingPictureKept = false;

    // TxGlowHost: the buttons glow over the dialog's border window, or its own window without one.
    platform::HWND GlowHostWindow() const override { return WindowHandle; }
    platform::HWND GlowHostTitleWindow() const override {
        const platform::HWND layered = ShadowBorder ? ShadowBorder->LayeredWindow() : nullptr;
        return layered ? layered : WindowHandle;
    }
    TPoint GlowHostOrigin() const override { return CacheOrigin(); }
    TSkinManager* GlowHostSkinManager() const override { return SkinManager; }
    void GlowHostPaintButton(TitleButtonData& button) override;

    // Style tests, all on the styles read at InitDialog.
    bool HasSysMenu() const;
    bool HasMaxButton() const;
    bool HasMinButton() const;
    bool HasHelpButton() const;
    bool CloseEnabled() const;
    bool MaxEnabled() const;
    bool MinEnabled() const;
    bool RestoreEnabled() const;
    bool Maximized() const;
    bool Minimized() const;

    // Bits of StateFlags, those of a form's flags that a border window reads:
    // the border window is refreshed by a resize with no scroll bar shown; the
    // dialog is dragged with blending; a minimize, hide or skin-change
    // animation shows its picture.
    static constexpr std::uint32_t kDialogLiveSizing = form_flags::kLiveSizing, kDialogMovingBlend = form_flags::kMovingBlend,
                                   kDialogMinimizeAnimation = form_flags::kMinimizeAnimation,
                                   kDialogHideSnapshot = form_flags::kHideSnapshot,
                                   kDialogSkinChangeAnimation = form_flags::kSkinChangeAnimation;
    // With these the border window shows the dialog's live look, client and all.
    static constexpr std::uint32_t kDialogLiveLook =
        kDialogMovingBlend | kDialogMinimizeAnimation | kDialogSkinChangeAnimation;
    // With these (or a live look) it shows the whole image, the client's place too.
    static constexpr std::uint32_t kDialogWholeImage = kDialogLiveLook | kDialogHideSnapshot;
    std::uint32_t StateFlags = 0;
    // The client area at the last WM_SIZE.
    TRect PrevClientRect;
    TAOR CutOuts;
    // Where the dialog opens (screen); (-1, -1): where its owner puts it.
    TPoint PlaceAt{-1, -1};
    bool Initialized = false;
    int HotButton = 0;
    bool DialogActive = true;
    int CaptionSectionIndex = -1;
    TxDialogButton MinButton, MaxButton, CloseButton, HelpButton;
    platform::HICON DialogIcon = nullptr;
    platform::DWORD DialogStyle = 0, DialogExStyle = 0;
    bool RegionDirty = true;
    TRect DialogRect;
    int DialogWidth = 0, DialogHeight = 0;
    TxDialogBorder BorderKind = TxDialogBorder::dbsSingle;
    std::unique_ptr<TBitmap> TitleBackground;
    std::unique_ptr<TxSystemMenu> DialogSysMenu;
    int TitleSectionIndex = -1;
    std::string TitleSectionName;
    // Set by the first background erase, which wraps the children.
    bool ChildrenWrapped = false;
    std::vector<TxDialogChild> ChildWrappers;
    std::vector<TxDialogLabel> SkinnedLabels;
    std::vector<TxDialogPanel> SkinnedPanels;
    std::vector<TxDialogSpeedButton> SkinnedSpeedButtons;
    // Hears of the freeing of the controls, labels and speed buttons above.
    std::unique_ptr<TComponent> ChildWatch;

    // The window's class name in lower case.
    static std::string LowerClassName(platform::HWND window);

    // True from a press on a title button until the hot button next changes.
    static bool ButtonPressed;
    // Set while a dialog's region is being set.
    static bool SettingRegion;

private:
    // Set while the wrapper lets go of a live dialog.
    bool Releasing = false;
    void WrapWindow(platform::HWND child);
    // Class names whose windows are wrapped by their class even with a class-library control behind them.
    static constexpr const char* ChildDialogClass = "#32770";
    static constexpr const char* SilentPanelClass = "tsilentpaintpanel";
    static bool WrappedByClassName(const std::string& className);
    // A window by its lower-case class name and style: the bare windows of
    // the system's control classes, a child dialog and the silent panel.
    std::unique_ptr<TxMainWnd> WrapperByClass(platform::HWND child, const std::string& className, TSkCommonData& data);
    std::unique_ptr<TxMainWnd> SilentPanelWrapper(platform::HWND child, TSkCommonData& data);
    // The labels and speed buttons, which have no windows to wrap.
    void SkinGraphicChildren(TWinControl& parent);
    void SkinSpeedButton(TSpeedButton& button);
    void Watch(TComponent* component);
    void ReadDialogGeometry();
    void LoadTitleIcon();
    void PaintTitle(TBitmap& cache, int titleBottom);
    void DrawTitleIcon(TBitmap& cache);
    // With extended borders in the skin's whole-window border mode the shadow
    // picture draws the frame and title; the title's contents move down by
    // the skin's centre offset.
    bool FrameFromShadow() const;
    int CenterOffset() const;
    // The manager's shadow for the look round the body of the cache.
    void PaintShadow(TBitmap& cache);
    void PaintTitleButtons(TBitmap& cache);
    void PaintTitleButton(TBitmap& cache, TxDialogButton& button, int maskIndex, bool enabled);
    void RepaintButton(int code);
    // Painted again in its state, in the cache and on the window showing the title.
    void PaintButtonInPlace(TxDialogButton& button);
    void SaveTitleBackground();
    void PaintNonClient();
    void PaintBorders(platform::HDC dc);
    void PaintClient(platform::HDC dc);
    void EraseBackground(TMessage& message);
    // The border window follows the dialog (nothing without one or while
    // the dialog is hidden).
    void RefreshBorderWindow();
    void HandleSize(TMessage& message);
    // The section's right-hand corner pictures at the old client corner, when the client shrank.
    void InvalidateRightCorners(const TRect& client);
    // The image, region and border window for a new size; `previous` is the client before it.
    void FollowSize(const TRect& client, const TRect& previous);
    void UpdateRegionParts();
    TxDialogButton* ButtonOfCode(int code);
    int ButtonWidth(const TxDialogButton& button) const;
    int ButtonHeight(const TxDialogButton& button) const;
    int GlobalMask(const char* name) const;

    // The non-client mouse; true when the message was answered here.
    bool NCLButtonDown(TMessage& message);
    bool ButtonUp(TMessage& message);
    bool NCLButtonDblClk(TMessage& message);
    bool NCRButtonDown(TMessage& message);
    bool NCRButtonUp(TMessage& message);
    void SendCommand(platform::WPARAM command);
    void SendToDirectChildren(const TMessage& message);
    // The skin manager's dialog animations, when on: showing through a
    // cover, and the picture fading after the dialog is hidden.
    void AnimateShow();
    void AnimateHide();
    // Cancel or Yes with the hide animation on: the dialog's look with its
    // controls goes on its border window, held there, or on a cover of its
    // own laid over it. True when the border window holds it: the command
    // then goes to the old procedure only.
    bool KeepClosingPicture();
    // The dialog's look as the animations take it.
    void TakeAnimationPicture();
    // The border window gets its region back once the dialog it showed whole has painted.
    void FinishBorderCover();
    // True when the skin command was answered here.
    bool HandleSkinCommand(TMessage& message);
    void AnswerParentBackground(TSkParentBgInfo& info);
    // To the scrolling wrapper (which passes on to the old procedure).
    void PassOn(TMessage& message);
};

// The dialog's wrapper, or null.
TxDialogWnd* DialogWrapperOf(platform::HWND window);
