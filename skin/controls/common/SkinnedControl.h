#pragma once
// What every skinned windowed control shares: the skin data it owns with its
// kind, how its disabled look is made, the skin commands its window
// procedure answers before anything else, and the bound label kept beside it.

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/effects/FadeTimers.h"
#include "skin/core/pixels/DisabledLook.h"

#include "ui/core/Component.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Messages.h"

#include <cstdint>
#include <memory>

class TControl;
class TSkBoundLabel;
class TWinControl;

// The DisabledKind property's elements, bit k for element k.
const TEnumInfo& DisabledKindInfo();
constexpr TSkDisabledKind kDefaultDisabledKind = dkBlended;
// The AnimatEvents property's elements, and its default [aeGlobalDef].
const TEnumInfo& AnimatEventsInfo();
constexpr std::int64_t kDefaultAnimatEvents = TxAnimatEvents{TxAnimatEvent::aeGlobalDef}.Mask();
// The DisabledGlyphKind property's elements (dgBlended, dgGrayed).
const TEnumInfo& DisabledGlyphKindInfo();
// A single border's width: the client edge of two pixels, one when the
// control is drawn flat (Ctl3D off).
int SingleBorderWidth(const TWinControl& control);

// The skin command carried by the message, 0 for any other message.
std::uint16_t SkinCommandIn(const TMessage& message);
// Skin command 1, 2 or 3 sent by the control's own manager.
bool IsOwnManagerCommand(const TMessage& message, const TSkCommonData& data);
// Skin commands 7 (is skinned: 1) and 60 (the application object); true when answered.
bool AnswerCommonSkinQuery(TMessage& message);
// While a form, dialog or skin-change animation runs, skinned controls neither paint nor redraw.
bool PaintingHeld();
// The control is being designed, not run: it takes no user input and shows no hot state.
bool Designing(const TComponent& control);
// Both stages of painting may run: the control is ready and its skin is there.
bool SkinnedAndReady(const TSkCommonData& data);
// With its skin removed, the control takes the window's colours back where
// the program gave it none of its own.
void RestoreWindowColors(TControl& control, const TSkCommonData& data);

// The parts a skinned windowed control owns, made in its constructor.
struct TSkControlParts {
    // `withBoundLabel` for edit-like controls; `plainSkinData` for controls
    // whose skin data has no colour changes of its own to publish.
    TSkControlParts(TWinControl& control, int controlKind, bool withBoundLabel, bool plainSkinData = false);
    ~TSkControlParts();
    TSkControlParts(const TSkControlParts&) = delete;
    TSkControlParts& operator=(const TSkControlParts&) = delete;

    // A new disabled look repaints the control.
    void SetDisabledKind(TSkDisabledKind value);

    // The controls' own kind of skin data, unless made plain.
    TSkCtrlSkinData* CtrlSkinData() const { return static_cast<TSkCtrlSkinData*>(SkinData.get()); }

    std::unique_ptr<TSkCommonData> SkinData;
    TSkDisabledKind DisabledKind = kDefaultDisabledKind;
    std::unique_ptr<TSkBoundLabel> BoundLabel;
    // False: disabling the control leaves the bound label as it is (list and tree views).
    bool LabelFollowsEnabled = true;
};

// The last stage: the bound label follows the control's size, place,
// visibility, enabled state (unless the parts say otherwise) and reading order.
void FollowWithBoundLabel(const TMessage& message, TWinControl& control, TSkControlParts& parts);
