/*
 * Shows a glow around a control in a separate layered window that lets the mouse through.
 * CreateGlowEffect finds the mask, checks the picture's size and adds an effect to a list; Show
 * then draws the whole glow, crops it to the visible part of the control and places the window by
 * its owner. Callers hold an index into that list, so freeing one glow empties its slot without
 * moving the others. GlowDestroying is true just while a glow window is being closed.
 */
#include "skin/core/effects/GlowEffects.h"

#include "skin/core/animation/CoverWindows.h"
#include "skin/core/layered/LayeredBinding.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/BitmapSurface.h"
#include "platform/gdi/Blits.h"
#include "platform/window/NonClient.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <cstdint>

bool GlowDestroying = false;

namespace {

std::vector<std::unique_ptr<TxGlowEffect>> glows;

constexpr platform::DWORD kGlowExStyle = platform::WS_EX_NOACTIVATE | platform::WS_EX_LAYERED |
                                         platform::WS_EX_TOOLWINDOW | platform::WS_EX_TRANSPARENT;
// SWP_NOSIZE makes SetWindowPos ignore the zero width and height that Show passes, and
// SWP_NOACTIVATE leaves the focus where it is.
constexpr platform::UINT kGlowPlacement = platform::SWP_NOSIZE | platform::SWP_NOACTIVATE |
                                          platform::SWP_NOOWNERZORDER | platform::SWP_NOSENDCHANGING;

struct TBorders {
    int Left, Top, Right, Bottom;
};

TBorders BordersOf(TSkinManager& manager, int maskIndex) {
    // The widths of a mask without its own take their defaults from the frame.
    auto& skin = const_cast<TSkinContent&>(manager.Skin());
    return {skin.MaskLeftWidth(maskIndex), skin.MaskTopWidth(maskIndex), skin.MaskRightWidth(maskIndex),
            skin.MaskBottomWidth(maskIndex)};
}

// The whole glow's size, counted wide: a margin near 2^30 from the skin
// would wrap twice over in int.
struct TGlowSize {
    std::int64_t Width, Height;
};

TGlowSize WholeGlowSize(const TBorders& b, int margin, const TRect& control) {
    // The margin pulls the glow inwards on both sides: a control 100 wide with borders of 10 and a
    // margin of 4 gets 100 + 10 + 10 - 8 = 112.
    const std::int64_t inward = 2 * std::int64_t{margin};
    return {std::int64_t{control.Width()} + b.Left + b.Right - inward,
            std::int64_t{control.Height()} + b.Top + b.Bottom - inward};
}

// At least a pixel, and no larger than a picture can be.
bool GlowPictureFits(const TGlowSize& size) {
    constexpr auto kMostPixels = static_cast<std::int64_t>(platform::kLargestSurfaceBytes / sizeof(std::uint32_t));
    // Width is tested first, so the division cannot be by zero.
    return size.Width >= 1 && size.Height >= 1 && size.Width <= kMostPixels && size.Height <= kMostPixels / size.Width;
}

// Where the glow goes in the Z order: just above its owner.
platform::HWND PlaceAbove(platform::HWND owner) {
    if (!owner) return platform::HWND_TOP;
    // An ordinary window cannot lie above a topmost one, so the glow of a topmost owner must be
    // topmost too.
    if (platform::GetWindowLong(owner, platform::GWL_EXSTYLE) & platform::WS_EX_TOPMOST) return platform::HWND_TOPMOST;
    // SetWindowPos puts a window below the one it is given, so naming the window before the owner
    // lands the glow between the two.
    platform::HWND before = platform::GetWindow(owner, platform::GW_HWNDPREV);
    return before ? before : owner;
}

bool ManagerEnding(const TSkinManager* manager) { return manager && manager->IsDestroying(); }

}  // namespace

TxGlowEffect::TxGlowEffect(TSkinManager* manager, int maskIndex, int margin)
    : manager_(manager), maskIndex_(maskIndex), margin_(margin) {}

TxGlowEffect::~TxGlowEffect() {
    // While the manager or the application is ending, the form is destroyed at once instead of
    // being left for a later release.
    if (form_) CloseWindow(ManagerEnding(manager_) || Application->Terminated());
}

void TxGlowEffect::CloseWindow(bool now) {
    if (!form_) return;
    GlowDestroying = true;
    ScopeExit cleared([] { GlowDestroying = false; });
    // The handler holds the form and not this effect, so messages that reach a released form after
    // the effect is gone still work.
    form_->WindowProc = [form = form_.get()](TMessage& m) { form->WndProc(m); };
    if (now) {
        form_.reset();
    } else {
        form_->Hide();
        // The form now belongs to the application; release() leaves form_ empty, so a second
        // CloseWindow does nothing.
        Application->Release(form_.release());
    }
}

std::unique_ptr<TBitmap> TxGlowEffect::MakeGlowImage(int width, int height) const {
    auto image = NewBlackBitmap32(width, height);
    const TSkinContent& skin = manager_->Skin();
    // The index was found when the glow was created; if the skin has since lost that record, the
    // picture stays as it was made.
    if (skin.MaskIndexValid(maskIndex_))
        DrawBorderMask(*image, TRect(0, 0, width, height), 0, skin.Masks[static_cast<std::size_t>(maskIndex_)],
                       TSkParentCache{}, false);
    return image;
}

