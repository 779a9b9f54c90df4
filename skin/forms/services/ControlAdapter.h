#pragma once
// The part of a form's skinning that gives its plain child controls skin
// data or window wrappers by their class. The provider makes it through a
// registered maker (none: the children keep their own look) and tells it
// when the client area has been painted.

#include "ui/core/Types.h"

#include <functional>
#include <memory>

class TSkinProvider;

class TSkControlAdapter {
public:
    virtual ~TSkControlAdapter() = default;
    // The form's client area was painted: children waiting on it paint now.
    virtual void ParentUpdated(const TRect& clientRect) = 0;
};

using TSkControlAdapterMaker = std::function<std::unique_ptr<TSkControlAdapter>(TSkinProvider& provider)>;
void SetControlAdapterMaker(TSkControlAdapterMaker maker);
const TSkControlAdapterMaker& ControlAdapterMaker();
