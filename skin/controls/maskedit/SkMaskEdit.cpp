/*
 * Gives a masked edit a skinned frame and background by passing its window messages through
 * stages. WndProc first offers a message to SkinCommandStage, then, when the skin is ready, to
 * PaintingStage, and a stage that returns true ends the handling there. What is left goes to the
 * common skin handling and the inherited edit, and AfterInherited reacts to the result. The skin
 * data's BgDirty and DeferPaint flags link the stages: one marks the cached picture as outdated,
 * the other holds painting back.
 */
#include "skin/controls/maskedit/SkMaskEdit.h"

#include "skin/controls/edits/SkinnedEditProperties.h"
#include "skin/controls/edits/SkinnedEditCache.h"
#include "skin/core/boundlabel/BoundLabel.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"


#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"

const TClassInfo& TSkMaskEdit::StaticClass() {
    static const TClassInfo info =
        PublishSkinnedEditParts(TPublished<TSkMaskEdit>("TSkMaskEdit", TMaskEdit::StaticClass())).Build();
    return info;
}

TSkMaskEdit::TSkMaskEdit(TComponent* owner) : TSkMaskEdit(owner, Kind) {}

TSkMaskEdit::TSkMaskEdit(TComponent* owner, int controlKind) : TMaskEdit(owner), parts_(*this, controlKind, true) {
    // A section already set is kept; "EDIT" is only the default.
    if (SkinData()->SkinSection().empty()) SkinData()->SetSkinSection("EDIT");
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
    // Loaded runs only for controls read from a form, so one created in code is finished here.
    SkinData()->AfterOwnerLoaded();
}

TSkMaskEdit::~TSkMaskEdit() = default;

void TSkMaskEdit::Loaded() {
    TMaskEdit::Loaded();
    SkinData()->AfterOwnerLoaded();
}

int TSkMaskEdit::FrameWidth() const { return SkinnedEditFrameWidth(*this); }

// With a single border 2 wide the margin is 3; without a border it is 0.
int TSkMaskEdit::TextMargin() const { return BorderStyle() == TBorderStyle::bsSingle ? SingleBorderWidth(*this) + 1 : 0; }

bool TSkMaskEdit::IsHot() const { return SkinData()->InHotState(); }

void TSkMaskEdit::Change() {
    // While properties are being read, neither the cache is marked nor the inherited change
    // reported.
    if (ComponentState().Contains(TComponentStateItem::csLoading)) return;
    SkinData()->BgDirty = true;
    TMaskEdit::Change();
}

void TSkMaskEdit::WndProc(TMessage& m) {
    if (SkinCommandStage(m)) return;
    TSkCommonData& data = *SkinData();
    if (SkinnedAndReady(data)) {
        if (PaintingStage(m)) return;
        HandleCommonMessage(m, &data);
        TMaskEdit::WndProc(m);
        AfterInherited(m);
    } else if (m.Msg == platform::WM_PAINT && !Focused() && HasGraphicChild()) {
        PaintUnskinnedWithChildren();
    } else {
        TMaskEdit::WndProc(m);
    }
    // Reached only by messages that no stage has ended.
    FollowWithBoundLabel(m, *this, parts_);
}

bool TSkMaskEdit::SkinCommandStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    if (IsOwnManagerCommand(m, data)) {
        HandleCommonMessage(m, &data);
        switch (SkinCommandIn(m)) {
            case ScRemoveSkin: Invalidate(); break;
            case ScRefresh:
                // Asking for the handle would create the window, so its existence is checked
                // first.
                if (HandleAllocated()) platform::SendMessage(Handle(), platform::WM_NCPAINT, 0, 0);
                Repaint();
                break;
            default: break;
        }
        return true;
    }
    if (SkinCommandIn(m) == ScParentUpdated && data.CalcDeferPaint()) {
        data.DeferPaint = false;
        if (HandleAllocated()) {
            platform::InvalidateRect(Handle(), nullptr, true);
            // Invalidating covers the client area only; the frame needs a message of its own.
            platform::SendMessage(Handle(), platform::WM_NCPAINT, 0, 0);
        }
        return true;
    }
    return AnswerCommonSkinQuery(m);
}

// True means the message is finished; false lets it go on to the inherited edit, as for the text
// and colour changes that merely mark the cache.
bool TSkMaskEdit::PaintingStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    switch (m.Msg) {
        case platform::WM_SETTEXT:
            if (Designing(*this)) data.BgDirty = true;
            return false;
        case platform::WM_PAINT:
            // A focused edit paints its own text and selection, and the skin adds just the frame;
            // without the focus the whole window comes from the cache.
            if (Focused()) {
                TMaskEdit::WndProc(m);
                PaintFrame(nullptr);
            } else {
                PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
            }
            return true;
        case platform::WM_ERASEBKGND:
        case CN_DRAWITEM:
            if (PaintingHeld()) return true;
            data.DeferPaint = data.CalcDeferPaint();
            if (!data.DeferPaint) TMaskEdit::WndProc(m);
            return true;
        case platform::WM_NCPAINT:
            if (PaintingHeld()) return true;
            data.DeferPaint = data.CalcDeferPaint();
            if (!data.DeferPaint) PaintFrame(nullptr);
            return true;
        case platform::WM_PRINT: Print(m); return true;
        case CM_COLORCHANGED:
        case CM_TEXTCHANGED:
        case CM_CHANGED: data.BgDirty = true; return false;
        default: return false;
    }
}

void TSkMaskEdit::AfterInherited(const TMessage& m) {
    switch (m.Msg) {
        // Gaining the focus changes the way of painting, so the cached picture must be replaced.
        case platform::WM_SETFOCUS: Invalidate(); return;
        case platform::WM_SETFONT:
        case CM_VISIBLECHANGED:
        case CM_ENABLEDCHANGED: SkinData()->InvalidateOwner(false); return;
        default: return;
    }
}

bool TSkMaskEdit::HasGraphicChild() const {
    for (int i = 0; i < ControlCount(); ++i)
        // Only shown ones: the painting through the cache skips hidden children.
        if (!dynamic_cast<TWinControl*>(Controls(i)) && Controls(i)->Visible()) return true;
    return false;
}
