/*
 * Creates and frees the glow of a skinned element, and finds the skin section whose font a control
 * should use. RefreshGlow does no drawing: it works out the element's rectangle, the part that may
 * be painted and a host window, then hands them to the Create function registered through
 * SetSkinGlowFunctions. What Create returns is kept in GlowIndex, where -1 stands for no glow, and
 * FreeSkinGlow later passes it to the registered Free. FindFontSection shares none of that state;
 * it climbs the control's parents until one is opaque enough to decide.
 */
#include "skin/core/controldata/GlowLink.h"
#include "skin/core/controldata/SkCommonData.h"

#include "skin/core/broadcast/FormSkinState.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/utils/SkinProperties.h"

#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/forms/WinControl.h"

#include "platform/gdi/Clipping.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

const char* const kGlowMaskKey = "GLOW";

// The table is built on the first call, so functions may be registered from another unit's static
// initialiser whatever the order of start-up.
TSkGlowFunctions& GlowFunctions() {
    static TSkGlowFunctions functions;
    return functions;
}

// The search starts at the control itself, so a form yields itself.
TCustomForm* FormOf(TControl* control) {
    for (TControl* c = control; c; c = c->Parent())
        if (auto* form = dynamic_cast<TCustomForm*>(c)) return form;
    return nullptr;
}

// A glow stands just above its host: the form's parent, or the form, or for
// an MDI document, a child window no glow can stand above, the main skinned
// form, else the document's frame.
platform::HWND GlowHost(TCustomForm& form) {
    if (form.FormStyle() == TFormStyle::fsMDIChild) {
        TCustomForm* main = Application ? Application->MainForm() : nullptr;
        if (main && main->HandleAllocated() && FormSkinStateOf(main)) return main->Handle();
        return platform::GetAncestor(form.Handle(), platform::GA_ROOT);
    }
    return form.Parent() ? form.Parent()->Handle() : form.Handle();
}

// The window rectangle and the part of it its window DC may paint.
bool WindowGlowRects(platform::HWND window, TRect& bounds, TRect& visible) {
    platform::RECT r{}, clip{};
    if (!platform::GetWindowRect(window, &r)) return false;
    platform::HDC dc = platform::GetWindowDC(window);
    if (!dc) return false;
    const int kind = platform::GetClipBox(dc, &clip);
    platform::ReleaseDC(window, dc);
    // Zero is GetClipBox's error value. A fully covered window gives an empty box instead and
    // still succeeds. bounds is in screen coordinates, while visible counts from the window's own
    // corner.
    if (kind == 0) return false;
    bounds = TRect(r.left, r.top, r.right, r.bottom);
    visible = TRect(clip.left, clip.top, clip.right, clip.bottom);
    return true;
}

// A graphic control: its bounds on the screen, and its parent's clip box cut to its own extent.
bool GraphicGlowRects(TControl& control, TRect& bounds, TRect& visible) {
    TWinControl* parent = control.Parent();
    if (!parent || !parent->HandleAllocated()) return false;
    const TPoint origin = parent->ClientToScreen(TPoint{control.Left(), control.Top()});
    bounds = TRect(origin.X, origin.Y, origin.X + control.Width(), origin.Y + control.Height());
    platform::HDC dc = platform::GetDC(parent->Handle());
    if (!dc) return false;
    platform::RECT clip{};
    const int kind = platform::GetClipBox(dc, &clip);
    platform::ReleaseDC(parent->Handle(), dc);
    if (kind == 0) return false;
    // The parent's clip box is shifted into the control's coordinates and cut to its size. With
    // Left 30, Width 100 and a clip from 0 to 90, the visible part runs from max(0 - 30, 0) = 0 to
    // min(90 - 30, 100) = 60.
    visible = TRect(std::max(static_cast<int>(clip.left) - control.Left(), 0),
                    std::max(static_cast<int>(clip.top) - control.Top(), 0),
                    std::min(static_cast<int>(clip.right) - control.Left(), control.Width()),
                    std::min(static_cast<int>(clip.bottom) - control.Top(), control.Height()));
    return true;
}

}  // namespace

void SetSkinGlowFunctions(const TSkGlowFunctions& functions) { GlowFunctions() = functions; }
const TSkGlowFunctions& SkinGlowFunctions() { return GlowFunctions(); }

