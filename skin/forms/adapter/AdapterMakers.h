#pragma once
// What the control adapter attaches to the plain controls it skins, made by
// the parts that own those kinds: a window wrapper per class-list kind, the
// speed-button handler of graphic controls and the frame adapter. Each part
// registers its maker; a kind without one is left unskinned.

#include "skin/core/library/ThirdPartyList.h"

#include <functional>
#include <memory>
#include <string>

class TControl;
class TSkCommonData;
class TSkinManager;
class TWinControl;

// A window wrapper as the adapter keeps it: owned by the item, dropped and
// made again once its window has gone.
class TSkAdapterWrapper {
public:
    virtual ~TSkAdapterWrapper() = default;
    // Its window was destroyed.
    virtual bool Destroyed() const = 0;
};

struct TSkWrapperRequest {
    TWinControl& Control;
    TSkCommonData& SkinData;
    // The wrapper's section; empty: the wrapper's own default.
    std::string Section;
    TSkinManager* Manager;
};
using TSkWrapperMaker = std::function<std::unique_ptr<TSkAdapterWrapper>(const TSkWrapperRequest&)>;

void SetAdapterWrapperMaker(TSkThirdKind kind, TSkWrapperMaker maker);
// Null when nothing is registered for the kind.
const TSkWrapperMaker& AdapterWrapperMaker(TSkThirdKind kind);
// The section a kind's wrapper gets for an item's section: scroll boxes
// take "PANEL_LOW" and scroll bars "CHECKBOX" when the item names none.
std::string AdapterSectionOf(TSkThirdKind kind, const std::string& itemSection);

// The handler that skins a speed button: it lets go when its button does.
class TSkGraphHandler {
public:
    virtual ~TSkGraphHandler() = default;
    virtual bool Disconnected() const = 0;
    // Forget the button without touching it (it may be gone already).
    virtual void ReleaseControl() = 0;
};
using TSkGraphHandlerMaker =
    std::function<std::unique_ptr<TSkGraphHandler>(TControl& control, TSkCommonData& skinData)>;
void SetGraphHandlerMaker(TSkGraphHandlerMaker maker);
const TSkGraphHandlerMaker& GraphHandlerMaker();

// A frame's own skinning, owned by the frame.
using TSkFrameAdapterMaker = std::function<void(TWinControl& frame, const std::string& section)>;
void SetFrameAdapterMaker(TSkFrameAdapterMaker maker);
const TSkFrameAdapterMaker& FrameAdapterMaker();
