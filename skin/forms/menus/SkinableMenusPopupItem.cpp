// Popup items painted in the skin: each composed in its own bitmap over the
// popup's picture ("MENUITEM", check mark, glyph, caption, shortcut) and
// copied to the menu in one blit; the popup's frame follows from the picture.

#include "skin/forms/menus/MenuItemText.h"
#include "skin/forms/menus/SkinableMenus.h"
#include "skin/forms/menus/MnuWnd.h"
#include "skin/forms/menus/SystemCommandGlyphs.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/library/SkinConstants.h"
#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/pixels/ImageBlend.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/text/SectionTextColors.h"
#include "skin/core/text/TextRoutines.h"

#include "ui/core/Events.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/ImageList.h"
#include "ui/graphics/MeasureCanvas.h"
#include "ui/menus/Menus.h"

#include "platform/gdi/Blits.h"
#include "platform/text/DrawText.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"

#include <algorithm>

namespace {

// The section gives popup items their background, their text colours and the colour of the system
// command glyphs. Each place that looks it up has its own way to go on when the skin lacks it.
const char* const kPopupMenuItemSection = "MENUITEM";
const char* const kGlyphFrameSection = "SPEEDBUTTON_SMALL";
const char* const kSystemMenuPrefix = "skSysMenu";
constexpr int kCheckLeft = 2;
constexpr int kPopupGlyphLeft = 3;
constexpr int kGlyphFramePressed = 2;
constexpr int kSystemGlyphLeft = 4;
constexpr int kSystemGlyphExtra = 14;
constexpr int kShortcutGap = 8;
// From the item's left edge when the item reads from the right.
constexpr int kShortcutRtlLeft = 6;
// A caption that begins with this character is set to the right by DrawItemTexts, which drops the
// mark and appends kRightAlignPad.
constexpr char kRightAlignMark = '\x08';
constexpr const char* kRightAlignPad = "      ";
constexpr int kColumnSeparator = 4;
constexpr int kPictureBottomMargin = 6;
// A disabled item keeps this share of itself over the background.
constexpr double kDisabledBackgroundShare = 0.4;
constexpr std::uint32_t kPopupKeyColor = 0xFF00FF;

// A null parent gives an empty list, so callers must test for that before they use front() or
// back().
std::vector<TMenuItem*> VisibleItemsOf(TMenuItem* parent) {
    std::vector<TMenuItem*> items;
    if (parent)
        for (int i = 0; i < parent->Count(); ++i)
            if (parent->Items(i)->Shown()) items.push_back(parent->Items(i));
    return items;
}

void Blit(platform::HDC destination, const TRect& rect, platform::HDC source, TPoint from) {
    // Callers work out strips that may have no extent, such as the space below a column that
    // already reaches the bottom, and leave it to this test to skip them.
    if (rect.IsEmpty()) return;
    platform::BitBlt(destination, rect.Left, rect.Top, rect.Width(), rect.Height(), source, from.X, from.Y,
                     platform::SRCCOPY);
}

// Null also means that the index is negative or beyond the list's end. Such an item counts as
// having no image and can get a check mark, though MenuGlyphSize still reserves the list's width
// for it.
TCustomImageList* ItemImages(TMenuItem& item) {
    if (item.ImageIndex() < 0) return nullptr;
    TCustomImageList* images = item.Parent() ? item.Parent()->SubMenuImages() : nullptr;
    if (!images && item.Menu()) images = item.Menu()->Images();
    return images && item.ImageIndex() < images->Count() ? images : nullptr;
}

bool IsSystemMenuItem(TMenuItem& item) {
    TMenu* menu = item.Menu();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "skSysMenu1" passes, "MyskSysMenu" does not.
    return menu && menu->Name().rfind(kSystemMenuPrefix, 0) == 0;
}

}  // namespace

