// The caption text and the menu line of the form image.

#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/provider/AddedTitle.h"
#include "skin/forms/provider/detail/SectionStates.h"

#include "skin/forms/metrics/FrameMetrics.h"
#include "skin/forms/services/MenuSkinning.h"
#include "skin/forms/services/TitleIconPainter.h"

#include "skin/core/colors/ColorOps.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/library/CoreOptions.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/text/TextGlow.h"
#include "skin/core/text/TextOnAlpha.h"
#include "skin/core/text/TextRoutines.h"
#include "skin/core/utils/SkinSystem.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"
#include "ui/menus/Menus.h"

#include "platform/gdi/Blits.h"
#include "platform/menus/MenuTracking.h"
#include "platform/text/DrawText.h"
#include "platform/text/Fonts.h"
#include "platform/window/Placement.h"

#include <algorithm>

namespace {

constexpr int kCaptionLeftGap = 4;
constexpr int kCaptionPlateGap = 2;
constexpr int kCaptionRightGap = 12;
// Between a title bar's margins and the caption inside it.
constexpr int kTitleBarCaptionGap = 8;
constexpr int kCaptionTop = 2;
constexpr int kMaximizedCaptionTop = 3;
constexpr int kExtMaximizedCaptionTop = 1;
constexpr int kPlateInflateX = 4;
constexpr int kPlateInflateY = 2;
const char* const kDefaultMenuLine = "MENULINE";
// Between the caption and the added title, and after it.
constexpr int kAddedTitleGap = 4;
// The added title shows only in more room than this.
constexpr int kAddedTitleLeast = 8;
constexpr double kAddedTitleMix = 0.5;
// The system's code page for 8-bit text is Windows-1251.
constexpr int kSystemDefaultCharset = platform::RUSSIAN_CHARSET;

}  // namespace

void TSkinProvider::SelectCaptionFont(TFont& font) const {
    font.Assign(Form()->Font());
    TakeCaptionFont(font);
    if (DefaultCharsetCaptions) font.SetCharset(kSystemDefaultCharset);
}

