/*
 * Dresses a data tree in the skin through its published properties and events, and answers part of
 * its window messages. The tree's text colours and owner-draw option are saved first, then
 * overwritten when the skin is applied, and written back when the wrapper lets go, so saving must
 * come before applying. Applying also hooks two header events: one reports which header parts the
 * wrapper takes over, the other paints them into a bitmap and copies that to the tree's canvas.
 * While a skin is there, WndProc handles erasing, frame, scrolling and printing here and leaves
 * the rest to TxEditWnd.
 */
#include "skin/forms/wrappers/OwnerDataTreeWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/utils/SkinProperties.h"
#include "skin/forms/wrappers/GridWnd.h"
#include "skin/forms/wrappers/HeaderColumns.h"

#include "ui/core/TypeInfo.h"
#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/text/DrawText.h"
#include "platform/window/HeaderMessages.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowMessages.h"

#include <array>

namespace {

// Saving and restoring pair these names by index with their arrays of saved colours, so a change
// of order here must be made in both arrays too.
constexpr std::array<const char*, 3> kOwnerDataTreeTextColors = {"CompressedTextColor", "FileTextColor",
                                                                   "FolderTextColor"};
constexpr const char* kOwnerDataTreeHeaderDraw = "OnAdvancedHeaderDraw";
constexpr const char* kOwnerDataTreeQueryElements = "OnHeaderDrawQueryElements";
// The four element bits add up to HeaderElements: 1 + 2 + 8 + 16 = 27.
constexpr int kOwnerDataTreeBackground = 1;
constexpr int kOwnerDataTreeText = 2;
constexpr int kOwnerDataTreeSortGlyph = 8;
constexpr int kOwnerDataTreeApartText = 16;
constexpr unsigned kOwnerDataTreeHeaderFormat = platform::DT_END_ELLIPSIS | platform::DT_SINGLELINE | platform::DT_VCENTER;
constexpr unsigned kOwnerDataTreeWrappedFormat =
    platform::DT_END_ELLIPSIS | platform::DT_WORDBREAK | platform::DT_VCENTER;
// Zero means left and top aligned, with neither an ellipsis nor vertical centring.
constexpr unsigned kOwnerDataTreeApartFormat = 0;

// The event property of that name, none when the tree has no such event.
const TPropInfo* OwnerDataTreeEvent(const TObject& tree, const char* name) {
    const TPropInfo* info = tree.ClassType().FindProperty(name);
    // A property of that name that is not an event counts as absent, so callers may use the method
    // accessors of whatever comes back.
    return info && info->Kind == TTypeKind::tkMethod ? info : nullptr;
}

bool OwnerDataTreeEventAssigned(const TObject& tree, const TPropInfo* event) {
    // A missing event and one without a getter both count as unassigned, so callers check for the
    // event itself before they install anything.
    return event && event->GetMethod && event->GetMethod(tree).Assigned();
}

}  // namespace

void TxOwnerDataTreeWnd::SaveControlParams() {
    TxEditWnd::SaveControlParams();
    TControl* tree = OwnerControl();
    if (!tree) return;
    TObject* colors = GetObjectProperty(*tree, "ExplorerColors");
    std::array<TColor*, 3> saved = {&SavedCompressedTextColor, &SavedFileTextColor, &SavedFolderTextColor};
    // Without an "ExplorerColors" object each colour is saved as -1. RestoreControlParams looks
    // the object up again and writes no colour when it is absent.
    for (std::size_t i = 0; i < saved.size(); ++i)
        *saved[i] = static_cast<TColor>(colors ? GetOrdinalProperty(*colors, kOwnerDataTreeTextColors[i]) : -1);
    TObject* header = GetObjectProperty(*tree, "Header");
    SavedOwnerDraw = header && SetPropertyHas(*header, "Options", "hoOwnerDraw");
}

