#pragma once
// The form skin provider: put in front of a form's window procedure, it
// paints the form's frame, title bar, title buttons and menu line from one
// cached image (the skin data's CacheBitmap; at rest only its frame's bands
// when all inside the frame is one colour, SkinProviderImageCut.cpp), cuts
// the window region to the skin's corners and paints the client background.

#include "skin/forms/metrics/OwnRegion.h"
#include "skin/forms/menus/SkSystemMenu.h"
#include "skin/forms/provider/FormFrameCache.h"
#include "skin/forms/services/BorderWindow.h"
#include "skin/forms/services/ControlAdapter.h"
#include "skin/forms/titlebar/TitleBar.h"

#include "skin/core/broadcast/FormSkinState.h"
#include "skin/core/timer/ThreadedTimer.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/regions/BitmapRegions.h"
#include "skin/core/text/SectionTextColors.h"

#include "ui/core/Component.h"
#include "ui/forms/Form.h"
#include "ui/forms/Messages.h"
#include "ui/graphics/Colors.h"
#include "ui/menus/Menus.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBitmap;
class TCanvas;
class TFont;
class TLabel;
class TSkCommonData;
class TSkMDIForm;
class TSkTitleButton;
class TSkTitleButtons;
class TSkTitleIcon;
class TxAddedTitle;
class TxMoveTimer;
class TxSBAnimation;
class TxScrollWnd;
class TTimer;

// With UseSysTitleHeight the skinned title is this much taller than the
// system's caption.
constexpr int kSysTitleExtra = 4;

// A title button's states.
constexpr int kStateNormal = 0, kStateHot = 1, kStatePressed = 2;

// One system or user title button.
struct TitleButtonData {
    int State = 0;  // 0 normal, 1 hot, 2 pressed, -1 none
    int ButtonMaskIndex = -1;
    TRect Rect;     // form-image coordinates
    bool IsBig = false;
    int GlowIndex = -1;
    int HitCode = 0;
    TxSBAnimation* Animation = nullptr;  // the running glow, owned by the provider
};

// The hit-test record handed to OnExtHitTest: the screen point asked and
// the answer, 0 to let the border window answer itself.
struct TWMNCHitTest {
    platform::UINT Msg = platform::WM_NCHITTEST;
    std::int16_t XPos = 0;
    std::int16_t YPos = 0;
    platform::LRESULT Result = 0;
};
using TxNCHitTest = std::function<void(TWMNCHitTest& message)>;
using TxAfterAnimation = std::function<void(TxAnimEvent animType)>;

enum class TGripMode { gmNone, gmRightBottom };
enum class TResizeMode { rmStandard, rmBorder };
enum class TCaptionAlignment { taLeftJustify, taRightJustify, taCenter };

// Hit codes of the title buttons.
constexpr int kHitMinimize = 8, kHitMaximize = 9, kHitClose = 20, kHitHelp = 21;
// Hit codes of a maximized document's buttons on its MDI form's menu line.
constexpr int kHitMDIClose = 101, kHitMDIRestore = 102, kHitMDIMinimize = 103;
constexpr bool IsMDIButtonHit(int code) { return code >= kHitMDIClose && code <= kHitMDIMinimize; }
// Where a system menu drops: this far below a document's caption, and this
// much higher for a minimized form, whose title is low on the screen.
constexpr int kDocumentMenuGap = 4, kMinimizedMenuLift = 16;
// Title-bar item k answers 2000 + k; items beyond the 256th cannot be hit.
constexpr int kHitTitleItem = 2000, kTitleItemHitCount = 256;
// The timer by which the window's own menu drops after a press on the title
// icon, when no second press made it a double click.
constexpr platform::UINT_PTR kIconMenuTimer = 0x5E1C;
constexpr platform::UINT kIconMenuPause = 200;

// The text look of one title-bar item painting: the section whose text
// colours and contours the caption takes (the colour alone for an item
// without one), its state, and the glow.
struct TxItemTextLook {
    TColor Color = 0;
    int GlowSize = 0;
    std::uint32_t GlowColor = 0;
    int SectionIndex = -1;
    bool Hot = false;
    bool Contours = true;
};