// Finds the popup's size and its record, has the frame repainted or asked for, and then hands the
// item to the routine for its type. Dividers and captions return before the column gaps are
// covered, so only normal items fill those.
void TSkinableMenus::DrawPopupItem(TObject* sender, TCanvas* canvas, TRect rect, TOwnerDrawState state) {
    auto* item = dynamic_cast<TMenuItem*>(sender);
    if (!item || !canvas) return;
    // Set up before the skin is tested, so the item's own handler is called even when the skin is
    // inactive. Guards run in reverse order, so it comes last, after the painting and after the
    // canvas is unlocked.
    ScopeExit ownEvent([&] { FireEvent(item->OnDrawItem, item, canvas, rect, state.Contains(TOwnerDrawStateItem::odSelected)); });
    if (!manager_.SkinData().IsActive) return;
    RunMenuDropHandOff();
    MenuShown = true;
    canvas->Lock();
    ScopeExit unlock([&] { canvas->Unlock(); });

    // The popup's window is the one its items are painted on; without one
    // (a picture of the menu) its size comes from the items.
    const platform::HWND window = platform::WindowFromDC(canvas->Handle());
    int width = 0, height = 0;
    if (window) {
        platform::RECT bounds{};
        platform::GetWindowRect(window, &bounds);
        width = bounds.right - bounds.left;
        height = bounds.bottom - bounds.top;
    } else {
        TMeasureCanvas measure;
        // PopupWidth must come first: it selects the item font into the measuring canvas, and
        // PopupHeight measures with whatever font it finds there. The border is added on both
        // sides to match a window's outer size.
        width = PopupWidth(measure, *item) + 2 * BorderWidth;
        height = PopupHeight(measure, *item) + 2 * BorderWidth;
    }
    const TxMenuInfo* info = FindMenuInfo(item, width, window, height);
    // Zero outside the first column, where an item has no extra line beside it to keep clear of.
    const int x0 = InFirstColumn(*item) ? ExtraLineWidth(info) : 0;
    if (window && info && info->Bmp) RepaintPopupFrame(*item, rect, window, *info, x0);
    if (!window) AskForPopupFrame(*item);

    switch (MenuItemTypeOf(*item)) {
        case TSkMenuItemType::smDivider: DrawDivider(*item, *canvas, rect, info); return;
        case TSkMenuItemType::smCaption: DrawCaptionItem(*item, *canvas, rect, info); return;
        default: break;
    }
    if (info && info->Bmp) CoverColumnGaps(*item, *canvas, rect, *info);
    DrawNormalItem(*item, *canvas, rect, state, info, x0);
}

// The frame is drawn when the application's window hears of it, once for
// however many items ask before then.
void TSkinableMenus::AskForPopupFrame(TMenuItem& item) {
    const platform::HWND application = Application->Handle();
    platform::MSG waiting{};
    // The filter covers the range from one border message to the other, so either of them waiting
    // is enough to hold back another. PM_NOREMOVE leaves it in the queue for its own handler.
    if (platform::PeekMessage(&waiting, application, PopupItemBorderMsg, PopupWindowBorderMsg, platform::PM_NOREMOVE))
        return;
    // The message carries the item's address and not a copy, so the item has to live until the
    // message is handled.
    platform::PostMessage(application, PopupItemBorderMsg, 0, reinterpret_cast<platform::LPARAM>(&item));
}

