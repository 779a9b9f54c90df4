/*
 * Window messages reach WndProc, which keeps HotIndex and DroppedButton up to date and paints the
 * frame, while the bar's own painting calls back DrawBarBackground and DrawBarButton through the
 * installed handlers. Both sides draw from one picture of the whole window, frame included, in
 * SkinData->CacheBitmap; whoever needs it first calls PrepareBarCache when it is missing or
 * BgDirty is set. A change of the hot or dropped button goes through RepaintButton, which calls
 * DrawBarButton outside a normal paint. So the two fields must be changed before the repaint, not
 * after it.
 */
#include "skin/forms/wrappers/ToolBarWndStd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/pixels/DisabledLook.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/forms/glyphs/ToolButtonGlyph.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"
#include "platform/text/DrawText.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/ToolBarMessages.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr const char* kToolButtonSection = "TOOLBUTTON";

}  // namespace

TxToolBarStdWnd::TxToolBarStdWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                                 TSkCommonData* skinData)
    : TxMainWnd(handle, sectionName, manager, skinData) {
    // Null when the owner is not a TToolBar. No handlers are installed then, and the methods that
    // use BarControl test it first.
    BarControl = dynamic_cast<TToolBar*>(SkinData->OwnerCtrl);
    if (!BarControl) return;
    InstallHandlers();
    if (sectionName.empty()) SkinData->SetSkinSection("TOOLBAR");
}

// The token goes first, so handlers that stay behind on the bar find it expired and return before
// they touch this object.
TxToolBarStdWnd::~TxToolBarStdWnd() {
    alive_.reset();
    // Still on its window: the handlers are this wrapper's own and go with it. A
    // bar that made a new window may hold a newer wrapper's by now.
    if (BarAlive()) ClearHandlers();
}

// The bar may already be destroyed when this is asked, so BarControl is only compared with the
// control that now owns the window and never dereferenced.
bool TxToolBarStdWnd::BarAlive() const {
    return BarControl && platform::IsWindow(WindowHandle) && TWinControl::FindControl(WindowHandle) == BarControl;
}

bool TxToolBarStdWnd::Designing() const {
    return BarControl && BarControl->ComponentState().Contains(TComponentStateItem::csDesigning);
}

// Runs from the constructor and again for each ScNewSkin; assigning replaces the earlier handlers,
// so repeated calls do not stack up.
void TxToolBarStdWnd::InstallHandlers() {
    if (!BarControl) return;
    // A weak copy is captured because a shared one would keep the token alive inside the bar, and
    // expired() would never become true.
    const std::weak_ptr<char> alive = alive_;
    BarControl->OnAdvancedCustomDraw = [this, alive](TToolBar* sender, const TRect& rect, TCustomDrawStage stage,
                                                     bool& defaultDraw) {
        if (alive.expired()) return;
        DrawBarBackground(sender, rect, stage, defaultDraw);
    };
    BarControl->OnAdvancedCustomDrawButton = [this, alive](TToolBar* sender, TToolButton* button,
                                                           TCustomDrawState state, TCustomDrawStage stage,
                                                           TTBCustomDrawFlags& flags, bool& defaultDraw) {
        if (alive.expired()) return;
        DrawBarButton(sender, button, state, stage, flags, defaultDraw);
    };
}

void TxToolBarStdWnd::ClearHandlers() {
    if (!BarControl) return;
    BarControl->OnAdvancedCustomDraw = nullptr;
    BarControl->OnAdvancedCustomDrawButton = nullptr;
}

int TxToolBarStdWnd::ButtonStateIndex(TCustomDrawState state, const TToolButton& button) {
    if (state.Contains(TCustomDrawStateItem::cdsSelected) || state.Contains(TCustomDrawStateItem::cdsChecked) ||
        button.Marked() || button.Indeterminate())
        return 2;
    // Disabled alone counts as normal because DrawBarButton fades the finished picture itself. An
    // empty state or disabled only gives 0, disabled together with hot gives 1.
    TCustomDrawState disabledOnly;
    disabledOnly.Include(TCustomDrawStateItem::cdsDisabled);
    return !state.Empty() && !(state == disabledOnly) ? 1 : 0;
}