class TSkinProvider : public TComponent, public TSkFormSkinState {
    DECLARE_CLASS_INFO
public:
    // Raises EAbort "TSkinProvider component may be used with forms only!"
    // when the owner is no form.
    explicit TSkinProvider(TComponent* owner) : TSkinProvider(owner, false) {}
    // The hook's provider: made for a form at run time.
    static TSkinProvider* CreateRuntime(TCustomForm* form);
    // The constructor's last step: a provider made for a form whose window
    // exists under an active skin prepares it at once; the hook's waits
    // for the form's first non-client message.
    void AfterConstruction();
    ~TSkinProvider() override;
    TSkinProvider(const TSkinProvider&) = delete;
    TSkinProvider& operator=(const TSkinProvider&) = delete;

    TCustomForm* Form() const { return TSkFormSkinState::Form(); }
    TSkCommonData& SkinData() const { return *skinData_; }
    TxBorderForm* BorderWindow() const { return borderWindow_.get(); }
    TSkSystemMenu* SystemMenuObject() const { return systemMenu_.get(); }
    TSkControlAdapter* ControlAdapter() const { return adapter_.get(); }
    // Asked by the control adapter for each control it would skin.
    TAddItemEvent OnSkinItem;
    // Asked first by the border window's hit test; a non-zero answer stands.
    TxNCHitTest OnExtHitTest;
    // Told when a show or hide animation of the form has ended.
    TxAfterAnimation OnAfterAnimation;

    // Set-up and tear-down.
    void PrepareForm();
    // Not yet set up, or an MDI form whose window (and so its client) was made again since.
    bool AwaitsPreparing() const { return !systemMenu_ || mdiClientMadeAgain_; }
    // The system menu at a screen point: skinned when the skin draws popups.
    void DropSystemMenu(int x, int y);
    // Where the menu drops from the title icon: under it, at the frame's inner edge.
    TPoint SystemMenuPoint() const;
    void CompleteSetup();
    void UpdateButtonMasks();
    void SetSysMenuStyle(bool paint);
    void UpdateExtBorders(bool show);
    bool ExtBordersAllowed() const;
    void MakeAdapter();
    // A copy of the message to the adapter's controls.
    void PassToAdapter(const TMessage& message);
    // The adapter hears that the skin was removed (`removal`) and goes.
    void RemoveAdapter(const TMessage& removal);
    void InvalidateNonClient();
    std::uint32_t FormColor() const;
    // The form section's state the form is painted in: active or normal.
    int FormStateIndex() const;
    // Skin command 34: the background a child control sees behind it.
    void AnswerChildBackground(TSkParentBgInfo& info);
    // The system's caption font in the system's default character set, or
    // in the form font's when the library keeps captions in it.
    void SelectCaptionFont(TFont& font) const;
    std::string TitleSectionName() const;
    int TitleSkinIndex();

    // Properties whose setters repaint.
    TCaptionAlignment CaptionAlignment() const { return captionAlignment_; }
    void SetCaptionAlignment(TCaptionAlignment value);
    bool ShowAppIcon() const { return showAppIcon_; }
    void SetShowAppIcon(bool value);
    bool UseGlobalColor() const { return useGlobalColor_; }
    void SetUseGlobalColor(bool value);
    const std::string& TitleSkin() const { return titleSkin_; }
    void SetTitleSkin(const std::string& value);
    const std::string& MenuLineSkin() const { return menuLineSkin_; }
    void SetMenuLineSkin(const std::string& value) { menuLineSkin_ = value; }
    void SetDrawNonClientArea(bool value);
    bool AllowExtBorders() const { return allowExtBorders_; }
    void SetAllowExtBorders(bool value);
    // The user title buttons; a new collection is copied in.
    TSkTitleButtons& TitleButtons() const { return *titleButtons_; }
    void SetTitleButtons(const TSkTitleButtons& buttons);
    TSkTitleIcon& TitleIcon() const { return *titleIcon_; }
    TxAddedTitle& AddedTitle() const { return *addedTitle_; }
    TxSysSubMenu& SysSubMenu() const { return *sysSubMenu_; }
    // The form's title-bar component, none when it has none.
    TSkTitleBar* TitleBar() const { return titleBar_; }
    void SetTitleBar(TSkTitleBar* value);
    // Gives each title-bar item its skin data and section and this provider's painter.
    void InitTitleBarItems();
    void ResolveItemSection(int index);
    // Paints one item into the form image, or into its fade's picture.
    void PaintTitleItem(TxTitleBarItem& item, const TRect& rect, TBitmap& bitmap, bool forAnimation);
    // The visible title-bar item of a hit code, none for another code.
    TxTitleBarItem* ItemOfHit(int code) const;

