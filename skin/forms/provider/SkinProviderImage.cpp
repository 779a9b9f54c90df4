// The form image: the form's section with its border mask, the title bar,
// the caption, the title buttons and the menu line, rebuilt only when
// BgDirty is set; every paint copies from it.

#include "skin/forms/animations/TitleButtonGlow.h"
#include "skin/forms/borders/BorderFormWindow.h"
#include "skin/forms/borders/ShadowAround.h"
#include "skin/forms/mdi/MDIWnd.h"
#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/provider/TitleButtons.h"
#include "skin/forms/provider/detail/SectionStates.h"

#include "skin/forms/services/TitleIconPainter.h"

#include "skin/core/adjust/ShadowTemplates.h"
#include "skin/core/animation/CoverWindows.h"
#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlSnapshot.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/pixels/ImageBlend.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionLayers.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Control.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"
#include "platform/window/Placement.h"

namespace {

// FormFlags bits: a moving blend and a hide snapshot hold the image.
constexpr std::uint32_t kMovingBlendFlag = 0x80;
constexpr std::uint32_t kHideSnapshotFlag = 0x200;
// In this mode the shadow picture carries the frame and the title, so the title section is not
// painted and the caption goes on after the picture.
constexpr int kBorderModeWhole = 1;
// Extra width of the saved strip. The strip hangs on the image's right side, so the margin makes
// it reach further left, past the buttons.
constexpr int kStripMargin = 10;
const char* const kTitleBarMask = "TITLEBAR";

// The form's own drawing goes into the image too, so a see-through child
// given the image as its background shows it; the handler paints in client
// coordinates, and the canvas gets its own handle back.
void PaintFormOnPaintIntoImage(TCustomForm& form, TBitmap& image, TPoint clientOffset) {
    const platform::HDC dc = image.Canvas()->Handle();
    const int saved = platform::SaveDC(dc);
    // Client (0, 0) has to land at the offset inside the image. With an offset of (8, 30) the
    // origin becomes (-8, -30), and a point the handler draws at (5, 5) goes to (13, 35).
    platform::SetWindowOrgEx(dc, -clientOffset.X, -clientOffset.Y, nullptr);
    TCanvas* canvas = form.Canvas();
    // Null stands for a canvas that had no handle yet, and null is then what it gets back.
    const platform::HDC own = canvas->HandleAllocated() ? canvas->Handle() : nullptr;
    canvas->Lock();
    canvas->SetHandle(dc);
    // Set up before the handler is called, so the canvas gets its handle back and is unlocked even
    // if the handler throws. RestoreDC also takes back the window origin; without it later drawing
    // into the image would be shifted.
    ScopeExit release([canvas, own, dc, saved] {
        canvas->SetHandle(own);
        canvas->Unlock();
        platform::RestoreDC(dc, saved);
    });
    form.OnPaint(&form);
}

}  // namespace

// Against the size the image is built at: with a border window that is
// taller than the form, and a minimized form's is its title's.
bool TSkinProvider::CacheSizeDiffers() {
    // The kept height is asked for rather than the bitmap's: once the image is cut to its bands,
    // the bitmap's own height no longer tells which form size it was built for. A missing image
    // counts as a different size.
    const TBitmap* image = skinData_->CacheBitmap.get();
    return !image || image->Width() != FormImageWidth() || FormImageHeightKept() != FormImageHeight();
}

