/*
 * Paints an up-down control's two buttons from the default skin manager's scroll-button sections
 * and tracks which one is hot or pressed. Hit tests set the hot part, a press turns hot into
 * pressed, and each change of that state repaints the control. Painting builds one part after the
 * other in a shared bitmap and copies each to the window. The base class still handles the mouse
 * messages first; without a usable skin it does the painting too.
 */
#include "skin/controls/updown/SkUpDown.h"

#include "skin/controls/common/SkinnedControl.h"
#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"

#include <memory>

namespace {

// The standard scroll-button section of each part, in part order.
constexpr const char* kPartSections[] = {"SCROLLBTNTOP", "SCROLLBTNLEFT", "SCROLLBTNBOTTOM", "SCROLLBTNRIGHT"};
// An arrow image with a bitmap of its own: three state frames side by side, image over mask.
constexpr int kOwnImageFrames = 3, kOwnImageRows = 2;
// These values pick the frame within the arrow image as well as the section's state, so their
// order matters.
constexpr int kUpDownStateNormal = 0, kUpDownStateHot = 1, kUpDownStatePressed = 2;

// Gives null both when there is no manager and when it is inactive, so callers need only one test.
TSkinManager* ActiveDefaultManager() {
    TSkinManager* manager = DefaultSkinManager;
    return manager && manager->Active() ? manager : nullptr;
}

bool IsFirstPart(TSkUpDownPart part) { return part == TSkUpDownPart::upTop || part == TSkUpDownPart::upLeft; }

// One frame's width and height (X, Y) of the arrow image: its own bitmap's frame, or the master bitmap's.
TPoint ArrowFrameSize(const TSkMaskData& mask) {
    // A bitmap of 48 by 32 gives frames of 16 by 16: three across, image above mask.
    if (mask.Image) return TPoint{mask.Image->Width() / kOwnImageFrames, mask.Image->Height() / kOwnImageRows};
    return TPoint{MaskFrameWidth(mask), MaskFrameHeight(mask)};
}

}  // namespace

const TClassInfo& TSkUpDown::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkUpDown>("TSkUpDown", TCustomUpDown::StaticClass())
            .String("ButtonSkin", &TSkUpDown::ButtonSkin, &TSkUpDown::SetButtonSkin)
            .Set("DisabledKind", DisabledKindInfo(), &TSkUpDown::DisabledKind, &TSkUpDown::SetDisabledKind,
                 kDefaultDisabledKind)
            .Boolean("ShowInaccessibility", &TSkUpDown::ShowInaccessibility, &TSkUpDown::SetShowInaccessibility, true)
            .Build();
    return info;
}

TSkUpDown::TSkUpDown(TComponent* owner) : TCustomUpDown(owner) {
    ControlStyle.Exclude(TControlStyleItem::csDoubleClicks);  // a double click is two clicks
}

void TSkUpDown::SetButtonSkin(const std::string& value) {
    if (value == buttonSkin_) return;
    buttonSkin_ = value;
    Invalidate();
}

void TSkUpDown::SetDisabledKind(TSkDisabledKind value) {
    if (value == disabledKind_) return;
    disabledKind_ = value;
    Repaint();
}

void TSkUpDown::SetShowInaccessibility(bool value) {
    if (value == showInaccessibility_) return;
    showInaccessibility_ = value;
    Repaint();
}

void TSkUpDown::SetPartState(TSkUpDownPartState state) {
    // Hover tracking calls this on every hit test, so without this check each mouse move would
    // repaint the control.
    if (state == partState_) return;
    partState_ = state;
    Repaint();
}

// The first part counts up when vertical and down when horizontal. With limits 0 and 100 and
// position 100, the top part is at its limit in a vertical control, the right part in a horizontal
// one.
bool TSkUpDown::FirstAtLimit() const {
    return Position() == (Orientation() == TUDOrientation::udVertical ? Max() : Min());
}

bool TSkUpDown::SecondAtLimit() const {
    return Position() == (Orientation() == TUDOrientation::udVertical ? Min() : Max());
}

// Halving rounds down, and the second part takes the rest: a height of 25 gives 12 and 13.
TRect TSkUpDown::FirstPartRect() const {
    if (Orientation() == TUDOrientation::udVertical) return TRect(0, 0, Width(), Height() / 2);
    return TRect(0, 0, Width() / 2, Height());
}

// Both parts need their standard section, even when ButtonSkin names another one; otherwise the
// base class paints the whole control.
bool TSkUpDown::SkinPaints() const {
    TSkinManager* manager = ActiveDefaultManager();
    if (!manager) return false;
    const TSkinContent& skin = manager->Skin();
    const bool vertical = Orientation() == TUDOrientation::udVertical;
    return skin.SectionIndexValid(skin.FindSectionIndex(vertical ? "SCROLLBTNTOP" : "SCROLLBTNLEFT")) &&
           skin.SectionIndexValid(skin.FindSectionIndex(vertical ? "SCROLLBTNBOTTOM" : "SCROLLBTNRIGHT"));
}

