/*
 * Name tables for the two drag enums, in the order the enumerators are declared.
 */
#include "ui/forms/DragProperties.h"

#include "ui/core/TypeInfo.h"

const TEnumInfo& DragModeInfo() {
    static const TEnumInfo info("TDragMode", {"dmManual", "dmAutomatic"});
    return info;
}

const TEnumInfo& DragKindInfo() {
    static const TEnumInfo info("TDragKind", {"dkDrag", "dkDock"});
    return info;
}