// The index is reset through the reference even when no Free is registered, so a second call with
// the same variable does nothing.
void FreeSkinGlow(std::int32_t& index) {
    if (index < 0) return;
    if (GlowFunctions().Free) GlowFunctions().Free(index);
    index = -1;
}

// An element with an OwnerCtrl is measured through that control and follows the mouse; one without
// is measured through the window passed in. The checks on manager, section and Glow come first,
// and a failure there leaves GlowIndex as it was.
void TSkCommonData::RefreshGlow(bool remove, platform::HWND window) {
    TSkinManager* m = SkinManager();
    if (!m || !m->Effects().AllowGlowing() || !m->Skin().SectionIndexValid(SectionIndex)) return;
    const TSkGeneralData& section = m->Skin().GeneralData[static_cast<std::size_t>(SectionIndex)];
    if (section.Glow < 1) return;
    TRect bounds, visible;
    platform::HWND host = nullptr;
    if (OwnerCtrl) {
        if (!MouseInside || !OwnerCtrl->Visible() || (remove && GlowIndex != -1)) {
            FreeSkinGlow(GlowIndex);
            return;
        }
        TCustomForm* form = FormOf(OwnerCtrl);
        if (!form) return;
        host = GlowHost(*form);
        // A glow that is already up is kept, so repeated calls while the mouse stays inside do not
        // create a second one and lose the index of the first.
        if (GlowIndex != -1) return;
        auto* windowed = dynamic_cast<TWinControl*>(OwnerCtrl);
        const bool found = windowed ? windowed->HandleAllocated() && WindowGlowRects(windowed->Handle(), bounds, visible)
                                    : GraphicGlowRects(*OwnerCtrl, bounds, visible);
        if (!found) return;
    } else {
        // The remove flag plays no part for an element without a control; a live index simply ends
        // the call.
        if (!window || GlowIndex != -1 || !WindowGlowRects(window, bounds, visible)) return;
        host = platform::GetAncestor(window, platform::GA_ROOT);
    }
    if (GlowFunctions().Create)
        GlowIndex = GlowFunctions().Create(bounds, visible, SkinSection(), m, host, section.GlowMargin, kGlowMaskKey);
}

// Each round asks the parent for its section, first through its SkinData property and then by the
// skin command. A mostly transparent parent passes the question on to its own parent. The default
// comes back when no valid section is found or the deciding section has no font of its own.
int FindFontSection(TControl* control, int defaultIndex, TSkinManager* manager, int state) {
    constexpr int kSeeThroughPercent = 50;
    if (!manager) return defaultIndex;
    const TSkinContent& skin = manager->Skin();
    while (control && control->Parent()) {
        TWinControl* parent = control->Parent();
        int k = -1;
        auto* data = dynamic_cast<TSkCommonData*>(GetObjectProperty(*parent, "SkinData"));
        if (data && skin.SectionIndexValid(data->SectionIndex)) {
            k = data->SectionIndex;
        } else if (parent->HandleAllocated()) {
            TxSectionInfo info;
            platform::SendMessage(parent->Handle(), SkinCommandMsg, MakeSkinWParam(ScGetSectionIndex),
                                  reinterpret_cast<platform::LPARAM>(&info));
            k = info.SectionIndex;
        }
        if (!skin.SectionIndexValid(k)) return defaultIndex;
        const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(k)];
        // Any positive state counts as 1 and is then limited to the states the section has: state
        // 3 gives 1 with two states, and 0 with one or none.
        const int s = std::max(0, std::min(state > 0 ? 1 : 0, section.StateCount - 1));
        // A transparency of 50 still decides here, while 51 climbs on. The topmost parent decides
        // whatever its transparency, as nothing stands behind it. The state belongs to the nearest
        // parent only, so it drops to 0 for the next round.
        if (section.StateProps[static_cast<std::size_t>(s)].Transparency > kSeeThroughPercent && parent->Parent()) {
            control = parent;
            state = 0;
            continue;
        }
        return section.GiveOwnFont ? k : defaultIndex;
    }
    // Reached only when the control is null or has no parent to begin with.
    return defaultIndex;
}
