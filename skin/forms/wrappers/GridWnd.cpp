/*
 * Recolours a grid control to match the skin and puts its own colours back afterwards.
 * SaveControlParams copies the published colour properties into savedColors_, ApplySkinParams
 * overwrites them with colours taken from the skin, and RestoreControlParams writes the saved
 * values back. Properties are reached by dotted path at run time, so the same lists serve grids
 * that publish different names, and a path the grid lacks is skipped. Saving has to come before
 * applying, or skin colours would be stored as the grid's own. WndProc adds grid handling around
 * the edit wrapper's: slider tracking, printing and the return of the grid's own bars.
 */
#include "skin/forms/wrappers/GridWnd.h"

#include "skin/core/colors/ColorOps.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/utils/SkinProperties.h"
#include "skin/forms/scrollbars/ScrollWnd.h"

#include "ui/controls/Grids.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"

namespace {

constexpr std::uint32_t kGridWndBlack = 0x000000, kGridWndWhite = 0xFFFFFF;

// Every colour a grid family may publish, saved at attach and given back at
// detach; those of a grid with a "ControlLook" only when it has one, as only
// then does the skin change them.
const char* const kGridWndColorPaths[] = {
    "FixedColor",
    "TitleFont.Color",
    "GridStyle.Title.StartColor",
    "GridStyle.Title.EndColor",
    "LineColors.FixedColor",
    "LineColors.DataColor",
    "LineColors.ShadowColor",
    "FooterColor",
    "FooterCellColor",
    "TitleColor",
    "IndicatorIconColor",
};
// Each path ApplySkinParams writes must stand in one of these lists, as RestoreControlParams knows
// nothing but what was saved through them.
const char* const kGridWndLookColorPaths[] = {
    "FixedFont.Color",
    "GridFixedLineColor",
    "GridLineColor",
    "ControlLook.FixedGradientFrom",
    "ControlLook.FixedGradientTo",
    "ControlLook.FixedGradientMirrorFrom",
    "ControlLook.FixedGradientMirrorTo",
    "SelectionColor",
    "SelectionTextColor",
};

// What a colour of none comes back as: gradient ends as the button face and
// row colours as the window's, which draw the same; others as none.
TColor GridWndNoneSavedAs(const std::string& path) {
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test.
    if (path.rfind("ControlLook.", 0) == 0 || path.rfind("GridStyle.", 0) == 0) return clBtnFace;
    if (path == "EvenRowColor" || path == "OddRowColor") return clWindow;
    return clNone;
}

// The object holding the path's last property, and that property's name; null when a step is missing.
TObject* GridWndHolder(TObject& grid, const std::string& path, std::string& name) {
    // Each dot ends the name of an object property to step into. For "GridStyle.Title.StartColor"
    // the dots at 9 and 15 lead to the GridStyle object and then to its Title, and "StartColor" is
    // left as the name.
    TObject* holder = &grid;
    std::size_t start = 0;
    for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
        holder = GetObjectProperty(*holder, path.substr(start, dot - start));
        if (!holder) return nullptr;
        start = dot + 1;
    }
    name = path.substr(start);
    // The last name is checked too, so callers can read or write it without a test of their own.
    return HasProperty(*holder, name) ? holder : nullptr;
}

bool GridWndHasObject(TObject& grid, const char* name) { return GetObjectProperty(grid, name) != nullptr; }

}  // namespace

// False means that the path does not exist on this grid, which the callers here take as normal.
bool SetGridColorProperty(TObject& grid, const std::string& path, TColor value) {
    std::string name;
    TObject* holder = GridWndHolder(grid, path, name);
    if (!holder) return false;
    SetOrdinalProperty(*holder, name, static_cast<std::int64_t>(value));
    return true;
}

std::uint32_t GridColorPropertyRGB(TObject& grid, const std::string& path) {
    std::string name;
    TObject* holder = GridWndHolder(grid, path, name);
    // The 0 for a missing path is also the value of black, so a caller that must tell them apart
    // has to check the property itself.
    return holder ? static_cast<std::uint32_t>(ColorToRGB(static_cast<TColor>(GetOrdinalProperty(*holder, name)))) : 0;
}