    // Metrics and title layout. The frame widths count the form's border
    // band (BorderWidth) in; the Outer ones are the frame round it alone.
    int FrameWidth(bool useExt) const;
    int SysBorderWidth(bool useExt) const;
    int OuterFrameWidth(bool useExt) const;
    int OuterSysFrameWidth(bool useExt) const;
    int CaptionHeight(bool useExt) const;
    int MaxTitleHeight() const;
    int MaxTitleExtra() const;
    TRect ShadowSize() const;
    int MenuLineHeight() const;
    int MenuLineCount();
    int ClientOffsetX() const;
    int ClientOffsetY();
    int NonClientTop() const;
    // The image point the clean menu line's copy (MenuLineBitmap) starts at.
    TPoint MenuLineOrigin();
    int FormImageWidth() const;
    int FormImageHeight();
    int ButtonHeight() const;
    int ButtonWidth(const TitleButtonData& button) const;
    int UserButtonWidth(const TSkTitleButton& button) const;
    int ButtonsWidth() const;
    int ButtonAreaWidth(int maskIndex) const;
    int SysButtonCount() const;
    bool HasSysMenuIcon() const;
    bool TitleIconShown() const;
    bool HasVisibleMenuItems() const;
    int TitleTop() const;
    TPoint FormOrigin() const;
    TPoint ScreenToForm(int x, int y) const;
    TPoint GripPosition(int maskIndex) const;
    void LayoutTitleButtons();

    // The form's own scroll bars (SkinProviderScrollBars.cpp): while the
    // form is skinned and scrolls by itself (AutoScroll) a scrolling wrapper
    // takes their room out of the frame and paints them in the skin.
    void UpdateScrollWrapper();
    void FreeScrollWrapper();
    TxScrollWnd* ScrollWrapper() const { return scrollWrapper_.get(); }
    // The thickness of the wrapper's bar where it shows, else 0: the room it
    // took from the client area.
    int ShownHorzBarHeight() const;
    int ShownVertBarWidth() const;
    bool ScrollBarShows() const { return ShownHorzBarHeight() > 0 || ShownVertBarWidth() > 0; }

    // Frame, menu line and region.
    bool HasFrame() const;
    bool HasMainMenu() const;
    bool GripVisible() const;
    // The point (form coordinates, no border window) lies on the shown size
    // grip, past its top-left corner both ways: a sizing handle.
    bool OverSizeGrip(TPoint point) const;
    bool InAnimation() const { return TSkFormSkinState::InAnimation; }
    void UpdateRegionParts();
    // Cuts the window to the skin's shape; a shape the window has already is
    // not set again (no frame change), though the repaint still comes.
    void UpdateRegion(bool repaint);
    platform::HRGN MakeFormRegion(int x, int y) const;

    // The form image and what is copied from it.
    bool PaintFormCache();
    void PaintFormFrame(platform::HDC dc);
    void PaintClientArea(platform::HDC dc, bool notifyChildren);
    void PaintTitleButtons();
    // The button painted again in place with the step of its glow, where
    // the glow is painted into the title.
    void RepaintTitleButtonStep(TitleButtonData& button) { PaintTitleButtonInPlace(button.HitCode, button); }
    void SaveButtonStrip(bool wholeHeight);
    void RestoreButtonStrip();
    bool CacheSizeDiffers();
    // The form image as one bitmap: a copy of it, put together from its
    // bands when only those are kept.
    std::unique_ptr<TBitmap> WholeFormImage();
    // Only the frame's bands of the image are kept (everything inside is one colour).
    bool FormImageCut() const;
    // The bytes of pixels the form keeps of its image.
    std::size_t FormImageBytes() const;
    // This long after the image was last painted or put together for a
    // child, the painting is taken as over: the image is cut to its bands,
    // what was put together goes, and the spare pixel blocks nothing took
    // for as long go back to the system (the children of one repaint ask
    // one by one, and a resize paints many times).
    static constexpr unsigned kImageSettleMs = 200;
    // New skins coming to shown forms this close together (a user trying
    // skins one after another) put the settling off: each change remakes
    // every image, so cutting one between them is work thrown away, and
    // its bands and freed blocks are memory the next change faults in anew.
    static constexpr unsigned kSkinChangesCloseMs = 1000;
    // Redraws one item of the form's main menu line in the image and on the
    // window (a highlighted item going back to normal).
    void RepaintMenuItem(TMenuItem* item, const TRect& rect, TOwnerDrawState state);
    // The menu-line painter tells of each item it draws (its place in the
    // form image): the one last drawn lit is remembered until drawn plain,
    // so a title element coming hot can put it back to normal first.
    void NoteMenuItemDrawn(TMenuItem& item, const TRect& inImage, bool lit);
    void HookBarItems(const std::vector<TMenuItem*>& bar);

