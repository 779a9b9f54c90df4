/*
 * Routes the messages of a skinned single-line edit. Each message is offered to SkinCommandStage
 * first; with a skin ready it then passes PaintingStage, the common skin handling and the standard
 * edit, and AfterInherited reacts once that is done. Without a ready skin the standard edit gets
 * it directly. The stages share state through the skin data: DeferPaint says that painting is put
 * off, BgDirty that the cached image is out of date.
 */
#include "skin/controls/edits/SkEdit.h"

#include "skin/controls/edits/SkinnedEditProperties.h"
#include "skin/controls/edits/SkinnedEditCache.h"
#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"


#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"

const TClassInfo& TSkEdit::StaticClass() {
    static const TClassInfo info =
        PublishSkinnedEditParts(TPublished<TSkEdit>("TSkEdit", TEdit::StaticClass())).Build();
    return info;
}

// An edit created in code gets no Loaded call, so its skin data is told here; one read from a form
// is told again in Loaded, when its properties are in.
TSkEdit::TSkEdit(TComponent* owner) : TEdit(owner), parts_(*this, Kind, true) { SkinData()->AfterOwnerLoaded(); }

TSkEdit::~TSkEdit() = default;

void TSkEdit::Loaded() {
    TEdit::Loaded();
    SkinData()->AfterOwnerLoaded();
}

int TSkEdit::FrameWidth() const { return SkinnedEditFrameWidth(*this); }

void TSkEdit::RepaintWhole() {
    Repaint();
    // Repaint reaches the client area only, so the frame needs a WM_NCPAINT of its own.
    if (HandleAllocated()) platform::SendMessage(Handle(), platform::WM_NCPAINT, 0, 0);
}

void TSkEdit::WndProc(TMessage& m) {
    if (SkinCommandStage(m)) return;
    TSkCommonData& data = *SkinData();
    // A message ended by an early return does not reach the bound label; while skinned that
    // includes WM_PAINT.
    if (SkinnedAndReady(data)) {
        if (PaintingStage(m)) return;
        if (HandleCommonMessage(m, &data)) return;
        TEdit::WndProc(m);
        AfterInherited(m);
    } else {
        TEdit::WndProc(m);
    }
    FollowWithBoundLabel(m, *this, parts_);
}

bool TSkEdit::SkinCommandStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    if (IsOwnManagerCommand(m, data)) {
        HandleCommonMessage(m, &data);
        if (SkinCommandIn(m) == ScRefresh && !PaintingHeld() && HandleAllocated() && Visible())
            platform::RedrawWindow(Handle(), nullptr, nullptr,
                                   platform::RDW_FRAME | platform::RDW_ERASE | platform::RDW_INVALIDATE);
        return true;
    }
    if (AnswerCommonSkinQuery(m)) return true;
    switch (SkinCommandIn(m)) {
        case ScBackgroundVaries: m.Result = 0; return true;
        case ScGetBackgroundColor:
            // With a skin the query travels on to the later stages; only an edit without one
            // answers with its own Color.
            if (data.HasSkin()) return false;
            m.Result = static_cast<platform::LRESULT>(ColorToRGB(Color()));
            return true;
        default: return false;
    }
}

bool TSkEdit::PaintingStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    switch (m.Msg) {
        // Even when painting is held or put off, BeginPaint and EndPaint must run: they validate
        // the update region, without which WM_PAINT would keep coming. An enabled edit in the hot
        // state is left to the standard edit, and any other is copied from the cache.
        case platform::WM_PAINT: {
            data.DeferPaint = data.CalcDeferPaint();
            if (PaintingHeld() || data.DeferPaint) {
                platform::PAINTSTRUCT ps;
                platform::BeginPaint(Handle(), &ps);
                platform::EndPaint(Handle(), &ps);
            } else if (Enabled() && data.InHotState()) {
                TEdit::WndProc(m);
            } else {
                PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
            }
            return true;
        }
        // The standard erase is skipped for a disabled edit, since WM_PAINT copies its whole
        // picture from the cache.
        case platform::WM_ERASEBKGND:
        case CN_DRAWITEM:
            if (PaintingHeld()) return true;
            data.DeferPaint = data.CalcDeferPaint();
            if (!data.DeferPaint && Enabled()) TEdit::WndProc(m);
            return true;
        case platform::WM_NCPAINT: PaintFrameFromCache(); return true;
        // Ends with false so that the standard edit still gets the message, with the flags Print
        // has left in it.
        case platform::WM_PRINT: Print(m); return false;
        case CM_COLORCHANGED:
            if (data.CustomColor()) data.BgDirty = true;
            return false;
        default: return false;
    }
}

void TSkEdit::AfterInherited(const TMessage& m) {
    TSkCommonData& data = *SkinData();
    switch (m.Msg) {
        case SkinCommandMsg:
            // Matters only to an edit whose painting is put off. The flag is cleared and the
            // question asked again, and only a second answer of no leads to the repaint.
            if (SkinCommandIn(m) != ScParentUpdated || !data.CalcDeferPaint()) return;
            data.DeferPaint = false;
            if (!data.CalcDeferPaint()) RepaintWhole();
            return;
        case platform::WM_SIZE: platform::SendMessage(Handle(), platform::WM_NCPAINT, 0, 0); return;
        // The cached image depends on the hot state, which the edit is leaving, so it is marked
        // out of date before the repaint.
        case platform::WM_KILLFOCUS:
        case CM_EXIT:
            data.HasFocus = false;
            data.MouseInside = false;
            data.BgDirty = true;
            if (Visible()) Repaint();
            return;
        case platform::WM_SETTEXT:
        case platform::WM_SETFONT:
        case CM_VISIBLECHANGED:
        case CM_ENABLEDCHANGED:
        case CM_TEXTCHANGED:
            // While the form data is being read, each property set would otherwise cost a rebuild
            // and a repaint.
            if (ComponentState().Contains(TComponentStateItem::csLoading) || PaintingHeld()) return;
            data.BgDirty = true;
            RepaintWhole();
            return;
        default: return;
    }
}
