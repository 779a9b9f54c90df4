/*
 * Holds the group box's properties and routes its messages; the drawing itself is done by
 * PaintToDC and RebuildCache. WndProc tries SkinCommandStage first, then hands an unskinned box's
 * messages to the plain group box, and gives the rest to SkinnedStage before the common handler
 * and the base class. The cache bitmap in SkinData is shared state: it holds the finished picture,
 * and its canvas carries the font by which the caption is measured. Property setters do not draw,
 * they store the value and invalidate the box through SkinData.
 */
#include "skin/controls/groups/SkGroupBox.h"

#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/Painting.h"

namespace {

// The names stand in the order of the enumerators in TSkGroupCaptionLayout, so a new layout has to
// be added at the same place in both.
const TEnumInfo& CaptionLayoutInfo() {
    static const TEnumInfo info("TSkGroupCaptionLayout", {"clTopLeft", "clTopCenter", "clTopRight"});
    return info;
}

// RDW_UPDATENOW makes the window paint before RedrawWindow returns, and RDW_FRAME includes the
// non-client area.
constexpr platform::UINT kGroupBoxRedrawAll =
    platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_FRAME | platform::RDW_UPDATENOW;

}  // namespace

const TClassInfo& TSkGroupBox::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkGroupBox>("TSkGroupBox", TGroupBox::StaticClass())
            .Enumeration("CaptionLayout", CaptionLayoutInfo(), &TSkGroupBox::CaptionLayout,
                         &TSkGroupBox::SetCaptionLayout, 0)
            .Object("CaptionMargin", &TSkMargin::StaticClass, &TSkGroupBox::CaptionMargin, nullptr)
            .Integer("CaptionYOffset", &TSkGroupBox::CaptionYOffset, &TSkGroupBox::SetCaptionYOffset, 0)
            .String("CaptionSkin", &TSkGroupBox::CaptionSkin, &TSkGroupBox::SetCaptionSkin)
            .Integer("CaptionWidth", &TSkGroupBox::CaptionWidth, &TSkGroupBox::SetCaptionWidth, 0)
            .Object("SkinData", &TSkCommonData::StaticClass, &TSkGroupBox::SkinData, nullptr)
            .Build();
    return info;
}

// The cache canvas gets the box's font at once because CaptionHeight and CaptionArea measure on
// that canvas, possibly before the first RebuildCache sets it again.
TSkGroupBox::TSkGroupBox(TComponent* owner)
    : TGroupBox(owner), parts_(*this, Kind, false, true), captionMargin_(std::make_unique<TSkMargin>(*this)) {
    ControlStyle.Exclude(TControlStyleItem::csOpaque);
    SkinData()->CacheBitmap->Canvas()->SetFont(Font());
    SkinData()->AfterOwnerLoaded();
}

TSkGroupBox::~TSkGroupBox() = default;

void TSkGroupBox::Loaded() {
    TGroupBox::Loaded();
    SkinData()->AfterOwnerLoaded();
}

// The layout only places the caption, so a box without one needs no repaint.
void TSkGroupBox::SetCaptionLayout(TSkGroupCaptionLayout value) {
    if (value == captionLayout_) return;
    captionLayout_ = value;
    if (!Caption().empty()) SkinData()->InvalidateOwner(false);
}

void TSkGroupBox::SetCaptionYOffset(int value) {
    if (value == captionYOffset_) return;
    captionYOffset_ = value;
    SkinData()->InvalidateOwner(false);
}

void TSkGroupBox::SetCaptionSkin(const std::string& value) {
    if (value == captionSkin_) return;
    captionSkin_ = value;
    SkinData()->InvalidateOwner(false);
}

// A width of 0 means that CaptionArea sizes the caption by its text.
void TSkGroupBox::SetCaptionWidth(int value) {
    if (value == captionWidth_) return;
    captionWidth_ = value;
    SkinData()->InvalidateOwner(false);
}

// Only the top edge moves: with an offset of 5 the client area starts 5 pixels lower and is 5
// pixels shorter, while its bottom stays. The offset is left out during destruction.
TRect TSkGroupBox::ClientRect() const {
    TRect r = TGroupBox::ClientRect();
    if (!Destroying()) r.Top += captionYOffset_;
    return r;
}

void TSkGroupBox::Paint() {
    if (SkinData()->HasSkin(true)) PaintToDC(Canvas()->Handle());
    else TGroupBox::Paint();
}

// The cache canvas has its own copy of the font setting, so a font change must be passed on here
// or the caption would be measured with the old font until the next rebuild.
void TSkGroupBox::Dispatch(TMessage& m) {
    TGroupBox::Dispatch(m);
    if (m.Msg != CM_FONTCHANGED) return;
    SkinData()->CacheBitmap->Canvas()->SetFont(Font());
    if (!Caption().empty()) SkinData()->InvalidateOwner(false);
}

