// The popup pictures: built once per open popup from "MAINMENU", the icon
// line and the extra line, its window shaped and framed from it.

#include "skin/forms/menus/MenuItemText.h"
#include "skin/forms/menus/SkinableMenus.h"

#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/TextRoutines.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/menus/Menus.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/text/DrawText.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowTree.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"

#include <algorithm>
#include <functional>
#include <list>
#include <utility>

TFont* MenuFontOverride = nullptr;

namespace {

// A static inside a function exists from its first use, so it does not depend on the order in
// which other globals are set up.
std::function<void()>& MenuDropHandOff() {
    static std::function<void()> handOff;
    return handOff;
}

}  // namespace

void SetMenuDropHandOff(std::function<void()> handOff) { MenuDropHandOff() = std::move(handOff); }

void RunMenuDropHandOff() {
    if (!MenuDropHandOff()) return;
    // Taken out before it runs, so a hand-off that sets a new one does not lose it, and one that
    // leads back here does not run twice.
    const std::function<void()> handOff = std::exchange(MenuDropHandOff(), nullptr);
    handOff();
}

namespace {

const char* const kInfoMainMenuSection = "MAINMENU";
const char* const kInfoBordersMask = "BORDERSMASK";
const char* const kExtraLineSection = "EXTRALINE";
const char* const kExtraLineDefaultCaption = "Use OnGetExtraLineData event";
const char* const kInfoSkinSelectItem = "SkinSelectItem";
constexpr int kExtraLineGlyphGap = 12;
constexpr int kExtraLineTextGap = 20;

std::list<TxMenuInfo>& MenuInfos() {
    // A list: a picture found stays where it is while others come and go.
    static std::list<TxMenuInfo> infos;
    return infos;
}

// What the last extra-line query answered.
struct ExtraLineQuery {
    // The section the line is painted from; the handler of OnGetMenuExtraLineData may name
    // another.
    std::string Section = kExtraLineSection;
    std::string Caption;
    // Owned here from the handler's answer until the line is painted.
    std::unique_ptr<TBitmap> Glyph;
    bool LineVisible = false;
    // Set while the handler is being asked, so a query started from inside it does not start
    // another.
    bool Running = false;
};
// One answer shared by all popups: a query for the next popup overwrites it, so what must last is
// copied into the popup's TxMenuInfo.
ExtraLineQuery& LastExtraLine() {
    static ExtraLineQuery query;
    return query;
}

// All items of one popup lead to the same key, the first among their siblings: for the third item
// of a submenu that is the submenu's Items(0). An item without a parent is its own key, and null
// stays null.
TMenuItem* FirstItemOf(TMenuItem* item) {
    TMenuItem* parent = item ? item->Parent() : nullptr;
    return parent && parent->Count() > 0 ? parent->Items(0) : item;
}

}  // namespace

// Pointers got from FindMenuInfo dangle after this, so they must not be kept across it.
void ClearMenuInfos() { MenuInfos().clear(); }

int TSkinableMenus::ExtraLineWidth(const TxMenuInfo* info) const {
    const TxMenuSupport& support = manager_.MenuSupport();
    return support.UseExtraLine && info && info->LineVisible ? support.ExtraLineWidth : 0;
}

int TSkinableMenus::PendingExtraLineWidth() const {
    const TxMenuSupport& support = manager_.MenuSupport();
    // Reads the last query's answer, so it is right for a popup only when QueryExtraLine has just
    // run for it.
    return support.UseExtraLine && LastExtraLine().LineVisible ? support.ExtraLineWidth : 0;
}