// Splits the frame among the items as they are painted: the first shown item copies the top and
// the sides, the last the bottom, and each item the piece of right border beside it. The order of
// drawing does not matter, since every strip comes from the same place in the picture.
void TSkinableMenus::RepaintPopupFrame(TMenuItem& item, const TRect& rect, platform::HWND window,
                                       const TxMenuInfo& info, int x0) {
    const std::vector<TMenuItem*> items = VisibleItemsOf(item.Parent());
    if (items.empty()) return;
    TBitmap& picture = *info.Bmp;
    const int w = picture.Width(), h = picture.Height();
    // A window DC starts at the window's outer corner, as the picture does, so the strips use the
    // same coordinates in both. The item's canvas could not reach the frame.
    platform::HDC dc = platform::GetWindowDC(window);
    ScopeExit release([&] { platform::ReleaseDC(window, dc); });
    platform::HDC source = picture.Canvas()->Handle();
    if (items.front() == &item) {
        Blit(dc, TRect(0, 0, w, BorderWidth), source, {0, 0});
        // The side of the extra line takes it with the frame.
        const int side = std::max(SkinBorderWidth(), BorderWidth);
        const bool fromRight = ReadsRightToLeft(item);
        // For a picture 200 wide, an extra line of 20 and a side of 3, columns 0 to 23 are copied.
        // Read from the right, it is columns 0 to 3 here and 177 to 200 on the next line.
        Blit(dc, TRect(0, 0, fromRight ? side : x0 + side, h), source, {0, 0});
        if (fromRight) Blit(dc, TRect(w - x0 - side, 0, w, h), source, {w - x0 - side, 0});
    }
    if (items.back() == &item) Blit(dc, TRect(0, h - BorderWidth, w, h), source, {0, h - BorderWidth});
    // The item's rows are counted from inside the frame, so the border width is added to turn them
    // into window rows.
    const TRect right(w - BorderWidth, BorderWidth + rect.Top, w, BorderWidth + rect.Bottom);
    Blit(dc, right, source, right.TopLeft());
}

// Items cover only their own rectangles. The space under a shorter column and the separator
// between two columns belong to no item, so the nearest one fills them from the popup's picture.
void TSkinableMenus::CoverColumnGaps(TMenuItem& item, TCanvas& canvas, const TRect& rect, const TxMenuInfo& info) {
    const std::vector<TMenuItem*> items = VisibleItemsOf(item.Parent());
    const auto at = std::find(items.begin(), items.end(), &item);
    if (at == items.end()) return;
    const int pictureHeight = info.Bmp->Height();
    platform::HDC source = info.Bmp->Canvas()->Handle();
    // True when the next shown item opens a new column, which makes this one the last of its own.
    const bool nextBreaks = at + 1 != items.end() && (*(at + 1))->Break() != TMenuBreak::mbNone;
    // The last item of the popup may also end a column shorter than the others. With a picture 120
    // high and an item ending at 60, rows 60 to 114 are filled.
    const bool lastAboveBottom = at + 1 == items.end() && rect.Bottom < pictureHeight - kPictureBottomMargin;
    if (nextBreaks || lastAboveBottom)
        Blit(canvas.Handle(), TRect(rect.Left, rect.Bottom, rect.Right, pictureHeight - kPictureBottomMargin), source,
             {rect.Left + kPopupWindowFrame, rect.Bottom + kPopupWindowFrame});
    // The first item of a further column fills the four pixels to its left, downwards from its own
    // top.
    if (item.Break() != TMenuBreak::mbNone)
        Blit(canvas.Handle(),
             TRect(rect.Left - kColumnSeparator, rect.Top, rect.Left, rect.Top + pictureHeight - kPictureBottomMargin),
             source, {rect.Left - 1, rect.Top + kPopupWindowFrame});
}

