/*
 * Keeps an element's skin data in step with its manager, section name and owner, and decides when
 * the owner is repainted. A changed manager or section name goes through ResolveIndexes, which
 * looks up the section, mask and pattern indexes, and then usually through AnnounceSection, which
 * tells the owner by skin command. BgDirty, DeferPaint and PaintState are the shared painting
 * state that invalidation, updates and parent queries read or change. The owner need not be a
 * control, so OwnerCtrl can be null while OwnerObj is set. The indexes fit only the skin they were
 * resolved against.
 */
#include "skin/core/controldata/SkCommonData.h"

#include "skin/core/broadcast/FormSkinState.h"
#include "skin/core/colors/ColorOps.h"
#include "skin/core/controldata/ControlKinds.h"
#include "skin/core/controldata/GlowLink.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/TextCase.h"
#include "ui/controls/Panels.h"
#include "ui/forms/Form.h"
#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

constexpr int kCommonDataFullPercent = 100;
// A system colour reference, not an RGB value, so it has to pass through ColorToRGB before it can
// be mixed.
constexpr std::uint32_t kButtonFace = 0xFF00000F;
const char* const kUnknownSection = "UNKNOWN";

// False for a null component, so OwnerCtrl can be tested without a guard when the owner is not a
// control.
bool Has(const TComponent* c, TComponentStateItem item) { return c && c->ComponentState().Contains(item); }

// A form's provider skins the form itself; the form is never told to re-skin like a control.
bool OwnedByFormProvider(const TSkCommonData& data) { return dynamic_cast<const TSkFormSkinState*>(data.OwnerObj); }

// The parent's background colour: a skinned parent's answer to command 21
// (black too), else its own colour; with no parent there is no colour to give: the key colour.
std::uint32_t ParentColor(const TSkCommonData& data, platform::HWND window) {
    if (data.OwnerCtrl) {
        TWinControl* parent = data.OwnerCtrl->Parent();
        if (!parent) return GetControlBgColor(nullptr);
        if (SendSkinCommandTo(parent, ScIsSkinned) != 1) return ColorToRGB(parent->Color());
        const std::uint32_t given =
            ColorToRGB(static_cast<TColor>(SendSkinCommandTo(parent, ScGetBackgroundColor, KeyColorValue)));
        // The key colour coming back means the parent had no colour to give, so its own Color is
        // used.
        return given != KeyColorValue ? given : ColorToRGB(parent->Color());
    }
    // With no owner control, only a flat colour from the parent window is usable here; a bitmap
    // answer falls through to the button face.
    if (window) {
        platform::HWND parent = platform::GetParent(window);
        if (parent) {
            TSkParentBgInfo info;
            QueryWindowBackground(info, parent, false);
            if (info.Kind == bgColor) return info.Color;
        }
    }
    return kButtonFace;
}

}  // namespace

const TClassInfo& TSkCommonData::StaticClass() {
    // SkinManager is stored only while HasOwnManager is true, so an element that merely follows
    // the default manager does not write it out.
    static const TClassInfo info =
        TPublished<TSkCommonData>("TSkCommonData", TPersistent::StaticClass())
            .Boolean("CustomColor", &TSkCommonData::CustomColor, &TSkCommonData::SetCustomColor, false)
            .Boolean("CustomFont", &TSkCommonData::CustomFont, &TSkCommonData::SetCustomFont, false)
            .Object("SkinManager", &TSkinManager::StaticClass, &TSkCommonData::SkinManager,
                    &TSkCommonData::SetSkinManager)
            .Stored(&TSkCommonData::HasOwnManager)
            .String("SkinSection", &TSkCommonData::SkinSection, &TSkCommonData::SetSkinSection)
            .Build();
    return info;
}

const TClassInfo& TSkCtrlSkinData::StaticClass() {
    using D = TSkCtrlSkinData;
    static const TClassInfo info = TPublished<D>("TSkCtrlSkinData", TSkCommonData::StaticClass())
                                       .Integer("HUEOffset", [](const D& d) { return d.HUEOffset; }, &D::SetHUEOffset, 0)
                                       .Integer("Saturation", [](const D& d) { return d.Saturation; }, &D::SetSaturation, 0)
                                       .Build();
    return info;
}