void TSkinProvider::PaintCaptionText(TBitmap& image) {
    TSkinManager* manager = skinData_->SkinManager();
    const int caption = CaptionHeight(true);
    if (!manager || caption <= 0 || !DrawNonClientArea) return;
    const std::string text = Form()->Caption();
    const TSkinData& data = manager->SkinData();
    const TSkinContent& skin = manager->Skin();
    const TRect shadow = ShadowSize();
    const bool plate = CaptionSkinIndex >= 0;
    const bool maximized = IsMaximized();
    TRect rect;
    if (titleBar_) {
        // The caption stays inside the bar, clear of its margins.
        rect.Left = titleBar_->BarRect.Left + titleBar_->LeftMargin + kTitleBarCaptionGap;
        rect.Right = titleBar_->BarRect.Right - titleBar_->RightMargin - kTitleBarCaptionGap;
    } else {
        rect.Left = OuterFrameWidth(true) + (TitleIconShown() ? IconWidth() : 0) + data.TitleIconLeftMargin + shadow.Left +
                    (plate ? kCaptionPlateGap : 0) + kCaptionLeftGap;
        rect.Right = image.Width() - ButtonsWidth() - shadow.Right - kCaptionRightGap;
    }
    rect.Bottom = TitleBottom;
    rect.Top = shadow.Top + (maximized ? (borderWindow_ ? kExtMaximizedCaptionTop : kMaximizedCaptionTop) : kCaptionTop);
    if (borderWindow_) {
        rect.Top += data.CenterOffset;
        rect.Bottom += data.CenterOffset;
        if (maximized && data.MaxTitleHeight != data.TitleHeight) {
            const int shift = (data.TitleHeight - data.MaxTitleHeight) / 2;
            rect.Top += shift;
            rect.Bottom += shift;
        }
    }
    const bool showMain = (titleBar_ ? titleBar_->ShowCaption() : addedTitle_->ShowMainCaption()) && !text.empty();
    const std::string& added = addedTitle_->Text();
    if (rect.IsEmpty() || (!showMain && added.empty())) return;

    TCanvas& canvas = *image.Canvas();
    int addedWidth = 0, addedHeight = 0;
    if (!added.empty()) {
        canvas.Font()->Assign(addedTitle_->Font());
        addedWidth = CanvasTextWidth(canvas, added);
        addedHeight = CanvasTextHeight(canvas, added);
    }
    SelectCaptionFont(*canvas.Font());
    // Without the caption the added title takes its place.
    const int textWidth = showMain ? CanvasTextWidth(canvas, text) : 0;
    const int textHeight = showMain ? CanvasTextHeight(canvas, text) : addedHeight;
    rect.Top = (titleBar_ ? titleBar_->BarCenterY : TitleCenterY) - textHeight / 2;
    rect.Bottom = rect.Top + textHeight;
    // A right-to-left form puts a left-aligned caption at the right and back.
    TCaptionAlignment alignment = captionAlignment_;
    if (Form()->UseRightToLeftAlignment() && alignment != TCaptionAlignment::taCenter)
        alignment = alignment == TCaptionAlignment::taLeftJustify ? TCaptionAlignment::taRightJustify
                                                                  : TCaptionAlignment::taLeftJustify;
    // Centred or right-aligned, the block counts the gap the left alignment leaves.
    const int block = textWidth + addedWidth + kCaptionLeftGap;
    if (alignment == TCaptionAlignment::taRightJustify) {
        if (block < rect.Width()) rect.Left = rect.Right - block;
    } else if (alignment == TCaptionAlignment::taCenter) {
        rect.Left = std::max(rect.Left, rect.Left + (rect.Width() - block) / 2);
    }
    const unsigned format = platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_NOPREFIX |
                            platform::DT_END_ELLIPSIS | (Form()->UseRightToLeftReading() ? platform::DT_RTLREADING : 0u);
    if (!showMain) {
        PaintAddedTitle(image, rect.Left, rect, addedWidth, format);
        return;
    }
    const TRect line = rect;
    if (alignment == TCaptionAlignment::taCenter) rect.Right = std::min(rect.Left + textWidth, rect.Right);
    // The caption's own width: its plate and whatever follows it go by that.
    TRect measured = rect;
    measured.Right = std::min(rect.Left + textWidth, rect.Right);
    int colours = TitleSkinIndex();
    if (plate) {
        const TRect plateRect(measured.Left - kPlateInflateX, measured.Top - kPlateInflateY,
                              measured.Right + kPlateInflateX, measured.Bottom + kPlateInflateY);
        PaintSection(CaptionSkinIndex, "CAPTION", MakeParentCache(&image, 0, 0), -1, -1, manager, image, {0, 0},
                     plateRect, ActiveLookState(skin, CaptionSkinIndex, ActiveLook), true);
        colours = CaptionSkinIndex;
    }
    if (skin.SectionIndexValid(colours)) {
        const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(colours)];
        const int glow = ActiveLook ? section.HotTextGlowSize : section.TextGlowSize;
        const auto glowColor = static_cast<std::uint32_t>(ActiveLook ? section.HotTextGlowColor : section.TextGlowColor);
        if (glow > 0)
            DrawTextGlow(image, text, measured, captionGlow_[ActiveLook ? 1 : 0], glowColor, glow, kGlowAllSides, format);
    }
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    // The border window shows the image's alpha: written plainly, the ink
    // would lose it and show through to whatever lies behind the frame.
    if (borderWindow_) DrawSectionTextAlpha(image, text, true, manager, ActiveLook, colours, format, measured);
    else DrawSectionText(canvas, text, true, manager, ActiveLook ? 1 : 0, colours, format, measured);
    if (!added.empty()) PaintAddedTitle(image, measured.Right, line, addedWidth, format);
}

// The added title after the caption, in its own font; its colour unset (or
// the window text colour) takes the title's, another is dimmed with the
// title's on an inactive form.
void TSkinProvider::PaintAddedTitle(TBitmap& image, int left, const TRect& line, int width, unsigned format) {
    const TSkinManager* manager = skinData_->SkinManager();
    TCanvas& canvas = *image.Canvas();
    if (!manager) return;
    const TSkinContent& skin = manager->Skin();
    // Cut to the title's text room, it shows only where some of it fits.
    const TRect rect(left + kAddedTitleGap, line.Top,
                     std::min(left + kAddedTitleGap + width + kAddedTitleGap, line.Right), line.Bottom);
    if (rect.Width() <= kAddedTitleLeast) return;
    canvas.Font()->Assign(addedTitle_->Font());
    const TColor own = addedTitle_->Font()->Color();
    const int title = TitleSkinIndex();
    if (skin.SectionIndexValid(title)) {
        const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(title)];
        const auto titleColour = static_cast<TColor>(ActiveLook ? section.HotFontColor[0] : section.FontColor[0]);
        if (own == clNone || own == clWindowText) canvas.Font()->SetColor(titleColour);
        else if (!ActiveLook)
            canvas.Font()->SetColor(static_cast<TColor>(
                MixTwoColors(ColorToRGB(own), ColorToRGB(static_cast<TColor>(section.FontColor[0])), kAddedTitleMix)));
    }
    if (borderWindow_) {
        DrawTextOnAlpha(image, addedTitle_->Text(), ColorToRGB(canvas.Font()->Color()), format, rect);
        return;
    }
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    DrawTextCanvas(canvas, addedTitle_->Text(), format, rect);
}