// Composes the item in layers, and each needs the ones before it: section, check mark, glyph,
// texts, the handler's drawing, then the fade of a disabled item. The bitmap leaves out the extra
// line, which is copied separately at the end.
void TSkinableMenus::DrawNormalItem(TMenuItem& item, TCanvas& canvas, const TRect& rect, TOwnerDrawState state,
                                    const TxMenuInfo* info, int x0) {
    const int width = rect.Width() - x0, height = rect.Height();
    if (width <= 0 || height <= 0) return;
    // Read from the right, the extra line is at the item's right end.
    const bool fromRight = ReadsRightToLeft(item);
    // With an item from 0 to 200 and an extra line of 20, the bitmap is 180 wide. It goes to 20,
    // or to 0 when the item reads from the right.
    const int left = fromRight ? rect.Left : x0 + rect.Left;
    auto bitmap = NewBitmap32(width, height);
    const bool enabled = item.Enabled();
    // A disabled item is never selected or hot, whatever the state says. The background and the
    // check mark follow selected, the texts and the system glyph follow hot.
    const bool selected = enabled && state.Contains(TOwnerDrawStateItem::odSelected);
    const bool hot = enabled && (selected || state.Contains(TOwnerDrawStateItem::odHotLight));
    TBitmap* picture = info ? info->Bmp.get() : nullptr;
    const TSkParentCache cache = MakeParentCache(picture, kPopupWindowFrame, kPopupWindowFrame);
    const int section = manager_.FindSectionIndex(kPopupMenuItemSection);
    if (section >= 0)
        PaintSection(section, kPopupMenuItemSection, cache, -1, -1, &manager_, *bitmap, {left, rect.Top},
                     TRect(0, 0, width, height), selected ? 1 : 0, true);

    // The check mark is only for items without a picture of their own; a checked item that has one
    // gets a pressed frame around it in DrawItemGlyph.
    if (state.Contains(TOwnerDrawStateItem::odChecked) && !(item.HasBitmap() && !item.Bitmap()->Empty()) &&
        !ItemImages(item)) {
        const TSkinContent& skin = manager_.Skin();
        int mask = skin.StdIndexes.GlobalMask(item.RadioItem() ? "RADIOCHECKED" : "CHECK");
        // Radio items and plain ones share this second choice. If it is missing too, no mark is
        // drawn.
        if (!skin.MaskIndexValid(mask)) mask = skin.StdIndexes.GlobalMask("BOXCHECKED");
        if (skin.MaskIndexValid(mask)) {
            const TSkMaskData& data = skin.Masks[static_cast<std::size_t>(mask)];
            const int checkLeft = kCheckLeft + Margin;
            // With a bitmap 180 wide, Margin 2 and a mark 16 wide, the mark stands at 4, or at 180
            // - 4 - 16 = 160 when read from the right.
            const TPoint at{fromRight ? width - checkLeft - MaskFrameWidth(data) : checkLeft,
                            (height - MaskFrameHeight(data)) / 2};
            // The bitmap serves as the mark's own background, so the section must already be
            // painted in it.
            DrawMaskFrame(*bitmap, at, selected ? 1 : 0, MakeParentCache(bitmap.get(), 0, 0), data, kMaskFrameNormal);
        }
    }
    DrawItemGlyph(item, *bitmap, state, hot);
    DrawItemTexts(item, *bitmap, state, hot);

    // The handler draws in the bitmap's coordinates, from 0, 0. Called before the fade, it has its
    // drawing faded along with the rest of a disabled item.
    if (OnDrawItem) OnDrawItem(&item, bitmap->Canvas(), TRect(0, 0, width, height), state, TSkMenuItemType::smNormal);
    if (!enabled && picture)
        BlendBitmapRect(*bitmap, 0, 0, kPopupKeyColor, kDisabledBackgroundShare,
                        TRect(BorderWidth + left, BorderWidth + rect.Top, BorderWidth + left + width,
                              BorderWidth + rect.Top + height),
                        *picture);
    Blit(canvas.Handle(), TRect(left, rect.Top, left + width, rect.Bottom), bitmap->Canvas()->Handle(), {0, 0});
    const std::vector<TMenuItem*> items = VisibleItemsOf(item.Parent());
    // Normal items leave out the strip of the extra line, so the first shown one copies it for the
    // popup's whole height. From the right, a picture 206 wide with a frame of 3 and a line of 20
    // puts it at 206 - 6 - 20 = 180.
    if (x0 > 0 && picture && !items.empty() && items.front() == &item) {
        const int lineLeft = fromRight ? picture->Width() - 2 * kPopupWindowFrame - x0 : 0;
        Blit(canvas.Handle(), TRect(lineLeft, 0, lineLeft + x0, picture->Height() - 2 * kPopupWindowFrame),
             picture->Canvas()->Handle(), {lineLeft + kPopupWindowFrame, kPopupWindowFrame});
    }
}

