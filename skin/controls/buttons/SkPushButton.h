#pragma once
// What the skinned push button and the skinned bit button share: the skin
// data, the looks and the section states they are painted in, the cached
// picture rebuilt only when something it shows changed, the window region
// cut to the border mask's transparent corners, the fades between looks,
// the skin commands and the mouse, focus and keyboard handling.

#include "skin/controls/common/SkinnedControl.h"

#include "skin/core/effects/FadeTimers.h"
#include "skin/forms/glyphs/GlyphButton.h"

#include "ui/actions/ActionLink.h"
#include "ui/controls/BitBtn.h"
#include "ui/graphics/ImageList.h"

#include "platform/gdi/GdiTypes.h"

#include <vector>

struct TSkGeneralData;
struct TSkMaskData;

// A redraw under way shows the pressed look.
extern bool ForcePressedLook;
// How long a quick press's pressed look stays before the release fades it.
constexpr unsigned kQuickPressShowMs = 30;

// Everything besides the skin that a button's cached picture shows.
using TSkPictureKey = std::vector<int>;

// Base is TButton or one of its descendants.
template <class Base>
class TSkPushButton : public Base, public TSkGlyphButton {
public:
    enum Look { lkNormal = 0, lkHot = 1, lkPressed = 2, lkDefault = 3 };
    ~TSkPushButton() override;

    TSkCtrlSkinData* SkinData() const { return parts_.CtrlSkinData(); }
    TSkDisabledKind DisabledKind() const { return parts_.DisabledKind; }
    void SetDisabledKind(TSkDisabledKind value);
    bool Down() const { return down_; }
    void SetDown(bool value);
    int FocusMargin() const { return focusMargin_; }
    void SetFocusMargin(int value) { focusMargin_ = value; }
    bool ShowFocus() const { return showFocus_; }
    void SetShowFocus(bool value);
    bool Reflected() const { return reflected_; }
    void SetReflected(bool value);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);

    TxAnimatEvents AnimatEvents{TxAnimatEvent::aeGlobalDef};

    // The action the button follows; freed, it leaves the button without one.
    TBasicAction* Action() const { return actionLink_.Action(); }
    void SetAction(TBasicAction* action);
    // OnClick, or else the action.
    void Click() override;

    // 0 normal, 1 hot, 2 pressed, 3 default.
    int CurrentState() const;
    // How many times the cached picture was built.
    int CacheBuilds() const { return cacheBuilds_; }

    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    TSkPushButton(TComponent* owner, int kind);

    // The action changed, or was just given (checking defaults while it loads).
    virtual void ActionChange(TObject* sender, bool checkDefaults);

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    // Paints the picture of the present look into the cache; false while
    // the parent's background is not ready.
    virtual bool RebuildCache() = 0;
    virtual TSkPictureKey PictureKey() const = 0;
    // A release whose press the button never saw still reaches OnMouseUp.
    virtual bool PassesStrayRelease() const { return false; }
    // A message one kind of button handles itself while skinned; true when done.
    virtual bool OwnSkinnedMessage(TMessage&) { return false; }

    // The steps every rebuild takes. BeginRebuild asks the parent for what
    // lies behind and sizes the cache (false: not ready, painting put off).
    bool BeginRebuild(TSkParentCache& behind);
    // The section's background in the look's state over the whole cache.
    void PaintSectionBackground(const TSkParentCache& behind, int state);
    // The border mask over the cache; where its corners are cut out of the
    // window and a new region is due, the region is made from them.
    void PaintFrame(const TSkParentCache& behind, int state);
    void ShiftColours();
    // The disabled look, the picture remembered as built.
    void EndRebuild(const TSkParentCache& behind);

    // The dotted focus frame around the caption, when the button and its section show focus.
    void DrawFocusFrame(TCanvas& canvas, const TRect& caption);
    void Changed();
    void ImagesChanged();
    const TSkGeneralData* SectionData() const;
    // The section's state the cache shows for a look.
    int SectionState(int look) const;
    void StopFade() { StopFadeTimer(activeFade_); }
    // A release before the press fade ended: the pressed look painted at once and held briefly.
    void ShowPressedLookOfQuickPress();
    void FadeTo(bool quick, TxAnimatEvent event);
    void CallInherited(TMessage& message) { Base::WndProc(message); }

    bool menuShowing_ = false;
    bool reflected_ = false;
    TCustomImageList* images_ = nullptr;

private:
    bool SkinCommandStage(TMessage& message);
    bool SkinnedStage(TMessage& message);
    void AfterInherited(const TMessage& message);
    void PushedBySpace();
    void PaintWindowFromCache(platform::HDC dc);
    // The section's border mask, when it has one.
    const TSkMaskData* BorderMask() const;
    // The mask's corners are cut out of the window.
    bool CutsCorners() const;
    // Hands the region made by the last rebuild to the window.
    void ApplyRegion(platform::HDC dc);
    void DropPendingRegion();
    void DropWindowRegion();

    TSkControlParts parts_;
    TSkFadeTimer* activeFade_ = nullptr;
    TChangeLink imagesLink_;
    TActionLink actionLink_{static_cast<TObject*>(this)};
    bool pressSeen_ = false;
    bool down_ = false;
    int focusMargin_ = 1;
    bool showFocus_ = true;
    bool regionDirty_ = true;
    // Made by the last rebuild and not yet given to the window.
    platform::HRGN windowRegion_ = nullptr;
    bool regionGiven_ = false;
    TRect regionBounds_;
    TSkPictureKey builtKey_;
    int cacheBuilds_ = 0;
};

extern template class TSkPushButton<TButton>;
extern template class TSkPushButton<TBitBtn>;
