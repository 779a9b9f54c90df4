#pragma once
// The kinds of bevel a control's edges can have: a cut (lowered, raised,
// a space or none) for each of the inner and outer edge, and the kind of
// bevel frame a windowed control asks for round its client.

enum class TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
enum class TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
