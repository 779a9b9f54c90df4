#pragma once
// In-process drag and drop and docking: what a drag carries, the modes a
// control starts one in, and the events it raises. A drag starts from
// TControl::BeginDrag (or a press on a control whose DragMode is
// dmAutomatic), follows the mouse until the release or Escape, and asks the
// control under the pointer whether it takes the drop.

#include "ui/core/Object.h"
#include "ui/core/Types.h"

#include <functional>

class TControl;
class TWinControl;

enum class TDragMode { dmManual, dmAutomatic };
// dkDock drags the control itself to a window control that is a dock site.
enum class TDragKind { dkDrag, dkDock };
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// The dragged thing: where the pointer is (screen) and what it is over.
class TDragObject : public TObject {
public:
    TPoint DragPos;
    TControl* DragTarget = nullptr;
    // Set once the drop is taken.
    bool Dropped = false;
};

// A control dragged: the targets are handed the control itself as Source.
class TDragControlObject : public TDragObject {
public:
    explicit TDragControlObject(TControl* control) : control_(control) {}
    TControl* Control() const { return control_; }

private:
    TControl* control_;
};

// A control dragged to be docked: DockRect is where it would land (screen),
// moving with the pointer from the control's own place.
class TDragDockObject : public TDragControlObject {
public:
    using TDragControlObject::TDragControlObject;
    TRect DockRect;
};

using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
// A handler may give a drag object of its own (kept by the handler's side);
// left null, the control makes one for the drag.
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TStartDockEvent = std::function<void(TObject* Sender, TDragDockObject*& DragObject)>;
// Target is null (X and Y 0) when the drag was cancelled or nothing took it.
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TDockOverEvent =
    std::function<void(TObject* Sender, TDragDockObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDockDropEvent = std::function<void(TObject* Sender, TDragDockObject* Source, int X, int Y)>;
// The site a docked control leaves is asked first; Allow false keeps it there.
using TUnDockEvent = std::function<void(TObject* Sender, TControl* Client, TWinControl* NewTarget, bool& Allow)>;
// Asked of every dock site while a control is dragged to be docked:
// InfluenceRect (screen, the site's bounds at first) is where the pointer
// makes it the target, CanDock false keeps the client away.
using TGetSiteInfoEvent = std::function<void(TObject* Sender, TControl* DockClient, TRect& InfluenceRect,
                                             TPoint MousePos, bool& CanDock)>;