// Appends without clearing, so that a derived class can add its own paths after the base class has
// saved its list.
void TxGridWnd::SaveColors(const std::vector<std::string>& paths) {
    TControl* grid = OwnerControl();
    if (!grid) return;
    for (const std::string& path : paths) {
        std::string name;
        TObject* holder = GridWndHolder(*grid, path, name);
        if (!holder) continue;
        auto value = static_cast<TColor>(GetOrdinalProperty(*holder, name));
        // The substitute is what gets restored later: a gradient end that was none comes back as
        // clBtnFace.
        if (value == clNone) value = GridWndNoneSavedAs(path);
        savedColors_.push_back({path, value});
    }
}

// A clNone answer can also be a saved value, since GridWndNoneSavedAs keeps none for paths outside
// its special cases.
TColor TxGridWnd::SavedColorOf(const std::string& path) const {
    for (const TxSavedColor& saved : savedColors_)
        if (saved.Path == path) return saved.Value;
    return clNone;
}

void TxGridWnd::SaveControlParams() {
    TxEditWnd::SaveControlParams();
    // Cleared here once per attach, or a second attach would leave old entries ahead of the new
    // ones. An override must therefore call this method before it saves paths of its own.
    savedColors_.clear();
    SaveColors({std::begin(kGridWndColorPaths), std::end(kGridWndColorPaths)});
    if (TControl* grid = OwnerControl(); grid && GridWndHasObject(*grid, "ControlLook"))
        SaveColors({std::begin(kGridWndLookColorPaths), std::end(kGridWndLookColorPaths)});
}

// While this body runs, virtual calls still reach this class's overrides and savedColors_ still
// exists; neither holds any more once the base destructor starts.
TxGridWnd::~TxGridWnd() { LetGoOfWindow(); }

void TxGridWnd::RestoreControlParams() {
    TxEditWnd::RestoreControlParams();
    TControl* grid = OwnerControl();
    // A grid already being destroyed is left alone, as its colours no longer matter and the
    // objects its properties lead to may be going away.
    if (!grid || grid->ComponentState().Contains(TComponentStateItem::csDestroying)) return;
    for (const TxSavedColor& saved : savedColors_) SetGridColorProperty(*grid, saved.Path, saved.Value);
}

// Writes every path without asking which grid family this is, since SetGridColorProperty ignores
// the ones not published. The exception is the "ControlLook" group, which must be tested as a
// whole: its plain names, such as "SelectionColor", were saved just for grids that have that
// object.
void TxGridWnd::ApplySkinParams() {
    TxEditWnd::ApplySkinParams();
    TControl* grid = OwnerControl();
    TSkinManager* manager = SkinData->SkinManager();
    if (!grid || !manager) return;
    const TSkinContent& skin = manager->Skin();
    const std::uint32_t back = GlobalBackColor(skin), hot = GlobalHotColor(skin), font = GlobalFontColor(skin);
    const std::uint32_t editFont = EditFontColor(skin);
    const std::uint32_t border = static_cast<std::uint32_t>(manager->SkinData().BorderColor);
    auto set = [grid](const char* path, std::uint32_t color) {
        SetGridColorProperty(*grid, path, static_cast<TColor>(color));
    };
    set("FixedColor", back);
    set("TitleFont.Color", font);
    if (GridWndHasObject(*grid, "ControlLook")) {
        set("FixedFont.Color", font);
        set("GridFixedLineColor", border);
        set("GridLineColor", MixTwoColors(hot, editFont, 0.7));
        set("ControlLook.FixedGradientFrom", MixTwoColors(back, hot, 0.5));
        set("ControlLook.FixedGradientTo", back);
        set("ControlLook.FixedGradientMirrorFrom", MixTwoColors(back, kGridWndBlack, 0.95));
        set("ControlLook.FixedGradientMirrorTo", MixTwoColors(back, kGridWndWhite, 0.9));
        set("SelectionColor", SelectionColor(skin, true));
        set("SelectionTextColor", SelectionFontColor(skin, true));
    }
    set("GridStyle.Title.StartColor", MixTwoColors(back, hot, 0.5));
    set("GridStyle.Title.EndColor", back);
    set("LineColors.FixedColor", border);
    set("LineColors.DataColor", MixTwoColors(hot, editFont, 0.8));
    set("LineColors.ShadowColor", MixTwoColors(hot, editFont, 0.8));
    for (const char* path : {"FooterColor", "FooterCellColor", "TitleColor"}) set(path, back);
    // The section index selects an element of GeneralData, so it has to be checked before use;
    // without a valid section the indicator keeps its colour.
    if (skin.SectionIndexValid(SkinData->SectionIndex))
        set("IndicatorIconColor",
            static_cast<std::uint32_t>(skin.GeneralData[static_cast<std::size_t>(SkinData->SectionIndex)].FontColor[0]));
}