// OwnerCtrl stays null for an owner that is not a TControl. The cache starts at 0 by 0 and gets
// its size from SizeCacheBitmap.
TSkCommonData::TSkCommonData(TObject* owner, bool makeCache)
    : OwnerCtrl(dynamic_cast<TControl*>(owner)), OwnerObj(owner) {
    if (makeCache) CacheBitmap = std::make_unique<TBitmap>(0, 0, TPixelFormat::pf32bit);
}

// Only the index of the glow is held here, the glow itself being in the effects' list, so it has
// to be freed explicitly.
TSkCommonData::~TSkCommonData() { FreeSkinGlow(GlowIndex); }

TSkinManager* TSkCommonData::SkinManager() const { return ownManager_ ? ownManager_ : DefaultSkinManager; }

// The pointer leads into the manager's own GeneralData, so it must not be kept across a skin
// change.
const TSkGeneralData* TSkCommonData::GeneralSection() const {
    TSkinManager* m = SkinManager();
    if (!m || !m->Skin().SectionIndexValid(SectionIndex)) return nullptr;
    return &m->Skin().GeneralData[static_cast<std::size_t>(SectionIndex)];
}

bool TSkCommonData::OwnerBusy() const {
    return Has(OwnerCtrl, TComponentStateItem::csLoading) || Has(OwnerCtrl, TComponentStateItem::csReading) ||
           Has(OwnerCtrl, TComponentStateItem::csDestroying);
}

// Sent only to a control that has a parent and is not loading, reading or being destroyed. The
// manager travels as the command's parameter, and an invalid section index turns the refresh into
// a removal.
void TSkCommonData::AnnounceSection() {
    if (!OwnerCtrl || !OwnerCtrl->Parent() || OwnerBusy() || OwnedByFormProvider(*this)) return;
    TSkinManager* m = SkinManager();
    const bool valid = m && m->Skin().SectionIndexValid(SectionIndex);
    SendSkinCommandTo(OwnerCtrl, valid ? ScRefresh : ScRemoveSkin, reinterpret_cast<platform::LPARAM>(m));
}

void TSkCommonData::SetSkinManager(TSkinManager* manager) {
    // The default manager is stored as null, so the element follows DefaultSkinManager if that
    // later points elsewhere.
    ownManager_ = manager == DefaultSkinManager ? nullptr : manager;
    // During loading the section name may still be to come; AfterOwnerLoaded resolves the indexes
    // later.
    if (Has(OwnerCtrl, TComponentStateItem::csLoading)) return;
    if (SkinManager()) ResolveIndexes();
    else SectionIndex = -1;
    AnnounceSection();
}

void TSkCommonData::SetSkinSection(const std::string& name) {
    // Names are compared in stored form, so "Panel" after "PANEL" changes nothing and triggers no
    // repaint.
    const std::string stored = name.empty() ? kUnknownSection : AnsiUpperCase(name);
    if (stored == skinSection_) return;
    skinSection_ = stored;
    if (SkinManager()) ResolveIndexes();
    else SectionIndex = -1;
    // Without a control to tell, or with a form's provider as owner, the cache is only marked
    // stale.
    if (!OwnerCtrl || OwnedByFormProvider(*this)) {
        BgDirty = true;
        return;
    }
    // While painting is deferred the indexes are already new, but the owner is not told from here.
    if (!DeferPaint) AnnounceSection();
    // The glow was made from the old section's image.
    FreeSkinGlow(GlowIndex);
}

void TSkCommonData::SetCustomColor(bool value) {
    customColor_ = value;
    if (OwnerObj && !Has(OwnerCtrl, TComponentStateItem::csLoading)) ApplySkinColors(true);
}

void TSkCommonData::SetCustomFont(bool value) {
    customFont_ = value;
    if (OwnerObj && !Has(OwnerCtrl, TComponentStateItem::csLoading)) ApplySkinColors(true);
}

