/*
 * Paints a toolbar window from a cached picture of its skinned background, with the buttons drawn
 * afresh over a copy of it each time. WndProc marks the cache stale on a size or position change,
 * and both painting paths, frame and client area, go through PrepareToolCache, which rebuilds it
 * when needed. Cache and button rectangles are in window coordinates, frame included; ToolBorder
 * leads between these and the client coordinates the control answers in. PrepareToolCache must
 * therefore run before ToolBorder or the cache is used.
 */
#include "skin/forms/wrappers/ToolBarWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/pixels/BitmapBlends.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/utils/SkinText.h"
#include "skin/forms/wrappers/EditWnd.h"
#include "skin/forms/wrappers/WindowFont.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"
#include "ui/graphics/ImageList.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/ToolBarMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr const char* kToolBarButtonSection = "TOOLBUTTON";
// The share handed to the blend of a disabled button with the bar's background.
constexpr double kToolBarDisabledShare = 0.4;

const TSkCharSet& ToolBarWordDelimiters() {
    static const TSkCharSet delimiters = MakeCharSet(" \t\r\n");
    return delimiters;
}

// The parent puts its children's painting off while it updates.
bool ToolBarParentDefers(platform::HWND parent) {
    // A bar without a parent is never held back by this, and an answer other than 1 counts as no.
    return parent && platform::SendMessage(parent, SkinCommandMsg, MakeSkinWParam(ScIsPaintDeferred), 0) == 1;
}

}  // namespace

TxToolBarWnd::TxToolBarWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                           TSkCommonData* skinData)
    : TxMainWnd(handle, sectionName, manager, skinData) {}

// Splits a caption at the last word break whose first part still fits `width`. With "Save" 24
// wide, "Save all" 40 and "Save all files" 70, a width of 45 gives "Save all" and "files". An
// empty second part means one piece: the text fits, has a single word, or its first word is
// already too wide.
std::pair<std::string, std::string> TxToolBarWnd::SplitCaption(TCanvas& canvas, const std::string& text, int width) {
    const TSkCharSet& delimiters = ToolBarWordDelimiters();
    const int words = CountWords(text, delimiters);
    std::size_t cut = 0;
    for (int n = 1; n < words; ++n) {
        // NthWordStart counts from 1, so one is taken off to get an index. `next` is where the
        // following word starts; `end` goes back over the delimiters, so trailing blanks are not
        // measured.
        const std::size_t next = NthWordStart(n + 1, text, delimiters) - 1;
        std::size_t end = next;
        while (end > 0 && CharInCharSet(text[end - 1], delimiters)) --end;
        // Later breaks only make the first part longer, so the search stops at the first that
        // doesn't fit and `cut` keeps the one before.
        if (canvas.TextWidth(text.substr(0, end)) > width) break;
        cut = next;
    }
    if (cut == 0 || canvas.TextWidth(text) <= width) return {text, {}};
    std::size_t end = cut;
    while (end > 0 && CharInCharSet(text[end - 1], delimiters)) --end;
    return {text.substr(0, end), text.substr(cut)};
}

void TxToolBarWnd::WndProc(TMessage& m) {
    if (!SkinData->HasSkin()) {
        TxMainWnd::WndProc(m);
        return;
    }
    switch (m.Msg) {
        case platform::WM_SIZE:
        case platform::WM_WINDOWPOSCHANGED:
            // Set before the window handles the message, so a paint caused by it already rebuilds
            // the cache. The frame is then repainted through this same procedure.
            SkinData->BgDirty = true;
            TxMainWnd::WndProc(m);
            platform::SendMessage(WindowHandle, platform::WM_NCPAINT, 0, 0);
            return;
        case platform::WM_PAINT:
            if (!platform::IsWindowVisible(WindowHandle)) break;
            PaintToolBar();
            m.Result = 0;
            return;
        // Reports the background as erased: painting covers the whole client area, and an erase
        // before it would flicker.
        case platform::WM_ERASEBKGND: m.Result = 1; return;
        case platform::WM_NCPAINT:
            PaintToolFrame();
            m.Result = 0;
            return;
        case platform::WM_PRINTCLIENT:
            DrawToolBarTo(reinterpret_cast<platform::HDC>(m.WParam));
            m.Result = 0;
            return;
        case platform::WM_MOUSEMOVE: {
            TxMainWnd::WndProc(m);
            TSkinManager* manager = DefaultSkinManager;
            // The window becomes the hot one only at run time and while enabled; the move itself
            // has been handled by then.
            if (manager && !manager->ComponentState().Contains(TComponentStateItem::csDesigning) &&
                platform::IsWindowEnabled(WindowHandle))
                manager->SetHotWindow(WindowHandle);
            return;
        }
        default: break;
    }
    TxMainWnd::WndProc(m);
}