// Paints one part into the bitmap. For the second part the bitmap must arrive in the first part's
// size, since that size is read as the offset and the bitmap is then resized to what remains.
bool TSkUpDown::PaintPart(TBitmap& bitmap, TSkUpDownPart part) {
    TSkinManager* manager = DefaultSkinManager;
    if (!manager) return false;
    const TSkinContent& skin = manager->Skin();
    const TSkParentCache background = HandleAllocated() ? WindowParentCache(Handle()) : DefaultParentCache;
    const int standard = skin.FindSectionIndex(kPartSections[static_cast<int>(part)]);
    int index = buttonSkin_.empty() ? -1 : skin.FindSectionIndex(buttonSkin_);
    // An empty or unknown ButtonSkin falls back to the part's standard section.
    if (!skin.SectionIndexValid(index)) index = standard;

    const bool first = IsFirstPart(part);
    int state = kUpDownStateNormal;
    if (partState_ == (first ? TSkUpDownPartState::psFirstHot : TSkUpDownPartState::psSecondHot)) state = kUpDownStateHot;
    if (partState_ == (first ? TSkUpDownPartState::psFirstPressed : TSkUpDownPartState::psSecondPressed))
        state = kUpDownStatePressed;

    TPoint offset{0, 0};
    if (part == TSkUpDownPart::upBottom) {
        offset.Y = bitmap.Height();
        // In a control 17 by 25 the bitmap arrives as 17 by 12, so the offset is 12 and the new
        // height 13.
        bitmap.SetSize(bitmap.Width(), Height() - offset.Y);
    } else if (part == TSkUpDownPart::upRight) {
        offset.X = bitmap.Width();
        bitmap.SetSize(Width() - offset.X, bitmap.Height());
    }
    // The part's position is given in the parent's coordinates, so that the background behind it
    // lines up.
    const TPoint place{Left() + offset.X, Top() + offset.Y};
    const TRect whole(0, 0, bitmap.Width(), bitmap.Height());
    if (skin.SectionIndexValid(index)) {
        const std::string& name = skin.GeneralData[static_cast<std::size_t>(index)].SectionName;
        PaintSection(index, name, background, skin.FindPatternIndex(index, name, "PATTERN"),
                     skin.FindPatternIndex(index, name, "HOTPATTERN"), manager, bitmap, place, whole, state, true);
    }

    // The arrow comes from the standard section even when ButtonSkin supplies the face, so a
    // custom face keeps the usual arrow.
    const int glyph = skin.SectionIndexValid(standard)
                          ? skin.FindMaskIndex(standard, skin.GeneralData[static_cast<std::size_t>(standard)].SectionName,
                                               "GLYPHMASK")
                          : -1;
    if (skin.MaskIndexValid(glyph)) {
        const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(glyph)];
        const TPoint frame = ArrowFrameSize(mask);
        // An arrow taller or wider than the part is left out rather than cut.
        const TPoint at{(bitmap.Width() - frame.X) / 2, (bitmap.Height() - frame.Y) / 2};
        // A part 17 by 12 with a frame of 9 by 20 gives 4 and -4, so nothing is drawn. The bitmap
        // serves as its own background here, which lets the arrow blend with the face just
        // painted.
        if (at.X >= 0 && at.Y >= 0)
            DrawMaskFrame(bitmap, at, state, MakeParentCache(&bitmap, 0, 0), mask, kMaskFrameNormal);
    }

    // This comes last so that it covers face and arrow alike. It is decided per part, so one
    // button can look disabled while the other does not.
    if (!Enabled() || Inaccessible(first))
        ApplyDisabledKind(bitmap, disabledKind_, ColorToRGB(Color()), place, background);
    return true;
}

// A device context passed in WParam belongs to the sender and is used as it is. Only without one
// are BeginPaint and EndPaint called, and they must stay paired.
void TSkUpDown::PaintSkinned(TMessage& m) {
    platform::PAINTSTRUCT paint{};
    const bool given = m.WParam != 0;
    platform::HDC dc = given ? reinterpret_cast<platform::HDC>(m.WParam) : platform::BeginPaint(Handle(), &paint);
    const int saved = platform::SaveDC(dc);
    const bool vertical = Orientation() == TUDOrientation::udVertical;
    const TRect first = FirstPartRect();
    auto bitmap = std::make_unique<TBitmap>(first.Width(), first.Height(), TPixelFormat::pf32bit);
    const struct {
        TSkUpDownPart part;
        bool second;
    } parts[] = {{vertical ? TSkUpDownPart::upTop : TSkUpDownPart::upLeft, false},
                 {vertical ? TSkUpDownPart::upBottom : TSkUpDownPart::upRight, true}};
    // The first part must be painted and copied before the second, because PaintPart resizes the
    // shared bitmap for the second one.
    for (const auto& p : parts) {
        PaintPart(*bitmap, p.part);
        const int x = p.second && !vertical ? first.Width() : 0, y = p.second && vertical ? first.Height() : 0;
        platform::BitBlt(dc, x, y, bitmap->Width(), bitmap->Height(), bitmap->Canvas()->Handle(), 0, 0,
                         platform::SRCCOPY);
    }
    platform::RestoreDC(dc, saved);
    if (!given) platform::EndPaint(Handle(), &paint);
    m.Result = 0;
}

