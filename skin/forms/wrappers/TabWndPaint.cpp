// The tab control wrapper's painting: the cache holds the parent's
// background under the tab strip, the tabs that are not chosen and the
// body; the chosen tab goes straight to the window over all of it.

#include "skin/forms/wrappers/TabWnd.h"
#include "skin/forms/wrappers/WindowFont.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ChildGraphicsPaint.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"

#include "ui/controls/TabControls.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/ImageList.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/RectFills.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/text/DrawText.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/TabControlMessages.h"

#include <algorithm>
#include <array>

namespace {

// Counts the closing zero too, so at most 4095 characters of a caption are read.
constexpr int kTabWndTextBuffer = 4096;
// Tabs down a side read bottom to top (left) or top to bottom (right).
constexpr int kTabWndLeftTurn = 900, kTabWndRightTurn = -900;
// Room around a picture beside a caption; a turned caption's distance from its picture.
constexpr int kTabWndImageRoom = 8, kTabWndTurnedGap = 4;
// The face tabs down a side are written in when the control's is the old bitmap face.
constexpr const char* kTabWndOldFace = "MS Sans Serif";
// GDI turns TrueType faces but not bitmap ones, so a turned caption in the old face would stay
// level.
constexpr const char* kTabWndTurnedFace = "Arial";

// TabPosition() indexes both this table and the next, so their order must follow its values: top,
// bottom, left, right.
const std::array<const char*, 4> kTabWndBodySections = {"PAGECONTROL", "PAGECONTROLBOTTOM", "PAGECONTROLLEFT",
                                                         "PAGECONTROLRIGHT"};
const std::array<const char*, 4> kTabWndTabSections = {"TABTOP", "TABBOTTOM", "TABLEFT", "TABRIGHT"};

TRect TabWndMoved(const TRect& r, TPoint by) { return {r.Left + by.X, r.Top + by.Y, r.Right + by.X, r.Bottom + by.Y}; }

// Copies without stretching: `source` gives the size as well as the place, and `at` is in the
// pixels of `to`.
void TabWndCopy(TBitmap& to, TPoint at, TBitmap& from, const TRect& source) {
    platform::BitBlt(to.Canvas()->Handle(), at.X, at.Y, source.Width(), source.Height(), from.Canvas()->Handle(),
                     source.Left, source.Top, platform::SRCCOPY);
}

}  // namespace

// A control without tabs is painted as a plain "CHECKBOX" body. A section other than "PAGECONTROL"
// is kept whatever side the tabs are on; "PAGECONTROL" itself is swapped for the variant of that
// side.
std::string TxTabControlWnd::BodySectionName() const {
    if (TabCount() == 0) return "CHECKBOX";
    if (SkinData->SkinSection() != "PAGECONTROL") return SkinData->SkinSection();
    return kTabWndBodySections[static_cast<std::size_t>(TabPosition())];
}