// Makes the cache and the measures that go with it ready, and is cheap to call before each paint:
// a clean cache that isn't empty is kept. The window's geometry is read again either way.
void TxToolBarWnd::PrepareToolCache() {
    ReadGeometry();
    if (!SkinData->BgDirty && SkinData->CacheBitmap && !SkinData->CacheBitmap->Empty()) return;
    platform::RECT client{};
    platform::GetClientRect(WindowHandle, &client);
    BarClientArea = TRect(client.left, client.top, client.right, client.bottom);
    PaintWindowCache(*SkinData, WindowHandle, false);
    if (!InDialog) FillCornersFromParent(*SkinData, 0, *this);
    // The frame's thickness, taken from the heights and used for both directions: a window 30 high
    // with a client area of 26 has a border of 2.
    ToolBorder = (WindowSize.Y - BarClientArea.Height()) / 2;
    SkinData->BgDirty = false;
}

// Paints the frame alone, and only for a window with a client edge; others have nothing to draw
// here.
void TxToolBarWnd::PaintToolFrame() {
    const auto exStyle = static_cast<platform::DWORD>(platform::GetWindowLongPtr(WindowHandle, platform::GWL_EXSTYLE));
    if (!(exStyle & platform::WS_EX_CLIENTEDGE)) return;
    ReadGeometry();
    SkinData->DeferPaint = ToolBarParentDefers(ParentHandle) || SkinData->CalcDeferPaint();
    if (SkinData->DeferPaint) return;
    PrepareToolCache();
    platform::RECT client{};
    platform::GetClientRect(WindowHandle, &client);
    // The window context starts at the window's corner, as the cache does, so the strips are
    // copied from and to the same places. A client context could not reach the frame.
    const platform::HDC dc = platform::GetWindowDC(WindowHandle);
    const int saved = platform::SaveDC(dc);
    ScopeExit release([this, dc, saved] {
        platform::RestoreDC(dc, saved);
        platform::ReleaseDC(WindowHandle, dc);
    });
    TBitmap& cache = *SkinData->CacheBitmap;
    CopyBorderStrips(dc, {0, 0}, (WindowSize.X - (client.right - client.left)) / 2, cache.Canvas()->Handle(), {0, 0},
                     cache.Width(), cache.Height());
}

// BeginPaint and EndPaint run even when painting is deferred: they validate the window, which
// would otherwise be sent WM_PAINT again and again.
void TxToolBarWnd::PaintToolBar() {
    platform::PAINTSTRUCT paint{};
    platform::BeginPaint(WindowHandle, &paint);
    ScopeExit ended([this, &paint] { platform::EndPaint(WindowHandle, &paint); });
    ReadGeometry();
    SkinData->DeferPaint = ToolBarParentDefers(ParentHandle) || SkinData->CalcDeferPaint();
    // Without a context DrawToolBarTo fetches its own, so the whole client area is drawn and not
    // just the part BeginPaint reports.
    if (!SkinData->DeferPaint) DrawToolBarTo(nullptr);
}