// Brings the image up to date and tells whether it may be copied from. A clean image passes with
// the checks alone. A dirty one is painted from back to front: body, title, menu line, MDI area,
// caption, shadow and then the buttons, each over what is already there, so the order of the steps
// matters.
bool TSkinProvider::PaintFormCache() {
    TCustomForm* form = Form();
    TSkinManager* manager = skinData_->SkinManager();
    if (form->ControlState.Contains(TControlStateItem::csCreating) ||
        (FormFlags & (kMovingBlendFlag | kHideSnapshotFlag)) || skinData_->SectionIndex < 0 || !manager)
        return false;
    const int width = FormImageWidth();
    const int height = FormImageHeight();
    // Only a newly made bitmap sends the children the ScPlainBackground command; while the form is
    // loading they are not told.
    if (!skinData_->CacheBitmap) {
        skinData_->CacheBitmap = std::make_unique<TBitmap>(width, height, TPixelFormat::pf32bit);
        skinData_->UpdatePlainFlag(false);
        if (!form->IsLoading()) {
            TMessage check{SkinCommandMsg, MakeSkinWParam(ScPlainBackground), 1, 0};
            BroadcastToChildren(form, check);
        }
    }
    // BgDirty stays set on this way out, so the image is still built later, when the document's
    // paint reaches PaintMenuLineForMdiChild.
    if (MenuLineWaitsForMdiChild()) {
        // Only a parent not ready keeps the paint deferred.
        skinData_->DeferPaint = false;
        return false;
    }
    if (skinData_->BgDirty) {
        FreeCaptionGlows();
        // The kept bands belong to the old pixels. They have to be dropped before the bitmap is
        // resized and painted whole, or readers would go on taking the image for a cut one.
        frameCache_.Forget();
        TBitmap& image = *skinData_->CacheBitmap;
        LayoutTitleButtons();
        RegionDirty = true;
        image.SetSize(width, height);
        TSkParentCache behind = DefaultParentCache;
        if (form->Parent()) {
            TSkParentBgInfo info;
            QueryControlBackground(info, form->Parent(), false);
            // BgDirty is still set here, so the unfinished image is not taken for a painted one
            // and the build starts over at a later paint.
            if (info.Kind == bgNotReady) {
                skinData_->BeginSkinUpdate();
                return false;
            }
            // The parent's picture is in the parent's coordinates, while the image starts at the
            // form's own corner; the shift by Left and Top brings the two together.
            behind = MovedParentCache(ParentCacheFromBgInfo(info), form->Left(), form->Top());
        }
        const TSkinContent& skin = manager->Skin();
        const TRect shadow = ShadowSize();
        // With a border window the image includes the shadow's margins, and the form lies inside
        // them: a 420 by 320 image with 10 pixels of shadow on each side gives (10, 10, 410, 310).
        const TRect formRect(shadow.Left, shadow.Top, width - shadow.Right, height - shadow.Bottom);
        const int state = ActiveLookState(skin, skinData_->SectionIndex, ActiveLook);
        const int borderMode = manager->SkinData().BorderMode;
        if (skinData_->PaintState & kPlainBackgroundBit) {
            const std::uint32_t color = FormColor();
            // Without a border window only the top is filled: caption, frame, menu lines and one
            // row more. A caption of 22, a frame of 8 and one menu line of 20 fill rows 0 to 50.
            if (borderWindow_) FillColor(image, formRect, color);
            else
                FillColor(image, TRect(0, 0, width, CaptionHeight(true) + FrameWidth(true) + MenuLineCount() * MenuLineHeight() + 1),
                          color);
            // The whole-window mode's frame is the shadow picture, which
            // only a border window shows; without one the mask is the frame.
            const bool frameFromShadow = borderWindow_ && borderMode == kBorderModeWhole;
            if (!frameFromShadow && skin.MaskIndexValid(skinData_->BorderMaskIndex)) {
                TRect inner;
                PaintControlBorder(image.Canvas()->Handle(), formRect, FrameWidth(true), inner, state, *skinData_);
            }
        } else if (HasFrame() || (form->Parent() && borderMode != kBorderModeWhole)) {
            PaintControlSkin(*skinData_, behind, state, true, image, form->BoundsRect().TopLeft(), formRect);
        } else {
            // A form with no frame to show gets the section's background alone.
            PaintSectionBackground(skinData_->SectionIndex, skinData_->SkinSection(), behind, kNoCustomColor,
                                   skinData_->HotPatternIndex, skinData_->PatternIndex, manager, image, {0, 0},
                                   formRect, state);
        }
        if (GripVisible() && skinData_->NeedsParentState()) {
            // Cleared ahead of the call because the grip painter is given the whole provider:
            // whatever it asks there finds the body painted above counted as ready.
            skinData_->BgDirty = false;
            PaintSizeGrip(image.Canvas()->Handle(), *this);
        }
        // The image serves as its own background, with no offset, so see-through parts of the
        // title blend with the body already painted in it.
        const TSkParentCache self = MakeParentCache(&image, 0, 0);
        if (borderMode != kBorderModeWhole) PaintTitle(image, self);
        if (HasMainMenu() && HasVisibleMenuItems() && MenuLineHeight() > 0 && DrawNonClientArea &&
            manager->SkinnedPopups())
            PaintMenuLine(image);
        if (form->FormStyle() == TFormStyle::fsMDIForm && mdiClientSkinner_) PaintMdiArea(image);
        const bool frameFromShadow = borderWindow_ && borderMode == kBorderModeWhole;
        // Where the picture is the frame, it would be painted over a caption drawn now, so the
        // caption waits until the picture is in.
        if (!frameFromShadow) PaintCaptionText(image);
        if (borderWindow_) {
            const TSkShadowTemplates& shadows = manager->ShadowTemplates();
            TBitmap* picture = ActiveLook ? shadows.Active.get() : shadows.Inactive.get();
            // The window borrows the picture, which stays the manager's. It is set even when null,
            // so the picture of the other look does not stay behind.
            if (auto* window = dynamic_cast<TxBorderFormWindow*>(borderWindow_.get())) window->ShadowImage = picture;
            if (picture) {
                if (!frameFromShadow) {
                    const TSkShadowCornerMasks corners{
                        skin.FindMaskIndex(TitleSkinIndex(), TitleSectionName(), "BORDERSMASK"),
                        skinData_->BorderMaskIndex};
                    PaintShadowAround(image, *picture, shadow, skin, corners);
                } else {
                    PaintShadowAsFrame(image, *picture, shadow, skin, CaptionHeight(true), FrameWidth(true));
                    // The earlier call was left out in this mode. This one adds the title icon and
                    // the title bar mask over the picture; the title section itself is skipped
                    // inside.
                    PaintTitle(image, self);
                    PaintCaptionText(image);
                }
            }
        }
        if (CaptionHeight(true) > 0 && DrawNonClientArea) {
            // Saved before the buttons go on, so the strip holds the bare title that
            // RestoreButtonStrip needs. In the other order the old look of a button would stay
            // under its new one.
            SaveButtonStrip(true);
            PaintTitleButtons();
        }
        MenuLineDirty = false;
        if (form->OnPaint && skinData_->NeedsParentState())
            PaintFormOnPaintIntoImage(*form, image, {ClientOffsetX(), ClientOffsetY()});
        Painted = true;
        skinData_->BgDirty = false;
        // Each rebuild starts the wait again, so the image is cut only after the painting has been
        // quiet for the whole interval.
        SettleImageSoon();
    }
    // Reached for a clean image too, which ends a deferral left by an earlier attempt.
    skinData_->DeferPaint = false;
    return true;
}