// The call has to be made here: in a base destructor the virtual RestoreControlParams would no
// longer reach this class, and the header handlers, which capture this wrapper, would stay in the
// tree.
TxOwnerDataTreeWnd::~TxOwnerDataTreeWnd() { LetGoOfWindow(); }

void TxOwnerDataTreeWnd::RestoreControlParams() {
    TxEditWnd::RestoreControlParams();
    TControl* tree = OwnerControl();
    if (!tree) return;
    if (TObject* colors = GetObjectProperty(*tree, "ExplorerColors")) {
        const std::array<TColor, 3> saved = {SavedCompressedTextColor, SavedFileTextColor, SavedFolderTextColor};
        for (std::size_t i = 0; i < saved.size(); ++i)
            if (HasProperty(*colors, kOwnerDataTreeTextColors[i]))
                SetOrdinalProperty(*colors, kOwnerDataTreeTextColors[i], static_cast<std::int64_t>(saved[i]));
    }
    // Only the wrapper's own handlers go: a handler of the program's own stays.
    auto clear = [tree](const char* name, bool& installed) {
        const TPropInfo* event = OwnerDataTreeEvent(*tree, name);
        // The empty method unassigns the event. The handler holds a pointer to this wrapper, so it
        // must be gone before the wrapper is freed.
        if (installed && event && event->SetMethod) event->SetMethod(*tree, TMethod());
        // With the flag cleared, a second restore leaves alone a handler that was assigned in the
        // meantime.
        installed = false;
    };
    clear(kOwnerDataTreeHeaderDraw, installedHeaderDraw_);
    clear(kOwnerDataTreeQueryElements, installedQueryElements_);
    TObject* header = GetObjectProperty(*tree, "Header");
    if (header && HasProperty(*header, "Options")) ChangeSetProperty(*header, "Options", "hoOwnerDraw", SavedOwnerDraw);
    if (GetObjectProperty(*tree, "PaintInfoColumn")) {
        // These go to fixed values, since SaveControlParams keeps no copy of them.
        if (HasProperty(*tree, "Themed")) SetOrdinalProperty(*tree, "Themed", 1);
        SetGridColorProperty(*tree, "PaintInfoColumn.Color", clBtnFace);
        SetGridColorProperty(*tree, "Header.Color", clBtnFace);
        SetGridColorProperty(*tree, "Header.Font.Color", clBtnText);
    }
}

