/*
 * Adds the drag properties and events to a control class's published list, with the defaults a new
 * TControl starts with, and returns the same list for chaining.
 */
#pragma once
// The drag names a control class publishes: the modes, the cursor and the
// target's events.

#include "ui/core/PublishedProperties.h"
#include "ui/forms/Control.h"

#include <cstdint>

class TEnumInfo;

const TEnumInfo& DragModeInfo();
const TEnumInfo& DragKindInfo();

template <class C>
TPublished<C>& PublishDragParts(TPublished<C>& published) {
    return published.Integer("DragCursor", &C::DragCursor, &C::SetDragCursor, crDrag)
        .Enumeration("DragKind", DragKindInfo(), &C::DragKind, &C::SetDragKind,
                     static_cast<std::int64_t>(TDragKind::dkDrag))
        .Enumeration("DragMode", DragModeInfo(), &C::DragMode, &C::SetDragMode,
                     static_cast<std::int64_t>(TDragMode::dmManual))
        .Event("OnDragDrop", &C::OnDragDrop, &C::OnDragDrop)
        .Event("OnDragOver", &C::OnDragOver, &C::OnDragOver);
}
// Takes a temporary list; as a named parameter it is an lvalue and so picks the overload above.
template <class C>
TPublished<C>& PublishDragParts(TPublished<C>&& published) {
    return PublishDragParts(published);
}