// Asks the window for each rectangle in turn, and the first one that holds the point decides. A
// separator there gives -1 at once, without looking at later buttons.
int TxToolBarStdWnd::ButtonAt(TPoint point) const {
    const auto count = static_cast<int>(platform::SendMessage(WindowHandle, platform::TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        platform::RECT r{};
        // The request fails for a hidden button, which has no rectangle to hit; the search goes on
        // with the next one.
        if (!platform::SendMessage(WindowHandle, platform::TB_GETITEMRECT, static_cast<platform::WPARAM>(i),
                                   reinterpret_cast<platform::LPARAM>(&r)))
            continue;
        if (!TRect(r.left, r.top, r.right, r.bottom).Contains(point)) continue;
        // The window's button count and the control's list are separate, so the index is checked
        // against the list before it is used there.
        const TToolButton* button = BarControl && i < BarControl->ButtonCount() ? BarControl->Buttons(i) : nullptr;
        if (!button) return -1;
        const TToolButtonStyle style = button->Style();
        return style == TToolButtonStyle::tbsButton || style == TToolButtonStyle::tbsCheck ||
                       style == TToolButtonStyle::tbsDropDown
                   ? i
                   : -1;
    }
    return -1;
}

// Skin commands are looked at first, even while no skin is active, since one of them may bring the
// skin. With a skin, painting messages are answered here, the common handler comes next and the
// base class after it, and AfterBarMessage sees what the bar has made of the message.
void TxToolBarStdWnd::WndProc(TMessage& m) {
    if (m.Msg == SkinCommandMsg && HandleBarSkinCommand(m)) return;
    if (SkinData->HasSkin()) {
        switch (m.Msg) {
            case platform::WM_PAINT:
                // Begin and end without drawing mark the window as painted. Without the pair,
                // Windows would keep sending WM_PAINT for as long as painting is deferred.
                if (SkinData->CalcDeferPaint()) {
                    platform::PAINTSTRUCT paint{};
                    platform::BeginPaint(WindowHandle, &paint);
                    platform::EndPaint(WindowHandle, &paint);
                    m.Result = 0;
                    return;
                }
                break;
            // The prepaint handler copies the background from the cache, so the window is told
            // that erasing is already done.
            case platform::WM_ERASEBKGND: m.Result = 1; return;
            case platform::WM_NCPAINT:
                // While skins are being loaded or announced the frame is left alone, but the
                // message is still swallowed so that the standard frame does not appear.
                if (!SkinBroadcastInProgress && !SkinLoadInProgress) PaintBarFrame(nullptr);
                m.Result = 0;
                return;
            case platform::WM_PRINTCLIENT: PrintBar(m); return;
            // Only notes what the notice says; the message then goes on, so the bar still acts on
            // it.
            case CN_NOTIFY: HandleBarNotice(m); break;
            default: break;
        }
        if (HandleCommonMessage(m, SkinData)) return;
    }
    TxMainWnd::WndProc(m);
    // Asked again because handling the message may have taken the skin away.
    if (SkinData->HasSkin()) AfterBarMessage(m);
}

// Returns true only for the background request, which is answered completely here. The other
// commands just adjust this wrapper and return false so that the usual handling follows. LParam is
// a manager for some commands and an info record for another, so it is compared as an address
// before the command is known.
bool TxToolBarStdWnd::HandleBarSkinCommand(TMessage& m) {
    const bool own = SkinManager && reinterpret_cast<TSkinManager*>(m.LParam) == SkinManager;
    switch (SkinCommandOf(m.WParam)) {
        case ScNewSkin: InstallHandlers(); return false;
        case ScRemoveSkin:
            if (own) {
                ClearHandlers();
                DroppedButton = nullptr;
            }
            return false;
        case ScRefresh:
            if (own) DroppedButton = nullptr;
            return false;
        case ScGetParentBackground: {
            ReadGeometry();
            auto& info = *reinterpret_cast<TSkParentBgInfo*>(m.LParam);
            SkinData->FillParentBgInfo(info, 0, WindowHandle);
            // The cache starts at the window's corner but children are placed from the client
            // corner. With a frame of 2 pixels, the offset grows by 2 each way so that a child
            // finds the pixels really behind it.
            const TRect client = GetClientRectInWindow(WindowHandle);
            info.OffsetX += client.Left;
            info.OffsetY += client.Top;
            return true;
        }
        default: return false;
    }
}

void TxToolBarStdWnd::HandleBarNotice(const TMessage& m) {
    const auto* header = reinterpret_cast<const platform::NMHDR*>(m.LParam);
    if (!header) return;
    if (header->code == platform::TBN_DELETINGBUTTON) {
        // The buttons after it move up one place: the hot index named another one from here on.
        const auto& notice = *reinterpret_cast<const platform::NMTOOLBARA*>(m.LParam);
        // With HotIndex 3, deleting button 1 or 3 clears it, while deleting button 5 leaves it
        // valid.
        if (HotIndex >= 0 && notice.iItem <= HotIndex) HotIndex = -1;
    } else if (header->code == platform::TBN_DROPDOWN) {
        const auto& notice = *reinterpret_cast<const platform::NMTOOLBARA*>(m.LParam);
        platform::TBBUTTON record;
        if (!platform::SendMessage(WindowHandle, platform::TB_GETBUTTON, static_cast<platform::WPARAM>(notice.iItem),
                                   reinterpret_cast<platform::LPARAM>(&record)))
            return;
        // The button's data field holds the control's own button object. DrawBarButton shows its
        // arrow pressed until CN_DROPDOWNCLOSED clears the field.
        DroppedButton = reinterpret_cast<TToolButton*>(record.dwData);
        RepaintButton(notice.iItem);
    }
}

void TxToolBarStdWnd::AfterBarMessage(const TMessage& m) {
    switch (m.Msg) {
        case platform::WM_SIZE:
            if (!SkinData->DeferPaint) platform::RedrawWindow(WindowHandle, nullptr, nullptr, platform::RDW_INVALIDATE);
            return;
        case platform::WM_MOUSEMOVE:
            TrackHotButton(TPoint{platform::GET_X_LPARAM(m.LParam), platform::GET_Y_LPARAM(m.LParam)});
            return;
        case CN_DROPDOWNCLOSED:
            if (DroppedButton) {
                // Both fields are cleared before the repaint because DrawBarButton reads them; the
                // local copy still tells which button to redraw.
                TToolButton* button = DroppedButton;
                HotIndex = -1;
                DroppedButton = nullptr;
                RepaintButton(button->Index());
            }
            return;
        case CM_MOUSELEAVE:
        case platform::WM_MOUSELEAVE: {
            // Leaving the window from a button tells only the button: the window's own notice counts too.
            if (!BarControl || BarControl->Flat() || Designing()) return;
            // The bar is also told when the mouse goes from its own area onto one of its buttons.
            ReadGeometry();
            platform::POINT cursor{};
            platform::GetCursorPos(&cursor);
            if (ScreenRect.Contains(TPoint{cursor.x, cursor.y})) return;
            const int old = HotIndex;
            HotIndex = -1;
            // RepaintButton passes an empty state, so a button that is down would lose its pressed
            // face; it is left out. The index is checked because the list may have become shorter
            // since it was noted.
            if (old >= 0 && old < BarControl->ButtonCount() && !BarControl->Buttons(old)->Down()) RepaintButton(old);
            return;
        }
        default: return;
    }
}

// Works only for bars that are not flat, matching the test in DrawBarButton. Moving within one
// button returns early, so mouse moves cost no painting there.
void TxToolBarStdWnd::TrackHotButton(TPoint point) {
    if (!BarControl || BarControl->Flat() || Designing()) return;
    const int index = ButtonAt(point);
    if (index == HotIndex) return;
    if (index >= 0 && !BarControl->Buttons(index)->Enabled()) return;
    const int old = HotIndex;
    // Set before the loop, so the old button is drawn normal and the new one hot. Going from
    // button 2 to 5 repaints both; going from 2 to a gap gives -1 and repaints only 2.
    HotIndex = index;
    for (int i : {old, index})
        if (i >= 0 && i < BarControl->ButtonCount() && !BarControl->Buttons(i)->Down()) RepaintButton(i);
}

// Geometry is read first because the size and the position in the parent both come from it. The
// picture covers the whole window, so client coordinates need the client offset added before they
// are used on it.
void TxToolBarStdWnd::PrepareBarCache() {
    ReadGeometry();
    SkinData->SizeCacheBitmap();
    TBitmap& cache = *SkinData->CacheBitmap;
    cache.SetSize(WindowSize.X, WindowSize.Y);
    PaintControlSkin(*SkinData, SkinData->QueryParentCache(), 0, false, cache, PosInParent,
                     TRect(0, 0, WindowSize.X, WindowSize.Y));
    SkinData->BgDirty = false;
}

// Paints only the non-client area, into the given DC or, when that is null, into the window's own.
// A window whose client area fills it entirely has no frame and returns early.
void TxToolBarStdWnd::PaintBarFrame(platform::HDC given) {
    SkinData->RefreshDeferPaint(false);
    if (SkinData->DeferPaint) return;
    ReadGeometry();
    const TRect client = GetClientRectInWindow(WindowHandle);
    if (client == TRect(0, 0, WindowSize.X, WindowSize.Y)) return;
    if (SkinData->BgDirty || !SkinData->CacheBitmap) PrepareBarCache();
    const platform::HDC dc = given ? given : platform::GetWindowDC(WindowHandle);
    const int saved = platform::SaveDC(dc);
    // The caller gets its DC back without the clipping added below; only a DC obtained here is
    // released.
    ScopeExit release([this, given, dc, saved] {
        platform::RestoreDC(dc, saved);
        if (!given) platform::ReleaseDC(WindowHandle, dc);
    });
    // Cuts the client area out so that copying the whole cache cannot paint over the buttons.
    platform::ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
    TBitmap& cache = *SkinData->CacheBitmap;
    platform::BitBlt(dc, 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}

void TxToolBarStdWnd::PrintBar(TMessage& m) {
    const auto dc = reinterpret_cast<platform::HDC>(m.WParam);
    const TRect client = GetClientRectInWindow(WindowHandle);
    SkinData->DeferPaint = false;
    if (SkinData->BgDirty || !SkinData->CacheBitmap) PrepareBarCache();
    PaintBarFrame(dc);
    const int saved = platform::SaveDC(dc);
    ScopeExit restore([dc, saved] { platform::RestoreDC(dc, saved); });
    // The frame was drawn in window coordinates, so it has to come before this shift. The bar
    // paints from its client corner, and the clip keeps it off the frame just drawn.
    platform::OffsetViewportOrgEx(dc, client.Left, client.Top, nullptr);
    platform::IntersectClipRect(dc, 0, 0, client.Width(), client.Height());
    // Comes back through WndProc as a normal paint with the DC in WParam, so the installed
    // handlers take part in the printing too.
    platform::SendMessage(WindowHandle, platform::WM_PAINT, m.WParam, 0);
    m.Result = 0;
}

// Copies the part of the cache under rect before the buttons are drawn. Later stages only switch
// off the standard drawing, and without a skin the bar draws itself as usual.
void TxToolBarStdWnd::DrawBarBackground(TToolBar* sender, const TRect& rect, TCustomDrawStage stage,
                                        bool& defaultDraw) {
    if (!SkinData->HasSkin()) {
        defaultDraw = true;
        return;
    }
    SkinData->DeferPaint = SkinData->CalcDeferPaint();
    if (stage != TCustomDrawStage::cdPrePaint) {
        defaultDraw = false;
        return;
    }
    if (SkinData->DeferPaint) return;
    // The cache stands for the bar's own background: the bar fills nothing over it.
    defaultDraw = false;
    if (SkinData->BgDirty || !SkinData->CacheBitmap) PrepareBarCache();
    TBitmap& cache = *SkinData->CacheBitmap;
    cache.Canvas()->Font()->Assign(sender->Font());
    const TRect client = GetClientRectInWindow(WindowHandle);
    // The source is shifted by the client offset: with the client area at 2,2, column 0 of the bar
    // comes from column 2 of the cache.
    platform::BitBlt(sender->Canvas()->Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(),
                     cache.Canvas()->Handle(), client.Left + rect.Left, client.Top + rect.Top, platform::SRCCOPY);
    NotifyChildrenParentUpdated(sender);
    // WndProc answers this with PaintBarFrame, so the frame is renewed from the same cache as the
    // background.
    if (client != TRect(0, 0, WindowSize.X, WindowSize.Y))
        platform::SendMessage(WindowHandle, platform::WM_NCPAINT, 0, 0);
}

// Builds the button in a picture of its own, in the order background, border, caption, image,
// arrow and fading, and copies it to the bar in one step. Later layers lie over earlier ones, so
// the order matters.
void TxToolBarStdWnd::DrawBarButton(TToolBar* sender, TToolButton* button, TCustomDrawState state,
                                    TCustomDrawStage stage, TTBCustomDrawFlags& flags, bool& defaultDraw) {
    if (!SkinData->HasSkin()) {
        defaultDraw = true;
        return;
    }
    defaultDraw = false;
    if (stage != TCustomDrawStage::cdPrePaint || !button) return;
    // On a bar that is not flat, hot tracking is the wrapper's, so the hot state is added here
    // from HotIndex. RepaintButton relies on this, as it passes no state.
    if (!sender->Flat() && !Designing() && button->Index() == HotIndex) state.Include(TCustomDrawStateItem::cdsHot);
    flags.Include(TTBCustomDrawFlag::tbNoEdges);
    flags.Include(TTBCustomDrawFlag::tbNoEtchedEffect);
    const int w = button->Width(), h = button->Height();
    if (w <= 0 || h <= 0) return;
    if (SkinData->BgDirty || !SkinData->CacheBitmap) PrepareBarCache();
    TBitmap& cache = *SkinData->CacheBitmap;
    std::unique_ptr<TBitmap> picture = NewBitmap32(w, h);
    TCanvas& canvas = *picture->Canvas();
    canvas.Font()->Assign(sender->Font());
    const int s = ButtonStateIndex(state, *button);
    const TRect client = GetClientRectInWindow(WindowHandle);
    // Describes the cache as seen from the button's corner: a button at Left 30 in a client area
    // starting at 2 lies over cache column 32.
    const TSkParentCache behind =
        MovedParentCache(MakeParentCache(&cache, client.Left, client.Top), button->Left(), button->Top());
    const TSkinContent& skin = SkinManager->Skin();
    const int section = SkinManager->FindSectionIndex(kToolButtonSection);
    PaintSectionBackground(section, kToolButtonSection, behind, kNoCustomColor, -1, -1, SkinManager, *picture,
                           TPoint{0, 0}, TRect(0, 0, w, h), s);
    const int maskIndex = SkinManager->FindMaskIndex(section, kToolButtonSection, "BORDERSMASK");
    const TSkMaskData* mask = skin.MaskIndexValid(maskIndex) ? &skin.Masks[static_cast<std::size_t>(maskIndex)] : nullptr;
    // With a scroll bar width of 17 the arrow part takes 15 pixels, so a button 40 wide keeps a
    // face of 25 for border and caption.
    const int arrowWidth =
        button->Style() == TToolButtonStyle::tbsDropDown ? platform::GetSystemMetrics(platform::SM_CXVSCROLL) - 2 : 0;
    const int face = w - arrowWidth;
    if (mask) DrawBorderMask(*picture, TRect(0, 0, face, h), s, *mask, behind, true);
    TCustomImageList* images = sender->Images();
    if (sender->ShowCaptions()) {
        TRect r;
        const bool hasImage = images && button->ImageIndex() >= 0;
        if (sender->List()) {
            // The caption stands right of the image: 16 pixels of image put its left edge at 22,
            // no image at 1.
            r = TRect(hasImage ? images->Width() + 6 : 1, 2, face - 2, h - 2);
        } else {
            const int tw = canvas.TextWidth(button->Caption()), a = canvas.TextHeight("A");
            // Centres image, a gap of 3 and one text line as a block. With h 40, image height 16
            // and text height 13, c is 4, so the text runs from 23 to 36.
            const int c = images ? (h - images->Height() - a - 3) / 2 : (h - a) / 2;
            r = TRect((face - tw) / 2 - 1, images ? c + images->Height() + 3 : c, face - (face - tw) / 2 + 2, h - c);
        }
        // A pressed button moves its caption one pixel right and down.
        if (s == 2) r = TRect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
        const int fontSection = FindFontSection(button, section, SkinManager, s);
        DrawSectionText(canvas, button->Caption(), true, SkinManager, s > 0 ? 1 : 0, fontSection,
                        platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE, r);
    }
    if (images && button->ImageIndex() >= 0 && button->ImageIndex() < images->Count())
        DrawToolBtnGlyph(ToolBarImages(*sender), *button, state, *picture);
    const int arrowIndex = skin.StdIndexes.ScrollButtons[1].Glyph;
    if (arrowWidth > 0 && skin.MaskIndexValid(arrowIndex)) {
        const bool dropped = button == DroppedButton && button->DropdownMenu();
        // A button held down or with its menu open shows the arrow pressed, which outranks hot.
        const int arrowState = button->Down() || dropped ? 2 : state.Contains(TCustomDrawStateItem::cdsHot) ? 1 : 0;
        if (mask) DrawBorderMask(*picture, TRect(face, 0, w, h), arrowState, *mask, behind, true);
        const TSkMaskData& arrow = skin.Masks[static_cast<std::size_t>(arrowIndex)];
        DrawMaskFrame(*picture,
                      TPoint{face + 2 + (arrowWidth - MaskFrameWidth(arrow) - 3) / 2,
                             (sender->ButtonHeight() - MaskFrameHeight(arrow)) / 2},
                      arrowState, MakeParentCache(picture.get(), 0, 0), arrow, kMaskFrameNormal);
    }
    // Comes last so that caption, image and arrow fade along with the face.
    if (!button->Enabled() || button->Indeterminate())
        ApplyDisabledKind(*picture, dkBlended, static_cast<std::uint32_t>(ColorToRGB(sender->Color())), TPoint{0, 0},
                          behind);
    platform::BitBlt(sender->Canvas()->Handle(), button->Left(), button->Top(), w, h, canvas.Handle(), 0, 0,
                     platform::SRCCOPY);
}

// Paints at once through a window DC instead of invalidating. An index outside the list, such as
// the -1 of no hot button, is ignored.
void TxToolBarStdWnd::RepaintButton(int index) {
    if (!BarControl || index < 0 || index >= BarControl->ButtonCount()) return;
    TToolButton* button = BarControl->Buttons(index);
    if (!button->Visible() || !platform::IsWindowVisible(WindowHandle)) return;
    const platform::HDC dc = platform::GetWindowDC(WindowHandle);
    const int saved = platform::SaveDC(dc);
    TCanvas& canvas = *BarControl->Canvas();
    const platform::HDC previous = canvas.HandleAllocated() ? canvas.Handle() : nullptr;
    // The canvas gets its former handle back before the DC is released; otherwise it would go on
    // holding a DC that no longer belongs to it.
    ScopeExit release([this, dc, saved, &canvas, previous] {
        canvas.SetHandle(previous);
        platform::RestoreDC(dc, saved);
        platform::ReleaseDC(WindowHandle, dc);
    });
    const TRect client = GetClientRectInWindow(WindowHandle);
    // Button positions count from the client corner, while a window DC starts at the window's
    // corner.
    platform::OffsetViewportOrgEx(dc, client.Left, client.Top, nullptr);
    canvas.SetHandle(dc);
    TTBCustomDrawFlags flags;
    flags.Include(TTBCustomDrawFlag::tbNoEdges);
    flags.Include(TTBCustomDrawFlag::tbNoEtchedEffect);
    bool defaultDraw = false;
    DrawBarButton(BarControl, button, TCustomDrawState(), TCustomDrawStage::cdPrePaint, flags, defaultDraw);
}