// Rebuilds the cache and then puts the window together from two pieces that don't overlap: the
// cache outside the chosen tab's rectangle, and the chosen tab inside it. Nothing is painted while
// painting is deferred, without a skin manager or for an empty window.
void TxTabControlWnd::PaintTabs(TMessage& message) {
    ReadGeometry();
    SkinData->DeferPaint = SkinData->CalcDeferPaint();
    if (SkinData->DeferPaint || !SkinManager || WindowSize.X <= 0 || WindowSize.Y <= 0) return;
    const auto given = reinterpret_cast<platform::HDC>(message.WParam);
    // A context in WParam is used only under one of these conditions; otherwise the window's own
    // is fetched, and that one alone is released at the end.
    const bool useGiven = given && (message.LParam == 1 || message.Msg == platform::WM_PRINTCLIENT ||
                                    SkinBroadcastInProgress || SkinData->PrintTarget);
    const platform::HDC dc = useGiven ? given : platform::GetDC(WindowHandle);
    const int saved = platform::SaveDC(dc);
    // The saved state goes back before the release, so a caller's context leaves here with the
    // clipping and objects it came with.
    ScopeExit release([this, dc, saved, useGiven] {
        platform::RestoreDC(dc, saved);
        if (!useGiven) platform::ReleaseDC(WindowHandle, dc);
    });

    // The cache is rebuilt on every pass that gets this far; the flag drops again once the strip
    // and the body are both in it.
    SkinData->BgDirty = true;
    const std::string body = BodySectionName();
    SkinData->SectionIndex = SkinManager->FindSectionIndex(body);
    const TSkParentCache parent = WindowParentCache(WindowHandle);
    SkinData->SizeCacheBitmap();
    TBitmap& cache = *SkinData->CacheBitmap;
    cache.SetSize(WindowSize.X, WindowSize.Y);
    // The strip comes before the body, so the body's edge lands over tabs that reach into it. The
    // order also matters for the chosen tab, which later takes its background from the finished
    // cache.
    if (TabCount() > 0) PaintTabStrip(parent);
    PaintSection(SkinData->SectionIndex, body, parent, -1, -1, SkinManager, cache, PosInParent, BodyRect(), 0, false);
    SkinData->BgDirty = false;

    const int selected = SelectedTab();
    if (selected >= 0) {
        const TRect active = TabRect(selected, true);
        // Leaving the chosen tab's rectangle out of the copy means it is written once, already
        // complete, and does not flicker. The inner restore lifts the exclusion, without which
        // DrawTabTo would paint nothing there.
        const int inner = platform::SaveDC(dc);
        platform::ExcludeClipRect(dc, active.Left, active.Top, active.Right, active.Bottom);
        platform::BitBlt(dc, 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
        platform::RestoreDC(dc, inner);
        DrawTabTo(selected, 2, dc);
    } else {
        platform::BitBlt(dc, 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    }
    // Graphic children have no window to paint themselves in, so they go last, over the body and
    // the tabs.
    if (auto* owner = dynamic_cast<TWinControl*>(OwnerControl())) PaintChildGraphicControls(dc, owner, true, {0, 0});
}

// Lays the parent's picture or, failing that, its plain colour under the strip, then the tabs that
// are not chosen. The background must be there first, because DrawTab takes what the cache holds
// as the tab's background.
void TxTabControlWnd::PaintTabStrip(const TSkParentCache& parent) {
    TBitmap& cache = *SkinData->CacheBitmap;
    const TRect strip = TabStripRect();
    if (parent.Ready && parent.Bitmap) {
        TBitmap& from = *parent.Bitmap;
        // The strip's corner in the parent bitmap's pixels: a control at 10 with a parent offset
        // of 3 and a strip starting at 0 reads from 13.
        const int sx = PosInParent.X + parent.OffsetX + strip.Left, sy = PosInParent.Y + parent.OffsetY + strip.Top;
        const TRect source = TRect{sx, sy, sx + strip.Width(), sy + strip.Height()};
        // The part of the source that exists in the bitmap. The target moves by what was cut off:
        // with sx at -3 the copy starts at source 0 and lands 3 pixels into the strip. When
        // nothing is left, the strip gets no copy.
        const TRect inside{std::max(0, source.Left), std::max(0, source.Top), std::min(from.Width(), source.Right),
                           std::min(from.Height(), source.Bottom)};
        if (inside.Width() > 0 && inside.Height() > 0)
            TabWndCopy(cache, {strip.Left + inside.Left - sx, strip.Top + inside.Top - sy}, from, inside);
    } else {
        TCanvas& canvas = *cache.Canvas();
        canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
        canvas.Brush()->SetColor(static_cast<TColor>(parent.Color));
        canvas.FillRect(strip);
    }
    const int selected = SelectedTab(), count = TabCount();
    // A control that answers 0 still gets one pass, for row 1.
    const int rows = std::max(1, static_cast<int>(platform::SendMessage(WindowHandle, platform::TCM_GETROWCOUNT, 0, 0)));
    // From the outer row in: each row's tabs reach over the edge of the row outside it.
    std::vector<int> rowOf(static_cast<std::size_t>(count));
    // The rows are asked for once, as the loops below go through the tabs again for each row.
    for (int i = 0; i < count; ++i) rowOf[static_cast<std::size_t>(i)] = TabRow(i);
    for (int row = 1; row <= rows; ++row)
        for (int i = 0; i < count; ++i)
            if (i != selected && rowOf[static_cast<std::size_t>(i)] == row) DrawTab(i, 0, {0, 0}, cache);
}

// Builds the tab in a bitmap of its own and copies it out in one go. The offset brings the tab's
// corner to 0,0 of that bitmap, and an empty rectangle is passed over.
void TxTabControlWnd::DrawTabTo(int index, int state, platform::HDC dc) {
    const TRect r = TabRect(index, state == 2);
    if (r.Width() <= 0 || r.Height() <= 0) return;
    std::unique_ptr<TBitmap> work = NewBitmap32(r.Width(), r.Height());
    DrawTab(index, state, {-r.Left, -r.Top}, *work);
    platform::BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), work->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}

// Paints one tab and its caption into `target`; `offset` leads from window coordinates to those of
// the target, so it is zero when the target is the cache. State 0 is a resting tab, 1 a hot one
// and 2 the chosen one.
void TxTabControlWnd::DrawTab(int index, int state, TPoint offset, TBitmap& target) {
    if (index < 0 || !SkinManager) return;
    const int selected = SelectedTab();
    const TRect r = TabRect(index, index == selected);
    // A hot tab that starts left of the window is not repainted.
    if (state == 1 && r.Left < 0) return;
    const TRect r2 = TabRect(index, state == 2 && index == selected);
    if (r2.Width() <= 0 || r2.Height() <= 0) return;
    const TSkinContent& skin = SkinManager->Skin();
    int section = -1;
    // "TABTOP" decides for the button looks too: a skin without it gives no section at all, and
    // the caption is drawn with section -1.
    if (SkinManager->FindSectionIndex("TABTOP") >= 0) {
        const int buttons = ButtonStyle();
        const std::string name = buttons == 1   ? "BUTTON"
                                 : buttons == 2 ? "TOOLBUTTON"
                                                : kTabWndTabSections[static_cast<std::size_t>(TabPosition())];
        section = SkinManager->FindSectionIndex(name);
        const int mask = SkinManager->FindMaskIndex(section, name, "BORDERSMASK");
        if (skin.MaskIndexValid(mask)) {
            std::unique_ptr<TBitmap> work = NewBitmap32(r2.Width(), r2.Height());
            TBitmap& cache = *SkinData->CacheBitmap;
            if (index == selected && state == 2) {
                // The chosen tab over what the cache holds under it.
                TabWndCopy(*work, {0, 0}, cache, r2);
                TabWndCopy(target, {r2.Left + offset.X, r2.Top + offset.Y}, *work, {0, 0, r2.Width(), r2.Height()});
                // This paints at 0,0 of the target and ignores the offset, so state 2 needs a
                // target whose corner is the tab's own, as DrawTabTo makes it. `work` serves as
                // the untouched background while the target is written.
                PaintSection(section, name, MakeParentCache(work.get(), 0, 0), -1, -1, SkinManager, target, {0, 0},
                             {0, 0, r2.Width(), r2.Height()}, state, true);
            } else {
                PaintSection(section, name, MakeParentCache(&cache, r2.Left, r2.Top), -1, -1, SkinManager, *work,
                             {0, 0}, {0, 0, r2.Width(), r2.Height()}, state, true);
                // A tab above or left of the body reaches under it: the body's edge stays over it.
                const platform::HDC dc = target.Canvas()->Handle();
                const int saved = platform::SaveDC(dc);
                if (const int side = TabPosition(); side == kTop || side == kLeft) {
                    // The body has to be moved into the target's coordinates as well. A tab at 2,2
                    // to 62,22 with offset -2,-2 and a body starting at y 20 gives a body edge at
                    // 18, so the tab's last two rows are not copied.
                    const TRect body = TabWndMoved(BodyRect(), offset);
                    platform::ExcludeClipRect(dc, body.Left, body.Top, body.Right, body.Bottom);
                }
                TabWndCopy(target, {r2.Left + offset.X, r2.Top + offset.Y}, *work, {0, 0, r2.Width(), r2.Height()});
                platform::RestoreDC(dc, saved);
            }
        }
        // Without a mask no tab is painted, but the section still colours the caption.
    }
    DrawTabCaption(index, state, TabWndMoved(r2, offset), section, target);
}

// Writes the picture and caption of one tab into `r2`, given in the target's coordinates. Tabs at
// the top or bottom leave the text to DrawSectionText; those down a side turn the canvas font and
// place the text by hand.
void TxTabControlWnd::DrawTabCaption(int index, int state, const TRect& r2, int section, TBitmap& target) {
    TCanvas& canvas = *target.Canvas();
    auto* tabs = dynamic_cast<TCustomTabControl*>(OwnerControl());
    // A control that draws its own tabs draws them here too, into the target.
    if (tabs && tabs->OwnerDraw && tabs->OnDrawTab) {
        TCanvas& own = *tabs->Canvas();
        // The handle is read only if there is one already; otherwise null is put back afterwards.
        // The handler must not keep the borrowed handle, which belongs to the target.
        const platform::HDC previous = own.HandleAllocated() ? own.Handle() : nullptr;
        own.SetHandle(canvas.Handle());
        ScopeExit restore([&own, previous] { own.SetHandle(previous); });
        tabs->OnDrawTab(tabs, index, r2, state == 2);
        return;
    }
    char buffer[kTabWndTextBuffer] = {};
    platform::TCITEMA item;
    item.mask = platform::TCIF_TEXT | platform::TCIF_IMAGE | platform::TCIF_STATE;
    item.pszText = buffer;
    item.cchTextMax = kTabWndTextBuffer;
    if (!platform::SendMessage(WindowHandle, platform::TCM_GETITEMA, index, reinterpret_cast<platform::LPARAM>(&item)))
        return;
    const std::string caption = buffer;
    if (tabs) canvas.Font()->Assign(tabs->Font());
    else SetCanvasWindowFont(canvas, WindowHandle);
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    // The owner's list, else the one the window answers.
    TCustomImageList* images =
        tabs ? tabs->Images()
             : reinterpret_cast<TCustomImageList*>(platform::SendMessage(WindowHandle, platform::TCM_GETIMAGELIST, 0, 0));
    // An index of -1 means no picture, and one past the list's end is treated the same way.
    const bool hasImage = images && item.iImage >= 0 && item.iImage < images->Count();
    const int iw = hasImage ? images->Width() : 0, ih = hasImage ? images->Height() : 0;
    const int position = TabPosition();
    if (position == kTop || position == kBottom) {
        TRect box = r2;
        if (hasImage) {
            const int tw = canvas.TextWidth(caption);
            // Picture and caption are centred as one group. In a box 100 wide with a 16 pixel
            // picture and 40 pixels of text, the picture starts at (100 - 64) / 2 = 18 and ends at
            // 34; the text, centred in the 84 pixels right of 16, starts at 38.
            images->Draw(&canvas, box.Left + (box.Width() - (tw + iw + kTabWndImageRoom)) / 2,
                         box.Top + (box.Height() - ih) / 2, item.iImage, true);
            box.Left += iw;
        }
        DrawSectionText(canvas, caption, true, SkinManager, state != 0 ? 1 : 0, section,
                        platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE, box);
        return;
    }
    // Down a side: the caption turned, in the section's font colour (its hot one when it has states).
    TFont& font = *canvas.Font();
    const std::string face = font.Name();
    if (face == kTabWndOldFace) font.SetName(kTabWndTurnedFace);
    TFontStyles style = font.Style();
    style.Exclude(TFontStyle::fsBold);
    font.SetStyle(style);
    const TSkinContent& skin = SkinManager->Skin();
    // With no valid section the caption keeps the colour of the font assigned above.
    if (skin.SectionIndexValid(section)) {
        const TSkGeneralData& data = skin.GeneralData[static_cast<std::size_t>(section)];
        font.SetColor(static_cast<TColor>(state != 0 && data.StateCount > 1 ? data.HotFontColor[0] : data.FontColor[0]));
    }
    // Measured while the font is still level: `length` then runs down the tab and `height` across
    // it.
    const int length = canvas.TextWidth(caption), height = canvas.TextHeight(caption);
    TRect box = r2;
    if (position == kLeft) {
        font.SetOrientation(kTabWndLeftTurn);
        if (hasImage) {
            if (state == 2) box = TabWndMoved(box, {2, 0});
            // Text on the left side grows upwards, so the picture sits at the lower end. In a box
            // 100 high with a picture of 16 and a length of 40, the picture takes 64 to 80 and the
            // text runs from 60 up to 20.
            const int y = box.Bottom - (box.Height() - (ih + length + kTabWndTurnedGap)) / 2 - ih;
            images->Draw(&canvas, box.Left + (box.Width() - iw) / 2, y, item.iImage, true);
            canvas.TextRect(box, box.Left + (box.Width() - height) / 2, y - kTabWndTurnedGap, caption);
        } else {
            canvas.TextRect(box, box.Left + (box.Width() - height) / 2, box.Bottom - (box.Height() - length) / 2,
                            caption);
        }
    } else {
        box = TabWndMoved(box, {-2, -1});
        font.SetOrientation(kTabWndRightTurn);
        if (hasImage) {
            const int y = box.Top + (box.Height() - (ih + length + kTabWndTurnedGap)) / 2;
            images->Draw(&canvas, box.Left + (box.Width() - iw) / 2, y, item.iImage, true);
            // Turned the other way, the text hangs to the left of its starting point, so x is
            // moved on by its height: in a box 24 wide with a height of 14 it starts at 19 and
            // covers 5 to 19.
            canvas.TextRect(box, box.Left + (box.Width() - height) / 2 + height, y + ih + kTabWndTurnedGap, caption);
        } else {
            canvas.TextRect(box, box.Left + (box.Width() - height) / 2 + height, box.Top + (box.Height() - length) / 2,
                            caption);
        }
    }
    // The target may be the cache, whose canvas outlives this call, so its font is left level for
    // the next user.
    font.SetOrientation(0);
}