// Paints in three layers: the title section, the icon, then the title bar mask under the system
// buttons. The last two do not depend on the first and are painted even when the shadow picture
// replaces the section.
void TSkinProvider::PaintTitle(TBitmap& image, const TSkParentCache& cache) {
    TSkinManager* manager = skinData_->SkinManager();
    const int titleIndex = TitleSkinIndex();
    const int caption = CaptionHeight(true);
    const TRect shadow = ShadowSize();
    const TRect formRect(shadow.Left, shadow.Top, image.Width() - shadow.Right, image.Height() - shadow.Bottom);
    const bool titleFromShadow = manager->SkinData().BorderMode == kBorderModeWhole;
    if (caption > 0 && DrawNonClientArea && titleIndex >= 0 && !titleFromShadow) {
        const TSkinContent& skin = manager->Skin();
        const std::string name = TitleSectionName();
        // A minimized form that is not the main form is all title, so the section takes the whole
        // form rectangle; otherwise it ends at TitleBottom.
        const bool wholeForm = IsMinimized() && Application && Application->MainForm() != Form();
        const TRect rect = wholeForm ? formRect : TRect(formRect.Left, formRect.Top, formRect.Right, TitleBottom);
        PaintSection(titleIndex, name, cache, skin.FindPatternIndex(titleIndex, name, "PATTERN"),
                     skin.FindPatternIndex(titleIndex, name, "HOTPATTERN"), manager, image, {0, 0}, rect,
                     ActiveLookState(skin, titleIndex, ActiveLook), true);
    }
    if (TitleIconShown() && TitleIconPainter()) TitleIconPainter()(*this, image, TitleIconBounds);
    if (SysButtonCount() == 0) return;
    const TSkinContent& skin = manager->Skin();
    const int barMask = skin.FindMaskIndex(skinData_->SectionIndex, skinData_->SkinSection(), kTitleBarMask);
    if (!skin.MaskIndexValid(barMask)) return;
    const int strip = ButtonAreaWidth(barMask);
    // The mask lies against the image's right edge: an image 500 wide with a button area of 120
    // gets it in columns 380 to 499.
    const TRect rect(image.Width() - strip, 0, image.Width(), caption + OuterSysFrameWidth(true));
    DrawBorderMask(image, rect, ActiveLookState(skin, skinData_->SectionIndex, ActiveLook),
                   skin.Masks[static_cast<std::size_t>(barMask)], DefaultParentCache, false);
}