bool TSkCommonData::HasSkin(bool checkActive) const {
    TSkinManager* m = SkinManager();
    // Either side being destroyed counts as having no skin, which keeps painters away from a
    // manager or control that is going down.
    if (skinSection_.empty() || !m || Has(m, TComponentStateItem::csDestroying) ||
        Has(OwnerCtrl, TComponentStateItem::csDestroying))
        return false;
    if (!m->Skin().SectionIndexValid(SectionIndex)) return false;
    return !checkActive || m->SkinData().IsActive;
}

void TSkCommonData::ResolveIndexes() {
    BgDirty = true;
    TSkinManager* m = SkinManager();
    // The manager's switch, not the skin-wide flag: that one is off while a
    // new skin is announced, which is exactly when the indexes are resolved.
    SectionIndex = m && m->Active() ? m->FindSectionIndex(skinSection_) : -1;
    // Reads the section through SectionIndex, so it has to follow the lookup above. With no
    // section it leaves BackKind at 0.
    UpdateBackKind();
    PaintState = kPlainUnknown;
    if (SectionIndex < 0) {
        PatternIndex = HotPatternIndex = -1;
        return;
    }
    const TSkinContent& skin = m->Skin();
    BorderMaskIndex = skin.GeneralData[static_cast<std::size_t>(SectionIndex)].BorderMaskIndex;
    PatternIndex = skin.FindPatternIndex(SectionIndex, skinSection_, "PATTERN");
    HotPatternIndex = skin.FindPatternIndex(SectionIndex, skinSection_, "HOTPATTERN");
    // Comes last because PlainBackground looks at PatternIndex. Until here PaintState says that
    // the answer is not known.
    UpdatePlainFlag(false);
}

void TSkCommonData::ApplyDefaultSection() {
    // A name that was set earlier wins over the default of the kind. SetSkinSection never stores
    // an empty name, so the default is chosen at most once.
    if (!skinSection_.empty()) {
        ResolveIndexes();
        return;
    }
    std::string section = DefaultSectionOfKind(ControlKind);
    if (section.empty() && OwnerObj) section = OwnerObj->ClassName();
    SetSkinSection(section);
}

void TSkCommonData::AfterOwnerLoaded() {
    ApplyDefaultSection();
    if (!HasSkin() || !OwnerCtrl || !OwnerCtrl->Parent() || Has(OwnerCtrl, TComponentStateItem::csLoading)) return;
    if (dynamic_cast<TWinControl*>(OwnerCtrl)) RequestChildSkinning(OwnerCtrl);
    ApplySkinColors(false);
}

// Pushes the section's colours into the control itself, which is done only for edit kinds with a
// window. Custom colour and custom font each switch off their own half.
void TSkCommonData::ApplySkinColors(bool repaint) {
    auto* windowed = dynamic_cast<TWinControl*>(OwnerCtrl);
    const TSkGeneralData* s = GeneralSection();
    if (!HasSkin() || !s || !IsEditKind(ControlKind) || !windowed || !windowed->HandleAllocated()) return;
    // The hue is shifted first and the saturation changed on the result. The comparisons below use
    // the adjusted colour too, so a control that already has it is not written again.
    auto adjusted = [this](std::int32_t color) {
        return static_cast<TColor>(
            ChangeColorSaturation(ShiftColorHue(HUEOffset, static_cast<std::uint32_t>(color)), Saturation));
    };
    if (!customColor_ && windowed->Color() != adjusted(s->Color)) windowed->SetColor(adjusted(s->Color));
    if (!customFont_ && windowed->Font()->Color() != adjusted(s->FontColor[0]))
        windowed->Font()->SetColor(adjusted(s->FontColor[0]));
    if (repaint) InvalidateOwner(false);
}

int TSkCommonData::StateTransparency(int state) const {
    const TSkGeneralData* s = GeneralSection();
    if (!s) return 0;
    // A section with a single state has no hot look, so its normal transparency serves for the hot
    // state as well.
    return state > 0 && s->StateCount > 1 ? s->HotTransparency : s->Transparency;
}