// Draws the first that applies: the image from a list, the item's bitmap, or a system command's
// glyph. The check state matters only for the first two.
void TSkinableMenus::DrawItemGlyph(TMenuItem& item, TBitmap& bitmap, TOwnerDrawState state, bool hot) {
    const bool checked = state.Contains(TOwnerDrawStateItem::odChecked);
    const int width = bitmap.Width(), height = bitmap.Height();
    // As far inside the end the item reads from as the glyph has room above it, 3 at most.
    const bool fromRight = ReadsRightToLeft(item);
    auto glyphLeft = [&](int glyphWidth, int top) {
        // In an item 22 high a glyph of 16 has 3 pixels above it and stands 3 from the edge; in
        // one 20 high it has 2 above and stands 2 from the edge.
        const int inset = std::min(kPopupGlyphLeft, top);
        return fromRight ? width - inset - glyphWidth : inset;
    };
    // The frame reaches one pixel beyond the glyph on each side and has to be painted first, or it
    // would cover the glyph. Without the section in the skin there is no frame, and the glyph is
    // drawn alone.
    auto pressedFrame = [&](const TRect& glyph) {
        const int frame = manager_.FindSectionIndex(kGlyphFrameSection);
        if (frame >= 0)
            PaintSection(frame, kGlyphFrameSection, MakeParentCache(&bitmap, 0, 0), -1, -1, &manager_, bitmap, {0, 0},
                         TRect(glyph.Left - 1, glyph.Top - 1, glyph.Right + 1, glyph.Bottom + 1), kGlyphFramePressed,
                         true);
    };
    if (TCustomImageList* images = ItemImages(item)) {
        const int top = (height - images->Height()) / 2;
        const int left = glyphLeft(images->Width(), top);
        if (checked) pressedFrame(Bounds(left, top, images->Width(), images->Height()));
        // In its own colours: a disabled item is faded whole afterwards.
        images->Draw(bitmap.Canvas(), left, top, item.ImageIndex());
        return;
    }
    if (item.HasBitmap() && !item.Bitmap()->Empty()) {
        TBitmap& glyph = *item.Bitmap();
        const int top = (height - glyph.Height()) / 2;
        const int left = glyphLeft(glyph.Width(), top);
        const TRect place = Bounds(left, top, glyph.Width(), glyph.Height());
        if (checked) pressedFrame(place);
        // A 32-bit glyph is blended through its alpha channel over what the bitmap already holds;
        // other formats go through the canvas's own Draw.
        if (glyph.PixelFormat() == TPixelFormat::pf32bit)
            OverlayAlphaImage(place, TRect(0, 0, glyph.Width(), glyph.Height()), bitmap, false, DefaultParentCache, glyph);
        else
            bitmap.Canvas()->Draw(left, top, &glyph);
        return;
    }
    // Tag is read as a command only in menus with the system prefix, because in other menus it is
    // the application's to use and could match a command by chance.
    if (IsSystemMenuItem(item) && HasSystemCommandGlyph(static_cast<int>(item.Tag()))) {
        const int section = manager_.FindSectionIndex(kPopupMenuItemSection);
        const std::uint32_t color =
            section >= 0 ? SectionTextColors(manager_.Skin().GeneralData[static_cast<std::size_t>(section)], hot).Main
                         : static_cast<std::uint32_t>(ColorToRGB(clMenuText));
        // Uses the font the bitmap's canvas has at this point; DrawItemTexts selects the menu font
        // only later, so swapping the two calls could change the size of the box. With a height of
        // 15 the box is 15 + 14 - 4 = 25 wide.
        const int textHeight = bitmap.Canvas()->TextHeight("0");
        const int top = (height - textHeight) / 2;
        const int boxWidth = textHeight + kSystemGlyphExtra - kSystemGlyphLeft;
        const int boxLeft = fromRight ? width - kSystemGlyphLeft - boxWidth : kSystemGlyphLeft;
        DrawSystemCommandGlyph(*bitmap.Canvas(), static_cast<int>(item.Tag()),
                               TRect(boxLeft, top, boxLeft + boxWidth, top + textHeight), color);
    }
}