void TxOwnerDataTreeWnd::ApplySkinParams() {
    TxEditWnd::ApplySkinParams();
    TControl* tree = OwnerControl();
    TSkinManager* manager = SkinData ? SkinData->SkinManager() : nullptr;
    if (!tree || !manager) return;
    const TSkinContent& skin = manager->Skin();
    // The index must be checked before it is used on GeneralData; without a valid section the tree
    // keeps its text colours.
    if (skin.SectionIndexValid(SkinData->SectionIndex)) {
        const auto font = static_cast<std::int64_t>(skin.GeneralData[static_cast<std::size_t>(SkinData->SectionIndex)].FontColor[0]);
        if (TObject* colors = GetObjectProperty(*tree, "ExplorerColors"))
            for (const char* name : kOwnerDataTreeTextColors)
                if (HasProperty(*colors, name)) SetOrdinalProperty(*colors, name, font);
    }
    const TPropInfo* draw = OwnerDataTreeEvent(*tree, kOwnerDataTreeHeaderDraw);
    // On a second run the event already holds the wrapper's own handler, so the whole block is
    // passed over and the installed flags keep their values.
    if (draw && draw->SetMethod && !OwnerDataTreeEventAssigned(*tree, draw)) {
        draw->SetMethod(*tree, TxAdvancedHeaderDrawEvent([this](TObject* sender, TxHeaderPaintInfo& info, int elements) {
                            HeaderDraw(sender, info, elements);
                        }));
        installedHeaderDraw_ = true;
        // The query event is hooked only together with the draw event. A tree whose program draws
        // the header itself therefore keeps its own choice of elements as well.
        const TPropInfo* query = OwnerDataTreeEvent(*tree, kOwnerDataTreeQueryElements);
        if (query && query->SetMethod && !OwnerDataTreeEventAssigned(*tree, query)) {
            query->SetMethod(*tree, TxHeaderQueryElementsEvent([this](TObject* sender, TxHeaderPaintInfo& info,
                                                                      int& elements) {
                                 HeaderQueryElements(sender, info, elements);
                             }));
            installedQueryElements_ = true;
        }
        TObject* header = GetObjectProperty(*tree, "Header");
        // Owner drawing is switched on when the query event exists, whether its handler is the
        // wrapper's or the program's.
        if (query && header && HasProperty(*header, "Options")) ChangeSetProperty(*header, "Options", "hoOwnerDraw", true);
    }
    if (GetObjectProperty(*tree, "PaintInfoColumn")) {
        SetGridColorProperty(*tree, "PaintInfoColumn.Color", static_cast<TColor>(GlobalBackColor(skin)));
        if (TObject* column = GetObjectProperty(*tree, "PaintInfoColumn"); column && HasProperty(*column, "Style"))
            SetOrdinalProperty(*column, "Style", 1);
        SetGridColorProperty(*tree, "Header.Color", static_cast<TColor>(GlobalHotColor(skin)));
        SetGridColorProperty(*tree, "Header.Font.Color", static_cast<TColor>(GlobalFontColor(skin)));
        // The header lies outside the client area, so the redraw has to include the frame for the
        // new header colours to show.
        if (WindowHandle)
            platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                                   platform::RDW_FRAME | platform::RDW_UPDATENOW | platform::RDW_ERASE |
                                       platform::RDW_INVALIDATE);
    }
}

// The incoming value is ignored and replaced by the full set, so background, both text bits and
// the sort glyph are all claimed for HeaderDraw.
void TxOwnerDataTreeWnd::HeaderQueryElements(TObject*, TxHeaderPaintInfo&, int& elements) { elements = HeaderElements; }