void TSkUpDown::TrackHover(platform::LPARAM screenPoint) {
    // The hit-test message carries screen coordinates, which can be negative with several
    // monitors; these macros keep the sign.
    platform::POINT p{platform::GET_X_LPARAM(screenPoint), platform::GET_Y_LPARAM(screenPoint)};
    platform::ScreenToClient(Handle(), &p);
    const bool first = FirstPartRect().Contains(TPoint{p.x, p.y});
    if (Inaccessible(first)) {
        SetPartState(TSkUpDownPartState::psNone);
        return;
    }
    // While the button is held the pressed look stays, even if the mouse crosses to the other
    // part.
    if (!mouseHeld_) SetPartState(first ? TSkUpDownPartState::psFirstHot : TSkUpDownPartState::psSecondHot);
}

// A part becomes pressed only if hover tracking made it hot before. The held flag is set in any
// case, and it is what lets the later release be handled.
void TSkUpDown::PressPart() {
    mouseHeld_ = true;
    if (partState_ == TSkUpDownPartState::psFirstHot && !Inaccessible(true))
        SetPartState(TSkUpDownPartState::psFirstPressed);
    else if (partState_ == TSkUpDownPartState::psSecondHot && !Inaccessible(false))
        SetPartState(TSkUpDownPartState::psSecondPressed);
}

void TSkUpDown::ReleasePart() {
    mouseHeld_ = false;
    // A part that reached its limit while held keeps its look until the mouse moves.
    if (partState_ == TSkUpDownPartState::psFirstPressed) {
        if (!Inaccessible(true)) SetPartState(TSkUpDownPartState::psFirstHot);
    } else if (!Inaccessible(false)) {
        SetPartState(TSkUpDownPartState::psSecondHot);
    }
}

void TSkUpDown::WndProc(TMessage& m) {
    switch (SkinCommandIn(m)) {
        case 0: break;
        // Only commands that name the default manager repaint the control; those of another
        // manager go on to the base class.
        case ScRemoveSkin:
        case ScRefresh:
            if (reinterpret_cast<TSkinManager*>(m.LParam) == DefaultSkinManager) {
                Repaint();
                return;
            }
            break;
        default:
            if (AnswerCommonSkinQuery(m)) return;
            break;
    }
    switch (m.Msg) {
        case platform::WM_PAINT:
            if (!SkinPaints()) break;
            PaintSkinned(m);
            return;
        case platform::WM_ERASEBKGND:
        // Answered without drawing, as painting covers the whole control; erasing it first would
        // only flicker.
        case platform::WM_NCPAINT:
            if (!ActiveDefaultManager()) break;
            m.Result = 1;
            return;
        case platform::WM_PRINT: {
            // Printing reuses the paint path: WParam holds the target device context in both
            // messages, so PaintSkinned draws straight into it.
            TMessage paint{platform::WM_PAINT, m.WParam, m.LParam, 0};
            WndProc(paint);
            return;
        }
        default: break;
    }
    // The base class goes first, so the limit checks below use the position as it leaves it.
    TCustomUpDown::WndProc(m);
    // In the designer only the double clicks go further, so parts do not turn hot under the mouse.
    if (Designing(*this) && m.Msg != platform::WM_LBUTTONDBLCLK && m.Msg != platform::WM_NCLBUTTONDBLCLK) return;
    switch (m.Msg) {
        // The result is left as the base class set it, since it tells the system what lies under
        // the mouse.
        case platform::WM_NCHITTEST: TrackHover(m.LParam); return;
        case platform::WM_LBUTTONDOWN:
            PressPart();
            m.Result = 1;
            return;
        case platform::WM_LBUTTONDBLCLK:
        case platform::WM_NCLBUTTONDBLCLK: PressPart(); return;
        case platform::WM_LBUTTONUP:
            // A release without a press seen here is ignored, for example when the button went
            // down over another window.
            if (!mouseHeld_) return;
            ReleasePart();
            m.Result = 1;
            return;
        case CM_MOUSELEAVE:
            // The held flag is dropped as well; otherwise the next hover would be ignored as if
            // the button were still down.
            mouseHeld_ = false;
            SetPartState(TSkUpDownPartState::psNone);
            return;
        default: return;
    }
}