// Runs before the edit wrapper handles WM_VSCROLL, so that the window's scroll information already
// holds the dragged place when the grid looks for it. Grids without a "DataSource" property are
// passed over.
void TxGridWnd::TrackDataBoundSlider(TMessage& message) {
    TControl* grid = OwnerControl();
    if (!grid || !HasProperty(*grid, "DataSource") || !VertBar) return;
    // The skinned bar's own information holds the dragged place; the window's knows nothing of the drag.
    platform::SCROLLINFO& info = VertBar->Info;
    info.cbSize = sizeof info;
    info.fMask = platform::SIF_ALL;
    const int code = platform::LOWORD(message.WParam);
    if (code == platform::SB_THUMBPOSITION || code == platform::SB_THUMBTRACK) {
        // The grid reads the dragged place from the window's scroll information.
        info.nPos = info.nTrackPos;
        // The last argument asks for no redraw of the window's bar; just its numbers change.
        platform::SetScrollInfo(WindowHandle, platform::SB_VERT, &info, platform::FALSE);
    } else if (code == platform::SB_ENDSCROLL && grid->ClassName() != "TLookupDBGrid") {
        // The end of scrolling is turned into one more thumb position message carrying the last
        // tracked place.
        SendScrollMessage(WindowHandle, platform::WM_VSCROLL, platform::SB_THUMBPOSITION, info.nTrackPos);
    }
}

// The edit wrapper handles WM_PRINT first, then the grid's client area is painted into the same DC
// by a WM_PAINT that carries the DC in WParam.
void TxGridWnd::PrintGrid(TMessage& message) {
    TxEditWnd::WndProc(message);
    const auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    if (!dc) return;
    const int saved = platform::SaveDC(dc);
    const TRect client = GetClientRectInWindow(WindowHandle);
    // Clipping comes before the origin moves, because the rectangle is in window coordinates. With
    // a client area starting at (2, 2), the grid's own (0, 0) then lands on (2, 2) of the DC and
    // nothing spills over the frame.
    platform::IntersectClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
    platform::OffsetViewportOrgEx(dc, client.Left, client.Top, nullptr);
    platform::SendMessage(WindowHandle, platform::WM_PAINT, message.WParam, message.LParam);
    // Undoes both the clip and the shifted origin, as the DC belongs to the sender.
    platform::RestoreDC(dc, saved);
}