std::uint32_t TSkCommonData::GetStateColor(int state, platform::HWND window) const {
    const TSkGeneralData* s = GeneralSection();
    const bool skinned = HasSkin() && s;
    if (skinned) {
        const bool hot = state > 0 && s->StateCount > 1;
        const int t = hot ? s->HotTransparency : s->Transparency;
        const auto c = static_cast<std::uint32_t>(hot ? s->HotColor : s->Color);
        // An opaque section needs no parent. With a custom colour it skips this return and ends at
        // the owner's own colour below.
        if (t == 0 && !customColor_) return c;
        if (t == kCommonDataFullPercent) return ParentColor(*this, window);
        if (t != 0) {
            if (!OwnerCtrl && !window) return kButtonFace;
            // ParentColor may return the button face as a system colour reference, hence the
            // second conversion before mixing.
            const std::uint32_t p = ColorToRGB(static_cast<TColor>(ParentColor(*this, window)));
            // A transparency of 30 passes a factor of 0.7, and 80 passes 0.2. The mask drops the
            // top byte, leaving a plain 24-bit colour.
            return MixTwoColors(ColorToRGB(static_cast<TColor>(c)), p, (kCommonDataFullPercent - t) / double(kCommonDataFullPercent)) &
                   0xFFFFFFu;
        }
    }
    if (OwnerCtrl) return static_cast<std::uint32_t>(OwnerCtrl->Color());
    return kButtonFace;
}

void TSkCommonData::SizeCacheBitmap() {
    if (!CacheBitmap) CacheBitmap = std::make_unique<TBitmap>(0, 0, TPixelFormat::pf32bit);
    CacheBitmap->SetPixelFormat(TPixelFormat::pf32bit);
    // Negative sizes are raised to 0. An owner that is not a control leaves the bitmap at the size
    // it had.
    if (OwnerCtrl) CacheBitmap->SetSize(std::max(OwnerCtrl->Width(), 0), std::max(OwnerCtrl->Height(), 0));
}

// The widest of the four borders: 3, 5, 3 and 8 give 8. A missing mask, or one without a normal
// state, gives 0.
int TSkCommonData::MaxBorderWidth() const {
    TSkinManager* m = SkinManager();
    if (!m || !m->Skin().MaskIndexValid(BorderMaskIndex)) return 0;
    const TSkMaskData& mask = m->Skin().Masks[static_cast<std::size_t>(BorderMaskIndex)];
    if (mask.DrawFlags & kMaskNoNormalState) return 0;
    return std::max({int(mask.BorderLeft), int(mask.BorderTop), int(mask.BorderRight), int(mask.BorderBottom)});
}

// A background not known to be plain counts as needing the parent, and so does a hot element even
// over a plain one.
bool TSkCommonData::NeedsParentState() const { return !(PaintState & kPlainBackgroundBit) || InHotState(); }

bool TSkCommonData::InHotState() const {
    if (!OwnerCtrl || Has(OwnerCtrl, TComponentStateItem::csDestroying) || !OwnerCtrl->Enabled() ||
        Has(OwnerCtrl, TComponentStateItem::csDesigning))
        return false;
    if (HasFocus) return true;
    auto* windowed = dynamic_cast<TWinControl*>(OwnerCtrl);
    // Window focus settles the matter at once: a focused panel is not hot even with the mouse
    // inside, while any other focused control is.
    if (windowed && windowed->HandleAllocated() && platform::GetFocus() == windowed->Handle())
        return !dynamic_cast<TCustomPanel*>(OwnerCtrl);
    // Container kinds do not turn hot under the mouse; only the focus checks above can make them
    // so.
    return MouseInside && !IsContainerKind(ControlKind);
}

// An element that needs its parent waits when its own flag is set or when the parent says that its
// painting is deferred. Otherwise only its own flag counts, and while designing nothing waits.
bool TSkCommonData::CalcDeferPaint() const {
    TSkinManager* m = SkinManager();
    if (!m || Has(m, TComponentStateItem::csDesigning)) return false;
    if (!NeedsParentState()) return DeferPaint;
    if (Has(OwnerCtrl, TComponentStateItem::csDestroying)) return DeferPaint;
    if (DeferPaint) return true;
    if (OwnerCtrl && OwnerCtrl->Parent()) return SendSkinCommandTo(OwnerCtrl->Parent(), ScIsPaintDeferred) == 1;
    return false;
}