// Skin commands are looked at before the test for a skin, because ScNewSkin and ScRefresh must
// also reach a box that is not skinned yet.
void TSkGroupBox::WndProc(TMessage& m) {
    if (SkinCommandStage(m)) return;
    TSkCommonData& data = *SkinData();
    if (!SkinnedAndReady(data)) {
        TGroupBox::WndProc(m);
        return;
    }
    if (SkinnedStage(m)) return;
    HandleCommonMessage(m, &data);
    TGroupBox::WndProc(m);
}

bool TSkGroupBox::SkinCommandStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    if (AnswerCommonSkinQuery(m)) return true;
    switch (SkinCommandIn(m)) {
        // Children get a new skin before the box does; on removal and refresh the box goes first
        // and repaints after its children have been told.
        case ScNewSkin:
            BroadcastToChildren(this, m);
            if (IsOwnManagerCommand(m, data)) HandleCommonMessage(m, &data);
            return true;
        case ScRemoveSkin:
        case ScRefresh:
            // A command from another manager leaves the box alone but is still passed down, since
            // a child may belong to that manager.
            if (!IsOwnManagerCommand(m, data)) {
                BroadcastToChildren(this, m);
                return true;
            }
            HandleCommonMessage(m, &data);
            BroadcastToChildren(this, m);
            Repaint();
            return true;
        case ScGetParentBackground: {
            // A caption on its own section shows the box's own picture behind it.
            if (captionSkin_.empty() || !m.LParam) return false;
            // LParam points to the asker's structure, which is filled in place. The offsets are 0
            // because the cache has the same origin as the box, and the bitmap remains the
            // property of SkinData.
            auto& info = *reinterpret_cast<TSkParentBgInfo*>(m.LParam);
            info.Bitmap = data.CacheBitmap.get();
            info.OffsetX = 0;
            info.OffsetY = 0;
            info.Kind = bgBitmap;
            return true;
        }
        default: return false;
    }
}

bool TSkGroupBox::SkinnedStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    switch (SkinCommandIn(m)) {
        case 0: break;
        case ScParentUpdated:
            // Only a box whose painting was held back reacts. Otherwise the command is not
            // consumed and goes on to the common handler and the base class in WndProc.
            if (!data.DeferPaint) return false;
            data.RefreshDeferPaint(true);
            if (IsShowing() && !data.DeferPaint) platform::RedrawWindow(Handle(), nullptr, nullptr, kGroupBoxRedrawAll);
            return true;
        case ScUrgentPaint:
            HandleCommonMessage(m, &data);
            if (data.UrgentPaint) RebuildCache();
            return true;
        case ScIsPaintDeferred:
            m.Result = data.BgDirty || data.CalcDeferPaint() ? 1 : 0;
            return true;
        default: HandleSkinCommand(m, &data); return true;
    }
    switch (m.Msg) {
        // The cache contains a copy of the parent's background at the box's position, so a move
        // spoils it only when that background is in use. A mark that is already set is kept.
        case platform::WM_MOVE: data.BgDirty = data.BgDirty || data.BackgroundFollowsParent(); return false;
        case platform::WM_WINDOWPOSCHANGED:
        case CM_VISIBLECHANGED: data.BgDirty = true; return false;
        // Focus changes go straight to the base class and skip HandleCommonMessage.
        case platform::WM_SETFOCUS:
        case platform::WM_KILLFOCUS: TGroupBox::WndProc(m); return true;
        case platform::WM_PAINT: PaintFromMessage(m); return true;
        // A result of 1 tells Windows that the background is taken care of; erasing it before the
        // cache is copied would flicker.
        case platform::WM_ERASEBKGND: m.Result = 1; return true;
        case platform::WM_PRINT:
            data.DeferPaint = false;
            PaintToDC(reinterpret_cast<platform::HDC>(m.WParam));
            return true;
        case CM_TEXTCHANGED: data.InvalidateOwner(false); return true;
        default: return false;
    }
}

// BeginPaint and EndPaint run even when WParam supplies another DC, because they validate the
// update region; without them Windows would keep sending WM_PAINT. This also holds when PaintToDC
// returns without drawing. EndPaint works from ps, so replacing dc does not disturb it.
void TSkGroupBox::PaintFromMessage(TMessage& m) {
    platform::PAINTSTRUCT ps{};
    platform::HDC dc = platform::BeginPaint(Handle(), &ps);
    if (m.WParam) dc = reinterpret_cast<platform::HDC>(m.WParam);
    PaintToDC(dc);
    platform::EndPaint(Handle(), &ps);
    m.Result = 0;
}
