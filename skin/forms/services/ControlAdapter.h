#pragma once
// The part of a form's skinning that gives its plain child controls skin
// data or window wrappers by their class. The provider makes it through a
// registered maker (none: the children keep their own look), has it take
// the form's controls when it is set up, when the skin comes or is
// refreshed and when a child asks to be skinned, hands it the skin changes
// and tells it when the client area has been painted.

#include "ui/core/Types.h"
#include "ui/forms/Messages.h"

#include <functional>
#include <memory>
#include <string>

class TComponent;
class TControl;
class TSkinProvider;
class TWinControl;

// Asked for each control the adapter would skin: clearing `canBeAdded`
// leaves it alone; `skinSection` may name the section it takes.
using TAddItemEvent = std::function<void(TComponent* item, bool& canBeAdded, std::string& skinSection)>;

class TSkControlAdapter {
public:
    virtual ~TSkControlAdapter() = default;
    // Every plain control on `root` (null: the form) and inside it.
    virtual void AddAllItems(TWinControl* root) = 0;
    // The control is one the adapter would skin.
    virtual bool CanAdd(TControl* control) = 0;
    // The control skinned with the adapter's default section.
    virtual void AddNewItem(TWinControl* control) = 0;
    // To every control the adapter has skinned.
    virtual void WndProc(TMessage& message) = 0;
    // The form's client area was painted: children waiting on it paint now.
    virtual void ParentUpdated(const TRect& clientRect) = 0;
};

using TSkControlAdapterMaker = std::function<std::unique_ptr<TSkControlAdapter>(TSkinProvider& provider)>;
void SetControlAdapterMaker(TSkControlAdapterMaker maker);
const TSkControlAdapterMaker& ControlAdapterMaker();