const TxMenuInfo* TSkinableMenus::FindMenuInfo(TMenuItem* item, int width, platform::HWND window, int height) {
    auto& infos = MenuInfos();
    // Without an item the window is the key, and nothing is built.
    if (!item) {
        if (!window) return nullptr;
        auto found = std::find_if(infos.begin(), infos.end(), [&](const TxMenuInfo& i) { return i.Wnd == window; });
        return found == infos.end() ? nullptr : &*found;
    }
    TMenuItem* first = FirstItemOf(item);
    auto found = std::find_if(infos.begin(), infos.end(), [&](const TxMenuInfo& i) { return i.FirstItem == first; });
    // A picture found is returned as it is: width, height and window are not compared with those
    // it was made for. A popup whose size has changed gets a new picture after ClearMenuInfos.
    if (found != infos.end()) return &*found;
    // A width of 0 asks whether a picture exists without building one.
    if (width == 0) return nullptr;
    return MakeMenuInfo(first, width, window, height);
}

// Fills the shared query for the popup that starts with firstItem; MakeMenuInfo relies on it
// having run before it lays out the picture.
void TSkinableMenus::QueryExtraLine(TMenuItem* firstItem) {
    ExtraLineQuery& query = LastExtraLine();
    if (firstItem && firstItem->Name() == kInfoSkinSelectItem) {
        // The skin-selection popup has no extra line, and the handler is not asked about it.
        query.LineVisible = false;
        return;
    }
    // At design time, or when called from within the handler, the previous answer stays.
    if (manager_.ComponentState().Contains(TComponentStateItem::csDesigning) || query.Running) return;
    query.Running = true;
    ScopeExit done([&] { query.Running = false; });
    // Defaults are set before each question so that nothing from the last popup leaks into this
    // one. Without a handler they are the answer: a visible line with the default caption.
    query.Section = kExtraLineSection;
    query.Glyph.reset();
    query.Caption = kExtraLineDefaultCaption;
    query.LineVisible = true;
    if (manager_.OnGetMenuExtraLineData) {
        TBitmap* glyph = nullptr;
        manager_.OnGetMenuExtraLineData(firstItem, query.Section, query.Caption, glyph, query.LineVisible);
        // Takes ownership of the bitmap the handler handed out, so the handler must not free it or
        // pass one owned elsewhere.
        query.Glyph.reset(glyph);
    }
    // Drops accelerator marks, so "&File" becomes "File".
    std::erase(query.Caption, '&');
    if (!query.LineVisible) query.Glyph.reset();
}