// Keeps the top right corner of the image as it is without buttons. The strip bitmap has the same
// size either way; with wholeHeight false only the rows of the frame and the caption are copied,
// not those below them.
void TSkinProvider::SaveButtonStrip(bool wholeHeight) {
    const TBitmap* image = skinData_->CacheBitmap.get();
    if (!image || !ButtonStripBitmap) return;
    const TRect shadow = ShadowSize();
    const int width = OuterFrameWidth(true) + ButtonsWidth() + shadow.Right + kStripMargin;
    const int height = OuterSysFrameWidth(true) + CaptionHeight(true) + OuterFrameWidth(false) + MenuLineHeight() + shadow.Top;
    ButtonStripBitmap->SetPixelFormat(image->PixelFormat());
    ButtonStripBitmap->SetSize(width, height);
    const int copied = wholeHeight ? height : OuterSysFrameWidth(true) + CaptionHeight(true);
    // The last column is left out: from an image 500 wide, a strip of 150 takes columns 349 to
    // 498. RestoreButtonStrip uses the same offset, and the two must change together or the title
    // would shift at each repaint.
    platform::BitBlt(ButtonStripBitmap->Canvas()->Handle(), 0, 0, width, copied,
                     const_cast<TBitmap*>(image)->Canvas()->Handle(), image->Width() - width - 1, 0, platform::SRCCOPY);
}

void TSkinProvider::RestoreButtonStrip() {
    TBitmap* image = skinData_->CacheBitmap.get();
    if (!image || !ButtonStripBitmap || ButtonStripBitmap->Empty()) return;
    // The strip's own size gives the place, so the pixels return to where they were taken from as
    // long as the image's width is the same.
    platform::BitBlt(image->Canvas()->Handle(), image->Width() - ButtonStripBitmap->Width() - 1, 0,
                     ButtonStripBitmap->Width(), ButtonStripBitmap->Height(), ButtonStripBitmap->Canvas()->Handle(), 0,
                     0, platform::SRCCOPY);
}