    // Painting entry points of the window procedure.
    void PaintNonClient();
    void PaintBackground(platform::HDC dc);
    void PaintClient(TMessage& message);

    // The title's mouse side: which element is under a point, the hot and
    // pressed elements, and repainting one button after its state changed.
    int HitTest(const TMessage& message);
    int TitleElementAt(TPoint point);
    // The hit code of the title button at a form-image point, 0 for none.
    int TitleButtonHitCode(TPoint point);
    void NCMouseMove(TMessage& message);
    void SetHotElement(int code, bool repaint);
    void PressElement(int code);
    void RepaintTitleButton(int code);
    // The mask a button is repainted with on its own and shown with on its
    // glow: its own, but a minimized form's minimize button shows the
    // restore image.
    int ShownButtonMask(const TitleButtonData& button) const;
    // Frees the glows of the system and user title buttons.
    void FreeButtonGlows();

    // The window procedure put in front of the form's.
    void FormWndProc(TMessage& message);
    void DispatchToSelf(TMessage& message) { FormWndProc(message); }
    void CallPrevious(TMessage& message) const;

    // MDI (SkinProviderMdi.cpp): the companion that skins an MDI form's
    // client window, kept while the skin is on.
    void SetMDIClientSkinner(bool on);
    TSkMDIForm* MDIClientSkinner() const { return mdiClientSkinner_.get(); }
    // The active document is maximized: its buttons are on this form's menu line.
    bool ShowsMDIButtons() const;
    // That document, when it has a system menu; its icon stands first on
    // the menu line, in this square of the form image.
    TCustomForm* MaximizedDocumentWithSystemMenu() const;
    TRect MaximizedDocumentIconRect() const;
    // An MDI form whose active document shows maximized.
    bool ShowsMaximizedMdiChild() const;
    // The menu line of such a form, once changed, is painted at the
    // document's next paint, when the document's menu has merged into it.
    bool MenuLineWaitsForMdiChild() const;
    void PaintMenuLineForMdiChild();
    // A document's plain background was erased: at the first time it
    // becomes the active one, and its image keeps only its title.
    void AfterMdiChildErase();
    // A document made ready for the skin: its MDI form's image is painted
    // again and its menu lines, which may take the document's menu, counted again.
    void RefreshMdiParentMenuLine();
    int MDIButtonWidth() const;
    int MDIButtonHeight() const;
    void UpdateMDIButtonMasks(bool bigSet);
    void PaintMDIButtons(TBitmap& image);
    // The MDI button at a form-image point, 0 for none.
    int MDIButtonHitCode(TPoint point);
    // The command of a completed click on an MDI button, sent to the active document.
    void ClickMDIButton(int code);
    // The active document's system menu allows what the MDI button does.
    bool MDIButtonEnabled(int code) const;
    TitleButtonData MDIMinButton, MDIMaxButton, MDICloseButton;
    // The documents listed in the window menu as it opens (SkinProviderMdiMenus.cpp).
    // True when it listed the documents in the window menu: the message ends there.
    bool WindowMenuPopup(TMessage& message);
    // A listed document chosen: it comes to the front.
    void WindowListClick(TObject* sender);
    // The cover's picture: the document buttons' end of this form's menu line.
    void PaintMDIIcons(TCanvas& canvas);
    // The caption's glow masks are made again with the next title.
    void FreeCaptionGlows();
    bool CaptionGlowsMade() const { return captionGlow_[0] || captionGlow_[1]; }

    // Read from form data: the form is set up again with what was read,
    // since the setters wait while the reading runs.
    void Loaded() override;
    // Forgets the components it refers to as they go; takes a skin manager,
    // a title bar and (through the adapter) a windowed control that come.
    void Notification(TComponent* component, TOperation operation) override;
    // The control adapter made an opaque label see-through: it is made opaque again when the skin goes.
    void NoteSeeThroughLabel(TLabel& label);
    // The menus the form owns hooked for skinned drawing, or let go.
    void SkinFormMenus(bool enable);
    // Pictures of popups made in the skin that goes are not shown in the next.
    void ForgetMenuPictures();
    // Unless the menus are ready: the main menu hooked for the menu line's
    // drawing and built again; ready when that rebuild ran.
    void InitMenus();
    // The main menu built again inside a skin update of the form; false
    // without items or while another refresh runs.
    bool RefreshMenuBar();