void TSkinProvider::PaintMenuLine(TBitmap& image) {
    TSkinManager* manager = skinData_->SkinManager();
    TCustomForm* form = Form();
    TMainMenu* menu = form->Menu();
    if (!manager || !menu || !form->HandleAllocated()) return;
    // Hooked first: an owner-drawn item measures anew, and the places read
    // below must be those of the bar as it stays.
    InitMenus();
    const std::vector<TMenuItem*> bar = menu->BarItems();
    HookBarItems(bar);
    const TRect shadow = ShadowSize();
    const int lines = MenuLineCount();
    const int lineHeight = MenuLineHeight();
    const std::string name = menuLineSkin_.empty() ? kDefaultMenuLine : menuLineSkin_;
    const int index = manager->FindSectionIndex(name);
    // The line is part of the form: it takes the form's state, not its own.
    if (index >= 0)
        PaintSection(index, name, MakeParentCache(&image, 0, 0), -1, -1, manager, image, {0, 0},
                     TRect(shadow.Left, TitleBottom, image.Width() - shadow.Right, TitleBottom + lines * lineHeight + 1),
                     FormStateIndex(), true);
    MenuLineBitmap->SetSize(image.Width() - shadow.Left - shadow.Right, lines * lineHeight + 1);
    const TPoint origin = MenuLineOrigin();
    platform::BitBlt(MenuLineBitmap->Canvas()->Handle(), 0, 0, MenuLineBitmap->Width(), MenuLineBitmap->Height(),
                     image.Canvas()->Handle(), origin.X, origin.Y, platform::SRCCOPY);
    PaintMaximizedDocumentIcon(image);
    // From the form window's corner, not the image's: with a border window
    // the image's corner lies that window's offsets further out, and the
    // deltas below already add them.
    platform::RECT window{};
    platform::GetWindowRect(form->Handle(), &window);
    const int dx = ExtBorderDelta(borderWindow_.get()) + shadow.Left - window.left;
    const int dy =
        ExtTitleDelta(borderWindow_.get()) + shadow.Top - window.top + (UseSysTitleHeight ? kSysTitleExtra : 0);
    // Every item the bar shows, in its order: the active document's merged
    // ones in the place of the items they replace, those of higher group
    // indexes last, where the bar wraps them to a new line.
    int drawn = 0;
    for (TMenuItem* item : bar) {
        if (!item->Shown()) continue;
        platform::RECT screen{};
        if (!platform::GetMenuItemRect(form->Handle(), menu->Handle(), static_cast<platform::UINT>(drawn++), &screen))
            continue;
        const TRect rect(screen.left + dx, screen.top + dy, screen.right + dx, screen.bottom + dy);
        item->AdvancedDrawItem(image.Canvas(), rect, {TOwnerDrawStateItem::odNoAccel, TOwnerDrawStateItem::odReserved1},
                               true);
    }
}

// Where the clean menu line's copy starts in the image: above the client
// and its border band.
TPoint TSkinProvider::MenuLineOrigin() {
    const int band = Form()->BorderWidth();
    return {ClientOffsetX() - band, ClientOffsetY() - MenuLineCount() * MenuLineHeight() - band - 1};
}

// A maximized document's icon opens its system menu from the bar's first
// place (the bar leaves that place to it).
void TSkinProvider::PaintMaximizedDocumentIcon(TBitmap& image) {
    TCustomForm* document = MaximizedDocumentWithSystemMenu();
    if (!document) return;
    const TRect square = MaximizedDocumentIconRect();
    PaintIconIntoImage(image, square, FormIconOrDefault(*document, square.Height()));
}

TRect TSkinProvider::MaximizedDocumentIconRect() const {
    const int size = MenuLineHeight() - 2;
    const int left = OuterFrameWidth(true) + ShadowSize().Left + 1;
    return {left, TitleBottom + 1, left + size, TitleBottom + 1 + size};
}

// An item merged in or added since the menus were hooked gets the menu
// line's painter: its own menu's hook when that menu is owner-drawn, else
// the form's menus are made ready anew (the merged one with them).
void TSkinProvider::HookBarItems(const std::vector<TMenuItem*>& bar) {
    const TSkMenuSkinning& skinning = MenuSkinning();
    for (TMenuItem* item : bar) {
        if (item->OnMeasureItem && item->OnAdvancedDrawItem) continue;
        if (item->Menu() && item->Menu()->OwnerDraw()) {
            if (skinning.HookMainMenuItem) skinning.HookMainMenuItem(*this, *item);
        } else if (skinning.HookMainMenu) {
            MenusReady = false;
            InitMenus();
        }
    }
}