void TxGridWnd::WndProc(TMessage& message) {
    if (Unhooked || !SkinData || !SkinData->HasSkin()) {
        TxEditWnd::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_ERASEBKGND:
            // Nothing is erased here. The answer 1 reports the background as done, so the system
            // does not ask for it again at the next paint.
            SkinData->DeferPaint = SkinData->CalcDeferPaint();
            message.Result = 1;
            return;
        case platform::WM_VSCROLL: TrackDataBoundSlider(message); break;
        case platform::WM_PRINT: PrintGrid(message); return;
        default: break;
    }
    TxEditWnd::WndProc(message);
    // The message just handled may have released the wrapper, after which the window must not be
    // touched from here.
    if (Unhooked) return;
    switch (message.Msg) {
        case platform::WM_PAINT: UpdateScrolls(true); break;
        case platform::WM_WINDOWPOSCHANGED:
            // Asks for the frame to be painted again after a move or resize; a hidden window has
            // nothing to show.
            if (platform::IsWindowVisible(WindowHandle)) platform::SendMessage(WindowHandle, platform::WM_NCPAINT, 0, 0);
            break;
        default:
            // The command carries its manager in LParam, so the removal of another manager's skin
            // leaves this grid alone.
            if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScRemoveSkin &&
                reinterpret_cast<TSkinManager*>(message.LParam) == SkinManager) {
                // Its own bars come back when the grid sets them again.
                if (auto* grid = dynamic_cast<TCustomGrid*>(OwnerControl())) {
                    const TScrollStyle bars = grid->ScrollBars();
                    // Going through ssNone makes the second assignment a real change of value.
                    grid->SetScrollBars(TScrollStyle::ssNone);
                    grid->SetScrollBars(bars);
                }
            }
            break;
    }
}

namespace {

const char* const kExtGridWndColorPaths[] = {
    "EvenRowColor",           "OddRowColor",           "GridLineParams.BrightColor", "GridLineParams.DataHorzColor",
    "GridLineParams.DataVertColor", "GridLineParams.DarkColor", "RowDetailPanel.Color",
};

}  // namespace

// The base call must come first, since it empties the list these paths are added to.
void TxExtGridWnd::SaveControlParams() {
    TxGridWnd::SaveControlParams();
    SaveColors({std::begin(kExtGridWndColorPaths), std::end(kExtGridWndColorPaths)});
}

// Relies on SaveControlParams having run, because the choice about row colours below compares the
// saved values and not the current ones. A grid that publishes neither row colour gets clNone
// twice, so the two count as equal and are skipped. Rows saved as none and as clWindow are equal
// too, because none is stored as clWindow.
void TxExtGridWnd::ApplySkinParams() {
    TxGridWnd::ApplySkinParams();
    TControl* grid = OwnerControl();
    TSkinManager* manager = SkinData->SkinManager();
    if (!grid || !manager) return;
    const TSkinContent& skin = manager->Skin();
    const std::uint32_t back = GlobalBackColor(skin), hot = GlobalHotColor(skin), editFont = EditFontColor(skin);
    auto set = [grid](const char* path, std::uint32_t color) {
        SetGridColorProperty(*grid, path, static_cast<TColor>(color));
    };
    // Rows of one colour keep it: the grid does not alternate them.
    if (SavedColorOf("EvenRowColor") != SavedColorOf("OddRowColor")) {
        set("EvenRowColor", MixTwoColors(editFont, hot, 0.1));
        set("OddRowColor", hot);
    }
    set("GridLineParams.BrightColor", MixTwoColors(kGridWndWhite, hot, 0.2));
    set("GridLineParams.DataHorzColor", MixTwoColors(editFont, hot, 0.2));
    set("GridLineParams.DataVertColor", MixTwoColors(editFont, hot, 0.2));
    set("GridLineParams.DarkColor", MixTwoColors(kGridWndBlack, back, 0.3));
    set("RowDetailPanel.Color", back);
}

void TxExtGridWnd::WndProc(TMessage& message) {
    TxGridWnd::WndProc(message);
    // WM_PARENTNOTIFY with WM_CREATE in the low word reports a new child window. It is offered for
    // skinning here because it did not exist when the grid itself was attached.
    if (Unhooked || message.Msg != platform::WM_PARENTNOTIFY || platform::LOWORD(message.WParam) != platform::WM_CREATE)
        return;
    if (SkinManager && SkinManager->SkinningRules.Contains(TxSkinningRule::srThirdParty))
        RequestChildSkinning(OwnerControl());
}