void TSkCommonData::RefreshDeferPaint(bool clearFirst) {
    // CalcDeferPaint returns true for a flag already set, so without clearing it first an old wait
    // would keep itself alive.
    if (clearFirst) DeferPaint = false;
    if (CalcDeferPaint()) DeferPaint = true;
}

// Calls nest through UpdateDepth and each needs a matching EndSkinUpdate. The begin command goes
// out at every level, the end command only when the depth is back at 0.
void TSkCommonData::BeginSkinUpdate() {
    ++UpdateDepth;
    DeferPaint = true;
    PaintState |= kInSkinUpdateBit;
    if (OwnerCtrl) OwnerCtrl->Perform(SkinCommandMsg, MakeSkinWParam(ScBeginSkinUpdate));
}

void TSkCommonData::EndSkinUpdate(bool repaint) {
    --UpdateDepth;
    DeferPaint = false;
    PaintState &= static_cast<std::uint16_t>(~kInSkinUpdateBit);
    if (UpdateDepth > 0) return;
    if (OwnerCtrl) OwnerCtrl->Perform(SkinCommandMsg, MakeSkinWParam(ScEndSkinUpdate));
    if (repaint) InvalidateOwner(false);
}

void TSkCommonData::InvalidateOwner(bool updateNow) {
    if (!OwnerCtrl) {
        BgDirty = true;
        return;
    }
    // Nothing is marked here, not even BgDirty, because a control in these states is not to be
    // painted.
    if (Has(OwnerCtrl, TComponentStateItem::csDestroying) || Has(OwnerCtrl, TComponentStateItem::csLoading)) return;
    BgDirty = true;
    auto* windowed = dynamic_cast<TWinControl*>(OwnerCtrl);
    // A control without a window of its own repaints through its parent, so without a parent there
    // is nothing to do.
    if (!windowed) {
        if (OwnerCtrl->Parent()) OwnerCtrl->Repaint();
        return;
    }
    if (!windowed->HandleAllocated()) return;
    // Children and the frame are included because both may show the background that has just
    // become stale. Without updateNow the painting waits for the message queue.
    platform::UINT flags = platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN | platform::RDW_FRAME;
    if (updateNow) flags |= platform::RDW_UPDATENOW;
    platform::RedrawWindow(windowed->Handle(), nullptr, nullptr, flags);
}

// An unskinned or disabled owner is taken to follow its parent. An opaque section does not, and a
// see-through one does only if the parent answers that its background varies.
bool TSkCommonData::BackgroundFollowsParent() const {
    if (!HasSkin() || !OwnerCtrl || !OwnerCtrl->Enabled()) return true;
    if (StateTransparency(0) <= 0) return false;
    return ParentBgVaries(*this) == 1;
}

void TSkCommonData::UpdateBackKind() {
    BackKind = 0;
    const TSkGeneralData* s = GeneralSection();
    if (!s) return;
    constexpr std::int16_t kImageBit = 4;
    if (s->ImagePercent != 0) BackKind = static_cast<std::int16_t>(BackKind + kImageBit);
    if (s->GradientPercent != 0 && !s->GradientArray.empty()) {
        // Gradient modes 0, 1 and 2 become 2, 1 and 3 in the low bits. An image adds 4, so an
        // image with mode 0 gives 6, and other modes add nothing.
        static constexpr std::int16_t kKindOfMode[] = {2, 1, 3};
        const int mode = s->GradientArray.front().Mode;
        if (mode >= 0 && mode <= 2) BackKind = static_cast<std::int16_t>(BackKind | kKindOfMode[mode]);
    }
}

void TSkCtrlSkinData::SetHUEOffset(std::int32_t value) {
    if (value == HUEOffset) return;
    HUEOffset = value;
    // Resolves the section and pushes the shifted colours without a repaint, which InvalidateOwner
    // then asks for once.
    AfterOwnerLoaded();
    InvalidateOwner(false);
}

void TSkCtrlSkinData::SetSaturation(std::int32_t value) {
    if (value == Saturation) return;
    Saturation = value;
    AfterOwnerLoaded();
    InvalidateOwner(false);
}