    // TSkFormSkinState
    std::unique_ptr<TBitmap> MakeFormBitmap() override;
    void UpdateRegion() override { UpdateRegionParts(), UpdateRegion(true); }
    bool HasBorderWindow() const override { return borderWindow_ != nullptr; }
    void FreeBorderWindow() override { borderWindow_.reset(); }
    TForm* BorderCover(TPoint& origin) override;
    std::unique_ptr<TForm> ReleaseBorderCover() override;
    void ShowCoverOnBorderWindow(std::uint8_t alpha) override;
    void UpdateBorderRegion() override {
        if (borderWindow_) borderWindow_->ApplyRegion(0, 0);
    }
    void RepaintBorderWindow() override {
        if (borderWindow_) borderWindow_->UpdateBorderWindow(true, 255);
    }
    int MaximizedTitleHeight() const override { return MaxTitleHeight(); }
    // The minimize and restore animations and the blended move by the title.
    void StartMinimizing() override;
    bool StartRestoring() override;
    // The drag starts at the press's screen point (0: where the pointer is).
    void StartMoving(platform::LPARAM dragStart = 0);
    void EndMoving();
    // Outline moving and sizing (ResizeMode rmBorder): the outline drawn on
    // the desktop at a screen point, and the form placed where it ended.
    void BeginOutline(int x, int y);
    void DrawOutline(int x, int y);
    void EndOutline(int x, int y);
    // The running minimize or move timer, none when no animation was made.
    TxThreadedTimer* AnimationTimer() const { return animationTimer_.get(); }
    void AfterAnimation(TxAnimEvent event) override {
        if (OnAfterAnimation) OnAfterAnimation(event);
    }