void TSkinProvider::PaintTitleButton(TBitmap& image, const TitleButtonData& button, bool enabled) {
    const TSkinManager* manager = skinData_->SkinManager();
    if (!manager || !manager->Skin().MaskIndexValid(button.ButtonMaskIndex) || button.Rect.IsEmpty()) return;
    // The new look shows on the glow over the button while its fade runs.
    const bool fading = button.Animation && button.Animation->Running();
    // A state below the normal one is raised to it, so the frame passed on is not lower than
    // kStateNormal.
    const int frame = fading ? kStateNormal : std::max(kStateNormal, button.State);
    // Only the normal frame is dimmed. A hot or pressed button keeps its full look, even on an
    // inactive form.
    const bool dim = frame == kStateNormal && (!enabled || !ActiveLook);
    DrawMaskFrame(image, button.Rect.TopLeft(), frame, MakeParentCache(&image, 0, 0),
                  manager->Skin().Masks[static_cast<std::size_t>(button.ButtonMaskIndex)],
                  dim ? kMaskFrameInactive : kMaskFrameNormal);
    // The step blends with the normal frame drawn just above, so it has to come after it.
    if (fading && button.Animation->PaintsIntoTitle()) button.Animation->BlendStepInto(image, button.Rect.TopLeft());
}

// The skin's global mask for the key wins. Without one the form section's BICONNORM is looked up,
// whichever key was asked for. A negative result means there is no such picture.
int TSkinProvider::RestoreImageMask(const char* globalKey) const {
    const TSkinManager* manager = skinData_->SkinManager();
    if (!manager) return -1;
    const int global = manager->Skin().StdIndexes.GlobalMask(globalKey);
    if (global >= 0 || skinData_->SectionIndex < 0) return global;
    return manager->FindMaskIndex(skinData_->SectionIndex, skinData_->SkinSection(), "BICONNORM");
}

// The button is recognised by its address, so a copy of MinButton gets the mask stored in it and
// not the restore picture.
int TSkinProvider::ShownButtonMask(const TitleButtonData& button) const {
    // A minimized form's minimize button brings it back.
    if (&button == &MinButton && IsMinimized()) return RestoreImageMask("BICONNORM");
    return button.ButtonMaskIndex;
}

// Starts from the bare title each time: the strip goes back first and the buttons are drawn on it.
// Without that step, see-through edges would pile up over the previous drawing. This way the
// buttons can be painted again without rebuilding the image.
void TSkinProvider::PaintTitleButtons() {
    TBitmap* image = skinData_->CacheBitmap.get();
    if (!image || !HasFrame()) return;
    RestoreButtonStrip();
    if (systemMenu_ && HasSysMenuIcon()) {
        // The close button is painted whenever this block runs, and VisibleClose only decides
        // whether it looks enabled. The other two are left out when not visible.
        PaintTitleButton(*image, CloseButton, systemMenu_->VisibleClose());
        if (systemMenu_->VisibleMax()) PaintTitleButton(*image, MaxButton, systemMenu_->EnabledMax());
        if (systemMenu_->VisibleMin()) PaintTitleButton(*image, MinButton, systemMenu_->EnabledMin());
        if (Form()->BorderIcons().Contains(TBorderIcon::biHelp)) PaintTitleButton(*image, HelpButton, true);
    }
    for (int i = 0; i < titleButtons_->Count(); ++i) {
        TSkTitleButton& button = titleButtons_->Items(i);
        if (!button.Visible()) continue;
        // The code counts hidden buttons too, so it leads straight back to the item: with the
        // first of three hidden, the others get kHitUserButton + 1 and + 2.
        button.Data.HitCode = kHitUserButton + i;
        PaintUserButton(*image, button, false);
    }
    PaintTitleItems(*image);
    if (ShowsMDIButtons()) PaintMDIButtons(*image);
}

void TSkinProvider::PaintUserButton(TBitmap& image, const TSkTitleButton& button, bool shiftPressed) {
    PaintTitleButton(image, button.Data, button.Enabled);
    const TRect& r = button.Data.Rect;
    // The glyph goes over the mask painted above. Its shift needs both the caller's wish and the
    // pressed state, so a full repaint, which passes false, leaves it in place.
    PaintButtonGlyph(image, *button.Glyph(), TRect(r.Left, r.Top, r.Left + UserButtonWidth(button), r.Top + ButtonHeight()),
                     shiftPressed && button.Data.State == kStatePressed);
}