void TxGlowEffect::Show(const TRect& r, const TRect& v, platform::HWND owner) {
    if (form_) return;
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetTag(kUnskinnedTag);
    // The mouse passes through to the window below.
    form_->WindowProc = [form = form_.get()](TMessage& m) {
        if (m.Msg == platform::WM_NCHITTEST)
            m.Result = platform::HTTRANSPARENT;
        else
            form->WndProc(m);
    };
    form_->ControlStyle.Exclude(TControlStyleItem::csCaptureMouse);
    form_->SetBorderStyle(TFormBorderStyle::bsNone);

    const TBorders b = BordersOf(*manager_, maskIndex_);
    const TGlowSize whole = WholeGlowSize(b, margin_, r);
    // Narrowing to int relies on CreateGlowEffect having passed this size through GlowPictureFits.
    int w = static_cast<int>(whole.Width), h = static_cast<int>(whole.Height);
    std::unique_ptr<TBitmap> image = MakeGlowImage(w, h);

    int cl = 0, ct = 0;
    if (v.Width() != r.Width() || v.Height() != r.Height()) {
        // v is measured from the control's corner. In the example of 112, with only 20 to 100
        // visible, cl is 10 + 20 - 4 = 26, and 86 pixels remain.
        cl = v.Left != 0 ? b.Left + v.Left - margin_ : 0;
        ct = v.Top != 0 ? b.Top + v.Top - margin_ : 0;
        // With 0 to 60 visible instead, cr is 100 + 10 - 60 - 4 = 46; the remaining 66 pixels are
        // 6 outside the control and 60 over it, ending at the visible edge.
        const int cr = r.Width() == v.Right ? 0 : cl != 0 ? w - cl - v.Width() : r.Width() + b.Right - v.Width() - margin_;
        const int cb = r.Height() == v.Bottom ? 0 : ct != 0 ? h - ct - v.Height() : r.Height() + b.Bottom - v.Height() - margin_;
        w -= cl + cr;
        h -= ct + cb;
        // The window takes the picture's size: a crop on the right or at the
        // bottom alone needs a smaller picture too.
        if (cl != 0 || ct != 0 || w != image->Width() || h != image->Height()) {
            auto cropped = NewBitmap32(w, h);
            platform::BitBlt(cropped->Canvas()->Handle(), 0, 0, w, h, image->Canvas()->Handle(), cl, ct, platform::SRCCOPY);
            image = std::move(cropped);
        }
    }
    // Uncropped, the example starts at r.Left - 6; with cl = 26 it starts at r.Left + 20, the
    // visible edge.
    form_->SetBounds(r.Left + margin_ + cl - b.Left, r.Top + margin_ + ct - b.Top, w, h);
    const platform::HWND window = form_->Handle();
    // The layered style has to be on the window before it can take a layered picture.
    platform::SetWindowLong(window, platform::GWL_EXSTYLE,
                            platform::GetWindowLong(window, platform::GWL_EXSTYLE) | static_cast<platform::LONG>(kGlowExStyle));
    platform::SetWindowPos(window, PlaceAbove(owner), form_->Left(), form_->Top(), 0, 0, kGlowPlacement);
    ShowLayeredPicture(window, *image, 255);
    platform::ShowWindow(window, platform::SW_SHOWNOACTIVATE);
}

int CreateGlowEffect(const TRect& control, const TRect& visible, const std::string& section, TSkinManager* manager,
                     platform::HWND owner, int margin, const std::string& maskName) {
    if (!LayeredWindowsAvailable()) return -1;
    TSkinManager* used = manager ? manager : DefaultSkinManager;
    if (!used) return -1;
    const int maskIndex = used->Skin().FindOwnMaskIndex(section, maskName + "0");
    if (maskIndex < 0) return -1;
    // A margin that leaves no picture, or asks for one larger than any can
    // be, makes no glow rather than failing under the mouse.
    if (!GlowPictureFits(WholeGlowSize(BordersOf(*used, maskIndex), margin, control))) return -1;
    glows.push_back(std::make_unique<TxGlowEffect>(used, maskIndex, margin));
    glows.back()->Show(control, visible, owner);
    return static_cast<int>(glows.size()) - 1;
}

void FreeGlowEffect(int& index) {
    if (index < 0 || index >= static_cast<int>(glows.size()) || !glows[static_cast<std::size_t>(index)]) return;
    // The slot is emptied, not erased, because erasing would shift the indexes other callers hold.
    // Slots are not reused, so the list grows until FreeAllGlowEffects.
    glows[static_cast<std::size_t>(index)].reset();
    index = -1;
}

void FreeAllGlowEffects(bool freeWindows) {
    // With freeWindows the forms are destroyed immediately; otherwise each effect's destructor
    // chooses between that and a later release. Indexes still held by callers no longer name their
    // glow afterwards.
    for (auto& glow : glows)
        if (glow && freeWindows) glow->CloseWindow(true);
    glows.clear();
}

const std::vector<std::unique_ptr<TxGlowEffect>>& GlowEffects() { return glows; }