    bool CreatedByHook = false;
    // The form image stays one whole bitmap even when everything inside
    // the frame is one colour.
    bool KeepWholeImage = false;
    bool Inactive = false;
    bool DrawClientArea = true;
    bool AllowBlendOnMoving = true;
    bool MakeSkinMenu = false;
    bool MenuLineDirty = true;
    bool MenusReady = false;
    bool MenuWasOwnerDraw = false;
    bool RegionDirty = true;
    bool RegionUpdating = false;
    bool FirstPrepare = false;
    bool ActiveLook = true;
    bool UseBigButtons = false;
    bool Painted = false;
    bool ControlsDirty = false;
    bool UseSysTitleHeight = false;
    bool InMenuLoop = false;
    bool ShowAnimating = false;
    // Set while a hide animation starts: the hide it causes starts none.
    bool SuppressAnimation = false;
    int MenuLines = -1;
    // WM_SETREDRAW(False) calls not yet undone.
    int RedrawLock = 0;
    // From the showing of the form until its show animation has begun.
    bool InShowAnimation = false;
    int HotElement = 0;         // hit code of the hot or pressed element; -1 none and nothing to restore
    bool TitleButtonPressed = false;
    int PressedElement = 0;     // hit code the left button went down on
    int CaptionSkinIndex = -1;
    int TitleSkinIndexCache = -1;
    int UserButtonMask = -1;
    int TitleCenterY = 0;
    int TitleBottom = 0;
    std::uint32_t FormFlags = 0;
    TGripMode GripMode = TGripMode::gmNone;
    TResizeMode ResizeMode = TResizeMode::rmStandard;
    // The form snaps to the edges of its monitor's work area when moved
    // within SnapBuffer pixels of them.
    bool ScreenSnap = false;
    static constexpr int kDefaultSnapBuffer = 10;
    int SnapBuffer = kDefaultSnapBuffer;
    TRect TitleIconBounds;
    TRect PrevClientRect;  // the client size at the last WM_SIZE
    TAOR RegionParts;
    TitleButtonData MinButton, MaxButton, CloseButton, HelpButton;
    std::unique_ptr<TBitmap> ButtonStripBitmap;
    std::unique_ptr<TBitmap> MenuLineBitmap;
    std::function<void(TMessage&)> PreviousWindowProc;

private:
    TSkinProvider(TComponent* owner, bool createdByHook);
    // A manager that comes when the skin data finds none serves it; its own
    // manager going leaves it to the default one.
    void FollowManager(TComponent* component, TOperation operation);
    TSkinManager* ActiveManager() const;
    bool IsMaximized() const;
    bool IsMinimized() const;
    bool FormDestroying() const;
    bool FormBeingMadeOrLoading() const;
    // A form placed inside another control, not as an MDI document: its
    // background is its parent's, never one plain colour of its own.
    bool PlacedInControl() const;
    void DropPlainBackground();
    bool SecondPressOnIcon(platform::DWORD opened);
    // The icon's menu whose pause ran out without a second press.
    void DropWaitingIconMenu();
    bool DropMinimizedFormMenu();
    // The form image as the background of a child (painted into its DC when it asks).
    void AnswerWithImage(TSkParentBgInfo& info);
    // The image kept as bands (SkinProviderImageCut.cpp): whether it may
    // be, the bands, and its readers.
    bool ImageMayBeCut();
    TFrameBands ImageBands();
    int FormImageHeightKept() const;
    void CopyFromImage(platform::HDC dc, int x, int y, int w, int h, int sx, int sy);
    // The whole image as a bitmap a child reads behind it; put together
    // when only bands are kept, and let go once the painting settles.
    TBitmap* ImageForChildren();
    // The painting has settled kImageSettleMs after the last image painted
    // or lent: the image is cut to its bands when it may be.
    void SettleImageSoon();
    void SettleImage();
    // A new skin came to the form while it was shown.
    void NoteSkinChangeOnShownForm();
    // The last such change was less than kSkinChangesCloseMs ago.
    bool SkinChangesComeClose() const;
    void PaintTitle(TBitmap& image, const TSkParentCache& cache);
    void PaintCaptionText(TBitmap& image);
    void PaintAddedTitle(TBitmap& image, int left, const TRect& line, int width, unsigned format);
    void PaintMenuLine(TBitmap& image);
    // Where the form window's corner lies in the image, read from the
    // window's client top: with a border window that window keeps the
    // menu line, which the image has wider frame and title above.
    TPoint WindowCornerInImage();
    void PaintMaximizedDocumentIcon(TBitmap& image);
    void ForgetLitMenuItem();
    // The remembered lit item drawn plain again, and forgotten.
    void PutLitMenuItemBack();
    // The skin's MDI area where an MDI form's client lies in the image.
    void PaintMdiArea(TBitmap& image);
    void PaintSingleFrameInnerStrips(platform::HDC dc);
    void PaintTitleButton(TBitmap& image, const TitleButtonData& button, bool enabled);
    // The skin's restore image named `globalKey`, else the form section's
    // big one; -1 for none.
    int RestoreImageMask(const char* globalKey) const;
    void PlaceTitleButton(TitleButtonData& button, int& edge, int top, int width);
    void LayoutUserButtons(int& edge, int top);
    void LayoutTitleBar(int fullRight, int edge);
    // `shiftPressed`: the glyph moves a pixel right and down while pressed
    // (the button repainted alone); the whole image shows it unmoved.
    void PaintUserButton(TBitmap& image, const TSkTitleButton& button, bool shiftPressed);
    // One button drawn again into the form image over its clean strip and
    // copied to the window.
    void PaintTitleButtonInPlace(int code, const TitleButtonData& button);
    void PaintTitleItems(TBitmap& image);
    bool MinimizeAnimationActive() const;
    // The show animation: wanted at all, held back while the form turns
    // showing, then run (SkinProviderAnimations.cpp).
    bool ShowAnimationWanted() const;
    void BeginShowAnimation();
    void RunShowAnimation();
    // The hide animation of a form that just went (not minimized).
    bool HideAnimationWanted() const;
    void RunHideAnimation();
    // The minimize did not happen: the animation goes and the form shows again.
    void CancelMinimizing();
    // A drag by the title makes the form translucent.
    bool BlendsOnMoving() const;
    // With extended borders the border window is dragged in the form's place.
    void MoveWithBorderWindow(TxMoveTimer& timer, platform::LPARAM dragStart);
    void EndMovingWithBorderWindow();
    // A moment after the drop: the form's place told again, the frame let go.
    void SettleAfterDrop();
    void FreeTitleItemFades();
    void PaintItemSection(TxTitleBarItem& item, TBitmap& bitmap, const TRect& rect, int state);
    void PaintItemContent(TxTitleBarItem& item, TBitmap& bitmap, const TRect& rect, const TxItemTextLook& look);
    // The title elements before the user buttons' (close, maximize, minimize, help as shown).
    int SysElementCount() const;
    TSkTitleButton* UserButtonOfHit(int code) const;
    // The title icon's size: its own when set, else the system's small icon size.
    int IconWidth() const;
    int IconHeight() const;
    // The skin commands (SkinProviderCommands.cpp): some in any state, the
    // rest by whether the form is skinned.
    bool Unskinned() const;
    // The skin manager is being read from form data.
    bool ManagerLoading() const;
    bool SectionSeeThrough() const;
    void HandleSkinCommandMsg(TMessage& message);
    bool AnswerInAnyState(TMessage& message);
    void AnswerUnskinned(TMessage& message);
    void AnswerSkinned(TMessage& message);
    void RemoveSkin(TMessage& message);
    void TakeNewSkin(TMessage& message);
    // Skin command 52: the form that held its redrawing for its parent shows again.
    void EndParentFollowingChange();
    // Messages of an MDI form or document (SkinProviderMdi.cpp); true when handled whole.
    bool HandleMdiMessage(TMessage& message);
    void EnterMdiMenuLoop(TMessage& message);
    void ExitMdiMenuLoop(TMessage& message);
    // A document behind the maximized active one of its MDI form.
    bool BehindMaximizedMdiChild() const;
    void HandleMdiChildCommand(TMessage& message);
    void HandleMdiChildActivation(TMessage& message);
    void HandleMdiChildDestroy(TMessage& message);
    void HandleMdiChildNcActivate(TMessage& message);
    void RestoreMdiChild(TMessage& message);
    void CloseMdiChild(TMessage& message, bool leaving);
    void HandleNcPaint(TMessage& message);
    void HandleEraseBackground(TMessage& message);
    void HandlePaint(TMessage& message);
    void HandlePrint(TMessage& message);
    bool SkinsTitle() const;
    TitleButtonData* ButtonOfHit(int code);
    // A system, user button or title-bar item code.
    bool IsTitleElement(int code);
    void LeaveTitleItem(TxTitleBarItem& item, int code, bool repaint);
    void RepaintTitleItem(TxTitleBarItem& item);
    // Ends a press on the title: the mouse let go, `hotCode` hot after it.
    void EndTitlePress(int hotCode);
    int ElementHitCode(int element);
    int BorderHitCode(TPoint point) const;
    int TitleBandHitCode(TPoint point);
    void HandleHitTest(TMessage& message);
    void HandleTitleButtonDown(TMessage& message);
    void HandleTitleButtonUp(TMessage& message);
    void HandleTitleDoubleClick(TMessage& message);
    void HandleTitleMouseLeave(TMessage& message);
    bool ReleaseCompletesPress(int code, TPoint screen);
    void TrackTitleLeave();
    void FollowCapturedMouse(TMessage& message);
    void PrintFrameAndClient(platform::HDC dc);
    // Window-state changes.
    void HandleSize(TMessage& message);
    void FollowNewSize(int newWidth, int newHeight);
    void InvalidateMovedCorners(int newWidth, int newHeight);
    void HandleMinMaxInfo(TMessage& message);
    void HandlePosChanging(TMessage& message);
    void HandlePosChanged(TMessage& message);
    void SnapPosition(platform::WINDOWPOS& position);
    // Before a hide: the picture the hide animation shows stands in the form's place.
    void PlaceHideSnapshot();
    void HandleNcActivate(TMessage& message);
    void HandleShowWindow(TMessage& message);
    void HandleShowingChanged(TMessage& message);
    void HandleSysCommand(TMessage& message);
    void HandleQueryEndSession(TMessage& message);
    // The other skinned messages (SkinProviderMessages.cpp).
    void HandleVisibleChanged(TMessage& message);
    void HandleActivate(TMessage& message);
    // A form the skin does not paint: its own procedure, then the hide fade.
    void PassUnskinned(TMessage& message);
    void HandleActivateApp(TMessage& message);
    void HandleMeasureItem(TMessage& message);
    void HandleInitMenuPopup(TMessage& message);
    void HandleSetIcon(TMessage& message);
    void HandleSetRedraw(TMessage& message);
    void HandleMenuChanged(TMessage& message);
    void HandleStyleChanged(TMessage& message);
    void HandleSettingChange(TMessage& message);
    void HandleEnabledChanged(TMessage& message);
    void HandleMouseEnter(TMessage& message);
    void HandleContextMenu(TMessage& message);
    void HandleRightButtonDown(TMessage& message);
    void HandleRightButtonUp(TMessage& message);
    void HandleWindowMenuRequest(TMessage& message);
    void HandleParentNotify(TMessage& message);
    void HandleControlListChange(TMessage& message);
    void HandleNotify(TMessage& message);
    void HandleSizingDone(TMessage& message);
    void HandleClose(TMessage& message);
    void HandleCopyData(TMessage& message);
    void HandleEditorMessage(TMessage& message);
    void HandleRecreateWnd(TMessage& message);
    void HandleMouseWheel(TMessage& message);
    bool TitleButtonsGlow() const;
    void StartTitleButtonGlow(TitleButtonData& button);
    // The skin's glow around a hot system button painted straight on (no
    // fade); any other state, or a fading button, frees it.
    void UpdateButtonGlowEffect(TitleButtonData& button, bool straight);
    bool OutlineAllowed() const;
    bool OutlineRunsHere() const;
    // A press on the frame that starts an outline drag; false when none starts.
    bool StartOutline(const TMessage& message);
    bool TakeOutlineCommand(platform::WPARAM command);
    void FollowOutline(const TMessage& message);
    // A release or a double click that ends the drag; false when none runs.
    bool EndOutlineAt(const TMessage& message);
    // The drag went without a release (capture lost, form going): no move.
    void DropOutline();
    void AfterSizeCommand(platform::WPARAM command);
    bool BorderWindowHasWindow() const;
    void PlaceBorderWindow(platform::HWND insertAfter);