// Paints the line into a bitmap of its own and copies it inside the left border. The popup's
// background must be in place already, since the section is painted with it as the parent.
void TSkinableMenus::PaintExtraLine(TBitmap& bitmap, int height) {
    ExtraLineQuery& query = LastExtraLine();
    const TxMenuSupport& support = manager_.MenuSupport();
    const int section = manager_.FindSectionIndex(query.Section);
    const int border = SkinBorderWidth();
    // The band lies between the top and bottom borders: a popup 200 high with a border of 3 gets a
    // band of 194. A popup too low for any band gets no line.
    const int bandHeight = height - 2 * border;
    if (section < 0 || bandHeight <= 0 || support.ExtraLineWidth <= 0) return;
    auto band = NewBitmap32(support.ExtraLineWidth, bandHeight);
    PaintSection(section, query.Section, MakeParentCache(&bitmap, border, border), -1, -1, &manager_, *band, {0, 0},
                 TRect(0, 0, band->Width(), band->Height()), 0, true);
    int glyphHeight = 0;
    if (query.Glyph && !query.Glyph->Empty()) {
        // Centred across the band and 12 pixels above its bottom: in a band 28 wide, a glyph 16
        // wide starts at x = 6.
        glyphHeight = query.Glyph->Height();
        band->Canvas()->Draw((band->Width() - query.Glyph->Width()) / 2,
                             band->Height() - kExtraLineGlyphGap - glyphHeight, query.Glyph.get());
    }
    if (!query.Caption.empty()) {
        // Drawn along the band turned on its side, then turned back: it reads bottom to top.
        if (auto turned = RotateBitmap90(*band, true)) {
            TCanvas& canvas = *turned->Canvas();
            canvas.SetFont(support.ExtraLineFont());
            canvas.Brush()->SetStyle(TBrushStyle::bsClear);
            // On the turned band x counts from the former bottom. A glyph 16 high takes 12 to 28
            // there and the caption starts at 16 + 20 = 36, leaving 8 pixels between them. Without
            // a glyph the caption starts at 12.
            const int start = glyphHeight > 0 ? glyphHeight + kExtraLineTextGap : kExtraLineGlyphGap;
            const int textHeight = canvas.TextHeight(query.Caption);
            const TRect textRect(start, (turned->Height() - textHeight) / 2, turned->Width(),
                                 (turned->Height() + textHeight) / 2);
            // In the section's font colour alone, without the contours other texts get.
            const TSkGeneralData& data = manager_.Skin().GeneralData[static_cast<std::size_t>(section)];
            // Set after SetFont, so that the section's colour is the one in force when the text is
            // drawn.
            canvas.Font()->SetColor(static_cast<TColor>(data.StateProps[NormalState].FontColor[0]));
            DrawTextCanvas(canvas, query.Caption, platform::DT_SINGLELINE | platform::DT_NOCLIP, textRect);
            // The band is replaced once the turn back has succeeded; otherwise the one without
            // caption is used.
            if (auto back = RotateBitmap90(*turned, false)) band = std::move(back);
        }
    }
    platform::BitBlt(bitmap.Canvas()->Handle(), border, border, band->Width(), band->Height(),
                     band->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    // A glyph serves one picture; the next query brings its own.
    query.Glyph.reset();
}

// Builds and stores the picture of one popup. The order matters: the query decides the layout, the
// background comes first because later layers blend with it, and the window is shaped last, from
// the finished picture and its cut-outs.
const TxMenuInfo* TSkinableMenus::MakeMenuInfo(TMenuItem* firstItem, int width, platform::HWND window, int height) {
    QueryExtraLine(firstItem);
    // At least 1 x 1, so there is a bitmap to paint on even for a size of 0.
    auto bitmap = std::shared_ptr<TBitmap>(NewBitmap32(std::max(width, 1), std::max(height, 1)));
    TCanvas& canvas = *bitmap->Canvas();
    canvas.Lock();
    // Declared after the bitmap, so the canvas is unlocked before this function's hold on the
    // bitmap ends.
    ScopeExit unlock([&] { canvas.Unlock(); });
    const int section = manager_.FindSectionIndex(kInfoMainMenuSection);
    if (section >= 0) {
        const TRect whole(0, 0, width, height);
        PaintSectionBackground(section, kInfoMainMenuSection, DefaultParentCache, kNoCustomColor, -1, -1, &manager_,
                               *bitmap, {0, 0}, whole, 0);
        // Made from the picture itself, so the icon line and the border take the background just
        // painted as their parent.
        const TSkParentCache cache = MakeParentCache(bitmap.get(), 0, 0);
        const int border = SkinBorderWidth();
        const TxMenuSupport& support = manager_.MenuSupport();
        // Room is kept for the line when it is switched on, the last query wants it and the skin
        // has its section.
        const bool lineShown = support.UseExtraLine && LastExtraLine().LineVisible &&
                               manager_.FindSectionIndex(LastExtraLine().Section) >= 0;
        const int extra = lineShown ? support.ExtraLineWidth : 0;
        TMenu* menu = firstItem ? firstItem->Menu() : nullptr;
        // A menu whose window has the right-aligned style gets no icon line.
        const bool rightAligned = menu && menu->WindowHandle &&
                                  (platform::GetWindowLongPtr(menu->WindowHandle, platform::GWL_EXSTYLE) &
                                   platform::WS_EX_RIGHT);
        const int iconLine = manager_.FindSectionIndex(support.IcoLineSkin);
        if (!rightAligned && iconLine >= 0 && !support.IcoLineSkin.empty()) {
            const int iconLineWidth = Margin + MenuGlyphSize(*firstItem).Width + Spacing;
            PaintSection(iconLine, support.IcoLineSkin, cache, -1, -1, &manager_, *bitmap, {0, 0},
                         TRect(extra + border, border, extra + border + iconLineWidth, height - border), 0, true);
        }
        const int mask = manager_.FindMaskIndex(section, kInfoMainMenuSection, kInfoBordersMask);
        const TSkMaskData* maskData = manager_.Skin().MaskIndexValid(mask)
                                          ? &manager_.Skin().Masks[static_cast<std::size_t>(mask)]
                                          : nullptr;
        if (maskData) DrawBorderMask(*bitmap, whole, 0, *maskData, cache, false);
        if (lineShown) PaintExtraLine(*bitmap, height);
        // Read from the right, the picture is turned round: the extra and icon lines at its right edge.
        if (firstItem && ReadsRightToLeft(*firstItem)) MirrorBitmap32(*bitmap, true);
        // Cleared even when there is no mask, or the window would be cut by the corners of the
        // popup built before.
        regionParts_.clear();
        if (maskData) {
            AddCornerRegionRects(regionParts_, width, *maskData, false, 0);
            // The bottom corners are shifted down to where the bottom border begins: for a height
            // of 200 and a bottom border of 3, that is y = 197.
            AddCornerRegionRects(regionParts_, width, *maskData, true, height - MaskBorders(*maskData).Bottom);
        }
        // The window may still be unknown here; the picture is then stored without shaping
        // anything.
        if (window) DrawWndBorder(window, *bitmap);
    }
    // Stored even when the skin lacks the section, so later lookups find this entry instead of
    // building again.
    MenuInfos().push_back(TxMenuInfo{firstItem, bitmap, window, LastExtraLine().LineVisible});
    return &MenuInfos().back();
}

// Cuts by regionParts_, which must therefore still belong to the bitmap passed in.
void TSkinableMenus::DrawWndBorder(platform::HWND window, TBitmap& bitmap) {
    if (drawingBorder_ || bitmap.Empty()) return;
    // A window that answers with anything but 0 wants its painting put off, so it is neither
    // shaped nor framed now.
    if (platform::SendMessage(window, SkinCommandMsg, MakeSkinWParam(ScSetDeferPaint), 0) != 0) return;
    platform::SendMessage(window, SkinCommandMsg, MakeSkinWParam(ScMenuBorderDrawn), 0);
    // Shaping a window can send it messages that lead back here; the flag ends such a nested call
    // at the top.
    drawingBorder_ = true;
    ScopeExit done([&] { drawingBorder_ = false; });
    // The picture's rectangle less its cut-outs; a picture without any
    // loses its top-left pixel alone.
    static const std::vector<TRect> kCornerPixel{TRect(0, 0, 1, 1)};
    platform::HRGN region = platform::CreateRectRgn(0, 0, bitmap.Width(), bitmap.Height());
    for (const TRect& part : regionParts_.empty() ? kCornerPixel : regionParts_) {
        platform::HRGN cut = platform::CreateRectRgn(part.Left, part.Top, part.Right, part.Bottom);
        platform::CombineRgn(region, region, cut, platform::RGN_DIFF);
        // Each cut is freed once it has been subtracted, as CombineRgn does not keep it.
        platform::DeleteObject(cut);
    }
    // From here the system owns the region, so it is not deleted like the cuts.
    platform::SetWindowRgn(window, region, platform::TRUE);
    // The window DC covers the whole window, frame included, with its origin at the window's
    // corner, so picture and window coordinates agree. It has to be released below.
    platform::HDC dc = platform::GetWindowDC(window);
    CopyBorderStrips(dc, {0, 0}, kPopupWindowFrame, bitmap.Canvas()->Handle(), {0, 0}, bitmap.Width(), bitmap.Height());
    platform::ReleaseDC(window, dc);
}