// Paints one header area in an off-screen bitmap the size of the paint rectangle. Places given in
// the tree's coordinates are therefore shifted by the rectangle's top-left before use, and the
// finished picture goes back in one copy.
void TxOwnerDataTreeWnd::HeaderDraw(TObject*, TxHeaderPaintInfo& info, int elements) {
    TSkinManager* manager = SkinData ? SkinData->SkinManager() : nullptr;
    if (Unhooked || Scrolling || !manager || !SkinData->HasSkin() || !info.TargetCanvas) return;
    const TSkinContent& skin = manager->Skin();
    TCanvas& target = *info.TargetCanvas;
    const TRect& r = info.PaintRectangle;
    // The area beyond the last column gets only the plain colour of the tree's own section;
    // without a valid section it is left as it was.
    if (!info.Column) {
        if (skin.SectionIndexValid(SkinData->SectionIndex)) {
            target.Brush()->SetColor(
                static_cast<TColor>(skin.GeneralData[static_cast<std::size_t>(SkinData->SectionIndex)].Color));
            target.FillRect(r);
        }
        return;
    }
    if (r.Width() <= 0 || r.Height() <= 0) return;
    std::string section = "COLHEADER";
    int index = skin.FindSectionIndex(section);
    // The assignment inside the call changes the name along with the index, so PaintSection below
    // gets a matching pair.
    if (!skin.SectionIndexValid(index)) index = skin.FindSectionIndex(section = "BUTTON");
    // Pressed wins over hovered when both flags are set.
    const int state = info.IsDownIndex ? 2 : info.IsHoverIndex ? 1 : 0;
    TBitmap work(r.Width(), r.Height(), TPixelFormat::pf32bit);
    const TRect whole{0, 0, r.Width(), r.Height()};
    // Background and foreground are separate passes: with the background bit set, the text and
    // glyph bits of the same call are ignored. A call with 1 paints the section, a call with 10 (2
    // + 8) paints caption and arrow.
    if (elements & kOwnerDataTreeBackground) {
        PaintSection(index, section, MakeParentCache(SkinData->CacheBitmap.get(), r.Left, r.Top), -1, -1, manager,
                     work, {0, 0}, whole, state, true);
    } else {
        // The copy at the end covers the whole rectangle, so the foreground pass starts from what
        // the canvas already shows; otherwise the background painted before would be lost.
        platform::BitBlt(work.Canvas()->Handle(), 0, 0, r.Width(), r.Height(), target.Handle(), r.Left, r.Top,
                         platform::SRCCOPY);
        TObject* header = OwnerControl() ? GetObjectProperty(*OwnerControl(), "Header") : nullptr;
        const std::string caption = HasProperty(*info.Column, "Text") ? GetStrProp(*info.Column, "Text") : "";
        auto drawCaption = [&](unsigned format) {
            if (caption.empty()) return;
            if (auto* font = header ? dynamic_cast<TFont*>(GetObjectProperty(*header, "Font")) : nullptr)
                work.Canvas()->SetFont(font);
            const TRect& at = info.TextRectangle;
            // With the paint rectangle starting at 100 and the text at 106, the caption starts at
            // 6 in the bitmap.
            const TRect t{at.Left - r.Left, at.Top - r.Top, at.Right - r.Left, at.Bottom - r.Top};
            work.Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
            DrawSectionText(*work.Canvas(), caption, true, manager, state, index, format, t);
        };
        // The apart text gives way when the ordinary text bit is set too, so one call draws the
        // caption once: 16 draws it here, 18 only further down.
        if ((elements & kOwnerDataTreeApartText) && !(elements & kOwnerDataTreeText))
            drawCaption(kOwnerDataTreeApartFormat);
        if ((elements & kOwnerDataTreeSortGlyph) && info.ShowSortGlyph) {
            // A descending column shows the lower scroll button's arrow.
            const bool down = header && HasProperty(*header, "SortDirection") && GetOrdinalProperty(*header, "SortDirection") != 0;
            // The arrow takes its horizontal place from the tree but is centred vertically here: a
            // height of 20 and an arrow of 8 put it at 6. Nothing is drawn when there is no arrow
            // mask.
            if (const TSkMaskData* arrow = HeaderSortArrow(manager, down ? platform::HDF_SORTDOWN : platform::HDF_SORTUP))
                DrawMaskFrame(work, {info.SortGlyphPos.X - r.Left, (r.Height() - MaskFrameHeight(*arrow)) / 2}, state,
                              MakeParentCache(&work, 0, 0), *arrow, kMaskFrameNormal);
        }
        // The caption goes over the sort glyph.
        if (elements & kOwnerDataTreeText) {
            const bool wraps =
                HasProperty(*info.Column, "Options") && SetPropertyHas(*info.Column, "Options", "coWrapCaption");
            drawCaption(wraps ? kOwnerDataTreeWrappedFormat : kOwnerDataTreeHeaderFormat);
        }
    }
    platform::BitBlt(target.Handle(), r.Left, r.Top, r.Width(), r.Height(), work.Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
}

void TxOwnerDataTreeWnd::WndProc(TMessage& message) {
    // Once unhooked or without a skin, the messages below must not reach the skinned painting,
    // which uses SkinData unchecked.
    if (Unhooked || !SkinData || !SkinData->HasSkin()) {
        TxEditWnd::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_ERASEBKGND: message.Result = 1; return;  // the tree paints its whole client area
        case platform::WM_NCPAINT:
            // A hidden window has no frame to paint, so the message goes on to TxEditWnd.
            if (!platform::IsWindowVisible(WindowHandle)) break;
            PaintTreeFrame(message);
            return;
        case platform::WM_HSCROLL:
        case platform::WM_VSCROLL: TrackTreeScroll(message); return;
        case platform::WM_PRINT: PrintTree(message); return;
        default: break;
    }
    TxEditWnd::WndProc(message);
}
