#pragma once

#include "ui/core/Exceptions.h"
#include "ui/core/Reader.h"
#include "ui/graphics/Colors.h"

#include <string>

// A colour as older chart data gives it: a colour's name or its number. A
// name that is no colour fails the load, as it does for a published colour.
inline TColor ReadColorValue(TReader& reader) {
    if (reader.NextValue() != TValueType::vaIdent) return static_cast<TColor>(reader.ReadInteger());
    TColor color = clBlack;
    if (!IdentToColor(reader.ReadIdent(), color)) throw EReadError("Invalid property value");
    return color;
}