    std::unique_ptr<TSkCommonData> skinData_;
    std::unique_ptr<TxBorderForm> borderWindow_;
    std::unique_ptr<TSkSystemMenu> systemMenu_;
    std::unique_ptr<TSkControlAdapter> adapter_;
    std::unique_ptr<TxScrollWnd> scrollWrapper_;
    std::unique_ptr<TSkTitleButtons> titleButtons_;
    std::unique_ptr<TSkTitleIcon> titleIcon_;
    std::unique_ptr<TxAddedTitle> addedTitle_;
    std::vector<TLabel*> seeThroughLabels_;
    std::unique_ptr<TxSysSubMenu> sysSubMenu_;
    std::unique_ptr<TSkMDIForm> mdiClientSkinner_;
    bool mdiClientMadeAgain_ = false;
    TSkTitleBar* titleBar_ = nullptr;
    std::unique_ptr<TxThreadedTimer> animationTimer_;
    // The pause between a blended move's drop and its settling.
    std::unique_ptr<TTimer> dropSettle_;
    // The hide snapshot shown over a form without a border window while its window goes.
    std::unique_ptr<TForm> hideCover_;
    TFormFrameCache frameCache_;
    std::unique_ptr<TBitmap> lentImage_;
    std::unique_ptr<TTimer> imageSettle_;
    // When a new skin last came to the form while it was shown (GetTickCount64).
    std::optional<std::uint64_t> lastSkinChange_;
    // The caption's glow masks, inactive and active; made again with the title.
    std::array<std::unique_ptr<TBitmap>, 2> captionGlow_;
    TCaptionAlignment captionAlignment_ = TCaptionAlignment::taLeftJustify;
    bool showAppIcon_ = true;
    bool useGlobalColor_ = true;
    bool allowExtBorders_ = true;
    std::string titleSkin_;
    std::string menuLineSkin_;
    bool followingSize_ = false;
    // Set while the form turns showing (its OnShow runs): sizes it takes
    // then are painted once it shows, not each as it comes.
    bool turningShowing_ = false;
    // The show animation made the form layered, and takes it off again.
    bool showLayerAdded_ = false;
    // The background, with the graphic controls on it, was erased in the
    // running paint: an opaque graphic control invalidates without an erase.
    bool backgroundErased_ = false;
    // The maximized document's paint lets the waiting menu line be painted.
    bool mdiChildPaintsMenuLine_ = false;
    TMenuItem* litMenuItem_ = nullptr;
    TRect litMenuItemRect_;  // form-image coordinates
    // This document has erased its background since it was made.
    bool erasedOnce_ = false;
};

// The skin's size grip at its place (GripPosition) of the form image's
// coordinates in `dc`, over the form's background.
void PaintSizeGrip(platform::HDC dc, TSkinProvider& provider);
// Repaints a visible skinned form's frame and title at once.
void RepaintFormFrame(TSkinProvider& provider);
// The provider serving a form's window, none when it has none.
TSkinProvider* ProviderOf(TCustomForm* form);