// Builds the whole bar off screen and copies the client part out, to `given` when printing into a
// context or else to the window.
void TxToolBarWnd::DrawToolBarTo(platform::HDC given) {
    PrepareToolCache();
    TBitmap& cache = *SkinData->CacheBitmap;
    // The buttons go onto a copy, so the cache keeps the bare background that each button needs on
    // later paints.
    std::unique_ptr<TBitmap> work = NewBitmap32(cache.Width(), cache.Height());
    platform::BitBlt(work->Canvas()->Handle(), 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
    const auto count = static_cast<int>(platform::SendMessage(WindowHandle, platform::TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        platform::RECT r{};
        // The control gives no rectangle for a hidden button, which is then skipped.
        if (!platform::SendMessage(WindowHandle, platform::TB_GETITEMRECT, static_cast<platform::WPARAM>(i),
                                   reinterpret_cast<platform::LPARAM>(&r)))
            continue;
        DrawToolButton(i, TRect(r.left + ToolBorder, r.top + ToolBorder, r.right + ToolBorder, r.bottom + ToolBorder),
                       work->Canvas()->Handle());
    }
    const platform::HDC dc = given ? given : platform::GetDC(WindowHandle);
    ScopeExit release([this, given, dc] {
        if (!given) platform::ReleaseDC(WindowHandle, dc);
    });
    // Takes the frame off again: with a border of 2 and a cache 100 wide, the 96 pixels from x 2
    // go to client x 0. A button moved on by 2 above thus lands where the control has it.
    platform::BitBlt(dc, 0, 0, cache.Width() - 2 * ToolBorder, cache.Height() - 2 * ToolBorder,
                     work->Canvas()->Handle(), ToolBorder, ToolBorder, platform::SRCCOPY);
}

std::string TxToolBarWnd::ButtonText(int command) const {
    // The length first: the message takes no buffer size.
    const auto length = platform::SendMessage(WindowHandle, platform::TB_GETBUTTONTEXTA,
                                              static_cast<platform::WPARAM>(command), 0);
    if (length <= 0) return {};
    // One more than the length, as the control writes a closing zero; the resize below drops it.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const auto got = platform::SendMessage(WindowHandle, platform::TB_GETBUTTONTEXTA,
                                           static_cast<platform::WPARAM>(command),
                                           reinterpret_cast<platform::LPARAM>(text.data()));
    // A failed call gives an empty string, as an empty caption does, and DrawToolButton writes no
    // text for either.
    if (got < 0 || got > length) return {};
    text.resize(static_cast<std::size_t>(got));
    return text;
}

// Draws the divider over the background already in `picture`; a skin without the section or its
// mask leaves that background bare.
void TxToolBarWnd::DrawSeparator(const TRect& rect, TBitmap& picture) {
    const int section = SkinManager->FindSectionIndex("DIVIDER");
    const int mask = SkinManager->FindMaskIndex(section, "DIVIDER", "BORDERSMASK");
    if (section < 0 || !SkinManager->Skin().MaskIndexValid(mask)) return;
    const int w = picture.Width(), h = picture.Height();
    // Four pixels wide about the middle and two short of each end: a picture 8 wide and 24 high
    // gives x 3 to 7 and y 2 to 22.
    const TRect divider(w / 2 - 1, 2, w / 2 + 3, h - 2);
    TBitmap& cache = *SkinData->CacheBitmap;
    PaintSection(section, "DIVIDER", MakeParentCache(&cache, rect.Left, rect.Top), -1, -1, SkinManager, picture,
                 {0, 0}, divider, 0, true);
}

// Writes the caption in one piece or as a first line with the rest below it. `shift` moves the
// text along with a pressed button, and an `imageHeight` of 0 gives it the full height.
void TxToolBarWnd::DrawButtonText(TBitmap& picture, const std::string& text, int state, int shift, int imageHeight) {
    const int w = picture.Width(), h = picture.Height();
    TRect r(shift + 2, shift + 2, w + shift - 2, shift + h - 2);
    // The image is drawn at shift + 4, so the text starts right under it: a 16 pixel image on an
    // unpressed button puts the top at 20.
    if (imageHeight > 0) r = TRect(r.Left, shift + imageHeight + 4, r.Right, r.Bottom);
    TCanvas& canvas = *picture.Canvas();
    // The canvas selects its own font as it writes: it takes the bar's.
    SetCanvasWindowFont(canvas, WindowHandle);
    int section = SkinManager->FindSectionIndex(kToolBarButtonSection);
    // The bar's own section may colour the text only in state 0, which disabled buttons share; hot
    // and pressed ones stay with the button section.
    if (state == 0 && SkinManager->Skin().SectionIndexValid(SkinData->SectionIndex) &&
        SkinManager->Skin().GeneralData[static_cast<std::size_t>(SkinData->SectionIndex)].GiveOwnFont)
        section = SkinData->SectionIndex;
    // The split measures with the canvas font, so the window's font has to be set before it.
    const auto [first, rest] = SplitCaption(canvas, text, r.Width());
    if (rest.empty()) {
        DrawSectionText(canvas, first, true, SkinManager, state, section,
                        platform::DT_CENTER | platform::DT_VCENTER | platform::DT_WORDBREAK | platform::DT_END_ELLIPSIS,
                        r);
        return;
    }
    const int line = canvas.TextHeight("A");
    DrawSectionText(canvas, first, true, SkinManager, state, section, platform::DT_CENTER,
                    TRect(r.Left, r.Top, r.Right, r.Top + line));
    // The second part gets what height is left below the first line, and an ellipsis where it is
    // too long.
    DrawSectionText(canvas, rest, true, SkinManager, state, section, platform::DT_END_ELLIPSIS,
                    TRect(r.Left, r.Top + line, r.Right, r.Bottom));
}

// Draws one button in a bitmap of its own, in the order background, section, arrow, image, text,
// so each lies over the one before. `rect` is in window coordinates, while drawing inside the
// bitmap starts at 0,0.
void TxToolBarWnd::DrawToolButton(int index, const TRect& rect, platform::HDC dc) {
    platform::TBBUTTON record;
    if (!platform::SendMessage(WindowHandle, platform::TB_GETBUTTON, static_cast<platform::WPARAM>(index),
                               reinterpret_cast<platform::LPARAM>(&record)))
        return;
    if (rect.Width() <= 0 || rect.Height() <= 0 || (record.fsState & platform::TBSTATE_HIDDEN)) return;
    TBitmap& cache = *SkinData->CacheBitmap;
    std::unique_ptr<TBitmap> picture = NewBitmap32(rect.Width(), rect.Height());
    platform::BitBlt(picture->Canvas()->Handle(), 0, 0, rect.Width(), rect.Height(), cache.Canvas()->Handle(),
                     rect.Left, rect.Top, platform::SRCCOPY);
    // Copies the bitmap out on every way out from here on, the early return for separators
    // included.
    ScopeExit copied([&picture, &rect, dc] {
        platform::BitBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), picture->Canvas()->Handle(), 0, 0,
                         platform::SRCCOPY);
    });
    if (record.fsStyle & platform::TBSTYLE_SEP) {
        DrawSeparator(rect, *picture);
        return;
    }
    const bool enabled = (record.fsState & platform::TBSTATE_ENABLED) != 0;
    const bool pressed = (record.fsState & platform::TBSTATE_PRESSED) != 0;
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    // `rect` lies in window coordinates already: the frame is counted in it.
    const TRect onScreen(ScreenRect.Left + rect.Left, ScreenRect.Top + rect.Top, ScreenRect.Left + rect.Right,
                         ScreenRect.Top + rect.Bottom);
    // Disabled comes first and pressed before hot, so a disabled button under the cursor stays in
    // state 0. The state picks the frame of the skin and, at 2, moves the contents by one pixel.
    const int state = !enabled ? 0 : pressed ? 2 : onScreen.Contains(TPoint{cursor.x, cursor.y}) ? 1 : 0;
    const int shift = state == 2 ? 1 : 0;
    PaintSection(SkinManager->FindSectionIndex(kToolBarButtonSection), kToolBarButtonSection,
                 MakeParentCache(&cache, rect.Left, rect.Top), -1, -1, SkinManager, *picture, {0, 0},
                 TRect(0, 0, rect.Width(), rect.Height()), state, true);
    auto* images = reinterpret_cast<TCustomImageList*>(platform::SendMessage(WindowHandle, platform::TB_GETIMAGELIST, 0, 0));
    const int iw = images ? images->Width() : 0, ih = images ? images->Height() : 0;
    int imageLeft = shift + (rect.Width() - iw) / 2;
    if (record.fsStyle & platform::BTNS_WHOLEDROPDOWN) {
        const TSkinContent& skin = SkinManager->Skin();
        const int arrowIndex = skin.StdIndexes.ScrollButtons[1].Glyph;
        if (skin.MaskIndexValid(arrowIndex)) {
            const TSkMaskData& arrow = skin.Masks[static_cast<std::size_t>(arrowIndex)];
            const int aw = MaskFrameWidth(arrow), ah = MaskFrameHeight(arrow);
            // The picture serves as the arrow's background, so the button painted above shows
            // around it.
            DrawMaskFrame(*picture, TPoint{picture->Width() + shift - aw - 2, shift + (picture->Height() - ah) / 2},
                          state, MakeParentCache(picture.get(), 0, 0), arrow, kMaskFrameNormal);
            // Centres the image in what the arrow leaves: with a width of 60, an image of 16 and
            // an arrow of 8 it starts at 18 instead of 22.
            imageLeft = shift + (rect.Width() - iw - aw) / 2;
        }
    }
    // Every image index of the list is drawn, the first too; "no image" and other negatives none.
    const bool hasImage = images && record.iBitmap >= 0 && record.iBitmap < images->Count();
    if (hasImage) {
        // The button shows around the image, not the list's own background.
        images->SetBkColor(clNone);
        images->Draw(picture->Canvas(), imageLeft, shift + 4, record.iBitmap, true);
    }
    const std::string text = ButtonText(record.idCommand);
    // A button without an image of its own passes 0 even if the list exists, so its text is
    // centred over the full height.
    if (!text.empty()) DrawButtonText(*picture, text, state, shift, hasImage ? ih : 0);
    // Comes after image and text so that they are blended with the rest. The rectangle lies in the
    // cache, where the bare bar under this button is found.
    if (!enabled)
        BlendBitmapRect(*picture, 0, 0, KeyColorValue, kToolBarDisabledShare,
                        TRect(rect.Left, rect.Top, rect.Right, rect.Bottom), cache);
}