// Draws up to three pieces with one font: the caption beside the glyph column, the shortcut, and
// the text after a tab. A disabled item gets no separate treatment here, since DrawNormalItem
// fades the finished bitmap.
void TSkinableMenus::DrawItemTexts(TMenuItem& item, TBitmap& bitmap, TOwnerDrawState state, bool hot) {
    TCanvas& canvas = *bitmap.Canvas();
    bool customColor = false;
    SelectItemFont(canvas, item, state, customColor);
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    const int section = manager_.FindSectionIndex(kPopupMenuItemSection);
    auto draw = [&](const std::string& text, unsigned format, const TRect& place) {
        // A colour chosen by the handler would be lost to the section's text colours, so such text
        // is drawn with the canvas font as it is. The same path serves a skin without the section.
        if (customColor || section < 0)
            DrawTextCanvas(canvas, text, format, place);
        else
            DrawSectionText(canvas, text, true, &manager_, hot ? 1 : 0, section, format, place);
    };

    const int width = bitmap.Width(), height = bitmap.Height();
    // The glyph column lies at the end the item reads from.
    const bool fromRight = ReadsRightToLeft(item);
    // With a glyph of 16, Margin 2 and Spacing 8 the column is 28 wide. This must stay in step
    // with the width in MeasurePopupItem, or captions no longer fit.
    const int glyphColumn = MenuGlyphSize(item).Width + 2 * Margin + Spacing;
    TRect textRect = fromRight ? TRect(0, 1, width - glyphColumn, height) : TRect(glyphColumn, 1, width, height);
    std::string caption = item.Caption();
    std::string tabText;
    unsigned format = 0;
    // Only the first tab divides the caption: "Open\tCtrl+O" becomes "Open" and "Ctrl+O". The tab
    // is tested before the right-align mark, so a caption with both is treated as a tabbed one.
    if (const auto tab = caption.find('\t'); tab != std::string::npos) {
        tabText = caption.substr(tab + 1);
        caption.erase(tab);
        format = platform::DT_LEFT;
    } else if (!caption.empty() && caption.front() == kRightAlignMark) {
        caption = caption.substr(1) + kRightAlignPad;
        format = platform::DT_RIGHT;
    } else {
        format = AlignmentTextFlags(Alignment);
    }
    format |= platform::DT_NOCLIP | platform::DT_EXPANDTABS | platform::DT_VCENTER;
    // DrawText centres vertically only a single line, so a caption with a carriage return is
    // wrapped from the top of its rectangle instead.
    format |= caption.find('\r') == std::string::npos ? platform::DT_SINGLELINE : platform::DT_WORDBREAK;
    if (fromRight) format |= platform::DT_RIGHT | platform::DT_RTLREADING;
    if (state.Contains(TOwnerDrawStateItem::odNoAccel)) format |= platform::DT_HIDEPREFIX;
    textRect.Top += Margin;
    textRect.Bottom -= Margin;
    draw(caption, format, textRect);

    // The shortcut and the text after a tab end 8 pixels inside the item's right edge.
    const unsigned lineFormat = platform::DT_SINGLELINE | platform::DT_VCENTER;
    if (item.ShortCut() != scNone) {
        const std::string text = ShortCutToText(item.ShortCut());
        platform::RECT measured{0, 0, 0, 0};
        platform::DrawTextA(CanvasTextDC(canvas), text.c_str(), static_cast<int>(text.size()), &measured,
                            platform::DT_CALCRECT | platform::DT_SINGLELINE | platform::DT_EXPANDTABS);
        const int right = width - kShortcutGap;
        // Measured first so that the text can be placed by its left edge: in a bitmap 180 wide, 50
        // pixels of text run from 122 to 172. Read from the right, it starts at 6 and needs no
        // measured width.
        const int left = fromRight ? kShortcutRtlLeft : right - (measured.right - measured.left);
        draw(text, lineFormat, TRect(left, 0, right, height));
    }
    // Ends two gaps inside the edge, at 164 in a bitmap 180 wide, and stays at the right whichever
    // way the item reads.
    if (!tabText.empty()) draw(tabText, lineFormat | platform::DT_RIGHT, TRect(0, 0, width - 2 * kShortcutGap, height));
}