// A form the skin left keeps its last image's size; its window paints
// itself into the picture as it is now.
std::unique_ptr<TBitmap> TSkinProvider::MakeFormBitmap() {
    // Taken before the window went: the hide snapshot is the form's picture now.
    if ((FormFlags & kHideSnapshotFlag) && skinData_->CacheBitmap) {
        auto copy = std::make_unique<TBitmap>();
        copy->Assign(skinData_->CacheBitmap.get());
        return copy;
    }
    const bool painted = Unskinned() || PaintFormCache();
    // A copy, put together from the bands if the image is cut, so the window's drawing below does
    // not touch the image itself.
    std::unique_ptr<TBitmap> picture = painted ? WholeFormImage() : nullptr;
    if (!picture) return nullptr;
    if (Form()->HandleAllocated()) SnapshotControl(*picture, Form(), 0, this, 0);
    // With a border window the shadow keeps its alpha; what the form's own window shows is opaque.
    const TRect opaque = borderWindow_ ? TRect(ClientOffsetX(), ClientOffsetY(), ClientOffsetX() + Form()->ClientWidth(),
                                               ClientOffsetY() + Form()->ClientHeight())
                                       : TRect(0, 0, picture->Width(), picture->Height());
    // GDI drawing can leave the alpha at 0, which would make those pixels see-through when the
    // picture is blended, so it is set to 255 here.
    SetAlphaChannel(*picture, opaque, 255, false);
    return picture;
}

void TSkinProvider::ShowCoverOnBorderWindow(std::uint8_t alpha) {
    const platform::HWND window = borderWindow_ ? borderWindow_->LayeredWindow() : nullptr;
    if (!window || !CoverSnapshot || !Form()->HandleAllocated()) return;
    platform::RECT formRect{};
    if (!platform::GetWindowRect(Form()->Handle(), &formRect)) return;
    // The picture covers the form's own place, whatever the frame around it.
    const platform::POINT position{formRect.left, formRect.top};
    ShowLayeredPicture(window, *CoverSnapshot, alpha, &position);
}

void TSkinProvider::PaintMdiArea(TBitmap& image) {
    TSkinManager* manager = skinData_->SkinManager();
    const int index = manager ? manager->FindSectionIndex(kMdiAreaSection) : -1;
    if (index < 0) return;
    // The client lies inside the frame and the menu line, beside the
    // controls aligned to the form's sides.
    TCustomForm* form = Form();
    int left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < form->ControlCount(); ++i) {
        const TControl* control = form->Controls(i);
        if (!control->Visible()) continue;
        switch (control->Align()) {
            case TAlign::alLeft: left += control->Width(); break;
            case TAlign::alRight: right += control->Width(); break;
            case TAlign::alTop: top += control->Height(); break;
            case TAlign::alBottom: bottom += control->Height(); break;
            default: break;
        }
    }
    const TRect shadow = ShadowSize();
    const int frame = FrameWidth(true);
    const bool menuLine = HasVisibleMenuItems();
    const int menuHeight = menuLine ? MenuLineCount() * MenuLineHeight() + 1 : 0;
    // In an 800 by 600 image with no shadow, a frame of 8, TitleBottom 30, one menu line of 20, no
    // border width and a left panel of 100, the area is (108, 51, 792, 592). Panels that use up
    // the room leave it empty, and nothing is painted.
    const TRect area(shadow.Left + frame + left, TitleBottom + menuHeight + form->BorderWidth() + top,
                     image.Width() - frame - right - shadow.Right, image.Height() - frame - bottom - shadow.Bottom);
    if (area.IsEmpty()) return;
    PaintSection(index, kMdiAreaSection, MakeParentCache(&image, 0, 0), -1, -1, manager, image, {0, 0}, area, 0, true);
}
